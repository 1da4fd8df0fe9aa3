/*
 * Produces fractal pictures and looks after the numbered picture sets (mdlN picture plus mdlN.txt)
 * in the temporary folder. progsuit5 makes a picture: it settles range, type, depth and palette,
 * then either fills the colour table point by point in fractloop or has the library write a bitmap
 * file through memobmp. fractales shows the options dialog and can select an existing set instead.
 * Before a set is numbered or selected, mdltidy must run, because it closes gaps and sets the
 * mdlmax that mdlnumber searches from. Both ways finish in heldforplot, which marks the picture as
 * ready.
 */
#include "zelmcurvano/series/fractal.h"

#include "dorvik6/fractal_options.h"
#include "dorvik6/fractal_set.h"
#include "runtime/errors.h"
#include "runtime/putinplace.h"
#include "zelmcurvano/acquisition/progress.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/workfiles.h"
#include "zelmcurvano/curves/titles.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/messages/toolbar.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/image.h"
#include "zelmcurvano/series/consoleask.h"
#include "zelmcurvano/series/state.h"
#include "zelmcurvano/services/picfiles.h"
#include "zelmcurvano/services/services.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace series {

namespace {

QString yn(bool on) {
    return on ? QStringLiteral("o") : QStringLiteral("n");
}

// Gives the extension with exactly one leading dot added where it is absent: "abc" becomes ".abc"
// and ".abc" stays. An empty extension stays empty, which mdltidy relies on to detect that none is
// set.
QString ext() {
    const QString& e = core::state().imgext;
    return e.startsWith(QLatin1Char('.')) || e.isEmpty() ? e : QStringLiteral(".") + e;
}

QString setpath(int n, const QString& extension) {
    return core::state().tempdir + QStringLiteral("/mdl") + QString::number(n) + extension;
}

// isoptyes with the stored default of each bitmap option.
bool compressed() {
    const core::State& c = core::state();
    return core::isoptyes(c.choicecompress, c.optcompress, QStringLiteral("n")) != 1;
}
bool standardcolours() {
    const core::State& c = core::state();
    return core::isoptyes(c.choicestdcolours, c.optstdcolors, QStringLiteral("n")) != 1;
}
bool fullcolouron() {
    const core::State& c = core::state();
    return core::isoptyes(c.choice8bit, c.opt8bit, QStringLiteral("o")) == 1;
}

bool inprogram() {
    return model::dataset().fractenv == envInProgram;
}

bool yes(const QString& v) {
    return v.compare(QLatin1String("o"), Qt::CaseInsensitive) == 0;
}

// The rename of one file with the messages of a refused target.
enum class Moved { Ok, TargetExists, Failed };
// An existing target is reported to the user and left untouched. The two refusals are kept apart
// because mdltidy passes over a set whose target exists but stops renumbering when a move fails.
Moved renamefile(const QString& from, const QString& to) {
    if (QFileInfo::exists(to)) {
        core::showmsg(0,
                      msg(1057) + QDir::toNativeSeparators(from) + QStringLiteral("  ") + msg(1058) +
                          QDir::toNativeSeparators(to) + QStringLiteral(" ") + msg(1059),
                      16, QStringLiteral("information"));
        return Moved::TargetExists;
    }
    try {
        rt::moveInPlace(from, to);
        return Moved::Ok;
    } catch (const rt::Error&) { return Moved::Failed; }
}

// A move whose failure changes nothing the caller goes on with.
void moveifpossible(const QString& from, const QString& to) {
    try {
        rt::moveInPlace(from, to);
    } catch (const rt::Error&) {}
}

// Widens the colour table to slots 0..slots-1, keeping what it holds.
void widencolours(int16_t count, int16_t width, int16_t height) {
    auto& s = model::image();
    if (s.imgslots >= count && s.imgwidth == width && s.imgheight == height) return;
    // The old table is copied before dimfractcolours sizes the new one, and is read with its own
    // row and column lengths, since the new table may have others. With width 2 and height 1 a
    // slot holds 6 colours, so slot 1, row 0, column 2 is at (1 * 2 + 0) * 3 + 2 = 8. Only the
    // area common to both sizes is carried over.
    model::Image old = s;
    dimfractcolours(std::max(count, s.imgslots), width, height);
    for (int16_t g = 0; g < old.imgslots; ++g)
        for (int16_t r = 0; r <= std::min(height, old.imgheight); ++r)
            for (int16_t c = 0; c <= std::min(width, old.imgwidth); ++c)
                fractcolours(g, r, c) =
                    old.colours[(size_t(g) * (old.imgheight + 1) + r) * (old.imgwidth + 1) + c];
}

// Hours are not padded, minutes and seconds are: 3725 seconds give 1:02:05.
QString hms(qint64 secs) {
    return QStringLiteral("%1:%2:%3")
        .arg(secs / 3600)
        .arg(secs / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(secs % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

// --- the companion library's side -----------------------------------------

int16_t rboxr(int16_t lang, MdlOpts& opts) {
    // An installed seam answers in place of the library's dialog. A reply with fewer values than
    // there are options leaves the remaining options as they were.
    auto& seam = rt::libDialogSeam();
    if (seam.installed()) {
        rt::LibDialogRequest r;
        r.exportname = QStringLiteral("rboxr");
        r.lang = lang;
        r.record.assign(opts.begin(), opts.end());
        const rt::LibDialogReply rep = seam.ask(r);
        for (size_t k = 0; k < opts.size() && k < rep.record.size(); ++k) opts[k] = int16_t(rep.record[k]);
        return int16_t(rep.result);
    }
    dorvik::mdlopts rec{};
    // The options are copied as one run of consecutive fields starting at reuse, and back the same
    // way. The order of MdlOpts and the order of the record's fields therefore have to stay
    // identical.
    std::copy(opts.begin(), opts.end(), &rec.reuse);
    const int16_t r = core::dorvik().rboxr(lang, 1, &rec);
    std::copy(&rec.reuse, &rec.reuse + 11, opts.begin());
    return r;
}

int16_t fboxf(int16_t lang, int16_t askintervals, int16_t julia, double jx, double jy, double x1, double x2,
              double y1, double y2, std::array<double, 8>& fractopts, int16_t& depth) {
    auto& seam = rt::libDialogSeam();
    if (seam.installed()) {
        rt::LibDialogRequest r;
        r.exportname = QStringLiteral("fboxf");
        r.lang = lang;
        r.record = {askintervals, julia, depth};
        r.reals = {jx, jy, x1, x2, y1, y2};
        const rt::LibDialogReply rep = seam.ask(r);
        for (size_t k = 0; k < fractopts.size() && k < rep.reals.size(); ++k) fractopts[k] = rep.reals[k];
        // The positions differ between the two directions: depth goes out as the third value of
        // the record and comes back as the first.
        if (!rep.record.empty()) depth = int16_t(rep.record[0]);
        return int16_t(rep.result);
    }
    dorvik::fractopts rec{};
    // Seven of the eight values are exchanged with the library; the last element of fractopts
    // keeps what the caller put there.
    std::copy(fractopts.begin(), fractopts.begin() + 7, &rec.settype);
    // The library takes the depth as one byte, so it is clamped rather than wrapped: 300 is passed
    // as 255, not 44.
    uint8_t d = uint8_t(std::clamp<int>(depth, 0, 255));
    const int16_t r = core::dorvik().fboxf(lang, 1, askintervals, julia, jx, jy, x1, x2, y1, y2, &rec, &d);
    std::copy(&rec.settype, &rec.settype + 7, fractopts.begin());
    depth = d;
    return r;
}

int16_t memobmp(const BitmapJob& j) {
    auto& seam = rt::libDialogSeam();
    if (seam.installed()) {
        rt::LibDialogRequest r;
        r.exportname = QStringLiteral("memobmp");
        r.lang = j.lang;
        r.record = {j.width, j.height,   j.depth,   j.imageno,   j.julia, j.grid,
                    j.tobmc, j.compress, j.palette, j.showgamut, j.flags};
        r.reals = {j.xmin, j.xmax, j.ymin, j.ymax, j.refx, j.refy};
        return int16_t(seam.ask(r).result);
    }
    return core::dorvik().memobmp(j.width, j.height, j.depth, j.lang, j.imageno, j.julia, j.xmin, j.xmax,
                                  j.ymin, j.ymax, j.refx, j.refy, j.grid, j.tobmc, j.compress, j.palette,
                                  j.showgamut, j.flags);
}

// The file name is joined directly to sysdir, which must therefore end with a separator, unlike
// tempdir, to which setpath adds one.
QString kernelpath() {
    return core::state().sysdir + QStringLiteral("libfractalkernel.so");
}

// --- options and image sets -------------------------------------------------

namespace {
// A picture is ready: the plotting wizard offers it as the set held in
// memory (its fractalheld, with the picture's source code as its choice).
void heldforplot() {
    state().picready = QStringLiteral("o");
    // The source code is copied at this moment, so picsource must be set before the call, as both
    // callers do.
    model::dataset().fractkind = core::state().picsource;
}
} // namespace

// Fills the option slots from the current state, shows the dialog and writes what comes back into
// the same state. Slot 0 asks to reuse a set, 6 is the number of sets and 7 the set chosen. Slots
// 1 and 10 hold the negation of inprogram and fullcolouron, so they are turned round again on the
// way back.
void fractales() {
    core::State& c = core::state();
    State& s = state();
    c.modid = QStringLiteral("environdvt");
    // This comes before mdltidy, which builds its file names from imgext.
    services::setimgext();
    MdlOpts o{};
    o[1] = !inprogram();
    o[3] = yes(s.colmemory) || c.picsource == QLatin1String("o1");
    o[6] = mdltidy();
    o[8] = compressed();
    o[9] = standardcolours();
    o[10] = !fullcolouron();
    // The last set is proposed only while its number is below the count: with 5 sets, 4 is
    // proposed, but 5 leaves the slot at 0.
    if (s.lastmdl < o[6]) o[7] = s.lastmdl;
    // The dialog hands back what it shows, so it must show the options in force.
    o[2] = yes(s.fractprint);
    o[4] = yes(s.fractgrid);
    o[5] = s.fractdepth;
    rboxr(messages::ascval(c.lang), o);
    if (o[0] == 1) {
        // Zero serves as a marker. mdlnumber sets nextmdl to at least 1 when it finds a complete
        // set, so a zero afterwards means there was none to reuse.
        s.nextmdl = 0;
        int16_t n = o[7];
        mdlnumber(n);
        c.picsource = QStringLiteral("o3");
        if (s.nextmdl == 0)
            core::showmsg(0, msg(1053), 48, msg(11));
        else
            heldforplot();
    } else {
        s.picready = o[3] == 1 ? QStringLiteral("o") : QString();
    }
    model::dataset().fractenv = o[1] == 1 ? envBitmap : envInProgram;
    s.fractprint = yn(o[2] == 1);
    // This choice comes last, so colours held in memory win over the "o3" set above when both
    // boxes are ticked.
    if (o[3] == 1)
        c.picsource = QStringLiteral("o1");
    else if (c.picsource != QLatin1String("o2") && c.picsource != QLatin1String("o3"))
        c.picsource = QStringLiteral("n");
    s.fractgrid = yn(o[4] == 1);
    s.fractdepth = o[5];
    c.choicecompress = yn(o[8] == 1);
    c.choicestdcolours = yn(o[9] == 1);
    c.choice8bit = o[10] == 1 ? QStringLiteral("n") : QStringLiteral("o");
}

// Checks each numbered set for its picture and text, then renumbers the sets to close gaps.
// Returns the number of complete sets found; files may have been moved, renamed or deleted on the
// way, so paths kept from before the call can be stale unless they are in piclist.
int16_t mdltidy() {
    core::State& c = core::state();
    State& s = state();
    const QString e = ext();
    if (e.isEmpty()) {
        core::showmsg(0, msg(58), 48, msg(11));
        return 0;
    }
    // The largest of the three counts is used so that sets with one kind of file absent still
    // extend the search. The scan ends early once that many complete sets are found.
    s.mdlmax = core::max3(services::countmdl(e), services::countmdl(QStringLiteral(".txt")),
                          services::countmdl(QStringLiteral(".bmp")));
    std::array<QString, 101> paths;
    std::array<bool, 101> bmponlyset{};
    int16_t found = 0, gaps = 0, bmponly = 0;
    for (int n = 0; n <= 100 && found != s.mdlmax; ++n) {
        const QString P = setpath(n, e), B = setpath(n, QStringLiteral(".bmp")), T = setpath(n, ".txt");
        const int16_t eP = core::fileok(P), eT = core::fileok(T);
        // The picture the loader holds open counts as absent.
        const int16_t eB = B == s.loadedpic ? 1 : core::fileok(B);
        // True when exactly one of the two picture forms is there, the normal case for a set.
        if ((eP == 0) != (eB == 0)) {
            if (eT == 0) {
                ++found;
                if (eP == 0) {
                    paths[n] = P;
                } else {
                    paths[n] = B;
                    bmponlyset[n] = true;
                    ++bmponly;
                }
            } else if (eT == 70) {
                // "nc" marks a number as taken without counting it as a complete set. Being
                // non-empty, it cannot be picked as the first gap below.
                paths[n] = QStringLiteral("nc");
            } else {
                if (eT == 53) {
                    core::maketemp(1);
                    const QString un = c.tempdir + QStringLiteral("/unpaired/mdl") + QString::number(n);
                    // A picture without its text is moved to the unpaired folder under the same
                    // number, and that number becomes a gap.
                    if (eP == 0) moveifpossible(P, un + e);
                    if (eB == 0) moveifpossible(B, un + QStringLiteral(".bmp"));
                }
                ++gaps;
            }
        } else if (eT == 0) {
            if (eP == 0 && eB == 0) {
                // With both picture forms present the set is counted once under the current
                // extension, and the message is shown only the first time.
                if (!s.shown1096) core::showmsg(0, msg(1096), 64, QStringLiteral("information"));
                s.shown1096 = true;
                paths[n] = P;
                ++found;
            } else if (eP == 53 && eB == 53) {
                QFile::remove(T);
            } else {
                ++gaps;
            }
        } else if (eT == 70) {
            paths[n] = QStringLiteral("nc");
        } else {
            ++gaps;
        }
    }
    if (found + gaps == 0) return 0;
    const int top = std::min<int>(s.mdlmax, 100);
    // Sets whose only picture is a .bmp take the .bmc extension here. If the rename does not
    // succeed, the recorded path stays on the .bmp, so the renumbering below still finds the file.
    if (bmponly > 0)
        for (int n = 0; n <= top; ++n) {
            if (!bmponlyset[n]) continue;
            if (renamefile(setpath(n, ".bmp"), setpath(n, ".bmc")) == Moved::Ok)
                paths[n] = setpath(n, ".bmc");
        }
    if (gaps > 0) {
        int first = -1;
        for (int n = 0; n <= top; ++n)
            if (paths[n].isEmpty()) {
                first = n;
                break;
            }
        if (first >= 0) {
            // shift counts the sets already moved, so each next one lands just behind the last.
            // With sets 0, 1, 3 and 4 the first gap is 2: set 3 moves to 2, shift becomes 1, and
            // set 4 moves to 3.
            int shift = 0;
            const QStringList listed = s.piclist.split(QLatin1Char(';'), Qt::SkipEmptyParts);
            for (int k = first + 1; k <= 100; ++k) {
                if (paths[k].isEmpty()) continue;
                const int to = first + shift;
                const QString oldpic = paths[k] == QLatin1String("nc") ? setpath(k, e) : paths[k];
                const QString picext = QFileInfo(oldpic).suffix().prepend(QLatin1Char('.'));
                paths[k] = setpath(to, picext);
                // piclist holds the paths mdlnumber has given to graphs. Moving one of those files
                // would leave pgpicfile pointing at nothing, so they keep their numbers.
                if (listed.contains(oldpic)) continue;
                const Moved pic = renamefile(oldpic, setpath(to, picext));
                if (pic == Moved::TargetExists) continue;
                if (pic == Moved::Failed) {
                    core::showmsg(0, msg(1157), 16, msg(98));
                    return int16_t(k - 1);
                }
                const Moved txt = renamefile(setpath(k, ".txt"), setpath(to, ".txt"));
                if (txt != Moved::Ok) {
                    // Picture and text must carry the same number. When the text cannot follow,
                    // the picture goes back to its old name, and shift stays unchanged so that the
                    // target number can be tried for the next set.
                    moveifpossible(setpath(to, picext), oldpic); // taken back
                    paths[k] = oldpic;
                    if (txt == Moved::Failed) {
                        core::showmsg(0, msg(1157), 16, msg(98));
                        return int16_t(k - 1);
                    }
                    continue;
                }
                ++shift;
            }
        }
    }
    return found;
}

// Works in two ways, chosen by modid. Under "environdvt" it points the current graph at an
// existing set: the given number, or the highest complete set when the number is negative.
// Otherwise it reserves the number after the highest complete set and gives its future paths to a
// graph. The caller must set nextmdl to 0 first, as that value stands when no set is found.
void mdlnumber(int16_t& number) {
    core::State& c = core::state();
    State& s = state();
    const bool reuse = c.modid == QLatin1String("environdvt");
    const QString e = ext();
    // A new image goes to the graph, or the next one when it has its picture.
    auto recordnew = [&]() {
        int g = c.curgraph;
        // A graph that already has a picture is passed over for the next one, so with graph 16
        // current and filled there is no room and the run is aborted.
        if (!c.pgpicfile[g].isEmpty()) ++g;
        if (g > 16) {
            core::showmsg(
                0,
                core::tr2("Tous les graphiques ont déjà leur image.", "Every graph already has its picture."),
                48, msg(11));
            c.abortflag = QStringLiteral("O");
            return false;
        }
        c.pgpicfile[g] = setpath(s.nextmdl, e);
        s.piclist += QStringLiteral(";") + c.pgpicfile[g];
        acquisition::state().mdltxtpath = setpath(s.nextmdl, ".txt");
        return true;
    };
    bool any = false;
    // Counting down makes the first complete set met the highest one; a number with only one of
    // its two files is ignored.
    for (int m = std::min<int>(s.mdlmax, 100); m >= 0 && !any; --m) {
        if (!QFileInfo::exists(setpath(m, e)) || !QFileInfo::exists(setpath(m, ".txt"))) continue;
        any = true;
        s.nextmdl = int16_t(m + 1);
        if (s.nextmdl > 100) core::showmsg(0, msg(1054), 64, QStringLiteral("information"));
        if (!reuse) {
            if (!recordnew()) return;
        } else if (number < 0) {
            c.pgpicfile[c.curgraph] = setpath(m, e);
            acquisition::state().mdltxtpath = setpath(m, ".txt");
        }
    }
    // The first image of an empty folder takes the caller's number, paths included.
    if (!any && !reuse && !recordnew()) return;
    if (reuse && number >= 0) {
        c.pgpicfile[c.curgraph] = setpath(number, e);
        acquisition::state().mdltxtpath = setpath(number, ".txt");
    }
    // After a new picture this is -1. fractales then proposes -1, which on reuse selects the
    // highest set unless the dialog changes it.
    s.lastmdl = number;
}

// --- the image ---------------------------------------------------------------

double fractcoord(int16_t k, double lo, double hi, int16_t size) {
    // k comes first so that the whole product is computed in double. With lo = -2, hi = 1 and size
    // 300, k = 100 gives -1. When hi is negative the count runs down from hi instead: lo = -2, hi
    // = -1, size 200 and k = 50 give -1.25.
    const double step = k * (hi - lo) / size;
    return hi >= 0 ? lo + step : hi - step;
}

void fractreset() {
    core::state().modid = QStringLiteral("trelvan");
}

int16_t colourcode() {
    // Full colour is tested first, so the standard colour option has an effect only when full
    // colour is off.
    if (fullcolouron()) return 1;
    return standardcolours() ? 0 : 2;
}

void debugsession(int16_t level) {
    State& s = state();
    // A level that is already open, or lower, is ignored, so repeated runs at the same level do
    // not open the log again.
    if (level <= s.debuglevel) return;
    s.debuglevel = level;
    core::state().dbgmdlno = QString::number(level);
    // The fractal debug log of this level, appended to.
    core::opnfn(3, QString());
    if (core::state().debugswitch)
        core::traceprint(3, QStringLiteral("session de debuggage ouverte le ") +
                                QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) +
                                QStringLiteral(" : ") +
                                QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

void fractloop(int32_t count, double xmin, double xmax, double ymin, double ymax, double cx, double cy,
               int16_t depth, int16_t flags) {
    core::State& c = core::state();
    State& s = state();
    acquisition::State& a = acquisition::state();
    // The colours count as not in memory until the last column is done. Both early returns below
    // leave this "n", so a half-filled table is not taken for a picture.
    s.colmemory = QStringLiteral("n");
    const int16_t width = c.scrwidth, height = c.scrheight, g = c.curgraph;
    // Slots are numbered from 0, so g + 2 slots cover the current graph's slot g and the one after
    // it.
    widencolours(int16_t(g + 2), width, height);
    const int16_t printflag = flags == 2 ? 1 : 0;
    int32_t total = count, counter = 0;
    const bool slow = c.slowpc == 1;
    if (slow) curves::waitopen(count, 0);
    const bool julia = s.fractkind == QLatin1String("julia");
    pivrelaa::trelvan& num = core::trelvanobj();
    const core::DorvikExports& lib = core::dorvik();
    const float fx0 = float(xmin), fx1 = float(xmax), fy0 = float(ymin), fy1 = float(ymax);
    for (int16_t i = 0; i <= width; ++i) {
        // The computation runs inside this call, so pending events are handled once per column;
        // without this a click to cancel would not be noticed before the end.
        QCoreApplication::processEvents();
        const int16_t r = lib.askpdu(i, width);
        // A zero from askpdu stops the run only in the slow mode, which is also the only one that
        // opened the wait display and has to close it.
        if (lastanswer() == QLatin1String("annul") || (r == 0 && slow) ||
            a.noprogmodal == QLatin1String("o")) {
            if (slow) curves::waitclose(count);
            core::finmodule();
            c.abortflag = QStringLiteral("O");
            return;
        }
        const double x = fractcoord(i, xmin, xmax, width);
        for (int16_t j = 0; j <= height; ++j) {
            ++counter;
            if (!slow) {
                int16_t curve = 0;
                acquisition::ifprgri(total, counter, counter, curve);
            }
            const double y = fractcoord(j, ymin, ymax, height);
            float magnitude = 0;
            int16_t stop = 0, d = depth;
            int32_t colour;
            // The two types swap roles in mdlring3: for mandel the point is the constant and the
            // start is 0, 0; for julia cx, cy is the constant for the whole picture and the point
            // is the start.
            if (!julia) {
                const int16_t reached = num.mdlring3(d, x, y, 0, 0, magnitude, stop);
                colour = lib.mandelcol(depth, width, height, reached, fx0, fx1, fy0, fy1, i, j, printflag, 0);
            } else {
                const int16_t reached = num.mdlring3(d, cx, cy, x, y, magnitude, stop);
                colour = std::abs(lib.juliacol(depth, width, height, reached, magnitude, fx0, fx1, fy0, fy1,
                                               i, j, printflag, 0));
            }
            // The table is addressed by row and then column, so j comes before i although i is the
            // outer loop.
            fractcolours(g, j, i) = colour;
        }
        if (core::isswitch(1)) return;
    }
    s.pgmemimage[g] = QStringLiteral("o");
    s.colmemory = QStringLiteral("o");
    if (layouts::state().imagedrawn == QLatin1String("o")) layouts::state().imagedrawn.clear();
}

// Mode 1 computes at once with the given limits and the stored reference point, while other modes
// show the dialog first, 2 preset for intervals and 3 for julia. The four limits are references:
// the dialog's values go back to the caller, even if the run is stopped later.
void progsuit5(double& x1, double& x2, double& y1, double& y2, int16_t mode) {
    core::State& c = core::state();
    State& s = state();
    auto& a = model::dataset();
    c.modid = QStringLiteral("progsuit5");
    std::array<double, 8> fo{};
    // -1 stands for no type chosen; mode 1 never replaces it, and the type is then deduced from
    // the reference point below.
    fo[0] = -1;
    const int16_t compress = compressed() ? 1 : 0;
    services::setimgext();
    // The library file is required only when it is to draw the bitmap; a picture computed in the
    // program goes on without this check.
    if (!QFileInfo::exists(kernelpath()) && !inprogram()) {
        core::showmsg(0, msg(1102).replace(QStringLiteral("pivrelb.dll"), QFileInfo(kernelpath()).fileName()),
                      16, msg(11));
        c.abortflag = QStringLiteral("O");
        return;
    }
    if (a.fractenv.isEmpty()) a.fractenv = envBitmap;
    if (s.fractdepth == 0) s.fractdepth = 200;
    const int16_t flags = s.fractprint == QLatin1String("o") ? 2 : 0;
    const int16_t grid = s.fractgrid == QLatin1String("o") ? 1 : 0;
    if (!QFileInfo(c.tempdir).isDir()) QDir().mkpath(c.tempdir);
    debugsession(0);
    s.dlllang = messages::ascval(c.lang);
    const int16_t width = c.scrwidth, height = c.scrheight;
    s.progwidth = width;
    // Both loops include their end value, hence the + 1: 640 by 480 gives 641 * 481 = 308321
    // points.
    const int32_t count = int32_t(width + 1) * (height + 1);
    if (mode != 1) {
        const int16_t mandelpre = mode == 2, juliapre = mode == 3;
        // The dialog's depth travels in one byte.
        const int16_t proposed =
            mode == 3 && s.dbrelaunch != QLatin1String("o") ? 0 : std::min<int16_t>(s.fractdepth, 255);
        int16_t depth = proposed;
        const int16_t r = fboxf(s.dlllang, mandelpre, juliapre, s.refx, s.refy, x1, x2, y1, y2, fo, depth);
        if (r == 0) {
            fractreset();
            return;
        }
        if (r == 1) {
            x1 = fo[1], x2 = fo[2], y1 = fo[3], y2 = fo[4];
        } else if (r == 2) {
            x1 = -1.75, x2 = 1.75, y1 = -1.75, y2 = 1.75;
        }
        // A depth handed back unchanged is not stored, because it may be the shortened one: with a
        // depth of 1000 the dialog shows 255, and leaving it there keeps 1000. Entering 100 does
        // store 100, and 0 changes nothing.
        if (depth != 0 && !(depth == proposed && proposed != 0)) s.fractdepth = depth;
    }
    const int type = int(std::nearbyint(fo[0]));
    if (type == -1)
        s.fractkind =
            mode == 3 || s.refx != 0 || s.refy != 0 ? QStringLiteral("julia") : QStringLiteral("mandel");
    else
        s.fractkind = type == 1 ? QStringLiteral("julia") : QStringLiteral("mandel");
    const bool julia = s.fractkind == QLatin1String("julia");
    double cx = 0, cy = 0;
    if (julia) {
        cx = mode == 1 ? s.refx : fo[5];
        cy = mode == 1 ? s.refy : fo[6];
    }
    // This must precede colourcode, which reads choice8bit: any depth above 256 then yields
    // palette 1.
    if (s.fractdepth > 256) c.choice8bit = QStringLiteral("o");
    int16_t palette = colourcode();
    if (s.dbrelaunch == QLatin1String("o")) {
        // Rebuilds the recorded palette in the same codes colourcode uses: no colour count gives
        // 1, a count with a positive colsep gives 2, and a count alone gives 0. The user is asked
        // only when it differs from the present options.
        int16_t recorded = s.colcount <= 0 ? 1 : 0;
        if (recorded == 0 && s.colsep > 0) recorded = 2;
        if (recorded != palette && core::showmsg(1, msg(1158), 36, msg(102)) == rt::btnYes)
            palette = recorded;
    }
    // The limits may arrive in either order; from here on the sorted pair is used, while the
    // caller's variables keep their order.
    const double xmin = std::min(x1, x2), xmax = std::max(x1, x2);
    const double ymin = std::min(y1, y2), ymax = std::max(y1, y2);
    c.xmin = float(xmin), c.xmax = float(xmax), c.ymin = float(ymin), c.ymax = float(ymax);
    s.imgxmin = xmin, s.imgxmax = xmax, s.imgymin = ymin, s.imgymax = ymax;
    // A mandel run stores 0, 0 here. That matters for mode 1, which takes any non-zero reference
    // point as a sign of julia.
    s.refx = cx, s.refy = cy;
    const QDateTime t0 = QDateTime::currentDateTime();
    const bool here = inprogram();
    if (here) {
        fractloop(count, xmin, xmax, ymin, ymax, cx, cy, s.fractdepth, flags);
        if (core::isswitch(1)) return;
    } else {
        curves::waitopen(count, 0);
        // The order counts: nextmdl starts at 0 for an empty folder, mdltidy closes gaps and sets
        // mdlmax, and only then can mdlnumber take the next number. modid is still "progsuit5", so
        // a new set is reserved rather than an old one reused.
        s.nextmdl = 0;
        mdltidy();
        int16_t fresh = -1;
        mdlnumber(fresh);
        if (core::isswitch(1)) {
            curves::waitclose(count);
            return;
        }
        BitmapJob job;
        job.width = width, job.height = height, job.depth = s.fractdepth, job.lang = s.dlllang;
        job.imageno = s.nextmdl, job.julia = julia ? 1 : 0;
        job.xmin = xmin, job.xmax = xmax, job.ymin = ymin, job.ymax = ymax, job.refx = cx, job.refy = cy;
        job.grid = grid, job.tobmc = 1, job.compress = compress, job.palette = palette, job.flags = flags;
        const int16_t r = memobmp(job);
        // 0 is the user's stop: nothing was saved, the run ends as a stop does.
        if (r == 0 || r >= 10) {
            fractreset();
            curves::waitclose(count);
            core::finmodule();
            // With a result of 10 or more the abort flag is held back while plotending is "o"; a
            // stop by the user sets it in either case.
            if (r == 0 || s.plotending != QLatin1String("o")) c.abortflag = QStringLiteral("O");
            return;
        }
    }
    const QDateTime t1 = QDateTime::currentDateTime();
    if (!here) curves::waitclose(count);
    if (here) core::showmsg(0, msg(1050) + hms(t0.secsTo(t1)) + msg(1051), 64, QStringLiteral("information"));
    // "o1" says the picture is in the colour table and "o2" that it is in a file. It is set before
    // heldforplot, which copies it.
    c.picsource = here && s.colmemory == QLatin1String("o") ? QStringLiteral("o1") : QStringLiteral("o2");
    // A picture is ready only once it exists.
    if (here || QFileInfo::exists(setpath(s.nextmdl, ext()))) heldforplot();
    // The graph window gets the same sorted limits, depth and reference point that the picture was
    // computed with.
    graphwin::State& w = graphwin::state();
    w.fracdepth = s.fractdepth;
    w.fracxmin = xmin, w.fracxmax = xmax, w.fracymin = ymin, w.fracymax = ymax, w.fracrefx = cx,
    w.fracrefy = cy;
}

} // namespace series
