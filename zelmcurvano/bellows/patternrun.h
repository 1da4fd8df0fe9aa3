#pragma once
// What every bellows pattern generator does around its geometry: the line
// equations, the listing with its length checks and page pauses on the graph
// window's picture, and the lines file that the pattern generator opens and
// the frames generator of the same model closes.
#include "zelmcurvano/bellows/linesfile.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <utility>

namespace bellows {

// The date and time texts of a file header, as the user's settings write
// them; tests install a fixed clock.
std::function<std::pair<QString, QString>()>& clocktexts();

// The header figures of the pattern being built (calculator figures, camera,
// shape and the clock).
HeaderFigures headerfigures();

// Equation label, slope and intercept of lines 1..n of linetab, then the
// length from the two points.
void lineequations(int16_t nlines);

// The length a line must have and how the listing names it.
struct LineRef {
    double value = 0;
    QString kind;         // " top : ", " side : " or ""
    QString logprefix;    // the work-log text before the line number
    bool logdiff = false; // the log shows the difference, else length and reference
    bool check = true;    // false: no check line, nothing in the log
    QString checktext{};  // the check line when the model words it its own way
    bool log = true;
};

// How a model's listing sets out its lines.
struct ListStyle {
    QString pointsep = QStringLiteral(", "); // after the line number
    QString eqsep = QStringLiteral(" ; ");   // before the equation
    int16_t foldstep = 3, edgestep = 2;      // counted lines per entry, less one
    int16_t checkstep = 0;                   // counted for a check line
};

// Lists the figure lines, then every line with its length check (blue when
// it holds, red otherwise) and its line in the work log, pausing by pages of
// 20. False when the user abandoned at a pause (the display is ended).
bool listlines(int16_t nfold, int16_t nlines, const QStringList& figurelines,
               const std::function<LineRef(int)>& reference, const ListStyle& style = {});

// The question before the file and the save dialog of the lines file, then
// the open of a work file beside the chosen one. True when the file is open;
// false with status 9 (abandon, cancelled dialog, failed open) or 1508
// (answer "annul"); nothing is created then.
bool openlinesfile(const QString& model, int16_t& status);

// The head of block 1 or 2 and its entries, the fold lines of block 1 with
// their border tags; the entry texts stay in lineheads / linepairs.
void writelinesblock(const QString& model, int block, int16_t nfold, int16_t nlines);

// Closes the lines file, puts it in place of the chosen path and shows the
// path to the user. False (reported) when it could not be put in place.
bool closelinesfile();

// Closes and removes the work file after an abandon or a failure; a former
// file of the chosen name stays as it was.
void droplinesfile();

// The start of every lines generator's file, once its listing is done:
// opens the lines file and writes the total-length block. False when the
// file was not opened (status set by openlinesfile).
bool firstlinesblock(const QString& model, int16_t nfold, int16_t nlines, int16_t& status);

// The end of every frames generator: lists the lines of the lens-level
// block, writes the block and puts the lines file in place. status 9 when
// the listing was abandoned or the file could not be finished.
void finishframes(const QString& model, int16_t nfold, int16_t nlines, const QStringList& figurelines,
                  const std::function<LineRef(int)>& reference, const ListStyle& style, int16_t& status);

} // namespace bellows
