// The curve colour editor: each curve's colour shown with a filled box and
// changed in the library's colour dialog.
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/listedit/dialogue.h"
#include "zelmcurvano/listedit/editors.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/toolbar.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/services/colours.h"

#include <cstdlib>

namespace listedit {

namespace {

using core::crlf;

// The colour dialog: the chosen colour number 1..139, 0 when cancelled.
int32_t choosecolour() {
    const int16_t lang = int16_t(messages::ascval(core::state().lang));
    // An installed seam answers in place of the library's dialog; the tests feed their colours in
    // this way.
    auto& seam = rt::libDialogSeam();
    if (seam.installed()) {
        rt::LibDialogRequest r;
        r.exportname = QStringLiteral("dboxd");
        r.lang = lang;
        r.record.assign(1, 0);
        return seam.ask(r).result;
    }
    int32_t colour = 0;
    return core::dorvik().dboxd(lang, 0, &colour);
}

void colourbox(int16_t k) {
    // k indexes the colour table directly, so colouredit turns a number above 139 into 0 before it
    // draws the box.
    const int32_t col = core::state().colortab[size_t(k)];
    output::drz_forecolor(11, 0, col);
    output::drz_line(11, 0, 0, 0, 25, 1, 1, 0, col, QStringLiteral("BF"));
}

} // namespace

void colouredit() {
    auto& c = core::state();
    services::colortable();
    // The whole record is kept in the shared buffer, because it is written back in full when a
    // colour is confirmed.
    c.parambuf = core::ParamRec::decode(rt::fileGet(core::setfile_params, 1, core::paramRecLen));
    const int16_t n = c.parambuf.nbcurves;
    // Cleared, so that the next drawing takes the colours afresh.
    curves::state().pgcurvecolors.assign(size_t(std::max<int>(0, n)) + 1, std::vector<int32_t>(17, 0));
    for (int16_t cv = 1; cv <= n; ++cv) {
        c.curcourbe = cv;
        c.curvebuf = core::CurveRec::decode(rt::fileGet(core::setfile_curves, cv, core::curveRecLen));
        // With option 0 a curve's colour is its own number, so curve 3 shows 3. With any other
        // option it is the size of the stored value, so a stored -42 shows 42.
        int16_t k = c.parambuf.colouropt == 0 ? cv : int16_t(std::abs(int(c.curvebuf.colour)));
        if (k > 139) {
            core::showmsg(1, core::msg(815), 32, core::msg(816));
            k = 0;
        }
        output::drz_forecolor(11, 0, 0);
        output::drz_currentx(11, 0, 0, 0, 0);
        reportline(core::msg(647) + QLatin1Char(' ') + QString::number(cv) + QLatin1Char(' ') +
                   core::msg(649) + QLatin1Char(' ') + QString::number(k));
        colourbox(k);
        showgraph();
        // The loop repeats only after a cancel at the confirmation. A kept, confirmed or refused
        // colour goes on to the next curve.
        for (bool again = true; again;) {
            again = false;
            if (!turn(ctext(648), "n")) return;
            if (reply() == QLatin1String("annul")) {
                cancelbox();
                c.abortflag = QStringLiteral("files");
                return;
            }
            // An empty reply keeps the colour. Only the buffer is touched on this path, no record
            // is written.
            if (messages::yesno(reply(), QString()) != QLatin1String("O")) {
                c.curvebuf.colour = k;
                break;
            }
            messages::resetf3();
            int32_t k2 = 0;
            // The dialog opens again until it gives 1 to 139. A cancelled dialog gives 0, which
            // brings up message 89: Yes opens the dialog once more, any other button closes the
            // module.
            for (;;) {
                k2 = choosecolour();
                if (k2 >= 1 && k2 <= 139) break;
                if (core::showmsg(1, core::msg(89), 20, core::msg(98)) == rt::btnYes) continue;
                core::finmodule();
                return;
            }
            c.curvebuf.colour = int16_t(k2);
            // The option has to change with the colour: under option 0 the curve's number would go
            // on being used and the stored colour ignored. It also means that the curves after
            // this one show their stored colours.
            c.parambuf.colouropt = 1;
            output::drz_forecolor(11, 0, 0);
            output::drz_currentx(11, 0, 10, 0, 0);
            reportline(QString(20, QLatin1Char(' ')) + core::msg(1144) + QLatin1Char(' ') +
                       QString::number(cv) + QLatin1Char(' ') + core::msg(649) + QLatin1Char(' ') +
                       QString::number(k2));
            output::drz_currentx(11, 0, 0, 0, 0);
            colourbox(int16_t(k2));
            // Nothing has reached the files yet. Cancelling asks about the same curve again, and a
            // refusal leaves both records as they were.
            if (!turn(ctext(642) + crlf + ctext(63), "n")) return;
            if (reply() == QLatin1String("annul")) {
                cancelbox();
                again = true;
                continue;
            }
            // Here an empty reply confirms, unlike at the question whether to change the colour.
            if (messages::yesno(reply(), QStringLiteral("oui")) == QLatin1String("O")) {
                // The colour option reaches the file with the first stored colour.
                rt::filePut(core::setfile_curves, cv, c.curvebuf.encode());
                rt::filePut(core::setfile_params, 1, c.parambuf.encode());
                core::setmodif(core::setfile_curves, true);
                core::setmodif(core::setfile_params, true);
            }
        }
    }
    // Cancel and yes both hand "parasel" to the caller, which then shows the parameter question.
    // Only a no goes on to the closing message and ends the module here.
    if (!turn(ctext(69) + QStringLiteral("  ") + ctext(62), "n")) return;
    if (reply() == QLatin1String("annul")) {
        cancelbox();
        c.abortflag = QStringLiteral("parasel");
        return;
    }
    if (messages::yesno(reply(), QString()) == QLatin1String("O")) {
        c.abortflag = QStringLiteral("parasel");
        return;
    }
    if (!turn(ctext(72), "n")) return;
    core::finmodule();
}

} // namespace listedit
