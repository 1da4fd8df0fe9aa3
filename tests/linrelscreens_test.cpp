// The linear relation ("critere") on a typed 3 x 2 table as the real graph
// window shows it: the table page, the results, then the detailed page, in
// French and English. Each page is read back from the window's
// picture and left with its "ok" button, as a user would.
#include "session.h"

#include "zelmcurvano/core/PRINCIPZ.h"
#include "zelmcurvano/graphwin/window.h"
#include "zelmcurvano/linrel/command.h"
#include "zelmcurvano/linrel/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/regression/state.h"

#include <QAbstractButton>

namespace e2e {
namespace {

using Prompts = rt::Script<rt::PromptRequest, rt::PromptReply>;

class LinrelScreens : public Session {};

TEST_F(LinrelScreens, TypedTableShowsTableResultsAndDetailInBothLanguages) {
    for (const char* lang : {"F", "A"}) {
        SCOPED_TRACE(lang);
        core::state().lang = QLatin1String(lang);
        core::state().callctx.clear();
        core::state().fontname = QStringLiteral("DejaVu Sans");
        core::state().fontsize = 10;
        regression::state() = regression::State{};
        linrel::state() = linrel::State{};
        // Typed at the keyboard, not saved; the detailed results wanted.
        QStringList boxes;
        rt::messageSeam().set([&](const rt::MessageRequest& r) -> int16_t {
            transcript << QStringLiteral("box: ") + oneline(r.text);
            boxes << r.text;
            for (const char* yes : {"detail", "détail"})
                if (r.text.contains(QString::fromUtf8(yes), Qt::CaseInsensitive)) return rt::btnYes;
            return rt::btnNo;
        });
        // 3 x values, 2 y values, then the quantities x value major.
        Prompts p(rt::promptSeam());
        for (const char* a : {"3", "2", "1", "2", "3", "10", "20", "4", "1", "2", "2", "1", "5"})
            p.expect(QString(), rt::PromptReply::answer(QLatin1String(a)));
        Hands hands;
        std::vector<int> dark;
        std::vector<bool> okshown;
        for (int page = 0; page < 3; ++page)
            hands.steps.push_back(
                {[] { return messages::existingWindow(1); },
                 [&, page](QWidget& w) {
                     QCoreApplication::processEvents();
                     auto* pic = static_cast<graphwin::GraphWindow&>(w).picture();
                     const QImage img = pic->image().copy(QRect(QPoint(0, 0), pic->clientSize()));
                     dark.push_back(pixelcount(img, [](QRgb c) { return qGray(c) < 100; }));
                     auto* ok =
                         static_cast<forms::Form&>(w).find<QAbstractButton>(QStringLiteral("commande1"));
                     okshown.push_back(ok->isVisible());
                     keepshot(w, QStringLiteral("linrel_%1_%2.png").arg(QLatin1String(lang)).arg(page + 1));
                     ok->click();
                 }});
        linrel::linrelat();
        const QString log = transcript.join(QLatin1Char('\n'));
        ASSERT_EQ(dark.size(), 3u) << log.toStdString();
        for (int n : dark) EXPECT_GT(n, 500) << log.toStdString();
        for (bool v : okshown) EXPECT_TRUE(v);
        // Once the table is done the window's ok button is hidden.
        if (forms::Form* f = messages::existingWindow(1))
            EXPECT_FALSE(f->find<QAbstractButton>(QStringLiteral("commande1"))->isVisible());
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_TRUE(boxes.first().contains(
            QString::fromUtf8(*lang == 'F' ? "relation linéaire" : "linear relation")));
        EXPECT_EQ(linrel::state().nbx, 3);
        EXPECT_EQ(linrel::state().nby, 2);
        EXPECT_DOUBLE_EQ(linrel::state().stats.n, 15.0);
        transcript.clear();
    }
}

} // namespace
} // namespace e2e
