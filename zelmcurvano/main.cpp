// The program zelmcurvano: the application object, the real windows behind
// the seams, then the start-up routine, which runs the command loop.
#include "forms/form.h"
#include "runtime/paths.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/PRINCIPZ.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/endprogram.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/consolewin.h"
#include "zelmcurvano/messages/dialogseams.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/scales/echelles.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstdio>

namespace {

std::atomic<bool> terminateAsked{false};

void onTerminate(int) {
    terminateAsked = true;
}

bool offscreen() {
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

// Without a screen nobody answers: each box is written to the error output
// and answered as closed, so a run without a display never hangs.
int16_t unattendedBox(const rt::MessageRequest& r) {
    std::fprintf(stderr, "zelmcurvano: %s\n", qPrintable(r.describe()));
    return rt::btnCancel;
}

// Used only when the companion library cannot be loaded: the installation
// test still has to be able to say so.
int16_t plainBox(const rt::MessageRequest& r) {
    QMessageBox box(QMessageBox::Warning, r.title.isEmpty() ? r.caption : r.title, r.text, QMessageBox::Ok);
    box.exec();
    return rt::btnOK;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    rt::initApplicationNames();

    // The library puts its own message box behind the seam as it loads.
    QString why;
    const bool library = core::loaddorvik(&why);
    if (offscreen())
        rt::messageSeam().set(&unattendedBox);
    else if (!library || !rt::messageSeam().installed())
        rt::messageSeam().set(&plainBox);
    messages::installWindowProvider();
    messages::installconsolewindow();
    messages::installpromptwindow();
    messages::installdialogwindows();
    scales::installhooks();

    // A termination request ends the program as its Quit button does.
    std::signal(SIGTERM, &onTerminate);
    std::signal(SIGINT, &onTerminate);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [] {
        if (!terminateAsked.exchange(false)) return;
        core::state().cmdword = QStringLiteral("progend");
        QWidget* mainwin = core::mainwindowhook() ? core::mainwindowhook()() : nullptr;
        core::quitall(mainwin);
        forms::unloadAll(forms::unloadCode);
    });
    watch.start(100);

    return core::mainstart(app.arguments());
}
