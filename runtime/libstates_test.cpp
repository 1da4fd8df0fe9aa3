/*
 * Tests that a guard restores registered states, also when guards are nested and when
 * registrations come or go while one is alive. Two static Kept objects stand for the states of two
 * libraries.
 */
#include "runtime/libstates.h"

#include <QString>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// The defaults are what a reset must bring back.
struct Kept {
    int count = 0;
    QString name = QStringLiteral("fresh");
};

Kept& first() {
    static Kept k;
    return k;
}
Kept& second() {
    static Kept k;
    return k;
}

using Registered = rt::RegisteredLibraryState<Kept, &first>;
using RegisteredToo = rt::RegisteredLibraryState<Kept, &second>;

// Exactly one entry must bear the name, so a double registration fails as well.
bool listed(const std::string& library) {
    const auto all = rt::libraryStates();
    return std::count(all.begin(), all.end(), library) == 1;
}

TEST(LibraryStates, TheGuardPutsBackWhatATestChanged) {
    const Registered registered("first");
    first() = {3, QStringLiteral("before")};
    {
        const rt::LibraryStatesGuard outer;
        first().count = 7;
        {
            const rt::LibraryStatesGuard inner;
            first() = {9, QStringLiteral("inner")};
        }
        // The inner guard goes back to its own start, 7, and not to the 3 that the outer one still
        // keeps.
        EXPECT_EQ(first().count, 7);
        EXPECT_EQ(first().name, QStringLiteral("before"));
    }
    EXPECT_EQ(first().count, 3);
    EXPECT_EQ(first().name, QStringLiteral("before"));
}

// A library opened during a test hands its State in then: it is made fresh
// when the guard ends; one closed during the test is passed over, its copy
// gone with it.
TEST(LibraryStates, ALibraryOpenedOrClosedDuringAGuard) {
    auto opened = std::make_unique<Registered>("first");
    // Left empty here so that its registration falls within the guard's life.
    std::optional<RegisteredToo> late;
    first().count = 1;
    {
        const rt::LibraryStatesGuard keep;
        late.emplace("second");
        second() = {5, QStringLiteral("set by the test")};
        first().count = 2;
        // The copy lies in the registration object and goes with it, leaving the guard nothing to
        // put back.
        opened.reset();
        EXPECT_FALSE(listed("first"));
        EXPECT_TRUE(listed("second"));
    }
    EXPECT_EQ(second().count, 0);
    EXPECT_EQ(second().name, QStringLiteral("fresh"));
    // Stays 2: neither restored to 1 nor reset to 0.
    EXPECT_EQ(first().count, 2);
    late.reset();
    EXPECT_FALSE(listed("second"));
}

} // namespace
