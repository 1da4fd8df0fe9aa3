#include "zelmcurvano/bellows/borders.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/bellows/geometry.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"

#include <cmath>
#include <limits>

namespace bellows {

int16_t linethrough(int16_t index, float& slope, float& intercept) {
    State& s = state();
    if (index < 0 || static_cast<size_t>(index) >= s.linetab.size()) return 0;
    LineRec& l = s.linetab[index];
    try {
        const float dx = rt::CSng(l.x1 - l.x2);
        if (dx == 0) {
            l.length = rt::CSng(std::fabs(l.y2 - l.y1));
            core::showmsg(0, core::msg(1188), 64, core::msg(98));
            return 0;
        }
        const float a = rt::CSng((l.y1 - l.y2) / dx);
        slope = a;
        const float b = rt::CSng(l.y1 - a * l.x1);
        intercept = b;
        const float b2 = rt::CSng(l.y2 - a * l.x2);
        l.length = rt::CSng(dist(l.x1, l.y1, l.x2, l.y2));
        const float diff = std::fabs(b - b2);
        if (diff > std::numeric_limits<float>::denorm_min())
            core::showmsg(0, core::msg(1403) + rt::CStrSingle(diff), 64, QStringLiteral("information"));
        return 1;
    } catch (const rt::Error&) { return 0; }
}

namespace {

// A model's edges refer to lines of its own pattern (8, 10, 12 ...); a
// shorter file of that model has no such line, and the line gets no edge.
struct ShortPattern {};

const LineRec& line(int i) {
    const auto& tab = state().linetab;
    if (i < 1 || static_cast<size_t>(i) >= tab.size()) throw ShortPattern{};
    return tab[i];
}

LineRec& edge(std::vector<LineRec>& tab, int i) {
    if (i < 0 || static_cast<size_t>(i) >= tab.size()) rt::raise(rt::errSubscript);
    return tab[i];
}

struct Dir {
    float c = 0, s = 0;
};

// Unit direction from the first point of line a to that of line b; a vertical
// one points up for the first direction and down for the second.
Dir direction(int a, int b, bool first) {
    constexpr float pi = 3.1415927f;
    const LineRec& la = line(a);
    const LineRec& lb = line(b);
    const float dx = rt::CSng(lb.x1 - la.x1);
    const float dy = rt::CSng(lb.y1 - la.y1);
    Dir d;
    if (dx < 0) {
        const float t = rt::CSng(pi - std::atan(dy / -dx));
        d.c = rt::CSng(-std::cos(t));
        d.s = rt::CSng(std::sin(t));
    } else if (dx == 0) {
        const float t = first ? pi / 2 : -pi / 2;
        d.c = rt::CSng(std::cos(t));
        d.s = rt::CSng(std::sin(t));
    } else {
        const float t = rt::CSng(std::atan(dy / dx));
        d.c = rt::CSng(std::cos(t));
        d.s = rt::CSng(std::sin(t));
    }
    return d;
}

void put(LineRec& out, double x1, double y1, double x2, double y2, float u, float v) {
    out.x1 = x1 + u;
    out.y1 = y1 + v;
    out.x2 = x2 + u;
    out.y2 = y2 + v;
    out.length = dist(out.x1, out.y1, out.x2, out.y2);
}

// The line itself, displaced.
void shifted(LineRec& out, int i, float u, float v) {
    const LineRec& l = line(i);
    put(out, l.x1, l.y1, l.x2, l.y2, u, v);
}

// From the first point of line a to point `second` (2: P2, 1: P1) of line b, displaced.
void joined(LineRec& out, int a, int b, int second, float u, float v) {
    const LineRec& la = line(a);
    const LineRec& lb = line(b);
    put(out, la.x1, la.y1, second == 2 ? lb.x2 : lb.x1, second == 2 ? lb.y2 : lb.y1, u, v);
}

// Compact and developed models share their rows but for the closing point
// of the second border of lines 2 to 4 and the source of line 5's direction.
void compactordevelop(int i, float d, bool directions, bool compact) {
    State& s = state();
    Dir d1, d2;
    static const int across[] = {0, 0, 8, 10, 12}; // the line facing line i
    static const int before[] = {0, 0, 1, 8, 10};  // the line before it
    if (i == 1) {
        if (directions) d1 = direction(1, 2, true);
        shifted(edge(s.border2tab, 1), 1, -rt::CSng(d1.c * d), d1.s * d);
    } else if (i >= 2 && i <= 4) {
        if (directions) {
            d1 = direction(across[i], i + 1, true);
            d2 = direction(before[i], i, false);
        }
        shifted(edge(s.border1tab, i), i, rt::CSng(d2.c * d), -(d2.s * d));
        if (compact)
            joined(edge(s.border2tab, i), across[i], across[i] + 1, 1, -rt::CSng(d1.c * d), d1.s * d);
        else
            joined(edge(s.border2tab, i), across[i], i, 2, -rt::CSng(d1.c * d), d1.s * d);
    } else if (i == 5) {
        if (directions) d2 = direction(compact ? 12 : 4, 5, false);
        shifted(edge(s.border1tab, 5), 5, rt::CSng(d2.c * d), -(d2.s * d));
    }
}

void overlap(int i, float d, bool directions) {
    State& s = state();
    Dir d1, d2;
    switch (i) {
    case 10:
        if (directions) d1 = direction(20, 12, true);
        shifted(edge(s.border1tab, 10), 10, 0, -d);
        joined(edge(s.border2tab, 10), 20, 10, 2, -rt::CSng(d1.c * d), d1.s * d);
        break;
    case 11:
        if (directions) {
            d1 = direction(11, 22, true);
            d2 = direction(13, 11, false);
        }
        shifted(edge(s.border2tab, 11), 11, 0, d);
        joined(edge(s.border1tab, 11), 22, 11, 2, -rt::CSng(d2.c * d), -(d2.s * d));
        break;
    case 12:
        if (directions) {
            d1 = direction(24, 14, true);
            d2 = direction(20, 12, false);
        }
        shifted(edge(s.border1tab, 12), 12, rt::CSng(d2.c * d), -(d2.s * d));
        joined(edge(s.border2tab, 12), 24, 12, 2, -rt::CSng(d1.c * d), d1.s * d);
        break;
    case 13:
        if (directions) {
            d1 = direction(13, 22, true);
            d2 = direction(15, 28, false);
        }
        joined(edge(s.border1tab, 13), 28, 13, 2, -rt::CSng(d2.c * d), -(d2.s * d));
        shifted(edge(s.border2tab, 13), 13, rt::CSng(d1.c * d), d1.s * d);
        break;
    default: break;
    }
}

// Line i's median: from the midpoint of the first points of lines i - 1 and
// i to the midpoint of their second points.
void median(int i) {
    State& s = state();
    if (i < 2 || static_cast<size_t>(i) >= s.mediantab.size()) return;
    const LineRec& a = line(i - 1);
    const LineRec& b = line(i);
    put(edge(s.mediantab, i), (a.x1 + b.x1) / 2, (a.y1 + b.y1) / 2, (a.x2 + b.x2) / 2, (a.y2 + b.y2) / 2, 0,
        0);
}

} // namespace

int16_t bellowsmodel(int16_t index, float width, int16_t count) {
    try {
        const QString& model = state().linesmodel;
        const bool directions = index >= 1 && index < count;
        if (model == QLatin1String("compact"))
            compactordevelop(index, width, directions, true);
        else if (model == QLatin1String("develop"))
            compactordevelop(index, width, directions, false);
        else if (model == QLatin1String("overlap"))
            overlap(index, width, directions);
        else
            return 1;
        median(index);
        return 1;
    } catch (const ShortPattern&) { return 0; } catch (const rt::Error& e) {
        core::showmsg(0, e.description() + core::state().errwhere, 16, core::msg(98));
        return 0;
    }
}

} // namespace bellows
