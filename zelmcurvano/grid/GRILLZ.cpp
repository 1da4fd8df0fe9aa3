#include "zelmcurvano/grid/GRILLZ.h"

#include "dorvik6/criteria.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/endprogram.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/mainwin/PRINCIPZ.h"
#include "zelmcurvano/mainwin/choosers.h"
#include "zelmcurvano/mainwin/colours.h"
#include "zelmcurvano/mainwin/services.h"
#include "zelmcurvano/messages/commondlg.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/messages/toolbar.h"
#include "zelmcurvano/output/wrappers.h"

#include <QElapsedTimer>
#include <QLocale>
#include <cmath>
#include <cstring>
#include <limits>

namespace grid {

using rt::is;

namespace {

QString msg(int n) {
    return messages::getmsg(int16_t(n), 0);
}
bool french() {
    return core::state().lang == QLatin1String("F");
}
QString fr(const char* f, const char* e) {
    return french() ? QString::fromUtf8(f) : QString::fromUtf8(e);
}
void sync() {
    if (windowhooks().sync) windowhooks().sync();
}
void showagain() {
    if (windowhooks().hide) windowhooks().hide();
    if (windowhooks().showmodal) windowhooks().showmodal();
}
bool modified() {
    const auto& m = core::state().modtable;
    return m[1] || m[2] || m[7];
}

// Point records are read a block at a time: a display or a scan reads them
// in order, and one positioned read per record is what costs.
struct Reader {
    static constexpr int32_t block = 1 << 15;
    int32_t first = 0, count = 0;
    QByteArray bytes;
    core::PointRec get(int32_t k) {
        if (k < first || k >= first + count) {
            first = k;
            count = block;
            bytes = core::getpoints(k, block);
        }
        return core::PointRec::decode(bytes.mid(qsizetype(k - first) * core::pointRecLen, core::pointRecLen));
    }
    // Coordinates only, without decoding the whole record.
    void xy(int32_t k, double& x, double& y) {
        if (k < first || k >= first + count) get(k);
        const char* p = bytes.constData() + qsizetype(k - first) * core::pointRecLen;
        std::memcpy(&x, p, 8);
        std::memcpy(&y, p + 8, 8);
    }
};
Reader& reader() {
    static Reader r;
    return r;
}
void dropcache() {
    reader() = Reader{};
}

// Every record's coordinates from record 1 to n, a block at a time, for the
// count and the scan over the whole set.
template <class F> void scanxy(int32_t n, F&& f) {
    constexpr int32_t block = 1 << 15;
    for (int32_t k = 1; k <= n; k += block) {
        const int32_t m = std::min(block, n - k + 1);
        const QByteArray b = core::getpoints(k, m);
        const char* p = b.constData();
        for (int32_t i = 0; i < m; ++i, p += core::pointRecLen) {
            double x, y;
            std::memcpy(&x, p, 8);
            std::memcpy(&y, p + 8, 8);
            f(k + i, x, y);
        }
    }
}

void setlen(int slot, const QString& text) {
    auto& m = state().colmaxlen[size_t(slot)];
    if (text.size() > m) m = int16_t(text.size());
}

// Writes one record in a row; crit: the criteria writer's differences.
void writerow(int32_t record, const core::PointRec& p, int32_t row, bool crit) {
    State& s = state();
    Cells& c = s.cells;
    c.at(row, 0) = QString::number(record);
    c.at(row, 1) = rt::CStr(p.x);
    setlen(1, c.at(row, 1));
    c.at(row, 2) = rt::CStr(p.y);
    setlen(2, c.at(row, 2));
    c.at(row, 3) = QString::number(p.curve);
    if (!crit) setlen(3, c.at(row, 3));
    c.at(row, 4) = QString::number(p.point);
    setlen(4, c.at(row, 4));
    c.at(row, 5).clear();
    c.at(row, 6) = p.filtermark;
    c.at(row, 7) = p.indicator;
    if (crit || weighted()) {
        int32_t recno = 0, resume = 0;
        const float w = core::f7rowcol(record == 1 ? 1 : 0, p.curve, float(p.x), recno, resume);
        if (recno > 0) c.at(row, 5) = rt::CStrSingle(w);
    }
}

} // namespace

WindowHooks& windowhooks() {
    static WindowHooks h;
    return h;
}

std::function<void()>& celleventhook() {
    static std::function<void()> h;
    return h;
}

bool weighted() {
    return rt::UCase(core::state().parambuf.weighting) == QLatin1String("O");
}

// --- pages and size states -------------------------------------------------

void pagecount(int32_t n) {
    State& s = state();
    s.gridlastpage = n > pagesize ? n / pagesize : 0;
    if (s.gridlastpage < 10) s.ctl.sliderextender = false;
}

void slidersetup() {
    State& s = state();
    s.ctl.slidermin = 1;
    s.ctl.slidermax = s.gridlastpage + 1;
    if (s.ctl.sliderpos > s.ctl.slidermax) s.ctl.sliderpos = s.ctl.slidermax;
    if (s.ctl.sliderpos < 1) s.ctl.sliderpos = 1;
    if (s.gridlastpage > 10) {
        s.ctl.slidervisible = true;
        s.ctl.sliderextender = true;
    } else {
        s.ctl.slidervisible = is(s.critmode, "o");
        s.ctl.sliderextender = false;
    }
}

bool headingrowmode(const QString& word) {
    return word == QLatin1String("s0s1") || word == QLatin1String("s1s1") || word == QLatin1String("s1s2") ||
           word == QLatin1String("s1s3");
}

static void headingminlen(int col, const QString& heading) {
    if (col < 2 || col > 5) return;
    auto& m = state().colmaxlen[size_t(col - 1)];
    if (heading.size() / 0.9 > m) m = int16_t(rt::Int(heading.size() / 0.9));
}

void gridheader(const QString& word) {
    State& s = state();
    static const char* frh[] = {"record", "  abscisse", "  ordonnée", "courbe",
                                "point",  "poids",      "filtre",     "indicateur"};
    static const char* enh[] = {"record", "  abscissa", "  ordinate", "curve",
                                "point",  "weight",     "filter",     "indicator"};
    s.colheads[0].clear();
    for (int k = 0; k < 8; ++k) s.colheads[size_t(k + 1)] = QString::fromUtf8(french() ? frh[k] : enh[k]);
    if (!weighted()) s.colheads[6].clear();
    static const QStringList labelwords = {
        QStringLiteral("s0s2"), QStringLiteral("s0s3"), QStringLiteral("s2s1"), QStringLiteral("s2s2"),
        QStringLiteral("s2s3"), QStringLiteral("s3s1"), QStringLiteral("s3s2"), QStringLiteral("s3s3")};
    if (headingrowmode(word)) {
        s.ctl.frame2visible = false;
        for (int c = 0; c < 8; ++c) {
            s.cells.at(0, c) = s.colheads[size_t(c + 1)];
            headingminlen(c + 1, s.colheads[size_t(c + 1)]);
            if (s.colminchars[size_t(c + 1)] == 0)
                s.colminchars[size_t(c + 1)] = int16_t(rt::Int(s.colheads[size_t(c + 1)].size() / 0.9));
        }
    } else if (labelwords.contains(word)) {
        s.ctl.frame2visible = true;
        for (int k = 1; k <= 8; ++k) {
            s.ctl.labels[size_t(k)] = s.colheads[size_t(k)];
            s.colminchars[size_t(k)] = int16_t(s.colheads[size_t(k)].size());
            headingminlen(k, s.colheads[size_t(k)]);
        }
        for (int k : {1, 4, 5, 7}) s.ctl.labelwidth[size_t(k)] = 500;
        s.ctl.labelwidth[6] = weighted() ? 500 : 1;
        int32_t left = 0;
        for (int k = 1; k <= 8; ++k) {
            s.ctl.labelleft[size_t(k)] = left + (k == 1 ? 0 : 20 * (k - 1));
            left += s.ctl.labelwidth[size_t(k)];
        }
    }
    if (is(s.prevsizestate, "s0")) s.prevsizestate = word.mid(2, 2);
    if (!weighted()) s.cells.colwidth[5] = 1;
}

void gridmode(int32_t n) {
    State& s = state();
    setgridrows();
    pagecount(n);
    navavail(n);
    s.sizestate = n > pagesize    ? QStringLiteral("s3")
                  : n == pagesize ? QStringLiteral("s2")
                                  : QStringLiteral("s1");
    if (n > pagesize) slidersetup();
    gridheader(s.prevsizestate + s.sizestate);
}

// What the window's font needs for a text; 0 with no window to measure.
static int32_t textneed(const QString& t) {
    const auto& h = windowhooks().textneed;
    return h && !t.isEmpty() ? h(t) : 0;
}

// The width of column c: at least its heading and its widest text of
// `chars` digits. A hundred twips a character fits 8-point text with no
// margin; the grid's own font and its cell margins can need more.
static int32_t fitwidth(int c, int32_t formula, int chars) {
    const State& s = state();
    return std::max({formula, textneed(QString(std::max(chars, 0), QLatin1Char('0'))),
                     textneed(s.colheads[size_t(c + 1)])});
}

void gridfill(int16_t flag) {
    State& s = state();
    const int fs = s.gridfontsize;
    s.colleft[0] = 0;
    s.colleft[1] = s.ctl.labelleft[1];
    for (int c = 1; c <= 4; ++c) {
        const int m = std::max<int>(s.colmaxlen[size_t(c)], s.colminchars[size_t(c + 1)]);
        const int32_t w = int32_t(rt::Int(double(m) * 100 * fs / 8));
        if (w > 32767) rt::raise(rt::errOverflow);
        s.cells.colwidth[size_t(c)] = fitwidth(c, w, s.colmaxlen[size_t(c)]);
    }
    // The filter and indicator columns keep their design widths unless
    // their headings need more.
    for (int c : {6, 7}) s.cells.colwidth[size_t(c)] = fitwidth(c, s.cells.colwidth[size_t(c)], 0);
    int32_t edge = s.colleft[0] + s.colleft[1];
    for (int k = 0; k <= 6; ++k) s.colleft[size_t(k + 2)] = edge += s.cells.colwidth[size_t(k)];
    // Each heading label spans its column, so that it shows its heading whole.
    for (int k = 1; k <= 8; ++k)
        if (k != 6 || weighted()) s.ctl.labelwidth[size_t(k)] = s.cells.colwidth[size_t(k - 1)];
    gridlabels(flag);
}

void gridlabels(int16_t flag) {
    State& s = state();
    const Cells& c = s.cells;
    // The timer calls this every second: nothing to move while unscrolled.
    if (flag == 1 && c.leftcol == 1 && s.hiddenwidth == 0) return;
    s.hiddenwidth = 0;
    for (int col = c.leftcol - 1; col >= 1; --col) s.hiddenwidth += c.colwidth[size_t(std::min(col, 7))];
    // A label never moves over the fixed record column.
    for (int k = 2; k <= 8; ++k)
        s.colleft[size_t(k)] = std::max(s.colleft[size_t(k)] - s.hiddenwidth, c.colwidth[0]);
    for (int k = 2; k <= 8; ++k) s.colshown[size_t(k)] = 1;
    for (int k = 2; k <= 7; ++k)
        if (s.colleft[size_t(k + 1)] <= s.colleft[size_t(k)]) s.colshown[size_t(k)] = 0;
    for (int k = 2; k <= 8; ++k) {
        s.ctl.labelleft[size_t(k)] = s.colleft[size_t(k)];
        s.ctl.labelshown[size_t(k)] = s.colshown[size_t(k)] != 0;
    }
}

void timertick() {
    State& s = state();
    if (++s.ticks > 20) {
        const QString t = curvelisttext();
        if (!t.isEmpty()) s.ctl.text3 = t;
        s.ticks = 0;
    }
    if (!is(s.autofit, "n")) gridfill(1);
    if (s.hovercount >= 1 && ++s.hovercount > 10) {
        // Cleared first: the colour dialog is modal and the timer goes on ticking.
        s.hovercount = 0;
        if (s.ctl.coche3 != 2) {
            s.ctl.coche3 = 2;
            coche3click(2);
        }
    }
}

// --- navigation --------------------------------------------------------------

void navwordsinit() {
    static const char* w[] = {"affiche", "suppres",   "suivant",     "precedt",  "dernier",
                              "premier", "crit suiv", "crit prec",   "crit app", "restaure",
                              "free0",   "sldchange", "crit sldchg", "crit der"};
    auto& n = state().navwords;
    n[0].clear();
    for (int k = 1; k <= 14; ++k) n[size_t(k)] = QString::fromLatin1(w[k - 1]);
}

void rowblank(int32_t row) {
    Cells& c = state().cells;
    if (row >= c.rows) return;
    c.row = row;
    for (auto& t : c.text[size_t(row)]) t.clear();
}

void gridshrink() {
    Cells& c = state().cells;
    if (c.rows > 2) c.setrows(2);
    if (c.rows < 2) c.setrows(2);
    rowblank(1);
}

void colmaxreset() {
    auto& m = state().colmaxlen;
    m.fill(0);
}

void setgridrows() {
    State& s = state();
    const int32_t n = is(s.critmode, "o") ? s.critfound : s.gridrecs;
    s.cells.setrows(n >= pagesize ? pagesize : n >= 1 ? n + 1 : 2);
}

void navoff() {
    auto& c = state().ctl;
    c.frame1 = false;
    c.nav.fill(false);
}

void navbypage() {
    State& s = state();
    s.ctl.frame1 = true;
    s.ctl.nav[1] = s.ctl.nav[2] = s.gridpage >= 1;
    s.ctl.nav[3] = s.ctl.nav[4] = s.gridpage < s.gridlastpage;
}

void navavail(int32_t count) {
    State& s = state();
    const int32_t n = count + (is(s.row0data, "n") ? 1 : 0);
    if (n < 2001) return navoff();
    if (is(s.critmode, "o")) {
        s.ctl.frame1 = true;
        s.ctl.nav[1] = s.ctl.nav[2] = false;
        s.ctl.nav[3] = s.ctl.nav[4] = true;
    } else
        navbypage();
}

void rowput(int32_t record, int32_t& row) {
    writerow(record, reader().get(record), row, false);
    row += 1;
}

bool critmatch(double x, double y) {
    const State& s = state();
    return critpass(s.critcodes[13], x, s.critlimits[0], s.critlimits[2]) &&
           critpass(s.critcodes[14], y, s.critlimits[1], s.critlimits[3]);
}

void critrowput(int32_t record, int32_t low) {
    if (record <= low) return;
    State& s = state();
    double x = 0, y = 0;
    reader().xy(record, x, y);
    if (!critmatch(x, y)) return;
    writerow(record, reader().get(record), s.critrowbase + s.critrow, true);
    s.critrow += 1;
}

int32_t rowrecord(int32_t row) {
    const Cells& c = state().cells;
    if (row < 0 || row >= c.rows) return 0;
    return c.text[size_t(row)][0].toInt();
}

void gridnav(const QString& word) {
    State& s = state();
    dropcache();
    const int32_t p = s.gridpage;
    int32_t st = 0, e = -1, f = 0;
    auto critloop = [&](int32_t start) {
        s.critrow = 0;
        // A set entered with its heading in the grid's row 0 keeps it there:
        // the matches are written below it.
        s.critrowbase = headingrowmode(s.prevsizestate + s.sizestate) ? 1 : 0;
        if (start <= 0) return;
        for (int32_t r = start; r <= s.gridrecs && s.critrow < pagesize; ++r) critrowput(r, start - 1);
    };
    auto critentry = [&](int idx) -> int32_t {
        return idx >= 0 && idx < int(s.critstart.size()) ? s.critstart[size_t(idx)] : 0;
    };
    // A set entered with fewer than 2000 records keeps its heading in row 0
    // when additions take it to 2000 and more: its records start in row 1.
    const bool headingrow = headingrowmode(s.prevsizestate + s.sizestate);
    if (word == QLatin1String("affiche") || word == QLatin1String("restaure") ||
        word == QLatin1String("free0")) {
        st = 1;
        if (s.gridrecs >= pagesize && headingrow)
            e = pagesize - 1, f = 1;
        else if (s.gridrecs >= pagesize)
            e = pagesize, f = 0;
        else
            e = s.gridrecs, f = 1;
    } else if (word == QLatin1String("premier")) {
        st = 1, e = 1999, f = 1;
    } else if (word == QLatin1String("suivant")) {
        st = pagesize * p, e = pagesize * p + 1999, f = 0;
        if (e > s.gridrecs) {
            gridshrink();
            e = s.gridrecs;
        }
    } else if (word == QLatin1String("precedt")) {
        if (p >= 1)
            st = pagesize * p, e = pagesize * p + 1999, f = 0;
        else {
            rowblank(0);
            st = 1, e = 1999, f = 1;
        }
    } else if (word == QLatin1String("dernier")) {
        st = s.gridrecs - (headingrow ? 1998 : 1999), e = s.gridrecs, f = headingrow ? 1 : 0;
    } else if (word == QLatin1String("sldchange")) {
        const int32_t l =
            int32_t(rt::Int(double(s.ctl.sliderpos) / double(s.ctl.slidermax) * double(s.gridrecs)));
        st = l - 1999, e = l, f = 0;
        slidwinround();
    } else if (word == QLatin1String("crit app")) {
        if (s.critfound >= pagesize) s.critpaged = QStringLiteral("o");
        critloop(1);
    } else if (word == QLatin1String("crit suiv")) {
        critloop(critentry(s.critpage - 1));
    } else if (word == QLatin1String("crit prec") || word == QLatin1String("crit sldchg")) {
        const int32_t v = critentry(s.critpage - 1);
        critloop(v == 0 ? 1 : v);
    } else if (word == QLatin1String("crit der")) {
        critloop(critentry(int(s.critstart.size()) - 2));
    }
    s.row0data = f == 1 ? QStringLiteral("n") : QStringLiteral("o");
    if (is(s.critmode, "o")) return;
    colmaxreset();
    int32_t row = f;
    for (int32_t r = std::max(st, 1); r <= e; ++r) {
        rowput(r, row);
        if (core::isswitch(1)) break;
    }
}

void pagetofirst() {
    State& s = state();
    s.gridpage = 0;
    s.sliderbyprog = QStringLiteral("o");
    s.critpage = 1;
    s.ctl.sliderpos = s.ctl.slidermin;
}

void pagetolast() {
    State& s = state();
    s.gridpage = s.gridlastpage;
    s.sliderbyprog = QStringLiteral("o");
    s.critpage = int16_t(s.critpages + 1);
    s.ctl.sliderpos = s.ctl.slidermax;
}

void pagestep(int16_t direction, int16_t button) {
    State& s = state();
    s.gridpage += direction;
    s.sliderbyprog = QStringLiteral("o");
    s.critpage = int16_t(s.critpage + direction);
    s.ctl.slidermarker = QString::number(button);
    // The slider event runs when the position changes, and sees the marker.
    const int32_t pos = std::clamp(s.ctl.sliderpos + direction, s.ctl.slidermin, s.ctl.slidermax);
    if (pos != s.ctl.sliderpos) sliderchange(pos);
    s.ctl.slidermarker.clear();
}

void slidwinround() {
    State& s = state();
    const int32_t v = s.sliderbase, m = v % pagesize;
    s.sliderbase = m < 1000 ? v - m : v + (pagesize - m);
    s.sliderend = s.sliderbase + 1999;
}

void gofirst() {
    State& s = state();
    s.gridpage = 0;
    rowblank(0);
    gridnav(s.navwords[6]);
    s.ctl.nav[1] = s.ctl.nav[2] = false;
    s.ctl.nav[3] = s.ctl.nav[4] = true;
    gridfill(0);
}

void click11() {
    State& s = state();
    s.lastnavbutton = QStringLiteral("11");
    pagetofirst();
    if (!is(s.critmode, "o"))
        gofirst();
    else
        critfirst();
    sync();
}

void click12() {
    State& s = state();
    s.lastnavbutton = QStringLiteral("12");
    if (s.gridpage <= 0) return;
    pagestep(-1, 12);
    gridshrink();
    setgridrows();
    gridnav(s.critpaged.isEmpty() ? s.navwords[4] : s.navwords[8]);
    gridfill(0);
    const bool first = s.gridpage < 1;
    s.ctl.nav[1] = s.ctl.nav[2] = !first;
    s.ctl.nav[3] = s.ctl.nav[4] = true;
    sync();
}

void click13() {
    State& s = state();
    s.lastnavbutton = QStringLiteral("13");
    if (s.gridpage >= s.gridlastpage) return;
    pagestep(1, 13);
    gridshrink();
    setgridrows();
    gridnav(s.critpaged.isEmpty() ? s.navwords[3] : s.navwords[7]);
    gridfill(0);
    const bool last = s.gridpage >= s.gridlastpage;
    s.ctl.nav[3] = s.ctl.nav[4] = !last;
    s.ctl.nav[1] = s.ctl.nav[2] = true;
    sync();
}

void click14() {
    State& s = state();
    s.lastnavbutton = QStringLiteral("14");
    pagetolast();
    gridshrink();
    setgridrows();
    gridnav(!is(s.critmode, "o") ? s.navwords[5] : s.navwords[14]);
    gridfill(0);
    s.ctl.nav[1] = s.ctl.nav[2] = true;
    s.ctl.nav[3] = s.ctl.nav[4] = false;
    sync();
}

void sliderchange(int32_t pos) {
    State& s = state();
    Controls& c = s.ctl;
    c.sliderpos = pos;
    const bool bycommand = !c.slidermarker.isEmpty();
    bool act = true;
    if (!bycommand) {
        if (pos == c.slidermax) {
            c.slidermarker = QStringLiteral("s");
            if (s.prevslider == c.slidermax - 1)
                click13();
            else
                click14();
            c.slidermarker.clear();
        } else if (pos == c.slidermin) {
            c.slidermarker = QStringLiteral("s");
            if (s.prevslider == c.slidermin + 1)
                click12();
            else
                click11();
            c.slidermarker.clear();
        } else if (!is(s.sliderbyprog, "o") && s.gridlastpage > 10) {
            s.gridpage = int32_t(rt::Int(double(pos) / double(c.slidermax) * double(s.gridlastpage)));
            s.critpage = int16_t(s.gridpage + 1);
            s.sldpage = s.gridpage;
            if (s.sldpage == 0 && s.sldpageprev == 0) return;
            gridshrink();
            setgridrows();
            gridnav(!is(s.critmode, "o") ? s.navwords[12] : s.navwords[13]);
            gridfill(0);
            c.nav[1] = c.nav[2] = s.gridpage >= 1;
            c.nav[3] = c.nav[4] = s.gridpage < s.gridlastpage;
        } else
            act = false;
    }
    if (act) s.sldpageprev = s.sldpage;
    s.sliderbyprog = QStringLiteral("n");
    s.prevslider = c.sliderpos;
    sync();
}

// --- criteria ------------------------------------------------------------------

bool critpass(int16_t code, double v, double b1, double b2) {
    switch (code) {
    case 60: return v < b1;
    case 61: return v == b1;
    case 62: return v > b1;
    case 91: return b1 <= v && v <= b2;
    case 93: return b1 < v && v < b2;
    case 121: return v <= b1;
    case 123: return v >= b1;
    default: return true;
    }
}

double critbound(int16_t integer, int16_t decimal, int16_t power) {
    bool ok = false;
    const double v =
        QLocale::c().toDouble(QStringLiteral("%1.%2e%3").arg(integer).arg(decimal).arg(power), &ok);
    return ok ? v : 0;
}

CriteriaReply askcriteria(int16_t lang) {
    CriteriaReply out;
    auto& seam = rt::libDialogSeam();
    if (seam.installed()) {
        rt::LibDialogRequest r;
        r.exportname = QStringLiteral("sboxs");
        r.lang = lang;
        r.record.assign(14, 0);
        const rt::LibDialogReply rep = seam.ask(r);
        out.result = int16_t(rep.result);
        for (size_t k = 0; k < 14 && k < rep.record.size(); ++k) out.rec[k] = int16_t(rep.record[k]);
        return out;
    }
    dorvik::critrec rec{};
    out.result = core::dorvik().sboxs(lang, 0, &rec);
    for (size_t k = 0; k < 14; ++k) out.rec[k] = rec.v[k];
    return out;
}

void search() {
    State& s = state();
    s.critcodes.fill(0);
    s.ctl.text4.clear();
    const CriteriaReply rep = askcriteria(messages::ascval(core::state().lang));
    if (rep.result != 1) {
        core::showmsg(0, QStringLiteral("erreur de liaison"), 64, QStringLiteral("information"));
        sync();
        return;
    }
    for (size_t k = 0; k < 14; ++k) s.critcodes[k + 1] = rep.rec[k];
    const auto& cc = s.critcodes;
    s.critlimits = {critbound(cc[1], cc[2], cc[3]), critbound(cc[4], cc[5], cc[6]),
                    critbound(cc[7], cc[8], cc[9]), critbound(cc[10], cc[11], cc[12])};
    for (size_t k = 0; k < 4; ++k) s.critbounds[k] = float(s.critlimits[k]);
    s.critfound = s.critrejected = 0;
    dropcache();
    const int16_t cx = s.critcodes[13], cy = s.critcodes[14];
    const auto lim = s.critlimits;
    int32_t found = 0;
    scanxy(s.gridrecs, [&](int32_t, double x, double y) {
        found += critpass(cx, x, lim[0], lim[2]) && critpass(cy, y, lim[1], lim[3]);
    });
    s.critfound = found;
    s.critrejected = s.gridrecs - found;
    const bool en = rt::UCase(core::state().lang) == QLatin1String("A");
    const auto& l = s.critlimits;
    s.ctl.text4 = rt::CStr(l[0]) + QStringLiteral(" - ") + rt::CStr(l[2]) + QStringLiteral(" : ") +
                  rt::CStr(l[1]) + QStringLiteral(" - ") + rt::CStr(l[3]) + messages::crlf +
                  (en ? QStringLiteral("nbr pts found=") : QStringLiteral("nbr pts trouvés=")) +
                  QString::number(s.critfound) + messages::crlf +
                  (en ? QStringLiteral("nbr pts rejected=") : QStringLiteral("nbr pts rejetés=")) +
                  QString::number(s.critrejected);
    if (s.critfound > 0) s.ctl.apply = true;
    sync();
}

void gridtiming() {
    State& s = state();
    s.critstart.assign(2, 0);
    s.critrow = 0;
    s.critpage = 1;
    QElapsedTimer t;
    t.start();
    dropcache();
    // The scan only cuts the matches into pages: its rows are replaced by
    // the first criteria page, so they are counted, not written.
    const int16_t cx = s.critcodes[13], cy = s.critcodes[14];
    const auto lim = s.critlimits;
    scanxy(s.gridrecs, [&](int32_t r, double x, double y) {
        if (!(critpass(cx, x, lim[0], lim[2]) && critpass(cy, y, lim[1], lim[3]))) return;
        if (++s.critrow > 1999) {
            s.critstart[size_t(s.critpage)] = r;
            s.critpage += 1;
            s.critstart.resize(size_t(s.critpage) + 1, 0);
            s.critrow = 0;
        }
    });
    s.critpages = int16_t(s.critpage - 1);
    const double secs = double(t.nsecsElapsed()) / 1e9;
    s.ctl.text3 = msg(1097) + QStringLiteral(" en/in ") + rt::Format(secs, QStringLiteral("#.#####")) +
                  QStringLiteral(" s.") + QStringLiteral(" ()");
    s.critpage = 1;
}

void critfirst() {
    State& s = state();
    gridshrink();
    gridmode(s.critfound);
    gridnav(s.navwords[9]);
    gridfill(0);
    s.sliderbyprog = QStringLiteral("n");
}

void critframecolor() {
    State& s = state();
    s.ctl.frame1colour = is(s.critmode, "o") ? 0xFF0000 : int32_t(0x8000000F);
}

void critbuttons() {
    State& s = state();
    const bool crit = is(s.critmode, "o");
    s.ctl.restore = crit;
    s.ctl.add = s.ctl.del = s.ctl.update = !crit;
}

void apply() {
    State& s = state();
    s.critmode = QStringLiteral("o");
    critframecolor();
    pagetofirst();
    s.ctl.text3 = msg(367);
    s.ctl.nav.fill(false);
    sync();
    gridtiming();
    critfirst();
    critbuttons();
    sync();
}

void restore() {
    State& s = state();
    s.critmode.clear();
    s.critpaged.clear();
    critframecolor();
    pagetofirst();
    gridmode(s.gridrecs);
    gridnav(s.navwords[10]);
    gridfill(0);
    s.ctl.nav[1] = s.ctl.nav[2] = false;
    critbuttons();
    sync();
}

// --- side commands ----------------------------------------------------------------

QString copytext() {
    const Cells& c = state().cells;
    // A block selected upward or leftward is the same block selected downward.
    const int32_t r1 = std::min(c.row, c.rowsel), r2 = std::max(c.row, c.rowsel);
    const int c1 = std::min(c.col, c.colsel), c2 = std::max(c.col, c.colsel);
    auto cell = [&](int32_t r, int col) {
        return r >= 0 && r < c.rows ? c.text[size_t(r)][size_t(col)] : QString();
    };
    QString t = QStringLiteral("\t");
    for (int col = c1; col <= c2; ++col) t += cell(0, col) + (col < c2 ? QStringLiteral("\t") : QString());
    t += messages::crlf;
    for (int32_t r = r1; r <= r2; ++r) {
        t += cell(r, 0) + QStringLiteral("\t");
        for (int col = c1; col <= c2; ++col)
            t += cell(r, col) + (col < c2 ? QStringLiteral("\t") : QString());
        t += messages::crlf;
    }
    return t;
}

void copycells() {
    if (core::showmsg(1, msg(55), 33, QStringLiteral("message")) == rt::btnCancel) showagain();
    if (core::isswitch(2)) return;
    messages::clipsettext(copytext());
    showagain();
}

void link() {
    core::State& c = core::state();
    c.callctx = QStringLiteral("grille");
    if (c.modtable[1]) core::savedataset();
    if (core::showmsg(1, msg(56), 36, msg(11)) == rt::btnYes) {
        if (windowhooks().hide) windowhooks().hide();
    } else
        showagain();
}

void statistics() {
    core::State& c = core::state();
    c.callctx = QStringLiteral("grille");
    if (c.modtable[1]) core::savedataset();
    for (;;) {
        QString a = messages::inputdlg(msg(712), msg(713), QStringLiteral("1"), 0, 0);
        if (core::isswitch(3)) return;
        if (core::checknum(a, 1, 3) == QLatin1String("ok")) {
            static const char* words[] = {"regression", "regclass", "deseason"};
            core::dispatch(QString::fromLatin1(words[a.toInt() - 1]));
            return;
        }
        if (core::showmsg(1, msg(337), 36, msg(98)) != rt::btnYes) {
            core::annulrun();
            return;
        }
    }
}

void list1click(int16_t index) {
    State& s = state();
    s.ctl.listindex = index;
    const bool on = index == 1 || index == 2;
    s.ctl.add = s.ctl.del = s.ctl.update = on;
    if (index == 1) s.editkind = QStringLiteral("pnt");
    if (index == 2) s.editkind = QStringLiteral("pds");
}

void coche1click(int16_t value) {
    State& s = state();
    if (value == 1) {
        if (is(s.editkind, "pnt")) s.pointupdate = QStringLiteral("o");
        if (is(s.editkind, "pds")) s.weightupdate = QStringLiteral("o");
    } else
        s.pointupdate = s.weightupdate = QStringLiteral("n");
}

void coche2click() {
    State& s = state();
    s.autofit = (!is(s.autofit, "o") && !s.autofit.isEmpty()) ? QStringLiteral("o") : QStringLiteral("n");
}

void coche3click(int16_t value) {
    State& s = state();
    s.ctl.coche3 = value;
    if (value == s.coche3prev) return;
    if (value == 0) {
        s.ctl.sideframes = 0xFFFFFF;
    } else if (value == 1) {
        s.ctl.sideframes = core::state().bgcolor;
    } else if (value == 2) {
        core::State& c = core::state();
        c.dialogbusy = QStringLiteral("o");
        int32_t colour = 0;
        if (messages::CommonDialog* d = messages::dialogue1()) {
            // Cleared so that a dialog left without a choice reads as colour 0.
            d->Color = 0;
            try {
                d->setAction(3);
                colour = d->Color;
            } catch (const rt::Error& e) {
                c.dialogbusy = QStringLiteral("n");
                if (e.number() != rt::errCancel) {
                    core::errreport(core::ErrForm::Unexpected, e);
                    return;
                }
            }
        }
        c.dialogbusy = QStringLiteral("n");
        if (colour > 0) s.ctl.sideframes = colour;
    }
    s.coche3prev = value;
    sync();
}

void coche3mousemove() {
    State& s = state();
    if (s.hovercount == 0) s.hovercount = 1;
}

// --- date conversion frame -----------------------------------------------------------

namespace {
// A whole number of the box's width: the value, or nullopt.
bool wholein(const QString& text, double lo, double hi, double& v) {
    QString t = text;
    if (!core::isnumber(t)) return false;
    v = rt::Val(QString(t).replace(rt::decimalSep(), QLatin1Char('.')));
    return v >= lo && v <= hi && v == std::round(v);
}
void keepbox(QString& box, int lo, int hi) {
    double v = 0;
    if (!wholein(box, -32768, 32767, v) || v < lo || v > hi) box.clear();
}
QString err285() {
    return msg(285);
}
} // namespace

void majcd9() {
    auto& c = state().ctl;
    c.datetonum = !c.combo1.isEmpty() && !c.combo2.isEmpty() && !c.text1.isEmpty();
}

void combo1change() {
    keepbox(state().ctl.combo1, 1, 31);
    majcd9();
}

void combo2change() {
    keepbox(state().ctl.combo2, 1, 12);
    majcd9();
}

void text1change() {
    auto& c = state().ctl;
    QString t = c.text1;
    if (core::isnumber(t)) {
        const double v = rt::Val(QString(t).replace(rt::decimalSep(), QLatin1Char('.')));
        if (v != std::round(v)) c.text1.clear();
    }
    majcd9();
    double v = 0;
    if (!c.text1.isEmpty() && core::isnumber(t) && !wholein(c.text1, -2147483648.0, 2147483647.0, v))
        c.datetonum = false;
}

void text2change() {
    auto& c = state().ctl;
    QString t = c.text2;
    double v = 0;
    if (!core::isnumber(t))
        c.numtodate = false;
    else if (wholein(c.text2, -2147483648.0, 2147483647.0, v))
        c.numtodate = true;
    else if (std::fabs(rt::Val(QString(t).replace(rt::decimalSep(), QLatin1Char('.')))) > 2147483647.0)
        c.numtodate = false;
}

void numtodate() {
    auto& c = state().ctl;
    QString t = c.text2;
    if (!core::isnumber(t)) {
        core::showmsg(0, msg(285) + messages::crlf + msg(1177), 16, msg(98));
        return;
    }
    const double v = rt::Val(QString(t).replace(rt::decimalSep(), QLatin1Char('.')));
    if (std::fabs(v) > 2147483647.0) {
        core::showmsg(0, msg(285) + messages::crlf + msg(1177), 16, msg(98));
        return;
    }
    int32_t n = rt::CLng(v);
    auto& tv = core::trelvanobj();
    c.combo1 = QString::number(tv.day2(n));
    c.combo2 = QString::number(tv.month2(n));
    c.text1 = QString::number(tv.year2(n));
    combo1change();
    combo2change();
    text1change();
    sync();
}

void datetonum() {
    auto& c = state().ctl;
    QString d = c.combo1, m = c.combo2, y = c.text1;
    if (!core::isnumber(d) || !core::isnumber(m) || !core::isnumber(y)) {
        core::showmsg(0, err285(), 16, msg(98));
        return;
    }
    auto val = [](const QString& t) {
        return rt::Val(QString(t).replace(rt::decimalSep(), QLatin1Char('.')));
    };
    const double dv = std::floor(val(d)), mv = std::floor(val(m)), yv = std::floor(val(y));
    if (dv < 1 || dv > 31 || mv < 1 || mv > 12 || std::fabs(yv) > 2147483647.0) {
        core::showmsg(0, err285(), 16, msg(98));
        return;
    }
    int16_t day = int16_t(dv), month = int16_t(mv);
    int32_t year = int32_t(yv);
    const int32_t n = core::trelvanobj().prog1nnj(day, month, year);
    c.text2 = QString::number(n);
    if (is(state().entrystep, "o")) c.text5 = c.text2;
    text2change();
    sync();
}

// --- leaving the window ----------------------------------------------------------------

void settlechgvar() {
    core::State& c = core::state();
    State& s = state();
    int16_t kind = 3;
    core::getrec(0, 3, 1, 0, kind, QStringLiteral("r"));
    core::ParamRec& p = c.parambuf;
    bool decided = false;
    auto decide = [&](QString& field, double lo, double hi, QString& answer) {
        if (field != QLatin1String("t")) return;
        field = (std::fabs(hi - lo) < std::fabs(lo) && hi != lo) ? QStringLiteral("o") : QStringLiteral("n");
        answer = field;
        decided = true;
    };
    decide(p.chvarx, c.xmin, c.xmax, s.chgxanswer);
    decide(p.chvary, c.ymin, c.ymax, s.chgyanswer);
    if (decided) {
        rt::filePut(3, 1, p.encode());
        core::setmodif(3, true);
    }
}

void delemptyset() {
    core::State& c = core::state();
    State& s = state();
    if (is(c.modid, "grille") && s.cells.rows > 2) return;
    if (!is(s.emptysetmark, "o")) return;
    if (core::showmsg(1, msg(729), 36, QStringLiteral("confirmation")) == rt::btnYes) {
        for (int16_t f : {2, 3, 4, 5, 7}) core::closefile(f);
        for (const QString& p : {c.curfile2, c.curfile3, c.curfile4, c.curfile5, c.curfile6})
            if (!p.isEmpty() && rt::fileExists(p)) rt::Kill(p);
        c.emptyset = QStringLiteral("o");
    } else
        c.emptyset = QStringLiteral("n");
}

static void saveordelete() {
    if (modified())
        core::savedataset();
    else
        delemptyset();
}

void closeclick() {
    core::State& c = core::state();
    c.callctx.clear();
    try {
        settlechgvar();
        saveordelete();
    } catch (const rt::Error& e) {
        core::showmsg(0, msg(591) + e.description(), 64, QStringLiteral("information"));
        return;
    }
    c.cmdcount += 1;
    c.abortflag = QStringLiteral("O");
    if (windowhooks().unload) windowhooks().unload();
}

void okclick() {
    core::State& c = core::state();
    c.callctx.clear();
    gridshrink();
    try {
        settlechgvar();
        saveordelete();
    } catch (const rt::Error& e) {
        core::showmsg(0, msg(591) + e.description(), 64, QStringLiteral("information"));
        return;
    }
    c.cmdcount += 1;
    c.abortflag = QStringLiteral("O");
    if (windowhooks().hide) windowhooks().hide();
}

void queryunload(const QString& mode) {
    core::State& c = core::state();
    try {
        if (mode == QLatin1String("ui")) {
            if (modified()) core::savedataset();
            delemptyset();
            c.cmdcount += 1;
            c.abortflag = QStringLiteral("O");
            c.cmdword.clear();
        } else if (mode == QLatin1String("system") || mode == QLatin1String("undef")) {
            if (core::showmsg(1, msg(845), 4148, msg(11)) == rt::btnYes) {
                if (modified()) core::regroupement();
                c.abortflag = QStringLiteral("O");
                if (windowhooks().quitall) windowhooks().quitall();
            } else
                showagain();
        }
    } catch (const rt::Error& e) {
        if (!core::errquestion(core::ErrForm::Retry, e)) core::errrecover(core::ErrForm::Retry);
    }
}

void majtext4(int32_t record, int32_t a, int32_t b) {
    auto& c = state().ctl;
    const int32_t n = a > 0 ? a : b > 0 ? b : 0;
    c.frame4 = c.validation = true;
    c.text4 = msg(95) + QStringLiteral("  ") + QString::number(record) +
              ((a == 0 && b == 0) ? QString() : QStringLiteral("/") + QString::number(n + 1));
}

// --- entry ----------------------------------------------------------------------------

void fixedrowscols() {
    State& s = state();
    if (s.gridrecs >= pagesize) {
        s.cells.fixedrows = 0;
        s.row0data = QStringLiteral("o");
    } else {
        s.cells.fixedrows = 1;
        s.row0data = QStringLiteral("n");
    }
}

QString curvelisttext() {
    core::State& c = core::state();
    QString t;
    try {
        for (int16_t k = 1; k <= c.nbcourbes; ++k) {
            int16_t kind = 2;
            core::getrec(0, 2, k, 0, kind, QStringLiteral("r"));
            t += QString::number(k) + QStringLiteral(" : ") +
                 c.curvebuf.name.leftJustified(40, QLatin1Char(' '));
        }
    } catch (const rt::Error&) { return QString(); }
    return t;
}

void sumcurvepoints() {
    core::State& c = core::state();
    State& s = state();
    int64_t sum = c.nbptrecs;
    for (c.curcourbe = 1; c.curcourbe <= c.nbcourbes; ++c.curcourbe) {
        const int32_t n = c.curcourbe < int(c.curvepts.size()) ? c.curvepts[size_t(c.curcourbe)] : 0;
        sum += n;
        if (sum > std::numeric_limits<int32_t>::max()) rt::raise(rt::errOverflow);
        s.longestcurve = std::max(s.longestcurve, n);
    }
    c.nbptrecs = int32_t(sum);
}

void kindlistinit() {
    State& s = state();
    if (weighted()) {
        s.ctl.listindex = 0;
        s.ctl.listenabled = true;
        s.editkind.clear();
    } else {
        s.ctl.listindex = 1;
        s.ctl.listenabled = false;
        s.editkind = QStringLiteral("pnt");
    }
}

void f8disablero(int16_t flag) {
    state().ctl.frame3 = flag != 0;
    sync();
}

void gridreadonly() {
    State& s = state();
    const bool loaded = windowhooks().loaded && windowhooks().loaded();
    s.gridwritable = core::state().readonlyfile == 1 ? 0 : 1;
    if (loaded) f8disablero(s.gridwritable);
    core::state().gridromark = QStringLiteral("o");
}

namespace {

// Writes the default parameter record and 25 blank comments of a new set;
// false when the user gave up the dates question.
bool newparams() {
    core::State& c = core::state();
    State& s = state();
    s.emptysetmark = QStringLiteral("o");
    core::ParamRec p = c.parambuf;
    p.nbcurves = 0;
    p.nblines = 25;
    p.nbcols = 80;
    p.chvarx = QStringLiteral("t");
    p.chvary = QStringLiteral("t");
    p.sigy = 5;
    p.sigx = 5;
    p.nonumpts = 0;
    core::showmsg(0, msg(424), 64, msg(11));
    for (;;) {
        const QString a = messages::inputdlg(msg(425), msg(426), QStringLiteral("n"), 0, 0);
        if (core::isswitch(3)) return false;
        p.dates = a.left(1).isEmpty() ? QStringLiteral(" ") : a.left(1);
        if (p.dates != QLatin1String(" ")) break;
        if (core::showmsg(1, msg(97), 36, msg(98)) != rt::btnYes) {
            c.cmdcount += 1;
            return false;
        }
    }
    if (rt::UCase(p.dates) == QLatin1String("O")) p.dateopt = 1;
    c.parambuf = p;
    rt::filePut(3, 1, p.encode());
    core::setmodif(3, true);
    const bool ext = c.extcomments == QLatin1String("1");
    // File 4 is opened by records: its positions are record numbers.
    const QByteArray blank = ext ? core::CommentRecX{}.encode() : core::CommentRec{}.encode();
    for (int k = 1; k <= 25; ++k) rt::filePut(4, k, blank);
    core::setmodif(4, true);
    s.ctl.text3 = msg(983);
    return true;
}

int64_t paramrecords() {
    return rt::fileIsOpen(3) ? (rt::fileLOF(3) + core::paramRecLen / 2) / core::paramRecLen : 0;
}

} // namespace

void proggrille(const QString& path) {
    core::State& c = core::state();
    State& s = state();
    c.modid = QStringLiteral("grille");
    c.procname = QStringLiteral("proggrille");
    s.gridadds = 0;
    s.entry = EntryState{};
    s.entrystep.clear();
    navwordsinit();
    // fromchoice: a retry after error 380 or a cancelled dialog starts again
    // at the font and file choice, whatever the entry was.
    auto run = [&](bool fromchoice) {
        bool skipopen = false;
        if (!fromchoice && !path.isEmpty()) {
            c.curfile = path;
            c.curfolder = path;
            core::openregroup();
            if (core::isswitch(1) || core::isswitch(4)) return;
            s.gridfontsize = 8;
        } else if (!fromchoice && is(c.callctx, "liaison")) {
            skipopen = true;
        } else {
            if (c.scrwidth == 0) c.scrwidth = 640, c.scrheight = 480;
            core::applyfont(2, 1);
            if (core::isswitch(1)) return;
            if (windowhooks().fontsize) s.gridfontsize = rt::CInt(windowhooks().fontsize());
            if (is(c.callctx, "grille")) {
                skipopen = true;
            } else {
                core::showmsg(0, msg(344), 64, msg(37));
                for (;;) {
                    core::choosedataset();
                    gridreadonly();
                    if (is(c.keepset, "n/a") && c.nbptrecs == 0) sumcurvepoints();
                    if (core::isswitch(1)) return;
                    if (rt::fileExists(c.curfile) && rt::FileLen(c.curfile) == 0 && is(c.openexisting, "n")) {
                        if (core::showmsg(1, msg(423), 36, msg(37)) == rt::btnNo) {
                            rt::fileCloseAll();
                            rt::Kill(c.curfile);
                            continue;
                        }
                        s.newsetword = QStringLiteral("new");
                    }
                    break;
                }
            }
        }
        if (!skipopen) {
            c.commentlen = c.extcomments == QLatin1String("1") ? 212 : 82;
            core::opendataset(0, QStringLiteral("111111"), c.commentlen);
            if (core::isswitch(4)) return;
            c.nbcoord = c.nbptrecs;
        }
        s.gridrecs = c.nbptrecs;
        if (paramrecords() == 0) {
            if (!newparams()) return;
        }
        int16_t kind = 3;
        core::getrec(0, 3, 1, 0, kind, QStringLiteral("r"));
        c.nbcourbes = c.parambuf.nbcurves;
        kindlistinit();
        c.nbweights = 0; // the census below counts them again
        c.curvepts.assign(size_t(std::max<int16_t>(c.nbcourbes, 0)) + 1, 0);
        c.curvewt1.assign(c.curvepts.size(), 0);
        if (c.nbcourbes > 0 && s.gridrecs > 0) {
            int16_t mode = 2;
            core::seekweights(mode);
            s.ctl.text3 = curvelisttext();
        } else
            s.gridrecs = 0;
        s.cells = Cells{};
        s.critmode.clear();
        s.critpaged.clear();
        // A search is of the set it ran on: its result and its "apply" must
        // not stay for the set now shown.
        s.critfound = s.critrejected = 0;
        s.ctl.text4.clear();
        s.ctl.apply = false;
        critbuttons();
        s.gridpage = 0;
        fixedrowscols();
        s.prevsizestate = QStringLiteral("s0");
        s.ctl.slidervisible = false;
        gridmode(s.gridrecs);
        const int fs = s.gridfontsize;
        s.cells.colwidth[0] = fitwidth(
            0, s.gridrecs == 0 ? 1000 : int32_t(rt::Int(QString::number(s.gridrecs).size() * 100.0 * fs / 8)),
            int(QString::number(s.gridrecs).size()));
        s.cells.colwidth[3] = int32_t(rt::Int(fs * 300.0 / 8));
        if (weighted()) s.cells.colwidth[5] = fitwidth(5, int32_t(rt::Int(fs * 600.0 / 8)), 0);
        gridnav(s.navwords[1]);
        gridfill(0);
        s.ctl.nav[1] = s.ctl.nav[2] = false;
        // The main window leaves a placeholder title when no module runs; a
        // set kept from an earlier command still has its own name in curfile.
        if (c.titlefile == QLatin1String("123456789") && !c.curfile.isEmpty())
            c.titlefile = core::filepart(c.curfile);
        s.ctl.caption = c.titlefile;
        for (;;) {
            sync();
            if (windowhooks().showmodal) windowhooks().showmodal();
            if (core::isswitch(2)) return;
            if (is(c.callctx, "grille")) {
                if (windowhooks().unload) windowhooks().unload();
                core::dispatch(QStringLiteral("proglink"));
            }
            if (core::isswitch(1)) return;
            if (!windowhooks().showmodal) return;
        }
    };
    bool fromchoice = false;
    for (;;) {
        try {
            run(fromchoice);
            return;
        } catch (const rt::Error& e) {
            if (e.number() == 380 || e.number() == rt::errCancel) {
                const QString text = e.description() + QStringLiteral("  ") + msg(196);
                if (core::showmsg(1, text, 36, msg(98)) == rt::btnYes) {
                    fromchoice = true;
                    continue;
                }
                core::errrecover(core::ErrForm::Retry);
                return;
            }
            if (!core::errquestion(core::ErrForm::Unexpected, e)) core::errrecover(core::ErrForm::Unexpected);
            return;
        }
    }
}

} // namespace grid
