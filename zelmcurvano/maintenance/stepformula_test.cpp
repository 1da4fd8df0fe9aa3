// The step formula: its display text, its evaluation checked against awk,
// the guards with their warnings, and the dialogue's refusals.
#include "zelmcurvano/maintenance/stepformula.h"

#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/maintenance/state.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace maintenance;

namespace {

using Box = rt::Script<rt::MessageRequest, int16_t>;
using Prompt = rt::Script<rt::PromptRequest, rt::PromptReply>;

using core::msg;

// What awk computes for an expression, to 17 significant digits.
double awk(const QString& expr) {
    QProcess p;
    // awk prints with the locale's decimal mark, and toDouble reads the point.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("awk"),
            {QStringLiteral("BEGIN { printf \"%.17g\", ") + expr + QStringLiteral(" }")});
    EXPECT_TRUE(p.waitForFinished(5000));
    return QString::fromLatin1(p.readAllStandardOutput()).toDouble();
}

// A single constant as awk must read it: its exact decimal value.
QString exact(float c) {
    return QString::number(double(c), 'g', 17);
}

FormulaStep constop(int16_t op, float c) {
    FormulaStep s;
    s.stepkind = 1;
    s.opcode = op;
    s.withconst = true;
    s.constvalue = c;
    return s;
}
FormulaStep fnop(int16_t op, int16_t fn, const char* var) {
    FormulaStep s;
    s.stepkind = 1;
    s.opcode = op;
    s.operandfn = fn;
    s.operandvar = QString::fromLatin1(var);
    return s;
}
FormulaStep fnstep(int16_t fn) {
    FormulaStep s;
    s.stepkind = 2;
    s.stepfn = fn;
    return s;
}

class Formula : public testsupport::StateTest {
  protected:
    Formula() {
        model::reset();
        core::state().lang = QStringLiteral("F");
        maintenance::state().opnames = {"",         "addition",  "soustraction", "multiplication",
                                        "division", "puissance", "égalité"};
    }
    static bool eval(std::vector<FormulaStep> steps, double& v, double x = 0, double y = 0) {
        bool cancelled = false;
        StepFormula f;
        f.steps = std::move(steps);
        return evaluateformula(f, v, x, y, 1, cancelled);
    }
};

} // namespace

TEST_F(Formula, PowersOfNegativeValuesAgreeWithAwk) {
    struct Case {
        double v;
        float c;
        QString awkexpr; // in terms of c as awk reads it
        double printed;  // the figure as the user reads it
    };
    const Case cases[] = {
        {-8, 0.3333333f, QStringLiteral("-(8 ^ C)"), -1.99999992},
        {-4, 1.4f, QStringLiteral("-(4 ^ C)"), -6.9644043},
        {-4, 2.5f, QStringLiteral("4 ^ C"), 32},
        {-4, 1.5f, QStringLiteral("4 ^ C"), 8},
        {-2, -2.0f, QStringLiteral("(-2) ^ C"), 0.25},
        {-3, 3.0f, QStringLiteral("(-3) ^ C"), -27},
        {5, 0.5f, QStringLiteral("5 ^ C"), 2.2360680},
    };
    for (const Case& c : cases) {
        double v = c.v;
        ASSERT_TRUE(eval({constop(5, c.c)}, v)) << c.v << "^" << c.c;
        const double want = awk(QString(c.awkexpr).replace(QLatin1Char('C'), exact(c.c)));
        EXPECT_DOUBLE_EQ(v, want) << c.v << "^" << c.c;
        EXPECT_NEAR(v, c.printed, 5e-8) << c.v << "^" << c.c;
    }
    // An even root of a negative value is 0 with the constant-kind warning;
    // a whole exponent beyond the 16-bit range fails the point.
    {
        Box boxes(rt::messageSeam(), {{msg(485), 1}, {msg(971).left(30), rt::btnNo}});
        double v = -4;
        ASSERT_TRUE(eval({constop(5, 0.5f)}, v));
        EXPECT_EQ(v, 0);
    }
    double v = -2;
    EXPECT_FALSE(eval({constop(5, 40000.0f)}, v));
    EXPECT_EQ(v, -2);
}

TEST_F(Formula, StepsRunInOrderOnTheValueAsRead) {
    // x 2, y 3: ((v * 3) + sin(X)) * cos(Y), both operands from the values as read.
    double v = 5;
    ASSERT_TRUE(eval({constop(3, 3), fnop(1, 1, "X"), fnop(3, 2, "Y")}, v, 2, 3));
    const double want = awk(QStringLiteral("(5 * 3 + ") + exact(float(std::sin(2.0))) +
                            QStringLiteral(") * ") + exact(float(std::cos(3.0))));
    EXPECT_DOUBLE_EQ(v, want);
    // The operand's variable is taken in either case.
    for (const char* var : {"x", "X", "y", "Y"}) {
        v = 0;
        ASSERT_TRUE(eval({fnop(6, 8, var)}, v, 2, 3));
        EXPECT_EQ(v, (var[0] == 'x' || var[0] == 'X') ? 2 : 3) << var;
    }
    // Equality gives the constant; a function step works on the running value.
    v = 7;
    ASSERT_TRUE(eval({constop(6, 5)}, v));
    EXPECT_EQ(v, 5);
    v = 0.5;
    ASSERT_TRUE(eval({constop(3, 2), fnstep(7)}, v));
    EXPECT_DOUBLE_EQ(v, awk(QStringLiteral("atan2(1, 1)")));
    // An exponential beyond the double range fails the point.
    v = 1000;
    EXPECT_FALSE(eval({fnstep(6)}, v));
    EXPECT_EQ(v, 1000);
}

TEST_F(Formula, TheDisplayText) {
    StepFormula f;
    QString t = msg(878);
    t = steptext(t, constop(1, 2));
    EXPECT_EQ(t, QStringLiteral("(x ou y)  +  2"));
    EXPECT_EQ(steptext(steptext(msg(878), constop(3, 3)), fnstep(5)), QStringLiteral("Log((x ou y)  *  3)"));
    EXPECT_EQ(steptext(QStringLiteral("T"), fnop(2, 1, "x")), QStringLiteral("(T)  -  sin(X)"));
}

// tan and Log guards: 0 and a warning; Cancel in a function-kind warning is
// reported, Yes at the silence question stops the constant-kind ones.
TEST_F(Formula, GuardsWarnAndQuietzeroSilences) {
    {
        Box boxes(rt::messageSeam(), {{msg(485) + QStringLiteral("1"), rt::btnCancel}});
        double v = -1;
        bool cancelled = false;
        StepFormula f;
        f.steps = {fnstep(5), constop(1, 2)};
        ASSERT_TRUE(evaluateformula(f, v, 0, 0, 1, cancelled));
        EXPECT_TRUE(cancelled);
        EXPECT_EQ(v, 2); // Log(-1) is 0, then + 2
    }
    {
        // Log of an operand guards its own variable: Log(Y) with y = -1.
        Box boxes(rt::messageSeam(), {{msg(485), rt::btnOK}});
        double v = 10;
        ASSERT_TRUE(eval({fnop(1, 5, "Y")}, v, 3, -1));
        EXPECT_EQ(v, 10);
    }
    {
        Box boxes(rt::messageSeam(), {{msg(485), rt::btnOK}});
        double v = 10;
        ASSERT_TRUE(eval({fnop(4, 8, "X")}, v, 0, 0)); // divided by id(X) = 0
        EXPECT_EQ(v, 0);
    }
    {
        Box boxes(rt::messageSeam(), {{msg(485), rt::btnOK}, {msg(971).left(30), rt::btnYes}});
        double v = -9;
        ASSERT_TRUE(eval({constop(5, 0.5f)}, v));
        EXPECT_EQ(maintenance::state().quietzero, QStringLiteral("o"));
    }
    double v = -9; // silenced: no box at all
    ASSERT_TRUE(eval({constop(5, 0.5f)}, v));
    EXPECT_EQ(v, 0);
}

TEST_F(Formula, InverseOfAWholeNumber) {
    for (float c : {0.3333333f, 0.5f, -0.25f, 0.1428571f, 1.0f / 9}) EXPECT_TRUE(inverseofwhole(c)) << c;
    for (float c : {0.3f, 0.0f, 0.45f, 0.7f}) EXPECT_FALSE(inverseofwhole(c)) << c;
}

// The refusals of the dialogue, each with its message, then a formula that
// goes through: + 2 after an empty answer, operator 7, a divisor 0, a power
// by 0.3.
TEST_F(Formula, TheDialogueRefusesBadAnswers) {
    const QString title = msg(475) + QStringLiteral(" ; ") + msg(577) + QStringLiteral("2");
    Prompt prompts(rt::promptSeam());
    Box boxes(rt::messageSeam());
    prompts.expect(msg(474), rt::PromptReply::answer(QString()));
    boxes.expect(msg(97), rt::btnYes);
    prompts.expect(msg(474), rt::PromptReply::answer(QStringLiteral("1")));
    prompts.expect(msg(476), rt::PromptReply::answer(QStringLiteral("7")));
    boxes.expect(msg(337).left(30), rt::btnYes);
    prompts.expect(msg(476), rt::PromptReply::answer(QStringLiteral("4")));
    boxes.expect(msg(989) + QStringLiteral("division"), rt::btnYes);
    boxes.expect(msg(477), rt::btnYes);
    prompts.expect(msg(478), rt::PromptReply::answer(QStringLiteral("0")));
    boxes.expect(msg(479), rt::btnOK);
    prompts.expect(msg(476), rt::PromptReply::answer(QStringLiteral("5")));
    boxes.expect(msg(989) + QStringLiteral("puissance"), rt::btnYes);
    boxes.expect(msg(477), rt::btnYes);
    prompts.expect(msg(478), rt::PromptReply::answer(QStringLiteral("0.3")));
    boxes.expect(msg(972).left(30), rt::btnOK);
    prompts.expect(msg(478), rt::PromptReply::answer(QStringLiteral("2")));
    boxes.expect(msg(482), rt::btnYes);
    // Second step: a function operand, variable z asked again, then y.
    prompts.expect(msg(474), rt::PromptReply::answer(QStringLiteral("1")));
    prompts.expect(msg(476), rt::PromptReply::answer(QStringLiteral("1")));
    boxes.expect(msg(989) + QStringLiteral("addition"), rt::btnYes);
    boxes.expect(msg(477), rt::btnNo);
    prompts.expect(msg(481), rt::PromptReply::answer(QStringLiteral("1")));
    prompts.expect(msg(857), rt::PromptReply::answer(QStringLiteral("z")));
    prompts.expect(msg(857), rt::PromptReply::answer(QStringLiteral("y")));
    boxes.expect(msg(482), rt::btnNo);
    boxes.expect(msg(483) + QStringLiteral(" ((x ou y)  ^  2)  +  sin(Y) ?"), rt::btnYes);
    StepFormula f;
    EXPECT_EQ(defineformula(2, f), Outcome::Confirmed);
    ASSERT_EQ(f.steps.size(), 2u);
    EXPECT_EQ(f.text, QStringLiteral("((x ou y)  ^  2)  +  sin(Y)"));
    EXPECT_EQ(prompts.requests().front().title, title);
}

TEST_F(Formula, DeclinedAnswersStopTheDialogue) {
    {
        Prompt prompts(rt::promptSeam(), {{msg(474), rt::PromptReply::answer(QString())}});
        Box boxes(rt::messageSeam(), {{msg(97), rt::btnNo}});
        StepFormula f;
        EXPECT_EQ(defineformula(1, f), Outcome::Stopped);
    }
    {
        Prompt prompts(rt::promptSeam(), {{msg(474), rt::PromptReply::answer(QStringLiteral("2"))},
                                          {msg(481), rt::PromptReply::answer(QStringLiteral("9"))}});
        Box boxes(rt::messageSeam(), {{msg(337).left(30), rt::btnNo}});
        StepFormula f;
        EXPECT_EQ(defineformula(1, f), Outcome::Stopped);
    }
    {
        Prompt prompts(rt::promptSeam(), {{msg(474), rt::PromptReply::close()}});
        StepFormula f;
        EXPECT_EQ(defineformula(1, f), Outcome::Closed);
    }
}
