#pragma once
// Tables of quantities built from a data set: its x and y values grouped into
// classes of equal width from a lower limit, counted per pair of classes
// into one table for all curves or one per curve.
#include <QString>
#include <cstdint>

namespace linrel {

// Equal classes from a lower limit: class c (from 1) is [lo(c), hi(c)), the
// bounds computed in double and compared as singles; the last class also
// takes its upper bound, so a value on a shared bound goes up.
struct ClassSet {
    float low = 0;
    double width = 1;
    int32_t count = 0;
    float lo(int32_t c) const { return static_cast<float>(low + width * (c - 1)); }
    float hi(int32_t c) const { return static_cast<float>(low + width * c); }
    // The class holding v, 0 for none.
    int32_t classof(float v) const;
    // "lo-hi", each bound with "0.0##".
    QString label(int32_t c) const;
    float mid(int32_t c) const { return static_cast<float>(lo(c) + width / 2); }
};

// The number of classes from the lower limit up to the largest value: the
// quotient when it is whole, else its whole part plus 1; at least 1.
int32_t classcount(float largest, float low, double width);

// The suggested number of classes for the range hi - lo and the width it
// gives, as classhintx states them; false (nothing suggested) for a range of
// 100000 or more.
bool classhint(float lo, float hi, QString& count, QString& width);

// Asks the class width of the x (or y) axis, shown its suggestion, until a
// number above 0 and at most range; false when the run is left. The width
// stays real: rounding it lost every range under 1.
bool classwidth(bool x, float range, double& out);

// The x width suggestion from the data ranges (core's xmin, xmax): sets
// hintcountx and the console's proposed answer. Also used by the class
// regression, whose classhint is hintcountx and classhintmsg core's
// hintcount.
void classhintx();
// The y twin, on ymin, ymax, into hintcounty.
void classhinty();

// One console turn on an emptied console; false when the run is left
// (abort switch set, or "annul", which abandons the module).
bool consoleturn(const QString& text, const char* need);
// The lower limit of one axis, offered as the smallest value; a limit above
// the smallest value is confirmed, one above the largest asked again. False
// when the run is left.
bool lowerlimit(const QString& spread, const char* axis, float smallest, float largest, float& out);

// Whether a point's filter mark selects it: "o", or a filter combination
// 1..7 written by the filter command.
bool markselects(const QString& mark);

// Asks the classes and fills the tables from the open data set (the .xy at
// curfile, its curve and parameter companions). On return the abort switch
// tells whether the user abandoned.
void critclasses();

// The non-empty cells of every table to the statistics text file.
void classdump();

} // namespace linrel
