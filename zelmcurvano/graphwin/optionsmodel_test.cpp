/*
 * Drives the options model without a window and checks both the controls and the program state
 * behind them. The fixture replaces message boxes, printer probe and hooks; a test then usually
 * sets program state, calls load() with a mode, and acts either as code (setValue) or as the user
 * (userClick, userPick, userType), which a disabled control ignores. Boxes collect in asked and
 * take their replies from answers, while typed prompts are scripted with Prompt. Once-only flags
 * and selections live in the model, so a test that needs a second window calls resetoptionsmodel()
 * before loading again.
 */
#include "zelmcurvano/graphwin/optionsmodel.h"

#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/graphwin/optionsconfirm.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/graphs.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <deque>
#include <gtest/gtest.h>

namespace graphwin {
namespace {

using core::msg;

using Prompt = rt::Script<rt::PromptRequest, rt::PromptReply>;

// A fresh options model over saved program state; message boxes are
// recorded and answered from a queue (OK when it is empty).
class Options : public testsupport::StateTest {
  protected:
    // Member initialisers run before the constructor body, so these two copies hold the hooks and
    // the probe as they were before the body replaces them.
    OptionsHooks oldhooks = optionshooks();
    std::function<int16_t()> oldprobe = printerprobe();
    rt::Seam<rt::MessageRequest, int16_t>::Fn oldmsg;
    QStringList asked; // "title: text" of every box
    std::deque<int16_t> answers;
    int printers = 0, shownagain = 0;

    Options() {
        // The lambda captures this, so the destructor has to put the former function back before
        // the fixture is gone. Replies are taken front first, and one that no box consumed stays
        // queued for the next box.
        oldmsg = rt::messageSeam().set([this](const rt::MessageRequest& r) -> int16_t {
            asked << r.describe();
            if (answers.empty()) return 1;
            const int16_t a = answers.front();
            answers.pop_front();
            return a;
        });
        printerprobe() = [this]() -> int16_t { return printers; };
        // Empties all hooks, then sets only showagain, which counts calls instead of showing a
        // window.
        optionshooks() = {};
        optionshooks().showagain = [this] { ++shownagain; };
        resetoptionsmodel();
        auto& c = core::state();
        // The base case the tests build on: a 1024 by 768 screen, French texts and three curves.
        // Tests override single values before load().
        c.scrwidth = 1024, c.scrheight = 768;
        c.lang = QStringLiteral("F");
        c.nbcourbes = 3;
        c.procname = QStringLiteral("prog1a");
        c.ptsperpage = 20;
        messages::state().formstate[7].clear();
        messages::state().setwincount = 1;
    }
    ~Options() override {
        // The model goes first, while the replaced message function, probe and hooks are still in
        // place.
        resetoptionsmodel();
        rt::messageSeam().set(std::move(oldmsg));
        printerprobe() = oldprobe;
        optionshooks() = oldhooks;
    }
    static OptionsModel& m() { return optionsmodel(); }
    // initoptions() takes no argument; the mode reaches it through modid, which must therefore be
    // set first.
    void load(const char* mode) {
        core::state().modid = QLatin1String(mode);
        initoptions();
    }
    // Searches all boxes since asked was last cleared, and matches the message anywhere in the
    // title or text. Tests that look for a new box clear asked first.
    bool saw(int n) const {
        for (const QString& a : asked)
            if (a.contains(msg(n))) return true;
        return false;
    }
};

// Widths 799 and 800 sit on either side of the switch from short to long captions. Language "U" is
// expected to give the same English captions as "A".
TEST_F(Options, CaptionsFollowTheLanguageAndTheScreenWidth) {
    struct Case {
        const char* lang;
        int16_t width;
        const char *cancel, *marks, *filter, *print, *tout;
    } cases[] = {
        {"F", 799, "annul.", "marques pts", "filtre s.", "Impression", "Tout"},
        {"F", 800, "annulation", "marques de points", "filtre souris", "Impression", "Tout"},
        {"A", 799, "cancel", "points' marks", "m. filter", "To printer", "All"},
        {"U", 1024, "cancel", "points' marks", "mouse filter", "To printer", "All"},
    };
    for (const Case& c : cases) {
        // Each case needs its own model and a cleared form state, otherwise it would look at the
        // window of the case before.
        resetoptionsmodel();
        messages::state().formstate[7].clear();
        core::state().lang = QLatin1String(c.lang);
        core::state().scrwidth = c.width;
        load("trelvan");
        SCOPED_TRACE(std::string(c.lang) + " " + std::to_string(c.width));
        EXPECT_EQ(m().control("Commande3").caption, QString::fromUtf8(c.cancel));
        EXPECT_EQ(m().control("Label3").caption, QString::fromUtf8(c.marks));
        EXPECT_EQ(m().control("Coche8").caption, QString::fromUtf8(c.filter));
        EXPECT_EQ(m().control("check5").caption, QString::fromUtf8(c.print));
        EXPECT_EQ(m().control("Option13").caption, QString::fromUtf8(c.tout));
        EXPECT_EQ(m().control("Check8").caption,
                  core::state().lang == QLatin1String("F") ? "N && B" : "B && W");
        EXPECT_EQ(m().title, QStringLiteral("Zelm-Curvano "));
    }
    // The model of the last case, "U" at 1024, is still loaded here.
    EXPECT_EQ(m().control("Coche18").tooltip, QStringLiteral("Minimise horizontal overscan"));
    EXPECT_EQ(m().items("Liste1").first(), QStringLiteral("solid")) << "U is English";
}

TEST_F(Options, ListsOfThePlottingMode) {
    load("trelvan");
    // From -10 in steps of one half, 41 items end at 10: item 20 is -10 + 20 * 0.5 = 0, and item
    // 21 is one half, three characters whichever decimal sign is used.
    EXPECT_EQ(m().items("ListeModifiable1").size(), 41);
    EXPECT_EQ(m().items("ListeModifiable1")[0], QStringLiteral("-10"));
    EXPECT_EQ(m().items("ListeModifiable1")[20], QStringLiteral("0"));
    EXPECT_EQ(m().items("ListeModifiable1")[21].size(), 3) << "a half carries one decimal";
    EXPECT_EQ(m().items("ListeModifiable2").join(','), QStringLiteral("2,3,4,5,6,7,8,9,10,15,20,30,40"));
    EXPECT_EQ(m().text("ListeModifiable2"), QStringLiteral("2"));
    // With three curves the list starts with the whole range, followed by each curve number plain
    // and then starred.
    EXPECT_EQ(m().items("ListeModifiable5").join(", "), QStringLiteral("1-3, 1, 1*, 2, 2*, 3, 3*"));
    EXPECT_EQ(m().text("ListeModifiable5"), QStringLiteral("1-3"));
    EXPECT_TRUE(m().enabled("ListeModifiable5"));
    EXPECT_EQ(m().items("ListeModifiable3").join(','), QStringLiteral("1,2,3,4,5"));
    // Printing is off at the load: no design name shows in the density boxes.
    EXPECT_EQ(m().text("ListeModifiable3"), QStringLiteral("N/A"));
    EXPECT_EQ(m().text("ListeModifiable4"), QStringLiteral("N/A"));
    // The load's list is the bars' and thick lines' patterns.
    EXPECT_EQ(m().items("Liste1").join(','),
              QString::fromUtf8("plein,hachures longitudinales,hachures latérales"));
    EXPECT_EQ(m().items("Liste3").join(','), QStringLiteral("cônes,carrés,ronds,pixels"));
    EXPECT_EQ(m().items("Liste2").join(','), QStringLiteral("Histo. vertical,Histo. horizontal"));
    EXPECT_TRUE(m().text("Texte1").startsWith(msg(414)));
    EXPECT_FALSE(m().enabled("Check7")) << "10000 points or fewer";
    EXPECT_EQ(model::options().optbarline, QStringLiteral("O"));
}

TEST_F(Options, OneCurveShowsNotApplicable) {
    core::state().nbcourbes = 1;
    load("trelvan");
    EXPECT_TRUE(m().items("ListeModifiable5").isEmpty());
    // Lower case here, unlike the "N/A" of the density boxes; the comparison respects case.
    EXPECT_EQ(m().text("ListeModifiable5"), QStringLiteral("n/a"));
    EXPECT_FALSE(m().enabled("ListeModifiable5"));
    list_custom(5);
    core::state().nbcourbes = 4;
    // Four curves would now give a range, but the list stays as the first fill left it. The
    // once-only flags are in vars and go away with the model.
    list_custom(5);
    EXPECT_EQ(m().text("ListeModifiable5"), QStringLiteral("n/a")) << "once per window";
}

TEST_F(Options, EnabledStatesByMode) {
    load("presolution");
    for (const char* n : {"Cadre1", "Coche18"}) EXPECT_TRUE(m().enabled(n)) << n;
    for (const char* n : {"Cadre2", "Coche1", "ListeModifiable1", "Cadre3", "Option4", "check5", "Coche10",
                          "Option1", "Option7"})
        EXPECT_FALSE(m().enabled(n)) << n;
    // Follows from the fixture's screen width of 1024.
    EXPECT_EQ(m().value("Option3"), -1) << "the measured width's button";

    resetoptionsmodel();
    // The question comes up inside load(), so its reply has to be queued beforehand.
    answers = {rt::btnOK};
    load("preglage");
    EXPECT_TRUE(saw(416));
    for (const char* n : {"Cadre2", "Coche1", "Coche6", "ListeModifiable1"}) EXPECT_TRUE(m().enabled(n)) << n;
    for (const char* n : {"Coche10", "Cadre1", "Cadre3", "Coche7", "Cadre5", "Coche9", "Cadre4"})
        EXPECT_FALSE(m().enabled(n)) << n;
    EXPECT_EQ(m().text("ListeModifiable3"), QStringLiteral("N/A"));
    EXPECT_TRUE(m().text("Texte1").startsWith(msg(415)));
}

// Cancel at the question has to set the abort flag and raise the command count by exactly one. The
// count is compared with its value before the load, not with a fixed number.
TEST_F(Options, TuningQuestionCancelledAbandonsTheCommand) {
    answers = {rt::btnCancel};
    const int32_t before = core::state().cmdcount;
    load("preglage");
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_EQ(core::state().cmdcount, before + 1);
    EXPECT_TRUE(m().items("ListeModifiable1").isEmpty()) << "the load ends at the question";
}

// Four windows in a row: without a printer, with one, for a polar graph and for a semi-log scale.
// Program state carries over from one to the next unless the test resets it, so ptsperpage stays
// at 150 throughout.
TEST_F(Options, EnabledStatesByDataAndPrinter) {
    // Without a printer: the box is off and the note reaches the text.
    core::state().ptsperpage = 150;
    load("trelvan");
    EXPECT_FALSE(m().enabled("check5"));
    EXPECT_EQ(m().value("check5"), 0);
    EXPECT_TRUE(m().text("Texte1").contains(msg(956)));
    // Both messages are kept in prnnote, joined by a line break, besides being shown in Texte1.
    EXPECT_EQ(state().prnnote, msg(956) + "\r\n" + msg(1018));
    EXPECT_FALSE(m().enabled("Liste3")) << "100 points or more per page";

    resetoptionsmodel();
    printers = 1;
    // prnnote belongs to the program state and outlives the model. Left filled, it could bring
    // message 956 into the second window's text although a printer is there.
    state().prnnote.clear();
    load("trelvan");
    EXPECT_TRUE(m().enabled("check5"));
    EXPECT_FALSE(m().text("Texte1").contains(msg(956)));

    // A polar graph of non-numeric data offers only the polar chart.
    resetoptionsmodel();
    model::graphs().pgpolar[0] = QStringLiteral("o");
    load("trelvan");
    EXPECT_EQ(m().value("Option9"), -1);
    EXPECT_EQ(output::state().optpolar, QStringLiteral("O"));
    for (const char* n :
         {"Option4", "Option5", "Option8", "Coche7", "Cadre2", "Coche9", "coche17", "Check2", "Cadre5"})
        EXPECT_FALSE(m().enabled(n)) << n;

    // Semi-log: no fixed scale, no regression, no stacked bars.
    resetoptionsmodel();
    // Takes the polar mark away again, so that the semi-log scale alone accounts for the disabled
    // boxes below.
    model::graphs().pgpolar[0].clear();
    scales::state().ylogmode = QStringLiteral("semilog");
    load("trelvan");
    EXPECT_FALSE(m().enabled("check4"));
    EXPECT_TRUE(m().text("Texte1").contains(msg(958)));
    EXPECT_FALSE(m().enabled("Coche9"));
    EXPECT_FALSE(m().enabled("Option12"));
}

TEST_F(Options, FilterNeedsLinesOrScatterAndALayoutSpanningNoZero) {
    load("trelvan");
    // Option4 is selected at design. Clearing it raises no Click; selecting Option8 does, and that
    // has to disable the filter box.
    m().setValue("Option4", 0);
    m().setValue("Option8", -1);
    EXPECT_FALSE(m().enabled("Coche8"));
    m().userClick("Option4");
    EXPECT_TRUE(m().enabled("Coche8"));
    core::state().procname = QStringLiteral("prog3");
    // A plain assignment to program state raises no event, so the availability has to be worked
    // out by an explicit call.
    filteravail();
    EXPECT_FALSE(m().enabled("Coche8"));
    // The filter is switched on and the earlier procname restored, so that dates are the one
    // reason left; the refusal must also set the option back to "N".
    state().optfiltre = QStringLiteral("O");
    core::state().procname = QStringLiteral("prog1a");
    model::dataset().optdates = QStringLiteral("o");
    filteravail();
    EXPECT_FALSE(m().enabled("Coche8"));
    EXPECT_EQ(state().optfiltre, QStringLiteral("N"));
}

// The width decides the button: 1024 by 600 still gives Option3, and both 1280 and 1152 give
// Option7. A width of 720 matches none, which a null button stands for, and brings messages 420
// and 421.
TEST_F(Options, ResolutionButtonsAtLoadKeepTheMeasuredScreen) {
    struct Case {
        int16_t w, h;
        const char* button;
        bool m420, m421;
    } cases[] = {{1280, 1024, "Option7", false, false}, {1152, 864, "Option7", false, false},
                 {1024, 600, "Option3", false, false},  {720, 540, nullptr, true, true},
                 {800, 600, "Option2", false, false},   {640, 480, "Option1", false, false}};
    for (const Case& c : cases) {
        resetoptionsmodel();
        asked.clear();
        core::state().scrwidth = c.w;
        core::state().scrheight = c.h;
        load("presolution");
        SCOPED_TRACE(c.w);
        for (const char* b : {"Option1", "Option2", "Option3", "Option7"})
            EXPECT_EQ(m().value(b), c.button && QLatin1String(b) == QLatin1String(c.button) ? -1 : 0) << b;
        EXPECT_EQ(saw(420), c.m420);
        EXPECT_EQ(saw(421), c.m421);
        // Selecting a button normally runs its Click, and Option7's Click sets 1280 by 1024. On
        // the 1152 by 864 screen that would overwrite the measured size, so the load has to keep
        // it out.
        EXPECT_EQ(core::state().scrwidth, c.w);
        EXPECT_EQ(core::state().scrheight, c.h) << "the load never changes the screen";
    }
    // A user's click does.
    m().control("Option2").enabled = true;
    m().userClick("Option2");
    EXPECT_EQ(core::state().scrwidth, 800);
    EXPECT_EQ(core::state().scrheight, 600);
    m().control("Option7").enabled = true;
    m().userClick("Option7");
    EXPECT_EQ(core::state().scrwidth, 1280);
    EXPECT_EQ(core::state().scrheight, 1024);
}

TEST_F(Options, InformationLevelButtons) {
    load("trelvan");
    // Known texts for both parts make the whole content of Texte1 predictable: info, note and the
    // level's own message, each on its own line.
    state().infotext = QStringLiteral("info");
    state().prnnote = QStringLiteral("note");
    m().setValue("Option15", -1);
    EXPECT_EQ(output::state().optinfomore, QStringLiteral("n"));
    EXPECT_EQ(output::state().optinfoaxes, QStringLiteral("n"));
    EXPECT_EQ(m().text("Texte1"), "info\r\nnote\r\n" + msg(1010));
    EXPECT_EQ(m().value("Option13"), 0);
    m().setValue("Option14", -1);
    // Option14 differs from Option15 in the axes information only, which it switches back on.
    EXPECT_EQ(output::state().optinfomore, QStringLiteral("n"));
    EXPECT_EQ(output::state().optinfoaxes, QStringLiteral("O"));
}

TEST_F(Options, ChartTypeButtons) {
    load("trelvan");
    auto& g = state();
    auto& o = output::state();
    // Option4 is already selected, and clicking a selected option button raises no Click. Clearing
    // it first lets the next line run its handler.
    m().setValue("Option4", 0);
    m().userClick("Option4");
    m().userClick("Option8");
    EXPECT_EQ(model::options().opthisto, QStringLiteral("O"));
    EXPECT_EQ(g.optligne, QStringLiteral("O")) << "never set back";
    EXPECT_EQ(core::state().pgtype[0], QStringLiteral("H"));
    EXPECT_EQ(m().value("Option4"), 0) << "one group";

    // 3 D with thick lines ticked: thin lines, the box kept but disabled.
    m().setValue("Coche13", 1);
    m().userClick("Option10");
    EXPECT_EQ(model::options().optthick, QStringLiteral("N"));
    EXPECT_EQ(model::options().optbarline, QStringLiteral("O"));
    EXPECT_EQ(m().value("Coche13"), 1);
    EXPECT_FALSE(m().enabled("Coche13"));

    // Polar and surface untick thick lines and keep their list, the
    // polygon's fill styles.
    for (const char* b : {"Option9", "Option6"}) {
        // Each pass starts again from bars with thick lines ticked. The thickness of 9 is there to
        // show that the handler brings it back to 2.
        m().setValue("Option8", -1);
        m().setEnabled("Coche13", true);
        m().setValue("Coche13", 1);
        model::options().linethick = 9;
        m().control(b).enabled = true;
        m().userClick(b);
        SCOPED_TRACE(b);
        EXPECT_EQ(m().value("Coche13"), 0);
        EXPECT_FALSE(m().enabled("Coche13"));
        EXPECT_EQ(model::options().linethick, 2);
        EXPECT_TRUE(m().enabled("Liste1"));
        EXPECT_TRUE(m().enabled("Label1"));
        // Eight fill styles now stand where the load had put three patterns.
        EXPECT_EQ(m().items("Liste1").size(), 8);
        EXPECT_EQ(m().items("Liste1")[6], QString::fromUtf8("croisé"));
        EXPECT_TRUE(m().enabled("Check6"));
    }
    // Option6 was the last button of the loop, so surface is on and the polar option set one pass
    // earlier must be off again.
    EXPECT_EQ(o.optsurface, QStringLiteral("O"));
    EXPECT_EQ(o.optpolar, QStringLiteral("N"));

    // Scatter in the same state leaves them disabled.
    m().setEnabled("Coche13", true);
    // The loop left the box unticked and disabled; this gives the scatter button the same start as
    // the two before it.
    m().setValue("Coche13", 1);
    m().userClick("Option5");
    EXPECT_FALSE(m().enabled("Liste1"));
    EXPECT_FALSE(m().enabled("Label1"));
    EXPECT_FALSE(m().enabled("Check6"));
    EXPECT_EQ(model::options().optnuage, QStringLiteral("O"));
}

TEST_F(Options, StackedBarsAdviseAgainstOncePerOpening) {
    load("trelvan");
    auto& c = core::state();
    // The x range from -1 to 5 crosses zero, which is what calls for the message.
    c.xmin = -1, c.xmax = 5;
    m().userClick("Option12");
    EXPECT_EQ(asked.filter(msg(931)).size(), 1);
    // Another button has to be selected in between: a second click on Option12 alone would raise
    // no Click and prove nothing.
    m().userClick("Option4");
    m().userClick("Option12");
    EXPECT_EQ(asked.filter(msg(931)).size(), 1) << "once per opening";
    resetoptionsmodel();
    load("trelvan");
    // The new model may show the message again, so its absence is due to xmin being 0. asked was
    // not cleared, hence the count of 1 is still the first window's.
    c.xmin = 0;
    m().userClick("Option12");
    EXPECT_EQ(asked.filter(msg(931)).size(), 1) << "no message when x does not cross zero";
}

TEST_F(Options, RfixopSelectsTheKeptChartType) {
    auto& rec = state().charttyperec;
    // Only the code of the record is set for this first load. The chart type with number 1 is left
    // out of the check; the other buttons must be unselected.
    rec.code = QStringLiteral("polar");
    state().delimstyle = QStringLiteral("solid");
    load("trelvan");
    for (const ChartType& t : charttypes())
        if (t.number != 1) { EXPECT_EQ(m().value(t.button), 0) << t.button; }
    EXPECT_EQ(m().value("Check6"), 1);

    resetoptionsmodel();
    state().delimstyle = QStringLiteral("dots");
    load("trelvan");
    EXPECT_EQ(m().value("Check6"), 0);

    resetoptionsmodel();
    // The second value is the fill style, the third the line thickness.
    rec = {QStringLiteral("histo"), 0, 12, 4};
    load("trelvan");
    EXPECT_EQ(m().value("Option8"), -1);
    EXPECT_EQ(m().listindex("Liste1"), -1) << "fill style 0";
    EXPECT_EQ(m().value("Coche13"), 1);
    EXPECT_EQ(m().items("ListeModifiable2").size(), 14);
    // 12 is not among the 13 thicknesses the load lists, so it is added at the end, at index 13,
    // and selected there.
    EXPECT_EQ(m().items("ListeModifiable2")[13], QStringLiteral("12"));
    EXPECT_EQ(m().listindex("ListeModifiable2"), 13);

    resetoptionsmodel();
    rec = {QStringLiteral("surface"), 2, 0, 3};
    load("trelvan");
    EXPECT_EQ(m().value("Option6"), -1);
    EXPECT_EQ(m().listindex("Liste1"), 2);
    EXPECT_EQ(model::options().hatchname, QStringLiteral("horizontal"));
    EXPECT_EQ(core::state().pgfillstyle[0], 2) << "the kept fill style comes back";

    // Ticking thick lines refills the pattern list: the kept pattern goes.
    resetoptionsmodel();
    rec = {QStringLiteral("histo"), 2, 2, 4};
    load("trelvan");
    // A thickness of 2 is already the first item, so nothing is added to the list.
    EXPECT_EQ(m().listindex("ListeModifiable2"), 0);
    EXPECT_EQ(m().listindex("Liste1"), -1);
}

// Each case names the messages expected in Texte1 in order, whether check3 stays enabled, and
// which bar directions remain in Liste2.
TEST_F(Options, CheckOptionsListsItsReasonsLargestFirst) {
    auto& a = model::dataset();
    auto& c = core::state();
    struct Case {
        const char* name;
        std::function<void()> set;
        std::vector<int> msgs;
        bool check3;
        const char* left;
    } cases[] = {
        {"semi-log, variations, vertical bars",
         [&] {
             scales::state().ylogmode = QStringLiteral("semilog");
             a.optvariation = QStringLiteral("o");
         },
         {941, 942, 943},
         false,
         "Histo. vertical,Histo. horizontal"},
        {"dates and weights",
         [&] {
             a.optdates = QStringLiteral("O");
             output::state().weightopt = QStringLiteral("O");
             output::state().passcount = 0;
         },
         {945, 946},
         true,
         "Histo. vertical"},
        {"surface refused with non-numeric y",
         [&] {
             a.optvariation = QStringLiteral("o");
             a.varnonum = QStringLiteral("O");
             a.axenonum = QStringLiteral("Y");
             core::state().ptsperpage = 20;
             output::state().polypoints = 6000;
         },
         {942, 1078, 947},
         false,
         "Histo. horizontal"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const model::Guard keep;
        resetoptionsmodel();
        c.xmin = 1, c.xmax = 5, c.ymin = 1, c.ymax = 9;
        k.set();
        load("trelvan");
        const QString before = m().text("Texte1");
        // Going through 0 guarantees a change of value, and so a Click, even if the load left the
        // box ticked.
        m().setValue("check3", 0);
        m().setValue("check3", 1);
        // The new reasons follow the earlier text, so cutting off its length leaves just what this
        // check wrote.
        const QString added = m().text("Texte1").mid(before.size());
        int at = -1;
        for (int n : k.msgs) {
            const int p = added.indexOf(n == 947 ? QStringLiteral("option sens vertical") : msg(n));
            // Tests presence and order together: a message that is not found gives -1, which is
            // not above the starting -1, and one found before its predecessor fails as well.
            EXPECT_GT(p, at) << n;
            at = p;
        }
        EXPECT_EQ(m().enabled("check3"), k.check3);
        EXPECT_EQ(m().items("Liste2").join(','), QLatin1String(k.left));
    }
}

TEST_F(Options, EnglishCheckRemovesHorizontalBarsForNonNumericX) {
    core::state().lang = QStringLiteral("A");
    model::dataset().varnonum = QStringLiteral("O");
    model::dataset().axenonum = QStringLiteral("X");
    load("trelvan");
    // The load alone removes the direction here; check3 is not touched.
    EXPECT_EQ(m().items("Liste2").join(','), QStringLiteral("Vertical bars"));
    EXPECT_TRUE(m().text("Texte1").contains("option direction horizontal fitting not non numerical values"));
}

// Works on program state alone, so no window is loaded. "b" adds or removes a final B according to
// optbackpic: "H" becomes "HB" with "O", "B" becomes empty with "N". "S" replaces the chart letter
// and keeps the B, giving "SB" from "HB", while "x" changes nothing.
TEST_F(Options, Majspelh) {
    auto& t = core::state().pgtype[0];
    struct Case {
        const char *before, *code, *backpic, *after;
    } cases[] = {{"HB", "b", "N", "H"}, {"HB", "S", "N", "SB"}, {"", "b", "O", "B"},   {"B", "b", "N", ""},
                 {"H", "b", "O", "HB"}, {"", "0", "N", "0"},    {"3B", "x", "N", "3B"}};
    for (const Case& c : cases) {
        t = QLatin1String(c.before);
        output::state().optbackpic = QLatin1String(c.backpic);
        majspelh(QLatin1String(c.code));
        EXPECT_EQ(t, QLatin1String(c.after)) << c.before << " " << c.code;
    }
}

// With four curves, "2,4" is taken as it is and "2," counts as 2. "2,,4" and "5" are refused;
// answering No then leaves the box unticked and only curve 1 marked.
TEST_F(Options, CumulatedCurvesAnswers) {
    core::state().nbcourbes = 4;
    load("trelvan");
    struct Case {
        const char* answer;
        bool retry; // the error question is asked (and answered No)
        std::vector<int16_t> marked;
    } cases[] = {{"2,4", false, {2, 4}}, {"2,,4", true, {1}}, {"5", true, {1}}, {"2,", false, {2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        model::options().cumulsel.assign(5, 0);
        m().vars.cumulanswer.clear();
        m().setValue("coche17", 0);
        // Cleared a second time because unticking the box may run its Click handler, and each case
        // has to start with no curve marked.
        model::options().cumulsel.assign(5, 0);
        asked.clear();
        Prompt p(rt::promptSeam());
        p.expect(msg(1141), rt::PromptReply::answer(QLatin1String(c.answer)));
        if (c.retry) answers = {rt::btnNo};
        m().userClick("coche17");
        EXPECT_EQ(p.requests().front().defaultText, QStringLiteral("1,2,3,4"));
        EXPECT_EQ(asked.filter(msg(196)).size(), c.retry ? 1 : 0);
        std::vector<int16_t> marked;
        // Curves count from 1, so cumulsel has five entries for four curves and entry 0 stays out
        // of the comparison.
        for (int k = 1; k <= 4; ++k)
            if (model::options().cumulsel[k] == 1) marked.push_back(static_cast<int16_t>(k));
        EXPECT_EQ(marked, c.marked);
        EXPECT_EQ(m().value("coche17"), c.retry ? 0 : 1);
        EXPECT_EQ(m().vars.cumulanswer, QLatin1String(c.answer)) << "kept even when refused";
    }
    // Yes asks again with the first default; only the accepted numbers count.
    m().setValue("coche17", 0);
    model::options().cumulsel.assign(5, 0);
    m().vars.cumulanswer.clear();
    Prompt p(rt::promptSeam());
    // 9 is above the four curves, so the whole first answer is refused, including its valid 3.
    p.expect(msg(1141), rt::PromptReply::answer("3,9")).expect(msg(1141), rt::PromptReply::answer("3"));
    answers = {rt::btnYes};
    m().userClick("coche17");
    EXPECT_EQ(p.requests().back().defaultText, QStringLiteral("1,2,3,4"));
    EXPECT_EQ(model::options().cumulsel, (std::vector<int16_t>{0, 0, 0, 1, 0}));
}

TEST_F(Options, CumulatedCurvesWithOneCurveAskNothing) {
    core::state().nbcourbes = 1;
    load("trelvan");
    // No prompt is scripted: with a single curve there is nothing to choose, and curve 1 is marked
    // directly.
    m().userClick("coche17");
    EXPECT_EQ(model::options().optcumul, QStringLiteral("O"));
    EXPECT_EQ(model::options().cumulsel[1], 1);
}

// "cumul" is a setting of the whole run: a window comes back with it ticked,
// and asks again for the curves, exactly while an earlier window left it
// ticked, confirmed or cancelled (the cancel puts back its 18 options, not
// this one); nothing else ticks it.
TEST_F(Options, CumulatedCurvesComeBackTickedWhileAWindowLeftThemTicked) {
    core::state().nbcourbes = 3;
    // Opens a new window over the kept program state and expects exactly asks curve questions
    // during its load.
    const auto reload = [this](int asks) {
        resetoptionsmodel();
        messages::state().formstate[7].clear();
        Prompt p(rt::promptSeam());
        for (int k = 0; k < asks; ++k) p.expect(msg(1141), rt::PromptReply::answer("1,2,3"));
        load("trelvan");
        EXPECT_EQ(p.requests().size(), size_t(asks));
    };
    reload(0);
    EXPECT_EQ(m().value("coche17"), 0) << "a first window";
    {
        Prompt p(rt::promptSeam());
        p.expect(msg(1141), rt::PromptReply::answer("1,2,3"));
        m().userClick("coche17");
    }
    // The cancel puts back what the snapshot holds, so the snapshot has to be taken before it.
    saveopts();
    canceloptions();
    EXPECT_EQ(model::options().optcumul, QStringLiteral("O"));
    core::state().abortflag.clear(); // as the command loop does before the next command
    reload(1);
    EXPECT_EQ(m().value("coche17"), 1) << "after a window cancelled with cumul ticked";
    m().userClick("coche17"); // unticked: nothing asked
    EXPECT_EQ(model::options().optcumul, QStringLiteral("n"));
    reload(0);
    EXPECT_EQ(m().value("coche17"), 0) << "after a window that unticked it";
}

TEST_F(Options, AutomaticBackgroundColour) {
    core::state().nbcourbes = 2;
    load("trelvan");
    auto& a = model::dataset();
    a.coloropt = 1;
    // Curve numbers index this array, so entry 0 is a filler; curve 1 uses entry 10 of the colour
    // table and curve 2 entry 11.
    a.colcourbe = {0, 10, 11};
    core::state().colortab[10] = 0xFF0000;
    core::state().colortab[11] = 0xFF;
    m().setEnabled("Coche14", true);
    m().userClick("Coche14");
    EXPECT_EQ(model::options().graphbgcolor, 0x807F80);
    EXPECT_EQ(model::options().autobgflag, QStringLiteral("O"));
    m().userClick("Coche14");
    EXPECT_EQ(model::options().autobgflag, QStringLiteral("n"));

    // All dark colours: usable only with more than 15 curves.
    for (int16_t n : {16, 15}) {
        core::state().nbcourbes = n;
        // n + 1 entries, again because curves count from 1. The same colour for all of them makes
        // the number of curves the only difference between 16 and 15.
        a.colcourbe.assign(n + 1, 10);
        enacoche14();
        EXPECT_EQ(m().enabled("Coche14"), n == 16) << n;
    }
}

TEST_F(Options, AccelerationRate) {
    load("trelvan");
    m().setEnabled("perftext", true);
    m().userType("perftext", "7");
    EXPECT_EQ(model::options().accelprof, 7);
    EXPECT_EQ(m().control("perftext").backcolor, 0xC0C0FF);
    // A fraction and a value that is too large are both refused with message 18. The box already
    // holds the refused text when the handler runs, so the test looks at accelprof, which must
    // still be 7.
    for (const char* bad : {"7.5", "101"}) {
        asked.clear();
        m().userType("perftext", QLatin1String(bad));
        EXPECT_TRUE(saw(18)) << bad;
        EXPECT_EQ(model::options().accelprof, 7);
    }
    // Zero is accepted too but gives the box another background colour than 7 did.
    m().userType("perftext", "0");
    EXPECT_EQ(m().control("perftext").backcolor, 0xC080FF);
}

TEST_F(Options, CurveSelection) {
    core::state().nbcourbes = 8;
    load("trelvan");
    auto& v = m().vars;
    const QString L5 = QStringLiteral("ListeModifiable5");
    // Looks the item up by its text, because plain and starred numbers alternate in the list.
    m().userPick(L5, m().items(L5).indexOf("3"));
    m().userPick(L5, m().items(L5).indexOf("5"));
    EXPECT_EQ(v.firstcurve, 3);
    EXPECT_EQ(v.lastcurve, 5);
    EXPECT_EQ(m().text(L5), QStringLiteral("3-5"));
    {
        Prompt p(rt::promptSeam());
        // With 3-5 selected, picking 7 asks which bound gives way. The answer 1 drops the 3,
        // leaving 5-7.
        p.expect(msg(1348), rt::PromptReply::answer("1"));
        m().userPick(L5, m().items(L5).indexOf("7"));
    }
    EXPECT_EQ(m().text(L5), QStringLiteral("5-7"));
    EXPECT_EQ(v.selchanged, QStringLiteral("o"));

    // Typed: a number outside the curves is refused with message 236.
    m().userType(L5, "12");
    EXPECT_TRUE(saw(236));
    EXPECT_EQ(v.firstcurve, 5);
    EXPECT_EQ(v.lastcurve, 7);

    // The all-curves item keeps selchanged "o" with both bounds 0.
    m().userPick(L5, 0);
    EXPECT_EQ(v.firstcurve, 0);
    EXPECT_EQ(v.lastcurve, 0);
    EXPECT_EQ(v.selchanged, QStringLiteral("o"));

    resetoptionsmodel();
    load("trelvan");
    // In a new window the same item leaves selchanged at "n", since no selection came before it.
    m().userPick(QStringLiteral("ListeModifiable5"), 0);
    EXPECT_EQ(m().vars.selchanged, QStringLiteral("n")) << "before any selection";
    // The pick raised Click but no Change, so the skip it asked for is still pending. This first
    // typed text uses it up and selects nothing.
    m().userType(QStringLiteral("ListeModifiable5"), "4*");
    EXPECT_EQ(m().vars.skipchange, 0) << "the next change only clears the skip";
    EXPECT_EQ(m().vars.firstcurve, 0);
    // Typing the text the box already holds raises no Change, so "2*" is the first entry really
    // read. It gives curve 2, and its star sets cursellist and rescaleall.
    m().userType(QStringLiteral("ListeModifiable5"), "4*");
    m().userType(QStringLiteral("ListeModifiable5"), "2*");
    EXPECT_EQ(m().vars.firstcurve, 2);
    EXPECT_EQ(m().vars.cursellist, QStringLiteral("*"));
    EXPECT_EQ(m().vars.rescaleall, QStringLiteral("o"));
}

TEST_F(Options, TypedValuesAreCheckedBeforeTheyAreTaken) {
    load("trelvan");
    const int16_t slot = messages::state().setwincount;
    m().setEnabled("ListeModifiable1", true);
    // A refused text brings message 407, shows the window again and leaves tunvalpicked unset.
    m().userType("ListeModifiable1", "abc");
    EXPECT_TRUE(saw(407));
    EXPECT_TRUE(asked.last().endsWith(QStringLiteral(" : réglages/settings")));
    EXPECT_EQ(shownagain, 1);
    EXPECT_NE(state().tunvalpicked, QStringLiteral("o"));
    // Item 23 of the half-step list is -10 + 23 * 0.5 = 1.5, the value expected in this window's
    // slot below.
    m().userPick("ListeModifiable1", 23);
    EXPECT_EQ(state().tunvalpicked, QStringLiteral("o"));
    EXPECT_FLOAT_EQ(messages::state().setwinvals[slot], 1.5f);

    m().setEnabled("ListeModifiable2", true);
    m().userType("ListeModifiable2", "x");
    EXPECT_TRUE(asked.last().endsWith(QStringLiteral(" : épaisseur/thickness")));
    EXPECT_EQ(shownagain, 2);
    scales::state().xscalecalc = 100;
    scales::state().ex = 100;
    // Items 0 to 8 are 2 to 10, item 9 is 15 and item 10 is 20. The thicker line brings the x
    // factor down from 100 to 95, and the value kept for the graph follows.
    m().userPick("ListeModifiable2", 10); // 20
    EXPECT_EQ(model::options().linethick, 20);
    EXPECT_DOUBLE_EQ(scales::state().ex, 95.0);
    EXPECT_DOUBLE_EQ(scales::state().pgex[0], 95.0);

    // Densities while printing is off: typing anything changes nothing.
    asked.clear();
    m().setEnabled("ListeModifiable3", true);
    // The text differs from the "N/A" shown, so Change is raised; with printing off the handler
    // must take no notice of it.
    m().userType("ListeModifiable3", "zz");
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(Options, PrintingBoxWithAndWithoutAPrinter) {
    load("trelvan");
    // The load found no printer and disabled the box, so it has to be enabled for the click to
    // count.
    m().setEnabled("check5", true);
    m().userClick("check5");
    EXPECT_TRUE(saw(956));
    EXPECT_EQ(m().value("check5"), 0) << "nothing to print on: the box is unticked";
    EXPECT_NE(output::state().optprint, QStringLiteral("o"));
    EXPECT_FALSE(m().enabled("Cadre4"));

    // The probe reads this member at each call, so the next click finds a printer without a new
    // load. The box was unticked by the handler, and the click therefore ticks it again.
    printers = 1;
    m().userClick("check5");
    EXPECT_EQ(output::state().optprint, QStringLiteral("o"));
    EXPECT_TRUE(m().enabled("Cadre4"));
    EXPECT_EQ(m().text("ListeModifiable3"), QStringLiteral("1"));
    // Ticked before typing because the density list depends on this box, and userType() ignores a
    // disabled control.
    m().userClick("Coche12");
    m().userType("ListeModifiable3", "4");
    EXPECT_EQ(output::state().prncurvewidth, 4);
    asked.clear();
    m().userType("ListeModifiable3", "q");
    EXPECT_TRUE(asked.last().endsWith(QStringLiteral(" : densité courbes/curve density")));
    EXPECT_EQ(output::state().prncurvewidth, 4);
}

TEST_F(Options, SimpleBoxes) {
    load("trelvan");
    const int16_t slot = messages::state().setwincount;
    struct Case {
        const char* box;
        // A function rather than a value, so that the state is read after each assignment. The
        // window settings are flat arrays with five or three entries per slot, hence the index
        // arithmetic in the table.
        std::function<QString()> read;
        const char *on, *off;
    } cases[] = {
        {"Coche7", [] { return output::state().optgrid; }, "o", "n"},
        {"Coche9", [] { return curves::state().regavail; }, "o", "n"},
        {"Coche18", [] { return layouts::state().optoverscan; }, "o", "n"},
        {"Check8", [] { return model::options().optblackwhite; }, "O", "N"},
        {"Check6", [] { return state().delimstyle; }, "solid", "n"},
        {"Coche3", [slot] { return QString::number(messages::state().setwinopts5[5 * slot + 3]); }, "3", "0"},
        {"Coche6", [slot] { return QString::number(messages::state().setwinopts3[3 * slot + 2]); }, "1", "0"},
        {"Coche10", [slot] { return QString::number(messages::state().setwinflags[slot]); }, "1", "0"},
    };
    for (const Case& c : cases) {
        // Assigned as code, since some of these boxes may be disabled after the load and would
        // ignore a click.
        m().setValue(c.box, 1);
        EXPECT_EQ(c.read(), QLatin1String(c.on)) << c.box;
        m().setValue(c.box, 0);
        EXPECT_EQ(c.read(), QLatin1String(c.off)) << c.box;
    }
    m().setValue("Check6", 2);
    EXPECT_EQ(state().delimstyle, QStringLiteral("dots"));
    m().setValue("Coche12", 2);
    EXPECT_FALSE(m().enabled("ListeModifiable3")) << "greyed is unticked";
    m().setValue("coche11", 1);
    // Given by hand so that a write by the handler for the greyed state would show.
    output::state().prnaxeswidth = 3;
    m().setValue("coche11", 2);
    EXPECT_FLOAT_EQ(output::state().prnaxeswidth, 3) << "greyed changes nothing";
}

TEST_F(Options, FixedScaleTakesTheOtherFactor) {
    load("trelvan");
    auto& s = scales::state();
    // Starts with equal factors: x then takes the computed y factor, 7. For the second tick y is
    // set to 9, larger than x, and it is y that takes the computed x factor, 5.
    s.ex = 2, output::state().ey = 2, s.xscalecalc = 5, s.yscalecalc = 7;
    m().setEnabled("check4", true);
    m().userClick("check4");
    EXPECT_DOUBLE_EQ(s.ex, 7) << "equal factors: x takes yscalecalc";
    EXPECT_EQ(model::options().optfixscale, QStringLiteral("O"));
    EXPECT_FALSE(m().enabled("Coche8"));
    m().userClick("check4");
    output::state().ey = 9;
    m().userClick("check4");
    EXPECT_DOUBLE_EQ(output::state().ey, 5);
    EXPECT_DOUBLE_EQ(output::state().pgey[0], 5);
}

// Unticked, the box gives each axis back the factor its scale step
// computed; a window loaded over a fixed scale shows the box unticked and
// leaves the scale unfixed for the graph it draws.
TEST_F(Options, UnfixedScaleTakesBackTheComputedFactors) {
    load("trelvan");
    auto& s = scales::state();
    auto& o = output::state();
    s.ex = 2, o.ey = 2, s.xscalecalc = 5, s.yscalecalc = 7;
    m().setEnabled("check4", true);
    m().userClick("check4");
    // Stops the test here if the scale was not fixed, because the later checks on unfixing would
    // mean nothing.
    ASSERT_DOUBLE_EQ(s.ex, 7);
    m().userClick("check4");
    EXPECT_EQ(model::options().optfixscale, QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(s.ex, 5);
    EXPECT_DOUBLE_EQ(o.ey, 7);
    EXPECT_DOUBLE_EQ(s.pgex[0], 5);
    // The scale step of the next graph fixed it, as the box last said.
    m().userClick("check4");
    resetoptionsmodel();
    messages::state().formstate[7].clear();
    // The next graph computed 4 and 9, but both factors stand at 4 as a fixed scale leaves them.
    // The load has to return y to 9 and leave x alone.
    s.xscalecalc = 4, s.yscalecalc = 9, s.ex = 4, o.ey = 4;
    load("trelvan");
    EXPECT_EQ(m().value("check4"), 0);
    // Empty after a load, whereas unticking the box by hand gives "N".
    EXPECT_TRUE(model::options().optfixscale.isEmpty());
    EXPECT_DOUBLE_EQ(s.ex, 4);
    EXPECT_DOUBLE_EQ(o.ey, 9);
    EXPECT_DOUBLE_EQ(o.pgey[0], 9);
}

TEST_F(Options, HatchPatterns) {
    load("trelvan");
    auto& g = model::options();
    m().setValue("Option8", -1);
    m().setValue("Coche13", 1);
    // At thickness 5 this pattern brings message 422, at 6 it does not.
    g.linethick = 5;
    m().userPick("Liste1", 1);
    EXPECT_TRUE(saw(422));
    EXPECT_EQ(g.hatchname, QStringLiteral("hachures longitudinales"));
    asked.clear();
    g.linethick = 6;
    // The same index as before still raises Click, because setListIndex() does not compare it with
    // the current one.
    m().userPick("Liste1", 1);
    EXPECT_FALSE(saw(422));

    m().userPick("Liste1", 2);
    EXPECT_EQ(g.hatchname, QString::fromUtf8("hachures latérales"));
    EXPECT_EQ(core::state().pgfillstyle[0], 0) << "only the name with a bar chart";
    // Surface swaps the three bar patterns for the eight fill styles, which is why item 6 exists
    // below; there a pick sets the fill style as well as the name.
    m().setValue("Option6", -1);
    core::state().fillstyle = 0;
    m().userPick("Liste1", 6);
    EXPECT_EQ(g.hatchname, QString::fromUtf8("croisé"));
    EXPECT_EQ(core::state().pgfillstyle[0], 6);

    int closes = 0;
    // Takes the place of the button's own Click handler, so the double click is counted and does
    // not go on to confirm the window.
    m().on("commande2", OptEvent::Click, [&] { ++closes; });
    m().userDblClick("Liste1");
    EXPECT_EQ(closes, 1);
}

} // namespace
} // namespace graphwin
