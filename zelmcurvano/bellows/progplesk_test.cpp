// The bellows calculator driven through a scripted bellows dialog: the
// derived geometry against values worked out on their own, the report on
// the graph window, the log and the runs of the generators.
#include "zelmcurvano/testsupport/listfixture.h"

#include "dorvik6/dialogrun.h"
#include "dorvik6/exports.h"
#include "runtime/errors.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/bellows/filedialogs.h"
#include "zelmcurvano/bellows/progplesk.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/settings.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/testsupport/golden.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cmath>
#include <map>

namespace {

using e2e::msg;

// Element 0 is a placeholder, so the indices are those of the dialog's own 1-based values. The
// tests change entries by these numbers: 6 is the fold figure, and 10 less 12 is the top frame
// length, here 128.75 - 7.75 = 121.
const std::array<float, 13> isolette = {0, 85,   1.424f, 40,      58.5f,  58.5f, 18,
                                        8, 1.5f, 130,    128.75f, 11.75f, 7.75f};
// Covers cases the first set misses: 7.5 folds have to be rounded, and elements 11 and 12 are
// equal.
const std::array<float, 13> wide = {0, 105, 1.2f, 52.5f, 96, 84, 7.5f, 6, 2, 150, 160, 10, 10};

// Builds the library's description buffer: slot 0 holds the length and the characters start at
// slot 1. For "a-b" the buffer begins 3, 97, 45, 98. Unused slots stay 0, which ends the text for
// a reader that stops at the first zero.
std::array<int16_t, 256> codes(const QString& t) {
    std::array<int16_t, 256> b{};
    for (int k = 0; k < t.size() && k < 255; ++k) b[size_t(k + 1)] = int16_t(t.at(k).unicode());
    b[0] = int16_t(t.size());
    return b;
}

// What the bellows dialog hands back: the values, flags 1..6, the
// description and the closing code.
struct Dialog {
    // A test that changes nothing gets the first camera with no model ticked. Slot 0 of the flags
    // is unused, slots 1 to 5 tick the models and slot 6 asks for shaped ribs.
    std::array<float, 13> values = isolette;
    std::array<int16_t, 7> flags{};
    QString desc = QStringLiteral("front 63 / rear 95.5 ; test");
    int32_t result = 1;
    // Packs the dialog's separate arrays into the two flat lists the seam carries. The reals are
    // 13 values, 37 top folds and 37 side folds, 87 in all, so the folds start at 13 and 50. The
    // record is the 7 flags followed by the 256 slots of the description. A change of any array
    // size moves every block after it.
    rt::LibDialogReply reply() const {
        rt::LibDialogReply r;
        r.result = result;
        r.reals.assign(87, 0);
        for (size_t k = 0; k < 13; ++k) r.reals[k] = values[k];
        for (size_t k = 1; k <= 35; ++k) {
            // The top folds vary with k, so that a block read one entry too early or too late
            // shows up: entries 1, 2 and 3 are 4.25, 4.5 and 4.
            r.reals[13 + k] = 4 + 0.25 * double(k % 3);
            r.reals[50 + k] = 5;
        }
        r.record.assign(flags.begin(), flags.end());
        const auto b = codes(desc);
        r.record.insert(r.record.end(), b.begin(), b.end());
        return r;
    }
};

// Replaces the dialog and the clock, while the command itself goes through the ordinary
// dispatcher. Questions are answered by what a test queues beforehand with say, files and boxes.
class ProgPlesk : public listedit::ListSession {
  protected:
    std::vector<rt::LibDialogRequest> asked;
    rt::Seam<rt::LibDialogRequest, rt::LibDialogReply>::Fn olddialog;
    ProgPlesk() {
        // The log's first line carries the date and time, so a fixed clock is needed for comparing
        // whole log texts.
        bellows::logclock() = [] { return QStringLiteral("16/12/2026 10:00:00"); };
        QDir().mkpath(data + QStringLiteral("/bellows"));
        // The first run expects this folder back as linesfolder.
        core::savedir(data + QStringLiteral("/bellows"), 7);
    }
    // The installed handler captures this fixture, so it has to leave the seam before the fixture
    // is gone. The null character takes back a decimal separator forced by a test.
    ~ProgPlesk() override {
        rt::libDialogSeam().set(std::move(olddialog));
        rt::setDecimalSepForTests(QChar());
    }
    // Plays the whole command against one scripted dialog, then checks that every queued console
    // answer was used. Call it once per test: a second call would put the first scripted handler
    // into olddialog, and the destructor would then restore that one.
    void run(const Dialog& d) {
        olddialog = rt::libDialogSeam().set([this, d](const rt::LibDialogRequest& r) {
            asked.push_back(r);
            return d.reply();
        });
        mainwin::dispatch(QStringLiteral("progplesk"));
        EXPECT_TRUE(console.empty()) << transcript.join("\n").toStdString();
    }
    // The log after the work file's own date line.
    QString log() {
        QFile f(core::state().worknames[9]);
        if (!f.open(QIODevice::ReadOnly)) return QString();
        QString t = QString::fromLatin1(f.readAll());
        // Cuts after the first line feed. Without one, indexOf gives -1, the start becomes 0 and
        // the whole text is returned.
        return t.mid(t.indexOf(QLatin1Char('\n')) + 1);
    }
};

// Each useful row of the file reads "set name value", with set 1 for the first camera and 2 for
// the wide one, and rows that do not split into three words are passed over. The set number
// indexes want directly, so it must stay below 3.
TEST(BellowsDerived, MatchValuesWorkedOutOnTheirOwn) {
    QFile f(qEnvironmentVariable("ZELM_SOURCE_DIR") +
            QStringLiteral("/zelmcurvano/bellows/testdata/calc/derived.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    std::map<QString, double> want[3];
    for (const QByteArray& l : f.readAll().split('\n')) {
        const QList<QByteArray> w = l.split(' ');
        if (w.size() == 3) want[w[0].toInt()][QString::fromLatin1(w[1])] = w[2].toDouble();
    }
    int set = 0;
    for (const auto& v : {isolette, wide}) {
        ++set;
        bellows::Derived d;
        d.frames(v);
        d.angles();
        const std::map<QString, double> got = {
            {"foldcount", d.foldcount},
            {"wff", d.wff},
            {"empatx", d.empatx},
            {"empaty", d.empaty},
            {"framelentop", d.framelentop},
            {"framelensid", d.framelensid},
            {"cornlentopfrm", d.cornlentopfrm},
            {"cornlensidfrm", d.cornlensidfrm},
            {"alphax", d.alphax},
            {"alphay", d.alphay},
            {"empatxex", d.empatxex},
            {"empatyex", d.empatyex},
            {"wffxex", d.wffxex},
            {"wffyex", d.wffyex},
            {"wffxfrm", d.wffxfrm},
            {"wffyfrm", d.wffyfrm},
            {"alphaxdeg", d.alphaxdeg},
            {"alphaydeg", d.alphaydeg},
            {"rearwidthfrm", d.rearwidthfrm},
            {"rearheightfrm", d.rearheightfrm},
            {"rearwidthov", d.rearwidthov},
            {"rearheightov", d.rearheightov},
            {"cornlentop", d.cornlentop},
            {"cornlensid", d.cornlensid},
            {"cornextop", d.cornextop},
            {"cornexsid", d.cornexsid},
        };
        // With equal sizes a figure missing from either side cannot pass unnoticed, and a name
        // that differs makes at() throw.
        ASSERT_EQ(want[set].size(), got.size());
        // The comparison is exact. A Single widened to double keeps its rounding, 0.1 becoming
        // 0.10000000149011612, so the file must hold the rounded figure and not the ideal one.
        for (const auto& [name, value] : got)
            EXPECT_EQ(value, want[set].at(name)) << set << " " << name.toStdString();
    }
}

TEST(BellowsDerived, FoldsRoundToEvenAndEqualExtrasKeepTheFrontWidth) {
    // Only an exact half tells the rounding rules apart: rounding halves up would make 7 of 6.5,
    // while half to even gives 6, and 7.5 gives 8 under both.
    for (const auto& [folds, count] : {std::pair{6.5f, 6}, {7.5f, 8}, {7.4f, 7}}) {
        auto v = isolette;
        v[6] = folds;
        bellows::Derived d;
        d.frames(v);
        EXPECT_EQ(d.foldcount, count) << folds;
    }
    auto v = isolette;
    // Equal extras leave nothing to correct between the front and the frame, so both frame widths
    // must equal wff to the last bit.
    v[11] = v[12] = 9;
    bellows::Derived d;
    d.frames(v);
    d.angles();
    EXPECT_EQ(d.wffxfrm, d.wff);
    EXPECT_EQ(d.wffyfrm, d.wff);
}

TEST(BellowsDerived, ImpossibleFiguresRaiseTheRunTimesErrors) {
    struct Case {
        int element;
        float value;
        int error;
        bool atangles;
    } cases[] = {
        {12, 125, 5, false},  // top frame 3.75 shorter than the spread 12.08
        {6, 40000, 6, false}, // folds beyond the Integer range
    };
    // One element is spoiled at a time, starting from the valid camera. Reaching ADD_FAILURE means
    // that neither step raised an error. 40000 folds exceed the 32767 an int16_t can hold, which
    // is error 6.
    for (const Case& c : cases) {
        auto v = isolette;
        v[size_t(c.element)] = c.value;
        bellows::Derived d;
        try {
            d.frames(v);
            d.angles();
            ADD_FAILURE() << c.element;
        } catch (const rt::Error& e) { EXPECT_EQ(e.number(), c.error) << c.element; }
    }
    // Rear as wide as the front: no spread, so a zero frame length divides.
    auto v = isolette;
    // With element 12 equal to element 10 the top frame length is 0, and these rear sizes make the
    // spread 0 too. The root in frames is then taken of 0 and passes, which leaves the division to
    // angles.
    v[4] = v[5] = 34.34314727783203f;
    v[12] = v[10];
    bellows::Derived d;
    // Called outside the try block, so that an error raised here fails the test and is not
    // mistaken for the one expected from angles.
    d.frames(v);
    try {
        d.angles();
        ADD_FAILURE();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), 6); // 0 / 0
    }
}

// The space, "." and "/" have codes below 48 and drop out, while ";" is 59 and stays. In the
// second text "{", "}" and "é" lie above 122, and the backslash, 92, goes although it is within
// the range.
TEST(BellowsDerived, DescriptionKeepsLettersDigitsAndSigns) {
    EXPECT_EQ(bellows::filtereddesc(codes(QStringLiteral("front 63 / rear 95.5 ; test"))),
              QStringLiteral("front63rear955;test"));
    EXPECT_EQ(bellows::filtereddesc(codes(QString::fromUtf8("a\\b-c{é}_z"))), QStringLiteral("abc_z"));
}

TEST_F(ProgPlesk, ReportAndLogOfARunWithNoPlotTicked) {
    rt::setDecimalSepForTests(QLatin1Char('.')); // the goldens hold the point
    core::state().lang = QStringLiteral("F");
    // This question has to come up during the run, because run fails on an answer left in the
    // queue.
    say(msg(1409).left(20), QString());
    Dialog d;
    run(d);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].exportname, QStringLiteral("bboxb"));
    EXPECT_EQ(asked[0].lang, int16_t('F'));
    QString sent;
    // The request carries the description in the same layout as codes builds, so reading starts at
    // slot 1 and stops at the first zero.
    for (size_t k = 1; k < asked[0].record.size() && asked[0].record[k]; ++k)
        sent += QChar(asked[0].record[k]);
    EXPECT_EQ(sent, QStringLiteral("camera name"));
    testsupport::golden(QStringLiteral("zelmcurvano/bellows/testdata/calc/screen_fr.txt"), drawn());
    testsupport::golden(QStringLiteral("zelmcurvano/bellows/testdata/calc/log_fr.txt"), log());
    const auto& s = bellows::state();
    EXPECT_EQ(s.cameradesc, QStringLiteral("front63rear955;test"));
    EXPECT_EQ(s.ribshaped, 0);
    EXPECT_EQ(s.shapeword, QStringLiteral("cut-off"));
    EXPECT_EQ(s.figs.foldcount, 18);
    // Entry 2 is 4 + 0.25 * 2 = 4.5, and its neighbours are 4.25 and 4, so this value proves that
    // the fold block was unpacked at the right offset.
    EXPECT_FLOAT_EQ(s.topfolds[2], 4.5f);
    EXPECT_EQ(s.linesfolder, data + QStringLiteral("/bellows"));
    EXPECT_EQ(core::state().modid, QStringLiteral("progplesk"));
}

// Runs the second camera with the other language letter, so the goldens show both the English
// texts and the comma in the numbers.
TEST_F(ProgPlesk, EnglishWithACommaSeparatorAndShapedRibs) {
    core::state().lang = QStringLiteral("A");
    rt::setDecimalSepForTests(QLatin1Char(','));
    say(msg(1409).left(20), QString());
    Dialog d;
    d.values = wide;
    d.flags[6] = 1;
    run(d);
    EXPECT_EQ(asked.at(0).lang, int16_t('A'));
    testsupport::golden(QStringLiteral("zelmcurvano/bellows/testdata/calc/screen_en_comma.txt"), drawn());
    testsupport::golden(QStringLiteral("zelmcurvano/bellows/testdata/calc/log_en_comma.txt"), log());
    EXPECT_EQ(bellows::state().ribshaped, 1);
    EXPECT_EQ(bellows::state().shapeword, QStringLiteral("shaped"));
}

// A cancel is not an error: the command count stays as it was, the log ends after its first line
// and no camera description is stored.
TEST_F(ProgPlesk, CancelledDialogEndsSilently) {
    const int16_t before = core::state().cmdcount;
    Dialog d;
    d.result = 2;
    run(d);
    EXPECT_EQ(core::state().cmdcount, before);
    EXPECT_EQ(log(), QStringLiteral("From progplesk : 16/12/2026 10:00:00\r\n"));
    EXPECT_TRUE(bellows::state().cameradesc.isEmpty());
}

// Error 5 is raised in the middle of the run, which fixes what is already out by then: the report
// rows are on the screen, but the log has only its first line. The abort flag is set, unlike after
// a cancel.
TEST_F(ProgPlesk, FrameShorterThanItsSpreadShowsTheErrorBoxAfterTheReport) {
    boxes.push_back({QStringLiteral("Invalid procedure call"), rt::btnOK});
    Dialog d;
    d.values[12] = 125;
    run(d);
    EXPECT_TRUE(boxes.empty()) << transcript.join("\n").toStdString();
    const QStringList t = testsupport::rowtexts(screen);
    ASSERT_EQ(t.size(), 14);
    EXPECT_TRUE(t.last().startsWith(msg(1425)));
    EXPECT_EQ(log(), QStringLiteral("From progplesk : 16/12/2026 10:00:00\r\n"));
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
}

// All five models are ticked, yet cancelling at the first one's question must end the run. That
// question appears once, no save dialog opens, and the question of the other runs, 1409, is never
// put.
TEST_F(ProgPlesk, AbandonedDevelopedLinesStopEveryOtherPlot) {
    defaults = true; // the listing's pauses
    say(msg(1415).left(20), QStringLiteral("annul"));
    Dialog d;
    d.flags = {0, 1, 1, 1, 1, 1, 0};
    run(d);
    EXPECT_EQ(transcript.filter(msg(1415).left(20)).size(), 1) << transcript.join("\n").toStdString();
    EXPECT_TRUE(transcript.filter(QStringLiteral("save: ")).isEmpty());
    EXPECT_TRUE(transcript.filter(msg(1409).left(20)).isEmpty());
    EXPECT_TRUE(bellows::state().linesfilepath.isEmpty());
}

// The compact model and its link points from the dialog's figures: both
// files are written and carry the camera and the fold count.
TEST_F(ProgPlesk, TickedCompactModelWritesItsLinesAndLinkPoints) {
    defaults = true; // the listing's pauses and the file question
    const QString lines = data + QStringLiteral("/bellows/compact.txt");
    const QString pct = data + QStringLiteral("/bellows/compact.pct");
    // The save dialogs take these names in turn, the lines file before its link points, so the
    // order must follow that of the generators.
    files = {lines, pct};
    Dialog d;
    d.flags = {0, 0, 0, 1, 0, 1, 0};
    run(d);
    EXPECT_TRUE(files.empty()) << transcript.join("\n").toStdString();
    QFile l(lines), p(pct + QStringLiteral(".txt")); // text outputs get ".txt"
    ASSERT_TRUE(l.open(QIODevice::ReadOnly));
    ASSERT_TRUE(p.open(QIODevice::ReadOnly));
    const QByteArray lb = l.readAll(), pb = p.readAll();
    EXPECT_TRUE(lb.contains("Unit=mm"));
    EXPECT_TRUE(lb.contains("front63rear955;test")) << lb.left(600).toStdString();
    EXPECT_TRUE(pb.contains("front63rear955;test")) << pb.left(600).toStdString();
    EXPECT_EQ(transcript.filter(msg(1409).left(20)).size(), 1);
}

// The library's own bellows window, shown offscreen through the dialog
// seam: what it shows on entry, a preset chosen, then the values it hands
// back make the same report as the scripted dialog of the first run.
TEST_F(ProgPlesk, TheLibrarysWindowFillsTheReport) {
    rt::setDecimalSepForTests(QLatin1Char('.')); // the goldens hold the point
    core::state().lang = QStringLiteral("F");
    say(msg(1409).left(20), QString());
    QString shown, title;
    // The driver is registered before the command is dispatched and runs once the window is open.
    // It writes to locals of this test by reference, so they have to outlive the dispatch.
    dorvik::driveNextDialog([&](QWidget* w) {
        title = w->windowTitle();
        auto* desc = w->findChild<QLineEdit*>(QStringLiteral("edtdescription"));
        shown = desc->text();
        auto* list = w->findChild<QListWidget*>(QStringLiteral("lbcameras"));
        list->setCurrentRow(0);
        // Choosing a row from code does not emit itemClicked as a mouse click would, so the signal
        // is sent by hand to make the window load the preset.
        emit list->itemClicked(list->item(0));
        // Set after the preset, so that this text stands whatever the preset put in the field. It
        // matches the scripted description, which the shared golden needs.
        desc->setText(QStringLiteral("front 63 / rear 95.5 ; test"));
        w->findChild<QPushButton*>(QStringLiteral("btnok"))->click();
        // no plot: the generators have their own tests
        for (const char* c : {"ckbfrm4faces", "ckbfrm6faces", "ckbfrmcompact", "ckbribs", "ckbcompactribs"})
            w->findChild<QCheckBox*>(QLatin1String(c))->setChecked(false);
        w->findChild<QPushButton*>(QStringLiteral("btnclose"))->click();
    });
    // Does by hand what run does, because the reply comes from the library's real entry point. The
    // arrays it fills are put in the same order as in Dialog::reply.
    olddialog = rt::libDialogSeam().set([this](const rt::LibDialogRequest& r) {
        asked.push_back(r);
        std::array<float, 13> v{};
        std::array<float, 37> top{}, side{};
        std::array<int16_t, 7> flags{};
        std::array<int16_t, 256> buf{};
        std::copy(r.record.begin(), r.record.begin() + 256, buf.begin());
        rt::LibDialogReply rep;
        rep.result = ::bboxb(r.lang, 0, v.data(), top.data(), side.data(), buf.data(), flags.data());
        rep.reals.assign(v.begin(), v.end());
        rep.reals.insert(rep.reals.end(), top.begin(), top.end());
        rep.reals.insert(rep.reals.end(), side.begin(), side.end());
        rep.record.assign(flags.begin(), flags.end());
        rep.record.insert(rep.record.end(), buf.begin(), buf.end());
        return rep;
    });
    mainwin::dispatch(QStringLiteral("progplesk"));
    // A driver still pending would mean that the window never opened and that the steps above did
    // not run.
    EXPECT_EQ(dorvik::pendingDrivers(), 0);
    EXPECT_TRUE(title.endsWith(QStringLiteral("application soufflets"))) << title.toStdString();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("camera name ; "))) << shown.toStdString();
    // Only the screen is compared with the first run. The preset brings fold widths of its own, 7
    // for top fold 1 where the script gave 4.25, and they are checked below.
    testsupport::golden(QStringLiteral("zelmcurvano/bellows/testdata/calc/screen_fr.txt"), drawn());
    EXPECT_EQ(bellows::state().cameradesc, QStringLiteral("front63rear955;test"));
    EXPECT_FLOAT_EQ(bellows::state().topfolds[1], 7);
    EXPECT_FLOAT_EQ(bellows::state().sidefolds[17], 8);
}

// The save dialog asks again after every failed choice; with no file named
// the session's default answers would retry for ever: the run stops and
// the test fails instead.
TEST_F(ProgPlesk, AnUnansweredRetryLoopEndsTheRun) {
    QString name = QStringLiteral("out"), folder = data + QStringLiteral("/bellows");
    EXPECT_THROW(bellows::linessave(QStringLiteral("dao"), name, folder), rt::UnexpectedQuestion);
    // The throw comes only after many unanswered questions, so an ordinary run with a few of them
    // is not cut short.
    EXPECT_GT(unexpected.size(), 200);
    // The questions were wanted here, so the list is emptied before the fixture ends.
    unexpected.clear();
}

} // namespace
