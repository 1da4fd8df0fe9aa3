#include "zelmcurvano/bellows/headers.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/bellows/numtext.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"

namespace bellows {

namespace {

using core::msg;

// The user stopped at a header question, or the header is not whole.
struct Refused {};

void abandon() {
    core::state().cmdcount += 1;
    core::state().abortflag = QStringLiteral("O");
}

// The question of a refused value: true for Yes (take the default).
bool askdefault(int16_t headmsg) {
    const QString text = msg(headmsg) + msg(1442) + core::crlf + msg(101);
    if (core::showmsg(1, text, 4 + 16, msg(98)) == 6) return true;
    abandon();
    throw Refused{};
}

void tellerror(int16_t headmsg) {
    core::showmsg(1, msg(headmsg), 16, msg(98));
    abandon();
}

// The rest of the line behind the key, untrimmed; empty when the key is absent.
bool keyvalue(const QString& line, const char* key, QString& value) {
    const QString k = QString::fromLatin1(key);
    const int pos = line.indexOf(k);
    if (pos < 0) return false;
    value = line.mid(pos + k.size());
    return true;
}

// A number checked against 0..limit with either decimal separator.
bool readbounded(const QString& text, float limit, float& value) {
    if (core::checkrange(text, 0, limit) != QLatin1String("ok")) return false;
    value = rt::CSng(rt::CDbl(core::decsepfix(text).trimmed()));
    return true;
}

// The next non-empty line; the end of the file refuses the header silently.
QString nextline(int16_t fileno) {
    for (;;) {
        if (rt::fileEOF(fileno)) throw rt::Error(rt::errPastEndOfFile);
        const QString line = rt::fileLineInput(fileno);
        if (!line.isEmpty()) return line.toLower();
    }
}

} // namespace

int16_t linesheader(int16_t fileno, int16_t& mask) {
    State& s = state();
    int16_t result = 0;
    try {
        int comments = 0, counted = 0, expected = 0;
        float limit = 0;
        bool shapeassumed = false;
        while (counted < 18) {
            const QString line = nextline(fileno);
            bool found = false;
            QString v;
            if (keyvalue(line, "unit=", v)) {
                found = true;
                s.unitword = v;
                if (v == QLatin1String("mm"))
                    limit = 20;
                else if (v == QLatin1String("cm"))
                    limit = 2;
                else if (v == QLatin1String("inch") || v == QLatin1String("pouce"))
                    limit = 1;
                else if (askdefault(1441)) {
                    s.unitword = QStringLiteral("mm");
                    limit = 20;
                }
                mask |= 1;
            }
            if (keyvalue(line, "nblines=", v)) {
                found = true;
                if (core::checknum(v, 2, 100) == QLatin1String("ok")) {
                    result = static_cast<int16_t>(rt::CDbl(v));
                    mask |= 2;
                } else {
                    result = 0;
                    core::showmsg(1, msg(1441), 16, msg(98));
                    abandon();
                    throw Refused{};
                }
            }
            if (keyvalue(line, "diagonal=", v)) {
                found = true;
                const int sep = v.indexOf(QLatin1String(" ; "));
                const QString number = sep >= 0 ? v.left(sep) : v;
                const QString shape = sep >= 0 ? v.mid(sep + 3) : QString();
                float d = 0;
                if (readbounded(number, limit, d)) {
                    s.diagvalue = d;
                    mask |= 4;
                } else {
                    s.diagvalue = 0;
                    if (askdefault(1441)) {
                        s.diagvalue = 10;
                        if (s.linesshape.isEmpty()) s.linesshape = QStringLiteral("cut-off");
                        mask |= 4;
                    }
                }
                if (shape.isEmpty()) {
                    core::showmsg(0, msg(1474), 64, msg(37));
                    s.linesshape = QStringLiteral("cut-off");
                    shapeassumed = true;
                } else if (shape == QLatin1String("cut-off") || shape == QLatin1String("shaped")) {
                    s.linesshape = shape;
                    mask |= 8;
                } else {
                    s.linesshape.clear();
                    if (askdefault(1441)) {
                        s.linesshape = QStringLiteral("cut-off");
                        mask |= 8;
                    }
                }
            }
            if (keyvalue(line, "model=", v)) {
                found = true;
                s.linesmodel = v;
                if (v != QLatin1String("develop") && v != QLatin1String("compact") &&
                    v != QLatin1String("overlap")) {
                    if (askdefault(1441)) s.linesmodel = QStringLiteral("develop");
                }
                mask |= 16;
                expected = s.linesmodel == QLatin1String("overlap") ? 247 : 255;
            }
            if (keyvalue(line, "type=", v)) {
                found = true;
                s.linestype = v;
                mask |= 32;
            }
            if (keyvalue(line, "camera=", v)) {
                found = true;
                s.cameraname = v;
                mask |= 64;
            }
            if (counted == 17 && line.contains(QLatin1String("**"))) {
                found = true;
                mask |= 128;
            }
            if (found) {
                ++counted;
            } else if (comments < 11) {
                ++comments;
                ++counted;
            }
        }
        // the "cut-off" that message 1474 announced stands for the shape,
        // except in an overlap pattern, which has no ribs
        if (shapeassumed && s.linesmodel != QLatin1String("overlap")) mask |= 8;
        if (mask == expected) return result;
        if (mask & 128) {
            mask = -1;
            return -1;
        }
        tellerror(1441);
        mask = -1;
        return result;
    } catch (const Refused&) {
    } catch (const rt::Error&) {}
    mask = -1;
    return -1;
}

int16_t pctheader(int16_t fileno) {
    State& s = state();
    int16_t mask = 0;
    try {
        int comments = 0, counted = 0;
        while (counted < 13) {
            const QString line = nextline(fileno);
            bool found = false;
            QString v;
            if (keyvalue(line, "inter-rib=", v)) {
                found = true;
                s.interribtext = v;
                float r = 0;
                if (readbounded(v, 10, r)) {
                    s.interrib = r;
                } else {
                    s.interrib = 0;
                    if (askdefault(1440)) {
                        s.interribtext = QStringLiteral("1.5");
                        s.interrib = 1.5f;
                    }
                }
                mask |= 1;
            }
            if (keyvalue(line, "model=", v)) {
                found = true;
                s.pctmodel = v;
                if (v != QLatin1String("develop") && v != QLatin1String("compact")) {
                    if (askdefault(1440) && (s.linesmodel == QLatin1String("develop") ||
                                             s.linesmodel == QLatin1String("compact")))
                        s.pctmodel = s.linesmodel;
                }
                mask |= 2;
            }
            if (keyvalue(line, "type=", v)) {
                found = true;
                s.pcttype = v;
                mask |= 4;
            }
            if (keyvalue(line, "shape=", v)) {
                found = true;
                s.pctshape = v;
                if (v != QLatin1String("cut-off") && v != QLatin1String("shaped")) {
                    s.pctshape.clear();
                    if (askdefault(1440)) s.pctshape = QStringLiteral("cut-off");
                }
                mask |= 16;
            }
            if (counted == 12 && line.contains(QLatin1String("**"))) {
                found = true;
                mask |= 32;
            }
            if (found) {
                ++counted;
            } else if (comments < 8) {
                ++comments;
                ++counted;
            }
        }
        if (mask == 55) return 55;
        if (!(mask & 32)) tellerror(1440);
        return -1;
    } catch (const Refused&) {
    } catch (const rt::Error&) {}
    return -1;
}

} // namespace bellows
