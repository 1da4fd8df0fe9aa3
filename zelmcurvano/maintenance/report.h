#pragma once
// The report surface: the rows of text the checker and the merge show as
// pages in the graph window (target 11).
#include <QString>
#include <cstdint>

namespace forms {
class Form;
}

namespace maintenance {

// Prints rows first..last of the report page on the report surface (target
// 11), each in its colour; only clears it when first > last.
void printreport(int16_t& first, int16_t& last);
// Empties rows first..last (0 means 1 and 50) with colour "0".
void clearreport(int16_t first, int16_t last);
// Prepares the graph window for text pages (also used by the merge).
void reportsurface();
// The graph window that shows the report and listing pages.
forms::Form* reportform();
// Writes row r (the table grows as needed).
void setrow(int r, const QString& text, const QString& colour);
QString rowtext(int r);
QString rowcolour(int r);
// The palette colour (BGR long) of a colour number 0..15.
int32_t palettecolour(int n);

} // namespace maintenance
