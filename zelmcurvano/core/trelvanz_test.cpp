#include "zelmcurvano/core/trelvanz.h"

#include "pivrelaa/registry.h"
#include "runtime/errors.h"
#include "runtime/paths.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A user whose component registry lives in a temporary configuration folder.
class Component : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        saved_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", home_.path().toUtf8());
        core::trelvanrelease();
    }
    void TearDown() override {
        core::trelvanrelease();
        qputenv("XDG_CONFIG_HOME", saved_);
    }
    void registerWithTool() {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.path());
        p.setProcessEnvironment(env);
        p.start(rt::programDir() + QStringLiteral("/pivrelaa-register"), {});
        ASSERT_TRUE(p.waitForFinished(30000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    void registerPath(const QString& path) {
        QSettings reg(pivrelaa::registryFile(), QSettings::IniFormat);
        reg.setValue(pivrelaa::registryGroup() + QStringLiteral("/class"), QLatin1String(pivrelaa::classId));
        reg.setValue(pivrelaa::registryGroup() + QStringLiteral("/library"), path);
    }
    int creationError(QString* text = nullptr) {
        try {
            core::trelvanobj();
        } catch (const rt::Error& e) {
            if (text) *text = e.description();
            return e.number();
        }
        return 0;
    }
    QTemporaryDir home_;
    QByteArray saved_;
};

} // namespace

TEST_F(Component, RegisteredComponentIsCreatedOnceAndAnswers) {
    registerWithTool();
    EXPECT_FALSE(core::trelvanexists());
    pivrelaa::trelvan& t = core::trelvanobj();
    EXPECT_TRUE(core::trelvanexists());
    EXPECT_EQ(&core::trelvanobj(), &t);
    int32_t s = 1462;
    EXPECT_EQ(t.year2(s), 5);
    EXPECT_GE(t.registri(), 10000000);
}

TEST_F(Component, CreationFailsWith429) {
    QString why;
    EXPECT_EQ(creationError(&why), 429); // nothing registered
    EXPECT_TRUE(why.contains(QStringLiteral("trelvan"))) << why.toStdString();

    registerPath(home_.filePath(QStringLiteral("libpivrelaa.so"))); // missing file
    EXPECT_EQ(creationError(), 429);

    // A copy of the real library outside the installation's folders is refused.
    const QString copy = home_.filePath(QStringLiteral("libpivrelaa.so"));
    ASSERT_TRUE(QFile::copy(rt::programDir() + QStringLiteral("/libpivrelaa.so"), copy));
    registerPath(copy);
    EXPECT_EQ(creationError(&why), 429);
    EXPECT_TRUE(why.contains(QStringLiteral("installation"))) << why.toStdString();
    EXPECT_FALSE(core::trelvanexists());

    // A library of the installation that is not the component.
    registerPath(rt::programDir() + QStringLiteral("/libruntime.so"));
    EXPECT_EQ(creationError(), 429);
    EXPECT_FALSE(core::trelvanexists());

    // The same copy is accepted once its folder is an installation folder.
    core::settrelvanfolders({home_.path()});
    registerPath(copy);
    EXPECT_EQ(creationError(), 0);
    core::settrelvanfolders({});
}
