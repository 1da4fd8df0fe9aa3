// The command "progsoap": the .soa record byte for byte, the moves between
// record, field table and window, and the command's runs with the window
// shown and driven.
#include "zelmcurvano/maintenance/addstate.h"
#include "zelmcurvano/webservice/progsoap.h"

#include "runtime/cp1252.h"
#include "zelmcurvano/testsupport/soapfixture.h"
#include "zelmcurvano/testsupport/xybuilder.h"

using namespace soaptest;
using namespace webservice;

namespace {

// Cuts a long value and fills a short one with blanks, so the result has exactly the given width:
// "jean" at width 50 becomes the name and 46 blanks. The offsets of the fields after it depend on
// this.
QByteArray pad(const QByteArray& v, int width) {
    return v.left(width).leftJustified(width, ' ');
}

// Fields 1..15 as the file holds them, the password included.
std::array<QByteArray, 16> sample() {
    // Index 0 is a filler, so that an index equals its field number. The path holds the accent as
    // the single byte E9, as in the file; the tests compare it with "é" once decoded.
    return {"",
            "RSV-9XYZ1",
            "1",
            "jean",
            "s3cret",
            "http://127.0.0.1:8080/calculator.asmx",
            "Calculator",
            "CalculatorSoap",
            "Add",
            "a=1;b=2",
            "AddResult",
            "eight",
            "/data/s\xe9rie.xy",
            "localhost",
            "http://tempuri.org/Add",
            "http://tempuri.org/"};
}

// Builds the expected record without soaencode, so that the encoder and the decoder are each
// checked against a separate layout. The widths add up to 1130 bytes; field 8, for example, starts
// at 9+1+50+20+150+25+25 = 280.
QByteArray filebytes(const std::array<QByteArray, 16>& f) {
    static const int widths[16] = {0, 9, 1, 50, 20, 150, 25, 25, 25, 100, 25, 20, 255, 25, 150, 250};
    QByteArray b;
    for (int k = 1; k <= 15; ++k) b += pad(f[size_t(k)], widths[k]);
    return b;
}

class ProgSoap : public SoapTest {};

TEST_F(ProgSoap, RecordIsWrittenByteForByteWithTheClearPasswordBlank) {
    auto f = sample();
    f[9] = QByteArray(120, 'p'); // cut at 100
    std::array<QString, 16> fields;
    for (int k = 1; k <= 15; ++k) fields[size_t(k)] = rt::fromCp1252(f[size_t(k)]);
    const QByteArray out = soaencode(fields);
    // The password is blanked only after the encoding: soaencode was given "s3cret", and the
    // comparison expects 20 blanks in its place.
    f[4] = "";
    EXPECT_EQ(out.size(), 1130);
    EXPECT_EQ(out, filebytes(f));
    // Read back as stored: field 1 unchanged, the accent and the password.
    auto stored = sample();
    // A record with the password still in it is decoded here. Decoding keeps the password and the
    // padding, hence the trimmed comparisons and the full 250 characters of field 15.
    const auto back = soadecode(filebytes(stored));
    EXPECT_EQ(back[1], QStringLiteral("RSV-9XYZ1"));
    EXPECT_EQ(back[4].trimmed(), QStringLiteral("s3cret"));
    EXPECT_EQ(back[12].trimmed(), QStringLiteral("/data/série.xy"));
    EXPECT_EQ(back[15].size(), 250);
}

TEST_F(ProgSoap, SplitTrimsAndMergeCopiesOnlyMarkedRows) {
    State& s = state();
    const auto stored = soadecode(filebytes(sample()));
    s.soaparams = stored;
    soasplit();
    // Rows of the window table do not follow the field numbers: row 0 takes field 1, row 16 field
    // 2, row 1 field 3, row 10 field 14 and row 17 field 13.
    EXPECT_EQ(s.soafields[0][2], QStringLiteral("RSV-9XYZ1"));
    EXPECT_EQ(s.soafields[16][2], QStringLiteral("1"));
    EXPECT_EQ(s.soafields[1][2], QStringLiteral("jean"));
    EXPECT_EQ(s.soafields[12][2], QStringLiteral("/data/série.xy"));
    EXPECT_EQ(s.soafields[10][2], QStringLiteral("http://tempuri.org/Add"));
    EXPECT_EQ(s.soafields[17][2], QStringLiteral("localhost"));
    // Column 3 is the mark that soamerge looks at. Row 6 is changed but left unmarked, row 7 is
    // changed and marked, so only field 9, the target of row 7, may differ afterwards.
    for (auto& row : s.soafields) row[3] = QStringLiteral("0");
    s.soafields[6][2] = QStringLiteral("Subtract");
    s.soafields[7][2] = QStringLiteral("x=5");
    s.soafields[7][3] = QStringLiteral("1");
    soamerge();
    EXPECT_EQ(s.soachanged, QStringLiteral("o"));
    EXPECT_EQ(s.soaparams[8], stored[8]); // unmarked: kept
    EXPECT_EQ(s.soaparams[9], QStringLiteral("x=5").leftJustified(100));
    // Cleared first, so that the "o" expected below can only come from the second merge.
    s.soachanged.clear();
    for (auto& row : s.soafields) row[3] = QStringLiteral("0");
    soamerge();
    EXPECT_EQ(s.soachanged, QStringLiteral("o")) << "set even when nothing was marked";
}

TEST_F(ProgSoap, CancelAtTheReuseQuestionEndsBeforeTheWindow) {
    forms::WindowDriver drv; // a show of the window would fail: no step
    Console c(rt::consoleSeam());
    intro(c, rt::ConsoleReply::cancel());
    callfig();
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_EQ(core::state().modid, QStringLiteral("soapcall"));
}

TEST_F(ProgSoap, NoFileOpensTheWindowOrangeAndOkWithoutUpdateAsksNothing) {
    // Four rows of answers and a count of 3 stand for an earlier run; the checks after callfig
    // expect one row and a count of 0.
    maintenance::addstate().soapanswers.resize(4); // a previous run's answers
    state().querycount = 3;
    bool orange = false;
    std::vector<bool> cancelhidden;
    forms::WindowDriver drv;
    drv.on(QStringLiteral("feuille12")).run([&](forms::Form& f) {
        orange = state().w12.text2back == 0x4080FF;
        button(f, "Command1")->click();
    });
    // Replaces the console's answers: the first request gets an empty text, later ones "n". Each
    // request also records whether cancel was hidden, so the list compared below proves both the
    // order and that there were exactly two requests.
    rt::consoleSeam().set([&](const rt::ConsoleRequest&) {
        cancelhidden.push_back(messages::state().f3showcancel == QLatin1String("N"));
        return rt::ConsoleReply::answer(cancelhidden.size() == 1 ? QString() : QStringLiteral("n"));
    });
    callfig();
    EXPECT_TRUE(shown(1202));
    EXPECT_TRUE(orange);
    EXPECT_FALSE(shown(1227));
    EXPECT_EQ(maintenance::addstate().soapanswers.size(), 1u) << "the answers start afresh at each run";
    EXPECT_EQ(state().querycount, 0);
    EXPECT_EQ(cancelhidden, (std::vector<bool>{true, false}));
    // The handler captures locals of this test by reference, so it is taken out before they go out
    // of scope.
    rt::consoleSeam().set({});
}

TEST_F(ProgSoap, LoadedFileFillsTheWindowButNotThePasswordAndSavesWithoutIt) {
    const QString soa = testsupport::writefile(dir.path(), QStringLiteral("calc.soa"), filebytes(sample()));
    Files files(rt::fileSeam(), {{QString(), rt::FileReply::choose(soa)}});
    {
        Console c(rt::consoleSeam());
        intro(c, say("y"));
        // The box is recognised by the first 20 characters of message 1227 and answered with Yes.
        replies.push_back({msg(1227).left(20), rt::btnYes});
        QString user, password, file;
        bool masked = false;
        forms::WindowDriver drv;
        drv.on(QStringLiteral("feuille12")).run([&](forms::Form& f) {
            user = text1(f, 0)->text();
            // The password is read from the window's model and the masking from the control
            // itself, so both sides are checked.
            password = state().w12.text1[1];
            masked = text1(f, 1)->echoMode() == QLineEdit::Password;
            file = text1(f, 11)->text();
            text1(f, 0)->setText(QStringLiteral("marie"));
            EXPECT_TRUE(button(f, "Command4")->isEnabled());
            // Command4 does the saving. It must be enabled before the click and disabled after it;
            // Command1 then ends the window.
            button(f, "Command4")->click();
            EXPECT_FALSE(button(f, "Command4")->isEnabled());
            button(f, "Command1")->click();
        });
        callfig();
        EXPECT_EQ(user, QStringLiteral("jean"));
        EXPECT_EQ(password, QString()) << "a stored password is never used";
        EXPECT_TRUE(masked);
        EXPECT_EQ(file, QStringLiteral("/data/série.xy"));
    }
    // The saved record may differ from the loaded one in two places only: the user name typed in
    // the window and the blank password.
    auto expect = sample();
    expect[3] = "marie";
    expect[4] = "";
    EXPECT_EQ(testsupport::readbytes(soa), filebytes(expect));
    // A later run asks again although nothing changed, and writes into the
    // same file without a dialog (the file script has no second answer).
    QFile::remove(soa);
    {
        Console c(rt::consoleSeam());
        intro(c, say("n"));
        forms::WindowDriver drv;
        drv.on(QStringLiteral("feuille12")).run([&](forms::Form& f) { button(f, "Command1")->click(); });
        callfig();
    }
    // The file was removed before this run, so the bytes found here were written by it. They still
    // hold "marie", which the state kept from the first run.
    EXPECT_EQ(testsupport::readbytes(soa), filebytes(expect));
}

TEST_F(ProgSoap, FirstSaveAsksForTheFileAndAbandonedChoiceStillOpensTheWindow) {
    const QString soa = path(QStringLiteral("fresh.soa"));
    Files files(rt::fileSeam(),
                {{QString(), rt::FileReply::cancel()}, {QString(), rt::FileReply::choose(soa)}});
    Console c(rt::consoleSeam());
    intro(c, say("y"));
    replies.push_back({msg(1227).left(20), rt::btnYes});
    bool abortset = false;
    forms::WindowDriver drv;
    drv.on(QStringLiteral("feuille12")).run([&](forms::Form& f) {
        // Read while the window is open: the cancelled file choice has set the flag, and the
        // window is shown all the same.
        abortset = core::state().abortflag == QLatin1String("O");
        text1(f, 5)->setText(QStringLiteral("Multiply"));
        button(f, "Command4")->click();
        button(f, "Command1")->click();
    });
    state().fieldsready = true; // as a previous connection left it
    callfig();
    EXPECT_TRUE(abortset);
    const QByteArray b = testsupport::readbytes(soa);
    ASSERT_EQ(b.size(), 1130);
    // Field 8 starts at offset 280, after the seven fields before it, and takes 25 bytes. The text
    // typed in the window's field 5 must be found there.
    EXPECT_EQ(b.mid(280, 25), pad("Multiply", 25));
    EXPECT_EQ(state().soapath, soa);
}

// The save goes on past a file error (the file is still closed) and tells
// the user; a missing control element (340) on the way is passed over.
TEST_F(ProgSoap, SaveReportsAFileErrorAndGoesOnAndMissingElementIsPassedOver) {
    const QString soa = path(QStringLiteral("full.soa"));
    state().soapath = soa;
    state().soachanged = QStringLiteral("o");
    replies.push_back({msg(1227).left(20), rt::btnYes});
    // Setting an empty handler hands back the fixture's own. The handler set next wraps it: it
    // raises 340 for message 1202 and passes every other box on.
    const auto answer = rt::messageSeam().set({});
    rt::messageSeam().set([&](const rt::MessageRequest& r) -> int16_t {
        if (r.text.contains(msg(1202).left(30))) throw rt::Error(340);
        return answer(r);
    });
    Console c(rt::consoleSeam());
    intro(c, say("n"));
    bool shownwindow = false, orange = false;
    forms::WindowDriver drv;
    drv.on(QStringLiteral("feuille12")).run([&](forms::Form& f) {
        shownwindow = true;
        orange = state().w12.text2back == 0x4080FF;
        button(f, "Command1")->click();
    });
    {
        // Writes fail only inside this block, so the second save further down meets a working
        // disk.
        rt::ScopedWriteFault full;
        callfig();
    }
    EXPECT_TRUE(shownwindow) << "340 at the address box goes on to the window";
    EXPECT_TRUE(orange);
    EXPECT_TRUE(shown(1227));
    EXPECT_FALSE(shown(530)) << boxes.join(QLatin1Char('\n')).toStdString();
    bool told = false;
    // One and the same box must name the file and carry the error number 61.
    for (const QString& b : boxes) told = told || (b.contains(soa) && b.contains(QStringLiteral("(61)")));
    EXPECT_TRUE(told) << boxes.join(QLatin1Char('\n')).toStdString();
    // FreeFile gives the lowest free number, so 1 means that no file is left open.
    EXPECT_EQ(rt::FreeFile(), 1) << "the file is closed after the failed write";
    // The same save with room on the disk writes the record.
    boxes.clear();
    // Puts the fixture's handler back, so that the second run meets neither the 340 nor the write
    // error.
    rt::messageSeam().set(answer);
    Console c2(rt::consoleSeam());
    intro(c2, say("n"));
    forms::WindowDriver drv2;
    drv2.on(QStringLiteral("feuille12")).run([&](forms::Form& f) { button(f, "Command1")->click(); });
    callfig();
    EXPECT_EQ(testsupport::readbytes(soa).size(), 1130);
}

} // namespace
