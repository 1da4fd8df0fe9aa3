#pragma once
// Moving the point area of the open set after its curve count grew.
#include <cstdint>

namespace maintenance {

// The curve count (core nbcourbes) has just grown by d: the header grew by
// 62 * d bytes, so every point record (1..nbcoord) moves from where the old
// count put it to where the new count puts it, in the working copy. The
// move runs from the end of the area backwards, so no record is overwritten
// before it has been read. Nothing happens with no point records; d = 0
// rewrites them in place. Raises rt::Error (the curve count as it was given).
void shiftpoints(int16_t& d);

} // namespace maintenance
