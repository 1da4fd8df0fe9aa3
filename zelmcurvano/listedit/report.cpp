/*
 * Sets up target 11 as a text surface, breaks long reports into pages and pads curve names. There
 * are two setups, listsurfinit and graphtextinit, and both hide the command button and the picture
 * element and clear the target. graphtextinit also calls listfont, which stores the font size that
 * pagelines divides by, so a page size is worth computing only after the font is applied.
 * pagepause works on the caller's running line count: its result is the new count, and 0 means
 * that the user stopped.
 */
#include "zelmcurvano/listedit/report.h"

#include "forms/form.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/listedit/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/services/colours.h"
#include "zelmcurvano/services/services.h"

#include <QPushButton>
#include <cmath>

namespace listedit {

namespace {
// The graph window's command button goes out of the way of the report.
void hidebutton() {
    if (forms::Form* def = messages::defaultWindow(1))
        def->setProp(QStringLiteral("commande1"), QStringLiteral("Visible"), false);
}

void hideelement() {
    output::drawelem().curtarget(0);
    output::drawelem().ivisible(false, 0);
}
} // namespace

void consolebuttons(bool print, bool cancel) {
    State& s = state();
    // The wishes are stored even when console window 3 is not loaded; only setting the live
    // buttons needs the window.
    s.printenabled = print;
    s.cancelenabled = cancel;
    if (forms::Form* w = messages::existingWindow(3)) {
        if (auto* b = w->findChild<QPushButton*>(QStringLiteral("Commande4"))) b->setEnabled(print);
        if (auto* b = w->findChild<QPushButton*>(QStringLiteral("Commande2"))) b->setEnabled(cancel);
    }
}

int16_t pagepause(int16_t& linecount, int16_t& pagesize, const QString& heading) {
    // A count equal to the page size still fits: 20 of 20 comes back unchanged, 21 pauses.
    if (linecount <= pagesize) return linecount;
    auto& m = messages::state();
    const bool printasked = m.printreq == QLatin1String("o");
    messages::resetf3();
    consolebuttons(!printasked, false);
    m.msgtext = messages::addmsg(1, QStringLiteral("appuyez sur enter/click on enter"));
    m.f3showcancel = QStringLiteral("N");
    m.f3showanswer = QStringLiteral("N");
    m.f3showclose = QStringLiteral("O");
    m.needanswer = QStringLiteral("n");
    messages::f3turn();
    // Done before the stop is tested, so the buttons are enabled again on both ways out.
    consolebuttons(true, true);
    if (core::state().abortflag == QLatin1String("O")) {
        services::finimg();
        return 0;
    }
    m.keptanswer = m.answer;
    output::drz_cls(11, 0);
    output::drz_print(11, 0, QString(20, QLatin1Char(' ')) + heading, 0, 0);
    if (!heading.isEmpty()) output::drz_print(11, 0, QString(), 0, 0);
    return 1;
}

void listsurfinit() {
    graphwin::state().graphresize = QStringLiteral("o"); // textwinflag
    hidebutton();
    messages::state().f3showprint = QStringLiteral("O");
    output::drz_scalewidth(11, 0, 80);
    output::drz_scaleheight(11, 0, 30);
    output::drz_scalemode(11, 0, 4);
    state().listcontext.clear();
    output::drz_cls(11, 0);
    hideelement();
}

void listfont() {
    services::applyfont(1, 1);
    const float size = core::state().fontrec1.size;
    // A size of 0 or less becomes 8, which keeps the divisor in pagelines above zero.
    state().curfontsize = size > 0 ? size : 8;
}

void graphtextinit() {
    graphwin::state().graphresize = QStringLiteral("o"); // textwinflag
    hidebutton();
    output::drz_scalemode(11, 0, 1);
    hideelement();
    output::drz_autoredraw(11, 0, -1);
    listfont();
    output::drz_cls(11, 0);
}

// Rounds down twice, first to rows of an 8-point font and then to lines of the real font. For n =
// 20, 768 pixels and 10 points: 20 * 768 / 640 = 24 rows, then 24 * 8 / 10 = 19.2, so 19 lines. n
// itself is not changed.
int16_t pagelines(int16_t& n) {
    // 32 bits: the 16-bit product overflowed above 1638 pixels for n = 20.
    const int32_t rows =
        static_cast<int32_t>(std::floor(double(int32_t(n) * core::state().scrheight) / 640.0));
    const float font = state().curfontsize > 0 ? state().curfontsize : 8;
    return static_cast<int16_t>(std::floor(double(rows) * 8.0 / double(font)));
}

void padlabel(int16_t& curve) {
    auto& labels = state().curvelabels;
    if (curve < 0 || static_cast<size_t>(curve) >= labels.size()) return;
    QString& name = labels[static_cast<size_t>(curve)];
    // leftJustified fills up to the given total width, so a name of 10 characters gets 20 dots and
    // one of 11 gets 9.
    if (name.size() < 11)
        name = name.leftJustified(30, QLatin1Char('.'));
    else if (name.size() <= 20)
        name = name.leftJustified(20, QLatin1Char('.'));
}

} // namespace listedit
