#pragma once
// The display-speed benchmark: how many cosine and arc-cosine iterations
// the machine runs in 50 ms, and the dialog that shows the count and asks
// for the acceleration rate of the progressive display.
#include <cstdint>

namespace curves {

// The arc cosine in radians, as arctan(-x / sqrt(1 - x^2)) + 1.5708 (0 for
// x = 1 and x = -1). |x| > 1 asks the error question and gives 0.
float arccos(float x);
// The direction of (dx, dy) in [0, 2pi), from the +x axis towards +dy, with
// r = sqrt(dx^2 + dy^2) given by the caller; 0 for (0, 0). Built on arccos,
// as the one-curve drawing's clipping uses it.
float segangle(float dx, float dy, double r);
// The iterations completed in 50 ms of the monotonic clock; 0 when the
// abort switch is set. A caller that only asks whether the count reaches
// `enough` gets `enough` as soon as it does, without the rest of the 50 ms.
int32_t speedloop(int32_t enough = INT32_MAX);
// Measures the count into speedcount and asks the rate 1..10 until one is
// given (empty: 5); 0 when the prompt was closed.
int16_t speedtest();
// Installs what the lower layers call of the curves: the speed loop as the
// start-up's benchmark and the plot hooks.
void installhooks();

} // namespace curves
