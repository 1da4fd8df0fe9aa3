// 20-term runs of each generator against points recomputed independently in
// single precision with numpy (scripts/series_reference.py wrote the fixture).
#define ZELM_DEMO_DIR ""
#include "tests/session.h"

#include "runtime/codec.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QFile>
#include <QTextStream>
#include <map>

namespace {

struct Point {
    double x, y;
};
// Points by "word curve" key, in point order.
using Points = std::map<QString, std::vector<Point>>;

// A fixture that cannot be opened gives an empty map, which check then reports through its curve
// count.
Points reference() {
    Points out;
    QFile f(qEnvironmentVariable("ZELM_SOURCE_DIR") +
            QStringLiteral("/zelmcurvano/series/testdata/reference20.txt"));
    if (!f.open(QIODevice::ReadOnly)) return out;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QStringList w = in.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A line counts only with exactly five fields: the first two form the key, the third is
        // not used, and the last two are x and y.
        if (w.size() != 5) continue;
        out[w[0] + QLatin1Char(' ') + w[1]].push_back({w[3].toDouble(), w[4].toDouble()});
    }
    return out;
}

// The points of a saved set, read straight from the point area.
Points savedpoints(const QByteArray& b, const QString& word) {
    // The point area runs from just after the first "B2" at or beyond offset 101 to the next "C3".
    // A missing "B2" makes start 1, hence the test against 2.
    Points out;
    const int start = int(b.indexOf("B2", 101)) + 2;
    const int end = int(b.indexOf("C3", start));
    if (start < 2 || end < 0) return out;
    // Records are 30 bytes, with x at 0, y at 8 and the curve number at 16. From start 200 to end
    // 800 that is 20 records, the last at 770; a shorter tail is not read.
    for (int at = start; at + 30 <= end; at += 30)
        out[word + QLatin1Char(' ') + QString::number(rt::getI16(b, at + 16))].push_back(
            {rt::getF64(b, at), rt::getF64(b, at + 8)});
    return out;
}

// Answers a generator from two queues: say for the console questions, prompts for the prompt seam,
// handed out strictly in order. A prompt that finds its queue empty is noted as unexpected and
// cancelled, and check fails on it.
class Reference : public e2e::Session {
  protected:
    std::deque<QString> prompts;
    QString setpath = data + QStringLiteral("/ref.xy");

    Reference() {
        rt::promptSeam().set([this](const rt::PromptRequest& r) {
            transcript << QStringLiteral("prompt: ") + e2e::oneline(r.prompt);
            if (prompts.empty()) {
                unexpected << QStringLiteral("prompt: ") + r.prompt;
                return rt::PromptReply::cancel();
            }
            const QString a = prompts.front();
            prompts.pop_front();
            return rt::PromptReply::answer(a);
        });
    }
    // Runs after a failed assertion too, so the decimal comma set by one test does not carry over
    // to the next.
    ~Reference() override {
        rt::promptSeam().set({});
        rt::setDecimalSepForTests(QChar());
    }
    // Appends to prompts, so a test that has prompts of its own must queue them before calling
    // this.
    void finish(int names) {
        for (int i = 0; i < names; ++i) say(e2e::msg(288), "");
        for (const char* a : {"5", "5", "80", "25", "ref"}) prompts.push_back(QString::fromLatin1(a));
        say(e2e::msg(164), "n");
    }
    // With the default tolerance of 0 the saved doubles must equal the reference values exactly.
    void check(const char* word, const char* key, double tolerance = 0) {
        mainwin::dispatch(QString::fromLatin1(word));
        ASSERT_TRUE(unexpected.isEmpty()) << unexpected.join(QStringLiteral("\n")).toStdString() << "\n--\n"
                                          << transcript.join(QStringLiteral("\n")).toStdString();
        // An answer left in the queue means that an expected question did not come.
        ASSERT_TRUE(console.empty()) << "left: " << console.front().match.toStdString();
        const Points want = reference(),
                     got = savedpoints(testsupport::readbytes(setpath), QString::fromLatin1(key));
        int curves = 0;
        for (const auto& [k, pts] : want) {
            // The space keeps "logistic1" from also taking the curves of "logistic1b".
            if (!k.startsWith(QString::fromLatin1(key) + QLatin1Char(' '))) continue;
            ++curves;
            ASSERT_TRUE(got.count(k)) << k.toStdString();
            const auto& g = got.at(k);
            ASSERT_EQ(g.size(), pts.size()) << k.toStdString();
            for (size_t p = 0; p < pts.size(); ++p) {
                EXPECT_NEAR(g[p].x, pts[p].x, tolerance) << k.toStdString() << " point " << p + 1;
                EXPECT_NEAR(g[p].y, pts[p].y, tolerance) << k.toStdString() << " point " << p + 1;
            }
        }
        // Names the cause when the loop compared nothing; the size test after it catches saved
        // curves that have no reference.
        EXPECT_GT(curves, 0) << "no reference points for " << key;
        EXPECT_EQ(got.size(), size_t(curves));
    }
};

TEST_F(Reference, LogisticByRatio) {
    // The answers below are typed with a decimal comma, so "0,5" has to be read as 0.5.
    rt::setDecimalSepForTests(',');
    files.push_back(setpath);
    say(e2e::msg(1154), "");
    say(e2e::msg(276), "20");
    say(e2e::msg(1019), "2,5-2,7");
    say(e2e::msg(1020), "0,5");
    finish(1);
    check("suites logistic 1", "logistic1");
}

TEST_F(Reference, LogisticByFirstTerm) {
    files.push_back(setpath);
    say(e2e::msg(1154), "2");
    say(e2e::msg(276), "20");
    say(e2e::msg(124), "2");
    say(e2e::msg(1156), "2");
    say(e2e::msg(1152), "0.001");
    say(e2e::msg(1153), "3");
    finish(1);
    check("suites logistic 1", "logistic1b");
}

TEST_F(Reference, LogisticMapByCycles) {
    files.push_back(setpath);
    say(e2e::msg(276), "20");
    say(e2e::msg(1025), "3");
    say(e2e::msg(1020), "0.5");
    finish(1);
    check("suites logistic 2", "logistic2");
}

TEST_F(Reference, SeriesOfTwoPolynomials) {
    files.push_back(setpath);
    say(e2e::msg(521), "1");
    say(e2e::msg(276), "20");
    say(e2e::msg(282), "2");
    say(e2e::msg(283), "0");
    // Answering 2 and 0 above brings three numerator coefficients and one denominator coefficient.
    for (const char* c : {"0", "3", "-3"}) say("numerator", c);
    say("denomin.", "1");
    press(286, rt::btnYes);
    say(e2e::msg(1020), "0.5");
    finish(1);
    check("suites chrono param", "chrono");
}

TEST_F(Reference, ComplexVectors) {
    files.push_back(setpath);
    say(e2e::msg(521), "1");
    say(e2e::msg(276), "20");
    say(e2e::msg(1000), "1");
    say(e2e::msg(1001), "0");
    say(e2e::msg(1002), "1");
    say(e2e::msg(1003), "30");
    finish(1);
    // Where the unit vectors cancel near 0 the residue depends on the last bit
    // of the cosine, below the single precision of the partial sums.
    check("suites complex jo", "complex", 1e-7);
}

TEST_F(Reference, DoublingSeries) {
    files.push_back(setpath);
    say(e2e::msg(521), "1");
    say(e2e::msg(276), "20");
    say(e2e::msg(1020), "0.3");
    finish(1);
    check("suites bernouilli", "bernoulli");
}

TEST_F(Reference, Equation) {
    files.push_back(setpath);
    // These four come before the five that finish appends, nine prompts in all. Answers 2 and 1
    // below then bring three and two coefficients.
    for (const char* a : {"1", "20", "0", "0.25"}) prompts.push_back(a);
    say(e2e::msg(282), "2");
    say(e2e::msg(283), "1");
    for (const char* c : {"1", "0.5", "-0.25"}) say("numerator", c);
    for (const char* c : {"2", "1"}) say("denomin.", c);
    press(286, rt::btnYes);
    finish(1);
    check("progequa", "equation");
}

} // namespace
