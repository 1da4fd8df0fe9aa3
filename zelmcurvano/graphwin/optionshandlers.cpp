// The handlers of the plot options window's controls: chart-type buttons,
// check boxes, lists and typed values, resolution and information buttons.
#include "runtime/errors.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/typedvalue.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/curves/speed.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/graphwin/optionsmodel.h"
#include "zelmcurvano/graphwin/optionstexts.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/model/zoom.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/services/picfiles.h"

namespace graphwin {

namespace {

using core::french;
using core::msg;
using rt::is;
// The typed curve selection, its trailing "*" moved into cursellist
// ("*" with it, "#" without).
void readselection(OptionsModel& m) {
    // A text "3*" leaves "3" in seltext and "*" in cursellist. The star has to go before the
    // caller tests whether the text is a number.
    OptionsVars& v = m.vars;
    v.seltext = m.text(QStringLiteral("ListeModifiable5"));
    if (v.seltext.endsWith(QLatin1Char('*'))) {
        v.seltext.chop(1);
        v.cursellist = QStringLiteral("*");
    } else {
        v.cursellist = QStringLiteral("#");
    }
}
int16_t cg() {
    // Keeps the graph number within 0 to 16 for use as an index into the tables kept per graph
    // (pgex, pgey, pghdc, pgfillstyle).
    return std::clamp<int16_t>(core::state().curgraph, 0, 16);
}
bool surfaceorpolar() {
    const output::State& o = output::state();
    return is(o.optsurface, "O") || is(o.optpolar, "O");
}

// The slot of the graduation-tuning tables for this opening of the window.
int16_t setslot() {
    messages::State& s = messages::state();
    const std::size_t n = static_cast<std::size_t>(std::max<int16_t>(s.setwincount, 0)) + 1;
    if (s.setwinvals.size() < n) s.setwinvals.resize(n);
    if (s.setwinopts5.size() < 5 * n) s.setwinopts5.resize(5 * n);
    if (s.setwinopts3.size() < 3 * n) s.setwinopts3.resize(3 * n);
    if (s.setwinflags.size() < n) s.setwinflags.resize(n);
    return std::max<int16_t>(s.setwincount, 0);
}
// Axis k (1 to 4) of slot 2 is at 10 + k. The reference points into a vector that setslot may
// enlarge, so use it at once and do not keep it over another call that can reach setslot.
int16_t& tunaxes(int k) {
    const int16_t s = setslot();
    return messages::state().setwinopts5[5 * s + k];
}
// Place 1 is the horizontal direction and place 2 the vertical one; in slot 2 these are indexes 7
// and 8. The reference has the same short life as that of tunaxes.
int16_t& tundir(int k) {
    const int16_t s = setslot();
    return messages::state().setwinopts3[3 * s + k];
}

// A value change that raises nothing (the box is put back as it was shown).
void quietvalue(OptionsModel& m, const char* name, int16_t v) {
    OptControl& c = m.control(QLatin1String(name));
    if (c.value == v) return;
    c.value = v;
    if (m.changed) m.changed(c.name);
}

void enable(OptionsModel& m, std::initializer_list<const char*> names, bool on) {
    for (const char* n : names) m.setEnabled(QLatin1String(n), on);
}

// Message 407 with its suffix for a typed value that is not a number.
void refused(const char* suffix) {
    core::showmsg(0, msg(407) + QString::fromUtf8(suffix), 48, QStringLiteral("message"));
}

// Message 931 at most once per opening, when the bars cross the zero line.
void notadvisedcheck() {
    State& g = state();
    const core::State& cs = core::state();
    // Both comparisons are strict: a range of -5 to 10 gives the message, while 0 to 10 does not,
    // as the axis then only touches zero. Vertical bars are tested on the x range and horizontal
    // ones on the y range.
    const bool v = is(model::options().historient, "histvert") && cs.xmin < 0 && cs.xmax > 0;
    const bool h = is(model::options().historient, "histhori") && cs.ymin < 0 && cs.ymax > 0;
    if ((v || h) && !is(g.notadvised, "o")) {
        core::showmsg(0, msg(931), 64, QStringLiteral("information"));
        // Set only once the message has been shown, so a harmless orientation tried first does not
        // use up the single warning.
        g.notadvised = QStringLiteral("o");
    }
}

// The type buttons share one pattern: rastonot first, then the button's own type flag and its
// letter for majspelh, then the controls that fit the type are enabled or disabled. A new type
// must keep rastonot ahead of its flag and set the state of each control itself, since the button
// chosen before may have left it either way.
void chartbuttons(OptionsModel& m) {
    auto on = [&m](const char* n, std::function<void()> fn) { m.on(QLatin1String(n), OptEvent::Click, fn); };
    // The handlers hold untick by copy, because this local is gone when chartbuttons returns. A
    // change of value made through setValue can run the Click of Coche13, which puts the thickness
    // back to 2 and may disable Liste1 and Label1.
    auto untick = [&m] { m.setValue(QStringLiteral("Coche13"), 0); };
    State& g = state();
    output::State& o = output::state();
    on("Option4", [&m, &g] {
        rastonot();
        g.optligne = QStringLiteral("O");
        majspelh(QStringLiteral("0"));
        marksavail();
        m.setEnabled(QStringLiteral("Liste3"), true);
        enable(m, {"Liste2", "Label2", "Liste1", "Label1"}, false);
        enable(m, {"Coche13", "Coche16"}, true);
        filteravail();
        enacoche6();
    });
    on("Option5", [&m, &g, untick] {
        rastonot();
        model::options().optnuage = QStringLiteral("O");
        majspelh(QStringLiteral("N"));
        marksavail();
        enable(m, {"Liste1", "Liste2", "Label1", "Label2", "ListeModifiable2"}, false);
        untick();
        enable(m, {"Coche13", "Coche16"}, false);
        filteravail();
        enacoche6();
    });
    // The surface flag has to be set before untick and populiste1 are reached. When unticking
    // Coche13 runs its handler, surfaceorpolar must already be true, or Liste1 and Label1, just
    // enabled here, would be disabled again.
    on("Option6", [&m, &o, untick] {
        rastonot();
        o.optsurface = QStringLiteral("O");
        majspelh(QStringLiteral("S"));
        core::State& cs = core::state();
        // The screen is captured only if the graph has no picture handle yet and scrshadowmode is
        // 0.
        if (cs.pghdc[cg()] == 0 && cs.scrshadowmode == 0) {
            // Local variables are passed, so the call cannot change curgraph through its argument.
            int16_t one = 1, graph = cs.curgraph;
            services::screencaps(one, graph);
        }
        m.clearList(QStringLiteral("Liste1"));
        marksavail();
        enable(m, {"Coche13", "Coche16"}, false);
        filteravail();
        populiste1();
        m.setEnabled(QStringLiteral("Liste1"), true);
        m.setEnabled(QStringLiteral("Liste2"), false);
        m.setEnabled(QStringLiteral("Label1"), true);
        enable(m, {"Label2", "ListeModifiable2"}, false);
        untick();
        m.setEnabled(QStringLiteral("Liste3"), false);
        m.setEnabled(QStringLiteral("Check6"), true);
    });
    on("Option8", [&m, &g] {
        rastonot();
        majspelh(QStringLiteral("H"));
        model::options().opthisto = QStringLiteral("O");
        marksavail();
        enable(m, {"Liste2", "Label2", "Coche13", "Coche16"}, true);
        filteravail();
        enacoche6();
    });
    // Coche8 is disabled directly and filteravail is not called, unlike in the handlers for line,
    // cloud, surface, histogram, polar and 3D.
    on("Option11", [&m, &g, untick] {
        rastonot();
        majspelh(QStringLiteral("L"));
        model::options().optlinhisto = QStringLiteral("O");
        marksavail();
        enable(m, {"Liste1", "Liste2", "ListeModifiable2"}, false);
        untick();
        enable(m, {"Label1", "Label2", "Coche13", "Coche8"}, false);
        m.setEnabled(QStringLiteral("Coche16"), true);
        enacoche6();
    });
    on("Option12", [&m, &g] {
        // Asked before the switch, with the bar orientation chosen so far; changing the
        // orientation later repeats the check from Liste2.
        notadvisedcheck();
        rastonot();
        majspelh(QStringLiteral("E"));
        model::options().optemphisto = QStringLiteral("O");
        marksavail();
        enacoche6();
        enable(m, {"Liste2", "Label2", "Coche13"}, true);
        enable(m, {"Liste3", "Coche8"}, false);
        m.setEnabled(QStringLiteral("Coche16"), true);
    });
    // Runs in the same order as the surface button, for the same reason: optpolar must be on
    // before Liste1 is refilled and Coche13 is unticked.
    on("Option9", [&m, &o, untick] {
        rastonot();
        majspelh(QStringLiteral("P"));
        o.optpolar = QStringLiteral("O");
        m.clearList(QStringLiteral("Liste1"));
        marksavail();
        enable(m, {"Coche13", "Coche16"}, false);
        filteravail();
        enacoche6();
        populiste1();
        m.setEnabled(QStringLiteral("Liste1"), true);
        m.setEnabled(QStringLiteral("Liste2"), false);
        m.setEnabled(QStringLiteral("Label1"), true);
        enable(m, {"Label2", "ListeModifiable2"}, false);
        untick();
    });
    on("Option10", [&m, &g, &o] {
        rastonot();
        majspelh(QStringLiteral("3"));
        o.optt3d = QStringLiteral("O");
        marksavail();
        // Thick lines are switched off by writing the two options, and the box Coche13 is only
        // disabled, not unticked.
        model::options().optthick = QStringLiteral("N");
        model::options().optbarline = QStringLiteral("O");
        enable(m,
               {"Liste1", "Liste2", "ListeModifiable2", "Label1", "Label2", "Coche13", "Coche16", "Liste3"},
               false);
        filteravail();
        enacoche6();
    });
}

// The cumulated-curves question of coche17 (ticked, several curves).
void askcumul(OptionsModel& m) {
    auto& g = model::options();
    const int16_t nb = core::state().nbcourbes;
    QString dflt = m.vars.cumulanswer;
    // Without an earlier answer all curves are proposed: with three curves the box starts with
    // "1,2,3".
    if (dflt.isEmpty()) {
        QStringList all;
        for (int k = 1; k <= nb; ++k) all << QString::number(k);
        dflt = all.join(QLatin1Char(','));
    }
    for (;;) {
        const QString a = messages::inputdlg(msg(1141), msg(1142), dflt, 0, 0);
        if (core::isswitch(3)) return;
        // Stored before it is checked, so the next time the question is opened it starts from what
        // was typed, even if that was refused.
        m.vars.cumulanswer = a;
        if (a.isEmpty()) {
            // An empty answer means no cumulated curves. Unticking through setValue lets the
            // handler of coche17 put optcumul back as well.
            m.setValue(QStringLiteral("coche17"), 0);
            return;
        }
        std::vector<int16_t> list;
        bool bad = false;
        QString rest = a;
        // Each round cuts off the text up to the next comma. A comma at the very end is harmless:
        // "1,2," leaves an empty rest after the 2 and the loop stops.
        while (!rest.isEmpty()) {
            const int comma = rest.indexOf(QLatin1Char(','));
            QString item = comma < 0 ? rest : rest.left(comma);
            rest = comma < 0 ? QString() : rest.mid(comma + 1);
            if (!core::isnumber(item)) {
                bad = true;
                break;
            }
            // Rounded to the nearest whole number, halves to even, so "2.5" means curve 2. The
            // range is tested on the double, before the conversion to 16 bits, so a huge number is
            // refused and cannot overflow.
            const double n = std::nearbyint(core::typedvalue(item));
            if (n < 1 || n > nb) {
                bad = true;
                break;
            }
            list.push_back(static_cast<int16_t>(n));
        }
        if (!bad) {
            m.vars.cumullist = list;
            // cumulsel is indexed by the curve number itself, and a number beyond its size is
            // skipped.
            for (int16_t n : list)
                if (n < static_cast<int>(g.cumulsel.size())) g.cumulsel[n] = 1;
            return;
        }
        if (core::showmsg(1, msg(118) + QStringLiteral(". ") + msg(196), 36, msg(98)) != rt::btnYes) {
            m.setValue(QStringLiteral("coche17"), 0);
            return;
        }
    }
}

// Place 0 exists only so that the index can be the curve number; the vector is therefore grown to
// two entries before curve 1 is marked.
void markcurve1() {
    std::vector<int16_t>& sel = model::options().cumulsel;
    if (sel.size() < 2) sel.resize(2);
    sel[1] = 1;
}

// These handlers read the box's present value and do not toggle a state of their own, so they give
// the same result for a user's click and for a change made by setValue.
void checkboxes(OptionsModel& m) {
    auto on = [&m](const char* n, std::function<void()> fn) { m.on(QLatin1String(n), OptEvent::Click, fn); };
    auto val = [&m](const char* n) { return m.value(QLatin1String(n)); };
    State& g = state();
    output::State& o = output::state();
    on("Check1", [val] {
        // fontopt is an optional hook; calling an empty std::function would throw, hence the test.
        if (val("Check1") == 1 && optionshooks().fontopt) optionshooks().fontopt();
    });
    on("Check2", [val, &o, &g] {
        const int16_t v = val("Check2");
        // The two tests leave out a third state: a value that is neither 1 nor 0 neither loads nor
        // removes the picture, but majspelh is still called.
        if (v == 1) services::loadmdl0();
        if (v == 0) {
            o.optbackpic = QStringLiteral("N");
            g.bgimgok = 0;
        }
        majspelh(QStringLiteral("b"));
    });
    on("check3", [&m, val] {
        if (val("check3") == 1) {
            checkoptions();
        } else {
            m.clearList(QStringLiteral("Liste2"));
            filldirlist();
        }
    });
    on("check4", [val, &g] {
        if (val("check4") == 1) {
            scales::State& s = scales::state();
            output::State& os = output::state();
            // Brings the larger scale down to the computed scale of the other axis, so both end up
            // equal. With 3 computed for x and 5 for y, ey becomes 3; with 5 and 3, ex becomes 3.
            // The copy kept for the graph must follow each time.
            if (os.ey > s.ex) {
                os.ey = s.xscalecalc;
                os.pgey[cg()] = os.ey;
            } else {
                s.ex = s.yscalecalc;
                s.pgex[cg()] = s.ex;
            }
            model::options().optfixscale = QStringLiteral("O");
        } else {
            // Both axes go back to their computed scales, so the handler need not remember which
            // one it had reduced.
            unfixscale();
            model::options().optfixscale = QStringLiteral("N");
        }
        filteravail();
    });
    on("check5", [&m, val, &o] {
        if (val("check5") == 1) {
            if (printerprobe()() == 0) {
                core::showmsg(0, msg(956), 48, msg(11));
                // Nothing can be printed: the box must not stay ticked.
                quietvalue(m, "check5", 0);
            } else {
                o.optprint = QStringLiteral("o");
            }
        } else {
            o.optprint = QStringLiteral("n");
        }
        // What follows depends on optprint and not on the box, because a tick refused for want of
        // a printer leaves optprint as it was.
        const bool printing = is(o.optprint, "o");
        if (!printing) enable(m, {"Coche3", "Coche4"}, false);
        if (printing) {
            m.setEnabled(QStringLiteral("Cadre4"), true);
            // The marks are emptied before the texts are written: the Change this can raise finds
            // no mark, so the "1" is only displayed and does not become a pen width until coche11
            // or Coche12 is ticked.
            m.vars.densflags[1].clear();
            m.vars.densflags[2].clear();
            m.setText(QStringLiteral("ListeModifiable4"), QStringLiteral("1"));
            m.setText(QStringLiteral("ListeModifiable3"), QStringLiteral("1"));
        } else {
            // "N/A" is not a number, but the density lists check check5 first and stay silent once
            // it is 0. That is why a tick refused above must already have been taken back by the
            // time these texts are written.
            m.setText(QStringLiteral("ListeModifiable4"), QStringLiteral("N/A"));
            m.setText(QStringLiteral("ListeModifiable3"), QStringLiteral("N/A"));
            m.setEnabled(QStringLiteral("Cadre4"), false);
        }
    });
    on("Check6", [val, &g] {
        const int16_t v = val("Check6");
        // A box with three states: ticked gives solid, unticked none, and the state in between
        // dots.
        g.delimstyle = v == 1   ? QStringLiteral("solid")
                       : v == 0 ? QStringLiteral("n")
                                : QStringLiteral("dots");
    });
    on("Check7", [&m, val] { m.setEnabled(QStringLiteral("perftext"), val("Check7") == 1); });
    on("Check8", [val, &g] {
        model::options().optblackwhite = val("Check8") == 1 ? QStringLiteral("O") : QStringLiteral("N");
        filteravail();
    });
    on("coche17", [&m, val, &g] {
        model::options().optcumul = val("coche17") == 1 ? QStringLiteral("O") : QStringLiteral("n");
        // With fewer than two curves there is nothing to choose from, so curve 1 is marked without
        // a question; the same happens when the box is unticked.
        if (!is(model::options().optcumul, "O") || core::state().nbcourbes < 2) {
            markcurve1();
            return;
        }
        askcumul(m);
    });
    // Static, because the handlers read this table long after checkboxes has returned.
    static const char* axes[] = {"Coche1", "Coche2", "Coche3", "Coche4"};
    // The axis number is stored as the mark, not 1: Coche3 writes 3 in place 3 of its slot, and
    // unticking writes 0. The slot is looked up at each click, so a new opening of the window gets
    // its own.
    for (int k = 1; k <= 4; ++k) on(axes[k - 1], [val, k] { tunaxes(k) = val(axes[k - 1]) == 1 ? k : 0; });
    on("Coche5", [val] { tundir(1) = val("Coche5") == 1 ? 1 : 0; });
    on("Coche6", [val] { tundir(2) = val("Coche6") == 1 ? 1 : 0; });
    on("Coche10", [val] {
        // setslot must come first, since it makes setwinflags long enough for the index that
        // follows.
        const int16_t s = setslot();
        messages::state().setwinflags[s] = val("Coche10") == 1 ? 1 : 0;
    });
    on("coche11", [&m, val, &g] {
        const int16_t v = val("coche11");
        if (v == 1) {
            m.setEnabled(QStringLiteral("ListeModifiable4"), true);
            // The marker "ax" is what the density list requires before it stores a width, so a
            // width picked while the box is unticked is ignored. A value other than 1 or 0 changes
            // neither the mark nor the width.
            m.vars.densflags[1] = QStringLiteral("ax");
        } else if (v == 0) {
            m.setEnabled(QStringLiteral("ListeModifiable4"), false);
            m.vars.densflags[1].clear();
            output::state().prnaxeswidth = 0; // axesdensity
        }
    });
    on("Coche12", [&m, val, &g] {
        if (val("Coche12") == 1) {
            m.setEnabled(QStringLiteral("ListeModifiable3"), true);
            // Works as coche11 does, with the marker "cur" in place 2 for the curves.
            m.vars.densflags[2] = QStringLiteral("cur");
        } else {
            m.setEnabled(QStringLiteral("ListeModifiable3"), false);
            m.vars.densflags[2].clear();
            output::state().prncurvewidth = 0; // curvedensity
        }
    });
    on("Coche13", [&m, val, &g] {
        if (val("Coche13") == 1) {
            model::options().optthick = QStringLiteral("O");
            model::options().optbarline = QStringLiteral("N");
            enable(m, {"Liste1", "ListeModifiable2", "Label1"}, true);
            // Emptied and refilled at each tick, after optthick is on, so the list is built for
            // the type and thickness now in force.
            m.clearList(QStringLiteral("Liste1"));
            populiste1();
        } else {
            model::options().optthick = QStringLiteral("N");
            model::options().optbarline = QStringLiteral("O");
            model::options().linethick = 2;
            m.setEnabled(QStringLiteral("ListeModifiable2"), false);
            // For a surface or polar plot Liste1 offers the fill styles, which do not depend on
            // thick lines, so it has to stay usable.
            if (!surfaceorpolar()) enable(m, {"Liste1", "Label1"}, false);
        }
    });
    on("Coche14", [val, &g] {
        if (val("Coche14") != 1) {
            model::options().autobgflag = QStringLiteral("n");
            return;
        }
        const core::State& cs = core::state();
        const auto& a = model::dataset();
        // The background is white minus the average of the curves' colours: a single curve of
        // 0x0000FF gives 0xFFFF00. Dividing each colour before adding keeps the sum within range,
        // and with no curves the loop does not run, so there is no division by zero and the result
        // is white.
        int32_t s = 0;
        const int nb = cs.nbcourbes;
        for (int k = 1; k <= nb; ++k) {
            const int c =
                a.coloropt != 0 ? (k < static_cast<int>(a.colcourbe.size()) ? a.colcourbe[k] : -1) : k % 139;
            if (c < 0 || c > 150) continue; // no colour of the table: it adds nothing
            s += cs.colortab[c] / nb;
        }
        model::options().graphbgcolor = 0xFFFFFF - s;
        model::options().autobgflag = QStringLiteral("O");
    });
    on("Coche16", [&m, val, &o] {
        if (val("Coche16") != 1) {
            o.optprogress = QStringLiteral("n");
            return;
        }
        o.optprogress = QStringLiteral("O");
        curves::State& c = curves::state();
        // The speed is measured once and kept; 0 means not measured yet, so later ticks go
        // straight through.
        if (c.speedcount == 0) {
            c.speedcount = curves::speedtest();
            if (c.speedcount < 1) {
                // The rate question was closed: the display stays off, asked again next time.
                c.speedcount = 0;
                o.optprogress = QStringLiteral("n");
                quietvalue(m, "Coche16", 0);
            }
        }
    });
    on("Coche18", [val] {
        layouts::state().optoverscan = val("Coche18") == 1 ? QStringLiteral("o") : QStringLiteral("n");
    });
    on("Coche7", [val, &o] { o.optgrid = val("Coche7") == 1 ? QStringLiteral("o") : QStringLiteral("n"); });
    on("Coche8", [val, &g] {
        if (val("Coche8") == 1) {
            g.optfiltre = QStringLiteral("O");
            model::zoom().selstarted.clear();
            model::zoom().seldone.clear();
        } else {
            g.optfiltre = QStringLiteral("N");
        }
    });
    on("Coche9",
       [val] { curves::state().regavail = val("Coche9") == 1 ? QStringLiteral("o") : QStringLiteral("n"); });
}

// The curve selection of ListeModifiable5: one curve or a range.
void curveclick(OptionsModel& m) {
    OptionsVars& v = m.vars;
    const int16_t nb = core::state().nbcourbes;
    readselection(m);
    QString t = v.seltext;
    if (core::isnumber(t)) {
        const int16_t n = rt::CInt(core::typedvalue(t));
        // Two different ends mean the range is complete, so the new number needs a question. Any
        // answer but "1" or "2" asks again, unless the command has been abandoned.
        if (v.lastcurve > 0 && v.lastcurve != v.firstcurve) {
            for (;;) {
                const QString a = messages::inputdlg(msg(1348), msg(1349), QStringLiteral("1 ou 2"), 0, 0);
                if (a == QLatin1String("1")) {
                    v.firstcurve = n;
                    break;
                }
                if (a == QLatin1String("2")) {
                    v.lastcurve = n;
                    break;
                }
                // Without a way out the question would never end once the command is abandoned.
                if (core::isswitch(1)) return;
            }
        } else if (v.firstcurve == 0) {
            v.firstcurve = n;
            if (n > 0) v.lastcurve = n;
        } else {
            v.lastcurve = n;
        }
        v.selchanged = QStringLiteral("o");
        // A star after the number asks for the rescaling too: "3*" selects curve 3 and sets
        // rescaleall to "o".
        v.rescaleall = is(v.cursellist, "*") ? QStringLiteral("o") : QStringLiteral("n");
    } else if (v.seltext == QStringLiteral("1-") + QString::number(nb)) {
        // The full range is held as 0 and 0, the same as no selection.
        v.firstcurve = 0;
        v.lastcurve = 0;
        if (!is(v.selchanged, "o")) v.selchanged = QStringLiteral("n");
    }
    // Must be set before setText: the Change of this list uses up the mark and returns. Otherwise
    // the text written here would be read as if the user had typed it.
    v.skipchange = 1;
    if (is(v.selchanged, "o")) {
        // A last curve of 0 means there is no end yet, so it must not be sorted to the front.
        if (v.firstcurve > v.lastcurve && v.lastcurve > 0) std::swap(v.firstcurve, v.lastcurve);
        m.setText(QStringLiteral("ListeModifiable5"),
                  v.lastcurve > 0
                      ? QString::number(v.firstcurve) + QStringLiteral("-") + QString::number(v.lastcurve)
                      : QString::number(v.firstcurve));
    }
}

void lists(OptionsModel& m) {
    auto on = [&m](const char* n, OptEvent ev, std::function<void()> fn) { m.on(QLatin1String(n), ev, fn); };
    State& g = state();
    // Gives an empty text when nothing is selected or the index lies outside the list, so the
    // handlers need no check of their own.
    auto selected = [&m](const char* n) {
        const OptControl& c = m.control(QLatin1String(n));
        return c.listindex >= 0 && c.listindex < c.items.size() ? c.items[c.listindex] : QString();
    };
    on("Liste1", OptEvent::Click, [selected, &g] {
        model::options().hatchname = selected("Liste1");
        if ((is(model::options().hatchname, "hachures longitudinales") ||
             is(model::options().hatchname, "longitudinal lines")) &&
            model::options().linethick < 6) {
            core::showmsg(0, msg(422), 64, msg(37));
            showagain();
        }
        if (surfaceorpolar()) {
            // The position in the list is the style number, whichever of the two languages the
            // name is in. A name found in neither leaves the fill style alone.
            const QStringList fr = fillstyles(true), en = fillstyles(false);
            int k = fr.indexOf(model::options().hatchname);
            if (k < 0) k = en.indexOf(model::options().hatchname);
            if (k >= 0) core::state().fillstyle = static_cast<int16_t>(k);
            core::state().pgfillstyle[cg()] = core::state().fillstyle;
        }
    });
    on("Liste1", OptEvent::DblClick, [&m, selected, &g] {
        model::options().hatchname = selected("Liste1");
        m.raise(QStringLiteral("commande2"), OptEvent::Click);
    });
    on("Liste2", OptEvent::Click, [selected, &g] {
        const QString t = selected("Liste2");
        model::options().historient =
            is(t, "Horizontal bars") || is(t, "Histo. horizontal") ? defhstori(2) : defhstori(1);
        // Must follow the new orientation, because the check reads historient to decide which axis
        // range to look at.
        notadvisedcheck();
    });
    on("Liste3", OptEvent::Click, [selected, &g] {
        const QString t = selected("Liste3");
        if (is(t, "cônes") || is(t, "cones")) model::options().markstyle = 1;
        if (is(t, "carrés") || is(t, "squares")) model::options().markstyle = 2;
        if (is(t, "ronds") || is(t, "rounds")) model::options().markstyle = 3;
        if (is(t, "pixels")) model::options().markstyle = 4;
    });
    on("ListeModifiable1", OptEvent::Change, [&m, &g] {
        const QString& mode = core::state().modid;
        // Typed tunings count only in these two modes; in any other a change of the text is
        // ignored without a message.
        if (!is(mode, "preglage") && !is(mode, "trelvan")) return;
        QString t = m.text(QStringLiteral("ListeModifiable1"));
        if (!core::isnumber(t)) {
            refused(" : réglages/settings");
            showagain();
            return;
        }
        // The mark tells confirmoptions that a value was chosen, so it does not ask message 410. A
        // typed number is accepted whatever its size, while the Click below takes only the steps
        // of the list.
        g.tunvalpicked = QStringLiteral("o");
        messages::state().setwinvals[setslot()] = static_cast<float>(core::typedvalue(t));
    });
    on("ListeModifiable1", OptEvent::Click, [&m, &g] {
        QString t = m.text(QStringLiteral("ListeModifiable1"));
        if (!core::isnumber(t)) return;
        const float v = static_cast<float>(core::typedvalue(t));
        // Accepts -10 to 10 in steps of a half: 2.5 is found at k = 5, while 0.3 matches nothing
        // and is ignored. The exact comparison is sound because halves have an exact float form.
        for (int k = -20; k <= 20; ++k)
            if (v == static_cast<float>(k) / 2.0f) {
                g.tunvalpicked = QStringLiteral("o");
                messages::state().setwinvals[setslot()] = v;
                return;
            }
    });
    on("ListeModifiable2", OptEvent::Change, [&m, &g] {
        QString t = m.text(QStringLiteral("ListeModifiable2"));
        if (!core::isnumber(t)) {
            refused(" : épaisseur/thickness");
            showagain();
            return;
        }
        // No range check at this point: a typed 41 is stored as it is and replaced by the default
        // 2 when confirmoptions runs.
        model::options().linethick = rt::CInt(core::typedvalue(t));
        // The mark styles are offered for thin lines only: thickness 2 leaves the list enabled, 3
        // disables it.
        m.setEnabled(QStringLiteral("Liste3"), model::options().linethick < 3);
    });
    on("ListeModifiable2", OptEvent::Click, [&m, &g] {
        QString t = m.text(QStringLiteral("ListeModifiable2"));
        if (!core::isnumber(t)) return;
        model::options().linethick = rt::CInt(core::typedvalue(t));
        // Lines thicker than 10 shrink the x scale by 5 percent. It is worked out from the
        // computed scale and not from ex, so repeated picks do not add up: a computed 7 gives 6.65
        // every time. Cancel restores the saved scale.
        if (!is(model::dataset().axenonum, "X") && model::options().linethick > 10) {
            scales::State& s = scales::state();
            s.ex = s.xscalecalc * 0.95;
            s.pgex[cg()] = s.ex;
        }
    });
    // Lets the two density lists share their code: flag is the place in densflags, and marker the
    // text that must stand there before a width is stored.
    struct Density {
        const char* combo;
        int flag;
        const char* marker;
        const char* suffix;
    };
    static const Density dens[] = {{"ListeModifiable3", 2, "cur", " : densité courbes/curve density"},
                                   {"ListeModifiable4", 1, "ax", " densité axes/axes density"}};
    for (const Density& d : dens) {
        // Ignores a list whose box is unticked and a text that is not a number, without a message;
        // complaining is left to the Change handler.
        auto store = [&m, d](const QString& text) {
            QString t = text;
            if (m.vars.densflags[d.flag] != QLatin1String(d.marker) || !core::isnumber(t)) return;
            const int16_t n = rt::CInt(core::typedvalue(t));
            // The pen reads these widths (curvedensity, axesdensity).
            if (d.flag == 2)
                output::state().prncurvewidth = n;
            else
                output::state().prnaxeswidth = n;
        };
        on(d.combo, OptEvent::Change, [&m, d, store] {
            // Has to come before the number test, because the lists are given "N/A" when printing
            // is switched off and that must not bring up message 407.
            if (m.value(QStringLiteral("check5")) != 1) return;
            QString t = m.text(QLatin1String(d.combo));
            if (!core::isnumber(t)) {
                refused(d.suffix);
                return;
            }
            store(t);
        });
        on(d.combo, OptEvent::Click, [&m, d, store] { store(m.text(QLatin1String(d.combo))); });
    }
    on("ListeModifiable5", OptEvent::Change, [&m] {
        if (!is(core::state().modid, "trelvan")) return;
        OptionsVars& v = m.vars;
        // The mark left by curveclick covers a single Change, the one caused by its own text; the
        // next one is the user's again.
        if (v.skipchange == 1) {
            v.skipchange = 0;
            return;
        }
        v.seltext = m.text(QStringLiteral("ListeModifiable5"));
        if (is(v.seltext, "n/a")) return;
        // Strips the star so that "6*" is range-checked like "6". The control keeps its text, so
        // the second reading in curveclick finds the star again.
        readselection(m);
        QString t = v.seltext;
        if (core::isnumber(t)) {
            // Tested as a double before curveclick converts it to 16 bits. With five curves, 0 and
            // 6 both get message 236 and leave the selection unchanged.
            const double n = std::nearbyint(core::typedvalue(t));
            if (n < 1 || n > core::state().nbcourbes) {
                core::showmsg(0, msg(236), 64, QStringLiteral("information"));
                return;
            }
        }
        curveclick(m);
    });
    on("ListeModifiable5", OptEvent::Click, [&m] { curveclick(m); });
    on("perftext", OptEvent::Change, [&m, &g] {
        QString t = m.text(QStringLiteral("perftext"));
        QString r;
        // checknum can throw for a bad text as well as return something other than "ok". The catch
        // turns the error into a plain refusal, so both cases end in message 18 and the old
        // accelprof stays.
        try {
            r = core::checknum(t, 0, 100);
        } catch (const rt::Error&) { r = QStringLiteral("tobig"); }
        if (r != QLatin1String("ok")) {
            core::showmsg(0, msg(18), 32, msg(11));
            return;
        }
        model::options().accelprof = rt::CInt(core::typedvalue(t));
        const int a = model::options().accelprof;
        // The colour shows the band the value falls in: 4 gives 0xDDFFFF and 8 gives 0x4080FF. The
        // last colour serves everything else, which is 0 as well as 10 to 100.
        const int32_t colour = a == 1 || a == 2   ? 0xFF00
                               : a >= 3 && a <= 5 ? 0xDDFFFF
                               : a == 6 || a == 7 ? 0xC0C0FF
                               : a == 8 || a == 9 ? 0x4080FF
                                                  : 0xC080FF;
        m.setBackColor(QStringLiteral("perftext"), colour);
    });
    on("interspbox", OptEvent::Change, [&m] { m.vars.gaptext = m.text(QStringLiteral("interspbox")); });
}

void levelbuttons(OptionsModel& m) {
    struct Res {
        const char* button;
        int16_t w, h;
    };
    // The widths are among the five that the typed resolution accepts; 1280 has its own handler
    // below, and 1152 has no button here.
    static const Res res[] = {{"Option1", 640, 480}, {"Option2", 800, 600}, {"Option3", 1024, 768}};
    for (const Res& r : res)
        m.on(QLatin1String(r.button), OptEvent::Click, [&m, r] {
            // The load selects the button of the measured screen: that must not change it.
            if (m.vars.inload || m.value(QLatin1String(r.button)) == 0) return;
            core::state().scrwidth = r.w;
            core::state().scrheight = r.h;
        });
    m.on(QStringLiteral("Option7"), OptEvent::Click, [&m] {
        // A value of 0 means the button has just been switched off in favour of another, and its
        // size must then not overwrite the new one.
        if (m.vars.inload || m.value(QStringLiteral("Option7")) == 0) return;
        core::state().scrwidth = 1280;
        core::state().scrheight = 1024;
    });
    struct Level {
        const char* button;
        const char* legend;
        const char* info;
        int msgno;
    };
    // Option13 shows both legend and axis information, Option14 the axis information only and
    // Option15 neither; the last number is the message explaining the choice in Texte1.
    static const Level lv[] = {
        {"Option13", "o", "O", 1008}, {"Option14", "n", "O", 1009}, {"Option15", "n", "n", 1010}};
    for (const Level& l : lv)
        m.on(QLatin1String(l.button), OptEvent::Click, [&m, l] {
            output::State& o = output::state();
            o.optinfomore = QLatin1String(l.legend);
            o.optinfoaxes = QLatin1String(l.info);
            // The element must be pointed at the current graph before it is made visible, or the
            // call would act on whichever graph was its target before.
            output::drawelem().curtarget(core::state().curgraph);
            output::drawelem().ivisible(true, 0);
            const State& g = state();
            m.setText(QStringLiteral("Texte1"), g.infotext + QStringLiteral("\r\n") + g.prnnote +
                                                    QStringLiteral("\r\n") + msg(l.msgno));
        });
}

} // namespace

// The x scale lives in scales::State and the y scale in output::State, each with a copy per graph;
// all four have to change together. The axes are treated separately, so one that was never
// computed does not hold back the other.
void unfixscale() {
    scales::State& s = scales::state();
    output::State& o = output::state();
    // A scale never computed (0) has nothing to go back to.
    if (s.xscalecalc != 0) {
        s.ex = s.xscalecalc;
        s.pgex[cg()] = s.ex;
    }
    if (s.yscalecalc != 0) {
        o.ey = s.yscalecalc;
        o.pgey[cg()] = o.ey;
    }
}

// The handlers are bound to this model and keep a reference to it, so it must stay alive as long
// as they can be raised, and a model made anew needs a call of its own.
void installoptionhandlers(OptionsModel& m) {
    chartbuttons(m);
    checkboxes(m);
    lists(m);
    levelbuttons(m);
}

} // namespace graphwin
