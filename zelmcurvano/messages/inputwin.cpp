#include "zelmcurvano/messages/inputwin.h"
#include "zelmcurvano/messages/afterpaint.h"

#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <cmath>

namespace messages {

namespace {
int twips(const forms::Form& f, const char* control, const char* prop) {
    return f.prop(QLatin1String(control), QLatin1String(prop)).value.toInt();
}

// A position item as the run time reads it: its leading number, 0 when none.
double itemValue(const QString& s) {
    try {
        return rt::Val(s);
    } catch (const std::exception&) { return 0; }
}
} // namespace

InputWindow::InputWindow() : forms::Form(QStringLiteral("feuille13")) {
    setWindowTitle(QStringLiteral("Boîte de dialogue"));
    resize(forms::twipsToPixelsX(6030), forms::twipsToPixelsY(3195));
    Text1 = add<QPlainTextEdit>(QStringLiteral("Text1"), 720, 240, 4575, 1095);
    Text1->setReadOnly(true);
    Text2 = add<QLineEdit>(QStringLiteral("Text2"), 720, 1680, 4575, 495);
    commande1 = add<QPushButton>(QStringLiteral("commande1"), 1440, 2640, 1215, 375);
    commande1->setText(QStringLiteral("OK"));
    forms::setDefaultButton(commande1);
    commande2 = add<QPushButton>(QStringLiteral("commande2"), 4080, 2640, 1215, 375);
    commande2->setText(QStringLiteral("Annuler"));
    connect(commande1, &QPushButton::clicked, this, [this] {
        state().inputitems[3] = Text2->text();
        hideForm();
    });
    connect(commande2, &QPushButton::clicked, this, [this] {
        state().inputitems[3].clear();
        hideForm();
    });
    // A keyboard user answers with the keys alone: Return is OK, Escape is
    // the cancel button, and the answer field holds the focus.
    forms::setCancelButton(commande2);
    setFocusProxy(Text2);
}

void InputWindow::showEvent(QShowEvent* e) {
    forms::Form::showEvent(e);
    activateWindow();
    Text2->setFocus(Qt::ActiveWindowFocusReason);
}

void InputWindow::formLoad() {
    initf13(*this);
    setFormup(this, -1);
    formloaded(13, 0);
}

bool InputWindow::formQueryUnload(int mode) {
    closeprotocol(*this, 13, mode, [](int16_t r) {
        // Closed from the window box and the user stays in the program.
        if (r == 1) core::state().promptclosed = QStringLiteral("O"); // inputclosed
    });
    return false;
}

void initf13(InputWindow& w) {
    State& s = state();
    core::state().promptclosed.clear();
    // A title that names the program already (the cumulated curves') is
    // not given the name a second time.
    const QString name = QStringLiteral("Zelm-Curvano");
    const QString& title = s.inputitems[2];
    w.setWindowTitle(title.startsWith(name) ? title : name + QStringLiteral("  ") + title);
    // A title longer than the title bar widens the window; what it holds is
    // centred below.
    fittitle(w);
    const int width = w.prop(QString(), QStringLiteral("Width")).value.toInt();
    // The buttons as a centred pair, keeping their gap.
    const int w1 = twips(w, "commande1", "Width"), w2 = twips(w, "commande2", "Width");
    const int gap = twips(w, "commande2", "Left") - (twips(w, "commande1", "Left") + w1);
    const int left1 = (width - (w1 + w2 + gap)) / 2;
    w.setProp(QStringLiteral("commande1"), QStringLiteral("Left"), left1);
    w.setProp(QStringLiteral("commande2"), QStringLiteral("Left"), left1 + w1 + gap);
    w.Text1->setPlainText(s.inputitems[1]);
    // The cancel button speaks the program's language, as its other boxes do.
    w.commande2->setText(core::tr2("Annuler", "Cancel"));
    w.Text2->setEchoMode(s.inputsecret ? QLineEdit::Password : QLineEdit::Normal);
    w.Text2->setText(s.inputitems[3]);
    // The default is selected: typing replaces it, Return keeps it.
    w.Text2->selectAll();
    w.Text2->setFocus();
    const int textLeft = (width - twips(w, "Text1", "Width")) / 2;
    w.setProp(QStringLiteral("Text1"), QStringLiteral("Left"), textLeft);
    w.setProp(QStringLiteral("Text2"), QStringLiteral("Left"), textLeft);
    const double x = itemValue(s.inputitems[4]), y = itemValue(s.inputitems[5]);
    if (x > 0 || y > 0) {
        w.setProp(QString(), QStringLiteral("Left"), rt::CLng(x));
        w.setProp(QString(), QStringLiteral("Top"), rt::CLng(y));
    } else {
        QSize screen(1024, 768);
        if (QScreen* sc = QGuiApplication::primaryScreen()) screen = sc->size();
        const int height = w.prop(QString(), QStringLiteral("Height")).value.toInt();
        w.setProp(QString(), QStringLiteral("Left"), (forms::pixelsToTwipsX(screen.width()) - width) / 2);
        w.setProp(QString(), QStringLiteral("Top"), (forms::pixelsToTwipsY(screen.height()) - height) / 2);
    }
}

} // namespace messages
