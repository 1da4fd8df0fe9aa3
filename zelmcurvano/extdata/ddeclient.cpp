/*
 * Keeps one client conversation in the shared extdata state and pulls cell texts through it into
 * linktext. Setting the service starts a fresh instance; topic and item are then only remembered
 * until a request needs them. openlink drives dderequest until it stops asking for a retry, and
 * requestlinkitem later fetches further items over the same conversation. String handles are made
 * just before a request and freed after it, while the instance and the conversation stay open
 * between requests. When no conversation opens, dderequest can lead the user through choosing and
 * starting an executable.
 */
#include "zelmcurvano/extdata/ddeclient.h"

#include "runtime/cp1252.h"
#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/extdata/DDEMLAPI.h"
#include "zelmcurvano/extdata/LIENZ.h"
#include "zelmcurvano/extdata/ddeml.h"
#include "zelmcurvano/extdata/feuille9.h"
#include "zelmcurvano/extdata/state.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

namespace extdata {

using namespace ddeml;

namespace {

// Message box flags: one button set added to one icon, so mbYesNo + icQuestion gives 36.
constexpr int16_t mbYesNo = 4, mbOKCancel = 1, icStop = 16, icQuestion = 32;

QString missingparams() {
    return QStringLiteral("Please enter the required data for the transaction.");
}

void plainbox(const QString& text) {
    core::showmsg(0, text, 0, QCoreApplication::applicationName());
}

// The reply's text without its NUL and the line end the server adds.
QString replytext(uint32_t data) {
    // Without a buffer DdeGetData only tells the size, which then sizes the buffer for the second
    // call.
    const uint32_t n = DdeGetData(data, nullptr, 0, 0);
    QByteArray b(int(n), '\0');
    if (n) DdeGetData(data, b.data(), n, 0);
    while (b.endsWith('\0')) b.chop(1);
    // The NULs have to go first, or the line end would not stand last: "12,5\r\n\0" becomes
    // "12,5\r\n", then "12,5". At most one line end is cut, so an earlier one stays part of the
    // text.
    if (b.endsWith("\r\n")) b.chop(2);
    return rt::fromCp1252(b);
}

// Whether the last request was answered with a refusal (not a time-out).
bool& lastrefused() {
    // A reference into the shared state, so the functions below assign through it as well as read
    // it.
    return state().ddelastrefused;
}

// Needs an open conversation and a made hszitem. Returns 1 with linktext replaced, or 0 with
// linktext untouched; these equal reqdata and reqfailed, so dderequest passes them on as they are.
int16_t requesttransaction() {
    State& s = state();
    uint32_t res = 0;
    const uint32_t h = DdeClientTransaction(nullptr, s.ddeconv, s.hszitem, CF_TEXT, XTYP_REQUEST,
                                            uint32_t(s.ddetimeout), &res);
    lastrefused() = false;
    if (h == 0) {
        // Reading the error also resets it, so it is read once, right after the failure. A
        // time-out or a dead server leaves the flag false.
        lastrefused() = DdeGetLastError(s.ddeinst) == DMLERR_NOTPROCESSED;
        return 0;
    }
    s.linktext = replytext(h);
    DdeFreeDataHandle(h);
    return 1;
}

// Waits for the started application's service to register, pumping events.
void waitforservice() {
    // The socket file appearing in the service folder is the sign of registration. Running out of
    // time is not reported, since startapplication asks the user in either case.
    const QString path = servicePath(state().ddemlservice);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < state().startwaitms && !QFileInfo::exists(path)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
}

// Start of the application when no conversation opened (steps 1 to 12).
int16_t startapplication() {
    State& s = state();
    core::State& c = core::state();
    for (;;) {
        s.linkfolderkind = QStringLiteral("appp");
        // An empty hook counts as an abandoned choice.
        const AppChoice ch = appchoicehook() ? appchoicehook()() : AppChoice{true, {}, {}};
        if (ch.abandoned) return reqfailed;
        // Kept before the file is checked, so a choice that turns out unusable still leaves its
        // folder here.
        if (!ch.folder.isEmpty()) s.linkappdir = ch.folder;
        const QString exe = executablefor(ch, s.ddeservice);
        const QFileInfo fi(exe);
        if (exe.isEmpty() || !fi.isFile() || !fi.isExecutable()) {
            const int16_t a = core::showmsg(1, core::msg(1145) + QStringLiteral(". ") + core::msg(375),
                                            mbYesNo + icQuestion, core::msg(18));
            // Yes goes back to the folder choice; any other answer ends the link as failed.
            if (a == rt::btnYes) continue;
            return reqfailed;
        }
        const int16_t ok = core::showmsg(1, core::msg(524), mbOKCancel + icStop, core::msg(525));
        if (ok != rt::btnOK) {
            // OK here repeats the whole request without counting anything. Otherwise this step
            // counts the command, and openlink counts it again for reqfailed, so cmdcount grows by
            // 2 on this path.
            const int16_t again =
                core::showmsg(1, core::msg(526), mbOKCancel + icQuestion, QStringLiteral("message"));
            if (again == rt::btnOK) return reqretry;
            c.cmdcount += 1;
            c.abortflag = QStringLiteral("O");
            return reqfailed;
        }
        // An argument vector: the document is one argument, no shell reads it.
        QProcess::startDetached(exe, {s.linkfile});
        QCoreApplication::processEvents();
        waitforservice();
        // Left only through a return of reqretry, so once a start was tried the link is tried
        // again. Refusing the last question asks from the top without starting the program a
        // second time.
        for (;;) {
            const int16_t check = core::showmsg(1, core::msg(501), mbYesNo + icQuestion, core::msg(502));
            if (check != rt::btnYes) {
                s.srcdeclined = QStringLiteral("o");
                return reqretry;
            }
            core::showmsg(1, core::msg(503), icStop, QStringLiteral("message"));
            if (core::showmsg(1, core::msg(504), mbYesNo + icQuestion, QStringLiteral("confirmation")) ==
                rt::btnYes)
                return reqretry;
        }
    }
}

} // namespace

// Returned by reference, so a test can swap the function and put the former one back.
std::function<AppChoice()>& appchoicehook() {
    static std::function<AppChoice()> hook = [] {
        linkfilechoice(3);
        showlinkwindow();
        // Switch 1 set after the window closes means the user gave up, and the folder and file are
        // not read.
        if (core::isswitch(1)) return AppChoice{true, {}, {}};
        return AppChoice{false, state().curdir9, state().curfile9};
    };
    return hook;
}

// The service path is returned without a look at the disk; startapplication checks that it is an
// executable file. With folder "/opt/app", a document "book.xls" and service "excel" the result is
// "/opt/app/excel".
QString executablefor(const AppChoice& c, const QString& service) {
    if (c.folder.isEmpty()) return {};
    const QString dir = QDir::cleanPath(c.folder);
    if (!c.file.isEmpty()) {
        const QFileInfo fi(dir + QLatin1Char('/') + c.file);
        if (fi.isFile() && fi.isExecutable()) return fi.filePath();
    }
    // A slash could lead out of the chosen folder, so "../bin/sh" gives an empty result.
    if (service.isEmpty() || service.contains(QLatin1Char('/'))) return {};
    return dir + QLatin1Char('/') + service;
}

void ddesetitem(const QString& item) {
    state().ddemlitem = item;
}

// The application name is ignored; the service comes from ddesetservice alone.
void ddesettopic(const QString&, const QString& topic) {
    state().ddemltopic = topic;
}

bool ddeinit() {
    State& s = state();
    // DdeInitialize refuses a number that still names a live instance, so the former one must end
    // first.
    if (s.ddeinst != 0) ddeclose();
    s.ddeinst = 0;
    const uint32_t r = DdeInitialize(s.ddeinst, ddecallback, APPCMD_CLIENTONLY | MF_SENDMSGS | MF_POSTMSGS);
    if (r == 0) return true;
    ddelasterror();
    return false;
}

void ddeclose() {
    State& s = state();
    if (s.ddeconv != 0) DdeDisconnect(s.ddeconv);
    if (s.ddeinst != 0) DdeUninitialize(s.ddeinst);
    s.ddeconv = s.ddeinst = 0;
    // The strings end with their instance, so the handles are only zeroed, not freed one by one.
    s.hszservice = s.hsztopic = s.hszitem = 0;
}

// This also ends any open conversation, so the next request has to connect again. When no instance
// starts, the service is cleared.
int16_t ddesetservice(const QString& service) {
    if (ddeinit()) {
        state().ddemlservice = service;
        return 1;
    }
    state().ddemlservice.clear();
    return 0;
}

int16_t ddereqitem(const QString& item) {
    State& s = state();
    s.ddemlitem = item;
    lastrefused() = false;
    if (!ddecheckparams()) {
        plainbox(missingparams());
        return 0;
    }
    ddeitemhandle();
    if (s.ddeconv == 0) {
        // The conversation needs its service and topic handles.
        const uint32_t keep = s.hszitem;
        // The item handle is set aside while ddestrhandles makes the other two; it gets an empty
        // item and so makes none of its own.
        s.hszitem = 0;
        ddestrhandles(s.ddemlservice, s.ddemltopic, QString());
        s.ddeconv = ddeopenconv();
        DdeFreeStringHandle(s.ddeinst, s.hszservice);
        DdeFreeStringHandle(s.ddeinst, s.hsztopic);
        s.hszservice = s.hsztopic = 0;
        s.hszitem = keep;
    }
    // Unlike dderequest, a failed opening asks the user nothing here and only reports 0.
    if (s.ddeconv == 0) {
        ddefreeitem();
        return 0;
    }
    const int16_t r = requesttransaction();
    ddefreeitem();
    return r;
}

int16_t dderequest(int16_t) {
    State& s = state();
    if (!ddecheckparams()) {
        plainbox(missingparams());
        return reqfailed;
    }
    ddestrhandles(s.ddemlservice, s.ddemltopic, s.ddemlitem);
    if (s.ddeconv == 0) s.ddeconv = ddeopenconv();
    if (s.ddeconv != 0) {
        const int16_t r = requesttransaction();
        ddefreehandles();
        return r;
    }
    // Freed before the message box opens; a retry makes new handles.
    ddefreehandles();
    const int16_t a = core::showmsg(1, core::msg(1386), mbYesNo + icStop, core::msg(11));
    // Not answering Yes means a plain new attempt to connect; only Yes goes on to starting the
    // application.
    if (a != rt::btnYes) return reqretry;
    return startapplication();
}

void setlinkitem(int16_t target, const QString& item) {
    if (target == linkformcode) ddesetitem(item);
}

// False covers another target, missing data, a refusal, a time-out and a failed connection alike.
bool requestlinkitem(int16_t target, const QString& item) {
    if (target != linkformcode) return false;
    return ddereqitem(item) == 1;
}

bool lastrequestrefused() {
    return lastrefused();
}

void openlink(int16_t target, int16_t mode) {
    if (target != linkformcode) return;
    if (mode == 0) {
        // Closing: the conversation ends, the instance stays for the next link.
        if (state().ddeconv != 0) DdeDisconnect(state().ddeconv);
        state().ddeconv = 0;
        return;
    }
    int16_t r;
    // A failure can come before any request was sent, and an old refusal must not be taken for its
    // cause.
    lastrefused() = false;
    do { r = dderequest(mode); } while (r == reqretry);
    // The application answers but will not give the first cell.
    if (r == reqfailed && lastrefused() && state().ddeconv != 0) rt::raise(errDdeRefused);
    if (r == reqfailed) {
        core::showmsg(1, core::msg(1449), icStop, core::msg(98));
        core::state().cmdcount += 1;
        core::state().abortflag = QStringLiteral("O");
    }
}

int16_t getlinkmode(int16_t) {
    return 0;
}

} // namespace extdata
