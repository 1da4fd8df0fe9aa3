#pragma once
// The graph window's roads into the fractal generator: new image, Julia,
// zoom and remembering an image.
namespace series {

void installhooks();

} // namespace series
