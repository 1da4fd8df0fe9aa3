#include "zelmcurvano/acquisition/progress.h"

#include "draw/graphics.h"
#include "draw/painter_surface.h"
#include "draw/recording_surface.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/consolewin.h"
#include "zelmcurvano/messages/layout.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/model/progress.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/scales/rescale.h"
#include "zelmcurvano/services/colours.h"
#include "zelmcurvano/testsupport/scalestest.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace acquisition {
namespace {

class Progress : public scalestest::ScaleTest {
  protected:
    draw::RecordingSurface bar;
    rt::Seam<rt::ConsoleRequest, rt::ConsoleReply>::Fn oldConsole;

    Progress() {
        oldConsole = rt::consoleSeam().set({});
        messages::installconsolewindow();
        messages::installWindowProvider();
        auto& c = core::state();
        c.scrwidth = 1024, c.scrheight = 768, c.abortflag = "N", c.lang = "F";
        services::basecolors();
        model::progress().opnamefr = QStringLiteral("essai"),
        model::progress().opnameen = QStringLiteral("trial");
        output::graphicsOf(messages::consolewindow()->Image1)->setSurface(&bar);
        messages::unloadform(three);
    }
    ~Progress() override {
        messages::resetWindows();
        messages::consolehooks() = {};
        rt::consoleSeam().set(std::move(oldConsole));
    }
    int16_t three = 3;

    static messages::ConsoleWindow* console() {
        return qobject_cast<messages::ConsoleWindow*>(messages::existingWindow(3));
    }
    int boxes() const { return int(bar.lines().filter(QStringLiteral("box ")).size()); }

    // A long loop as its callers write it: a report per point and the abort
    // test after it. Answers the point it stopped at (total when it ran out);
    // each(point) runs after the report.
    int32_t loop(int32_t n, int16_t curve = 1, const std::function<void(int32_t)>& each = {}) {
        int32_t calls = 0;
        for (int32_t k = 1; k <= n; ++k) {
            if (n > 10000) {
                int32_t total = n, point = k;
                ++calls;
                ifprgri(total, point, calls, curve);
                if (core::isswitch(1)) return k;
            }
            if (each) each(k);
        }
        return n;
    }
};

TEST_F(Progress, TheScaleLoopShowsTheBarOnlyAbove10000Points) {
    for (int n : {10000, 10001}) {
        bar.reset();
        setcurves({std::vector<PointXY>(n, PointXY{1, 2})});
        bool seen = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout,
                         [&] { seen = seen || (console() && console()->isVisible()); });
        poll.start(0);
        scales::echellexo(1, 1);
        EXPECT_EQ(seen, n > 10000) << n;
        // The bar is drawn as it is painted: at least once, and only above 10000.
        EXPECT_EQ(boxes() > 0, n > 10000) << n;
        EXPECT_FALSE(console() && console()->isVisible()) << "taken down at the last point";
    }
    EXPECT_EQ(messages::state().progbar, "n");
    EXPECT_EQ(messages::state().consolebig, 0);
}

TEST_F(Progress, TheBarGrowsEveryHundredthPointAndTheWindowIsSetUpForIt) {
    core::state().nbcourbes = 2;
    QString text;
    bool finon = false, okoff = false;
    // Painted at every step, the picture shows the bar up to that step: a
    // box for each step painted.
    QStringList behind;
    loop(10001, 1, [&](int32_t k) {
        if (k % 100 == 0) {
            console()->Image1->repaint();
            if (boxes() != k / 100) behind << QString::number(k) + ": " + QString::number(boxes());
        }
        if (k != 150) return;
        text = console()->Text1m->text();
        finon = console()->Commande5->isVisible() && console()->Commande5->isEnabled();
        okoff = !console()->Commande1->isEnabled();
    });
    EXPECT_TRUE(behind.isEmpty()) << behind.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(boxes(), 100);
    const QStringList b = bar.lines().filter(QStringLiteral("box "));
    // The bar grows from the left edge: each box starts where the last one
    // ended.
    EXPECT_TRUE(b.first().startsWith("box 0,0 ")) << b.first().toStdString();
    for (int k = 1; k < b.size(); ++k) {
        const QString prevend = b[k - 1].section(' ', 2, 2).section(',', 0, 0);
        EXPECT_TRUE(b[k].startsWith("box " + prevend + ",0 ")) << b[k].toStdString();
    }
    EXPECT_TRUE(b.first().contains("filled"));
    EXPECT_NE(b.first(), b.last());
    EXPECT_EQ(text, core::msg(577) + "1/2\r\n" + core::msg(367) + " ; essai");
    EXPECT_TRUE(finon);
    EXPECT_TRUE(okoff);
    EXPECT_EQ(state().progcurves, 2);
}

// The load scales the console to the screen but leaves the bar's controls,
// hidden, at their design size; shown for the bar, they must take the same
// scale, or the window's later layout pushes "fin" and "stop" out of it.
TEST_F(Progress, FinAndStopStayInsideTheWindowOnEveryScreenSize) {
    for (const QSize screen : {QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(screen.width());
        core::state().scrwidth = screen.width(), core::state().scrheight = screen.height();
        messages::state().consolebig = 0, messages::state().consolesize = 0;
        QRect window, bar, box, fin, stop;
        loop(10001, 1, [&](int32_t k) {
            if (k != 150) return;
            auto* w = console();
            // What the window's paint does after the resize.
            messages::layoutform(*w, 1);
            window = w->rect(), bar = w->Image1->geometry(), box = w->Check1->geometry();
            fin = w->Commande5->geometry(), stop = w->Commande6->geometry();
        });
        ASSERT_FALSE(window.isEmpty());
        EXPECT_TRUE(window.contains(fin)) << fin.x() << "+" << fin.width() << " in " << window.width();
        EXPECT_TRUE(window.contains(stop)) << stop.x() << "+" << stop.width() << " in " << window.width();
        EXPECT_LE(bar.right(), box.left());
        EXPECT_LE(box.right(), fin.left());
        EXPECT_LE(fin.right(), stop.left());
        // The window is no wider than its controls need.
        EXPECT_LT(window.width(), stop.right() * 1.1);
        messages::unloadform(three);
    }
}

TEST_F(Progress, ALongLoopDrawsTheBarAboutAsOftenAsItGrowsAndFinStillStopsIt) {
    core::state().nbcourbes = 1;
    // 10^6 points: 10^4 steps of the bar for a picture some 500 pixels
    // wide. "fin" is clicked as soon as the events run after point 600000.
    int32_t clickedat = 0, current = 0;
    int width = 0;
    const int32_t stopped = loop(1000000, 1, [&](int32_t k) {
        current = k + 1;
        if (k == 500000) width = console()->Image1->width();
        if (k == 600000)
            QTimer::singleShot(0, [&] {
                clickedat = current;
                console()->Commande5->click();
            });
    });
    ASSERT_GT(width, 100);
    ASSERT_GT(clickedat, 0);
    EXPECT_EQ(stopped, clickedat);
    EXPECT_LT(stopped - 600000, 16384 + 100) << "fin is seen soon after the click, however fast the loop";
    // The bar grew by stopped / 10^6 of its width: never more than a box a
    // pixel, and a box at each run of the events (every 16384th point at
    // least), which paints the bar as it stands.
    const int grown = int(int64_t(width) * stopped / 1000000);
    EXPECT_LE(boxes(), grown);
    EXPECT_GE(boxes(), stopped / 16384 - 1);
    const QStringList b = bar.lines().filter(QStringLiteral("box "));
    for (int k = 1; k < b.size(); ++k) {
        const QString prevend = b[k - 1].section(' ', 2, 2).section(',', 0, 0);
        ASSERT_TRUE(b[k].startsWith("box " + prevend + ",0 ")) << b[k].toStdString();
    }
}

TEST_F(Progress, TheBarDrawnInFewBoxesHasThePixelsOfOneBoxAPixel) {
    struct Host : draw::ImageHost {
        QImage img;
        explicit Host(QSize s) : img(s, QImage::Format_ARGB32) { img.fill(Qt::white); }
        QImage* image() override { return &img; }
        QSize clientSize() const override { return img.size(); }
    };
    core::state().nbcourbes = 1;
    auto* picture = messages::consolewindow()->Image1;
    const int32_t n = 123457;
    // The loop as the display draws it, and the picture's size meanwhile
    // (the store is larger than any size the window takes).
    Host shown(QSize(1200, 60));
    int pixels = 0;
    float width = 0, height = 0;
    {
        draw::ImageSurface surface(&shown);
        output::graphicsOf(picture)->setSurface(&surface);
        loop(n, 1, [&](int32_t k) {
            if (k != n / 2) return;
            pixels = picture->width();
            width = forms::readProperty(picture, QStringLiteral("Width")).value.toFloat();
            height = forms::readProperty(picture, QStringLiteral("Height")).value.toFloat();
        });
        surface.flush();
    }
    ASSERT_GT(pixels, 100);
    // The same bar drawn a box for every pixel it grows.
    Host each(shown.img.size());
    {
        draw::ImageSurface surface(&each);
        output::graphicsOf(picture)->setSurface(&surface);
        int32_t lastpx = -1;
        float from = 0;
        for (int32_t point = 100; point < n; point += 100) {
            const int32_t px = int32_t(int64_t(pixels) * point / n);
            if (px == lastpx) continue;
            const float to = float(double(width) * point / n);
            output::drz_line(31, 0, from, 0, to, height, 0, 0, core::state().basecols[10],
                             QStringLiteral("BF"));
            from = to, lastpx = px;
        }
        surface.flush();
    }
    output::graphicsOf(picture)->setSurface(&bar);
    EXPECT_NE(shown.img.pixel(1, 1), QColor(Qt::white).rgb()) << "the bar was drawn";
    int differ = 0;
    for (int y = 0; y < shown.img.height(); ++y)
        for (int x = 0; x < shown.img.width(); ++x) differ += shown.img.pixel(x, y) != each.img.pixel(x, y);
    EXPECT_EQ(differ, 0);
}

TEST_F(Progress, TextOnlyShowsTheCountEveryHundredthPointInTheUsersLanguage) {
    struct Case {
        const char* lang;
        const char* at200;
    } cases[] = {
        {"F", "courbe : 1/1\r\ntraitement en cours ; essai\r\n200/10001"},
        {"A", "curve : 1/1\r\noperation in progress ; trial\r\n200/10001"},
        {"U", "curve : 1/1\r\noperation in progress ; trial\r\n200/10001"},
    };
    for (const Case& c : cases) {
        core::state().lang = c.lang;
        core::state().nbcourbes = 1;
        messages::state().progcheck = "o";
        bar.reset();
        QString at199, at200;
        loop(10001, 1, [&](int32_t k) {
            if (k == 199) at199 = console()->Text1m->text();
            if (k == 200) at200 = console()->Text1m->text();
        });
        EXPECT_EQ(at200, c.at200) << c.lang;
        EXPECT_EQ(at199.right(9), "100/10001") << c.lang;
        EXPECT_EQ(boxes(), 0) << "no bar in text-only mode";
    }
}

TEST_F(Progress, FinEndsALongLoopAtItsNextAbortTest) {
    int32_t clickedat = 0, current = 0;
    const int16_t commands = core::state().cmdcount;
    // The click waits for the events to run after point 3000: the loop is
    // too fast for a timer to be sure of a turn within it.
    const auto click = [&] {
        auto* w = console();
        if (!w || !w->isVisible() || clickedat) return;
        clickedat = current;
        w->Commande5->click();
    };
    const int32_t stopped = loop(20000, 1, [&](int32_t k) {
        current = k + 1;
        if (k == 3000) QTimer::singleShot(0, click);
    });
    ASSERT_GT(clickedat, 0);
    EXPECT_EQ(stopped, clickedat) << "the loop ends at the abort test after the click";
    EXPECT_LT(stopped, 20000);
    EXPECT_EQ(core::state().abortflag, "O");
    EXPECT_GT(core::state().cmdcount, commands) << "the command counts as ended";
    EXPECT_EQ(messages::state().progbar, "n");
    EXPECT_EQ(messages::state().progcheck, "o");
    EXPECT_FALSE(console() && console()->isVisible());
}

TEST_F(Progress, WithAModalWindowUpTheLoopGoesOnWithoutTheDisplay) {
    forms::Form modal(QStringLiteral("Feuille9"));
    int32_t stopped = 0;
    bool consoleup = false;
    QTimer::singleShot(0, [&] {
        stopped =
            loop(10001, 1, [&](int32_t) { consoleup = consoleup || (console() && console()->isVisible()); });
        modal.hideForm();
    });
    modal.showModal();
    EXPECT_EQ(stopped, 10001);
    EXPECT_FALSE(consoleup);
    EXPECT_EQ(state().noprogmodal, "o");
    EXPECT_EQ(core::state().abortflag, "N");
}

} // namespace
} // namespace acquisition
