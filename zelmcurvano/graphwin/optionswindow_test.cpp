#include "zelmcurvano/graphwin/optionswindow.h"

#include "forms/whenshown.h"
#include "runtime/seams.h"
#include "zelmcurvano/commands.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/graphwin/optionsmodel.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/mainwin/PRINCIPZ.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/services/services.h"
#include "zelmcurvano/testsupport/scrollarrow.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace graphwin {
namespace {

// The real window 7 registered, program state saved, boxes answered OK.
class OptionsWin : public testsupport::StateTest {
  protected:
    std::function<int16_t()> oldprobe = printerprobe();
    rt::Seam<rt::MessageRequest, int16_t>::Fn oldmsg;
    output::WindowProvider saved;
    QStringList asked;

    OptionsWin() {
        oldmsg = rt::messageSeam().set([this](const rt::MessageRequest& r) -> int16_t {
            asked << r.describe();
            return rt::btnOK;
        });
        printerprobe() = [] { return int16_t(1); };
        saved = output::setWindowProvider({});
        installoptionswindow();
        zelm::installcommands();
        messages::installWindowProvider();
        auto& c = core::state();
        c.scrwidth = 1024, c.scrheight = 768;
        c.nbcourbes = 3;
        c.procname = QStringLiteral("prog1a");
        c.ptsperpage = 20;
    }
    ~OptionsWin() override {
        messages::resetWindows();
        messages::registerWindow(7, {});
        output::setWindowProvider(saved);
        resetoptionsmodel();
        printerprobe() = oldprobe;
        rt::messageSeam().set(std::move(oldmsg));
    }
    // ZELM_SCREENSHOT_DIR set (scripts/options_screenshots.sh): keeps a picture of the window.
    static void keepshot(forms::Form& f, const char* name) {
        const QString dir = qEnvironmentVariable("ZELM_SCREENSHOT_DIR");
        for (int i = 0; i < 5 && !dir.isEmpty(); ++i) QCoreApplication::processEvents();
        if (!dir.isEmpty()) f.grab().save(dir + QLatin1Char('/') + QLatin1String(name));
    }
    // The shown controls whose caption is wider than the control: the text
    // a person would see cut, with what it needs against what it has.
    // Two controls of one row over each other by more than their touching
    // edges.
    static bool covers(const QRect& a, const QRect& b) {
        const QRect i = a.intersected(b);
        return i.width() > 2 && i.height() > std::min(a.height(), b.height()) / 2;
    }
    // The caption of a control and the width it needs; 0 for a control
    // without one.
    static int needof(QWidget* w, QString& text) {
        text.clear();
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            text = b->text();
            return b->fontMetrics().horizontalAdvance(text) + 6;
        }
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            text = b->text();
            return b->sizeHint().width();
        }
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap()) {
            text = l->text();
            return l->fontMetrics().horizontalAdvance(text);
        }
        return 0;
    }
    // What a control shows: its caption's extent, or all of it.
    static QRect inked(QWidget* w) {
        QString t;
        const int need = needof(w, t);
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w))
            return QRect(w->pos(), QSize(std::min(need, w->width()), w->height()));
        return w->geometry();
    }
    static QStringList clipped(forms::Form& f) {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        QStringList out;
        for (QWidget* w : f.findChildren<QWidget*>()) {
            if (!w->isVisibleTo(&f)) continue;
            QString text;
            const int need = needof(w, text);
            // A neighbour over the caption hides it as surely.
            for (QObject* o : w->parentWidget()->children()) {
                auto* n = qobject_cast<QWidget*>(o);
                if (!text.isEmpty() && n && n != w && n->isVisibleTo(&f) && covers(inked(n), inked(w)) &&
                    !qobject_cast<QGroupBox*>(n))
                    out << QStringLiteral("%1 \"%2\" under %3")
                               .arg(forms::controlName(w), text, forms::controlName(n));
            }
            if (!text.isEmpty() && need > w->width())
                out << QStringLiteral("%1 \"%2\" %3>%4")
                           .arg(forms::controlName(w), text)
                           .arg(need)
                           .arg(w->width());
        }
        return out;
    }
    template <class W> static W* ctl(forms::Form& f, const char* n) {
        auto* w = f.find<W>(QLatin1String(n));
        EXPECT_TRUE(w) << n;
        return w;
    }
};

TEST_F(OptionsWin, ShowsThePlotOptionsOfTheGraphInFrench) {
    core::state().lang = QStringLiteral("F");
    core::state().modid = QStringLiteral("trelvan");
    bool seen = false;
    forms::whenShown<OptionsWindow>([&](OptionsWindow& f) {
        seen = true;
        EXPECT_TRUE(f.inModal());
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Zelm-Curvano "));
        EXPECT_EQ(f.tag(), QStringLiteral("feuille7"));
        EXPECT_EQ(f.controls().size(), 65);
        EXPECT_EQ(ctl<QGroupBox>(f, "Cadre3")->title(), QStringLiteral("Options de tracé"));
        EXPECT_EQ(ctl<QCheckBox>(f, "check5")->text(), QStringLiteral("Impression"));
        EXPECT_EQ(ctl<QPushButton>(f, "Commande3")->text(), QStringLiteral("annulation"));
        EXPECT_TRUE(ctl<QRadioButton>(f, "Option13")->isChecked());
        EXPECT_TRUE(ctl<QRadioButton>(f, "Option3")->isChecked());
        EXPECT_TRUE(ctl<QCheckBox>(f, "check5")->isEnabled()) << "a printer is installed";
        EXPECT_EQ(ctl<QCheckBox>(f, "check3")->checkState(), Qt::Checked);
        auto* l5 = ctl<QComboBox>(f, "ListeModifiable5");
        EXPECT_EQ(l5->count(), 7);
        EXPECT_EQ(l5->currentText(), QStringLiteral("1-3"));
        EXPECT_EQ(ctl<QComboBox>(f, "ListeModifiable1")->count(), 41);
        EXPECT_EQ(ctl<QComboBox>(f, "ListeModifiable2")->count(), 13);
        EXPECT_EQ(ctl<QListWidget>(f, "Liste1")->count(), 3);
        EXPECT_EQ(ctl<QListWidget>(f, "Liste2")->item(0)->text(), QStringLiteral("Histo. vertical"));
        EXPECT_TRUE(ctl<QPlainTextEdit>(f, "Texte1")
                        ->toPlainText()
                        .startsWith(core::msg(414).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))));
        EXPECT_EQ(ctl<QWidget>(f, "Coche8")->toolTip(),
                  QStringLiteral("Activation de la fonctionnalité de filtrage par la souris"));
        // The user picks the bar graph: the model runs its handler, the widgets follow.
        ctl<QRadioButton>(f, "Option8")->click();
        EXPECT_EQ(model::options().opthisto, QStringLiteral("O"));
        EXPECT_FALSE(ctl<QRadioButton>(f, "Option4")->isChecked());
        EXPECT_TRUE(ctl<QListWidget>(f, "Liste2")->isEnabled());
        ctl<QCheckBox>(f, "Coche7")->click();
        EXPECT_EQ(output::state().optgrid, QStringLiteral("o"));
        // The layout engine placed the controls for the screen.
        EXPECT_GT(ctl<QWidget>(f, "commande1")->geometry().width(), 0);
        // Once laid out, the yellow labels show whole, and nothing dark
        // beside them (the window's own orange there).
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        const QImage shot = f.grab().toImage();
        for (const char* n : {"Label1", "Label2", "Label3"}) {
            QWidget* l = ctl<QWidget>(f, n);
            const QRect r(l->mapTo(&f, QPoint(0, 0)), l->size());
            // The top row holds no text.
            const int y = r.top() + 1;
            for (int x : {r.left() + 1, r.center().x(), r.right() - 1})
                EXPECT_EQ(shot.pixelColor(x, y).name(), QStringLiteral("#ffff80")) << n << " at " << x;
            const QColor beside = shot.pixelColor(r.right() + 6, y);
            EXPECT_GT(beside.lightness(), 150) << n << " " << beside.name().toStdString();
        }
        EXPECT_TRUE(clipped(f).isEmpty()) << clipped(f).join(QLatin1Char('\n')).toStdString();
        keepshot(f, "options-fr-plotting.png");
        f.hideForm();
    });
    int16_t modal = 1;
    services::showoptions(modal);
    EXPECT_TRUE(seen);
}

// A chart-type button takes a click anywhere in its box, also in the blank
// right of a short caption such as "3 D".
TEST_F(OptionsWin, ChartTypeButtonTakesAClickAnywhereInItsBox) {
    core::state().lang = QStringLiteral("A");
    core::state().modid = QStringLiteral("trelvan");
    bool seen = false;
    forms::whenShown<OptionsWindow>([&](OptionsWindow& f) {
        seen = true;
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        auto* b = ctl<QRadioButton>(f, "Option10");
        ASSERT_TRUE(b->isEnabled());
        ASSERT_FALSE(b->isChecked());
        const QPoint blank(b->width() - 4, b->height() / 2);
        ASSERT_GT(blank.x(), b->fontMetrics().horizontalAdvance(b->text()) + 30)
            << "the caption fills the box";
        QTest::mouseClick(b, Qt::LeftButton, {}, blank);
        EXPECT_TRUE(b->isChecked());
        EXPECT_EQ(output::state().optt3d, QStringLiteral("O"));
        EXPECT_FALSE(ctl<QRadioButton>(f, "Option4")->isChecked());
        f.hideForm();
    });
    int16_t modal = 1;
    services::showoptions(modal);
    EXPECT_TRUE(seen);
}

namespace {

// The arrow of a list's scroll bar, clicked: one item further down (or up).
void clickarrow(QListWidget* l, bool down) {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    QScrollBar* bar = l->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible()) << "no arrows on " << forms::controlName(l).toStdString();
    QTest::mouseClick(bar, Qt::LeftButton, {}, testsupport::scrollarrow(bar, down));
}

// One notch of the mouse wheel over a widget, towards the user.
void wheeldown(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// A key pressed with the focus on the control, as a user tabs to it.
void keyon(QWidget* w, Qt::Key k) {
    w->setFocus(Qt::TabFocusReason);
    QWidget* at = w->focusProxy() ? w->focusProxy() : w;
    QTest::keyClick(at, k);
}

} // namespace

// Each list and combo of the window takes the item it is moved to, by the
// arrows of its scroll bar, by the keys or by the wheel, as a click on the
// item would: what it shows is the option in force.
TEST_F(OptionsWin, ListsTakeTheItemTheyAreMovedTo) {
    core::state().lang = QStringLiteral("F");
    core::state().modid = QStringLiteral("trelvan");
    bool seen = false;
    forms::whenShown<OptionsWindow>([&](OptionsWindow& f) {
        seen = true;
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        auto& g = model::options();
        // Point marks, on the lines chart.
        auto* l3 = ctl<QListWidget>(f, "Liste3");
        ASSERT_TRUE(l3->isEnabled());
        clickarrow(l3, true);
        EXPECT_EQ(l3->currentItem() ? l3->currentItem()->text() : QString(), QStringLiteral("carrés"));
        EXPECT_EQ(g.markstyle, 2) << "arrow";
        keyon(l3, Qt::Key_Down);
        EXPECT_EQ(g.markstyle, 3) << "key";
        wheeldown(l3->viewport());
        EXPECT_EQ(g.markstyle, 4) << "wheel";
        // Bars, thick, 12 pixels typed, then the pattern and the direction.
        ctl<QRadioButton>(f, "Option8")->click();
        ctl<QCheckBox>(f, "Coche13")->click();
        auto* l2combo = ctl<QComboBox>(f, "ListeModifiable2");
        ASSERT_TRUE(l2combo->isEnabled());
        keyon(l2combo, Qt::Key_Down);
        EXPECT_EQ(g.linethick, 3) << "thickness by key";
        wheeldown(l2combo);
        EXPECT_EQ(g.linethick, 4) << "thickness by the wheel";
        l2combo->lineEdit()->selectAll();
        QTest::keyClicks(l2combo->lineEdit(), QStringLiteral("12"));
        EXPECT_EQ(g.linethick, 12) << "typed";
        auto* l1 = ctl<QListWidget>(f, "Liste1");
        ASSERT_TRUE(l1->isEnabled());
        clickarrow(l1, true);
        EXPECT_EQ(g.hatchname, QStringLiteral("hachures longitudinales")) << "arrow";
        keyon(l1, Qt::Key_Down);
        EXPECT_EQ(g.hatchname, QStringLiteral("hachures latérales")) << "key";
        auto* l2 = ctl<QListWidget>(f, "Liste2");
        ASSERT_TRUE(l2->isEnabled());
        clickarrow(l2, true);
        EXPECT_EQ(g.historient, QStringLiteral("histhori")) << "arrow";
        keyon(l2, Qt::Key_Up);
        EXPECT_EQ(g.historient, QStringLiteral("histvert")) << "key";
        // The curve selection: one curve, moved to by key.
        // The curve selection, moved by key from all the curves to curve 1.
        auto* l5 = ctl<QComboBox>(f, "ListeModifiable5");
        keyon(l5, Qt::Key_Down);
        keyon(l5, Qt::Key_Down);
        EXPECT_EQ(optionsmodel().vars.firstcurve, 1);
        EXPECT_EQ(optionsmodel().vars.lastcurve, 1);
        EXPECT_EQ(l5->currentText(), QStringLiteral("1-1"));
        EXPECT_EQ(optionsmodel().vars.selchanged, QStringLiteral("o"));
        f.hideForm();
    });
    int16_t modal = 1;
    services::showoptions(modal);
    EXPECT_TRUE(seen);
}

TEST_F(OptionsWin, ResolutionCommandShowsTheWindowInItsMode) {
    core::state().lang = QStringLiteral("A");
    core::state().scrwidth = 800, core::state().scrheight = 600;
    bool seen = false;
    forms::whenShown<OptionsWindow>([&](OptionsWindow& f) {
        seen = true;
        EXPECT_FALSE(ctl<QWidget>(f, "Cadre1")->isHidden());
        EXPECT_TRUE(ctl<QWidget>(f, "Cadre3")->isHidden());
        EXPECT_TRUE(ctl<QWidget>(f, "Cadre1")->isEnabled());
        EXPECT_EQ(ctl<QGroupBox>(f, "Cadre1")->title(), QStringLiteral("Screen resolution"));
        EXPECT_TRUE(optionsmodel().control("Cadre3").visible == false) << "the model follows the command";
        f.hideForm();
    });
    auto run = mainwin::command(QStringLiteral("resolution"));
    ASSERT_TRUE(run);
    run(QString());
    EXPECT_TRUE(seen);
    EXPECT_EQ(core::state().modid, QStringLiteral("presolution"));
}

TEST_F(OptionsWin, TuningCommandShowsTheGraduationPanelInEnglish) {
    core::state().lang = QStringLiteral("A");
    bool seen = false;
    forms::whenShown<OptionsWindow>([&](OptionsWindow& f) {
        seen = true;
        EXPECT_TRUE(asked.filter(core::msg(416)).size() == 1) << "the tuning question came first";
        EXPECT_EQ(ctl<QGroupBox>(f, "Cadre2")->title(), QStringLiteral("Graduations tuning"));
        EXPECT_EQ(ctl<QCheckBox>(f, "Coche1")->text(), QStringLiteral("axis y screen"));
        EXPECT_TRUE(ctl<QCheckBox>(f, "Coche1")->isEnabled());
        EXPECT_FALSE(ctl<QCheckBox>(f, "Coche10")->isEnabled());
        EXPECT_TRUE(ctl<QWidget>(f, "Cadre3")->isHidden());
        EXPECT_EQ(ctl<QComboBox>(f, "ListeModifiable1")->count(), 41);
        EXPECT_EQ(ctl<QComboBox>(f, "ListeModifiable3")->currentText(), QStringLiteral("N/A"));
        EXPECT_TRUE(
            ctl<QPlainTextEdit>(f, "Texte1")->toPlainText().startsWith("You are in the tuning module"));
        // Picking a value in the list reaches the slot of this opening.
        auto* l1 = ctl<QComboBox>(f, "ListeModifiable1");
        l1->setCurrentIndex(24);
        emit l1->activated(24);
        EXPECT_EQ(state().tunvalpicked, QStringLiteral("o"));
        EXPECT_FLOAT_EQ(messages::state().setwinvals[messages::state().setwincount], 2.0f);
        // Moved on by a key, the list takes the next value as a pick would.
        keyon(l1, Qt::Key_Down);
        EXPECT_FLOAT_EQ(messages::state().setwinvals[messages::state().setwincount], 2.5f);
        EXPECT_TRUE(clipped(f).isEmpty()) << clipped(f).join(QLatin1Char('\n')).toStdString();
        keepshot(f, "options-en-tuning.png");
        f.hideForm();
    });
    auto run = mainwin::command(QStringLiteral("reglage"));
    ASSERT_TRUE(run);
    run(QString());
    EXPECT_TRUE(seen);
    EXPECT_EQ(core::state().modid, QStringLiteral("preglage"));
}

} // namespace
} // namespace graphwin
