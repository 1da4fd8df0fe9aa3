/*
 * Asks for one short text in a window and hands it back in fixed-size code arrays. The exported
 * functions turn their arrays into strings with codetextString, runQuery builds a QueryForm from
 * them and reads the field once the dialog has ended, and stringToCodetext writes the answer back
 * cut to queryValueCodes. Both exports share that path and differ in what a cancel leaves behind:
 * inputqueryu10 still returns the typed text, inputboxu10 the default.
 */
#include "dorvik6/inputquery.h"

#include "dorvik6/boundary.h"
#include "dorvik6/dialogrun.h"
#include "dorvik6/exports.h"
#include "runtime/cp1252.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace dorvik {

QString codetextString(const int16_t* codes, int n) {
    QString s;
    if (!codes) return s;
    for (int i = 0; i < n; ++i) {
        const int c = codes[i];
        // A 0 is a gap, not an end: the codes 'a', 0, 'b' read as "ab". The loop goes on to n
        // regardless, so the array must really hold n elements.
        if (c <= 0) continue;
        // Code 128 goes through the code page and gives the euro sign, while 960 is taken as the
        // character itself, π.
        s += c <= 255 ? rt::chrval(c) : QChar(static_cast<char16_t>(c));
    }
    return s;
}

void stringToCodetext(const QString& text, int16_t* codes, int n) {
    if (!codes) return;
    // Exactly n codes are written; a text of n or more characters leaves no closing 0.
    for (int i = 0; i < n; ++i) {
        if (i >= text.size()) {
            codes[i] = 0;
            continue;
        }
        const QChar ch = text[i];
        const int a = rt::ascval(ch);
        // Characters the code page lacks keep their own code rather than '?'.
        codes[i] = static_cast<int16_t>(a == 63 && ch != QLatin1Char('?') ? ch.unicode() : a);
    }
}

namespace {

class QueryForm : public QDialog {
  public:
    QueryForm(const QString& suffix, const QString& prompt, const QString& value) {
        setObjectName(QStringLiteral("Tform18"));
        setWindowTitle(QStringLiteral("Zelm-Curvano ") + suffix);
        resize(696, 269);
        auto* memo = new QPlainTextEdit(this);
        memo->setObjectName(QStringLiteral("Memo1"));
        memo->setGeometry(48, 24, 593, 73);
        memo->setReadOnly(true);
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo->setPlainText(prompt);
        edit_ = new QLineEdit(this);
        edit_->setObjectName(QStringLiteral("Edit1"));
        edit_->setGeometry(128, 128, 513, 21);
        // The field takes far more than the eleven codes the exports return; the cut to eleven
        // happens in stringToCodetext.
        edit_->setMaxLength(255);
        edit_->setText(value);
        auto* ok = new QPushButton(QStringLiteral("ok"), this);
        ok->setObjectName(QStringLiteral("Button1"));
        ok->setGeometry(200, 200, 100, 25);
        ok->setDefault(true);
        auto* cancel = new QPushButton(QStringLiteral("annuler"), this);
        cancel->setObjectName(QStringLiteral("Button2"));
        cancel->setGeometry(400, 200, 100, 25);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        edit_->setFocus();
    }
    QString text() const { return edit_->text(); }

  protected:
    // Esc anywhere cancels, before the controls see it.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape) return reject();
        QDialog::keyPressEvent(e);
    }

  private:
    QLineEdit* edit_;
};

} // namespace

QueryOutcome runQuery(const QString& suffix, const QString& prompt, const QString& value) {
    QueryForm f(suffix, prompt, value);
    const int r = execDialog(f, QStringLiteral("inputqueryu10: ") + prompt.left(60));
    return {r == QDialog::Accepted, f.text().left(255)};
}

} // namespace dorvik

using namespace dorvik;

DORVIK_API int32_t inputqueryu10(const int16_t* titlesuffix, const int16_t* prompt, int16_t* value) {
    return guarded<int32_t>(0, [&]() -> int32_t {
        // All three arrays have become strings before value is overwritten, so it can serve as
        // both input and output.
        const QueryOutcome o =
            runQuery(codetextString(titlesuffix, querySuffixCodes), codetextString(prompt, queryPromptCodes),
                     codetextString(value, queryValueCodes));
        // The typed text comes back after cancel as well; the result tells them apart.
        stringToCodetext(o.text, value, queryValueCodes);
        return o.ok ? 1 : 0;
    });
}

DORVIK_API void inputboxu10(int16_t* result, const int16_t* titlesuffix, const int16_t* prompt,
                            const int16_t* defaultvalue) {
    guardedVoid([&] {
        const QueryOutcome o =
            runQuery(codetextString(titlesuffix, querySuffixCodes), codetextString(prompt, queryPromptCodes),
                     codetextString(defaultvalue, queryValueCodes));
        // Without a result array the window has still been shown; the answer is dropped.
        if (!result) return;
        if (o.ok) {
            stringToCodetext(o.text, result, queryValueCodes);
        } else {
            // Copying the raw codes keeps gaps of 0 or below where they stood, which a trip
            // through QString would close up; a null default gives zeros.
            for (int i = 0; i < queryValueCodes; ++i) result[i] = defaultvalue ? defaultvalue[i] : 0;
        }
    });
}
