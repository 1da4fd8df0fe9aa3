/*
 * Runs window 5, whose content depends on core::state().modid: a print preview, a database listing
 * or calculation results. Loading goes through formLoad, which captions the window with initf5 and
 * then lets formResize act. The buttons close the window, print, or choose a line, and they pass
 * their results on through output::state() (prevclosed, dbmdlline) rather than by return values.
 * Runtime errors while resizing or printing end in a question, and any answer but Yes aborts the
 * command.
 */
#include "zelmcurvano/services/viewer.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/messages/formsizes.h"
#include "zelmcurvano/messages/layout.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/background.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/plothooks.h"
#include "zelmcurvano/output/preview.h"
#include "zelmcurvano/output/printsel.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/output/wrappers.h"
#include "zelmcurvano/services/printfin.h"

#include "runtime/vbstr.h"
#include <QPlainTextEdit>
#include <QPushButton>

namespace services {

using namespace messages;
using core::crlf;
using core::msg;

namespace {

using rt::is;

// Pixels to twips, so that sizes read from Qt can be combined with the twip margins used in
// formResize. With twipsx at 15, 800 pixels give 12000.
int twips(int px) {
    return px * output::state().twipsx;
}

} // namespace

ViewerWindow::ViewerWindow() : forms::Form(QStringLiteral("Feuille5")) {
    // The design size is in twips at 15 to the pixel: 9480 by 5970 becomes 632 by 398 pixels.
    resize(9480 / 15, 5970 / 15);
    setWindowTitle(QStringLiteral("Curvano : aide et informations techniques"));
    Texte1 = add<QPlainTextEdit>(QStringLiteral("Texte1"), 0, 0, 7455, 3975);
    Image1 = add<forms::PictureBox>(QStringLiteral("Image1"), 120, 240, 6855, 2655);
    Commande3 = add<QPushButton>(QStringLiteral("Commande3"), 2640, 5280, 1335, 495);
    commande1 = add<QPushButton>(QStringLiteral("commande1"), 4200, 5280, 1215, 495);
    commande2 = add<QPushButton>(QStringLiteral("commande2"), 5640, 5280, 1695, 495);
    Commande3->setText(QStringLiteral("selectionner"));
    commande1->setText(QStringLiteral("fermer"));
    commande2->setText(QStringLiteral("copier/imprimer"));
    connect(commande1, &QPushButton::clicked, this, &ViewerWindow::closeclick);
    connect(commande2, &QPushButton::clicked, this, &ViewerWindow::printclick);
    connect(Commande3, &QPushButton::clicked, this, &ViewerWindow::selectclick);
    // Paints only for a polar or surface graph without a background picture, and only when the
    // output mode is above 1. The background colour and the surface come before the curves, which
    // would otherwise be covered. Each hook is tested first because a module may not have
    // installed it.
    Image1->onPaint = [](forms::PictureBox&) {
        auto& o = output::state();
        if (output::calcoutmode(false) <= 1) return;
        const int16_t g = is(o.plotmode, "pictur") ? 0 : core::state().curgraph;
        if ((is(o.optpolar, "O") || is(o.optsurface, "O")) && !is(o.optbackpic, "O")) {
            auto& h = output::plothooks();
            if (h.fondcolp) h.fondcolp(1);
            if (h.surfpoly) h.surfpoly(g, 1);
            output::drz_forecolor(51, 0, 0);
            if (h.redraw) h.redraw(g);
            output::drz_forecolor(51, 0, 0);
            if (h.lastlin) h.lastlin(g);
            if (h.comlines) h.comlines(g);
        }
    };
}

// Must run before the form counts as loaded: after that it returns at once, and a changed language
// or modid no longer reaches the texts.
void initf5(ViewerWindow& w) {
    if (state().formstate[5] == QLatin1String("loaded")) return;
    // The layout scales the window from its recorded design size: without
    // it the window was laid out at 0 x 1 pixels.
    inifdim(5);
    const bool fr = core::french();
    QString caption = msg(929);
    w.commande1->setText(fr ? QStringLiteral("fermer") : QStringLiteral("close"));
    w.commande2->setText(fr ? QStringLiteral("imprimer") : QStringLiteral("print"));
    w.Commande3->setText(fr ? QStringLiteral("sélectionner") : QStringLiteral("select"));
    w.commande1->setVisible(true);
    w.commande2->setVisible(true);
    const QString& modid = core::state().modid;
    // The preview leaves early, so layoutform is not run for it. It clears the chosen line and
    // sets prevclosed to 0, which closeclick later turns to -1.
    if (is(modid, "apersu")) {
        w.setWindowTitle(caption + (fr ? QStringLiteral(" : aperçu avant impression")
                                       : QStringLiteral(" : print preview")));
        output::state().dbmdlline = 0;
        output::state().prevclosed = 0;
        return;
    }
    // The database name is joined straight to the caption, while the results text brings its own
    // colon. Any other modid keeps the bare caption of message 929.
    if (is(modid, "dbmdl"))
        caption += fr ? QStringLiteral("Base de données BMC") : QStringLiteral("BMC database");
    else if (is(modid, "statistic3"))
        caption += fr ? QStringLiteral(" : résultats des calculs de désaisonalisation")
                      : QStringLiteral(" : results of deseasoning calculation");
    w.setWindowTitle(caption);
    layoutform(w, 0);
}

// The -1 mark comes after initf5, so resize events raised during the initial layout are neither
// counted nor acted on.
void ViewerWindow::formLoad() {
    initf5(*this);
    setFormup(this, -1);
    formloaded(5, 0);
}

bool ViewerWindow::formQueryUnload(int mode) {
    closeprotocol(*this, 5, mode);
    return false;
}

// The first event after loading is only counted; rearranging starts with the second. Previews, the
// "trelvan" activity and a window placed at 45000 twips or lower keep their arrangement.
void ViewerWindow::formResize() {
    if (formup(this) != -1) return;
    ++resizes;
    try {
        output::drz_scalemode(5, 0, 1);
        const QString& modid = core::state().modid;
        if (is(modid, "trelvan") || is(modid, "apersu") || resizes < 2 || twips(y()) >= 45000) return;
        // A frame of 800 by 600 pixels at 15 twips gives W 12000 and H 9000: the text box is 10800
        // wide and 8550 high, and the buttons start at 10950, leaving 200 twips at the right edge.
        const int W = twips(frameGeometry().width()), H = twips(frameGeometry().height());
        place(Texte1, 10, 10, W - 1200, int(0.95 * H));
        // The narrow button holds six letters, so "sélectionner" becomes "sélect.". Cutting again
        // on the next resize gives the same text.
        QString sel = Commande3->text().left(6);
        if (core::french()) sel += '.';
        Commande3->setText(sel);
        place(commande1, W - 1050, H - 1500, 850, 250);
        place(commande2, W - 1050, H - 1000, 850, 250);
        place(Commande3, W - 1050, H - 2000, 850, 250);
    } catch (const rt::Error& e) {
        core::seterrwhere();
        if (core::showmsg(1, e.description() + core::state().errwhere + msg(698), 20, msg(37)) !=
            rt::btnYes) {
            core::state().abortflag = QStringLiteral("O");
            core::finmodule();
        }
    }
}

// Only global state is used after unloadform; keep it so, since the window has been given up by
// then.
void ViewerWindow::closeclick() {
    output::state().prevclosed = -1;
    int16_t n = 5;
    hideForm();
    unloadform(n);
    core::state().cmdcount += 1;
}

// With the preview option on, the graph is drawn again for the printer and the method returns
// without counting a command. Otherwise text is printed: the selection if there is one, else the
// chosen pages. The selection travels through the clipboard, so the clipboard's earlier content is
// replaced.
void ViewerWindow::printclick() {
    auto& o = output::state();
    if (is(o.optpreview, "o")) {
        commande2->setEnabled(false);
        output::releasedcs();
        output::apersu();
        output::prnenddoc();
        return;
    }
    o.layoutoff = QStringLiteral("o");
    output::clipsettext(Texte1->textCursor().selectedText());
    const QString sel = output::clipgettext();
    try {
        output::prnsetup();
        // Pages count from 1, and entry 0 of viewpages is not printed. An end before the start
        // prints the start page alone. With a last page of 4 and a start of 9, "to" becomes 4, the
        // loop adds nothing and only the closing text is printed.
        const int from = std::max<int>(1, output::prndlgobj().frompage);
        const int last = static_cast<int>(o.viewpages.size()) - 1;
        const int to = std::min<int>(last, std::max<int>(from, output::prndlgobj().topage));
        o.layoutoff = QStringLiteral("n");
        QString text = sel;
        if (text.isEmpty())
            for (int p = from; p <= to; ++p) text += o.viewpages[p];
        text += crlf.repeated(10) + QStringLiteral("fin. ");
        // A copy count of zero or less still prints once, and each copy is ended as its own
        // document.
        for (int k = 0; k < std::max<int16_t>(1, o.copies); ++k) {
            // Line by line, so that every line end starts a new printed line.
            for (const QString& line : text.split(crlf)) output::prnprint(line, 0, 0);
            output::prnenddoc();
        }
    } catch (const rt::Error& e) {
        core::seterrwhere();
        if (core::showmsg(1, e.description() + core::state().errwhere + msg(698), 20, msg(37)) !=
            rt::btnYes) {
            core::state().abortflag = QStringLiteral("O");
            core::finmodule();
            return;
        }
    }
    if (!sel.isEmpty()) core::showmsg(0, msg(403), 32, QStringLiteral("confirmation"));
    core::state().cmdcount += 1;
}

// Asks until a number from 1 to dbmdlcount is given. Switch 3 is tested before the answer and
// leaves dbmdlline as it was. A wrong or empty answer asks whether to try again, and anything but
// Yes cancels the run.
void ViewerWindow::selectclick() {
    auto& o = output::state();
    for (;;) {
        QString a = inputdlg(msg(1149), msg(1150), QString::number(o.dbmdlcount), 0, 0);
        if (core::isswitch(3)) return;
        if (!a.isEmpty()) {
            if (core::checknum(a, 1, o.dbmdlcount) == QLatin1String("ok")) {
                o.dbmdlline = static_cast<int16_t>(a.toInt());
                return;
            }
            if (core::showmsg(1, msg(337), 36, msg(98)) != rt::btnYes) {
                core::annulrun();
                return;
            }
        } else if (core::showmsg(1, msg(118) + crlf + msg(97), 36, msg(99)) != rt::btnYes) {
            core::annulrun();
            return;
        }
    }
}

// Hands over a factory, so no widget is built at registration.
void registerViewer() {
    registerWindow(5, [] { return new ViewerWindow; });
}

} // namespace services
