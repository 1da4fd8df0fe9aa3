/*
 * Turns key presses over a graph into text drawn on it, a recorded measurement or a printed
 * window. image_keypress hands its key to keybody, which converts the last mouse position to data
 * coordinates with the scales of the current graph and draws through the output functions.
 * generic_keypress deals with P alone and prints with the drawing element hidden. A Feigenbaum
 * recording spans several presses, so its progress lives in the window state: feigenrec stays "o"
 * from F until a key other than 1, 2 or 3.
 */
#include "zelmcurvano/graphwin/keys.h"

#include "forms/form.h"
#include "runtime/errors.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workfiles.h"
#include "zelmcurvano/curves/curident.h"
#include "zelmcurvano/graphwin/handlers.h"
#include "zelmcurvano/graphwin/print.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/scales/state.h"

#include <QDateTime>
#include <QWidget>
#include <cmath>

namespace graphwin {
namespace {

QString upper(int16_t key) {
    return key > 0 ? QString(QChar(key)).toUpper() : QString();
}
void closefeigen() {
    auto& c = core::state();
    core::closefile(c.worktable[1][2]);
    c.worktable[2][2] = 0;
}
QString nowtext() {
    // The clock is read once and both parts come from that reading, so date and time cannot fall
    // on different sides of midnight.
    const QDateTime t = serieshooks().now ? serieshooks().now() : QDateTime::currentDateTime();
    return t.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ") +
           t.toString(QStringLiteral("HH:mm:ss"));
}

void keybody(int16_t key) {
    auto& w = state();
    auto& c = core::state();
    const auto& o = output::state();
    const auto& s = scales::state();
    const auto& L = layouts::state();
    const int16_t g = c.curgraph;
    // The mouse's label x, worked out only for the keys that read it: a key
    // pressed over a page without a graph (no scale yet) does nothing.
    auto labelx = [&] {
        return (rt::Div(w.mousex - L.posh, s.pgex[g]) - s.xshift) * std::pow(10.0, -L.xlabexp);
    };
    const QString k = upper(key);
    if (w.optfeigen == QLatin1String("1")) {
        // A recording starts only while feigenrec is empty. The return keeps this same F from
        // reaching the test below, where it would count as a stray key and cancel the recording
        // just begun.
        if (w.feigenrec.isEmpty() && k == QLatin1String("F")) {
            w.feigenrec = QStringLiteral("o");
            w.feigvals = {};
            keeplayoutname([] { core::opnfn(2, QString()); });
            core::showmsg(0, core::msg(1036) + QStringLiteral(" : ") + c.fabafile, 64,
                          QStringLiteral("information"));
            return;
        }
        if (w.feigenrec == QLatin1String("o")) {
            if (k == QLatin1String("1")) {
                w.feigvals[1] = float(labelx());
            } else if (k == QLatin1String("2")) {
                w.feigvals[2] = float(labelx());
            } else if (k == QLatin1String("3")) {
                w.feigvals[3] = float(labelx());
                // Ratio of successive gaps between the points: values 1, 5 and 6 give (5 - 1) / (6
                // - 5) = 4. The floats are widened first, so the subtraction is done in double.
                const double d =
                    rt::Div(double(w.feigvals[2]) - w.feigvals[1], double(w.feigvals[3]) - w.feigvals[2]);
                const QString line = nowtext() + QStringLiteral(" - data file : ") + c.curfile +
                                     QStringLiteral(" - value 1 =") + rt::CStrSingle(w.feigvals[1]) +
                                     QStringLiteral(" : value 2 =") + rt::CStrSingle(w.feigvals[2]) +
                                     QStringLiteral(" : value 3 =") + rt::CStrSingle(w.feigvals[3]) +
                                     QStringLiteral(" : constante Faigenbaum =") +
                                     rt::Format(d, QStringLiteral("0.######"));
                keeplayoutname([&] { core::traceprint(2, line); });
                closefeigen();
            } else {
                // Any other key, N and O included, gives the recording up. There is no return, so
                // N or O then still does its own work below.
                w.feigenrec.clear();
                core::showmsg(0, core::msg(1037), 64, QStringLiteral("information"));
                closefeigen();
            }
        }
    }
    if (key == 78 || key == 110) {
        // Screen y grows downwards, hence the minus sign: with pve 400, pgey 50 and epsilon 0, a
        // mouse at y 300 gives 100 / 50 = 2.
        const double yv = rt::Div(-(w.mousey - o.pve), o.pgey[g]) - s.epsilon;
        // The curves hold data values: the label x times its power of ten.
        const double xdata = labelx() * std::pow(10.0, L.xlabexp);
        const QString name = rt::Trim(curves::curident(float(xdata), float(yv)));
        if (name.isEmpty()) return;
        if (name == QStringLiteral("non identifié") || name == QLatin1String("not identified")) {
            // The notice goes to a fixed place near the lower right corner, not to the mouse, and
            // its text is kept per graph for the O key to draw again in grey.
            output::drz_currenty(191, g, float(c.scrheight * 0.95), 0, 0);
            output::drz_currentx(191, g, float(c.scrwidth * 0.9), 0, 0);
            output::drz_forecolor(191, g, 0xFFFFFF);
            output::drz_fontbold(191, g, -1);
            w.lastident[g] = name;
            output::drz_print(191, g, name, 0, 0);
            output::drz_fontbold(191, g, 0);
        } else {
            const float cols = L.colperpix; // colsperpx
            output::drz_currenty(191, g, w.mousey, 0, 0);
            // A name too long for the room right of the mouse starts to its left instead, one
            // character taking 1 / cols pixels. With a width of 800, cols 0.125 and 10 characters,
            // the limit is 90 columns: a mouse at 760 (95 columns) moves the text to 760 - 80 =
            // 680, while one at 700 leaves it at 700.
            const float n = float(name.size());
            const float x = float(c.scrwidth) * cols - n < w.mousex * cols ? w.mousex - n / cols : w.mousex;
            output::drz_currentx(191, g, x, 0, 0);
            output::drz_print(191, g, name, 0, 0);
        }
    }
    if (key == 79 || key == 111) {
        output::drz_currenty(191, g, float(c.scrheight * 0.95), 0, 0);
        output::drz_currentx(191, g, float(c.scrwidth * 0.9), 0, 0);
        output::drz_forecolor(191, g, 0xC0C0C0);
        output::drz_fontbold(191, g, -1);
        output::drz_print(191, g, w.lastident[g], 0, 0);
        output::drz_fontbold(191, g, 0);
    }
}

} // namespace

void image_keypress(int16_t& key) {
    try {
        keybody(key);
    } catch (const rt::Error& e) {
        auto& c = core::state();
        core::seterrwhere();
        const QString q = e.description() + c.errwhere + QStringLiteral(". ") + core::msg(257);
        // Only Yes lets the program go on after an error; any other answer raises cmdcount, sets
        // abortflag and calls finmodule.
        if (core::showmsg(1, q, 4 + 32, core::msg(98)) != rt::btnYes) {
            c.cmdcount += 1;
            c.abortflag = QStringLiteral("O");
            output::drz_mousepointer(0, 0, 0);
            core::finmodule();
        }
    }
}

void generic_keypress(int16_t& key) {
    if (upper(key) != QLatin1String("P")) return;
    auto& el = output::drawelem();
    const QString mode = output::state().printkeymode; // keymode
    const int16_t g = core::state().curgraph;
    try {
        if (mode == QLatin1String("ena")) {
            el.curtarget(0);
            // Visibility is read before anything is hidden, so restore shows again only what was
            // showing, and an element or button already hidden stays hidden.
            const bool shown = el.visible();
            if (shown) el.ivisible(false, 0);
            // The window is printed as it stands: its button is no part of it.
            forms::Form* w = messages::defaultWindow(1);
            QWidget* button = w ? w->find<QWidget>(QStringLiteral("commande1")) : nullptr;
            const bool buttonshown = button && !button->isHidden();
            if (buttonshown) button->hide();
            const auto restore = [&] {
                if (buttonshown) button->show();
                if (shown) el.ivisible(true, 0);
            };
            try {
                printwindow(1, 0);
            } catch (...) {
                restore();
                // Rethrown once the window is whole again, so the outer handler can report it.
                throw;
            }
            restore();
        } else {
            el.curtarget(g);
            if (mode == QLatin1String("en1")) {
                const bool shown = el.visible();
                el.ivisible(false, 0);
                printwindow(19, g);
                if (shown) el.ivisible(true, 0);
            }
        }
    } catch (const rt::Error& e) {
        core::seterrwhere();
        core::showmsg(0, core::msg(1450) + QStringLiteral(" : ") + e.description(), 16, core::msg(98));
    }
}

} // namespace graphwin
