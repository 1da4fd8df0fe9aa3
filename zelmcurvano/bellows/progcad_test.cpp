// The line-to-CAD command driven through its console, boxes and file
// choosers: typed lines, a lines file with its two scripts, and the
// refusals that end a run.
#define ZELM_DEMO_DIR ""
#include "tests/session.h"

#include "runtime/errors.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/bellows/borders.h"
#include "zelmcurvano/bellows/patternrun.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/lockfile.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/settings.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <cmath>

namespace {

using e2e::msg;

class ProgCad : public e2e::Session {
  protected:
    QString root = data + QStringLiteral("/work");
    ProgCad() {
        for (const char* d : {"/other_lines", "/dao_scripts", "/pct_files", "/xy_files", "/bellows_lines"})
            QDir().mkpath(root + QLatin1String(d));
        core::savedir(root + QStringLiteral("/other_lines"), 7);
    }
    void run(const QString& word = QStringLiteral("progcad")) {
        mainwin::dispatch(word);
        // Each line of a real pattern may show its precision box.
        unexpected.removeIf([](const QString& t) { return t.contains(msg(1403)); });
        EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join("\n").toStdString() << "\n--\n"
                                          << transcript.join("\n").toStdString();
        EXPECT_TRUE(console.empty()) << transcript.join("\n").toStdString();
    }
    QString linesfile(const QStringList& records, const QString& unit = QStringLiteral("mm")) {
        QStringList l{QStringLiteral("**")};
        for (int k = 0; k < 9; ++k) l << QStringLiteral("* comment %1").arg(k);
        l << QStringLiteral("**") << QStringLiteral("Unit=") + unit
          << QStringLiteral("Nblines=%1").arg(records.size()) << QStringLiteral("Diagonal=0")
          << QStringLiteral("Model=develop") << QStringLiteral("Type=lines") << QStringLiteral("Camera=test")
          << QStringLiteral("**");
        l << records;
        const QString path = root + QStringLiteral("/other_lines/fixture.txt");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        return path;
    }
    QString pctfile(const QStringList& records, const QString& type = QStringLiteral("pct"),
                    const QString& model = QStringLiteral("develop")) {
        QStringList l{QStringLiteral("**")};
        for (int k = 0; k < 6; ++k) l << QStringLiteral("* pct %1").arg(k);
        l << QStringLiteral("**") << QStringLiteral("Inter-rib=1.5") << QStringLiteral("Model=") + model
          << QStringLiteral("Type=") + type << QStringLiteral("Shape=cut-off") << QStringLiteral("**");
        l << records;
        const QString path = root + QStringLiteral("/pct_files/links.pct");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        return path;
    }
    // A three-line file up to the script's file choice, with link points.
    QString script = root + QStringLiteral("/dao_scripts/out.qs");
    void uptolinks(const QStringList& links, const QString& type = QStringLiteral("pct")) {
        files.push_back(linesfile(
            {QStringLiteral("0:0&10:0"), QStringLiteral("0:10&10:20"), QStringLiteral("0:20&10:40")}));
        say(msg(1192), QStringLiteral("0"));
        say(msg(1196).left(20), QStringLiteral("l"));
        boxes.push_back({QString(), rt::btnOK}); // no rib shape in the header
        say(msg(1400).left(20), QStringLiteral("0"));
        say(msg(1187).left(20), QStringLiteral("y"));
        say(msg(1189).left(20), QString());
        files.push_back(pctfile(links, type));
        say(msg(1191).left(20), QString());
        files.push_back(script);
    }
    // What node records when both scripts run against the stand-ins of the
    // CAD program: layer name -> segments; empty when node is missing.
    QJsonObject drawn() {
        const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
        if (node.isEmpty()) return {};
        QProcess p;
        p.start(node,
                {qEnvironmentVariable("ZELM_SOURCE_DIR") + QStringLiteral("/tests/cadcheck/cadcheck.js"),
                 script, root + QStringLiteral("/dao_scripts/out_v3.qs")});
        EXPECT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QJsonDocument::fromJson(p.readAllStandardOutput()).object().value("layers").toObject();
    }
    static QString read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
};

// With a set open, both answers to "continue with the file in use" let
// the set go cleanly: no "File not found", the lock counted out, the main
// file untouched, and the next run starts as usual. A change not yet in the
// main file keeps its working copy.
TEST_F(ProgCad, OpenSetIsLetGoWithoutLosingItsWork) {
    using namespace testsupport;
    const QByteArray bytes = buildxy(makelayout(2, 4, true));
    const QString set = writefile(data, QStringLiteral("ventes.xy"), bytes);
    for (const bool changed : {false, true})
        for (const int16_t button : {rt::btnYes, rt::btnNo}) {
            SCOPED_TRACE(testing::Message() << "changed " << changed << " button " << button);
            auto& s = core::state();
            s.curfile = s.curfolder = s.chosenpath = set;
            s.titlefile = QStringLiteral("ventes.xy");
            s.curfilename = QStringLiteral("ventes");
            s.lockdeclined = QStringLiteral("n");
            core::openregroup();
            ASSERT_EQ(s.openresult, QStringLiteral("o"));
            ASSERT_EQ(core::readlockcount(data + QStringLiteral("/ventes0")), 1);
            const QString work = s.curfile2;
            if (changed) core::setmodif(core::setfile_params, true);
            press(755, button);
            if (changed && button == rt::btnNo) boxes.push_back({QString(), rt::btnOK});
            say(msg(1192), QStringLiteral("annul"));
            run();
            EXPECT_FALSE(transcript.join("\n").contains(rt::Error(rt::errFileNotFound).description()))
                << transcript.join("\n").toStdString();
            EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/ventes0")));
            EXPECT_TRUE(s.curfile.isEmpty());
            // Kept without a save, the change is still in its working copy.
            if (changed && button == rt::btnYes) { EXPECT_TRUE(QFileInfo::exists(work)); }
            if (!changed) { EXPECT_EQ(readbytes(set).mid(5), bytes.mid(5)); }
            core::state().modtable.fill(false);
            transcript.clear();
            // The next run starts with its first question.
            say(msg(1192), QStringLiteral("annul"));
            run();
            const core::Leftovers left = core::sweepleftovers(data, set, {data + QStringLiteral("/ventes0")});
            EXPECT_TRUE(left.damaged.isEmpty()) << left.damaged.join(' ').toStdString();
            for (const QString& dir : left.whole) core::removeleftover(dir);
        }
}

// Two typed lines, one vertical; a cancel at line 2 goes back to line 1.
TEST_F(ProgCad, TypedLinesGiveEquations) {
    say(msg(1192), QStringLiteral("2"));
    say(msg(1196).left(20), QStringLiteral("s"));
    say(msg(1186), QStringLiteral("0:0&10:20"));
    say(msg(1186), QStringLiteral("annul"));
    say(msg(1186), QStringLiteral("0:1&10:21"));
    say(msg(1186), QStringLiteral("5:0&5:9"));
    say(msg(1198).left(20), QStringLiteral("non"));
    say(msg(1400).left(20), QString());
    say(msg(1187).left(20), QString());
    say(msg(1194).left(20), QString());
    press(1188, rt::btnOK);
    run();
    const auto& s = bellows::state();
    ASSERT_EQ(s.linetab.size(), 3u);
    EXPECT_EQ(s.linesource, QStringLiteral("n/a"));
    EXPECT_EQ(s.linetab[1].eqtext, QStringLiteral("y=2* x + 1"));
    EXPECT_EQ(s.linetab[2].eqtext, QStringLiteral("indéterminé/undefined"));
}

// Typed lines kept in a lines file: its header, then each pair as typed.
TEST_F(ProgCad, TypedLinesAreSaved) {
    const QString saved = root + QStringLiteral("/other_lines/ldata.txt");
    say(msg(1192), QStringLiteral("2"));
    say(msg(1196).left(20), QStringLiteral("s"));
    say(msg(1186), QStringLiteral("0:0&10:20"));
    say(msg(1186), QStringLiteral("1:1&2:5"));
    say(msg(1198).left(20), QString());
    files.push_back(saved);
    say(msg(1400).left(20), QString());
    say(msg(1187).left(20), QString());
    say(msg(1194).left(20), QString());
    run();
    const QStringList lines = read(saved).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.mid(lines.size() - 3), (QStringList{"0:0&10:20", "1:1&2:5", ""}));
}

// Without a known unit only an edge of 0 passes; No to the retry abandons.
TEST_F(ProgCad, EdgeBeyondTheUnitLimitIsRefused) {
    say(msg(1192), QStringLiteral("1"));
    say(msg(1196).left(20), QStringLiteral("s"));
    say(msg(1186), QStringLiteral("0:0&1:1"));
    say(msg(1198).left(20), QStringLiteral("non"));
    say(msg(1400).left(20), QStringLiteral("1"));
    press(1432, rt::btnNo);
    run();
    EXPECT_TRUE(transcript.last().startsWith(QStringLiteral("box: ") + msg(337).left(20)) ||
                transcript.last().contains(QStringLiteral("annul")))
        << transcript.join("\n").toStdString();
}

// "annul" at the first line gives up the run.
TEST_F(ProgCad, CancelAtTheFirstLineAbandons) {
    say(msg(1192), QStringLiteral("3"));
    say(msg(1196).left(20), QStringLiteral("s"));
    say(msg(1186), QStringLiteral("annul"));
    run();
    EXPECT_TRUE(transcript.last().startsWith(QStringLiteral("box: ") + msg(337).left(20)) ||
                transcript.last().contains(QStringLiteral("annul")))
        << transcript.join("\n").toStdString();
}

// Two cancels in a row ask whether to go back once more: Yes steps back
// to line 1, No gives up without a further question.
TEST_F(ProgCad, SecondCancelAsksItsOwnQuestion) {
    for (const int16_t button : {rt::btnYes, rt::btnNo}) {
        SCOPED_TRACE(button);
        transcript.clear();
        say(msg(1192), QStringLiteral("3"));
        say(msg(1196).left(20), QStringLiteral("s"));
        say(msg(1186), QStringLiteral("0:0&1:1"));
        say(msg(1186), QStringLiteral("0:0&1:2"));
        say(msg(1186), QStringLiteral("annul"));
        say(msg(1186), QStringLiteral("annul"));
        boxes.push_back({QStringLiteral("Go back one more line"), button});
        if (button == rt::btnYes) { say(msg(1186) + QStringLiteral("1"), QStringLiteral("annul")); }
        run();
        EXPECT_TRUE(boxes.empty());
    }
}

// A lines file in mm: equations and both scripts written;
// the object script parses under node when it is installed.
TEST_F(ProgCad, LinesFileWritesBothScripts) {
    const QString src =
        linesfile({QStringLiteral("0:0&10:0"), QStringLiteral("0:10&10:20"), QStringLiteral("0:20&10:40")});
    files.push_back(src);
    const QString script = root + QStringLiteral("/dao_scripts/out.qs");
    say(msg(1192), QStringLiteral("0"));
    say(msg(1196).left(20), QStringLiteral("l"));
    boxes.push_back({QString(), rt::btnOK}); // no rib shape in the header
    say(msg(1400).left(20), QStringLiteral("0"));
    say(msg(1187).left(20), QString());
    say(msg(1191).left(20), QString());
    files.push_back(script);
    say(msg(1194).left(20), QString());
    boxes.push_back({QString(), rt::btnOK});
    run();
    const auto& s = bellows::state();
    EXPECT_EQ(s.linesource, QStringLiteral("adoc"));
    const QString obj = read(script);
    const QString v3 = read(root + QStringLiteral("/dao_scripts/out_v3.qs"));
    ASSERT_FALSE(obj.isEmpty()) << transcript.join("\n").toStdString();
    ASSERT_FALSE(v3.isEmpty());
    EXPECT_EQ(s.linetab[3].eqtext, QStringLiteral("y=2* x + 20"));
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (!node.isEmpty()) {
        QProcess p;
        const QString js = root + QStringLiteral("/out.js");
        QFile::copy(script, js);
        p.start(node, {QStringLiteral("--check"), js});
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
}

// A G-code file without a header is looked at from its start; its moves
// go to the data set only, with no equations and no script offered.
TEST_F(ProgCad, GcodeFileGoesToTheDataSetOnly) {
    const QString path = root + QStringLiteral("/other_lines/part.nc");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("G00 X0 Y0;\r\nG01 X10 Y5;\r\nG01 X20 Y0;\r\n");
    }
    files.push_back(path);
    say(msg(1192), QStringLiteral("1"));
    say(msg(1196).left(20), QStringLiteral("l"));
    boxes.push_back({msg(1376).left(20), rt::btnYes});
    say(msg(1400).left(20), QString());
    say(msg(1187).left(20), QString());
    say(msg(1194).left(20), QString());
    defaults = true;
    run();
    const auto& s = bellows::state();
    EXPECT_EQ(s.linesource, QStringLiteral("dxf"));
    EXPECT_EQ(s.gcodecount, 3);
    EXPECT_FALSE(transcript.join("\n").contains(msg(1191).left(20)));
}

// Records before and inside a section, one whose own lines end the
// section's; the link lines split by a condition on their fractions.
TEST_F(ProgCad, LinkPointsBySectionAndConditionLayers) {
    uptolinks({"* links", "0.5:1:2", "[1:2]", "0.3", "0.4-0.6", "0.2:2:3", "0.7"});
    boxes.push_back({QStringLiteral(" nb occurences : 1"), rt::btnYes});
    say(msg(1305).left(15), QStringLiteral("y"));
    say(msg(1308), QStringLiteral("<0.35"));
    boxes.push_back({msg(1193), rt::btnOK});
    say(msg(1194).left(20), QString());
    run();
    const auto& s = bellows::state();
    EXPECT_EQ(s.linktext, (std::vector<QString>{"", "0.5:1:2", "0.3:1:2", "0.4:1-0.6:2", "0.2:2:3"}));
    EXPECT_EQ(s.linklayermode, QStringLiteral("%"));
    const QJsonObject layers = drawn();
    if (!layers.isEmpty()) {
        EXPECT_EQ(layers.value("edges").toArray().size(), 3);
        EXPECT_EQ(layers.value("nomatch").toArray().size(), 2); // 0.5 and 0.4-0.6
        EXPECT_EQ(layers.value("<0.35").toArray().size(), 2);   // 0.3 and 0.2
        // The link at 0.3 of lines 1 and 2.
        const QJsonArray seg = layers.value("<0.35").toArray().at(0).toArray();
        const double want[] = {3, 0, 3, 13};
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(seg.at(k).toDouble(), want[k], 1e-5) << k;
    }
}

// The bellows drawing: a compact pattern of 26 lines from the generators.
class TracBellows : public ProgCad {
  protected:
    QString compact() {
        const QString path = root + QStringLiteral("/bellows_lines/compact.txt");
        QFile::copy(qEnvironmentVariable("ZELM_SOURCE_DIR") +
                        QStringLiteral("/zelmcurvano/bellows/testdata/compact.txt"),
                    path);
        return path;
    }
    void opening(const QString& path) {
        files.push_back(path);
        say(msg(1192), QStringLiteral("0"));
        say(msg(1196).left(20), QStringLiteral("l"));
    }
    void runcounted() { run(QStringLiteral("tracbellows")); }
};

// A lines file of another type, and a link file of the other model, are
// refused and the run goes no further.
TEST_F(TracBellows, OtherTypeOrOtherModelIsRefused) {
    {
        const QString path = linesfile({QStringLiteral("0:0&10:0"), QStringLiteral("0:10&10:20")});
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll().replace("Type=lines", "Type=pct");
        f.close();
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        opening(path);
        boxes.push_back({QString(), rt::btnOK}); // no rib shape in the header
        press(1435, rt::btnOK);
        runcounted();
        EXPECT_FALSE(transcript.join("\n").contains(msg(1400).left(20)));
    }
    transcript.clear();
    opening(compact());
    say(msg(1187).left(20), QStringLiteral("y"));
    say(msg(1189).left(20), QString());
    files.push_back(pctfile({"[1:2]", "0.25"}, QStringLiteral("pct"), QStringLiteral("develop")));
    say(msg(1191).left(20), QString());
    files.push_back(script);
    press(1433, rt::btnOK);
    runcounted();
    EXPECT_FALSE(QFile::exists(script));
}

// The header's diagonal gives the edge without a question, divided by the
// square root of 2, and the model's edges get half of it.
TEST_F(TracBellows, HeaderDiagonalGivesTheEdgeAndHalfGoesToTheModel) {
    opening(compact());
    say(msg(1187).left(20), QString());
    say(msg(1191).left(20), QStringLiteral("annul"));
    press(21, rt::btnOK);
    say(msg(1194).left(20), QString());
    defaults = true;
    runcounted();
    EXPECT_FALSE(transcript.join("\n").contains(msg(1400).left(20)));
    auto& s = bellows::state();
    ASSERT_EQ(s.border2tab.size(), 27u);
    const auto kept = s.border2tab;
    const float width = float(3 / std::sqrt(2.0));
    for (int16_t i = 1; i <= 26; ++i) bellows::bellowsmodel(i, width / 2, 26);
    for (int i = 1; i <= 26; ++i) EXPECT_EQ(kept[size_t(i)].x1, s.border2tab[size_t(i)].x1) << i;
    bellows::bellowsmodel(1, width, 26);
    EXPECT_NE(kept[1].x1, s.border2tab[1].x1);
}

// Two link points one inter-rib width (1.5) apart on both lines: the
// diagonals layer holds the two segments from the first to the second, the
// counts box follows the layer split.
TEST_F(TracBellows, SecondLinkPointGetsTheDiagonals) {
    opening(compact());
    say(msg(1187).left(20), QStringLiteral("y"));
    say(msg(1189).left(20), QString());
    files.push_back(pctfile({"[1:2]", "0.25", "0.2648"}, QStringLiteral("pct"), QStringLiteral("compact")));
    say(msg(1191).left(20), QString());
    files.push_back(script);
    say(msg(1305).left(15), QStringLiteral("n"));
    boxes.push_back({QStringLiteral("nb opnrb, anorb, clsrb : "), rt::btnOK});
    press(1193, rt::btnOK);
    say(msg(1194).left(20), QString());
    defaults = true;
    runcounted();
    const auto& s = bellows::state();
    EXPECT_EQ(s.opnrb + s.anorb + s.clsrb, 1);
    const QJsonObject layers = drawn();
    if (!layers.isEmpty()) {
        EXPECT_EQ(layers.value("liaisons").toArray().size(), 2);
        const QJsonArray d = layers.value("diagonals").toArray();
        ASSERT_EQ(d.size(), 2);
        for (const QJsonValue& v : d) {
            const QJsonArray l = v.toArray();
            EXPECT_NEAR(std::hypot(l[2].toDouble() - l[0].toDouble(), l[3].toDouble() - l[1].toDouble()), 1.5,
                        0.03);
        }
    }
    const QString obj = read(script);
    EXPECT_TRUE(obj.contains(QStringLiteral("diagonals();")));
    EXPECT_TRUE(obj.contains(QStringLiteral("ptia2")));
    EXPECT_FALSE(obj.contains(QStringLiteral("ptia1")));
}

// Three invalid records warn with their count; No stops before any script.
TEST_F(ProgCad, InvalidLinkRecordsWarnAndNoStops) {
    uptolinks({"0.1", "[1:2]", "0.2:1:3", "0.3", "0.4"});
    boxes.push_back({QStringLiteral(" nb occurences : 3"), rt::btnNo});
    run();
    EXPECT_FALSE(QFile::exists(script));
    EXPECT_EQ(bellows::state().linktext.size(), 2u); // the record with its own lines
}

// A link file of another type is refused before any record is read.
TEST_F(ProgCad, LinkFileOfAnotherTypeIsRefused) {
    uptolinks({"[1:2]", "0.5"}, QStringLiteral("lines"));
    press(1434, rt::btnOK);
    run();
    EXPECT_FALSE(QFile::exists(script));
    EXPECT_EQ(bellows::state().linktext.size(), 1u);
}

// A link file that holds no link point: the link layer the script calls is
// still written, empty, so that both scripts run.
TEST_F(ProgCad, LinkFileWithoutLinkPointsGivesScriptsThatRun) {
    uptolinks({"* nothing but comments"});
    say(msg(1305).left(15), QStringLiteral("n"));
    press(1193, rt::btnOK);
    say(msg(1194).left(20), QString());
    run();
    EXPECT_EQ(bellows::state().linktext.size(), 1u);
    const QJsonObject layers = drawn();
    if (!layers.isEmpty()) {
        EXPECT_EQ(layers.value("edges").toArray().size(), 3);
        ASSERT_TRUE(layers.contains("liaisons"));
        EXPECT_TRUE(layers.value("liaisons").toArray().isEmpty());
    }
}

// Tagged records offer layers by attribute: one layer per attribute, named
// by it, escaped in both scripts.
TEST_F(ProgCad, AttributesGiveOneLayerEach) {
    uptolinks({"[1:2]", "0.3<top>", "0.6<x');evil('*/>", "0.8<top>"});
    say(QStringLiteral("(1/2/0)"), QStringLiteral("2"));
    press(1193, rt::btnOK);
    say(msg(1194).left(20), QString());
    run();
    const auto& s = bellows::state();
    EXPECT_EQ(s.linklayermode, QStringLiteral("atr"));
    EXPECT_EQ(s.layernames[2], QStringLiteral("top"));
    EXPECT_EQ(s.layernames[3], QStringLiteral("x');evil('*/"));
    const QString obj = read(script);
    EXPECT_FALSE(obj.contains(QStringLiteral("evil('*/")));
    const QJsonObject layers = drawn();
    if (!layers.isEmpty()) {
        EXPECT_EQ(layers.value("top").toArray().size(), 2);
        EXPECT_EQ(layers.value("x');evil('*/").toArray().size(), 1);
    }
}

// Two keywords: Yes asks again, No goes on with code -2, all links in the
// first layer, whose name stays as it was (none in a fresh run).
TEST_F(ProgCad, ConditionWithTwoKeywordsAsksAgain) {
    uptolinks({"[1:2]", "0.3", "0.6"});
    say(msg(1305).left(15), QStringLiteral("y"));
    say(msg(1308), QStringLiteral(">0.1 and <0.5 and >0.2"));
    press(1356, rt::btnYes);
    say(msg(1308), QStringLiteral(">0.1 or <0.5 or >0.2"));
    press(1356, rt::btnNo);
    press(1193, rt::btnOK);
    say(msg(1194).left(20), QString());
    run();
    const QJsonObject layers = drawn();
    if (!layers.isEmpty()) { EXPECT_EQ(layers.value("").toArray().size(), 2); }
}

// Past 1000 link points the message shows once and the 1000 are kept.
TEST_F(ProgCad, ThousandLinkPointsAreKept) {
    QStringList many{"[1:2]"};
    for (int k = 0; k < 1005; ++k) many << QStringLiteral("0.5");
    uptolinks(many);
    press(1190, rt::btnOK);
    say(msg(1305).left(15), QStringLiteral("n"));
    press(1193, rt::btnOK);
    say(msg(1194).left(20), QString());
    run();
    EXPECT_EQ(bellows::state().linktext.size(), 1001u);
    EXPECT_EQ(transcript.filter(msg(1190)).size(), 1);
}

// Both scripts of a whole run, byte for byte against their committed
// copies (the work folder's path put back to ROOT); ZELM_UPDATE_GOLDEN
// rewrites them.
void samescript(const QString& made, const QString& root, const QString& name) {
    QFile f(made);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << made.toStdString();
    const QByteArray got = f.readAll().replace(root.toLatin1(), "ROOT");
    const QString golden = qEnvironmentVariable("ZELM_SOURCE_DIR") +
                           QStringLiteral("/zelmcurvano/bellows/testdata/runs/") + name;
    if (qEnvironmentVariableIsSet("ZELM_UPDATE_GOLDEN")) {
        QDir().mkpath(QFileInfo(golden).path());
        QFile g(golden);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
        g.write(got);
        return;
    }
    QFile g(golden);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly)) << golden.toStdString();
    EXPECT_EQ(got.toStdString(), g.readAll().toStdString()) << name.toStdString();
}

// The scripts' lengths and equations follow the locale's decimal mark; the
// goldens hold the point.
struct PointSep {
    PointSep() { rt::setDecimalSepForTests(QLatin1Char('.')); }
    ~PointSep() { rt::setDecimalSepForTests(QChar()); }
};

struct FixedClock {
    FixedClock() {
        bellows::clocktexts() = [] {
            return std::pair{QStringLiteral("16/12/2026"), QStringLiteral("02:30:00")};
        };
    }
    ~FixedClock() { bellows::clocktexts() = {}; }
};

TEST_F(ProgCad, ScriptsOfALinkRunMatchTheirGoldens) {
    PointSep point;
    FixedClock clock;
    uptolinks({"* links", "0.5:1:2", "[1:2]", "0.3", "0.4-0.6", "0.2:2:3"});
    say(msg(1305).left(15), QStringLiteral("y"));
    say(msg(1308), QStringLiteral("<0.35"));
    press(1193, rt::btnOK);
    say(msg(1194).left(20), QString());
    run();
    samescript(script, root, QStringLiteral("progcad.qs"));
    samescript(root + QStringLiteral("/dao_scripts/out_v3.qs"), root, QStringLiteral("progcad_v3.qs"));
}

TEST_F(TracBellows, ScriptsOfADrawingMatchTheirGoldens) {
    PointSep point;
    FixedClock clock;
    opening(compact());
    say(msg(1187).left(20), QStringLiteral("y"));
    say(msg(1189).left(20), QString());
    files.push_back(pctfile({"[1:2]", "0.25", "0.2648", "0.5", "[3:4]", "0.5"}, QStringLiteral("pct"),
                            QStringLiteral("compact")));
    say(msg(1191).left(20), QString());
    files.push_back(script);
    say(msg(1305).left(15), QStringLiteral("n"));
    boxes.push_back({QStringLiteral("nb opnrb, anorb, clsrb : "), rt::btnOK});
    press(1193, rt::btnOK);
    say(msg(1194).left(20), QString());
    runcounted();
    samescript(script, root, QStringLiteral("tracbellows.qs"));
    samescript(root + QStringLiteral("/dao_scripts/out_v3.qs"), root, QStringLiteral("tracbellows_v3.qs"));
    const QJsonObject layers = drawn();
    if (!layers.isEmpty()) {
        EXPECT_EQ(layers.value("liaisons").toArray().size(), 4);
        // Link 2 lies one inter-rib width after link 1 on both lines; link 3
        // does not after link 2, and link 4 starts a run: no line of theirs.
        EXPECT_EQ(layers.value("diagonals").toArray().size(), 2);
        EXPECT_EQ(layers.value("borders").toArray().isEmpty(), false);
    }
}

// Without a diagonal in the header the edge is asked: 25 mm is refused,
// 4 is taken and divided by the square root of 2.
TEST_F(TracBellows, AskedEdgeIsCheckedThenDivided) {
    PointSep point;
    FixedClock clock;
    opening(linesfile({QStringLiteral("0:0&10:0"), QStringLiteral("0:10&10:20")}));
    boxes.push_back({QString(), rt::btnOK}); // no rib shape in the header
    say(msg(1400).left(20), QStringLiteral("25"));
    press(1432, rt::btnYes);
    say(msg(1400).left(20), QStringLiteral("4"));
    say(msg(1187).left(20), QString());
    say(msg(1191).left(20), QString());
    files.push_back(script);
    press(1193, rt::btnOK);
    say(msg(1194).left(20), QString());
    runcounted();
    EXPECT_TRUE(read(script).contains(QStringLiteral("bordures de largeur : 2.828427")));
}

// The data set of a run with link points: one curve per line and the
// link curves after them.
TEST_F(ProgCad, LinkRunWritesTheDataSet) {
    uptolinks({"[1:2]", "0.3", "0.6"});
    say(msg(1305).left(15), QStringLiteral("n"));
    press(1193, rt::btnOK);
    say(msg(1194).left(20), QStringLiteral("y"));
    say(msg(1195).left(20), QString());
    const QString xy = root + QStringLiteral("/xy_files/links.xy");
    files.push_back(xy);
    defaults = true;
    // The new set's graph figures, asked by the input window.
    std::deque<QString> prompts{"5", "5", "80", "25", "gen"};
    rt::promptSeam().set([&](const rt::PromptRequest&) {
        if (prompts.empty()) return rt::PromptReply::cancel();
        const QString a = prompts.front();
        prompts.pop_front();
        return rt::PromptReply::answer(a);
    });
    run();
    rt::promptSeam().set({});
    EXPECT_TRUE(QFile::exists(xy)) << transcript.join("\n").toStdString();
    EXPECT_GE(core::state().nbcourbes, 5) << transcript.join("\n").toStdString();
}

} // namespace
