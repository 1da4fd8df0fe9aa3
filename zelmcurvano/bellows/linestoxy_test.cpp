// The lines kept as a data set, through the real save dialog, parameter
// questions and save, compared byte for byte with sets the test builder
// makes from the same points.
#define ZELM_DEMO_DIR ""
#include "tests/session.h"

#include "runtime/vbstr.h"
#include "zelmcurvano/bellows/linestoxy.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/settings.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QDir>

namespace {

using testsupport::XyCurve;

// Drives linestoxy with scripted answers in place of a user: files feeds the save dialog, prompts
// the typed questions. The constructor creates xy_files and makes it the current folder, which
// linestoxy then reads through getdir(0).
class LinesToXy : public e2e::Session {
  protected:
    // Answers are taken from the front, so a test pushes them in the order the questions come.
    std::deque<QString> prompts;
    QString root = data + QStringLiteral("/work");
    QString setpath = root + QStringLiteral("/xy_files/result.xy");

    LinesToXy() {
        QDir().mkpath(root + QStringLiteral("/xy_files"));
        rt::promptSeam().set([this](const rt::PromptRequest& r) {
            transcript << QStringLiteral("prompt: ") + e2e::oneline(r.prompt);
            // A question with no answer left is noted and cancelled; run() then fails and prints
            // it with the transcript.
            if (prompts.empty()) {
                unexpected << QStringLiteral("prompt: ") + r.prompt;
                return rt::PromptReply::cancel();
            }
            const QString a = prompts.front();
            prompts.pop_front();
            return rt::PromptReply::answer(a);
        });
        core::savedir(root + QStringLiteral("/xy_files"), 0);
    }
    // The handler captures this, so it must be taken out before the fixture is gone.
    ~LinesToXy() override { rt::promptSeam().set({}); }
    void graphparams() {
        for (const char* a : {"5", "5", "80", "25", "gen"}) prompts.push_back(QString::fromLatin1(a));
    }
    void run() {
        QString name = QStringLiteral("output");
        bellows::linestoxy(QStringLiteral("n"), 0, 0, 0, name);
        EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join("\n").toStdString() << "\n--\n"
                                          << transcript.join("\n").toStdString();
        // A leftover answer means that fewer questions came than the test scripted.
        EXPECT_TRUE(prompts.empty());
    }
    static XyCurve curve(const char* name, const std::vector<double>& x, const std::vector<double>& y) {
        XyCurve c;
        c.name = name;
        c.x = x;
        c.y = y;
        return c;
    }
};

TEST_F(LinesToXy, ColourGroupsBecomeCurves) {
    auto& s = bellows::state();
    s.linesource = "adoc";
    s.nbgroups = 3;
    s.groupnames = {QString(), "red", "blue", "green"};
    // Slot 0 is a filler, as groups count from 1. Blue has no points but still gets its curve, so
    // the set holds three curves, not two.
    s.grouppts = {0, 4, 0, 2};
    s.groupx = {{}, {0, 1, 2, 3, 4.1f}, {0}, {0, 10, 11}};
    s.groupy = {{}, {0, 5, 6, 7, 8.3f}, {0}, {0, -1, -2}};
    // The open set's census must not be used for the groups.
    core::state().nbcourbes = 7;
    files.push_back(setpath);
    graphparams();
    say(e2e::msg(164), "");
    run();
    auto want = testsupport::newsetlayout("gen");
    // The points pass through float, so the file holds 4.1f widened to double; a plain 4.1 would
    // differ in its bytes.
    want.curves = {curve("red", {1, 2, 3, double(4.1f)}, {5, 6, 7, double(8.3f)}), curve("blue", {}, {}),
                   curve("green", {10, 11}, {-1, -2})};
    EXPECT_EQ(testsupport::readbytes(setpath), testsupport::buildxy(want));
    EXPECT_EQ(core::state().curfilename, "result");
    EXPECT_EQ(core::getdir(0), root + QStringLiteral("/xy_files"));
}

TEST_F(LinesToXy, GcodePointsBecomeOneCurve) {
    auto& s = bellows::state();
    s.linesource = "dxf";
    // A count other than 0 sends linestoxy to xygroupwrite, whose dxf branch takes gcodecount
    // points and the name in slot 1.
    s.nbgroups = 1;
    s.groupnames = {QString(), "gcode"};
    s.gcodex = {0, 1, 2, 3, 4, 5};
    s.gcodey = {0, 2, 4, 6, 8, 10.5f};
    s.gcodecount = 5;
    // The suffix test ignores case, so .XY stays and no second .xy is added; cutting three
    // characters from the file name leaves result.
    files.push_back(root + QStringLiteral("/xy_files/result.XY"));
    graphparams();
    say(e2e::msg(164), "");
    run();
    auto want = testsupport::newsetlayout("gen");
    want.curves = {curve("gcode", {1, 2, 3, 4, 5}, {2, 4, 6, 8, 10.5})};
    EXPECT_EQ(testsupport::readbytes(root + QStringLiteral("/xy_files/result.XY")),
              testsupport::buildxy(want));
    EXPECT_EQ(core::state().curfilename, "result");
}

TEST_F(LinesToXy, CancelledDialogOpensNoFile) {
    auto& s = bellows::state();
    s.linesource = "adoc";
    s.nbgroups = 1;
    // An empty path plays the cancelled dialog: linestoxy returns before it opens a set, yet the
    // command counter has moved.
    files.push_back(QString());
    press(9, rt::btnNo);
    const int before = core::state().cmdcount;
    run();
    EXPECT_GT(core::state().cmdcount, before);
    EXPECT_EQ(QDir(root + QStringLiteral("/xy_files")).entryList(QDir::Files), QStringList{});
}

} // namespace
