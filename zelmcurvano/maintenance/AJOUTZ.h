#pragma once
// Deletion of records and curves ("suppression") and its planning step.
#include <QStringList>
#include <cstdint>

namespace maintenance {

// The command "suppression": lists the curves, asks what to delete (a block
// of consecutive records or a whole curve), shows what goes, asks for a
// confirmation and rewrites the set as one new .xy file. Whatever fails or
// is abandoned before the new file is in place, the set stays as it was.
void suppression();

// Splits the block of m records from record s by curve (m 0..32766): fills
// curveendrec, deletedpoints and deletedtotal of the state (sized here to
// 0..nbcourbes from core curvepts) and gives the report's lines (French in
// both languages).
QStringList deletionlines(int32_t s, int32_t m);

// deletionlines, its lines printed on the listing surface (target 11).
void deletionreport(int32_t& s, int32_t& m);

// Deletes the block placed by deletionlines (s, m) from the open set:
// the records within the curves go, the curves' counts fall by what each
// lost, the later points and their weights are renumbered, and the set is
// rebuilt. False, with the set as it was, when the user stops the pass, the
// renumbered copy disagrees with the curve records, or a step fails (the
// user is told; rt::Error is not raised).
bool deleteblock(int32_t s, int32_t m);

// Deletes curve c (1..nbcourbes) with its points and weights; later curves'
// points and weights move down one curve number. False as deleteblock.
bool deletecurve(int16_t c);

} // namespace maintenance

#include "zelmcurvano/maintenance/addstate.h"

#include <QString>

namespace maintenance {

// The command "progajout": mode empty from the menu, "frmsoap" or "crtime"
// when the web-service client hands over its downloaded rows (soapanswers).
// Points appended or inserted and curves added go to the working copy and
// the companions; the save writes the set.
void progajout(const QString& mode);

// Option 1: points appended after the last point of existing curves.
// origin "prog", or "redir" when the insertion handed over (addreturn 665).
void appendpoints(const QString& origin, const QString& mode);
// Option 2: points inserted inside a curve, by position or by abscissa.
void insertpoints(const QString& origin);
// Option 3: new curves with their points, weight, colour and name.
void addcurves(const QString& origin, const QString& mode);

// The first of ":", ".", "/", "-", "\" found inside the text (neither first
// nor last) goes to core datesepchar: 1, or 0 when there is none.
int16_t datesep(const QString& text);
// The serial day number of a date text by core dateorder and datesepchar;
// 0 when it cannot be read (messages 463/464) or the day or month is
// impossible (no message). The parts read go to parts when given.
int32_t datetoserial(const QString& text, DateParts* parts = nullptr);
// The date text into newx, the date format asked once per program run;
// backflag "O" asks again, abortflag "O" abandons.
void dateformat(const QString& text);
// newx and newy from the fields of row of soapanswers; false with
// backflag or abortflag set when the user went back or abandoned.
bool fieldentry(int16_t& page, int32_t& row);

} // namespace maintenance
