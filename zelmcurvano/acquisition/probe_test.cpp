#include "zelmcurvano/acquisition/probe.h"

#include "runtime/paths.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace acquisition {
namespace {

using Boxes = rt::Script<rt::MessageRequest, int16_t>;

// A user with a fresh configuration folder: nothing registered.
class Probe : public testsupport::StateTest {
  protected:
    QTemporaryDir home;
    QByteArray savedhome = qgetenv("XDG_CONFIG_HOME");
    RunProgram savedrun = runprogramhook();
    Probe() {
        model::reset();
        core::state().abortflag = "N";
        core::state().lang = "A";
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        core::trelvanrelease();
    }
    ~Probe() override {
        core::trelvanrelease();
        runprogramhook() = savedrun;
        qputenv("XDG_CONFIG_HOME", savedhome);
    }
    static QString m(int16_t n) { return core::msg(n).left(25); }
};

TEST_F(Probe, RegistersWithTheRealProgramOnceThenAsksNothing) {
    QStringList ran;
    runprogramhook() = [&](const QString& program, const QStringList& args) {
        ran << program << args;
        return savedrun(program, args);
    };
    {
        Boxes b(rt::messageSeam(), {{m(1074), rt::btnYes}});
        trelvanprobe();
        EXPECT_TRUE(b.asked()[0].contains(m(698)));
        // The hint highlighted by the box, its colour not written out.
        EXPECT_TRUE(b.asked()[0].contains(QChar(179) + QStringLiteral(" (If you choose yes")));
        EXPECT_FALSE(b.asked()[0].contains(QStringLiteral("16711680")));
    }
    EXPECT_TRUE(core::trelvanexists());
    EXPECT_NE(core::state().abortflag, "O");
    // No shell: the program and the library as separate arguments.
    EXPECT_EQ(ran,
              (QStringList{rt::programDir() + "/pivrelaa-register", rt::programDir() + "/libpivrelaa.so"}));
    // A second start finds the component registered.
    core::trelvanrelease();
    ran.clear();
    Boxes none(rt::messageSeam());
    trelvanprobe();
    EXPECT_TRUE(core::trelvanexists());
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(Probe, OutcomesOfTheQuestion) {
    struct Case {
        const char* what;
        std::vector<int16_t> answers; // to the registration question
        QString tool;                 // what the program run reports (empty: success)
        const char* lastbox;          // message expected after the questions
        bool abort;
    } cases[] = {
        {"no", {rt::btnNo}, "", nullptr, false},
        {"tool fails", {rt::btnYes}, "cannot load: no such library", "1076", true},
        {"registered nothing twice", {rt::btnYes, rt::btnYes}, "", "1324", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        core::state().abortflag = "N";
        int runs = 0;
        runprogramhook() = [&](const QString&, const QStringList&) {
            ++runs;
            return k.tool;
        };
        Boxes b(rt::messageSeam());
        for (int16_t a : k.answers) b.expect(m(1074), a);
        if (k.lastbox) b.expect(m(int16_t(QByteArray(k.lastbox).toInt())), 1);
        trelvanprobe();
        EXPECT_EQ(core::state().abortflag == "O", k.abort);
        EXPECT_EQ(runs, k.answers[0] == rt::btnYes ? int(k.answers.size()) : 0);
        EXPECT_FALSE(core::trelvanexists());
        if (!k.tool.isEmpty()) { EXPECT_TRUE(b.asked().last().contains(k.tool)) << "the reason is shown"; }
    }
}

TEST_F(Probe, AMissingRegistrationProgramIsReported) {
    QTemporaryDir empty;
    setregisterfolder(empty.path());
    int runs = 0;
    runprogramhook() = [&](const QString&, const QStringList&) { return ++runs, QString(); };
    Boxes b(rt::messageSeam(), {{m(1076), 1}});
    trelvanprobe();
    setregisterfolder(QString());
    EXPECT_EQ(core::state().abortflag, "O");
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(b.asked()[0].contains(empty.path() + "/pivrelaa-register"));
}

} // namespace
} // namespace acquisition
