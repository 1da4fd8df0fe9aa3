// The generic web-service call against our loopback SOAP service: the WSDL
// walk, the typed request as the service logs it (checked by xmllint against
// the WSDL's schema), the answers, https through a trusted CA file, and the
// failures the user sees.
#include "runtime/seams.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/maintenance/addstate.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/webservice/feuille12.h"
#include "zelmcurvano/webservice/soapcalls.h"
#include "zelmcurvano/webservice/state.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace webservice;
using Boxes = rt::Script<rt::MessageRequest, int16_t>;

namespace {

// Root of the running service's directory, baked in at build time. The macro has to expand to a
// string literal, as QStringLiteral accepts nothing else. The ports file, the request log, the
// schema and the certificate are all looked up below it.
const QString kRun = QStringLiteral(ZELM_SOAPPEER_RUN);

// Zero stands for a port that could not be read.
struct Ports {
    int http = 0, https = 0;
};
// Reads two numbers parted by one space, http first: "8080 8443\n" gives 8080 and 8443, the trim
// taking off the line end. value() yields an empty string for a missing word and toInt() turns
// that into 0, so an absent or short file needs no branch of its own.
Ports ports() {
    QFile f(kRun + QStringLiteral("/ports"));
    Ports p;
    if (f.open(QIODevice::ReadOnly)) {
        auto words = QString::fromLatin1(f.readAll()).split(QLatin1Char(' '));
        p.http = words.value(0).trimmed().toInt();
        p.https = words.value(1).trimmed().toInt();
    }
    return p;
}

// Sorted by name, so last() is the newest request only as long as the service names its files in
// order of arrival. The *.xml filter also leaves out the .Body and .Header files that checkvalid
// writes into the same directory, which would otherwise upset the counts.
QStringList requests() {
    return QDir(kRun + QStringLiteral("/requests"))
        .entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
}
QString requestpath(const QString& name) {
    return kRun + QStringLiteral("/requests/") + name;
}

// Runs xmllint; returns its exit code and standard output.
int xmllint(const QStringList& args, QByteArray* out = nullptr) {
    QProcess p;
    p.start(QStringLiteral("xmllint"), args);
    p.waitForFinished(20000);
    if (out) *out = p.readAllStandardOutput();
    return p.exitCode();
}

// The logged request: well formed, and its header and body entries valid
// against the WSDL's schema.
void checkvalid(const QString& path) {
    // Well-formedness comes first because the XPath query below takes a non-zero exit to mean that
    // the part is missing, and a broken file would give the same result. A failed ASSERT here
    // leaves checkvalid, not the test that called it.
    ASSERT_EQ(xmllint({QStringLiteral("--noout"), path}), 0) << path.toStdString();
    for (const char* part : {"Body", "Header"}) {
        QByteArray entry;
        // local-name() matches whatever prefix the envelope uses, so no namespace has to be
        // registered. The path ends in the children of Body or Header because those entries, not
        // the envelope, are what gets validated against the schema.
        QString xpath = QStringLiteral("/*[local-name()='Envelope']/*[local-name()='%1']/*").arg(part);
        if (xmllint({QStringLiteral("--xpath"), xpath, path}, &entry) != 0) continue; // no header
        // The entry is put beside its request, for instance x.xml.Body, since the schema check
        // runs on a file of its own.
        QString file = path + QStringLiteral(".") + QString::fromLatin1(part);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(entry);
        // Closing flushes QFile's buffer; without it xmllint could read a file that is still
        // empty.
        f.close();
        EXPECT_EQ(xmllint({QStringLiteral("--noout"), QStringLiteral("--schema"),
                           kRun + QStringLiteral("/schema.xsd"), file}),
                  0)
            << part << ": " << entry.toStdString();
    }
}

// Gives empty bytes when nothing is logged or the file cannot be opened, so a test that looks for
// text in it then fails instead of crashing.
QByteArray lastrequest() {
    QStringList all = requests();
    if (all.isEmpty()) return {};
    QFile f(requestpath(all.last()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes one key of the webservice group, so "timeout" becomes webservice/timeout. The QSettings
// object is local and writes its changes out when it is destroyed, so the value is in the ini file
// by the time the function returns.
void setsetting(const QString& key, const QString& value) {
    QSettings store(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                        QStringLiteral("/Quorvane.ini"),
                    QSettings::IniFormat);
    store.setValue(QStringLiteral("webservice/") + key, value);
}

// Shared ground for the tests: walk brings the global state to a mapped operation, then send makes
// one query with it. Tests that need to inspect the message boxes or expect a failure use walk and
// then call paramassign and soaprawcall themselves.
class SoapPeer : public ::testing::Test {
  protected:
    void SetUp() override {
        // The code under test keeps its data in state reached through free functions, which
        // outlives a single test, so it is renewed before anything else.
        testsupport::freshstate();
        p = ports();
        // A fatal failure in SetUp keeps the test body from running, so no test tries to connect
        // to port 0.
        ASSERT_GT(p.http, 0) << "the loopback service is not running (CTest fixture soappeer)";
        // Both settings live in a file and are changed by single tests, one naming a CA file and
        // one shortening the timeout to 500. Writing them here keeps those values from reaching
        // the next test.
        setsetting(QStringLiteral("cafile"), QString());
        setsetting(QStringLiteral("timeout"), QStringLiteral("10000"));
    }
    // Each arg() fills the lowest marker still left, so scheme, port and path must be given in
    // that order. The secure flag switches the scheme and the port together.
    QString url(const char* path, bool secure = false) const {
        return QStringLiteral("%1://127.0.0.1:%2%3")
            .arg(secure ? "https" : "http")
            .arg(secure ? p.https : p.http)
            .arg(QLatin1String(path));
    }
    State::Window12& win() { return state().w12; }
    // Connects, lists everything and maps the operation named.
    void walk(const QString& wsdl, const QString& operation) {
        // Each step works on what the one before found, so the order is fixed. Services and ports
        // are not picked here: walk suits only descriptions where listservices and listports make
        // the choice themselves, which the two assertions check.
        wsdlconnect(wsdl);
        listservices();
        ASSERT_TRUE(state().servicechosen);
        listports();
        ASSERT_TRUE(state().portchosen);
        listoperations();
        int16_t mode = 2;
        auto& ops = win().lists[3];
        // The index must be set between listoperations, which fills the list, and pickoperation,
        // which uses it. An unknown name gives -1, and the operationchosen check is there to catch
        // that.
        win().listindex[3] = ops.indexOf(operation);
        pickoperation(mode);
        ASSERT_TRUE(state().operationchosen);
        // The script has to exist before paramentry raises its box. It lives until walk returns,
        // which leaves the seam free for the script that send or the test sets up next.
        Boxes boxes(rt::messageSeam(), {{"replace", rt::btnOK}});
        paramentry();
        soapsteps();
    }
    // Sends with the parameters given and answers the further-query question.
    void send(const QString& params, int16_t another, std::initializer_list<Boxes::Step> before = {}) {
        // The text goes through the same field the user types in, and paramassign turns it into
        // values. If that reports an error, nothing is sent.
        win().text1[6] = params;
        paramassign();
        ASSERT_FALSE(state().paramerror);
        Boxes boxes(rt::messageSeam(), before);
        // The further-query question is added after the steps in before, so with {"clipboard", OK}
        // the script expects the clipboard box first and the question second.
        boxes.expect(QStringLiteral("query"), another);
        soaprawcall();
    }
    Ports p;
};

} // namespace

TEST_F(SoapPeer, AddWalksSendsTypedValuesAndReadsTheAnswer) {
    walk(url("/Service.asmx?WSDL"), QStringLiteral("Add"));
    EXPECT_EQ(win().text1[3], "Calc");
    EXPECT_EQ(win().text1[9], "Add");
    EXPECT_EQ(win().text1[6], "a; b");
    EXPECT_TRUE(win().commandusr[4]);
    // The log keeps the requests of earlier tests, so only the difference counts, not the total.
    int before = requests().size();
    send(QStringLiteral("a=2; b=40"), rt::btnYes, {{"clipboard", rt::btnOK}});
    ASSERT_EQ(requests().size(), before + 1);
    checkvalid(requestpath(requests().last()));
    QByteArray req = lastrequest();
    // The blank after the semicolon in "a=2; b=40" must not end up in the element's name or value.
    EXPECT_TRUE(req.contains("<SOAPSDK4:a>2</SOAPSDK4:a><SOAPSDK4:b>40</SOAPSDK4:b>")) << req.toStdString();
    EXPECT_FALSE(req.contains("Header"));
    EXPECT_EQ(win().label21, "42");
    EXPECT_EQ(win().label21back, 0xFF00);
    // Numbering starts at 1: the first answer is stored at 1 and querycount moves on to 2, the
    // number of the next query. The stored line keeps the element's name, while the label shows
    // the bare value.
    EXPECT_EQ(maintenance::addstate().soapanswers.at(1)[0], "AddResult = 42");
    EXPECT_EQ(state().querycount, 2);

    // The second query, answered No: the window offers the data set.
    const char* words[] = {"filexist", "filenew", "other"};
    // Expected check2 for the procname at the same position: 0 for filexist, 1 for filenew and 2
    // for the other word. Only that last one leaves check2 enabled and command7 off.
    const int16_t checks[] = {0, 1, 2};
    for (int i = 0; i < 3; ++i) {
        core::state().procname = words[i];
        // Answering No switches this button off, so it is switched on again in each pass;
        // otherwise the last check of the loop would pass on a leftover value.
        win().commandusr[4] = true;
        send(QStringLiteral("a=1;b=1"), rt::btnNo, {{"clipboard", rt::btnOK}});
        EXPECT_EQ(win().check2, checks[i]) << words[i];
        EXPECT_EQ(win().check2enabled, i == 2);
        EXPECT_EQ(win().command7, i != 2);
        EXPECT_TRUE(win().frame6);
        EXPECT_FALSE(win().commandusr[4]);
    }
    // One query before the loop and three inside it fill 1 to 4, so the size is one more than the
    // number of answers.
    EXPECT_EQ(maintenance::addstate().soapanswers.size(), 5u);
    EXPECT_EQ(maintenance::addstate().soapanswers.at(4)[0], "AddResult = 2");
}

TEST_F(SoapPeer, TheQuestionNumbersTheNextQuery) {
    walk(url("/Service.asmx?wsdl"), QStringLiteral("Echo"));
    win().text1[6] = QStringLiteral("text=hello;");
    paramassign();
    // The script is made here and not through send because the recorded boxes are read after the
    // call.
    Boxes boxes(rt::messageSeam(), {{"clipboard", rt::btnOK}, {"query", rt::btnNo}});
    soaprawcall();
    QString q = boxes.requests().back().text;
    // The number shown is that of the query to come: one has been made, so 2 stands between
    // characters 177 and 178.
    EXPECT_TRUE(q.contains(QChar(177) + QStringLiteral("2") + QChar(178))) << q.toStdString();
    EXPECT_EQ(boxes.requests().back().title, "Web service");
    EXPECT_EQ(state().querycount, 2);
    EXPECT_EQ(win().label21, "hello");
}

TEST_F(SoapPeer, HeaderEscapedOnLoopbackAndValid) {
    walk(url("/Service.asmx?WSDL"), QStringLiteral("Echo"));
    state().soapuser = QStringLiteral("u<&");
    // A user name alone is enough for a header to be sent; the empty password still gets its
    // element. The script lists no question about sending in clear, so on loopback none may
    // appear.
    state().soappassword = QString();
    // The semicolon ends the value and is not part of it, while quotes and the ampersand belong to
    // it. They go out as entities and must come back from Echo as typed.
    send(QStringLiteral("text=x'y\"z&;"), rt::btnYes, {{"clipboard", rt::btnOK}});
    QByteArray req = lastrequest();
    EXPECT_TRUE(req.contains("<SOAP-ENV:Header><Header xmlns='urn:zelm:peer'> <Username>u&lt;&amp;</Username>"
                             "<Password></Password><Varivu></Varivu></Header></SOAP-ENV:Header>"))
        << req.toStdString();
    EXPECT_TRUE(req.contains("x&apos;y&quot;z&amp;"));
    checkvalid(requestpath(requests().last()));
    EXPECT_EQ(win().label21, "x'y\"z&");
}

TEST_F(SoapPeer, AnswersOfManyChildrenErrorsAndFaults) {
    walk(url("/Service.asmx?WSDL"), QStringLiteral("Many"));
    send(QStringLiteral("seed=s;"), rt::btnYes, {{"clipboard", rt::btnOK}});
    // The list and text3 take all 25 children, but the stored answer stops after 21: place 20
    // holds Item21 and place 21 stays empty. The 24 line breaks in text3 part 25 lines, with none
    // after the last.
    EXPECT_EQ(win().lists[5].size(), 25u);
    EXPECT_EQ(maintenance::addstate().soapanswers.at(1)[20], "Item21 = s21");
    EXPECT_TRUE(maintenance::addstate().soapanswers.at(1)[21].isEmpty());
    EXPECT_EQ(win().text3.count(QStringLiteral("\r\n")), 24);

    int16_t mode = 2;
    auto& ops = win().lists[3];
    // Another operation of the same service needs no new walk, as the list is still filled; only
    // the pick and the parameter entry are repeated. The block around the script ends it before
    // send creates its own.
    win().listindex[3] = ops.indexOf(QStringLiteral("Status"));
    pickoperation(mode);
    {
        Boxes boxes(rt::messageSeam(), {{"replace", rt::btnOK}});
        paramentry();
    }
    send(QStringLiteral("kind=error;"), rt::btnYes, {{"clipboard", rt::btnOK}});
    EXPECT_EQ(win().label21, "Error: unknown symbol : try another symbol");
    EXPECT_EQ(win().label21back, 0x4080FF);
    // A recovered error still reads as an error in the label, but the background is the one a good
    // answer gets; only kind=error changes it.
    send(QStringLiteral("kind=recovered;"), rt::btnYes, {{"clipboard", rt::btnOK}});
    EXPECT_EQ(win().label21, "Error: late quote : stale");
    EXPECT_EQ(win().label21back, 0xFF00);
    send(QStringLiteral("kind=fine;"), rt::btnYes, {{"clipboard", rt::btnOK}});
    EXPECT_EQ(win().label21, "LastTrade = 12.5");

    win().listindex[3] = ops.indexOf(QStringLiteral("Fail"));
    pickoperation(mode);
    {
        Boxes boxes(rt::messageSeam(), {{"replace", rt::btnOK}});
        paramentry();
    }
    // Kept to show that a fault leaves text3 as the previous answer set it, although the result
    // list is emptied. The fault's own text, with the value sent in it, appears in a box in place
    // of the clipboard one, and the further-query question still follows.
    QString clip = win().text3;
    send(QStringLiteral("text=now;"), rt::btnYes, {{"peer refused: now", rt::btnOK}});
    EXPECT_TRUE(win().lists[5].empty());
    EXPECT_EQ(win().text3, clip);
}

TEST_F(SoapPeer, RequestsGoToThePortAddressNotTheWsdlFile) {
    walk(url("/files/peer.wsdl"), QStringLiteral("Add"));
    EXPECT_EQ(state().chosenport->address, url("/Service.asmx"));
    // The field holds the location of the description, which must not be taken for the endpoint.
    // The sum 3 can only come back if the call went to the port's address.
    state().endpointurl = url("/files/peer.wsdl");
    send(QStringLiteral("a=1;b=2"), rt::btnYes, {{"clipboard", rt::btnOK}});
    EXPECT_EQ(win().label21, "3");
}

// The service URL field is the endpoint once the user typed one there; as
// connect leaves it (the description's location) or empty, the port's
// address stands in. A redirect is an unreachable service that says where
// it pointed, and an answer past the limit an error whose cause reads in the
// user's language with nothing left blank; the request goes out once.
TEST_F(SoapPeer, TheTypedEndpointARedirectAndTheLimitInBothLanguages) {
    walk(url("/Service.asmx?WSDL"), QStringLiteral("Echo"));
    const QString service = url("/Service.asmx");
    // 64 * 1024 * 1024 is 67108864, so this answer is the smallest one that goes over.
    const QString big = url("/Big.asmx?bytes=67108865"); // the limit and one byte
    const struct {
        QString field;
        const char* lang;
        const char* box;   // the box after send ("%1" the service's address, "%2" big); null: an answer
        const char* title; // and its title
    } cases[] = {
        {url("/Service.asmx?WSDL"), "A", nullptr, nullptr}, // connect's text: the port's address
        {QString(), "F", nullptr, nullptr},
        {url("/Two.asmx"), "A", nullptr, nullptr}, // a typed address that answers
        {url("/Nothing.asmx"), "A",
         "Access to the service has failed for an undefined reason\r\nPossible cause : server failure: 404",
         "information"},
        {url("/Nothing.asmx"), "F",
         "L'accès au service a échoué pour une raison inconnue\r\nCause présumée : échec du serveur: 404",
         "information"},
        {url("/Moved.asmx"), "A",
         "Access to the service has failed for an undefined reason\r\nPossible cause : request redirected: "
         "302 to %1",
         "information"},
        {url("/Moved.asmx?status=307"), "F",
         "L'accès au service a échoué pour une raison inconnue\r\nCause présumée : requête redirigée: 307 "
         "vers %1",
         "information"},
        {big, "A", "C00CE558 answer not well formed: %2 sent more than 64 MB. Attempt to resume ?",
         "error message"},
        {big, "F", "C00CE558 réponse mal formée: %2 a envoyé plus de 64 Mo. Tentative de reprise ?",
         "message d'erreur"},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE((c.field + QLatin1Char(' ') + QLatin1String(c.lang)).toStdString());
        core::state().lang = QLatin1String(c.lang);
        // Cleared before each row and once more after the loop, so that a flag set by a failed
        // call cannot affect the next row or a later test.
        core::state().abortflag.clear();
        state().endpointurl = c.field;
        // Each row sends its own text, "row 1", "row 2" and so on, so an answer left over from an
        // earlier row cannot pass for this one. Clearing label21 before the call serves the same
        // end.
        const QString sent = QStringLiteral("row %1").arg(++row);
        win().text1[6] = QStringLiteral("text=") + sent + QLatin1Char(';');
        paramassign();
        const int before = int(requests().size());
        // A row that fails has this single step, its box answered No. A row that succeeds answers
        // OK here and gets the further-query question as a second step. The wording of a failure
        // is compared in full after the call.
        Boxes boxes(rt::messageSeam(), {{QString(), c.box ? rt::btnNo : rt::btnOK}});
        if (!c.box) boxes.expect(QString(), rt::btnYes); // the further-query question
        win().label21.clear();
        soaprawcall();
        // Every request reaches the peer once (its log leaves out the paths it does not serve).
        EXPECT_EQ(int(requests().size()), before + (c.field.contains(QLatin1String("Nothing")) ? 0 : 1));
        if (!c.box) {
            EXPECT_EQ(win().label21, sent);
            continue;
        }
        // Exactly one box: a failure must not be followed by the further-query question. The check
        // is fatal because front() on an empty list would be undefined.
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests().front().text.toStdString(), QString::fromUtf8(c.box)
                                                                   .replace(QLatin1String("%1"), service)
                                                                   .replace(QLatin1String("%2"), big)
                                                                   .toStdString());
        EXPECT_EQ(boxes.requests().front().title, QString::fromUtf8(c.title));
    }
    core::state().abortflag.clear();
}

TEST_F(SoapPeer, HttpsThroughTheTrustedCaFile) {
    // Without the CA the certificate is refused: the service is unreachable.
    EXPECT_THROW(wsdlconnect(url("/Service.asmx?WSDL", true)), rt::Error);
    // Set after a first connection in the same process, so the setting must be read again for each
    // connection and not remembered from the first.
    setsetting(QStringLiteral("cafile"), kRun + QStringLiteral("/peer.pem"));
    walk(url("/Service.asmx?WSDL", true), QStringLiteral("Echo"));
    // The description must name an https address for the port, or the call and its password would
    // leave over plain http although the description came over https.
    EXPECT_TRUE(state().chosenport->address.startsWith(QStringLiteral("https://")));
    state().soapuser = QStringLiteral("me");
    state().soappassword = QStringLiteral("secret");
    send(QStringLiteral("text=over tls;"), rt::btnYes, {{"clipboard", rt::btnOK}});
    EXPECT_EQ(win().label21, "over tls");
    EXPECT_TRUE(lastrequest().contains("<Password>secret</Password>"));
}

TEST_F(SoapPeer, CredentialsToAnotherHttpHostAreAskedFirst) {
    walk(url("/Service.asmx?WSDL"), QStringLiteral("Echo"));
    // Names under .invalid never resolve, so the call is sure to fail without reaching a real
    // host. Replacing the address after the walk keeps the operation and its mapping usable.
    state().chosenport->address = QStringLiteral("http://host.invalid/Service.asmx");
    state().soapuser = QStringLiteral("me");
    win().text1[6] = QStringLiteral("text=a;");
    paramassign();
    int before = requests().size();
    // No to the first question drops the credentials but not the call: it still goes out without a
    // header and then fails, which brings the second box.
    Boxes boxes(rt::messageSeam(),
                {{"sent in clear", rt::btnNo}, {"Access to the service has failed", rt::btnOK}});
    soaprawcall();
    EXPECT_EQ(requests().size(), before);
    // Nothing reached the service's log, so the request is checked in the copy kept in the state.
    EXPECT_FALSE(state().lastrequest.contains("Header"));
}

TEST_F(SoapPeer, UnreachableAndBrokenServices) {
    walk(url("/Service.asmx?WSDL"), QStringLiteral("Echo"));
    win().text1[6] = QStringLiteral("text=a;");
    paramassign();
    struct Case {
        QString address;
        const char* message;
    };
    const Case cases[] = {
        {url("/Nothing.asmx"), "Access to the service has failed"},                        // 404: 5054
        {QStringLiteral("http://127.0.0.1:1/x.asmx"), "Access to the service has failed"}, // refused: 5050
        {url("/Broken.asmx"), "You must select"}, // not SOAP: no result element
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        // Only the address changes from row to row; the operation and parameters from the walk are
        // used again, so each failure comes from the service alone.
        state().chosenport->address = c.address;
        int16_t q = state().querycount;
        Boxes boxes(rt::messageSeam(), {{c.message, rt::btnOK}});
        // A reply that is not SOAP still counts as a query, so its box is followed by the
        // further-query question. The two unreachable services get no such question.
        if (QString::fromLatin1(c.message).startsWith(QLatin1String("You")))
            boxes.expect(QStringLiteral("query"), rt::btnYes);
        soaprawcall();
        // Only the answered case moves the count on. After a failure it stays as it was but is at
        // least 1: 0 becomes 1, and 1 remains 1.
        EXPECT_EQ(state().querycount, c.message[0] == 'Y' ? q + 1 : std::max<int16_t>(q, 1));
    }
}

TEST_F(SoapPeer, TheWindowsButtonsRunTheWholeCall) {
    // Unlike walk, which calls the steps itself, this test only clicks, so the handlers have to
    // lead to the same calls.
    installsoapsteps();
    auto& x = win();
    // Typed without a query string: connecting has to add ?WSDL, as text1[2] shows afterwards.
    x.text2 = url("/Service.asmx");
    command5click();
    ASSERT_TRUE(state().connected);
    EXPECT_EQ(x.text1[2], url("/Service.asmx?WSDL"));
    commandusrclick(0); // one service: chosen at once
    EXPECT_EQ(x.text1[3], "Calc");
    commandusrclick(1);
    EXPECT_EQ(x.text1[4], "ZelmPeer");
    // With several operations nothing is chosen for the user, so the next button stays off until a
    // click in the list.
    commandusrclick(2); // several operations: their list blinks
    EXPECT_EQ(x.blinkstep, 3);
    EXPECT_FALSE(x.commandusr[3]);
    // A click handler reads the selected row, so the index is set before list3click is called.
    x.listindex[3] = x.lists[3].indexOf(QStringLiteral("Add"));
    {
        Boxes boxes(rt::messageSeam(), {{"replace", rt::btnOK}});
        list3click();
    }
    EXPECT_EQ(x.text1[6], "a; b");
    EXPECT_EQ(x.text1[9], "Add");
    // paramassign is not called here: the click on button 4 has to read this text by itself, and
    // 42 proves that it did.
    x.text1[6] = QStringLiteral("a=20;b=22");
    {
        Boxes boxes(rt::messageSeam(), {{"clipboard", rt::btnOK}, {"query", rt::btnNo}});
        commandusrclick(4);
    }
    EXPECT_EQ(x.label21, "42");
    EXPECT_EQ(maintenance::addstate().soapanswers.at(1)[0], "AddResult = 42");
    EXPECT_TRUE(x.frame6);
    EXPECT_FALSE(x.commandusr[4]);
}

TEST_F(SoapPeer, FloatsDoublesAndAnEmptyAnswer) {
    walk(url("/Service.asmx?WSDL"), QStringLiteral("Scale"));
    // A decimal comma is accepted and sent as a point, so a comma does not part parameters; only
    // the semicolon does. The whole number stays 3, and 1.5 * 3 gives 4.5.
    send(QStringLiteral("x=1,5;y=3"), rt::btnYes, {{"clipboard", rt::btnOK}});
    QByteArray req = lastrequest();
    EXPECT_TRUE(req.contains("<SOAPSDK4:x>1.5</SOAPSDK4:x><SOAPSDK4:y>3</SOAPSDK4:y>")) << req.toStdString();
    checkvalid(requestpath(requests().last()));
    EXPECT_EQ(win().label21, "4.5");

    // An answer whose result element has no children.
    auto& ops = win().lists[3];
    win().listindex[3] = ops.indexOf(QStringLiteral("Void"));
    int16_t mode = 2;
    pickoperation(mode);
    {
        Boxes boxes(rt::messageSeam(), {{"replace", rt::btnOK}});
        paramentry();
    }
    send(QStringLiteral("text=a;"), rt::btnYes, {{"clipboard", rt::btnOK}});
    // An empty answer gets the same background as an error and empties text3 as well, unlike a
    // fault, which leaves that text alone.
    EXPECT_EQ(win().label21back, 0x4080FF);
    EXPECT_TRUE(win().text3.isEmpty());
    EXPECT_TRUE(win().lists[5].isEmpty());
}

TEST_F(SoapPeer, NoOperationSendsAnEmptyBody) {
    walk(url("/Service.asmx?WSDL"), QStringLiteral("Echo"));
    // Undoes the choice walk made, so the request has nothing to put in its body.
    state().operationchosen = 0;
    // The service fails on it with a bare HTTP 500: unreachable for the user.
    Boxes boxes(rt::messageSeam(), {{"Access to the service has failed", rt::btnOK}});
    soaprawcall();
    // Read from the service's log, which holds the request even though the service failed on it.
    EXPECT_TRUE(lastrequest().contains("<SOAP-ENV:Body></SOAP-ENV:Body>"));
}

// An answer that stops at half the length it announced is no answer: the
// service is unreachable (message 1214), with how much came as the cause.
TEST_F(SoapPeer, AnAnswerCutShortIsTheUnreachableServiceWithItsCause) {
    walk(url("/Cut.asmx"), QStringLiteral("Echo"));
    win().text1[6] = QStringLiteral("text=half of it;");
    paramassign();
    int16_t q = static_cast<int16_t>(state().querycount);
    Boxes boxes(rt::messageSeam(), {{"Access to the service has failed", rt::btnOK}});
    soaprawcall();
    const QString text = boxes.requests().front().text;
    // Anchored at the end because the cause is the last part of the message; the two groups are
    // the bytes received and the bytes announced.
    static const QRegularExpression cause(QStringLiteral("answer cut: (\\d+) of (\\d+) bytes$"));
    const QRegularExpressionMatch m = cause.match(text);
    ASSERT_TRUE(m.hasMatch()) << text.toStdString();
    // Whole division, so an odd length is rounded down: of 501 bytes announced, 250 arrive.
    EXPECT_EQ(m.captured(1).toInt(), m.captured(2).toInt() / 2);
    EXPECT_EQ(state().querycount, std::max<int16_t>(q, 1)); // no further-query question
}

// Arrays of structures, arrays of arrays and an array inside a structure,
// as spyne writes them: one line a child, its values set apart.
TEST_F(SoapPeer, NestedValuesReadOneLineAChildTheirValuesApart) {
    // The lines expected for each operation: the child's name once, then its inner values parted
    // by single blanks, whatever the depth they came from.
    const struct {
        const char* operation;
        QStringList lines;
    } cases[] = {
        {"Points", {QStringLiteral("Point = 1.0 0.327195"), QStringLiteral("Point = 2.0 -1.5")}},
        {"Matrix",
         {QStringLiteral("doubleArray = 11.0 12.0 13.0"), QStringLiteral("doubleArray = 21.0 22.0 23.0")}},
        {"Measure", {QStringLiteral("name = essai"), QStringLiteral("mesures = 1.5 -2.253e-05")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        walk(url("/Nested.asmx?wsdl"), QString::fromLatin1(c.operation));
        win().text1[6] = QStringLiteral("tag=a;");
        paramassign();
        Boxes boxes(rt::messageSeam(), {{"clipboard", rt::btnOK}, {"query", rt::btnYes}});
        soaprawcall();
        EXPECT_EQ(win().lists[5], c.lines);
        // The count has already moved to the next query, so this answer is one below it. The count
        // runs on through the passes, which is why a fixed index would not do.
        EXPECT_EQ(maintenance::addstate().soapanswers.at(state().querycount - 1)[1], c.lines[1]);
    }
}

TEST_F(SoapPeer, ASlowServiceEndsInTheTimeOut) {
    walk(url("/Service.asmx?WSDL"), QStringLiteral("Slow"));
    // Shortened only after the walk, so that reading the description still has the long limit and
    // just the call itself runs out of time.
    setsetting(QStringLiteral("timeout"), QStringLiteral("500"));
    win().text1[6] = QStringLiteral("text=a;");
    paramassign();
    int16_t q = static_cast<int16_t>(state().querycount);
    Boxes boxes(rt::messageSeam(), {{"Access to the service has failed", rt::btnOK}});
    soaprawcall();
    EXPECT_EQ(state().querycount, std::max<int16_t>(q, 1)); // no further-query question
}
