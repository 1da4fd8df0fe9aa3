/*
 * Turns the bellows tables of the shared state into numbered point and curve records of the open
 * data set. xycurvewrite first works out how many curves to expect and stores that in nbcourbes,
 * then writes lines, edges, medians, links and diagonals in that order through one Writer. The
 * count and the writing test their conditions separately, so a change to one must be made in the
 * other.
 */
#include "zelmcurvano/bellows/xycurves.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "zelmcurvano/bellows/numtext.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/services/colours.h"

namespace bellows {

namespace {

const LineRec& lineof(const std::vector<LineRec>& tab, int i) {
    if (i < 0 || static_cast<size_t>(i) >= tab.size()) rt::raise(rt::errSubscript);
    return tab[i];
}

// Writes the points and curve records, counting curves and points.
class Writer {
  public:
    explicit Writer(int16_t curves) : curves_(curves) {}
    // The point belongs to the curve not yet closed, hence last_ + 1. inchain_ restarts in each
    // curve while running_ goes on: after one two-point curve the next point is point 1 of curve
    // 2, at position 3.
    void point(double x, double y) {
        core::PointRec p;
        p.x = x;
        p.y = y;
        p.curve = static_cast<int16_t>(last_ + 1);
        p.point = ++inchain_;
        core::state().pointbuf = p;
        core::putpoint(++running_, p);
    }
    // Must come after the points of its curve, since it stores their count and resets it. With no
    // point since the last close it writes a curve with npoints 0.
    void close(const QString& name, int16_t colour) {
        ++last_;
        core::CurveRec c;
        c.npoints = inchain_;
        c.name = name.left(40).leftJustified(40, QLatin1Char(' '));
        c.weight = 1.0f;
        c.colour = colour;
        core::state().curvebuf = c;
        rt::filePut(core::setfile_curves, last_, c.encode());
        inchain_ = 0;
    }
    void line(const LineRec& r, const QString& name, int16_t colour) {
        point(r.x1, r.y1);
        point(r.x2, r.y2);
        close(name, colour);
    }
    int16_t last() const { return last_; }

  private:
    int16_t curves_;
    int16_t last_ = 0;
    int32_t inchain_ = 0;
    int32_t running_ = 0;
};

// A missing or empty entry in lineeqtext falls back to the text in the line's own row.
QString eqtextof(int k) {
    const State& s = state();
    if (static_cast<size_t>(k) < s.lineeqtext.size() && !s.lineeqtext[k].isEmpty()) return s.lineeqtext[k];
    return lineof(s.linetab, k).eqtext;
}

} // namespace

int16_t bordcurves(int16_t k) {
    const int16_t mark = lineof(state().linetab, k).mainflag;
    if (mark == 1) return 2;
    if (mark == 2 || mark == 3) return 1;
    return 0;
}

int16_t xycurvewrite(const QString& prefix, int16_t n, int16_t m, float edgewidth) {
    State& s = state();
    core::State& c = core::state();
    const int16_t mode = s.bordermode;
    const int16_t mainlines = s.nbmainlines;
    int32_t total = n + m;
    if (edgewidth > 0) {
        for (int k = 1; k <= n; ++k) {
            const int16_t mark = lineof(s.linetab, k).mainflag;
            if (mark < 1) continue;
            if (mode == 2) {
                total += 2 - (k == 1 ? 1 : 0) - (k == mainlines ? 1 : 0);
                if (k > 1 && mark == 1) total += 1;
            } else if (mode == 1) {
                total += bordcurves(static_cast<int16_t>(k));
            }
        }
    }
    const bool shaped = s.ribshaped == 1;
    if (shaped) {
        // A link after the first with runidx below 1 ends a chain, and the table's end closes one
        // more, for both diagonal tables. Runidx 0, 1, 2, 0, 1 has one such break, so 2 * (1 + 1)
        // = 4 curves.
        int runs = 0;
        for (int i = 2; i <= m; ++i)
            if (s.linkrecs.at(i).runidx < 1) ++runs;
        total += 2 * (1 + runs);
    }
    c.nbcourbes = static_cast<int16_t>(total);

    const int16_t layers = listcolours(n);
    if (layers > 16)
        services::colortable();
    else
        services::basecolors();
    // The colour of a layer is its place in the list; the colour table has
    // 150 entries, a layer beyond them is drawn in colour 0.
    auto layercolour = [&](int k) -> int16_t {
        if (layers == 0) return 0;
        const QString& name = s.linetab[k].colour;
        if (name.isEmpty()) return 0;
        for (int j = 1; j <= layers; ++j)
            if (s.colournames[j] == name) return j <= 150 ? static_cast<int16_t>(j) : 0;
        return 0;
    };

    Writer w(c.nbcourbes);
    for (int k = 1; k <= n; ++k) w.line(lineof(s.linetab, k), eqtextof(k), layercolour(k));
    if (edgewidth > 0) {
        // In mode 1 a line marked 1 gets both edges, one marked 2 only the second and one marked 3
        // only the first, which keeps step with bordcurves.
        for (int k = 1; k <= n; ++k) {
            const int16_t mark = s.linetab[k].mainflag;
            if (mark >= 1 && ((mode == 2 && k != 1) || (mode == 1 && mark != 2)))
                w.line(lineof(s.border1tab, k), eqtextof(k) + QStringLiteral("_edge-1"), 0);
        }
        for (int k = 1; k <= n; ++k) {
            const int16_t mark = s.linetab[k].mainflag;
            if (mark >= 1 && ((mode == 2 && k != mainlines) || (mode == 1 && mark != 3)))
                w.line(lineof(s.border2tab, k), eqtextof(k) + QStringLiteral("_edge-2"), 0);
        }
        if (mode == 2)
            for (int k = 2; k <= n; ++k)
                if (s.linetab[k].mainflag == 1)
                    w.line(lineof(s.mediantab, k), eqtextof(k) + QStringLiteral("median"), 0);
    }
    for (int i = 1; i <= m; ++i)
        w.line(lineof(s.linklines, i), prefix + QStringLiteral("link ") + QString::number(i), 0);
    if (shaped) {
        int d = 0;
        for (const auto* tab : {&s.diaglines1, &s.diaglines2}) {
            for (int i = 1; i <= m; ++i) {
                // Consecutive links with runidx of at least 1 share one open curve. A lower value
                // closes it, except at link 1, where no point has been collected yet.
                if (s.linkrecs.at(i).runidx >= 1) {
                    const LineRec& seg = lineof(*tab, i);
                    w.point(seg.x1, seg.y1);
                    w.point(seg.x2, seg.y2);
                } else if (i > 1) {
                    w.close(QStringLiteral("diagonal") + QString::number(++d), 0);
                }
            }
            w.close(QStringLiteral("diagonal") + QString::number(++d), 0);
        }
    }
    // A mismatch is only reported: the records stay written and nbcourbes keeps the expected
    // number, while the caller gets the number written.
    if (c.nbcourbes != w.last()) core::showmsg(0, core::msg(1401), 64, core::msg(98));
    core::setmodif(core::setfile_curves, true);
    return w.last();
}

} // namespace bellows
