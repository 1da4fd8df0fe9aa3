/*
 * Asks for a data source and a table, then opens the source twice, once for the browser and once
 * for the import. odbcopen runs in a loop so that Retry starts again from the source name, while a
 * cancel or a stop leaves early. For a name beginning with "access" it asks for a file, has
 * mdblister read the tables and lets accesslist show them; the chosen name comes back through the
 * shared answer. sourcekind is set last, once both record sets are open.
 */
#include "zelmcurvano/extdata/odbcopen.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/extdata/feuille10.h"
#include "zelmcurvano/extdata/odbcbrowse.h"
#include "zelmcurvano/extdata/search.h"
#include "zelmcurvano/extdata/sqlsource.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"

#include <QRegularExpression>

namespace extdata {

using core::msg;

namespace {

enum class Listed { Chosen, Ended };

// Lists the tables of the chosen .mdb on window 10, five to a row, and asks
// the table name below the list.
Listed accesslist(const QStringList& names) {
    // There are two levels of restart: "annul" at a pause lists again from the first name with row
    // kept, while "annul" at the final question starts over with row 0. On Chosen the table name
    // is left in the shared answer.
    OdbcImport& o = state().odbc;
    const int count = int(names.size());
    const QString counttext = msg(446) + QLatin1Char(' ') + QString::number(count);
    bool annulled = false;
    for (;;) { // restart of the whole list, the row back at 0
        int row = 0;
        bool relist = true;
        while (relist) { // restart of a row prompt, the row kept
            relist = false;
            int col = 1;
            cls10(1);
            o.texte1.clear();
            for (int i = 1; i <= count && !relist; ++i) {
                // The pause comes before the sixth name of a listing, the eleventh and so on: 12
                // names listed straight through pause twice.
                if (col > 5) {
                    ++row;
                    // row survives a relisting, so it can run ahead of the names shown. With 12
                    // names and "annul" at the second pause, row stays 2; the next pause makes it
                    // 3, 12 > 15 fails, and message 445 is chosen.
                    o.texte1 = msg(count > 5 * row ? 444 : 445);
                    cls10(2);
                    print10(2, counttext);
                    show10();
                    if (after10(annulled)) return Listed::Ended;
                    if (annulled) {
                        relist = true;
                        break;
                    }
                    if (row > 5) cls10(1);
                    col = 1;
                }
                row10(1, row);
                print10(1, names[i - 1] + (i < count ? QStringLiteral(", ") : QString()), i == count);
                ++col;
            }
        }
        o.texte1.clear();
        print10(1, msg(447));
        print10(1, msg(448));
        cls10(2);
        print10(2, counttext);
        show10();
        if (after10(annulled)) return Listed::Ended;
        if (!annulled) return Listed::Chosen;
    }
}

} // namespace

QString odbcfileroot(const QString& table) {
    // "prices.csv" gives "prices" and "prices.CSV" stays whole; a bare ".csv" passes the length
    // test and gives an empty root.
    if (table.size() >= 4 && (table.endsWith(QLatin1String(".csv")) || table.endsWith(QLatin1String(".txt"))))
        return table.left(table.size() - 4);
    return table;
}

bool baddsnname(const QString& name) {
    static const QRegularExpression bad(QStringLiteral("[;={}]"));
    return name.contains(bad);
}

QStringList mdbtables(const QString& path) {
    // The path goes into a driver connection text: refuse what would end it.
    if (path.isEmpty() || path.contains(QLatin1Char(';')))
        throw rt::Error(3044, QStringLiteral("Not a valid path: ") + path);
    auto db = SqlConnection::openodbc(QStringLiteral("DRIVER=MDBTools;DBQ=") + path);
    // Held in the shared state, so the connection outlives this call.
    state().odbc.daodb = db;
    return db->tables();
}

std::function<QStringList(const QString&)>& mdblister() {
    // Handed out by reference, so assigning to the result replaces the lister for later calls.
    static std::function<QStringList(const QString&)> f = mdbtables;
    return f;
}

void odbcopen() {
    ImportState& s = state().import;
    OdbcImport& o = state().odbc;
    core::State& c = core::state();
    // What an earlier import held is let go before the first question, so an early return leaves
    // dbconn and dbrecset empty.
    s.dbconn.reset();
    s.dbrecset.reset();
    s.curveterms = {};
    for (;;) { // the Retry point
        QString dsn;
        for (;;) {
            dsn = messages::inputdlg(msg(828), msg(829), QStringLiteral("access"), 0, 0);
            if (core::isswitch(3)) return;
            if (!baddsnname(dsn)) break;
            core::showmsg(1, msg(828) + QStringLiteral(" (; = { })"), 48, msg(829));
        }
        o.dsnname = dsn;
        const QString connect = QStringLiteral("dsn=") + dsn + QLatin1Char(';');
        o.adodcconnect = connect;
        try {
            // The first six letters are compared, lower case only: "access97" leads to the file
            // choice, "Access" to the table question.
            if (dsn.left(6) == QLatin1String("access")) {
                rt::FileRequest r;
                r.kind = rt::FileRequest::Open;
                r.filter =
                    QStringLiteral("all files (*.*)|*.*|text files (*.txt)|*.txt|data files (*.mdb)|*.mdb");
                r.filterIndex = 3;
                const rt::FileReply rep = rt::fileSeam().ask(r);
                if (rep.cancelled || rep.path.isEmpty()) return;
                c.curfilename = rep.path;
                const QStringList names = mdblister()(c.curfilename);
                o.daodbopen = QStringLiteral("o");
                if (accesslist(names) == Listed::Ended) return;
                s.tablename = messages::state().answer;
                o.adodcsource = s.tablename;
                s.fileroot = s.tablename;
            } else {
                s.tablename = messages::inputdlg(msg(873), msg(829), QStringLiteral("table1"), 0, 0);
                if (core::isswitch(3)) return;
                o.adodcsource = s.tablename;
                // The root loses a text suffix but the table name keeps it: "trades.txt" is opened
                // under that name and gives the root "trades".
                s.fileroot = odbcfileroot(s.tablename);
            }
        } catch (const rt::Error&) {
            return; // a failed file choice or table list ends the opening quietly
        }
        try {
            o.adodctype = 2;
            // The browser's old record set is dropped before adodcconn is replaced.
            o.adodcrs.reset();
            // Qt's driver puts "DSN=" before a bare name: the same connection text.
            o.adodcconn = SqlConnection::openodbc(dsn);
            o.adodcrs = std::static_pointer_cast<SqlConnection>(o.adodcconn)->opentable(s.tablename);
            o.imprecords = o.adodcrs->RecordCount();
            // The import gets a connection and record set of its own, separate from those the
            // browser moves through.
            auto conn = SqlConnection::openodbc(dsn);
            s.dbconn = conn;
            o.dbconnopen = QStringLiteral("o");
            s.dbrecset = conn->opentable(s.tablename);
            o.dbrecsetopen = QStringLiteral("o");
            s.dbfinder = std::make_shared<multifind>();
            s.dbfinder->RecordSource(s.dbrecset);
        } catch (const rt::Error& e) {
            // Closed while the source opened: the import is abandoned.
            if (e.number() == errRequestAbandoned) {
                int16_t n = 10;
                messages::unloadform(n);
                return;
            }
            const int16_t b = core::showmsg(1, e.description() + msg(453), 34, msg(454));
            if (b == 3) { // Abort
                c.abortflag = QStringLiteral("O");
                c.modid.clear();
                ++c.cmdcount;
                o.adodcconnect.clear();
                ++c.cmdcount;
                return;
            }
            if (b == 4) continue; // Retry: the data source question again
            return;
        }
        try {
            // A refusal here does not undo the opening: the import goes on as kind 12.
            s.dbfinder->Connect(s.dbconn);
        } catch (const rt::Error&) {}
        s.sourcekind = 12;
        return;
    }
}

} // namespace extdata
