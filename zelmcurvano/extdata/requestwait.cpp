#include "zelmcurvano/extdata/requestwait.h"

#include "forms/form.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/extdata/feuille10.h"
#include "zelmcurvano/extdata/feuille4.h"
#include "zelmcurvano/extdata/sqlsource.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/targets.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>

namespace extdata {

namespace {

// The browser the import asks on: the ADO browser for an ODBC source, the
// database browser for the others.
constexpr int16_t odbcform = 10, browserform = 4;

// The wait on one browser: shows it modally with message 367 until the
// request ends (the show is then ended here) or the person closes it.
bool waiton(int16_t form, const RequestDone& done) {
    forms::Form* w = messages::defaultWindow(form);
    if (!w) return waitrequest(done);
    OdbcImport& o = state().odbc;
    State::BrowserView& v = state().f4;
    // What the picture showed, put back afterwards: the request is a step
    // of the dialogue, not one of its questions.
    const QStringList shown = form == odbcform ? o.image1 : v.areas[0];
    if (form == odbcform) {
        cls10(1);
        print10(1, core::msg(367));
        o.answering = false;
    } else {
        f4clear(41);
        f4print(core::msg(367));
        v.answering = false;
    }
    output::drz_mousepointer(0, 0, 11);
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (gui) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QTimer poll;
    poll.setInterval(20);
    bool ended = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (ended || !done()) return;
        ended = true;
        if (form == odbcform)
            w->hideForm();
        else
            f4hide();
    });
    poll.start();
    if (form == odbcform) {
        w->load();
        mirror10();
        output::showmodal(odbcform, 0, 0);
    } else {
        f4show(0);
    }
    poll.stop();
    if (gui) QGuiApplication::restoreOverrideCursor();
    output::drz_mousepointer(0, 0, 0);
    if (form == odbcform) {
        o.answering = true;
        o.image1 = shown;
        mirror10();
    } else {
        v.answering = true;
        f4clear(41);
        for (const QString& line : shown) f4print(line);
        refresh4();
    }
    return ended || done();
}

bool waitinbrowser(const RequestDone& done) {
    // A request that ends at once shows nothing: the wait shows itself only
    // when one lasts, the window drawn meanwhile.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 300) {
        if (done()) return true;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
    if (done()) return true;
    if (core::isswitch(2)) return false;
    return waiton(state().import.sourcekind == 12 ? odbcform : browserform, done);
}

} // namespace

void installrequestwait() {
    requestwaithook() = waitinbrowser;
}

} // namespace extdata
