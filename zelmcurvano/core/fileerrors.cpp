#include "zelmcurvano/core/fileerrors.h"

#include "runtime/numfile.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/endprogram.h"
#include "zelmcurvano/core/errtexts.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"

namespace core {

namespace {

// The buttons each listed error's message offers.
enum class Buttons { None, OkOnly, OkCancel, AbortRetryIgnore };

Buttons buttonsfor(int err) {
    switch (err) {
    case 54:
    case 57:
    case 75: return Buttons::OkOnly;
    case 61:
    case 62: return Buttons::AbortRetryIgnore;
    case 5:
    case 52:
    case 55:
    case 64:
    case 68:
    case 70:
    case 71:
    case 76: return Buttons::OkCancel;
    default: return Buttons::None;
    }
}

Buttons objbuttonsfor(int err) {
    switch (err) {
    case 0:
    case 20:
    case 383: return Buttons::OkOnly;
    case 91:
    case 380:
    case 382:
    case 438: return Buttons::OkCancel;
    case 424: return Buttons::AbortRetryIgnore;
    default: return Buttons::None;
    }
}

FileErrNext unknown() {
    showmsg(1, QStringLiteral("Unknown Error"), 0, QString());
    return FileErrNext::Abandon;
}

// What follows the answer to an error message, by the meaning of its button.
FileErrNext decision(Buttons buttons, int16_t ans) {
    switch (buttons) {
    case Buttons::OkOnly: return FileErrNext::Skip;
    case Buttons::OkCancel:
        if (ans == core::errAnsOk) return FileErrNext::Retry;
        if (ans == core::errAnsCancel) return FileErrNext::Skip;
        break;
    case Buttons::AbortRetryIgnore:
        if (ans == core::errAnsRetry) return FileErrNext::Retry;
        if (ans == core::errAnsOk) return FileErrNext::Skip; // Ignore
        if (ans == core::errAnsAbort) {
            showmsg(1, QStringLiteral("Unrecoverable Error"), 0, QString());
            closeapp();
            return FileErrNext::Abandon;
        }
        break;
    case Buttons::None: break;
    }
    return unknown();
}

} // namespace

bool refusednotregular(const QString& path) {
    try {
        rt::checkRegular(path);
        return false;
    } catch (const rt::Error& e) {
        showmsg(0, e.description(), 48, msg(98));
        return true;
    }
}

FileErrNext fileerrdecision(const rt::Error& e, const QString& name, const QString& kind) {
    // Silent mode has nobody to ask: retrying would never end.
    if (rt::Val(state().silentfileerr) != 0) return FileErrNext::Skip;
    // A pipe or a device where a file was wanted: told as it is, and never
    // tried again, since it stays what it is.
    if (e.number() == rt::errDeviceUnavailable && e.description() == rt::notRegularText(name)) {
        showmsg(0, e.description(), 48, msg(98));
        return FileErrNext::Skip;
    }
    const Buttons buttons = buttonsfor(e.number());
    if (buttons == Buttons::None) return unknown();
    return decision(buttons, core::fileerrmsg(e, name, kind, 0));
}

FileErrNext objerrdecision(const rt::Error& e) {
    const Buttons buttons = objbuttonsfor(e.number());
    if (buttons == Buttons::None) return unknown();
    return decision(buttons, core::objerrmsg(e));
}

} // namespace core
