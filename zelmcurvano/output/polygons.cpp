/*
 * Stores the polygon points of each curve and draws them filled on the screen or the printer. A
 * polygon takes the curve's own point count plus the closing points of its graph type, so the list
 * must be filled that far first. gdipoly reads the graph's own list, gdipolyp the list under graph
 * 0 in device units. Both step the shared curcourbe, and polar charts get a second pass of
 * outlines.
 */
#include "zelmcurvano/output/polygons.h"

#include "zelmcurvano/core/state.h"
#include "zelmcurvano/output/pens.h"
#include "zelmcurvano/output/printz.h"

#include <QVector>

namespace output {

void PolyPoints::set(int coord, int point, int curve, int graph, int16_t value) {
    auto& v = pts_[{graph, curve}];
    if (point < 1 || coord < 0 || coord > 1) return;
    // Points count from 1 and may come in any order: setting point 5 first leaves points 1 to 4 at
    // 0, 0.
    if (static_cast<int>(v.size()) < point) v.resize(point, {0, 0});
    v[point - 1][coord] = value;
}

int16_t PolyPoints::at(int coord, int point, int curve, int graph) const {
    const auto it = pts_.find({graph, curve});
    // Uses find, so reading never adds an entry; whatever was not set reads as 0.
    if (it == pts_.end() || point < 1 || point > static_cast<int>(it->second.size()) || coord < 0 ||
        coord > 1)
        return 0;
    return it->second[point - 1][coord];
}

int closingpoints(int16_t graph) {
    const core::State& s = core::state();
    const QString type = s.pgtype[std::clamp<int>(graph, 0, 16)].left(1);
    // A surface needs two more points to close its outline unless surfopt is "o"; a polar curve
    // needs one.
    if (type == QLatin1String("S")) return s.surfopt == QLatin1String("o") ? 0 : 2;
    if (type == QLatin1String("P")) return 1;
    return 0;
}

namespace {

QVector<QPointF> points(const PolyPoints& list, int curve, int graph, int count) {
    QVector<QPointF> buf;
    buf.reserve(count);
    // Points missing from the list come out as 0, 0, not as a shorter polygon.
    for (int k = 1; k <= count; ++k)
        buf.push_back(QPointF(list.at(0, k, curve, graph), list.at(1, k, curve, graph)));
    return buf;
}

// The printer's list holds device units, which the system's polygon call
// takes whatever scale the printer's drawing statements use; the scale is
// the screen's while a graph prints.
QVector<QPointF> indevice(const draw::Graphics& dc, QVector<QPointF> pts) {
    const draw::Surface* surf = dc.surface();
    if (!surf) return pts;
    const draw::Metrics m = surf->metrics();
    // Guards the division below; the points then stay as they are.
    if (m.unitsPerTwipX <= 0 || m.unitsPerTwipY <= 0) return pts;
    // Device units become twips, then units of the current scale: at 0.5 units per twip, device
    // 100 is 200 twips.
    for (QPointF& p : pts) p = dc.fromTwips(QPointF(p.x() / m.unitsPerTwipX, p.y() / m.unitsPerTwipY));
    return pts;
}

// Every outline over every fill: the curves of a polar chart cross, and a
// later fill would hide the earlier curves where they do. list holds the
// points of graph listgraph; g gives the curves and their colours.
void outlines(draw::Graphics& dc, const PolyPoints& list, int g, int listgraph, int closing, bool device) {
    core::State& s = core::state();
    const int style = dc.fillStyle();
    // Style 1 is transparent, so the fills already drawn remain visible; the caller's style is put
    // back at the end.
    dc.setFillStyle(1);
    for (int c = 1; c <= s.pgnbcourbes[g]; ++c) {
        // A curve without an entry counts as having no points of its own.
        const int32_t own = c < static_cast<int>(s.curvepolypts.size()) ? s.curvepolypts[c] : 0;
        if (own > maxpolypoints) continue;
        dc.setForeColor(c < static_cast<int>(s.pgcurvecolor.size()) ? s.pgcurvecolor[c][g] : 0);
        const QVector<QPointF> pts = points(list, c, listgraph, own + closing);
        dc.polygon(device ? indevice(dc, pts) : pts);
    }
    dc.setFillStyle(style);
}

} // namespace

void gdipoly(int16_t& graph, draw::Graphics& dc, const PolyPoints& polypts) {
    core::State& s = core::state();
    const int g = std::clamp<int>(graph, 0, 16);
    const int closing = closingpoints(graph);
    const int16_t mapped = output::stylemap(s.fillstyle, 0);
    const bool polar = s.pgtype[g].left(1) == QLatin1String("P");
    // The counter is shared state, so routines called meanwhile can read the current curve; it
    // ends one past the last.
    for (s.curcourbe = 1; s.curcourbe <= s.pgnbcourbes[g]; ++s.curcourbe) {
        const int c = s.curcourbe;
        const int32_t colour = c < static_cast<int>(s.pgcurvecolor.size()) ? s.pgcurvecolor[c][g] : 0;
        // Solid style 0 maps to -1 and takes the curve's colour. Other styles take the hatch
        // colour, or the fixed one when that is 0.
        const int32_t fill = mapped == -1 ? colour : (s.hatchcolor != 0 ? s.hatchcolor : 0xCCFFFF);
        // The surface's colours, as the colour change for a filled drawing sets them.
        dc.setFillStyle(s.pgfillstyle[g]);
        dc.setFillColor(fill);
        dc.setForeColor(colour);
        const int32_t own = c < static_cast<int>(s.curvepolypts.size()) ? s.curvepolypts[c] : 0;
        if (own > maxpolypoints) continue;
        if (polar || s.fillmode == QLatin1String("solid")) {
            output::drz_setpen(0, colour, 0, 1);
            dc.setForeColor(colour);
        }
        dc.polygon(points(polypts, c, g, own + closing));
    }
    if (polar) outlines(dc, polypts, g, g, closing, false);
}

void gdipolyp(int16_t& graph, draw::Graphics& dc, const PolyPoints& prnpolypts) {
    core::State& s = core::state();
    const int g = std::clamp<int>(graph, 0, 16);
    const int closing = closingpoints(graph);
    for (s.curcourbe = 1; s.curcourbe <= s.pgnbcourbes[g]; ++s.curcourbe) {
        const int c = s.curcourbe;
        const int32_t own = c < static_cast<int>(s.curvepolypts.size()) ? s.curvepolypts[c] : 0;
        if (own > maxpolypoints) continue;
        // The printer's points lie under graph 0 whichever graph prints, while counts and colours
        // come from g.
        const QVector<QPointF> buf = indevice(dc, points(prnpolypts, c, 0, own + closing));
        // This call also stores the mode it works out. In mode 0 the colours and style of dc stay
        // as the caller set them.
        if (output::calcoutmode(false) != 0) {
            const int32_t colour = c < static_cast<int>(s.pgcurvecolor.size()) ? s.pgcurvecolor[c][g] : 0;
            // Printer state and dc get the same values; the fill is the curve's own colour, with
            // no hatch colour as on the screen.
            output::prz_fillstyle(s.pgfillstyle[g], 1);
            output::prz_forecolor(colour);
            output::prz_fillcolor({colour, colour});
            dc.setFillStyle(s.pgfillstyle[g]);
            dc.setForeColor(colour);
            dc.setFillColor(colour);
        }
        dc.polygon(buf);
    }
    // As on the screen: the outlines over all the fills.
    if (s.pgtype[g].left(1) == QLatin1String("P")) outlines(dc, prnpolypts, g, 0, closing, true);
}

} // namespace output
