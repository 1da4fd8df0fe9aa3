/*
 * Checks the code conversion on its own, then the exported functions through real windows. The
 * window tests, except the last, first register with driveNextDialog what is to happen in the
 * dialog and then make the call that opens it, since that call returns only once the dialog is
 * over. The last test registers nothing and expects a cancel and one reported fault.
 */
#include "dorvik6/dialogrun.h"
#include "dorvik6/exports.h"
#include "dorvik6/inputquery.h"
#include "runtime/seams.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <vector>

using namespace dorvik;

namespace {

// Pads to n with zeros, because the exports read the full fixed length of each array whatever the
// text's length.
std::vector<int16_t> codes(const QString& s, int n) {
    std::vector<int16_t> c(n, 0);
    stringToCodetext(s, c.data(), n);
    return c;
}

// Types text into the value field, then presses the button named.
void typeAndPress(const QString& text, const char* button) {
    driveNextDialog([text, button](QWidget* w) {
        auto* e = w->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        // A failed ASSERT leaves only this callback, not the test that registered it, and then no
        // button is pressed.
        ASSERT_NE(e, nullptr);
        e->setText(text);
        w->findChild<QPushButton*>(QLatin1String(button))->click();
    });
}

} // namespace

TEST(InputQueryCodes, SkipsCodesOfZeroOrBelowAndCutsTheValueAtEleven) {
    std::vector<int16_t> prompt(queryPromptCodes, 'p');
    prompt[3] = 0;
    prompt[10] = -4;
    // Every element but the two overwritten ones is positive, so just those two drop out.
    EXPECT_EQ(codetextString(prompt.data(), queryPromptCodes).size(), queryPromptCodes - 2);
    EXPECT_EQ(codetextString(codes(QStringLiteral("é a"), 11).data(), 11), QStringLiteral("é a"));

    // The filler 7 would show up if one of the eleven elements were left unwritten.
    std::vector<int16_t> v(11, 7);
    stringToCodetext(QStringLiteral("abcdefghijklmn"), v.data(), 11);
    EXPECT_EQ(codetextString(v.data(), 11), QStringLiteral("abcdefghijk"));
    stringToCodetext(QStringLiteral("xyz"), v.data(), 11);
    EXPECT_EQ(v, (std::vector<int16_t>{'x', 'y', 'z', 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(InputQueryWindow, ShowsPromptAndValueAndReturnsTheTypedText) {
    auto suffix = codes(QStringLiteral("paramètres"), querySuffixCodes);
    auto prompt = codes(QStringLiteral("Nom du serveur ?"), queryPromptCodes);
    auto value = codes(QStringLiteral("localhost"), queryValueCodes);
    driveNextDialog([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Zelm-Curvano paramètres"));
        EXPECT_EQ(w->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText(),
                  QStringLiteral("Nom du serveur ?"));
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(), QStringLiteral("localhost"));
        // Fourteen letters fit the field, whose limit is 255; the array takes eleven, so l, m and
        // n are lost.
        w->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("abcdefghijklmn"));
        w->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    });
    EXPECT_EQ(inputqueryu10(suffix.data(), prompt.data(), value.data()), 1);
    EXPECT_EQ(codetextString(value.data(), 11), QStringLiteral("abcdefghijk"));
}

TEST(InputQueryWindow, CancelEscAndCloseGiveZeroButTheTypedTextComesBack) {
    auto prompt = codes(QStringLiteral("?"), queryPromptCodes);
    typeAndPress(QStringLiteral("xyz"), "Button2");
    auto value = codes(QString(), 11);
    EXPECT_EQ(inputqueryu10(nullptr, prompt.data(), value.data()), 0);
    EXPECT_EQ(value, codes(QStringLiteral("xyz"), 11));

    driveNextDialog([](QWidget* w) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // The key is sent to the window itself, so the form's own handler receives it rather than
        // the value field.
        QCoreApplication::sendEvent(w, &esc);
    });
    EXPECT_EQ(inputqueryu10(nullptr, prompt.data(), value.data()), 0);
    driveNextDialog([](QWidget* w) { w->close(); });
    EXPECT_EQ(inputqueryu10(nullptr, prompt.data(), value.data()), 0);
}

TEST(InputBox, GivesTheTypedTextAfterOkAndTheDefaultAfterCancel) {
    auto prompt = codes(QStringLiteral("?"), queryPromptCodes);
    auto def = codes(QStringLiteral("défaut"), 11);
    std::vector<int16_t> result(11, 0);
    typeAndPress(QStringLiteral("12"), "Button1");
    inputboxu10(result.data(), nullptr, prompt.data(), def.data());
    EXPECT_EQ(result, codes(QStringLiteral("12"), 11));
    // Typing something other than the default shows that a cancel discards it; result still holds
    // "12" here, so the default has to be written over it.
    typeAndPress(QStringLiteral("autre"), "Button2");
    inputboxu10(result.data(), nullptr, prompt.data(), def.data());
    EXPECT_EQ(result, def);
}

TEST(InputQueryWindow, WithNobodyToAnswerItReturnsCancelInsteadOfHanging) {
    auto prompt = codes(QStringLiteral("?"), queryPromptCodes);
    auto value = codes(QStringLiteral("keep"), 11);
    // The refusal reaches the test as a script fault; catch it here.
    int faults = 0;
    rt::setScriptFailureHook([&](const QString&) { ++faults; });
    EXPECT_EQ(inputqueryu10(nullptr, prompt.data(), value.data()), 0);
    // The counting hook refers to the local faults, so it has to be replaced before the test ends;
    // from here on a fault fails the running test.
    rt::setScriptFailureHook([](const QString& t) { ADD_FAILURE() << t.toStdString(); });
    EXPECT_EQ(faults, 1);
    EXPECT_EQ(value, codes(QStringLiteral("keep"), 11));
}
