#pragma once
// The plot fixture of the layout tests: the recording graph surface and
// preview of the scale tests, and a plot state for n curves of p points on
// a 640 x 480 screen with the layout picked by first fit. The printer side
// draws on the preview picture (previewon) or into a PDF file (printto),
// and the end of a graph is scripted: the plot options window, the viewing,
// the print dialog and the answers to the final question.
#include "forms/form.h"
#include "runtime/numfile.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/curves/charttype.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/graphwin/display.h"
#include "zelmcurvano/graphwin/handlers.h"
#include "zelmcurvano/layouts/frame.h"
#include "zelmcurvano/layouts/hooks.h"
#include "zelmcurvano/layouts/layoutcode.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/image.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/plothooks.h"
#include "zelmcurvano/output/printsel.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/scales/echelles.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/services/printfin.h"
#include "zelmcurvano/testsupport/scalestest.h"
#include "zelmcurvano/testsupport/scriptedoptions.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace testsupport {

class PlotTest : public scalestest::DrawTest {
  protected:
    output::PlotHooks oldhooks = output::plothooks();
    services::EndHooks oldends = services::endhooks();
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
        curves::installplothooks();
        auto& c = core::state();
        auto& o = output::state();
        auto& a = model::plotarea();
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
                if (w == 0) return k == 1 ? graphpic : nullptr;
                forms::Form* f = messages::defaultWindow(w);
                return f ? f->find<forms::PictureBox>(QStringLiteral("Image%1").arg(k)) : nullptr;
            },
        });
        pdf = tmp.filePath(QStringLiteral("graph.pdf"));
        output::setprinterfile(pdf);
        scriptend();
    }
    ~PlotTest() override {
        output::prz_enddoc();
        if (opened) {
            rt::fileCloseAll();
            core::dropworkspace();
        }
        output::setprinterfile(QString());
        rt::consoleSeam().set(oldconsole);
        output::printerDialogSeam().set(olddialog);
        rt::fileSeam().set(oldfile);
        messages::registerWindow(7, {});
        messages::resetWindows();
        output::setWindowProvider(drawprovider);
        output::plothooks() = oldhooks;
        services::endhooks() = oldends;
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
        services::endhooks().viewmodal = [this](int16_t g) { endlog << QStringLiteral("view %1").arg(g); };
        services::endhooks().closeapp = [this] { endlog << QStringLiteral("closeapp"); };
        services::endhooks().savetunings = [this] { endlog << QStringLiteral("savetunings"); };
        output::plothooks().progentry = [this](const QString&) {
            endlog << QStringLiteral("progentry");
            if (onprogentry) onprogentry();
        };
        oldconsole = rt::consoleSeam().set([this](const rt::ConsoleRequest& r) {
            if (r.text.contains(core::msg(221))) endlog << QStringLiteral("221");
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
        std::vector<std::vector<model::PointXY>> cs(n);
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

    // Opens a copy of the data set at path in the fixture's folder, as the
    // data-file chooser and the open command do, so that its workspace
    // lands there. False when the file is missing or the set is refused.
    bool openset(const QString& path) {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly)) return false;
        const QString copy = tmp.filePath(QFileInfo(path).fileName());
        QFile out(copy);
        if (!out.open(QIODevice::WriteOnly) || out.write(in.readAll()) != in.size() || !out.flush())
            return false;
        out.close();
        auto& c = core::state();
        core::setsectionmarks();
        c.curfile = c.curfolder = c.chosenpath = copy;
        c.titlefile = QFileInfo(copy).fileName();
        c.curfilename = QFileInfo(copy).completeBaseName();
        c.abortflag = QStringLiteral("N");
        c.fileerrflag.clear();
        c.lockdeclined = QStringLiteral("n");
        core::openregroup();
        opened = c.openresult == QLatin1String("o");
        return opened;
    }

    // Loads the open set for a plot, as the wizard leaves it before the
    // scales: the parameter and curve records, every point into the point
    // arrays, the data ranges, the title, the curve names and colours. The
    // graph takes plotcols of the set's columns and plotlines of its lines;
    // the rest are the free columns and lines the comment lines use.
    void loadset(int16_t plotcols, int16_t plotlines) {
        auto& c = core::state();
        auto& o = output::state();
        int16_t kind = 3;
        core::getrec(0, core::setfile_params, 1, 0, kind, QStringLiteral("r"));
        const core::ParamRec p = c.parambuf;
        const int16_t n = p.nbcurves;
        std::vector<std::vector<model::PointXY>> cs(n);
        std::vector<core::CurveRec> recs(n + 1);
        int32_t total = 0;
        for (int16_t k = 1; k <= n; ++k) {
            kind = 2;
            core::getrec(0, core::setfile_curves, k, 0, kind, QStringLiteral("r"));
            recs[k] = c.curvebuf;
            total += c.curvebuf.npoints;
        }
        const QByteArray all = core::getpoints(1, total);
        for (int32_t j = 0; j < total; ++j) {
            const core::PointRec r =
                core::PointRec::decode(all.mid(j * core::pointRecLen, core::pointRecLen));
            if (r.curve >= 1 && r.curve <= n) cs[r.curve - 1].push_back({float(r.x), float(r.y)});
        }
        setcurves(cs);
        c.parambuf = p;
        bool first = true;
        for (const auto& pts : cs)
            for (const auto& pt : pts) {
                if (first) {
                    c.xmin = c.xmax = pt[0], c.ymin = c.ymax = pt[1];
                    first = false;
                }
                c.xmin = std::min<double>(c.xmin, pt[0]), c.xmax = std::max<double>(c.xmax, pt[0]);
                c.ymin = std::min<double>(c.ymin, pt[1]), c.ymax = std::max<double>(c.ymax, pt[1]);
            }
        auto& k = curves::state();
        k.curvename.assign(n + 1, QString());
        model::dataset().colcourbe.assign(n + 1, 0);
        model::dataset().colplot.assign(n + 1, 0);
        model::dataset().coloropt = p.colouropt;
        for (int16_t j = 1; j <= n; ++j) {
            k.curvename[j] = recs[j].name;
            model::dataset().colcourbe[j] = model::dataset().colplot[j] = recs[j].colour;
            model::dataset().curveweight[j] = recs[j].weight;
        }
        scales::state().xsigcode = p.sigx, scales::state().ysigcode = p.sigy;
        model::dataset().grtitle = p.title.trimmed();
        model::dataset().optdates = p.dates;
        model::dataset().datestyle =
            QStringLiteral("actuel+"); // the demonstration sets are dated this century
        model::dataset().fileopt = QStringLiteral("L");
        model::plotarea().graphcols = p.nbcols;
        model::plotarea().plotcols = plotcols, model::plotarea().plotlines = plotlines;
        model::plotarea().margcols = int16_t(std::max(0, p.nbcols - plotcols));
        model::plotarea().marglines = int16_t(std::max(0, p.nblines - plotlines));
        o.plotwidth = float(plotcols * 8);
        o.hecr = o.hecr0 = float(plotlines * 16);
    }
    bool opened = false;

    // The scales of graph 1 from the loaded points, as the wizard computes
    // them before the first display; the layout then keeps them.
    void computescales() {
        auto& o = output::state();
        core::state().modid = QStringLiteral("entry");
        o.replotflag = QStringLiteral("o");
        scales::calechelles(1);
        o.replotflag = QStringLiteral("n");
    }
};

} // namespace testsupport
