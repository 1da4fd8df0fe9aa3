// The whole command against a loopback HTTP service: choose the set,
// connect, walk, send twice, hand the answers to the data addition with
// "XY", and compare the saved set byte for byte with the builder's.
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/testsupport/soapfixture.h"
#include "zelmcurvano/testsupport/xybuilder.h"
#include "zelmcurvano/webservice/feuille12window.h"

#include <QListWidget>
#include <QTcpServer>
#include <QTcpSocket>

using namespace soaptest;
using namespace webservice;
using namespace testsupport;

namespace {

// GET gives the description (its port at this server's /Service.asmx),
// each POST the next answer.
class AddServer : public QTcpServer {
  public:
    // Request bodies in order of arrival, without their headers; the test checks their number and
    // content.
    std::vector<QByteArray> posts;
    explicit AddServer(std::vector<QByteArray> answers) : answers_(std::move(answers)) {
        // Port 0 lets the system pick a free port, which is why the description's address is built
        // from base() at run time.
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* c = nextPendingConnection())
                connect(c, &QTcpSocket::readyRead, c, [this, c] { serve(c); });
        });
    }
    QString base() const { return QStringLiteral("127.0.0.1:%1").arg(serverPort()); }

  private:
    void serve(QTcpSocket* c) {
        // A request may come in several pieces and each readyRead brings only some of them, so the
        // bytes gather per socket until the request is complete.
        QByteArray& buf = bufs_[c];
        buf += c->readAll();
        const int head = buf.indexOf("\r\n\r\n");
        if (head < 0) return;
        QByteArray body;
        if (buf.startsWith("POST")) {
            // The search runs on a lower-case copy because header names may come in any case. The
            // copy has the same length, so the position also holds in buf, and 15 is the length of
            // "content-length:".
            const int at = buf.toLower().indexOf("content-length:");
            const int len = buf.mid(at + 15, buf.indexOf("\r\n", at) - at - 15).trimmed().toInt();
            // The body starts 4 bytes after head, behind the blank line. With head at 200 and a
            // length of 50, nothing is answered before 254 bytes are there.
            if (buf.size() < head + 4 + len) return;
            posts.push_back(buf.mid(head + 4, len));
            // The post was stored just above, so the first one takes answer 0. A post beyond the
            // prepared answers makes at() throw.
            body = "<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/'><s:Body>"
                   "<AddResponse xmlns='urn:zelm:peer'><AddResult>" +
                   answers_.at(posts.size() - 1) + "</AddResult></AddResponse></s:Body></s:Envelope>";
        } else {
            body = wsdl();
        }
        buf.clear();
        c->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\nContent-Length: " +
                 QByteArray::number(body.size()) + "\r\n\r\n" + body);
        // Qt sends the bytes still waiting to be written before it closes the connection, so the
        // reply leaves whole.
        c->disconnectFromHost();
    }
    // The text is split inside the address so that the port of the running server can be put in.
    QByteArray wsdl() const {
        return QByteArray(R"(<?xml version="1.0"?>
<wsdl:definitions xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:wsdl="http://schemas.xmlsoap.org/wsdl/"
  xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/" xmlns:tns="urn:zelm:peer" targetNamespace="urn:zelm:peer">
 <wsdl:types><xs:schema targetNamespace="urn:zelm:peer" elementFormDefault="qualified">
  <xs:complexType name="Add"><xs:sequence><xs:element name="a" type="xs:int"/><xs:element name="b" type="xs:int"/></xs:sequence></xs:complexType>
  <xs:element name="Add" type="tns:Add"/>
 </xs:schema></wsdl:types>
 <wsdl:message name="Add"><wsdl:part name="Add" element="tns:Add"/></wsdl:message>
 <wsdl:service name="Calc"><wsdl:port name="CalcSoap" binding="tns:B"><soap:address location="http://)") +
               base().toLatin1() + R"(/Service.asmx"/></wsdl:port></wsdl:service>
 <wsdl:portType name="P"><wsdl:operation name="Add"><wsdl:input message="tns:Add"/></wsdl:operation></wsdl:portType>
 <wsdl:binding name="B" type="tns:P"><soap:binding style="document" transport="http://schemas.xmlsoap.org/soap/http"/>
  <wsdl:operation name="Add"><soap:operation soapAction="urn:Add"/></wsdl:operation></wsdl:binding>
</wsdl:definitions>)";
    }
    std::vector<QByteArray> answers_;
    // Bytes received so far on each connection, kept apart so that two requests cannot mix.
    std::map<QTcpSocket*, QByteArray> bufs_;
};

class XyAnswers : public SoapTest {};

// Runs the command from its first questions to the saved set. The server does not add: it returns
// the prepared 3 and 7, which match the sums of 1 and 2 and of 2 and 5 typed in the window.
TEST_F(XyAnswers, TwoAnswersBecomeANewCurveOfTheChosenSet) {
    AddServer server({"3", "7"});
    XyLayout l = makelayout(1, 3);
    const QString set = writefile(dir.path(), QStringLiteral("mesures.xy"), buildxy(l));
    Files files(rt::fileSeam(), {{QString(), rt::FileReply::choose(set)}});
    replies.push_back({msg(23).left(20), rt::btnNo});
    replies.push_back({msg(755).left(20), rt::btnYes}); // the addition keeps the set chosen in the window
    Console c(rt::consoleSeam());
    intro(c, say("n"));
    c.expect(msg(1218).left(25), say("2"));
    c.expect(msg(1220).left(25), say("0:0"));
    c.expect(msg(676).left(25), say("web"));
    forms::WindowDriver drv;
    drv.on(QStringLiteral("feuille12")).run([&](forms::Form& form) {
        auto& f = static_cast<Feuille12&>(form);
        f.Command3->click();
        f.Text2->setText(server.base() + QStringLiteral("/calc.wsdl"));
        f.Command5->click();
        f.Commandusr[0]->click();
        f.Commandusr[1]->click();
        f.Commandusr[2]->click();
        f.List[3]->setCurrentRow(0);
        // Selecting a row from code does not emit itemClicked, so the test emits it as a user's
        // click would.
        emit f.List[3]->itemClicked(f.List[3]->item(0));
        f.Text1[6]->setText(QStringLiteral("a=1;b=2"));
        f.Commandusr[4]->click();
        f.Text1[6]->setText(QStringLiteral("a=2;b=5"));
        f.Commandusr[4]->click();
        EXPECT_TRUE(f.Command7->isEnabled());
        f.Command7->click();
    });
    callfig();
    core::savedataset();
    rt::fileCloseAll();
    // An assertion that ends the test here, since the next line reads posts[1].
    ASSERT_EQ(server.posts.size(), 2u) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(server.posts[1].contains(":a>2</")) << server.posts[1].toStdString();
    XyCurve web;
    web.name = "web";
    // Two answers of one item each give the points (3, 3) and (7, 7).
    web.x = {3, 7}; // the one answer item gives both coordinates
    web.y = {3, 7};
    l.curves.push_back(web);
    QByteArray want = buildxy(l);
    want[10] = char(std::toupper(want[10])); // the addition writes the dates field in capitals
    const QByteArray got = readbytes(set);
    // Finds the first differing byte for the failure message; with equal files it stops at their
    // common length.
    int at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
    EXPECT_EQ(got, want) << "first difference at " << at << " of " << got.size() << "/" << want.size();
}

} // namespace
