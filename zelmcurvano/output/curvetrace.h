#pragma once
// A curve's points drawn on a graph a run at a time.
#include <array>
#include <cstddef>
#include <cstdint>

namespace output {

// The points from..to-1 of a curve, each drz_pset and, when join is set,
// drz_line from the point before (none before point 0), in one call.
void drz_trace(int16_t code, int16_t instance, const std::array<float, 2>* points, size_t from, size_t to,
               bool join, int32_t colour);

} // namespace output
