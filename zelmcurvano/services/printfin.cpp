#include "zelmcurvano/services/printfin.h"

#include "dorvik6/weightchoice.h"
#include "forms/form.h"
#include "runtime/errors.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/endprogram.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/background.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/output/plothooks.h"
#include "zelmcurvano/output/printsel.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/surfprep.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/output/wrappers.h"
#include "zelmcurvano/services/services.h"

#include "runtime/vbstr.h"
#include <QThread>
#include <QWidget>

namespace services {

using namespace output;

namespace {

const QString info = QStringLiteral("information");

using rt::is;

void call(const std::function<void()>& f) {
    if (f) f();
}

void waitclose() {
    call(plothooks().waitclose);
}

forms::Form* graphwin() {
    return messages::graphWindow(core::state().curgraph);
}

void hidegraphwin() {
    if (forms::Form* w = messages::existingGraphWindow(core::state().curgraph)) w->hideForm();
}

// Sets an option control of the plot options window when it has one.
void setcontrol(forms::Form* w, const char* name, bool value) {
    if (w) w->setProp(QLatin1String(name), QStringLiteral("Value"), value);
}

// The graph stays on show for the read-outs and the zoom until the wait ends.
void beginview() {
    State& s = state();
    if (plothooks().viewbegin) plothooks().viewbegin();
    s.paintenabled = 1;
    s.plotdone = QStringLiteral("o");
}

// After the wait: a right click that closed the graph runs the cancel path.
void endview() {
    State& s = state();
    s.paintenabled = 0;
    s.plotdone.clear();
    if (is(s.closeconf, "o")) {
        s.closereq.clear();
        cancelplot();
    }
}

void setlogicalsize() {
    const State& s = state();
    const int16_t g = core::state().curgraph;
    drz_scaleheight(191, g, float(s.gscrh));
    drz_scalewidth(191, g, float(s.gscrw));
}

WeightChoiceReply librarychoice(const WeightChoiceRequest& rq) {
    dorvik::pondrec rec{rq.rec[0], rq.rec[1], rq.rec[2]};
    WeightChoiceReply r;
    r.result = core::dorvik().pboxp(rq.lang, 0, &rec);
    r.rec = {rec.final, rec.history, rec.abandon};
    return r;
}

// The steps of the end of a graph, numbered after the places the flow jumps to.
enum class Step {
    Start,
    OptionsPass,   // 5
    LoadOptions,   // 6
    PrintQuestion, // 10
    EndSteps,      // 15
    PrintDoc,      // 21
    Weighted,      // 25
    Final,         // 26
    Confirm,       // 29
    WeightedPass,  // 30
    Return
};

Step weightedchoice() {
    State& s = state();
    auto& c = core::state();
    if (c.curgraph >= 16) {
        core::showmsg(0, core::msg(936), 64, info);
        return Step::Final;
    }
    if (s.passcount == 2) {
        s.pondrec[0] = 0;
        s.pondrec[1] = 1;
    } else if (s.passcount == 1) {
        s.pondrec[0] = 1;
        s.pondrec[1] = c.nbweights > 0 ? 0 : -1;
    }
    WeightChoiceRequest rq;
    rq.lang = c.lang.isEmpty() ? 70 : c.lang.at(0).unicode();
    rq.rec = s.pondrec;
    auto& seam = weightChoiceSeam();
    const WeightChoiceReply r = seam.installed() ? seam.ask(rq) : librarychoice(rq);
    s.pondrec = r.rec;
    if (r.result != 1) {
        s.goonanswer = 0;
        return Step::Return;
    }
    if (s.pondrec[0] == 1 || s.pondrec[1] == 1) {
        if (c.curgraph < 16) c.curgraph += 1;
        s.newgraphmark = QStringLiteral("o");
        s.weightkind = s.pondrec[0] == 1 ? QStringLiteral("final") : QStringLiteral("histo");
        savezoomscales();
        return Step::WeightedPass;
    }
    if (s.pondrec[2] == 1) return Step::Confirm;
    return Step::Final;
}

// One run of the end of a graph; returns when the caller has to act.
void run() {
    State& s = state();
    auto& c = core::state();
    auto& m = messages::state();
    Step step = Step::Start;
    while (step != Step::Return) {
        switch (step) {
        case Step::Start:
            drz_mousepointer(0, 0, 0);
            if (s.goonanswer == 1) {
                step = Step::PrintDoc;
                break;
            }
            s.viewdone = 0;
            call(plothooks().resetreadout);
            if (!is(s.replotflag, "o"))
                step = Step::OptionsPass;
            else if (is(s.copyflag, "o"))
                step = Step::PrintDoc;
            else
                step = Step::EndSteps;
            break;

        case Step::OptionsPass:
            s.drawbody = QStringLiteral("o");
            step = Step::LoadOptions;
            break;

        case Step::LoadOptions: {
            drz_load(7, 0);
            m.needanswer = QStringLiteral("n");
            m.defanswer.clear();
            forms::Form* w = messages::existingWindow(7);
            if (!is(s.optinfoaxes, "n") && !is(s.optinfomore, "n")) setcontrol(w, "Option13", true);
            if (is(s.optinfoaxes, "O") && is(s.optinfomore, "n")) setcontrol(w, "Option14", true);
            if (is(s.optinfoaxes, "n") && is(s.optinfomore, "n")) setcontrol(w, "Option15", true);
            if (is(s.optgrid, "o")) setcontrol(w, "Coche7", true);
            if (is(s.optgrid, "n")) setcontrol(w, "Coche7", false);
            if (is(s.optt3d, "O")) setcontrol(w, "Option10", true);
            int16_t modal = 1, seven = 7;
            services::showoptions(modal);
            messages::unloadform(seven);
            s.lastanswer = m.answer;
            if (core::isswitch(1) || is(m.answer, "annul")) return;
            step = Step::PrintQuestion;
            break;
        }

        case Step::PrintQuestion:
            printask();
            if (s.prnerrcode == 119030 || s.prnerrcode == 119090) {
                s.prnerrcode = 0;
                core::showmsg(0, core::msg(1394), 64, core::msg(98));
                step = Step::LoadOptions;
                break;
            }
            drz_mousepointer(0, 0, 0);
            s.graphready = QStringLiteral("o");
            if (forms::Form* w = graphwin())
                if (auto* b = w->find<QWidget>(QStringLiteral("commande1"))) b->hide();
            if (!s.redrawing) {
                drz_cls(191, c.curgraph);
                hidegraphwin();
                s.replotflag = QStringLiteral("o");
                return;
            }
            step = Step::EndSteps;
            break;

        case Step::EndSteps:
            s.printkeymode = QStringLiteral("en1");
            waitclose();
            if (!is(s.optprogress, "O")) viewgraph();
            if (c.topgraph < c.curgraph) c.topgraph += 1;
            if (is(s.polyready, "o")) restorescale();
            if (is(s.prncapsmark, "o")) clearprnratio();
            if (is(s.optprogress, "O"))
                viewgraph();
            else
                hidegraphwin();
            if (core::isswitch(1)) return;
            step = Step::PrintDoc;
            break;

        case Step::PrintDoc:
            c.abortflag.clear();
            c.graphmark = 1; // a drawn graph waits: the print preview may show it
            waitclose();
            if (is(s.copyflag, "o")) {
                s.copyno += 1;
            } else if (is(s.optprint, "o")) {
                core::showmsg(0, core::msg(217), 64, info);
                s.copyno = 1;
            } else {
                step = Step::Weighted;
                break;
            }
            if (s.copyno < s.copies) {
                graphenddoc();
                s.copyflag = QStringLiteral("o");
                s.goonanswer = 0;
                return;
            }
            waitclose();
            graphenddoc();
            step = Step::Weighted;
            break;

        case Step::Weighted:
            if (!is(c.chainflag, "o") && is(s.weightopt, "O") && s.passcount >= 1)
                step = weightedchoice();
            else
                step = Step::Final;
            break;

        case Step::Final: {
            c.cmdcount += 1;
            m.closeask = QStringLiteral("n"); // noconfirmclose: the close that follows asks nothing
            releasedcs();
            if (is(c.chainflag, "o")) return;
            messages::resetf3();
            m.msgtext = messages::addmsg(1, core::msg(221));
            m.needanswer = QStringLiteral("n");
            m.defanswer.clear();
            if (forms::Form* f3 = messages::existingWindow(3))
                if (auto* b = f3->find<QWidget>(QStringLiteral("commande2"))) b->setEnabled(false);
            m.answer.clear();
            messages::f3turn();
            if (m.answer.isEmpty()) c.abortflag = QStringLiteral("O");
            if (core::isswitch(1)) {
                call(endhooks().savetunings);
                return;
            }
            finalanswer() = m.answer.toUpper();
            if (is(finalanswer(), "X")) {
                call(endhooks().closeapp);
                return;
            }
            if (is(finalanswer(), "P")) {
                core::showmsg(0, core::msg(222), 48, core::msg(37));
                s.goonanswer = 0;
                s.replotflag = QStringLiteral("n");
                s.passcount = 1;
                // The graph just printed has ended its document; the new
                // graph prints only when its own plot options ask for it,
                // as a new graph does. Left "o", its first pass started a
                // new document over the finished file.
                s.optprint = QStringLiteral("n");
                if (plothooks().progentry) plothooks().progentry(QString());
                // The new run may itself have ended the program ("X" at its
                // own final question): nothing is left to ask.
                if (core::isswitch(2)) return;
                c.procname = QStringLiteral("printfin");
                step = Step::Final;
                break;
            }
            step = is(s.weightopt, "O") && s.passcount >= 1 ? Step::Confirm : Step::Final;
            break;
        }

        case Step::Confirm:
            if (core::showmsg(1, core::msg(219), 48 + 4, core::msg(220)) == rt::btnYes) {
                step = Step::Final;
                break;
            }
            s.goonanswer = 0;
            step = Step::WeightedPass;
            break;

        case Step::WeightedPass:
            if (!(is(s.weightopt, "O") && s.passcount > 0)) return;
            s.passcount -= 1;
            s.semilogmark = QStringLiteral("n");
            s.goonanswer = 0;
            s.replotflag = s.copyflag = s.drawbody = QStringLiteral("n");
            s.graphready.clear();
            setlogicalsize();
            if (core::state().scrshadowmode == 0) getgraphdc();
            pictprep();
            if (is(s.printchoice, "O")) s.optprint = QStringLiteral("n");
            return;

        case Step::Return: break;
        }
    }
}

} // namespace

rt::Seam<WeightChoiceRequest, WeightChoiceReply>& weightChoiceSeam() {
    static rt::Seam<WeightChoiceRequest, WeightChoiceReply> s;
    return s;
}

EndHooks& endhooks() {
    static EndHooks h{[](int16_t g) { showmodal(0, g, 0); }, [] { core::closeapp(); },
                      [] { core::savetunings(); }};
    return h;
}

QString& finalanswer() {
    return core::state().endplotanswer;
}

void printfin() {
    try {
        run();
    } catch (const rt::Error&) { core::showmsg(0, core::msg(1394), 64, core::msg(98)); }
}

void viewgraph() {
    State& s = state();
    auto& c = core::state();
    const auto body = [&] {
        forms::doEvents();
        c.chainflag.clear();
        if (plothooks().storeranges) plothooks().storeranges(c.curgraph);
        backpicmark(c.curgraph);
        const bool modeless =
            is(s.optsurface, "O") || is(s.optpolar, "O") || is(s.optprogress, "O") || ownfractal();
        if (!modeless) {
            if (forms::Form* w = messages::existingGraphWindow(c.curgraph); w && w->isVisible())
                w->hideForm();
            // The box of the graph on show, whatever slot the commands
            // before it (the wizard's console, a listing) left current.
            drawelem().curtarget(c.curgraph);
            drawelem().ivisible(true, 1);
            s.viewing = 1;
            beginview();
            drawelem().distinctfont(QStringLiteral("seeing"));
            if (endhooks().viewmodal) endhooks().viewmodal(c.curgraph);
            endview();
            if (core::isswitch(2)) return;
            s.viewing = 0;
            drawelem().distinctfont(QStringLiteral("plotting"));
            if (is(s.zoomnew, "o")) {
                s.zoomnew.clear();
                nextgraph(0);
            }
            return;
        }
        for (;;) {
            forms::Form* w = graphwin();
            if (w && !w->isVisible()) w->showForm();
            if (plothooks().readouttimer) plothooks().readouttimer(c.curgraph, true);
            s.viewing = 1;
            beginview();
            if (c.scrshadowmode == 0 && plothooks().surfpoly) plothooks().surfpoly(c.curgraph, 0);
            // The wait also ends when the window goes away, so that it cannot hang.
            while (s.viewdone == 0 && w && w->isVisible()) {
                forms::doEvents();
                QThread::msleep(5);
            }
            if (plothooks().readouttimer) plothooks().readouttimer(c.curgraph, false);
            endview();
            s.viewing = 0;
            if (core::isswitch(1)) return;
            if (is(s.zoomnew, "o")) {
                s.zoomnew.clear();
                nextgraph(0);
            }
            if (!is(messages::state().answer, "annul")) return;
        }
    };
    try {
        body();
    } catch (const rt::Error& e) {
        if (!core::errreport(core::ErrForm::Retry, e)) return;
    }
}

void cancelplot() {
    State& s = state();
    auto& c = core::state();
    s.repaintflag = QStringLiteral("n");
    // There is no slot beyond graph 16.
    if (c.curgraph < 16) c.curgraph += 1;
    s.fontpending = QStringLiteral("o");
    s.graphready.clear(); // graphdrawn
    setlogicalsize();
}

void nextgraph(int16_t flag) {
    State& s = state();
    auto& c = core::state();
    const bool inhibit = prz_inhibit(flag != 0);
    s.repaintflag = s.drawbody = QStringLiteral("n");
    if (is(s.polyready, "o")) restorescale();
    if (is(s.prncapsmark, "o")) clearprnratio();
    if (is(messages::state().answer, "annul")) return;
    if (c.curgraph >= 16) return; // no slot left for another graph
    c.curgraph += 1;
    s.newgraphmark = QStringLiteral("o");
    // The continuation answer was given for the graph just left: the new
    // slot still has to be drawn. Kept at 1, each restart skipped the
    // drawing and went on restarting for ever.
    s.goonanswer = 0; // plotanswer
    // The restart that follows draws the zoomed graph in the new slot with
    // the options in force; left at "n" it skipped the body, so the zoom
    // was never drawn nor printed and its selection stayed in force.
    s.drawbody = QStringLiteral("o");
    savezoomscales();
    // As after the options pass, the new window fits its surface to the
    // graph's logical size before the drawing, without its button.
    s.graphready = QStringLiteral("o");
    if (forms::Form* w = graphwin())
        if (auto* b = w->find<QWidget>(QStringLiteral("commande1"))) b->hide();
    drz_autoredraw(191, c.curgraph, -1);
    if (c.scrshadowmode == 0) getgraphdc();
    setlogicalsize();
    if (calcoutmode(inhibit) > 0) prz_pagescale();
    c.chainflag = QStringLiteral("o");
}

void savezoomscales() {
    call(plothooks().savezoomscales);
}

void restorescale() {
    State& s = state();
    s.vscale = s.vscale0;
    s.hecr = s.hecr0;
    s.ey = s.ey0;
    s.pgey[std::clamp<int>(core::state().curgraph, 0, 16)] = s.ey0;
    s.margeyp = s.margey;
    s.polyready = QStringLiteral("n");
}

void clearprnratio() {
    call(plothooks().clearxratio);
    state().prncapsmark = QStringLiteral("n");
}

void graphenddoc() {
    State& s = state();
    if (s.prnfile.isEmpty()) {
        if (calcoutmode(false) % 2 == 1) output::prnenddoc();
        return;
    }
    // Copies printed to a file are pages of the one document, so that a
    // later copy does not replace the earlier ones; so is the graph a zoom
    // chained, which a new document would write over this one's file.
    if (s.copyno < s.copies || is(core::state().chainflag, "o")) {
        if (draw::Surface* surf = printergraphics()->surface()) surf->newPage();
        return;
    }
    prz_enddoc();
}

void getgraphdc() {
    // Drawing reaches the graph surfaces through their Graphics; there is no
    // device context to keep.
}

} // namespace services
