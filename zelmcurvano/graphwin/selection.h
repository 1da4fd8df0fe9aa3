#pragma once
// The rubber-band selection on a graph picture: the press, the left-button
// release and the rescale of the mouse family from the rectangle.
#include <QString>
#include <cstdint>

namespace graphwin {

// A corner of the selection at picture position (X, Y): data x (numeric
// x), whole-day number (date x), data y, and its line of the selection log.
struct SelCorner {
    double x = 0, y = 0;
    int32_t date = 0;
    QString line;
};
// press: the press line ("\;" before semi-log values, tag "mousedw").
SelCorner selcorner(float X, float Y, bool press);

void image_mousedown(int16_t inst, int16_t button, int16_t shift, float X, float Y);
// Both release paths: the right button while plotting goes to the
// right-click options.
void image_mouseup(int16_t inst, int16_t button, int16_t shift, float X, float Y);
// A drag made while a progressive display was still drawing the graph is
// kept, and taken at the first event of the picture once the graph is kept
// on screen: its press, and its release when it came.
void takelatedrag();
// Marks every point strictly inside the rectangle and rescales the mouse family.
void zoomscale();

// Resets the picture's pointer and closes the selection log (release step 10).
void endselection();

} // namespace graphwin
