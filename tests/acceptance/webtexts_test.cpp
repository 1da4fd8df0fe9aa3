// The web-service parameters window against the loopback SOAP peer: what
// its answers and errors say, and whether every text of every window on the
// way can be read whole, apart and in the run's language.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/soappeerproc.h"
#include "tests/acceptance/textcheck.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Peer = acc::SoapPeer;

// A loopback port nobody listens on.
int closedport() {
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0)) return 0;
    const int p = s.serverPort();
    s.close();
    return p;
}

QLineEdit* field(QWidget& w, const char* name, int index = -1) {
    for (QLineEdit* e : w.findChildren<QLineEdit*>(QLatin1String(name)))
        if (index < 0 || e->property("zelmIndex").toInt() == index) return e;
    return nullptr;
}

void retype(QLineEdit* line, const QString& text) {
    ASSERT_TRUE(line);
    acc::clickAt(line, {5, 5});
    line->setFocus();
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(line, text);
}

bool has(const QString& shown, const char* fr, const char* en) {
    return shown.simplified().contains(acc::tr(fr, en), Qt::CaseInsensitive);
}

// The window the person answers now: the active modal one, once the busy
// pointer of a request is gone.
QWidget* waiting() {
    if (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor)
        return nullptr;
    QWidget* m = QApplication::activeModalWidget();
    return m && m->isVisible() ? m : nullptr;
}

// The captions the window gives in both languages: names of the SOAP
// things it lists and the program's name.
const QStringList shared{
    QStringLiteral("Service"),     QStringLiteral("Port"),      QStringLiteral("Operation"),
    QStringLiteral("ok"),          QStringLiteral("init"),      QStringLiteral("demo"),
    QStringLiteral("XY"),          QStringLiteral("param."),    QStringLiteral("Connect"),
    QStringLiteral("soap action"), QStringLiteral("name space")};

// What the person does at each window of the command, every window's texts
// noted and judged, until the main window is back.
using Responder = std::function<void(QWidget& w, const QString& shown)>;
struct Road {
    QStringList transcript, faults;
    // `ready` gives the window the person answers now (waiting, unless told).
    void converse(acc::Script& s, int turns, Responder r, std::function<QWidget*()> ready = waiting) {
        for (int i = 0; i < turns; ++i)
            s.within(std::chrono::milliseconds(20000))
                .when(QStringLiteral("a window of the command"), ready, [this, r](QWidget& w) {
                    if (w.objectName() == QLatin1String("Feuille2")) return;
                    const QString t = acc::texts(&w).join(QLatin1Char('\n'));
                    transcript << w.objectName() + QStringLiteral(": ") + t;
                    bool fresh = false;
                    for (QString f : acc::textfaults(&w, shared)) {
                        f = w.objectName() + QStringLiteral(": ") + f;
                        if (!faults.contains(f)) faults << f, fresh = true;
                    }
                    // A picture of each window found at fault, for a person to look at.
                    if (fresh)
                        acc::picture(&w).save(acc::testout(QStringLiteral("webtexts")) +
                                              QStringLiteral("/fault%1_%2.png")
                                                  .arg(faults.size())
                                                  .arg(acc::french() ? "fr" : "en"));
                    r(w, t);
                });
        s.within(std::chrono::milliseconds(20000)).on(QStringLiteral("Feuille2"), [](QWidget& main) {
            acc::clickMenu(&main, {acc::tr("Fichier", "File"), acc::tr("Quitter", "Quit")});
        });
    }
};

// The boxes around the window, answered the way that ends the command.
void elsewhere(QWidget& w, const QString& t) {
    if (has(t, "Voulez-vous faire une", "Do you want to make a") ||
        has(t, "Voulez-vous permettre", "Do you want to enable")) {
        acc::clickButton(&w, acc::tr("non", "no"));
    } else if (has(t, "réutiliser un fichier", "retrieve a parameter")) {
        acc::replyIn(w, QString());
    } else if (has(t, "sauvegarder ces paramêtres", "save these web service") ||
               has(t, "détection d'anomalies", "anomalies detection")) {
        acc::clickButton(&w, acc::tr("non", "no"));
    } else if (w.objectName() == QLatin1String("Feuille3")) {
        acc::replyIn(w, QString());
    } else if (w.objectName() == QLatin1String("filedialog")) {
        acc::key(Qt::Key_Escape);
    } else {
        acc::clickButton(&w, QStringLiteral("ok"));
    }
}

const QStringList webmenu{acc::tr("Mise à jour", "Update"), acc::tr("Services web", "Web Services"),
                          acc::tr("Paramêtrer", "Set Parameters")};

void savepicture(QWidget& w, const char* name) {
    acc::picture(&w).save(acc::testout(QStringLiteral("webtexts")) + QLatin1Char('/') + QLatin1String(name) +
                          (acc::french() ? "_fr.png" : "_en.png"));
}

// One request through window 12, the way a person makes it: the address,
// Connect, Service, Port and Operation, the operation picked in the list,
// its parameters typed (none when null), send; then what the window shows
// of the answer, read before it is closed, and the boxes on the way.
struct Sent {
    QString afterbox; // the first box after send
    QString answer, readout;
    QStringList items;
    Road road;
};
void sendonce(Sent& out, const QString& address, const char* operation, const char* parameters,
              const char* picture) {
    int stage = 0;
    bool sent = false, done = false, over = false;
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, webmenu);
    // While the request is out, window 12 waits for it and so does the person.
    auto ready = [&]() -> QWidget* {
        QWidget* w = waiting();
        return w && w->objectName() == QLatin1String("feuille12") && sent && !over ? nullptr : w;
    };
    out.road.converse(
        s, 40,
        [&](QWidget& w, const QString& t) {
            if (w.objectName() != QLatin1String("feuille12")) {
                if (sent && out.afterbox.isEmpty()) out.afterbox = t;
                // The request is over at the further-query question, or at a failure.
                if (sent && (has(t, "Voulez-vous faire une", "Do you want to make a") ||
                             has(t, "L'accès au service a échoué", "Access to the service has failed")))
                    over = true;
                elsewhere(w, t);
                return;
            }
            auto* ops = w.findChild<QListWidget*>(QStringLiteral("List3"));
            switch (stage++) {
            case 0:
                retype(field(w, "Text2"), address);
                acc::clickButton(&w, QStringLiteral("Connect"));
                return;
            case 1: acc::clickButton(&w, QStringLiteral("Service")); return;
            case 2: acc::clickButton(&w, QStringLiteral("Port")); return;
            case 3: acc::clickButton(&w, QStringLiteral("Operation")); return;
            case 4: {
                ASSERT_TRUE(ops);
                const auto found = ops->findItems(QString::fromLatin1(operation), Qt::MatchExactly);
                ASSERT_EQ(found.size(), 1) << t.toStdString();
                acc::clickAt(ops->viewport(), ops->visualItemRect(found.front()).center());
                return;
            }
            default:
                if (!sent) {
                    sent = true;
                    if (parameters) retype(field(w, "Text1", 6), QString::fromUtf8(parameters));
                    acc::clickButton(&w, acc::tr("envoyer", "send"));
                } else if (over && !done) {
                    done = true;
                    if (auto* a = w.findChild<QPlainTextEdit*>(QStringLiteral("Text3")))
                        out.answer = a->toPlainText();
                    if (auto* l = w.findChild<QLabel*>(QStringLiteral("Label21"))) out.readout = l->text();
                    if (auto* l = w.findChild<QListWidget*>(QStringLiteral("List5")))
                        for (int i = 0; i < l->count(); ++i) out.items << l->item(i)->text();
                    savepicture(w, picture);
                    acc::clickButton(&w, acc::tr("fermer", "close"));
                }
                return;
            }
        },
        ready);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
}

} // namespace

// An operation of one part sent as "n=5" with no trailing separator, whose
// answer is an array of five numbers: the answer box lists the five values
// one a line. Every window on the way shows its texts whole, apart and in
// the run's language.
TEST(WebTexts, AnArrayAnswerIsListedOneValueALine) {
    Peer peer;
    ASSERT_GT(peer.port, 0);
    Sent r;
    sendonce(r, peer.url("/Service.asmx"), "Squares", "n=5", "squares");
    const std::string all = r.road.transcript.join(QStringLiteral("\n----\n")).toStdString();
    EXPECT_EQ(peer.requestcount(), 1) << all;
    QStringList values;
    for (const QString& line :
         r.answer.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts))
        values << line.section(QLatin1Char('='), -1).trimmed();
    EXPECT_EQ(values, QStringList({"1.0", "4.0", "9.0", "16.0", "25.0"})) << r.answer.toStdString() << "\n"
                                                                          << all;
    EXPECT_TRUE(r.road.faults.isEmpty()) << r.road.faults.join(QLatin1Char('\n')).toStdString();
}

// A service address on a loopback port nobody listens on: Connect says the
// description could not be loaded and why; and a request sent once the
// service has gone away, its description read before, says the access
// failed and names its cause, the refused connection, in the run's language.
TEST(WebTexts, ARefusedConnectionNamesItsCause) {
    Peer peer;
    ASSERT_GT(peer.port, 0);
    const int port = closedport();
    ASSERT_GT(port, 0);
    const QString closed = QStringLiteral("http://127.0.0.1:%1/Service.asmx").arg(port);
    QString atconnect, atsend;
    int stage = 0;
    bool sent = false;
    Road road;
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, webmenu);
    road.converse(s, 40, [&](QWidget& w, const QString& t) {
        if (w.objectName() != QLatin1String("feuille12")) {
            if (stage == 1 && atconnect.isEmpty()) atconnect = t;
            if (sent && atsend.isEmpty()) atsend = t;
            elsewhere(w, t);
            return;
        }
        auto* ops = w.findChild<QListWidget*>(QStringLiteral("List3"));
        switch (stage++) {
        case 0:
            retype(field(w, "Text2"), closed);
            acc::clickButton(&w, QStringLiteral("Connect"));
            return;
        case 1:
            retype(field(w, "Text2"), peer.url("/Service.asmx"));
            acc::clickButton(&w, QStringLiteral("Connect"));
            return;
        case 2: acc::clickButton(&w, QStringLiteral("Service")); return;
        case 3: acc::clickButton(&w, QStringLiteral("Port")); return;
        case 4: acc::clickButton(&w, QStringLiteral("Operation")); return;
        case 5: {
            ASSERT_TRUE(ops);
            const auto found = ops->findItems(QStringLiteral("Squares"), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << t.toStdString();
            acc::clickAt(ops->viewport(), ops->visualItemRect(found.front()).center());
            return;
        }
        case 6:
            // The service goes away between the description and the request.
            peer.proc.kill();
            peer.proc.waitForFinished(5000);
            retype(field(w, "Text1", 6), QStringLiteral("n=5"));
            sent = true;
            acc::clickButton(&w, acc::tr("envoyer", "send"));
            return;
        default:
            if (atsend.isEmpty()) {
                QTest::qWait(100);
                return;
            }
            savepicture(w, "refused");
            acc::clickButton(&w, acc::tr("fermer", "close"));
            return;
        }
    });
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    const std::string all = road.transcript.join(QStringLiteral("\n----\n")).toStdString();
    const QString refused = acc::tr("connexion refusée", "connection refused");
    // The boxes break their lines anywhere, inside an address too.
    const auto bare = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s+"))); };
    EXPECT_TRUE(bare(atconnect).contains(bare(refused + QStringLiteral(": ") + closed))) << all;
    EXPECT_TRUE(atsend.simplified().contains(acc::tr("Cause présumée : ", "Possible cause : ") + refused))
        << all;
    EXPECT_TRUE(bare(atsend).contains(QStringLiteral("127.0.0.1:%1").arg(peer.port))) << all;
    EXPECT_TRUE(road.faults.isEmpty()) << road.faults.join(QLatin1Char('\n')).toStdString();
}

// Two parameters typed as one, with no ';' between them: the box that says
// how the fields are separated shows its sentence whole, the separator too.
TEST(WebTexts, AMissingSeparatorIsToldInAWholeBox) {
    Peer peer;
    ASSERT_GT(peer.port, 0);
    QString told;
    int stage = 0;
    bool sent = false;
    Road road;
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, webmenu);
    road.converse(s, 40, [&](QWidget& w, const QString& t) {
        if (w.objectName() != QLatin1String("feuille12")) {
            if (sent && told.isEmpty()) told = t;
            elsewhere(w, t);
            return;
        }
        auto* ops = w.findChild<QListWidget*>(QStringLiteral("List3"));
        switch (stage++) {
        case 0:
            retype(field(w, "Text2"), peer.url("/Service.asmx"));
            acc::clickButton(&w, QStringLiteral("Connect"));
            return;
        case 1: acc::clickButton(&w, QStringLiteral("Service")); return;
        case 2: acc::clickButton(&w, QStringLiteral("Port")); return;
        case 3: acc::clickButton(&w, QStringLiteral("Operation")); return;
        case 4: {
            ASSERT_TRUE(ops);
            const auto found = ops->findItems(QStringLiteral("Add"), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << t.toStdString();
            acc::clickAt(ops->viewport(), ops->visualItemRect(found.front()).center());
            return;
        }
        case 5:
            retype(field(w, "Text1", 6), QStringLiteral("a=20 b=22"));
            sent = true;
            acc::clickButton(&w, acc::tr("envoyer", "send"));
            return;
        default:
            if (told.isEmpty()) {
                QTest::qWait(100);
                return;
            }
            acc::clickButton(&w, acc::tr("fermer", "close"));
            return;
        }
    });
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    EXPECT_EQ(peer.requestcount(), 0);
    EXPECT_TRUE(told.simplified().contains(acc::tr("séparés par : ';'", "separated by : ';'")))
        << told.toStdString();
    EXPECT_TRUE(road.faults.isEmpty()) << road.faults.join(QLatin1Char('\n')).toStdString();
}

// Values below the top level of the answer, as spyne writes an array of
// points: one line a point in the list and the box, its two values set
// apart by a blank. Every window on the way reads whole and apart.
TEST(WebTexts, NestedValuesReadApartOneLineAChild) {
    Peer peer;
    ASSERT_GT(peer.port, 0);
    Sent r;
    sendonce(r, peer.url("/Nested.asmx"), "Points", "tag=a;", "points");
    const std::string all = r.road.transcript.join(QStringLiteral("\n----\n")).toStdString();
    EXPECT_EQ(r.items,
              QStringList({QStringLiteral("Point = 1.0 0.327195"), QStringLiteral("Point = 2.0 -1.5")}))
        << all;
    EXPECT_EQ(r.answer.split(QLatin1Char('\n')),
              QStringList({QStringLiteral("Point = 1.0 0.327195"), QStringLiteral("Point = 2.0 -1.5")}));
    EXPECT_TRUE(r.road.faults.isEmpty()) << r.road.faults.join(QLatin1Char('\n')).toStdString();
}

// An answer the peer cuts at half the length it announced: the access
// failed, and the box says how much of the answer came, in the run's
// language.
TEST(WebTexts, AnAnswerCutShortSaysHowMuchCame) {
    Peer peer;
    ASSERT_GT(peer.port, 0);
    Sent r;
    sendonce(r, peer.url("/Cut.asmx"), "Echo", "text=half of it;", "cut");
    const QString box = r.afterbox.simplified();
    EXPECT_TRUE(has(box, "L'accès au service a échoué", "Access to the service has failed"))
        << box.toStdString();
    const QRegularExpression cause(
        acc::tr("réponse coupée: (\\d+) sur (\\d+) octets", "answer cut: (\\d+) of (\\d+) bytes"));
    const QRegularExpressionMatch m = cause.match(box);
    ASSERT_TRUE(m.hasMatch()) << box.toStdString();
    EXPECT_EQ(m.captured(1).toInt(), m.captured(2).toInt() / 2);
    EXPECT_TRUE(r.items.isEmpty());
    EXPECT_TRUE(r.road.faults.isEmpty()) << r.road.faults.join(QLatin1Char('\n')).toStdString();
}

// One text of 8 MB: the window shows its beginning (the read-out and the
// list as much as they hold, the box its first 4096 characters), the
// clipboard holds it whole, and what is shown reads whole and apart.
TEST(WebTexts, ALongAnswerIsShownAsFarAsItIsReadAndCopiedWhole) {
    qputenv("BIG_BYTES", "8000000");
    Peer peer;
    qunsetenv("BIG_BYTES");
    ASSERT_GT(peer.port, 0);
    Sent r;
    sendonce(r, peer.url("/Big.asmx"), "Echo", "text=x;", "long");
    const std::string all = r.road.transcript.join(QStringLiteral("\n----\n")).left(4000).toStdString();
    ASSERT_EQ(r.items.size(), 1) << all;
    EXPECT_TRUE(r.items[0].startsWith(QStringLiteral("EchoResult = xxxx"))) << all;
    EXPECT_TRUE(r.items[0].endsWith(QChar(0x2026)));
    EXPECT_TRUE(r.readout.startsWith(QStringLiteral("xxxx")));
    EXPECT_EQ(r.answer, QString(4096, QLatin1Char('x')) + QChar(0x2026));
    const QString clip = QApplication::clipboard()->text();
    EXPECT_GT(clip.size(), 7900000);
    EXPECT_EQ(clip.count(QLatin1Char('x')), clip.size());
    EXPECT_TRUE(r.road.faults.isEmpty()) << r.road.faults.join(QLatin1Char('\n')).toStdString();
}

// The demonstration services offered by "demo": the query's title and
// prompt speak the run's language from the first line to the last, the
// chosen row's address goes into the address line, and the hint follows.
TEST(WebTexts, TheDemonstrationQueryIsWholeInTheRunsLanguage) {
    QString title, prompt, address, hint;
    bool asked = false;
    Road road;
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, webmenu);
    road.converse(
        s, 20,
        [&](QWidget& w, const QString& t) {
            if (w.objectName() == QLatin1String("Tform18")) {
                title = w.windowTitle();
                if (auto* m = w.findChild<QPlainTextEdit*>(QStringLiteral("Memo1")))
                    prompt = m->toPlainText();
                savepicture(w, "demo");
                acc::clickButton(&w, QStringLiteral("ok")); // row 1, the default
                return;
            }
            if (w.objectName() != QLatin1String("feuille12")) {
                if (asked && hint.isEmpty()) hint = t;
                elsewhere(w, t);
                return;
            }
            if (!asked) {
                asked = true;
                acc::clickButton(&w, QStringLiteral("demo"));
                return;
            }
            if (QLineEdit* a = field(w, "Text2")) address = a->text();
            acc::clickButton(&w, acc::tr("fermer", "close"));
        },
        [&]() -> QWidget* {
            // Once "demo" is pressed the query comes before the window is read
            // again, and the window is read once the chosen address is in its
            // line, however slowly either comes.
            QWidget* w = waiting();
            if (w && asked && w->objectName() == QLatin1String("feuille12")) {
                if (title.isEmpty()) return nullptr;
                if (QLineEdit* a = field(*w, "Text2"); a && a->text().isEmpty()) return nullptr;
            }
            return w;
        });
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    EXPECT_EQ(title, acc::tr("Zelm-Curvano Services soap de démonstration",
                             "Zelm-Curvano Demonstration soap services"));
    const QStringList lines = prompt.split(QRegularExpression(QStringLiteral("\r?\n")));
    ASSERT_GE(lines.size(), 20) << prompt.toStdString();
    EXPECT_EQ(lines.first(), acc::tr("services soap disponibles :", "soap services available :"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral(" 1 : http://"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].endsWith(acc::tr(" : arithmétique simple", " : simple arithmetic")))
        << lines[2].toStdString();
    EXPECT_EQ(lines.last(),
              acc::tr("Veuillez sélectionner le numéro svp (1 à 18)", "Please select the number (1 to 18)"));
    // Nothing of the other language.
    EXPECT_FALSE(prompt.contains(acc::tr("available", "Veuillez"))) << prompt.toStdString();
    EXPECT_FALSE(prompt.contains(acc::tr("simple arithmetic", "arithmétique"))) << prompt.toStdString();
    EXPECT_TRUE(address.endsWith(QStringLiteral("/calculator.asmx"))) << address.toStdString();
    EXPECT_TRUE(has(hint, "Appuyer sur le bouton connect", "Click on the connect command"))
        << hint.toStdString();
}
