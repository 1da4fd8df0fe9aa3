/*
 * Runs the built pivrelaa-register as a child process and judges it by exit code, printed text and
 * the registry file it leaves behind. Each test gets its own temporary folder, which the child
 * sees as its configuration home and from which the test reads the entries back. The program and
 * the libraries are looked up beside the test binary, so they have to be built into the same
 * folder.
 */
#include "pivrelaa/registry.h"
#include "pivrelaa/trelvan.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the registration program with its configuration folder in a
// temporary home.
class Registration : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(home_.isValid()); }
    // A crash gives -1, which keeps it apart from the exit code 1 of a refusal. Standard output
    // comes first in out, then the error text, whatever order they were printed in.
    int run(const QStringList& args, QString* out = nullptr) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.path());
        p.setProcessEnvironment(env);
        p.start(bin(QStringLiteral("pivrelaa-register")), args);
        EXPECT_TRUE(p.waitForFinished(30000));
        if (out) *out = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    QString bin(const QString& name) const {
        return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
    }
    // A missing file or key reads as an empty string, which the tests take to mean unregistered.
    QString registered(const char* key) {
        QSettings reg(home_.path() + QStringLiteral("/zelmcurvano-components.ini"), QSettings::IniFormat);
        return reg.value(pivrelaa::registryGroup() + QLatin1Char('/') + QLatin1String(key)).toString();
    }
    QTemporaryDir home_;
};

} // namespace

TEST_F(Registration, NamesTheLibraryBesideItAndUnregisters) {
    QString out;
    ASSERT_EQ(run({}, &out), 0) << out.toStdString();
    // The program stores the canonical path, so the expected one is resolved in the same way.
    EXPECT_EQ(registered(pivrelaa::keyLibrary),
              QFileInfo(bin(QStringLiteral("libpivrelaa.so"))).canonicalFilePath());
    EXPECT_EQ(registered(pivrelaa::keyClass), QLatin1String(pivrelaa::classId));

    ASSERT_EQ(run({QStringLiteral("--unregister")}, &out), 0) << out.toStdString();
    EXPECT_TRUE(registered(pivrelaa::keyLibrary).isEmpty());
}

TEST_F(Registration, RefusesWhatIsNotTheComponent) {
    QString out;
    // A real shared library without the factory, a text file and a missing file.
    const QString notComponent = bin(QStringLiteral("libruntime.so"));
    // Without this file the program would also exit with 1, but for a missing library, and the
    // factory check would not be reached.
    ASSERT_TRUE(QFileInfo::exists(notComponent));
    EXPECT_EQ(run({notComponent}, &out), 1);
    EXPECT_TRUE(out.contains(QStringLiteral("no factory"))) << out.toStdString();

    const QString text = home_.filePath(QStringLiteral("fake.so"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a library");
    // Closing flushes the text to disk before the child opens the file. It then passes the isFile
    // test and fails only at loading.
    f.close();
    EXPECT_EQ(run({text}, &out), 1);
    EXPECT_TRUE(out.contains(QStringLiteral("cannot load"))) << out.toStdString();

    EXPECT_EQ(run({home_.filePath(QStringLiteral("absent.so"))}, &out), 1);
    EXPECT_TRUE(out.contains(QStringLiteral("no such library"))) << out.toStdString();
    // All three runs shared this folder, so one stray write by any of them would show here.
    EXPECT_TRUE(registered(pivrelaa::keyLibrary).isEmpty());
}
