// The merge of data sets, run as the command loop runs it: the sources
// chosen through the file dialog, the result compared byte for byte with a
// set built from the sources' numbers.
#include "zelmcurvano/maintenance/FUSIONZ.h"

#include "runtime/codec.h"
#include "runtime/numfile.h"
#include "runtime/putinplace.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/testsupport/maintfixture.h"

#include <QDir>
#include <QTimer>
#include <cerrno>
#include <string>

using namespace maintest;
using namespace testsupport;

namespace {

using Prompt = rt::Script<rt::PromptRequest, rt::PromptReply>;
using Files = rt::Script<rt::FileRequest, rt::FileReply>;

class Merge : public MaintTest {
  protected:
    QTimer closer;
    int pagesshown = 0;
    Merge() {
        // The user presses ok on every page as soon as it is shown.
        closer.setInterval(0);
        QObject::connect(&closer, &QTimer::timeout, [this] {
            if (!graphform->isVisible()) return;
            ++pagesshown;
            graphform->hideForm();
        });
        closer.start();
    }
    QString path(const char* name) const { return dir.path() + QLatin1Char('/') + QString::fromUtf8(name); }
    QString write(const char* name, const QByteArray& b) {
        return writefile(dir.path(), QString::fromUtf8(name), b);
    }

    // The set the merge should make of these layouts, in order.
    static QByteArray expected(const std::vector<XyLayout>& parts) {
        XyLayout m = newsetlayout("Fusion");
        m.sigy = 5;
        m.sigx = 5;
        m.lines = 25;
        m.cols = 80;
        m.anchor = parts.back().anchor;
        m.extent = parts.back().extent;
        m.filterfields = parts.back().filterfields;
        // A weight's point number is raised by the points of the earlier
        // sources; within its own set it counts as that set numbers it.
        std::vector<int32_t> before;
        int32_t run = 0;
        bool weighted = false;
        for (const XyLayout& l : parts) {
            int32_t insource = 0;
            const int32_t earlier = run;
            for (const XyCurve& c : l.curves) {
                m.curves.push_back(c);
                before.push_back(earlier + (l.weightsbyrecord ? insource : 0));
                insource += int32_t(c.x.size());
                run += int32_t(c.x.size());
                weighted = weighted || !c.weights.empty();
            }
        }
        QByteArray b = buildxy(m);
        if (weighted) b[9] = 'O';
        int64_t at = 107 + 62 * int64_t(m.curves.size()) + 30 * int64_t(run);
        for (size_t c = 0; c < m.curves.size(); ++c)
            for (size_t k = 0; k < m.curves[c].weights.size(); ++k, at += 14) {
                const int32_t p = int32_t(k + 1) + before[c];
                std::memcpy(b.data() + at, &p, 4);
            }
        return b;
    }
    // The graph parameters of the new set, as newfileparams asks them.
    static void params(Prompt& p) {
        for (const char* a : {"5", "5", "80", "25", "Fusion"})
            p.expect(QString(), rt::PromptReply::answer(a));
    }
    // "More files?" answered; then the notice before the save dialog.
    static void ending(Console& c, Prompt& p, int more) {
        for (int i = 0; i < more; ++i) c.expect(msg(345).left(20), ConsoleReply::answer(QStringLiteral("o")));
        c.expect(msg(345).left(20), ConsoleReply::answer(QString()));
        p.expect(QStringLiteral("No other file"), rt::PromptReply::answer("oui"));
        c.expect(msg(348).left(20), ConsoleReply::answer(QString()));
    }
};

XyLayout setA() {
    XyLayout a = makelayout(2, 10, true);
    a.curves[1].name = "seconde";
    return a;
}
XyLayout setB() {
    XyLayout b = makelayout(1, 5, true);
    b.curves[0].name = "une courbe de B au nom bien trop long pour tenir";
    b.curves[0].xshift = 7;
    return b;
}

} // namespace

// The open set kept as first source (its unsaved change included), then B:
// 3 curves, 25 records, B's curve numbered 3 with points 1..5, B's first
// weight at index 21; the result becomes the current set, and the set let go
// is saved with its change.
TEST_F(Merge, OpenSetAndAChosenSetMakeOneRenumberedSet) {
    XyLayout a = setA();
    const QByteArray abytes = buildxy(a);
    const QString pa = openset(abytes);
    // A change not yet saved: the merge takes the set as it stands.
    core::PointRec r = core::getpoint(3);
    r.y = 99.5;
    core::putpoint(3, r);
    a.curves[0].y[2] = 99.5;
    const XyLayout b = setB();
    const QByteArray bbytes = buildxy(b);
    const QString pb = write("b.xy", bbytes);
    const QString out = path("fusionne.xy");
    // A file beside a source under a companion's old name is the user's.
    const QString beside = write("b2", "not a companion");

    Console console(rt::consoleSeam());
    Prompt prompts(rt::promptSeam());
    Files files(rt::fileSeam());
    files.expect(QStringLiteral("open"), rt::FileReply::choose(pb));
    ending(console, prompts, 0);
    files.expect(QStringLiteral("save"), rt::FileReply::choose(out));
    params(prompts);
    maintenance::fusion();

    const QByteArray got = readbytes(out);
    ASSERT_FALSE(got.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(got, expected({a, b}));
    EXPECT_EQ(got.size(), core::xyfilelength(3, 25, 25, 82, 0));
    EXPECT_EQ(readbytes(pb), bbytes);
    // The set let go holds the change made to it before the merge.
    EXPECT_EQ(readbytes(pa), buildxy(a));
    EXPECT_NE(readbytes(pa), abytes);
    auto& s = core::state();
    EXPECT_EQ(s.curfile, out);
    EXPECT_EQ(s.curfilename, QStringLiteral("fusionne"));
    EXPECT_EQ(s.nbcourbes, 3);
    EXPECT_EQ(maintenance::state().mergedresult, QStringLiteral("O"));
    EXPECT_EQ(maintenance::state().mergedpoints, 25);
    EXPECT_EQ(maintenance::state().mergesets, 2);
    // B's first weight: curve 3, point index 21.
    const int64_t w = 107 + 62 * 3 + 30 * 25 + 14 * 20;
    EXPECT_EQ(rt::getI32(got, int(w)), 21);
    EXPECT_EQ(rt::getI16(got, int(w) + 4), 3);
    core::regroupement();
    EXPECT_TRUE(QFileInfo::exists(beside));
    EXPECT_EQ(readbytes(out), got);
}

// The open set not kept as a source: its change (points only, in the working
// copy) is saved before it is let go, so the set chosen again from its file
// brings it to the merge.
TEST_F(Merge, AnOpenSetNotKeptIsSavedWithItsChangeBeforeTheChoice) {
    XyLayout a = setA();
    const QString pa = openset(buildxy(a));
    core::PointRec r = core::getpoint(3);
    r.y = 99.5;
    core::putpoint(3, r);
    a.curves[0].y[2] = 99.5;
    replies.insert(replies.begin(), {msg(755).left(20), rt::btnNo});
    const XyLayout b = setB();
    const QString pb = write("b.xy", buildxy(b));
    const QString out = path("fusionne.xy");
    Console console(rt::consoleSeam());
    Prompt prompts(rt::promptSeam());
    Files files(rt::fileSeam());
    files.expect(QStringLiteral("open"), rt::FileReply::choose(pa));
    files.expect(QStringLiteral("open"), rt::FileReply::choose(pb));
    ending(console, prompts, 0);
    files.expect(QStringLiteral("save"), rt::FileReply::choose(out));
    params(prompts);
    maintenance::fusion();
    EXPECT_EQ(readbytes(pa), buildxy(a));
    EXPECT_EQ(readbytes(out), expected({a, b}));
    core::regroupement();
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList({QStringLiteral("b.xy"), QStringLiteral("fusionne.xy"), QStringLiteral("mesures.xy")}));
}

TEST_F(Merge, RecordsKeepTheirDoublesMarksAndShifts) {
    XyLayout a = makelayout(1, 3);
    a.curves[0].x[0] = 0.1;
    QByteArray ab = buildxy(a);
    const int p1 = 103 + 62 + 2; // first point record
    ab[p1 + 22] = '3';           // filter mark
    ab[p1 + 23] = 'c';           // indicator
    std::vector<maintenance::MergeSource> src{maintenance::readmergefile(write("a.xy", ab)),
                                              maintenance::readmergefile(write("b.xy", buildxy(setB())))};
    core::ParamRec p = src.back().param;
    int32_t points = 0;
    const QByteArray out = maintenance::composemerge(src, p, points);
    EXPECT_EQ(points, 8);
    EXPECT_EQ(rt::getF64(out, 103 + 124 + 2), 0.1); // not rounded to single precision
    EXPECT_EQ(out.at(103 + 124 + 2 + 22), '3');
    EXPECT_EQ(out.at(103 + 124 + 2 + 23), 'c');
    EXPECT_EQ(rt::getI32(out, 103 + 62 + 54), 7); // B's curve keeps its shift
}

// The merged parameter fields by table; dates compared ignoring case.
TEST_F(Merge, ParametersCombineAndDatesMustAgree) {
    struct Case {
        const char *dates1, *dates2;
        int16_t opt1, opt2;
        bool ok;
        int16_t dateopt;
    };
    const Case cases[] = {
        {"o", "O", 3, 1, true, 1}, {"n", "n", 3, 1, true, 0},  {"O", "O", 4, 2, true, 2},
        {"O", "o", 3, 4, true, 3}, {"o", "n", 1, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dates1) + c.dates2);
        std::vector<maintenance::MergeSource> src(2);
        src[0].param.dates = QString::fromUtf8(c.dates1);
        src[1].param.dates = QString::fromUtf8(c.dates2);
        src[0].param.dateopt = c.opt1;
        src[1].param.dateopt = c.opt2;
        src[0].param.chvarx = QStringLiteral("N");
        src[1].param.chvary = QStringLiteral("o");
        src[0].param.chvary = QStringLiteral("o");
        src[1].param.weighting = QStringLiteral("o");
        src[1].param.colouropt = 1;
        core::ParamRec out;
        ASSERT_EQ(maintenance::mergeparams(src, out), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(out.dateopt, c.dateopt);
        EXPECT_EQ(out.chvarx, QStringLiteral("n"));
        EXPECT_EQ(out.chvary, QStringLiteral("o"));
        EXPECT_EQ(out.weighting, QStringLiteral("O"));
        EXPECT_EQ(out.colouropt, 1);
    }
}

// No set open: straight to the file dialog; eight and twenty sources are
// all merged, each read in its turn.
TEST_F(Merge, ManySourcesAreAllMerged) {
    for (int count : {8, 20}) {
        SCOPED_TRACE(count);
        core::state().curfile.clear();
        std::vector<XyLayout> parts;
        Console console(rt::consoleSeam());
        Prompt prompts(rt::promptSeam());
        Files files(rt::fileSeam());
        for (int j = 1; j <= count; ++j) {
            XyLayout l = makelayout(1 + j % 2, j, j % 3 == 0);
            parts.push_back(l);
            const QByteArray name = "s" + QByteArray::number(j) + "x.xy";
            files.expect(QStringLiteral("open"), rt::FileReply::choose(write(name.constData(), buildxy(l))));
            if (j >= 2 && j < count)
                console.expect(msg(345).left(20), ConsoleReply::answer(QStringLiteral("O")));
        }
        if (count < 20) console.expect(msg(345).left(20), ConsoleReply::answer(QStringLiteral("n")));
        if (count < 20) prompts.expect(QStringLiteral("No other file"), rt::PromptReply::answer("oui"));
        console.expect(msg(348).left(20), ConsoleReply::answer(QString()));
        const QString out = path(count == 8 ? "huit.xy" : "vingt.xy");
        files.expect(QStringLiteral("save"), rt::FileReply::choose(out));
        params(prompts);
        boxes.clear();
        maintenance::fusion();
        EXPECT_FALSE(shown(755)); // no set open: straight to the file dialog
        EXPECT_EQ(readbytes(out), expected(parts));
    }
}

// The refusals of the dialogue: a no at the confirmation asks again, a name
// ending in 2 asks message 783 (No reopens the dialog), a source's own name
// is refused, and incompatible dates end the command with message 352.
TEST_F(Merge, DialogueRefusals) {
    const QString pa = write("a.xy", buildxy(setA()));
    XyLayout dated = setB();
    QByteArray bb = buildxy(dated);
    bb[10] = 'o';
    const QString pb = write("b.xy", bb);
    core::state().curfile.clear();
    replies.push_back({msg(783).left(20), rt::btnNo});
    Console console(rt::consoleSeam());
    Prompt prompts(rt::promptSeam());
    Files files(rt::fileSeam());
    files.expect(QStringLiteral("open"), rt::FileReply::choose(pa));
    files.expect(QStringLiteral("open"), rt::FileReply::choose(pb));
    console.expect(msg(345).left(20), ConsoleReply::answer(QStringLiteral("oui")));
    prompts.expect(QStringLiteral("No other file"), rt::PromptReply::answer("non"));
    console.expect(msg(345).left(20), ConsoleReply::answer(QString()));
    prompts.expect(QStringLiteral("No other file"), rt::PromptReply::answer("o"));
    console.expect(msg(348).left(20), ConsoleReply::answer(QString()));
    files.expect(QStringLiteral("save"), rt::FileReply::choose(path("resultat2.xy")));
    files.expect(QStringLiteral("save"), rt::FileReply::choose(pa));
    files.expect(QStringLiteral("save"), rt::FileReply::choose(path("resultat.xy")));
    const int16_t before = core::state().cmdcount;
    (void)before;
    maintenance::fusion();
    EXPECT_TRUE(shown(783));
    EXPECT_TRUE(shown(39));
    EXPECT_TRUE(shown(352));
    EXPECT_FALSE(QFileInfo::exists(path("resultat.xy")));
    EXPECT_FALSE(QFileInfo::exists(path("resultat2.xy")));
    EXPECT_EQ(readbytes(pa), buildxy(setA()));
}

// A failure in the writing or its rename leaves a former file of the
// result's name and the sources as they were; the error ends the command.
TEST_F(Merge, FailedWritingLeavesEveryFileAsItWas) {
    struct Case {
        const char* phase;
        int putfault; // errno of the put-in-place step of that name, 0: the merge's own step
    };
    for (const Case c : {Case{"write", 0}, Case{"rename", 0}, Case{"sync", EIO}, Case{"close", EIO},
                         Case{"rename", EXDEV}}) {
        const char* phase = c.phase;
        SCOPED_TRACE(std::string(phase) + " " + std::to_string(c.putfault));
        const QByteArray ab = buildxy(setA()), bb = buildxy(setB());
        const QString pa = write("a.xy", ab), pb = write("b.xy", bb);
        const QString out = write("ancien.xy", "former bytes");
        core::state().curfile.clear();
        if (c.putfault)
            rt::putFaultHook() = [c](const char* p) { return std::string(p) == c.phase ? c.putfault : 0; };
        else
            maintenance::mergefaulthook() = [phase](const char* p) {
                if (std::string(p) == phase) rt::raise(rt::errDiskFull);
            };
        Console console(rt::consoleSeam());
        Prompt prompts(rt::promptSeam());
        Files files(rt::fileSeam());
        files.expect(QStringLiteral("open"), rt::FileReply::choose(pa));
        files.expect(QStringLiteral("open"), rt::FileReply::choose(pb));
        ending(console, prompts, 0);
        files.expect(QStringLiteral("save"), rt::FileReply::choose(out));
        params(prompts);
        maintenance::fusion();
        maintenance::mergefaulthook() = nullptr;
        rt::putFaultHook() = nullptr;
        EXPECT_TRUE(shown(698));
        EXPECT_EQ(readbytes(out), QByteArray("former bytes"));
        EXPECT_EQ(readbytes(pa), ab);
        EXPECT_EQ(readbytes(pb), bb);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
        EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
        core::state().abortflag = QStringLiteral("N");
    }
}
