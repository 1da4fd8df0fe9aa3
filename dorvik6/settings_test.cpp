/*
 * Runs the settings exports and the file association against real files, and the help folder,
 * timer and byte extractors in memory. Tests that write files use a fixture that points the home
 * and XDG folders to an empty temporary directory, so they start without stored values and keep
 * away from the settings of whoever runs them. Values pass through int16_t code buffers as the
 * exports take them, and marker values put in beforehand show which outputs a call has written.
 * Results are also read back as plain files, to fix the stored form as well as the round trip.
 */
#include "dorvik6/association.h"
#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"
#include "dorvik6/settings.h"

#include "runtime/seams.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

namespace {

using Codes = std::array<int16_t, 256>;

// A fresh user: configuration and data folders in a temporary home.
class FreshUser : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        // The old values are saved in the order in which TearDown puts them back; both lists must
        // stay the same.
        for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) saved_.push_back(qgetenv(v));
        qputenv("HOME", home_.path().toUtf8());
        // Takes effect without further steps, because settingsFile() looks the folder up at every
        // call.
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/.config").toUtf8());
        qputenv("XDG_DATA_HOME", (home_.path() + "/.local/share").toUtf8());
    }
    void TearDown() override {
        const char* vars[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
        for (int i = 0; i < 3; ++i) qputenv(vars[i], saved_[i]);
    }
    QString readText(int16_t key) {
        Codes c{};
        // A marker: no setting in these tests has this value, so a write to the number would show.
        int16_t n = -99;
        EXPECT_EQ(readkey(0, key, &n, c.data()), 1);
        EXPECT_EQ(n, -99) << "a text key must leave the number alone";
        return dorvik::fromcodestr(c.data());
    }
    int16_t readNumber(int16_t key) {
        Codes c{};
        // The same kind of marker for the text buffer, which a number key must not touch.
        c[0] = 77;
        int16_t n = -99;
        EXPECT_EQ(readkey(0, key, &n, c.data()), 1);
        EXPECT_EQ(c[0], 77) << "a number key must leave the text alone";
        return n;
    }
    void writeText(int16_t key, const QString& s) {
        Codes c{};
        dorvik::tocodestr(s, c.data());
        EXPECT_EQ(writekey(0, key, 0, c.data()), 1);
    }
    QTemporaryDir home_;
    std::vector<QByteArray> saved_;
};

TEST_F(FreshUser, EveryKeyReadsItsDefault) {
    EXPECT_EQ(readText(0), QStringLiteral("c:\\"));
    EXPECT_EQ(readText(1), QStringLiteral("c:\\"));
    EXPECT_EQ(readText(2), QStringLiteral("fra"));
    EXPECT_EQ(readNumber(3), 1);
    EXPECT_EQ(readNumber(4), 1);
    EXPECT_EQ(readNumber(5), 1);
    EXPECT_EQ(readText(6), QStringLiteral("bmc"));
    EXPECT_EQ(readText(7), QStringLiteral("c:\\"));
    EXPECT_EQ(readText(8), QStringLiteral("Arial-9-normal"));
    // Opening a QSettings and reading from it writes nothing; the file first appears when a value
    // is stored.
    EXPECT_FALSE(QFile::exists(dorvik::settingsFile())) << "reading must not create the file";
}

TEST_F(FreshUser, ValuesRoundTripUnderTheirNamesInTheUsersConfigFolder) {
    writeText(0, QStringLiteral("/home/zoé/données"));
    writeText(2, QStringLiteral("eng"));
    writeText(8, QStringLiteral("Liberation Sans-11-normal"));
    // A number key does not read the text argument, so null is allowed here.
    EXPECT_EQ(writekey(0, 3, 0, nullptr), 1);
    EXPECT_EQ(writekey(0, 5, 12, nullptr), 1);
    // Together with the 12 above this needs more than one stored character: a single one would
    // give back 1 and a bare minus sign.
    EXPECT_EQ(writekey(0, 4, -1, nullptr), 1);

    EXPECT_EQ(readText(0), QStringLiteral("/home/zoé/données"));
    // Key 1 was not written, so it must still give its default beside its changed neighbours.
    EXPECT_EQ(readText(1), QStringLiteral("c:\\"));
    EXPECT_EQ(readText(2), QStringLiteral("eng"));
    EXPECT_EQ(readText(8), QStringLiteral("Liberation Sans-11-normal"));
    EXPECT_EQ(readNumber(3), 0);
    EXPECT_EQ(readNumber(5), 12) << "a number keeps all its digits";
    EXPECT_EQ(readNumber(4), -1);

    EXPECT_TRUE(dorvik::settingsFile().startsWith(home_.path() + "/.config/"));
    // The names are spelled out here instead of taken from settingName: a renamed key would still
    // pass the round trip above but would lose the values users have stored.
    QSettings ini(dorvik::settingsFile(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Tovel-Curvano"));
    EXPECT_EQ(ini.value(QStringLiteral("Répertoire de travail")).toString(),
              QStringLiteral("/home/zoé/données"));
    // Numbers are stored as decimal text, which is also the form writekey compares with.
    EXPECT_EQ(ini.value(QStringLiteral("Bitmaps 8 bits")).toString(), QStringLiteral("12"));
    EXPECT_EQ(ini.value(QStringLiteral("Police de caractères")).toString(),
              QStringLiteral("Liberation Sans-11-normal"));
}

// Storing the value the file holds leaves the file as it is, a line of the
// user's own included; another value is written.
TEST_F(FreshUser, AValueTheFileHoldsIsNotWrittenAgain) {
    writeText(0, QStringLiteral("/home/zoé/données"));
    EXPECT_EQ(writekey(0, 5, 12, nullptr), 1);
    QFile f(dorvik::settingsFile());
    ASSERT_TRUE(f.open(QIODevice::Append));
    // QSettings does not keep comment lines when it rewrites an INI file, so this line would
    // vanish if the calls below wrote anything.
    f.write("; kept by hand\n");
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();

    writeText(0, QStringLiteral("/home/zoé/données"));
    EXPECT_EQ(writekey(0, 5, 12, nullptr), 1);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared byte by byte, so a rewrite with the same values in another form would fail too.
    EXPECT_EQ(f.readAll(), before);
    f.close();

    // The counterpart: a differing value must get past the comparison and reach the file.
    writeText(0, QStringLiteral("/home/zoé/autres"));
    EXPECT_EQ(writekey(0, 5, 13, nullptr), 1);
    EXPECT_EQ(readText(0), QStringLiteral("/home/zoé/autres"));
    EXPECT_EQ(readNumber(5), 13);
}

TEST_F(FreshUser, OldOneCharacterNumbersAndOddValuesRead) {
    {
        // The block ends the life of this object before the reads, and its destructor writes the
        // pending values to the file.
        QSettings ini(dorvik::settingsFile(), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Tovel-Curvano"));
        ini.setValue(QStringLiteral("Compression"), QStringLiteral("0"));
        ini.setValue(QStringLiteral("Couleurs standards"), QStringLiteral("-")); // old form of -1
        // A valid integer but above 32767, so it cannot be returned as int16_t and reads as the
        // default 1.
        ini.setValue(QStringLiteral("Bitmaps 8 bits"), QStringLiteral("99999"));
    }
    EXPECT_EQ(readNumber(3), 0);
    EXPECT_EQ(readNumber(4), 1);
    EXPECT_EQ(readNumber(5), 1);
}

TEST_F(FreshUser, KeysOutsideTheTableTouchNothing) {
    // The two keys just outside 0..8, one on either side.
    for (int16_t key : {int16_t(9), int16_t(-1)}) {
        Codes c;
        c.fill(5);
        int16_t n = 42;
        EXPECT_EQ(readkey(0, key, &n, c.data()), 1);
        EXPECT_EQ(n, 42);
        EXPECT_EQ(c[0], 5);
        // Returns 1 like a successful write; that nothing was stored shows only in the missing
        // file below.
        EXPECT_EQ(writekey(0, key, 3, c.data()), 1);
    }
    EXPECT_FALSE(QFile::exists(dorvik::settingsFile()));
}

TEST(HelpFolder, OverrideIsStoredAndGivenBack) {
    Codes in{}, out{};
    // Filled with something other than 0, so that the zero found at the last place further down
    // must come from the call.
    out.fill(9);
    dorvik::tocodestr(QStringLiteral("/opt/aide/é"), in.data());
    EXPECT_EQ(defexwindows(in.data()), 1);
    EXPECT_EQ(getexwindows(out.data()), 1);
    EXPECT_EQ(dorvik::fromcodestr(out.data()), QStringLiteral("/opt/aide/é"));
    // The text is far shorter than the buffer, yet the last place is cleared: the call fills all
    // 256 codes, so callers need a buffer of that size.
    EXPECT_EQ(out[255], 0);
    EXPECT_EQ(getexwindows(nullptr), 0);
    EXPECT_EQ(defexwindows(nullptr), 0);
}

TEST(SmallExports, ByteExtractorsAndTimer) {
    EXPECT_EQ(readsiga(0x1234), 0x12);
    EXPECT_EQ(readsigb(0x1234), 0x34);
    // With the top bit set the value is negative, and the high byte must still come out as 254
    // without a sign.
    EXPECT_EQ(readsiga(static_cast<int16_t>(0xFE01)), 0xFE);
    EXPECT_EQ(readsigb(static_cast<int16_t>(0xFE01)), 0x01);

    EXPECT_NE(qph2(), 0);
    EXPECT_EQ(qpc2(0), 1.0);
    double t = qpc2(1);
    EXPECT_GE(t, 0.0);
    // A loose limit that mainly checks the unit: a count of nanoseconds would be past 5 almost at
    // once, seconds are not.
    EXPECT_LT(t, 5.0);
}

TEST_F(FreshUser, AssociationWritesTypeAndDesktopEntry) {
    // stage works both ways: 1 goes in, and 255 comes back when everything has been done.
    int16_t stage = 1;
    EXPECT_EQ(associationdesfichiers1(&stage), 1);
    EXPECT_EQ(stage, 255);

    QFile mime(dorvik::mimePackageFile());
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    QString m = QString::fromUtf8(mime.readAll());
    EXPECT_TRUE(m.contains(QStringLiteral("<glob pattern=\"*.xy\"/>")));
    EXPECT_TRUE(m.contains(QStringLiteral("Paramêtres et coordonnées pour graphiques Zelm-Curvano")));

    QFile desk(dorvik::desktopEntryFile());
    ASSERT_TRUE(desk.open(QIODevice::ReadOnly));
    QString d = QString::fromUtf8(desk.readAll());
    EXPECT_TRUE(d.contains(QStringLiteral("MimeType=") + dorvik::xyMimeType + ";"));
    // Only the frame of the command is checked, the opening quote here and the closing quote with
    // %f below; the program path between them is left open.
    EXPECT_TRUE(d.contains(QStringLiteral("Exec=\"")));
    EXPECT_TRUE(d.contains(QStringLiteral("\" %f\n")));
    EXPECT_TRUE(d.contains(QStringLiteral("\nIcon=")));

    // The program becomes the type's default, and the desktop's database
    // of types knows the extension.
    QFile apps(dorvik::mimeAppsFile());
    ASSERT_TRUE(apps.open(QIODevice::ReadOnly));
    // The whole file can be compared, as the fresh home had no such list before the call.
    EXPECT_EQ(QString::fromUtf8(apps.readAll()),
              "[Default Applications]\n" + dorvik::xyMimeType + "=zelm-curvano.desktop\n");
    // This file is made by update-mime-database and not by the test or the exports directly, so
    // the check needs that tool on the machine.
    QFile globs(home_.path() + "/.local/share/mime/globs2");
    ASSERT_TRUE(globs.open(QIODevice::ReadOnly)) << "update-mime-database (shared-mime-info) did not run";
    EXPECT_TRUE(globs.readAll().contains((dorvik::xyMimeType + ":*.xy").toUtf8()));

    // With 0 going in, the call succeeds as before but leaves stage at 0 instead of 255.
    stage = 0;
    EXPECT_EQ(associationdesfichiers1(&stage), 1);
    EXPECT_EQ(stage, 0);
}

TEST_F(FreshUser, AssociationReportsTheLastStageDoneWhenItFails) {
    // A file where the folder of the MIME packages must go.
    QDir().mkpath(home_.path() + "/.local/share/mime");
    // A regular file with the name of the needed folder makes the folder impossible to create, so
    // the association fails at its beginning.
    QFile block(home_.path() + "/.local/share/mime/packages");
    ASSERT_TRUE(block.open(QIODevice::WriteOnly));
    block.close();
    // With stage 0 the failure is told by the result alone; the message box is scripted only for
    // the second call, which passes 1.
    int16_t quiet = 0;
    EXPECT_EQ(associationdesfichiers1(&quiet), 0);

    rt::Script<rt::MessageRequest, int16_t> box(rt::messageSeam());
    box.expect(QStringLiteral("error at stage : "), rt::btnOK);
    int16_t stage = 1;
    EXPECT_EQ(associationdesfichiers1(&stage), 0);
    // No stage was finished before the failure, so the last one done is 0.
    EXPECT_EQ(stage, 0);
}

TEST(Association, DefaultApplicationKeepsTheRestOfTheList) {
    const QString t = dorvik::xyMimeType;
    const QString e = t + "=zelm-curvano.desktop";
    // The cases in turn: an empty list gets the section; a list without it gets the section at the
    // end after a blank line; an existing section gets the entry after its last line, before the
    // blank one; an older entry for the type is replaced in place and the missing final newline
    // added; an entry for the type in another section is left alone.
    const struct {
        QString before, after;
    } cases[] = {
        {"", "[Default Applications]\n" + e + "\n"},
        {"[Added Associations]\ntext/plain=ed.desktop;\n",
         "[Added Associations]\ntext/plain=ed.desktop;\n\n[Default Applications]\n" + e + "\n"},
        {"[Default Applications]\ntext/plain=ed.desktop\n\n[Added Associations]\ntext/plain=vi.desktop;\n",
         "[Default Applications]\ntext/plain=ed.desktop\n" + e +
             "\n\n[Added Associations]\ntext/plain=vi.desktop;\n"},
        {"[Default Applications]\n" + t + "=other.desktop\ntext/plain=ed.desktop",
         "[Default Applications]\n" + e + "\ntext/plain=ed.desktop\n"},
        {"[Added Associations]\n" + t + "=other.desktop;\n[Default Applications]\n",
         "[Added Associations]\n" + t + "=other.desktop;\n[Default Applications]\n" + e + "\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dorvik::withDefaultApplication(c.before, t, "zelm-curvano.desktop"), c.after)
            << c.before.toStdString();
}

TEST(Association, ExecArgumentIsQuotedAndEscaped) {
    struct Case {
        const char* path;
        const char* want;
    };
    // A quote, dollar sign or backtick inside the path gets two backslashes in the file, because a
    // desktop entry is unescaped twice: once as a string value, once as a quoted argument. A
    // percent sign is doubled, as a single one would begin a field code such as %f. Spaces need
    // only the surrounding quotes.
    for (auto c : {Case{"/usr/bin/zelmcurvano", "\"/usr/bin/zelmcurvano\""},
                   Case{"/opt/my app/zelm", "\"/opt/my app/zelm\""},
                   Case{"/a\"b/$x`y", "\"/a\\\\\"b/\\\\$x\\\\`y\""}, Case{"/p%20q", "\"/p%%20q\""}})
        EXPECT_EQ(dorvik::desktopExecArg(QString::fromUtf8(c.path)), QString::fromUtf8(c.want)) << c.path;
}

} // namespace
