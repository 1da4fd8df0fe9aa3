#include "zelmcurvano/acquisition/pointloop.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/filtermarks.h"
#include "zelmcurvano/acquisition/progress.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/acquisition/typedpoints.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/curves/titles.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/progress.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace acquisition {

namespace {

constexpr float singleMax = 3.402823E+38f;
constexpr int32_t pageSize = 32766;
// Point records read at once for a curve of n points: a sixty-fourth of
// them, from half a megabyte to two. Each page of a fresh buffer costs a
// fault: for a million points the faults of two megabytes cost more than
// the few more reads of a smaller buffer, for ten million the reads of
// one four times smaller cost more than its faults.
int32_t blockrecords(int32_t n) {
    return std::clamp(n / 64, int32_t(1) << 14, int32_t(1) << 16);
}

bool readfromfile(const QString& f) {
    return f == QLatin1String("L") || f == QLatin1String("l");
}

// Little-endian fields of a point or weight record in memory.
template <class T> T field(const char* rec, int offset) {
    T v;
    std::memcpy(&v, rec + offset, sizeof v);
    return v;
}

// The page and in-page offset of point n, and the previous position.
void place(int32_t n, curves::State& k, core::State& c, model::DataSet& d) {
    d.curpage = int16_t((n - 1) / pageSize + 1);
    c.curoffset = n - (d.curpage - 1) * pageSize;
    if (c.curoffset == 1 && d.curpage > 1) {
        k.prevoffset = pageSize;
        k.prevpage = int16_t(d.curpage - 1);
    } else {
        k.prevoffset = c.curoffset - 1;
        k.prevpage = d.curpage;
    }
}
void place(int32_t n) {
    place(n, curves::state(), core::state(), model::dataset());
}

// singlerange(v) for the values it surely finds within a single's range: a
// finite magnitude well inside it, or zero; the others go to singlerange.
int16_t singlerangeof(double v) {
    const double m = std::fabs(v);
    return (m <= 3.0e38 && m >= 1.0e-37) || v == 0 ? 0 : core::singlerange(v);
}

std::vector<PointXY>& curvepoints(int16_t c, int32_t n) {
    auto& p = model::dataset().ptval;
    if (int(p.size()) <= c) p.resize(size_t(c) + 1);
    if (int32_t(p[c].size()) < n) p[c].resize(size_t(n), PointXY{0, 0});
    return p[c];
}

// The weight records of the set in memory and the search cursor of the
// weight lookup: a point's weight is the record of its curve whose
// abscissa equals the point's exactly, searched from the cursor on.
class WeightScan {
  public:
    WeightScan() {
        const auto& c = core::state();
        const QString path =
            rt::fileIsOpen(core::setfile_weights) ? rt::fileOpenPath(core::setfile_weights) : c.curfile6;
        if (!path.isEmpty() && rt::fileExists(path)) recs_ = rt::readFile(path);
        count_ = int32_t(recs_.size() / core::weightRecLen);
    }
    // found: the record's number, 0 when none.
    float lookup(bool first, int16_t cv, float x, int32_t& found) {
        auto& c = core::state();
        if (first || cv != curve_) {
            curve_ = cv;
            cursor_ = 0;
        }
        found = 0;
        const int32_t start = firstweight(cv);
        const int32_t last = std::min(start + counts(cv) - 1, count_);
        for (int32_t r = start + cursor_; r <= last; ++r) {
            const char* rec = recs_.constData() + int64_t(r - 1) * core::weightRecLen;
            const auto rc = field<int16_t>(rec, 4);
            if (rc < 1 || rc > c.nbcourbes) {
                // Once per pass: a damaged weights file would otherwise
                // show it for every point.
                if (!warned_) core::showmsg(0, core::msg(1137), 64, QStringLiteral("information"));
                warned_ = true;
                continue;
            }
            if (rc != cv || field<float>(rec, 6) != x) continue;
            found = r;
            c.wtfound += 1;
            if (r == start + cursor_) ++cursor_;
            return field<float>(rec, 10);
        }
        return 0;
    }

  private:
    static int32_t counts(int16_t cv) {
        const auto& t = state().nbpondcourbe;
        return cv >= 0 && cv < int(t.size()) ? t[cv] : 0;
    }
    QByteArray recs_;
    int32_t count_ = 0, cursor_ = 0;
    int16_t curve_ = 0;
    bool warned_ = false;
};

} // namespace

int32_t pointcount(int16_t c) {
    // The loading step keeps the counts of the curve records in nbpoints;
    // the questions of a typed set put theirs in the core's curvepts. The
    // image held in memory has no points of its own: the core's table may
    // still hold the counts of a set another command wrote.
    const QString& f = model::dataset().fileopt;
    const bool image = f.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0;
    const auto& loaded = state().nbpoints;
    const auto& typed = core::state().curvepts;
    const auto& t = readfromfile(f) || image ? loaded : typed;
    const auto& other = readfromfile(f) ? typed : loaded;
    if (c >= 0 && c < int(t.size())) return t[size_t(c)];
    return c >= 0 && c < int(other.size()) ? other[size_t(c)] : 0;
}

float& pointweight(int32_t at, int16_t c) {
    auto& w = state().poidspt;
    if (c < 0 || at < 1) rt::raise(rt::errSubscript);
    if (int(w.size()) <= c) w.resize(size_t(c) + 1);
    if (int32_t(w[c].size()) < at) w[c].resize(size_t(at), 0.0f);
    return w[c][size_t(at) - 1];
}

int32_t firstweight(int16_t c) {
    const auto& t = core::state().curvewt1;
    if (c >= 0 && c < int(t.size()) && t[c] > 0) return t[c];
    // Without the census, the curves' weights follow each other.
    const auto& n = state().nbpondcourbe;
    int32_t first = 1;
    for (int16_t k = 1; k < c && k < int(n.size()); ++k) first += n[k];
    return first;
}

void setcurveweights(int16_t c, int32_t count, int32_t first) {
    auto& s = core::state();
    auto& a = state();
    const size_t need = size_t(std::max<int16_t>(c, s.nbcourbes)) + 1;
    if (s.curvewts.size() < need) s.curvewts.resize(need, 0);
    if (s.curvewt1.size() < need) s.curvewt1.resize(need, 0);
    if (a.nbpondcourbe.size() < need) a.nbpondcourbe.resize(need, 0);
    s.curvewts[c] = a.nbpondcourbe[c] = count;
    s.curvewt1[c] = first;
}

void restartpass(WizardRun& run) {
    auto& c = core::state();
    run.reccount = 0;
    c.nbcoord = 0;
    c.nbweights = 0; // also nbpondtot
    std::fill(c.curvewts.begin(), c.curvewts.end(), 0);
    std::fill(c.curvewt1.begin(), c.curvewt1.end(), 0);
    std::fill(state().nbpondcourbe.begin(), state().nbpondcourbe.end(), 0);
    for (auto& t : model::dataset().tabpoids) t.clear();
    // What an abandoned pass wrote goes, so that the set ends with one
    // record per point whatever the user cancelled on the way.
    if (!c.workcopy.isEmpty() && QFile::exists(c.workcopy)) {
        int16_t n = c.nbcourbes;
        int32_t one = 1;
        const int64_t start = int64_t(core::pointpos(n, one)) - 1;
        QFile f(c.workcopy);
        if (f.size() > start && !f.resize(start)) rt::raise(rt::errnoToErr(EIO));
    }
    if (rt::fileIsOpen(core::setfile_weights)) {
        if (rt::fileLOF(core::setfile_weights) > 0) rt::fileTruncate(core::setfile_weights, 0);
    } else if (!c.curfile6.isEmpty() && QFile::exists(c.curfile6) && QFile(c.curfile6).size() > 0) {
        QFile f(c.curfile6);
        if (!f.resize(0)) rt::raise(rt::errnoToErr(EIO));
    }
}

void writepoint(WizardRun& run, int16_t c, int32_t n) {
    auto& s = core::state();
    const PointXY& p = model::dataset().ptval[size_t(c)][size_t(n) - 1];
    core::PointRec rec; // blank mark, indicator and reserved fields
    rec.x = double(p[0]);
    rec.y = double(p[1]);
    rec.curve = c;
    rec.point = n;
    s.pointbuf = rec;
    run.reccount += 1;
    core::putpoint(run.reccount, rec);
    s.nbcoord += 1;
}

void variation(int16_t c, int32_t j, float px, float py, float x, float y, bool dates) {
    auto& v = state().vartab;
    if (c < 0 || j < 2) return;
    if (int(v.size()) <= c) v.resize(size_t(c) + 1);
    auto& t = v[size_t(c)];
    if (int32_t(t.size()) <= j) t.resize(size_t(j) + 1, PointXY{0, 0});
    if (j == 2) {
        t[1] = {0, 0};
        t[2] = {x, 0};
        return;
    }
    const float diff = x - px;
    if (dates) {
        float rate = py != 0 ? (y - py) / py : 0.0f;
        rate = diff != 0 ? rate * 365.0f / diff : 0.0f;
        t[size_t(j)] = {x, rate};
        t[size_t(j) - 1] = {px, rate};
    } else if (diff != 0) {
        const float slope = (y - py) / diff;
        t[size_t(j)] = {x, slope};
        t[size_t(j) - 1] = {px, slope};
    } else {
        t[size_t(j)] = {x, 0};
        t[size_t(j) - 1] = {x, 0};
    }
}

bool readset(WizardRun& run) {
    auto& a = state();
    auto& c = core::state();
    auto& k = model::dataset();
    auto& curvestate = curves::state();
    const int16_t ncurves = c.nbcourbes;
    const bool filtered = a.optfilter == QLatin1String("o");
    const bool weights = output::state().weightopt == QLatin1String("O"); // also optweight
    const bool dates = model::dataset().optdates.compare(QLatin1String("o"), Qt::CaseInsensitive) == 0;
    bool vars = model::dataset().optvariation != QLatin1String("n");

    // Which marks pass, once for the pass instead of once a point.
    std::array<bool, 256> keep{};
    if (filtered) {
        const int16_t chosen = int16_t(rt::Val(a.filterchosen));
        for (int b = 0; b < 256; ++b) {
            const int16_t mark = b >= '0' && b <= '9' ? int16_t(b - '0') : 0;
            keep[size_t(b)] = b == 'o' || filterpass(mark, chosen) == 1;
        }
    }
    std::optional<WeightScan> scan;
    if (weights) scan.emplace();
    if (int(k.tabpoids.size()) <= ncurves) k.tabpoids.resize(size_t(ncurves) + 1);
    bool waited = false;
    // Whether the abort switch may have changed since it was last read: in
    // this loop only the progress display and the wait window (where they
    // act) and a weight's message take the console's end request.
    bool recheck = true;
    auto& progresstotal = model::progress().curnbpts;
    std::vector<char> block;
    // The scales and the drawing count a curve's points in curvepts.
    if (int(a.nbpoints.size()) > ncurves) c.curvepts = a.nbpoints;

    for (int16_t cv = 1; cv <= ncurves; ++cv) {
        c.curcourbe = cv;
        k.curpage = 1;
        const int32_t np = pointcount(cv);
        model::progress().curnbpts = np;
        const int32_t shift = cv < int(a.abshift.size()) ? a.abshift[size_t(cv)] : 0;
        std::vector<PointXY>& pts = curvepoints(cv, np);
        k.tabpoids[size_t(cv)].clear();
        int32_t calls = 0, packed = 1;
        // place(n) for n = 1, 2, ... in turn: the offset moves on by one,
        // and to the next page past the end of one.
        int16_t page = 1;
        int32_t offset = 0;
        for (int32_t done = 0; done < np;) {
            const int32_t count = std::min(np - done, blockrecords(np));
            // One buffer for every block: a fresh one each time would have
            // its pages faulted in again for each block of a large set.
            if (block.size() < size_t(count) * core::pointRecLen)
                block.resize(size_t(count) * core::pointRecLen);
            core::getpointsinto(run.reccount + 1, count, block.data());
            const char* rec = block.data();
            int32_t i = 0;
            if (!filtered && !weights && !vars && np > 10000) {
                // The common case of a large curve, each point only stored:
                // the loop runs from one point where the progress display
                // acts to the next, and the place of the last point read is
                // set once at each of them and at the block's end.
                auto settle = [&](int32_t n) {
                    page = int16_t((n - 1) / pageSize + 1);
                    offset = n - (page - 1) * pageSize;
                    k.curpage = page;
                    c.curoffset = offset;
                    curvestate.prevoffset = offset == 1 && page > 1 ? pageSize : offset - 1;
                    curvestate.prevpage = offset == 1 && page > 1 ? int16_t(page - 1) : page;
                };
                while (i < count) {
                    int32_t n = done + i + 1;
                    ++calls;
                    int16_t curve = cv;
                    recheck = recheck || calls <= 1 || scales::progressacts(n, progresstotal);
                    ifprgri(progresstotal, n, calls, curve);
                    if (recheck) {
                        recheck = false;
                        if (core::isswitch(1)) return false; // the points before are placed
                    }
                    // Up to the point before the next one where the display acts.
                    const int32_t last =
                        std::max(n, std::min(done + count, scales::nextprogress(n, progresstotal) - 1));
                    const int32_t from = i;
                    int32_t outs = 0;
                    for (; i < last - done; ++i, rec += core::pointRecLen) {
#ifdef __SSE2__
                        // x and y side by side: the tests and the conversions
                        // below, the same operations in two lanes.
                        const __m128d xy = _mm_loadu_pd(reinterpret_cast<const double*>(rec));
                        const __m128d mag = _mm_andnot_pd(_mm_set1_pd(-0.0), xy);
                        const __m128d inside = _mm_or_pd(_mm_and_pd(_mm_cmple_pd(mag, _mm_set1_pd(3.0e38)),
                                                                    _mm_cmpge_pd(mag, _mm_set1_pd(1.0e-37))),
                                                         _mm_cmpeq_pd(xy, _mm_setzero_pd()));
                        if (_mm_movemask_pd(inside) == 3) {
                            const __m128 f = _mm_cvtpd_ps(_mm_add_sd(xy, _mm_set_sd(double(shift))));
                            _mm_storel_epi64(reinterpret_cast<__m128i*>(pts[size_t(done + i)].data()),
                                             _mm_castps_si128(f));
                            continue;
                        }
#endif
                        const double x = field<double>(rec, 0), y = field<double>(rec, 8);
                        const double mx = std::fabs(x), my = std::fabs(y);
                        if (((mx <= 3.0e38 && mx >= 1.0e-37) || x == 0) &&
                            ((my <= 3.0e38 && my >= 1.0e-37) || y == 0)) {
                            pts[size_t(done + i)] = {float(x + shift), float(y)};
                            continue;
                        }
                        const int16_t cx = singlerangeof(x), cy = singlerangeof(y);
                        pts[size_t(done + i)] = {cx == 0    ? float(x + shift)
                                                 : cx == 2  ? singleMax
                                                 : cx == -2 ? -singleMax
                                                            : float(shift),
                                                 cy == 0    ? float(y)
                                                 : cy == 2  ? singleMax
                                                 : cy == -2 ? -singleMax
                                                            : 0.0f};
                        if (cx != 0) ++run.xoutcount;
                        if (cy != 0) ++run.youtcount;
                        ++outs;
                    }
                    calls += i - from - 1; // the first of them was counted above
                    run.reccount += i - from;
                    settle(done + i);
                    if (outs > 0) model::dataset().optvariation = QStringLiteral("n");
                }
            }
            for (; i < count; ++i, rec += core::pointRecLen) {
                int32_t n = done + i + 1;
                ++calls;
                if (np > 10000) {
                    int16_t curve = cv;
                    recheck = recheck || calls <= 1 || scales::progressacts(n, progresstotal);
                    ifprgri(progresstotal, n, calls, curve);
                } else if (!dates && (n == 1 || n % 256 == 0)) {
                    // The wait window only needs refreshing now and then.
                    curves::waitopen(a.totpoints, 0);
                    waited = true;
                    recheck = true;
                }
                if (recheck) {
                    recheck = false;
                    if (core::isswitch(1)) return false;
                }
                if (++offset > pageSize) offset = 1, ++page;
                k.curpage = page;
                c.curoffset = offset;
                curvestate.prevoffset = offset == 1 && page > 1 ? pageSize : offset - 1;
                curvestate.prevpage = offset == 1 && page > 1 ? int16_t(page - 1) : page;
                run.reccount += 1;
                const double x = field<double>(rec, 0), y = field<double>(rec, 8);
                int32_t at = n;
                if (!filtered) {
                    const int16_t cx = singlerangeof(x), cy = singlerangeof(y);
                    float fx, fy;
                    if (cx == 0)
                        fx = float(x + shift);
                    else
                        fx = cx == 2 ? singleMax : cx == -2 ? -singleMax : float(shift);
                    if (cy == 0)
                        fy = float(y);
                    else
                        fy = cy == 2 ? singleMax : cy == -2 ? -singleMax : 0.0f;
                    if (cx != 0) ++run.xoutcount;
                    if (cy != 0) ++run.youtcount;
                    if (cx != 0 || cy != 0) {
                        model::dataset().optvariation = QStringLiteral("n");
                        vars = false;
                    }
                    pts[size_t(n) - 1] = {fx, fy};
                } else {
                    if (!keep[uint8_t(rec[22])]) continue;
                    at = packed;
                    ++run.keptpoints;
                    if (run.keptpoints == 1) {
                        run.keptcurve = cv;
                        run.keptpage = int16_t((packed - 1) / pageSize + 1);
                        run.keptoffset = packed - (run.keptpage - 1) * pageSize;
                    }
                    pts[size_t(packed) - 1] = {float(x + shift), float(y)};
                    ++packed;
                }
                const PointXY& p = pts[size_t(at) - 1];
                if (weights) {
                    int32_t found = 0;
                    const float w = scan->lookup(cv == 1 && n == 1, cv, float(x), found);
                    if (found != 0) k.tabpoids[size_t(cv)].push_back({p[0], w});
                    recheck = true;
                }
                if (vars) {
                    const PointXY q = at > 1 ? pts[size_t(at) - 2] : p;
                    variation(cv, 2 * at, q[0], q[1], p[0], p[1], dates);
                }
            }
            done += count;
        }
        if (filtered) {
            // The plotted count is what this pass kept of the curve.
            if (int(a.keptcount.size()) <= cv) a.keptcount.resize(size_t(cv) + 1, 0);
            a.keptcount[size_t(cv)] = packed - 1;
        }
        k.maxpoids = std::max<int32_t>(k.maxpoids, int32_t(k.tabpoids[size_t(cv)].size()));
        output::drz_mousepointer(0, 0, 0);
    }
    if (waited) curves::waitclose(a.totpoints);
    return true;
}

Step steppointloop(WizardRun& run) {
    auto& a = state();
    auto& c = core::state();
    auto& k = model::dataset();
    // The graph held in memory keeps its points; so does a run that is
    // neither a new graph nor new parameters.
    if (model::dataset().fileopt.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0 ||
        (!rt::is(runmode(), "N") && !rt::is(runmode(), "P")))
        return Step::Labels;
    run.reccount = 0;
    run.keptpoints = 0;
    run.keptcurve = run.keptpage = 0;
    run.keptoffset = 0;
    if (readfromfile(model::dataset().fileopt)) {
        run.xoutcount = run.youtcount = 0;
        if (!readset(run)) return Step::End;
        if (model::dataset().optdates.compare(QLatin1String("o"), Qt::CaseInsensitive) != 0)
            limitswarning(run);
        return Step::Labels;
    }

    // A typed pass starts clean, also when "annul" brought it back here.
    restartpass(run);
    const bool dates = model::dataset().optdates.compare(QLatin1String("o"), Qt::CaseInsensitive) == 0;
    const bool saved = model::dataset().fileopt.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
    for (int16_t cv = 1; cv <= c.nbcourbes; ++cv) {
        c.curcourbe = cv;
        k.curpage = 1;
        const int32_t np = pointcount(cv);
        model::progress().curnbpts = np;
        curvepoints(cv, np);
        int32_t calls = 0;
        for (int32_t n = 1; n <= np; ++n) {
            ++calls;
            if (np > 10000) {
                int32_t at = n;
                int16_t curve = cv;
                ifprgri(model::progress().curnbpts, at, calls, curve);
            } else if (!dates) {
                curves::waitopen(a.totpoints, 0);
            }
            if (core::isswitch(1)) return Step::End;
            place(n);
            if (const Typed next = dates ? typedate(run, cv, n) : typepoint(run, cv, n)) return *next;
            if (saved) writepoint(run, cv, n);
        }
        output::drz_mousepointer(0, 0, 0);
    }
    return Step::Labels;
}

} // namespace acquisition
