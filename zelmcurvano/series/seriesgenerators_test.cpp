// The generators run as their command words, through the command loop's
// dispatch, with a scripted person; the sets they save are compared byte for
// byte with sets built from the same numbers by the test builder.
#define ZELM_DEMO_DIR ""
#include "tests/session.h"

#include "runtime/codec.h"
#include "runtime/cp1252.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/series/SUITSZ.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <cmath>
#include <limits>

namespace {

using testsupport::XyCurve;

// Adds scripted input boxes to the session. Prompts, console questions and message boxes wait in
// separate queues, so a test may fill them in any order relative to each other, but within one
// queue the order has to be that of the run.
class Generators : public e2e::Session {
  protected:
    std::deque<QString> prompts; // answers of the input boxes, in order
    QString setpath = data + QStringLiteral("/gen.xy");

    Generators() {
        // The handler captures this fixture, so the destructor has to take it off the seam before
        // the object is gone.
        rt::promptSeam().set([this](const rt::PromptRequest& r) {
            transcript << QStringLiteral("prompt: ") + e2e::oneline(r.prompt);
            if (prompts.empty()) {
                // A prompt with no scripted answer is noted and cancelled, so the run can go on
                // and the test fails in run with the transcript at hand.
                unexpected << QStringLiteral("prompt: ") + r.prompt;
                return rt::PromptReply::cancel();
            }
            const QString a = prompts.front();
            prompts.pop_front();
            transcript.last() += QStringLiteral(" -> ") + a;
            return rt::PromptReply::answer(a);
        });
    }
    ~Generators() override {
        rt::promptSeam().set({});
        // A test may have set a decimal comma; the null character takes that setting back so it
        // does not reach the next test.
        rt::setDecimalSepForTests(QChar());
    }
    // The graph parameters: figures 5 and 5, 80 columns, 25 lines, a title.
    void graphparams(const QString& title = QStringLiteral("gen")) {
        // These five answers go to the end of the queue, so prompts that a generator shows
        // earlier, such as those of progequa, must be pushed before this call.
        for (const char* a : {"5", "5", "80", "25"}) prompts.push_back(QString::fromLatin1(a));
        prompts.push_back(title);
    }
    // Besides running the word, this demands that the console answers and prompts are used up. A
    // script that lists a refused answer and then a good one therefore also proves that the
    // question was asked again.
    void run(const char* word) {
        mainwin::dispatch(QString::fromLatin1(word));
        EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(QStringLiteral("\n")).toStdString() << "\n--\n"
                                          << transcript.join(QStringLiteral("\n")).toStdString();
        EXPECT_TRUE(console.empty()) << "left: " << console.front().match.toStdString() << "\n"
                                     << transcript.join("\n").toStdString();
        EXPECT_TRUE(prompts.empty());
    }
    QByteArray saved() const { return testsupport::readbytes(setpath); }
    // Where two sets first differ, for the failure message.
    static std::string firstdiff(const QByteArray& a, const QByteArray& b) {
        // If one set is the beginning of the other, the position reported is the length of the
        // shorter one.
        qsizetype i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
        return "sizes " + std::to_string(a.size()) + "/" + std::to_string(b.size()) +
               ", first difference at byte " + std::to_string(i);
    }
    static XyCurve curve(const char* name, const std::vector<double>& x, const std::vector<double>& y) {
        XyCurve c;
        c.name = name;
        c.x = x;
        c.y = y;
        return c;
    }
};

// Terms of the logistic series as single-precision values, as the set stores them.
std::vector<double> logistic(double r, double t1, int n) {
    std::vector<double> y{t1};
    // Each term is rounded to single before it enters the next product, so the rounding carries
    // forward as it does in the stored series. The first term t1 is not rounded.
    for (int p = 2; p <= n; ++p) y.push_back(float(r * y.back() * (1 - y.back())));
    return y;
}

TEST_F(Generators, LogisticByRatioSavesTheSetTheBuilderMakes) {
    rt::setDecimalSepForTests(',');
    files.push_back(setpath);
    say(e2e::msg(1154), "");
    say(e2e::msg(276), "4");
    // The range 2,5-2,7 has to give two curves, for 2,5 and 2,6; the upper bound gets none. From
    // 0.5 the first curve goes on with 2.5 * 0.5 * 0.5 = 0.625.
    say(e2e::msg(1019), "2,5-2,7");
    say(e2e::msg(1020), "0,5");
    say(e2e::msg(288), "");
    graphparams();
    say(e2e::msg(164), "");
    run("suites logistic 1");
    auto s = testsupport::newsetlayout("gen");
    s.curves = {curve("r= 2,5", {1, 2, 3, 4}, logistic(2.5, 0.5, 4)),
                curve("r= : 2,6", {1, 2, 3, 4}, logistic(2.6, 0.5, 4))};
    EXPECT_EQ(saved(), testsupport::buildxy(s)) << firstdiff(saved(), testsupport::buildxy(s));
    EXPECT_FALSE(core::isswitch(1));
}

TEST_F(Generators, LogisticByFirstTermNamesItsCurvesInScientificForm) {
    rt::setDecimalSepForTests(',');
    files.push_back(setpath);
    say(e2e::msg(1154), "2");
    say(e2e::msg(276), "3");
    say(e2e::msg(124), "2");
    say(e2e::msg(1156), "2");
    say(e2e::msg(1152), "0,001");
    // The same question is scripted three times, so 0 and 8 have to be turned down before 3 is
    // taken.
    say(e2e::msg(1153), "0");
    say(e2e::msg(1153), "8");
    say(e2e::msg(1153), "3");
    say(e2e::msg(288), "");
    graphparams();
    say(e2e::msg(164), "n");
    run("suites logistic 1");
    // 0.001 is first rounded to single and then widened, and the step is added in double. The
    // second curve thus starts at twice the rounded value, not at the double nearest 0.002.
    const double s1 = float(0.001);
    auto s = testsupport::newsetlayout("gen");
    // The values given for the second curve only fill the place and are replaced just below.
    s.curves = {curve("t1= 1,00E-03", {1, 2, 3}, logistic(2, float(0.001), 3)),
                curve("t1= : 2,00E-03", {1, 2, 3}, logistic(2, float(0.001), 3))};
    s.curves[1].y = logistic(2, float(0.001) + s1, 3);
    s.curves[1].y[0] = double(float(0.001)) + s1; // the first term stays in double precision
    QByteArray want = testsupport::buildxy(s);
    // Declined comments: the comment area is blank, as an empty companion is stored.
    const int at = want.indexOf("D4") + 2;
    // 25 lines of 82 bytes are overwritten by as many blanks, so the set keeps its length and
    // everything after the comment area stays where it was.
    want.replace(at, 25 * 82, QByteArray(25 * 82, ' '));
    EXPECT_EQ(saved(), want) << firstdiff(saved(), want);
}

TEST_F(Generators, AnnulAtTheNameRecomputesInPlaceAndAnAbandonLeavesNoFile) {
    files.push_back(setpath);
    say(e2e::msg(1154), "1");
    say(e2e::msg(276), "1");
    // 1 is refused with box 275 and 1e12 with box 236, and only then is 5 accepted as the number
    // of points.
    press(275, 1);
    say(e2e::msg(276), "1e12");
    press(236, 1);
    say(e2e::msg(276), "5");
    say(e2e::msg(1019), "1-4");
    say(e2e::msg(1023), "");
    say(e2e::msg(1019), "3-3");
    press(236, 1);
    say(e2e::msg(1019), "-1-2");
    say(e2e::msg(1019), "3,5-3,8");
    say(e2e::msg(1020), "0.2");
    // After annul and its box only the name is asked again. No earlier question is scripted a
    // second time, so the run must recompute from the answers it already has.
    console.push_back({e2e::msg(288), rt::ConsoleReply::answer("annul")});
    press(29, 1);
    say(e2e::msg(288), "first");
    graphparams();
    say(e2e::msg(164), "o");
    run("suites logistic 1");
    const QByteArray b = saved();
    ASSERT_FALSE(b.isEmpty());
    // Three curves of 5 points: 62 bytes for each curve, 30 for each point and 2050 for the
    // comments, on top of 111 fixed bytes, make 2797.
    EXPECT_EQ(b.size(), 111 + 62 * 3 + 30 * 3 * 5 + 25 * 82);
    // The first curve record begins at byte 103 with a 4-byte point count, so its name starts at
    // 107.
    EXPECT_EQ(b.mid(101 + 2 + 4, 5), "first");

    // A run abandoned at its first question leaves the existing set as it was,
    // and a new name no file at all.
    for (const QString& path : {setpath, data + QStringLiteral("/other.xy")}) {
        transcript.clear();
        files.push_back(path);
        say(e2e::msg(1154), "1");
        console.push_back({e2e::msg(276), rt::ConsoleReply::close()});
        run("suites logistic 1");
        EXPECT_TRUE(core::isswitch(1));
        // The abandoned run leaves the abort switch set, so the flag goes back to N before the
        // next pass.
        core::state().abortflag = "N";
    }
    EXPECT_EQ(saved(), b);
    EXPECT_FALSE(QFile::exists(data + QStringLiteral("/other.xy")));
    // Hidden entries are listed too, so a leftover working file in the directory would also fail
    // the test.
    EXPECT_EQ(QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"gen.xy"});
}

TEST_F(Generators, CancelAtTheOverflowSavesNothing) {
    files.push_back(setpath);
    say(e2e::msg(1154), "1");
    say(e2e::msg(276), "200");
    say(e2e::msg(1019), "4,5-4,6");
    // A first term of 2 lies outside 0 to 1, so the series runs away: 4.5 * 2 * (1 - 2) is -9, the
    // next term is -405, and the overflow comes long before point 200.
    say(e2e::msg(1020), "2");
    press(1077, rt::btnCancel);
    run("suites logistic 1");
    EXPECT_TRUE(core::isswitch(1));
    // The overflow is reported once, so Cancel must end the whole run and not just the current
    // curve.
    EXPECT_TRUE(transcript.filter(QStringLiteral("point : ")).size() == 1);
    EXPECT_EQ(QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
}

TEST_F(Generators, LogisticMapByCycles) {
    files.push_back(setpath);
    say(e2e::msg(276), "4");
    // 2 is refused with box 236 and 3 is accepted, which gives the three cycle curves expected
    // below.
    say(e2e::msg(1025), "2");
    press(236, 1);
    say(e2e::msg(1025), "3");
    say(e2e::msg(1020), "0.5");
    say(e2e::msg(288), "");
    graphparams();
    say(e2e::msg(164), "");
    run("suites logistic 2");
    auto s = testsupport::newsetlayout("gen");
    s.options = '"'; // key-driven point information on, extended comments off
    std::vector<double> x{1};
    // Four steps from 1 to 4.99 make five points with the starting one. The bound is the single
    // nearest 4.99 widened to double, and the stored x is rounded while the ratio r below is not.
    for (int i = 1; i <= 4; ++i) x.push_back(float(1 + (double(4.99f) - 1) * i / 4));
    for (int c = 1; c <= 3; ++c) {
        // The first point is 0.5 in all three cycles and is not iterated; one step at ratio 1
        // would give 0.25.
        std::vector<double> y{0.5};
        for (int i = 1; i <= 4; ++i) {
            const double r = 1 + (double(4.99f) - 1) * i / 4;
            double v = 0.5;
            // Cycle c applies the map c - 1 times, so cycle 1 stays at 0.5. Negative results are
            // cut to 0: near ratio 4.99 the first step gives about 1.2475, the second would be
            // about -1.54, and cycle 3 therefore ends at 0.
            for (int k = 1; k < c; ++k) v = std::max(0.0, r * v * (1 - v));
            y.push_back(v);
        }
        s.curves.push_back(curve(("cycle " + QByteArray::number(c)).constData(), x, y));
    }
    EXPECT_EQ(saved(), testsupport::buildxy(s)) << firstdiff(saved(), testsupport::buildxy(s));
}

TEST_F(Generators, BernoulliDoublesModuloOne) {
    rt::setDecimalSepForTests(',');
    files.push_back(setpath);
    say(e2e::msg(521), "2");
    say(e2e::msg(276), "4");
    // Each refused value brings up box 1175 and the same question again. 0,375 is taken, although
    // its terms 0.75, 0.5 and 0 reach zero at the fourth point.
    for (const char* refused : {"0,5", "0,25", "0,125", "0", "-1"}) {
        say(e2e::msg(1020), refused);
        press(1175, 1);
    }
    say(e2e::msg(1020), "0,375");
    say(e2e::msg(1020), "0,3");
    say(e2e::msg(288), "");
    say(e2e::msg(288), "");
    graphparams();
    say(e2e::msg(164), "");
    run("suites bernouilli");
    auto s = testsupport::newsetlayout("gen");
    s.curves = {curve("1°terme = 0,375", {1, 2, 3, 4}, {0.375, 0.75, 0.5, 0}),
                curve("1°terme = 0,3", {1, 2, 3, 4}, {0.3, 0.6, 0.2, 0.4})};
    // The degree sign is one byte in cp1252 but two in UTF-8, so the names are replaced by
    // converted ones before the sets are compared.
    s.curves[0].name = rt::toCp1252(QStringLiteral("1°terme = 0,375"));
    s.curves[1].name = rt::toCp1252(QStringLiteral("1°terme = 0,3"));
    EXPECT_EQ(saved(), testsupport::buildxy(s)) << firstdiff(saved(), testsupport::buildxy(s));
}

// The companion library's next term, with one term past the range of a
// double: the third term of the curve whose second term is 0.75.
decltype(&::yfunc5) realyfunc5 = nullptr;
// The export is a plain function pointer, which cannot carry captured data, so the real function
// is kept in a global. Comparing x with 0.75 exactly works because 0.75 has an exact binary form,
// and the second curve, 0.3 and 0.6, does not meet the condition.
int16_t yfunc5pastrange(double x, int32_t n, int32_t followed, double* result, int16_t* digits) {
    const int16_t r = realyfunc5(x, n, followed, result, digits);
    if (n == 3 && x == 0.75) *result = std::numeric_limits<double>::quiet_NaN();
    return r;
}

// A term that cannot be stored ends its curve only: the overflow box names
// the curve and the point, OK keeps the points written, and the next curve
// is computed whole.
TEST_F(Generators, BernoulliOverflowEndsOnlyItsCurve) {
    rt::setDecimalSepForTests(',');
    // The export table is shared and handed out as const. The real function has to be saved before
    // the entry is replaced, because the replacement calls it.
    auto& exports = const_cast<core::DorvikExports&>(core::dorvik());
    realyfunc5 = exports.yfunc5;
    exports.yfunc5 = yfunc5pastrange;
    files.push_back(setpath);
    say(e2e::msg(521), "2");
    say(e2e::msg(276), "4");
    say(e2e::msg(1020), "0,375");
    say(e2e::msg(1020), "0,3");
    boxes.push_back({e2e::msg(577) + QStringLiteral(" : 1 : point : 3"), rt::btnOK});
    say(e2e::msg(288), "");
    say(e2e::msg(288), "");
    graphparams();
    say(e2e::msg(164), "");
    run("suites bernouilli");
    // Put back before the comparison, so that tests running later in the same process get the real
    // function again.
    exports.yfunc5 = realyfunc5;
    auto s = testsupport::newsetlayout("gen");
    // The curves may differ in length within one set: the first stops after the two terms written
    // before the overflow, the second has all four.
    s.curves = {curve("", {1, 2}, {0.375, 0.75}), curve("", {1, 2, 3, 4}, {0.3, 0.6, 0.2, 0.4})};
    s.curves[0].name = rt::toCp1252(QStringLiteral("1°terme = 0,375"));
    s.curves[1].name = rt::toCp1252(QStringLiteral("1°terme = 0,3"));
    EXPECT_EQ(saved(), testsupport::buildxy(s)) << firstdiff(saved(), testsupport::buildxy(s));
}

TEST_F(Generators, ComplexVectorsTurnWithTheSinglePrecisionPi) {
    files.push_back(setpath);
    say(e2e::msg(521), "1");
    say(e2e::msg(276), "5");
    say(e2e::msg(1000), "1");
    say(e2e::msg(1001), "0");
    say(e2e::msg(1002), "1");
    say(e2e::msg(1003), "90");
    say(e2e::msg(288), "");
    graphparams();
    say(e2e::msg(164), "");
    run("suites complex jo");
    // This is pi rounded to single. The angle reaches the cosine slightly too large, and the
    // expected points depend on that small error.
    const double pi = 3.1415927410125732;
    std::vector<double> x{1}, y{0};
    double M = 1, T = 0;
    for (int i = 2; i <= 5; ++i) {
        // The modulus stays 1 and the angle grows by 90 degrees a step, so the points go round a
        // square: (1,0), (1,1), (0,1), (0,0) and back to (1,0), apart from rounding.
        T += 90;
        x.push_back(float(x.back() + M * std::cos(T * pi / 180)));
        y.push_back(float(y.back() + M * std::sin(T * pi / 180)));
    }
    // The cosine of the rounded right angle is about -4.4E-8, and 1 plus that is nearer to
    // 0.99999994 than to 1 in single precision. With pi in double the point would be exactly 1.
    EXPECT_FLOAT_EQ(float(x[1]), 0.99999994f);
    EXPECT_EQ(y[1], 1);
    EXPECT_NEAR(x[4], 1, 2e-7);
    auto s = testsupport::newsetlayout("gen");
    s.curves = {curve("K;mod,arg:1;90", x, y)};
    EXPECT_EQ(saved(), testsupport::buildxy(s)) << firstdiff(saved(), testsupport::buildxy(s));
}

TEST_F(Generators, DoublingVectorsOverflowAtPoint128AndKeepTheirFirst127) {
    files.push_back(setpath);
    say(e2e::msg(521), "1");
    say(e2e::msg(276), "200");
    say(e2e::msg(1000), "1");
    say(e2e::msg(1001), "0");
    say(e2e::msg(1002), "2");
    say(e2e::msg(1346), "y");
    say(e2e::msg(1003), "0");
    // Point p is 2^p - 1, so point 128 would be 2^128 - 1, which is above the largest single. OK
    // keeps the points before it.
    boxes.push_back({QStringLiteral("point : 128"), rt::btnOK});
    say(e2e::msg(288), "");
    graphparams();
    say(e2e::msg(164), "");
    run("suites complex jo");
    const QByteArray b = saved();
    ASSERT_GT(b.size(), 110);
    EXPECT_EQ(rt::getI32(b, 103), 127);
    EXPECT_EQ(b.size(), 111 + 62 + 30 * 127 + 25 * 82);
    // The curve record starts at byte 103, its points follow 62 + 2 bytes later, and 126 point
    // records of 30 bytes are skipped to reach the last one. The exact sum 2^127 - 1 rounds to
    // 2^127 in single.
    EXPECT_EQ(rt::getF64(b, 103 + 62 + 2 + 30 * 126), std::ldexp(1.0, 127))
        << "1 + 2 + ... + 2^126 in single precision";
}

TEST_F(Generators, PolynomialSeriesGivesTheLogisticOfRatioThree) {
    files.push_back(setpath);
    say(e2e::msg(521), "1");
    say(e2e::msg(276), "4");
    say(e2e::msg(282), "2");
    say(e2e::msg(283), "0");
    // The coefficients come in rising power: 0 + 3x - 3x^2 is 3x(1 - x), the logistic map of ratio
    // 3. The second polynomial is the constant 1, so multiplying by it changes nothing.
    for (const char* c : {"0", "3", "-3"}) say("numerator", c);
    say("denomin.", "1");
    press(286, rt::btnYes);
    say(e2e::msg(1020), "0.5");
    say(e2e::msg(288), "");
    graphparams();
    say(e2e::msg(164), "");
    run("suites chrono param");
    auto s = testsupport::newsetlayout("gen");
    // Each term has an exact binary form, for example 3 * 0.5625 * 0.4375 = 0.73828125, so the
    // literals can be compared byte for byte.
    s.curves = {curve("-3 * (x^2)+3 * (x^1)/(1)", {1, 2, 3, 4}, {0.5, 0.75, 0.5625, 0.73828125})};
    EXPECT_EQ(saved(), testsupport::buildxy(s)) << firstdiff(saved(), testsupport::buildxy(s));
}

TEST_F(Generators, EquationCurvesOfTwoFunctions) {
    files.push_back(setpath);
    // Four of these eleven answers are kept: 2 curves, 5 points, a start of 0 and a step of 1. The
    // other seven are refused and go with the seven boxes scripted below.
    for (const char* a : {"16", "0", "2.5", "2", "2", "20001", "5", "-16382", "0", "0", "1"})
        prompts.push_back(a);
    press(337, rt::btnYes);
    press(337, rt::btnYes);
    press(337, rt::btnYes);
    press(275, 1);
    press(236, 1);
    press(236, 1);
    press(236, 1);
    // The degrees of all curves are asked before the first coefficient, because the coefficient
    // tables are sized from them; hence two separate loops.
    for (int c = 1; c <= 2; ++c) {
        say(e2e::msg(282), "1");
        say(e2e::msg(283), "0");
    }
    for (int c = 1; c <= 2; ++c) {
        say("numerator", "0");
        say("numerator", c == 1 ? "1" : "2");
        say("denomin.", "1");
        press(286, rt::btnYes);
    }
    say(e2e::msg(288), "");
    say(e2e::msg(288), "double");
    graphparams();
    say(e2e::msg(164), "");
    run("progequa");
    auto s = testsupport::newsetlayout("gen");
    // The label leaves out the constant term 0 and the coefficient 1, so 0 + 1x over 1 reads
    // (x^1)/(1).
    s.curves = {curve("(x^1)/(1)", {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}),
                curve("double", {0, 1, 2, 3, 4}, {0, 2, 4, 6, 8})};
    EXPECT_EQ(saved(), testsupport::buildxy(s)) << firstdiff(saved(), testsupport::buildxy(s));
    EXPECT_TRUE(transcript.filter(e2e::msg(273)).isEmpty()) << "the explanation is on the picture, not asked";
}

TEST_F(Generators, EquationAtAZeroDenominatorSkipsOrReentersThePoint) {
    // 1/x on -2..2: Yes skips x = 0 (4 points); No asks the denominator again
    // (here 1, so 1/1 from then on) and keeps the point x = 0 with the value 0.
    for (int16_t choice : {rt::btnYes, rt::btnNo}) {
        transcript.clear();
        files.push_back(setpath);
        for (const char* a : {"1", "5", "-2", "1"}) prompts.push_back(a);
        say(e2e::msg(282), "0");
        say(e2e::msg(283), "1");
        say("numerator", "1");
        // A first coefficient of 0 is accepted because the denominator has degree 1; 0 and then 1
        // make b(x) = x.
        say("denomin.", "0");
        say("denomin.", "1");
        press(286, rt::btnYes);
        press(294, choice);
        if (choice == rt::btnNo) {
            // The re-entry asks the denominator only: 1 and then 0 make b(x) = 1. The numerator is
            // not asked again, but the confirmation is, so it appears twice in the script.
            say("denomin.", "1");
            say("denomin.", "0");
            press(286, rt::btnYes);
        }
        say(e2e::msg(288), "inverse");
        graphparams();
        say(e2e::msg(164), "");
        run("progequa");
        auto s = testsupport::newsetlayout("gen");
        if (choice == rt::btnYes)
            s.curves = {curve("inverse", {-2, -1, 1, 2}, {-0.5, -1, 1, 0.5})};
        else
            s.curves = {curve("inverse", {-2, -1, 0, 1, 2}, {-0.5, -1, 0, 1, 1})};
        EXPECT_EQ(saved(), testsupport::buildxy(s)) << firstdiff(saved(), testsupport::buildxy(s)) << choice;
    }
}

} // namespace
