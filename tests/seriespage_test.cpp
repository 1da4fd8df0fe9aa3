// The explanation page of "suites logistic 1" as the real graph window shows
// it: every line of the page on a row of its own, the marked lines in bright
// green. The run is abandoned at its first count, once the page is up.
#include "session.h"

#include "zelmcurvano/graphwin/window.h"
#include "zelmcurvano/messages/windowreg.h"

#include <set>

namespace e2e {
namespace {

class SeriesPage : public Session {};

// Rows of the picture that hold ink of a colour, gathered into bands (a
// band is one printed line).
std::vector<std::pair<int, int>> bands(const QImage& img, const std::function<bool(QRgb)>& ink) {
    std::vector<std::pair<int, int>> out;
    int start = -1;
    for (int y = 0; y <= img.height(); ++y) {
        bool any = false;
        for (int x = 0; y < img.height() && x < img.width() && !any; ++x) any = ink(img.pixel(x, y));
        if (any && start < 0) start = y;
        if (!any && start >= 0) out.push_back({start, y}), start = -1;
    }
    return out;
}

TEST_F(SeriesPage, LogisticByRatioShowsItsExplanationLineByLine) {
    for (const char* lang : {"F", "A"}) {
        SCOPED_TRACE(lang);
        core::state().lang = QLatin1String(lang);
        say(msg(1154), QStringLiteral("1"));
        files.push_back(data + QStringLiteral("/logistic.xy"));
        console.push_back({QString(), rt::ConsoleReply::close()}); // the count of points: abandoned
        defaults = true;
        mainwin::dispatch(QStringLiteral("suites logistic 1"));
        core::state().abortflag = "N";

        forms::Form* w = messages::existingWindow(1);
        ASSERT_NE(w, nullptr) << transcript.join(QLatin1Char('\n')).toStdString();
        // Shown without waiting by the generator itself, its button hidden.
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("commande1"))->isVisible());
        QCoreApplication::processEvents();
        auto* pic = static_cast<graphwin::GraphWindow*>(w)->picture();
        const QImage img = pic->image().copy(QRect(QPoint(0, 0), pic->clientSize()));
        keepshot(*w, QStringLiteral("logistic1_%1.png").arg(QLatin1String(lang)));

        const auto dark = [](QRgb c) { return qGray(c) < 128 && !(qGreen(c) > 200 && qRed(c) < 100); };
        const auto green = [](QRgb c) { return qGreen(c) > 200 && qRed(c) < 100 && qBlue(c) < 100; };
        // The common start (eight lines and the file line) and the page's
        // nine lines, four of them green: eighteen lines, none overlapping.
        const auto all = bands(img, [&](QRgb c) { return dark(c) || green(c); });
        EXPECT_EQ(all.size(), 18u);
        EXPECT_EQ(bands(img, green).size(), 4u);
        for (size_t i = 1; i < all.size(); ++i) EXPECT_GE(all[i].first, all[i - 1].second);
        // The last line says what to do in words its reader knows.
        EXPECT_TRUE(pic->drawnTexts().contains(QString::fromUtf8(
            *lang == 'F' ? "utilisez le type de courbe 'nuage de points' pour tracer les données"
                         : "use the type 'scatter of points' to plot the data")))
            << pic->drawnTexts().join(QLatin1Char('\n')).toStdString();
        w->hide();
    }
}

} // namespace
} // namespace e2e
