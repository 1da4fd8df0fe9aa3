#pragma once
// Small helpers shared by the addition, the deletion and the date entry:
// messages, console turns, typed numbers and the records of the open set.
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/xyformat.h"

#include <QString>
#include <cstdint>

namespace maintenance::edit {

enum class Entry { Ok, Back, Abandon };

// The answer of a cancelled question.
extern const QString annul;

using core::msg;
QString num(int64_t v);
void print(const QString& line);
// One console question; gives the answer ("annul" for a cancel).
QString ask(const QString& text, bool needed, bool cancellable = true);

// The checker, as the command loop would run it.
void detection();
// checknum's "ok", its overflow counted as a refusal; the value in v.
bool checked(const QString& answer, int32_t lo, int32_t hi, int32_t& v);
// The listing stays in view beside the console: the graph window is shown
// again without waiting, its own button hidden on the first showing.
void showlisting(bool first);
// The listing window as wide as the screen leaves room, before a listing
// whose lines are wider than its design (a deletion's point lines end with
// the ordinate, which fell off its right edge).
void widelisting();

bool isannul(const QString& a);
QString tabbed();
void printopen(const QString& text);
// Prints text in colour, then puts the former colour back.
void printcoloured(const QString& text, int32_t colour, bool endline = true);

constexpr int32_t rgb(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

// One console turn on the pending text: header, then the question; the
// default answer taken by an empty reply when the answer is not required.
QString turn(const QString& text, bool needed, const QString& def = QString(), bool cancellable = true);
void cancelinfo();
// True when the answer ends the addition: the module was switched away (closed
// here) or the question was cancelled (told, and the addition marked cancelled).
bool leftquestion(const QString& ans);
// The number typed, read in the user's format; false when it is none.
bool numberof(const QString& answer, double& v);
// checkrange's "ok" over the single-precision range.
bool inrange(const QString& answer, double& v);

core::CurveRec curverec(int c);
void putcurverec(int c, const core::CurveRec& r);
core::ParamRec paramrec();
void putparamrec(const core::ParamRec& p);
bool datesabscissae();
int32_t serialday(int16_t day, int16_t month, int32_t year);

// Pages of 32766 points for the longest curve.
void repage();
void placepoint(int32_t pointno);
// The year (kind 1) or month (kind 2) typed for the point before the one
// being typed in the same curve, as a default answer; empty for a curve's
// first point and for a point whose date was not typed in this run.
QString datedefault(int kind);
// Keeps the date parts typed for the point being typed.
void keepdate(int32_t year, int16_t month);
// A point record with the fields the entry gives; the other fields blank,
// never what an earlier record held.
core::PointRec newrecord(int16_t c, int32_t pointno);
// Writes rec as record at, the records at..last moving one record on (their
// point numbers raised when they belong to curve c), in one write: stopped
// or failed, nothing has moved. False when the user stopped the pass.
bool insertrecord(int32_t at, int32_t last, int16_t c, const core::PointRec& rec);
// The curve table on the listing surface, counts refreshed from the curve records.
void listcurves();
// The curve to extend, 1..nbcourbes; 0 for the exit, a back step or an abandon.
int16_t askcurve();

// The modes of the web-service client's hand-over.
bool webmode(const QString& mode);
// The point typed for a new curve (kind 3) or an insertion (kind 2).
Entry pointentry(int16_t& page, int16_t kind);

} // namespace maintenance::edit
