/*
 * Turns the text of one link record into a segment between two lines of the model, counts the rib
 * it closes and picks its layer. bellowsdraw wraps draw, which parses the text, places both
 * points, compares the link with the one before, writes the trace and returns a named record's
 * layer or -1; only then is the condition code consulted. The current pair, its run length and the
 * rib counters live in the shared state, so drawreset must come first and records must follow in
 * index order.
 */
#include "zelmcurvano/bellows/drawing.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/bellows/geometry.h"
#include "zelmcurvano/bellows/linkparse.h"
#include "zelmcurvano/bellows/numtext.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/workfiles.h"
#include "zelmcurvano/messages/textroutines.h"

namespace bellows {

namespace {

struct Point {
    double x = 0, y = 0;
};

// Raises error 9 for a line number outside the table, which bellowsdraw turns into a reported
// failure. Slot 0 passes the check in a table that is not empty.
const LineRec& lineat(const std::vector<LineRec>& table, int i) {
    if (i < 0 || size_t(i) >= table.size()) rt::raise(9);
    return table[size_t(i)];
}

// Point at fraction p from the first end: on a line from x = 0 to x = 10, p = 0.25 gives 2.5,
// where backward gives 7.5.
Point forward(const LineRec& l, float p) {
    return {l.x1 + (l.x2 - l.x1) * double(p), l.y1 + (l.y2 - l.y1) * double(p)};
}

Point backward(const LineRec& l, float p) {
    return {l.x2 + (l.x1 - l.x2) * double(p), l.y2 + (l.y1 - l.y2) * double(p)};
}

float fractionof(const QString& text) {
    return rt::CSng(rt::CDbl(core::decsepfix(text)));
}

// The sum is made in double and returns through rt::CInt, which leaves range handling to that
// conversion instead of a silent int16_t wrap.
void bump(int16_t& counter) {
    counter = rt::CInt(double(counter) + 1);
}

bool iskind(const QString& name) {
    return name == QLatin1String("sommet") || name == QLatin1String("creux");
}

QString pointtext(const Point& p) {
    return dotnumber(p.x) + QStringLiteral(", ") + dotnumber(p.y);
}

void traceline(const QString& label, const LineRec& l) {
    core::traceprint(9, label + QStringLiteral(" ; point a : ") + pointtext({l.x1, l.y1}) +
                            QLatin1Char('\t') + QStringLiteral(" ; point b : ") + pointtext({l.x2, l.y2}));
}

int16_t draw(const QString& text, int16_t index) {
    State& s = state();
    // Index 0 is refused because slot index - 1 is read as the previous record; record 1 uses slot
    // 0 for that.
    if (index < 1 || size_t(index) >= s.linkrecs.size() || size_t(index) >= s.linklines.size()) rt::raise(9);
    LinkRec& rec = s.linkrecs[size_t(index)];
    LinkRec& prev = s.linkrecs[size_t(index) - 1];
    QString attr, body;
    rec.attr = splitlinktag(text, attr, body) ? attr : QString();

    // The two record forms; a missing part leaves its field as it was.
    const bool twopercent = body.contains(QLatin1Char('-'));
    const int c1 = body.indexOf(QLatin1Char(':'));
    QString latext, lbtext;
    if (twopercent) {
        const int d = body.indexOf(QLatin1Char('-'));
        if (c1 >= 0) rec.pcta = fractionof(body.left(c1));
        latext = body.mid(c1 + 1, d - c1 - 1);
        rec.linea = rt::CInt(rt::CDbl(latext));
        const int c2 = body.indexOf(QLatin1Char(':'), c1 + 1);
        rec.pctb = fractionof(body.mid(d + 1, c2 - d - 1));
        lbtext = body.mid(body.lastIndexOf(QLatin1Char(':')) + 1);
        rec.lineb = rt::CInt(rt::CDbl(lbtext));
    } else {
        if (c1 >= 0) rec.pcta = fractionof(body.left(c1));
        const int c2 = c1 >= 0 ? body.indexOf(QLatin1Char(':'), c1 + 1) : -1;
        if (c2 >= 0) {
            latext = body.mid(c1 + 1, c2 - c1 - 1);
            rec.linea = rt::CInt(rt::CDbl(latext));
        }
        if (c1 >= 0) {
            lbtext = body.mid(body.lastIndexOf(QLatin1Char(':')) + 1);
            rec.lineb = rt::CInt(rt::CDbl(lbtext));
        }
        rec.pctb = rec.pcta;
    }

    // Pairs are compared as text, not as line numbers. The joined text holds at least the colon,
    // so after drawreset the first record never matches and starts at run 0. Pairs 2:3, 2:3, 3:4
    // get runs 0, 1, 0.
    s.prevpair = s.curpair;
    s.curpair = latext + QLatin1Char(':') + lbtext;
    if (s.curpair == s.prevpair)
        bump(s.pairrun);
    else
        s.pairrun = 0;
    rec.runidx = s.pairrun;

    const QString name = rec.attr.trimmed();
    const QString prevname = prev.attr.trimmed();
    rec.attr = name;
    prev.attr = prevname;
    const bool shaped = s.ribshaped != 0;
    // A record without a known kind takes the previous record's, then falls back to "creux". This
    // is why both names are trimmed first: iskind matches exactly.
    const QString kind = iskind(name) ? name : iskind(prevname) ? prevname : QStringLiteral("creux");

    // Both border lines are looked up before the shape is known, so they must exist even for a
    // "creux" link, which is placed on the main lines.
    const LineRec& b2 = lineat(s.border2tab, rec.linea);
    const LineRec& b1 = lineat(s.border1tab, rec.lineb);
    Point a, b;
    // Only point a of a two-percent record can be measured from the far end: for cut-off ribs
    // unless the pair is "1:2", for shaped "sommet" ribs only in the compact model.
    if (!shaped) {
        a = twopercent && s.curpair != QLatin1String("1:2") ? backward(b2, rec.pcta) : forward(b2, rec.pcta);
        b = forward(b1, rec.pctb);
    } else if (kind == QLatin1String("sommet")) {
        a = twopercent && s.linesmodel == QLatin1String("compact") ? backward(b2, rec.pcta)
                                                                   : forward(b2, rec.pcta);
        b = forward(b1, rec.pctb);
    } else {
        a = forward(lineat(s.linetab, rec.linea), rec.pcta);
        b = forward(lineat(s.linetab, rec.lineb), rec.pctb);
    }
    LineRec& link = s.linklines[size_t(index)];
    link.x1 = a.x, link.y1 = a.y, link.x2 = b.x, link.y2 = b.y;

    // Run 0 has no earlier link on its pair to close against. Past it, named records close shaped
    // ribs and unnamed ones close cut-off ribs. The segment is stored above first, since the
    // closing calls receive nothing but the index.
    const bool closes = rec.runidx >= 1 && (shaped ? !name.isEmpty() : name.isEmpty());
    if (closes) {
        const int16_t sides = shaped ? linksegother(index) : linksegmatch(index);
        bump(sides == 0 ? s.opnrb : sides == 1 ? s.anorb : s.clsrb);
    }

    if (s.curpair != s.prevpair) {
        traceline(QStringLiteral("main line 1 : "), lineat(s.linetab, rec.linea));
        traceline(QStringLiteral("main line 2 : "), lineat(s.linetab, rec.lineb));
    }
    core::traceprint(9, QStringLiteral("volet : ") + s.curpair + QStringLiteral(" ; n° rib : ") +
                            QString::number(index) + QStringLiteral(" ; lk point a : ") + pointtext(a) +
                            QLatin1Char('\t') + QStringLiteral(" ; lk point b : ") + pointtext(b));

    // A name made only of NULs or blanks counts as none. -1 cannot be mistaken for a layer and
    // sends bellowsdraw on to the condition code.
    if (!messages::stripnul(rec.attr).trimmed().isEmpty()) return attrlayer(rec.attr);
    return -1;
}

} // namespace

void drawreset() {
    State& s = state();
    s.curpair.clear();
    s.prevpair.clear();
    s.pairrun = 0;
    s.opnrb = s.anorb = s.clsrb = 0;
}

int16_t bellowsdraw(const QString& text, int16_t index, int16_t condcode) {
    try {
        const int16_t layer = draw(text, index);
        if (layer >= 0) return layer;
        const LinkRec& rec = state().linkrecs[size_t(index)];
        return conditionlayer(condcode, rec.pcta, rec.pctb);
    } catch (const rt::Error& e) {
        // The error place is set before the message is built, because its text includes errwhere.
        // The abort flag is raised before finmodule is called.
        core::seterrwhere();
        core::showmsg(0, e.description() + core::state().errwhere, 16, core::msg(98));
        core::state().abortflag = QStringLiteral("O");
        core::finmodule();
        return 0;
    }
}

} // namespace bellows
