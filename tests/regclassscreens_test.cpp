// The regression on classes on typed classes as the real graph window shows
// its results page, in French and English, with the tables the installation
// ships: read back from the window's picture and left with its "ok" button.
#include "session.h"

#include "zelmcurvano/graphwin/window.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/regclass/run.h"
#include "zelmcurvano/regclass/state.h"
#include "zelmcurvano/regression/state.h"

#include <QAbstractButton>

namespace e2e {
namespace {

using Prompts = rt::Script<rt::PromptRequest, rt::PromptReply>;

class RegclassScreens : public Session {};

TEST_F(RegclassScreens, TypedClassesShowTheResultsPageInBothLanguages) {
    installstattables();
    std::vector<QSize> okbutton;
    for (const char* lang : {"F", "A"}) {
        SCOPED_TRACE(lang);
        core::state().lang = QLatin1String(lang);
        core::state().callctx.clear();
        core::state().fontname = QStringLiteral("DejaVu Sans");
        core::state().fontsize = 10;
        // Only the command starts again: the program and its settings go on.
        regression::state() = regression::State{};
        regclass::state() = regclass::State{};
        // Typed classes; every other question as a user who goes on.
        rt::messageSeam().set([this](const rt::MessageRequest& r) -> int16_t {
            transcript << QStringLiteral("box: ") + oneline(r.text);
            for (const char* no : {"fichier existant", "existing file", "hypoth"})
                if (r.text.contains(QLatin1String(no))) return rt::btnNo;
            return rt::btnYes;
        });
        // 3 classes of 2 values, x then its y values; the table sizes; the
        // error level.
        Prompts p(rt::promptSeam());
        for (const char* a : {"3", "2", "1", "2", "3", "2", "4", "6", "3", "5", "9", "10", "5", "5"})
            p.expect(QString(), rt::PromptReply::answer(QLatin1String(a)));
        Hands hands;
        std::vector<int> dark, green, red;
        for (int page = 0; page < 3; ++page)
            hands.steps.push_back(
                {[] { return messages::existingWindow(1); },
                 [&, page](QWidget& w) {
                     QCoreApplication::processEvents();
                     auto* pic = static_cast<graphwin::GraphWindow&>(w).picture();
                     const QImage img = pic->image().copy(QRect(QPoint(0, 0), pic->clientSize()));
                     dark.push_back(pixelcount(img, [](QRgb c) { return qGray(c) < 100; }));
                     green.push_back(pixelcount(
                         img, [](QRgb c) { return qGreen(c) > 200 && qRed(c) < 80 && qBlue(c) < 80; }));
                     red.push_back(pixelcount(
                         img, [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; }));
                     okbutton.push_back(static_cast<forms::Form&>(w)
                                            .find<QAbstractButton>(QStringLiteral("commande1"))
                                            ->size());
                     keepshot(w, QStringLiteral("regclass_%1_%2.png").arg(QLatin1String(lang)).arg(page + 1));
                     static_cast<forms::Form&>(w).find<QAbstractButton>(QStringLiteral("commande1"))->click();
                 }});
        regclass::regclassplus();
        const QString log = transcript.join(QLatin1Char('\n'));
        // The scatter, the results page, the fitted lines.
        ASSERT_EQ(dark.size(), 3u) << log.toStdString();
        for (int n : dark) EXPECT_GT(n, 100);
        EXPECT_GT(red[0], 6); // the six values
        // The class points' T test passes against t for 1 degree (12.706):
        // its verdict is in light green.
        EXPECT_GT(green[1], 100) << log.toStdString();
        EXPECT_GT(red[2], red[0]); // the raw line besides the values
        EXPECT_DOUBLE_EQ(regclass::state().classa, 2.25);
        EXPECT_TRUE(
            log.contains(QString::fromUtf8(*lang == 'F' ? "Rapport de corrélation" : "Correlation ratio")));
        // The run's normal end unloads the graph window.
        if (forms::Form* f = messages::existingWindow(1)) { EXPECT_FALSE(f->isVisible()); }
        transcript.clear();
    }
    // A second run in the same session shows the button as the first did.
    ASSERT_EQ(okbutton.size(), 6u);
    for (const QSize& z : okbutton) EXPECT_EQ(z, okbutton[0]);
}

} // namespace
} // namespace e2e
