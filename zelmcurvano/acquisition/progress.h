#pragma once
// The progress display of long loops in the console window. A loop of more
// than 10000 points calls ifprgri once per point, then tests the abort
// switch: the console's "fin" button sets it and so ends the loop.
#include <QString>
#include <algorithm>
#include <cstdint>

namespace acquisition {

// One progress report: total is the loop size, point 1..total, call the
// number of this call within the loop (1 on the first), curve 0 when the
// loop is not tied to a curve. Opens the window on the first call, redraws
// it every 100th point and takes it down at the last. Never raises: with a
// modal window up the loop goes on without a display (noprogmodal "o").
void ifprgri(int32_t& total, int32_t& point, int32_t& call, int16_t& curve);
// The points past a loop's first call at which ifprgri does anything: every
// 100th (a step of the display), every 16384th (the events run whatever the
// clock says) and the last. Only the display lets the events run, so the
// abort switch changes only there, and a loop may leave out the calls between.
inline bool progressacts(int32_t point, int32_t total) {
    return point % 100 == 0 || point % 16384 == 0 || point == total;
}
// The first point after `point` at which it acts.
inline int32_t nextprogress(int32_t point, int32_t total) {
    return std::min({(point / 16384 + 1) * 16384, (point / 100 + 1) * 100, total});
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
