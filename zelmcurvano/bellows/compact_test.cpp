/*
 * Runs the compact, developed and overlap pattern generators from given figures to the written
 * lines file, with scripted replies in place of a user. The fixture replaces the message, console
 * and file dialogs, records what was asked, and sends the drawing of window 1 to a recording
 * surface. Tests then compare the file, the shared line table and the recorded picture with worked
 * values, golden files and separately computed points. In each model the total-length generator
 * must run first, since the lens-level one adds its block to the file left open.
 */
#include "zelmcurvano/bellows/compact.h"
#include "zelmcurvano/bellows/developed.h"
#include "zelmcurvano/bellows/numtext.h"
#include "zelmcurvano/bellows/overlap.h"

#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/bellows/patternrun.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/testsupport/golden.h"

#include "draw/graphics.h"
#include "draw/recording_surface.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Sets the decimal separator for the length of a test. The destructor hands back the null
// character, so the choice ends with the scope even when an ASSERT returns early. Tests that read
// or compare formatted numbers need it.
struct Sep {
    explicit Sep(QChar c) { rt::setDecimalSepForTests(c); }
    ~Sep() { rt::setDecimalSepForTests(QChar(u'\0')); }
};

// Answers every box, console turn and file dialog, keeping what was asked.
struct Compact : testsupport::StateTest {
    // The texts of the message boxes and console turns and the file names proposed by save
    // dialogs, each in the order asked. Tests index into turns, so its count must start from zero
    // for each run.
    QStringList boxes, turns, dialogs;
    QString chosen;
    // With -1 no turn is abandoned, since the index it is compared with is never below 0.
    int abandonatturn = -1; // console turn (0-based) the user abandons at
    QString answer;         // the answer to the file question
    bool canceldialog = false;
    // the graph window's picture, recorded
    forms::Form form{QStringLiteral("Feuille1")};
    forms::PictureBox* pic = form.add<forms::PictureBox>(QStringLiteral("Image1"), 0, 0, 9600, 7200);
    draw::RecordingSurface screen;
    // The provider that was in place before SetUp put its own in front. The lambdas pass other
    // windows on to it, and TearDown puts it back.
    output::WindowProvider kept;

    void SetUp() override {
        testsupport::freshstate();
        messages::installWindowProvider();
        // The lambdas read kept through this when they are called, not when they are made, so they
        // see the former provider although it is stored only after the call returns. Window 1 goes
        // to the test's form and picture; another window gives null if the former provider has no
        // function for it.
        kept = output::setWindowProvider({
            [this](int16_t w, int16_t i) -> forms::Form* {
                return w == 1 ? &form : kept.form ? kept.form(w, i) : nullptr;
            },
            [this](int16_t w, int16_t k, int16_t i) -> forms::PictureBox* {
                return w == 1 && k == 1 ? pic : kept.picture ? kept.picture(w, k, i) : nullptr;
            },
        });
        output::resetbindings();
        output::graphicsOf(pic)->setSurface(&screen);
        core::state().lang = QStringLiteral("A");
        // The chosen file lies one folder below linesfolder, which is set to the temporary folder
        // itself. OverlapLines relies on this difference to see the start folder move.
        chosen = core::state().tempdir + QStringLiteral("/bellows_lines/cam.txt");
        QDir(core::state().tempdir + QStringLiteral("/bellows_lines")).removeRecursively();
        QDir().mkpath(core::state().tempdir + QStringLiteral("/bellows_lines"));
        bellows::state().linesfolder = core::state().tempdir;
        bellows::state().cameradesc = QStringLiteral("cam");
        bellows::state().shapeword = QStringLiteral("shaped");
        // A fixed date and time, so that output carrying them stays the same from run to run and
        // can be compared with the golden files.
        bellows::clocktexts() = [] {
            return std::pair{QStringLiteral("16/12/2026"), QStringLiteral("02:00:00")};
        };
        rt::messageSeam().set([this](const rt::MessageRequest& r) {
            boxes << r.text;
            return int16_t(r.wantAnswer ? rt::btnNo : rt::btnOK); // never try again
        });
        rt::consoleSeam().set([this](const rt::ConsoleRequest& r) {
            // The turn is recorded before the comparison, so turns.size() - 1 is the 0-based index
            // of the turn being answered now.
            turns << r.text;
            if (turns.size() - 1 == abandonatturn) return rt::ConsoleReply::abandon();
            // A prompt containing "enter" gets an empty reply, as for a pause. Other prompts get
            // answer, so a test can reply "annul" to the file question without disturbing the
            // pauses.
            return rt::ConsoleReply::answer(r.text.contains(QLatin1String("enter")) ? QString() : answer);
        });
        rt::fileSeam().set([this](const rt::FileRequest& r) {
            dialogs << r.fileName;
            return canceldialog ? rt::FileReply::cancel() : rt::FileReply::choose(chosen);
        });
    }
    // Files are closed first because a total-length generator leaves its work file open when it
    // succeeds. The seams are emptied as their lambdas hold a pointer to this fixture, which is
    // about to go.
    void TearDown() override {
        rt::fileCloseAll();
        bellows::clocktexts() = {};
        rt::messageSeam().set({});
        rt::consoleSeam().set({});
        rt::fileSeam().set({});
        output::resetbindings();
        output::setWindowProvider(kept);
    }
    // What the picture shows: its texts with their colours, and its clears.
    QString shown() {
        QString out;
        // Keeps the pen changes along with the texts, since the colour of a listed check is known
        // only from the pen set before it.
        for (const QString& l : screen.lines())
            if (l.startsWith(QStringLiteral("text ")) || l.startsWith(QStringLiteral("pen ")) ||
                l.startsWith(QStringLiteral("clear ")))
                out += l + QLatin1Char('\n');
        return out;
    }
    // The figures of a bellows dialog: front 90, rear 120 by 100, 12 folds,
    // spacing 3, rib 1.5, centre lengths 110 (sides) and 100 (top), extras 8 and 6.
    void dialogfigures() {
        // The figures go in by slot number, 3 to 12; slots 0 to 2 stay 0. computefigures turns
        // them into the lengths and angles the generators read, so a front of 90 appears as
        // 87.87868 in the file.
        std::array<double, 13> v{};
        v[3] = 90, v[4] = 120, v[5] = 100, v[6] = 12, v[7] = 3, v[8] = 1.5;
        v[9] = 110, v[10] = 100, v[11] = 8, v[12] = 6;
        bellows::state().figs = bellows::computefigures(v);
    }
    // Gives the same empty result for an empty file and for one that can't be opened, so tests
    // that care about the difference ask QFile::exists.
    QByteArray bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Compares the section 1 pair lines of a lines file with the points of a
    // recomputation in testdata; the number of lines compared.
    static int matchpoints(const QStringList& file, const char* refname) {
        QFile ref(qEnvironmentVariable("ZELM_SOURCE_DIR") + QStringLiteral("/zelmcurvano/bellows/testdata/") +
                  QLatin1String(refname));
        if (!ref.open(QIODevice::ReadOnly)) {
            // A non-fatal failure, because ASSERT macros can't be used in a function that returns
            // a value. The count of 0 makes the caller's comparison fail as well.
            ADD_FAILURE() << refname;
            return 0;
        }
        int checked = 0;
        for (const QString& row :
             QString::fromLatin1(ref.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList v = row.split(QLatin1Char(' '));
            const int k = v[1].toInt();
            const QString pair = file.value(18 + 4 + 2 * (k - 1) + 1).section(QLatin1Char(' '), 0, 0);
            const QStringList xy = pair.split(QRegularExpression(QStringLiteral("[:&]")));
            if (xy.size() != 4) {
                ADD_FAILURE() << pair.toStdString();
                continue;
            }
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(xy[c].toDouble(), v[2 + c].toDouble(), 1e-4) << k;
            ++checked;
        }
        return checked;
    }
    QStringList lines(const QString& path) {
        QStringList l = QString::fromLatin1(bytes(path)).split(QStringLiteral("\r\n"));
        // The line end that closes the file leaves an empty last entry after the split. Without it
        // the size is the number of lines written, and an empty file gives an empty list.
        if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
        return l;
    }
    int16_t runboth(bool developed = false) {
        int16_t status = 0;
        (developed ? bellows::devlines : bellows::compactlines)(5, 13, status);
        // An abandoned first listing of the compact model leaves status at 0, so the abort switch
        // has to be looked at too. Otherwise the second generator would run without a first block.
        if (status == 0 && core::state().abortflag != QLatin1String("O"))
            (developed ? bellows::devframes : bellows::compactframes)(5, 13, status);
        return status;
    }
};

// The pattern of the worked example, to 4 decimals, and its equations.
TEST_F(Compact, WorkedExample) {
    Sep guard(QLatin1Char('.'));
    auto& f = bellows::state().figs;
    // Set directly instead of through computefigures, so the values can be followed by hand. The
    // tapers are (120 - 70) / 2 / 100 = 0.25 and (100 - 70) / 2 / 100 = 0.15, and the corner
    // length is the root of 100 * 100 + 25 * 25 = 10625, or 103.0776.
    f.wffxex = f.wffyex = 70;
    f.wrf = 120;
    f.hrf = 100;
    f.cenlentop = 100;
    f.alphaxrad = std::atan(0.25f);
    f.alphayrad = std::atan(0.15f);
    f.cornlentop = std::sqrt(10625.0);
    // Starts at a value that is no result, so the 0 checked below must have been set by the call.
    int16_t status = -1;
    bellows::compactlines(5, 13, status);
    ASSERT_EQ(status, 0) << boxes.join(QLatin1Char('|')).toStdString()
                         << turns.join(QLatin1Char('|')).toStdString()
                         << dialogs.join(QLatin1Char('|')).toStdString();
    // The work file is still open after compactlines. It is closed so that its whole text can be
    // read back.
    rt::fileCloseAll();
    const QStringList l = lines(bellows::state().linesworkpath);
    ASSERT_EQ(l.size(), 18 + 4 + 26);
    EXPECT_EQ(l[23], QStringLiteral("0.0000:0.0000&103.0776:0.0000 <bordsup>"));
    // The start of fold 2 is 70 along the edge direction for a taper of 0.25: -70 * 0.24254 =
    // -16.9775 and 70 * 0.97014 = 67.9100.
    EXPECT_EQ(l[25], QStringLiteral("-16.9775:67.9100&73.9734:116.4171 <bord>"));
    EXPECT_EQ(l[27], QStringLiteral("56.9959:184.3271&-46.0818:184.3271 <bord>"));
    EXPECT_EQ(l[29], QStringLiteral("-56.4656:253.5526&42.1618:283.2207 <bord>"));
    EXPECT_TRUE(l[31].endsWith(QLatin1String(" <bordinf>")));
    EXPECT_EQ(l[33], QStringLiteral("0.0000:0.0000&-16.9775:67.9100"));
    EXPECT_EQ(l[35], QStringLiteral("103.0776:0.0000&73.9734:116.4171"));
    EXPECT_EQ(l[41], QStringLiteral("-46.0818:184.3271&-56.4656:253.5526"));
    EXPECT_EQ(l[43], QStringLiteral("56.9959:184.3271&42.1618:283.2207"));
    const auto& t = bellows::state().linetab;
    EXPECT_EQ(bellows::decformat(t[4].length, 4), QStringLiteral("102.9930"));
    // An edge leans by the taper angle from the vertical, so its slope is -1 / 0.25 = -4. It
    // starts at the origin, hence the 0.
    EXPECT_EQ(t[6].eqtext, QStringLiteral("y=-4* x + 0"));
    for (int i : {6, 8, 10, 12}) EXPECT_NEAR(t[i].length, 70, 1e-4) << i;
    for (int i : {7, 9}) EXPECT_NEAR(t[i].length, 120, 1e-4) << i;
    for (int i : {11, 13}) EXPECT_NEAR(t[i].length, 100, 1e-4) << i;
    // Folds 1, 3 and 5 come out horizontal. Folds 2 and 4 are inclined, as their two ends move by
    // different widths.
    for (int i : {1, 3, 5}) EXPECT_EQ(t[i].slope, 0) << i;
    // the chosen file itself appears only once the frames are appended
    EXPECT_FALSE(QFile::exists(chosen));
}

// Both generators on the figures of a dialog: the whole file, the listing
// with every check blue, the pauses after lines 3 and 9, and the closing notice.
TEST_F(Compact, WholePatternFromTheDialog) {
    Sep guard(QLatin1Char('.'));
    dialogfigures();
    EXPECT_EQ(runboth(), 0);
    EXPECT_FALSE(QFile::exists(chosen + QStringLiteral(".part")));
    testsupport::golden(QStringLiteral("zelmcurvano/bellows/testdata/compact.txt"),
                        QString::fromLatin1(bytes(chosen)));
    // every pair line against the points recomputed apart (testdata/compactpoints.py)
    QFile ref(qEnvironmentVariable("ZELM_SOURCE_DIR") +
              QStringLiteral("/zelmcurvano/bellows/testdata/compactpoints.txt"));
    ASSERT_TRUE(ref.open(QIODevice::ReadOnly));
    const QStringList file = lines(chosen);
    int checked = 0;
    for (const QString& row :
         QString::fromLatin1(ref.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList v = row.split(QLatin1Char(' '));
        const int block = v[0].toInt(), k = v[1].toInt();
        const QString pair =
            file.value(18 + 4 + 2 * (k - 1) + 1 + (block - 1) * 30).section(QLatin1Char(' '), 0, 0);
        const QStringList xy = pair.split(QRegularExpression(QStringLiteral("[:&]")));
        ASSERT_EQ(xy.size(), 4) << pair.toStdString();
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(xy[c].toDouble(), v[2 + c].toDouble(), 1e-4) << block << " " << k;
        const auto& l = bellows::state().linetab; // the lens-level lines stay in the table
        // Lengths can be compared for block 2 only, because compactframes replaced the
        // total-length lines in the table.
        if (block == 2) { EXPECT_NEAR(l[k].length, v[6].toDouble(), 1e-4) << k; }
        ++checked;
    }
    EXPECT_EQ(checked, 26);
    // the work log holds one check per line of each generator
    const QString log = rt::fileOpenPath(15 + 9);
    ASSERT_FALSE(log.isEmpty());
    rt::fileClose(15 + 9);
    const QStringList checks = lines(log).filter(QStringLiteral(" line :"));
    ASSERT_EQ(checks.size(), 26);
    EXPECT_EQ(checks[0], core::msg(1418) + QStringLiteral(" line :1 : 0.0000"));
    EXPECT_EQ(checks[5], QStringLiteral("line length vs wffxex line :6 : 85.8284 ; 85.8284"));
    EXPECT_EQ(checks[25], QStringLiteral("line length vs hrf line :13 : 100.0000 ; 100.0000"));
    const QString pic = shown();
    // A check that doesn't agree is listed with a red pen, so one such pen means that a line
    // misses its reference length.
    EXPECT_FALSE(pic.contains(QLatin1String("pen #ff0000"))) << "a line is listed red";
    testsupport::golden(QStringLiteral("zelmcurvano/bellows/testdata/compactlisting.txt"), pic);
    // two pauses per generator, then the file question between them
    ASSERT_EQ(turns.size(), 5);
    // Turns 0 and 1 are the pauses of the first listing, 2 is the file question, and 3 and 4 are
    // the pauses of the second. The indexes in StoppingWritesNothing follow this order.
    EXPECT_EQ(turns[2], core::msg(1415));
    // A single entry shows that the lens-level generator asks for no file name of its own.
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("camcompact-form-coord-shiftingt")});
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.last(), core::msg(1413) + chosen + QStringLiteral("\r\n") + core::msg(1414));
}

// Every way of stopping leaves a former file of the chosen name as it was and
// no work file behind.
TEST_F(Compact, StoppingWritesNothing) {
    // abandonat is the 0-based turn to stop at, or -1 for none. status and aborted are checked
    // separately, since neither alone tells the cases apart: the first ends with status 0 but
    // aborted, and "annul" gives 1508 with the abort switch off.
    struct Case {
        const char* what;
        int abandonat;
        const char* answer;
        bool cancel;
        int16_t status;
        bool aborted;
    };
    const Case cases[] = {
        {"abandon at the first pause of the total-length listing", 0, "", false, 0, true},
        {"abandon at the file question", 2, "", false, 9, true},
        {"answer annul at the file question", -1, "annul", false, 1508, false},
        {"cancelled save dialog, no second try", -1, "", true, 9, true},
        {"abandon at the first pause of the lens-level listing", 3, "", false, 9, true},
        {"abandon at the second pause of the lens-level listing", 4, "", false, 9, true},
    };
    dialogfigures();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The switch and the records must start afresh for each case. A switch left on would keep
        // runboth from calling the second generator, and old entries in turns would shift the turn
        // that gets abandoned.
        core::state().abortflag = QStringLiteral("N");
        turns.clear();
        boxes.clear();
        abandonatturn = c.abandonat;
        answer = QString::fromLatin1(c.answer);
        canceldialog = c.cancel;
        {
            // The inner block closes this file before the generators run, so the former text is on
            // disk and no handle is held on it.
            QFile old(chosen);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write("former\r\n");
        }
        const int32_t before = core::state().cmdcount;
        EXPECT_EQ(runboth(), c.status);
        EXPECT_EQ(core::state().abortflag == QLatin1String("O"), c.aborted);
        EXPECT_EQ(bytes(chosen), QByteArray("former\r\n"));
        EXPECT_FALSE(QFile::exists(chosen + QStringLiteral(".part")));
        if (c.aborted) { EXPECT_GT(core::state().cmdcount, before); }
        if (c.status == 1508) { EXPECT_TRUE(boxes.contains(core::msg(21))); }
        // Some cases stop after a file was opened, so files are closed before the next case
        // starts.
        rt::fileCloseAll();
    }
}

TEST_F(Compact, CommaLocale) {
    Sep guard(QLatin1Char(','));
    dialogfigures();
    EXPECT_EQ(runboth(), 0);
    const QStringList l = lines(chosen);
    ASSERT_EQ(l.size(), 78);
    // The comma replaces the decimal point only; ':' and '&' still separate the coordinates, so a
    // pair stays readable.
    EXPECT_EQ(l[7],
              QStringLiteral("* width at front frame = 87,87868 ; width/height at rear frame = 120/100"));
    EXPECT_EQ(l[25], QStringLiteral("-14,4550:84,6024&81,2390:118,2859 <bord>"));
    EXPECT_EQ(l[53], QStringLiteral("6,0869:0,0000&101,4491:0,0000"));
}

// A rear width equal to the front one: the top/bottom frame edges are
// vertical, get no equation, and the run goes on to its file.
TEST_F(Compact, UntaperedTopFaces) {
    Sep guard(QLatin1Char('.'));
    std::array<double, 13> v{};
    // Compared with dialogfigures, the rear width is 90 like the front, and the spacing and both
    // extras are 0.
    v[3] = 90, v[4] = 90, v[5] = 100, v[6] = 12, v[7] = 0, v[8] = 1.5;
    v[9] = 110, v[10] = 100, v[11] = 0, v[12] = 0;
    bellows::state().figs = bellows::computefigures(v);
    EXPECT_EQ(runboth(), 0);
    const auto& t = bellows::state().linetab;
    for (int i : {6, 7, 8, 9}) EXPECT_EQ(t[i].eqtext, QStringLiteral("indéterminé/undefined")) << i;
    EXPECT_EQ(t[1].eqtext, QStringLiteral("y=0* x + 0"));
    EXPECT_EQ(boxes.count(core::msg(1188)), 8); // four edges in each generator
    EXPECT_EQ(lines(chosen).size(), 78);
    // The lengths of the vertical edges are still checked, and they agree although there is no
    // equation.
    EXPECT_FALSE(shown().contains(QLatin1String("pen #ff0000")));
}

// The developed model on the same dialog: its file, its listing with pauses
// after lines 3, 8 and 13 of each generator, and the lengths it builds.
TEST_F(Compact, DevelopedPattern) {
    Sep guard(QLatin1Char('.'));
    dialogfigures();
    chosen = core::state().tempdir + QStringLiteral("/bellows_lines/dev.txt");
    QFile::remove(chosen);
    const auto& f = bellows::state().figs;
    int16_t status = 0;
    bellows::devlines(5, 13, status);
    ASSERT_EQ(status, 0);
    {
        const auto& t = bellows::state().linetab;
        EXPECT_NEAR(t[1].length, f.cornlentop, 1e-4);
        for (int i : {6, 10}) EXPECT_NEAR(t[i].length, f.wffxex, 1e-4) << i;
        for (int i : {8, 12}) EXPECT_NEAR(t[i].length, f.wffyex, 1e-4) << i;
        for (int i : {7, 11}) EXPECT_NEAR(t[i].length, f.wrf, 1e-4) << i;
        for (int i : {9, 13}) EXPECT_NEAR(t[i].length, f.hrf, 1e-4) << i;
        EXPECT_EQ(t[6].section, QStringLiteral("top"));
        EXPECT_EQ(t[9].section, QStringLiteral("side"));
        EXPECT_TRUE(t[1].section.isEmpty());
    }
    bellows::devframes(5, 13, status);
    ASSERT_EQ(status, 0);
    const auto& t = bellows::state().linetab;
    EXPECT_NEAR(t[1].length, f.cornlentopfrm, 1e-4);
    for (int i : {6, 8, 10, 12}) EXPECT_NEAR(t[i].length, f.wff, 1e-4) << i;
    for (int i : {7, 11}) EXPECT_NEAR(t[i].length, f.wrf, 1e-4) << i;
    // Three pauses for each generator and the file question between them, which is therefore turn
    // 3.
    ASSERT_EQ(turns.size(), 7);
    EXPECT_EQ(turns[3], core::msg(1415));
    const QStringList l = lines(chosen);
    ASSERT_EQ(l.size(), 78);
    EXPECT_EQ(l[5], QStringLiteral("* cam : forme développée"));
    EXPECT_EQ(l[14], QStringLiteral("Model=develop"));
    testsupport::golden(QStringLiteral("zelmcurvano/bellows/testdata/developed.txt"),
                        QString::fromLatin1(bytes(chosen)));
    testsupport::golden(QStringLiteral("zelmcurvano/bellows/testdata/developedlisting.txt"), shown());
    // the total-length lines against the faces laid flat apart (testdata/developedpoints.py)
    EXPECT_EQ(matchpoints(l, "developedpoints.txt"), 13);
}

TEST_F(Compact, DevelopedAbandonAtAPause) {
    dialogfigures();
    // Turn 0 is the first pause of the total-length listing and turn 4 the first at lens level.
    // Both give status 9 here, whereas the compact model leaves 0 after the earlier one.
    for (int at : {0, 4}) {
        SCOPED_TRACE(at);
        core::state().abortflag = QStringLiteral("N");
        turns.clear();
        abandonatturn = at;
        QFile::remove(chosen);
        EXPECT_EQ(runboth(true), 9);
        EXPECT_FALSE(QFile::exists(chosen));
        EXPECT_FALSE(QFile::exists(chosen + QStringLiteral(".part")));
        // Nothing more may be asked once the user has abandoned.
        EXPECT_EQ(turns.size(), at + 1);
        rt::fileCloseAll();
    }
}

// The overlap model's first block: 22 entries, its own tags, pauses after
// lines 3, 8, 13 and 20, and the chosen folder kept as the start folder.
TEST_F(Compact, OverlapLines) {
    Sep guard(QLatin1Char('.'));
    dialogfigures();
    const QString start = bellows::state().linesfolder;
    int16_t status = 0;
    // Run first to show that the compact model leaves the start folder alone. Its open work file
    // is then closed and the records emptied, so that the counts below belong to the overlap
    // model.
    bellows::compactlines(5, 13, status);
    EXPECT_EQ(bellows::state().linesfolder, start) << "only the overlap model moves the start folder";
    rt::fileCloseAll();
    turns.clear();
    boxes.clear();
    bellows::devovlines(8, 22, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(turns.size(), 5);
    // Compared in canonical form, since the same folder can be spelled in more than one way, for
    // example through a symbolic link.
    EXPECT_EQ(QDir(bellows::state().linesfolder).canonicalPath(),
              QDir(core::state().tempdir + QStringLiteral("/bellows_lines")).canonicalPath());
    const auto& t = bellows::state().linetab;
    const auto& f = bellows::state().figs;
    for (int i : {9, 10}) EXPECT_EQ(t[i].eqtext, QStringLiteral("indéterminé/undefined")) << i;
    EXPECT_NEAR(t[9].length, f.wffyex, 1e-4);
    for (int i : {11, 13}) EXPECT_NEAR(t[i].length, f.wffxex, 1e-4) << i;
    EXPECT_NEAR(t[10].length, f.hrf + 10 * std::tan(double(f.alphayrad)), 1e-4);
    rt::fileCloseAll();
    const QStringList l = lines(bellows::state().linesworkpath);
    // 22 lines with a title and a pair line each make 44, the same number as in the Nblines entry.
    ASSERT_EQ(l.size(), 18 + 4 + 44);
    EXPECT_EQ(l[12], QStringLiteral("Nblines=44"));
    EXPECT_EQ(l[13], QStringLiteral("Diagonal=3"));
    for (int k = 1; k <= 8; ++k) {
        const QString pair = l[22 + 2 * k - 1];
        const char* tag = k <= 4 ? " <bord>" : k <= 6 ? " <bordinf>" : "";
        EXPECT_EQ(pair.contains(QLatin1Char('<')), *tag != 0) << k;
        if (*tag) { EXPECT_TRUE(pair.endsWith(QLatin1String(tag))) << k; }
    }
    EXPECT_EQ(l[22 + 2 * 8], QStringLiteral("*line 1-2o-spt"));
    EXPECT_EQ(l[64], QStringLiteral("*line 6-8c-spt"));
    testsupport::golden(QStringLiteral("zelmcurvano/bellows/testdata/overlaplisting.txt"), shown());
}

TEST_F(Compact, OverlapFrames) {
    Sep guard(QLatin1Char('.'));
    dialogfigures();
    chosen = core::state().tempdir + QStringLiteral("/bellows_lines/ov.txt");
    QFile::remove(chosen);
    int16_t status = 0;
    bellows::devovlines(8, 22, status);
    ASSERT_EQ(status, 0);
    bellows::devovframes(8, 22, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(turns.size(), 9); // four pauses in each listing and the question
    const auto& t = bellows::state().linetab;
    const auto& f = bellows::state().figs;
    for (int i : {9, 11, 13}) EXPECT_NEAR(t[i].length, f.wff, 1e-4) << i;
    for (int i : {12, 14}) EXPECT_NEAR(t[i].length, f.wrf, 1e-4) << i;
    for (int i : {15, 19}) EXPECT_NEAR(t[i].length, f.wff / 2.0, 1e-4) << i;
    for (int i : {16, 20}) EXPECT_NEAR(t[i].length, f.rearheightfrm / 2.0, 1e-4) << i;
    for (int i : {17, 18, 21, 22}) EXPECT_NEAR(t[i].length, 10, 1e-4) << i;
    for (int i : {1, 2}) EXPECT_NEAR(t[i].length, f.cornlensidfrm, 1e-3) << i;
    const QStringList l = lines(chosen);
    // 66 lines up to the end of the first block, then 4 opening lines and 44 for the second. The
    // title of the last line is therefore at index 112.
    ASSERT_EQ(l.size(), 114);
    EXPECT_EQ(l[68], QStringLiteral("$$color2"));
    EXPECT_EQ(l[113 - 1], QStringLiteral("*line 6-8c-frm"));
    // Everything from index 66 on is the second block, which carries no tags.
    EXPECT_FALSE(l.mid(66).join(QString()).contains(QLatin1Char('<')));
    testsupport::golden(QStringLiteral("zelmcurvano/bellows/testdata/overlap.txt"),
                        QString::fromLatin1(bytes(chosen)));
    // the fold lines against their recomputation apart (testdata/overlappoints.py)
    EXPECT_EQ(matchpoints(l, "overlappoints.txt"), 8);
    // abandoning the lens-level listing leaves the former file as it was
    const QByteArray former = bytes(chosen);
    core::state().abortflag = QStringLiteral("N");
    turns.clear();
    // Turns 0 to 3 are the pauses of the first listing and 4 is the file question, so 5 is the
    // first pause at lens level.
    abandonatturn = 5;
    status = 0;
    bellows::devovlines(8, 22, status);
    ASSERT_EQ(status, 0);
    bellows::devovframes(8, 22, status);
    EXPECT_EQ(status, 9);
    EXPECT_EQ(bytes(chosen), former);
    EXPECT_FALSE(QFile::exists(chosen + QStringLiteral(".part")));
}

// Untapered faces lay the overlap pattern out as rectangles.
TEST_F(Compact, OverlapRectangles) {
    auto& f = bellows::state().figs;
    f.wffxex = 60, f.wffyex = 40, f.wrf = 60, f.hrf = 40, f.cenlensid = 100, f.cornlensid = 100;
    int16_t status = 0;
    bellows::devovlines(8, 22, status);
    ASSERT_EQ(status, 0);
    // Distances from the middle line: half a side face 20, plus the top width 60 is 80, plus
    // another half side is 100, plus 10 is 110. Odd lines lie on the positive side and even ones
    // on the negative. Entry 0 is not used, so the index is the line number.
    const double y[9] = {0, 20, -20, 80, -80, 100, -100, 110, -110};
    const auto& t = bellows::state().linetab;
    for (int k = 1; k <= 8; ++k) {
        EXPECT_NEAR(t[k].y1, y[k], 1e-9) << k;
        EXPECT_NEAR(t[k].y2, y[k], 1e-9) << k;
        EXPECT_NEAR(t[k].x2 - t[k].x1, 105, 1e-9) << k;
    }
    // the fold lines run 5 beyond the side length they are checked against,
    // the joining lines fit their frames
    EXPECT_EQ(shown().count(QLatin1String("pen #ff0000")), 8);
}

} // namespace
