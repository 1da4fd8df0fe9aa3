// "progajout" on a data file of a few bytes: the chooser asks whether to
// go on with the empty file, the command goes straight to new curves,
// asks the abscissa kind and a graph title per curve, and the save writes
// a whole set that opens again.
#include "session.h"

#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/testsupport/xybuilder.h"

namespace e2e {
namespace {

using namespace testsupport;

class EmptyAdd : public Session {};

TEST_F(EmptyAdd, ASetCreatedEmptyGetsItsCurvesThroughTheNewFileRoad) {
    const QString path = writefile(data, QStringLiteral("neuf.xy"), "abc");
    files = {path};
    press(344, rt::btnOK);     // the files this command reads
    press(423, rt::btnYes);    // go on with the empty file
    press(23, rt::btnNo);      // no safety copy
    say(QString(), QString()); // the introduction
    say(msg(669), QStringLiteral("2"));
    say(msg(141), QStringLiteral("n"));
    // Curve 1 of three points, curve 2 of two; the title is asked with each
    // curve, and the last answer stays.
    const char* typed[][2] = {{"1", "10"}, {"2", "20"}, {"3", "15"}, {"5", "1"}, {"6", "2"}};
    for (int k = 0; k < 5; ++k) {
        if (k == 2) say(msg(672), QStringLiteral("y"));
        say(msg(34), QString::fromLatin1(typed[k][0]));
        say(msg(35), QString::fromLatin1(typed[k][1]));
        if (k == 2 || k == 4) {
            say(msg(672), QStringLiteral("n"));
            say(msg(676), k == 2 ? QStringLiteral("neuve") : QStringLiteral("autre"));
            say(msg(133), k == 2 ? QStringLiteral("Premier titre") : QStringLiteral("Nouvelle serie"));
        }
    }
    press(760, rt::btnNo); // no checker
    mainwin::dispatch(QStringLiteral("progajout"));
    EXPECT_TRUE(console.empty() && boxes.empty() && files.empty() && unexpected.empty())
        << transcript.join(QLatin1Char('\n')).toStdString();
    core::savedataset();
    rt::fileCloseAll();

    XyLayout l = newsetlayout("Nouvelle serie");
    XyCurve c;
    c.name = "neuve";
    c.x = {1, 2, 3};
    c.y = {10, 20, 15};
    l.curves.push_back(c);
    c.name = "autre";
    c.x = {5, 6};
    c.y = {1, 2};
    l.curves.push_back(c);
    for (int k = 0; k < 25; ++k) l.comments.push_back(QByteArray());
    QByteArray want = buildxy(l);
    want[10] = 'N'; // the abscissa kind as answered, upper-cased
    EXPECT_EQ(readbytes(path).toHex().toStdString(), want.toHex().toStdString());

    // It opens as an existing set, without a question.
    auto& s = core::state();
    s.curfile = s.curfolder = s.chosenpath = path;
    s.titlefile = QFileInfo(path).fileName();
    s.curfilename = QFileInfo(path).completeBaseName();
    s.lockdeclined = QStringLiteral("n");
    core::openregroup();
    EXPECT_EQ(s.openresult, QStringLiteral("o"));
    EXPECT_EQ(s.nbcourbes, 2);
}

} // namespace
} // namespace e2e
