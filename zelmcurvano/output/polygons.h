#pragma once
// The fills of surface and polar graphs: every displayed curve of a graph
// drawn as one closed polygon, on the screen (gdipoly) and on the printer
// (gdipolyp). The device context is the Graphics of the graph's surface or
// of the printer, in its own device units.
#include "draw/graphics.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace output {

// A polygon point list: by graph and curve, points numbered from 1, each an
// (x, y) pair of 16-bit device coordinates. Missing points read as 0.
class PolyPoints {
  public:
    void set(int coord, int point, int curve, int graph, int16_t value);
    int16_t at(int coord, int point, int curve, int graph) const;
    void clear() { pts_.clear(); }

  private:
    std::map<std::pair<int, int>, std::vector<std::array<int16_t, 2>>> pts_;
};

// Curves with more points than this are not filled.
constexpr int32_t maxpolypoints = 10000;

// The closing points that the curve rendering places after a curve's own
// points: 2 on a surface graph unless surfopt is "o", 1 on a polar graph.
int closingpoints(int16_t graph);
// Fills the polygons of every displayed curve of the graph on the screen.
void gdipoly(int16_t& graph, draw::Graphics& dc, const PolyPoints& polypts);
// The same on the printer; graph numbers of prnpolypts are ignored (0).
void gdipolyp(int16_t& graph, draw::Graphics& dc, const PolyPoints& prnpolypts);

} // namespace output
