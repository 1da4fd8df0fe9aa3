// The database browser window 4 shown offscreen and driven by its buttons:
// the answer protocol and the masked password, the record bookkeeping and
// the data control, field moves, the primary key kinds, the sort dialogue,
// the field selection and the criteria dialogue on a small text table.
#include "zelmcurvano/extdata/feuille4.h"

#include "forms/driver.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/extdata/browsercrit.h"
#include "zelmcurvano/extdata/connect.h"
#include "zelmcurvano/extdata/dataaccess.h"
#include "zelmcurvano/extdata/feuille4window.h"
#include "zelmcurvano/extdata/navwidget.h"
#include "zelmcurvano/extdata/sqlsource.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

using namespace extdata;

namespace {

using core::msg;

// Three records; the second field's name holds a blank and a closing bracket.
const QByteArray table = "Temps,Val ]x,Nom\r\n1,30,c\r\n2,10,a\r\n3,20,b\r\n";

class Browser : public testsupport::StateTest {
  public:
    QTemporaryDir dir;
    QStringList boxes;
    std::vector<std::pair<QString, int16_t>> replies; // first box whose text holds the key
    forms::WindowDriver drive;

    Browser() {
        testsupport::freshstate();
        accesshooks() = AccessHooks{};
        messages::resetWindows(); // an earlier test may have made a stand-in window 4
        messages::installWindowProvider();
        installbrowser();
        rt::messageSeam().set([this](const rt::MessageRequest& r) -> int16_t {
            boxes << r.text;
            for (const auto& [key, reply] : replies)
                if (r.text.contains(key)) return reply;
            return rt::btnOK;
        });
    }
    ~Browser() override {
        messages::resetWindows();
        rt::messageSeam().set({});
        accesshooks() = AccessHooks{};
        browserquestionSeam().set({});
    }
    ImportState& s() { return extdata::state().import; }
    Feuille4* win() {
        auto* f = dynamic_cast<Feuille4*>(messages::defaultWindow(4));
        f->load();
        return f;
    }
    void opentext(const QByteArray& text = table) {
        QFile f(dir.filePath("mesures.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        s().sourcekind = 11;
        ASSERT_EQ(dbopenconn({}, "mesures.txt", dir.path()), 1);
        ASSERT_EQ(dbopenrecset(), 1);
        s().reccount = dbreccount();
        win();
        datactlsetup();
    }
    // The next show of the browser: the text typed in Texte1, then OK.
    Browser& ok(const QString& text = {}) {
        drive.on("Feuille4").type("Texte1", text).click("Commande1");
        return *this;
    }
    Browser& cancel() {
        drive.on("Feuille4").click("Commande2");
        return *this;
    }
    QStringList area(int target) const { return extdata::state().f4.areas[size_t(target - 41)]; }
};

} // namespace

TEST_F(Browser, WindowShowsItsControlsAndTheAnswerProtocol) {
    core::state().lang = QStringLiteral("F");
    Feuille4* w = win();
    EXPECT_TRUE(w->windowTitle().endsWith(QString::fromUtf8(" : accès aux bases de données")));
    EXPECT_EQ(w->selectionner->text(), QString::fromUtf8("sélect"));
    EXPECT_EQ(w->Commande2->text(), QStringLiteral("annuler"));
    EXPECT_EQ(w->Commande3->text(), QStringLiteral("fermer"));
    EXPECT_EQ(s().critstarted, QStringLiteral("n"));
    // Targets 41..43 are the window's three pictures.
    EXPECT_EQ(messages::state().formstate[4], QStringLiteral("loaded"));
    f4clear(41);
    f4print(QStringLiteral("question"));
    f4print(QStringLiteral("compte"), 42);
    EXPECT_EQ(area(41), QStringList{"question"});
    EXPECT_EQ(area(42), QStringList{"compte"});

    // OK gives the typed text, an empty box the default answer, cancel "annul".
    drive.on("Feuille4")
        .run([](forms::Form& f) {
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(static_cast<Feuille4&>(f).Texte1->echoMode(), QLineEdit::Normal);
        })
        .type("Texte1", "abc")
        .click("Commande1");
    EXPECT_EQ(f4ask(QStringLiteral("vide")), QStringLiteral("abc"));
    f4settext(QString());
    ok();
    EXPECT_EQ(f4ask(QStringLiteral("vide")), QStringLiteral("vide"));
    cancel();
    EXPECT_EQ(f4ask(), QStringLiteral("annul"));
    EXPECT_FALSE(w->isVisible());

    // Close abandons: abort switch, one more command counted, source closed.
    const int32_t before = core::state().cmdcount;
    s().accessmode = QStringLiteral("ado");
    drive.on("Feuille4").click("Commande3");
    EXPECT_EQ(f4ask(), QString());
    EXPECT_TRUE(core::isswitch(2));
    EXPECT_EQ(core::state().cmdcount, before + 1);
    EXPECT_TRUE(s().accessmode.isEmpty());
}

TEST_F(Browser, ParadoxPasswordIsMaskedAndGoesOnlyIntoTheConnectText) {
    win();
    s().sourcekind = 7;
    drive.on("Feuille4").run([](forms::Form& f) {
        auto& w = static_cast<Feuille4&>(f);
        EXPECT_EQ(w.Texte1->echoMode(), QLineEdit::Password);
        w.Texte1->setText(QStringLiteral("s3cret"));
        emit w.Texte1->textEdited(w.Texte1->text());
        w.Commande1->click();
    });
    isamconnect();
    EXPECT_TRUE(s().connecttext.contains(QStringLiteral("pwd=s3cret;")));
    EXPECT_TRUE(area(41).contains(msg(809)));
    // Nothing typed stays in the box, and it no longer masks.
    EXPECT_TRUE(access().browsertext.isEmpty());
    EXPECT_EQ(win()->Texte1->echoMode(), QLineEdit::Normal);
}

TEST_F(Browser, RecordNumberBookkeepingByMoveReason) {
    opentext();
    struct Case {
        int32_t from;
        int16_t reason;
        int32_t to;
    };
    const Case cases[] = {
        {1, 14, 1}, {2, 14, 1}, {3, 13, 3}, {1, 13, 2}, {7, 13, 3},
        {2, 12, 1}, {1, 15, 3}, {2, 8, 0},  {2, 10, 2},
    };
    for (const auto& c : cases) {
        s().reccounter = c.from;
        adodc_validate(c.reason);
        EXPECT_EQ(s().reccounter, c.to) << c.from << " reason " << c.reason;
        // A run of moves of one reason leaves what as many single moves leave.
        for (const int32_t count : {0, 1, 2, 5}) {
            s().reccounter = c.from;
            for (int32_t k = 0; k < count; ++k) adodc_validate(c.reason);
            const int32_t one = s().reccounter;
            s().reccounter = c.from;
            adodc_validaterun(c.reason, count);
            EXPECT_EQ(s().reccounter, one) << c.from << " reason " << c.reason << ", " << count << " moves";
        }
    }
}

TEST_F(Browser, DataControlMovesAndShowsTheCurrentRecord) {
    opentext();
    Feuille4* w = win();
    EXPECT_TRUE(w->Adodc1->isVisibleTo(w));
    w->Adodc1->first();
    EXPECT_EQ(s().reccounter, 1);
    // An empty field name takes the first field's and keeps it.
    EXPECT_EQ(s().curfieldname, QStringLiteral("Temps"));
    EXPECT_EQ(access().browsertext, QStringLiteral("Temps\r\n1     ") + msg(365) + "1");
    w->Adodc1->nextButton->click();
    w->Adodc1->next();
    w->Adodc1->next(); // at the last record it stays there
    EXPECT_EQ(s().reccounter, 3);
    EXPECT_TRUE(access().browsertext.startsWith(QStringLiteral("Temps\r\n3     ")));
    w->Adodc1->previous();
    EXPECT_EQ(s().reccounter, 2);
    EXPECT_EQ(w->Texte1->text(), access().browsertext);
    // After the end of selection the display follows the y field of showcurve.
    s().selectdone = QStringLiteral("o");
    s().showcurve = 1;
    s().fieldnums[2][1] = 2;
    adodc_reposition();
    EXPECT_TRUE(access().browsertext.startsWith(QStringLiteral("Val ]x\r\n10     ")));
    // A text field shows its text, not the 0 of its value as a number.
    s().fieldnums[2][1] = 3;
    adodc_reposition();
    EXPECT_TRUE(access().browsertext.startsWith(QStringLiteral("Nom\r\na     ")))
        << access().browsertext.toStdString();
}

TEST_F(Browser, HeldMovesShowTheirLastRecordOnceTheHoldEnds) {
    opentext();
    Feuille4* w = win();
    const QString label = msg(365);
    struct Case {
        const char* what;
        int nexts; // moves after the first, under the hold
        QString shown;
    };
    const Case cases[] = {
        {"first record", 0, "Temps\r\n1     " + label + "1"},
        {"a middle record", 1, "Temps\r\n2     " + label + "2"},
        {"past the last", 3, msg(366)},
    };
    for (const Case& c : cases) {
        f4settext(QStringLiteral("before"));
        s().selectdone.clear();
        s().reccounter = 0;
        {
            DisplayHold hold;
            dbmovefirst();
            for (int k = 0; k < c.nexts; ++k) dbmovenext();
            // Nothing is rebuilt or mirrored while the hold lasts.
            EXPECT_EQ(access().browsertext, QStringLiteral("before")) << c.what;
            EXPECT_EQ(w->Texte1->text(), QStringLiteral("before")) << c.what;
            // What changes after the last move without a display of its own
            // (a search moving the set, the end of selection) is not shown.
            if (!dbeof()) s().dbrecset->MoveLast();
            s().selectdone = QStringLiteral("O");
            s().fieldnums[2][size_t(s().showcurve)] = 2;
        }
        EXPECT_EQ(access().browsertext, c.shown) << c.what;
        EXPECT_EQ(w->Texte1->text(), c.shown) << c.what;
    }
    // Nested holds show once, when the outer one ends; one without a move
    // leaves the text alone.
    s().selectdone.clear();
    f4settext(QStringLiteral("before"));
    {
        DisplayHold outer;
        {
            DisplayHold inner;
            dbmovefirst();
        }
        EXPECT_EQ(access().browsertext, QStringLiteral("before"));
    }
    EXPECT_EQ(access().browsertext, "Temps\r\n1     " + label + "1");
    f4settext(QStringLiteral("kept"));
    { DisplayHold idle; }
    EXPECT_EQ(access().browsertext, QStringLiteral("kept"));
    // A released hold shows at once, and its end adds nothing.
    DisplayHold early;
    dbmovenext();
    early.release();
    EXPECT_EQ(access().browsertext, "Temps\r\n2     " + label + "2");
}

// A table of numbers alone is read in one pass by field: the browser shows
// each record of it, moved to or held, as the general reading of the same
// table gives it (a quoted name sends it there).
TEST_F(Browser, NumbersAloneShowAsTheGeneralReadingShowsThem) {
    const QByteArray rows = "\r\n1,0.5\r\n2,\r\n-0,-1.25\r\n4\r\n";
    auto shown = [&](const QByteArray& head) {
        opentext(head + rows);
        QStringList texts;
        for (const int16_t y : {1, 2}) {
            s().selectdone = QStringLiteral("O");
            s().showcurve = 1;
            s().fieldnums[2][1] = y;
            dbmovefirst();
            for (int k = 0; k < 4; ++k) {
                texts << access().browsertext;
                dbmovenext();
            }
            {
                DisplayHold hold;
                dbmovefirst();
                dbmovenext();
                dbmovenext();
            }
            texts << access().browsertext;
        }
        return texts;
    };
    const QStringList general = shown("\"t\",v"), onepass = shown("t,v");
    EXPECT_EQ(onepass, general);
    EXPECT_EQ(general.size(), 10);
    EXPECT_TRUE(general[7].startsWith(QStringLiteral("v\r\n-1.25     "))) << general[7].toStdString();
}

TEST_F(Browser, PreviousAtTheFirstFieldAndNextAtTheLast) {
    opentext();
    s().browsefield = 0;
    precedentclick();
    EXPECT_EQ(area(43), QStringList{msg(372)});
    EXPECT_EQ(s().browsefield, 0);
    EXPECT_EQ(s().navflag, QStringLiteral("o"));
    EXPECT_FALSE(win()->isVisible());
    s().navflag.clear();
    suivantclick();
    EXPECT_EQ(s().browsefield, 1);
    EXPECT_EQ(area(43), QStringList{});
    suivantclick();
    suivantclick();
    EXPECT_EQ(s().browsefield, 2);
    EXPECT_EQ(area(43), QStringList{msg(373)});
}

TEST_F(Browser, PrimaryKeyKindsByFieldType) {
    win();
    auto rs = std::make_shared<Recordset>();
    rs->open({{"flag", 11, 2}, {"when", 7, 8}, {"big", 20, 8}, {"id", 72, 16}, {"txt", 202, 20}},
             {{true, QDate(2001, 3, 1), 5, "{0}", "a"}});
    s().dbrecset = rs;
    s().dbfinder = std::make_shared<multifind>();
    s().dbfinder->RecordSource(rs);
    struct Case {
        int16_t field;
        int32_t kind; // 0 refused
    };
    for (const Case c : {Case{1, 2}, Case{2, 1}, Case{3, 3}, Case{4, 3}, Case{0, 0}}) {
        boxes.clear();
        s().browsefield = c.field;
        cleprimclick();
        EXPECT_EQ(s().keyfieldidx, c.field);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0], msg(c.kind ? 833 : 831));
        if (c.kind) { EXPECT_EQ(s().dbfinder->keykind(), c.kind) << c.field; }
    }
    // The refused Boolean leaves the helper's key as it was.
    EXPECT_EQ(s().dbfinder->keyname(), QStringLiteral("txt"));
    EXPECT_EQ(s().keyfieldname, QStringLiteral("flag"));
}

TEST_F(Browser, SortOnAFieldNamedWithABlankAndABracket) {
    opentext();
    s().browsefield = 1;
    ok("n");
    classementclick();
    ASSERT_GE(area(41).size(), 0);
    EXPECT_EQ(s().sortflag, QStringLiteral("o")); // no selection yet: no restart question
    dbmovefirst();
    EXPECT_DOUBLE_EQ(dbfieldvalue(1), 10);
    EXPECT_DOUBLE_EQ(dbfieldvalue(0), 2);
    EXPECT_TRUE(extdata::state().f4.classement);
    EXPECT_TRUE(extdata::state().f4.finselect);
    EXPECT_FALSE(extdata::state().f4.adodcenabled);
}

TEST_F(Browser, TypedSortRequestIsOneReadOnlySelect) {
    opentext();
    s().selcount = 1;
    s().selnames = {QString(), QStringLiteral("Temps")};
    // A request that is not a SELECT: message 361, then question 1 again.
    ok("o").ok("delete from \"mesures.txt\"");
    ok("O").ok("select * from \"mesures.txt\" order by Nom desc");
    ok("n"); // the restart question, asked after a selection
    classementclick();
    EXPECT_TRUE(boxes.contains(msg(361)));
    EXPECT_EQ(s().selrestart, QStringLiteral("n"));
    dbmovefirst();
    EXPECT_DOUBLE_EQ(dbfieldvalue(0), 1); // "c" first
    EXPECT_EQ(dbreccount(), 3);
}

TEST_F(Browser, CloseDuringTheSortLeavesTheButtonsOff) {
    opentext();
    drive.on("Feuille4").click("Commande3");
    classementclick();
    EXPECT_FALSE(extdata::state().f4.classement);
    EXPECT_FALSE(extdata::state().f4.selectionner);
    EXPECT_TRUE(core::isswitch(2));
}

// --- field selection ----------------------------------------------------------------------
TEST_F(Browser, FirstSelectionAsksTheRangeThenTheAxis) {
    opentext();
    // begin 2.5 (noint: the whole question again), begin 3 = the count: only an
    // empty end leaves; end 3 and 4 refused; empty end: one point.
    ok("2.5").ok("3").ok("3").ok("4").ok().ok("x").ok().ok().ok();
    fieldselect();
    EXPECT_EQ(s().selcount, 1);
    EXPECT_EQ(s().selcurve, 1);
    EXPECT_EQ(s().beginrec[1], 3);
    EXPECT_EQ(s().endrec[1], 3);
    EXPECT_EQ(s().curvepoints[1], 1);
    EXPECT_EQ(s().fieldnums[1][1], 1);
    EXPECT_FALSE(extdata::state().f4.finselect); // odd count
    // The second selection asks only the axis; x twice shows 378.
    s().browsefield = 1;
    ok("x");
    drive.on("Feuille4")
        .run([this](forms::Form&) { EXPECT_TRUE(area(41).contains(msg(378))); })
        .type("Texte1", "y")
        .click("Commande1");
    ok().ok().ok();
    fieldselect();
    EXPECT_EQ(s().selcount, 2);
    EXPECT_EQ(s().fieldnums[2][1], 2);
    EXPECT_TRUE(extdata::state().f4.finselect); // even count
    // A wrong axis letter is refused in a box and asked again.
    s().browsefield = 2;
    ok().ok().ok("z").ok("y").ok().ok().ok();
    fieldselect();
    EXPECT_TRUE(boxes.contains(msg(380)));
    EXPECT_EQ(s().selcurve, 2);
    EXPECT_EQ(s().fieldnums[2][2], 3);
}

TEST_F(Browser, EmptyAnswersTakeTheWholeTable) {
    opentext();
    ok().ok().ok("X").ok().ok().ok();
    fieldselect();
    EXPECT_EQ(s().beginrec[1], 1);
    EXPECT_EQ(s().endrec[1], 3);
    EXPECT_EQ(s().curvepoints[1], 3);
}

TEST_F(Browser, ASixteenthCurveIsRefusedWithAMessage) {
    opentext();
    s().selcount = 30, s().clickcount = 30;
    s().selnames.assign(31, QStringLiteral("Temps"));
    fieldselect(); // no show: refused before any question
    EXPECT_EQ(s().selcount, 30);
    EXPECT_EQ(s().clickcount, 30);
    EXPECT_EQ(s().selcurve, 15);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("15")));
    EXPECT_TRUE(extdata::state().f4.finselect);
}

TEST_F(Browser, CancelStartsAgainOrDropsTheCurve) {
    opentext();
    // Curve 1 complete, then the first selection of curve 2 cancelled: No
    // keeps curve 1 and drops the half-made curve 2.
    ok().ok().ok("x").ok().ok().ok();
    fieldselect();
    ok("y").ok().ok().ok();
    fieldselect();
    replies = {{msg(375), rt::btnNo}};
    cancel();
    fieldselect();
    EXPECT_TRUE(boxes.contains(msg(753) + "2"));
    EXPECT_EQ(s().selcount, 2);
    EXPECT_EQ(s().clickcount, 2);
    EXPECT_EQ(s().fieldnums[1][1], 1);
    // Yes: everything again from selection 1 of curve 1 at the next click.
    replies = {{msg(375), rt::btnYes}};
    ok().ok().cancel();
    fieldselect();
    EXPECT_EQ(s().selrestart, QStringLiteral("o"));
    EXPECT_EQ(s().selcount, 0);
    ok().ok().ok("y").ok().ok().ok();
    fieldselect();
    EXPECT_EQ(s().selcount, 1);
    EXPECT_EQ(s().clickcount, 1);
    EXPECT_EQ(s().fieldnums[1][1], 0);
    EXPECT_EQ(s().fieldnums[2][1], 1);
}

TEST_F(Browser, SortAfterASelectionAsksWhetherToRestart) {
    opentext();
    ok().ok().ok("x").ok().ok().ok();
    fieldselect();
    ok("n").ok("o");
    classementclick();
    EXPECT_TRUE(area(41).contains(msg(362)));
    EXPECT_EQ(s().selrestart, QStringLiteral("o"));
    EXPECT_TRUE(s().sortflag.isEmpty());
    // The next click starts again from curve 1.
    ok().ok().ok("y").ok().ok().ok();
    fieldselect();
    EXPECT_EQ(s().selcount, 1);
    EXPECT_EQ(s().fieldnums[1][1], 0);
}

// --- criteria -----------------------------------------------------------------------------
TEST_F(Browser, CriterionConditionsAndTheirBoundTerms) {
    opentext();
    s().selcurve = 1, s().browsefield = 1;
    // Operator 9, 0 and 2.5 refused (278 shown), then 2 with 12.
    ok("9");
    drive.on("Feuille4")
        .run([this](forms::Form&) { EXPECT_TRUE(area(41).contains(msg(278))); })
        .type("Texte1", "0")
        .click("Commande1");
    ok("2.5").ok("2").ok("douze").ok("12");
    browsercrit();
    EXPECT_TRUE(boxes.contains(msg(274)));
    EXPECT_EQ(s().curvewhere[1], QStringLiteral("Val ]x>12"));
    ASSERT_EQ(s().curveterms[1].size(), 1u);
    EXPECT_EQ(s().curveterms[1][0].op, 2);
    EXPECT_EQ(s().curveterms[1][0].t1, QVariant(12.0));
    EXPECT_EQ(s().curvecritlabel[1], QStringLiteral(", Val ]x"));
    EXPECT_EQ(s().critstarted, QStringLiteral("o"));
    // A further criterion of the series is joined with " and ".
    ok("6").ok("0");
    browsercrit();
    EXPECT_EQ(s().curvewhere[1], QStringLiteral("Val ]x>12 and Val ]x<>0"));
    EXPECT_EQ(s().curveterms[1].size(), 2u);
    EXPECT_TRUE(extdata::state().f4.finselect);
}

TEST_F(Browser, DatesInCriteriaAreWrittenInTheSystemsShortForm) {
    opentext();
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    s().selcurve = 1, s().browsefield = 0, s().critcount = 0;
    // "annul" at the second term of 8: message 29, the operator again.
    ok("8").ok("01/03/2001").cancel();
    ok("7").ok("01/03/2001").ok("31/03/2001");
    browsercrit();
    QLocale::setDefault(QLocale::c());
    EXPECT_TRUE(boxes.contains(msg(29)));
    EXPECT_EQ(core::state().dateorder, QStringLiteral("fr"));
    EXPECT_EQ(s().curvewhere[1], QStringLiteral("Temps between #01/03/2001# and #31/03/2001#"));
    EXPECT_EQ(s().curveterms[1][0].t1, QVariant(QDate(2001, 3, 1)));
    EXPECT_EQ(s().curveterms[1][0].t2, QVariant(QDate(2001, 3, 31)));
    // A first term as a date and the second as a number: both between marks.
    s().critcount = 0;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    ok("7").ok("2001-03-01").ok("5");
    browsercrit();
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(s().curvewhere[1], QStringLiteral("Temps between #01/03/2001# and #5#"));
    // A month-first system writes the month first; the typed date is the same.
    s().critcount = 0;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ok("4").ok("03/01/2001 14:30");
    browsercrit();
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(s().curvewhere[1], QStringLiteral("Temps>=#3/1/01 14:30:00#"));
    EXPECT_EQ(s().curveterms[1][0].t1, QVariant(QDateTime(QDate(2001, 3, 1), QTime(14, 30))));
}

TEST(CriterionDates, ReadInTheSystemOrderOrYearFirst) {
    struct Case {
        const char *text, *order;
        QDate want; // null: not a date
    };
    const Case cases[] = {
        {"01/03/2001", "fr", {2001, 3, 1}},
        {"01/03/2001", "us", {2001, 1, 3}},
        {"1-3-01", "fr", {2001, 3, 1}},
        {"31.12.45", "fr", {1945, 12, 31}},
        {"2001-03-01", "us", {2001, 3, 1}},
        {"01/03/29", "fr", {2029, 3, 1}},
        {"01/03/30", "fr", {1930, 3, 1}},
        {"31/02/2001", "fr", {}},
        {"12", "fr", {}},
        {"2.5", "fr", {}},
        {"01/03-2001", "fr", {}},
        {"01/03/201", "fr", {}},
    };
    for (const auto& c : cases) {
        const auto d = critdate(QString::fromLatin1(c.text), QString::fromLatin1(c.order));
        if (c.want.isNull())
            EXPECT_FALSE(d) << c.text;
        else
            EXPECT_EQ(d ? d->date() : QDate(), c.want) << c.text;
    }
    const auto t = critdate(QStringLiteral("01/03/2001 14:30"), QStringLiteral("fr"));
    ASSERT_TRUE(t);
    EXPECT_EQ(critdatetext(*t), QStringLiteral("2001-03-01 14:30:00"));
}

TEST_F(Browser, CriteriaRunInsideTheSelectionsWait) {
    opentext();
    s().browsefield = 1;
    // Range and axis, the summary, then critère clicked during the criterion
    // offer: the dialogue asks inside that wait; the range is not asked again.
    ok().ok().ok("y").ok();
    drive.on("Feuille4").click(QString::fromUtf8("critère"));
    ok("4").ok("15");
    ok("n").ok(); // no further criterion; the closing summary
    fieldselect();
    EXPECT_EQ(s().curvewhere[1], QStringLiteral("Val ]x>=15"));
    EXPECT_EQ(s().critstarted, QStringLiteral("n"));
    EXPECT_EQ(s().critcount, 0);
    EXPECT_EQ(s().fieldnums[2][1], 2);
    EXPECT_FALSE(win()->isVisible());
    // With the window shown on a screen, a picture of it for the record.
    if (const QByteArray shot = qgetenv("ZELM_F4_SHOT"); !shot.isEmpty()) {
        Feuille4* w = win();
        core::state().lang = QStringLiteral("F");
        f4clear(41);
        f4print(msg(400));
        f4print(QStringLiteral("Val ]x>=15"), 43);
        f4settext(QStringLiteral("y"));
        w->show();
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
        w->grab().save(QString::fromLocal8Bit(shot));
        w->hide();
    }
}

TEST_F(Browser, ClosingTheWindowBoxAbandonsTheImport) {
    opentext();
    replies = {{QString(), rt::btnNo}}; // any closing question: stay in the program
    drive.on("Feuille4").close();
    f4ask();
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_TRUE(core::isswitch(2));
    EXPECT_FALSE(extdata::state().f4.loaded);
}

TEST_F(Browser, SortAnswersThatMeanYes) {
    opentext();
    struct Case {
        const char *lang, *answer;
        bool yes;
    };
    const Case cases[] = {{"F", "o", true}, {"F", "O", true}, {"F", "oui", false}, {"F", "y", false},
                          {"A", "y", true}, {"A", "", false}, {"F", "", false}};
    for (const auto& c : cases) {
        core::state().lang = QString::fromLatin1(c.lang);
        bool asked = false;
        ok(QString::fromLatin1(c.answer));
        if (c.yes)
            drive.on("Feuille4")
                .run([&](forms::Form&) { asked = area(41).contains(msg(357)); })
                .type("Texte1", "select * from \"mesures.txt\"")
                .click("Commande1");
        classementclick();
        EXPECT_EQ(asked, c.yes) << c.lang << " " << c.answer;
        EXPECT_EQ(access().adodcsource.startsWith(QStringLiteral("select * from \"mesures.txt\" order by")),
                  !c.yes)
            << c.answer;
    }
    cancel(); // cancel means no
    classementclick();
    EXPECT_TRUE(access().adodcsource.contains(QStringLiteral("order by")));
}

// A value of a million, and a decimal, show as the system writes numbers
// (the run time's text of a number), in the record display and in the
// field's description alike; a text value's description shows 0, as its
// value read as a number.
TEST_F(Browser, NumbersShowInTheSystemsNumberFormat) {
    rt::setDecimalSepForTests(QLatin1Char(','));
    opentext("Temps;Mesure;Nom\n1000000;2.5;a\n2;3;b\n");
    Feuille4* w = win();
    w->Adodc1->first();
    EXPECT_EQ(access().browsertext, QStringLiteral("Temps\r\n1000000     ") + msg(365) + "1");
    s().curfieldname = QStringLiteral("Mesure");
    adodc_reposition();
    EXPECT_TRUE(access().browsertext.startsWith(QStringLiteral("Mesure\r\n2,5     ")))
        << access().browsertext.toStdString();
    s().browsefield = 0;
    dbfielddesc();
    EXPECT_TRUE(access().browsertext.contains(QStringLiteral("\r\n2     ")) ||
                access().browsertext.contains(QStringLiteral("\r\n1000000     ")))
        << access().browsertext.toStdString();
    EXPECT_FALSE(access().browsertext.contains(QStringLiteral("e+"))) << access().browsertext.toStdString();
    rt::setDecimalSepForTests(QChar());
}

// A printed line wider than the picture breaks at its last blank that fits,
// as measuring every prefix from the line's start would break it.
TEST_F(Browser, LongLinesBreakAtTheLastBlankThatFits) {
    win();
    auto width = [](const QString& t) { return output::drz_textwidth(41, 0, t, 0); };
    const float room = output::drz_getscalewidth(41, 0);
    ASSERT_GT(room, 0);
    auto reference = [&](const QString& text) {
        QStringList out;
        for (QString rest : text.split(QStringLiteral("\r\n"))) {
            while (width(rest) > room) {
                qsizetype cut = -1;
                for (qsizetype i = rest.indexOf(QLatin1Char(' '), 1); i > 0 && width(rest.left(i)) <= room;
                     i = rest.indexOf(QLatin1Char(' '), i + 1))
                    cut = i;
                if (cut <= 0) break;
                out << rest.left(cut);
                rest = rest.mid(cut + 1);
            }
            out << rest;
        }
        return out;
    };
    QString words, mixed;
    for (int k = 1; k <= 400; ++k) words += QStringLiteral("mot%1 ").arg(k * 37 % 1000);
    for (int k = 1; k <= 60; ++k) mixed += QString(k % 7 + 1, QLatin1Char('w')) + (k % 5 ? " " : "  ");
    const QString wideword(400, QLatin1Char('W'));
    ASSERT_GT(fitwidth(41, words).size(), 5);
    for (const QString& text :
         {QStringLiteral("courte ligne"), words, mixed, words.trimmed() + QStringLiteral("\r\n") + mixed,
          wideword + QLatin1Char(' ') + words, words + wideword, QStringLiteral(" ") + words}) {
        SCOPED_TRACE(text.left(40).toStdString());
        const QStringList got = fitwidth(41, text);
        EXPECT_EQ(got, reference(text));
        if (width(text) <= room) { EXPECT_EQ(got, QStringList{text}); }
    }
}

// The sort reads a text source again. When that reading stalls (a fifo no
// one feeds any more), the time-out is named with the refusal and the first
// question asked again; the close button during the wait ends the sort with
// no refusal told.
TEST_F(Browser, AStalledReadingOfTheSortIsNamedAtItsTimeOutOrEndedByClose) {
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "timed out");
        testsupport::freshstate();
        core::state().abortflag.clear();
        boxes.clear();
        QTemporaryDir here;
        const QString path = here.filePath(QStringLiteral("mesures.txt"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        std::thread writer([path] {
            QFile f(path);
            if (f.open(QIODevice::WriteOnly)) f.write(table);
        });
        s().sourcekind = 11;
        ASSERT_EQ(dbopenconn({}, "mesures.txt", here.path()), 1);
        ASSERT_EQ(dbopenrecset(), 1);
        writer.join();
        s().reccount = dbreccount();
        win();
        datactlsetup();
        QSettings store(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                            QStringLiteral("/Quorvane.ini"),
                        QSettings::IniFormat);
        store.setValue(QStringLiteral("import/timeout"), 1);
        store.sync();
        ok("n");
        // The wait on the browser while the source is read again.
        if (closed)
            drive.on("Feuille4").click("Commande3");
        else
            drive.on("Feuille4").run([](forms::Form&) {});
        if (!closed) drive.on("Feuille4").click("Commande3"); // the first question again
        classementclick();
        store.remove(QStringLiteral("import/timeout"));
        EXPECT_TRUE(drive.done());
        EXPECT_TRUE(core::isswitch(2));
        if (closed)
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
        else
            EXPECT_EQ(boxes, QStringList{msg(361) + core::crlf + readingtimedout(1)});
    }
}
