// The folder parameter listing "paramfile": the listing file byte for byte,
// the screen lines with their tab rule, and one file per listed folder.
#include "zelmcurvano/listedit/LISTZ.h"

#include "zelmcurvano/core/state.h"
#include "zelmcurvano/testsupport/listfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace listedit {
namespace {

class ParamFile : public ListSession {

  protected:
    QString conversation() const { return transcript.join(QLatin1Char('\n')); }
    ParamFile() {
        core::state().lang = QStringLiteral("F");
        paramfolders().clear();
    }
    // A curve set of the given curve count and title (the stored 50 bytes).
    static QByteArray set(int16_t curves, const QByteArray& title) {
        const QByteArray b = buildxy(makelayout(curves, 2));
        return patched(b, 27, title.leftJustified(50, ' '));
    }
    QString folder(const QString& name) {
        const QString d = data + '/' + name;
        QDir().mkpath(d);
        return d;
    }
    void list(const QString& chosen) {
        files.push_back(chosen);
        core::state().abortflag = QStringLiteral("N");
        mainwin::dispatch(QStringLiteral("paramfile"));
        rt::fileCloseAll();
    }
    // The listing file without its date lines, and how many date lines.
    static QStringList listed(const QString& dir, int* dates = nullptr) {
        const QString text = QString::fromLatin1(testsupport::readbytes(dir + "/paramfiles.txt"));
        QStringList out;
        int n = 0;
        static const QRegularExpression date(
            QStringLiteral("^\\d\\d/\\d\\d/\\d{4},\\d\\d:\\d\\d:\\d\\d\r?$"));
        for (QString l : text.split('\n', Qt::SkipEmptyParts)) {
            if (l.endsWith('\r')) l.chop(1);
            if (date.match(l).hasMatch())
                ++n;
            else
                out << l;
        }
        if (dates) *dates = n;
        return out;
    }
};

TEST_F(ParamFile, ListsEveryCurveSetOfTheFolder) {
    const QString d = folder("un");
    testsupport::writefile(d, "a.xy", set(3, "Vingt-quatre caracteres"));
    testsupport::writefile(d, "b.xy", set(2, "Vingt-cinq caracteres oui")); // 25 characters
    testsupport::writefile(d, "COPIE.XY.bak", set(1, "copie"));
    testsupport::writefile(d, "Majuscule.XY", set(4, "Vingt-quatre caracteres.")); // 24 characters
    testsupport::writefile(d, "abime.xy", QByteArray("short"));
    testsupport::writefile(d, "un nom de fichier trop long.xy", set(7, "long"));
    testsupport::writefile(d, "notes.txt", "not a set");
    const int16_t keepro = core::state().readonlyfile;
    list(d + "/a.xy");

    const QString tab = QStringLiteral("\t");
    const QString t50 = QString(50, ' ');
    auto fileline = [&](const QString& name, const QString& title, int n) {
        return QStringLiteral("----- ") + name.leftJustified(20, ' ') + tab +
               (n ? title.leftJustified(50, ' ') : QString()) + tab + QString::number(n);
    };
    const QStringList want{
        fileline("a.xy", "Vingt-quatre caracteres", 3),
        fileline("abime.xy", QString(), 0),
        fileline("b.xy", "Vingt-cinq caracteres oui", 2),
        fileline("copie.xy.bak", "copie", 1),
        fileline("majuscule.xy", "Vingt-quatre caracteres.", 4),
        fileline("un nom de fichier trop long.xy", "long", 7),
    };
    int dates = 0;
    EXPECT_EQ(listed(d, &dates).join(QLatin1Char('|')).toStdString(),
              want.join(QLatin1Char('|')).toStdString());
    EXPECT_EQ(dates, 1);
    EXPECT_EQ(core::state().readonlyfile, keepro);

    const QString shown = drawn();
    auto screenline = [&](const QString& name, const QString& title, const char* tabs, int n) {
        return '"' + QStringLiteral("----- ") + name.leftJustified(20, ' ') + tab +
               title.leftJustified(60, ' ') + QLatin1String(tabs) + QString::number(n) + '"';
    };
    EXPECT_TRUE(shown.contains(screenline("majuscule.xy", "Vingt-quatre caracteres.", "\t\t\t", 4)))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(screenline("b.xy", "Vingt-cinq caracteres oui", "\t\t", 2)))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(screenline("abime.xy", QString(), "\t\t\t", 0)));
    EXPECT_TRUE(shown.contains(QStringLiteral("listage de : ") + d + '/')) << shown.toStdString();
    EXPECT_TRUE(conversation().contains(QStringLiteral("fin du listage des param")))
        << conversation().toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("notes.txt")));
    // The chosen set only named the folder: it is not left open, counted or unpacked.
    EXPECT_TRUE(core::state().curfile.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(d + "/a0"));
    EXPECT_EQ(QDir(d).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(ParamFile, EachFolderGetsItsOwnFile) {
    const QString d1 = folder("un"), d2 = folder("deux");
    testsupport::writefile(d1, "a.xy", set(1, "premier"));
    testsupport::writefile(d2, "b.xy", set(2, "second"));
    list(d1 + "/a.xy");
    list(d2 + "/b.xy");
    list(d1 + "/a.xy");
    int dates1 = 0, dates2 = 0;
    const QStringList one = listed(d1, &dates1), two = listed(d2, &dates2);
    ASSERT_EQ(one.size(), 2);
    EXPECT_TRUE(one[0].startsWith(QStringLiteral("----- a.xy")));
    EXPECT_EQ(one[0], one[1]);
    EXPECT_EQ(dates1, 2); // listed twice in this run: appended
    ASSERT_EQ(two.size(), 1);
    EXPECT_TRUE(two[0].startsWith(QStringLiteral("----- b.xy")));
    EXPECT_EQ(dates2, 1);
}

} // namespace
} // namespace listedit
