// The SOAP layer and the generic call's routines without a network: WSDL
// reading, envelope writing, answer reading, the walk, the parameters and
// the answer parsing on the window's model.
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/maintenance/addstate.h"
#include "zelmcurvano/output/wrappers.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/testsupport/statetest.h"
#include "zelmcurvano/webservice/soapcalls.h"
#include "zelmcurvano/webservice/state.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace webservice;
using Boxes = rt::Script<rt::MessageRequest, int16_t>;

namespace {

// Two services over one binding, types by name (the way spyne writes them),
// an operation without parts.
const char* const kPair = R"(<?xml version="1.0"?>
<wsdl:definitions xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:wsdl="http://schemas.xmlsoap.org/wsdl/"
  xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/" xmlns:tns="urn:zelm:peer" targetNamespace="urn:zelm:peer">
 <wsdl:types><xs:schema targetNamespace="urn:zelm:peer" elementFormDefault="qualified">
  <xs:complexType name="Add"><xs:sequence><xs:element name="a" type="xs:int"/><xs:element name="b" type="xs:int"/></xs:sequence></xs:complexType>
  <xs:complexType name="Ping"/>
  <xs:element name="Add" type="tns:Add"/><xs:element name="Ping" type="tns:Ping"/>
 </xs:schema></wsdl:types>
 <wsdl:message name="Add"><wsdl:part name="Add" element="tns:Add"/></wsdl:message>
 <wsdl:message name="Ping"><wsdl:part name="Ping" element="tns:Ping"/></wsdl:message>
 <wsdl:service name="Calc"><wsdl:documentation>adds</wsdl:documentation>
  <wsdl:port name="CalcSoap" binding="tns:B"><soap:address location="http://127.0.0.1:9/Service.asmx"/></wsdl:port></wsdl:service>
 <wsdl:service name="Quotes"><wsdl:port name="QSoap" binding="tns:B"><soap:address location="http://127.0.0.1:9/Q.asmx"/></wsdl:port></wsdl:service>
 <wsdl:portType name="P">
  <wsdl:operation name="Add"><wsdl:documentation>a plus b</wsdl:documentation><wsdl:input message="tns:Add"/></wsdl:operation>
  <wsdl:operation name="Ping"><wsdl:input message="tns:Ping"/></wsdl:operation></wsdl:portType>
 <wsdl:binding name="B" type="tns:P"><soap:binding style="document" transport="http://schemas.xmlsoap.org/soap/http"/>
  <wsdl:operation name="Add"><soap:operation soapAction="urn:Add"/></wsdl:operation>
  <wsdl:operation name="Ping"><soap:operation/></wsdl:operation></wsdl:binding>
</wsdl:definitions>)";

// Inline types with an unqualified schema, and an rpc binding.
const char* const kInline =
    R"(<definitions xmlns="http://schemas.xmlsoap.org/wsdl/" xmlns:s="http://www.w3.org/2001/XMLSchema"
  xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/" xmlns:t="urn:q" targetNamespace="urn:q">
 <types><s:schema targetNamespace="urn:q"><s:element name="Get"><s:complexType><s:sequence>
  <s:element name="symbol" type="s:string"/><s:element name="days" type="s:short"/></s:sequence></s:complexType></s:element></s:schema></types>
 <message name="GetIn"><part name="parameters" element="t:Get"/></message>
 <message name="RateIn"><part name="from" type="s:string"/><part name="amount" type="s:double"/></message>
 <portType name="P"><operation name="Get"><input message="t:GetIn"/></operation><operation name="Rate"><input message="t:RateIn"/></operation></portType>
 <binding name="B" type="t:P"><soap:binding style="document"/>
  <operation name="Get"><soap:operation soapAction="urn:q/Get"/></operation>
  <operation name="Rate"><soap:operation soapAction="" style="rpc"/><input><soap:body use="literal" namespace="urn:rate"/></input></operation></binding>
 <service name="Q"><port name="QP" binding="t:B"><documentation>quotes port</documentation><soap:address location="https://h/q.asmx"/></port></service>
</definitions>)";

// Wraps a body in a SOAP 1.1 envelope so that the tests write only what differs. The prefix s is
// bound here, which is why the fault cases can write <s:Fault> without declaring it. An empty body
// gives a valid envelope with nothing to read in it.
QByteArray answer(const QString& body) {
    return (QStringLiteral("<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/'><s:Body>") +
            body + QStringLiteral("</s:Body></s:Envelope>"))
        .toUtf8();
}

// Each test starts from the state that freshstate gives, with no server behind the walk. A test
// that runs several cases calls SetUp again by hand at the head of its loop, because the framework
// calls it once per test and the cases would otherwise see each other's window fields.
class SoapCalls : public testsupport::StateTest {
  protected:
    void SetUp() override { testsupport::freshstate(); }
    // Loads a description and walks to the operation named.
    void walkto(const char* wsdl, int service, const QString& operation) {
        *(state().wsdlreader = std::make_shared<Wsdl>()) = parsewsdl(wsdl);
        // Set by hand in place of wsdlconnect, which would load the description from a location.
        // Here the description was parsed from the text given, one line up.
        state().connected = true;
        auto& s = state();
        s.chosenservice = s.wsdlreader->services.at(service);
        // These chosen flags are read by truth, so -1 counts as set. walkto fills the choice and
        // its flag directly and leaves out the list and pick routines, which have a test of their
        // own.
        s.servicechosen = -1;
        s.chosenport = s.chosenservice->ports.at(0);
        s.portchosen = -1;
        // The choice is made by name. A name that no operation has leaves chosenoperation as it
        // was, yet the flag below is set all the same, so a misspelt name in a second walk would
        // go on with the former operation.
        for (const auto& o : s.chosenport->operations)
            if (o.name == operation) s.chosenoperation = o;
        s.operationchosen = -1;
        // Both calls come last because they work on the operation chosen above. A test that edits
        // chosenoperation->parts afterwards has to call partlist again, or the part tables still
        // describe the old parts.
        soapinit();
        partlist();
    }
    State::Window12& win() { return state().w12; }
};

} // namespace

// In kPair the services stand before the port type and the binding they refer to, and the element
// Add reaches its parts through a named complexType. The reader therefore has to resolve
// references by name and cannot count on document order.
TEST_F(SoapCalls, ReadsServicesPortsOperationsAndWrappedParts) {
    Wsdl w = parsewsdl(kPair);
    ASSERT_EQ(w.services.size(), 2u);
    EXPECT_EQ(w.services[0].documentation, "adds");
    const WsdlPort& p = w.services[0].ports.at(0);
    EXPECT_EQ(p.address, "http://127.0.0.1:9/Service.asmx");
    ASSERT_EQ(p.operations.size(), 2u);
    const WsdlOperation& add = p.operations[0];
    EXPECT_EQ(add.soapAction, "urn:Add");
    EXPECT_EQ(add.documentation, "a plus b");
    EXPECT_EQ(add.inputElement, "Add");
    // An ASSERT, since the lines below index parts[1]: a wrong count has to end the test before it
    // reads past the end.
    ASSERT_EQ(add.parts.size(), 2u);
    EXPECT_EQ(add.parts[1].name, "b");
    EXPECT_EQ(add.parts[1].type, "int");
    // The schema says elementFormDefault="qualified", so a local element belongs to the target
    // name space. kInline below leaves that attribute out and its parts have an empty name space
    // instead.
    EXPECT_EQ(add.parts[1].ns, "urn:zelm:peer");
    EXPECT_EQ(add.parts[1].position, 1);
    // Ping's complexType is empty, so its wrapper has no children and the operation has no parts.
    // Its soap:operation carries no soapAction attribute, which reads as an empty action and not
    // as an error.
    EXPECT_TRUE(p.operations[1].parts.empty());
    EXPECT_TRUE(p.operations[1].soapAction.isEmpty());

    Wsdl q = parsewsdl(kInline);
    const WsdlPort& qp = q.services.at(0).ports.at(0);
    EXPECT_EQ(qp.documentation, "quotes port");
    const WsdlOperation& get = qp.operations.at(0);
    ASSERT_EQ(get.parts.size(), 2u);
    EXPECT_EQ(get.parts[1].type, "short");
    EXPECT_TRUE(get.parts[1].ns.isEmpty()); // unqualified schema
    const WsdlOperation& rate = qp.operations.at(1);
    // The binding says document, but Rate's own soap:operation says rpc, and the nearer one wins.
    // For rpc the parts come from the message itself, from and amount, and the body element's name
    // space from soap:body, urn:rate here and not the target urn:q.
    EXPECT_FALSE(rate.wrapped);
    EXPECT_EQ(rate.inputNs, "urn:rate");
    ASSERT_EQ(rate.parts.size(), 2u);
    EXPECT_EQ(rate.parts[1].type, "double");
}

TEST_F(SoapCalls, RefusesDtdsAndWhatIsNoDescription) {
    // Four ways of being no description: a DTD with an external entity, a well-formed document
    // with another root, a document cut within its first tag, and no bytes at all. Each has to end
    // in the same failure number.
    const char* bad[] = {"<!DOCTYPE d [<!ENTITY x SYSTEM 'file:///etc/passwd'>]><definitions "
                         "xmlns='http://schemas.xmlsoap.org/wsdl/'>&x;</definitions>",
                         "<html><body>not found</body></html>", "<definitions", ""};
    for (const char* x : bad) {
        try {
            parsewsdl(x);
            // ADD_FAILURE and not FAIL: it records the text that was wrongly accepted and lets the
            // loop go on to the others.
            ADD_FAILURE() << x;
        } catch (const rt::Error& e) { EXPECT_EQ(hexcode(e.number()), "C00CE556") << x; }
    }
    EXPECT_EQ(soapfailurecode(SoapCause::timeout), 5050);
    EXPECT_EQ(soapfailurecode(SoapCause::httpError), 5054);
    EXPECT_EQ(hexcode(soapfailurecode(SoapCause::wsdlNotFound)), "80070002");
    try {
        // An absent file raises its own number, so a caller can tell a wrong path from a file that
        // was read but is no WSDL, the C00CE556 above.
        loadwsdl(QStringLiteral("/nonexistent/x.wsdl"));
        ADD_FAILURE();
    } catch (const rt::Error& e) { EXPECT_EQ(hexcode(e.number()), "80070002"); }
}

TEST_F(SoapCalls, EnvelopeHeaderBodyAndTypedValues) {
    Wsdl w = parsewsdl(kPair);
    const WsdlOperation& add = w.services[0].ports[0].operations[0];
    QString env =
        QString::fromUtf8(buildenvelope(QStringLiteral("<H/>"), &add, {QVariant(7), QVariant(2.5f)}));
    // The header text goes in raw: its tags are still tags in the envelope. Part values are
    // escaped instead, as the a<& case below shows.
    EXPECT_TRUE(env.contains("<SOAP-ENV:Header><H/></SOAP-ENV:Header>"));
    EXPECT_TRUE(env.contains("<SOAPSDK4:Add xmlns:SOAPSDK4=\"urn:zelm:peer\"><SOAPSDK4:a>7</SOAPSDK4:a>"
                             "<SOAPSDK4:b>2.5</SOAPSDK4:b></SOAPSDK4:Add>"));
    EXPECT_FALSE(env.contains("encodingStyle"));
    // No header text, no header; a part without a value is left out; no operation, empty body.
    env = QString::fromUtf8(buildenvelope(QString(), &add, {QVariant(QStringLiteral("a<&")), PartValue{}}));
    EXPECT_FALSE(env.contains("Header"));
    // The second part has no value and leaves no element at all, not an empty <b>. For the peer
    // those differ: an empty element is a value, an absent one is not.
    EXPECT_TRUE(env.contains("<SOAPSDK4:a>a&lt;&amp;</SOAPSDK4:a></SOAPSDK4:Add>"));
    env = QString::fromUtf8(buildenvelope(QString(), nullptr, {}));
    EXPECT_TRUE(env.endsWith("<SOAP-ENV:Body></SOAP-ENV:Body></SOAP-ENV:Envelope>"));
    EXPECT_EQ(xmlescape("&<>'\""), "&amp;&lt;&gt;&apos;&quot;");
    // Unqualified parts carry no prefix; a single keeps its shortest form.
    Wsdl q = parsewsdl(kInline);
    const WsdlOperation& get = q.services[0].ports[0].operations[0];
    // 0.1f widened to double is 0.10000000149..., so a float has to be written from its own
    // precision to come out as 0.1. The short shows that a negative 16-bit value is written as a
    // plain number.
    env = QString::fromUtf8(buildenvelope(QString(), &get, {QVariant(0.1f), QVariant::fromValue<short>(-3)}));
    EXPECT_TRUE(env.contains("<symbol>0.1</symbol><days>-3</days>"));
    // The contains checks see only pieces, while reading to the end checks the whole envelope.
    // atEnd is also true once the reader has met an error, so the loop stops either way and
    // hasError tells the two apart.
    QXmlStreamReader r(env);
    while (!r.atEnd()) r.readNext();
    EXPECT_FALSE(r.hasError());
}

namespace {

// The parts of the envelope's body element as python3-lxml reads them, a
// name and a text a line; empty when lxml refuses the envelope.
QStringList partsbylxml(const QByteArray& envelope) {
    // Reads the envelope with a parser that shares no code with the writer, so an error in one
    // cannot hide in the other. It needs python3 with lxml at the path below. Each part comes back
    // as one line of JSON, and since JSON writes a line feed inside a string as \n, a value of
    // several lines still takes one output line.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import json, sys\n"
                            "from lxml import etree\n"
                            "root = etree.fromstring(sys.stdin.buffer.read())\n"
                            "body = root.find('{http://schemas.xmlsoap.org/soap/envelope/}Body')\n"
                            "for c in body[0]:\n"
                            "    print(json.dumps([etree.QName(c).localname, c.text or '']))\n")});
    p.write(envelope);
    // The script reads its input to the end, so the channel has to be closed. Left open, the
    // script would wait for more and waitForFinished would use up its 30 seconds.
    p.closeWriteChannel();
    p.waitForFinished(30000);
    if (p.exitCode() != 0) {
        // FAIL cannot stand here, as it returns without a value and this function returns a list.
        // The failure is recorded with what the script wrote to its error output, and the caller
        // gets an empty list.
        ADD_FAILURE() << p.readAllStandardError().toStdString();
        return {};
    }
    QStringList out;
    // print ends each line with a line feed, so the split leaves an empty piece at the end, which
    // is skipped.
    for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
        if (!line.isEmpty()) {
            const QJsonArray a = QJsonDocument::fromJson(line).array();
            out << a[0].toString() + QLatin1Char('=') + a[1].toString();
        }
    return out;
}

} // namespace

// XML 1.0 cannot carry some characters at all, not even as references: a
// text value holding one is refused with the part and the character named;
// a binary part carries any text, encoded. What is written, a real parser
// reads back as it was given.
TEST_F(SoapCalls, EnvelopeValuesAreWhatXmlCarriesOrRefused) {
    // Built by hand and not from a WSDL, so that one text can be put into a plain string part and
    // two binary parts side by side. The order of parts is the order of the values passed with
    // them.
    WsdlOperation op;
    op.inputElement = QStringLiteral("Put");
    op.inputNs = QStringLiteral("urn:put");
    op.parts = {{QStringLiteral("note"), QStringLiteral("string"), op.inputNs, 0},
                {QStringLiteral("b64"), QStringLiteral("base64Binary"), op.inputNs, 1},
                {QStringLiteral("hex"), QStringLiteral("hexBinary"), op.inputNs, 2}};
    struct Case {
        QString value;
        const char* refused; // the character named, or nullptr when written
    };
    // The refused texts hold a control character, U+FFFE or U+FFFF, or half of a surrogate pair.
    // The written ones lie just inside what XML allows: tab and line feed, the markup characters,
    // private use, U+FFFD, and characters beyond U+FFFF, which take a whole surrogate pair in a
    // QString.
    const Case cases[] = {
        {QStringLiteral("a\u0001b"), "U+0001"},
        {QString(QChar(0xFFFF)), "U+FFFF"},
        {QStringLiteral("x") + QChar(0xFFFE), "U+FFFE"},
        {QString(QChar(0)), "U+0000"},
        {QStringLiteral("\u001f"), "U+001F"},
        {QString(QChar(0xD800)) + QStringLiteral("x"), "U+D800"}, // a surrogate alone
        {QStringLiteral("x") + QChar(0xDC00), "U+DC00"},
        {QStringLiteral("tab\tline\nend"), nullptr},
        {QStringLiteral("a<&'\">\uE000\uFFFD") + QString::fromUcs4(U"\U0001F600\U0010FFFF"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toUtf8().toHex().toStdString());
        const std::vector<PartValue> values{QVariant(c.value), QVariant(c.value), QVariant(c.value)};
        const QByteArray bytes = c.value.toUtf8();
        // Binary parts carry the UTF-8 bytes of the text, with hex in capitals. The text U+001F is
        // the single byte 1F, so b64 becomes Hw== and hex becomes 1F, and both are plain
        // characters that XML can hold.
        const QStringList encoded{QStringLiteral("b64=") + QString::fromLatin1(bytes.toBase64()),
                                  QStringLiteral("hex=") + QString::fromLatin1(bytes.toHex().toUpper())};
        if (c.refused) {
            try {
                buildenvelope(QString(), &op, values);
                FAIL();
            } catch (const rt::Error& e) {
                // All three parts hold the same text, and only note is a plain string, so the
                // refusal has to name note together with the character.
                EXPECT_TRUE(e.description().contains(QLatin1String(c.refused)))
                    << e.description().toStdString();
                EXPECT_TRUE(e.description().contains(QLatin1String("part note")))
                    << e.description().toStdString();
            }
            // Binary parts alone take the same text.
            EXPECT_EQ(partsbylxml(buildenvelope(QString(), &op, {PartValue{}, values[1], values[2]})),
                      encoded);
        } else {
            EXPECT_EQ(partsbylxml(buildenvelope(QString(), &op, values)),
                      QStringList{QStringLiteral("note=") + c.value} + encoded);
        }
    }
}

// An operation whose input message is missing writes a body element of its
// own name; one whose names no XML element can carry is not offered. Every
// envelope offered is well formed.
TEST_F(SoapCalls, OperationsWithoutInputOrWithUnusableNamesAreWrittenOrLeftOut) {
    // Lost refers to a message that is not defined and Bare has no input, and both can still be
    // written under their own names. Parts has a part called "1 x", and the binding also lists "a
    // b" and an operation with no name. None of these is an XML element name, so those three drop
    // out.
    const char* wsdl = R"(<definitions xmlns="http://schemas.xmlsoap.org/wsdl/"
  xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/" xmlns:t="urn:q" targetNamespace="urn:q">
 <message name="Bad"><part name="1 x" type="t:s"/><part name="b" type="t:s"/></message>
 <portType name="P"><operation name="Lost"><input message="t:Nowhere"/></operation>
  <operation name="Bare"/><operation name="Parts"><input message="t:Bad"/></operation></portType>
 <binding name="B" type="t:P"><soap:binding style="rpc"/>
  <operation name="Lost"/><operation name="Bare"/><operation name="Parts"/><operation name="a b"/><operation/>
 </binding>
 <service name="Q"><port name="QP" binding="t:B"><soap:address location="http://127.0.0.1:9/q"/></port></service>
</definitions>)";
    const Wsdl w = parsewsdl(wsdl);
    QStringList names;
    for (const WsdlOperation& op : w.services.at(0).ports.at(0).operations) {
        names << op.name;
        const QByteArray env = buildenvelope(QString(), &op, {});
        QXmlStreamReader r(env);
        while (!r.atEnd()) r.readNext();
        EXPECT_FALSE(r.hasError()) << env.toStdString();
        // With no usable input message the body element is the operation's name in the target name
        // space, urn:q, even though the binding is rpc and gives no soap:body.
        EXPECT_TRUE(env.contains("<SOAPSDK4:" + op.name.toUtf8() + " xmlns:SOAPSDK4=\"urn:q\">"))
            << env.toStdString();
    }
    EXPECT_EQ(names, QStringList({QStringLiteral("Lost"), QStringLiteral("Bare")}));
    // An rpc body given no name space: the body element has none.
    QByteArray rpc = wsdl;
    // Three edits turn Lost into a complete rpc operation. This one hits the binding's entry
    // alone, because the port type's Lost is not self-closed. The next points its input at the
    // message Ok, and the last puts that message before the opening portType tag.
    rpc.replace("<operation name=\"Lost\"/>",
                "<operation name=\"Lost\"><input><soap:body namespace=\"\"/></input></operation>");
    rpc.replace("<input message=\"t:Nowhere\"/>", "<input message=\"t:Ok\"/>");
    rpc.replace("<portType", "<message name=\"Ok\"><part name=\"c\" type=\"t:s\"/></message><portType");
    const Wsdl n = parsewsdl(rpc);
    const QByteArray env = buildenvelope(QString(), &n.services.at(0).ports.at(0).operations.at(0),
                                         {QVariant(QStringLiteral("v"))});
    EXPECT_TRUE(env.contains("<SOAP-ENV:Body><Lost><c>v</c></Lost></SOAP-ENV:Body>")) << env.toStdString();
}

TEST_F(SoapCalls, ReadsFaultsResultsAndWhatIsNoSoap) {
    SoapAnswer a = readanswer(
        answer("<s:Fault><faultcode>s:Server</faultcode><faultstring>no way</faultstring></s:Fault>"));
    EXPECT_TRUE(a.fault);
    EXPECT_EQ(a.faultstring, "no way");
    a = readanswer(answer("<r:AddResponse xmlns:r='urn:x'><r:AddResult>5</r:AddResult></r:AddResponse>"));
    ASSERT_TRUE(a.hasresult);
    // resultname is the element whose children are listed. AddResult holds only text, so its
    // parent AddResponse is named and the 5 is both the one child's text and resulttext.
    EXPECT_EQ(a.resultname, "AddResponse");
    EXPECT_EQ(a.resulttext, "5");
    a = readanswer(
        answer("<r:AddResponse xmlns:r='urn:x'><r:AddResult>5</r:AddResult><r:Note/></r:AddResponse>"));
    ASSERT_TRUE(a.hasresult);
    EXPECT_EQ(a.resultname, "AddResponse");
    ASSERT_EQ(a.children.size(), 2u);
    // Names come without their prefix, and the empty Note is kept as a child with empty text, so
    // an answer's fields keep their count and order.
    EXPECT_EQ(a.children[0].name, "AddResult");
    EXPECT_EQ(a.children[1].text, "");
    // An array as the one result: one line a value, not the values run together.
    a = readanswer(answer("<SquaresResponse><SquaresResult><double>1.0</double><double>4.0</double>"
                          "<double>9.0</double></SquaresResult></SquaresResponse>"));
    // SquaresResponse has a single child, SquaresResult, and that child holds elements, so the
    // reader goes down one level and lists the three doubles. Without that step there would be one
    // child with the text "1.0 4.0 9.0".
    ASSERT_EQ(a.children.size(), 3u);
    EXPECT_EQ(a.children[0].name, "double");
    EXPECT_EQ(a.children[1].text, "4.0");
    EXPECT_EQ(a.children[2].text, "9.0");
    // Well formed, but the root is no SOAP envelope, so loaded stays false. The line below
    // differs: it is an envelope, with nothing in its body and so no result.
    EXPECT_FALSE(readanswer("<html>oops</html>").loaded);
    EXPECT_FALSE(readanswer(answer("")).hasresult);
}

// The user is told why the service could not be reached, in the program's
// language; other errors have no such cause.
// Credentials go over plain http to this machine alone: the hosts that are
// this machine, in the forms a URL may give them, and some that only look
// like it. Qt's own address parser agrees wherever it reads the host.
TEST(SoapCredentials, GoInClearOnlyToThisMachine) {
    const struct {
        const char* url;
        bool loopback;
    } cases[] = {
        {"http://localhost:8080/s", true},
        {"http://LocalHost/s", true},
        {"http://127.0.0.1/s", true},
        {"http://127.200.3.4:9/s", true},
        {"http://127.1/s", true},
        {"http://[::1]:8080/s", true},
        {"http://[::ffff:127.0.0.1]/s", true},
        {"http://10.0.0.1/s", false},
        {"http://128.0.0.1/s", false},
        {"http://[::2]/s", false},
        {"http://[::ffff:10.0.0.1]/s", false},
        {"http://localhost.example.com/s", false},
        {"http://127.0.0.1.example.com/s", false},
        {"http://example.com/s", false},
        {"http:///s", false},
    };
    for (const auto& c : cases) {
        const QUrl url(QString::fromLatin1(c.url));
        EXPECT_EQ(loopbackhost(url), c.loopback) << c.url;
        const QHostAddress qt(url.host());
        if (!qt.isNull()) { EXPECT_EQ(qt.isLoopback(), c.loopback) << c.url; }
    }
}

TEST_F(SoapCalls, UnreachableServicesNameTheirCause) {
    // Turns a raise into a value, so that several failures can be held and compared by number and
    // by text in both languages.
    auto raised = [](SoapCause c, const QString& d) {
        try {
            raisesoap(c, d);
        } catch (const rt::Error& e) { return e; }
        return rt::Error(0);
    };
    const rt::Error refused = raised(SoapCause::connectRefused, QStringLiteral("127.0.0.1:9"));
    EXPECT_EQ(soapfailuretext(refused, false), "connection refused: 127.0.0.1:9");
    EXPECT_EQ(soapfailuretext(refused, true), QString::fromUtf8("connexion refusée: 127.0.0.1:9"));
    // Without a detail the text is the cause alone, with no colon after it.
    EXPECT_EQ(soapfailuretext(raised(SoapCause::tlsFailed, QString()), true),
              QString::fromUtf8("connexion sécurisée refusée"));
    EXPECT_EQ(soapfailuretext(raised(SoapCause::answerInvalid, QStringLiteral("x")), false),
              "answer not well formed: x");
    const rt::Error cut = raised(SoapCause::answerCut, QStringLiteral("512 of 1024 bytes"));
    // A cut answer and a redirect share the number of a refused connection, so callers answer each
    // with message 1214. Only the text says which it was.
    EXPECT_EQ(cut.number(), soapConnectFailed);
    EXPECT_EQ(soapfailuretext(cut, false), "answer cut: 512 of 1024 bytes");
    EXPECT_EQ(soapfailuretext(cut, true), QString::fromUtf8("réponse coupée: 512 sur 1024 octets"));
    // The details the program writes itself read in French too; another
    // cause's detail keeps its words.
    const rt::Error moved = raised(SoapCause::redirected, QStringLiteral("307 to http://h.test/s"));
    EXPECT_EQ(moved.number(), soapConnectFailed);
    EXPECT_EQ(soapfailuretext(moved, false), "request redirected: 307 to http://h.test/s");
    EXPECT_EQ(soapfailuretext(moved, true), QString::fromUtf8("requête redirigée: 307 vers http://h.test/s"));
    const rt::Error cap =
        raised(SoapCause::answerInvalid, QStringLiteral("http://h.test/s sent more than 64 MB"));
    EXPECT_EQ(soapfailuretext(cap, true),
              QString::fromUtf8("réponse mal formée: http://h.test/s a envoyé plus de 64 Mo"));
    EXPECT_EQ(soapfailuretext(raised(SoapCause::wsdlInvalid, QStringLiteral("a DTD is not accepted")), true),
              QString::fromUtf8("pas une description WSDL 1.1: une DTD n'est pas acceptée"));
    // The detail looks like the redirect's "307 to ...", but the cause is another one, so " to "
    // stays as it is. The wording to translate is picked by cause, since a host or a path may hold
    // the same words.
    EXPECT_EQ(soapfailuretext(raised(SoapCause::connectRefused, QStringLiteral("1 to 2")), true),
              QString::fromUtf8("connexion refusée: 1 to 2"));
    EXPECT_EQ(soapfailuretext(rt::Error(91, QStringLiteral("Object variable not set")), false), "");
    // unreachablemessage takes no language argument: it reads the program's state, unlike
    // soapfailuretext with its flag. With "A" message 1214 comes out in English, and the cause
    // follows it on a second line.
    core::state().lang = QStringLiteral("A");
    EXPECT_EQ(
        unreachablemessage(refused),
        "Access to the service has failed for an undefined reason\r\nPossible cause : connection refused: "
        "127.0.0.1:9");
}

// A peer that streams without end is cut off at the limit with a plain
// reason, without holding more than the limit.
TEST_F(SoapCalls, AnEndlessAnswerIsCutOffAtTheLimit) {
    // The server lives on the same thread as the client and has no loop of its own. It accepts and
    // writes only because soappost lets events run while it waits, so a soappost that blocked the
    // thread would get no answer here.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    qint64 sent = 0;
    const QByteArray chunk(1 << 20, 'x');
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* peer = server.nextPendingConnection();
        // No Content-Length is sent, so the size is not known beforehand and the limit has to be
        // applied to the bytes as they come. The body opens an element and never closes it, so
        // nothing but the limit ends the exchange.
        peer->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\n\r\n<a>");
        auto more = [peer, &sent, &chunk] {
            // Two bounds: no more than about 4 MiB waits in the socket at a time, and about 256
            // MiB is offered in all. The second one ends the stream even if the client never cuts
            // it off.
            while (peer->bytesToWrite() < 4 * chunk.size() && sent < 4 * kMaxSoapBytes) {
                peer->write(chunk);
                sent += chunk.size();
            }
        };
        // Each time some bytes have left, the buffer is topped up again. The direct call below
        // fills it for the first time.
        QObject::connect(peer, &QTcpSocket::bytesWritten, peer, more);
        more();
    });
    const QString url = QStringLiteral("http://127.0.0.1:%1/peer").arg(server.serverPort());
    try {
        soappost(url, QStringLiteral("urn:x"), answer(""));
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), soapfailurecode(SoapCause::answerInvalid));
        EXPECT_TRUE(e.description().contains(QStringLiteral("MB"))) << e.description().toStdString();
    }
    // The client stops at 64 MiB, but the peer has by then handed over more, which sits in the
    // buffers between them. Twice the limit leaves room for that and still lies well under the 256
    // MiB on offer.
    EXPECT_LT(sent, 2 * kMaxSoapBytes);
}

// Below the top level the texts stay apart, one blank between them; the
// white space that lays the elements out is not text, a leaf's own is. The
// answer read as it comes, a byte at a time, reads the same.
TEST_F(SoapCalls, NestedValuesAreSetApartByABlank) {
    // In the laid-out case the line breaks between elements are dropped, while " 2 " keeps its own
    // blanks: "1", one blank and " 2 " give "1  2 ". In the next case a and e stand directly in R,
    // outside any child, and so appear nowhere, while k gives "b c d" from its own text and that
    // of i.
    const struct {
        const char* body;
        std::vector<std::pair<const char*, const char*>> children;
    } cases[] = {
        {"<PointsResponse><PointsResult><Point><x>1.0</x><y>0.327195</y></Point>"
         "<Point><x>2.0</x><y>-1.5</y></Point></PointsResult></PointsResponse>",
         {{"Point", "1.0 0.327195"}, {"Point", "2.0 -1.5"}}},
        {"<MatrixResponse><MatrixResult><doubleArray><double>11.0</double><double>12.0</double>"
         "<double>13.0</double></doubleArray><doubleArray><double>21.0</double></doubleArray>"
         "</MatrixResult></MatrixResponse>",
         {{"doubleArray", "11.0 12.0 13.0"}, {"doubleArray", "21.0"}}},
        {"<MeasureResponse><MeasureResult><name>essai</name><mesures><double>1.5</double>"
         "<double>-2.253e-05</double></mesures></MeasureResult></MeasureResponse>",
         {{"name", "essai"}, {"mesures", "1.5 -2.253e-05"}}},
        {"<R>\n  <P>\n    <x>1</x>\n    <y> 2 </y>\n  </P>\n  <s>  </s>\n</R>",
         {{"P", "1  2 "}, {"s", "  "}}},
        {"<R>a<k>b<i>c</i>d</k>e<n/></R>", {{"k", "b c d"}, {"n", ""}}},
        {"<R><E>caf\u00e9 &amp; <![CDATA[<th\u00e9>]]></E><F>\u20ac</F></R>",
         {{"E", "caf\u00e9 & <th\u00e9>"}, {"F", "\u20ac"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const QByteArray xml = answer(QString::fromUtf8(c.body));
        AnswerReader slow;
        // One byte a call is the hardest way to cut the answer: tags, the entity, the CDATA mark
        // and the bytes of é and € all arrive split over several calls. The reader has to carry
        // what is unfinished from one feed to the next.
        for (qsizetype i = 0; i < xml.size(); ++i) slow.feed(QByteArrayView(xml).sliced(i, 1));
        for (const SoapAnswer& a : {readanswer(xml), slow.finish()}) {
            ASSERT_TRUE(a.hasresult);
            ASSERT_EQ(a.children.size(), c.children.size());
            for (size_t i = 0; i < c.children.size(); ++i) {
                EXPECT_EQ(a.children[i].name, QString::fromUtf8(c.children[i].first));
                EXPECT_EQ(a.children[i].text, QString::fromUtf8(c.children[i].second));
            }
        }
    }
    // One child that holds elements: its elements are the lines, the
    // result's text theirs.
    const SoapAnswer one = readanswer(answer("<R><P><x>1</x><y>2</y></P></R>"));
    // R's only child P holds elements, so P takes the place of the result and x and y are its
    // lines. With two children there is no single text and resulttext stays empty. Below, P has
    // just x, so its text is the result's.
    EXPECT_EQ(one.resultname, "P");
    ASSERT_EQ(one.children.size(), 2u);
    EXPECT_TRUE(one.resulttext.isEmpty());
    const SoapAnswer lone = readanswer(answer("<R><P><x>1</x></P></R>"));
    EXPECT_EQ(lone.resulttext, "1");
}

// A document nested past the limit is refused at once and with its
// reason, however long.
TEST_F(SoapCalls, DeepAnswersAreReadOnceOrRefused) {
    SoapAnswer a;

    // Every level has a text of its own beside the next element, so a reader that drops, repeats
    // or recopies the text of open ancestors shows up in the count or in the time taken.
    auto nested = [](int depth) {
        QString open, close;
        for (int i = 0; i < depth; ++i) {
            open += QStringLiteral("<a>x");
            close += QStringLiteral("</a>");
        }
        return answer(QStringLiteral("<R>") + open + close + QStringLiteral("</R>"));
    };
    // 246 levels of a, plus Envelope, Body and R, make 249 and stay under the limit of 256. The
    // count of x below must be 246: each level's text is there once, the outermost a's included.
    a = readanswer(nested(kMaxSoapDepth - 10));
    ASSERT_TRUE(a.hasresult);
    EXPECT_EQ(a.resulttext.count(QLatin1Char('x')), kMaxSoapDepth - 10);
    EXPECT_NO_THROW(checksoaplimits(nested(kMaxSoapDepth - 10)));

    const QByteArray deep = nested(100000); // 900 KB
    QElapsedTimer clock;
    clock.start();
    // The two entry points report the same refusal differently: readanswer does not raise and
    // leaves loaded false, while checksoaplimits raises and gives the reason. The clock covers
    // both.
    EXPECT_FALSE(readanswer(deep).loaded);
    try {
        checksoaplimits(deep);
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), soapfailurecode(SoapCause::answerInvalid));
        EXPECT_TRUE(e.description().contains(QStringLiteral("nested"))) << e.description().toStdString();
    }
    // Read with a text per open ancestor, this took minutes.
    EXPECT_LT(clock.elapsed(), 10000);
    // One byte more than 64 MiB. The limit is on the size alone, so plain blanks are enough to
    // pass it.
    EXPECT_FALSE(readanswer(QByteArray(kMaxSoapBytes + 1, ' ')).loaded);
    EXPECT_THROW(checksoaplimits(QByteArray(kMaxSoapBytes + 1, ' ')), rt::Error);
}

TEST_F(SoapCalls, WalkOneServiceTwoServicesAndTypedNames) {
    *(state().wsdlreader = std::make_shared<Wsdl>()) = parsewsdl(kPair);
    state().connected = true;
    // Two services leave the choice open, so nothing is picked, the service button is enabled and
    // the next one is not. The single port further down is chosen by listports itself, with no
    // pick.
    listservices();
    EXPECT_EQ(win().blinkstep, 1);
    EXPECT_FALSE(state().servicechosen);
    EXPECT_TRUE(win().commandusr[0]);
    EXPECT_FALSE(win().commandusr[1]);
    win().listindex[1] = 1;
    // Mode 2 takes the entry selected in the list, with listindex counted from 0, so 1 is Quotes.
    // Mode 1, used below, takes the name typed in the field instead.
    int16_t mode = 2;
    pickservice(mode);
    EXPECT_EQ(win().text1[3], "Quotes");
    EXPECT_TRUE(win().commandusr[1]);
    EXPECT_EQ(win().blinkstep, 0);
    listservices(); // pressed twice: listed twice
    EXPECT_EQ(win().lists[1].size(), 4u);

    // A typed name the description does not hold.
    {
        // The script waits for a box whose text holds this piece and answers it with OK. The inner
        // scope ends it right after the call under test, so it does not reach the steps that
        // follow.
        Boxes boxes(rt::messageSeam(), {{"You must select", rt::btnOK}});
        win().text1[3] = QStringLiteral("Nowhere");
        mode = 1;
        pickservice(mode);
    }
    EXPECT_FALSE(state().servicechosen);
    // Blanks around a typed name do not count: " Calc " finds Calc. The mode is still 1 from the
    // call above.
    win().text1[3] = QStringLiteral(" Calc ");
    pickservice(mode);
    EXPECT_TRUE(state().servicechosen);
    EXPECT_EQ(state().label13, "adds");
    listports();
    EXPECT_TRUE(state().portchosen); // one port: chosen at once
    EXPECT_EQ(win().text1[4], "CalcSoap");
    listoperations();
    EXPECT_FALSE(state().operationchosen);
    win().listindex[3] = 1;
    mode = 2;
    pickoperation(mode);
    EXPECT_TRUE(win().text1[9].isEmpty()); // no SOAP action: the field is emptied
    {
        // paramentry asks before it replaces the parameter text, so a box has to be answered on
        // both occasions, for Ping without parts and for Add with two.
        Boxes boxes(rt::messageSeam(), {{"replace", rt::btnOK}});
        paramentry();
    }
    stepsready();
    EXPECT_FALSE(state().readyflag); // no parts
    EXPECT_TRUE(win().commandusr[3]);
    EXPECT_FALSE(win().commandusr[4]);
    win().listindex[3] = 0;
    pickoperation(mode);
    EXPECT_EQ(win().text1[9], "urn:Add");
    {
        Boxes boxes(rt::messageSeam(), {{"replace", rt::btnOK}});
        paramentry();
    }
    // The template is the part names with "; " between them, ready for values to be typed in. The
    // field below gets the name space of the parts.
    EXPECT_EQ(win().text1[6], "a; b");
    EXPECT_EQ(win().text1[10], "urn:zelm:peer");
    stepsready();
    EXPECT_TRUE(state().readyflag);
    soapsteps();
    EXPECT_TRUE(win().commandusr[4]);
}

TEST_F(SoapCalls, ParameterTextsAreSplitCheckedOrRefused) {
    struct Case {
        const char* op;
        const char* text;
        const char* refusal; // message piece, or null when accepted
        const char* name1;
        const char* value1;
        const char* name2;
        const char* value2;
    };
    // A value runs from the first "=" to the separator, so a=x=1 gives x=1. The part named result
    // needs no value and gets 0. 3,5 becomes 3.5 when the point is the decimal mark and 3.5
    // becomes 3,5 when it is the comma, while 3..5 and 3a5 are no numbers and stay as typed. An
    // empty value after "=" is accepted.
    const Case cases[] = {
        {"Add", "a=1", "separated by", nullptr, nullptr, nullptr, nullptr},
        {"Add", "a=1;b", "not set", nullptr, nullptr, nullptr, nullptr},
        {"Add", "b;a=1", "must receive a value", nullptr, nullptr, nullptr, nullptr},
        {"Add", "result;a=1", nullptr, "result", "0", "a", "1"},
        {"Add", "a=x=1; b=2 ", nullptr, "a", "x=1", "b", "2"},
        {"Add", "a=1; b=2;", nullptr, "a", "1", " b", "2"},
        {"Add", "a=3,5;b=3..5", nullptr, "a", "3.5", "b", "3..5"},
        {"Add", "a=3a5;b=", nullptr, "a", "3a5", "b", ""},
        {"Add", "a=1;b=2;c;d;e;f;g;h;i;j;k;l", "Too many parameters", nullptr, nullptr, nullptr, nullptr},
        {"Add", "a=3.5;b=3,,5", nullptr, "a", "3,5", "b", "3,,5"},
    };
    // A number is kept with the system's decimal mark: the point for all
    // but the last case.
    struct Sep {
        // Runs whichever way the test ends, so the comma set for the last case does not leak into
        // other tests.
        ~Sep() { rt::setDecimalSepForTests(QChar()); }
    } restore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The last case is found by its address, which works only because the loop takes c by
        // reference. A copy would have an address outside the table.
        rt::setDecimalSepForTests(&c == std::end(cases) - 1 ? QLatin1Char(',') : QLatin1Char('.'));
        SetUp();
        walkto(kPair, 0, c.op);
        win().text1[6] = c.text;
        std::unique_ptr<Boxes> boxes =
            c.refusal ? std::make_unique<Boxes>(rt::messageSeam(),
                                                std::initializer_list<Boxes::Step>{{c.refusal, rt::btnOK}})
                      : std::make_unique<Boxes>(rt::messageSeam());
        paramparse();
        // Ends the script before the results are checked and before the next case makes its own.
        boxes.reset();
        EXPECT_EQ(state().paramerror != 0, c.refusal != nullptr);
        // A refused case has null pointers for its expected names and values, so it has to leave
        // the loop before they are compared.
        if (c.refusal) continue;
        EXPECT_EQ(state().valuestab[1][1], c.name1);
        EXPECT_EQ(state().valuestab[1][2], c.value1);
        EXPECT_EQ(state().valuestab[2][1], c.name2);
        EXPECT_EQ(state().valuestab[2][2], c.value2);
    }
    // One part: x=5; with its trailing separator is accepted.
    SetUp();
    walkto(kInline, 0, "Rate");
    // Cuts Rate down to its first part, from, and calls partlist again so that the tables follow.
    // With one part no separator is needed: the a=1 refused above was refused because Add has two.
    state().chosenoperation->parts.resize(1);
    partlist();
    win().text1[6] = QStringLiteral("from=5;");
    paramparse();
    EXPECT_FALSE(state().paramerror);
    // and so is the same text without it, as the template offers it.
    state().valuestab[1][2].clear();
    win().text1[6] = QStringLiteral("from=5 ");
    paramparse();
    EXPECT_FALSE(state().paramerror);
    EXPECT_EQ(state().valuestab[1][1], "from");
    EXPECT_EQ(state().valuestab[1][2], "5");
    // A value that looks like a number with a wrong separator asks; No refuses.
    win().text1[6] = QStringLiteral("from=.;");
    {
        Boxes boxes(rt::messageSeam(), {{"invalid decimal separator", rt::btnNo}});
        paramparse();
    }
    EXPECT_TRUE(state().paramerror);
}

TEST_F(SoapCalls, PartsReceiveTypedValues) {
    walkto(kInline, 0, "Get");
    struct Case {
        const char* type;
        const char* value;
        int metatype; // 0: no value
        double number;
    };
    // The XML type picks the C++ type: long goes to 32 bits, and 2.5 loses its fraction; integer
    // goes to 16 bits; float becomes a double and single a float. boolean gets no value, nor does
    // a dateTime that reads as a number. Text that is no number, such as 3a5 for an int, is passed
    // on as text.
    const Case cases[] = {
        {"string", "12", QMetaType::QString, 0},
        {"int", "12", QMetaType::Int, 12},
        {"long", "2.5", QMetaType::Int, 2},
        {"integer", "-7", QMetaType::Short, -7},
        {"float", "3,5", QMetaType::Double, 3.5},
        {"double", "1e300", QMetaType::Double, 1e300},
        {"single", "0.5", QMetaType::Float, 0.5},
        {"boolean", "1", 0, 0},
        {"dateTime", "2", 0, 0},
        {"dateTime", "today", QMetaType::QString, 0},
        {"int", "3a5", QMetaType::QString, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.value);
        // Column 1 of partstab is the part's name and column 2 its type, with rows counted from 1.
        // Changing the type in place tries each one without a WSDL of its own.
        state().partstab[1][2] = c.type;
        win().text1[6] = QStringLiteral("symbol=") + c.value + QStringLiteral(";days=");
        state().partstab[2][1].clear(); // only the first part takes a value
        // Works from the text in the field, with no call to paramparse before it. Row 1 of the
        // table ends up as partvalues[0], since the values are counted from 0.
        paramassign();
        ASSERT_FALSE(state().paramerror);
        const PartValue& v = state().partvalues.at(0);
        if (c.metatype == 0) {
            EXPECT_FALSE(v.has_value());
            continue;
        }
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->typeId(), c.metatype);
        if (c.metatype != QMetaType::QString) { EXPECT_DOUBLE_EQ(v->toDouble(), c.number); }
    }
    // Beyond its type: refused before sending.
    state().partstab[1][2] = QStringLiteral("integer");
    // integer is held in 16 bits, up to 32767, so 40000 does not fit. It is refused with a box and
    // not wrapped round to a negative number.
    win().text1[6] = QStringLiteral("symbol=40000;");
    {
        Boxes boxes(rt::messageSeam(), {{"beyond its type", rt::btnOK}});
        paramassign();
    }
    EXPECT_TRUE(state().paramerror);
}

TEST_F(SoapCalls, AnswersFillTheLabelListTableAndClipboard) {
    struct Case {
        const char* body;
        const char* tag;
        const char* label;
        int32_t colour;
        int listed;
    };
    // One child shows its bare text, several show "name = text". With no tag set LastTrade is
    // recognised but ConversionRate is not, until the tag Rate is given. An error text wins over a
    // Value beside it, and a Message is appended to it after " : ".
    const Case cases[] = {
        {"<R/>", "", "", 0x4080FF, 0},
        {"<R><Result>42</Result></R>", "", "42", 0xFF00, 1},
        {"<R><LastTrade>12</LastTrade><Volume>3</Volume></R>", "", "LastTrade = 12", 0xFF00, 2},
        {"<R><ConversionRate>1.1</ConversionRate><X>2</X></R>", "Rate", "ConversionRate = 1.1", 0xFF00, 2},
        {"<R><ConversionRate>1.1</ConversionRate><X>2</X></R>", "", "The stock value was not found",
         sysWindow, 2},
        {"<R><S>Error: bad</S><Value>3</Value><Message>later</Message></R>", "", "Error: bad : later",
         0x4080FF, 3},
        {"<R><S>Error: bad</S><T>success</T></R>", "", "Error: bad", 0xFF00, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        SetUp();
        state().resulttagtext = c.tag;
        // The answer of query q goes into row q, so query 1 needs two rows.
        maintenance::addstate().soapanswers.resize(2);
        state().lastanswer = readanswer(answer(c.body));
        int16_t q = 1;
        {
            Boxes boxes(rt::messageSeam(), {{"clipboard", rt::btnOK}});
            soapresult(q);
        }
        if (*c.label)
            EXPECT_TRUE(win().label21.startsWith(c.label)) << win().label21.toStdString();
        else
            EXPECT_TRUE(win().label21.isEmpty());
        EXPECT_EQ(win().label21back, c.colour);
        EXPECT_EQ(static_cast<int>(win().lists[5].size()), c.listed);
        EXPECT_EQ(win().text3, output::clipgettext());
    }
    EXPECT_EQ(maintenance::addstate().soapanswers[1][0], "S = Error: bad");

    // 25 children: all listed and on the clipboard, 21 stored.
    SetUp();
    QString many = QStringLiteral("<R>");
    for (int i = 1; i <= 25; ++i) many += QStringLiteral("<I%1>%1</I%1>").arg(i);
    state().lastanswer = readanswer(answer(many + QStringLiteral("</R>")));
    int16_t q = 1;
    {
        Boxes boxes(rt::messageSeam(), {{"clipboard", rt::btnOK}});
        soapresult(q);
    }
    EXPECT_EQ(win().lists[5].size(), 25u);
    // The 25 lines are joined by 24 line breaks, with none after the last one.
    EXPECT_EQ(win().text3.count("\r\n"), 24);
    // Columns count from 0, so the 21 stored answers fill 0 to 20. Column 21 exists but stays
    // empty, and I22 to I25 are found only in the list and on the clipboard.
    EXPECT_EQ(maintenance::addstate().soapanswers[1][20], "I21 = 21");
    EXPECT_TRUE(maintenance::addstate().soapanswers[1][21].isEmpty());

    // A fault: the system's box with the fault alone; the earlier answers stay.
    win().label21 = QStringLiteral("old");
    state().lastanswer = readanswer(answer("<s:Fault><faultstring>denied</faultstring></s:Fault>"));
    {
        Boxes boxes(rt::messageSeam(), {{"denied", rt::btnOK}});
        soapresult(q);
        EXPECT_TRUE(boxes.requests().front().caption.isEmpty());
    }
    // A fault clears what the window shows, the list and the label, but not the answers table,
    // which still holds the row of the last good answer.
    EXPECT_TRUE(win().lists[5].empty());
    EXPECT_TRUE(win().label21.isEmpty());
    EXPECT_EQ(maintenance::addstate().soapanswers[1][20], "I21 = 21");

    // Not a SOAP answer: no result element.
    state().lastanswer = readanswer("<html/>");
    {
        Boxes boxes(rt::messageSeam(), {{"You must select", rt::btnOK}});
        soapresult(q);
    }
}

TEST_F(SoapCalls, SmallRoutines) {
    int16_t ci = 1, exact = 0, from1 = 1;
    std::vector<QString> tags = {"Rate", "value", "last"};
    // The result is the position, counted from 1, at which a tag was found in the text, or 0 for
    // none. "last" matches LastTrade only when case is ignored. With start 1 a tag has to stand at
    // the beginning; with start 0 it may stand anywhere, so Rate is found at 11 in ConversionRate,
    // after ten letters.
    EXPECT_EQ(findinlist("LastTrade", tags, ci, from1), 1);
    EXPECT_EQ(findinlist("LastTrade", tags, exact, from1), 0);
    EXPECT_EQ(findinlist("ConversionRate", tags, ci, from1), 0);
    int16_t from0 = 0;
    EXPECT_EQ(findinlist("ConversionRate", tags, ci, from0), 11);
    // Null characters alone count as empty, whatever their number, but a single blank does not.
    EXPECT_EQ(emptytext(QString(3, QChar(0))), "empty");
    EXPECT_EQ(emptytext(" "), "unempty");
    state().w12.text1[7] = QStringLiteral("  Rate ");
    resulttag();
    EXPECT_EQ(state().resulttagtext, "Rate");
    state().querycount = 4;
    maintenance::addstate().soapanswers.resize(5);
    soaprunstart();
    EXPECT_EQ(state().querycount, 0);
    // One row is left, not none: rows are numbered by query from 1, and row 0 stays.
    EXPECT_EQ(maintenance::addstate().soapanswers.size(), 1u);
}

TEST_F(SoapCalls, EachOperationTakesItsOwnResultPartAndNameSpace) {
    // Get's parts are unqualified; Add's are in urn:zelm:peer.
    walkto(kInline, 0, "Get");
    // Renames symbol so that the operation has a part called result. resultpart is the index of
    // that part from 0, hence 0 here, and -1 when there is none.
    state().chosenoperation->parts[0].name = QStringLiteral("result");
    partlist();
    EXPECT_EQ(state().resultpart, 0);
    EXPECT_TRUE(state().headerns.isEmpty());
    // Walks again without SetUp, on purpose: what the first operation left in the state has to be
    // replaced by the second one's. A resultpart still at 0 would make Add's first part, a, count
    // as the result.
    walkto(kPair, 0, "Add");
    EXPECT_EQ(state().resultpart, -1); // the former operation's result part no longer counts
    EXPECT_EQ(state().headerns, "urn:zelm:peer");
    win().text1[6] = QStringLiteral("a=1;b=2");
    paramassign();
    ASSERT_TRUE(state().partvalues.at(0).has_value());
    EXPECT_EQ(state().partvalues[0]->toInt(), 1);
}

TEST_F(SoapCalls, InitRedoesTheLevelsWhoseFieldsChanged) {
    walkto(kPair, 0, "Add");
    // Marks fields 3 and 5, the service and the operation, as changed by hand. Field 4, the port,
    // is not marked, so soapreplay leaves that level alone.
    state().fieldedits[3] = 1;
    state().fieldedits[5] = 1;
    win().text1[3] = QStringLiteral("Quotes");
    win().text1[5] = QStringLiteral("Ping");
    soapreplay();
    EXPECT_EQ(state().chosenservice->name, "Quotes");
    EXPECT_EQ(win().lists[1].back(), "Quotes");
    // Quotes itself has only QSoap, so the name shows that the port was not chosen anew. Ping is
    // then looked up among the operations of the kept port, which both services share through one
    // binding.
    EXPECT_EQ(state().chosenport->name, "CalcSoap"); // a new service keeps the chosen port
    EXPECT_EQ(state().chosenoperation->name, "Ping");
    EXPECT_TRUE(win().text1[9].isEmpty());
}
