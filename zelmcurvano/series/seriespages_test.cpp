// The explanation pages the generators print on the graph window's picture
// (target 11), in both languages, kept as golden transcripts. Each run is
// abandoned at its first question once the page is printed.
#define ZELM_DEMO_DIR ""
#include "tests/session.h"

#include "draw/graphics.h"
#include "draw/recording_surface.h"
#include "forms/controls.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/testsupport/golden.h"

namespace {

// Stands a form with one picture box in for graph window 1, so that what a generator draws there
// lands in a recording surface as lines of text. Requests for another window or picture go to the
// provider that was in place before.
class Pages : public e2e::Session {
  protected:
    forms::Form form{QStringLiteral("Feuille1")};
    // Created through form, so form has to stay declared above it: members are initialised in
    // declaration order.
    forms::PictureBox* pic = form.add<forms::PictureBox>(QStringLiteral("Image1"), 0, 0, 9600, 7200);
    draw::RecordingSurface screen;
    output::WindowProvider kept;

    Pages() {
        // The lambdas look at kept when they are called, not here, so they see the earlier
        // provider once this assignment is done.
        kept = output::setWindowProvider({
            [this](int16_t w, int16_t i) -> forms::Form* {
                return w == 1 ? &form : kept.form ? kept.form(w, i) : nullptr;
            },
            [this](int16_t w, int16_t k, int16_t i) -> forms::PictureBox* {
                return w == 1 && k == 1 ? pic : kept.picture ? kept.picture(w, k, i) : nullptr;
            },
        });
        output::resetbindings();
        output::graphicsOf(pic)->setSurface(&screen);
        rt::promptSeam().set([](const rt::PromptRequest&) { return rt::PromptReply::cancel(); });
        defaults = true;
    }
    // The provider's lambdas capture this fixture, so the earlier provider has to be back before
    // the members are destroyed.
    ~Pages() override {
        rt::promptSeam().set({});
        output::resetbindings();
        output::setWindowProvider(kept);
    }
    // choice: the answer to the logistic series' first question, which
    // comes before their page.
    QString page(const char* word, const char* choice) {
        screen.reset();
        console.clear();
        if (*choice) say(e2e::msg(1154), QString::fromLatin1(choice));
        // Queued after the choice, if there is one, so that the close meets the first question
        // that follows the page.
        console.push_back({QString(), rt::ConsoleReply::close()});
        mainwin::dispatch(QString::fromLatin1(word));
        // An abandoned run can leave this at "O", and the next page of the same test needs it back
        // at "N".
        core::state().abortflag = "N";
        QString out;
        for (const QString& l : screen.lines())
            if (l.startsWith(QStringLiteral("text ")) || l.startsWith(QStringLiteral("pen ")) ||
                l.startsWith(QStringLiteral("clear ")))
                out += l + QLatin1Char('\n');
        return out;
    }
};

// Two languages by seven cases give 14 sections; logistic 1 is run once for each of two answers to
// its first question.
TEST_F(Pages, ExplanationsOnTheGraphPicture) {
    QString out;
    for (const char* lang : {"F", "A"})
        for (const auto& [word, choice] :
             std::vector<std::pair<const char*, const char*>>{{"progequa", ""},
                                                              {"suites logistic 1", "1"},
                                                              {"suites logistic 1", "2"},
                                                              {"suites logistic 2", ""},
                                                              {"suites chrono param", ""},
                                                              {"suites complex jo", ""},
                                                              {"suites bernouilli", ""}}) {
            core::state().lang = QLatin1String(lang);
            const QString p = page(word, choice);
            EXPECT_TRUE(p.contains(QStringLiteral("text "))) << lang << " " << word << " printed nothing";
            out += QStringLiteral("== %1 %2 %3\n")
                       .arg(QLatin1String(lang), QLatin1String(word), QLatin1String(choice)) +
                   p;
        }
    testsupport::golden(QStringLiteral("zelmcurvano/series/testdata/pages.txt"), out);
}

} // namespace
