/*
 * Checks link-point records and turns link texts into line segments with a CAD layer. Both halves
 * share the bellows state: linkrecordparse collects attribute names in linkattrs, and attrlayer
 * later searches these slots to choose a layer. linkattrparse reads fractions and line numbers by
 * position without the range checks of parsebody, so a text should have passed the record parser
 * first. It also needs linetab filled and linkrecs and linklines sized beforehand. A link without
 * an attribute gets its layer from conditionlayer and the stored condition values.
 */
#include "zelmcurvano/bellows/linkparse.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/bellows/numtext.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/messages/textroutines.h"

namespace bellows {

namespace {

bool fraction(const QString& text) {
    return core::checkrange(core::decsepfix(text), 0, 1) == QLatin1String("ok");
}

// A line number 1..maxline into line; false when it is not one.
bool linenumber(QString text, int16_t maxline, int16_t& line) {
    // The range is checked before the conversion, and line keeps its old value on a refusal.
    if (core::checknum(text, 1, maxline) != QLatin1String("ok")) return false;
    line = rt::CInt(rt::CDbl(text));
    return true;
}

// Tells the record forms apart by where the first dash and the first and last colon stand. Line
// numbers are stored as they are accepted, so a bad record can still change line1: "[2:5]" with
// maxline 4 leaves line1 at 2 and line2 untouched.
QString parsebody(const QString& body, int16_t maxline, QString& section, int16_t& line1, int16_t& line2) {
    const int d = body.indexOf(QLatin1Char('-'));
    const int c1 = body.indexOf(QLatin1Char(':'));
    const int lb = body.indexOf(QLatin1Char('['));
    const int rb = body.lastIndexOf(QLatin1Char(']'));
    // The colon must lie between the brackets. This form sets the two lines that later records
    // without line numbers rely on.
    if (lb >= 0 && c1 > lb && rb > c1) {
        if (!linenumber(body.mid(lb + 1, c1 - lb - 1), maxline, line1)) return QStringLiteral("bad");
        if (!linenumber(body.mid(c1 + 1, rb - c1 - 1), maxline, line2)) return QStringLiteral("bad");
        section = body;
        return QStringLiteral("oksec");
    }
    if (c1 < 0) {
        // Without a colon the record names no lines, so both must be known from a section or an
        // earlier record.
        if (line1 <= 0 || line2 <= 0) return QStringLiteral("badmsg");
        if (d < 0) return fraction(body) ? QStringLiteral("ok1") : QStringLiteral("bad");
        return fraction(body.left(d)) && fraction(body.mid(d + 1)) ? QStringLiteral("ok2")
                                                                   : QStringLiteral("bad");
    }
    const int c2 = body.lastIndexOf(QLatin1Char(':'));
    // A single colon gives one line number where two are needed, and a dash after the last colon,
    // as in "0.25:3:7-0.1", leaves the second fraction without its line.
    if (c2 == c1 || c2 < d) return QStringLiteral("bad");
    if (d < 0) {
        if (!fraction(body.left(c1))) return QStringLiteral("bad");
        if (!linenumber(body.mid(c1 + 1, c2 - c1 - 1), maxline, line1)) return QStringLiteral("bad");
        if (!linenumber(body.mid(c2 + 1), maxline, line2)) return QStringLiteral("bad");
        return QStringLiteral("ok3");
    }
    if (!fraction(body.left(c1))) return QStringLiteral("bad");
    if (!linenumber(body.mid(c1 + 1, d - c1 - 1), maxline, line1)) return QStringLiteral("bad");
    if (!fraction(body.mid(d + 1, c2 - d - 1))) return QStringLiteral("bad");
    if (!linenumber(body.mid(c2 + 1), maxline, line2)) return QStringLiteral("bad");
    return QStringLiteral("ok4");
}

bool compare(int16_t op, float p, float v) {
    switch (op) {
    case 1:
    case 3: return p <= v;
    case 2:
    case 4: return p >= v;
    case 5: return p < v;
    case 6: return p > v;
    case 7: return p == v;
    default: return false;
    }
}

// One end of the link is enough: with op 5 and v 0.5, the ends 0.9 and 0.49 hold because of 0.49.
bool holds(int16_t op, float v, float pcta, float pctb) {
    return compare(op, pcta, v) || compare(op, pctb, v);
}

float fractionvalue(const QString& text) {
    return rt::CSng(rt::CDbl(core::decsepfix(text)));
}

int16_t lineval(const QString& text) {
    return rt::CInt(rt::CDbl(text));
}

const LineRec& lineat(const std::vector<LineRec>& table, int i) {
    // The sign is tested first, as a negative index cast to size_t would turn into a huge one.
    if (i < 0 || size_t(i) >= table.size()) rt::raise(9);
    return table[size_t(i)];
}

} // namespace

QString linkrecordparse(int16_t first, QString record, int16_t maxline, QString& section, int16_t& line1,
                        int16_t& line2, int16_t& attrflag) {
    State& s = state();
    // Only the count and the last name are reset; old names stay in linkattrs until new ones
    // overwrite them.
    if (first == 1) {
        s.lastattr.clear();
        s.linkbody.clear();
        s.nbattr = 0;
    }
    if (record.startsWith(QLatin1Char('*'))) return QStringLiteral("com");
    if (record.isEmpty()) return QStringLiteral("leer");
    record.remove(QLatin1Char('\t'));
    // The comparison is on text, so "0.0" is not "nul" but goes on as a fraction.
    if (record.trimmed() == QLatin1String("0")) return QStringLiteral("nul");
    try {
        const int lt = record.indexOf(QLatin1Char('<'));
        const int gt = record.indexOf(QLatin1Char('>'));
        if (lt >= 0 && gt > lt) {
            // Cut before the comparison, so tags that differ only after 15 characters count as the
            // same.
            const QString a = record.mid(lt + 1, gt - lt - 1).left(15);
            if (a != s.lastattr) {
                s.lastattr = a;
                // Counts changes, not distinct names: a, b, a fills three slots. The count runs
                // past 100 while the store stops there, which is what keeps the notice coming for
                // later tagged records.
                s.nbattr = rt::CInt(double(s.nbattr) + 1);
                if (s.nbattr <= 100) s.linkattrs[s.nbattr] = a;
            }
            if (s.nbattr > 0) attrflag = 1;
            if (s.nbattr > 100) {
                core::showmsg(0, core::msg(1321), 64, QStringLiteral("information"));
                attrflag = 0;
            }
            s.linkbody = record.left(lt);
        } else {
            s.linkbody = record;
        }
        return parsebody(s.linkbody, maxline, section, line1, line2);
    } catch (const rt::Error&) {
        const int16_t answer = core::showmsg(1, core::msg(257), 4 + 16, QStringLiteral("information"));
        return answer == 6 ? QStringLiteral("err") : QStringLiteral("errx");
    }
}

int16_t conditionlayer(int16_t code, float pcta, float pctb) {
    const State& s = state();
    bool inside = false;
    if (code >= 1 && code <= 7) {
        // Codes 1 to 7 are themselves the operator; condops is read just for the joined codes 8
        // and 9.
        inside = holds(code, s.condvalues[1], pcta, pctb);
    } else if (code == 8) {
        inside = holds(s.condops[1], s.condvalues[1], pcta, pctb) &&
                 holds(s.condops[2], s.condvalues[2], pcta, pctb);
    } else if (code == 9) {
        inside = holds(s.condops[1], s.condvalues[1], pcta, pctb) ||
                 holds(s.condops[2], s.condvalues[2], pcta, pctb);
    }
    return inside ? 2 : 1;
}

bool splitlinktag(const QString& text, QString& attr, QString& body) {
    const int lt = text.indexOf(QLatin1Char('<'));
    const int gt = text.indexOf(QLatin1Char('>'));
    if (lt >= 0 && gt > lt) {
        attr = text.mid(lt + 1, gt - lt - 1).left(15);
        // Text on both sides of the tag is joined, so "<top>0.5:1:2" and "0.5:1:2<top>" give the
        // same body.
        body = text.left(lt) + text.mid(gt + 1);
        return true;
    }
    body = text;
    return false;
}

int16_t attrlayer(const QString& attr) {
    const State& s = state();
    const QString name = attr.trimmed();
    // The lowest matching slot wins: a name held in slots 1 and 3 gives layer 2 in "atr" mode.
    for (int j = 1; j <= 100; ++j) {
        if (s.linkattrs[j] == name)
            return s.linklayermode == QLatin1String("atr") ? int16_t(j + 1) : int16_t(1);
    }
    return 0;
}

int16_t linkattrparse(const QString& text, int16_t k, int16_t code) {
    State& s = state();
    if (k < 0 || size_t(k) >= s.linkrecs.size() || size_t(k) >= s.linklines.size()) rt::raise(9);
    LinkRec& rec = s.linkrecs[size_t(k)];
    QString attr, body;
    // An untagged text leaves rec.attr as it was, and that older attribute then still decides the
    // layer below.
    if (splitlinktag(text, attr, body)) rec.attr = attr.leftJustified(15, QLatin1Char(' '));
    const int c1 = body.indexOf(QLatin1Char(':'));
    const int d = body.indexOf(QLatin1Char('-'));
    // For "0.25:3-0.75:4" the colons are at 4 and 11 and the dash at 6, which cuts out 0.25, 3,
    // 0.75 and 4.
    if (d >= 0) {
        if (c1 >= 0) rec.pcta = fractionvalue(body.left(c1));
        rec.linea = lineval(body.mid(c1 + 1, d - c1 - 1));
        const int c2 = body.indexOf(QLatin1Char(':'), c1 + 1);
        rec.pctb = fractionvalue(body.mid(d + 1, c2 - d - 1));
        rec.lineb = lineval(body.mid(body.lastIndexOf(QLatin1Char(':')) + 1));
    } else {
        if (c1 >= 0) rec.pcta = fractionvalue(body.left(c1));
        const int c2 = c1 >= 0 ? body.indexOf(QLatin1Char(':'), c1 + 1) : -1;
        if (c2 >= 0) rec.linea = lineval(body.mid(c1 + 1, c2 - c1 - 1));
        if (c1 >= 0) rec.lineb = lineval(body.mid(body.lastIndexOf(QLatin1Char(':')) + 1));
        rec.pctb = rec.pcta;
    }
    const LineRec& a = lineat(s.linetab, rec.linea);
    const LineRec& b = lineat(s.linetab, rec.lineb);
    LineRec& link = s.linklines[size_t(k)];
    // Each end is interpolated along its own line: 0.25 on a line from x 100 to 200 gives 125.
    link.x1 = a.x1 + (a.x2 - a.x1) * double(rec.pcta);
    link.y1 = a.y1 + (a.y2 - a.y1) * double(rec.pcta);
    link.x2 = b.x1 + (b.x2 - b.x1) * double(rec.pctb);
    link.y2 = b.y1 + (b.y2 - b.y1) * double(rec.pctb);
    const QString name = messages::stripnul(rec.attr).trimmed();
    // An attribute takes precedence, so the condition code is not consulted even when no slot
    // holds the name and the layer is 0.
    if (!name.isEmpty()) return attrlayer(name);
    return conditionlayer(code, rec.pcta, rec.pctb);
}

} // namespace bellows
