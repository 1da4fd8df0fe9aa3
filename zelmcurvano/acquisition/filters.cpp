#include "zelmcurvano/acquisition/filters.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/filtermarks.h"
#include "zelmcurvano/acquisition/progress.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/services/choosers.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace acquisition {

namespace {

constexpr int markOffset = 22; // filter mark within a point record
constexpr float singleMax = 3.402823E+38f;
constexpr int16_t iconQuestion = 32, iconStop = 16, iconInfo = 64;

using core::msg;

using rt::is;

bool aborted() {
    return core::state().abortflag == QLatin1String("O");
}

// Runs body(j) for the points j = 0 .. limit-1 of a loop of count points,
// with the progress report and the abort test before each point where the
// display acts (for a loop of 10000 points or fewer, no display and the
// test once: nothing else can set the switch). body answers true when it
// did something that may have set the switch: the test comes before the
// next point. False when the command was stopped.
template <class Body> bool eachpoint(int32_t count, int32_t limit, int16_t curve, Body&& body) {
    if (limit <= 0) return true;
    const bool display = count > 10000;
    if (!display && aborted()) return false;
    for (int32_t j = 0; j < limit;) {
        int32_t end = limit;
        if (display) {
            int32_t total = count, at = j + 1, calls = j + 1;
            int16_t c = curve;
            acquisition::ifprgri(total, at, calls, c);
            if (aborted()) return false;
            // Up to the next point reported; the last one ends the loop.
            if (j + 1 < count) end = std::min(nextprogress(j + 1, count) - 1, limit);
        }
        for (; j < end; ++j)
            if (body(j) && j + 1 < limit && aborted()) return false;
    }
    return true;
}

// The data-error box: Yes asks the question again, No counts the run.
bool dataerror(int16_t icon) {
    if (core::showmsg(1, msg(9), static_cast<int16_t>(4 + icon), msg(118)) == rt::btnYes) return true;
    core::state().cmdcount += 1;
    return false;
}

enum class Answer { Ok, End };

// One question of the input window, asked again while check refuses the
// reply and the user answers Yes in the data-error box. check returns 0 to
// accept, else the icon of the data-error box.
template <class Check>
Answer ask(int title, const QString& prompt, const QString& dflt, QString& reply, Check check) {
    for (;;) {
        reply = messages::inputdlg(prompt, msg(title), dflt, 0, 0);
        if (core::isswitch(3) || core::isswitch(2)) return Answer::End;
        const int16_t icon = check(reply);
        if (icon == 0) return Answer::Ok;
        if (!dataerror(icon)) return Answer::End;
    }
}

double number(const QString& text) {
    return rt::CDbl(text);
}

double pointvalue(const char* rec, int axis) {
    double v;
    std::memcpy(&v, rec + (axis == 1 ? 0 : 8), sizeof v);
    return v;
}

// What the command leaves in the data set, put back unless committed. The
// point records are those the command patches in place with its marks: the
// former marks go back into them before they are written back.
class Commit {
  public:
    Commit(QByteArray& points, const core::ParamRec& oldparam, QByteArray oldcomments, int clen)
        : points_(points), param_(oldparam), comments_(std::move(oldcomments)), clen_(clen),
          marks_(core::state().modtable), modified_(core::state().datamodified) {}
    Commit(const Commit&) = delete;
    Commit& operator=(const Commit&) = delete;
    ~Commit() {
        if (done_) return;
        try {
            if (pointswritten_) {
                char* rec = points_.data() + markOffset;
                for (size_t k = 0; k < oldmarks_.size(); ++k, rec += core::pointRecLen) *rec = oldmarks_[k];
                core::putpoints(1, points_);
            }
        } catch (const rt::Error&) {}
        for (int k = 1; k * clen_ <= comments_.size(); ++k) try {
                rt::filePut(core::setfile_comments, k, comments_.mid((k - 1) * clen_, clen_));
            } catch (const rt::Error&) {}
        try {
            rt::filePut(core::setfile_params, 1, param_.encode());
        } catch (const rt::Error&) {}
        core::state().parambuf = param_;
        // The set is as it was: so are its changed marks.
        core::state().modtable = marks_;
        core::state().datamodified = modified_;
    }
    // The records are about to carry the new marks; oldmarks are those they had.
    void pointswritten(std::vector<char> oldmarks) {
        oldmarks_ = std::move(oldmarks);
        pointswritten_ = true;
    }
    void done() { done_ = true; }
    const std::vector<char>& oldmarks() const { return oldmarks_; }

  private:
    QByteArray& points_;
    std::vector<char> oldmarks_;
    core::ParamRec param_;
    QByteArray comments_;
    int clen_;
    decltype(core::State::modtable) marks_;
    int16_t modified_ = 0;
    bool pointswritten_ = false, done_ = false;
};

struct Filter {
    int16_t n = 1;
    QString axis; // as typed
    int axisno = 1;
    int16_t mode = 1;
    QString sign; // ">", ">=", "<", "<=" or empty
    float s = 0, r = 0;
    QChar position;
};

// The passing test of one value.
struct Band {
    float lo = 0, hi = 0;
    bool haslo = false, hasho = false, strictlo = false, stricthi = false;
    bool pass(float v) const {
        if (haslo && (strictlo ? !(v > lo) : !(v >= lo))) return false;
        if (hasho && (stricthi ? !(v < hi) : !(v <= hi))) return false;
        return true;
    }
};

Band bandof(const Filter& f) {
    const auto& a = model::dataset();
    Band b;
    if (f.mode == 1) {
        const double mx = f.axisno == 1 ? a.dxmax : a.dymax;
        b.haslo = true;
        b.lo = static_cast<float>(mx - f.s);
    } else if (f.mode == 2) {
        const double mn = f.axisno == 1 ? a.dxmin : a.dymin;
        b.hasho = true;
        b.hi = static_cast<float>(mn + f.s);
    } else if (!f.sign.isEmpty()) {
        if (f.sign.startsWith(QLatin1Char('>'))) {
            b.haslo = true;
            b.lo = f.r;
            b.strictlo = f.sign.size() == 1;
        } else {
            b.hasho = true;
            b.hi = f.r;
            b.stricthi = f.sign.size() == 1;
        }
    } else {
        // A scope of zero or below counts downwards from the reference.
        const float w = std::fabs(f.s);
        b.haslo = b.hasho = true;
        if (f.position == QLatin1Char('+')) {
            b.lo = f.r;
            b.hi = static_cast<float>(double(f.r) + w);
        } else if (f.position == QLatin1Char('-')) {
            b.lo = static_cast<float>(double(f.r) - w);
            b.hi = f.r;
        } else {
            b.lo = static_cast<float>(double(f.r) - w);
            b.hi = static_cast<float>(double(f.r) + w);
        }
    }
    return b;
}

float signcode(const QString& sign) {
    if (is(sign, ">")) return -15;
    if (is(sign, ">=")) return -239;
    if (is(sign, "<")) return -14;
    return -222;
}

// The questions of steps axis to position; false when the command ends.
bool askfilter(Filter& f) {
    auto& a = state();
    QString reply;
    if (ask(173, msg(172), QStringLiteral("x"), reply, [](const QString& t) -> int16_t {
            const QString u = t.toUpper();
            return (u == QLatin1String("X") || u == QLatin1String("Y")) ? 0 : iconQuestion;
        }) != Answer::Ok)
        return false;
    f.axis = reply;
    f.axisno = reply.toUpper() == QLatin1String("X") ? 1 : 2;
    a.filtertext = QStringLiteral("filter : ") + QString::number(f.n) + QStringLiteral(" ; axis : ") + f.axis;

    if (ask(175, msg(174), QStringLiteral("1"), reply, [&f](const QString& t) -> int16_t {
            QString x = t;
            if (x.isEmpty() || !core::isnumber(x)) return iconQuestion;
            const double v = number(x);
            if (!(v > -32768.5 && v < 32767.5)) return iconStop;
            f.mode = rt::CInt(v);
            return (f.mode >= 1 && f.mode <= 3) ? 0 : iconStop;
        }) != Answer::Ok)
        return false;
    if (f.mode == 1) a.filtertext += QStringLiteral(" ; from : max. value");
    if (f.mode == 2) a.filtertext += QStringLiteral(" ; from : min. value");

    const bool dates = f.axisno == 1 && core::state().parambuf.dates.toLower() == QLatin1String("o");
    const QString prompt = dates ? msg(176) : msg(176) + QStringLiteral("\n") + msg(1081);
    if (ask(177, prompt, dates ? QStringLiteral("365") : QStringLiteral("xe+/-y"), reply,
            [&f, dates](const QString& t) -> int16_t {
                f.sign.clear();
                if (t.isEmpty()) return iconStop;
                // Only a comparison sign is limited to three characters.
                if (f.mode == 3 && t.size() <= 3) {
                    const bool eq = t.contains(QLatin1Char('='));
                    if (t.contains(QLatin1Char('>')))
                        f.sign = eq ? QStringLiteral(">=") : QStringLiteral(">");
                    else if (t.contains(QLatin1Char('<')))
                        f.sign = eq ? QStringLiteral("<=") : QStringLiteral("<");
                    if (!f.sign.isEmpty()) return 0;
                }
                QString x = t;
                if (!scicheck(x)) return iconStop;
                const double v = number(x);
                if (dates) {
                    if (!(std::fabs(v) < 2147483647.0)) return iconStop;
                    f.s = static_cast<float>(v);
                    return double(f.s) == double(rt::CLng(v)) ? 0 : iconStop;
                }
                if (!(std::fabs(v) <= singleMax)) return iconStop;
                f.s = static_cast<float>(v);
                return 0;
            }) != Answer::Ok)
        return false;
    a.filtertext += QStringLiteral(" ; scope : ") + (f.sign.isEmpty() ? rt::CStrSingle(f.s) : f.sign);

    if (f.mode != 3) return true;
    if (ask(179, msg(178), QStringLiteral("0"), reply, [&f](const QString& t) -> int16_t {
            QString x = t;
            if (x.isEmpty() || !core::isnumber(x)) return iconStop;
            const double v = number(x);
            if (!(std::fabs(v) <= singleMax)) return iconStop;
            f.r = static_cast<float>(v);
            return 0;
        }) != Answer::Ok)
        return false;
    a.filtertext += QStringLiteral(" ; spec. val. : ") + rt::CStrSingle(f.r);
    if (!f.sign.isEmpty()) return true;
    if (static_cast<float>(double(f.r) + f.s) <= f.r) {
        f.position = QLatin1Char('-');
    } else {
        if (ask(181, msg(180), QStringLiteral("+"), reply, [](const QString& t) -> int16_t {
                if (t.isEmpty()) return iconQuestion;
                return (is(t, "+") || is(t, "-") || is(t, "*")) ? 0 : iconStop;
            }) != Answer::Ok)
            return false;
        f.position = reply.at(0);
    }
    if (f.position == QLatin1Char('+'))
        a.filtertext += QStringLiteral(" : bottom");
    else if (f.position == QLatin1Char('-'))
        a.filtertext += QStringLiteral(" : top");
    else
        a.filtertext += QStringLiteral(" : center");
    return true;
}

// The keep-previous-filters step: the new filter's number, or 0 to end.
int16_t keepstep() {
    auto& a = state();
    const QString f = core::state().parambuf.filter;
    if (is(f, "o") || is(f, "1") || is(f, "2")) {
        if (core::showmsg(1, msg(990), 36, msg(991)) == rt::btnYes) {
            a.filterkeep = QStringLiteral("n");
            // "o" is the parameter editor's mark of one earlier filter.
            return is(f, "2") ? 3 : 2;
        }
        a.filterkeep = QStringLiteral("o");
        return 1;
    }
    if (is(f, "3")) {
        if (core::showmsg(1, msg(993), 36, msg(991)) == rt::btnYes) {
            a.filterkeep = QStringLiteral("o");
            return 1;
        }
        core::state().cmdcount += 1;
        core::state().abortflag = QStringLiteral("O");
        return 0;
    }
    a.filterkeep = QStringLiteral("o");
    return 1;
}

void run() {
    auto& s = core::state();
    auto& a = state();
    s.modid = QStringLiteral("filter");
    core::showmsg(1, msg(344), iconInfo, msg(37));
    services::choosedataset();
    if (core::isswitch(1) || s.curfile.isEmpty()) return;
    // Marks written to a set that cannot be saved would be lost.
    if (s.readonlyfile == 1) {
        core::showmsg(1, msg(885), 16, msg(11));
        s.cmdcount += 1;
        s.abortflag = QStringLiteral("O");
        return;
    }

    core::closefile(0);
    const bool ext = s.extcomments == QLatin1String("1");
    const int16_t clen = ext ? core::commentRecXLen : core::commentRecLen;
    core::opendataset(0, QStringLiteral("111100"), clen);
    if (core::isswitch(4)) return;

    int16_t kind = 3;
    core::getrec(0, core::setfile_params, 1, 0, kind, QStringLiteral("r"));
    const int16_t ncurves = s.parambuf.nbcurves;
    s.nbcourbes = ncurves;
    a.nbpoints.assign(std::max<int>(ncurves, 0) + 1, 0);
    int64_t total = 0;
    for (int16_t c = 1; c <= ncurves; ++c) {
        kind = 2;
        core::getrec(0, core::setfile_curves, c, 0, kind, QStringLiteral("r"));
        a.nbpoints[c] = s.curvebuf.npoints;
        total += std::max<int32_t>(s.curvebuf.npoints, 0);
    }
    // Marks are written only into point records the set really holds.
    if (total > s.nbptrecs || total > INT32_MAX / core::pointRecLen) {
        core::showmsg(1, msg(976), 16, msg(98));
        s.cmdcount += 1;
        s.abortflag = QStringLiteral("O");
        return;
    }
    setfilterweights();

    Filter f;
    f.n = keepstep();
    if (f.n == 0) return;

    // Every point record in memory: the passes below test values from here.
    QByteArray before = core::getpoints(1, static_cast<int32_t>(total));
    model::dataset().ptval.assign(ncurves + 1, {});
    {
        const char* rec = before.constData();
        for (int16_t c = 1; c <= ncurves; ++c) {
            auto& pts = model::dataset().ptval[c];
            const int32_t n = a.nbpoints[c];
            // Each value is written once, with no clearing before it.
            pts.reserve(std::max(n, 0));
            if (!eachpoint(n, n, c, [&](int32_t j) {
                    const char* r = rec + int64_t(j) * core::pointRecLen;
                    pts.push_back(
                        {static_cast<float>(pointvalue(r, 1)), static_cast<float>(pointvalue(r, 2))});
                    return false;
                })) {
                pts.resize(std::max(n, 0));
                return;
            }
            rec += int64_t(std::max(n, 0)) * core::pointRecLen;
        }
    }
    bool first = true;
    for (int16_t c = 1; c <= ncurves; ++c) {
        const std::vector<PointXY>& pts = model::dataset().ptval[c];
        const int32_t n = static_cast<int32_t>(pts.size());
        // The extremes kept as floats between points, as they are compared.
        float xmin = float(model::dataset().dxmin), xmax = float(model::dataset().dxmax),
              ymin = float(model::dataset().dymin), ymax = float(model::dataset().dymax);
        const bool went = eachpoint(n, n, c, [&](int32_t j) {
            const PointXY& p = pts[j];
            if (first) {
                xmin = xmax = p[0];
                ymin = ymax = p[1];
                first = false;
                return false;
            }
            if (p[0] < xmin) xmin = p[0];
            if (p[0] > xmax) xmax = p[0];
            if (p[1] < ymin) ymin = p[1];
            if (p[1] > ymax) ymax = p[1];
            return false;
        });
        if (n > 0 && !first) {
            auto& d = model::dataset();
            d.dxmin = xmin, d.dxmax = xmax, d.dymin = ymin, d.dymax = ymax;
        }
        if (!went) return;
    }
    output::drz_mousepointer(0, 0, 0);

    if (!askfilter(f)) return;

    QByteArray comments;
    for (int k = 1; k <= core::commentCount; ++k) comments += rt::fileGet(core::setfile_comments, k, clen);
    Commit commit(before, s.parambuf, comments, clen);
    // The marking pass, in memory first: the new marks alone, one byte a
    // point; the records go back with them in the writes below.
    const int64_t len = core::pointRecLen;
    std::vector<char> marks;
    marks.reserve(static_cast<size_t>(total));
    for (int64_t k = 0; k < total; ++k) marks.push_back(before.constData()[k * len + markOffset]);
    s.parambuf.filterextent = f.sign.isEmpty() ? f.s : signcode(f.sign);
    s.parambuf.filteraxis = f.axisno == 1 ? QStringLiteral("X") : QStringLiteral("Y");
    if (f.axisno == 1 && f.mode == 1) {
        s.parambuf.filteranchor = model::dataset().dxmax;
        anchorletter(f.n);
    }
    std::array<char, 256> table{};
    std::array<bool, 256> odd{};
    for (int b = 0; b < 256; ++b) {
        bool anomaly = false;
        table[b] = markbyte(static_cast<char>(b), f.n, a.filterkeep, anomaly);
        odd[b] = anomaly;
    }
    const bool fresh = a.filterkeep == QLatin1String("o");
    const Band band = bandof(f);
    bool warned = false;
    {
        char* mark = marks.data();
        const int axis = f.axisno - 1;
        for (int16_t c = 1; c <= ncurves; ++c) {
            const std::vector<PointXY>& pts = model::dataset().ptval[c];
            const int32_t n = static_cast<int32_t>(pts.size());
            if (!eachpoint(n, n, c, [&](int32_t j) {
                    const auto old = static_cast<unsigned char>(mark[j]);
                    if (band.pass(pts[j][axis])) {
                        mark[j] = table[old];
                        if (odd[old] && !warned) {
                            warned = true;
                            s.filterwarn = 1;
                            // The hook may stop the command: the abort test comes next.
                            if (filteranomalyhook()) filteranomalyhook()();
                            return true;
                        }
                    } else if (fresh) {
                        mark[j] = '0';
                    }
                    return false;
                }))
                return;
            mark += std::max(n, 0);
        }
    }

    // Only the records whose mark changed go back, in runs: a filter that
    // leaves most marks as they were writes little. Runs closer than a few
    // thousand records are written as one, so scattered changes still make
    // few writes. The records get their new marks in place and go out
    // straight from the copy read at the start.
    {
        constexpr int64_t gap = 4096;
        std::vector<char> was;
        was.reserve(static_cast<size_t>(total));
        char* rec = before.data() + markOffset;
        for (int64_t k = 0; k < total; ++k, rec += len) was.push_back(*rec), *rec = marks[size_t(k)];
        commit.pointswritten(std::move(was));
        const std::vector<char>& old = commit.oldmarks();
        int64_t start = -1, last = -1;
        bool wrote = false;
        const auto flush = [&] {
            if (start < 0) return;
            const QByteArray run =
                QByteArray::fromRawData(before.constData() + start * len, (last - start + 1) * len);
            core::putpoints(static_cast<int32_t>(start + 1), run);
            start = -1;
            wrote = true;
        };
        for (int64_t k = 0; k < total; ++k) {
            if (marks[size_t(k)] == old[size_t(k)]) continue;
            if (start >= 0 && k - last > gap) flush();
            if (start < 0) start = k;
            last = k;
        }
        flush();
        if (!wrote) core::setmodif(core::setfile_main, true);
    }

    QString& chvar = f.axisno == 2 ? s.parambuf.chvary : s.parambuf.chvarx;
    if (chvar != QLatin1String("O")) {
        const bool yes = core::showmsg(1, msg(182) + f.axis + msg(183), 4 + iconInfo, msg(184)) == rt::btnYes;
        chvar = yes ? QStringLiteral("O") : QStringLiteral("n");
    }

    // Closing scan: the newest filter when a point passed it, else the
    // highest level a point still carries.
    int16_t highest = 0;
    bool passed = false;
    {
        // The scan ends at the first point that passed the new filter.
        int64_t end = 0;
        for (; end < total && !passed; ++end) {
            const int16_t l = filterlevel(marks[size_t(end)]);
            if (l == f.n) passed = true;
            highest = std::max(highest, l);
        }
        if (!eachpoint(static_cast<int32_t>(total), static_cast<int32_t>(end), 0,
                       [](int32_t) { return false; }))
            return;
    }
    s.parambuf.filter = passed        ? QString::number(f.n)
                        : highest > 0 ? QString::number(highest)
                                      : QStringLiteral("n");

    output::drz_mousepointer(0, 0, 0);
    int16_t form = 3;
    messages::unloadform(form);
    if (!passed) {
        core::showmsg(1, msg(187), iconInfo, msg(186));
    } else {
        core::showmsg(1, msg(185) + QStringLiteral("\n") + msg(994), iconInfo, msg(186));
        filtercomment(f.n);
    }
    rt::filePut(core::setfile_params, 1, s.parambuf.encode());
    commit.done();
    core::setmodif(core::setfile_params, true);
    s.cmdcount += 1;
}

} // namespace

bool scicheck(QString& text) {
    try {
        const bool hase = text.contains(QLatin1Char('e'), Qt::CaseInsensitive);
        if (hase) text.remove(QLatin1Char(' '));
        const int p = static_cast<int>(text.indexOf(QRegularExpression(QStringLiteral("[eE]")))) + 1;
        if (p > 0) {
            QString exp = text.mid(p);
            if (!core::isnumber(exp)) return false;
            const double e = number(exp);
            if (!(e >= -32768 && e <= 32767) || e != double(rt::CInt(e)) || e < -45 || e > 38) return false;
            if (p > 1) {
                QString mant = text.left(p - 1);
                if (!core::isnumber(mant)) return false;
            } else {
                text = QStringLiteral("1") + text;
            }
        }
        QString whole = text;
        if (!core::isnumber(whole)) {
            if (hase) core::showmsg(1, msg(1082), iconInfo, QStringLiteral("information"));
            return false;
        }
        text = whole;
        return true;
    } catch (const rt::Error&) { return false; }
}

void filterdialog() {
    try {
        run();
    } catch (const rt::Error& e) {
        core::seterrwhere();
        core::showmsg(1, core::state().errwhere + QStringLiteral(" ") + e.description(), 16, msg(98));
        core::state().abortflag = QStringLiteral("O");
        core::finmodule();
    }
}

} // namespace acquisition
