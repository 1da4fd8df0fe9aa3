// The linear regression's three pages as the real graph window shows them
// (the scatter, the fitted line, the tests), for three typed couples, in
// French and English, with the tables the installation ships. Each page is
// read back from the window's picture and left with its "ok" button, as a
// user would; P on the fitted page prints it.
#include "session.h"

#include "zelmcurvano/graphwin/window.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/regression/command.h"
#include "zelmcurvano/regression/state.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace e2e {
namespace {

using Prompts = rt::Script<rt::PromptRequest, rt::PromptReply>;

class RegressionScreens : public Session {};

TEST_F(RegressionScreens, TypedCouplesShowEveryPageInBothLanguages) {
    installstattables();
    for (const char* lang : {"F", "A"}) {
        SCOPED_TRACE(lang);
        core::state().lang = QLatin1String(lang);
        core::state().callctx.clear();
        // A user font, so that the statistics font needs no dialog.
        core::state().fontname = QStringLiteral("DejaVu Sans");
        core::state().fontsize = 10;
        // Only the command starts again: the program and its settings go on.
        regression::state() = regression::State{};
        // No existing file, no forecast; every other question as a user
        // who goes on.
        rt::messageSeam().set([this](const rt::MessageRequest& r) -> int16_t {
            transcript << QStringLiteral("box: ") + oneline(r.text);
            for (const char* no : {"fichier existant", "existing file", "hypoth"})
                if (r.text.contains(QLatin1String(no))) return rt::btnNo;
            return rt::btnYes;
        });
        Prompts p(rt::promptSeam(), {{QString(), rt::PromptReply::answer(QStringLiteral("3"))},
                                     {QString(), rt::PromptReply::answer(QStringLiteral("1"))},
                                     {QString(), rt::PromptReply::answer(QStringLiteral("1,1"))},
                                     {QString(), rt::PromptReply::answer(QStringLiteral("2"))},
                                     {QString(), rt::PromptReply::answer(QStringLiteral("2"))},
                                     {QString(), rt::PromptReply::answer(QStringLiteral("3"))},
                                     {QString(), rt::PromptReply::answer(QStringLiteral("3.5"))},
                                     {QString(), rt::PromptReply::answer(QStringLiteral("5"))},
                                     {QString(), rt::PromptReply::answer(QStringLiteral("5"))}});
        Hands hands;
        std::vector<int> dark, red;
        QSize window;
        for (int page = 0; page < 3; ++page)
            hands.steps.push_back(
                {[] { return messages::existingWindow(1); },
                 [&, page](QWidget& w) {
                     QCoreApplication::processEvents();
                     window = w.size();
                     auto* pic = static_cast<graphwin::GraphWindow&>(w).picture();
                     const QImage img = pic->image().copy(QRect(QPoint(0, 0), pic->clientSize()));
                     dark.push_back(pixelcount(img, [](QRgb c) { return qGray(c) < 100; }));
                     red.push_back(pixelcount(
                         img, [](QRgb c) { return qRed(c) > 180 && qGreen(c) < 80 && qBlue(c) < 80; }));
                     keepshot(w,
                              QStringLiteral("regression_%1_%2.png").arg(QLatin1String(lang)).arg(page + 1));
                     // P prints the window shown, as its key mode says.
                     if (page == 1) {
                         QKeyEvent key(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, QStringLiteral("p"));
                         QCoreApplication::sendEvent(&w, &key);
                     }
                     static_cast<forms::Form&>(w).find<QAbstractButton>(QStringLiteral("commande1"))->click();
                 }});
        const QString pdf = testout() + QStringLiteral("/regression-%1.pdf").arg(QLatin1String(lang));
        QFile::remove(pdf);
        output::setprinterfile(pdf);
        regression::regression();
        output::setprinterfile(QString());
        int code = -1;
        runtool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &code);
        EXPECT_EQ(code, 0) << "the fitted page printed with P";
        // The results are written in red at the screen's foot: the window
        // takes the screen's size so that they are inside it.
        ASSERT_EQ(dark.size(), 3u) << transcript.join(QLatin1Char('\n')).toStdString();
        EXPECT_GT(window.width(), core::state().scrwidth * 9 / 10);
        for (int n : dark) EXPECT_GT(n, 500);
        EXPECT_GT(red[1], 200);
        transcript.clear();
    }
}

} // namespace
} // namespace e2e
