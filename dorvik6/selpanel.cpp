/*
 * Runs a modeless window with four yes/no groups and offers it to the main program through
 * exported calls. showsel opens, rescales or closes the window; the showsel1 to showsel4 calls
 * each enable one group and then process events until that group has an answer or the window is
 * gone. The button handlers and closeEvent return nothing to the waiting call: they write into
 * ps().answers, part of the shared program state, and the waiting loop reads it there. The panel
 * has to be opened first, since a question without a visible panel returns 9 at once.
 */
#include "dorvik6/selpanel.h"

#include "dorvik6/boundary.h"
#include "dorvik6/dialogrun.h"
#include "dorvik6/exports.h"
#include "dorvik6/state.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cmath>

namespace dorvik {

PanelLayout panelDesign() {
    PanelLayout d;
    d.form = QSize(784, 480);
    // The rows are 95 pixels apart, except that the ok buttons of the last two sit 5 pixels higher
    // in their row, so a single step would not give these tops.
    const int memoTops[] = {90, 185, 280, 375}, radioTops[] = {85, 180, 275, 370},
              okTops[] = {140, 235, 325, 420};
    for (int g = 0; g < 4; ++g) {
        d.memos[g] = QRect(8, memoTops[g], 521, 75);
        d.radios[g] = QRect(544, radioTops[g], 201, 35);
        d.oks[g] = QRect(544, okTops[g], 201, 25);
    }
    return d;
}

PanelLayout scalePanel(const PanelLayout& design, int scale) {
    // The product must come before the division: 75 at scale 800 gives 60000 / 1024 = 58, while
    // 800 / 1024 taken first would give 0.
    auto s = [scale](int v) { return scale * v / 1024; }; // truncates toward zero
    PanelLayout p = design;
    for (int g = 0; g < 4; ++g) {
        const QRect& m = design.memos[g];
        // The left edge is not scaled, so the memos keep their margin of 8 at every scale.
        p.memos[g] = QRect(m.left(), s(m.top()), s(m.width()), s(m.height()));
        const QRect& r = design.radios[g];
        p.radios[g] = QRect(s(r.left()), s(r.top()), s(r.width()), scale > 1024 ? s(r.height()) : r.height());
        const QRect& o = design.oks[g];
        p.oks[g] = QRect(s(o.left()), s(o.top()), s(o.width()), s(o.height()));
    }
    double w = double(scale) * design.form.width() / 1024, h = double(scale) * design.form.height() / 1024;
    // Only the form gets this extra room, the controls do not. At 640 it goes from 490 x 300 to
    // 637 x 360; 800 itself is not below the limit and gets none.
    if (scale < 800) {
        w *= 1.3;
        h *= 1.2;
    }
    // nearbyint follows the current rounding mode, by default halves to even: at scale 800 the
    // width is 612.5 and becomes 612. The controls truncate instead.
    p.form = QSize(static_cast<int>(std::nearbyint(w)), static_cast<int>(std::nearbyint(h)));
    return p;
}

// A group outside 1..4 falls through the switch and gives a null string.
QString panelQuestion(int g, int16_t lang, float x) {
    const bool en = isEnglish(lang);
    switch (g) {
    case 1:
        return en ? QStringLiteral("A filter is defined,\r\nchoose if you activate it ")
                  : QStringLiteral("Un filtre a été défini,\r\nchoisissez si vous l'activez ");
    case 2:
        return en ? QStringLiteral("Do you want to display variations ? ")
                  : QStringLiteral("Voulez-vous visualiser les variations ? ");
    case 3: {
        // The float is widened and printed with up to 15 significant digits, without trailing
        // zeros: 2.5f shows as 2.5, but 0.1f as 0.100000001490116.
        const QString v = QString::number(static_cast<double>(x), 'g', 15);
        return en ? QStringLiteral("A change of variable for x\r\nwith a value of : ") + v +
                        QStringLiteral("\r\nhas been saved, do you want to reuse it ?")
                  : QStringLiteral("Un changement de variable pour x\r\nd'une valeur égale à : ") + v +
                        QStringLiteral("\r\na été sauvegardée, voulez-vous la réutiliser ?");
    }
    case 4:
        return en ? QStringLiteral("Display in logarithms is available,\r\nchoose if you activate it ")
                  : QStringLiteral(
                        "L'affichage en logarithmes est disponible,\r\nchoisissez si vous l'activez ");
    }
    return QString();
}

namespace {

// Handlers, waiting loop and exports all go through this reference, so they share one set of
// answers, one language and one handle.
PanelState& ps() {
    return state().panel;
}

// The window holds widgets only. Clicks and the closing go straight to ps().answers, so an answer
// can still be read after the form has deleted itself.
class PanelForm : public QWidget {
  public:
    PanelForm() {
        setObjectName(QStringLiteral("TForm5"));
        // An accepted close schedules the deletion of the form; the QPointer in panel() turns null
        // once that has run.
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QStringLiteral("Zelm-Curvano"));
        setFont(QFont(QStringLiteral("MS Sans Serif")));
        resize(784, 480);
        label_ = new QLabel(this);
        label_->setObjectName(QStringLiteral("Label1"));
        label_->setGeometry(8, 20, 700, 30);
        const char* captions[] = {"filtre", "variations", "changement variable", "logarithmes"};
        for (int g = 0; g < 4; ++g) {
            memos_[g] = new QPlainTextEdit(this);
            memos_[g]->setObjectName(QStringLiteral("Memo%1").arg(g + 1));
            memos_[g]->setReadOnly(true);
            memos_[g]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            radios_[g] = new QGroupBox(QString::fromUtf8(captions[g]), this);
            radios_[g]->setObjectName(QStringLiteral("RadioGroup%1").arg(g + 1));
            auto* row = new QHBoxLayout(radios_[g]);
            row->setContentsMargins(4, 0, 4, 0);
            // Both buttons have the group box as parent, which makes them exclude each other but
            // not the buttons of the other groups.
            yes_[g] = new QRadioButton(QStringLiteral("oui/yes"), radios_[g]);
            no_[g] = new QRadioButton(QStringLiteral("non/no"), radios_[g]);
            row->addWidget(yes_[g]);
            row->addWidget(no_[g]);
            // clicked is not emitted by setChecked, so the preselection in ask does not come
            // through here. The handler names no group, because PanelAnswers keeps a single
            // selection, that of the group being asked.
            connect(yes_[g], &QRadioButton::clicked, this, [] { ps().answers.select(true); });
            connect(no_[g], &QRadioButton::clicked, this, [] { ps().answers.select(false); });
            oks_[g] = new QPushButton(QStringLiteral("ok"), this);
            oks_[g]->setObjectName(QStringLiteral("ok%1").arg(g + 1));
            oks_[g]->setDefault(true);
            // g is captured by value, as the loop variable is gone when the click comes. The
            // arrays count from 0, the answers from 1.
            connect(oks_[g], &QPushButton::clicked, this, [g] { ps().answers.pressOk(g + 1); });
        }
        // Set unscaled on purpose of the first opening: initialise reads this geometry back
        // through layout() and scales it.
        applyLayout(panelDesign());
    }

    void applyLayout(const PanelLayout& p) {
        for (int g = 0; g < 4; ++g) {
            memos_[g]->setGeometry(p.memos[g]);
            radios_[g]->setGeometry(p.radios[g]);
            oks_[g]->setGeometry(p.oks[g]);
        }
        resize(p.form);
    }
    // Current geometry, so that a second opening scales what is there.
    PanelLayout layout() const {
        PanelLayout p;
        p.form = size();
        for (int g = 0; g < 4; ++g) {
            p.memos[g] = memos_[g]->geometry();
            p.radios[g] = radios_[g]->geometry();
            p.oks[g] = oks_[g]->geometry();
        }
        return p;
    }
    void setTexts(int16_t lang) {
        const bool en = isEnglish(lang);
        label_->setText(en ? QStringLiteral("Please make the following selections")
                           : QStringLiteral("Veuillez effectuer les sélections ci-dessous"));
        const char* enc[] = {"filtering", "variations", "chge. var. x", "logarithms"};
        const char* frc[] = {"filtrage", "variations", "chgt. var. x", "logarithmes"};
        for (int g = 0; g < 4; ++g) radios_[g]->setTitle(QString::fromUtf8(en ? enc[g] : frc[g]));
    }
    // Locks every group. ask then unlocks just the one in question, so an earlier answer cannot be
    // changed while a later question waits.
    void disableAll() {
        for (int g = 0; g < 4; ++g) {
            memos_[g]->setEnabled(false);
            radios_[g]->setEnabled(false);
            oks_[g]->setEnabled(false);
        }
    }
    void emptyMemos() {
        for (auto* m : memos_) m->clear();
    }
    void ask(int g, const QString& question) {
        const int i = g - 1;
        memos_[i]->setEnabled(true);
        radios_[i]->setEnabled(true);
        oks_[i]->setEnabled(true);
        // Must agree with PanelAnswers::ask, which starts the selection on no; otherwise the
        // choice shown and the choice returned would differ.
        no_[i]->setChecked(true);
        memos_[i]->setPlainText(question);
        // Return answers with the choice shown; Shift+Tab reaches the choice.
        oks_[i]->setFocus();
    }

  protected:
    // Puts 9 in the word of the current group, which ends the wait in askGroup. After hidesel the
    // word is left alone, and the loop ends because the form is no longer visible.
    void closeEvent(QCloseEvent* e) override {
        ps().answers.closing(ps().closingByProgram);
        e->accept();
    }

  private:
    QLabel* label_;
    std::array<QPlainTextEdit*, 4> memos_{};
    std::array<QGroupBox*, 4> radios_{};
    std::array<QRadioButton*, 4> yes_{}, no_{};
    std::array<QPushButton*, 4> oks_{};
};

// The panel takes the keyboard as it asks: it is not modal, and the window
// the program waits in keeps the focus otherwise. The offscreen platform
// cannot raise windows and says so on every call.
void bringToFront(QWidget& w) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    w.raise();
    w.activateWindow();
}

// Holds the open panel. Between a close and the deferred deletion the pointer is still set while
// the form is hidden, which is why callers test isVisible() as well.
QPointer<PanelForm>& panel() {
    static QPointer<PanelForm> p;
    return p;
}

void initialise(PanelForm& f, int16_t lang, int16_t scale) {
    ps().lang = lang;
    ps().answers.clear();
    // Scaling starts from the present geometry. A new panel has the design sizes; one that is
    // still open is scaled again, so a memo width of 521 at scale 800 becomes 407 and at the next
    // call 317.
    f.applyLayout(scalePanel(f.layout(), scale));
    // Centring needs the new width and height, so it comes after the layout.
    f.move((screenWidth() - f.width()) / 2, (screenHeight() - f.height()) / 2);
    f.setTexts(lang);
    f.emptyMemos();
    f.disableAll();
    f.show();
    bringToFront(f);
}

// Sends the panel a close and lets the pending events run.
void closePanel() {
    if (PanelForm* f = panel()) f->close();
    // close() only posts the deletion, and processEvents leaves one posted at the same event-loop
    // level waiting. Asking for it by type carries it out here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

int16_t askGroup(int g, float x) {
    PanelForm* f = panel();
    if (!f || !f->isVisible()) return 9; // no panel open: nothing to ask on
    ps().answers.ask(g);
    f->ask(g, panelQuestion(g, ps().lang, x));
    bringToFront(*f);
    // Has to come before the loop, as nothing after the loop runs until there is an answer or the
    // panel is gone.
    armDriver(f, QStringLiteral("showsel%1: ").arg(g) + panelQuestion(g, ps().lang, x));
    // The main program's windows stay live while the question waits.
    while (ps().answers.word(g) == 0 && panel() && panel()->isVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // All ways out of the loop meet here: an ok left 1, a close left 9 or, by hidesel, 0. Anything
    // but 1 is returned as 9.
    if (ps().answers.word(g) != 1) return 9;
    // Asks panel() again instead of using f, because the events handled in the loop may have
    // deleted the form.
    if (panel()) panel()->disableAll();
    return ps().answers.result(g);
}

} // namespace

QWidget* panelWindow() {
    return panel().data();
}

} // namespace dorvik

using namespace dorvik;

DORVIK_API int32_t showsel(int16_t, int16_t lang, int16_t scale, int16_t mode, int32_t* hwnd) {
    setLastLang(lang);
    return guarded<int32_t>(0, [&]() -> int32_t {
        const int32_t h = hwnd ? *hwnd : 0;
        if (mode == 1) {
            if (h == 0 || !panel() || !panel()->isVisible()) { // closed: a new panel
                panel() = new PanelForm;
                // hidesel leaves this flag set. A new panel resets it, so that a close by the user
                // counts as 9 again.
                ps().closingByProgram = false;
                // The handle is a running number and not a window-system handle; showsel tests it
                // only for zero.
                ps().handle = ps().nextHandle++;
                if (hwnd) *hwnd = ps().handle;
            }
            initialise(*panel(), lang, scale);
            return hwnd ? *hwnd : ps().handle;
        }
        // A null hwnd also ends here, as it counts as handle 0, so mode 0 below has a real place
        // to write to.
        if (h == 0) return 0;
        if (mode == 0) {
            closePanel();
            *hwnd = 0;
            return 0;
        }
        return h;
    });
}

DORVIK_API int32_t hidesel() {
    return guarded<int32_t>(0, [] {
        // Must be set before the close, because closeEvent reads it while close() is still
        // running.
        ps().closingByProgram = true;
        closePanel();
        return 0;
    });
}

DORVIK_API int16_t showsel1(int32_t, int32_t) {
    return guarded<int16_t>(9, [] { return askGroup(1, 0); });
}

DORVIK_API int16_t showsel2(int32_t, int32_t) {
    return guarded<int16_t>(9, [] { return askGroup(2, 0); });
}

DORVIK_API int16_t showsel3(int32_t, float x, int32_t) {
    return guarded<int16_t>(9, [&] { return askGroup(3, x); });
}

DORVIK_API int16_t showsel4(int32_t, int32_t) {
    return guarded<int16_t>(9, [] { return askGroup(4, 0); });
}
