#pragma once
// The fixture of the scale tests: clean states of every layer they touch,
// the numeric component, a graph surface (graph 1) and the preview picture
// recorded as transcripts, and the message boxes answered from a list.
#include "draw/graphics.h"
#include "draw/recording_surface.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "runtime/errors.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/component.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QStringList>
#include <deque>
#include <gtest/gtest.h>
#include <memory>

namespace scalestest {

class ScaleTest : public testsupport::StateTest {
  protected:
    // Message boxes seen (title: text) and the answers to give, in order
    // (no answer left: 7, No).
    QStringList boxes;
    std::deque<int16_t> answers;
    rt::Seam<rt::MessageRequest, int16_t>::Fn oldSeam;

    ScaleTest() {
        testsupport::ensurecomponent();
        model::reset();
        core::state().curgraph = 1;
        oldSeam = rt::messageSeam().set([this](const rt::MessageRequest& r) -> int16_t {
            boxes << r.title + QStringLiteral(": ") + r.text;
            if (answers.empty()) return 7;
            const int16_t a = answers.front();
            answers.pop_front();
            return a;
        });
    }
    ~ScaleTest() override { rt::messageSeam().set(oldSeam); }

    // Curves of (x, y) points; weights 1, every curve's points plotted.
    void setcurves(const std::vector<std::vector<model::PointXY>>& curves) {
        auto& a = model::dataset();
        auto& c = core::state();
        c.nbcourbes = int16_t(curves.size());
        a.ptval.assign(1, {});
        a.nbptplot.assign(1, 0);
        a.curveweight.assign(curves.size() + 1, 1.0f);
        c.curvepts.assign(1, 0);
        a.nbtotpts = 0;
        for (const auto& pts : curves) {
            a.ptval.push_back(pts);
            a.nbptplot.push_back(int32_t(pts.size()));
            c.curvepts.push_back(int32_t(pts.size()));
            a.nbtotpts += int32_t(pts.size());
        }
        model::dataset().poidscourbe.assign(curves.size() + 1, 1.0f);
    }
};

// A graph window (graph 1) and the preview picture whose drawings are
// written to transcripts.
class DrawTest : public ScaleTest {
  protected:
    std::unique_ptr<forms::Form> graphform, prevform;
    forms::PictureBox *graphpic = nullptr, *prevpic = nullptr;
    draw::RecordingSurface screen, printer;
    output::WindowProvider oldProvider;

    DrawTest() {
        output::resetbindings();
        graphform = std::make_unique<forms::Form>(QStringLiteral("Feuille1"));
        graphpic = graphform->add<forms::PictureBox>(QStringLiteral("Image1"), 0, 0, 9600, 7200);
        prevform = std::make_unique<forms::Form>(QStringLiteral("Feuille3"));
        prevpic = prevform->add<forms::PictureBox>(QStringLiteral("Image1"), 0, 0, 9600, 7200);
        oldProvider = output::setWindowProvider({
            [this](int16_t w, int16_t) -> forms::Form* { return w == 0 ? graphform.get() : nullptr; },
            [this](int16_t w, int16_t k, int16_t) -> forms::PictureBox* {
                return w == 0 && k == 1 ? graphpic : nullptr;
            },
        });
        output::setpreview(prevform.get(), prevpic);
        output::graphicsOf(graphpic)->setSurface(&screen);
        output::graphicsOf(prevpic)->setSurface(&printer);
    }
    ~DrawTest() override {
        output::setpreview(nullptr, nullptr);
        output::resetbindings();
        output::setWindowProvider(oldProvider);
        delete graphpic;
        graphform.reset();
        delete prevpic;
        prevform.reset();
    }
    // The texts printed on a surface, in order.
    static QStringList texts(const draw::RecordingSurface& r) {
        QStringList t;
        for (const QString& l : r.lines())
            if (l.startsWith(QStringLiteral("text "))) t << l.section(QLatin1Char('"'), 1, -2);
        return t;
    }
    // The preview as the printer side (optpreview "o").
    void previewon() { output::state().optpreview = QStringLiteral("o"); }
};

} // namespace scalestest
