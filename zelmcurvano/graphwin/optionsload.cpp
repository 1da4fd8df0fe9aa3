// The load of the plot options window, its lists and texts, and the rules
// that decide which of its controls are usable.
#include "runtime/errors.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/graphwin/fontchoice.h"
#include "zelmcurvano/graphwin/optionsmodel.h"
#include "zelmcurvano/graphwin/optionstexts.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/graphs.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/surfprep.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/scales/weights.h"
#include "zelmcurvano/services/colours.h"
#include "zelmcurvano/services/picfiles.h"

#include <cmath>

namespace graphwin {

namespace {

using core::french;
using core::msg;
using rt::is;
// Line break placed by the callers of appendtext between notices; appendtext itself adds none.
const QString crlf = QStringLiteral("\r\n");

// Texte1 gathers the notices of the load one after another, so text set with setText must come
// before the first append or it wipes the earlier notices. A second call with the same message
// shows it twice.
void appendtext(const QString& more) {
    OptionsModel& m = optionsmodel();
    m.setText(QStringLiteral("Texte1"), m.text(QStringLiteral("Texte1")) + more);
}

// Gives the same state to the whole group, so it also serves to switch a group off. The last call
// that names a control wins, which makes the order of the rule functions matter.
void enable(std::initializer_list<const char*> names, bool on) {
    OptionsModel& m = optionsmodel();
    for (const char* n : names) m.setEnabled(QLatin1String(n), on);
}

// A step of the load after which an error is reported and loading goes on.
template <class F> void reported(F&& f) {
    // Only rt::Error is caught; other exceptions leave the load. Changes made before the error
    // stay in place, and a return inside the step ends just that step, not the function that
    // called reported.
    try {
        f();
    } catch (const rt::Error& e) { errorreport(e.description()); }
}

// Resolution buttons by the measured width, and the notices of step 19.
void resolutionbuttons() {
    const core::State& cs = core::state();
    OptionsModel& m = optionsmodel();
    const int w = cs.scrwidth, h = cs.scrheight;
    // The buttons show the measured width and modecontrols keeps them disabled. A width of 1280
    // sets Option7, while 900 sets none and brings the notice below.
    if (w == 640) m.setValue(QStringLiteral("Option1"), -1);
    if (w == 800) m.setValue(QStringLiteral("Option2"), -1);
    if (w == 1024) m.setValue(QStringLiteral("Option3"), -1);
    if (w > 1024) m.setValue(QStringLiteral("Option7"), -1);
    if (w < 1024 && w != 800 && w != 640) core::showmsg(0, msg(420), 64, msg(37));
    // Height is judged apart from width: a 1280 x 720 screen sets Option7 without the width notice
    // but still gets this one.
    if (h < 768 && h != 600 && h != 480) core::showmsg(0, msg(421), 64, msg(37));
}

} // namespace

// Returns a reference to one lasting function object, so assigning to the result replaces the
// probe for later calls. The default turns an rt::Error into 0, and stateavail accepts nothing but
// 1 as a usable printer.
std::function<int16_t()>& printerprobe() {
    static std::function<int16_t()> f = []() -> int16_t {
        try {
            return core::dorvik().validprint();
        } catch (const rt::Error&) { return 0; }
    };
    return f;
}

// Ties each type button to its one-character code and its number. rfixop finds the row by code and
// then tests the number, and majspelh accepts the same eight codes, so a new type has to be
// entered in both places.
const std::array<ChartType, 8>& charttypes() {
    static const std::array<ChartType, 8> t = {{{"Option4", "0", "ligne", 1},
                                                {"Option5", "N", "nuage", 2},
                                                {"Option6", "S", "surface", 3},
                                                {"Option8", "H", "histo", 4},
                                                {"Option11", "L", "linhisto", 5},
                                                {"Option12", "E", "emphisto", 6},
                                                {"Option9", "P", "polar", 7},
                                                {"Option10", "3", "t3d", 8}}};
    return t;
}

void errorreport(const QString& description) {
    // seterrwhere has to run before errwhere is read in the next statement, otherwise the message
    // would end with the text left from an earlier error.
    core::seterrwhere();
    core::showmsg(0, description + core::state().errwhere, 64, msg(98));
}

void showagain() {
    // The hook is optional; with none set the request does nothing.
    if (optionshooks().showagain) optionshooks().showagain();
}

// Puts the type flags back to "N" together with direction, bar lines and thickness. It leaves
// optfiltre alone, which initoptions sets itself. The load calls it after the saveopts hook, so
// the hook still sees the values from before the reset.
void razoptions() {
    State& g = state();
    output::State& o = output::state();
    model::options().opthisto = model::options().optthick = model::options().optnuage = QStringLiteral("N");
    model::options().optbarline = QStringLiteral("O");
    model::options().historient = QStringLiteral("histvert");
    model::options().optlinhisto = model::options().optemphisto = QStringLiteral("N");
    o.optt3d = o.optsurface = o.optpolar = QStringLiteral("N");
    model::options().linethick = 0;
    g.notadvised.clear();
    o.optprint.clear();
}

// Check6 is usable with just the two filled types, polar and surface, the same two for which
// rfixop may tick it. Call it again whenever either flag changes.
void enacoche6() {
    const output::State& o = output::state();
    optionsmodel().setEnabled(QStringLiteral("Check6"), is(o.optpolar, "O") || is(o.optsurface, "O"));
}

void tiptexts() {
    OptionsModel& m = optionsmodel();
    const bool f = french();
    // The star in this text refers to the entries such as "3*" that initoptions puts in the list
    // beside the plain "3".
    m.setTooltip(
        QStringLiteral("ListeModifiable5"),
        f ? QStringLiteral("Filtrage par courbe. Sélectionner un numéro dans la liste déroulante ou 2 "
                           "numéros (plage de courbes). Ne pas entrer de valeurs au clavier. sans * = "
                           "conservation echelles ensemble de données.")
          : QStringLiteral("Filtering by curve numbers. Select one number in the list or 2 numbers "
                           "(range of curves). Do not enter values with the keyboard. without * = "
                           "keeping the scales of the data set."));
    m.setTooltip(QStringLiteral("Coche8"),
                 f ? QStringLiteral("Activation de la fonctionnalité de filtrage par la souris")
                   : QStringLiteral("Enables the functionality of mouse filtering"));
    m.setTooltip(QStringLiteral("Coche18"), f ? QStringLiteral("Minimiser overscan horizontal")
                                              : QStringLiteral("Minimise horizontal overscan"));
}

void populiste1() {
    const output::State& o = output::state();
    // A polygon is filled in a brush style; bars and thick lines are drawn
    // line by line in one of the three patterns their drawing knows.
    const bool surf = is(o.optsurface, "O") || is(o.optpolar, "O");
    // Entries are added without clearing the list, so a second call would append a second set.
    // During the load razoptions has already set both flags to "N", and rfixop later picks an
    // entry here by index, which needs the list filled first.
    for (const QString& p : surf ? fillstyles(french()) : hatchpatterns(french()))
        optionsmodel().addItem(QStringLiteral("Liste1"), p);
}

// Gives one of the five combo boxes its starting text, once. The listdone mark makes later calls
// return at once, so a text chosen since then is not overwritten.
void list_custom(int16_t n) {
    OptionsModel& m = optionsmodel();
    // Rejects numbers outside 1 to 5 before they are used as an index into listdone.
    if (n < 1 || n > 5) rt::raise(9);
    if (m.vars.listdone[n] == 1) return;
    // The mark is set before the work, so a step that fails below is not tried again by a later
    // call.
    m.vars.listdone[n] = 1;
    const int16_t nb = core::state().nbcourbes;
    switch (n) {
    case 2: m.setText(QStringLiteral("ListeModifiable2"), QStringLiteral("2")); break;
    case 3: m.setText(QStringLiteral("ListeModifiable3"), QStringLiteral("N/A")); break;
    case 4: m.setText(QStringLiteral("ListeModifiable4"), QStringLiteral("N/A")); break;
    case 5:
        // With 12 curves the box reads "1-12". With one curve or none there is nothing to filter,
        // so it reads "n/a" and is disabled. multicurve keeps the answer for modecontrols, which
        // would otherwise enable the box by mode alone.
        if (nb > 1) {
            m.setEnabled(QStringLiteral("ListeModifiable5"), true);
            m.setText(QStringLiteral("ListeModifiable5"), QStringLiteral("1-") + QString::number(nb));
            m.vars.multicurve = 1;
        } else {
            m.setText(QStringLiteral("ListeModifiable5"), QStringLiteral("n/a"));
            m.setEnabled(QStringLiteral("ListeModifiable5"), false);
            m.vars.multicurve = 0;
        }
        break;
    default: break;
    }
}

// Sets the coarse state of the controls from the mode; finer rules such as stateavail and
// filteravail then adjust it, so it has to run before them.
void modecontrols() {
    OptionsModel& m = optionsmodel();
    const QString& mode = core::state().modid;
    // R is the full mode, and P and T each add one limited mode to it. In "preglage", for example,
    // R and P are false and T is true, so Cadre2 and its boxes are usable while Cadre1 and the
    // chart types are not.
    const bool R = is(mode, "trelvan");
    const bool P = R || is(mode, "presolution");
    const bool T = R || is(mode, "preglage");
    if (is(mode, "preglage") || is(mode, "presolution")) {
        m.setText(QStringLiteral("ListeModifiable4"), QStringLiteral("N/A"));
        m.setText(QStringLiteral("ListeModifiable3"), QStringLiteral("N/A"));
    }
    enable({"Cadre1", "Coche18"}, P);
    enable({"Cadre2", "Coche1", "Coche2", "Coche3", "Coche4", "Coche5", "Coche6", "ListeModifiable1"}, T);
    enable({"Cadre3",           "Cadre4",          "Cadre5",  "Cadre6",  "Cadre7",   "Option4",
            "Option5",          "Option6",         "Option8", "Option9", "Option10", "Option11",
            "Option12",         "Label1",          "Label2",  "Label3",  "Check1",   "check3",
            "check4",           "check5",          "Coche7",  "Coche8",  "Coche9",   "Coche10",
            "coche11",          "Coche12",         "Coche13", "Coche16", "Liste1",   "ListeModifiable2",
            "ListeModifiable3", "ListeModifiable4"},
           R);
    // With nostretch set, Check2 is left as it stands here, so that this call cannot enable a box
    // which stateavail disables for the same flag.
    if (!is(core::state().nostretch, "o")) m.setEnabled(QStringLiteral("Check2"), R);
    m.setEnabled(QStringLiteral("ListeModifiable5"), R && m.vars.multicurve != 0);
    // The resolution buttons are disabled in every mode: they display what resolutionbuttons finds
    // and cannot be chosen.
    enable({"Option1", "Option2", "Option3", "Option7"}, false);
}

// Decides whether mouse filtering can be offered. It reads the live values of Option4, Option5 and
// check4, so it must be run again when one of them changes.
void filteravail() {
    OptionsModel& m = optionsmodel();
    const auto& a = model::dataset();
    const bool kind = m.value(QStringLiteral("Option4")) != 0 || m.value(QStringLiteral("Option5")) != 0;
    // One of these four data conditions is enough to refuse the filter, whatever the chart type.
    const bool refused = is(a.optvariation, "o") || is(output::state().weightopt, "O") ||
                         is(a.varnonum, "O") || a.optdates.toUpper() == QLatin1String("O");
    if (kind && m.value(QStringLiteral("check4")) != 1 && !refused) {
        m.setEnabled(QStringLiteral("Coche8"), true);
    } else {
        m.setEnabled(QStringLiteral("Coche8"), false);
        // Disabling the box alone would leave an earlier "O" in force, so the option is switched
        // off with it.
        state().optfiltre = QStringLiteral("N");
    }
    const QString& p = core::state().procname;
    // This last test can take the box away but never give it: a procname other than these four
    // disables it even when the rules above allowed it.
    if (!is(p, "prog1a") && !is(p, "prog1b") && !is(p, "prog2a") && !is(p, "prog2b"))
        m.setEnabled(QStringLiteral("Coche8"), false);
}

void marksavail() {
    // The marks go off when both conditions hold: with optnuage "N", 99 points per page leave the
    // list usable and 100 disable it. With optnuage "O" the number of points does not matter.
    const bool off = is(model::options().optnuage, "N") && core::state().ptsperpage >= 100;
    optionsmodel().setEnabled(QStringLiteral("Liste3"), !off);
}

// Applies the limits that come from the device, the current graph and the data. The order counts,
// since later blocks override earlier ones and the fractimg block has the last word. Notices are
// appended to Texte1 on each call.
void stateavail() {
    OptionsModel& m = optionsmodel();
    const core::State& cs = core::state();
    State& g = state();
    const bool nobg = is(cs.nostretch, "o"), nosurf = is(cs.nopolygon, "o");
    // Keeps the index within 0 to 16 for pgpolar; a curgraph of 20 would read entry 16.
    const int16_t cg = std::clamp<int16_t>(cs.curgraph, 0, 16);
    const bool polar = is(model::graphs().pgpolar[cg], "o");
    if (nosurf) m.setEnabled(QStringLiteral("Option6"), false);
    if (nobg) m.setEnabled(QStringLiteral("Check2"), false);
    if (polar) {
        // Check2 is cleared before it is disabled, so a polar graph does not keep a tick that can
        // no longer be removed.
        m.setValue(QStringLiteral("Check2"), 0);
        enable({"Check2", "Coche7", "Cadre2", "Coche9", "coche17"}, false);
    } else {
        enable({"Coche7", "Cadre2", "Coche9", "coche17"}, true);
        // The background box comes back for a graph that is not polar, but not against nostretch,
        // which disabled it above.
        if (!nobg) m.setEnabled(QStringLiteral("Check2"), true);
    }
    // A disabled check4 is explained at once by a notice, so the user can see why the choice is
    // missing.
    if (is(scales::state().ylogmode, "semilog") || is(model::dataset().varnonum, "O")) {
        m.setEnabled(QStringLiteral("check4"), false);
        appendtext(crlf + crlf + msg(958));
    }
    // Printing starts unticked at each call, even when the probe finds a printer.
    m.setValue(QStringLiteral("check5"), 0);
    if (printerprobe()() == 1) {
        m.setEnabled(QStringLiteral("check5"), true);
    } else {
        m.setEnabled(QStringLiteral("check5"), false);
        appendtext(crlf + crlf + msg(956));
        // prnnote is replaced, not extended, so it holds the printer notice alone, without the
        // rest of Texte1. From 100 points per page a second message follows it.
        g.prnnote = msg(956);
        if (cs.ptsperpage >= 100) g.prnnote += crlf + msg(1018);
    }
    if (polar) {
        // In a polar graph Option9 is the one type left: it is selected here and the other seven
        // are disabled. Otherwise the roles are reversed, with Option6 still held back by
        // nopolygon.
        m.setEnabled(QStringLiteral("Option9"), true);
        m.setValue(QStringLiteral("Option9"), -1);
        enable({"Option4", "Option5", "Option6", "Option8", "Option10", "Option11", "Option12", "Coche16",
                "Cadre5"},
               false);
    } else {
        m.setEnabled(QStringLiteral("Option9"), false);
        enable({"Option4", "Option5", "Option8", "Option10", "Option11", "Option12", "Coche16", "Cadre5"},
               true);
        if (!nosurf) m.setEnabled(QStringLiteral("Option6"), true);
    }
    // Runs last because it has to undo choices made above, such as Coche9 and check4 being usable,
    // and because it allows Coche8 even where filteravail refused it.
    if (is(output::state().fractimg, "O")) {
        enable({"Cadre3", "Coche9", "Coche14", "Coche13", "coche17", "check4", "Liste3", "Cadre7",
                "ListeModifiable5"},
               false);
        m.setEnabled(QStringLiteral("Coche8"), true);
        m.setValue(QStringLiteral("Option5"), -1);
        const QString& env = model::dataset().fractenv;
        // Any environment but the program's own one means the library
        // computed the picture: its file is the graph's picture.
        if (!is(env, "vb")) services::loadmdl0();
    }
}

// Turns a direction number into its option text. Asking for 2 also raises horizflag, so it is not
// a plain lookup; 1 leaves that flag as it was, and other numbers give an empty string.
QString defhstori(int16_t n) {
    if (n == 1) return QStringLiteral("histvert");
    if (n == 2) {
        state().horizflag = QStringLiteral("o");
        return QStringLiteral("histhori");
    }
    return QString();
}

// Fills the two-entry direction list and sets the matching default. The default direction is put
// first, so entry 0 agrees with historient. The list is not cleared, so this belongs to the load
// and must come before removedir is used.
void filldirlist() {
    OptionsModel& m = optionsmodel();
    const auto& a = model::dataset();
    const core::State& cs = core::state();
    auto& g = model::options();
    const bool f = french();
    const QString vert = f ? QStringLiteral("Histo. vertical") : QStringLiteral("Vertical bars");
    const QString hori = f ? QStringLiteral("Histo. horizontal") : QStringLiteral("Horizontal bars");
    const QString L2 = QStringLiteral("Liste2");
    // Non-numeric data start with horizontal bars unless the X axis is the non-numeric one; other
    // data start with vertical bars.
    if (is(a.varnonum, "O") && !is(a.axenonum, "X")) {
        m.addItem(L2, hori);
        m.addItem(L2, vert);
        g.historient = defhstori(2);
    } else {
        m.addItem(L2, vert);
        m.addItem(L2, hori);
        g.historient = defhstori(1);
    }
    const bool semilog = is(scales::state().ylogmode, "semilog");
    if (semilog || is(a.optvariation, "o")) m.setEnabled(QStringLiteral("Coche9"), false);
    if (semilog) m.setEnabled(QStringLiteral("Option12"), false);
    const bool vbars = is(g.historient, "histvert");
    // Option12 is refused when the value axis crosses zero, which is Y for vertical bars and X for
    // horizontal ones. A range of -5 to 10 disables it; 0 to 10 does not, as both comparisons are
    // strict.
    if ((vbars && cs.ymin < 0 && cs.ymax > 0) || (!vbars && cs.xmin < 0 && cs.xmax > 0))
        m.setEnabled(QStringLiteral("Option12"), false);
}

namespace {

bool vertentry(const QString& t) {
    // Works for both languages, since "Histo. vertical" and "Vertical bars" each hold the word;
    // the capital in the second one needs the case-insensitive search.
    return t.contains(QLatin1String("vertical"), Qt::CaseInsensitive);
}

// Removes the vertical or the horizontal entry of the direction list.
void removedir(bool vertical) {
    OptionsModel& m = optionsmodel();
    const QString L2 = QStringLiteral("Liste2");
    const QStringList& it = m.items(L2);
    const bool firstvert = !it.isEmpty() && vertentry(it[0]);
    // filldirlist may put either direction first, so the index follows from the first entry. For a
    // list of horizontal then vertical, removing the vertical one gives 1.
    const int idx = vertical ? (firstvert ? 0 : 1) : (firstvert ? 1 : 0);
    // The size check covers an empty list, and also a second removal of the horizontal entry when
    // just the vertical one is left: the index is then 1 and nothing is removed.
    if (idx < m.items(L2).size()) m.removeItem(L2, idx);
}

} // namespace

// Withdraws choices that do not suit the data, adds a weight to score for each reason, then splits
// the score to list the reasons in Texte1. It needs the list made by filldirlist. The two axis
// cases exclude each other, so 1 and 2 are never added together.
void checkoptions() {
    OptionsModel& m = optionsmodel();
    const auto& a = model::dataset();
    const core::State& cs = core::state();
    auto& g = model::options();
    core::State& cw = core::state();
    int32_t score = 0;
    const bool nonnum = is(a.varnonum, "O");
    if (is(a.axenonum, "Y") && nonnum) {
        removedir(true);
        g.historient = QStringLiteral("histhori");
        // removeddir keeps the removed direction for the sentence built at the end; the removals
        // further down have numbered messages instead and do not set it.
        cw.removeddir = QStringLiteral("vertical");
        score = 1;
    }
    if (is(a.axenonum, "X") && nonnum) {
        removedir(false);
        g.historient = QStringLiteral("histvert");
        cw.removeddir = QStringLiteral("horizontal");
        score = 2;
    }
    // nbptpoly is called just for data with optvariation set, and the surface type is refused from
    // 5001 points up.
    if (is(a.optvariation, "o") && output::nbptpoly() > 10000 / 2) {
        m.setEnabled(QStringLiteral("Option6"), false);
        score += 5;
    }
    if (a.optdates.toUpper() == QLatin1String("O")) {
        removedir(false);
        score += 10;
    }
    // The weights are checked by passpond only when weighting is on; a result of 0 costs the
    // horizontal entry.
    if (is(output::state().weightopt, "O") && scales::passpond(0) == 0) {
        removedir(false);
        score += 100;
    }
    // historient is read here, after the two axis cases above may have changed it, so the zero and
    // semilog tests follow the direction that is left.
    const bool vbars = is(g.historient, "histvert");
    if ((vbars && cs.ymin < 0 && cs.ymax > 0) || (!vbars && cs.xmin < 0 && cs.xmax > 0)) {
        m.setEnabled(QStringLiteral("Option12"), false);
        score += 500;
    }
    const bool semilog = is(scales::state().ylogmode, "semilog");
    if (semilog && vbars) {
        m.setEnabled(QStringLiteral("Option12"), false);
        score += 1000;
    }
    if (is(a.optvariation, "o")) {
        m.setEnabled(QStringLiteral("Coche9"), false);
        score += 5000;
    }
    if (semilog) {
        m.setEnabled(QStringLiteral("Coche9"), false);
        score += 10000;
    }
    struct Reason {
        int32_t weight;
        int msgno;
    };
    // The rows must stay in falling order of weight, because the loop subtracts from the largest
    // down. The positions matter too: present[4], present[5] and present[6] are read by number
    // below.
    static const Reason reasons[] = {{10000, 941}, {5000, 942}, {1000, 943}, {500, 944},
                                     {100, 945},   {10, 946},   {5, 1078}};
    // Each weight is above the sum of the smaller ones, so the score splits back into its reasons.
    QString list;
    int32_t rest = score;
    bool present[7] = {};
    // Semilog vertical bars with dates give 10000 + 1000 + 10 = 11010, which yields messages 941,
    // 943 and 946 and leaves a rest of 0. What can remain at the end is 0, 1 or 2, the axis cases.
    for (int i = 0; i < 7; ++i)
        if (rest >= reasons[i].weight) {
            rest -= reasons[i].weight;
            present[i] = true;
            list += crlf + msg(reasons[i].msgno);
        }
    const bool direction = rest == 1 || rest == 2;
    if (direction)
        list += crlf + (french() ? QStringLiteral("option sens ") + cw.removeddir +
                                       QStringLiteral(" inadaptée aux critères non numériques")
                                 : QStringLiteral("option direction ") + cw.removeddir +
                                       QStringLiteral(" fitting not non numerical values"));
    // The first line break is cut off and put back, so with no reasons at all a single empty break
    // is still appended.
    appendtext(crlf + list.mid(crlf.size()));
    const bool dirreason = direction || present[4] || present[5];
    const bool surfreason = present[6];
    // check3 is usable when a direction was withdrawn, by the axis cases or by weights 100 and 10,
    // and the surface limit of weight 5 does not apply.
    m.setEnabled(QStringLiteral("check3"), dirreason && !surfreason);
}

// Clears the chart type flags and the mouse filter. Unlike razoptions it keeps direction,
// thickness, bar lines and the print option, so those settings survive a change of type.
void rastonot() {
    State& g = state();
    output::State& o = output::state();
    model::options().optemphisto = model::options().optnuage = model::options().optlinhisto =
        model::options().opthisto = QStringLiteral("N");
    o.optt3d = o.optsurface = o.optpolar = QStringLiteral("N");
    g.optfiltre = QStringLiteral("N");
}

// Keeps the short type string of the current graph: a type code first, then "B" when there is a
// background picture. The code "b" updates just the picture mark, the others just the type.
void majspelh(const QString& code) {
    core::State& cs = core::state();
    QString& t = cs.pgtype[std::clamp<int16_t>(cs.curgraph, 0, 16)];
    if (code == QLatin1String("b")) {
        if (is(output::state().optbackpic, "O")) {
            t += QStringLiteral("B");
        } else if (t.mid(0, 1) == QLatin1String("B")) {
            t.clear();
        } else if (t.mid(1, 1) == QLatin1String("B")) {
            t = t.left(1);
        }
        return;
    }
    static const QStringList letters = {"0", "3", "H", "E", "N", "S", "P", "L"};
    // Unknown codes are ignored and leave the string as it was.
    if (!letters.contains(code)) return;
    // A string of up to one character is replaced whole. A longer one changes its first character
    // only, so "NB" with code "H" becomes "HB" and keeps the picture mark.
    if (t.size() <= 1)
        t = code;
    else
        t[0] = code[0];
}

// Coche14 is offered as soon as one curve has a light colour, or else when there are more than 15
// curves. autobgflag goes back to "n" on each call, whatever the outcome.
void enacoche14() {
    OptionsModel& m = optionsmodel();
    const core::State& cs = core::state();
    const auto& a = model::dataset();
    model::options().autobgflag = QStringLiteral("n");
    for (int k = 1; k <= cs.nbcourbes; ++k) {
        // coloropt does not change in the loop, so without curve colours it stops at the first
        // curve and the number of curves decides.
        if (a.coloropt != 1) break;
        // Curves count from 1, and a curve beyond the end of colcourbe gets -1, which the range
        // test then skips.
        const int c = k < static_cast<int>(a.colcourbe.size()) ? a.colcourbe[k] : -1;
        if (c < 0 || c > 150) continue; // a colour number outside the table is no light colour
        int32_t colour = cs.colortab[c];
        if (services::splitrgb(colour) == 1) {
            m.setEnabled(QStringLiteral("Coche14"), true);
            return;
        }
    }
    m.setEnabled(QStringLiteral("Coche14"), cs.nbcourbes > 15);
}

void enacoche17() {
    const auto& a = model::dataset();
    int32_t maxpts = 0;
    // The curve with the most points decides. With no curves the maximum stays 0, which passes the
    // limit; 999 points pass and 1000 do not.
    for (int32_t n : a.nbptplot) maxpts = std::max(maxpts, n);
    const bool on =
        a.optvariation.toUpper() != QLatin1String("O") && scales::state().ylogmode.isEmpty() && maxpts < 1000;
    optionsmodel().setEnabled(QStringLiteral("coche17"), on);
}

// Shows the stored chart type record in the controls. It selects by list index, so Liste1 and
// ListeModifiable2 have to be filled first; initoptions therefore calls it last.
void rfixop() {
    OptionsModel& m = optionsmodel();
    const State& g = state();
    const State::ChartTypeRec& rec = g.charttyperec;
    for (const ChartType& t : charttypes())
        if (rec.code == QLatin1String(t.code)) {
            // The polar button is left out because stateavail selects it, according to the current
            // graph.
            if (t.number != 7) m.setValue(QLatin1String(t.button), -1);
            if ((t.number == 3 || t.number == 7) && is(g.delimstyle, "solid"))
                m.setValue(QStringLiteral("Check6"), 1);
        }
    // Index 0 is not restored, since 0 stands for no stored style. An rt::Error from the selection
    // is dropped, and the load goes on with the list as it is.
    if (rec.fillstyle > 0) {
        try {
            m.setListIndex(QStringLiteral("Liste1"), rec.fillstyle);
        } catch (const rt::Error&) {}
    }
    if (rec.thickness > 0) {
        try {
            m.setValue(QStringLiteral("Coche13"), 1);
            const QString L = QStringLiteral("ListeModifiable2");
            const int t = rec.thickness;
            int idx = -1;
            // Mirrors the order in which initoptions fills the list: 2 to 10 at indexes 0 to 8,
            // then 15, 20, 30 and 40 at 9 to 12. A thickness of 7 gives 5. Changing the list there
            // means changing these numbers.
            if (t >= 2 && t <= 10) idx = t - 2;
            if (t == 15) idx = 9;
            if (t == 20) idx = 10;
            if (t == 30) idx = 11;
            if (t == 40) idx = 12;
            if (idx < 0) {
                m.setText(L, QString::number(t));
                m.addItem(L, QString::number(t));
                // A thickness outside the list, such as 12, is appended after the 13 standard
                // entries and so lands at index 13.
                idx = 13;
            }
            m.setListIndex(L, idx);
        } catch (const rt::Error&) {}
    }
    if (is(model::options().optcumul, "O")) m.setValue(QStringLiteral("coche17"), 1);
    if (is(output::state().optprogress, "O")) m.setValue(QStringLiteral("Coche16"), 1);
}

// Loads the window in a fixed order: state by mode, captions, option reset, then lists and rules
// in steps that report their own errors. The mode "presolution" leaves early, and "preglage" can
// be cancelled. Later steps rely on lists and flags set by earlier ones.
void initoptions() {
    OptionsModel& m = optionsmodel();
    core::State& cs = core::state();
    State& g = state();
    const QString& mode = cs.modid;
    // One entry per curve plus one, so curves can be indexed from 1; 12 curves give 13 zeros, and
    // a negative count gives one. This precedes the test below, so the selection is reset even
    // when the window is already loaded.
    model::options().cumulsel.assign(static_cast<std::size_t>(std::max<int16_t>(cs.nbcourbes, 0)) + 1, 0);
    if (is(messages::state().formstate[7], "loaded")) return;
    // inload is true for the whole load. The destructor clears it on each way out, including the
    // early returns and an exception, so it cannot stay set by mistake.
    struct LoadFlag {
        OptionsModel& m;
        explicit LoadFlag(OptionsModel& mm) : m(mm) { m.vars.inload = true; }
        ~LoadFlag() { m.vars.inload = false; }
    } flag(m);

    m.title = msg(929);
    if (optionshooks().layout) optionshooks().layout();
    modecontrols();
    if (is(model::dataset().optvariation, "o")) m.setEnabled(QStringLiteral("Option6"), false);
    if (is(mode, "trelvan")) {
        // Local copies are passed, so a change the call makes to its arguments cannot reach
        // curgraph.
        int16_t zero = 0, graph = cs.curgraph;
        services::screencaps(zero, graph);
    }
    const bool f = french();
    for (const OptDesign& d : optdesigns()) {
        const QString& c = f ? d.french : d.english;
        // An empty design text leaves the caption the control already has.
        if (!c.isEmpty()) m.setCaption(d.name, c);
    }
    m.setTooltip(QStringLiteral("Label4"), f ? QStringLiteral("décalage des noms de courbes")
                                             : QStringLiteral("space between names of curves"));
    m.setTooltip(
        QStringLiteral("interspbox"),
        f ? QStringLiteral("chiffres séparés par un tiret (le 1° pour écran, le 2° pour imprimante) ex: "
                           "25-10 ou 25")
          : QStringLiteral("two figures with a dash in between (the first for screen, the 2° for printer) "
                           "ex: 25-10 or 25"));
    // Below 800 pixels some captions are shortened; in English just the one of Coche8 has a short
    // form.
    const bool wide = cs.scrwidth >= 800;
    if (f) {
        m.setCaption(QStringLiteral("Commande3"),
                     wide ? QStringLiteral("annulation") : QStringLiteral("annul."));
        m.setCaption(QStringLiteral("Label3"),
                     wide ? QStringLiteral("marques de points") : QStringLiteral("marques pts"));
        m.setCaption(QStringLiteral("Coche8"),
                     wide ? QStringLiteral("filtre souris") : QStringLiteral("filtre s."));
    } else {
        m.setCaption(QStringLiteral("Commande3"), QStringLiteral("cancel"));
        m.setCaption(QStringLiteral("Label3"), QStringLiteral("points' marks"));
        m.setCaption(QStringLiteral("Coche8"),
                     wide ? QStringLiteral("mouse filter") : QStringLiteral("m. filter"));
    }
    tiptexts();
    if (is(curves::state().regavail, "o")) m.setValue(QStringLiteral("Coche9"), 1);
    if (is(output::state().optbackpic, "O")) m.setValue(QStringLiteral("Check2"), 2);
    model::options().graphbgcolor = 0xFFFFFF;
    // Must stay ahead of razoptions, which overwrites the options this hook may want to keep.
    if (optionshooks().saveopts) optionshooks().saveopts();
    razoptions();
    g.bgimgok = 0;
    curves::state().viewcurve = 0;
    // The box shows the scale unfixed: so is the graph about to be drawn.
    if (is(mode, "trelvan") && is(model::options().optfixscale, "O")) unfixscale();
    // Cleared only after the test above, which needs the old value to know whether the scale has
    // to be unfixed.
    model::options().optfixscale.clear();
    output::state().optprint.clear();
    model::options().markstyle = 1;
    curves::state().nbselected = 0;
    g.optfiltre = QStringLiteral("n");
    if (is(mode, "presolution")) {
        resolutionbuttons();
        // This mode needs just the resolution display, so the lists, notices and rules below are
        // skipped.
        return;
    }
    const QString T1 = QStringLiteral("Texte1");
    reported([&] {
        if (is(mode, "trelvan")) {
            services::basecolors();
            services::colortable();
            m.setText(T1, msg(414));
            // infotext takes the text before any notice is appended, so it holds the plain message
            // alone.
            g.infotext = m.text(T1);
        }
        if (is(mode, "preglage")) m.setText(T1, msg(415));
    });
    reported([&] {
        if (is(cs.nostretch, "o")) appendtext(crlf + crlf + msg(973));
        if (is(cs.nopolygon, "o")) appendtext(crlf + crlf + msg(975));
    });
    if (is(mode, "preglage")) {
        // The return in the step below leaves only the lambda, so this flag carries the
        // cancellation out to initoptions.
        bool cancelled = false;
        reported([&] {
            const QString q = msg(416) + g.tunfile + msg(417) + QString::number(cs.scrwidth) + msg(418) +
                              rt::CStrSingle(cs.fontsize) + msg(419);
            if (core::showmsg(1, q, 33, QStringLiteral("confirmation")) == rt::btnCancel) {
                cs.abortflag = QStringLiteral("O");
                cs.cmdcount += 1;
                cancelled = true;
                return;
            }
            list_custom(3);
            list_custom(4);
            enable({"Coche7", "Cadre5", "Coche9", "Cadre4"}, false);
        });
        if (cancelled) return;
    }
    if (is(mode, "trelvan")) {
        const int16_t nb = cs.nbcourbes;
        reported([&] { m.setEnabled(QStringLiteral("Cadre4"), false); });
        reported([&] { m.setValue(QStringLiteral("Option13"), -1); });
        reported([&] {
            // modecontrols has just enabled most of these for this mode; they start disabled until
            // a choice calls for them.
            enable({"Liste1", "Liste2", "Label1", "Label2", "ListeModifiable2", "ListeModifiable3",
                    "ListeModifiable4", "Check6"},
                   false);
        });
        reported([&] { list_custom(5); });
        // The density boxes start at "N/A", as they read while printing is off:
        // left alone they showed their design names.
        reported([&] {
            list_custom(3);
            list_custom(4);
        });
        reported([&] {
            for (int k = 1; k <= 5; ++k) {
                m.addItem(QStringLiteral("ListeModifiable3"), QString::number(k));
                m.addItem(QStringLiteral("ListeModifiable4"), QString::number(k));
            }
            if (nb > 1) {
                const QString L5 = QStringLiteral("ListeModifiable5");
                // Three curves give "1-3", "1", "1*", "2", "2*", "3" and "3*". With one curve the
                // list stays empty, as list_custom(5) has disabled the box.
                m.addItem(L5, QStringLiteral("1-") + QString::number(nb));
                for (int k = 1; k <= nb; ++k) {
                    m.addItem(L5, QString::number(k));
                    m.addItem(L5, QString::number(k) + QStringLiteral("*"));
                }
            }
        });
        reported([&] { m.setEnabled(QStringLiteral("Check7"), model::dataset().nbtotpts > 10000); });
        reported([&] { populiste1(); });
        reported([&] { filteravail(); });
        reported([&] { enacoche14(); });
        reported([&] { enacoche17(); });
        // Follows filteravail because a fractimg picture must be able to enable Coche8 against
        // that rule.
        reported([&] { stateavail(); });
        // Set before marksavail runs below: with "N" here the number of points per page alone
        // decides about the marks list.
        model::options().optnuage = QStringLiteral("N");
        model::options().optthick = QStringLiteral("N");
        model::options().optbarline = QStringLiteral("O");
        reported([&] {
            const QString L2 = QStringLiteral("ListeModifiable2");
            // The order of these 13 entries is the one rfixop computes its indexes from.
            for (int k = 2; k <= 10; ++k) m.addItem(L2, QString::number(k));
            for (int k : {15, 20, 30, 40}) m.addItem(L2, QString::number(k));
            list_custom(2);
        });
        reported([&] {
            for (const QString& s : markshapes(f)) m.addItem(QStringLiteral("Liste3"), s);
        });
        reported([&] { marksavail(); });
        reported([&] { filldirlist(); });
        reported([&] { m.setValue(QStringLiteral("check3"), 1); });
    }
    if (is(mode, "trelvan") || is(mode, "preglage")) {
        reported([&] {
            // Gives 41 entries from -10 to 10 in steps of 0.5; the entry for 0 is at index 20.
            for (int k = -20; k <= 20; ++k)
                m.addItem(QStringLiteral("ListeModifiable1"), rt::CStrSingle(static_cast<float>(k) / 2.0f));
        });
    }
    reported([&] { m.setValue(QStringLiteral("Coche18"), is(layouts::state().optoverscan, "o") ? 1 : 0); });
    reported([&] { resolutionbuttons(); });
    // labcharsize: the character cell the x labels are placed by.
    reported(
        [&] { layouts::state().scrcharsize = charcellfor(output::drz_getfontsize(11, 0), cs.scrwidth); });
    // Skipped for a fractimg picture, for which stateavail has selected Option5; the stored record
    // could select another type over it.
    if (!is(output::state().fractimg, "O")) reported([&] { rfixop(); });
}

} // namespace graphwin
