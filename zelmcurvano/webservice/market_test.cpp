// The market-data pieces that need no provider: the authentication header,
// the identification file's bytes and its update questions, the split of a
// code answer, the currency list's parse and check, and the failure codes.
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/maintenance/addstate.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/testsupport/statetest.h"
#include "zelmcurvano/webservice/market.h"
#include "zelmcurvano/webservice/mdheader.h"
#include "zelmcurvano/webservice/state.h"
#include "zelmcurvano/webservice/uidfile.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace webservice;
using Boxes = rt::Script<rt::MessageRequest, int16_t>;
using Files = rt::Script<rt::FileRequest, rt::FileReply>;

namespace {

// The key goes under the "webservice/" group, so "headerns" is stored as "webservice/headerns".
// The store is a local object, and QSettings writes pending changes when it is destroyed, so the
// value is in the file by the time this returns.
void setsetting(const QString& key, const QString& value) {
    QSettings store(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                        QStringLiteral("/Quorvane.ini"),
                    QSettings::IniFormat);
    store.setValue(QStringLiteral("webservice/") + key, value);
}

using core::msg;

class Market : public testsupport::StateTest {
  protected:
    void SetUp() override {
        testsupport::freshstate();
        // One test below sets this answer to "3"; clearing it here keeps that date format from
        // reaching another test in the same process.
        maintenance::addstate().dateformatanswer.clear();
        messages::installWindowProvider(); // the file chooser's window
        setsetting(QStringLiteral("headerns"), QStringLiteral("https://p.test/services/"));
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so files are closed before the
        // temporary folder that holds them is removed.
        rt::fileCloseAll();
        messages::resetWindows();
    }
    // Each test runs on its own fixture object and so gets its own empty folder, removed with its
    // contents when the object goes.
    QTemporaryDir dir;
};

// The header is compared character by character, including the spaces around "' >". Markup
// characters in a value must come out as entities: the password <'"> becomes &lt;&apos;&quot;&gt;,
// while the tags around it stay raw.
TEST_F(Market, HeaderTextEscapesValuesAndWritesOnce) {
    struct Case {
        const char *user, *password, *want;
    } cases[] = {
        {"u", "p",
         "<Header xmlns='https://p.test/services/' > <Username>u</Username><Password>p</Password>"
         "<Varivu></Varivu></Header>"},
        {"a&b", "<'\">",
         "<Header xmlns='https://p.test/services/' > <Username>a&amp;b</Username>"
         "<Password>&lt;&apos;&quot;&gt;</Password><Varivu></Varivu></Header>"},
    };
    for (const auto& c : cases) {
        clientheaderhandler h;
        h.Username(QString::fromUtf8(c.user));
        h.Password(QString::fromUtf8(c.password));
        SoapSerializer s;
        EXPECT_TRUE(h.willWriteHeaders());
        h.WriteHeaders(s);
        EXPECT_EQ(s.writes, 1);
        EXPECT_EQ(s.raw, QString::fromUtf8(c.want));
        EXPECT_FALSE(h.ReadHeader());
    }
    // A handler given no user or password still produces all its elements, just empty. Only the
    // tail is compared, which leaves the namespace out of this check.
    clientheaderhandler unset;
    EXPECT_TRUE(unset.headertext().endsWith(
        QStringLiteral("' > <Username></Username><Password></Password><Varivu></Varivu></Header>")));
}

TEST_F(Market, FailuresOfTheLayerMapOntoTheHandlersCodes) {
    EXPECT_EQ(hexcode(marketcode(rt::Error(soapConnectFailed, QStringLiteral("connection refused: x")))),
              "80070057");
    EXPECT_EQ(hexcode(marketcode(rt::Error(soapConnectFailed, QStringLiteral("time-out: x")))), "80070057");
    EXPECT_EQ(hexcode(marketcode(rt::Error(soapConnectFailed, QStringLiteral("host not found: x")))),
              "80070057");
    // This text contains "connection refused" too, yet it must give a different code from the
    // first case, so a plain search for those words could not tell the two apart.
    EXPECT_EQ(
        hexcode(marketcode(rt::Error(soapConnectFailed, QStringLiteral("secure connection refused: x")))),
        "80004005");
    EXPECT_EQ(marketcode(rt::Error(soapServerFailed, QStringLiteral("server failure: 500"))),
              soapServerFailed);
    // A number that is not one of the layer's own connection failures passes through unchanged.
    EXPECT_EQ(marketcode(rt::Error(53)), 53);
    // Plain http is refused even for the loopback address. The ADD_FAILURE line is needed because
    // a call that returned normally would otherwise let the test pass.
    try {
        requirehttps(QStringLiteral("http://127.0.0.1/xRealTime.asmx?WSDL"));
        ADD_FAILURE() << "plain http accepted";
    } catch (const rt::Error& e) { EXPECT_EQ(hexcode(e.number()), "80070057"); }
    EXPECT_NO_THROW(requirehttps(QStringLiteral("https://127.0.0.1/x")));
}

// Only the children of RResult count: its sibling Other is left out, and Empty is kept although it
// has no text. The text of nested elements is joined in document order, so Last, with "1" and an
// inner "2", reads "12".
TEST_F(Market, ResultNodesAreTheChildrenOfTheResultElement) {
    const QByteArray answer =
        "<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/'><s:Body><R xmlns='urn:m'>"
        "<RResult><Outcome>Success</Outcome><Last>1<b>2</b></Last><Empty/></RResult><Other>x</Other></R>"
        "</s:Body></s:Envelope>";
    auto nodes = resultnodes(answer);
    // A fatal check, since the lines below index the first three nodes.
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0].name, "Outcome");
    EXPECT_EQ(nodes[0].text, "Success");
    EXPECT_EQ(nodes[1].text, "12");
    EXPECT_EQ(nodes[2].name, "Empty");
    EXPECT_THROW(resultnodes("<html/>"), rt::Error);
    // A SOAP fault is thrown as an error too, with the faultstring as its description, so the
    // caller can show the provider's own words.
    try {
        resultnodes(
            "<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/'><s:Body><s:Fault>"
            "<faultcode>s:Server</faultcode><faultstring>boom</faultstring></s:Fault></s:Body></s:Envelope>");
        ADD_FAILURE();
    } catch (const rt::Error& e) { EXPECT_EQ(e.description(), "boom"); }
}

// A result of 1 means that both words were found in order, not that codes were given: "from usd
// to" succeeds with an empty second code. It is left to codecheck to turn an empty code down, with
// 1319.
TEST_F(Market, FromToSplitsLowerCaseWordsOnly) {
    struct Case {
        const char* answer;
        int16_t result;
        const char *from, *to;
    } cases[] = {
        {"from usd to eur", 1, "USD", "EUR"},
        {"  from  gbp   to jpy  ", 1, "GBP", "JPY"},
        {"from     to     ", 1, "", ""},
        {"from usd to", 1, "USD", ""},
        {"FROM usd TO eur", 0, "OLD", "PAIR"},
        {"to eur from usd", 0, "OLD", "PAIR"},
        {"", 0, "OLD", "PAIR"},
        {"usd eur", 0, "OLD", "PAIR"},
    };
    for (const auto& c : cases) {
        // Set afresh for each case, so that a failed split can be seen to leave both values alone.
        QString from = QStringLiteral("OLD"), to = QStringLiteral("PAIR");
        EXPECT_EQ(fromto(QString::fromUtf8(c.answer), from, to), c.result) << c.answer;
        EXPECT_EQ(from, c.from) << c.answer;
        EXPECT_EQ(to, c.to) << c.answer;
    }
}

TEST_F(Market, CurrencyListSortsEntriesAndChecksCodes) {
    // Each code is joined to the capital that starts its description, as in "USDUS Dollar"; the
    // EUR after "Please Use" is followed by a space and stays part of the DEM text. The final ZZZZ
    // keeps GBP from being the last code.
    const QString list = QStringLiteral("Currencies: USDUS Dollar EUREuro DEMDeutsche Mark, Please Use EUR "
                                        "GBPGBP sterling ZZZZ");
    ASSERT_EQ(parsecurlist(list), 1);
    auto& m = state().market;
    // Active and obsolete entries are numbered separately, each from slot 1: DEM is third in the
    // list but takes obsolete slot 1, and GBP follows EUR in active slot 3.
    EXPECT_EQ(m.curactive[1], " #USD# US Dollar ");
    EXPECT_EQ(m.curactive[2], " #EUR# Euro ");
    EXPECT_EQ(m.curobsolete[1], " #DEM# Deutsche Mark, Please Use EUR ");
    // The five characters from a code never start a new one: "GBPGB" is one code.
    EXPECT_EQ(m.curactive[3], " #GBP# GBP sterling ");
    EXPECT_TRUE(m.curactive[4].isEmpty()); // the last code gets no entry

    // An obsolete code gives 1318 on either side. The lookup is case-sensitive, so "usd" is
    // unknown; fromto delivers capitals.
    struct Check {
        const char *from, *to;
        int16_t message;
    } checks[] = {
        {"USD", "EUR", 0},    {"DEM", "USD", 1318}, {"USD", "DEM", 1318}, {"XXX", "USD", 1319},
        {"USD", "ZZZ", 1319}, {"", "EUR", 1319},    {"USD", "", 1319},    {"usd", "EUR", 1319},
    };
    for (const auto& c : checks)
        EXPECT_EQ(codecheck(QString::fromUtf8(c.from), QString::fromUtf8(c.to)), c.message) << c.from << c.to;

    // Starts from empty tables; a USD entry left from the first list would spoil the checks below.
    // The second call returns 1 for a single code that gets no entry, so a 1 does not promise that
    // codecheck will find anything.
    testsupport::freshstate();
    EXPECT_EQ(parsecurlist(QStringLiteral("no codes here, USD EUR")), 0);
    EXPECT_EQ(parsecurlist(QStringLiteral("just USDUS Dollar")), 1);
    EXPECT_TRUE(state().market.curactive[1].isEmpty());
    EXPECT_EQ(codecheck(QStringLiteral("USD"), QStringLiteral("USD")), 1319);
}

TEST_F(Market, A176thEntryShowsTheErrorBox) {
    QString list;
    // The last code gets no entry, so 177 codes are needed for 176 entries, one more than slots
    // 1..175 hold. The first two letters count in base 26, which keeps the codes distinct: 0 gives
    // AAA, 30 gives BEE, 176 gives GUZ.
    for (int i = 0; i < 177; ++i) {
        const QString code =
            QString(QChar('A' + i / 26 % 26)) + QChar('A' + i % 26) + QChar('A' + i / 7 % 26);
        list += code + QStringLiteral("Name ");
    }
    Boxes boxes(rt::messageSeam(), {{QString(), rt::btnNo}});
    EXPECT_EQ(parsecurlist(list), 0);
    EXPECT_TRUE(boxes.requests().front().text.contains(msg(101)));
    EXPECT_EQ(boxes.requests().front().title, msg(98));
    EXPECT_EQ(core::state().abortflag, "O");
    // The entries stored before the overflow stay in place, although the call returned 0.
    EXPECT_FALSE(state().market.curactive[175].isEmpty());
}

// A file that cannot be opened reads as empty, so a missing file shows up as a failed comparison.
QByteArray readall(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(Market, UidsaveWritesBothLayoutsByteForByte) {
    const QString path = dir.filePath(QStringLiteral("me.uid"));
    auto& m = state().market;
    m.useduser = QStringLiteral("trader");
    m.firstsymbol = QStringLiteral("IBM");
    core::state().modid = QStringLiteral("soaphard");
    {
        // No file chosen yet: the first Yes shows the chooser.
        Files files(rt::fileSeam(), {{QString(), rt::FileReply::choose(path)}});
        Boxes boxes(rt::messageSeam(), {{msg(1241), rt::btnYes}});
        uidsave(1);
        EXPECT_TRUE(boxes.requests().front().text.startsWith(msg(1240) + QLatin1Char(' ')));
        EXPECT_EQ(boxes.requests().front().title, msg(102));
    }
    // User in bytes 0-49, password 50-69, the layout mark 70-71, symbol 72-101, then 50 bytes
    // never given a value: 152 in all. The password field is written as spaces, not zeros.
    QByteArray want = QByteArray("trader").leftJustified(50, ' ') + QByteArray(20, ' ') + "SY" +
                      QByteArray("IBM").leftJustified(30, ' ') + QByteArray(50, '\0');
    EXPECT_EQ(readall(path), want);

    // The date format of the last addition; the same file, no chooser.
    maintenance::addstate().dateformatanswer = QStringLiteral("3");
    {
        Boxes boxes(rt::messageSeam(), {{msg(1242), rt::btnYes}});
        uidsave(2);
    }
    // The date format fills the last 25 bytes, 127-151; bytes 102-126 stay zero and the fields
    // saved earlier must survive.
    want.replace(127, 25, QByteArray("3").leftJustified(25, ' '));
    EXPECT_EQ(readall(path), want);

    // Read back, the record gives the user and symbol and a blank password.
    const int n = rt::FreeFile();
    // The record length must equal the 152 bytes written, so that record 1 is the whole file.
    rt::fileOpen(n, path, rt::OpenMode::Random, rt::Access::Read, rt::Share::Shared, 152);
    readrecbykind(int16_t(n), 1, QStringLiteral("f121"), 152, path);
    rt::fileClose(n);
    EXPECT_EQ(uidget(m.uidquote, uid::user), "trader");
    EXPECT_EQ(uidget(m.uidquote, uid::symbol), "IBM");
    EXPECT_TRUE(uidget(m.uidquote, uid::password).isEmpty());

    // The rate layout, into a second file; No writes nothing.
    const QString rates = dir.filePath(QStringLiteral("rates.uid"));
    core::state().uidpath = rates;
    m.fromcode = QStringLiteral("USD");
    m.tocode = QStringLiteral("EUR");
    {
        // The file must not exist after a No, so it may be created only once the question has been
        // answered.
        Boxes boxes(rt::messageSeam(), {{msg(1245), rt::btnNo}});
        uidsave(3);
    }
    EXPECT_FALSE(QFile::exists(rates));
    {
        // The two saves ask in this order: 1245 for the codes, then 1242 for the date format.
        Boxes boxes(rt::messageSeam(), {{msg(1245), rt::btnYes}, {msg(1242), rt::btnYes}});
        uidsave(3);
        uidsave(4);
    }
    // Two 15-byte codes take the place of the 30-byte symbol, so the date format starts at byte
    // 127 in this layout as well.
    EXPECT_EQ(readall(rates), QByteArray("trader").leftJustified(50, ' ') + QByteArray(20, ' ') + "DV" +
                                  QByteArray("USD").leftJustified(15, ' ') +
                                  QByteArray("EUR").leftJustified(15, ' ') + QByteArray(25, '\0') +
                                  QByteArray("3").leftJustified(25, ' '));
    uidsave(0); // outside 1..4: nothing asked
    uidsave(5);
}

TEST_F(Market, UidsaveReportsAFileThatCannotBeOpened) {
    core::state().uidpath = dir.filePath(QStringLiteral("missing/folder/me.uid"));
    std::vector<QString> texts;
    // Answers Yes to whatever is asked and keeps the texts, as the test fixes only a minimum
    // number of boxes: the question and at least one more after the failed open.
    rt::messageSeam().set([&](const rt::MessageRequest& r) -> int16_t {
        texts.push_back(r.text);
        return rt::btnYes;
    });
    uidsave(1);
    // The handler holds a reference to the local texts, so it must be removed before the test
    // ends. This comes ahead of the ASSERT, which would leave the function at once on failure.
    rt::messageSeam().set({});
    ASSERT_GE(texts.size(), 2u);
    EXPECT_TRUE(texts.front().contains(msg(1241)));
    EXPECT_FALSE(QFile::exists(core::state().uidpath));
}

} // namespace
