/*
 * Tests the bellows from the arithmetic up to the windows: presets and fold tables, the parameter
 * file, the help text, the ribs editor and the application dialog. The tests share the library's
 * one set of bellows data, so those that change it hold a BellowsGuard. Dialogs block their
 * caller; a driver is therefore queued with driveNextDialog before the call that opens the window,
 * and it must close the window itself. Message boxes and file choosers are answered by scripts
 * that list the expected texts in order.
 */
#include "dorvik6/bellows.h"
#include "dorvik6/bellowsapp.h"
#include "dorvik6/bellowsfile.h"
#include "dorvik6/bellowshelp.h"
#include "dorvik6/boundary.h"
#include "dorvik6/dialogrun.h"
#include "dorvik6/exports.h"
#include "dorvik6/ribseditor.h"

#include "runtime/seams.h"
#include "runtime/vbstr.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <array>
#include <gtest/gtest.h>

using namespace dorvik;

namespace {

// The files and fields carry the system's decimal mark; most texts below
// hold the point.
struct Sep {
    // Setting the mark in the constructor and passing a null QChar in the destructor ties it to a
    // scope, so a test that leaves early on a failed assertion still undoes it.
    explicit Sep(QChar c) { rt::setDecimalSepForTests(c); }
    ~Sep() { rt::setDecimalSepForTests(QChar()); }
};

// Keeps the library's bellows data as it was around a test.
struct BellowsGuard {
    // The member initializer runs before the constructor body, so the copy is taken before the
    // data are emptied.
    BellowsData saved = bellows();
    BellowsGuard() { bellows() = BellowsData{}; }
    ~BellowsGuard() { bellows() = saved; }
};

// A missing field is reported by name here, before the caller goes on to use the returned pointer.
QLineEdit* edit(QWidget* w, const char* name) {
    auto* e = w->findChild<QLineEdit*>(QLatin1String(name));
    EXPECT_NE(e, nullptr) << name;
    return e;
}
// The assertion leaves this helper and not the test that called it, so a missing button is
// reported and the driver carries on.
void press(QWidget* w, const char* name) {
    auto* b = w->findChild<QPushButton*>(QLatin1String(name));
    ASSERT_NE(b, nullptr) << name;
    b->click();
}
QColor base(QWidget* w) {
    return w->palette().color(QPalette::Base);
}
// The colour constants hold red in the lowest byte and blue in the third: 0x0000FF is pure red.
QColor bgr(uint32_t c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

} // namespace

TEST(BellowsPresets, TotalsExtensionAndExtraLengthsFollowTheCameras) {
    BellowsGuard guard;
    struct Case {
        int preset;
        float toptotal, sidetotal, factor, extratop, extraside;
        double etop, eside;
    };
    // The two cameras take the extension factor from different sections: the first from the top,
    // 121 / 85, the second from the side, (149.5 - 7.5 - 0.75) / 105 = 1.345.
    for (Case c : {Case{1, 128.75f, 130.0f, 1.424f, 7.75f, 11.75f, 120.646, 117.888},
                   Case{2, 149.0f, 149.5f, 1.345f, 11.75f, 8.25f, 137.096, 139.526}}) {
        applypreset(c.preset);
        const BellowsData& d = bellows();
        EXPECT_FLOAT_EQ(d.tables.toptotal, c.toptotal) << c.preset;
        EXPECT_FLOAT_EQ(d.tables.sidetotal, c.sidetotal) << c.preset;
        EXPECT_FLOAT_EQ(d.current.centop, c.toptotal);
        EXPECT_FLOAT_EQ(d.worktop, c.toptotal);
        // The expected figures are rounded to three decimals, hence a margin of half a unit in the
        // third.
        EXPECT_NEAR(d.current.extfactor, c.factor, 5e-4) << c.preset;
        EXPECT_FLOAT_EQ(d.current.extratop, c.extratop);
        EXPECT_FLOAT_EQ(d.current.extraside, c.extraside);
        EXPECT_TRUE(d.proposedDescription.startsWith(d.current.name + QStringLiteral(" ; ")));
        const Coherence k = coherencecheck(d.current, d.worktop, d.workside);
        EXPECT_NEAR(k.etop, c.etop, 5e-4) << c.preset;
        EXPECT_NEAR(k.eside, c.eside, 5e-4) << c.preset;
        EXPECT_TRUE(k.ok);
        EXPECT_TRUE(foldcheck(d.current, d.tables).ok());
    }
}

// Picks values where a regular run of folds ends and single entries begin, the places where a
// wrong bound in a preset would show.
TEST(BellowsPresets, CameraRecordsKeepTheirListedValues) {
    const BellowsRecord a = presetRecord(1), b = presetRecord(2);
    EXPECT_EQ(a.name, QStringLiteral("Agfa Isolette 6x6"));
    EXPECT_EQ(a.folds, 18);
    EXPECT_FLOAT_EQ(a.kept11, 25.0f);
    EXPECT_FLOAT_EQ(a.kept12, 73.4f);
    EXPECT_FLOAT_EQ(a.kept14, 67.5f);
    EXPECT_FLOAT_EQ(a.top[18].value, 4.25f);
    EXPECT_EQ(foldKind(a.top[18].type), foldSpecialIn);
    EXPECT_EQ(foldKind(a.side[17].type), foldSpecialOut);
    EXPECT_FLOAT_EQ(a.side[18].value, 0);
    EXPECT_FLOAT_EQ(a.side[15].value, 6.5f);
    EXPECT_FLOAT_EQ(a.side[16].value, 5.0f);
    EXPECT_EQ(b.name, QStringLiteral("Agfa Billy Record 6x9"));
    EXPECT_FLOAT_EQ(b.rearwidth, 89);
    EXPECT_FLOAT_EQ(b.kept14, 68.5f);
    // Fold 20 is a regular inward fold between the special folds 19 and 21, so the run of even
    // folds has to reach past the special ones.
    EXPECT_FLOAT_EQ(b.top[20].value, 5.0f);
    EXPECT_EQ(foldKind(b.top[20].type), foldIn);
    EXPECT_FLOAT_EQ(b.top[19].value, 3.5f);
    EXPECT_FLOAT_EQ(b.side[23].value, 5.0f);
    EXPECT_EQ(foldKind(b.side[23].type), foldSpecialOut);
    EXPECT_EQ(cameraName(4), QString::fromUtf8("Kodak N°1 autographic special"));
    EXPECT_EQ(cameraName(6), QStringLiteral("user defined"));
}

TEST(BellowsGeometry, SingleFoldPartialsAndNegativeExtension) {
    BellowsRecord r;
    r.folds = 1;
    r.gap = 2;
    r.top[1] = {7, foldSpecialIn};
    r.side[1] = {5, 9.6f}; // 9.6 is taken as 10, an out fold
    FoldTables t;
    recalcfolds(r, t);
    EXPECT_FLOAT_EQ(t.toptotal, 7); // no gap after the last fold
    EXPECT_FLOAT_EQ(t.topin[1], 7);
    EXPECT_FLOAT_EQ(t.topout[1], 0);
    EXPECT_FLOAT_EQ(t.sideout[1], 5);

    // A centre length shorter than the frame offset: the root of a negative
    // square counts as negative, and the two sections then disagree.
    r.gap = 0;
    r.frontwidth = 40;
    r.rearheight = 60; // offset 10
    r.rearwidth = 40;  // offset 0
    // With the gap now 0, taking off the first folds leaves 6 for the top and 8 for the side. The
    // tables need no rebuilding, since the coherence check reads the record and the two lengths
    // alone.
    const Coherence c = coherencecheck(r, 7 + 6, 5 + 8);
    EXPECT_NEAR(c.etop, -8.0, 1e-9); // 6^2 - 10^2 = -64
    EXPECT_NEAR(c.eside, 8.0, 1e-9);
    EXPECT_FALSE(c.ok);
}

namespace {

ParamTexts textsOf(const BellowsRecord& r) {
    ParamTexts t;
    // Slot 0 is a filler so that the index equals the parameter number. The side comes before the
    // top in both pairs at the end, 9 and 10 as well as 11 and 12.
    const double v[13] = {
        0,     r.focal,   r.extfactor, r.frontwidth, r.rearwidth, r.rearheight, double(r.folds), r.intersides,
        r.gap, r.censide, r.centop,    r.extraside,  r.extratop};
    for (int k = 1; k <= 12; ++k) t[k] = generalNumber(v[k]);
    return t;
}

// Splits at the line feed alone, so the carriage return stays at the end of a line. The lines that
// tests put in their place carry one too.
QList<QByteArray> linesOf(const QByteArray& b) {
    return b.split('\n');
}

// What the file holds is read back the same, with the given decimal mark.
void roundtrip(char sep) {
    BellowsGuard guard;
    applypreset(2);
    bellows().current.side[5].value = 130.123456789012f; // longer than ten characters
    // Needed after changing a fold by hand, because the written text takes its cumulative lengths
    // from the tables and not from the folds.
    recalcfolds(bellows().current, bellows().tables);
    const ParamTexts texts = textsOf(bellows().current);
    const QByteArray first = bellowsParamsText(bellows().current, bellows().tables, texts,
                                               QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
    const BellowsRecord written = bellows().current;
    EXPECT_TRUE(first.contains("\r\n"));
    // Fold 1 of the second preset: 11 + 1.5 = 12.5 at the top, 7.5 + 1.5 = 9 at the side,
    // difference 3.5. The accented letter is a single Latin-1 byte, and the points are exchanged
    // for the mark under test.
    EXPECT_TRUE(
        first.contains(QByteArray("Rib number ; 1 : 11 : 7.5 **-** Cumul top/bottom : 12.5 **-** Cumul "
                                  "left/right : 9 **-** Ecart cumul\xe9 : 3.5\r\n")
                           .replace('.', sep)));
    EXPECT_TRUE(first.contains("Rib type ; 21 : 10 : 10\r\n"));
    EXPECT_TRUE(first.contains("7 - largeur inter-c\xf4t\xe9s :10\r\n"));

    // Emptied before reading, so that what is found afterwards can only have come from the file.
    bellows() = BellowsData{};
    ParamTexts seen;
    // Nothing is expected here: a file the library wrote itself should be read without a message.
    rt::Script<rt::MessageRequest, int16_t> none(rt::messageSeam());
    readBellowsParams(first, [&](int k, const QString& t) { seen[k] = t; });
    const BellowsRecord& r = bellows().current;
    EXPECT_EQ(r.name, written.name);
    EXPECT_EQ(r.folds, 23);
    EXPECT_FLOAT_EQ(r.gap, 1.5f);
    for (int k = 1; k <= 23; ++k) {
        // Compared exactly, not within a float tolerance, since the text must carry the full
        // precision of the stored value.
        EXPECT_EQ(r.top[k].value, written.top[k].value) << k;
        EXPECT_EQ(r.side[k].value, written.side[k].value) << k; // read whole, however long
        EXPECT_EQ(r.top[k].type, written.top[k].type) << k;
        EXPECT_EQ(r.side[k].type, written.side[k].type) << k;
    }
    // Written from the texts the reader reported, not from textsOf, so the callback's values are
    // proved along with the record.
    const QByteArray second = bellowsParamsText(r, bellows().tables, seen, QDateTime::currentDateTime());
    const auto a = linesOf(first), b = linesOf(second);
    ASSERT_EQ(a.size(), b.size());
    // The first line carries the date, 2001 in one text and the present in the other. The
    // remaining lines must agree byte for byte.
    EXPECT_NE(a[0], b[0]);
    EXPECT_EQ(a.mid(1), b.mid(1));
}

} // namespace

TEST(BellowsFile, RoundTripsByteForByteButForTheDate) {
    for (const char sep : {'.', ','}) {
        SCOPED_TRACE(sep);
        // Declared inside the loop, so the mark of one pass is gone before the next begins.
        Sep mark{QLatin1Char(sep)};
        roundtrip(sep);
    }
}

TEST(BellowsFile, HeaderCommentsCountTypesAreCheckedAndBadFoldsStop) {
    Sep point(QLatin1Char('.'));
    BellowsGuard guard;
    applypreset(1);
    const QByteArray good =
        bellowsParamsText(bellows().current, bellows().tables, textsOf(bellows().current), QDateTime());
    // The untouched lines; the blocks below each damage their own copy, so one fault does not
    // carry over into the next.
    QList<QByteArray> lines = linesOf(good);

    // An extra comment among the sixteen header lines pushes parameter 12
    // (the top extra length) out of them.
    {
        QList<QByteArray> l = lines;
        l.insert(5, "** a note\r");
        bellows() = BellowsData{};
        ParamTexts seen;
        rt::Script<rt::MessageRequest, int16_t> boxes(rt::messageSeam());
        boxes.expect(QStringLiteral("An error in parsing the folds"),
                     rt::btnOK); // the lost line is read as a fold
        readBellowsParams(l.join('\n'), [&](int k, const QString& t) { seen[k] = t; });
        // Parameter 11, the side's extra length, is still inside the header after the shift and
        // arrives as 11 + 0.75.
        EXPECT_EQ(seen[11], QStringLiteral("11.75"));
        EXPECT_TRUE(seen[12].isEmpty());
    }
    // A type 3 is refused and the fold keeps its type.
    {
        QList<QByteArray> l = lines;
        // Compares whole lines, carriage return included; the assertion below stops the test if
        // the wording of the line has changed.
        const int at = static_cast<int>(l.indexOf("Rib type ; 4 : 2 : 2\r"));
        ASSERT_GT(at, 0);
        l[at] = "Rib type ; 4 : 3 : 2\r";
        // Set to 11 beforehand, which is neither the 2 of the good file nor the 3 of the damaged
        // one, so a kept type cannot be mistaken for one that was read.
        bellows().current.top[4].type = foldSpecialIn;
        rt::Script<rt::MessageRequest, int16_t> boxes(
            rt::messageSeam(), {{"Erreur de conversion num\xc3\xa9rique : 3", rt::btnOK}});
        readBellowsParams(l.join('\n'), [](int, const QString&) {});
        EXPECT_EQ(foldKind(bellows().current.top[4].type), foldSpecialIn);
        EXPECT_EQ(foldKind(bellows().current.side[4].type), foldIn);
    }
    // A fold value that is not a number ends the fold reading.
    {
        QList<QByteArray> l = lines;
        // Takes the place of a line behind the header, where the reader is already busy with
        // folds.
        l[19] = "Rib number ; 2 : x5 : 5 **-**\r";
        rt::Script<rt::MessageRequest, int16_t> boxes(rt::messageSeam(),
                                                      {{"An error in parsing the folds", rt::btnOK}});
        readBellowsParams(l.join('\n'), [](int, const QString&) {});
    }
    // A line with neither "**" nor ":" asks; abort stops the reading.
    {
        QList<QByteArray> l = lines;
        l[6] = "garbage\r";
        int calls = 0;
        rt::Script<rt::MessageRequest, int16_t> boxes(rt::messageSeam(),
                                                      {{"anomalie fichier", rt::btnCancel}});
        readBellowsParams(l.join('\n'), [&](int, const QString&) { ++calls; });
        EXPECT_EQ(calls, 2); // only the focal length and the extension factor came before it
    }
}

TEST(BellowsHelp, FiftyNineLinesPerLanguage) {
    const QStringList en = bellowsHelpLines(65), fr = bellowsHelpLines(70), other = bellowsHelpLines(85);
    ASSERT_EQ(en.size(), helpLineCount);
    ASSERT_EQ(fr.size(), helpLineCount);
    EXPECT_EQ(en[0], QStringLiteral("FOCAL LENGTH : "));
    EXPECT_TRUE(en[38].isEmpty());
    EXPECT_TRUE(fr[38].startsWith(QStringLiteral("Ces longueurs")));
    // The heading for the output check box stands at 41 in English and at 40 in French, so the two
    // texts do not match line by line.
    EXPECT_EQ(en[41], QStringLiteral("FILE CHECKBOX OUT :"));
    EXPECT_EQ(fr[40], QStringLiteral("CASE A COCHER FICHIER SORTIE :"));
    EXPECT_EQ(en[49],
              QStringLiteral("The line \"Factor of extension\" must be found but the value is not used and "
                             "can be let to 0 or 1."));
    for (const QString& l : other) EXPECT_TRUE(l.isEmpty());
    // Twice in a row: the same 59 lines, nothing added to a former text.
    for (int pass = 0; pass < 2; ++pass) {
        driveNextDialog([](QWidget* w) {
            auto* t = w->findChild<QTextEdit*>(QStringLiteral("redthelptext"));
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->document()->blockCount(), helpLineCount);
            // The window title is French for an English reader too.
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Aide"));
            press(w, "btnclose");
        });
        showBellowsHelp(65);
    }
}

namespace {

// Drives the ribs editor that the application's "ribs form" button opens.
void openRibsFrom(QWidget* app, std::function<void(QWidget*)> driver) {
    // Queued before the click, because the click opens the editor and returns only after it has
    // been closed.
    driveNextDialog(std::move(driver));
    press(app, "btnribs");
}

// Folds count from 1 and list rows from 0.
QString row(QWidget* w, const char* list, int k) {
    return w->findChild<QListWidget*>(QLatin1String(list))->item(k - 1)->text();
}

} // namespace

TEST(RibsEditor, NormalAndSpecialValuesSetTheKinds) {
    Sep point(QLatin1Char('.'));
    BellowsGuard guard;
    applypreset(1);
    rt::Script<rt::MessageRequest, int16_t> boxes(rt::messageSeam());
    // 36 is the 18 folds of the top and the 18 of the side, which are all invalid after btnclear
    // has emptied both lists.
    boxes.expect(QStringLiteral("some folds are not valid36"), rt::btnOK);
    driveNextDialog([](QWidget* app) {
        openRibsFrom(app, [](QWidget* w) {
            EXPECT_EQ(row(w, "Lbtopribs", 1), QStringLiteral("Rib1 (out) : 7"));
            EXPECT_EQ(row(w, "Lbsidribs", 18), QStringLiteral("Rib18 (n/a) : 0"));
            // Equal to (58.5 - 40) / 2, half the difference between this camera's rear and front
            // frame.
            EXPECT_EQ(edit(w, "edthorizreq")->text(), QStringLiteral("9.25"));
            EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("btnnormok"))->isEnabled());
            // A value typed for the top is carried over to the side, so the inward folds of both
            // sections agree without a second entry.
            edit(w, "edttopin")->setText(QStringLiteral("6"));
            EXPECT_EQ(edit(w, "edtsidein")->text(), QStringLiteral("6"));
            EXPECT_EQ(base(edit(w, "edttopin")), bgr(ribGreen));
            EXPECT_EQ(base(edit(w, "edtsidein")), bgr(ribGreen));
            edit(w, "edttopout")->setText(QStringLiteral("7"));
            // The button waits for both normal values, inward and outward; with the inward one
            // alone it was still disabled.
            EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("btnnormok"))->isEnabled());
            press(w, "btnnormok");
            EXPECT_EQ(row(w, "Lbtopribs", 2), QStringLiteral("Rib2 (in) : 6"));
            EXPECT_EQ(row(w, "Lbtopribs", 3), QStringLiteral("Rib3 (out) : 7"));
            EXPECT_EQ(row(w, "Lbtopribs", 18), QStringLiteral("Rib18 (in) : 4.25")); // special folds stay

            struct Special {
                const char* num;
                int k;
                const char* value;
                int kind;
            };
            // Fold 4 gets 6, the normal inward value entered above, and becomes a regular fold
            // again; fold 6 gets 5.5, which differs, and becomes special. Fold 1 stays special
            // although 7 is the normal outward value.
            for (Special s :
                 {Special{"edtspetopnum", 1, "7", foldSpecialOut}, Special{"edtspetopnum", 4, "6", foldIn},
                  Special{"edtspetopnum", 6, "5.5", foldSpecialIn}}) {
                edit(w, s.num)->setText(QString::number(s.k));
                edit(w, "edtspetopval")->setText(QLatin1String(s.value));
                press(w, "btnspetop");
                // The type is in the shared record as soon as the button is pressed, before btnok.
                // The cancel at the end of the driver therefore does not take it back.
                EXPECT_EQ(foldKind(bellows().current.top[s.k].type), s.kind) << s.k;
                // A row rewritten by a special value shows no kind in brackets, unlike the rows
                // set by btnnormok.
                EXPECT_EQ(row(w, "Lbtopribs", s.k),
                          QStringLiteral("Rib%1 : %2").arg(s.k).arg(QLatin1String(s.value)));
                // The number field falls back to 0, so the next special value needs its fold
                // number entered anew.
                EXPECT_EQ(edit(w, s.num)->text(), QStringLiteral("0"));
            }
            // The record has 18 folds, and a number above that is replaced by 0 while it is being
            // entered.
            edit(w, "edtspesidnum")->setText(QStringLiteral("40")); // beyond the folds
            EXPECT_EQ(edit(w, "edtspesidnum")->text(), QStringLiteral("0"));

            press(w, "btnok");
            EXPECT_FLOAT_EQ(bellows().current.top[6].value, 5.5f);
            EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("btnclose"))->isEnabled());
            press(w, "btnclear");
            EXPECT_EQ(row(w, "Lbsidribs", 3), QStringLiteral("Rib3 : "));
            press(w, "btnok"); // every fold of both lists is invalid now
            // An invalid row is stored as -1 in the fold, and the message counts such rows.
            EXPECT_FLOAT_EQ(bellows().current.top[2].value, -1);
            press(w, "btncancel");
        });
        // The types set by the special values stay after the cancel.
        EXPECT_EQ(foldKind(bellows().current.top[6].type), foldSpecialIn);
        // After the editor closes, the application window must show the total of the rebuilt
        // tables; it is compared through the same number format.
        EXPECT_EQ(edit(app, "edtcumtop")->text(), generalNumber(bellows().tables.toptotal));
        press(app, "btncancel");
    });
    BellowsResult out;
    // 2 is the answer to a cancelled window, against the 1 that bboxb gives after btnclose.
    EXPECT_EQ(runBellowsApp(65, QStringLiteral("x"), out), 2);
}

namespace {

using Codes = std::array<int16_t, 256>;

void choose(QWidget* w, int camera) {
    auto* list = w->findChild<QListWidget*>(QStringLiteral("lbcameras"));
    // Selecting a row from code does not send itemClicked, which Qt emits for the mouse, so the
    // signal is sent by hand.
    list->setCurrentRow(camera);
    emit list->itemClicked(list->item(camera));
}

} // namespace

TEST(BellowsApp, PresetWithNewDescriptionPassesAndIsHandedBack) {
    Sep point(QLatin1Char('.'));
    BellowsGuard guard;
    rt::Script<rt::MessageRequest, int16_t> boxes(rt::messageSeam());
    // An English user is answered in English.
    boxes.expect(QStringLiteral("All the values are taken into account"), rt::btnOK);
    driveNextDialog([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Zelm-Curvano : bellows application"));
        // Before a camera is chosen, the description starts with the text handed in by the caller.
        EXPECT_TRUE(edit(w, "edtdescription")->text().startsWith(QStringLiteral("caller ; ")));
        EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("btnclose"))->isEnabled());
        EXPECT_EQ(edit(w, "edttoler")->text(), QStringLiteral("3"));
        choose(w, 0);
        EXPECT_EQ(edit(w, "edtextfactor")->text(), QStringLiteral("1.424"));
        EXPECT_EQ(edit(w, "edtcensecttop")->text(), QStringLiteral("128.75"));
        EXPECT_EQ(edit(w, "edtextrasidesect")->text(), QStringLiteral("11.75"));
        EXPECT_EQ(base(edit(w, "edtcensecttop")), bgr(bellowsGreen));
        choose(w, 2); // Wirgin Presto: nothing changes
        EXPECT_EQ(edit(w, "edtextensio")->text(), QStringLiteral("85"));
        edit(w, "edtdescription")->setText(QStringLiteral("My Isolette; rebuilt in 2024"));
        // btnclose is disabled until this check succeeds, so a driver that wants the values
        // accepted has to press btnok first.
        press(w, "btnok");
        EXPECT_EQ(base(edit(w, "edtchkcenlentop")), bgr(bellowsGreen));
        EXPECT_EQ(edit(w, "edtchkcenlentop")->text(), QStringLiteral("120.646"));
        auto* close = w->findChild<QPushButton*>(QStringLiteral("btnclose"));
        ASSERT_TRUE(close->isEnabled());
        w->findChild<QCheckBox*>(QStringLiteral("ckbfrmcompact"))->setChecked(true);
        close->click();
    });
    std::array<float, 13> params{};
    std::array<float, 36> top{}, side{};
    std::array<int16_t, 7> drawings{};
    params[0] = -7;
    Codes desc{};
    // The array works both ways: it takes the caller's description in and brings the edited one
    // back.
    tocodestr(QStringLiteral("caller"), desc.data());
    ASSERT_EQ(bboxb(65, 0, params.data(), top.data(), side.data(), desc.data(), drawings.data()), 1);
    EXPECT_EQ(params[0], -7); // element 0 is the caller's
    // Same order as the parameters of the file. The factor is the 1.424 shown in the field and not
    // the record's 121 / 85 = 1.42353, which would fail a float comparison.
    const float want[13] = {0, 85, 1.424f, 40, 58.5f, 58.5f, 18, 8, 1.5f, 130, 128.75f, 11.75f, 7.75f};
    for (int k = 1; k <= 12; ++k) EXPECT_FLOAT_EQ(params[k], want[k]) << k;
    EXPECT_FLOAT_EQ(top[1], 7);
    EXPECT_FLOAT_EQ(top[18], 4.25f);
    EXPECT_FLOAT_EQ(side[17], 8);
    EXPECT_EQ(fromcodestr(desc.data()), QStringLiteral("My Isolette; rebuilt in 2024"));
    // The name in the record is the part before the semicolon, while the caller receives the whole
    // description.
    EXPECT_EQ(bellows().current.name, QStringLiteral("My Isolette"));
    // Flag 3 belongs to the box ticked in the driver; flag 1 is on although the driver ticked
    // nothing else.
    const int16_t wantDrawings[7] = {0, 1, 0, 1, 0, 0, 0};
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(drawings[k], wantDrawings[k]) << k;
}

TEST(BellowsApp, ChecksReportWhatIsMissing) {
    Sep point(QLatin1Char('.'));
    BellowsGuard guard;
    rt::Script<rt::MessageRequest, int16_t> boxes(rt::messageSeam());
    // A French user is told in French which field is missing.
    boxes.expect(QStringLiteral("Toutes les valeurs sont bien prises en compte"), rt::btnOK);
    // Answers to the second press of btnok, where only the description is wrong: first the field,
    // then the reason.
    boxes.expect(QString::fromUtf8("champ non validé :description"), rt::btnOK)
        .expect(QStringLiteral("Une description de plus de 10 doit"), rt::btnOK);
    // Answers to the third press. The emptied rear height is reported by its parameter number, 5,
    // and the last text names both troubles together.
    boxes.expect(QString::fromUtf8("champ non validé :5"), rt::btnOK)
        .expect(QString::fromUtf8("champ non validé :description"), rt::btnOK)
        .expect(QStringLiteral("caractères doit être donnée et des informations manquantes"), rt::btnOK);
    driveNextDialog([](QWidget* w) {
        // Read before a camera is chosen, because choosing one replaces the description.
        const QString placeholder = edit(w, "edtdescription")->text();
        choose(w, 0);
        // The camera's own description, its name and the date, is taken as it is offered.
        EXPECT_TRUE(
            edit(w, "edtdescription")->text().startsWith(bellows().current.name + QStringLiteral(" ; ")));
        press(w, "btnok");
        EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("btnclose"))->isEnabled());
        // The caller's placeholder is not a description.
        edit(w, "edtdescription")->setText(placeholder);
        press(w, "btnok");
        // A failed check disables the button again, so an earlier success does not let later bad
        // values through.
        EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("btnclose"))->isEnabled());
        edit(w, "edthrf")->clear();
        press(w, "btnok");
        // A number of folds that is not an integer, a decimal comma.
        edit(w, "edtnbribs")->setText(QStringLiteral("2.5"));
        EXPECT_EQ(base(edit(w, "edtnbribs")), bgr(bellowsLightRed));
        edit(w, "edtinterside")->setText(QStringLiteral("12,5"));
        // The comma becomes a point because the point is the decimal mark set for this test.
        EXPECT_EQ(edit(w, "edtinterside")->text(), QStringLiteral("12.5"));
        EXPECT_EQ(base(edit(w, "edtinterside")), bgr(bellowsGreen));
        // Spin position 4 on the top centre length adds 1.
        w->findChild<QSpinBox*>(QStringLiteral("cenlentopUpDown"))->setValue(4);
        EXPECT_EQ(edit(w, "edtcensecttop")->text(), QStringLiteral("129.75"));
        EXPECT_EQ(edit(w, "edtdeltatop")->text(), QStringLiteral("1"));
        // The same field is green for an untouched preset, as the test before this one shows;
        // silver marks a centre length that has been moved.
        EXPECT_EQ(base(edit(w, "edtcensecttop")), bgr(bellowsSilver));
        choose(w, 6); // user defined: every value 0
        EXPECT_EQ(edit(w, "edtextensio")->text(), QStringLiteral("0"));
        EXPECT_EQ(edit(w, "edtcensectside")->text(), QStringLiteral("0"));
        press(w, "btncancel");
    });
    BellowsResult out;
    EXPECT_EQ(runBellowsApp(70, QStringLiteral("caller"), out), 2);
    EXPECT_EQ(out.params[1], 0); // an emptied or zero field hands back no value
    EXPECT_EQ(out.drawings[1], 1);
}

TEST(BellowsApp, RibTypeSetsTheRibsAndCancelUndoesIt) {
    BellowsGuard guard;
    rt::Script<rt::MessageRequest, int16_t> boxes(rt::messageSeam());
    // The same question appears twice, once for each click on the rib type: OK the first time,
    // cancel the second.
    boxes.expect(QStringLiteral("Ribs have been automatically set"), rt::btnOK)
        .expect(QStringLiteral("Ribs have been automatically set"), rt::btnCancel);
    driveNextDialog([](QWidget* w) {
        auto* ribs = w->findChild<QCheckBox*>(QStringLiteral("ckbribs"));
        auto* compact = w->findChild<QCheckBox*>(QStringLiteral("ckbcompactribs"));
        w->findChild<QRadioButton*>(QStringLiteral("rdgribtype1"))->click();
        EXPECT_TRUE(ribs->isChecked());
        EXPECT_FALSE(compact->isChecked());
        // Cleared by hand, so that the second click would visibly tick the box again if the cancel
        // did not undo it.
        ribs->setChecked(false);
        w->findChild<QRadioButton*>(QStringLiteral("rdgribtype1"))->click();
        EXPECT_FALSE(ribs->isChecked());
        EXPECT_FALSE(w->findChild<QRadioButton*>(QStringLiteral("rdgribtype1"))->isChecked());
        w->close(); // the close box answers as "annuler"
    });
    BellowsResult out;
    EXPECT_EQ(runBellowsApp(65, QString(), out), 2);
    // The undone choice must leave no trace in the flags handed back.
    EXPECT_EQ(out.drawings[6], 0);
    EXPECT_EQ(out.drawings[4], 0);
}

TEST(BellowsApp, OutputThenInputThroughTheFileChooser) {
    BellowsGuard guard;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cam"));
    rt::Script<rt::FileRequest, rt::FileReply> files(rt::fileSeam());
    // The save is answered with a path without an extension and the open with the same path plus
    // ".txt", so reading succeeds only if saving has added it.
    files.expect(QStringLiteral("save: sauvegarde des param"), rt::FileReply::choose(path))
        .expect(QStringLiteral("open:"), rt::FileReply::choose(path + QStringLiteral(".txt")));
    driveNextDialog([](QWidget* w) {
        choose(w, 1);
        w->findChild<QCheckBox*>(QStringLiteral("ckboutfiles"))->click();
        // The user defined entry sets the values to 0 between writing and reading, so the 23 folds
        // below must come from the file.
        choose(w, 6);
        EXPECT_EQ(edit(w, "edtnbribs")->text(), QStringLiteral("0"));
        w->findChild<QCheckBox*>(QStringLiteral("ckbinfiles"))->click();
        EXPECT_EQ(edit(w, "edtnbribs")->text(), QStringLiteral("23"));
        EXPECT_EQ(edit(w, "edtwrf")->text(), QStringLiteral("89"));
        EXPECT_EQ(base(edit(w, "edtcensecttop")), bgr(bellowsGreen)); // the fold check agrees
        press(w, "btncancel");
    });
    BellowsResult out;
    EXPECT_EQ(runBellowsApp(65, QString(), out), 2);
    // The window was cancelled, but the record read from the file stays in the shared data.
    EXPECT_FLOAT_EQ(bellows().current.side[23].value, 5);
    EXPECT_EQ(bellows().current.name, QStringLiteral("Agfa Billy Record 6x9"));
    EXPECT_EQ(files.requests().front().fileName, QStringLiteral("myparams.txt"));
}

// The keys alone: Tab from the camera list reaches every control that takes
// a value, in the order of the window, and Return in the list or a value
// field presses no button (it used to press "ribs form", the first made).
TEST(BellowsApp, TabReachesEveryControlAndReturnPressesNoButton) {
    Sep point(QLatin1Char('.'));
    BellowsGuard guard;
    QStringList walk;
    bool ribsOpened = false;
    driveNextDialog([&walk](QWidget* w) {
        // Qt reports a focus widget only for the active window, and the key clicks below depend on
        // it.
        QApplication::setActiveWindow(w);
        auto* list = w->findChild<QListWidget*>(QStringLiteral("lbcameras"));
        list->setFocus();
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Return); // chooses the camera
        EXPECT_EQ(edit(w, "edtextensio")->text(), QStringLiteral("85"));
        // Return in a value field, the case where a default button would be pressed.
        QTest::keyClick(edit(w, "edtwff"), Qt::Key_Return);
        walk << list->objectName();
        list->setFocus();
        // 60 is merely a ceiling that ends the walk if the focus never comes back to the list; the
        // expected round has 38 stops.
        for (int k = 0; k < 60; ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == list) break;
            walk << QApplication::focusWidget()->objectName();
        }
        press(w, "btncancel");
    });
    // A second driver that should stay unused. If Return opens the ribs editor, this one closes it
    // and leaves the flag as proof.
    driveNextDialog([&ribsOpened](QWidget* w) {
        ribsOpened = true;
        press(w, "btncancel");
    });
    BellowsResult out;
    EXPECT_EQ(runBellowsApp(65, QString(), out), 2);
    EXPECT_FALSE(ribsOpened);
    // A driver left in the queue would take over the next dialog of some later test. Opening the
    // editor here uses it up, which also sets the flag, so the check has to stand before this
    // line.
    if (pendingDrivers() == 1) runRibsEditor(65); // takes the ribs driver back
    // Of the rib types just rdgribtype0 is listed, since Qt treats a group of exclusive radio
    // buttons as one stop for Tab.
    const QStringList want = {
        "lbcameras",       "edtextensio",      "edtextfactor",    "edtwff",           "edtwrf",
        "edthrf",          "edtnbribs",        "edtinterside",    "edtinterrib",      "edtcensectside",
        "edtcensecttop",   "edtextrasidesect", "edtextratopsect", "cenlensideUpDown", "cenlentopUpDown",
        "edtcumtop",       "edtcumside",       "edttop1",         "edtside1",         "edttoler",
        "edtchkcenlentop", "edtchkcenlensid",  "edtdeltatop",     "edtdeltaside",     "btnribs",
        "edtdescription",  "ckbselectall",     "ckbfrm4faces",    "ckbfrm6faces",     "ckbfrmcompact",
        "ckbribs",         "ckbcompactribs",   "rdgribtype0",     "ckbinfiles",       "ckboutfiles",
        "btnok",           "btncancel",        "btnhelp"};
    // Joined into one text so that a failure shows both sequences in full.
    EXPECT_EQ(walk.join(QLatin1Char(' ')).toStdString(), want.join(QLatin1Char(' ')).toStdString());
}
