/*
 * Converts whole numbers between the bases 2 to 16 and puts up the window in which a user does so.
 * The window's conversion button reads the source memo and the two base lists, convertLines hands
 * the lines on to convertLine, and toBase writes the digits of a value that passed the checks.
 * These functions touch no widget: they return texts in a BaseRun, and the form decides what goes
 * to the target memo and what to a message box. cboxc is the exported way in; it records the
 * language and runs the window until it closes.
 */
#include "dorvik6/baseconvert.h"

#include "dorvik6/boundary.h"
#include "dorvik6/dialogrun.h"
#include "dorvik6/exports.h"
#include "dorvik6/notice.h"

#include <QDialog>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace dorvik {

namespace {
// Values are limited to the positive 32-bit range but computed in 64 bits, so a number past the
// limit is noticed before the arithmetic can overflow.
constexpr int64_t int32Max = 2147483647;
const QString digitChars = QStringLiteral("0123456789ABCDEF");
} // namespace

// Messages are numbered from 1, hence the n - 1. Callers pick a text by number alone, so both
// tables must keep the same order.
QString baseMessage(int n, int16_t lang) {
    static const char* en[] = {"Too large integer value",
                               "Please enter a positive value",
                               "Please select a value for the source base value",
                               "Please select a value for the destination base value",
                               "Illegal character in the source number",
                               "The number of conversions is limited to 20"};
    static const char* fr[] = {"Valeur entière trop grande",
                               "Veuillez entrer une valeur positive",
                               "Veuillez sélectionner une valeur pour la base source",
                               "Veuillez sélectionner une valeur pour la base destination",
                               "Caractère illégal dans le nombre source",
                               "Le nombre de conversions est limité à 20"};
    return QString::fromUtf8(isEnglish(lang) ? en[n - 1] : fr[n - 1]);
}

// Takes the remainder as the lowest digit, puts it in front and divides on: 255 in base 16 gives
// F, leaves 15, gives F again, so "FF". Zero needs its own line because the loop would make no
// pass and return an empty text.
QString toBase(int64_t value, int base) {
    if (base == 10) return QString::number(value);
    if (value == 0) return QStringLiteral("0");
    QString s;
    for (int64_t v = value; v > 0; v /= base) s.prepend(digitChars[static_cast<int>(v % base)]);
    return s;
}

// Result and message share the returned string. stop singles out one failure, a base 10 line that
// is no integer; the other messages come back like results and take the line's place in the
// target.
QString convertLine(const QString& line, int from, int to, int16_t lang, bool* stop) {
    if (stop) *stop = false;
    int64_t value = 0;
    if (from == 10) {
        // Blanks around the number and a sign are accepted, so " +7 " passes. An empty line does
        // not match and therefore counts as no number.
        static const QRegularExpression re(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
        if (!re.match(line).hasMatch()) {
            if (stop) *stop = true;
            return QStringLiteral("'%1' is not a valid integer value").arg(line);
        }
        bool ok = false;
        // ok turns false when the digits exceed 64 bits, which is reported as too large as well.
        // The range is tested before the sign: -5 gives message 2, but -3000000000 gives message
        // 1.
        value = line.trimmed().toLongLong(&ok);
        if (!ok || value > int32Max || value < -int32Max - 1) return baseMessage(1, lang);
        if (value < 0) return baseMessage(2, lang);
    } else {
        // Upper case makes "ff" and "FF" equal. The digits allowed are the first ones of the
        // table, as many as the base: base 2 allows "01", so "12" is refused. Blanks are not
        // trimmed here and are refused too.
        const QString up = line.toUpper();
        const QString allowed = digitChars.left(from);
        for (QChar c : up)
            if (!allowed.contains(c)) return baseMessage(5, lang);
        // Runs from the last digit to the first, the power growing by the base at each step:
        // "1210" in base 3 is 0 + 1*3 + 2*9 + 1*27 = 48.
        int64_t power = 1;
        for (int k = 0; k < up.size(); ++k) {
            if (k > 0) power *= from;
            // Tested before the multiplication: with the power and the value both within 32 bits
            // and a digit of at most 15, the sum below stays far inside 64 bits.
            if (power > int32Max) return baseMessage(1, lang);
            value += digitChars.indexOf(up[up.size() - 1 - k]) * power;
            if (value > int32Max) return baseMessage(1, lang);
        }
    }
    return toBase(value, to);
}

BaseRun convertLines(const QStringList& source, int from, int to, int16_t lang) {
    BaseRun run;
    QStringList lines = source;
    // The cut comes before the base checks, so tooMany is reported even when a base is missing and
    // nothing is converted.
    if (lines.size() > baseLinesMax) {
        run.tooMany = true;
        lines = lines.mid(0, baseLinesMax);
    }
    // The comma expression appends the message, then returns run. The source base is tested first,
    // so with neither base selected just message 3 appears.
    if (from == 0) return run.boxes << baseMessage(3, lang), run;
    if (to == 0) return run.boxes << baseMessage(4, lang), run;
    for (const QString& l : lines) {
        bool stop = false;
        const QString r = convertLine(l, from, to, lang, &stop);
        // The lines converted so far stay in the target and those after the bad one are not tried:
        // "9", "abc", "3" to base 2 leaves "1001" and one box.
        if (stop) {
            run.boxes << r;
            break;
        }
        run.target << r;
    }
    return run;
}

namespace {

// The memo's lines as the run time counts them: a final line break opens no line.
QStringList memoLines(const QPlainTextEdit* m) {
    QString t = m->toPlainText();
    // Splitting an empty text would give one empty line, which convertLine would then treat as
    // input.
    if (t.isEmpty()) return {};
    if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
    return t.split(QLatin1Char('\n'));
}

// Child widgets belong to their Qt parents, so the form deletes nothing itself. Positions are
// written for a 1024 by 768 screen and adapted once, at the end of the constructor.
class BaseForm : public QDialog {
  public:
    explicit BaseForm(int16_t lang) : lang_(lang) {
        const bool en = isEnglish(lang);
        setObjectName(QStringLiteral("TForm10"));
        setWindowTitle(QStringLiteral("Zelm-Curvano"));
        setGeometry(100, 100, 600, 420);
        auto* g1 = new QGroupBox(en ? QStringLiteral("Numbers to convert (source)")
                                    : QStringLiteral("Nombres à convertir (source)"),
                                 this);
        g1->setObjectName(QStringLiteral("GroupBox1"));
        g1->setGeometry(10, 10, 280, 330);
        auto* g2 = new QGroupBox(
            en ? QStringLiteral("Converted numbers") : QStringLiteral("Nombres convertis"), this);
        g2->setObjectName(QStringLiteral("GroupBox2"));
        g2->setGeometry(310, 10, 280, 330);
        source_ = memo(g1, QStringLiteral("Memo1"), en ? "Source field" : "Champ source", false);
        target_ = memo(g2, QStringLiteral("Memo2"), en ? "Target field" : "Champ cible", true);
        from_ = baseList(g1, QStringLiteral("ListBox1"));
        to_ = baseList(g2, QStringLiteral("ListBox2"));
        const QString clear = en ? QStringLiteral("clear") : QStringLiteral("effacer");
        auto* b1 = button(g1, QStringLiteral("BitBtn1"), clear, 180, 260);
        auto* b2 = button(g2, QStringLiteral("BitBtn2"), clear, 180, 260);
        auto* b3 = button(g2, QStringLiteral("BitBtn3"), QStringLiteral("<-source"), 180, 295);
        b3->setToolTip(en ? QStringLiteral("Delete source and move target content towards source")
                          : QStringLiteral("Effacer la source et transférer contenu cible vers source"));
        auto* convert = button(this, QStringLiteral("Button1"), QStringLiteral("conversion"), 10, 360);
        convert->setToolTip(en ? QStringLiteral("Convert the source")
                               : QStringLiteral("Convertir la source"));
        auto* close = button(this, QStringLiteral("Button2"),
                             en ? QStringLiteral("close") : QStringLiteral("fermer"), 490, 360);
        auto* cancel = button(this, QStringLiteral("Button3"),
                              en ? QStringLiteral("cancel") : QStringLiteral("annuler"), 250, 360);
        connect(b1, &QPushButton::clicked, source_, &QPlainTextEdit::clear);
        connect(b2, &QPushButton::clicked, target_, &QPlainTextEdit::clear);
        // Empties both memos but leaves the window open and the selected bases as they are.
        connect(cancel, &QPushButton::clicked, this, [this] {
            source_->clear();
            target_->clear();
        });
        connect(b3, &QPushButton::clicked, this, &BaseForm::targetToSource);
        connect(convert, &QPushButton::clicked, this, &BaseForm::convert);
        connect(close, &QPushButton::clicked, this, &QDialog::accept);
        // Has to come last: it resizes the children that exist at this moment, and a widget made
        // later would keep its unscaled place.
        scaleToScreen();
    }

  private:
    QPlainTextEdit* memo(QWidget* parent, const QString& name, const char* hint, bool readOnly) {
        auto* m = new QPlainTextEdit(parent);
        m->setObjectName(name);
        m->setToolTip(QString::fromUtf8(hint));
        m->setReadOnly(readOnly);
        m->setLineWrapMode(QPlainTextEdit::NoWrap);
        m->setGeometry(10, 25, 160, 295);
        return m;
    }
    QListWidget* baseList(QWidget* parent, const QString& name) {
        auto* l = new QListWidget(parent);
        l->setObjectName(name);
        // Row r holds base r + 2; targetToSource relies on this when it selects a base by row.
        for (int b = 2; b <= 16; ++b) l->addItem(QString::number(b));
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setGeometry(180, 25, 90, 225);
        return l;
    }
    QPushButton* button(QWidget* parent, const QString& name, const QString& text, int left, int top) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(name);
        b->setGeometry(left, top, 90, 28);
        // Buttons in a QDialog are auto-default unless told otherwise, and Return could then press
        // one.
        b->setAutoDefault(false);
        return b;
    }
    static int selectedBase(const QListWidget* l) {
        const auto sel = l->selectedItems();
        // 0 stands for no selection, the value convertLines tests for.
        return sel.isEmpty() ? 0 : sel.first()->text().toInt();
    }
    void convert() {
        const BaseRun run = convertLines(memoLines(source_), selectedBase(from_), selectedBase(to_), lang_);
        if (run.tooMany) notice(baseMessage(6, lang_), true);
        // Appends below what the target already holds, so results of several runs add up until the
        // memo is cleared.
        for (const QString& line : run.target) target_->appendPlainText(line);
        for (const QString& box : run.boxes) notice(box, true);
    }
    void targetToSource() {
        QStringList lines = memoLines(target_);
        for (QString& l : lines) l.truncate(255);
        source_->setPlainText(lines.join(QLatin1Char('\n')));
        // The moved numbers are written in the target base, so that base becomes the source base:
        // 16 selects row 14. With no target base selected the source list is left alone.
        if (const int to = selectedBase(to_)) from_->setCurrentRow(to - 2);
    }
    // Every place and size follows the screen: heights and tops by its height
    // over 768, widths and lefts by its width over 1024.
    void scaleToScreen() {
        const int sw = screenWidth(), sh = screenHeight();
        auto fit = [sw, sh](QWidget* w) {
            const QRect g = w->geometry();
            // Multiplies before dividing, since integer division first would lose nearly
            // everything: 310 on a screen 1280 wide becomes 396800 / 1024 = 387.
            w->setGeometry(g.left() * sw / 1024, g.top() * sh / 768, g.width() * sw / 1024,
                           g.height() * sh / 768);
        };
        fit(this);
        // Direct children only, because geometry is relative to the parent and a full search would
        // also resize the inner parts of memos and lists. Group boxes get one more level for the
        // controls placed in them.
        for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            fit(w);
            if (qobject_cast<QGroupBox*>(w))
                for (QWidget* inner : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                    fit(inner);
        }
    }

    int16_t lang_;
    QPlainTextEdit *source_, *target_;
    QListWidget *from_, *to_;
};

} // namespace

void runBaseTool(int16_t lang) {
    BaseForm f(lang);
    execDialog(f, QStringLiteral("cboxc"));
}

} // namespace dorvik

DORVIK_API int16_t cboxc(int16_t lang, int32_t) {
    dorvik::setLastLang(lang);
    // The answer is 1 once the window has closed, whichever way the user closed it.
    return dorvik::guarded<int16_t>(0, [&]() -> int16_t {
        dorvik::runBaseTool(lang);
        return 1;
    });
}
