#include "dorvik6/state.h"

#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"
#include "runtime/libstates.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace dorvik {
namespace {

QString storedHelpFolder() {
    int16_t out[300] = {};
    EXPECT_EQ(getexwindows(out), 1);
    return fromcodestr(out);
}

// What the library's exports keep from one call to the next is in its
// State, which the tests' guard puts back.
TEST(LibraryState, TheTestGuardPutsBackWhatTheExportsKept) {
    const auto all = rt::libraryStates();
    ASSERT_EQ(std::count(all.begin(), all.end(), "dorvik6"), 1);
    const rt::LibraryStatesGuard outer; // this test leaves nothing behind either
    const QString description = bellows().proposedDescription, red = colourComposer().red;
    int16_t folder[300] = {};
    tocodestr(QStringLiteral("/before"), folder);
    ASSERT_EQ(defexwindows(folder), 1);
    setLastLang(70);
    {
        const rt::LibraryStatesGuard keep;
        tocodestr(QStringLiteral("/set/by/the/test"), folder);
        ASSERT_EQ(defexwindows(folder), 1);
        setLastLang(71);
        bellows().proposedDescription = QStringLiteral("a camera ; a date");
        colourComposer().red = QStringLiteral("255");
        EXPECT_EQ(storedHelpFolder(), QStringLiteral("/set/by/the/test"));
    }
    EXPECT_EQ(storedHelpFolder(), QStringLiteral("/before"));
    EXPECT_EQ(lastLang(), 70);
    EXPECT_EQ(bellows().proposedDescription, description);
    EXPECT_EQ(colourComposer().red, red);
}

} // namespace
} // namespace dorvik
