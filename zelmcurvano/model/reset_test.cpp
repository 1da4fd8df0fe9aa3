// The one reset and the one guard reach every folder's State: a folder that
// keeps a state.h but does not hand its State in is named here.
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/deseason/state.h"
#include "zelmcurvano/model/reset.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <set>

namespace {

std::set<std::string> foldersWithState() {
    std::set<std::string> out;
    const QDir tree(QStringLiteral(ZELM_SOURCE_TREE));
    for (const QString& d : tree.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFileInfo::exists(tree.filePath(d + QStringLiteral("/state.h")))) out.insert(d.toStdString());
    return out;
}

TEST(ModelReset, EveryFolderWithAStateIsInTheReset) {
    std::set<std::string> registered;
    for (const auto& e : model::states())
        EXPECT_TRUE(registered.insert(e.folder).second) << e.folder << " is handed in twice";
    const auto folders = foldersWithState();
    ASSERT_GE(folders.size(), 19u);
    for (const auto& f : folders)
        EXPECT_TRUE(registered.count(f))
            << f << "/state.h declares a State that model::reset does not reach: "
            << "hand it in from its state.cpp (model::RegisteredState)";
    for (const auto& r : registered) EXPECT_TRUE(folders.count(r)) << r << " is handed in but has no state.h";
}

// A member of the lowest State, of a high one and of the model.
void dirty() {
    core::state().cmdcount = 41;
    deseason::state().nbval = 12;
    model::dataset().nbtotpts = 300;
}

TEST(ModelReset, ResetGivesEveryStateItsFreshValues) {
    const model::Guard keep;
    dirty();
    model::reset();
    EXPECT_EQ(core::state().cmdcount, 0);
    EXPECT_EQ(deseason::state().nbval, 0);
    EXPECT_EQ(model::dataset().nbtotpts, 0);
    EXPECT_EQ(core::state().lang, QStringLiteral("F"));
}

TEST(ModelReset, GuardPutsEveryStateBack) {
    model::reset();
    core::state().cmdcount = 5;
    deseason::state().nbval = 3;
    {
        const model::Guard keep;
        dirty();
    }
    EXPECT_EQ(core::state().cmdcount, 5);
    EXPECT_EQ(deseason::state().nbval, 3);
    EXPECT_EQ(model::dataset().nbtotpts, 0);
    model::reset();
}

} // namespace
