#pragma once
// The regression tests' world: fresh states, English texts, a graph window
// whose picture records what it is given, and a modal showing that keeps
// the texts of each shown page.
#include "draw/graphics.h"
#include "draw/recording_surface.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/regression/state.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <memory>

namespace regtest {

using Msgs = rt::Script<rt::MessageRequest, int16_t>;
using Prompts = rt::Script<rt::PromptRequest, rt::PromptReply>;
using Consoles = rt::Script<rt::ConsoleRequest, rt::ConsoleReply>;

inline rt::PromptReply typed(const char* t) {
    return rt::PromptReply::answer(QString::fromUtf8(t));
}

class RegTest : public testsupport::StateTest {
  protected:
    std::unique_ptr<forms::Form> graphform;
    forms::PictureBox* graphpic = nullptr;
    draw::RecordingSurface screen;
    output::WindowProvider oldProvider;
    // The texts of each page shown, and what the user does on it: "ok"
    // (the default), or "close" (the window closed: the run abandoned).
    std::vector<QStringList> pages;
    std::vector<QStringList> pagelines;
    std::deque<QString> onpage;

    RegTest() {
        testsupport::freshstate();
        // A user font, so that the statistics font needs no dialog.
        core::state().fontname = QStringLiteral("DejaVu Sans");
        core::state().fontsize = 10;
        output::resetbindings();
        graphform = std::make_unique<forms::Form>(QStringLiteral("Feuille1"));
        graphpic = graphform->add<forms::PictureBox>(QStringLiteral("Image1"), 0, 0, 9600, 7200);
        oldProvider = output::setWindowProvider({
            [this](int16_t w, int16_t) -> forms::Form* {
                return w == 0 || w == 1 ? graphform.get() : messages::defaultWindow(w);
            },
            [this](int16_t w, int16_t k, int16_t) -> forms::PictureBox* {
                if (w == 0 || w == 1) return k == 1 ? graphpic : nullptr;
                forms::Form* f = messages::defaultWindow(w);
                return f ? f->find<forms::PictureBox>(QStringLiteral("Image%1").arg(k)) : nullptr;
            },
        });
        output::graphicsOf(graphpic)->setSurface(&screen);
        regression::showgraphhook() = [this] {
            // What the picture shows: everything since its last clearing.
            QStringList shown;
            for (const QString& l : screen.lines()) {
                if (l.startsWith(QStringLiteral("clear"))) shown.clear();
                shown << l;
            }
            QStringList t;
            for (const QString& l : shown)
                if (l.startsWith(QStringLiteral("text "))) t << l.section(QLatin1Char('"'), 1, -2);
            pages.push_back(t);
            pagelines.push_back(shown);
            const QString act = onpage.empty() ? QStringLiteral("ok") : onpage.front();
            if (!onpage.empty()) onpage.pop_front();
            if (act == QLatin1String("close")) core::state().abortflag = QStringLiteral("O");
        };
    }
    ~RegTest() override {
        regression::showgraphhook() = nullptr;
        output::resetbindings();
        output::setWindowProvider(oldProvider);
        messages::resetWindows();
        delete graphpic;
        graphform.reset();
    }

    // Loads points into the block as the command does.
    static void points(const std::vector<double>& x, const std::vector<double>& y) {
        auto& s = regression::state();
        s.regn = static_cast<int32_t>(x.size());
        s.regxy.dim(s.regn, 2);
        for (int i = 1; i <= s.regn; ++i)
            s.regxy.at(i, 1) = x[static_cast<size_t>(i - 1)],
                          s.regxy.at(i, 2) = y[static_cast<size_t>(i - 1)];
        if (s.regcurve == 0) s.regcurve = 1, s.regnbcurves = 1;
        s.curvepts = {0, s.regn};
        s.curvenames = {QString(), QStringLiteral("curve one")};
    }
    // Columns of a whitespace-separated file of the source tree.
    static std::vector<std::vector<double>> columns(const QString& rel) {
        QFile f(qEnvironmentVariable("ZELM_SOURCE_DIR") +
                QStringLiteral("/zelmcurvano/regression/testdata/") + rel);
        std::vector<std::vector<double>> cols;
        if (!f.open(QIODevice::ReadOnly)) return cols;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            if (line.trimmed().isEmpty() || line.startsWith('#')) continue;
            if (cols.size() < static_cast<size_t>(parts.size()))
                cols.resize(static_cast<size_t>(parts.size()));
            for (int k = 0; k < parts.size(); ++k)
                cols[static_cast<size_t>(k)].push_back(parts[k].toDouble());
        }
        return cols;
    }
};

} // namespace regtest
