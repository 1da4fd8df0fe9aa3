#include "zelmcurvano/core/trelvanz.h"

#include "pivrelaa/registry.h"
#include "runtime/errors.h"
#include "runtime/paths.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A user whose component registry lives in a temporary configuration folder,
// on a machine whose two system configuration folders are temporary too.
class Component : public testsupport::StateTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        ASSERT_TRUE(system_.isValid());
        saved_ = qgetenv("XDG_CONFIG_HOME");
        savedDirs_ = qgetenv("XDG_CONFIG_DIRS");
        qputenv("XDG_CONFIG_HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_DIRS", (systemDir(0) + ':' + systemDir(1)).toUtf8());
        core::trelvanrelease();
    }
    void TearDown() override {
        core::trelvanrelease();
        core::settrelvanfolders({});
        qputenv("XDG_CONFIG_HOME", saved_);
        qputenv("XDG_CONFIG_DIRS", savedDirs_);
    }
    QString systemDir(int i) const { return system_.path() + (i == 0 ? "/xdg" : "/xdg2"); }
    // A registry file as an installation writes it: the class and a library.
    void writeRegistry(const QString& file, const QString& cls, const QString& library) {
        QSettings reg(file, QSettings::IniFormat);
        reg.setValue(pivrelaa::registryGroup() + QStringLiteral("/class"), cls);
        reg.setValue(pivrelaa::registryGroup() + QStringLiteral("/library"), library);
    }
    QString systemRegistry(int i) const {
        return systemDir(i) + QStringLiteral("/zelmcurvano-components.ini");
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
    QTemporaryDir home_, system_;
    QByteArray saved_, savedDirs_;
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

TEST_F(Component, RegistriesAreReadUserFirstThenEverySystemFolderThenTheInstallations) {
    const QStringList files = core::trelvanregistries();
    ASSERT_EQ(files.size(), 4);
    EXPECT_EQ(files[0], pivrelaa::registryFile());
    EXPECT_EQ(files[1], systemRegistry(0));
    EXPECT_EQ(files[2], systemRegistry(1));
    EXPECT_EQ(files[3], rt::installConfigDir(rt::programDir() + "/..") + "/zelmcurvano-components.ini");
    // A folder named twice is read once.
    qputenv("XDG_CONFIG_DIRS", (systemDir(0) + ':' + systemDir(0) + '/').toUtf8());
    EXPECT_EQ(core::trelvanregistries().size(), 3);
}

TEST_F(Component, SystemRegistrationServesAUserWhoRegisteredNothing) {
    // As the installation writes it: the library by its name alone, found in
    // the installation's folders.
    writeRegistry(systemRegistry(1), QLatin1String(pivrelaa::classId), QStringLiteral("libpivrelaa.so"));
    EXPECT_FALSE(QFile::exists(pivrelaa::registryFile()));
    EXPECT_EQ(core::trelvanlibrary(), rt::libraryDir() + QStringLiteral("/libpivrelaa.so"));
    EXPECT_EQ(creationError(), 0);
    EXPECT_TRUE(core::trelvanexists());
}

TEST_F(Component, TheUsersEntryComesFirstAndARefusedOneGivesWayToTheNext) {
    // Two installations' copies of the library, both allowed.
    QTemporaryDir mine;
    const QString copy = mine.filePath(QStringLiteral("libpivrelaa.so"));
    ASSERT_TRUE(QFile::copy(rt::libraryDir() + QStringLiteral("/libpivrelaa.so"), copy));
    core::settrelvanfolders({rt::libraryDir(), mine.path()});
    const QString installed = rt::libraryDir() + QStringLiteral("/libpivrelaa.so");
    writeRegistry(systemRegistry(0), QLatin1String(pivrelaa::classId), installed);
    registerPath(copy);
    EXPECT_EQ(core::trelvanlibrary(), QFileInfo(copy).canonicalFilePath());

    // The user's entry names a library no longer there: the system's serves.
    ASSERT_TRUE(QFile::remove(copy));
    EXPECT_EQ(core::trelvanlibrary(), installed);

    // An entry of another class is no entry at all.
    writeRegistry(pivrelaa::registryFile(), QStringLiteral("{00000000-0000-0000-0000-000000000000}"),
                  installed);
    writeRegistry(systemRegistry(0), QLatin1String(pivrelaa::classId), QStringLiteral("libpivrelaa.so"));
    EXPECT_EQ(core::trelvanlibrary(), installed);
}

TEST_F(Component, WithNoUsableEntryTheFirstReasonIsGiven) {
    QString why;
    // Neither names the class: the start's message of an unregistered class.
    writeRegistry(systemRegistry(0), QStringLiteral("{00000000-0000-0000-0000-000000000000}"),
                  QStringLiteral("libpivrelaa.so"));
    EXPECT_EQ(creationError(&why), 429);
    EXPECT_TRUE(why.contains(QStringLiteral("trelvan n'est pas enregistrée")) ||
                why.contains(QStringLiteral("trelvan is not registered")))
        << why.toStdString();

    // Both refused: the user's reason, a library outside the installation,
    // comes before the system's, a name found nowhere.
    QTemporaryDir elsewhere;
    const QString copy = elsewhere.filePath(QStringLiteral("libpivrelaa.so"));
    ASSERT_TRUE(QFile::copy(rt::libraryDir() + QStringLiteral("/libpivrelaa.so"), copy));
    registerPath(copy);
    writeRegistry(systemRegistry(0), QLatin1String(pivrelaa::classId), QStringLiteral("libnothere.so"));
    EXPECT_EQ(creationError(&why), 429);
    EXPECT_TRUE(why.contains(QStringLiteral("installation"))) << why.toStdString();
    EXPECT_FALSE(core::trelvanexists());
}
