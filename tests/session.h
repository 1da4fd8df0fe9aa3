#pragma once
// The program as its user meets it, in the test's process: a fresh HOME
// with nothing registered, every module installed as at start, and a
// person who answers the console, the message boxes, the file choosers and
// the print dialog from a script. Every question met is written to one
// transcript, in order, so that a test reads the whole conversation.
#include "forms/form.h"
#include "forms/whenshown.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/endprogram.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/mainwin/PRINCIPZ.h"
#include "zelmcurvano/messages/consolewin.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/plothooks.h"
#include "zelmcurvano/output/printsel.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/selpanel.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/series/state.h"
#include "zelmcurvano/services/printfin.h"
#include "zelmcurvano/startup.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace e2e {

// The start of a catalogue message in the user's language, markup taken
// out, as a piece of the question that shows it.
inline QString msg(int16_t n) {
    QString t = core::msg(n);
    t.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return t.left(24);
}

inline QString oneline(QString t) {
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" | "));
    t.replace(QLatin1Char('\n'), QStringLiteral(" | "));
    return t;
}

// build/testout, where the files a test keeps for a person to look at go.
inline QString testout() {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../testout");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

inline QString runtool(const QString& tool, const QStringList& args, int* code = nullptr) {
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(60000);
    if (code) *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// What the person does on the windows while the program waits: each step
// runs once its window is up.
class Hands : public QObject {
  public:
    struct Step {
        std::function<QWidget*()> window;
        std::function<void(QWidget&)> act;
    };
    std::deque<Step> steps;
    Hands() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (steps.empty()) return;
            if (QWidget* w = steps.front().window(); w && w->isVisible()) {
                Step s = steps.front();
                steps.pop_front();
                s.act(*w);
            }
        });
        timer_.start();
    }

  private:
    QTimer timer_;
};

// Pixels of an image that are of a colour.
inline int pixelcount(const QImage& img, const std::function<bool(QRgb)>& of) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += of(img.pixel(x, y));
    return n;
}

inline forms::Form* visibleform(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<forms::Form*>(w);
            f && f->isVisible() && f->objectName() == QLatin1String(name))
            return f;
    return nullptr;
}

inline void mouse(QWidget* w, QEvent::Type t, QPointF at, Qt::MouseButton b, Qt::MouseButtons held) {
    QMouseEvent e(t, at, w->mapToGlobal(at), b, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

class Session : public testsupport::StateTest {
  protected:
    output::PlotHooks oldhooks = output::plothooks();
    services::EndHooks oldends = services::endhooks();
    QTemporaryDir home;
    QByteArray oldenv[4];
    QString data; // the user's folder of data sets

    // Every question, in order: "console: ...", "box <n>: ...", "open: ...",
    // "save: ...", "print dialog".
    QStringList transcript;
    // Questions the script did not name; each got its default answer.
    QStringList unexpected;
    // While set, unnamed console questions take their default without
    // counting as unexpected ("the rest by default").
    bool defaults = false;

    struct Say {
        QString match; // a piece of the question; empty matches any
        rt::ConsoleReply reply;
        QString shot{};         // with ZELM_SCREENSHOT_DIR: asked in the real console, kept as this picture
        bool bydefault = false; // the question's own default answer, as Enter on an empty box gives
    };
    struct Press {
        QString match;
        int16_t button;
    };
    std::deque<Say> console;
    std::deque<Press> boxes;
    std::deque<QString> files; // paths the choosers answer, in order
    int16_t copies = 1;
    // ZELM_SCREENSHOT_DIR set (scripts/firstplot_screenshots.sh): the
    // folder that keeps pictures of the windows met.
    const QString shots = qEnvironmentVariable("ZELM_SCREENSHOT_DIR");
    rt::Seam<rt::ConsoleRequest, rt::ConsoleReply>::Fn realconsole;

    Session() {
        static const char* vars[4] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};
        static const char* dirs[4] = {"", "/.config", "/.local/share", "/.cache"};
        for (int i = 0; i < 4; ++i) {
            oldenv[i] = qgetenv(vars[i]);
            QDir().mkpath(home.path() + QLatin1String(dirs[i]));
            qputenv(vars[i], (home.path() + QLatin1String(dirs[i])).toUtf8());
        }
        data = home.path() + QStringLiteral("/data");
        QDir().mkpath(data);
        testsupport::freshstate();
        // A newcomer's program has not made the numeric component yet: one an
        // earlier test made would spare this one the registration.
        core::trelvanrelease();
        // The plot fonts as the program's start sets them: with a size of 0
        // the screen title was drawn one point high.
        mainwin::defaultfont();
        QString why;
        core::loaddorvik(&why);
        zelm::installmodules();
        realconsole = rt::consoleSeam().set({});
        services::endhooks().closeapp = [this] {
            transcript << QStringLiteral("closeapp");
            core::closeapp();
        };
        services::endhooks().savetunings = [this] { transcript << QStringLiteral("savetunings"); };
        script();
    }
    // The statistical tables the installation ships, where the commands
    // look for them.
    void installstattables() {
        const QString tables = home.path() + QStringLiteral("/.local/share/zelmcurvano/varneth");
        QDir().mkpath(tables);
        for (const char* t : {"quentab", "studnt95", "ki295"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(ZELM_DEMO_DIR "/../stat_tables/") + QLatin1String(t),
                                    tables + QLatin1Char('/') + QLatin1String(t)));
    }
    ~Session() override {
        output::prz_enddoc();
        output::setprinterfile(QString());
        rt::fileCloseAll();
        rt::consoleSeam().set({});
        rt::messageSeam().set({});
        rt::fileSeam().set({});
        output::printerDialogSeam().set({});
        services::weightChoiceSeam().set({});
        scales::selPanelSeam().set({});
        messages::resetWindows();
        output::plothooks() = oldhooks;
        services::endhooks() = oldends;
        static const char* vars[4] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};
        for (int i = 0; i < 4; ++i) qputenv(vars[i], oldenv[i]);
    }

    // A copy of a demonstration set in the user's data folder.
    QString userset(const QString& name) {
        const QString to = data + QLatin1Char('/') + name;
        QFile::remove(to);
        EXPECT_TRUE(QFile::copy(QStringLiteral(ZELM_DEMO_DIR "/") + name, to)) << name.toStdString();
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
        return to;
    }

    void say(const QString& match, const QString& text) {
        console.push_back({match, rt::ConsoleReply::answer(text)});
    }
    // The question that shows `match` answered with its default.
    void enter(const QString& match) { console.push_back({match, {}, {}, true}); }
    void press(int16_t n, int16_t button) { boxes.push_back({msg(n), button}); }
    void keepshot(QWidget& w, const QString& name) const {
        if (!shots.isEmpty()) w.grab().save(shots + QLatin1Char('/') + name);
    }

  private:
    // A command that asks again on every default answer (a retry loop)
    // would never end: past this many unnamed questions the run stops and
    // the test fails.
    void endloop() const {
        if (unexpected.size() > 200)
            throw rt::UnexpectedQuestion(QStringLiteral("unanswered questions in a loop, the last: ") +
                                         unexpected.last());
    }
    void script() {
        rt::consoleSeam().set([this](const rt::ConsoleRequest& r) {
            transcript << QStringLiteral("console: ") + oneline(r.text) +
                              (r.defanswer.isEmpty() ? QString() : QStringLiteral(" [") + r.defanswer + ']');
            if (transcript.size() > 400) return rt::ConsoleReply::close(); // a loop: end it
            if (!console.empty() &&
                (console.front().match.isEmpty() || r.text.contains(console.front().match))) {
                rt::ConsoleReply a = console.front().reply;
                if (console.front().bydefault)
                    a = rt::ConsoleReply::answer(r.prefill.isEmpty() ? r.defanswer : r.prefill);
                const QString shot = console.front().shot;
                console.pop_front();
                if (!shot.isEmpty() && !shots.isEmpty() && realconsole) {
                    // The person types the answer into the real window.
                    forms::whenShown<messages::ConsoleWindow>([this, a, shot](messages::ConsoleWindow& w) {
                        QCoreApplication::processEvents();
                        keepshot(w, shot);
                        w.Texte2->setText(a.text);
                        w.Commande1->click();
                    });
                    const rt::ConsoleReply got = realconsole(r);
                    transcript.last() += QStringLiteral(" -> ") + got.text;
                    return got;
                }
                transcript.last() += QStringLiteral(" -> ") + a.text;
                return a;
            }
            if (!defaults) unexpected << QStringLiteral("console: ") + oneline(r.text);
            if (r.needanswer && r.defanswer.isEmpty() && r.prefill.isEmpty())
                return rt::ConsoleReply::close();
            return rt::ConsoleReply::answer(r.prefill.isEmpty() ? r.defanswer : r.prefill);
        });
        rt::messageSeam().set([this](const rt::MessageRequest& r) -> int16_t {
            transcript << QStringLiteral("box: ") + oneline(r.text);
            if (!boxes.empty() && (boxes.front().match.isEmpty() || r.text.contains(boxes.front().match))) {
                const int16_t b = boxes.front().button;
                boxes.pop_front();
                transcript.last() += QStringLiteral(" -> %1").arg(b);
                return b;
            }
            unexpected << QStringLiteral("box: ") + oneline(r.text);
            endloop();
            return rt::btnOK;
        });
        rt::fileSeam().set([this](const rt::FileRequest& r) {
            transcript << r.describe();
            if (files.empty()) {
                unexpected << r.describe();
                endloop();
                return rt::FileReply::cancel();
            }
            const QString p = files.front();
            files.pop_front();
            transcript.last() += QStringLiteral(" -> ") + QFileInfo(p).fileName();
            return rt::FileReply::choose(p);
        });
        output::printerDialogSeam().set([this](const output::PrinterDialogRequest&) {
            transcript << QStringLiteral("print dialog");
            return output::PrinterDialogReply::choose(copies, 1, true);
        });
        // The weighted-values choice of a weighted set: OK with no weighted
        // graph asked for.
        services::weightChoiceSeam().set([this](const services::WeightChoiceRequest& r) {
            transcript << r.describe();
            services::WeightChoiceReply a;
            a.result = 1;
            a.rec = {0, int16_t(r.rec[1] < 0 ? -1 : 0), 0};
            return a;
        });
        // The selection panel: its questions are answered no, as a user
        // who leaves them alone and goes on.
        scales::selPanelSeam().set([this](const scales::SelPanelRequest& r) -> int32_t {
            transcript << r.describe();
            return r.kind == scales::SelPanelRequest::Open ? 1 : 0;
        });
    }
};

} // namespace e2e
