// The web-service window against what it must not take: a parameter value
// that XML cannot carry, an answer and a description of millions of little
// elements. Each is refused with its reason in a box, and the program goes on.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/soappeerproc.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Peer = acc::SoapPeer;

QLineEdit* field(QWidget& w, const char* name, int index = -1) {
    for (QLineEdit* e : w.findChildren<QLineEdit*>(QLatin1String(name)))
        if (index < 0 || e->property("zelmIndex").toInt() == index) return e;
    return nullptr;
}

// Replaces a line's text the way a person does: select all, then type, or
// paste what was copied elsewhere.
void retype(QLineEdit* line, const QString& text, bool paste = false) {
    ASSERT_TRUE(line);
    acc::clickAt(line, {5, 5});
    line->setFocus();
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    if (paste) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(line, text);
    }
}

// While a request is out the pointer is busy and the person waits.
QWidget* waiting() {
    if (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor)
        return nullptr;
    QWidget* m = QApplication::activeModalWidget();
    return m && m->isVisible() ? m : nullptr;
}

bool has(const QString& shown, const char* fr, const char* en) {
    return shown.simplified().contains(acc::tr(fr, en), Qt::CaseInsensitive);
}

// What the person does at each window of the command, until the main window
// is back; every window's texts go to the transcript. The person connects to
// the address, walks to the Echo operation, gives it the parameters and
// sends them once (when there are any), answers No to a failure's "resume"
// and closes the window.
QStringList converse(const QString& address, const QString& parameters, bool paste) {
    QStringList seen;
    int stage = 0;
    bool sent = false, closing = false;
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Mise à jour", "Update"), acc::tr("Services web", "Web Services"),
                  acc::tr("Paramêtrer", "Set Parameters")});
    for (int i = 0; i < 40; ++i)
        s.within(std::chrono::milliseconds(20000))
            .when(QStringLiteral("a window of the command"), waiting, [&](QWidget& w) {
                if (w.objectName() == QLatin1String("Feuille2")) return;
                const QString t = acc::texts(&w).join(QLatin1Char('\n'));
                seen << w.objectName() + QStringLiteral(": ") + t;
                if (w.objectName() != QLatin1String("feuille12")) {
                    if (has(t, "réutiliser un fichier", "retrieve a parameter")) {
                        acc::replyIn(w, QString());
                    } else if (has(t, "Tentative de reprise", "Attempt to resume")) {
                        closing = true;
                        acc::clickButton(&w, acc::tr("non", "no"));
                    } else if (has(t, "sauvegarder ces paramêtres", "save these web service") ||
                               has(t, "Voulez-vous faire une", "Do you want to make a") ||
                               has(t, "mise à jour du fichier de paramêtres",
                                   "update of the parameters file")) {
                        acc::clickButton(&w, acc::tr("non", "no"));
                    } else if (w.objectName() == QLatin1String("Feuille3")) {
                        acc::replyIn(w, QString());
                    } else {
                        // The description could not be loaded: nothing more to do here.
                        if (has(t, "charger le fichier 'wsdl'", "load the 'wsdl' file")) closing = true;
                        acc::clickButton(&w, QStringLiteral("ok"));
                    }
                    return;
                }
                if (closing || sent) {
                    acc::clickButton(&w, acc::tr("fermer", "close"));
                    return;
                }
                switch (stage++) {
                case 0:
                    retype(field(w, "Text2"), address);
                    acc::clickButton(&w, QStringLiteral("Connect"));
                    return;
                case 1: acc::clickButton(&w, QStringLiteral("Service")); return;
                case 2: acc::clickButton(&w, QStringLiteral("Port")); return;
                case 3: acc::clickButton(&w, QStringLiteral("Operation")); return;
                case 4: {
                    auto* ops = w.findChild<QListWidget*>(QStringLiteral("List3"));
                    ASSERT_TRUE(ops);
                    const auto found = ops->findItems(QStringLiteral("Echo"), Qt::MatchExactly);
                    ASSERT_EQ(found.size(), 1) << t.toStdString();
                    acc::clickAt(ops->viewport(), ops->visualItemRect(found.front()).center());
                    return;
                }
                case 5:
                    retype(field(w, "Text1", 6), parameters, paste);
                    acc::clickButton(&w, acc::tr("envoyer", "send"));
                    sent = true;
                    return;
                default: return;
                }
            });
    s.within(std::chrono::milliseconds(20000)).on(QStringLiteral("Feuille2"), [](QWidget& main) {
        acc::clickMenu(&main, {acc::tr("Fichier", "File"), acc::tr("Quitter", "Quit")});
    });
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    return seen;
}

} // namespace

// A value pasted with U+0001 in it: the envelope is not written, the box
// names the part and the character, and nothing reaches the peer.
TEST(WebService, ValueXmlCannotCarryIsRefusedBeforeSending) {
    Peer peer;
    ASSERT_GT(peer.port, 0);
    // Boxes wrap their texts: the words are looked for across the line ends.
    const QString all = converse(peer.url("/Service.asmx"), QStringLiteral("text=a\u0001b;"), true)
                            .join(QStringLiteral("\n----\n"))
                            .simplified();
    EXPECT_TRUE(all.contains(QStringLiteral("The value of the part text holds the character U+0001")))
        << all.toStdString();
    EXPECT_EQ(peer.requestcount(), 0) << all.toStdString();
}

// An answer of 24 MB of little elements (it took 4.6 GB): refused with its
// count, at once, in the run's language.
TEST(WebService, AnswerOfMillionsOfElementsIsRefused) {
    Peer peer;
    ASSERT_GT(peer.port, 0);
    const QString all =
        converse(peer.url("/Flood.asmx"), QStringLiteral("text=x;"), false).join("\n----\n").simplified();
    EXPECT_TRUE(all.contains(acc::tr("réponse mal formée: plus de 200000 éléments et attributs",
                                     "answer not well formed: more than 200000 elements and attributes")))
        << all.left(4000).toStdString();
    EXPECT_EQ(peer.requestcount(), 1) << all.left(4000).toStdString();
}

// A description of 24 MB of the same: refused with its count when connecting,
// the cause and its detail in the run's language.
TEST(WebService, DescriptionOfMillionsOfElementsIsRefused) {
    Peer peer;
    ASSERT_GT(peer.port, 0);
    const QString all =
        converse(peer.url("/files/flood.wsdl"), QString(), false).join("\n----\n").simplified();
    EXPECT_TRUE(all.contains(acc::tr("pas une description WSDL 1.1: plus de 200000 éléments et attributs",
                                     "not a WSDL 1.1 description: more than 200000 elements and attributes")))
        << all.left(4000).toStdString();
}
