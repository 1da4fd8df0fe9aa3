/*
 * Checks the criteria rules first on a bare CriteriaModel, then through the window opened by
 * sboxs. The window tests hand their entries and clicks to driveNextDialog before calling sboxs,
 * and look at the returned record afterwards. Expected message boxes are scripted on messageSeam
 * before the dialog that triggers them is opened. The helpers find widgets by object name, so
 * renaming a widget in CriteriaForm breaks these tests.
 */
#include "dorvik6/criteria.h"
#include "dorvik6/dialogrun.h"
#include "runtime/seams.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <gtest/gtest.h>

using namespace dorvik;

namespace {
// Returns the three parts of any field from 1 to 4, upper ones included: field 3 starts at v[6].
std::array<int16_t, 3> lower(const CriteriaModel& m, int field) {
    const int16_t* p = m.record().v + 3 * (field - 1);
    return {p[0], p[1], p[2]};
}
double valueOf(const CriteriaModel& m, int field) {
    auto p = lower(m, field);
    double v = 0;
    EXPECT_TRUE(boundValue(p[0], p[1], p[2], v));
    return v;
}
} // namespace

TEST(CriteriaEntry, SplitsTheNumberIntoItsParts) {
    struct Case {
        const char* text;
        std::array<int16_t, 3> parts;
    };
    for (Case c : {Case{"1,5e-3", {1, 5, -3}}, Case{"12.7", {12, 7, 0}}, Case{"-3.25E2", {-3, 25, 2}},
                   Case{"40e", {40, 0, 0}}, Case{"7e-", {7, 0, 0}}}) {
        CriteriaModel m;
        m.enter(1, QString::fromLatin1(c.text));
        EXPECT_EQ(lower(m, 1), c.parts) << c.text;
        EXPECT_EQ(m.message(), QString()) << c.text;
    }
}

TEST(CriteriaEntry, KeepsTheDecimalPartsLeadingZerosAndTheSign) {
    struct Case {
        const char* text;
        double value;
    };
    // Except for 2.5, the plain split would change these numbers. 0,007e2 is stored as 7, 0, -1
    // and -0.0625 as -6, 25, -2, so the value is compared and not the parts.
    for (Case c : {Case{"2.05", 2.05}, Case{"2.5", 2.5}, Case{"-0.5", -0.5}, Case{"0,007e2", 0.7},
                   Case{"-0.0625", -0.0625}, Case{"3.0001", 3.0001}}) {
        CriteriaModel m;
        m.enter(2, QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(valueOf(m, 2), c.value) << c.text;
        EXPECT_EQ(m.message(), QString()) << c.text;
    }
}

TEST(CriteriaEntry, BadPartsAreReportedAndKeepTheirFormerValue) {
    // One model takes all the entries in turn, because the checks depend on what the entry before
    // left behind.
    CriteriaModel m;
    m.enter(1, QStringLiteral("12.7e4"));
    m.enter(1, QStringLiteral("12"));
    EXPECT_EQ(lower(m, 1), (std::array<int16_t, 3>{12, 0, 0})); // no decimal part, no power

    m.enter(1, QStringLiteral("5e-2"));
    m.enter(1, QStringLiteral("3e400"));
    EXPECT_EQ(m.message(), QStringLiteral("valeur erronée \r\ndans le champ puissance : 400"));
    // The power -2 comes from 5e-2: 400 is above the limit of 308 and refused, while the 3 is good
    // and stored.
    EXPECT_EQ(lower(m, 1), (std::array<int16_t, 3>{3, 0, -2}));

    m.enter(1, QStringLiteral("40000"));
    EXPECT_EQ(m.message(), QStringLiteral("valeur erronée \r\ndans le champ entier : 40000"));
    EXPECT_EQ(lower(m, 1)[0], 3);
    m.enter(1, QStringLiteral("1.x"));
    EXPECT_EQ(m.message(), QStringLiteral("valeur erronée \r\ndans le champ décimal : x"));
    // An empty field is reported as a bad integer, not taken as 0.
    m.enter(1, QString());
    EXPECT_EQ(m.message(), QStringLiteral("valeur erronée \r\ndans le champ entier : "));
    m.enter(1, QStringLiteral("1 "));
    EXPECT_FALSE(m.message().isEmpty()); // no blanks allowed
}

TEST(CriteriaOk, OperatorsAndIntervalsAreChecked) {
    CriteriaModel m;
    EXPECT_FALSE(m.okEnabled());
    m.enter(1, QStringLiteral("5"));
    EXPECT_FALSE(m.okEnabled()); // no abscissa operator yet
    m.enter(2, QStringLiteral("1"));
    EXPECT_EQ(m.checkOk(65, true, true),
              QStringLiteral("You must select a comparison operator for the abscissae"));
    m.setOperator(0, 5); // [..]
    EXPECT_TRUE(m.okEnabled());
    EXPECT_TRUE(m.upperEnabled(0));
    EXPECT_EQ(m.record().v[12], 91);
    EXPECT_EQ(m.checkOk(70, true, true),
              QStringLiteral("Vous devez sélectionner un opérateur de comparaison pour les ordonnées"));
    m.setOperator(1, 2);
    EXPECT_EQ(m.record().v[13], 123);
    // Equal bounds are refused in an interval, since 5 is not lower than 5. With 5.01, stored as
    // 50.1e-1, the check passes.
    m.enter(3, QStringLiteral("5"));
    EXPECT_EQ(
        m.checkOk(65, true, true),
        QStringLiteral("Abscissae : enter a number in the 1° field lower than the number in the 2° field"));
    m.enter(3, QStringLiteral("5.01"));
    EXPECT_EQ(m.checkOk(65, true, true), QString());

    // Bounds that the former split made equal: 2.05 below 2.5.
    m.enter(1, QStringLiteral("2.5"));
    m.enter(3, QStringLiteral("2.05"));
    EXPECT_FALSE(m.checkOk(65, true, true).isEmpty());
    m.enter(1, QStringLiteral("2.05"));
    m.enter(3, QStringLiteral("2.5"));
    EXPECT_EQ(m.checkOk(65, true, true), QString());

    // A non-interval operator disables the upper field; its values stay.
    m.setOperator(0, 0);
    EXPECT_FALSE(m.upperEnabled(0));
    // The 2 is the integer part of the 2.5 entered last in field 3.
    EXPECT_EQ(m.record().v[6], 2);
    m.cancel();
    for (int16_t v : m.record().v) EXPECT_EQ(v, 0);
}

namespace {
void setField(QWidget* w, int n, const QString& text) {
    // setText emits textChanged when the text differs, so the form's handler runs as it does for
    // typing.
    w->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(n))->setText(text);
}
void setOp(QWidget* w, int axis, int index) {
    w->findChild<QComboBox*>(QStringLiteral("Cb%1").arg(axis + 1))->setCurrentIndex(index);
}
void press(QWidget* w, const char* name) {
    // click does nothing on a disabled button, so ok must have been enabled before a test presses
    // it.
    w->findChild<QPushButton*>(QLatin1String(name))->click();
}
} // namespace

TEST(CriteriaWindow, RefusesAnOrdinateWithoutOperatorThenReturnsTheRecord) {
    rt::Script<rt::MessageRequest, int16_t> box(rt::messageSeam());
    box.expect(QStringLiteral("Vous devez sélectionner un opérateur de comparaison pour les ordonnées"),
               rt::btnOK);
    driveNextDialog([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Zelm-Curvano: Définition de critères de recherche"));
        EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("Button3"))->isEnabled());
        EXPECT_FALSE(w->findChild<QLineEdit*>(QStringLiteral("Edit3"))->isEnabled());
        setOp(w, 0, 6); // ]..[
        EXPECT_TRUE(w->findChild<QLineEdit*>(QStringLiteral("Edit3"))->isEnabled());
        setField(w, 1, QStringLiteral("-0.5"));
        setField(w, 3, QStringLiteral("1e3"));
        setField(w, 2, QStringLiteral("4x"));
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Label3"))->text(),
                  QStringLiteral("valeur erronée \r\ndans le champ entier : 4x"));
        // A good entry replaces the refused 4x, so the next press fails on the missing operator
        // alone and brings up the scripted message.
        setField(w, 2, QStringLiteral("4"));
        press(w, "Button3"); // refused: no ordinate operator
        EXPECT_TRUE(w->isVisible());
        setOp(w, 1, 1); // <
        press(w, "Button3");
    });
    critrec r{};
    ASSERT_EQ(sboxs(70, 0, &r), 1);
    EXPECT_TRUE(box.done());
    // -0.5 travels as -5, 0, -1 and 1e3 as 1, 0, 3. The upper ordinate stays at zeros because
    // nothing was entered there.
    const int16_t expected[14] = {-5, 0, -1, 4, 0, 0, 1, 0, 3, 0, 0, 0, 93, 60};
    for (int i = 0; i < 14; ++i) EXPECT_EQ(r.v[i], expected[i]) << i;
}

TEST(CriteriaWindow, CancelAndTheCloseBoxLeaveNoCriterion) {
    for (bool closeBox : {false, true}) {
        driveNextDialog([closeBox](QWidget* w) {
            setOp(w, 0, 0);
            setField(w, 1, QStringLiteral("7"));
            if (closeBox)
                w->close();
            else
                press(w, "Button2");
        });
        critrec r;
        // Filled with 5 so that the zeros checked below can only come from sboxs writing the
        // record after the cancel.
        std::fill(std::begin(r.v), std::end(r.v), int16_t(5));
        ASSERT_EQ(sboxs(65, 0, &r), 1);
        for (int16_t v : r.v) EXPECT_EQ(v, 0) << closeBox;
    }
}

TEST(CriteriaWindow, HelpShowsTheFourPiecesInOneBox) {
    rt::Script<rt::MessageRequest, int16_t> box(rt::messageSeam());
    box.expect(QStringLiteral("power of tenfor the abscissae"), rt::btnOK);
    driveNextDialog([](QWidget* w) {
        press(w, "Button1");
        // Cancel ends the dialog, which sboxs waits for before it returns.
        press(w, "Button2");
    });
    critrec r{};
    sboxs(65, 0, &r);
    // The script matched a passage from the first pieces; finding the last words in the same
    // request shows that one box holds the whole text.
    EXPECT_TRUE(box.asked().front().contains(QStringLiteral("\"restore\" button of the grid.")));
}
