#pragma once
// Twips and pixels. Window and control lengths are twips (1440 per inch);
// the screen's twips per pixel come from its logical resolution (15 at 96 dpi).
namespace forms {

constexpr int defaultTwipsPerPixel = 15;

// Twips per screen pixel along x and y, read from the primary screen; 15 when
// there is no screen (no GUI application, or the screen reports no dpi).
int twipsPerPixelX();
int twipsPerPixelY();

// Lets tests pretend another screen resolution; 0 goes back to the screen's.
void overrideTwipsPerPixel(int x, int y);

// Twips to whole pixels (nearest, halves away from zero) and back.
int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);
inline int pixelsToTwipsX(int px) {
    return px * twipsPerPixelX();
}
inline int pixelsToTwipsY(int px) {
    return px * twipsPerPixelY();
}

} // namespace forms
