// The generators run as their command words, through the command loop's
// dispatch, with a scripted person; the sets they save are compared byte for
// byte with sets built from the same numbers by the test builder.
#define ZELM_DEMO_DIR ""
#include "tests/session.h"

#include "runtime/vbstr.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/series/SUITSZ.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <cmath>

namespace {

using testsupport::XyCurve;

class Generators : public e2e::Session {
  protected:
    std::deque<QString> prompts; // answers of the input boxes, in order
    QString setpath = data + QStringLiteral("/gen.xy");

    Generators() {
        rt::promptSeam().set([this](const rt::PromptRequest& r) {
            transcript << QStringLiteral("prompt: ") + e2e::oneline(r.prompt);
            if (prompts.empty()) {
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
        rt::setDecimalSepForTests(QChar());
    }
    // The graph parameters: figures 5 and 5, 80 columns, 25 lines, a title.
    void graphparams(const QString& title = QStringLiteral("gen")) {
        for (const char* a : {"5", "5", "80", "25"}) prompts.push_back(QString::fromLatin1(a));
        prompts.push_back(title);
    }
    void run(const char* word) {
        core::dispatch(QString::fromLatin1(word));
        EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(QStringLiteral("\n")).toStdString() << "\n--\n"
                                          << transcript.join(QStringLiteral("\n")).toStdString();
        EXPECT_TRUE(console.empty()) << "left: " << console.front().match.toStdString();
        EXPECT_TRUE(prompts.empty());
    }
    QByteArray saved() const { return testsupport::readbytes(setpath); }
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
    for (int p = 2; p <= n; ++p) y.push_back(float(r * y.back() * (1 - y.back())));
    return y;
}

TEST_F(Generators, LogisticByRatioSavesTheSetTheBuilderMakes) {
    rt::setDecimalSepForTests(',');
    files.push_back(setpath);
    say(e2e::msg(1154), "");
    say(e2e::msg(276), "4");
    say(e2e::msg(1019), "2,5-2,7");
    say(e2e::msg(1020), "0,5");
    say(e2e::msg(288), "");
    graphparams();
    say(e2e::msg(164), "");
    run("suites logistic 1");
    auto s = testsupport::newsetlayout("gen");
    s.curves = {curve("r= 2,5", {1, 2, 3, 4}, logistic(2.5, 0.5, 4)),
                curve("r= : 2,6", {1, 2, 3, 4}, logistic(2.6, 0.5, 4))};
    EXPECT_EQ(saved(), testsupport::buildxy(s));
    EXPECT_FALSE(core::isswitch(1));
}

} // namespace
