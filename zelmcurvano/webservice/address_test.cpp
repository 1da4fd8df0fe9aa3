// The WSDL location derived from the address line, and the demonstration
// list's rows picked through the library's input query.
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/statetest.h"
#include "zelmcurvano/webservice/address.h"

#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/webservice/state.h"

#include <gtest/gtest.h>

namespace {

using namespace webservice;

class Address : public testsupport::StateTest {
  protected:
    Address() { model::reset(); }
};

TEST_F(Address, WsdlLocationByTable) {
    struct Case {
        const char* typed;
        int16_t mode;
        const char* intranet;
        const char* wsdl;
    } cases[] = {
        {"www.example.test/calculator.asmx", 1, "", "http://www.example.test/calculator.asmx?WSDL"},
        {"http://host.test/svc.wsdl", 1, "", "http://host.test/svc.wsdl"},
        {"host.test/svc.asmx?WSDL", 1, "", "http://host.test/svc.asmx?WSDL"},
        {"host.test/Calc.ASMX", 1, "", "http://host.test/Calc.ASMX.wsdl"},
        {"", 1, "", "http://.wsdl"},
        {"  /host.test/a.asmx ", 1, "", "http://host.test/a.asmx?WSDL"},
        // Unconnected: the intranet prefix once, none for localhost.
        {"svc/a.asmx", 0, "10.0.0.7", "http://10.0.0.7/svc/a.asmx?WSDL"},
        {"http://svc/a.asmx", 0, "10.0.0.7", "http://10.0.0.7/svc/a.asmx?WSDL"},
        {"http://10.0.0.7/svc/a.asmx", 0, "10.0.0.7", "http://10.0.0.7/svc/a.asmx?WSDL"},
        {"10.0.0.7/svc/a.asmx", 0, "10.0.0.7", "http://10.0.0.7/svc/a.asmx?WSDL"},
        {"localhost:8080/a.asmx", 0, "10.0.0.7", "http://localhost:8080/a.asmx?WSDL"},
        {"svc/a.asmx", 0, "", "http://svc/a.asmx?WSDL"},
        // An https address is kept as typed.
        {"https://secure.test/a.asmx", 1, "", "https://secure.test/a.asmx?WSDL"},
        {"https://secure.test/a.asmx", 0, "10.0.0.7", "https://secure.test/a.asmx?WSDL"},
    };
    for (const Case& c : cases) {
        State& s = state();
        s.w12.text2 = QString::fromLatin1(c.typed);
        s.connmode = c.mode;
        s.intranetaddr = QString::fromLatin1(c.intranet);
        wfiles(QStringLiteral("wsdl"));
        EXPECT_EQ(s.wsdlurl, QString::fromLatin1(c.wsdl)) << c.typed << " mode " << c.mode;
    }
}

TEST_F(Address, WsmlLocationAndUnknownKind) {
    State& s = state();
    s.connmode = 1;
    s.w12.text2 = QStringLiteral("h.test/a.asmx");
    wfiles(QStringLiteral("wsml"));
    EXPECT_EQ(s.wsmlurl, QStringLiteral("http://h.test/a.asmx?WSML"));
    s.w12.text2 = QStringLiteral("h.test/a.wsdl");
    wfiles(QStringLiteral("wsml"));
    EXPECT_EQ(s.wsmlurl, QStringLiteral("http://h.test/a.wsml"));
    s.wsdlurl = QStringLiteral("kept");
    wfiles(QStringLiteral("WSDL"));
    EXPECT_EQ(s.wsdlurl, QStringLiteral("kept"));
}

TEST_F(Address, RowMarkers) {
    const QString p = demoprompt();
    EXPECT_EQ(fnstart(1, p), p.indexOf(QStringLiteral(" 1 : http")) + 1);
    EXPECT_NE(fnstart(1, p), fnstart(11, p));
    EXPECT_EQ(fnstart(19, p), 0);
    EXPECT_EQ(fnstart(-3, QStringLiteral("ab-3 : x")), 3);
    EXPECT_EQ(fnstart(3, QStringLiteral("ab-3 : x")), 0);
    // The shared servers: one setting serves several rows.
    EXPECT_TRUE(demorow(14).contains(QStringLiteral("/WeatherWS/Weather.asmx")));
    EXPECT_EQ(demorow(14).section(QStringLiteral(" : "), 1, 1),
              demorow(18).section(QStringLiteral(" : "), 1, 1));
    EXPECT_TRUE(demorow(4).contains(QStringLiteral("/web-services/unit-convertors/")));
    EXPECT_LT(p.size(), 1751);
}

// The query speaks the user's language from its title to its last line,
// each row's description too; the addresses are the same.
TEST_F(Address, TheDemonstrationQueryIsWholeInTheUsersLanguage) {
    const struct {
        const char* lang;
        const char* title;
        const char* head;
        const char* row1;
        const char* last;
    } cases[] = {
        {"F", "Services soap de démonstration", "services soap disponibles :", "arithmétique simple",
         "Veuillez sélectionner le numéro svp (1 à 18)"},
        {"A", "Demonstration soap services", "soap services available :", "simple arithmetic",
         "Please select the number (1 to 18)"},
    };
    QStringList addresses;
    for (const auto& c : cases) {
        core::state().lang = QLatin1String(c.lang);
        const QString p = demoprompt();
        EXPECT_EQ(demotitle(), QString::fromUtf8(c.title));
        EXPECT_TRUE(p.startsWith(QString::fromUtf8(c.head) + QStringLiteral("\r\n\r\n 1 : http://")))
            << p.toStdString();
        EXPECT_TRUE(demorow(1).endsWith(QStringLiteral(" : ") + QString::fromUtf8(c.row1)));
        EXPECT_TRUE(p.endsWith(QStringLiteral("\r\n") + QString::fromUtf8(c.last))) << p.toStdString();
        EXPECT_LT(p.size(), 1751) << c.lang;
        EXPECT_LT(demotitle().size(), 51);
        // A description holds no " : ", which would end the row's address.
        for (int row = 1; row <= 18; ++row) EXPECT_EQ(demorow(row).count(QStringLiteral(" : ")), 2) << row;
        QString rows;
        for (int row = 1; row <= 18; ++row) rows += demorow(row).section(QStringLiteral(" : "), 1, 1);
        addresses << rows;
    }
    EXPECT_EQ(addresses[0], addresses[1]);
    core::state().lang = QStringLiteral("F");
    EXPECT_FALSE(demoprompt().contains(QStringLiteral("available")));
    core::state().lang = QStringLiteral("A");
    EXPECT_FALSE(demoprompt().contains(QStringLiteral("Veuillez")));
}

TEST_F(Address, DemoRowsFillTheAddressLineAndHintOnce) {
    core::state().lang = QStringLiteral("A");
    QStringList boxes;
    rt::messageSeam().set([&](const rt::MessageRequest& r) -> int16_t {
        boxes << r.text;
        return rt::btnOK;
    });
    rt::Script<rt::LibDialogRequest, rt::LibDialogReply> lib(rt::libDialogSeam());
    auto reply = [](const char* typed, int32_t result = 1) {
        rt::LibDialogReply rep;
        rep.result = result;
        rep.record.assign(51 + 1751 + 11, 0);
        for (int i = 0; typed[i]; ++i) rep.record[size_t(51 + 1751 + i)] = typed[i];
        return rep;
    };
    for (const char* n : {"1", "11", "12", "0", "19", "7"})
        lib.expect(QStringLiteral("inputqueryu10"), reply(n));
    lib.expect(QStringLiteral("inputqueryu10"), reply("5", 0));
    State& s = state();
    s.w12.text2 = QStringLiteral("old");
    democlick();
    EXPECT_EQ(s.w12.text2, QStringLiteral("http://localhost/calculator.asmx"));
    democlick();
    EXPECT_EQ(s.w12.text2, QStringLiteral("http://localhost/Malaika-Consultants/ZipCodeLookup.asmx"));
    democlick();
    EXPECT_EQ(s.w12.text2, QStringLiteral("http://localhost/AJAXEngine/S02_AJAXCoreSamples/OrteLookup.asmx"));
    democlick();
    EXPECT_EQ(s.w12.text2, QString());
    s.w12.text2 = QStringLiteral("x");
    democlick();
    EXPECT_EQ(s.w12.text2, QString());
    democlick();
    EXPECT_EQ(s.w12.text2, QStringLiteral("http://localhost/ws/Ip2countryws.asmx"));
    democlick(); // cancelled: nothing changes
    EXPECT_EQ(s.w12.text2, QStringLiteral("http://localhost/ws/Ip2countryws.asmx"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], core::msg(1248));
    const rt::LibDialogRequest& r = lib.requests().front();
    ASSERT_EQ(r.record.size(), size_t(51 + 1751 + 11));
    EXPECT_EQ(r.record[0], 'D'); // "Demonstration soap services"
    EXPECT_EQ(r.record[51 + 1751], '1');
    EXPECT_EQ(r.record[51 + 1751 + 1], 0);
}

} // namespace
