/*
 * Works out the panel geometry of a photographic bellows from dialog values and hands it to the
 * generators for the chosen models. Control enters at progplesk, which wraps run in the error
 * handler. run opens the log, gets the input through bboxb, fills a Derived with frames and then
 * angles, and copies the result into the shared Figures in the module state. The generators take
 * only fold and line counts, so the rest of their input has to be in that state before model calls
 * them. A failed root or division raises a numbered runtime error instead of passing a bad number
 * on.
 */
#include "zelmcurvano/bellows/progplesk.h"

#include "forms/form.h"
#include "runtime/errors.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/bellows/compact.h"
#include "zelmcurvano/bellows/developed.h"
#include "zelmcurvano/bellows/linkpoints.h"
#include "zelmcurvano/bellows/numtext.h"
#include "zelmcurvano/bellows/overlap.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/settings.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workfiles.h"
#include "zelmcurvano/listedit/report.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace bellows {

namespace {

// Used for the open check in worktable, for opnfn and for each traceprint here, so these have to
// keep using the same key.
constexpr int16_t logkey = 9;

using core::msg;

// x^0.5 as the run time computes it: a negative base is error 5.
double root(double x) {
    // Without this test std::pow would return NaN for a negative base, and the NaN would spread
    // through the later lengths unnoticed.
    if (x < 0) rt::raise(5);
    return std::pow(x, 0.5);
}

// Double division: x / 0 is error 11, 0 / 0 error 6.
double divide(double a, double b) {
    // Floating-point division in C++ would give infinity or NaN silently. In angles the divisor is
    // zero when a centre length equals its extra length.
    if (b == 0) rt::raise(a == 0 ? 6 : 11);
    return a / b;
}

void print(const QString& text) {
    output::drz_print(11, 0, text, 0, 0);
}

} // namespace

// Reads v[3] to v[12] and has to run before angles, which builds on the spreads, frame lengths and
// corner lengths set here.
void Derived::frames(const std::array<float, 13>& v) {
    using rt::CSng;
    overlaplen = 10;
    rearwidth = v[4];
    rearheight = v[5];
    foldcount = rt::CInt(v[6]);
    sidegap = v[7];
    ribgap = v[8];
    centrelensid = v[9];
    centrelentop = v[10];
    extralensid = v[11];
    extralentop = v[12];
    // The gap is taken as a diagonal and projected onto one axis by dividing by the square root of
    // 2. With v[3] = 100 and a gap of 14.142, wff is about 90; a rear width of 150 then gives
    // empatx = 30, the spread on each side.
    wff = CSng(double(v[3]) - double(sidegap) / std::pow(2.0, 0.5));
    empatx = CSng((double(rearwidth) - wff) / 2);
    empaty = CSng((double(rearheight) - wff) / 2);
    framelentop = centrelentop - extralentop;
    framelensid = centrelensid - extralensid;
    // Checked only: a frame shorter than the spread across it stops the run.
    root(framelentop * framelentop - double(empaty) * empaty);
    // The results are dropped; only the error matters. With framelensid = 40 and empatx = 50, 1600
    // - 2500 is negative and raises error 5. The corner roots below could not catch this, because
    // they add the squares.
    root(framelensid * framelensid - double(empatx) * empatx);
    // The corner edge is the hypotenuse of spread and frame length: empatx = 30 and framelentop =
    // 40 give 50.
    cornlentopfrm = root(double(empatx) * empatx + framelentop * framelentop);
    cornlensidfrm = root(double(empaty) * empaty + framelensid * framelensid);
}

void Derived::angles() {
    using rt::CSng;
    alphax = std::atan(divide(empatx, framelentop));
    alphay = std::atan(divide(empaty, framelensid));
    // Carries the panel's slope on over the extra length. With empatx = 30, framelentop = 40 and
    // extralentop = 20, the slope is 0.75 and spreadx is 15, so empatxex becomes 45. From wff =
    // 90, wffxex becomes 60, and 60 + 2 * 45 is still the rear width of 150, apart from rounding.
    const float spreadx = CSng(std::tan(alphax) * extralentop);
    const float spready = CSng(std::tan(alphay) * extralensid);
    empatxex = CSng(double(spreadx) + empatx);
    empatyex = CSng(double(spready) + empaty);
    wffxex = CSng(double(wff) - 2.0 * spreadx);
    wffyex = CSng(double(wff) - 2.0 * spready);
    // The difference of the two extra lengths enters with opposite signs below: when extralentop
    // is the larger and both slopes are positive, wffxfrm shrinks while wffyfrm grows.
    const float framex = CSng(std::tan(alphax) * (extralentop - extralensid));
    const float framey = CSng(std::tan(alphay) * (extralentop - extralensid));
    wffxfrm = CSng(double(wff) - 2.0 * framex);
    wffyfrm = CSng(double(wff) + 2.0 * framey);
    alphaxdeg = radtodeg(alphax);
    alphaydeg = radtodeg(alphay);
    // cos times tan is the sine, so this is the sideways part of the corner length difference.
    // Corners of 55 and 50 with a slope of 0.75 give 5 * 0.6 = 3, which takes 6 off the rear
    // width. Equal corners leave it unchanged.
    const float offx = CSng((cornlensidfrm - cornlentopfrm) * std::cos(alphax) * std::tan(alphax));
    const float offy = CSng((cornlensidfrm - cornlentopfrm) * std::cos(alphay) * std::tan(alphay));
    rearwidthfrm = CSng(double(rearwidth) - 2.0 * offx);
    rearheightfrm = CSng(double(rearheight) - 2.0 * offy);
    rearwidthov = std::tan(alphax) * 5 * 2 + rearwidth;
    rearheightov = std::tan(alphay) * 5 * 2 + rearheight;
    cornlentop = root(double(empatxex) * empatxex + centrelentop * centrelentop);
    cornlensid = root(double(empatyex) * empatyex + centrelensid * centrelensid);
    cornextop = cornlentop - cornlentopfrm;
    cornexsid = cornlensid - cornlensidfrm;
}

float radtodeg(double angle) {
    // The divisor is pi rounded to single precision. A more exact pi could change the last digit
    // of the logged angles.
    return rt::CSng(angle / 3.1415927410125732 * 180);
}

// Skips element 0 and keeps codes 48 to 122 except the backslash, so digits, letters and some
// punctuation stay while spaces, hyphens, dots and accented letters go: "camera name" becomes
// "cameraname". A zero is dropped like other codes out of range and does not end the scan.
QString filtereddesc(const std::array<int16_t, 256>& codebuf) {
    QString t;
    for (size_t k = 1; k < codebuf.size(); ++k) {
        const int c = codebuf[k];
        if (c >= 48 && c <= 122 && c != 92) t += QChar(c);
    }
    return t;
}

int32_t bboxb(int16_t lang, std::array<float, 13>& values, std::array<float, 37>& topfolds,
              std::array<float, 37>& sidefolds, std::array<int16_t, 256>& codebuf,
              std::array<int16_t, 7>& flags) {
    auto& seam = rt::libDialogSeam();
    if (seam.installed()) {
        // reals: values 0..12, top folds 0..36, side folds 0..36;
        // record: flags 0..6 then the description buffer 0..255.
        rt::LibDialogRequest r;
        r.exportname = QStringLiteral("bboxb");
        r.lang = lang;
        // The request carries only the description buffer, whereas the reply's record puts the
        // seven flags in front of it, hence the offset of 7 below.
        r.record.assign(codebuf.begin(), codebuf.end());
        const rt::LibDialogReply rep = seam.ask(r);
        const auto& re = rep.reals;
        // The reply packs 13 values, then 37 top folds from index 13 and 37 side folds from index
        // 50. The size tests let a short reply leave the remaining elements as the caller set
        // them.
        for (size_t k = 0; k < values.size() && k < re.size(); ++k) values[k] = float(re[k]);
        for (size_t k = 0; k < 37 && 13 + k < re.size(); ++k) topfolds[k] = float(re[13 + k]);
        for (size_t k = 0; k < 37 && 50 + k < re.size(); ++k) sidefolds[k] = float(re[50 + k]);
        const auto& rc = rep.record;
        for (size_t k = 0; k < flags.size() && k < rc.size(); ++k) flags[k] = int16_t(rc[k]);
        for (size_t k = 0; k < codebuf.size() && 7 + k < rc.size(); ++k) codebuf[k] = int16_t(rc[7 + k]);
        return rep.result;
    }
    return core::dorvik().bboxb(lang, 0, values.data(), topfolds.data(), sidefolds.data(), codebuf.data(),
                                flags.data());
}

// Returns a reference to the one static function object, so a caller can assign another clock and
// later log lines will use it.
std::function<QString()>& logclock() {
    static std::function<QString()> clock = [] {
        const QLocale l;
        return QDateTime::currentDateTime().toString(l.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') +
                                                     l.timeFormat(QLocale::LongFormat));
    };
    return clock;
}

namespace {

enum class Flow { Go, Stop };

// One model: its lines generator, then its frames generator.
Flow model(void (*lines)(int16_t, int16_t, int16_t&), void (*frames)(int16_t, int16_t, int16_t&),
           int16_t nfold, int16_t nlines) {
    int16_t status = 0;
    lines(nfold, nlines, status);
    if (status != 0) {
        core::state().cmdcount += 1;
        core::finmodule();
        return Flow::Stop;
    }
    status = 0;
    frames(nfold, nlines, status);
    if (status != 0) core::state().abortflag.clear();
    return Flow::Go;
}

void run() {
    core::State& c = core::state();
    State& s = state();
    core::initarrays();
    if (c.worktable[2][logkey] != 1) core::opnfn(logkey, QString());
    if (c.fileerrflag == QLatin1String("O")) return;
    core::traceprint(logkey, QStringLiteral("From progplesk : ") + logclock()());

    c.modid = QStringLiteral("progplesk");
    s.linesfolder = core::getdir(7);
    listedit::graphtextinit();
    if (core::french()) {
        print(QStringLiteral("Ceci est un programme de calcul d'un soufflet photographique"));
        print(QString::fromUtf8("Le résultat est un/des fichier de données '.xy' et un/des script de dessin "
                                "pour 'qcad'."));
    } else {
        print(QStringLiteral("This is a module to calculate a photographic bellows"));
        print(QStringLiteral("The result is data file(s) '.xy' and drawing script(s) for 'qcad'."));
    }
    if (forms::Form* f = messages::defaultWindow(1)) f->showForm();

    std::array<float, 13> values{};
    std::array<int16_t, 7> flags{};
    s.topfolds = {};
    s.sidefolds = {};
    core::strtobuf(QStringLiteral("camera name"));
    s.cameradesc.clear();
    const int16_t lang = c.lang.isEmpty() ? int16_t(0) : int16_t(c.lang.at(0).unicode());
    // The fold tables are passed straight from the module state, so they are filled in place. A
    // result of 2 leaves before anything is calculated.
    if (bboxb(lang, values, s.topfolds, s.sidefolds, c.wrbuf, flags) == 2) return;
    s.cameradesc = filtereddesc(c.wrbuf);

    static const int16_t reportmsgs[12] = {1359, 1360, 1362, 1363, 1364, 1361,
                                           1365, 1366, 1422, 1423, 1424, 1425};
    // Pairs each message with an index into values; the last four are swapped in twos, so message
    // 1422 shows values[10] and 1423 shows values[9]. Both tables must keep the same length and
    // order.
    static const int reportvalues[12] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 9, 12, 11};
    for (int k = 0; k < 12; ++k)
        print(msg(reportmsgs[k]) + QStringLiteral(" : ") + rt::CStrSingle(values[size_t(reportvalues[k])]));

    Derived d;
    d.frames(values);
    // The gap between top and side corner lengths is only reported; a nonzero figure does not stop
    // the run.
    const QString framecheck = decformat(d.cornlentopfrm - d.cornlensidfrm, 4);
    print(msg(1429));
    print(msg(1426) + QStringLiteral(" : ") + framecheck);
    core::traceprint(logkey, msg(1429) + QStringLiteral("\r\n") + msg(1426) + framecheck);

    d.angles();
    const auto one = [](const char* label, const QString& value) {
        core::traceprint(logkey, QString::fromUtf8(label) + value);
    };
    one("angle alphax degré : ", rt::CStrSingle(d.alphaxdeg));
    one("angle alphay degré : ", rt::CStrSingle(d.alphaydeg));
    one("wff : ", rt::CStrSingle(d.wff));
    one("wffxex : ", rt::CStrSingle(d.wffxex));
    one("wffyex : ", rt::CStrSingle(d.wffyex));
    one("empatx : ", rt::CStrSingle(d.empatx));
    one("empaty : ", rt::CStrSingle(d.empaty));
    one("empatxex : ", rt::CStrSingle(d.empatxex));
    one("empatyex : ", rt::CStrSingle(d.empatyex));
    one("cornlentop : ", rt::CStr(d.cornlentop));
    one("cornlensid : ", rt::CStr(d.cornlensid));
    one("cornlentopfrm : ", rt::CStr(d.cornlentopfrm));
    one("cornlensidfrm : ", rt::CStr(d.cornlensidfrm));
    one("extralentop : ", rt::CStr(d.extralentop));
    one("extralensid : ", rt::CStr(d.extralensid));

    const QString totalcheck = decformat(d.cornlentop - d.cornlensid, 4);
    print(msg(1430));
    print(msg(1426) + QStringLiteral(" : ") + totalcheck);
    core::traceprint(logkey, msg(1430) + QStringLiteral("\r\n") + msg(1426) + totalcheck);

    s.ribshaped = flags[6] == 1 ? 1 : 0;
    s.shapeword = flags[6] == 0 ? QStringLiteral("cut-off") : QStringLiteral("shaped");

    // The generators read the figures in the layout they were written for.
    Figures& f = s.figs;
    // Starts from a fresh Figures so that nothing from an earlier run survives in the shared
    // state.
    f = Figures{};
    f.wff = d.wff;
    f.wrf = d.rearwidth;
    f.hrf = d.rearheight;
    f.empatx = d.empatx;
    f.empaty = d.empaty;
    f.cenlentop = float(d.centrelentop);
    f.cenlensid = float(d.centrelensid);
    f.extralentop = float(d.extralentop);
    f.extralensid = float(d.extralensid);
    f.cenlentopfrm = float(d.framelentop);
    f.cenlensidfrm = float(d.framelensid);
    f.cornlentopfrm = float(d.cornlentopfrm);
    f.cornlensidfrm = float(d.cornlensidfrm);
    f.alphaxrad = float(d.alphax);
    f.alphayrad = float(d.alphay);
    f.wffxex = d.wffxex;
    f.wffyex = d.wffyex;
    f.empatxex = d.empatxex;
    f.empatyex = d.empatyex;
    f.wffxfrm = d.wffxfrm;
    f.wffyfrm = d.wffyfrm;
    f.rearwidthfrm = d.rearwidthfrm;
    f.rearheightfrm = d.rearheightfrm;
    f.cornlentop = d.cornlentop;
    f.cornlensid = d.cornlensid;
    f.cornextop = d.cornextop;
    f.cornexsid = d.cornexsid;
    f.diagonal = d.sidegap;
    f.interrib = d.ribgap;
    f.overlaplen = d.overlaplen;
    f.foldcount = d.foldcount;

    // A Stop skips the later models, the two pct steps and the closing prompt, since model has
    // already called finmodule.
    if (flags[1] != 0 && model(devlines, devframes, 5, 13) == Flow::Stop) return;
    if (flags[3] != 0 && model(compactlines, compactframes, 5, 13) == Flow::Stop) return;
    if (flags[2] != 0 && model(devovlines, devovframes, 8, 22) == Flow::Stop) return;
    if (flags[4] != 0) devpct();
    if (flags[5] != 0) compactpct();

    auto& m = messages::state();
    messages::resetf3();
    m.msgtext = messages::addmsg(1, msg(1409));
    m.needanswer = QStringLiteral("n");
    messages::f3turn();
    if (m.answer == QLatin1String("annul") || core::isswitch(1)) {
        c.cmdcount += 1;
        core::finmodule();
    }
}

} // namespace

void progplesk() {
    try {
        run();
    } catch (const rt::Error& e) {
        // Has to come before showmsg, which appends errwhere to the error text.
        core::seterrwhere();
        core::showmsg(0, e.description() + core::state().errwhere, 16, msg(98));
        core::state().abortflag = QStringLiteral("O");
        core::finmodule();
    }
}

} // namespace bellows
