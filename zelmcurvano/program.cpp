#include "zelmcurvano/program.h"

#include "forms/form.h"
#include "runtime/eventhook.h"
#include "runtime/paths.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/endprogram.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/eventreport.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/mainwin/PRINCIPZ.h"
#include "zelmcurvano/startup.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSaveFile>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <signal.h>
#include <unistd.h>

namespace {

std::atomic<bool> terminateAsked{false};
// For unattended runs (the first-run check): ZELM_STATUS_FILE names a file
// that gets one line when the main window is first shown, with the data set
// open and the titles of the message boxes asked until then.
class StatusReport : public QObject {
  public:
    explicit StatusReport(QString path) : path_(std::move(path)) {}
    void noteBox(const QString& title) {
        if (!done_) boxTitles_ << title;
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!done_ && e->type() == QEvent::Show && o->objectName() == QLatin1String("Feuille2") &&
            o->isWidgetType()) {
            done_ = true;
            QSaveFile f(path_);
            const QString boxes =
                boxTitles_.isEmpty() ? QStringLiteral("none") : boxTitles_.join(QStringLiteral(" | "));
            const QByteArray line =
                "main window shown; data set: " + QFile::encodeName(core::state().curfile) +
                "; boxes: " + boxes.toUtf8() + '\n';
            if (!f.open(QIODevice::WriteOnly) || f.write(line) != line.size() || !f.flush() || !f.commit())
                std::fprintf(stderr, "zelmcurvano: cannot write %s\n", qPrintable(path_));
        }
        return false;
    }

  private:
    QString path_;
    QStringList boxTitles_; // of the boxes asked before the main window
    bool done_ = false;
};

// The window's thread takes the request within a tenth of a second; one it
// does not take within ten (held in a call that does not return), or a
// second request before it did, ends the process at once: the work stays
// sealed beside the set for the next open.
void onTerminate(int sig) {
    if (terminateAsked.exchange(true)) ::_exit(128 + sig);
    ::alarm(10);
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

namespace zelm {

std::function<void(int)>& endprocesshook() {
    static std::function<void(int)> hook = [](int code) { std::_Exit(code); };
    return hook;
}

int runprogram(QApplication& app, bool unattendedOffscreen) {
    return runprogram(app, unattendedOffscreen, app.arguments());
}

int runprogram(QApplication& app, bool unattendedOffscreen, const QStringList& args) {
    rt::initApplicationNames();

    // The library puts its own message box behind the seam as it loads.
    QString why;
    const bool library = core::loaddorvik(&why);
    // A test that drives the real windows is the person at the screen.
    if (!unattendedOffscreen) forms::setPersonAtOffscreen(true);
    const bool unattended = unattendedOffscreen && offscreen();
    if (unattended)
        rt::messageSeam().set(&unattendedBox);
    else if (!library || !rt::messageSeam().installed())
        rt::messageSeam().set(&plainBox);
    zelm::installmodules();
    // Nothing that a handler lets escape may reach Qt: it goes to the report.
    rt::eventFailureHook() = &core::eventfailure;

    std::unique_ptr<StatusReport> report;
    if (const QString path = qEnvironmentVariable("ZELM_STATUS_FILE"); !path.isEmpty()) {
        report = std::make_unique<StatusReport>(path);
        app.installEventFilter(report.get());
        // Every box is noted, whoever answers it.
        auto answerer = rt::messageSeam().set({});
        rt::messageSeam().set([answerer, seen = report.get()](const rt::MessageRequest& r) {
            seen->noteBox(r.title.isEmpty() ? r.caption : r.title);
            return answerer ? answerer(r) : static_cast<int16_t>(rt::btnCancel);
        });
    }
    // The start's choice window answered without a person: 1 plotting,
    // anything else the other functions. Offscreen nobody can click it, so
    // the program goes on to its main window, which opens the set.
    if (const QString choice = qEnvironmentVariable("ZELM_START_CHOICE"); !choice.isEmpty() || unattended) {
        const int16_t answer = choice.isEmpty() ? int16_t(2) : static_cast<int16_t>(choice.toInt());
        mainwin::choicewindowhook() = [answer](int16_t) { return answer; };
    }

    // A termination request ends the program as its Quit button does.
    // Without SA_RESTART: a call waiting on a file returns at the request.
    struct sigaction term {};
    term.sa_handler = &onTerminate;
    sigemptyset(&term.sa_mask);
    term.sa_flags = 0;
    ::sigaction(SIGTERM, &term, nullptr);
    ::sigaction(SIGINT, &term, nullptr);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [] {
        if (!terminateAsked.exchange(false)) return;
        ::alarm(0);
        // Inside a command's own window (a box, a panel, a graph) the command
        // cannot be unwound from here: once the end routine has put the set
        // back whole, the process ends. Commands run outside the main window's
        // loop, so the depth of loops does not tell: only the main window
        // waiting alone, with nothing over it, is the command loop's own.
        QWidget* mainwin = core::mainwindowhook() ? core::mainwindowhook()() : nullptr;
        QWidget* modal = QApplication::activeModalWidget();
        const bool atmain = mainwin && mainwin->isVisible() && (!modal || modal == mainwin);
        const bool insidecommand = !atmain;
        core::state().cmdword = QStringLiteral("progend");
        core::quitall(mainwin);
        forms::unloadAll(forms::unloadCode);
        if (insidecommand) {
            std::fflush(nullptr);
            zelm::endprocesshook()(0);
        }
    });
    watch.start(100);

    return mainwin::mainstart(args);
}

} // namespace zelm
