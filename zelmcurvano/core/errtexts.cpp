#include "zelmcurvano/core/errtexts.h"

#include "runtime/cp1252.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"

namespace core {

namespace {

struct ErrEntry {
    QString text;
    int16_t style = 0;
};

// Text and style of a file error; false for a number without a message.
bool fileEntry(int number, const QString& subject, ErrEntry& e) {
    switch (number) {
    case 5:
        e = {QStringLiteral("Acces denied to Path : Anti-Virus software may cause this error."), 49};
        return true;
    case 52:
    case 64: e = {QStringLiteral("That filename or file number is illegal : ") + subject, 49}; return true;
    case 54:
        e = {QStringLiteral("Can't open your file for that type of access : ") + subject, 0};
        return true;
    case 55: e = {QStringLiteral("This file is already open : ") + subject, 49}; return true;
    case 57: e = {QStringLiteral("Internal disk error."), 48}; return true;
    case 61: e = {QStringLiteral("Disk is full. Continue?"), 50}; return true;
    case 62:
        e = {QStringLiteral("This file has a nonstandard end-of-file marker, ") +
                 QStringLiteral("or an attempt was made to read beyond ") +
                 QStringLiteral("the end-of-file marker : ") + subject,
             50};
        return true;
    case 68: e = {QStringLiteral("That device appears unavailable."), 49}; return true;
    case 70: e = {QStringLiteral("File access : Permission denied."), 49}; return true;
    case 71: e = {QStringLiteral("Insert a disk in the drive and close the door."), 49}; return true;
    case 75: e = {QStringLiteral("An error is in this path : ") + subject, 48}; return true;
    case 76: e = {QStringLiteral("That path doesn't exist : ") + subject, 49}; return true;
    default: return false;
    }
}

bool objEntry(int number, ErrEntry& e) {
    switch (number) {
    case 0: e = {QStringLiteral("appel de fonction comporte un paramêtre plus attribué"), 48}; return true;
    case 20: e = {QStringLiteral("erreur interne de gestion erreur"), 48}; return true;
    case 91: e = {QStringLiteral("Undefined object."), 49}; return true;
    case 380: e = {QStringLiteral("Incorrect property."), 49}; return true;
    case 382: e = {QStringLiteral("Property unavailable in execution."), 49}; return true;
    case 383: e = {QStringLiteral("Read only property."), 48}; return true;
    case 424: e = {QStringLiteral("An object required"), 50}; return true;
    case 438: e = {QStringLiteral("Unmanaged property."), 49}; return true;
    default: return false;
    }
}

int16_t answerCode(int16_t button) {
    switch (button) {
    case rt::btnOK:
    case rt::btnIgnore: return errAnsOk;
    case rt::btnCancel: return errAnsCancel;
    case rt::btnAbort: return errAnsAbort;
    case rt::btnRetry: return errAnsRetry;
    default: return errAnsOther;
    }
}

} // namespace

int16_t fileerrmsg(int errnumber, const QString& name, const QString& altname, int16_t quiet) {
    ErrEntry e;
    if (!fileEntry(errnumber, altname.isEmpty() ? name : altname, e)) return errAnsUnknown;
    if (quiet != 0) return errAnsOk;
    return answerCode(core::showmsg(1, e.text, e.style, msg(98)));
}

int16_t fileerrmsg(const rt::Error& err, const QString& name, const QString& altname, int16_t quiet) {
    return fileerrmsg(err.number(), name, altname, quiet);
}

int16_t objerrmsg(int errnumber) {
    ErrEntry e;
    if (!objEntry(errnumber, e)) return errAnsUnknown;
    // The run time's own box: no product caption, the title alone.
    rt::MessageRequest req;
    const QString& lang = core::state().lang;
    req.lang = lang.isEmpty() ? 0 : rt::ascval(lang[0]);
    req.text = e.text;
    req.title = QStringLiteral("erreur objet");
    const core::CodeText ct = core::buildcodetext(req.text, QString(), req.title);
    req.widthHint = ct.widthHint;
    req.lineCount = ct.lineCount;
    req.style = core::decodestyle(e.style);
    req.wantAnswer = true;
    return answerCode(rt::messageSeam().ask(req));
}

int16_t objerrmsg(const rt::Error& err) {
    return objerrmsg(err.number());
}

QString readwholefile(const QString& filename) {
    // Opened through the central open, which tells the user of a failure
    // before the error reaches the caller.
    const int16_t n = static_cast<int16_t>(rt::FreeFile());
    if (const int16_t r = popen(0, filename, n, QStringLiteral("i"), 0, 0); r != 0)
        rt::raise(r == 99 ? int16_t(rt::errBadFileName) : r);
    QString whole;
    try {
        while (!rt::fileEOF(n)) whole += rt::fileLineInput(n);
    } catch (...) {
        closefile(n);
        throw;
    }
    closefile(n);
    return whole;
}

} // namespace core
