#include "zelmcurvano/core/MESSAGIZ.h"

#include "runtime/paths.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/msgtexts.h"
#include "zelmcurvano/core/state.h"

#include <array>

namespace core {

namespace {

constexpr int16_t lastNumber = 1502;

// Row of each number in the stored table, -1 when it has no text.
const std::array<int16_t, lastNumber + 1>& rowIndex() {
    static const std::array<int16_t, lastNumber + 1> index = [] {
        std::array<int16_t, lastNumber + 1> a;
        a.fill(-1);
        for (int i = 0; i < detail::msgtextcount; ++i) a[detail::msgtexts[i].number] = int16_t(i);
        return a;
    }();
    return index;
}

const detail::MsgText* row(int16_t n) {
    if (n < 0 || n > lastNumber) return nullptr;
    int16_t i = rowIndex()[n];
    return i < 0 ? nullptr : &detail::msgtexts[i];
}

// Colour of a text's own default note, by number and language.
int32_t noteColour(int16_t n, bool fr) {
    switch (n) {
    case 62:
    case 356:
    case 629: return markRed;
    case 63:
    case 1198: return markGreen;
    case 916: return fr ? markBlue : markGreen;
    default: return markBlue;
    }
}

QString lookup(int16_t n, bool fr, int16_t flag);

// The current value that a ${NAME} element of a stored text stands for.
QString valueOf(const QString& name, bool fr, int16_t flag) {
    const core::State& s = core::state();
    if (name == u"CURFILE") return s.curfile;
    if (name == u"LOCKCOUNT") return QString::number(s.lockcount);
    if (name == u"CUROFFSET") return QString::number(s.curoffset);
    if (name == u"TEMPDIR") return s.tempdir;
    if (name == u"SYSDIR") return s.sysdir;
    // The statistical tables' folder that the old "c:\varneth\" stands for.
    if (name == u"VARNETH") return rt::mapFixedPath(QStringLiteral("c:\\varneth\\"));
    if (name == u"IMGEXT") return s.imgext;
    // The data ranges are singles: they print as a single does.
    if (name == u"XMIN") return rt::CStrSingle(static_cast<float>(s.xmin));
    if (name == u"XMAX") return rt::CStrSingle(static_cast<float>(s.xmax));
    if (name == u"YMIN") return rt::CStrSingle(static_cast<float>(s.ymin));
    if (name == u"YMAX") return rt::CStrSingle(static_cast<float>(s.ymax));
    if (name == u"REMOVEDDIR") return s.removeddir;
    if (name == u"HINTCOUNT") return s.hintcount;
    if (name == u"TOLERANCE") return rt::CStrSingle(0.0001f);
    // The two Windows folders as this system has them: the installation's
    // shared folder and the user's application-data folder.
    if (name == u"ALLUSERSPROFILE") return rt::installShareDir();
    if (name == u"APPDATA") return rt::appDataDir();
    if (name == u"CRLF") return crlf;
    if (name == u"CRLF2") return crlf2;
    // ${N62}: another message always marked; ${F62}: with the caller's flag;
    // ${P1199}: plain.
    if (name.size() > 1) {
        bool ok = false;
        int16_t other = int16_t(name.mid(1).toInt(&ok));
        if (ok) {
            if (name[0] == u'N') return lookup(other, fr, 1);
            if (name[0] == u'F') return lookup(other, fr, flag);
            if (name[0] == u'P') return lookup(other, fr, 0);
        }
    }
    return QString();
}

// Expands a stored text: ${NAME} elements by their current values, {{note}}
// by the note marked in the text's own colour with the caller's flag.
QString build(int16_t n, bool fr, const QString& stored, int16_t flag) {
    QString out;
    out.reserve(stored.size());
    int i = 0;
    while (i < stored.size()) {
        if (stored[i] == u'$' && i + 1 < stored.size() && stored[i + 1] == u'{') {
            int end = stored.indexOf(u'}', i + 2);
            if (end > 0) {
                out += valueOf(stored.mid(i + 2, end - i - 2), fr, flag);
                i = end + 1;
                continue;
            }
        }
        if (stored[i] == u'{' && i + 1 < stored.size() && stored[i + 1] == u'{') {
            int end = stored.indexOf(QStringLiteral("}}"), i + 2);
            if (end > 0) {
                out += msgmark(stored.mid(i + 2, end - i - 2), noteColour(n, fr), flag);
                i = end + 2;
                continue;
            }
        }
        out += stored[i];
        ++i;
    }
    return out;
}

QString lookup(int16_t n, bool fr, int16_t flag) {
    const detail::MsgText* r = row(n);
    if (!r) return QString();
    const char* raw = fr ? r->fr : r->en;
    QString stored = QString::fromUtf8(raw);
    if (!stored.contains(u'{')) return stored;
    return build(n, fr, stored, flag);
}

// One band of one language: the text when n lies in [lo, hi].
QString band(int16_t n, int16_t lo, int16_t hi, bool fr, int16_t flag) {
    if (n < lo || n > hi) return QString();
    return lookup(n, fr, flag);
}

} // namespace

QString msgmark(const QString& text, int32_t colour, int16_t markflag) {
    if (markflag != 1) return text;
    return QChar(179) + text + QChar(180) + QString::number(colour) + QChar(180);
}

int16_t maxmsgnum() {
    return 1238;
}

QString getmsg(int16_t number, int16_t markflag) {
    if (number < 600) {
        if (core::french()) return band(number, 2, 599, true, markflag);
        return msgen1(number, markflag);
    }
    return msgfr2(number, markflag);
}

QString msgen1(int16_t number, int16_t markflag) {
    if (number >= 600) return msgen2(number, markflag);
    return band(number, 2, 599, false, markflag);
}

QString msgfr2(int16_t number, int16_t markflag) {
    if (number >= 1300) return msgfr3(number, markflag);
    if (core::french()) return band(number, 600, 1251, true, markflag);
    return msgen2(number, markflag);
}

QString msgen2(int16_t number, int16_t markflag) {
    if (number >= 1300) return msgen3(number, markflag);
    return band(number, 600, 1251, false, markflag);
}

QString msgfr3(int16_t number, int16_t markflag) {
    if (core::french()) return band(number, 1300, lastNumber, true, markflag);
    return msgen3(number, markflag);
}

QString msgen3(int16_t number, int16_t markflag) {
    return band(number, 1300, lastNumber, false, markflag);
}

QString msg(int16_t number) {
    return core::getmsg(number, 0);
}

bool french() {
    return state().lang == u"F";
}

QString tr2(const char* fr, const char* en) {
    return QString::fromUtf8(french() ? fr : en);
}

} // namespace core
