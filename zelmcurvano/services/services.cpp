/*
 * Gathers small commands and helpers that work mostly through two shared records, core::state()
 * and the services state(), rather than through return values. A command that is given up raises
 * cmdcount, and the question commands loop until they get a valid answer or the user declines to
 * try again. The weight lookup keeps a cursor between calls, so its speed depends on points being
 * asked for in increasing abscissa. Work passed to the companion library goes through
 * core::dorvik(), and its errors are caught here and shown as messages.
 */
#include "zelmcurvano/services/services.h"

#include "runtime/errors.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/language.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/settings.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/typedvalue.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/messages/toolbar.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/services/choosers.h"
#include "zelmcurvano/services/state.h"

#include "forms/form.h"
#include "forms/twips.h"
#include "runtime/vbmath.h"

#include <QApplication>
#include <QBitmap>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace services {

using namespace core;

void screenres() {
    core::State& s = core::state();
    s.twipsx = static_cast<int16_t>(forms::twipsPerPixelX());
    s.twipsy = static_cast<int16_t>(forms::twipsPerPixelY());
    // This size stands when there is no GUI application or no primary screen, so the state still
    // gets usable figures.
    QSize px(1024, 768);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()); app && app->primaryScreen())
        px = app->primaryScreen()->size();
    s.screenw = static_cast<float>(px.width());
    s.screenh = static_cast<float>(px.height());
    // In this mode the size is kept multiplied by 15: the fallback 1024 by 768 becomes 15360 by
    // 11520. The rounded scrwidth and scrheight are taken afterwards and so follow the same scale.
    if (s.scrshadowmode == 1) {
        s.screenw *= 15;
        s.screenh *= 15;
    }
    s.scrwidth = rt::CInt(s.screenw);
    s.scrheight = rt::CInt(s.screenh);
}

void setimgext() {
    core::State& s = core::state();
    s.imgext = s.imgextset.isEmpty() ? QStringLiteral(".bmc") : QStringLiteral(".") + s.imgextset;
}

// Closes the files, counts the command and puts the picture element back on the default target,
// visible. f7open guards the unloading of form 110, so a second call does not unload it again.
void finimg() {
    core::State& s = core::state();
    State& win = state();
    closefile(0);
    s.cmdcount += 1;
    if (win.f7open == 1) {
        int16_t code = 110;
        messages::unloadform(code);
        win.f7open = 0;
    }
    // The target is chosen before the element is made visible, so that it is the default window's
    // element that reappears and not that of the last graph drawn.
    output::drawelem().curtarget(0);
    output::drawelem().ivisible(true, 0);
    s.filterwarn = 0;
}

// Opens the wait window and cuts out its background colour. waitshown is set only after all the
// library calls have succeeded, so a failure never leaves it claiming a window that is not there.
void waitbox(int16_t& msgno) {
    core::State& s = core::state();
    try {
        // Every system this runs on has the layered windows of the wait box.
        const int32_t h = core::dorvik().zboxz(langchar(), 0, msgno, 0xC0C0FF);
        int32_t hwnd = h, colour = 0xC0C0FF;
        int16_t alpha = 0;
        layeredwin(hwnd, alpha, colour);
        core::dorvik().initdef();
        state().waitshown = 1;
    } catch (const rt::Error& e) {
        seterrwhere();
        const QString text = e.description() + s.errwhere + msg(668);
        // Retry shows the same catalogue text in an ordinary message box and lets the work go on
        // without the animated window. Any other button counts the command, sets abortflag and
        // ends the module.
        if (showmsg(1, text, 21, msg(98)) == rt::btnRetry) {
            showmsg(0, msg(msgno), 48, msg(11));
            return;
        }
        s.cmdcount += 1;
        s.abortflag = QStringLiteral("O");
        finmodule();
    }
}

void waithide() {
    core::dorvik().imgdefhide();
    state().waitshown = 0;
}

void layeredwin(int32_t& hwnd, int16_t&, int32_t& colour) {
    // A mask of the key colour gives the colour-keyed window everywhere; a
    // translucent one would need a compositor.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // A widget without the property reads as 0, so a handle of 0 would match the first
        // ordinary window; the second test prevents that.
        if (w->property("zelmHandle").toInt() != hwnd || hwnd == 0) continue;
        w->ensurePolished();
        const QImage shot = w->grab().toImage();
        // The lowest byte is red: 0xC0C0FF gives red 255, green 192 and blue 192. Reading it as
        // 0xRRGGBB would look for another colour and leave the background in place.
        const QColor key(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
        const QImage keep = shot.createMaskFromColor(key.rgb(), Qt::MaskInColor);
        w->setMask(QBitmap::fromImage(keep));
        return;
    }
}

// Returns 0 both for a point without a weight and for a weight of 0; recno tells them apart, being
// 0 only in the first case. The abscissas are compared for exact equality, so x must be the stored
// value and not a recomputed one.
float f7rowcol(int16_t mode, int16_t curve, float x, int32_t& recno, int32_t&) {
    core::State& s = core::state();
    State& win = state();
    // No valid curve is numbered 0, so this forces the test below to see a new curve and to reset
    // the cursor.
    if (mode == 1) s.wtcurve = 0;
    if (curve != s.wtcurve) {
        s.wtcurve = curve;
        win.wtskip = 0;
    }
    recno = 0;
    if (curve < 1 || curve >= static_cast<int>(s.curvewt1.size()) ||
        curve >= static_cast<int>(s.curvewts.size()))
        return 0;
    const int32_t base = s.curvewt1[curve];
    const int32_t last = base + s.curvewts[curve] - 1;
    // Weights lie in increasing abscissa within a curve, so a scan stops at
    // the first larger abscissa and the next point resumes there; a point
    // that goes back before the cursor is looked up from the curve's start.
    for (int pass = 0; pass < 2; ++pass) {
        // Example with records 10 to 12 at abscissas 1, 2 and 5. Asking for 2 finds record 11 and
        // leaves wtskip at 1; asking for 3 stops at record 12 and leaves 2. Asking for 2 again
        // meets 5 at once, so wtskip returns to 0 and the second pass finds record 11.
        const int32_t first = base + win.wtskip;
        bool before = false;
        for (int32_t r = first; r <= last; ++r) {
            int16_t kind = 7;
            getrec(0, core::setfile_weights, 0, r, kind, QStringLiteral("r"));
            // A reference to the shared buffer that getrec fills, so its values hold only until
            // the next read.
            const WeightRec& w = s.weightbuf;
            if (w.curve > s.nbcourbes || w.curve < 1) {
                showmsg(0, msg(1137), 64, QStringLiteral("information"));
                continue;
            }
            if (w.curve != curve) continue;
            if (w.x == x) {
                s.wtfound += 1;
                recno = r;
                win.wtskip = r - base;
                return w.weight;
            }
            if (w.x > x) {
                // True only when the very first record read is already too large, which means that
                // the point may lie before the cursor. A larger abscissa met later proves that the
                // point has no weight, and no second pass is needed.
                before = r == first;
                win.wtskip = r - base;
                break;
            }
        }
        if (!before || win.wtskip == 0) break;
        win.wtskip = 0;
    }
    return 0;
}

void noop() {}

void showoptions(int16_t& mode) {
    State& win = state();
    win.optsshown = 1;
    if (mode == 1)
        output::showmodal(7, 0, 0);
    else if (forms::Form* w = messages::defaultWindow(7))
        w->showForm();
    win.optsshown = 0;
}

void logratio() {
    core::State& s = core::state();
    s.cmdword.clear();
    for (;;) {
        QString a = messages::inputdlg(msg(1378), msg(1379), QStringLiteral("1"), 0, 0);
        if (a.isEmpty()) {
            s.cmdcount += 1;
            return;
        }
        QString r;
        try {
            // A number that makes the check throw is treated like any other refused answer, so the
            // user is asked again and the command does not fail.
            r = checknum(a, 1, 5);
        } catch (const rt::Error&) { r = QStringLiteral("tobig"); }
        if (r == QLatin1String("ok")) {
            static const int16_t ratios[5] = {1000, 500, 250, 100, 50};
            const int n = static_cast<int>(typedvalue(a));
            // The index stays within the table only because checknum has limited the answer to 1
            // to 5. An answer of 3 gives 250, and logratiolow becomes 1/250, that is 0.004.
            s.logratioint = ratios[n - 1];
            s.logratiolow = 1.0f / s.logratioint;
            return;
        }
        if (showmsg(1, msg(812), 36, msg(98)) != rt::btnYes) {
            s.cmdcount += 1;
            return;
        }
    }
}

void filtermode() {
    core::State& s = core::state();
    s.cmdword.clear();
    // The question and its refusal speak the user's language throughout;
    // "u" and "i" answer in both.
    const bool fr = core::french();
    for (;;) {
        const QString a = messages::inputdlg(
            fr ? QStringLiteral(
                     "Quel est le mode de filtrage combiné à utiliser : réunion (u), intersection (i) ?")
               : QStringLiteral("Which combined filter mode is to be used : union (u), intersection (i) ?"),
            fr ? QStringLiteral("Environnement : filtrage") : QStringLiteral("Environment : filtering"),
            QString(), 0, 0);
        if (a.isEmpty()) {
            s.cmdcount += 1;
            return;
        }
        // Only the first letter counts, in either case, so "union", "U" and "u" are the same
        // answer. An empty answer has already left the loop with filtmode unchanged.
        const QString c = a.left(1).toUpper();
        if (c == QLatin1String("U")) {
            s.filtmode = QStringLiteral("union");
            return;
        }
        if (c == QLatin1String("I")) {
            s.filtmode = QStringLiteral("intersec");
            return;
        }
        if (showmsg(1,
                    fr ? QStringLiteral("réponse non valide, voulez-vous recommencer ?")
                       : QStringLiteral("invalid answer, do you want to recommence ?"),
                    36, fr ? QStringLiteral("erreur") : QStringLiteral("error")) != rt::btnYes) {
            s.cmdcount += 1;
            return;
        }
    }
}

void bmp2bmc() {
    core::State& s = core::state();
    State& win = state();
    s.modid = QStringLiteral("bmpbmc");
    // The same buffer receives the chosen path from openfile and is then read by the conversion.
    // Clearing it first keeps the end of a longer earlier content from trailing behind a shorter
    // path.
    s.rdbuf.fill(0);
    try {
        win.picchosen = core::dorvik().openfile(s.rdbuf.data(), 0);
        if (win.picchosen != 1) return;
        const bool ok = core::dorvik().convert_from_bmp(s.rdbuf.data(), 0) == 1;
        showmsg(0, msg(ok ? 1097 : 1355), ok ? 64 : 48, QStringLiteral("information"));
    } catch (const rt::Error& e) { showmsg(0, e.description(), 48, QStringLiteral("information")); }
}

void bmc2bmp() {
    core::State& s = core::state();
    State& win = state();
    s.modid = QStringLiteral("bmcbmp");
    if (win.bmcfolder.isEmpty()) win.bmcfolder = getdir(keyDataDir);
    choosefile(win.bmcfolder);
    // Remembered before the test that may leave the command, so the next call starts from the
    // folder of the current file.
    win.bmcfolder = dirpart(s.curfile);
    if (isswitch(1)) return;
    // Has to come after the choice and just before the conversion, which takes its path from wrbuf
    // and not from curfile.
    strtobuf(s.curfile);
    try {
        const bool ok = core::dorvik().convert_to_bmp(s.wrbuf.data(), 0, 0) == 1;
        showmsg(0, msg(ok ? 1097 : 1355), ok ? 64 : 48, QStringLiteral("information"));
    } catch (const rt::Error& e) { showmsg(0, e.description(), 48, QStringLiteral("information")); }
}

// Looks only for a window that already exists and returns null when it or the button is missing,
// so callers must test the result.
QPushButton* graphokbutton() {
    forms::Form* f = messages::existingWindow(1);
    const QString name = QStringLiteral("commande1");
    auto* b = f ? f->findChild<QPushButton*>(name) : nullptr;
    if (!b) return nullptr;
    // A control known to the form must be changed through setProp: set directly on the widget, the
    // form's record would still hold the old caption and visibility. A button the form does not
    // know is set directly.
    if (f->control(name)) {
        // Through the form, which keeps its own record of what it set.
        f->setProp(name, QStringLiteral("Caption"), QStringLiteral("ok"));
        f->setProp(name, QStringLiteral("Enabled"), true);
        f->setProp(name, QStringLiteral("Visible"), true);
    } else {
        b->setText(QStringLiteral("ok"));
        b->setEnabled(true);
        b->setVisible(true);
    }
    return b;
}

} // namespace services
