/*
 * Runs multifind against a real SQLite engine and checks where it leaves the searched recordset.
 * The fixture writes the same five rows twice, into a database table that the criterion queries
 * and into an in-memory recordset that the finder places, so a match found in the one must be
 * located by key in the other. SqliteConn logs each select and can be told to fail, which lets the
 * tests count attempts and tell a retry from an immediate refusal. Names and values contain quotes
 * on purpose, to show that identifiers are delimited and terms bound.
 */
#include "runtime/errors.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/extdata/search.h"
#include "zelmcurvano/extdata/sqlsource.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <gtest/gtest.h>

using namespace extdata;

namespace {

// Gives 0 when nothing is thrown; an exception of another type passes through and fails the test.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::Error& e) { return e.number(); }
    return 0;
}

// A table in a private in-memory SQLite database: the search query runs on
// a real SQL engine. failopens makes the next queries fail with failnumber.
class SqliteConn : public Connection {
  public:
    // Qt keeps connections in a registry by name, so a fresh UUID gives each instance its own
    // connection and, with :memory:, its own empty database.
    SqliteConn() : name_(QUuid::createUuid().toString()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(QStringLiteral(":memory:"));
        db.open();
    }
    ~SqliteConn() override { QSqlDatabase::removeDatabase(name_); }
    void exec(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(name_));
        ASSERT_TRUE(q.exec(sql)) << qPrintable(sql);
    }
    int State() const override { return 1; }
    void Close() override {}
    std::shared_ptr<Recordset> query(const QString& select, const QVariantList& params) override {
        // Logged before the failure is simulated, so the size of sqls counts attempts, failed ones
        // included.
        sqls << select;
        if (failopens > 0) {
            --failopens;
            throw rt::Error(failnumber, QStringLiteral("refused"));
        }
        QSqlQuery q(QSqlDatabase::database(name_));
        q.prepare(select);
        // Values are bound by position, which is why criterionquery must list them in the order of
        // its placeholders.
        for (const QVariant& p : params) q.addBindValue(p);
        if (!q.exec()) throw rt::Error(adErrProvider, select);
        std::vector<FieldInfo> fields;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) fields.push_back({rec.fieldName(i), adVariant, 0});
        std::vector<std::vector<QVariant>> rows;
        while (q.next()) {
            std::vector<QVariant> row;
            for (int i = 0; i < rec.count(); ++i) row.push_back(q.value(i));
            rows.push_back(row);
        }
        // The rows are copied out first, so the recordset can move backwards and outlive the query
        // object.
        return std::make_shared<Recordset>(fields, rows);
    }
    QString quoteName(const QString& n) const override {
        // Doubles a quote inside the name: mes "mesures" becomes "mes ""mesures""", the spelling
        // used in the create and insert statements of the fixture.
        return QLatin1Char('"') + QString(n).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
               QLatin1Char('"');
    }
    QString tableName() const override { return QStringLiteral("mesures"); }
    QStringList sqls;
    int failopens = 0;
    int failnumber = adErrProvider;

  private:
    QString name_;
};

class Search : public testsupport::StateTest {
  protected:
    void SetUp() override {
        model::reset();
        // A name with a space and quotes: a query that did not delimit it would be a syntax error,
        // not a silent pass.
        state().import.tablename = QStringLiteral("mes \"mesures\"");
        conn = std::make_shared<SqliteConn>();
        conn->exec(QStringLiteral("create table \"mes \"\"mesures\"\"\" (Id integer, Nom text, Val real)"));
        std::vector<std::vector<QVariant>> rows;
        const char* names[] = {"bois", "l'eau", "x' or '1'='1", "fer", "l'eau2"};
        for (int i = 1; i <= 5; ++i) {
            conn->exec(
                QStringLiteral("insert into \"mes \"\"mesures\"\"\" values (%1, '%2', %3)")
                    .arg(i)
                    .arg(QString::fromUtf8(names[i - 1]).replace(QLatin1Char('\''), QLatin1String("''")))
                    .arg(i * 10));
            // Must mirror the inserted row. Ids 1 to 5 carry Val 10 to 50, so a range of Val tells
            // directly which Ids should match.
            rows.push_back({i, QString::fromUtf8(names[i - 1]), double(i * 10)});
        }
        searched = std::make_shared<Recordset>(
            std::vector<FieldInfo>{{"Id", adInteger, 4}, {"Nom", adVarWChar, 20}, {"Val", adDouble, 8}},
            rows);
        finder.RecordSource(searched);
        finder.Connect(conn);
        finder.SQLPrefix(QStringLiteral("ignored"));
        finder.PrimaryKey(QStringLiteral("Id"), 1);
        // Column 0 of the select is Id. This index has to name the same field as PrimaryKey, or
        // values of one column would be looked up in another.
        state().import.keyfieldidx = 0;
    }
    static Criterion between(double lo, double hi) { return {{QStringLiteral("Val"), 7, lo, hi}}; }
    int at() const { return searched->value(0).toInt(); }

    std::shared_ptr<SqliteConn> conn;
    std::shared_ptr<Recordset> searched;
    multifind finder;
};

TEST(SearchQuery, NamesAreDelimitedAndTermsBound) {
    SqliteConn c;
    QVariantList params;
    const Criterion crit{{QStringLiteral("Val"), 4, 2.5, {}},
                         {QStringLiteral("a\"b"), 8, QDate(1990, 5, 7), QDate(1990, 6, 1)},
                         {QStringLiteral("n"), 6, QStringLiteral("x') or (1=1"), {}}};
    EXPECT_EQ(criterionquery(c, QStringLiteral("t\"x"), crit, params),
              QLatin1String("select * from \"t\"\"x\" where (\"Val\" >= ? and \"a\"\"b\" not between ? and ? "
                            "and \"n\" <> ?)"));
    // Four values for three terms, because the "not between" term contributes two; the text that
    // looks like SQL arrives as a plain value.
    EXPECT_EQ(params,
              (QVariantList{2.5, QDate(1990, 5, 7), QDate(1990, 6, 1), QStringLiteral("x') or (1=1")}));
    EXPECT_EQ(errorOf([&] { criterionquery(c, QStringLiteral("t"), {}, params); }), rt::errInvalidCall);
    // Operator 9 is the first number past the end of the operator list.
    EXPECT_EQ(errorOf([&] {
                  criterionquery(c, QStringLiteral("t"), {{QStringLiteral("v"), 9, 1, {}}}, params);
              }),
              rt::errInvalidCall);
}

TEST_F(Search, FindsEachMatchInTurnByKey) {
    // Val 20 to 40 covers Ids 2, 3 and 4.
    EXPECT_TRUE(finder.FindFirst(between(20, 40)));
    EXPECT_EQ(at(), 2);
    EXPECT_TRUE(conn->sqls.last().startsWith(QLatin1String("select * from \"mes \"\"mesures\"\"\" where (")));
    EXPECT_TRUE(finder.FindNext());
    EXPECT_EQ(at(), 3);
    EXPECT_TRUE(finder.FindNext());
    EXPECT_EQ(at(), 4);
    // After the last match: false, and the recordset stays on it.
    EXPECT_FALSE(finder.FindNext());
    EXPECT_FALSE(finder.FindNext());
    EXPECT_EQ(at(), 4);
    // The query ran for FindFirst alone; the later steps walk the rows it returned.
    EXPECT_EQ(conn->sqls.size(), 1);
    EXPECT_EQ(core::state().abortflag, QString());
}

TEST_F(Search, FalseLeavesTheRecordsetWhereItWas) {
    multifind fresh;
    fresh.RecordSource(searched);
    // No search recordset exists yet, and the null test in FindNext answers before anything is
    // dereferenced.
    EXPECT_FALSE(fresh.FindNext()); // before any FindFirst
    searched->MoveFirst();
    searched->MoveNext();
    searched->MoveNext();                              // on Id 3
    EXPECT_FALSE(finder.FindFirst(between(100, 200))); // no match
    EXPECT_EQ(at(), 3);
    // Val 20 belongs to Id 2. The query does find it, but the key is sought forward from Id 3, so
    // the place is restored.
    EXPECT_FALSE(finder.FindFirst({{QStringLiteral("Val"), 1, 20.0, {}}})); // match before the current record
    EXPECT_EQ(at(), 3);
    // FindLast and MovePrevious also search forward from the current record.
    EXPECT_TRUE(finder.FindLast(between(10, 40)));
    EXPECT_EQ(at(), 4);
    // The search recordset steps back to Id 3, which lies behind the current Id 4, so the forward
    // key search fails.
    EXPECT_FALSE(finder.MovePrevious());
    EXPECT_EQ(at(), 4);
    // An empty recordset answers false without running the query.
    auto empty = std::make_shared<Recordset>(searched->fields(), std::vector<std::vector<QVariant>>{});
    multifind none;
    none.RecordSource(empty);
    none.Connect(conn);
    none.SQLPrefix({});
    const auto before = conn->sqls.size();
    EXPECT_FALSE(none.FindFirst(between(0, 100)));
    // An unchanged count proves that the emptiness test comes before findopen.
    EXPECT_EQ(conn->sqls.size(), before);
}

TEST_F(Search, TextKeysAreComparedAsValues) {
    finder.PrimaryKey(QStringLiteral("Nom"), 3);
    // Nom is the second column, so the index moves together with the key name.
    state().import.keyfieldidx = 1;
    EXPECT_EQ(searched->optimized, QLatin1String("Nom"));
    // l'eau and a key that would break out of a quoted condition text.
    EXPECT_TRUE(finder.FindFirst({{QStringLiteral("Val"), 1, 20, {}}}));
    EXPECT_EQ(searched->value(1).toString(), QLatin1String("l'eau"));
    // Val 30 is Id 3, whose name contains quotes and an "or"; compared as a value it matches that
    // one record.
    EXPECT_TRUE(finder.FindFirst({{QStringLiteral("Val"), 1, 30, {}}}));
    EXPECT_EQ(at(), 3);
    // A typed term is bound, never spliced: no record has this value.
    EXPECT_FALSE(finder.FindFirst({{QStringLiteral("Nom"), 1, QStringLiteral("x' or '1'='1' or '"), {}}}));
}

TEST_F(Search, OpenIsRetriedOnceThenAbandons) {
    // The first attempt uses up the single failure and the second succeeds, hence two logged
    // queries and no abortflag.
    conn->failopens = 1;
    EXPECT_TRUE(finder.FindFirst(between(20, 40)));
    EXPECT_EQ(at(), 2);
    EXPECT_EQ(core::state().abortflag, QString());
    EXPECT_EQ(conn->sqls.size(), 2);
    conn->failopens = 2;
    // Back to the first record, since a forward search from Id 2 would say less about where a
    // failure leaves the recordset.
    searched->MoveFirst();
    // The unopened search recordset then raises to the caller.
    EXPECT_EQ(errorOf([&] { finder.FindFirst(between(20, 40)); }), adErrObjectClosed);
    EXPECT_EQ(core::state().abortflag, QLatin1String("O"));
    // The unopened search recordset has State 0, so stepping on answers false without raising.
    EXPECT_FALSE(finder.FindNext());
}

TEST_F(Search, RefusedCriterionGoesToTheCallerWithoutRetry) {
    struct Case {
        int number;
        bool refusal;
    };
    for (const Case c :
         {Case{errTermRefused, true}, Case{errDateRefused, true}, Case{adErrNoCurrentRecord, false}}) {
        SCOPED_TRACE(c.number);
        core::state().abortflag.clear();
        ASSERT_TRUE(finder.FindFirst(between(20, 40))); // a search to replace
        searched->MoveFirst();
        const auto before = conn->sqls.size();
        // Enough failures for both attempts. A refusal uses only one, so the counter is reset at
        // the end of the loop, or the opening search of the next case would meet the other.
        conn->failopens = 2;
        conn->failnumber = c.number;
        const int raised = errorOf([&] { finder.FindFirst(between(20, 40)); });
        if (c.refusal) {
            EXPECT_EQ(raised, c.number);
            EXPECT_EQ(conn->sqls.size(), before + 1);
            EXPECT_EQ(core::state().abortflag, QString());
        } else {
            EXPECT_EQ(raised, adErrObjectClosed);
            EXPECT_EQ(conn->sqls.size(), before + 2);
            EXPECT_EQ(core::state().abortflag, QLatin1String("O"));
        }
        // The earlier search is gone either way.
        EXPECT_FALSE(finder.FindNext());
        // The recordset was put on Id 1 before the failing search, and neither that search nor
        // FindNext moved it.
        EXPECT_EQ(at(), 1);
        conn->failopens = 0;
    }
}

TEST_F(Search, BindingErrors) {
    multifind f;
    EXPECT_EQ(errorOf([&] { f.RecordSource(nullptr); }), 911);
    f.RecordSource(searched);
    // The searched recordset reports the missing field before multifind stores anything, so the
    // key name stays empty.
    EXPECT_EQ(errorOf([&] { f.PrimaryKey(QStringLiteral("absent"), 1); }), adErrItemNotFound);
    EXPECT_TRUE(f.keyname().isEmpty());
    // Without SQLPrefix the query cannot run: retried, then abandoned.
    f.Connect(conn);
    f.PrimaryKey(QStringLiteral("Id"), 1);
    // The failure is raised inside findopen before the connection is used, yet it follows the same
    // path as a failing query.
    EXPECT_EQ(errorOf([&] { f.FindFirst(between(0, 100)); }), adErrObjectClosed);
    EXPECT_EQ(core::state().abortflag, QLatin1String("O"));
}

} // namespace
