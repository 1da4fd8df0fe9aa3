// The market-data commands "progrealtime" and "progcurrencies" against the
// provider's stand-in (marketpeer.py) over https: the dialogue step by step,
// the answers table, the identification file, the header the stand-in
// checks, the currency list and the failures the user sees.
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/maintenance/addstate.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/testsupport/xybuilder.h"
#include "zelmcurvano/webservice/market.h"
#include "zelmcurvano/webservice/progsoap.h"
#include "zelmcurvano/webservice/state.h"
#include "zelmcurvano/webservice/uidfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace webservice;
using Boxes = rt::Script<rt::MessageRequest, int16_t>;
using Console = rt::Script<rt::ConsoleRequest, rt::ConsoleReply>;
using Files = rt::Script<rt::FileRequest, rt::FileReply>;
using Prompts = rt::Script<rt::PromptRequest, rt::PromptReply>;

namespace {

// The peer's run folder, shared with it on disk: it supplies the port numbers and the certificate,
// and collects one XML file per request received, which is how the tests see what was really sent.
const QString kRun = QStringLiteral(ZELM_SOAPPEER_RUN);
// The namespace is fixed here and handed to the program as a setting; the first test then looks
// for the same text in the header sent, so a change must be made in both places.
const QString kNs = QStringLiteral("https://provider.test/services/");
// Holds the five characters XML escapes (ampersand, both angle brackets, apostrophe and double
// quote), so a header built without escaping would be malformed or carry another password.
const QString kPassword = QStringLiteral("s&<e>'c\"t"); // what the stand-in accepts

// The ports file is one line of numbers parted by spaces: place 0 is plain http, place 1 https. An
// absent file, a place beyond the list and text that is no number all give 0, which SetUp takes to
// mean that no peer is running.
int port(int which) {
    QFile f(kRun + QStringLiteral("/ports"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return QString::fromLatin1(f.readAll()).split(QLatin1Char(' ')).value(which).trimmed().toInt();
}
// Sorted by file name, so the last entry is the newest as long as the names rise with arrival.
// Nothing here empties the folder between tests; that is why the tests compare the count before
// and after a command instead of expecting a fixed number.
QStringList requests() {
    return QDir(kRun + QStringLiteral("/requests"))
        .entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
}
// Needs at least one recorded request, since last() on an empty list is not allowed; call it after
// the count has been seen to grow.
QString lastrequestpath() {
    return kRun + QStringLiteral("/requests/") + requests().last();
}
// Writes into the ini file of the user's configuration folder, under the webservice group. The
// store is local, so its destructor puts the value on disk before the command under test runs.
// Values outlive the test that wrote them.
void setsetting(const QString& key, const QString& value) {
    QSettings store(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                        QStringLiteral("/Quorvane.ini"),
                    QSettings::IniFormat);
    store.setValue(QStringLiteral("webservice/") + key, value);
}
// Gives the tool's exit code, which is 0 for a well-formed document when called with --noout.
// Standard output is kept only if the caller passes a buffer, as the XPath query does.
int xmllint(const QStringList& args, QByteArray* out = nullptr) {
    QProcess p;
    p.start(QStringLiteral("xmllint"), args);
    p.waitForFinished(20000);
    if (out) *out = p.readAllStandardOutput();
    return p.exitCode();
}
using core::msg;
// The first 25 characters in the current language are enough to recognise a question, and they
// leave out whatever the program fills in further along the text. Where the inserted cause
// matters, the tests match the whole msg() plus that cause instead.
QString head(int n) {
    return msg(n).left(25);
}
rt::PromptReply typed(const QString& t) {
    return rt::PromptReply::answer(t);
}
rt::ConsoleReply said(const char* t) {
    return rt::ConsoleReply::answer(QString::fromLatin1(t));
}

// Runs the commands against the live peer with the user's side scripted. Console, file chooser,
// input windows and message boxes each have a script of their own, so the order is checked within
// one kind of question; a script lists the answers in the order the command asks for them.
class MarketPeer : public ::testing::Test {
  protected:
    // The state is cleared first, then the settings are written again in full, because several
    // tests change the certificate file, the timeout or the service address and the ini file would
    // carry that into the next test. The port must be known before url() is used.
    void SetUp() override {
        testsupport::freshstate();
        maintenance::addstate().dateformatanswer.clear();
        messages::installWindowProvider();
        installhooks();
        https = port(1);
        ASSERT_GT(https, 0) << "the loopback service is not running (CTest fixture soappeer)";
        setsetting(QStringLiteral("cafile"), kRun + QStringLiteral("/peer.pem"));
        setsetting(QStringLiteral("timeout"), QStringLiteral("10000"));
        setsetting(QStringLiteral("quotewsdl"), url("/xRealTime.asmx?WSDL"));
        setsetting(QStringLiteral("currencywsdl"), url("/xcurrencies.asmx?WSDL"));
        setsetting(QStringLiteral("headerns"), kNs);
        setsetting(QStringLiteral("providerdomain"), QStringLiteral("provider.test"));
        // With no list on disk the first currency command has to fetch it. Tests that want the
        // cached list write the file themselves after this point.
        QFile::remove(currencylistpath());
        core::state().modid = QStringLiteral("soaphard");
    }
    // A command that ends early may leave numbered files open; closing them gives the next test a
    // fresh numbering, on which the check that FreeFile() returns 1 depends.
    void TearDown() override {
        rt::fileCloseAll();
        messages::resetWindows();
    }
    // Uses the https port read by SetUp, so it is of no use before that. The path goes in as it
    // stands, query included.
    QString url(const char* path) const {
        return QStringLiteral("https://127.0.0.1:%1%2").arg(https).arg(QLatin1String(path));
    }
    // An identification file as an earlier run (or release) left it.
    QString uidfile(const QString& kind, const QString& a, const QString& b = QString()) {
        // The record starts as zero bytes at its full length, so a field that is not set stays
        // zero and can be told from one filled with blanks. Kind SY carries a symbol, any other
        // kind a pair of currency codes.
        QByteArray rec(uidRecLen, '\0');
        uidset(rec, uid::user, QStringLiteral("trader"));
        // Deliberately not the password the peer accepts: a command that took it from the file
        // would get an error answer instead of a quote.
        uidset(rec, uid::password, QStringLiteral("oldpass"));
        uidset(rec, uid::kind, kind);
        if (kind == QLatin1String("SY")) {
            uidset(rec, uid::symbol, a);
        } else {
            uidset(rec, uid::fromcode, a);
            uidset(rec, uid::tocode, b);
        }
        // Named after the kind inside the test's own folder, so a second call with the same kind
        // replaces the first file.
        const QString path = dir.filePath(kind + QStringLiteral(".uid"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(rec);
        return path;
    }
    // Both commands open with the same two console questions: the first is answered empty, the
    // second says whether to reuse an identification file. After "y" the test must also script the
    // file chooser; after "n" the user name is asked in an input window.
    static void intro(Console& c, const char* reuse) {
        c.expect(QString(), said(""));
        c.expect(QString(), said(reuse));
    }
    QTemporaryDir dir;
    int https = 0;
};

// The full dialogue without a stored file: user and password once, then one symbol per round while
// box 1217 is answered Yes. Yes, Yes, No therefore makes three rounds and three requests. The last
// two boxes decline to save the identification and to add the quotes to a data set.
TEST_F(MarketPeer, ThreeQuotesFillThreeRequestsAndTheStandInAcceptsTheHeader) {
    Console c(rt::consoleSeam());
    intro(c, "n");
    Prompts p(rt::promptSeam(), {{head(1210), typed(QStringLiteral("trader"))},
                                 {head(1211), typed(kPassword)},
                                 {head(1213), typed(QStringLiteral("IBM"))},
                                 {head(1213), typed(QStringLiteral("MSFT"))},
                                 {head(1213), typed(QStringLiteral("FIVE"))}});
    Boxes b(rt::messageSeam(), {{head(1217), rt::btnYes},
                                {head(1217), rt::btnYes},
                                {head(1217), rt::btnNo},
                                {msg(1241), rt::btnNo},
                                {head(1246), rt::btnNo}});
    const int before = requests().size();
    callrealtime();
    EXPECT_EQ(requests().size(), before + 3);
    EXPECT_TRUE(
        c.requests().front().text.contains(QStringLiteral("supplier provider.test to use this service")));
    // Prompts 0 and 1 are the user and the password, 2 to 4 the symbols. The second and third
    // symbol windows open empty: without a stored record the symbol just typed is not offered
    // again.
    for (size_t i = 3; i < 5; ++i) EXPECT_TRUE(p.requests()[i].defaultText.isEmpty());

    const auto& t = maintenance::addstate().soapanswers;
    // Row 0 stays blank and the answers start at row 1, so three quotes make four rows.
    ASSERT_EQ(t.size(), 4u);
    for (const auto& item : t[0]) EXPECT_TRUE(item.isEmpty());
    EXPECT_EQ(t[1][0], "Outcome = Success");
    EXPECT_EQ(t[1][11], "Last = 30.50");
    EXPECT_EQ(t[2][4], "Symbol = MSFT");
    // A row takes 21 items, at places 0 to 20, and this is the last of them.
    EXPECT_EQ(t[1][20], "Exchange = NYSE");
    EXPECT_TRUE(t[1][21].isEmpty()); // the answer's 22nd item is not taken
    EXPECT_EQ(t[3][4], "Symbol = FIVE");
    // The third answer has only five items, at places 0 to 4; the rest of its row must be empty
    // and not hold items of an earlier quote.
    EXPECT_TRUE(t[3][5].isEmpty());
    // The last listing holds the three answers, five lines for the short one.
    const QString listing = b.requests()[2].text;
    // Box 2 is the third 1217 question, shown after the last answer. Each item begins with a line
    // break, which gives 21 + 21 + 5 = 47, and the text holds one more, 48 in all. Blank places of
    // the short row must add none.
    EXPECT_EQ(listing.count(QStringLiteral("\r\nOutcome = Success")), 3);
    EXPECT_EQ(listing.count(QStringLiteral("\r\n")), 21 + 21 + 5 + 1);
    EXPECT_EQ(b.requests()[2].title, "information");

    // The request as sent: well formed, the header with the values escaped.
    const QString req = lastrequestpath();
    // Checked first, because the XPath query further down can only read a well-formed document.
    ASSERT_EQ(xmllint({QStringLiteral("--noout"), req}), 0);
    QByteArray raw;
    QFile f(req);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    raw = f.readAll();
    EXPECT_TRUE(raw.contains("<Header xmlns='https://provider.test/services/' > <Username>trader</Username>"
                             "<Password>s&amp;&lt;e&gt;&apos;c&quot;t</Password><Varivu></Varivu></Header>"))
        << raw.toStdString();
    QByteArray pw;
    // The raw bytes above prove how the password was escaped; this proves that a parser gets the
    // typed text back. local-name() is needed since the header has a default namespace, and the
    // result is trimmed of the newline that xmllint adds.
    xmllint({QStringLiteral("--xpath"), QStringLiteral("string(//*[local-name()='Password'])"), req}, &pw);
    EXPECT_EQ(QString::fromUtf8(pw).trimmed(), kPassword);
    EXPECT_TRUE(raw.contains(">INET<") && raw.contains(">false<"));
}

// With a quote record the user window does not appear and the stored symbol becomes the default.
// Box 1241 is not in the script either, whereas a rate record brings it up in the next test.
TEST_F(MarketPeer, AQuoteRecordIsReusedAndTheSameValuesAskNothingMore) {
    const QString path = uidfile(QStringLiteral("SY"), QStringLiteral("IBM"));
    Console c(rt::consoleSeam());
    intro(c, "y");
    Files files(rt::fileSeam(), {{QString(), rt::FileReply::choose(path)}});
    // The user comes from the file; the old password there is never used.
    Prompts p(rt::promptSeam(), {{head(1211), typed(kPassword)},
                                 {head(1213), typed(QStringLiteral("IBM"))},
                                 {head(1213), typed(QStringLiteral("MSFT"))}});
    Boxes b(rt::messageSeam(), {{head(1217), rt::btnYes}, {head(1217), rt::btnNo}, {head(1246), rt::btnNo}});
    callrealtime();
    // Prompt 0 is the password here, so the symbol windows are 1 and 2, one place lower than they
    // would be with the user asked.
    EXPECT_EQ(p.requests()[1].defaultText, "IBM");
    EXPECT_EQ(p.requests()[2].defaultText, "IBM"); // the stored symbol, not the last one typed
    EXPECT_EQ(maintenance::addstate().soapanswers.at(2)[4], "Symbol = MSFT");
    EXPECT_EQ(maintenance::addstate().soapanswers.at(1)[0],
              "Outcome = Success"); // the stand-in took the typed password
}

// A record of the other kind still supplies the user, but its currency codes must not be offered
// as a symbol. Yes to box 1241 then rewrites the chosen file as a quote record.
TEST_F(MarketPeer, ARateRecordGivesTheUserButNoSymbol) {
    const QString path = uidfile(QStringLiteral("DV"), QStringLiteral("USD"), QStringLiteral("EUR"));
    Console c(rt::consoleSeam());
    intro(c, "y");
    Files files(rt::fileSeam(), {{QString(), rt::FileReply::choose(path)}});
    Prompts p(rt::promptSeam(), {{head(1211), typed(kPassword)}, {head(1213), typed(QStringLiteral("IBM"))}});
    Boxes b(rt::messageSeam(), {{head(1217), rt::btnNo}, {msg(1241), rt::btnYes}, {head(1246), rt::btnNo}});
    callrealtime();
    EXPECT_TRUE(p.requests()[1].defaultText.isEmpty());
    // The update keeps the file's places, writes the quote layout.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray rec = f.readAll();
    // The kind sits at bytes 70 and 71, behind blanks, and has changed from DV to SY. The symbol
    // follows at byte 72 in a field of 30, padded with blanks, so nothing of the old currency
    // codes is left there.
    EXPECT_EQ(rec.mid(50, 22), QByteArray(20, ' ') + "SY");
    EXPECT_EQ(rec.mid(72, 30), QByteArray("IBM").leftJustified(30, ' '));
}

// Yes after the first error goes back to the symbol window only; user and password are not asked
// again. No after the second one ends the command with the abort flag set to "O". Both boxes must
// carry the cause given by the peer's answer.
TEST_F(MarketPeer, ErrorAnswersShowTheCauseAndYesAsksTheSymbolAgain) {
    Console c(rt::consoleSeam());
    intro(c, "n");
    Prompts p(rt::promptSeam(), {{head(1210), typed(QStringLiteral("trader"))},
                                 {head(1211), typed(kPassword)},
                                 {head(1213), typed(QStringLiteral("BAD"))},
                                 {head(1213), typed(QStringLiteral("LOUD"))}});
    Boxes b(rt::messageSeam(), {{msg(1244) + QStringLiteral("Symbol not found: "), rt::btnYes},
                                {msg(1244) + QStringLiteral("Delisted "), rt::btnNo}});
    callrealtime();
    EXPECT_EQ(b.requests()[0].title, msg(98));
    EXPECT_TRUE(b.requests()[0].text.startsWith(msg(1243) + QStringLiteral("\r\n")));
    EXPECT_EQ(core::state().abortflag, "O");
}

// An answer that has neither a result nor an error is reported once, with OK as the way out, and
// the symbol is not asked again.
TEST_F(MarketPeer, AnAnswerWithoutResultEndsWith1201) {
    Console c(rt::consoleSeam());
    intro(c, "n");
    Prompts p(rt::promptSeam(), {{head(1210), typed(QStringLiteral("trader"))},
                                 {head(1211), typed(kPassword)},
                                 {head(1213), typed(QStringLiteral("NONE"))}});
    Boxes b(rt::messageSeam(), {{head(1201), rt::btnOK}});
    callrealtime();
    EXPECT_EQ(b.requests()[0].title, "information");
}

// A wrong password refused by the list request asks whether to try again,
// Yes or No: No ends the command; Yes asks the identification again, and
// with the right one the command goes on to the codes.
TEST_F(MarketPeer, AnErrorAnswerToTheListRequestAsksYesOrNo) {
    {
        // The inner block ends the first run's scripts before the second run sets its own on the
        // same seams.
        Console c(rt::consoleSeam());
        intro(c, "n");
        Prompts p(rt::promptSeam(), {{head(1210), typed(QStringLiteral("trader"))},
                                     {head(1211), typed(QStringLiteral("wrong"))}});
        Boxes b(rt::messageSeam(),
                {{msg(1244) + QStringLiteral("Invalid user or password: Registration"), rt::btnNo}});
        const int before = requests().size();
        callcurrencies();
        EXPECT_EQ(requests().size(), before + 1);
        EXPECT_EQ(b.requests()[0].style, core::decodestyle(36)); // Yes and No, the question icon
        EXPECT_EQ(b.requests()[0].title, msg(98));
        EXPECT_EQ(core::state().abortflag, "O");
        // A refused list must leave no file behind, otherwise the next run would take it for the
        // cached list and never ask the peer.
        EXPECT_FALSE(QFile::exists(currencylistpath()));
    }
    // The first run left "O" here; the second has to start without it, as a newly given command.
    core::state().abortflag.clear();
    Console c(rt::consoleSeam());
    intro(c, "n");
    // Unlike an error on a quote, Yes here goes back to the user name as well as the password.
    // Closing the codes window is just the shortest way to end once the list has been accepted.
    Prompts p(rt::promptSeam(), {{head(1210), typed(QStringLiteral("trader"))},
                                 {head(1211), typed(QStringLiteral("wrong"))},
                                 {head(1210), typed(QStringLiteral("trader"))},
                                 {head(1211), typed(kPassword)},
                                 {head(1313), rt::PromptReply::close()}});
    Boxes b(rt::messageSeam(), {{msg(1244) + QStringLiteral("Invalid user or password"), rt::btnYes}});
    const int before = requests().size();
    callcurrencies();
    EXPECT_EQ(requests().size(), before + 2); // the refused list, then the list
    EXPECT_TRUE(QFile::exists(currencylistpath()));
}

// Closing a window is not the same as leaving it empty: no box is scripted, because the command
// ends without asking whether to try again. The unchanged request count shows that nothing had
// been sent by then.
TEST_F(MarketPeer, ClosingAnInputWindowEndsTheCommandAtOnce) {
    Console c(rt::consoleSeam());
    intro(c, "n");
    Prompts p(rt::promptSeam(),
              {{head(1210), typed(QStringLiteral("trader"))}, {head(1211), rt::PromptReply::close()}});
    const int16_t count = core::state().cmdcount;
    const int before = requests().size();
    callrealtime();
    EXPECT_EQ(requests().size(), before);
    EXPECT_EQ(core::state().cmdcount, count); // no finmodule
}

// An empty user or password brings up box 9 and an empty symbol box 1317. Yes opens the same
// window again; No, tried here on the password, ends the command before any request is made.
TEST_F(MarketPeer, EmptyEntriesAskAgainOrEnd) {
    {
        Console c(rt::consoleSeam());
        intro(c, "n");
        Prompts p(rt::promptSeam(), {{head(1210), typed(QString())},
                                     {head(1210), typed(QStringLiteral("trader"))},
                                     {head(1211), typed(QString())}});
        Boxes b(rt::messageSeam(), {{head(9), rt::btnYes}, {head(9), rt::btnNo}});
        const int before = requests().size();
        callrealtime();
        EXPECT_EQ(requests().size(), before);
    }
    {
        Console c(rt::consoleSeam());
        intro(c, "n");
        Prompts p(rt::promptSeam(), {{head(1210), typed(QStringLiteral("trader"))},
                                     {head(1211), typed(kPassword)},
                                     {head(1213), typed(QString())},
                                     {head(1213), typed(QStringLiteral("IBM"))}});
        Boxes b(rt::messageSeam(), {{head(1317), rt::btnYes},
                                    {head(1217), rt::btnNo},
                                    {msg(1241), rt::btnNo},
                                    {head(1246), rt::btnNo}});
        callrealtime();
        // The empty entry used up no row: the symbol given on the second try is in row 1, the
        // first one for answers.
        EXPECT_EQ(maintenance::addstate().soapanswers.at(1)[4], "Symbol = IBM");
    }
}

// Cancelling the chooser and declining the box that follows ends the command before the
// identification, so no input window is scripted.
TEST_F(MarketPeer, GivingUpTheReuseChooserLeavesNothingOpenAndEndsWith113) {
    Console c(rt::consoleSeam());
    intro(c, "y");
    Files files(rt::fileSeam(), {{QString(), rt::FileReply::cancel()}});
    Boxes b(rt::messageSeam(), {{QStringLiteral("Cancel was selected"), rt::btnNo}, {head(113), rt::btnOK}});
    const int before = requests().size();
    callcurrencies();
    EXPECT_EQ(requests().size(), before);
    // 1 is the first file number, so getting it back means that the command holds no numbered file
    // open.
    EXPECT_EQ(rt::FreeFile(), 1);
}

// Four ways for a quote to fail, each with its closing message and no request recorded by the
// peer. The first two, a plain http address and a refused connection, end with 1214; the other two
// with the general message 113.
TEST_F(MarketPeer, FailuresEndWithTheirMessageAndNothingGoesOutInClear) {
    struct Case {
        const char* name;
        QString wsdl, cafile;
        int message;
    };
    // Listening on port 0 lets the system pick a free port; once the server is closed nobody
    // answers there, so connecting to it is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const int gone = closed.serverPort();
    closed.close();
    const Case cases[] = {
        {"plain http", QStringLiteral("http://127.0.0.1:%1/xRealTime.asmx?WSDL").arg(port(0)), QString(),
         1214},
        {"refused", QStringLiteral("https://127.0.0.1:%1/xRealTime.asmx?WSDL").arg(gone), QString(), 1214},
        {"server error without fault", url("/files/quote404.wsdl"), QString(), 113},
        {"certificate not trusted", url("/xRealTime.asmx?WSDL"), QStringLiteral("-"), 113},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const bool plain = k.wsdl.startsWith(QLatin1String("http:"));
        setsetting(QStringLiteral("quotewsdl"), k.wsdl);
        // The cafile field is only a mark: when it is not empty the setting is blanked, and the
        // peer's certificate then has no authority to vouch for it. The mark itself is never
        // written.
        if (!k.cafile.isEmpty()) setsetting(QStringLiteral("cafile"), QString());
        Console c(rt::consoleSeam());
        intro(c, "n");
        Prompts p(rt::promptSeam());
        p.expect(head(1210), typed(QStringLiteral("trader")));
        p.expect(head(1211), typed(kPassword));
        // The http address is turned down after the password and before the symbol, so scripting a
        // symbol window for it would leave an answer unused.
        if (!plain) p.expect(head(1213), typed(QStringLiteral("IBM"))); // plain http ends before
        Boxes b(rt::messageSeam(), {{head(k.message), rt::btnOK}});
        const int before = requests().size();
        callrealtime();
        EXPECT_EQ(requests().size(), before);
        // SetUp runs once for the test, not once per case, so the certificate has to be put back
        // before the next turn of the loop.
        setsetting(QStringLiteral("cafile"), kRun + QStringLiteral("/peer.pem"));
    }
}

// The system completes the TCP connection for a listening server, so the wait is for a TLS reply
// that never comes. Only the timeout setting can end it.
TEST_F(MarketPeer, AHostThatNeverAnswersEndsWith1214InBoundedTime) {
    QTcpServer silent; // accepts the connection and says nothing
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    setsetting(QStringLiteral("timeout"), QStringLiteral("1500"));
    setsetting(QStringLiteral("quotewsdl"),
               QStringLiteral("https://127.0.0.1:%1/x.asmx?WSDL").arg(silent.serverPort()));
    Console c(rt::consoleSeam());
    intro(c, "n");
    Prompts p(rt::promptSeam(), {{head(1210), typed(QStringLiteral("trader"))},
                                 {head(1211), typed(kPassword)},
                                 {head(1213), typed(QStringLiteral("IBM"))}});
    Boxes b(rt::messageSeam(), {{head(1214), rt::btnOK}});
    QElapsedTimer t;
    t.start();
    callrealtime();
    // The limit is four times the 1500 ms set above, yet below the 10000 ms from SetUp, so the
    // test also fails if the command ignores the setting.
    EXPECT_LT(t.elapsed(), 6000);
    EXPECT_EQ(b.requests()[0].title, "information");
}

// The currency list is fetched before the first codes window and kept for the second rate. The
// codes may be in small letters, but the words from and to must be: "FROM gbp TO jpy" brings box
// 1314, and the same codes after a small "from" and "to" go through.
TEST_F(MarketPeer, RatesFetchTheListOnceAndSplitTheCodes) {
    Console c(rt::consoleSeam());
    intro(c, "n");
    const QString tmpl = QStringLiteral("from     to     ");
    Prompts p(rt::promptSeam(), {{head(1210), typed(QStringLiteral("trader"))},
                                 {head(1211), typed(kPassword)},
                                 {head(1313), typed(QStringLiteral("from usd to eur"))},
                                 {head(1313), typed(QStringLiteral("FROM gbp TO jpy"))},
                                 {head(1313), typed(QStringLiteral("from gbp to jpy"))}});
    Boxes b(rt::messageSeam(), {{head(1217), rt::btnYes},
                                {head(1314), rt::btnRetry},
                                {head(1217), rt::btnNo},
                                {msg(1245), rt::btnNo},
                                {head(1246), rt::btnNo}});
    const int before = requests().size();
    callcurrencies();
    EXPECT_EQ(requests().size(), before + 3); // the list, then two rates
    // Prompt 4 follows the answer that could not be split. It shows the blank template again, not
    // what the user had typed.
    EXPECT_EQ(p.requests()[2].defaultText, tmpl);
    EXPECT_EQ(p.requests()[4].defaultText, tmpl);
    EXPECT_EQ(b.requests()[1].title, msg(97));
    const auto& t = maintenance::addstate().soapanswers;
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[1][4], "From = USD");
    EXPECT_EQ(t[1][6], "Rate = 0.8000");
    EXPECT_EQ(t[2][5], "To = JPY");
    QFile list(currencylistpath());
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QByteArray text = list.readAll();
    // In the list a three-letter code runs straight into its name and a blank parts the entries:
    // USD with US Dollar, then EUR with Euro.
    EXPECT_TRUE(text.startsWith("USDUS Dollar EUREuro")) << text.toStdString();
    EXPECT_TRUE(text.endsWith(" ZZZ\r\n"));
    // DEM is set apart as obsolete while the list is read; the code starts at the third character
    // of the entry. The next test shows that choosing such a code is refused.
    EXPECT_EQ(state().market.curobsolete[1].mid(2, 3), "DEM");
}

// A list on disk replaces the list request, and the codes are checked against it before anything
// is sent. An obsolete code gets box 1318; a second code left out and a code not in the list both
// get 1319. OK asks again, Cancel ends, so three bad answers send nothing.
TEST_F(MarketPeer, TheCachedListSendsNoListRequestAndChecksTheCodes) {
    {
        // Declared in a block of its own so that the file is flushed and closed before the command
        // reads it.
        QFile list(currencylistpath());
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("USDUS Dollar EUREuro DEMGerman Mark, please use EUR GBPBritish Pound ZZZZ\r\n");
    }
    const QString path = uidfile(QStringLiteral("DV"), QStringLiteral("USD"), QStringLiteral("EUR"));
    Console c(rt::consoleSeam());
    intro(c, "y");
    Files files(rt::fileSeam(), {{QString(), rt::FileReply::choose(path)}});
    Prompts p(rt::promptSeam(), {{head(1211), typed(kPassword)},
                                 {head(1313), typed(QStringLiteral("from dem to usd"))},
                                 {head(1313), typed(QStringLiteral("from usd to"))},
                                 {head(1313), typed(QStringLiteral("from xxx to usd"))}});
    Boxes b(rt::messageSeam(),
            {{head(1318), rt::btnOK}, {head(1319), rt::btnOK}, {head(1319), rt::btnCancel}});
    const int before = requests().size();
    callcurrencies();
    EXPECT_EQ(requests().size(), before);
    // The codes of the rate record fill the template that is otherwise blank.
    EXPECT_EQ(p.requests()[1].defaultText, "from USD to EUR");
    EXPECT_EQ(b.requests()[0].title, msg(98));
    EXPECT_EQ(core::state().abortflag, "O");
}

// The four answers fail in different ways: capital keywords, the two parts in reverse order, no
// keywords, and no codes at all. Retry may be chosen again and again; only Cancel ends the
// command.
TEST_F(MarketPeer, ThreeRetriesOfAnUnsplitAnswerAskTheTemplateEachTime) {
    {
        QFile list(currencylistpath());
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("USDUS Dollar EUREuro ZZZZ\r\n");
    }
    const QString path = uidfile(QStringLiteral("SY"), QStringLiteral("IBM")); // a quote record: no codes
    Console c(rt::consoleSeam());
    intro(c, "y");
    Files files(rt::fileSeam(), {{QString(), rt::FileReply::choose(path)}});
    Prompts p(rt::promptSeam(), {{head(1211), typed(kPassword)},
                                 {head(1313), typed(QStringLiteral("FROM usd TO eur"))},
                                 {head(1313), typed(QStringLiteral("to eur from usd"))},
                                 {head(1313), typed(QStringLiteral("usd eur"))},
                                 {head(1313), typed(QStringLiteral("nothing"))}});
    Boxes b(rt::messageSeam(), {{head(1314), rt::btnRetry},
                                {head(1314), rt::btnRetry},
                                {head(1314), rt::btnRetry},
                                {head(1314), rt::btnCancel}});
    callcurrencies();
    // Starts at 1 because prompt 0 is the password.
    for (size_t i = 1; i < p.requests().size(); ++i)
        EXPECT_EQ(p.requests()[i].defaultText, QStringLiteral("from     to     "));
    EXPECT_EQ(core::state().abortflag, "O");
}

// The list is already on disk, so the rate request is the first to need a secure connection. With
// no certificate authority set it fails there, and the user sees the cause in words, where the
// quote command in the same situation shows 113.
TEST_F(MarketPeer, TlsFailureOfTheRateRequestShowsItsDescription) {
    {
        QFile list(currencylistpath());
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("USDUS Dollar EUREuro ZZZZ\r\n");
    }
    setsetting(QStringLiteral("cafile"), QString());
    Console c(rt::consoleSeam());
    intro(c, "n");
    Prompts p(rt::promptSeam(), {{head(1210), typed(QStringLiteral("trader"))},
                                 {head(1211), typed(kPassword)},
                                 {head(1313), typed(QStringLiteral("from usd to eur"))}});
    Boxes b(rt::messageSeam(), {{QStringLiteral("secure connection refused"), rt::btnOK}});
    callcurrencies();
    EXPECT_EQ(b.requests()[0].title, msg(98));
}

// Two quotes go through the whole addition to a data set, and the saved file is compared byte for
// byte with one built directly. The identification file does not exist beforehand: only its path
// is set, and the command creates it when the user agrees to keep the date format.
TEST_F(MarketPeer, YesToTheUpdateAddsTheQuotesToADataSetAndOffersToKeepTheDateFormat) {
    using namespace testsupport;
    XyLayout l = makelayout(1, 3);
    const QString set = writefile(dir.path(), QStringLiteral("quotes.xy"), buildxy(l));
    const QString uid = dir.filePath(QStringLiteral("me.uid"));
    core::state().uidpath = uid;                                    // chosen earlier in this run
    maintenance::addstate().dateformatanswer = QStringLiteral("4"); // left by an earlier addition
    Console c(rt::consoleSeam());
    intro(c, "n");
    c.expect(head(1218), said("2"));
    // Item 11 of an answer, the last price, is taken for both x and y, which is why the expected
    // curve has 30.5 and 40.5 in both lists.
    c.expect(head(1220), said("11:11"));
    c.expect(head(676), said("quotes"));
    Files files(rt::fileSeam(), {{QString(), rt::FileReply::choose(set)}});
    Prompts p(rt::promptSeam(), {{head(1210), typed(QStringLiteral("trader"))},
                                 {head(1211), typed(kPassword)},
                                 {head(1213), typed(QStringLiteral("IBM"))},
                                 {head(1213), typed(QStringLiteral("MSFT"))}});
    QStringList boxes;
    // A function instead of a script, because the addition asks boxes of its own whose order does
    // not matter here. Each box is answered by its text, and one that is not named gets OK.
    rt::messageSeam().set([&](const rt::MessageRequest& r) -> int16_t {
        // Recorded before the count below, so the first 1217 box finds one entry and gets Yes,
        // while the second finds two and gets No.
        boxes << r.text;
        for (int n : {1217}) // one further quote, then no more
            if (r.text.contains(head(n))) return boxes.filter(head(n)).size() == 1 ? rt::btnYes : rt::btnNo;
        for (int n : {23, 760, 1241}) // no question of the addition's own, no saving of the user yet
            if (r.text.contains(head(n))) return rt::btnNo;
        return r.text.contains(head(1246)) || r.text.contains(msg(1242)) || r.text.contains(head(755))
                   ? rt::btnYes
                   : rt::btnOK;
    });
    callrealtime();
    // The additions reach the file only with this save; closing the numbered files then lets the
    // test read the finished bytes.
    core::savedataset();
    rt::fileCloseAll();
    // The function refers to the local list of boxes, so it must be off the seam before the test
    // returns.
    rt::messageSeam().set({});
    XyCurve q;
    q.name = "quotes";
    q.x = {30.5, 40.5};
    q.y = {30.5, 40.5};
    l.curves.push_back(q);
    QByteArray want = buildxy(l);
    // The eleventh byte is expected as a capital letter after the addition; apart from that the
    // file must equal the built layout with the new curve at its end.
    want[10] = char(std::toupper(want[10]));
    const QByteArray got = readbytes(set);
    // Finds the first differing byte for the failure text only, which then shows 40 bytes of each
    // side from ten before it.
    int at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
    EXPECT_EQ(got, want) << "first difference at " << at << " of " << got.size() << "/" << want.size() << " "
                         << got.mid(at - 10, 40).toHex().toStdString() << " "
                         << want.mid(at - 10, 40).toHex().toStdString();
    // Then the date format of the addition goes to the identification file.
    ASSERT_TRUE(boxes.filter(msg(1242)).size() == 1) << boxes.join(QLatin1Char('\n')).toStdString();
    QFile f(uid);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray rec = f.readAll();
    // The fields add up to this length: 72 bytes up to the end of the kind, 30 for the symbol,
    // then two of 25, starting at 102 and 127.
    ASSERT_EQ(rec.size(), 152);
    EXPECT_EQ(rec.mid(70, 2), "SY");
    // The "4" set before the run has gone into the last field, padded with blanks.
    EXPECT_EQ(rec.mid(127, 25), QByteArray("4").leftJustified(25, ' '));
    // The buffer kept what mode 1 set though the user declined it; the places were never set.
    EXPECT_EQ(rec.left(72), QByteArray("trader").leftJustified(70, ' ') + "SY");
    // Zero bytes, not blanks, tell that this field was never written.
    EXPECT_EQ(rec.mid(102, 25), QByteArray(25, '\0'));
}

} // namespace
