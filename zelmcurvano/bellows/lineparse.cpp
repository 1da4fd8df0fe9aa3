/*
 * Cuts a text at its separators, checks that each coordinate fits single precision and stores the
 * result in the shared bellows state. Separator positions are held 1-based with 0 for absent, so a
 * position doubles as the 0-based index just after the separator. Records of a lines file go
 * through parserecord, which remembers the current colour and section between calls: records must
 * come in file order, with recordsread 0 for the first and nonzero afterwards. Typed lines and
 * G-code moves are cut by their own functions but share the range check and linetab.
 */
#include "zelmcurvano/bellows/lineparse.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/bellows/numtext.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"

namespace bellows {

namespace {

// Just under the largest finite float, so a text that passes the check can be narrowed by CSng
// without overflow.
constexpr float singlemax = 3.402823E+38f;

// Makes slot i exist and returns it; new slots are value-initialised. The reference dies when the
// same vector grows again, so callers finish with it first.
template <class T> T& grow(std::vector<T>& v, int i) {
    if (i < 0) rt::raise(rt::errSubscript);
    if (static_cast<size_t>(i) >= v.size()) v.resize(i + 1);
    return v[i];
}

// The number of a coordinate text already checked by checkrange, in single
// precision, held as a Double.
double coord(const QString& text) {
    return rt::CSng(rt::CDbl(core::decsepfix(text).trimmed()));
}

// A number beyond the single range is out of range, not a failure.
bool inrange(const QString& text) {
    try {
        return core::checkrange(text, -singlemax, singlemax) == QLatin1String("ok");
    } catch (const rt::Error&) { return false; }
}

// A tag "<bord...>": the text between its brackets, or "" for none.
QString bordertag(const QString& text) {
    // In "1:2&3:4 <bord>" lt is 9 and gt is 14, so mid(9, 4) gives "bord". Text after the last ">"
    // is ignored.
    const int lt = text.indexOf(QLatin1Char('<')) + 1;
    const int gt = text.lastIndexOf(QLatin1Char('>')) + 1;
    if (lt > 0 && lt < gt && text.mid(lt, 4) == QLatin1String("bord")) return text.mid(lt, gt - lt - 1);
    return QString();
}

int16_t ask(int16_t msg, int16_t icon) {
    return core::showmsg(1, core::msg(msg), static_cast<int16_t>(4 + icon), core::msg(98));
}

// Answer 6 is Yes; any other answer ends the input with "quit".
QString redoquit(int16_t msg, int16_t icon) {
    return ask(msg, icon) == 6 ? QStringLiteral("redo") : QStringLiteral("quit");
}

// Appends the current line to group g as two points, the start from x and y, the end from curx2
// and cury2, which must therefore be set before the call. Slot 0 stays unused: the first line
// fills 1 and 2, the next 3 and 4.
void addgrouppoint(State& s, int g, float x, float y) {
    // p stays a valid reference because only groupx and groupy can be resized below.
    int32_t& p = grow(s.grouppts, g);
    p += 2;
    for (auto* tab : {&s.groupx, &s.groupy}) {
        auto& row = grow(*tab, g);
        // Rows start at 1001 slots and after that grow just enough to hold index p.
        if (row.size() < static_cast<size_t>(p + 1)) row.resize(std::max<size_t>(p + 1, 1001));
    }
    s.groupx[g][p - 1] = x;
    s.groupx[g][p] = rt::CSng(s.curx2);
    s.groupy[g][p - 1] = y;
    s.groupy[g][p] = rt::CSng(s.cury2);
}

QString parserecord(const QString& record, int16_t maxlines, int16_t& beyond, int16_t& accepted) {
    State& s = state();
    // The caller advances recordsread; while it is 0 each record restarts the counts, the sections
    // and the colour list.
    if (s.recordsread == 0) {
        s.nrec = s.nbeyond = s.naccepted = s.curcode = s.curgroup = 0;
        // each lines file starts its own colour list
        s.nbcolours = 0;
        s.colournames.assign(1, QString());
    }
    if (record.startsWith(QLatin1Char('*'))) return QStringLiteral("com");
    if (record.isEmpty()) return QStringLiteral("leer");
    if (record.startsWith(QLatin1String("$$"))) {
        s.curcolour = record.mid(2);
        // A bare "$$" clears the current colour, so the lines that follow leave their colour field
        // as it is.
        if (s.curcolour.isEmpty()) return QStringLiteral("col");
        // A known name is not listed twice, but it has already become the current colour above.
        for (int k = s.nbcolours; k >= 1; --k)
            if (k < static_cast<int>(s.colournames.size()) && s.colournames[k] == s.curcolour)
                return QStringLiteral("col");
        ++s.nbcolours;
        if (s.nbcolours == 1) s.colourflag = 1;
        s.colournames.resize(s.nbcolours + 1);
        s.colournames[s.nbcolours] = s.curcolour;
        return QStringLiteral("col");
    }
    const int c1 = record.indexOf(QLatin1Char(':')) + 1;
    const int lb = record.indexOf(QLatin1Char('[')) + 1;
    const int rb = record.lastIndexOf(QLatin1Char(']')) + 1;
    const int lt = record.indexOf(QLatin1Char('<')) + 1;
    const QString tag = bordertag(record);
    const bool tagged = !tag.isEmpty();
    if (tagged) ++s.nbbordertags;

    // A section "[code:name]"; text outside the brackets is ignored. "x [5:blue] y" has lb 3, c1 5
    // and rb 10, giving code "5" and name "blue".
    if (lb > 0 && lb < c1 && c1 < rb) {
        QString code = record.mid(lb, c1 - lb - 1);
        if (core::checknum(code, 1, 15) != QLatin1String("ok")) return QStringLiteral("bad");
        const int16_t c = static_cast<int16_t>(rt::CDbl(code));
        // Code 0 means no section has been seen yet, so the first one discards the old group
        // tables and starts group 1.
        if (s.curcode == 0) {
            s.curcode = c;
            s.nbgroups = 1;
            s.groupcodes.assign(2, 0);
            s.groupnames.assign(2, QString());
            s.grouppts.assign(2, 0);
            s.groupcodes[1] = c;
            s.curgroup = 1;
            s.groupx.assign(2, std::vector<float>(1001, 0.f));
            s.groupy.assign(2, std::vector<float>(1001, 0.f));
        } else if (c != s.curcode) {
            int found = 0;
            // A code seen earlier reopens its group, so later lines are appended to the points it
            // already has.
            for (int j = 1; j <= s.nbgroups && !found; ++j)
                if (s.groupcodes[j] == c) found = j;
            s.curcode = c;
            if (found) {
                s.curgroup = static_cast<int16_t>(found);
            } else {
                ++s.nbgroups;
                s.groupcodes.resize(s.nbgroups + 1, 0);
                s.groupnames.resize(s.nbgroups + 1);
                s.grouppts.resize(s.nbgroups + 1, 0);
                s.groupx.resize(s.nbgroups + 1, std::vector<float>(1001, 0.f));
                s.groupy.resize(s.nbgroups + 1, std::vector<float>(1001, 0.f));
                s.groupcodes[s.nbgroups] = c;
                s.curgroup = s.nbgroups;
            }
        }
        // Reached for new, reopened and repeated codes alike, so the last name given to a code
        // wins.
        s.groupnames[s.curgroup] = record.mid(c1, rb - c1 - 1);
        return QStringLiteral("oksec");
    }

    const int a = record.indexOf(QLatin1Char('&')) + 1;
    if (a == 0 || c1 == 0) return QStringLiteral("bad");
    const int c2 = record.lastIndexOf(QLatin1Char(':')) + 1;
    // The first and last colon must differ, or one of the two points lacks its y.
    if (c2 == c1) return QStringLiteral("bad");
    // "1.5:2&3:4.5 <bordsup>" has c1 4, a 6, c2 8 and lt 13: the parts are "1.5", "2", "3" and
    // "4.5 ", whose blank coord trims.
    const QString parts[4] = {record.left(c1 - 1), record.mid(c1, a - c1 - 1), record.mid(a, c2 - a - 1),
                              tagged ? record.mid(c2, lt - c2 - 1) : record.mid(c2)};
    static const char* const words[4] = {"badstx1", "badsty1", "badstx2", "badsty2"};
    double v[4];
    // The first failing part names the result. Values wait in v, so a refused record leaves the
    // current line and the line count untouched.
    for (int k = 0; k < 4; ++k) {
        const QString t = core::decsepfix(parts[k]);
        if (!inrange(t)) return QString::fromLatin1(words[k]);
        v[k] = coord(t);
    }
    s.curx1 = v[0];
    s.cury1 = v[1];
    s.curx2 = v[2];
    s.cury2 = v[3];

    ++s.nrec;
    const int r = s.nrec;
    // nrec also counts lines past maxlines, but only slots up to maxlines are written. With
    // maxlines 2 the third line raises nbeyond and linetab stays as it was.
    if (r <= maxlines) {
        LineRec& line = grow(s.linetab, r);
        line.x1 = v[0];
        line.y1 = v[1];
        line.x2 = v[2];
        line.y2 = v[3];
        if (!s.curcolour.isEmpty()) line.colour = s.curcolour;
        int16_t& kind = grow(s.borderkind, r);
        if (tagged) {
            // Another tag beginning with "bord", such as "border", leaves kind at its previous
            // value, and mainflag takes that value.
            if (tag == QLatin1String("bord"))
                kind = 1;
            else if (tag == QLatin1String("bordsup"))
                kind = 2;
            else if (tag == QLatin1String("bordinf"))
                kind = 3;
            line.mainflag = kind;
        } else {
            kind = 0;
        }
        ++s.naccepted;
        accepted = s.naccepted;
    } else {
        ++s.nbeyond;
        beyond = s.nbeyond;
    }
    // Lines past maxlines still join the current group; lines before the first section join none.
    if (s.curcode != 0) addgrouppoint(s, s.curgroup, rt::CSng(v[0]), rt::CSng(v[1]));
    return QStringLiteral("ok");
}

} // namespace

QString pointpairinput(const QString& text, int16_t n) {
    State& s = state();
    const int a = text.indexOf(QLatin1Char('&')) + 1;
    if (a == 0) return redoquit(1184, 48);
    const int c1 = text.indexOf(QLatin1Char(':')) + 1;
    if (c1 == 0) return redoquit(1185, 48);
    const int c2 = text.lastIndexOf(QLatin1Char(':')) + 1;
    const bool tagged = !bordertag(text).isEmpty();
    if (c2 == c1) return redoquit(1185, 48);
    const QString parts[4] = {text.left(c1 - 1), text.mid(c1, a - c1 - 1), text.mid(a, c2 - a - 1),
                              text.mid(c2)};
    double v[4];
    for (int k = 0; k < 4; ++k) {
        // The fourth part still holds whatever follows its number, so a tag there makes the check
        // fail with 337.
        if (!inrange(parts[k])) return redoquit(337, 32);
        v[k] = coord(parts[k]);
    }
    s.curx1 = v[0];
    s.cury1 = v[1];
    s.curx2 = v[2];
    s.cury2 = v[3];
    LineRec& line = grow(s.linetab, n);
    line.x1 = v[0];
    line.y1 = v[1];
    line.x2 = v[2];
    line.y2 = v[3];
    int count = 0;
    for (int k = 1; k < n && count != 4; ++k) {
        const LineRec& e = s.linetab[k];
        if (nearequal(v[0], e.x2) || nearequal(v[0], e.x1)) ++count;
        if (nearequal(v[2], e.x2) || nearequal(v[2], e.x1)) ++count;
        if (nearequal(v[1], e.y2) || nearequal(v[1], e.y1)) ++count;
        if (nearequal(v[3], e.y2) || nearequal(v[3], e.y1)) ++count;
    }
    QString label;
    if (count == 4) {
        line.mainflag = 0;
        label = QStringLiteral("*secondary line");
    } else {
        line.mainflag = 1;
        label = QStringLiteral("*main line");
    }
    grow(s.entrylabels, n) = label + QString::number(n) + QStringLiteral(" : \r\n") + text;
    // a tag counts only once its line is accepted
    if (tagged) ++s.nbbordertags;
    return QStringLiteral("ok");
}

QString linerecordparse(const QString& record, int16_t maxlines, int16_t& beyond, int16_t& accepted) {
    try {
        return parserecord(record, maxlines, beyond, accepted);
    } catch (const rt::Error& e) {
        // seterrwhere runs first because the message below appends errwhere. Nothing here undoes
        // what parserecord had already stored.
        core::seterrwhere();
        core::showmsg(0, e.description() + core::state().errwhere, 16, core::msg(98));
        core::state().abortflag = QStringLiteral("O");
        return QStringLiteral("err");
    }
}

QString gcodeparse(const QString& record) {
    State& s = state();
    // Done before any check, so even an "n/a" record leaves group 1 in place for the points.
    s.grouppts.resize(2, 0);
    s.groupnames.resize(2);
    s.nbgroups = 1;
    if (!record.contains(QLatin1String("g01")) && !record.contains(QLatin1String("g00")))
        return QStringLiteral("n/a");
    const int sc = record.lastIndexOf(QLatin1Char(';')) + 1;
    if (sc == 0) return QStringLiteral("bad");
    const int px = lastkeypos(record, QStringLiteral("x"));
    if (px == 0 || px > sc) return QStringLiteral("bad");
    const int py = lastkeypos(record, QStringLiteral("y"));
    // x must come before y and both before the last ";", since the cuts below rely on that order.
    if (py == 0 || py > sc || py < px) return QStringLiteral("bad");
    // "g01 x1 y2;" gives px 5 and sc 10, so t is "x1 y2". With sp1 at 3, the x text is "1" and the
    // y text starts at index 4, past the blank and the letter.
    QString t = record.mid(px - 1, sc - px);
    // blanks before the ";" close the move, they start no third coordinate
    while (t.endsWith(QLatin1Char(' '))) t.chop(1);
    const int sp1 = t.indexOf(QLatin1Char(' ')) + 1;
    if (sp1 == 0) return QStringLiteral("bad");
    const QString xt = core::decsepfix(t.mid(1, sp1 - 2));
    if (!inrange(xt)) return QStringLiteral("badstx");
    const double x = coord(xt);
    // Set before y is checked, so a "badsty" or "badstz" move has already changed curx1.
    s.curx1 = x;
    const int sp2 = t.lastIndexOf(QLatin1Char(' ')) + 1;
    // A second blank means a third coordinate. Such a move updates only the current position: it
    // is neither counted nor stored as a point.
    if (sp2 != sp1) {
        const QString yt = core::decsepfix(t.mid(sp1 + 1, sp2 - sp1 - 1));
        if (!inrange(yt)) return QStringLiteral("badsty");
        const QString zt = core::decsepfix(t.mid(sp2 + 1));
        if (!inrange(zt)) return QStringLiteral("badstz");
        s.cury1 = coord(yt);
        s.curz = coord(zt);
        return QStringLiteral("oksec");
    }
    const QString yt = core::decsepfix(t.mid(sp1 + 1));
    if (!inrange(yt)) return QStringLiteral("badsty");
    const double y = coord(yt);
    s.cury1 = y;
    const int32_t k = ++s.gcodecount;
    // The count goes on when the arrays are full; only the storing stops.
    if (k < static_cast<int32_t>(s.gcodex.size()) && k < static_cast<int32_t>(s.gcodey.size())) {
        s.gcodex[k] = static_cast<float>(x);
        s.gcodey[k] = static_cast<float>(y);
    }
    s.grouppts[1] = k;
    LineRec& first = grow(s.linetab, 1);
    if (k % 2 == 0) {
        first.x2 = x;
        first.y2 = y;
    } else {
        first.x1 = x;
        first.y1 = y;
    }
    return QStringLiteral("oksec");
}

} // namespace bellows
