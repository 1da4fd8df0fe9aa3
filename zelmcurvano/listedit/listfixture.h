/*
 * Gives tests a form with one picture box and routes the drawing meant for window 1 to a recording
 * surface. The constructor installs a window provider that answers for that window and passes
 * other requests to the previous one; the destructor puts the previous one back. A test draws,
 * then calls drawn() to collect the texts and clears as lines it can compare.
 */
#pragma once
// A session whose graph window picture (target 11) records what is drawn,
// for the listing and editor tests.
#define ZELM_DEMO_DIR ""
#include "tests/session.h"

#include "draw/graphics.h"
#include "draw/recording_surface.h"
#include "forms/controls.h"
#include "zelmcurvano/listedit/state.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/output/targets.h"

namespace listedit {

class ListSession : public e2e::Session {
  protected:
    StateGuard lsg;
    forms::Form form{QStringLiteral("Feuille1")};
    forms::PictureBox* pic = form.add<forms::PictureBox>(QStringLiteral("Image1"), 0, 0, 9600, 7200);
    draw::RecordingSurface screen;
    output::WindowProvider kept;

    ListSession() {
        state() = State{};
        // The lambdas read kept through this, so they see the previous provider once the call has
        // returned it.
        kept = output::setWindowProvider({
            [this](int16_t w, int16_t i) -> forms::Form* {
                return w == 1 ? &form : kept.form ? kept.form(w, i) : nullptr;
            },
            [this](int16_t w, int16_t k, int16_t i) -> forms::PictureBox* {
                return w == 1 && k == 1 ? pic : kept.picture ? kept.picture(w, k, i) : nullptr;
            },
        });
        output::resetbindings();
        // Comes after the provider is in place and the bindings are reset.
        output::graphicsOf(pic)->setSurface(&screen);
        core::state().fontname = QStringLiteral("DejaVu Sans");
        core::state().fontsize = 8;
    }
    ~ListSession() override {
        // The installed lambdas and the surface point into this object, so both must be let go
        // before its members are destroyed.
        output::resetbindings();
        output::setWindowProvider(kept);
    }
    // The texts (quoted) and clears drawn since the last call, one a line.
    QString drawn() {
        QString out;
        for (const QString& l : screen.lines())
            if (l.startsWith(QStringLiteral("clear")))
                out += QStringLiteral("clear\n");
            else if (l.startsWith(QStringLiteral("text ")))
                out += l.mid(l.indexOf(QLatin1Char('"'))) + QLatin1Char('\n');
        // Emptying the record makes the next call report only what is drawn after this one.
        screen.reset();
        return out;
    }
};

} // namespace listedit
