// Option 3 of the data addition: new curves with their points, weight,
// colour and name.
#include "zelmcurvano/maintenance/AJOUTZ.h"

#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/maintenance/addstate.h"
#include "zelmcurvano/maintenance/editsupport.h"
#include "zelmcurvano/maintenance/setrecords.h"
#include "zelmcurvano/maintenance/shiftpoints.h"
#include "zelmcurvano/maintenance/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"

#include <cmath>
#include <vector>

namespace maintenance {

using namespace edit;

namespace {

// The curves completed before an abandon at curve k stay: the point area
// moves behind their records and the count is written, then the files close.
void endaddcurves(int16_t k) {
    // k is the number, from 1, of the new curve being entered, so k - 1 are already written.
    // Abandoning the third new curve of a set that had 3 gives d = 2 and a count of 5. At k = 1 no
    // new curve was written, and the count and the point area stay as they are.
    auto& cs = core::state();
    if (k > 1) {
        int16_t d = int16_t(k - 1);
        cs.nbcourbes = int16_t(cs.nbcourbes + d);
        shiftpoints(d);
        cs.parambuf.nbcurves = cs.nbcourbes;
        putparamrec(cs.parambuf);
    }
    core::closefile(0);
    cs.cmdcount += 1;
    cs.chainflag.clear();
}

// Writes curve c with its n points behind the point area, at the positions
// of the curve count as it stands; its record goes to the curve file.
void writecurve(int16_t c, int32_t n, const std::vector<double>& xs, const std::vector<double>& ys) {
    // xs and ys are filled from 1, with slot 0 unused. The caller must have set the name, weight
    // and colour of c in the shared state, and raises cs.nbptrecs afterwards: with 12 records
    // there and n = 5, the points take records 13 to 17.
    auto& cs = core::state();
    auto& a = addstate();
    QByteArray block;
    block.reserve(n * core::pointRecLen);
    for (int32_t i = 1; i <= n; ++i) {
        core::PointRec r;
        r.x = xs[i];
        r.y = ys[i];
        r.curve = c;
        r.point = i;
        block += r.encode();
    }
    core::putpoints(cs.nbptrecs + 1, block);
    core::CurveRec cr;
    cr.npoints = n;
    cr.name = a.curvenames[c];
    cr.weight = a.curveweights[c];
    cr.nweights = 0;
    cr.colour = a.curvecolours[c];
    putcurverec(c, cr);
    // A set that starts empty also gets comment records and a title. The comment records are
    // written at once, in the layout that cs.extcomments selects, while the title and the other
    // settings wait in cs.parambuf until addcurves or endaddcurves writes the parameter record.
    if (cs.emptyfile == QLatin1String("o")) {
        for (int i = 1; i <= core::commentCount; ++i) {
            if (cs.extcomments == QLatin1String("1"))
                rt::filePut(core::setfile_comments, i, core::CommentRecX{}.encode());
            else
                rt::filePut(core::setfile_comments, i, core::CommentRec{}.encode());
        }
        core::setmodif(core::setfile_comments, true);
        const QString t = turn(msg(133), true);
        cs.parambuf.title = t.isEmpty() ? QStringLiteral("Nouveau graphique/New graph") : t;
        cs.parambuf.nblines = 25;
        cs.parambuf.nbcols = 80;
        cs.parambuf.sigx = 5;
        cs.parambuf.sigy = 5;
    }
}

// Again starts the same curve over from its first point; Next lets it be written.
enum class CurveEnd { Next, Again, Abandon };

} // namespace

// Asks for the number of new curves, then takes the points, weight, colour and name of one curve
// at a time and writes it before starting the next. cs.nbcourbes keeps its old value until the
// last curve is written, because the positions used by writecurve depend on it. Each early way out
// of the curve loop goes through endaddcurves, which settles the count for the curves already
// written.
void addcurves(const QString& origin, const QString& mode) {
    (void)origin;
    auto& cs = core::state();
    auto& a = addstate();
    const bool web = webmode(mode);
    const int16_t oldcount = cs.nbcourbes;
    std::vector<double> xs(11, 0.0), ys(11, 0.0);
    int32_t count = 0;
    for (;;) {
        output::drz_cls(11, 0);
        printcoloured(msg(1164), 0xC080FF);
        for (int c = 1; c <= oldcount; ++c)
            print(msg(577) + tabbed() + num(c) + tabbed() + msg(662) + tabbed() + num(a.curvepoints[c]));
        output::state().printkeymode = QStringLiteral("ena");
        // Web mode adds one curve, whose points come from a.rowcount rows, so the number of curves
        // is not asked.
        if (web) {
            a.row = 1;
            a.rowsleft = a.rowcount;
            count = 1;
            break;
        }
        const QString ans = turn(msg(669), true);
        if (leftquestion(ans)) return;
        double v = 0;
        if (!numberof(ans, v)) {
            if (core::showmsg(1, msg(9), 20, msg(98)) == rt::btnYes) continue;
            cs.cmdcount += 1;
            cs.abortflag = QStringLiteral("O");
            core::finmodule();
            return;
        }
        // A negative count is refused like a fraction: it cannot take curves away.
        if (v != std::nearbyint(v) || v < 0) {
            core::showmsg(0, msg(30), 16, msg(98));
            continue;
        }
        // Compared as a double before the cast below, so a huge number is refused and cannot
        // overflow the integer. Zero passes: the curve loop is then skipped and the count stays as
        // it was.
        if (v + oldcount > core::maxCurves) {
            if (yesnobox(337)) continue;
            cs.cmdcount += 1;
            cs.abortflag = QStringLiteral("O");
            core::finmodule();
            return;
        }
        count = int32_t(v);
        break;
    }
    a.newcurvecount = int16_t(count);
    if (cs.emptyfile == QLatin1String("o")) {
        for (;;) {
            const QString ans = turn(msg(141), true);
            if (core::isswitch(1)) return;
            // A cancel asks again, so an empty set does not go on without an answer about dates;
            // switch 1 is the way out.
            if (isannul(ans)) continue;
            cs.parambuf.dates = messages::yesno(ans, QString());
            break;
        }
    }
    const int total = oldcount + count;
    a.curvepoints.resize(total + 1, 0);
    a.curvenames.resize(total + 1);
    a.curveweights.resize(total + 1, 0.f);
    a.curvecolours.resize(total + 1, 0);
    a.newbufblocks = 1;
    for (int16_t k = 1; k <= count; ++k) {
        a.newcurveidx = k;
        const int16_t c = int16_t(oldcount + k);
        a.curcourbe = c;
        int32_t n = 0;
        CurveEnd end = CurveEnd::Again;
        // end is set to Next at the start of each pass, and a cancelled confirmation sets it back
        // to Again. xs and ys need no clearing, as the points entered anew overwrite them and
        // writecurve reads only slots 1 to n.
        while (end == CurveEnd::Again) {
            output::drz_cls(11, 0);
            print(msg(670) + tabbed() + num(k));
            int32_t p = 1;
            end = CurveEnd::Next;
            for (;;) { // points
                // A curve longer than a.maxnpoints changes the paging to a single page of p
                // points, which fits the page number 1 set below.
                if (p > a.maxnpoints) {
                    a.maxnpoints = p;
                    a.nbpages = 1;
                    a.ptsperpage = p;
                }
                a.curpage = 1;
                // The new curve counts the point being entered, as an appended
                // point does: "point number" as x is then 1, 2, ... (not 0).
                a.curvepoints[c] = p;
                printopen(QStringLiteral("point "));
                printcoloured(QStringLiteral(" ") + num(p), 0xC080FF, false);
                print(msg(671) + QStringLiteral(" ") + num(k));
                a.entryoffset = p;
                Entry e;
                if (web) {
                    // fieldentry only tells success or failure. A failure counts as going back
                    // when the back flag is set and switch 1 is not; otherwise it abandons the
                    // curve.
                    e = fieldentry(a.curpage, a.row) ? Entry::Ok : Entry::Abandon;
                    if (e == Entry::Abandon && a.backflag == QLatin1String("O") && !core::isswitch(1))
                        e = Entry::Back;
                } else {
                    e = pointentry(a.curpage, 3);
                }
                if (e == Entry::Abandon) {
                    endaddcurves(k);
                    return;
                }
                if (e == Entry::Back) {
                    // Back from the entry: confirm, or start the curve again.
                    a.backflag.clear();
                    const QString ans =
                        turn(QStringLiteral("point ") + num(p) + QStringLiteral(" ") + msg(671) +
                                 QStringLiteral(" ") + num(k) + QStringLiteral("\r\n") + msg(151),
                             false);
                    if (core::isswitch(1)) {
                        endaddcurves(k);
                        return;
                    }
                    if (isannul(ans)) {
                        cancelinfo();
                        end = CurveEnd::Again;
                        break;
                    }
                    // p is unchanged, so a confirmed return asks for the same point again.
                    continue;
                }
                // With slot 0 unused, the first 11 slots hold points 1 to 10; point 11 makes them
                // 21, which lasts up to point 20.
                if (p >= int32_t(xs.size())) {
                    xs.resize(xs.size() + 10, 0.0);
                    ys.resize(ys.size() + 10, 0.0);
                    a.newbufblocks += 1;
                }
                xs[p] = a.newx;
                ys[p] = a.newy;
                // More points?
                bool more = false;
                // Set again when the weight or the colour is cancelled. Outside web mode the user
                // then comes back to the question about more points and can still add one before
                // closing the curve.
                bool ask = true;
                while (ask) {
                    ask = false;
                    if (web) {
                        // a.rowsleft includes the row just read. With 3 rows it goes 3, 2, 1, and
                        // at 1 no row follows, so the curve is closed.
                        if (a.rowsleft > 1) {
                            more = true;
                            a.rowsleft -= 1;
                            a.row += 1;
                        } else if (a.rowcount == 1) {
                            // A single row gives one point. Yes reads another point with a.row
                            // unchanged; no leaves more false and repeats the point, so the curve
                            // still gets two.
                            if (core::showmsg(1, msg(1225), 36, QStringLiteral("information")) ==
                                rt::btnYes) {
                                more = true;
                            } else {
                                // The program copies the one point.
                                ++p;
                                if (p >= int32_t(xs.size())) {
                                    xs.resize(xs.size() + 10, 0.0);
                                    ys.resize(ys.size() + 10, 0.0);
                                }
                                xs[p] = a.newx;
                                ys[p] = a.newy;
                            }
                        }
                    } else if (p < 2) {
                        // Outside web mode a curve needs at least two points, so after the first
                        // one the next is taken without a question.
                        more = true;
                    } else {
                        const QString ans =
                            turn(msg(672) + QStringLiteral(" ") + num(k) + QStringLiteral(" ") + msg(62),
                                 false, QString(), false);
                        if (core::isswitch(1)) {
                            endaddcurves(k);
                            return;
                        }
                        more = messages::yesno(ans, QString()) == QLatin1String("O");
                    }
                    if (more) break;
                    // Weight.
                    if (cs.parambuf.weighting.toUpper() != QLatin1String("O")) {
                        a.curveweights[c] = 1;
                    } else {
                        bool back = false;
                        for (;;) {
                            const QString w = turn(msg(673) + QStringLiteral(" ") + num(k), true);
                            if (core::isswitch(1)) {
                                endaddcurves(k);
                                return;
                            }
                            if (isannul(w)) {
                                back = true;
                                break;
                            }
                            double v = 0;
                            if (numberof(w, v)) {
                                a.curveweights[c] = float(v);
                                break;
                            }
                            if (core::showmsg(1, msg(9), 20, msg(98)) != rt::btnYes) {
                                cs.abortflag = QStringLiteral("O");
                                endaddcurves(k);
                                return;
                            }
                        }
                        if (back) {
                            ask = true;
                            continue;
                        }
                    }
                    // Colour.
                    a.curvecolours[c] = 0;
                    bool back = false;
                    // The loop is skipped unless colouropt is 1, which leaves colour 0. extra is
                    // empty at first and puts message 675 above the question once a fraction or a
                    // number outside 0 to 15 was refused.
                    for (QString extra; cs.parambuf.colouropt == 1;) {
                        const QString ans = turn(extra + msg(674) + QStringLiteral(" ") + num(k), true);
                        if (core::isswitch(1)) {
                            endaddcurves(k);
                            return;
                        }
                        if (isannul(ans)) {
                            cancelinfo();
                            back = true;
                            break;
                        }
                        double v = 0;
                        if (!numberof(ans, v)) {
                            if (core::showmsg(1, msg(9), 20, msg(98)) == rt::btnYes) continue;
                            cs.cmdcount += 1;
                            cs.abortflag = QStringLiteral("O");
                            endaddcurves(k);
                            return;
                        }
                        if (v < 0 || v > 15 || v != std::nearbyint(v)) {
                            extra = msg(675) + QStringLiteral("\r\n");
                            continue;
                        }
                        a.curvecolours[c] = int16_t(v);
                        break;
                    }
                    if (back) {
                        ask = true;
                        continue;
                    }
                    // Name.
                    const QString name = turn(msg(676) + QStringLiteral(" ") + num(k), true);
                    // A cancel here does not go back: the curve gets a name made of message 671
                    // and its number among the new curves. A typed name is cut to 40 characters.
                    if (isannul(name)) {
                        a.curvenames[c] = msg(671) + num(k);
                    } else {
                        if (core::isswitch(1)) {
                            endaddcurves(k);
                            return;
                        }
                        a.curvenames[c] = name.left(40);
                    }
                }
                if (more) {
                    ++p;
                    continue;
                }
                n = p;
                break;
            }
        }
        output::drz_cls(11, 0);
        // The curve is written before cs.nbptrecs is raised, since writecurve starts at
        // cs.nbptrecs + 1; the next curve then follows directly behind.
        writecurve(c, n, xs, ys);
        a.curvepoints[c] = n;
        cs.nbptrecs += n;
        cs.nbcoord += n;
    }
    int16_t d = int16_t(count);
    // Only now may the count change. shiftpoints then makes room for the added curve records, and
    // the parameter record is written last with the final count.
    cs.nbcourbes = int16_t(oldcount + count);
    shiftpoints(d);
    cs.parambuf.nbcurves = cs.nbcourbes;
    putparamrec(cs.parambuf);
}

} // namespace maintenance
