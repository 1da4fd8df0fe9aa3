// Fuzzes a typed request as the in-memory copy of a file source takes it:
// the text check, then the query on the copy, the bytes as the whole request
// and as a sort typed after the automatic request. Whatever the text, the
// copy runs nothing the check refuses, fails only with the provider's error,
// and keeps its tables, its rows and its read-only switch as loaded.
#include "runtime/errors.h"
#include "zelmcurvano/extdata/sqlsource.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlDriver>

#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <memory>

namespace {

using extdata::SqlConnection;

QString snapshot(SqlConnection& c) {
    QString out;
    for (const char* sql :
         {"select count(*), total(id), group_concat(x, '|'), group_concat(nom, '|'), group_concat(jour, '|') "
          "from \"t\"",
          "select count(*), group_concat(name, '|') from sqlite_master",
          "select query_only from pragma_query_only"}) {
        auto rs = c.query(QString::fromLatin1(sql), {});
        for (int i = 0; i < rs->fieldCount(); ++i) out += rs->value(i).toString() + QLatin1Char(';');
    }
    return out;
}

// A request may ask for endless rows (a recursive table, a join of many
// copies): each run is cut short after a bounded number of steps, through
// the SQLite library Qt's driver loaded.
int steps = 0;
int stopper(void*) {
    return ++steps > 500 ? 1 : 0;
}

void bound(const QString& connection) {
    using Progress = void (*)(void*, int, int (*)(void*), void*);
    using Limit = int (*)(void*, int, int);
    void* lib = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!lib) return;
    const auto progress = reinterpret_cast<Progress>(dlsym(lib, "sqlite3_progress_handler"));
    const auto limit = reinterpret_cast<Limit>(dlsym(lib, "sqlite3_limit"));
    const QVariant h = QSqlDatabase::database(connection, false).driver()->handle();
    if (!progress || !limit || !h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return;
    void* db = *static_cast<void* const*>(h.constData());
    if (!db) return;
    progress(db, 1000, stopper, nullptr);
    constexpr int limitLength = 0; // SQLITE_LIMIT_LENGTH: no text or blob past 1 MiB
    limit(db, limitLength, 1 << 20);
}

struct Copy {
    std::unique_ptr<QCoreApplication> app;
    std::shared_ptr<SqlConnection> conn;
    QString loaded;
};

Copy& copy() {
    static Copy c = [] {
        static int argc = 1;
        static char prog[] = "sqlrequest_fuzz";
        static char* argv[] = {prog, nullptr};
        Copy k;
        if (!QCoreApplication::instance()) k.app = std::make_unique<QCoreApplication>(argc, argv);
        extdata::TableData t;
        t.fields = {{QStringLiteral("id"), extdata::adInteger, 4},
                    {QStringLiteral("x"), extdata::adDouble, 8},
                    {QStringLiteral("nom"), extdata::adVarWChar, 20},
                    {QStringLiteral("jour"), extdata::adDBDate, 6}};
        t.rows = {{1, 1.5, QStringLiteral("un"), QDate(1999, 12, 31)},
                  {2, QVariant(), QStringLiteral("d'eux"), QDate(2000, 1, 1)},
                  {3, -2.25, QVariant(), QVariant()}};
        k.conn = SqlConnection::loadmemory(t, QStringLiteral("t"));
        for (const QString& name : QSqlDatabase::connectionNames()) bound(name);
        k.loaded = snapshot(*k.conn);
        return k;
    }();
    return c;
}

void run(const QString& request) {
    Copy& c = copy();
    const bool accepted = extdata::isreadonlyselect(request);
    steps = 0;
    try {
        c.conn->query(request, {});
        if (!accepted) std::abort(); // ran what the check refuses
    } catch (const rt::Error& e) {
        if (e.number() != extdata::adErrProvider) std::abort();
    }
    steps = 0;
    if (snapshot(*c.conn) != c.loaded) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    run(text);
    // The browser's request: the automatic one with the typed sort after it.
    run(QStringLiteral("select * from \"t\" ") + text);
    return 0;
}
