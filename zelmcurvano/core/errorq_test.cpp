#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/eventreport.h"

#include "runtime/eventguard.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using core::ErrForm;
using Box = rt::Script<rt::MessageRequest, int16_t>;

namespace {

struct ErrorQuestion : testsupport::StateTest {
    QTemporaryDir dir;
    void SetUp() override {
        model::reset();
        core::state().lang = QStringLiteral("F");
    }
    void TearDown() override { rt::fileCloseAll(); }
    // Opens a file under number 3 so that the recovery's close-all shows.
    void openOne() { rt::fileOpen(3, dir.filePath(QStringLiteral("w.txt")), rt::OpenMode::Output); }
};

struct FormCase {
    ErrForm form;
    const char* text; // the whole question for "File not found" in French
    std::array<int16_t, 4> style;
    int countAfterNo;
};

const FormCase formCases[] = {
    {ErrForm::Retry, "Fichier introuvable . Tentative de reprise ?", {101, 97, 97, 98}, 2},
    {ErrForm::Continue, "Fichier introuvable ;  Voulez-vous continuer ?", {101, 97, 97, 98}, 1},
    {ErrForm::Unexpected,
     "Fichier introuvable. erreur imprévue, voulez-vous tenter de poursuivre l'exécution du programme ?",
     {101, 98, 97, 98},
     2},
};

} // namespace

TEST_F(ErrorQuestion, YesGoesOnWithTheStepAfterTheFailingOne) {
    for (const FormCase& c : formCases) {
        SCOPED_TRACE(c.text);
        Box box(rt::messageSeam(), {{QString(), rt::btnYes}});
        std::vector<int> ran;
        const bool done =
            core::runsteps(c.form, {[&] { ran.push_back(1); }, [&] { rt::raise(rt::errFileNotFound); },
                                    [&] { ran.push_back(3); }});
        EXPECT_TRUE(done);
        EXPECT_EQ(ran, (std::vector<int>{1, 3}));
        ASSERT_EQ(box.requests().size(), 1u);
        const rt::MessageRequest& r = box.requests().front();
        EXPECT_EQ(r.text, QString::fromUtf8(c.text));
        EXPECT_EQ(r.title, QStringLiteral("message d'erreur"));
        EXPECT_EQ(r.style, c.style);
        EXPECT_TRUE(r.wantAnswer);
        EXPECT_EQ(core::state().cmdcount, 0);
        EXPECT_NE(core::state().abortflag, QStringLiteral("O"));
    }
}

TEST_F(ErrorQuestion, YesIsAskedAgainForEachFailingStep) {
    Box box(rt::messageSeam(),
            {{QString(), rt::btnYes}, {QString::fromUtf8("Division par zéro"), rt::btnYes}});
    int last = 0;
    EXPECT_TRUE(core::runsteps(ErrForm::Retry, {[] { rt::raise(rt::errFileNotFound); },
                                                [] { rt::raise(rt::errDivByZero); }, [&] { last = 3; }}));
    EXPECT_EQ(last, 3);
}

TEST_F(ErrorQuestion, NoAbandonsCountsAndEndsTheModule) {
    for (const FormCase& c : formCases) {
        SCOPED_TRACE(c.text);
        model::reset();
        core::state().chainflag = QStringLiteral("o");
        openOne();
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        Box box(rt::messageSeam(), {{QString(), rt::btnNo}});
        bool after = false;
        const bool done =
            core::runsteps(c.form, {[] { rt::raise(rt::errFileNotFound); }, [&] { after = true; }});
        EXPECT_FALSE(done);
        EXPECT_FALSE(after);
        EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
        EXPECT_EQ(core::state().cmdcount, c.countAfterNo);
        EXPECT_TRUE(core::state().chainflag.isEmpty());
        EXPECT_FALSE(rt::fileIsOpen(3));
        if (c.form == ErrForm::Unexpected) { EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr); }
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    }
}

TEST_F(ErrorQuestion, EnglishTexts) {
    core::state().lang = QStringLiteral("A");
    Box box(rt::messageSeam(), {{QString(), rt::btnYes}});
    core::runsteps(ErrForm::Retry, {[] { rt::raise(rt::errOverflow); }});
    EXPECT_EQ(box.requests().front().text, QStringLiteral("Overflow . Attempt to resume ?"));
    EXPECT_EQ(box.requests().front().title, QStringLiteral("error message"));
}

TEST_F(ErrorQuestion, LocationTextOnlyWithTheDebugSwitch) {
    core::State& s = core::state();
    s.procname = QStringLiteral("prog1a");
    s.subprocname = QStringLiteral("echelley");
    s.leafprocname = QStringLiteral("popen");
    core::seterrwhere();
    EXPECT_TRUE(s.errwhere.isEmpty());
    s.debugswitch = true;
    core::seterrwhere();
    EXPECT_EQ(s.errwhere,
              QString::fromUtf8(", ligne :0, module :prog1a, sous-module :echelley, procédure :popen"));
    Box box(rt::messageSeam(), {{QString(), rt::btnYes}});
    core::runsteps(ErrForm::Continue, {[] { rt::raise(rt::errFileNotFound); }});
    EXPECT_TRUE(box.requests().front().text.startsWith(
        QStringLiteral("Fichier introuvable, ligne :0, module :prog1a")));
}

// The generic runner: only run-time errors are questions; anything else, and
// a failure of the question itself, goes on to the caller.
TEST(StepRunner, OtherFailuresReachTheCaller) {
    int asked = 0;
    auto yes = [&](const rt::Error&) {
        ++asked;
        return true;
    };
    EXPECT_THROW(rt::runSteps({[] { throw std::logic_error("bug"); }}, yes), std::logic_error);
    EXPECT_EQ(asked, 0);
    auto failing = [](const rt::Error&) -> bool { rt::raise(rt::errObjectRequired); };
    try {
        rt::runSteps({[] { rt::raise(rt::errFileNotFound); }}, failing);
        FAIL() << "the question's error was swallowed";
    } catch (const rt::Error& e) { EXPECT_EQ(e.number(), rt::errObjectRequired); }
    std::vector<rt::Step> body{[] {}, [] { rt::raise(rt::errOverflow); }};
    EXPECT_TRUE(rt::runSteps(body, yes));
    EXPECT_EQ(asked, 1);
}

// A failure in an event handler (here a timer's) never reaches Qt: the
// application object hands it to the error report, which asks the retry
// question; No abandons the command and ends its chain. Handlers after it
// still run.
TEST_F(ErrorQuestion, EventHandlerFailureGoesToTheReportNotToQt) {
    rt::eventFailureHook() = &core::eventfailure;
    struct Unset {
        ~Unset() { rt::eventFailureHook() = nullptr; }
    } unset;
    struct Case {
        std::function<void()> fail;
        const char* question;
    };
    const Case cases[] = {
        {[] { rt::raise(rt::errTypeMismatch); }, "Type incompatible . Tentative de reprise ?"},
        {[] { throw std::runtime_error("lost"); }, "lost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        core::state().chainflag = QStringLiteral("o");
        core::state().abortflag.clear();
        Box box(rt::messageSeam(), {{QString(), rt::btnNo}});
        bool after = false;
        QTimer::singleShot(0, [&] { c.fail(); });
        QTimer::singleShot(0, [&] { after = true; });
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_TRUE(after);
        ASSERT_EQ(box.requests().size(), 1u);
        EXPECT_TRUE(box.requests().front().text.contains(QString::fromUtf8(c.question)))
            << box.requests().front().text.toStdString();
        EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
        EXPECT_TRUE(core::state().chainflag.isEmpty());
    }
}
