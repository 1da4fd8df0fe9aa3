#pragma once
// The curve-title list: numbered colour chips on a scrollable panel and a
// memo with the number and title of each curve.
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace dorvik {

constexpr int titleCurvesMax = 251, titleCodes = 2501, titleLastPosition = 2000;

// The memo: a heading line, then "k : title" for each curve. Titles follow
// each other in titles; a character past position 2000 shows as "-".
QStringList titleLines(int count, const int16_t* lengths, const int16_t* titles);

struct ChipLayout {
    int height = 10, gap = 5;
    QString fontName = QStringLiteral("Arial");
    int fontSize = 8;
    std::vector<QRect> chips; // design place of chip k at k - 1, in the panel
    int contentBottom = 0;    // top plus height of the last chip, 0 without chips
};
// Two columns, odd curves at left 15 and even ones at left 90; above 50
// curves the chips are smaller.
ChipLayout layoutChips(int count);
// The top of a chip once the bar is at position p (0..100).
int scrolledTop(int designTop, int p, int contentBottom, int panelHeight);

// Shows the window; returns its handle when it closes.
int32_t runTitles(int16_t lang, int count, const int16_t* lengths, const int16_t* titles,
                  const int32_t* colours);

} // namespace dorvik
