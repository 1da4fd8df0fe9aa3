/*
 * Runs the link client and the socket library together against a fake server in a temporary
 * service folder. Message boxes are answered by scripts or a handler, and the choice of the
 * executable is replaced through its hook, so no window needs a user. The tests go from parameter
 * checks and handles through requests, late replies and advised data to the dialogue that starts a
 * missing application. Most of them read results from the shared extdata state, which is why the
 * fixture closes the link on both sides of each test.
 */
#include "runtime/seams.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/extdata/DDEMLAPI.h"
#include "zelmcurvano/extdata/ddeclient.h"
#include "zelmcurvano/extdata/ddeml.h"
#include "zelmcurvano/extdata/fakeserver.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace extdata;
using namespace extdata::ddeml;
using extdata::testing::FakeServer;
using Msgs = rt::Script<rt::MessageRequest, int16_t>;

namespace {

// Gives each test its own service folder and a reset model, so servers of different tests cannot
// meet.
class Link : public testsupport::StateTest {
  protected:
    QTemporaryDir dir;
    void SetUp() override {
        // A link left open is ended first, while the state still holds its handles.
        ddeclose();
        // serviceFolder reads this on each call, so setting it here is early enough and the user's
        // own folder is not used.
        qputenv("ZELM_DDE_DIR", dir.filePath("dde").toLocal8Bit());
        model::reset();
        core::state().lang = QStringLiteral("A");
    }
    void TearDown() override {
        ddeclose();
        qunsetenv("ZELM_DDE_DIR");
    }
    // Names a link as the link command does.
    void name(const QString& service, const QString& topic) {
        // An ASSERT in a helper leaves only the helper; the test itself would run on with the
        // failure recorded.
        ASSERT_EQ(ddesetservice(service), 1);
        ddesettopic(service, topic);
    }
};

// The table fixes what each kind needs: Request, Poke and Advise want service, topic and item,
// while Execute can do without the item. Kinds are matched by exact case, so "request" is refused
// like an unknown one.
TEST_F(Link, ParamsCheckedByKind) {
    struct Case {
        const char *kind, *service, *topic, *item;
        bool ok;
    } cases[] = {
        {"Request", "excel", "/d/a.xls", "l1c1", true},
        {"Request", "excel", "/d/a.xls", "", false},
        {"Poke", "excel", "/d/a.xls", "", false},
        {"Advise", "excel", "/d/a.xls", "l1c1", true},
        {"Execute", "excel", "/d/a.xls", "", true},
        {"Execute", "", "/d/a.xls", "", false},
        {"Execute", "excel", "", "x", false},
        {"request", "excel", "/d/a.xls", "l1c1", false},
        {"Unknown", "excel", "/d/a.xls", "l1c1", false},
        {"Request", "excel", "", "l1c1", false},
    };
    for (const Case& c : cases) {
        State& s = extdata::state();
        s.ddemlkind = c.kind;
        s.ddemlservice = c.service;
        s.ddemltopic = c.topic;
        s.ddemlitem = c.item;
        EXPECT_EQ(ddecheckparams(), c.ok) << c.kind << " " << c.service << " " << c.topic << " " << c.item;
    }
}

TEST_F(Link, StringHandlesKeepAndFree) {
    ASSERT_TRUE(ddeinit());
    State& s = extdata::state();
    // A marker, not a handle from the library; it shows whether ddestrhandles touches the field.
    s.hszitem = 77;
    ddestrhandles(QStringLiteral("excel"), QStringLiteral("/d/a.xls"), QString());
    EXPECT_EQ(s.hszitem, 77u); // an empty item leaves the handle as it was
    EXPECT_EQ(DdeQueryString(s.ddeinst, s.hsztopic), QLatin1String("/d/a.xls"));
    s.ddemlitem = QStringLiteral("l2c2");
    ddeitemhandle();
    const uint32_t item = s.hszitem;
    // With the service handle already 0, ddefreehandles must still go on to the other two.
    s.hszservice = 0;
    ddefreehandles();
    // The sum is 0 here when all three handles are.
    EXPECT_EQ(s.hszservice + s.hsztopic + s.hszitem, 0u);
    EXPECT_EQ(DdeQueryString(s.ddeinst, item), QString()); // the item handle was freed all the same
}

// The callback cuts three bytes by count and does not look at what they are. Ten bytes leave the
// seven of "1234567", while "abc" leaves nothing although it has no line end; two bytes also give
// an empty text.
TEST_F(Link, AdvisedDataLoseTheirLastThreeBytes) {
    ASSERT_TRUE(ddeinit());
    struct Case {
        QByteArray data;
        QString text;
    } cases[] = {
        {QByteArray("1234567\r\n\0", 10), "1234567"},
        {QByteArray("\xe9t\xe9\r\n\0", 6), QString::fromUtf8("été")},
        {QByteArray("ab", 2), ""},
        {QByteArray("abc", 3), ""},
    };
    for (const Case& c : cases) {
        // A text set beforehand shows that even an empty result is written, not skipped.
        extdata::state().linktext = QStringLiteral("before");
        const HDDEDATA d = DdeCreateDataHandle(extdata::state().ddeinst, c.data);
        // The conversation number 1 is made up, as the callback is called directly and no server
        // takes part.
        EXPECT_EQ(ddecallback(XTYP_ADVDATA, CF_TEXT, 1, 0, 0, d, 0, 0), 0u);
        EXPECT_EQ(extdata::state().linktext, c.text) << c.data.toHex().constData();
        extdata::state().linktext = QStringLiteral("kept");
        ddecallback(XTYP_REQUEST, CF_TEXT, 1, 0, 0, d, 0, 0); // other kinds do nothing
        EXPECT_EQ(extdata::state().linktext, QLatin1String("kept"));
        DdeFreeDataHandle(d);
    }
}

TEST_F(Link, RequestGivesTheCellTextWithoutLineEnd) {
    FakeServer srv(QStringLiteral("soffice"));
    srv.topic = QStringLiteral("/d/book.ods");
    srv.cells[QStringLiteral("Sheet1.b5")] = QStringLiteral("12,5");
    // An accented letter checks the way through Windows-1252 and back.
    srv.cells[QStringLiteral("Sheet1.c5")] = QString::fromUtf8("café");
    ASSERT_TRUE(srv.start());
    name(QStringLiteral("SOFFICE"), srv.topic); // the service word is matched in lower case
    extdata::state().linktext = QStringLiteral("old");
    // This first request also opens the conversation; the later ones find it open.
    ASSERT_TRUE(requestlinkitem(linkformcode, QStringLiteral("Sheet1.b5")));
    EXPECT_EQ(extdata::state().linktext, QLatin1String("12,5"));
    ASSERT_TRUE(requestlinkitem(linkformcode, QStringLiteral("Sheet1.c5")));
    EXPECT_EQ(extdata::state().linktext, QString::fromUtf8("café"));
    // A refused item brings no data and leaves the text box as it was.
    EXPECT_FALSE(requestlinkitem(linkformcode, QStringLiteral("Sheet1.zz9")));
    EXPECT_EQ(extdata::state().linktext, QString::fromUtf8("café"));
    EXPECT_EQ(srv.connects, 1); // one conversation carries every request
    // Another target is ignored.
    EXPECT_FALSE(requestlinkitem(90, QStringLiteral("Sheet1.b5")));
    EXPECT_EQ(getlinkmode(linkformcode), 0);
}

TEST_F(Link, NoConversationWithoutServerOrTopic) {
    ASSERT_TRUE(ddeinit());
    State& s = extdata::state();
    ddestrhandles(QStringLiteral("excel"), QStringLiteral("/d/a.xls"), QString());
    // The service folder has no socket of that name yet, so connecting fails before a topic is
    // sent.
    EXPECT_EQ(ddeopenconv(), 0u); // nothing registered
    FakeServer srv(QStringLiteral("excel"));
    srv.topic = QStringLiteral("/d/b.xls");
    ASSERT_TRUE(srv.start());
    // Now a server listens but serves another topic, so it is the answer to CONNECT that ends the
    // attempt.
    EXPECT_EQ(DdeConnect(s.ddeinst, s.hszservice, s.hsztopic, nullptr), 0u); // topic refused
    EXPECT_EQ(DdeGetLastError(s.ddeinst), DMLERR_NO_CONV_ESTABLISHED);
    EXPECT_EQ(DdeGetLastError(s.ddeinst), DMLERR_NO_ERROR); // reading the error resets it
    // servicePath drops the slash and looks for "..excel" inside the folder, where no server
    // listens, although "excel" itself is running.
    const HSZ bad = DdeCreateStringHandle(s.ddeinst, QStringLiteral("../excel"), CP_WINANSI);
    EXPECT_EQ(DdeConnect(s.ddeinst, bad, s.hsztopic, nullptr), 0u); // no path climbs out of the folder
    // Compared as a whole set, so one permission for the group or others would fail the test. Qt
    // reports the user flags for the current user, here the owner.
    EXPECT_TRUE(QFileInfo(serviceFolder()).permissions() ==
                (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser |
                 QFile::ExeUser));
}

TEST_F(Link, LateReplyIsNoDataAndNeverTheNextCell) {
    FakeServer srv(QStringLiteral("excel"));
    srv.cells[QStringLiteral("l5c2")] = QStringLiteral("1");
    srv.cells[QStringLiteral("l5c3")] = QStringLiteral("2");
    // Longer than the request's time-out, so the answer is certain to come too late.
    srv.delayms[QStringLiteral("l5c2")] = 2300;
    ASSERT_TRUE(srv.start());
    name(QStringLiteral("excel"), QStringLiteral("/d/a.xls"));
    extdata::state().linktext = QStringLiteral("prev");
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(requestlinkitem(linkformcode, QStringLiteral("l5c2")));
    // Together the two bounds show that the request ended by its own time-out: not at once, and
    // not because the delayed answer came.
    EXPECT_GE(t.elapsed(), 1900);
    EXPECT_LT(t.elapsed(), 2300);
    EXPECT_EQ(extdata::state().linktext, QLatin1String("prev"));
    // The late "1" arrives while the next request waits: it is not its answer.
    ASSERT_TRUE(requestlinkitem(linkformcode, QStringLiteral("l5c3")));
    EXPECT_EQ(extdata::state().linktext, QLatin1String("2"));
}

TEST_F(Link, PokeAdviseAndExecute) {
    FakeServer srv(QStringLiteral("123w"));
    srv.cells[QStringLiteral("A:b5")] = QStringLiteral("1");
    ASSERT_TRUE(srv.start());
    name(QStringLiteral("123w"), QStringLiteral("/d/a.wk3"));
    State& s = extdata::state();
    // The transactions below are made directly on the library, so the handles and the conversation
    // that ddereqitem would prepare are made by hand.
    ddestrhandles(s.ddemlservice, s.ddemltopic, QStringLiteral("A:b5"));
    s.ddeconv = ddeopenconv();
    ASSERT_NE(s.ddeconv, 0u);
    uint32_t res = 0;
    // Advising comes before the poke, since it is the poke's change that the server is to report.
    ASSERT_EQ(DdeClientTransaction(nullptr, s.ddeconv, s.hszitem, CF_TEXT, XTYP_ADVSTART, 2000, &res), 1u);
    // Seven bytes: four of text, two of line end and the literal's own NUL, the three bytes at the
    // end that the callback cuts off.
    QByteArray data("42,5\r\n", 7);
    ASSERT_EQ(DdeClientTransaction(&data, s.ddeconv, s.hszitem, CF_TEXT, XTYP_POKE, 2000, &res), 1u);
    QElapsedTimer t;
    t.start();
    while (s.linktext != QLatin1String("42,5") && t.elapsed() < 2000) QCoreApplication::processEvents();
    EXPECT_EQ(s.linktext, QLatin1String("42,5")); // the advised change reached the callback
    // Emptied so that the next check proves the request's reply and not the text left by the
    // callback.
    s.linktext.clear();
    ASSERT_TRUE(requestlinkitem(linkformcode, QStringLiteral("A:b5")));
    EXPECT_EQ(s.linktext, QLatin1String("42,5"));
    QByteArray cmd("[activate]");
    // A command needs neither item nor format, so zeros pass here.
    EXPECT_EQ(DdeClientTransaction(&cmd, s.ddeconv, 0, 0, XTYP_EXECUTE, 2000, &res), 1u);
    EXPECT_EQ(srv.executed, QStringList{QStringLiteral("[activate]")});
    // Any format but CF_TEXT is turned down by the client itself, before a frame is sent.
    EXPECT_EQ(DdeClientTransaction(nullptr, s.ddeconv, s.hszitem, 13, XTYP_REQUEST, 2000, &res), 0u);
    EXPECT_EQ(DdeGetLastError(s.ddeinst), DMLERR_NOTPROCESSED); // only text
    // A server that goes away ends the conversation's transactions at once.
    srv.stop();
    t.restart();
    EXPECT_FALSE(requestlinkitem(linkformcode, QStringLiteral("A:b5")));
    // Well under the request's time-out, so the closed stream was noticed and not waited out.
    EXPECT_LT(t.elapsed(), 1500);
}

TEST_F(Link, EachStartEndsTheFormerInstance) {
    FakeServer srv(QStringLiteral("excel"));
    srv.cells[QStringLiteral("l1c1")] = QStringLiteral("a");
    ASSERT_TRUE(srv.start());
    name(QStringLiteral("excel"), QStringLiteral("/d/a.xls"));
    ASSERT_TRUE(requestlinkitem(linkformcode, QStringLiteral("l1c1")));
    const uint32_t first = extdata::state().ddeinst;
    // Naming a link again goes through ddesetservice, which closes the conversation along with the
    // instance.
    name(QStringLiteral("excel"), QStringLiteral("/d/b.xls"));
    EXPECT_NE(extdata::state().ddeinst, first);
    EXPECT_EQ(extdata::state().ddeconv, 0u);
    EXPECT_FALSE(DdeUninitialize(first)); // already ended
    ASSERT_TRUE(requestlinkitem(linkformcode, QStringLiteral("l1c1")));
    // The second request could not reuse the first conversation, so the server counts a new
    // connection.
    EXPECT_EQ(srv.connects, 2);
}

// No server runs and the folder has no program "excel". The first answer, No, makes openlink try
// again; Yes then leads to the choice, whose missing file brings the third message. No to that one
// returns reqfailed, and openlink shows the last message.
TEST_F(Link, NoServerNoThenYesThenMissingExecutable) {
    name(QStringLiteral("excel"), QStringLiteral("/d/a.xls"));
    extdata::state().ddeservice = QStringLiteral("excel");
    ddesetitem(QStringLiteral("l1c1"));
    int chosen = 0;
    auto keep = appchoicehook();
    // A folder without a file makes executablefor fall back on the service word, here a path that
    // does not exist.
    appchoicehook() = [&] {
        ++chosen;
        return AppChoice{false, dir.path(), QString()};
    };
    {
        Msgs msgs(rt::messageSeam(), {{"Connection error", rt::btnNo},
                                      {"Connection error", rt::btnYes},
                                      {"executable file of the source program is not found", rt::btnNo},
                                      {"Error while setting the DDE linking", rt::btnOK}});
        openlink(linkformcode, 1);
        // The third message joins two texts, and this is the second of them.
        EXPECT_TRUE(msgs.asked()[2].contains(QLatin1String("Do you want to recommence the selection")));
    }
    appchoicehook() = keep;
    // The hook is not reached in the first round, where the connection was merely tried again.
    EXPECT_EQ(chosen, 1);
    // Only openlink counts here, as the choice failed before message 526 could.
    EXPECT_EQ(core::state().cmdcount, 1);
    EXPECT_EQ(core::state().abortflag, QLatin1String("O"));
    EXPECT_EQ(extdata::state().linkfolderkind, QLatin1String("appp"));
}

TEST_F(Link, CancelAtSourceNotReadyBothWays) {
    QFile exe(dir.filePath("excel"));
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    // The file only has to be present and executable; both rounds cancel before it would be
    // started.
    exe.write("#!/bin/sh\nexit 0\n");
    exe.close();
    exe.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto keep = appchoicehook();
    // No file "book.xls" exists, so the executable is found through the service word.
    appchoicehook() = [&] { return AppChoice{false, dir.path(), QStringLiteral("book.xls")}; };
    name(QStringLiteral("excel"), QStringLiteral("/d/a.xls"));
    extdata::state().ddeservice = QStringLiteral("excel");
    ddesetitem(QStringLiteral("l1c1"));
    {
        // 526 OK asks for a new attempt; Cancel then ends the link.
        Msgs msgs(rt::messageSeam(), {{"Connection error", rt::btnYes},
                                      {"SOURCE APLLICATION CLOSED", rt::btnCancel},
                                      {"recommence ('ok')", rt::btnOK},
                                      {"Connection error", rt::btnYes},
                                      {"SOURCE APLLICATION CLOSED", rt::btnCancel},
                                      {"recommence ('ok')", rt::btnCancel},
                                      {"Error while setting the DDE linking", rt::btnOK}});
        openlink(linkformcode, 1);
    }
    appchoicehook() = keep;
    EXPECT_EQ(core::state().cmdcount, 2); // once at 526, once for 1449
    EXPECT_EQ(core::state().abortflag, QLatin1String("O"));
}

TEST_F(Link, ExecutableStartedThenLinked) {
    // The "application": a script that records its arguments; the test
    // registers the service when the program has started it.
    const QString log = dir.filePath("args.txt");
    QFile exe(dir.filePath("soffice"));
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    // The script writes each argument on its own line, so a split document name would show as
    // several lines.
    exe.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '%1'\n").arg(log).toUtf8());
    exe.close();
    exe.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto keep = appchoicehook();
    appchoicehook() = [&] { return AppChoice{false, dir.path(), QString()}; };
    // A space, a semicolon and a command substitution would each change the result if a shell read
    // the name.
    const QString doc = dir.filePath("my book; $(rm -rf x).ods");
    name(QStringLiteral("soffice"), doc);
    State& s = extdata::state();
    s.ddeservice = QStringLiteral("soffice");
    s.linkfile = doc;
    s.startwaitms = 3000;
    ddesetitem(QStringLiteral("a1"));
    FakeServer srv(QStringLiteral("soffice"));
    srv.cells[QStringLiteral("a1")] = QStringLiteral("n");
    // A handler chosen by text rather than a fixed list; a message it does not know fails the
    // test.
    auto old = rt::messageSeam().set([&](const rt::MessageRequest& r) -> int16_t {
        if (r.text.contains(QLatin1String("Connection error"))) return rt::btnYes;
        if (r.text.contains(QLatin1String("SOURCE APLLICATION"))) {
            // The server starts listening while the box is open, before the program is launched,
            // so the wait for the service does not depend on the script.
            srv.start();
            return rt::btnOK;
        }
        // No here sets srcdeclined and returns reqretry, and the next attempt connects to the
        // server started above.
        if (r.text.contains(QLatin1String("go to source application"))) return rt::btnNo;
        ADD_FAILURE() << r.describe().toStdString();
        return rt::btnCancel;
    });
    openlink(linkformcode, 1);
    rt::messageSeam().set(old);
    appchoicehook() = keep;
    EXPECT_EQ(s.linktext, QLatin1String("n"));
    EXPECT_EQ(s.srcdeclined, QLatin1String("o"));
    EXPECT_EQ(core::state().abortflag, QString());
    // The program runs detached and nothing reports its end, so the log is watched for at most 3
    // seconds.
    QElapsedTimer t;
    t.start();
    // The script truncates its file before writing: wait for the line itself.
    while (QFileInfo(log).size() == 0 && t.elapsed() < 3000) QCoreApplication::processEvents();
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // trimmed takes off the line break that echo adds; the rest must equal the whole name.
    EXPECT_EQ(QString::fromUtf8(f.readAll()).trimmed(), doc); // one argument, nothing run by a shell
}

// A plain test without the fixture, as executablefor works from its arguments and the disk alone.
TEST(LinkExecutable, ChosenFileOrServiceWord) {
    QTemporaryDir d;
    QFile exe(d.filePath("calc"));
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    // An empty file is enough, because the execute permission is checked and not the content.
    exe.close();
    exe.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    QFile doc(d.filePath("book.xls"));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.close();
    EXPECT_EQ(executablefor({false, d.path(), QStringLiteral("calc")}, QStringLiteral("excel")),
              d.filePath("calc"));
    // The document is there but not executable, so the service word is used; the path comes back
    // although no "excel" exists in the folder.
    EXPECT_EQ(executablefor({false, d.path(), QStringLiteral("book.xls")}, QStringLiteral("excel")),
              d.filePath("excel"));
    EXPECT_EQ(executablefor({false, d.path(), QString()}, QStringLiteral("soffice")), d.filePath("soffice"));
    // Without a folder there is nothing to build on, even when the service is known.
    EXPECT_EQ(executablefor({false, QString(), QString()}, QStringLiteral("soffice")), QString());
    EXPECT_EQ(executablefor({false, d.path(), QString()}, QStringLiteral("../bin/sh")), QString());
}

} // namespace
