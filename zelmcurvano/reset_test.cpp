// The one reset and the one guard reach every folder's State: a folder that
// keeps a state.h but does not hand its State in is named here.
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/deseason/state.h"
#include "zelmcurvano/extdata/dataaccess.h"
#include "zelmcurvano/graphwin/fontchoice.h"
#include "zelmcurvano/graphwin/optionsconfirm.h"
#include "zelmcurvano/grid/viewsupport.h"
#include "zelmcurvano/listedit/LISTZ.h"
#include "zelmcurvano/maintenance/addstate.h"
#include "zelmcurvano/messages/commondlg.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/regression/screens.h"
#include "zelmcurvano/series/fractaldb.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

// Looks one level down: a direct subfolder of the source tree counts when it holds a file called
// state.h, and a deeper folder would not be listed. The bare folder names go into a set, ready to
// be compared with e.folder.
std::set<std::string> foldersWithState() {
    std::set<std::string> out;
    const QDir tree(QStringLiteral(ZELM_SOURCE_TREE));
    for (const QString& d : tree.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFileInfo::exists(tree.filePath(d + QStringLiteral("/state.h")))) out.insert(d.toStdString());
    return out;
}

TEST(ModelReset, EveryFolderWithAStateIsInTheReset) {
    std::set<std::string> registered;
    // insert reports false for a name already in the set, so two registrations under one folder
    // name fail here instead of merging unnoticed.
    for (const auto& e : model::states())
        EXPECT_TRUE(registered.insert(e.folder).second) << e.folder << " is handed in twice";
    const auto folders = foldersWithState();
    // With a wrong ZELM_SOURCE_TREE the listing comes back empty and the next loop would pass
    // without checking anything. The floor of 19 stops the test before that.
    ASSERT_GE(folders.size(), 19u);
    for (const auto& f : folders)
        EXPECT_TRUE(registered.count(f))
            << f << "/state.h declares a State that model::reset does not reach: "
            << "hand it in from its state.cpp (model::RegisteredState)";
    // The other direction: a registered name without a matching state.h, such as one left behind
    // after a folder was renamed.
    for (const auto& r : registered) EXPECT_TRUE(folders.count(r)) << r << " is handed in but has no state.h";
}

// A member of the lowest State, of a high one and of the model.
void dirty() {
    core::state().cmdcount = 41;
    deseason::state().nbval = 12;
    model::dataset().nbtotpts = 300;
}

TEST(ModelReset, ResetGivesEveryStateItsFreshValues) {
    // Taken before dirty(), so that the values from before the test come back at its end, whatever
    // dirty() and reset() did in between.
    const model::Guard keep;
    dirty();
    model::reset();
    EXPECT_EQ(core::state().cmdcount, 0);
    EXPECT_EQ(deseason::state().nbval, 0);
    EXPECT_EQ(model::dataset().nbtotpts, 0);
    // dirty() leaves lang alone. This line checks that a fresh State has its own starting values
    // and is not merely zeroed.
    EXPECT_EQ(core::state().lang, QStringLiteral("F"));
}

TEST(ModelReset, GuardPutsEveryStateBack) {
    // Gives a known start: the test sets no nbtotpts of its own, yet expects 0 for it at the end.
    model::reset();
    core::state().cmdcount = 5;
    deseason::state().nbval = 3;
    {
        // dirty() overwrites 5 and 3 with 41 and 12 while the guard lives; the closing brace
        // destroys it, and the checks below look for the old values.
        const model::Guard keep;
        dirty();
    }
    EXPECT_EQ(core::state().cmdcount, 5);
    EXPECT_EQ(deseason::state().nbval, 3);
    EXPECT_EQ(model::dataset().nbtotpts, 0);
    // No guard covers the whole test, so the 5 and 3 are cleared here for the tests that follow.
    model::reset();
}

// What the routines keep between calls lives in their folder's State, so
// the one reset clears it too.
TEST(ModelReset, ResetClearsWhatRoutinesKeepBetweenCalls) {
    // One row for each kept item: dirty moves it off its fresh value, fresh tells whether it is
    // back, and what names the row in a failure. A fresh value need not be zero: newbufblocks
    // starts at 1.
    struct Kept {
        const char* what;
        std::function<void()> dirty;
        std::function<bool()> fresh;
    };
    const Kept kept[] = {
        {"listing jump", [] { listedit::liststate().jumpto = 9; },
         [] { return listedit::liststate().jumpto == 0; }},
        {"listed folders", [] { listedit::paramfolders() << QStringLiteral("/d"); },
         [] { return listedit::paramfolders().isEmpty(); }},
        {"confirmed picture", [] { graphwin::confirmstate().bgimagefile = QStringLiteral("a.bmp"); },
         [] { return graphwin::confirmstate().bgimagefile.isEmpty(); }},
        {"font sizes", [] { graphwin::fontsizes().fsizecur = 12; },
         [] { return graphwin::fontsizes().fsizecur == 0; }},
        {"addition", [] { maintenance::addstate().newbufblocks = 4; },
         [] { return maintenance::addstate().newbufblocks == 1; }},
        {"data access", [] { extdata::access().sourcefile = QStringLiteral("t.db"); },
         [] { return extdata::access().sourcefile.isEmpty(); }},
        {"regression frame", [] { regression::screenframe().drawcol = 4; },
         [] { return regression::screenframe().drawcol == 0; }},
        {"printer dialog", [] { messages::prndlgprops().made = true; },
         [] { return !messages::prndlgprops().made; }},
        {"fractal record", [] { series::mdlbuf().number = 5; }, [] { return series::mdlbuf().number == 0; }},
        {"grid's block of records",
         [] {
             grid::view::reader().first = 1;
             grid::view::reader().count = grid::Reader::block;
         },
         [] { return grid::view::reader().count == 0; }},
    };
    const model::Guard keep;
    // All rows are dirtied before the single reset, so each row passes through that one call and
    // not through a reset of its own.
    for (const auto& k : kept) k.dirty();
    model::reset();
    for (const auto& k : kept) EXPECT_TRUE(k.fresh()) << k.what;
}

} // namespace
