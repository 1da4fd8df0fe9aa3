#include "dorvik6/msgbox.h"
#include "forms/form.h"

#include "dorvik6/boundary.h"
#include "dorvik6/state.h"
#include "runtime/cp1252.h"
#include "runtime/vbmath.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <cmath>
#include <map>
#include <vector>

namespace dorvik {

namespace {

int rnd(double v) {
    return static_cast<int>(rt::roundEven(v));
}

// Notice lines and caption for a box without codes.
QStringList& noticeLines() {
    return state().noticeLines;
}
QString& noticeCaption() {
    return state().noticeCaption;
}

} // namespace

// --- sizing -------------------------------------------------------------------

BoxGeometry designGeometry() {
    BoxGeometry g;
    g.window = QSize(283 + frameWidth, 177 + frameHeight);
    g.image = QRect(8, 16, 49, 57);
    g.text = QRect(72, 16, 209, 89);
    g.buttons = {QRect(8, 120, 73, 25), QRect(104, 120, 73, 25), QRect(208, 120, 73, 25)};
    return g;
}

BoxGeometry sizeBox(int n, int widthhint, int lineshint) {
    BoxGeometry g = designGeometry();
    const BoxGeometry d = g;
    const int width = d.window.width(), height = d.window.height();
    const int tl = d.text.left(), tw = d.text.width(), th = d.text.height(), tt = d.text.top();
    // Buttons 1 and 2 follow the window's right side, button 3 the text's right edge.
    auto placeButtonsAcross = [&g, &d] {
        int gain = g.window.width() - d.window.width();
        g.buttons[0].moveLeft(d.buttons[0].left() + gain);
        g.buttons[1].moveLeft(d.buttons[1].left() + gain);
        g.buttons[2].moveLeft(g.text.left() + g.text.width() - d.buttons[2].width());
    };
    if (n < 50) {
        g.window.setHeight((2 * height) / 3);
        int newth = th / 2;
        g.text.setTop(rnd(tt * 0.5));
        g.text.setHeight(newth);
        int move = (newth - th) - rnd(tt * 0.5);
        for (QRect& b : g.buttons) b.moveTop(b.top() + move);
    } else if (n <= 100) {
        // the design size
    } else if (n <= 300) {
        g.lineWidth = rnd(18 * (1 + (n - 100) / 92.0));
        double f = 1 + (n - 100) / 175.0;
        g.window.setWidth(rnd(f * width));
        g.window.setHeight((3 * height) / 3);
        int newth = (5 * th) / 4;
        g.text = QRect(rnd(f * tl) - 30, tt, rnd(f * tw) + 30, newth);
        for (QRect& b : g.buttons) b.moveTop(b.top() + newth - th);
        placeButtonsAcross();
    } else {
        int h1, th1;
        double growth, textGrowth, buttonFactor;
        if (n <= 650) {
            g.lineWidth = 45;
            g.window.setWidth(2 * width);
            g.text.setLeft(rnd(1.5 * tl) - 10);
            g.text.setWidth(rnd(g.window.width() - 1.5 * tl));
            h1 = (5 * height) / 4;
            th1 = (5 * th) / 4;
            growth = 1 + (n - 300) / ((1.9 * n - 300) * 0.5 + 300);
            textGrowth = (n - 300) / 300.0 + 1.2;
            buttonFactor = 1.1;
        } else {
            double leftFactor;
            if (widthhint > 75) {
                g.lineWidth = 75;
                g.hscroll = true;
                g.window.setWidth(rnd(2.35 * width));
                leftFactor = 1.5;
            } else {
                g.lineWidth = rnd(1.2 * widthhint);
                g.window.setWidth(rnd(1.75 * width));
                leftFactor = 1.25;
            }
            if (lineshint > 12) {
                g.hscroll = false;
                g.vscroll = true;
            }
            g.text.setLeft(rnd(leftFactor * tl) - 10);
            g.text.setWidth(rnd(g.window.width() - leftFactor * tl));
            h1 = (4 * height) / 3;
            th1 = (4 * th) / 3;
            growth = 1.1 + (n - 650) / ((1.9 * n - 650) * 0.5 + 650);
            textGrowth = (n - 650) / 650.0 + 1.5;
            buttonFactor = 1.15;
        }
        g.window.setHeight(rnd(h1 * growth));
        int newth = rnd(th1 * textGrowth);
        g.text.setHeight(newth);
        // The buttons move by the text's whole gain, so they stay below it.
        for (QRect& b : g.buttons) b.moveTop(rnd(b.top() + buttonFactor * (newth - th)));
        placeButtonsAcross();
    }
    return g;
}

// --- text layout --------------------------------------------------------------

bool LaidOutText::isRed(int pos) const {
    return pos >= 0 && pos < colours.size() && colours[pos] == QColor(Qt::red);
}

namespace {

struct Cell {
    QChar ch;
    int id;
};

class Layout {
  public:
    explicit Layout(int w) : w_(w) { lines_.emplace_back(); }

    void code(int k) {
        switch (k) {
        case 177: return mark177();
        case 178: return mark178();
        case 179:
            if (!atStart()) newLine();
            return mark177();
        case 180:
            if (!atStart()) newLine();
            if (runA_.opened)
                paint(runA_.start, nextId_ - 1, Qt::red);
            else
                open(runB_);
            return;
        case 13: return;
        case 10:
            // A short line is not broken, but its words stay apart: a listing of
            // "Open = 1" and "High = 2" must not read "Open = 1High = 2".
            if (c_ >= 10)
                newLine();
            else if (c_ > 1 && last_ != QLatin1Char(' '))
                character(QLatin1Char(' '), ' ');
            return;
        default: character(rt::chrval(k & 0xFF), k & 0xFF);
        }
    }

    LaidOutText finish() {
        // Kept regions are red once the whole message is laid out.
        for (const auto& r : regions_) paint(r.first, r.second, Qt::red);
        LaidOutText out;
        for (std::size_t li = 0; li < lines_.size(); ++li) {
            QString s;
            for (const Cell& cell : lines_[li]) {
                s += cell.ch;
                auto it = colour_.find(cell.id);
                out.colours.append(it == colour_.end() ? QColor() : it->second);
            }
            out.lines << s;
            if (li + 1 < lines_.size()) out.colours.append(QColor());
        }
        return out;
    }

  private:
    enum State { Normal, Pending, Cut };
    struct Run {
        int start = 0;
        bool opened = false;
    };

    int i() const { return static_cast<int>(lines_.size()) - 1; }
    // Nothing laid out yet: a mark that starts a line makes no empty first line.
    bool atStart() const { return i() == 0 && lines_[0].empty(); }
    void open(Run& r) {
        r.start = nextId_;
        r.opened = true;
    }
    void mark177() {
        if (runB_.opened)
            paint(runB_.start, nextId_ - 1, Qt::black);
        else
            open(runA_);
    }
    void mark178() {
        if (runA_.opened) {
            // The first four regions and the most recent one are kept.
            std::pair<int, int> r{runA_.start, nextId_ - 1};
            if (regions_.size() < 5)
                regions_.push_back(r);
            else
                regions_.back() = r;
        } else {
            open(runB_);
        }
    }
    void paint(int from, int to, QColor colour) {
        for (int id = from; id <= to; ++id) colour_[id] = colour;
    }
    void append(int line, QChar ch) {
        if (line < 0) line = 0;
        lines_[line].push_back({ch, nextId_++});
        last_ = ch;
    }
    void newLine() {
        lines_.emplace_back();
        c_ = 1;
        state_ = Normal;
    }
    static bool closing(int x) { // marks that go behind a space rather than start a line
        return x == '!' || x == ':' || x == ';' || x == '?' || x == '|' || x == 221 || x == 242;
    }

    void character(QChar ch, int x) {
        if (c_ <= w_ && c_ > 1) {
            append(i(), ch);
            ++c_;
        } else if (c_ == 1) {
            // On the first line there is no line before to carry marks.
            int prev = i() > 0 ? i() - 1 : i();
            if (state_ == Cut && x != ' ' && x != ',' && x != '-' && x != '.' && last_ != QLatin1Char('-'))
                append(prev, QLatin1Char('-'));
            if (x == ' ') {
                // dropped
            } else if (i() > 0 && (x == '!' || x == ',' || x == '.' || x == ':' || x == ';' || x == '?' ||
                                   x == 221 || x == 242)) {
                append(prev, QLatin1Char(' '));
                append(prev, ch);
            } else {
                append(i(), ch);
                ++c_;
            }
            state_ = Normal;
        } else if (x != ' ' && c_ <= w_ + w_ / 3 + 2 && x != '-' && x != 196 && x != 240) {
            if (state_ == Normal) {
                append(i(), ch);
                ++c_;
            } else if (closing(x)) {
                append(i(), QLatin1Char(' '));
                append(i(), ch);
                state_ = Normal;
            } else {
                newLine();
                append(i(), ch);
                c_ = 2;
            }
        } else if (state_ == Normal && x == ' ') {
            state_ = Pending;
        } else if (state_ == Pending) {
            if (closing(x)) {
                append(i(), QLatin1Char(' '));
                append(i(), ch);
                state_ = Normal;
            } else {
                // The new line holds x: the blank after it is kept, and a
                // closing mark after it stays with it.
                newLine();
                append(i(), ch);
                c_ = 2;
            }
        } else if (x == '-' || x == 196 || x == 240) {
            // A dash past the line's end ends the line after it.
            append(i(), ch);
            newLine();
            state_ = Cut;
        } else {
            wrapWord(ch);
        }
    }

    // A word too long for what is left of the line moves whole to a new
    // line, from its last blank, "/" or "-"; a word longer than a whole
    // line runs on rather than being cut.
    void wrapWord(QChar ch) {
        if (ch == QLatin1Char(' ')) {
            state_ = Pending;
            return;
        }
        std::vector<Cell>& line = lines_[i()];
        int cut = -1;
        for (int k = static_cast<int>(line.size()) - 1; k >= 1 && cut < 0; --k)
            if (line[k].ch == QLatin1Char(' ') || line[k].ch == QLatin1Char('/') ||
                line[k].ch == QLatin1Char('-'))
                cut = k;
        if (cut < 0) {
            append(i(), ch);
            ++c_;
            return;
        }
        std::vector<Cell> word(line.begin() + cut + 1, line.end());
        line.erase(line.begin() + cut + 1, line.end());
        while (!line.empty() && line.back().ch == QLatin1Char(' ')) line.pop_back();
        newLine();
        lines_[i()] = std::move(word);
        c_ = static_cast<int>(lines_[i()].size()) + 1;
        append(i(), ch);
        ++c_;
    }

    int w_;
    int c_ = 1;
    State state_ = Normal;
    std::vector<std::vector<Cell>> lines_;
    int nextId_ = 0;
    QChar last_;
    Run runA_, runB_;
    std::vector<std::pair<int, int>> regions_;
    std::map<int, QColor> colour_;
};

} // namespace

LaidOutText layoutCodes(const int16_t* codes, int n, int lineWidth) {
    Layout l(lineWidth);
    for (int k = 0; codes && k < n; ++k)
        if (codes[k] > 0) l.code(codes[k]);
    return l.finish();
}

// --- planning -------------------------------------------------------------------

bool boxEnglish(int32_t lang) {
    return lang == 65 || lang == 97 || lang == 85 || lang == 117;
}

namespace {

int letter(int16_t code) {
    return (code >= 'a' && code <= 'z') ? code - 32 : code;
}

QString codesText(const int16_t* codes, int from, int to) {
    QString s;
    for (int k = from; k <= to; ++k)
        if (codes[k] > 0) s += rt::chrval(codes[k] & 0xFF);
    return s;
}

void planButtons(BoxPlan& p, int set, bool en, int iconLetter, int defLetter) {
    auto b = [en](const char* english, const char* french, int16_t result) {
        return BoxButton{true, QString::fromUtf8(en ? english : french), result};
    };
    const BoxButton hidden{false, QString(), 0};
    auto& bt = p.buttons;
    switch (set) {
    case 'A':
        bt = {b("ok", "ok", 1), hidden, hidden};
        p.geometry.buttons[0].moveLeft(
            rnd((p.geometry.window.width() - p.geometry.buttons[0].width()) * 0.5));
        break;
    case 'B': bt = {b("ok", "ok", 1), hidden, b("cancel", "annuler", 2)}; break;
    case 'C': bt = {b("abort", "abandon", 3), b("retry", "réessayer", 4), b("ignore", "ignorer", 5)}; break;
    case 'D': bt = {b("yes", "oui", 6), b("no", "non", 7), b("cancel", "annuler", 2)}; break;
    case 'E': bt = {b("yes", "oui", 6), hidden, b("no", "non", 7)}; break;
    case 'F': bt = {b("retry", "réessayer", 4), hidden, b("cancel", "annuler", 2)}; break;
    default:
        // As designed: three buttons, the first closing with 1.
        bt = {BoxButton{true, QStringLiteral("Button1"), 1}, BoxButton{true, QStringLiteral("Button2"), 0},
              BoxButton{true, QStringLiteral("Button3"), 0}};
    }
    if (set == 'B' || set == 'D' || set == 'F') p.escapeButton = 2;
    switch (iconLetter) {
    case 'A': p.iconName = QStringLiteral("stop"); break;
    case 'B': p.iconName = QStringLiteral("intero"); break;
    case 'C': p.iconName = QStringLiteral("excla"); break;
    case 'D': p.iconName = QStringLiteral("info"); break;
    default: p.iconName = QStringLiteral("indefini");
    }
    if (defLetter >= 'A' && defLetter <= 'C') {
        // The letter counts the buttons shown: in a Yes/No box (its middle
        // place empty) the second is No. A hidden default took no key.
        p.defaultButton = -1;
        for (int k = 0, shown = 0; k < 3; ++k)
            if (bt[k].visible && shown++ == defLetter - 'A') p.defaultButton = k;
    }
}

} // namespace

BoxPlan planBox(int32_t lang, int16_t ncodes, int16_t ntitle1, int16_t ntitle2, int32_t widthhint,
                int32_t lineshint, const msgstyle& style, const int16_t* text, QSize screen) {
    BoxPlan p;
    const int n = std::clamp<int>(ncodes, 0, 1000);
    int sized = n;
    if (n == 0)
        for (const QString& l : noticeLines()) sized += static_cast<int>(l.size());
    p.geometry = sizeBox(sized, widthhint, lineshint);
    p.position = QPoint(rnd((screen.width() - p.geometry.window.width()) * 0.5),
                        rnd((screen.height() - p.geometry.window.height()) * 0.5));
    if (n > 0 && text) {
        p.body = layoutCodes(text, n, p.geometry.lineWidth);
    } else {
        for (const QString& l : noticeLines())
            if (!l.isEmpty()) p.body.lines << l;
        p.body.colours.fill(QColor(), static_cast<int>(p.body.text().size()));
    }
    if (ntitle1 <= 0 || !text) {
        p.caption = noticeCaption();
    } else {
        // Each part runs from its first code to first + length, within its field.
        // Without a second part the caption ends with the first, not with a
        // separator that announces nothing ("Zelm-Curvano : ").
        p.caption = codesText(text, 1000, 1000 + std::min<int>(ntitle1, 29));
        if (ntitle2 >= 0)
            p.caption += QStringLiteral(" : ") + codesText(text, 1030, 1030 + std::min<int>(ntitle2, 69));
    }
    planButtons(p, letter(style.codes[0]), boxEnglish(lang), letter(style.codes[1]), letter(style.codes[2]));
    return p;
}

BoxPlan planBox(const rt::MessageRequest& r, QSize screen) {
    std::vector<int16_t> codes(1100, 0);
    QByteArray body = rt::toCp1252(r.text.left(1000));
    for (int k = 0; k < body.size(); ++k) codes[k] = static_cast<uint8_t>(body[k]);
    QByteArray cap = rt::toCp1252(r.caption.left(30)), title = rt::toCp1252(r.title.left(70));
    for (int k = 0; k < cap.size(); ++k) codes[1000 + k] = static_cast<uint8_t>(cap[k]);
    for (int k = 0; k < title.size(); ++k) codes[1030 + k] = static_cast<uint8_t>(title[k]);
    msgstyle st{{r.style[0], r.style[1], r.style[2], r.style[3]}};
    // The lengths count from the first code; a part that is empty is left out.
    int16_t t1 = cap.isEmpty() ? int16_t(0) : static_cast<int16_t>(cap.size() - 1);
    int16_t t2 = title.isEmpty() ? int16_t(-1) : static_cast<int16_t>(title.size() - 1);
    if (cap.isEmpty() && !title.isEmpty()) t1 = 0; // no caption: the stored one
    BoxPlan p = planBox(r.lang, static_cast<int16_t>(body.size()), t1, t2, r.widthHint, r.lineCount, st,
                        codes.data(), screen);
    // The code array holds 70 codes of the title; the request holds it all,
    // and a title naming a set's path must not lose its end.
    if (t1 > 0 && r.title.size() > 70) {
        const QByteArray whole = rt::toCp1252(r.title);
        std::vector<int16_t> t(whole.size());
        for (int k = 0; k < whole.size(); ++k) t[size_t(k)] = static_cast<uint8_t>(whole[k]);
        p.caption = codesText(codes.data(), 1000, 1000 + std::min<int>(t1, 29)) + QStringLiteral(" : ") +
                    codesText(t.data(), 0, int(t.size()) - 1);
    }
    return p;
}

// --- icons ------------------------------------------------------------------------

namespace {
const char* const iconNames[] = {"STOP", "INTERO", "EXCLA", "INFO", "INDEFINI", "MAINICON"};
}

int32_t iconHandle(const QString& name) {
    for (int k = 0; k < 6; ++k)
        if (name.compare(QLatin1String(iconNames[k]), Qt::CaseInsensitive) == 0) return k + 1;
    return 0;
}

int32_t geticonNamed(const int16_t* name) {
    if (!name) return 0;
    int len = std::clamp<int>(name[0], 0, 8);
    QString s = len > 0 ? codesText(name, 1, len) : QString();
    int32_t h = iconHandle(s);
    if (h == 0) {
        rt::MessageRequest r;
        r.lang = lastLang();
        r.text = QStringLiteral("impossible de charger l'icone :") + s;
        r.caption = QStringLiteral("Zelm-Curvano");
        r.title = QStringLiteral("geticon");
        r.widthHint = static_cast<int16_t>(r.text.size());
        r.style = {'a', 'a', 'a', 'a'};
        rt::messageSeam().ask(r);
    }
    return h;
}

QPixmap iconPixmap(int32_t handle) {
    if (handle < 1 || handle > 6 || !qobject_cast<QApplication*>(QCoreApplication::instance())) return {};
    static const QStyle::StandardPixmap kinds[] = {
        QStyle::SP_MessageBoxCritical,    QStyle::SP_MessageBoxQuestion,        QStyle::SP_MessageBoxWarning,
        QStyle::SP_MessageBoxInformation, QStyle::SP_TitleBarContextHelpButton, QStyle::SP_ComputerIcon};
    return QApplication::style()->standardIcon(kinds[handle - 1]).pixmap(32, 32);
}

// --- the dialog ------------------------------------------------------------------

// Room a title bar takes besides its caption: the window's icon and its
// buttons on one side, margins on both.
constexpr int titleBarRoom = 120;

void fitCaption(BoxPlan& plan, int captionWidth) {
    BoxGeometry& g = plan.geometry;
    const int want = captionWidth + titleBarRoom + frameWidth;
    const int gain = want - g.window.width();
    if (gain <= 0) return;
    const int half = gain / 2;
    g.window.setWidth(want);
    g.text.translate(half, 0);
    g.image.translate(half, 0);
    for (QRect& b : g.buttons) b.translate(half, 0);
    // A wide box stays on the screen: its left edge no further left than the screen's.
    plan.position.rx() = std::max(0, plan.position.x() - half);
}

namespace {

class BoxDialog : public QDialog {
  public:
    explicit BoxDialog(BoxPlan p) : escape_(p.escapeButton) {
        setObjectName(QStringLiteral("TForm1"));
        setWindowTitle(p.caption);
        // A title bar cut short ("Zelm-Curvan... ertissement") hides what the box is about.
        fitCaption(p, QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(p.caption));
        const BoxGeometry& g = p.geometry;
        setFixedSize(g.window.width() - frameWidth, g.window.height() - frameHeight);
        move(p.position);

        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("Image1"));
        icon->setGeometry(g.image);
        icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        icon->setPixmap(iconPixmap(iconHandle(p.iconName)));

        auto* edit = new QTextEdit(this);
        edit->setObjectName(QStringLiteral("redit1"));
        edit->setGeometry(g.text);
        edit->setReadOnly(true);
        edit->setLineWrapMode(QTextEdit::NoWrap);
        edit->setHorizontalScrollBarPolicy(g.hscroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        edit->setVerticalScrollBarPolicy(g.vscroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        edit->setPlainText(p.body.text());
        QTextCursor cur(edit->document());
        for (int pos = 0; pos < p.body.colours.size(); ++pos) {
            if (!p.body.colours[pos].isValid()) continue;
            cur.setPosition(pos);
            cur.setPosition(pos + 1, QTextCursor::KeepAnchor);
            QTextCharFormat f;
            f.setForeground(p.body.colours[pos]);
            cur.mergeCharFormat(f);
        }

        QPushButton* made[3];
        for (int k = 0; k < 3; ++k) {
            auto* b = new QPushButton(p.buttons[k].caption, this);
            made[k] = b;
            b->setObjectName(QStringLiteral("Button%1").arg(k + 1));
            b->setGeometry(g.buttons[k]);
            b->setVisible(p.buttons[k].visible);
            b->setAutoDefault(false);
            int16_t result = p.buttons[k].result;
            connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        }
        // The box was sized by counting characters; the font may need more
        // room than the count gave ("... plus de 10 doit être" with its last
        // line under the buttons). Where no scroll bar reaches the rest, the
        // text grows to hold it and the box with it.
        {
            edit->document()->setTextWidth(-1);
            const QSizeF doc = edit->document()->size();
            const int frame = 2 * edit->frameWidth();
            const int wide =
                g.hscroll ? 0 : std::max(0, int(std::ceil(doc.width())) + frame - g.text.width());
            const int tall =
                g.vscroll ? 0 : std::max(0, int(std::ceil(doc.height())) + frame - g.text.height());
            if (wide > 0 || tall > 0) {
                const int before = std::max(1, width());
                setFixedSize(width() + wide, height() + tall);
                edit->resize(edit->width() + wide, edit->height() + tall);
                // The buttons keep their places across the box.
                for (QPushButton* b : made)
                    b->move(b->x() + wide * (b->x() + b->width() / 2) / before, b->y() + tall);
                move(pos() - QPoint(wide / 2, tall / 2));
            }
        }
        // Design tab order: Button3, Button2, Button1, then the text; the
        // default goes first, so that Tab from it reaches the other buttons.
        std::vector<QWidget*> order;
        if (p.defaultButton >= 0) order.push_back(made[p.defaultButton]);
        for (int k : {2, 1, 0})
            if (k != p.defaultButton) order.push_back(made[k]);
        order.push_back(edit);
        for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
        if (p.defaultButton >= 0) {
            made[p.defaultButton]->setDefault(true);
            made[p.defaultButton]->setFocus();
        } else {
            made[2]->setFocus();
        }
    }

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Return presses the button that has the focus, as on the platform
        // the boxes come from; elsewhere in the box, the default button.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            if (auto* b = qobject_cast<QPushButton*>(focusWidget()); b && b->isVisible() && b->isEnabled()) {
                b->click();
                return;
            }
        }
        if (e->key() == Qt::Key_Escape) {
            // Only a box with a cancel button answers Esc.
            if (escape_ >= 0) done(2);
            return;
        }
        QDialog::keyPressEvent(e);
    }
    void reject() override { done(2); }

  private:
    int escape_;
};

} // namespace

int16_t runBox(const BoxPlan& plan) {
    BoxDialog d(plan);
    int r = d.exec();
    return static_cast<int16_t>(r == 0 ? 2 : r);
}

namespace {
QSize screenSize() {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()); app && app->primaryScreen())
        return app->primaryScreen()->size();
    return QSize(1024, 768);
}
} // namespace

int16_t showRequest(const rt::MessageRequest& r) {
    if (forms::nobodyAtScreen())
        throw rt::UnexpectedQuestion(QStringLiteral("no one can answer the message box: ") + r.describe());
    return runBox(planBox(r, screenSize()));
}

void installDefaultMessageBox() {
    if (!rt::messageSeam().installed()) rt::messageSeam().set(&showRequest);
}

namespace {
// The library puts its dialog behind the seam when it is loaded.
const bool defaultInstalled = (installDefaultMessageBox(), true);
} // namespace

int16_t messageBox(int32_t lang, int16_t ncodes, int16_t ntitle1, int16_t ntitle2, int32_t widthhint,
                   int32_t lineshint, const msgstyle* style, const int16_t* text) {
    return guarded<int16_t>(2, [&]() -> int16_t {
        rt::MessageRequest r;
        r.lang = lang;
        int n = std::clamp<int>(ncodes, 0, 1000);
        if (text) {
            r.text = codesText(text, 0, n - 1);
            if (ntitle1 > 0) {
                r.caption = codesText(text, 1000, 1000 + std::min<int>(ntitle1, 29));
                if (ntitle2 >= 0) r.title = codesText(text, 1030, 1030 + std::min<int>(ntitle2, 69));
            }
        }
        // Without codes the box shows the stored notice; without a caption the
        // stored caption, which the request carries as its title.
        if (ntitle1 <= 0) {
            r.caption.clear();
            r.title = noticeCaption();
        }
        r.widthHint = static_cast<int16_t>(std::clamp<int32_t>(widthhint, -32768, 32767));
        r.lineCount = static_cast<int16_t>(std::clamp<int32_t>(lineshint, -32768, 32767));
        if (style) r.style = {style->codes[0], style->codes[1], style->codes[2], style->codes[3]};
        return rt::messageSeam().ask(r);
    });
}

void setNotice(const QStringList& lines, const QString& caption) {
    noticeLines() = lines.mid(0, 5);
    noticeCaption() = caption;
}

} // namespace dorvik
