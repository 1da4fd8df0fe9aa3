// The grouping of a one-curve .xy set through its questions: the classes,
// the unassigned values and the statistics text file.
#include "zelmcurvano/regclass/classgroup.h"

#include "runtime/numfile.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workfiles.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/regclass/state.h"
#include "zelmcurvano/services/choosers.h"
#include "zelmcurvano/testsupport/linfixture.h"
#include "zelmcurvano/testsupport/xybuilder.h"

namespace {

using namespace lintest;
using Consoles = rt::Script<rt::ConsoleRequest, rt::ConsoleReply>;

// Runs classgroup on a real file in a temporary directory, with each dialog answered by a script.
// A test opens its set first, then queues its answers, then calls classgroup, and reads the
// outcome from regclass::state() and the statistics file.
class Classgroup : public LinTest {
  protected:
    // Writes a one-curve set and opens it as the run would.
    void open(std::vector<double> x) {
        testsupport::XyLayout l;
        testsupport::XyCurve c;
        c.name = "c";
        c.y.assign(x.size(), 0);
        // y is the point's number, 1, 2, 3 and so on, so a trace line shows which point it belongs
        // to.
        for (size_t k = 0; k < x.size(); ++k) c.y[k] = double(k + 1);
        c.x = std::move(x);
        l.curves = {c};
        const QString path =
            testsupport::writefile(dir.path(), QStringLiteral("g.xy"), testsupport::buildxy(l));
        Files f(rt::fileSeam(), {{QString(), rt::FileReply::choose(path)}});
        services::choosedataset();
        core::closefile(0);
        // classgroup takes the number of curves from core::state(), so it has to be set here from
        // the file's own parameter record.
        core::state().nbcourbes = core::ParamRec::decode(rt::readFile(core::state().curfile3)).nbcurves;
    }
    QStringList statfile() const {
        // The split leaves an empty entry after a final line break; dropping such entries makes
        // last() the last line written.
        QStringList l = QString::fromUtf8(rt::readFile(core::state().worknames[10])).split(QLatin1Char('\n'));
        while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
        return l;
    }
    static void answers(Consoles& c, const QStringList& lows, const QStringList& widths) {
        // The two opening texts come before any value is asked and get an empty answer. The limits
        // and then the widths follow in the order classgroup asks for them.
        c.expect(QStringLiteral("shares out the data"), rt::ConsoleReply::answer(QString()));
        c.expect(QStringLiteral("lower limit for the first class"), rt::ConsoleReply::answer(QString()));
        for (const QString& a : lows)
            c.expect(QStringLiteral("values x spread"), rt::ConsoleReply::answer(a));
        for (const QString& a : widths) c.expect(QStringLiteral("values : X"), rt::ConsoleReply::answer(a));
    }
};

// Eleven values from 0 to 50 in steps of 5, cut from 0 by 10, give five classes. A value on a
// border goes to the upper class, so 10 opens class 2, but 50 stays in the last class, which
// therefore holds 40, 45 and 50.
TEST_F(Classgroup, WidthsAndBoundsFromTheQuestions) {
    open({0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50});
    Consoles c(rt::consoleSeam());
    // Not a number and wider than the range are asked again.
    answers(c, {QStringLiteral("0")}, {QStringLiteral("abc"), QStringLiteral("60"), QStringLiteral("10")});
    regclass::classgroup();
    const auto& s = regclass::state();
    ASSERT_EQ(s.classnb, 5);
    EXPECT_EQ(s.classfreq, (std::vector<float>{0, 2, 2, 2, 2, 3}));
    EXPECT_FLOAT_EQ(s.classmid[5], 45);
    // Request 2 is the lower limit question, after the two opening texts; it offers the smallest
    // x.
    EXPECT_EQ(c.requests()[2].prefill, QStringLiteral("0"));
    const QStringList file = statfile();
    EXPECT_TRUE(file.contains(QStringLiteral("module : regression classes")));
    EXPECT_TRUE(file.contains(QStringLiteral("classe : 2 point : 1;3-- abs.,ord. : 10;3")));
    EXPECT_EQ(file.last(), QStringLiteral("clasx:5 = 3"));
}

// The limit 6 is refused once and confirmed the second time, which leaves 0 and 5 outside. Width 7
// then gives 6 to 13 with the value 10, and 13 to 20 with 15 and 20.
TEST_F(Classgroup, ConfirmedLimitLeavesValuesUnassigned) {
    open({0, 5, 10, 15, 20});
    Msgs m(rt::messageSeam());
    m.expect(QStringLiteral("lower limit is above the smallest value"), rt::btnNo);
    m.expect(QStringLiteral("lower limit is above the smallest value"), rt::btnYes);
    m.expect(QStringLiteral("Number of unassigned values for the curve :1 = 2"), 1);
    Consoles c(rt::consoleSeam());
    answers(c, {QStringLiteral("6"), QStringLiteral("6")}, {QStringLiteral("7")});
    regclass::classgroup();
    const auto& s = regclass::state();
    EXPECT_EQ(s.classnb, 2);
    EXPECT_EQ(s.noaffect[1], 2);
    EXPECT_EQ(statfile().filter(QStringLiteral("NOAFFECT courbe : 1")).size(), 4);
}

// With a single x no width is asked, hence the empty list of widths.
TEST_F(Classgroup, OneXValueMakesOneClassAndAnnulEnds) {
    open({3, 3, 3});
    {
        // The inner block ends this script before the next one takes over the console.
        Consoles c(rt::consoleSeam());
        answers(c, {QStringLiteral("3")}, {});
        regclass::classgroup();
        EXPECT_EQ(regclass::state().classnb, 1);
        EXPECT_EQ(regclass::state().classfreq[1], 3);
    }
    Consoles c(rt::consoleSeam());
    answers(c, {QStringLiteral("annul")}, {});
    regclass::classgroup();
    EXPECT_TRUE(core::isswitch(1));
}

} // namespace
