/*
 * Reads and writes nine numbered settings in an INI file, with a few small exports beside them:
 * the help folder, an interval timer and two byte extractors. A key is an index into kKeys, which
 * gives the stored name, the default and whether the value travels as a number or as text. Each
 * readkey or writekey call opens the store itself, so no value is held here between calls. The
 * help folder and the timer marks are kept in state(), not in the file.
 */
#include "dorvik6/settings.h"

#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"
#include "dorvik6/state.h"

#include <QSettings>
#include <QStandardPaths>
#include <chrono>

namespace dorvik {

namespace {

const char* const kSection = "Tovel-Curvano";

struct KeyDef {
    const char* name; // UTF-8
    const char* def;
    bool number;
};

// The position is the key, so rows must not be reordered, and a new row needs a higher
// settingCount. The names are what the file holds: a renamed row no longer finds its stored value.
const KeyDef kKeys[settingCount] = {
    {"Répertoire de travail", "c:\\", false},
    {"Répertoire images", "c:\\", false},
    {"Langue", "fra", false},
    {"Compression", "1", true},
    {"Couleurs standards", "1", true},
    {"Bitmaps 8 bits", "1", true},
    {"Extension bmp", "bmc", false},
    {"Répertoire dessins", "c:\\", false},
    {"Police de caractères", "Arial-9-normal", false},
};

bool validKey(int16_t key) {
    return key >= 0 && key < settingCount;
}

using Clock = std::chrono::steady_clock;

} // namespace

QString settingsFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Quorvane.ini");
}

QString settingName(int16_t key) {
    return validKey(key) ? QString::fromUtf8(kKeys[key].name) : QString();
}

bool isNumberKey(int16_t key) {
    return validKey(key) && kKeys[key].number;
}

QString settingDefault(int16_t key) {
    return validKey(key) ? QString::fromUtf8(kKeys[key].def) : QString();
}

} // namespace dorvik

using namespace dorvik;

// An unknown key returns 1 like any other and leaves both outputs untouched. A number key writes
// only number, a text key only text.
DORVIK_API int16_t readkey(int32_t, int16_t key, int16_t* number, int16_t* text) {
    return guarded<int16_t>(1, [&]() -> int16_t {
        if (!validKey(key)) return 1;
        QSettings store(settingsFile(), QSettings::IniFormat);
        store.beginGroup(QLatin1String(kSection));
        QVariant v = store.value(settingName(key));
        if (isNumberKey(key)) {
            // The whole number is kept; a value that is not a 16-bit number
            // (hand-edited, or the bare "-" of the old one-character form)
            // reads as the default.
            bool ok = false;
            int n = v.isValid() ? v.toString().trimmed().toInt(&ok) : 0;
            // A missing value also arrives here with ok false. The 1 has to match the default of
            // the number rows in kKeys; a stored 99999 is out of range and reads as 1.
            if (!ok || n < INT16_MIN || n > INT16_MAX) n = 1;
            if (number) *number = static_cast<int16_t>(n);
        } else {
            tocodestr(v.isValid() ? v.toString() : settingDefault(key), text);
        }
        return 1;
    });
}

DORVIK_API int16_t writekey(int32_t, int16_t key, int16_t number, const int16_t* text) {
    return guarded<int16_t>(1, [&]() -> int16_t {
        if (!validKey(key)) return 1;
        QSettings store(settingsFile(), QSettings::IniFormat);
        store.beginGroup(QLatin1String(kSection));
        // text is not looked at for a number key, so it may be null there.
        const QString value = isNumberKey(key) ? QString::number(number) : fromcodestr(text);
        // A value the file holds already is not written again: the file, and
        // whatever else the user keeps in it, stays as it is (the program
        // stores the data folder at every choice of a set).
        const QVariant held = store.value(settingName(key));
        // The type test matters for an absent key: its invalid variant converts to an empty string
        // and would otherwise pass for a stored empty text.
        if (held.typeId() == QMetaType::QString && held.toString() == value) return 1;
        store.setValue(settingName(key), value);
        store.endGroup();
        store.sync();
        return 1;
    });
}

DORVIK_API uint8_t defexwindows(const int16_t* dir) {
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        if (!dir) return 0;
        state().helpFolder = fromcodestr(dir);
        return 1;
    });
}

DORVIK_API uint8_t getexwindows(int16_t* dir) {
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        if (!dir) return 0;
        tocodestr(state().helpFolder, dir);
        return 1;
    });
}

DORVIK_API int32_t qph2() {
    // The steady clock is the high-resolution counter here; it always exists.
    return Clock::is_steady ? 1 : 0;
}

// Mode 0 marks the start, mode 1 gives the seconds since that mark and may be called repeatedly.
// With a nanosecond clock 1500000000 ticks give 1.5. Any other mode gives 0.
DORVIK_API double qpc2(int16_t mode) {
    return guarded<double>(0.0, [&]() -> double {
        if (mode == 0) {
            state().start = Clock::now().time_since_epoch().count();
            return 1.0;
        }
        if (mode == 1) {
            state().stop = Clock::now().time_since_epoch().count();
            return static_cast<double>(state().stop - state().start) * Clock::period::num /
                   Clock::period::den;
        }
        return 0.0;
    });
}

DORVIK_API int16_t readsiga(int16_t a) {
    // The unsigned cast keeps the sign out of the shift: 0xFE01 is -511 as int16_t, and its high
    // byte comes out as 254, not -2.
    return static_cast<int16_t>((static_cast<uint16_t>(a) >> 8) & 0xFF);
}

DORVIK_API int16_t readsigb(int16_t a) {
    return static_cast<int16_t>(static_cast<uint16_t>(a) & 0xFF);
}
