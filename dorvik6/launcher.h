#pragma once
// The start launcher: two painted image buttons, plotting on the left and
// the general menu on the right, on a window that decorates itself with
// random rectangles once a second.
#include <QColor>
#include <QImage>
#include <QString>
#include <cstdint>

namespace dorvik {

// The two colour tables, k = 0..9, as 32-bit values with red in the low byte.
uint32_t launcherColourA(int k);
uint32_t launcherColourB(int k);
QColor colourOfValue(uint32_t bgr);

// An image button painted pixel by pixel: colour table entry (x y) mod 9.
QImage launcherImage(int width, int height, bool left);

struct LauncherTexts {
    QString plotting, instruction, menu;
    bool smallFonts = false; // French: "Small Fonts" 7 bold, coloured labels
};
LauncherTexts launcherTexts(int16_t lang);

// The choice: 1 left image, 0 right image, -1 closed otherwise.
int16_t runLauncher(int16_t lang);

} // namespace dorvik
