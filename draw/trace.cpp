/*
 * Draws a stretch of a curve: trace sets the pen once from the graphics state, then hands the run
 * to a PainterSurface's own trace or to drawrun, which calls the surface point by point. The
 * current point moves to the last point even when there is no surface to draw on.
 */
#include "draw/trace.h"

#include "draw/painter_surface.h"

namespace draw {

#if defined(__x86_64__) && defined(__GNUC__)
namespace {
__attribute__((target("avx"), noinline)) void zeroUpper() {
    __builtin_ia32_vzeroupper();
}
const bool hasAvx = (__builtin_cpu_init(), __builtin_cpu_supports("avx"));
} // namespace

void settleVectorUnit() {
    if (hasAvx) zeroUpper();
}
#else
void settleVectorUnit() {}
#endif

void drawrun(Surface& s, const Run& run, Colour c) {
    for (size_t i = run.from; i < run.to; ++i) {
        const QPointF b = run.twips(i);
        s.pset(b, c);
        // The index counts from the start of the curve, so a run from 5 joins back to point 4.
        if (run.join && i > 0) s.line(run.twips(i - 1), b);
    }
}

void trace(Graphics& g, const std::array<float, 2>* points, size_t from, size_t to, bool join,
           Colour colour) {
    if (from >= to) return;
    if (Surface* s = g.surface()) {
        // The pen dot and segment give the surface.
        Pen p;
        p.colour = colour, p.width = g.drawWidth(), p.style = g.drawStyle(), p.mode = g.drawMode();
        s->setPen(p);
        Run run;
        run.points = points, run.from = from, run.to = to, run.join = join;
        run.left = g.scaleLeft(), run.top = g.scaleTop();
        run.kx = g.twipsPerUnitX(), run.ky = g.twipsPerUnitY();
        if (auto* painter = dynamic_cast<PainterSurface*>(s))
            painter->trace(run, colour);
        else
            drawrun(*s, run, colour);
    }
    g.setCurrentX(points[to - 1][0]);
    g.setCurrentY(points[to - 1][1]);
}

} // namespace draw
