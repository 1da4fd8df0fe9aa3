// The swap of x and y and the one-curve arithmetic, run as the command loop
// runs them, the saved set compared with one built from the final numbers.
#include "zelmcurvano/maintenance/RETREAT.h"

#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/testsupport/maintfixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QTimer>

#include <cerrno>

#include <cmath>

using namespace maintest;
using namespace testsupport;

namespace {

using Prompt = rt::Script<rt::PromptRequest, rt::PromptReply>;

class Treatment : public MaintTest {
  protected:
    // Parameter fields by byte offset: dates 10, figures of y 13 and x 15,
    // non-numeric points 93 and axis 95.
    static QByteArray withparams(QByteArray b, char dates, int16_t nonnum, char axis) {
        b[10] = dates;
        b[93] = char(nonnum & 0xff);
        b[94] = char(nonnum >> 8);
        b[95] = axis;
        return b;
    }
    static void figures(QByteArray& b, int16_t y, int16_t x) {
        b[13] = char(y);
        b[14] = 0;
        b[15] = char(x);
        b[16] = 0;
    }
    static XyLayout swapped(XyLayout l) {
        for (auto& c : l.curves) std::swap(c.x, c.y);
        return l;
    }
    static rt::PromptReply typed(const char* t) { return rt::PromptReply::answer(QString::fromUtf8(t)); }
};

} // namespace

TEST_F(Treatment, SwapExchangesEveryPointAndAdaptsTheParameters) {
    struct Case {
        char dates;
        int16_t nonnum;
        char axis;
        char datesafter, axisafter;
        int16_t figy, figx; // 0: unchanged
        bool note930;
    };
    const Case cases[] = {
        {'o', 0, ' ', 'n', ' ', 0, 0, true},  {'O', 0, ' ', 'n', ' ', 0, 0, true},
        {'n', 3, 'X', 'N', 'Y', 9, 5, false}, {'n', 3, 'Y', 'N', 'X', 5, 9, false},
        {'n', 3, 'x', 'N', 'x', 0, 0, false}, {'n', 0, 'X', 'n', 'X', 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.dates) + " " + std::to_string(c.nonnum) + " " + c.axis);
        const XyLayout layout = makelayout(3, 4);
        const QByteArray before = withparams(buildxy(layout), c.dates, c.nonnum, c.axis);
        const QString p = openset(before);
        boxes.clear();
        maintenance::symxy();
        EXPECT_EQ(shown(930), c.note930);
        EXPECT_TRUE(shown(487));
        EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
        EXPECT_TRUE(core::state().modtable[1]);
        EXPECT_EQ(readbytes(p), before); // nothing is written in place
        core::state().abortflag = QStringLiteral("N");
        core::regroupement();
        QByteArray want = withparams(buildxy(swapped(layout)), c.datesafter, c.nonnum, c.axisafter);
        if (c.figy) figures(want, c.figy, c.figx);
        EXPECT_EQ(readbytes(p), want);
    }
}

// Twice gives the former points; dates stay "n" and the axis comes back.
TEST_F(Treatment, SwapTwiceGivesTheFormerPoints) {
    const XyLayout layout = makelayout(2, 5, true);
    const QByteArray before = withparams(buildxy(layout), 'n', 2, 'X');
    const QString p = openset(before);
    maintenance::symxy();
    core::state().abortflag = QStringLiteral("N");
    maintenance::symxy();
    core::state().abortflag = QStringLiteral("N");
    core::regroupement();
    QByteArray want = withparams(before, 'N', 2, 'X');
    figures(want, 5, 9);
    EXPECT_EQ(readbytes(p), want);
}

// "× 3, then + sin(X)" on curve 1, the same again on curve 2, curve 3
// skipped; x chosen; then a currency run.
TEST_F(Treatment, OneCurveFormulasAndTheCurrencyMode) {
    XyLayout layout = makelayout(3, 4);
    const QString p = openset(buildxy(layout));
    Prompt prompts(rt::promptSeam());
    prompts.expect(msg(474), typed("1")).expect(msg(476), typed("3")).expect(msg(478), typed("3"));
    prompts.expect(msg(474), typed("1")).expect(msg(476), typed("1"));
    // Rather than a fragile order of boxes, the operand question is answered
    // from a list: Yes for the first step, No for the second.
    int operand = 0;
    rt::messageSeam().set([&](const rt::MessageRequest& r) -> int16_t {
        boxes << r.title + QStringLiteral(": ") + r.text;
        if (r.text.contains(msg(477))) return operand++ == 0 ? rt::btnYes : rt::btnNo;
        if (r.text.contains(msg(482))) return operand < 2 ? rt::btnYes : rt::btnNo;
        if (r.text.contains(msg(764).left(30)) || r.text.contains(msg(23).left(20))) return rt::btnNo;
        if (r.text.contains(msg(989)) || r.text.contains(msg(483))) return rt::btnYes;
        if (r.text.contains(msg(761)))
            return r.text.contains(QStringLiteral("courbe : 3")) ? rt::btnCancel : rt::btnYes;
        for (const auto& [key, reply] : replies)
            if (r.text.contains(key)) return reply;
        return rt::btnOK;
    });
    prompts.expect(msg(481), typed("1")).expect(msg(857), typed("x"));
    prompts.expect(msg(766), typed("z")).expect(msg(766), typed("x"));
    prompts.expect(msg(766), typed("X"));
    maintenance::traitementmono();
    EXPECT_EQ(prompts.requests().back().defaultText, QStringLiteral("X")); // the previous curve's answer
    EXPECT_TRUE(shown(768));
    EXPECT_TRUE(shown(769));
    core::regroupement();
    for (int c = 0; c < 2; ++c)
        for (double& x : layout.curves[c].x) x = x * 3 + double(float(std::sin(x)));
    EXPECT_EQ(readbytes(p), buildxy(layout));
}

TEST_F(Treatment, CurrencyRoundsToFourDecimals) {
    XyLayout layout = makelayout(1, 2);
    layout.curves[0].y = {1.23456, -2.00004};
    const QString p = openset(buildxy(layout));
    replies.insert(replies.begin(), {{msg(764).left(30), rt::btnYes},
                                     {msg(989), rt::btnYes},
                                     {msg(477), rt::btnYes},
                                     {msg(482), rt::btnNo},
                                     {msg(483), rt::btnYes}});
    Prompt prompts(rt::promptSeam());
    prompts.expect(msg(474), typed("1")).expect(msg(476), typed("3")).expect(msg(478), typed("1"));
    prompts.expect(msg(766), typed("y"));
    maintenance::traitementmono();
    EXPECT_TRUE(shown(487)) << boxes.join(QLatin1Char('\n')).toStdString();
    core::regroupement();
    layout.curves[0].y = {1.2346, -2};
    EXPECT_EQ(readbytes(p), buildxy(layout));
}

// Cancel in a Log warning at point 5: points 1 to 5 are stored, the
// interruption reports 4 and the rest stays.
TEST_F(Treatment, CancelInAWarningStoresThePointAndReportsTheOneBefore) {
    XyLayout layout = makelayout(1, 8);
    layout.curves[0].y = {1, 2, 3, 4, -5, 6, 7, 8};
    const QString p = openset(buildxy(layout));
    replies.insert(replies.begin(), {{msg(764).left(30), rt::btnNo},
                                     {msg(485) + QStringLiteral("5"), rt::btnCancel},
                                     {msg(482), rt::btnNo},
                                     {msg(483), rt::btnYes}});
    Prompt prompts(rt::promptSeam());
    prompts.expect(msg(474), typed("2")).expect(msg(481), typed("5"));
    prompts.expect(msg(766), typed("Y"));
    maintenance::traitementmono();
    EXPECT_TRUE(shown(486));
    EXPECT_TRUE(boxes.filter(msg(486) + QStringLiteral("4")).size() == 1);
    core::regroupement();
    for (int k = 0; k < 5; ++k) layout.curves[0].y[k] = k == 4 ? 0 : std::log(layout.curves[0].y[k]);
    EXPECT_EQ(readbytes(p), buildxy(layout));
}

// The working copy cannot be made (its name taken by a folder): the error
// is reported, nothing is written or marked, and the set saves as it was.
TEST_F(Treatment, AnIoErrorLeavesTheSetAsItWas) {
    for (int command = 0; command < 2; ++command) {
        SCOPED_TRACE(command);
        const QByteArray before = withparams(buildxy(makelayout(2, 3)), 'o', 0, ' ');
        const QString p = openset(before);
        ASSERT_TRUE(QDir().mkpath(core::state().workdir + QStringLiteral("/1")));
        const QByteArray param = readbytes(core::state().curfile3);
        boxes.clear();
        if (command == 0) {
            maintenance::symxy();
        } else {
            replies.insert(replies.begin(), {{msg(764).left(30), rt::btnNo},
                                             {msg(989), rt::btnYes},
                                             {msg(477), rt::btnYes},
                                             {msg(482), rt::btnNo},
                                             {msg(483), rt::btnYes}});
            Prompt prompts(rt::promptSeam());
            prompts.expect(msg(474), typed("1")).expect(msg(476), typed("1")).expect(msg(478), typed("1"));
            prompts.expect(msg(766), typed("y"));
            maintenance::traitementmono();
        }
        EXPECT_TRUE(shown(698)) << boxes.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(core::state().modtable[1]);
        EXPECT_FALSE(core::state().modtable[3]);
        EXPECT_EQ(readbytes(core::state().curfile3), param);
        QDir(core::state().workdir + QStringLiteral("/1")).removeRecursively();
        core::state().abortflag = QStringLiteral("N");
        core::regroupement();
        EXPECT_EQ(readbytes(p), before);
    }
}

// The disk fills at the final write of the transformed points (the swap's
// six points, the formula's curve 1 of three): the error is reported, the
// parameter record the swap had already rewritten is put back, nothing is
// marked and the set saves byte for byte as it was.
TEST_F(Treatment, AFullDiskAtTheFinalWriteLosesNothing) {
    for (int command = 0; command < 2; ++command) {
        SCOPED_TRACE(command);
        // The swap rewrites the parameters: dates and a non-numeric axis.
        const QByteArray before = withparams(buildxy(makelayout(2, 3)), 'o', 1, 'X');
        const QString p = openset(before);
        const QByteArray param = readbytes(core::state().curfile3);
        const qsizetype finalwrite = (command == 0 ? 6 : 3) * core::pointRecLen;
        int failed = 0;
        core::pointwritefaulthook() = [&](qsizetype len) {
            if (len != finalwrite || failed > 0) return 0;
            ++failed;
            return ENOSPC;
        };
        boxes.clear();
        if (command == 0) {
            maintenance::symxy();
        } else {
            replies.insert(replies.begin(), {{msg(764).left(30), rt::btnNo},
                                             {msg(989), rt::btnYes},
                                             {msg(477), rt::btnYes},
                                             {msg(482), rt::btnNo},
                                             {msg(483), rt::btnYes}});
            Prompt prompts(rt::promptSeam());
            prompts.expect(msg(474), typed("1")).expect(msg(476), typed("1")).expect(msg(478), typed("1"));
            prompts.expect(msg(766), typed("y"));
            maintenance::traitementmono();
        }
        core::pointwritefaulthook() = nullptr;
        EXPECT_EQ(failed, 1);
        EXPECT_TRUE(shown(698)) << boxes.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(shown(487)) << "success reported after the failure";
        EXPECT_FALSE(core::state().modtable[1]);
        EXPECT_FALSE(core::state().modtable[3]);
        EXPECT_EQ(readbytes(core::state().curfile3), param);
        core::state().abortflag = QStringLiteral("N");
        core::regroupement();
        EXPECT_EQ(readbytes(p), before);
    }
}

namespace {

// Curves sharing the abscissae 1..p, ordinates given per curve.
XyLayout shared(const std::vector<std::vector<double>>& ys) {
    XyLayout l = makelayout(int(ys.size()), 0);
    for (size_t c = 0; c < ys.size(); ++c) {
        l.curves[c].name = "courbe " + QByteArray::number(int(c + 1));
        for (size_t k = 0; k < ys[c].size(); ++k) {
            l.curves[c].x.push_back(double(k + 1) + 0.1);
            l.curves[c].y.push_back(ys[c][k]);
        }
    }
    return l;
}

XyCurve made(const char* name, const XyCurve& like, std::vector<double> y) {
    XyCurve c;
    c.name = name;
    c.colour = 0;
    c.x = like.x;
    c.y = std::move(y);
    return c;
}

class Multi : public Treatment {
  protected:
    Multi() { replies.insert(replies.begin(), {{msg(764).left(30), rt::btnNo}, {msg(989), rt::btnYes}}); }
    void answers(Console& c, std::initializer_list<const char*> texts) {
        for (const char* t : texts) c.expect(QString(), ConsoleReply::answer(QString::fromUtf8(t)));
    }
};

} // namespace

// An addition of curves 1 and 2 into a new curve, saved and compared byte
// for byte; the title question answered empty keeps the title.
TEST_F(Multi, AdditionMakesANewCurve) {
    XyLayout l = shared({{1, 2, 3}, {10, 20, 30.5}});
    const QString p = openset(buildxy(l));
    Console console(rt::consoleSeam());
    answers(console, {"1", "c1-c2", "0", ""});
    Prompt prompts(rt::promptSeam());
    prompts.expect(msg(1331), typed("1"));
    maintenance::traitementmulti();
    l.curves.push_back(made("addition on courbe : c1, c2", l.curves[1], {11, 22, 33.5}));
    EXPECT_EQ(readbytes(p), buildxy(l));
    EXPECT_TRUE(shown(487));
    EXPECT_EQ(core::state().nbcourbes, 3);
}

// In place of an operand; "c12-c3" names curves 12 and 3, refused answers
// first ("1-1", "c1 - c2", a bare 3 at the replace question).
TEST_F(Multi, ReplacedOperandAndOperandAnswers) {
    std::vector<std::vector<double>> ys;
    for (int c = 1; c <= 12; ++c) ys.push_back({double(c), double(2 * c)});
    XyLayout l = shared(ys);
    const QString p = openset(buildxy(l));
    replies.insert(replies.begin(), {msg(9).left(20), rt::btnYes});
    Console console(rt::consoleSeam());
    answers(console, {"2", "1-1", "c1 - c2", " C12-3 ", "3", "c3", "0", "Nouveau titre"});
    Prompt prompts(rt::promptSeam());
    prompts.expect(msg(1331), typed("4"));
    maintenance::traitementmulti();
    int nine = 0;
    for (const QString& b : boxes) nine += b.contains(msg(9).left(20));
    EXPECT_EQ(nine, 3);
    l.curves[2].name = "division on courbe : c12, c3";
    l.curves[2].y = {12.0 / 3, 24.0 / 6};
    l.title = "Nouveau titre";
    EXPECT_EQ(readbytes(p), buildxy(l));
}

// Two passes in currency mode, the second using the first new curve:
// 1 / 3 stored 0.3333, then 0.3333 * 3 stored 0.9999; the title question cancelled.
TEST_F(Multi, TwoPassesInCurrencyMode) {
    XyLayout l = shared({{1, 1}, {3, 3}});
    const QString p = openset(buildxy(l));
    replies.insert(replies.begin(), {msg(764).left(30), rt::btnYes});
    Console console(rt::consoleSeam());
    answers(console, {"1", "c1-c2", "2", "c3-c2", "0"});
    console.expect(msg(133).left(20), ConsoleReply::cancel()); // the title is kept
    Prompt prompts(rt::promptSeam());
    prompts.expect(msg(1331), typed("4")).expect(msg(1331), typed("3"));
    maintenance::traitementmulti();
    l.curves.push_back(made("division on courbe : c1, c2", l.curves[1], {0.3333, 0.3333}));
    l.curves.push_back(made("multiplication on courbe : c3, c2", l.curves[1], {0.9999, 0.9999}));
    EXPECT_EQ(readbytes(p), buildxy(l));
}

// The entry checks refuse with their messages and change nothing.
TEST_F(Multi, SetsThatCannotBeCombined) {
    XyLayout one = shared({{1, 2}});
    XyLayout unequal = shared({{1, 2}, {1}});
    XyLayout apart = shared({{1, 2}, {3, 4}});
    apart.curves[1].x[1] += 1e-6; // differs in single precision
    XyLayout close = shared({{1, 2}, {3, 4}});
    const std::pair<XyLayout, int> cases[] = {{one, 1328}, {unequal, 1330}, {apart, 1327}};
    for (const auto& [layout, message] : cases) {
        SCOPED_TRACE(message);
        boxes.clear();
        const QByteArray before = buildxy(layout);
        const QString p = openset(before);
        maintenance::traitementmulti();
        EXPECT_TRUE(shown(message));
        core::state().abortflag = QStringLiteral("N");
        core::regroupement();
        EXPECT_EQ(readbytes(p), before);
    }
}

// A division by a zero ordinate: message 485, then 971; Cancel at 485
// interrupts and the unfinished new curve is dropped.
TEST_F(Multi, UndefinedValuesAndTheInterruption) {
    XyLayout l = shared({{1, 2, 3}, {1, 0, 0}});
    const QByteArray before = buildxy(l);
    const QString p = openset(before);
    replies.insert(replies.begin(), {msg(485).left(20), rt::btnCancel});
    Console console(rt::consoleSeam());
    answers(console, {"1", "c1-c2"});
    Prompt prompts(rt::promptSeam());
    prompts.expect(msg(1331), typed("4"));
    maintenance::traitementmulti();
    EXPECT_TRUE(shown(971));
    EXPECT_TRUE(shown(486));
    EXPECT_EQ(core::state().nbcourbes, 2);
    core::state().abortflag = QStringLiteral("N");
    core::regroupement();
    EXPECT_EQ(readbytes(p), before);
}

// A failure while a pass is written (after the points moved for the new
// curve record, or before a replaced curve is written) puts the set back:
// saved afterwards it is the set as it was.
TEST_F(Multi, FailedPassLeavesTheSet) {
    for (const char* mode : {"1", "2"}) {
        SCOPED_TRACE(mode);
        boxes.clear();
        XyLayout l = shared({{1, 2}, {3, 4}});
        const QByteArray before = buildxy(l);
        const QString p = openset(before);
        replies.insert(replies.begin(), {msg(698).left(20), rt::btnNo});
        maintenance::passfaulthook() = [] { rt::raise(rt::errDiskFull); };
        Console console(rt::consoleSeam());
        answers(console, {mode, "c1-c2"});
        if (std::string(mode) == "2") answers(console, {"c2"});
        Prompt prompts(rt::promptSeam());
        prompts.expect(msg(1331), typed("1"));
        maintenance::traitementmulti();
        maintenance::passfaulthook() = nullptr;
        EXPECT_TRUE(shown(698));
        EXPECT_EQ(core::state().nbcourbes, 2);
        core::state().abortflag = QStringLiteral("N");
        core::regroupement();
        EXPECT_EQ(readbytes(p), before);
        replies.erase(replies.begin());
    }
}

// The failure of the final save leaves the set's file as it was.
TEST_F(Multi, FailedSaveLeavesTheSet) {
    XyLayout l = shared({{1, 2}, {3, 4}});
    const QByteArray before = buildxy(l);
    const QString p = openset(before);
    core::writefaulthook() = [](const char* phase) {
        if (std::string(phase) == "rename") rt::raise(rt::errDiskFull);
    };
    Console console(rt::consoleSeam());
    answers(console, {"1", "c1-c2", "0", ""});
    Prompt prompts(rt::promptSeam());
    prompts.expect(msg(1331), typed("2"));
    maintenance::traitementmulti();
    core::writefaulthook() = nullptr;
    EXPECT_TRUE(shown(1311));
    EXPECT_EQ(readbytes(p), before);
}

// Pair results by table, against std::pow and std::cbrt.
TEST(MultiPairs, PowersOfNegativeOrdinatesAndDivisions) {
    struct Case {
        int16_t op;
        double y1, y2;
        bool ok, undefined;
        double r;
    };
    const Case cases[] = {
        {5, -8, 2, true, false, 64},
        {5, -8, 0.5, true, true, 0},
        {5, -8, 1.0 / 3, true, false, std::cbrt(-8.0)},
        {5, -8, 2.5, true, false, std::pow(8.0, 2.5)},
        {5, -8, 2.7, true, false, -std::pow(8.0, 2.7)},
        {5, -2, -1, true, false, -0.5},
        {5, -2, -2, true, false, 0.25},
        {5, 0, -1, false, false, 0},
        {5, 4, 0.5, true, false, 2},
        {4, 1, 0, true, true, 0},
        {4, 1, 4, true, false, 0.25},
        {2, 1, 4, true, false, -3},
        {3, 1e300, 1e300, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.y1) + " op" + std::to_string(c.op) + " " + std::to_string(c.y2));
        double r = 0;
        bool undefined = false;
        ASSERT_EQ(maintenance::pairresult(c.op, c.y1, c.y2, r, undefined), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(undefined, c.undefined);
        EXPECT_DOUBLE_EQ(r, c.r);
    }
}

namespace {

// Past 10000 points the passes drive the real progress display.
class TreatmentProgress : public Treatment {
  protected:
    TreatmentProgress() { showprogress(); }
    // Three curves of 4000 points with weights, comments, tunings and a
    // filter mark and indicator on every 997th point.
    static QByteArray marked(const XyLayout& l) {
        QByteArray b = buildxy(l);
        const qsizetype area = 105 + 62 * qsizetype(l.curves.size());
        for (qsizetype k = 0; k < (b.size() - area) / 30 && k < 12000; k += 997)
            b[area + 30 * k + 22] = '5', b[area + 30 * k + 24] = 'p';
        return b;
    }
    void formula() {
        replies.insert(replies.begin(), {{msg(764).left(30), rt::btnNo},
                                         {msg(989), rt::btnYes},
                                         {msg(477), rt::btnYes},
                                         {msg(482), rt::btnNo},
                                         {msg(483), rt::btnYes}});
        Prompt prompts(rt::promptSeam());
        for (int c = 0; c < 3; ++c) {
            prompts.expect(msg(474), typed("1")).expect(msg(476), typed("3")).expect(msg(478), typed("3"));
            prompts.expect(msg(766), typed("y"));
        }
        maintenance::traitementmono();
    }
};

} // namespace

// The swap and the formula "× 3" on y save the same bytes as a set built
// from the final numbers.
TEST_F(TreatmentProgress, LargeSetsSaveTheSameBytesAsBuilt) {
    XyLayout layout = makelayout(3, 4000, true, false, 2);
    const QString p = openset(marked(layout));
    maintenance::symxy();
    EXPECT_TRUE(shown(487)) << boxes.join(QLatin1Char('\n')).toStdString();
    core::state().abortflag = QStringLiteral("N");
    core::regroupement();
    // x and y change places; each weight takes its point's new abscissa.
    XyLayout swapped = layout;
    for (XyCurve& c : swapped.curves) std::swap(c.x, c.y);
    const QByteArray want = marked(swapped);
    EXPECT_EQ(readbytes(p), want);

    openset(marked(layout));
    formula();
    EXPECT_TRUE(shown(487)) << boxes.join(QLatin1Char('\n')).toStdString();
    core::state().abortflag = QStringLiteral("N");
    core::regroupement();
    for (auto& c : layout.curves)
        for (double& y : c.y) y *= 3;
    EXPECT_EQ(readbytes(p), marked(layout));
}

// "fin" on the progress display stops the swap with nothing written.
TEST_F(TreatmentProgress, FinStopsTheSwapWithNothingWritten) {
    const QByteArray before = marked(makelayout(3, 4000, true));
    const QString p = openset(before);
    int clicks = 0;
    QTimer t;
    t.setInterval(0);
    QObject::connect(&t, &QTimer::timeout, [&] {
        forms::Form* w = messages::existingWindow(3);
        if (!w || !w->isVisible() || w->inModal()) return;
        auto* b = w->find<QAbstractButton>(QStringLiteral("Commande5"));
        if (!b || !b->isVisible() || !b->isEnabled() || clicks > 0) return;
        ++clicks;
        b->click();
    });
    t.start();
    maintenance::symxy();
    t.stop();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(shown(487)) << "success reported after the stop";
    EXPECT_FALSE(core::state().modtable[1]);
    core::state().abortflag = QStringLiteral("N");
    core::regroupement();
    EXPECT_EQ(readbytes(p), before);
}

// A new curve made, then the next-pass question cancelled: the run ends
// there, and the set saved at the end of the program holds the new curve,
// every point where its curve records put it.
TEST_F(Multi, ANewCurveThenACancelLeavesAWholeSet) {
    XyLayout l = shared({{1, 2, 3}, {10, 20, 30.5}});
    const QString p = openset(buildxy(l));
    Console console(rt::consoleSeam());
    answers(console, {"1", "c1-c2"});
    console.expect(QString(), ConsoleReply::cancel());
    Prompt prompts(rt::promptSeam());
    prompts.expect(msg(1331), typed("1"));
    maintenance::traitementmulti();
    core::state().abortflag = QStringLiteral("N");
    core::regroupement();
    l.curves.push_back(made("addition on courbe : c1, c2", l.curves[1], {11, 22, 33.5}));
    EXPECT_EQ(readbytes(p).mid(5), buildxy(l).mid(5));
}
