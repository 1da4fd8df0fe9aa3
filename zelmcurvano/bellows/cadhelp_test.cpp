// The short help of the line-to-CAD tool, printed on the graph window.
#include "zelmcurvano/bellows/filedialogs.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/testsupport/scalestest.h"

namespace {

class HelpScreen : public scalestest::DrawTest {
  protected:
    output::WindowProvider kept;
    HelpScreen() {
        kept = output::setWindowProvider({
            [this](int16_t w, int16_t) -> forms::Form* { return w == 1 ? graphform.get() : nullptr; },
            [this](int16_t w, int16_t k, int16_t) -> forms::PictureBox* {
                return w == 1 && k == 1 ? graphpic : nullptr;
            },
        });
    }
    ~HelpScreen() override { output::setWindowProvider(kept); }
};

TEST_F(HelpScreen, FrenchOnlyForF) {
    for (const char* lang : {"F", "A", "U"}) {
        core::state().lang = QLatin1String(lang);
        screen.reset();
        bellows::cadhelp();
        QStringList t = texts(screen);
        t.removeAll(QString());
        ASSERT_EQ(t.size(), 7) << lang;
        if (QLatin1String(lang) == QLatin1String("F")) {
            EXPECT_EQ(t[0], QStringLiteral("Vous devrez fournir 2 points par ligne et entrer les abscises et "
                                           "ordonnées de ces points"));
            EXPECT_EQ(t[6], QStringLiteral("Pour plus d'informations, consulter l'asistance technique."));
        } else {
            EXPECT_EQ(t[0],
                      QStringLiteral("You will have to input two points per line and input the coordinates "
                                     "of these points"))
                << lang;
            EXPECT_EQ(t[3],
                      QStringLiteral("For instance 0%= 1° point of the line, 100%= 2° point of the line."));
            EXPECT_EQ(t[5], QStringLiteral("For this sake an input file having sections is necessary ."));
        }
    }
}

// On a picture narrower than the longest line, each line goes on at a blank
// on the lines below: every word is printed, none past the picture's edge.
TEST_F(HelpScreen, LinesWiderThanThePictureGoOnBelow) {
    core::state().lang = QStringLiteral("F");
    screen.setSize(QSizeF(3000, 7200));
    screen.reset();
    bellows::cadhelp();
    const float room = output::drz_getscalewidth(11, 0);
    QStringList printed;
    for (const QString& l : screen.lines()) {
        if (!l.startsWith(QStringLiteral("text "))) continue;
        const QString t = l.section(QLatin1Char('"'), 1, -2);
        const double left = l.section(QLatin1Char(' '), 1, 1).section(QLatin1Char(','), 0, 0).toDouble();
        EXPECT_LE(left + screen.textSize(t).width(), room + 1) << t.toStdString();
        if (!t.isEmpty()) printed << t;
    }
    const QString all = printed.join(QLatin1Char(' '));
    EXPECT_TRUE(
        all.contains(QStringLiteral("en pourcentage de distance à partir du point d'origine des lignes "
                                    "connectées Par exemple")))
        << all.toStdString();
    EXPECT_GT(printed.size(), 7);
}

} // namespace

namespace {

// A list longer than the room below the help goes in columns, and on a
// picture too short even for that it starts at the top: every line is
// printed whole inside the picture.
TEST_F(HelpScreen, ALongListGoesInColumnsInsideThePicture) {
    core::state().lang = QStringLiteral("F");
    QStringList equations;
    for (int i = 1; i <= 26; ++i)
        equations << QStringLiteral("equation %1 : y=-16,82989* x + -380,5216").arg(i);
    for (const double height : {7200.0, 3000.0}) {
        screen.setSize(QSizeF(9480, height));
        screen.reset();
        bellows::cadhelp();
        const qsizetype help = screen.lines().size();
        bellows::printfitting(equations);
        const float width = output::drz_getscalewidth(11, 0);
        // What shows: the lines after the picture was last cleared.
        QStringList shown = screen.lines();
        for (qsizetype i = shown.size() - 1; i >= 0; --i)
            if (shown[i].startsWith(QStringLiteral("clear"))) {
                // Cleared by the list itself only when the help leaves it no room.
                EXPECT_EQ(i >= help, height < 5000) << height;
                shown = shown.mid(i + 1);
                break;
            }
        QStringList printed;
        for (const QString& l : shown) {
            if (!l.startsWith(QStringLiteral("text "))) continue;
            const QString t = l.section(QLatin1Char('"'), 1, -2);
            const QString at = l.section(QLatin1Char(' '), 1, 1);
            const double left = at.section(QLatin1Char(','), 0, 0).toDouble();
            const double top = at.section(QLatin1Char(','), 1, 1).toDouble();
            EXPECT_LE(left + screen.textSize(t).width(), width + 1) << t.toStdString();
            EXPECT_LE(top + screen.textSize(t).height(), height + 1) << height << " " << t.toStdString();
            if (t.startsWith(QStringLiteral("equation"))) printed << t;
        }
        EXPECT_EQ(printed.size(), 26) << height;
    }
}

} // namespace
