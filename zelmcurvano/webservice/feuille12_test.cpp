// Window 12 shown offscreen: its captions by language, what is enabled when,
// the blink of the step captions by ticks, the connection against a small
// loopback HTTP server, its colours and layout, and the ways out of the window.
#include "zelmcurvano/webservice/feuille12.h"

#include "zelmcurvano/messages/formsizes.h"
#include "zelmcurvano/testsupport/soapfixture.h"
#include "zelmcurvano/webservice/feuille12window.h"
#include "zelmcurvano/webservice/soapcalls.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTcpServer>
#include <QTcpSocket>

using namespace soaptest;
using namespace webservice;

namespace {

const char* const kWsdl = R"(<?xml version="1.0"?>
<wsdl:definitions xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:wsdl="http://schemas.xmlsoap.org/wsdl/"
  xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/" xmlns:tns="urn:zelm:peer" targetNamespace="urn:zelm:peer">
 <wsdl:types><xs:schema targetNamespace="urn:zelm:peer" elementFormDefault="qualified">
  <xs:complexType name="Add"><xs:sequence><xs:element name="a" type="xs:int"/><xs:element name="b" type="xs:int"/></xs:sequence></xs:complexType>
  <xs:element name="Add" type="tns:Add"/>
 </xs:schema></wsdl:types>
 <wsdl:message name="Add"><wsdl:part name="Add" element="tns:Add"/></wsdl:message>
 <wsdl:service name="Calc"><wsdl:port name="CalcSoap" binding="tns:B"><soap:address location="http://127.0.0.1:9/Service.asmx"/></wsdl:port></wsdl:service>
 <wsdl:portType name="P"><wsdl:operation name="Add"><wsdl:input message="tns:Add"/></wsdl:operation></wsdl:portType>
 <wsdl:binding name="B" type="tns:P"><soap:binding style="document" transport="http://schemas.xmlsoap.org/soap/http"/>
  <wsdl:operation name="Add"><soap:operation soapAction="urn:Add"/></wsdl:operation></wsdl:binding>
</wsdl:definitions>)";

// Serves one document to every GET on the loopback interface.
class WsdlServer : public QTcpServer {
  public:
    explicit WsdlServer(QByteArray body) : body_(std::move(body)) {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* c = nextPendingConnection()) {
                connect(c, &QTcpSocket::readyRead, c, [this, c] {
                    buf_ += c->readAll();
                    if (!buf_.contains("\r\n\r\n")) return;
                    buf_.clear();
                    c->write(
                        "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\nContent-Length: " +
                        QByteArray::number(body_.size()) + "\r\n\r\n" + body_);
                    c->disconnectFromHost();
                });
            }
        });
    }
    QString url() const { return QStringLiteral("127.0.0.1:%1/calc.wsdl").arg(serverPort()); }

  private:
    QByteArray body_, buf_;
};

class Window12 : public SoapTest {
  protected:
    Feuille12* load() {
        auto* f = static_cast<Feuille12*>(messages::defaultWindow(12));
        f->load();
        return f;
    }
    static QString caption(QWidget* w) {
        if (auto* b = qobject_cast<QPushButton*>(w)) return b->text();
        if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
        if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
        return {};
    }
};

TEST_F(Window12, CaptionsByLanguage) {
    struct Row {
        const char* lang;
        const char *close, *existing, *update, *label1, *label17, *send, *title;
    } rows[] = {
        {"F", "fermer", "existant", "mis à jour", "Identifiant", "liste résultat : ", "envoyer",
         "Paramêtres de service web"},
        {"A", "close", "existing", "update", "User Id", "result list : ", "send", "Web service parameters"},
        {"U", "close", "existing", "update", "User Id", "result list : ", "send", "Web service parameters"},
    };
    for (const Row& r : rows) {
        core::state().lang = QString::fromLatin1(r.lang);
        Feuille12* f = load();
        EXPECT_EQ(f->Command2->text(), QString::fromUtf8(r.close)) << r.lang;
        EXPECT_EQ(f->Command3->text(), QString::fromUtf8(r.existing)) << r.lang;
        EXPECT_EQ(f->Command4->text(), QString::fromUtf8(r.update)) << r.lang;
        EXPECT_EQ(caption(f->find<QLabel>(QStringLiteral("Label1"))), QString::fromUtf8(r.label1)) << r.lang;
        EXPECT_EQ(caption(f->find<QLabel>(QStringLiteral("Label17"))), QString::fromUtf8(r.label17))
            << r.lang;
        EXPECT_EQ(f->Commandusr[4]->text(), QString::fromUtf8(r.send)) << r.lang;
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(r.title)) << r.lang;
        // The frames' French design captions read in English to an English user.
        EXPECT_EQ(f->Frame1->title(), r.lang[0] == 'F' ? QStringLiteral("Champs à remplir")
                                                       : QStringLiteral("Fields to fill in"));
        EXPECT_EQ(f->Commandusr[0]->text(), QStringLiteral("Service"));
        EXPECT_EQ(f->Commandusr[3]->text(), QStringLiteral("param."));
        EXPECT_EQ(forms::tag(f->Frame3), QStringLiteral("frame3"));
        f->unload();
        messages::resetWindows();
    }
}

TEST_F(Window12, EnabledAtLoadAndByEdits) {
    Feuille12* f = load();
    f->show();
    EXPECT_FALSE(f->Frame1->isEnabled());
    EXPECT_FALSE(f->Frame3->isEnabled());
    EXPECT_FALSE(f->Frame4->isEnabled());
    EXPECT_FALSE(f->Frame6->isEnabled());
    EXPECT_FALSE(f->Command4->isEnabled());
    EXPECT_FALSE(f->Command7->isEnabled());
    EXPECT_FALSE(f->Check2->isEnabled());
    EXPECT_TRUE(f->Check1->isChecked());
    EXPECT_EQ(state().soafields[16][1], QStringLiteral("conectm"));
    EXPECT_EQ(state().soafields[2][1], QStringLiteral("paswd"));
    // Before the fields are ready an edit is counted, nothing more.
    f->Text1[3]->setText(QStringLiteral("Calc"));
    EXPECT_EQ(state().fieldedits[3], 1);
    EXPECT_EQ(state().soafields[4][3], QString());
    EXPECT_FALSE(f->Command4->isEnabled());
    // Unchecking asks no address yet.
    f->Check1->click();
    EXPECT_EQ(state().connmode, 0);
    // Once ready: the row is marked and the update opens, then closes again.
    state().fieldsready = true;
    f->Text1[3]->setText(QStringLiteral("Quotes"));
    EXPECT_EQ(state().soafields[4][2], QStringLiteral("Quotes"));
    EXPECT_EQ(state().soafields[4][3], QStringLiteral("1"));
    EXPECT_TRUE(f->Frame6->isEnabled());
    EXPECT_TRUE(f->Command4->isEnabled());
    f->Command4->click();
    EXPECT_FALSE(f->Command4->isEnabled());
    EXPECT_EQ(state().soachanged, QStringLiteral("o"));
    // The parameter text enables "send".
    f->Text1[6]->setText(QStringLiteral("a=1;b=2"));
    EXPECT_TRUE(state().w12.commandusr[4]);
    // The results-file check box: grayed closes "XY", the others open it.
    state().w12.check2enabled = true;
    refresh12();
    f->Check2->setCheckState(Qt::PartiallyChecked);
    emit f->Check2->clicked(true);
    EXPECT_FALSE(f->Command7->isEnabled());
    f->Check2->setCheckState(Qt::Unchecked);
    emit f->Check2->clicked(false);
    EXPECT_TRUE(f->Command7->isEnabled());
    EXPECT_EQ(core::state().procname, QStringLiteral("filexist"));
    f->Check2->setCheckState(Qt::Checked);
    emit f->Check2->clicked(true);
    EXPECT_EQ(core::state().procname, QStringLiteral("filenew"));
    // A second load while the registry marks it loaded keeps everything.
    state().w12.caption = QStringLiteral("kept");
    load12();
    EXPECT_EQ(state().w12.caption, QStringLiteral("kept"));
    EXPECT_TRUE(state().w12.command7);
}

TEST_F(Window12, IntranetAddressIsAskedOnceReadyAndLimitedTo25) {
    Feuille12* f = load();
    state().fieldsready = true;
    Prompts p(rt::promptSeam(), {{QString(), rt::PromptReply::answer(QString(26, QLatin1Char('x')))},
                                 {QString(), rt::PromptReply::answer(QStringLiteral("10.1.1.1"))},
                                 {QString(), rt::PromptReply::answer(QString(26, QLatin1Char('y')))}});
    replies.push_back({msg(89).left(20), rt::btnYes});
    f->Check1->click();
    EXPECT_EQ(state().intranetaddr, QStringLiteral("10.1.1.1"));
    EXPECT_EQ(state().soafields[17][2], QStringLiteral("10.1.1.1"));
    EXPECT_EQ(state().soafields[16][2], QStringLiteral("0"));
    EXPECT_EQ(state().soafields[16][3], QStringLiteral("1"));
    f->Check1->click(); // checked again: connected mode, no address
    EXPECT_EQ(state().intranetaddr, QString());
    replies.front().second = rt::btnNo;
    f->Check1->click();
    EXPECT_EQ(state().intranetaddr, QStringLiteral("localhost"));
    EXPECT_TRUE(shown(97));
}

TEST_F(Window12, BlinkOfTheAwaitedCaptionByTicks) {
    load();
    auto& x = state().w12;
    blink_select(2);
    blink_select(7); // ignored
    EXPECT_EQ(x.blinkstep, 2);
    std::vector<int32_t> seen;
    for (int k = 0; k < 4; ++k) {
        timertick();
        seen.push_back(x.stepback[2]);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{0x3475BF, 0xE6E6E6, 0x3475BF, 0xE6E6E6}));
    EXPECT_EQ(x.stepback[1], 0xE6E6E6);
    timertick();
    blink_select(0);
    timertick();
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(x.stepback[size_t(k)], 0xE6E6E6);
}

TEST_F(Window12, ConnectWalkAndAddressTyping) {
    WsdlServer server(kWsdl);
    Feuille12* f = load();
    f->show();
    f->Text2->setText(server.url());
    f->Command5->click();
    EXPECT_EQ(state().wsdlurl, QStringLiteral("http://") + server.url());
    EXPECT_EQ(state().w12.text2back, 0xFF00) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f->Text1[2]->text(), state().wsdlurl);
    EXPECT_TRUE(f->Frame1->isEnabled());
    EXPECT_TRUE(f->Frame3->isEnabled());
    EXPECT_TRUE(f->Commandusr[0]->isEnabled());
    f->Commandusr[0]->click();
    ASSERT_EQ(f->List[1]->count(), 1);
    EXPECT_EQ(f->List[1]->item(0)->text(), QStringLiteral("Calc"));
    f->List[1]->setCurrentRow(0);
    emit f->List[1]->itemClicked(f->List[1]->item(0));
    f->Commandusr[1]->click();
    ASSERT_EQ(f->List[2]->count(), 1);
    f->List[2]->setCurrentRow(0);
    emit f->List[2]->itemClicked(f->List[2]->item(0));
    // The chosen port: its address (it has no documentation) on Label13,
    // whose caption stays, and in the address field, where the requests will go.
    const QString endpoint = QStringLiteral("http://127.0.0.1:9/Service.asmx");
    EXPECT_EQ(f->find<QLabel>(QStringLiteral("Label13"))->text(), QStringLiteral("soap action"));
    EXPECT_EQ(f->find<QLabel>(QStringLiteral("Label13"))->toolTip(), endpoint);
    EXPECT_EQ(f->Text1[2]->text(), endpoint);
    f->Commandusr[2]->click();
    ASSERT_EQ(f->List[3]->count(), 1);
    f->List[3]->setCurrentRow(0);
    emit f->List[3]->itemClicked(f->List[3]->item(0));
    EXPECT_EQ(f->Text1[5]->text(), QStringLiteral("Add"));
    EXPECT_FALSE(f->Commandusr[4]->isEnabled()) << "send waits for the parameter text";
    EXPECT_EQ(state().w12.blinkstep, 4);
    f->Text1[6]->setText(QStringLiteral("a=1;b=2"));
    EXPECT_TRUE(f->Commandusr[4]->isEnabled());
    // Typing an address turns the line from green and empties the lists.
    f->Text2->setText(server.url() + QStringLiteral("x"));
    EXPECT_EQ(state().w12.text2back, sysWindow);
    EXPECT_EQ(f->List[1]->count(), 0);
    EXPECT_EQ(f->List[3]->count(), 0);
    EXPECT_EQ(state().soafields[3][3], QStringLiteral("1"));
    // A service that does not answer: both loads fail, nothing opens.
    state().w12.text2back = 0x123456;
    f->Text2->setText(QStringLiteral("127.0.0.1:9/none.asmx"));
    replies.push_back({msg(1207).left(20), rt::btnNo});
    f->Command5->click();
    EXPECT_TRUE(shown(1203));
    EXPECT_FALSE(state().connected);
    EXPECT_NE(state().w12.text2back, 0xFF00);
    if (!qEnvironmentVariableIsEmpty("ZELM_SCREENSHOT_DIR")) {
        f->Text2->setText(server.url());
        f->Command5->click();
        f->Commandusr[0]->click();
        f->grab().save(
            QDir(qEnvironmentVariable("ZELM_SCREENSHOT_DIR")).filePath(QStringLiteral("feuille12.png")));
    }
}

// What the window paints: its own orange behind the frames, the field
// frames teal, the button frames in the system window colour.
TEST_F(Window12, BackgroundColours) {
    Feuille12* f = load();
    f->show();
    const QImage img = f->grab().toImage();
    // The style shades a frame's panel a little: near enough is the colour.
    auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue()) <=
               12;
    };
    auto at = [&](QWidget* w, QPoint p) { return img.pixelColor(w->mapTo(f, p)); };
    EXPECT_TRUE(near(img.pixelColor(2, 2), QColor(0xFF, 0xC0, 0x80)))
        << img.pixelColor(2, 2).name().toStdString();
    auto* l1 = f->find<QLabel>(QStringLiteral("Label1"));
    const QColor field = at(f->Frame1, QPoint(l1->x() + 4, l1->geometry().bottom() + 6));
    EXPECT_TRUE(near(field, QColor(0x00, 0x80, 0x80))) << field.name().toStdString();
    QPushButton* b0 = f->Commandusr[0];
    const QPoint gap((b0->geometry().right() + f->Commandusr[1]->x()) / 2, b0->geometry().center().y());
    const QColor buttons = at(f->Frame4, gap);
    EXPECT_TRUE(near(buttons, f->palette().color(QPalette::Base))) << buttons.name().toStdString();
    EXPECT_FALSE(near(buttons, QColor(0xFF, 0xC0, 0x80)));
}

// The layout engine fits the window at load and follows the user's resizing.
TEST_F(Window12, LayoutAtLoadAndAfterAResize) {
    Feuille12* f = load();
    EXPECT_EQ(forms::tag(f), QStringLiteral("feuille12"));
    float w = 0, h = 0;
    ASSERT_TRUE(messages::designsize(12, w, h));
    EXPECT_GT(messages::state().formwidths[1][12], 0.f) << "reference size recorded";
    f->show();
    QCoreApplication::processEvents();
    const int frame = f->Frame1->width(), list = f->List[1]->width();
    f->resize(f->width() * 3 / 2, f->height());
    for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
    EXPECT_GT(f->Frame1->width(), frame * 13 / 10);
    EXPECT_GT(f->List[1]->width(), list * 13 / 10);
    EXPECT_LT(f->Frame1->x() + f->Frame1->width(), f->Frame3->x() + 2) << "the frames do not overlap";
}

TEST_F(Window12, CloseAndSystemMenu) {
    Feuille12* f = load();
    const int32_t before = core::state().cmdcount;
    f->Command2->click();
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_GT(core::state().cmdcount, before);
    EXPECT_FALSE(f->isLoaded());
    // The system menu's close, declined: the command is abandoned all the same.
    core::state().abortflag.clear();
    f = load();
    replies.push_back({msg(405).left(20), rt::btnNo});
    f->unload(forms::unloadControlMenu);
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_TRUE(shown(405));
}

} // namespace
