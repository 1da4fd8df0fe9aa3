#pragma once
// The plot fixture of the layout tests: the recording graph surface and
// preview of the scale tests, and a plot state for n curves of p points on
// a 640 x 480 screen with the layout picked by first fit. The printer side
// draws on the preview picture (previewon) or into a PDF file (printto),
// and the end of a graph is scripted: the plot options window, the viewing,
// the print dialog and the answers to the final question.
#include "forms/form.h"
#include "zelmcurvano/curves/charttype.h"
#include "zelmcurvano/graphwin/display.h"
#include "zelmcurvano/graphwin/handlers.h"
#include "zelmcurvano/layouts/frame.h"
#include "zelmcurvano/layouts/hooks.h"
#include "zelmcurvano/layouts/layoutcode.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/messages/MESSAGIZ.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/plothooks.h"
#include "zelmcurvano/output/printfin.h"
#include "zelmcurvano/output/printsel.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/scales/scalestest.h"
#include "zelmcurvano/series/state.h"

#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace testsupport {

// The plot options window as the end of a graph meets it: shown modally,
// it lets the test act for the user, then closes.
class ScriptedOptionsWindow : public forms::Form {
  public:
    explicit ScriptedOptionsWindow(std::function<void()> choose)
        : forms::Form(QStringLiteral("Feuille7")), choose_(std::move(choose)) {}

  protected:
    void showEvent(QShowEvent* e) override {
        forms::Form::showEvent(e);
        QTimer::singleShot(0, this, [this] {
            if (!inModal()) return;
            if (choose_) choose_();
            hideForm();
        });
    }

  private:
    std::function<void()> choose_;
};

class PlotTest : public scalestest::DrawTest {
  protected:
    layouts::StateGuard lg;
    series::StateGuard rg;
    output::PlotHooks oldhooks = output::plothooks();
    output::EndHooks oldends = output::endhooks();
    output::WindowProvider drawprovider;
    rt::Seam<rt::ConsoleRequest, rt::ConsoleReply>::Fn oldconsole;
    rt::Seam<output::PrinterDialogRequest, output::PrinterDialogReply>::Fn olddialog;
    rt::Seam<rt::FileRequest, rt::FileReply>::Fn oldfile;
    QTemporaryDir tmp;

    // What the end of a graph did, in order: "options", "print dialog",
    // "view <graph>", "221", "progentry", "closeapp", "savetunings".
    QStringList endlog;
    // Answers to the final question (message 221); none left: the console
    // is closed, which abandons.
    std::deque<QString> finals;
    // What the user does in the plot options window (the answer is "ok"
    // unless it sets another), and in the wizard's new parameters.
    std::function<void()> onoptions, onprogentry;
    // Copies chosen in the print dialog of a printto run.
    int16_t copieschosen = 1;
    // The PDF file of the printer side.
    QString pdf;

    PlotTest() {
        layouts::state() = layouts::State{};
        curves::installplothooks();
        series::state() = series::State{};
        auto& c = core::state();
        auto& o = output::state();
        auto& a = acquisition::state();
        c.scrwidth = 640, c.scrheight = 480, c.screenw = 640, c.screenh = 480;
        c.lang = QStringLiteral("A");
        o.gscrw = 640, o.gscrh = 480, o.vscale = o.vscale0 = 1;
        o.hecr = 400, o.plotwidth = 560, o.margey = 24, o.labf = 12;
        a.plotlines = 25, a.plotcols = 70, a.graphcols = 80;
        o.drawbody = QStringLiteral("o");
        scales::state().ysigcode = 4;
        layouts::installplothooks();
        graphwin::installdisplayhooks();
        graphwin::installhandlers();
        // Every graph draws on the fixture's picture; the other windows
        // (the plot options, the console) come from the window registry.
        drawprovider = output::setWindowProvider({
            [this](int16_t w, int16_t) -> forms::Form* {
                if (w == 0) return graphform.get();
                return messages::defaultWindow(w);
            },
            [this](int16_t w, int16_t k, int16_t) -> forms::PictureBox* {
                return w == 0 && k == 1 ? graphpic : nullptr;
            },
        });
        pdf = tmp.filePath(QStringLiteral("graph.pdf"));
        output::setprinterfile(pdf);
        scriptend();
    }
    ~PlotTest() override {
        output::prz_enddoc();
        output::setprinterfile(QString());
        rt::consoleSeam().set(oldconsole);
        output::printerDialogSeam().set(olddialog);
        rt::fileSeam().set(oldfile);
        messages::registerWindow(7, {});
        messages::resetWindows();
        output::setWindowProvider(drawprovider);
        output::plothooks() = oldhooks;
        output::endhooks() = oldends;
    }

    // The graph surface measured in pixels, as the wizard leaves it. The
    // transcripts of the layout tests are read in the surface's default
    // units, so a test that wants pixels asks for them.
    void pixelscale() { output::drz_scalemode(191, 1, 3); }

    // The graph surface draws into its own picture (for a rendered image)
    // instead of the transcript; the preview stays recorded.
    void rasterscreen() {
        output::resetbindings();
        output::setpreview(prevform.get(), prevpic);
        output::graphicsOf(prevpic)->setSurface(&printer);
        pixelscale();
    }

    // The printer side prints into the fixture's PDF file: the print
    // question and the print dialog are answered for the user.
    void printto() {
        auto& o = output::state();
        o.optprint = QStringLiteral("o");
        o.printchoice = QStringLiteral("O"); // colour already chosen
        o.optpreview.clear();
    }

    void scriptend() {
        messages::registerWindow(7, [this] {
            return new ScriptedOptionsWindow([this] {
                endlog << QStringLiteral("options");
                messages::state().answer = QStringLiteral("ok");
                if (onoptions) onoptions();
            });
        });
        output::endhooks().viewmodal = [this](int16_t g) { endlog << QStringLiteral("view %1").arg(g); };
        output::endhooks().closeapp = [this] { endlog << QStringLiteral("closeapp"); };
        output::endhooks().savetunings = [this] { endlog << QStringLiteral("savetunings"); };
        output::plothooks().progentry = [this](const QString&) {
            endlog << QStringLiteral("progentry");
            if (onprogentry) onprogentry();
        };
        oldconsole = rt::consoleSeam().set([this](const rt::ConsoleRequest& r) {
            if (r.text.contains(messages::getmsg(221, 0))) endlog << QStringLiteral("221");
            if (finals.empty()) return rt::ConsoleReply::close();
            const QString a = finals.front();
            finals.pop_front();
            return rt::ConsoleReply::answer(a);
        });
        olddialog = output::printerDialogSeam().set([this](const output::PrinterDialogRequest&) {
            endlog << QStringLiteral("print dialog");
            return output::PrinterDialogReply::choose(copieschosen, 2, true);
        });
        oldfile = rt::fileSeam().set([this](const rt::FileRequest&) { return rt::FileReply::choose(pdf); });
    }

    // n curves of p points spread over [x0, x1] x [y0, y1]; sets the ranges
    // and the y scale of the graph, and answers the first-fit code.
    QString setplot(int n, int p, double x0, double x1, double y0, double y1) {
        std::vector<std::vector<acquisition::PointXY>> cs(n);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < p; ++j) {
                const double t = p > 1 ? double(j) / (p - 1) : 0;
                cs[i].push_back({float(x0 + t * (x1 - x0)), float(y0 + t * (y1 - y0))});
            }
        setcurves(cs);
        auto& c = core::state();
        c.xmin = x0, c.xmax = x1, c.ymin = y0, c.ymax = y1;
        auto& o = output::state();
        o.pgey[1] = o.ey = y1 > y0 ? (o.hecr - o.margey) / (y1 - y0) : 1;
        scales::state().pgex[1] = scales::state().ex = x1 > x0 ? o.plotwidth / (x1 - x0) : 1;
        return layouts::firstfit();
    }

    // Draws graph 1 in its first-fit layout as the wizard does: first
    // display, output flag 0.
    void plot() { layouts::runlayout(layouts::firstfit().toLatin1().constData(), 1, 1, 0); }
};

} // namespace testsupport
