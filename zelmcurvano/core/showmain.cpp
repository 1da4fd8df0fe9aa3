// The main window's showing. The placeholder below stands until the main
// window with its menus and toolbar comes: a window with a Quit button.
#include "forms/form.h"
#include "zelmcurvano/core/PRINCIPZ.h"
#include "zelmcurvano/core/endprogram.h"
#include "zelmcurvano/core/state.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace core {

namespace {
QPointer<forms::Form>& placeholder() {
    static QPointer<forms::Form> w;
    return w;
}
} // namespace

std::function<void()>& showmainwindowhook() {
    static std::function<void()> hook;
    return hook;
}

void showmainwindow() {
    if (showmainwindowhook()) {
        showmainwindowhook()();
        return;
    }
    screenres();
    auto& w = placeholder();
    if (!w) {
        w = new forms::Form(QStringLiteral("Feuille2"));
        w->resize(forms::twipsToPixelsX(6000), forms::twipsToPixelsY(2000));
        w->setWindowTitle(QStringLiteral("Zelm-Curvano "));
        auto* label = w->add<QLabel>(QStringLiteral("Label1"), 240, 240, 5400, 600);
        label->setText(state().lang == QLatin1String("F") ? QStringLiteral("Fenêtre principale")
                                                          : QStringLiteral("Main window"));
        auto* quit = w->add<QPushButton>(QStringLiteral("Quit"), 240, 1080, 1500, 450);
        quit->setText(state().lang == QLatin1String("F") ? QStringLiteral("Quitter")
                                                         : QStringLiteral("Quit"));
        forms::Form* f = w;
        QObject::connect(quit, &QPushButton::clicked, f, [f] {
            state().cmdword = QStringLiteral("progend");
            quitall(f);
        });
        // The window box ends the program too, as the Quit button does.
        f->onQueryUnloadHandler = [](forms::Form& me, int mode) {
            if (mode != forms::unloadCode) {
                state().cmdword = QStringLiteral("progend");
                quitall(&me);
            }
            return false;
        };
        mainwindowhook() = [] { return static_cast<QWidget*>(placeholder().data()); };
    }
    // Centred on the screen, as the loop's head places it.
    const int sw = forms::pixelsToTwipsX(state().scrwidth), sh = forms::pixelsToTwipsY(state().scrheight);
    w->setProp(QString(), QStringLiteral("Left"),
               (sw - w->prop(QString(), QStringLiteral("Width")).value.toInt()) / 2);
    w->setProp(QString(), QStringLiteral("Top"),
               (sh - w->prop(QString(), QStringLiteral("Height")).value.toInt()) / 2);
    w->showModal();
}

} // namespace core
