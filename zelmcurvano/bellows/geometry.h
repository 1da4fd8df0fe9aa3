#pragma once
// Geometry of the bellows generators and drawing: distances, the tolerance
// comparison by mode, the selectors of the rib-closing segments between
// consecutive link points, and the tag former of the link-point files.
#include <QString>
#include <cstdint>

namespace bellows {

// ((x2 - x1)^2 + (y2 - y1)^2)^0.5 (also segmentlength, pointdistance).
double dist(double x1, double y1, double x2, double y2);

// nearequal (a, b, mode): |a - b| in single precision below 0.0001 (mode 0)
// or 0.03 (mode 1); any other mode is never near. Overflow raises error 6.
bool nearequalmode(double a, double b, int16_t mode);

// Segments from link i - 1 to link i on both lines (linklines) kept in
// diaglines1 / diaglines2 when their length matches interrib within 0.03
// (linksegmatch, also ribclosecut) or does not (linksegother, also
// ribcloseshaped). Returns how many were kept. A failure is reported, the
// command abandoned, and 0 returned.
int16_t linksegmatch(int16_t i);
int16_t linksegother(int16_t i);

// "<" & word & ">" (also tagtext, tagword).
QString anglebracket(const QString& text);

// Parses a layer-split condition such as "<=50" or ">20 and <80" into
// condvalues / condops: 1..7 one comparison (its operator), 8 "and", 9 "or",
// 0 nothing readable, -2 more than one keyword. Never raises.
int16_t layercondition(const QString& text);

} // namespace bellows
