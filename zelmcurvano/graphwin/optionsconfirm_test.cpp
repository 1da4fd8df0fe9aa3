// The plot options' OK, close and cancel: densities, the graduation tuning
// with its questions and stored records, the chart type kept, and what
// cancel puts back.
#include "zelmcurvano/graphwin/optionsconfirm.h"

#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/graphwin/optionsmodel.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/scales/sigfigs.h"
#include "zelmcurvano/testsupport/plotfixture.h"

#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/scales/state.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <map>

namespace graphwin {
namespace {

using scales::gradtune;

// Drives confirmoptions, canceloptions and keepchart without a real window: message boxes go
// through a replaced seam that logs the text and returns a queued answer, and the hide and
// showagain hooks only count calls. The destructor undoes all of this, so a new piece of global
// state changed by the constructor needs its own undo there.
class Confirm : public testsupport::PlotTest {
  protected:
    // A member initialiser runs before the constructor body, so this copy holds the hooks as they
    // were before the counters replace them.
    OptionsHooks oldhooks = optionshooks();
    QTemporaryDir dir;
    // Message boxes seen (their number when known) and the answers to give.
    QStringList boxes;
    // Taken from the front, one for each box shown, so the order in the list must follow the order
    // in which the code asks.
    std::deque<int16_t> answers;
    rt::Seam<rt::MessageRequest, int16_t>::Fn oldmsg;
    int hides = 0, shows = 0;
    std::function<void()> onshow; // what the user does in the window shown again

    // The baseline of the tests is a plot in progress (mode "trelvan") on a 1024 wide screen with
    // font size 8. The stored tuning records built by rec are matched against that width and size.
    Confirm() {
        resetoptionsmodel();
        auto& c = core::state();
        c.modid = QStringLiteral("trelvan");
        c.scrwidth = 1024;
        c.fontrec1.size = 8;
        messages::addsetslot(7); // this opening's slot
        oldmsg = rt::messageSeam().set([this](const rt::MessageRequest& r) -> int16_t {
            boxes << r.text;
            // With nothing queued the answer is No, so a test that sets no answers follows the
            // refusing path of every question instead of blocking.
            if (answers.empty()) return rt::btnNo;
            const int16_t a = answers.front();
            answers.pop_front();
            return a;
        });
        optionshooks().hide = [this] { ++hides; };
        optionshooks().showagain = [this] {
            ++shows;
            if (onshow) onshow();
        };
        // Only the name is set here; the file does not exist until writetunings makes it. A
        // non-empty name is what keeps the file chooser from coming up, see
        // AnEmptyDataFileIsRefusedAndKept.
        state().tunfile = dir.filePath(QStringLiteral("set.xy5"));
        output::state().prnportrait = QStringLiteral("N");
    }
    ~Confirm() override {
        // The installed function captures this, so it has to leave the seam before the fixture is
        // gone; a later message box would otherwise call into a destroyed object.
        rt::messageSeam().set(oldmsg);
        optionshooks() = oldhooks;
        resetoptionsmodel();
    }
    OptionsModel& model() { return optionsmodel(); }

    // The slot's tuning choices: axes 1..4 ticked, horizontal and vertical, the window height, the value.
    void choose(std::initializer_list<int16_t> axes, bool h, bool v, bool win, float value,
                bool picked = true) {
        auto& m = messages::state();
        const int16_t s = m.setwincount;
        // The tables are flat, five places per slot here and three for the directions, with place
        // 0 left alone. The mark for a ticked axis is the axis number itself: in slot 1, axis 2
        // writes 2 at index 5 * 1 + 2 = 7.
        for (int16_t k : axes) m.setwinopts5[size_t(5 * s + k)] = k;
        m.setwinopts3[size_t(3 * s + 1)] = h ? 1 : 0;
        m.setwinopts3[size_t(3 * s + 2)] = v ? 1 : 0;
        m.setwinflags[size_t(s)] = win ? 1 : 0;
        m.setwinvals[size_t(s)] = value;
        // An "o" tells confirmoptions that the user chose the value; with an empty mark it asks
        // message 410 first.
        state().tunvalpicked = picked ? QStringLiteral("o") : QString();
    }
    // The nine values rise by one from base, so a wrong place shows up as a wrong number. The
    // tests read them back in pairs per axis, vertical then horizontal: with base 20, gradtune(2,
    // 2) is the fourth value, 23, and gradtune(5, 1) the ninth, 28.
    static QByteArray rec(int16_t width, int16_t size, const char* orient, float base) {
        core::TuningRec t;
        t.scrwidth = width, t.fontsize = size, t.orient = QString::fromLatin1(orient);
        for (int i = 0; i < 9; ++i) t.values[size_t(i)] = base + float(i);
        return t.encode();
    }
    void writetunings(const QByteArray& bytes) {
        // Opening for writing alone truncates the file, so a second call in the same test replaces
        // the records instead of appending. The data reaches the disk when f closes at the end of
        // the function, before confirmoptions reads it.
        QFile f(state().tunfile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Looks for the message inside the box text rather than equal to it, because some boxes add a
    // suffix, as 407 does with the name of the refused density.
    bool saw(int16_t n) const {
        const QString t = core::msg(n);
        for (const QString& b : boxes)
            if (b.contains(t)) return true;
        return false;
    }
};

TEST_F(Confirm, ResolutionModeOnlyAcknowledges) {
    auto& c = core::state();
    c.modid = QStringLiteral("presolution");
    // A complete tuning choice is made on purpose: in this mode it must be ignored, which the zero
    // gradtune and tuningsdone below check.
    choose({1}, true, false, false, 3);
    const int32_t before = c.cmdcount;
    confirmoptions(model());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(saw(406));
    EXPECT_EQ(c.cmdcount, before + 1);
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(gradtune(1, 2), 0);
    EXPECT_EQ(c.tuningsdone, 0);
}

TEST_F(Confirm, TheLoadBindsTheButtonsOfItsModel) {
    installconfirm();
    // Set again after installconfirm, so that the counter is the hook in force when the buttons
    // are clicked.
    optionshooks().hide = [this] { ++hides; };
    core::state().modid = QStringLiteral("presolution");
    messages::state().formstate[7].clear();
    initoptions();
    // Drops whatever the load may have shown, so that message 406 can only come from the click.
    boxes.clear();
    model().userClick(QStringLiteral("commande1"));
    EXPECT_TRUE(saw(406));
    EXPECT_EQ(hides, 1);
    core::state().modid = QStringLiteral("trelvan");
    model().userClick(QStringLiteral("commande2"));
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    ASSERT_TRUE(optionshooks().fontopt);
}

// A window made again (the first one unloaded or deleted) gets a new
// model: its OK and close must still answer, also after the first load.
TEST_F(Confirm, AModelMadeAgainAnswersItsButtons) {
    installconfirm();
    initoptions();
    // No initoptions follows for the new model, so its buttons answer only if they are bound when
    // the model is made and not just at the load.
    resetoptionsmodel();
    optionshooks().hide = [this] { ++hides; };
    core::state().modid = QStringLiteral("presolution");
    boxes.clear();
    // The model is fetched afresh for each click, since a reference taken before resetoptionsmodel
    // would belong to the old one.
    optionsmodel().userClick(QStringLiteral("commande1"));
    EXPECT_TRUE(saw(406));
    EXPECT_EQ(hides, 1);
    core::state().modid = QStringLiteral("trelvan");
    optionsmodel().userClick(QStringLiteral("commande2"));
    EXPECT_EQ(hides, 2);
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
}

TEST_F(Confirm, DensitiesAreReadOnlyWhenPrintingAndNormalised) {
    struct Case {
        const char *print, *curves, *axes, *curflag, *axflag;
        int16_t curwidth;
        float axwidth;
        int refusals;
    };
    // Both densities start at 4 in each row, so a 4 in the result means the box was not taken. The
    // upper limit shows in the axes column: 5 is kept, while 6 becomes 1. An unreadable density is
    // refused on its own and does not stop the other from being read.
    const Case cases[] = {
        {"n", "N/A", "N/A", "cur", "ax", 4, 4, 0}, // not printing: the boxes are not read
        {"o", "3", "2", "cur", "ax", 3, 2, 0},
        {"o", "3", "2", "", "ax", 4, 2, 0},      // "courbes" unticked: the curves density stays
        {"o", "N/A", "2", "cur", "ax", 4, 2, 1}, // 407 for the curves, the axes still read
        {"o", "N/A", "x", "cur", "ax", 4, 4, 2}, // both refused
        {"o", "-2", "-1", "cur", "ax", 1, 1, 0}, // negative becomes 1, as 0 does
        {"o", "0", "6", "cur", "ax", 1, 1, 0},
        {"o", "2.5", "5", "cur", "ax", 2, 5, 0}, // whole numbers, halves to even
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.print << " " << k.curves << "/" << k.axes << " " << k.curflag);
        auto& o = output::state();
        o.optprint = QString::fromLatin1(k.print);
        o.prncurvewidth = 4;
        o.prnaxeswidth = 4;
        boxes.clear();
        shows = 0;
        model().control(QStringLiteral("ListeModifiable3")).text = QString::fromLatin1(k.curves);
        model().control(QStringLiteral("ListeModifiable4")).text = QString::fromLatin1(k.axes);
        // Place 1 is the axes mark and place 2 the curves mark, the same places the handlers of
        // coche11 and Coche12 fill; place 0 is not used.
        model().vars.densflags = {QString(), QString::fromLatin1(k.axflag), QString::fromLatin1(k.curflag)};
        confirmoptions(model());
        if (QByteArray(k.print) == "o") {
            EXPECT_EQ(o.prncurvewidth, k.curwidth);
            EXPECT_EQ(o.prnaxeswidth, k.axwidth);
        } else {
            EXPECT_EQ(o.prncurvewidth, 4);
            EXPECT_EQ(o.prnaxeswidth, 4);
        }
        // Each refusal shows one box and brings the window back once, so both counts equal the
        // number of bad densities.
        EXPECT_EQ(shows, k.refusals);
        EXPECT_EQ(boxes.size(), k.refusals);
        if (k.refusals > 0) {
            // The curves density is handled before the axes one, so the first box names the curves
            // even when both are refused.
            EXPECT_EQ(boxes[0], core::msg(407) + QString::fromUtf8(" : densité courbes/curves density"));
        }
    }
}

TEST_F(Confirm, UnfinishedTuningAsks408AndNoLeavesEverything) {
    // An axis is ticked but neither direction, which makes the choice incomplete. The empty answer
    // queue then says No to message 408.
    choose({1}, false, false, false, 3);
    // A marker value: with optligne on, keepchart would replace "histo", so finding it unchanged
    // shows that the No left confirmoptions before that step.
    state().charttyperec.code = QStringLiteral("histo");
    state().optligne = QStringLiteral("O");
    confirmoptions(model());
    EXPECT_TRUE(saw(408));
    EXPECT_EQ(gradtune(1, 1), 0);
    EXPECT_EQ(gradtune(1, 2), 0);
    EXPECT_EQ(core::state().tuningsdone, 0);
    EXPECT_EQ(state().charttyperec.code, QStringLiteral("histo")) << "keepchart skipped";
}

TEST_F(Confirm, AValuePickedAfter410IsApplied) {
    // An existing file without records adds no stored tuning, so the results below come from the
    // picked value alone.
    writetunings(QByteArray());
    choose({2}, true, false, false, 0, false);
    answers = {rt::btnYes};
    // Plays the user who, after Yes, picks 2.5 in the window shown again. Both the value and the
    // picked mark must be set, as the handlers of ListeModifiable1 do.
    onshow = [] {
        messages::state().setwinvals[size_t(messages::state().setwincount)] = 2.5f;
        state().tunvalpicked = QStringLiteral("o");
    };
    confirmoptions(model());
    EXPECT_TRUE(saw(410));
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(gradtune(2, 2), 2.5f);
    EXPECT_EQ(core::state().tuningsdone, 1);

    // Yes without a pick leaves the tuning as it was; No applies the value held.
    boxes.clear();
    answers = {rt::btnYes};
    // The window is shown again but nobody picks, so the mark stays empty and the tuning must not
    // change.
    onshow = nullptr;
    state().tunvalpicked.clear();
    confirmoptions(model());
    EXPECT_EQ(gradtune(2, 2), 2.5f);
    answers = {rt::btnNo};
    confirmoptions(model());
    // A tuning is added to the one in force and does not replace it: 2.5 held plus 2.5 applied
    // gives 5.
    EXPECT_EQ(gradtune(2, 2), 5.0f);
}

TEST_F(Confirm, StoredRecordsMatchScreenSizeAndOrientationTheLaterWinning) {
    // 1024/8 portrait, 1024/8 landscape, another screen, 1024/8 portrait
    // again, and a torn record that would match.
    const QByteArray file = rec(1024, 8, "po", 1) + rec(1024, 8, "pa", 100) + rec(800, 8, "pa", 50) +
                            rec(1024, 8, "po", 10) + rec(1024, 8, "pa", 500).left(30);
    struct Case {
        std::initializer_list<int16_t> axes;
        const char *portrait, *answer, *orient;
        float base;
    };
    // Axes 3 and 4 are the printer's, and choosing one of them brings the page orientation into
    // the match. With screen axis 1 alone the orientation stays "**" and the last record with 1024
    // and 8 is taken, whatever its orientation.
    const Case cases[] = {
        {{1}, "N", "", "**", 10},                                 // no printer axis: orientation not compared
        {{1, 3}, "N", "", "pa", 100},                             // landscape printer
        {{4}, "O", "", "po", 10},     {{3}, "*", "a4", "po", 10}, // asked, lower case
        {{3}, "*", "a4r", "pa", 100},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.portrait << k.answer);
        writetunings(file);
        // Emptied for every row, because tunings add up and the values of the row before would
        // otherwise be included.
        core::state().tuningtable = {};
        core::state().pageorient = QStringLiteral("**");
        output::state().prnportrait = QString::fromLatin1(k.portrait);
        // A new slot per row keeps the axes ticked in one row from counting in the next, since
        // choose only sets marks and clears none of the axes.
        messages::addsetslot(7);
        choose(k.axes, false, false, false, 0.5f);
        auto& ms = messages::state();
        ms.setwinopts3[size_t(3 * ms.setwincount + 2)] = 1; // vertical
        // Held in an optional so that the prompt script exists only for the rows that ask for the
        // orientation, and is destroyed at the end of its row.
        std::optional<rt::Script<rt::PromptRequest, rt::PromptReply>> prompt;
        if (*k.answer) {
            prompt.emplace(
                rt::promptSeam(),
                std::initializer_list<rt::Script<rt::PromptRequest, rt::PromptReply>::Step>{
                    {core::msg(904).left(20), rt::PromptReply::answer(QString::fromLatin1(k.answer))}});
        }
        confirmoptions(model());
        EXPECT_EQ(core::state().pageorient, QString::fromLatin1(k.orient));
        const float b = k.base;
        // The record's nine values, the picked 0.5 added to the vertical shift of the chosen axes.
        auto chosen = [&](int16_t a) { return std::find(k.axes.begin(), k.axes.end(), a) != k.axes.end(); };
        for (int16_t a = 1; a <= 4; ++a) {
            // For base 10 and axis 3 the vertical value is 10 + 2 * 2 = 14, or 14.5 when that axis
            // was chosen; the horizontal one is 15 either way, because only the vertical direction
            // is ticked.
            EXPECT_EQ(gradtune(a, 1), b + 2 * (a - 1) + (chosen(a) ? 0.5f : 0)) << a;
            EXPECT_EQ(gradtune(a, 2), b + 2 * (a - 1) + 1) << a;
        }
        EXPECT_EQ(gradtune(5, 1), b + 8);
    }
}

TEST_F(Confirm, NoResolutionOrSizeYetAsksBoth) {
    writetunings(rec(1152, 10, "pa", 20));
    auto& c = core::state();
    // A width of 0 means not known, which makes confirmoptions ask for it. The font size is then
    // asked too, although the fixture has already set 8.
    c.scrwidth = 0;
    choose({2}, true, false, false, 1);
    // The first Yes goes to message 9 after the refused width 1000, the second to message 97 after
    // the size "abc"; each Yes repeats its question.
    answers = {rt::btnYes, rt::btnYes};
    rt::Script<rt::PromptRequest, rt::PromptReply> prompt(
        rt::promptSeam(), {{core::msg(411).left(20), rt::PromptReply::answer(QStringLiteral("1000"))},
                           {core::msg(411).left(20), rt::PromptReply::answer(QStringLiteral("1152"))},
                           {core::msg(413).left(20), rt::PromptReply::answer(QStringLiteral("abc"))},
                           {core::msg(413).left(20), rt::PromptReply::answer(QStringLiteral("10.4"))}});
    confirmoptions(model());
    EXPECT_TRUE(saw(9));
    EXPECT_TRUE(saw(97));
    EXPECT_EQ(c.scrwidth, 1152);
    // The typed 10.4 is rounded to 10, which also lets the stored 1152/10 record match.
    EXPECT_EQ(c.fontrec1.size, 10);
    // The record gives 20 + 3 for the horizontal shift of axis 2, and the chosen value 1 is added:
    // 24.
    EXPECT_EQ(gradtune(2, 2), 20 + 3 + 1);

    // No to message 9 ends the plot and keeps the width in force.
    c.scrwidth = 0;
    c.cmdcount = 0;
    boxes.clear();
    answers = {rt::btnNo};
    rt::Script<rt::PromptRequest, rt::PromptReply> again(
        rt::promptSeam(), {{QString(), rt::PromptReply::answer(QStringLiteral("1000"))}});
    confirmoptions(model());
    EXPECT_EQ(c.abortflag, QStringLiteral("O"));
    EXPECT_EQ(c.scrwidth, 0);
    EXPECT_EQ(c.cmdcount, 1);
}

TEST_F(Confirm, TheWindowHeightTuningMovesTheImageElement) {
    auto& e = output::drawelem();
    e.curtarget(core::state().curgraph);
    e.top_position(100);
    // The window height needs neither an axis nor a direction, so this choice counts as complete.
    // Its value goes to gradtune(5, 1) and shifts the image element down from 100 to 103.
    choose({}, false, false, true, 3);
    confirmoptions(model());
    EXPECT_EQ(gradtune(5, 1), 3);
    EXPECT_EQ(e.top_position(), 103);
    EXPECT_EQ(core::state().tuningsdone, 1);
}

TEST_F(Confirm, AnEmptyDataFileIsRefusedAndKept) {
    // Without a tuning file name, and with no set in use, confirmoptions turns to the file
    // chooser.
    state().tunfile.clear();
    const QString empty = dir.filePath(QStringLiteral("empty.xy"));
    {
        // The inner block closes the file, leaving zero bytes on disk before it is offered to the
        // chooser.
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    choose({1}, true, false, false, 1);
    rt::Script<rt::FileRequest, rt::FileReply> pick(rt::fileSeam(),
                                                    {{QString(), rt::FileReply::choose(empty)}});
    answers = {rt::btnCancel};
    const int32_t before = core::state().cmdcount;
    confirmoptions(model());
    EXPECT_TRUE(saw(17));
    EXPECT_TRUE(QFile::exists(empty));
    EXPECT_GE(core::state().cmdcount, before + 1);
    EXPECT_EQ(gradtune(1, 2), 0);
}

// With no tuning file yet but a set in use, "yes" to going on with it takes
// that set's tunings: no file chooser, and the set stays the one in use.
TEST_F(Confirm, KeepingTheSetInUseTakesItsTuningsWithoutAChooser) {
    auto& c = core::state();
    state().tunfile.clear();
    c.curfile = dir.filePath(QStringLiteral("ventes.xy"));
    c.curfilename = QStringLiteral("ventes");
    c.curfolder = dir.filePath(QStringLiteral("ventes"));
    // Deliberately not the set folder's name with "5" added, so the check on tunfile below proves
    // that curfile5 itself was taken.
    c.curfile5 = dir.filePath(QStringLiteral("ventes0/ventes5"));
    choose({1}, true, false, false, 2);
    // A script without steps: the test provides no reply for a chooser, as none may open on this
    // path.
    rt::Script<rt::FileRequest, rt::FileReply> nochooser(rt::fileSeam(), {});
    answers = {rt::btnYes};
    confirmoptions(model());
    EXPECT_TRUE(saw(755));
    EXPECT_EQ(state().tunfile, c.curfile5);
    EXPECT_EQ(c.curfile, dir.filePath(QStringLiteral("ventes.xy")));
    // Nothing is stored under the curfile5 name, so the tuning is just the chosen 2.
    EXPECT_EQ(gradtune(1, 2), 2);
    EXPECT_EQ(c.tuningsdone, 1);
}

TEST_F(Confirm, KeepchartTakesTheLastChosenType) {
    auto& w = state();
    auto& o = output::state();
    // Three types are on at once, which the window itself does not aim for; it fixes the
    // precedence, where polar beats both lines and histogram.
    w.optligne = QStringLiteral("O");
    model::options().opthisto = QStringLiteral("O");
    o.optpolar = QStringLiteral("O");
    core::state().fillstyle = 5;
    model::options().linethick = 12;
    keepchart(model());
    EXPECT_EQ(w.charttyperec.code, QStringLiteral("polar"));
    EXPECT_EQ(w.charttyperec.number, 7);
    EXPECT_EQ(w.charttyperec.fillstyle, 5);
    EXPECT_EQ(w.charttyperec.thickness, 0) << "thick lines not ticked";
    // Written straight into the control, so no handler runs and linethick keeps its 12 for
    // keepchart to copy.
    model().control(QStringLiteral("Coche13")).value = 1;
    w.optligne = model::options().opthisto = o.optpolar = QStringLiteral("N");
    keepchart(model());
    EXPECT_EQ(w.charttyperec.code, QStringLiteral("polar")) << "no type: kept";
    EXPECT_EQ(w.charttyperec.thickness, 12);
}

// OK keeps a thickness picked or typed within the list's range; with none
// chosen, or a text the list cannot hold, the thickness is the default 2.
TEST_F(Confirm, ATypedThicknessIsKept) {
    initoptions();
    struct Case {
        const char* typed;
        // The bounds are tested from both sides: 40 is kept and 41 is not, and 1 is too small. A
        // decimal comma is no valid thickness either.
        int16_t kept;
    } cases[] = {{"12", 12}, {"40", 40}, {"41", 2}, {"1", 2}, {"7,5", 2}, {"abc", 2}};
    for (const Case& k : cases) {
        OptionsModel& m = model();
        m.setValue(QStringLiteral("Coche13"), 1);
        m.control(QStringLiteral("ListeModifiable2")).text = QString::fromLatin1(k.typed);
        // Index -1 marks the text as typed and not picked from the list, which is the case in
        // question.
        m.control(QStringLiteral("ListeModifiable2")).listindex = -1;
        // A refused text starts from 9, so the expected 2 can only have been put there by
        // confirmoptions.
        model::options().linethick = int16_t(k.kept == 2 ? 9 : k.kept); // as the Change left it
        confirmoptions(m);
        EXPECT_EQ(model::options().linethick, k.kept) << k.typed;
    }
    // A picked item is kept.
    model().userPick(QStringLiteral("ListeModifiable2"), 3);
    confirmoptions(model());
    EXPECT_EQ(model::options().linethick, 5);
}

TEST_F(Confirm, CancelWhilePlottingPutsEverythingBack) {
    auto& c = core::state();
    auto& w = model::options();
    auto& o = output::state();
    auto& ms = messages::state();
    c.scrwidth = 1024, c.scrheight = 600;
    w.opthisto = QStringLiteral("O");
    w.accelprof = 2;
    scales::state().ex = 7;
    scales::state().pgex[size_t(c.curgraph)] = 7;
    // The snapshot must be taken after the starting values are set and before the changes below,
    // because canceloptions goes back to exactly this point.
    saveopts();
    // What the handlers did meanwhile.
    w.opthisto = QStringLiteral("N");
    o.optpolar = QStringLiteral("O");
    w.linethick = 14;
    c.scrwidth = 800, c.scrheight = 600;
    o.optinfoaxes = o.optinfomore = QStringLiteral("n");
    w.accelprof = 7;
    choose({1, 2}, true, true, true, 4);
    // The same reduction that the Click of ListeModifiable2 makes for thick lines. Both the scale
    // in use and the copy kept for the graph must return to 7.
    scales::state().ex = 7 * 0.95;
    scales::state().pgex[size_t(c.curgraph)] = 7 * 0.95;
    canceloptions();
    EXPECT_EQ(w.opthisto, QStringLiteral("O"));
    EXPECT_EQ(o.optpolar, QStringLiteral("N"));
    EXPECT_EQ(w.linethick, 2);
    EXPECT_EQ(c.scrwidth, 1024);
    EXPECT_EQ(c.scrheight, 600);
    EXPECT_EQ(o.optinfoaxes, QStringLiteral("O"));
    EXPECT_EQ(w.accelprof, 2);
    EXPECT_EQ(scales::state().ex, 7);
    EXPECT_EQ(scales::state().pgex[size_t(c.curgraph)], 7);
    // The accessors checked here take the slot as an argument, unlike the one-argument helpers in
    // the handlers. All four of the slot's choices must be back to 0, or the tuning would still be
    // waiting after a cancel.
    const int16_t s = ms.setwincount;
    EXPECT_EQ(tunaxes(s, 1), 0);
    EXPECT_EQ(tundir(s, 1), 0);
    EXPECT_EQ(tunwinflag(s), 0);
    EXPECT_EQ(tunvalue(s), 0);
    EXPECT_EQ(ms.answer, QStringLiteral("annul"));
    EXPECT_EQ(c.abortflag, QStringLiteral("O"));
    EXPECT_EQ(hides, 1);
}

TEST_F(Confirm, CloseWhilePlottingEndsThePlotKeepingTheOptions) {
    auto& c = core::state();
    c.chainflag = QStringLiteral("o");
    model::options().opthisto = QStringLiteral("O");
    closeoptions();
    EXPECT_EQ(c.abortflag, QStringLiteral("O"));
    EXPECT_EQ(output::state().viewdone, -1);
    EXPECT_TRUE(c.chainflag.isEmpty());
    EXPECT_EQ(model::options().opthisto, QStringLiteral("O"));
    // Outside a plot it only hides.
    c.modid = QStringLiteral("preglage");
    c.abortflag.clear();
    canceloptions();
    EXPECT_TRUE(c.abortflag.isEmpty());
    EXPECT_EQ(hides, 2);
}

} // namespace
} // namespace graphwin

namespace graphwin {
namespace {

// The texts of a transcript with where they were written.
std::map<QString, QPointF> placedtexts(const draw::RecordingSurface& r) {
    std::map<QString, QPointF> m;
    static const QRegularExpression re(QStringLiteral("^text \\(?(-?[0-9.]+)[, ]+(-?[0-9.]+)\\)? \"(.*)\"$"));
    for (const QString& l : r.lines())
        if (const auto k = re.match(l); k.hasMatch())
            m.emplace(k.captured(3), QPointF(k.captured(1).toDouble(), k.captured(2).toDouble()));
    return m;
}

// A tuning stored at the end of a run is found by the next run's tuning
// check, and the next plot writes its graduation labels shifted by it:
// the screen x labels right, the y labels down; nothing moves any other way.
TEST_F(Confirm, ASavedTuningMovesTheLabelsOfTheNextPlot) {
    auto& c = core::state();
    c.scrwidth = 640;
    c.workdir.clear();
    c.curfolder = dir.filePath(QStringLiteral("set"));
    c.pageorient = QStringLiteral("pa");
    setplot(2, 11, 0, 10, 0, 100);
    output::state().optinfomore = QStringLiteral("n");
    computescales();
    scales::state().xsigcode = 4; // the x labels' figures, as the wizard asks them
    // One complete plot from an empty transcript. The reset comes first, or the labels of the
    // earlier run would still be there and placedtexts would return their old positions.
    const auto draw = [&] {
        screen.reset();
        pixelscale();
        finals = {QStringLiteral("x")};
        plot();
        return placedtexts(screen);
    };
    c.tuningtable = {};
    const auto before = draw();
    ASSERT_FALSE(before.empty());

    gradtune(2, 2) = 6; // screen x axis, horizontal
    gradtune(1, 1) = 4; // screen y axis, vertical
    c.tuningsdone = 1;
    answers = {rt::btnYes}; // message 224: store the tunings
    core::savetunings();
    EXPECT_TRUE(saw(224));
    ASSERT_EQ(QFileInfo(c.curfolder + QStringLiteral("5")).size(), 46);

    // With the table emptied, the values checked next can only come from the file that savetunings
    // wrote.
    c.tuningtable = {};
    c.tuningfile = c.curfolder + QStringLiteral("5");
    scales::tunecheck();
    EXPECT_EQ(gradtune(2, 2), 6);
    EXPECT_EQ(gradtune(1, 1), 4);
    const auto after = draw();

    // The transcript is in twips; the tunings are in the picture's pixels.
    const double tx = output::state().twipsx, ty = output::state().twipsy;
    int movedx = 0, movedy = 0;
    for (const auto& [text, p] : before) {
        const auto it = after.find(text);
        // A text written in only one of the two plots cannot be compared and is passed over; the
        // minimum counts at the end make sure that enough labels were.
        if (it == after.end()) continue;
        const QPointF d = it->second - p;
        if (d == QPointF(0, 0)) continue;
        // The moved direction gets a small tolerance for the decimals printed in the transcript,
        // while the other direction has to be exactly unchanged.
        if (std::abs(d.x() - 6 * tx) < 1e-3 && d.y() == 0)
            ++movedx;
        else if (d.x() == 0 && std::abs(d.y() - 4 * ty) < 1e-3)
            ++movedy;
        else
            ADD_FAILURE() << text.toStdString() << " moved by " << d.x() << "," << d.y();
    }
    // Minimum counts, because a number printed on both axes is one entry in the map and so one of
    // its labels is not counted.
    EXPECT_GE(movedy, 3) << "the y labels";
    EXPECT_GE(movedx, 3) << "the x labels";
}

} // namespace
} // namespace graphwin

namespace graphwin {
namespace {

// The resolution asked when none is known: only the five screen widths
// are taken; any other number gets message 9, whose No ends the plot.
TEST_F(Confirm, OnlyTheFiveScreenWidthsAreTaken) {
    writetunings(rec(1280, 8, "pa", 20));
    for (const char* w : {"640", "800", "1024", "1152", "1280", "0", "639", "1000", "1366", "1920", "-640"}) {
        SCOPED_TRACE(w);
        auto& c = core::state();
        const bool valid =
            QString::fromLatin1(w).toInt() > 0 &&
            QStringLiteral("640 800 1024 1152 1280").split(' ').contains(QString::fromLatin1(w));
        c.scrwidth = 0;
        c.fontrec1.size = 8;
        c.abortflag.clear();
        c.cmdcount = 0;
        c.tuningtable = {};
        boxes.clear();
        messages::addsetslot(7);
        choose({2}, true, false, false, 1);
        // Only a refused width uses this No, for message 9. It is assigned anew in each round, so
        // an answer left over cannot reach the next one.
        answers = {rt::btnNo};
        rt::Script<rt::PromptRequest, rt::PromptReply> prompt(rt::promptSeam());
        prompt.expect(core::msg(411).left(20), rt::PromptReply::answer(QString::fromLatin1(w)));
        // The size is asked only once the width has been accepted, so the script expects message
        // 413 for valid widths alone.
        if (valid) prompt.expect(core::msg(413).left(20), rt::PromptReply::answer(QStringLiteral("8")));
        confirmoptions(model());
        EXPECT_EQ(saw(9), !valid);
        EXPECT_EQ(c.scrwidth, valid ? QString::fromLatin1(w).toInt() : 0);
        EXPECT_EQ(c.abortflag, valid ? QString() : QStringLiteral("O"));
        // The stored 1280 record applies only at 1280.
        EXPECT_EQ(gradtune(2, 2), c.scrwidth == 1280 ? 20 + 3 + 1 : valid ? 1 : 0);
    }
}

} // namespace
} // namespace graphwin
