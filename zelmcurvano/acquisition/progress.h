#pragma once
// The progress display of long loops in the console window. A loop of more
// than 10000 points calls ifprgri once per point, then tests the abort
// switch: the console's "fin" button sets it and so ends the loop.
#include "zelmcurvano/scales/progresshook.h"

#include <QString>
#include <cstdint>

namespace acquisition {

// Where the display acts, said beside the hook the stages below report to.
using scales::nextprogress;
using scales::progressacts;
// The display itself: what ifprgri does at the points where it acts.
void progressstep(int32_t& total, int32_t& point, int32_t& call, int16_t& curve);
// One progress report: total is the loop size, point 1..total, call the
// number of this call within the loop (1 on the first), curve 0 when the
// loop is not tied to a curve. Opens the window on the first call, redraws
// it every 100th point and takes it down at the last. Never raises: with a
// modal window up the loop goes on without a display (noprogmodal "o").
// A loop calls it at every point: the calls at which the display does
// nothing stop here, inline.
inline void ifprgri(int32_t& total, int32_t& point, int32_t& call, int16_t& curve) {
    if (call > 1 && !progressacts(point, total)) return;
    progressstep(total, point, call, curve);
}
// One progress step with the bar (fast machine).
void progri2(int32_t& total, int32_t& point, int32_t& call, int16_t& curve);
// The set-up of a slow machine: text only, once per curve.
void progri1(int32_t& call, int16_t& curve);
// The window's set-up for the bar, on the first call of a loop.
void progri2cpl();

// The three lines of the text-only display: French under "F", else English.
QString progresstext(int32_t total, int32_t point, int16_t curve);

// Puts ifprgri into the scales' progress hook, through which the stages
// below the wizard report (done when the library loads).
void installprogresshook();

} // namespace acquisition
