#include "dorvik6/exports.h"
#include "dorvik6/msgbox.h"

#include "runtime/seams.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

using namespace dorvik;

namespace {

std::vector<int16_t> codes(const QString& s) {
    std::vector<int16_t> c;
    for (QChar ch : s) c.push_back(static_cast<int16_t>(ch.unicode()));
    return c;
}

LaidOutText lay(const std::vector<int16_t>& c, int w = 18) {
    return layoutCodes(c.data(), static_cast<int>(c.size()), w);
}

QString redChars(const LaidOutText& t) {
    QString s, text = t.text();
    for (int p = 0; p < text.size(); ++p)
        if (t.isRed(p)) s += text[p];
    return s;
}

rt::MessageRequest request(const QString& text, std::array<int16_t, 4> style, int32_t lang = 70) {
    rt::MessageRequest r;
    r.lang = lang;
    r.text = text;
    r.caption = QStringLiteral("Zelm-Curvano");
    r.title = QStringLiteral("confirmation");
    r.widthHint = static_cast<int16_t>(text.size());
    r.style = style;
    return r;
}

const QSize screen(1024, 768);

} // namespace

TEST(BoxSizing, LineWidthAndWindowFollowTheBands) {
    const BoxGeometry d = designGeometry();
    struct Case {
        int n, widthhint, lineshint, width;
        bool hscroll, vscroll;
    };
    for (Case c : {Case{40, 40, 0, 18, false, false}, Case{75, 75, 0, 18, false, false},
                   Case{200, 200, 0, 38, false, false}, Case{400, 1000, 0, 45, false, false},
                   Case{700, 1000, 0, 75, true, false}, Case{700, 40, 0, 48, false, false},
                   Case{700, 1000, 13, 75, false, true}}) {
        BoxGeometry g = sizeBox(c.n, c.widthhint, c.lineshint);
        EXPECT_EQ(g.lineWidth, c.width) << c.n;
        EXPECT_EQ(g.hscroll, c.hscroll) << c.n;
        EXPECT_EQ(g.vscroll, c.vscroll) << c.n;
    }
    BoxGeometry small = sizeBox(40, 40, 0);
    EXPECT_EQ(small.window.height(), (2 * d.window.height()) / 3);
    EXPECT_EQ(small.window.width(), d.window.width());
    EXPECT_EQ(sizeBox(75, 75, 0).window, d.window);
}

TEST(BoxSizing, ButtonsStayBelowTheTextAndInsideTheWindowAtEveryLength) {
    for (int n = 0; n <= 1000; n += 7) {
        for (int hint : {20, 80, 1000}) {
            BoxGeometry g = sizeBox(n, hint, n / 60);
            QRect client(0, 0, g.window.width() - frameWidth, g.window.height() - frameHeight);
            ASSERT_TRUE(client.contains(g.text)) << n << " " << hint;
            for (const QRect& b : g.buttons) {
                ASSERT_TRUE(client.contains(b)) << n << " " << hint;
                ASSERT_GE(b.top(), g.text.bottom()) << n << " " << hint;
            }
        }
    }
}

TEST(BoxLayout, WrapsAtTheLineWidthAndHandlesLineEnds) {
    struct Case {
        QString in;
        QStringList lines;
    };
    for (const Case& c : {
             Case{"The quick brown fox jumps over the lazy dog",
                  {"The quick brown fox", "jumps over the lazy", "dog"}},
             // a word past the line's end moves whole to the next line
             Case{"Une erreur de périphériques survenue", {"Une erreur de", "périphériques survenue"}},
             // a path breaks after a "/", never inside a name
             Case{"Fichier : /home/anne/Documents/ventes.xy absent",
                  {"Fichier : /home/anne/", "Documents/ventes.xy", "absent"}},
             // a word longer than a whole line runs on rather than being cut
             Case{"abcdefghijklmnopqrstuvwxyzabcd", {"abcdefghijklmnopqrstuvwxyzabcd"}},
             // a dash past the line's end ends the line after it
             Case{"0123456789012345678-abc", {"0123456789012345678-", "abc"}},
             // a line feed after fewer than nine characters breaks no line,
             // but leaves a blank between the two pieces
             Case{"abcde\nfg", {"abcde fg"}},
             Case{"Open = 1\r\nHigh = 2\r\nLow = 0.5", {"Open = 1 High = 2", "Low = 0.5"}},
             Case{"abcde \nfg", {"abcde fg"}},
             Case{"0123456789\r\nab", {"0123456789", "ab"}},
             // a closing mark at the start of a line goes behind the line before
             Case{"0123456789\n!", {"0123456789 !", ""}},
             Case{"0123456789\n  ab", {"0123456789", "ab"}},
             // the word that starts a line after a wrap keeps the blank behind it
             Case{"autres tests ou prévisions à effectuer ?",
                  {"autres tests ou prévisions", "à effectuer ?"}},
             Case{"autres tests ou prévisions à ?", {"autres tests ou prévisions", "à ?"}},
         }) {
        EXPECT_EQ(lay(codes(c.in)).lines, c.lines) << c.in.toStdString();
    }
}

TEST(BoxLayout, ColourMarksPaintTheirRuns) {
    EXPECT_EQ(lay({177, 'a', 'b', 'c', 178}).text(), "abc");
    EXPECT_EQ(redChars(lay({177, 'a', 'b', 'c', 178})), "abc");

    // Past the first line, 179 and 180 put the run on a line of its own.
    std::vector<int16_t> c = codes("0123456789\nx");
    for (int k : {179, int('a'), int('b'), int('c'), 180, int('y')}) c.push_back(static_cast<int16_t>(k));
    LaidOutText t = lay(c);
    EXPECT_EQ(t.lines, (QStringList{"0123456789", "x", "abc", "y"}));
    EXPECT_EQ(redChars(t), "abc");
    // At the very start they make no empty first line; after text on the
    // first line they start one ("Driver Version : 400" then "CLIPCAPS").
    EXPECT_EQ(lay({179, 'a', 178}).lines, (QStringList{"a"}));
    EXPECT_EQ(lay({179, 'a', 180, 'b'}).lines, (QStringList{"a", "b"}));
    std::vector<int16_t> caps = codes("Version : 400");
    caps.push_back(179);
    for (int16_t k : codes("CLIPCAPS")) caps.push_back(k);
    caps.push_back(180);
    EXPECT_EQ(lay(caps, 38).lines, (QStringList{"Version : 400", "CLIPCAPS", ""}));

    // Of six regions the first four and the last are kept.
    std::vector<int16_t> six;
    for (int k = 0; k < 6; ++k)
        for (int16_t x : {int16_t(177), int16_t('a' + k), int16_t(178)}) six.push_back(x);
    EXPECT_EQ(redChars(lay(six)), "abcdf");

    // Run B opened first: 177 ends it in black, and nothing is red.
    LaidOutText b = lay({178, 'a', 'b', 177, 'c', 178});
    EXPECT_EQ(b.text(), "abc");
    EXPECT_EQ(b.colours[0], QColor(Qt::black));
    EXPECT_EQ(redChars(b), "");
}

TEST(BoxPlanTest, ButtonSetsIconsAndDefaultsInBothLanguages) {
    struct Case {
        char set;
        std::array<int16_t, 3> results;
        std::array<const char*, 3> french, english;
        int escape;
    };
    for (const Case& c : {
             Case{'a', {1, 0, 0}, {"ok", "", ""}, {"ok", "", ""}, -1},
             Case{'b', {1, 0, 2}, {"ok", "", "annuler"}, {"ok", "", "cancel"}, 2},
             Case{'c', {3, 4, 5}, {"abandon", "réessayer", "ignorer"}, {"abort", "retry", "ignore"}, -1},
             Case{'d', {6, 7, 2}, {"oui", "non", "annuler"}, {"yes", "no", "cancel"}, 2},
             Case{'e', {6, 0, 7}, {"oui", "", "non"}, {"yes", "", "no"}, -1},
             Case{'f', {4, 0, 2}, {"réessayer", "", "annuler"}, {"retry", "", "cancel"}, 2},
         }) {
        for (int32_t lang : {70, 65, 85, 97}) {
            BoxPlan p = planBox(request("x", {c.set, 'b', 'a', 'a'}, lang), screen);
            bool en = lang != 70;
            for (int k = 0; k < 3; ++k) {
                SCOPED_TRACE(std::string(1, c.set) + " " + std::to_string(lang) + " " + std::to_string(k));
                EXPECT_EQ(p.buttons[k].visible, c.results[k] != 0);
                if (!p.buttons[k].visible) continue;
                EXPECT_EQ(p.buttons[k].result, c.results[k]);
                EXPECT_EQ(p.buttons[k].caption, QString::fromUtf8(en ? c.english[k] : c.french[k]));
            }
            EXPECT_EQ(p.escapeButton, c.escape);
        }
    }
    // One OK button sits in the middle of the window.
    BoxPlan a = planBox(request("x", {'A', 'D', 'A', 'A'}), screen);
    EXPECT_EQ(a.geometry.buttons[0].left(), (a.geometry.window.width() - 73) / 2);

    struct Icon {
        int16_t letter;
        const char* name;
    };
    for (Icon i : {Icon{'a', "stop"}, Icon{'B', "intero"}, Icon{'c', "excla"}, Icon{'d', "info"},
                   Icon{0, "indefini"}, Icon{'z', "indefini"}}) {
        EXPECT_EQ(planBox(request("x", {'a', i.letter, 'a', 'a'}), screen).iconName, i.name);
        EXPECT_NE(iconHandle(i.name), 0);
    }
    EXPECT_EQ(iconHandle("MainIcon"), 6);
    EXPECT_EQ(iconHandle("nothing"), 0);

    for (int16_t d : {int16_t('a'), int16_t('B'), int16_t('c'), int16_t('x'), int16_t(0)})
        EXPECT_EQ(planBox(request("x", {'d', 'b', d, 'a'}), screen).defaultButton, (d == 'a'   ? 0
                                                                                    : d == 'B' ? 1
                                                                                    : d == 'c' ? 2
                                                                                               : -1));
}

TEST(BoxPlanTest, CaptionAndPlaceOnTheScreen) {
    BoxPlan p = planBox(request("Voulez-vous quitter l'application ?", {'e', 'b', 'a', 'a'}), screen);
    EXPECT_EQ(p.caption, "Zelm-Curvano : confirmation");
    // A caption without a title ends with its name, not with a dangling " : ".
    rt::MessageRequest untitled = request("champ non validé", {'a', 'd', 'a', 'a'});
    untitled.title.clear();
    EXPECT_EQ(planBox(untitled, screen).caption, "Zelm-Curvano");
    // (1024 - 289) / 2 = 367.5 goes to the even 368.
    ASSERT_EQ(p.geometry.window, QSize(289, 134));
    EXPECT_EQ(p.position, QPoint(368, 317));

    // No codes before the help viewer has stored a notice: empty text and caption.
    setNotice({}, QString());
    rt::MessageRequest empty = request(QString(), {'a', 'd', 'a', 'a'});
    empty.caption.clear();
    empty.title.clear();
    BoxPlan e = planBox(empty, screen);
    EXPECT_EQ(e.body.text(), "");
    EXPECT_EQ(e.caption, "");

    // A stored notice is shown line by line, unwrapped.
    setNotice({"Impression en cours, veuillez patienter", "", "fin"}, "impression");
    BoxPlan n = planBox(empty, screen);
    EXPECT_EQ(n.body.lines, (QStringList{"Impression en cours, veuillez patienter", "fin"}));
    EXPECT_EQ(n.caption, "impression");
    setNotice({}, QString());
}

// A caption longer than the title bar of the box widens the box, its
// contents kept in the middle and the box centred as before; a short one
// changes nothing.
TEST(BoxPlanTest, TheTitleBarShowsTheWholeCaption) {
    const BoxPlan before = planBox(request("avertissement", {'a', 'b', 'a', 'a'}), screen);
    for (int caption : {60, 300}) {
        SCOPED_TRACE(caption);
        BoxPlan p = before;
        fitCaption(p, caption);
        const int gain = p.geometry.window.width() - before.geometry.window.width();
        if (caption + 120 + frameWidth <= before.geometry.window.width()) {
            EXPECT_EQ(gain, 0);
            continue;
        }
        EXPECT_EQ(p.geometry.window.width(), caption + 120 + frameWidth);
        EXPECT_EQ(p.geometry.window.height(), before.geometry.window.height());
        EXPECT_EQ(p.geometry.buttons[0].center().x() - before.geometry.buttons[0].center().x(), gain / 2);
        EXPECT_EQ(p.geometry.text.left() - before.geometry.text.left(), gain / 2);
        EXPECT_EQ(before.position.x() - p.position.x(), gain / 2);
    }
    // The real box gets the width.
    QTimer::singleShot(0, [] {
        QDialog* d = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* x = qobject_cast<QDialog*>(w); x && x->isVisible()) d = x;
        ASSERT_TRUE(d);
        const QFontMetrics m(QApplication::font("QMdiSubWindowTitleBar"));
        EXPECT_GE(d->width(), m.horizontalAdvance(d->windowTitle()) + 120);
        d->reject();
    });
    rt::MessageRequest long_ = request("x", {'a', 'b', 'a', 'a'});
    long_.caption = QStringLiteral("Zelm-Curvano");
    long_.title = QStringLiteral("avertissement : une mise en garde assez longue pour la barre");
    runBox(planBox(long_, screen));
}

// A title past the 70 codes of the exported array (a caller's text and a
// set's path) reaches the title bar whole; a short one as it always was.
TEST(BoxPlanTest, ALongTitleIsNotCut) {
    const QString path = QStringLiteral("/home/utilisateur/Documents/Zelm-Curvano_6/data/mesures été.xy");
    struct Case {
        QString title;
    } cases[] = {{QStringLiteral("suppression de cellules de la grille : ") + path},
                 {QStringLiteral("confirmation")}};
    for (const Case& c : cases) {
        rt::MessageRequest r = request("x", {'c', 'b', 'a', 'a'});
        r.title = c.title;
        EXPECT_EQ(planBox(r, screen).caption, QStringLiteral("Zelm-Curvano : ") + c.title);
    }
    // A caption wider than the screen leaves the box's left edge on it.
    BoxPlan p = planBox(request("x", {'c', 'b', 'a', 'a'}), screen);
    fitCaption(p, screen.width() + 200);
    EXPECT_EQ(p.position.x(), 0);
}

namespace {

// Presses the button with the given caption of the box once it is up.
void pressLater(const QString& caption) {
    QTimer::singleShot(0, [caption] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QDialog*>(w);
            if (!d || !d->isVisible()) continue;
            for (auto* b : d->findChildren<QAbstractButton*>())
                if (b->text() == caption && b->isVisible()) return b->click();
            ADD_FAILURE() << "no visible button " << caption.toStdString();
            d->reject();
        }
    });
}

QDialog* openBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) return d;
    return nullptr;
}

void pressEscape(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

} // namespace

TEST(BoxDialogTest, ReturnsTheButtonPressed) {
    struct Case {
        char set;
        const char* press;
        int16_t result;
    };
    for (Case c :
         {Case{'a', "ok", 1}, Case{'b', "annuler", 2}, Case{'c', "réessayer", 4}, Case{'c', "ignorer", 5},
          Case{'d', "non", 7}, Case{'e', "oui", 6}, Case{'f', "réessayer", 4}}) {
        pressLater(QString::fromUtf8(c.press));
        EXPECT_EQ(runBox(planBox(request("Une question ?", {c.set, 'b', 'a', 'a'}), screen)), c.result)
            << c.set;
    }
}

// Return where the focus starts presses the default button, named by its
// place among the buttons shown ("oui", "non" in a Yes/No box).
TEST(BoxDialogTest, ReturnPressesTheShownDefaultButton) {
    struct Case {
        char set, def;
        int16_t result;
    };
    for (Case c : {Case{'e', 'b', 7}, Case{'e', 'a', 6}, Case{'d', 'b', 7}, Case{'d', 'c', 2},
                   Case{'b', 'b', 2}, Case{'a', 'a', 1}}) {
        QTimer::singleShot(0, [] {
            QDialog* d = openBox();
            QApplication::setActiveWindow(d);
            QWidget* at = QApplication::focusWidget();
            QTest::keyClick(at ? at : d, Qt::Key_Return);
            if (d->isVisible()) d->done(99); // Return did nothing
        });
        BoxPlan p = planBox(request("x", {c.set, 'b', c.def, 'a'}), screen);
        EXPECT_EQ(runBox(p), c.result) << c.set << c.def;
    }
}

// The default button comes first in the tab order: Tab from it reaches the
// next shown button in design order (Button3, Button2, Button1), whose
// answer Return then gives.
TEST(BoxDialogTest, TabFromTheDefaultThenReturnPressesTheNextButton) {
    struct Case {
        char set, def;
        int16_t result;
    };
    for (Case c : {Case{'e', 'a', 7}, Case{'e', 'c', 6}, Case{'d', 'a', 2}, Case{'d', 'c', 7}}) {
        QTimer::singleShot(0, [] {
            QDialog* d = openBox();
            QApplication::setActiveWindow(d);
            QWidget* at = QApplication::focusWidget();
            QTest::keyClick(at ? at : d, Qt::Key_Tab);
            at = QApplication::focusWidget();
            QTest::keyClick(at ? at : d, Qt::Key_Return);
            if (d->isVisible()) d->done(99); // Return did nothing
        });
        BoxPlan p = planBox(request("x", {c.set, 'b', c.def, 'a'}), screen);
        EXPECT_EQ(runBox(p), c.result) << c.set << c.def;
    }
}

TEST(BoxDialogTest, CloseBoxGives2AndEscOnlyAnswersWithACancelButton) {
    QTimer::singleShot(0, [] { openBox()->close(); });
    EXPECT_EQ(runBox(planBox(request("x", {'e', 'b', 'a', 'a'}), screen)), 2);

    // Yes/No has no cancel button: Esc does nothing and the box waits.
    QTimer::singleShot(0, [] {
        QDialog* d = openBox();
        pressEscape(d);
        EXPECT_TRUE(d->isVisible());
        pressLater("no");
    });
    EXPECT_EQ(runBox(planBox(request("x", {'e', 'b', 'a', 'a'}, 65), screen)), 7);

    QTimer::singleShot(0, [] { pressEscape(openBox()); });
    EXPECT_EQ(runBox(planBox(request("x", {'d', 'b', 'a', 'a'}), screen)), 2);
}

TEST(BoxDialogTest, ShowsTheLaidOutTextWithItsColours) {
    std::vector<int16_t> c = codes("Attention : ");
    for (int k : {177, int('r'), int('o'), int('u'), int('g'), int('e'), 178})
        c.push_back(static_cast<int16_t>(k));
    BoxPlan p = planBox(
        70, static_cast<int16_t>(c.size()), 0, -1, 20, 0, msgstyle{{'a', 'c', 'a', 'a'}},
        [&] {
            c.resize(1100, 0);
            return c.data();
        }(),
        screen);
    QTimer::singleShot(0, [] {
        QDialog* d = openBox();
        auto* edit = d->findChild<QTextEdit*>("redit1");
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->toPlainText(), "Attention : rouge");
        QTextCursor cur(edit->document());
        cur.setPosition(14);
        EXPECT_EQ(cur.charFormat().foreground().color(), QColor(Qt::red));
        cur.setPosition(3);
        EXPECT_NE(cur.charFormat().foreground().color(), QColor(Qt::red));
        pressLater("ok");
    });
    EXPECT_EQ(runBox(p), 1);
}

TEST(BoxExports, MessagefAndMessagepAskTheSeamWithTheDecodedBox) {
    std::vector<int16_t> text(1100, 0);
    const QString body = QStringLiteral("Voulez-vous quitter ?");
    for (int k = 0; k < body.size(); ++k) text[k] = static_cast<int16_t>(body[k].unicode());
    const QString cap = QStringLiteral("Zelm-Curvano"), title = QStringLiteral("confirmation");
    for (int k = 0; k < cap.size(); ++k) text[1000 + k] = static_cast<int16_t>(cap[k].unicode());
    for (int k = 0; k < title.size(); ++k) text[1030 + k] = static_cast<int16_t>(title[k].unicode());
    msgstyle st{{'d', 'b', 'b', 'a'}};
    {
        rt::Script<rt::MessageRequest, int16_t> s(rt::messageSeam(), {{"quitter", 7}, {"quitter", 6}});
        uint8_t result = 0;
        messagep(70, static_cast<int16_t>(body.size()), static_cast<int16_t>(cap.size()),
                 static_cast<int16_t>(title.size()), 22, 0, &st, text.data(), &result);
        EXPECT_EQ(result, 7);
        EXPECT_EQ(messagef(85, static_cast<int16_t>(body.size()), static_cast<int16_t>(cap.size()),
                           static_cast<int16_t>(title.size()), 22, 0, &st, text.data()),
                  6);
        const rt::MessageRequest& r = s.requests().front();
        EXPECT_EQ(r.text, body);
        EXPECT_EQ(r.caption, cap);
        EXPECT_EQ(r.title, title);
        EXPECT_EQ(r.style[0], 'd');
        EXPECT_EQ(r.style[2], 'b');
    }
    // Unscripted, the real box is the answerer, and where nobody can answer
    // it fails at once instead of waiting.
    EXPECT_THROW(rt::messageSeam().ask(request("x", {'a', 'a', 'a', 'a'})), rt::UnexpectedQuestion);
}

TEST(BoxExports, GeticonKnowsItsNamesAndReportsOthers) {
    int16_t stop[9] = {4, 's', 'T', 'o', 'p'};
    EXPECT_NE(geticon(stop), 0);
    int16_t bad[9] = {3, 'x', 'y', 'z'};
    rt::Script<rt::MessageRequest, int16_t> s(rt::messageSeam(), {{"impossible de charger l'icone :xyz", 1}});
    EXPECT_EQ(geticon(bad), 0);
    EXPECT_EQ(checkme(), 1);
}
