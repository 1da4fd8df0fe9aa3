#include "zelmcurvano/core/dorvik.h"

#include "runtime/errors.h"
#include "runtime/paths.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace core {
namespace {

class Loader : public testsupport::StateTest {
  protected:
    void SetUp() override { unloaddorvik(); }
    void TearDown() override {
        setdorvikfolders({});
        unloaddorvik();
    }
};

TEST_F(Loader, FindsTheLibraryInTheProgramFolderAndResolvesEveryExport) {
    // In a build tree the libraries lie beside the programs.
    EXPECT_EQ(dorvikfolders(), QStringList({rt::programDir()}));
    QString why;
    ASSERT_TRUE(loaddorvik(&why)) << why.toStdString();
    EXPECT_EQ(dorvikpath(), rt::programDir() + "/libdorvik6.so");
    const DorvikExports& d = dorvik();
#define DORVIK_CHECK(name) EXPECT_NE(reinterpret_cast<void*>(d.name), nullptr) << #name;
    DORVIK_EXPORTS(DORVIK_CHECK)
#undef DORVIK_CHECK
    EXPECT_EQ(d.checkme(), 1);
    EXPECT_EQ(d.readsiga(0x1234), 0x12);
}

TEST_F(Loader, TakesTheFirstFolderThatHoldsIt) {
    QTemporaryDir empty;
    ASSERT_TRUE(loaddorvikfrom({empty.path(), rt::programDir()}));
    EXPECT_EQ(dorvikpath(), rt::programDir() + "/libdorvik6.so");
}

TEST_F(Loader, RefusesAMissingLibraryAndSaysWhere) {
    QTemporaryDir empty;
    QString why;
    state().lang = QStringLiteral("A");
    EXPECT_FALSE(loaddorvikfrom({empty.path()}, &why));
    EXPECT_TRUE(why.contains("libdorvik6.so")) << why.toStdString();
    EXPECT_TRUE(why.contains(empty.path())) << why.toStdString();
    EXPECT_TRUE(why.contains("not found")) << why.toStdString();
    EXPECT_FALSE(dorvikloaded());

    state().lang = QStringLiteral("F");
    EXPECT_FALSE(loaddorvikfrom({empty.path()}, &why));
    EXPECT_TRUE(why.contains("introuvable")) << why.toStdString();
}

TEST_F(Loader, RefusesALibraryThatLacksAnExport) {
    const QString partial = rt::programDir() + "/testlibs/partial";
    ASSERT_TRUE(QFileInfo::exists(partial + "/libdorvik6.so"));
    QString why;
    state().lang = QStringLiteral("A");
    EXPECT_FALSE(loaddorvikfrom({partial}, &why));
    EXPECT_TRUE(why.contains("lacks the export: messagep")) << why.toStdString();
    EXPECT_FALSE(dorvikloaded());
    EXPECT_TRUE(dorvikpath().isEmpty());

    // After a refusal the real library still loads.
    EXPECT_TRUE(loaddorvik());
}

TEST_F(Loader, FirstUseWithoutALibraryRaisesTheRunTimeError) {
    QTemporaryDir empty;
    setdorvikfolders({empty.path()});
    try {
        dorvik();
        ADD_FAILURE() << "no error raised";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errFileNotFound);
        EXPECT_TRUE(e.description().contains("libdorvik6.so"));
    }
    setdorvikfolders({rt::programDir() + "/testlibs/partial"});
    try {
        dorvik();
        ADD_FAILURE() << "no error raised";
    } catch (const rt::Error& e) { EXPECT_EQ(e.number(), 453); }
    setdorvikfolders({});
    EXPECT_NO_THROW(dorvik());
}

} // namespace
} // namespace core
