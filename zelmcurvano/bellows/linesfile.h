#pragma once
// The texts of a bellows lines file: its 18 header lines, the opening lines
// of its two blocks, the entry names of each model and the point-pair lines.
// The generators write them one text line per write.
#include "zelmcurvano/bellows/state.h"
#include <QString>
#include <QStringList>

namespace bellows {

// The calculator's figures a lines-file header quotes.
struct HeaderFigures {
    float wff = 0, wrf = 0, hrf = 0, diagonal = 0;
    double cenlentop = 0, cenlensid = 0, cornlentopfrm = 0, cornlensidfrm = 0;
    QString cameraname;         // untrimmed
    QString shapeword;          // "cut-off" or "shaped"
    QString datetext, timetext; // the clock as the run time writes it
};

// The 18 header lines for "compact", "develop" or "overlap", the last empty.
QStringList linesheaderlines(const QString& model, const HeaderFigures& f);

// "**", the block's title (1 total length, 2 lens level), "$$color<block>", "**".
QStringList linesblockhead(int block);

// The entry names of a block: fold lines first, then the frame edges.
QStringList linesentrynames(const QString& model);

// "*line " name and "-spt" (block 1) or "-frm" (block 2).
QString linesentryheader(const QString& name, int block);

// x1:y1&x2:y2 with 4 decimals, and " " tag when a tag is given.
QString pointpairline(const LineRec& l, const QString& tag = QString());

// The fold-line tag of fold k of n (block 1): "<bordsup>" first, "<bordinf>"
// last, "<bord>" between; the overlap model has no "<bordsup>".
QString foldtag(const QString& model, int k, int n);

// The proposed file name: trimmed camera name and the model's ending.
QString linesdefname(const QString& model, const QString& camera);

} // namespace bellows
