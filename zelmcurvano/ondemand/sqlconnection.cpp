// The sources reached through Qt SQL (see extdata/sqlsource.h), in the
// library loaded on first use: the private in-memory SQLite copy of a file
// source and the ODBC data sources.
#include "zelmcurvano/extdata/sqlsource.h"

#include "runtime/errors.h"
#include "zelmcurvano/ondemand/ondemand.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <dlfcn.h>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#ifdef ZELM_HAVE_SQLITE3
#include <sqlite3.h>
#endif

namespace extdata {

namespace {

[[noreturn]] void providerError(const QString& text) {
    throw rt::Error(adErrProvider, text);
}

// The SQLSTATE of the first diagnostic record of an ODBC statement. Qt keeps
// it to itself (its native code is the driver's own number), so it is read
// from the statement handle through the driver manager Qt's driver loaded;
// the diagnostics last until the next call on the statement.
QString odbcstate(const QSqlQuery& q) {
    using GetDiagRec = short (*)(short, void*, short, unsigned char*, int*, unsigned char*, short, short*);
    static GetDiagRec getdiag = nullptr;
    if (!getdiag) {
        // Only the manager already loaded: never a second one beside it.
        if (void* lib = dlopen("libodbc.so.2", RTLD_NOW | RTLD_NOLOAD))
            getdiag = reinterpret_cast<GetDiagRec>(dlsym(lib, "SQLGetDiagRec"));
        if (!getdiag) return {};
    }
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    if (h.metaType() != QMetaType::fromType<void*>()) return {};
    void* stmt = *static_cast<void* const*>(h.constData());
    if (!stmt) return {};
    constexpr short handleStmt = 3; // SQL_HANDLE_STMT
    unsigned char state[6] = {};
    unsigned char text[8];
    int native = 0;
    short length = 0;
    const short r = getdiag(handleStmt, stmt, 1, state, &native, text, short(sizeof text), &length);
    // SQL_SUCCESS, or SQL_SUCCESS_WITH_INFO for the text cut short.
    if (r != 0 && r != 1) return {};
    return QString::fromLatin1(reinterpret_cast<const char*>(state), 5);
}

// The name the ODBC driver gives its database system (SQL_DBMS_NAME), read
// through the driver manager Qt's driver loaded; empty when it gives none.
QString odbcdbms(const QSqlDatabase& db) {
    using GetInfo = short (*)(void*, unsigned short, void*, short, short*);
    static GetInfo getinfo = nullptr;
    if (!getinfo) {
        if (void* lib = dlopen("libodbc.so.2", RTLD_NOW | RTLD_NOLOAD))
            getinfo = reinterpret_cast<GetInfo>(dlsym(lib, "SQLGetInfo"));
        if (!getinfo) return {};
    }
    const QVariant h = db.driver()->handle();
    if (h.metaType() != QMetaType::fromType<void*>()) return {};
    void* dbc = *static_cast<void* const*>(h.constData());
    if (!dbc) return {};
    constexpr unsigned short dbmsName = 17; // SQL_DBMS_NAME
    char name[64] = {};
    short length = 0;
    const short r = getinfo(dbc, dbmsName, name, short(sizeof name), &length);
    if (r != 0 && r != 1) return {};
    return QString::fromLatin1(name);
}

// A dollar-quoting tag for PostgreSQL that the text holds nowhere, not even
// cut short at its end, so the quoted text can only end where it is closed.
QString dollartag(const QString& text, const QString& kind) {
    for (;;) {
        const QString tag = QStringLiteral("$zelm_") + kind + QUuid::createUuid().toString(QUuid::Id128);
        if (!text.contains(tag)) return tag + QLatin1Char('$');
    }
}

// A query the source did not run, with the source's own text: on an ODBC
// source a refused criterion term by its number, anything else (and every
// failure of the in-memory copy) as adErrProvider.
[[noreturn]] void queryError(const QSqlQuery& q, bool odbc) {
    const QString text = q.lastError().text().isEmpty() ? QStringLiteral("The source refused the query.")
                                                        : q.lastError().text();
    throw rt::Error(odbc ? refusalnumber(odbcstate(q)) : int(adErrProvider), text);
}

QString newname() {
    return QStringLiteral("zelm_import_") + QUuid::createUuid().toString(QUuid::Id128);
}

bool isdatetype(int16_t t) {
    return t == adDate || t == adDBDate || t == adDBTimeStamp;
}

QString sqlitedecl(int16_t t) {
    switch (t) {
    case adSmallInt:
    case adInteger:
    case adTinyInt:
    case adUnsignedTinyInt:
    case adUnsignedSmallInt:
    case adUnsignedInt:
    case adBigInt:
    case adUnsignedBigInt:
    case adBoolean: return QStringLiteral("INTEGER");
    case adSingle:
    case adDouble:
    case adCurrency:
    case adDecimal:
    case adNumeric: return QStringLiteral("REAL");
    case adDate:
    case adDBDate:
    case adDBTimeStamp:
    case adDBTime: return QStringLiteral("DATETIME");
    case adBinary:
    case adVarBinary:
    case adLongVarBinary: return QStringLiteral("BLOB");
    default: return QStringLiteral("TEXT");
    }
}

// A value the in-memory copy gave back, in the type its field was read as.
QVariant retyped(const QVariant& v, int16_t t) {
    if (v.isNull()) return QVariant();
    if (t == adBoolean) return QVariant(v.toLongLong() != 0);
    if (isdatetype(t) && v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        if (s.size() == 10) return QDate::fromString(s, Qt::ISODate);
        return QDateTime::fromString(s, Qt::ISODateWithMs);
    }
    return v;
}

// The value a loaded table binds for field type t: dates as ISO text.
QVariant bound(const QVariant& v, int16_t t) {
    if (isdatetype(t) && v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(Qt::ISODateWithMs);
    if (isdatetype(t) && v.typeId() == QMetaType::QDate) return v.toDate().toString(Qt::ISODate);
    return v;
}

#ifdef ZELM_HAVE_SQLITE3
// Inserts the rows through SQLite itself, each value bound as Qt's driver
// binds it (null, whole numbers, doubles, text), without the driver's
// bookkeeping for every value. False, with nothing inserted, when the
// connection is not SQLite's or a value is of a kind not bound here: the
// caller binds through Qt then. Raises the provider error of a failed insert.
bool insertdirect(const QSqlDatabase& db, const QString& insert, const std::vector<FieldInfo>& fields,
                  size_t n, const std::function<QVariant(size_t, size_t)>& value) {
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return false;
    sqlite3* const handle = *static_cast<sqlite3* const*>(h.constData());
    if (!handle) return false;
    const size_t nf = fields.size();
    for (size_t r = 0; r < n; ++r)
        for (size_t i = 0; i < nf; ++i) {
            const QVariant v = value(r, i);
            const int id = v.typeId();
            const bool date =
                isdatetype(fields[i].type) && (id == QMetaType::QDateTime || id == QMetaType::QDate);
            if (!v.isValid() || date || id == QMetaType::Int || id == QMetaType::Bool ||
                id == QMetaType::Double || id == QMetaType::LongLong || id == QMetaType::UInt ||
                id == QMetaType::QString)
                continue;
            return false;
        }
    // Many rows a statement: most of an insert's cost is the statement's
    // own round, not the values. The last rows go one a statement.
    const qsizetype values = insert.lastIndexOf(QLatin1String(" values ("));
    if (values < 0) return false;
    const QString group = insert.mid(values + 8);
    const int vars = sqlite3_limit(handle, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
    const size_t batch = nf > 0 ? std::clamp<size_t>(size_t(vars) / nf, 1, 64) : 1;
    QString many = insert;
    for (size_t k = 1; k < batch; ++k) many += QLatin1Char(',') + group;
    sqlite3_stmt* st = nullptr;
    sqlite3_stmt* one = nullptr;
    if (sqlite3_prepare16_v2(handle, many.utf16(), -1, &st, nullptr) != SQLITE_OK || !st ||
        sqlite3_prepare16_v2(handle, insert.utf16(), -1, &one, nullptr) != SQLITE_OK || !one) {
        sqlite3_finalize(st);
        sqlite3_finalize(one);
        return false;
    }
    auto bindrow = [&](sqlite3_stmt* to, size_t row, int first) {
        int res = SQLITE_OK;
        for (size_t i = 0; i < nf && res == SQLITE_OK; ++i) {
            const int at = first + int(i);
            // Only dates are bound as something else than they are.
            const QVariant v = bound(value(row, i), fields[i].type);
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::Bool: res = sqlite3_bind_int(to, at, v.toInt()); break;
            case QMetaType::Double: res = sqlite3_bind_double(to, at, v.toDouble()); break;
            case QMetaType::LongLong:
            case QMetaType::UInt: res = sqlite3_bind_int64(to, at, v.toLongLong()); break;
            case QMetaType::QString: {
                const QString* str = static_cast<const QString*>(v.constData());
                // A null text is a null value, as Qt binds it.
                res = str->isNull()
                          ? sqlite3_bind_null(to, at)
                          : sqlite3_bind_text16(to, at, str->utf16(), int(str->size()) * 2, SQLITE_TRANSIENT);
                break;
            }
            default: res = sqlite3_bind_null(to, at); break;
            }
        }
        return res;
    };
    auto run = [&](sqlite3_stmt* what, int res) {
        if (res == SQLITE_OK) res = sqlite3_step(what);
        if (res != SQLITE_DONE) {
            const QString text = QString::fromUtf8(sqlite3_errmsg(handle));
            sqlite3_finalize(st);
            sqlite3_finalize(one);
            providerError(text + QStringLiteral(" Unable to fetch row"));
        }
        sqlite3_reset(what);
    };
    size_t r = 0;
    for (; batch > 1 && r + batch <= n; r += batch) {
        int res = SQLITE_OK;
        for (size_t k = 0; k < batch && res == SQLITE_OK; ++k) res = bindrow(st, r + k, int(k * nf) + 1);
        run(st, res);
    }
    for (; r < n; ++r) run(one, bindrow(one, r, 1));
    sqlite3_finalize(st);
    sqlite3_finalize(one);
    return true;
}

// Runs a request on the private copy through SQLite itself, each value taken
// as Qt's driver takes it (whole numbers as 64-bit integers, reals as
// doubles, null, text, bytes), without the driver's cache for every row.
// False, with nothing read, when the connection is not SQLite's, the
// request does not prepare or run cleanly as one statement, or a column is
// not a field the copy was loaded with: the caller runs it through Qt then,
// for Qt's own fields and errors.
bool selectdirect(const QSqlDatabase& db, const QString& select, const std::map<QString, FieldInfo>& kept,
                  std::vector<FieldInfo>& fields, std::vector<std::vector<QVariant>>& rows) {
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return false;
    sqlite3* const handle = *static_cast<sqlite3* const*>(h.constData());
    if (!handle) return false;
    sqlite3_stmt* st = nullptr;
    const void* tail = nullptr;
    const bool prepared = sqlite3_prepare16_v2(handle, select.utf16(), -1, &st, &tail) == SQLITE_OK && st;
    auto fail = [&] {
        sqlite3_finalize(st);
        fields.clear();
        rows.clear();
        return false;
    };
    // SQLite's own word that the statement writes nothing, beside the text check.
    if (!prepared || !sqlite3_stmt_readonly(st) ||
        (tail && !QString::fromUtf16(static_cast<const char16_t*>(tail)).trimmed().isEmpty()))
        return fail();
    const int n = sqlite3_column_count(st);
    if (n <= 0) return fail();
    for (int i = 0; i < n; ++i) {
        const auto* raw = static_cast<const char16_t*>(sqlite3_column_name16(st, i));
        const QString name = raw ? QString::fromUtf16(raw) : QString();
        // Qt's driver takes quotes out of a column's name: left to it.
        if (name.contains(QLatin1Char('"'))) return fail();
        const auto k = kept.find(name.toLower());
        if (k == kept.end()) return fail();
        fields.push_back(FieldInfo{name, k->second.type, k->second.definedSize});
    }
    for (;;) {
        const int r = sqlite3_step(st);
        if (r == SQLITE_DONE) break;
        if (r != SQLITE_ROW) return fail();
        std::vector<QVariant> row(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const int16_t type = fields[size_t(i)].type;
            QVariant v;
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER: v = QVariant(qlonglong(sqlite3_column_int64(st, i))); break;
            case SQLITE_FLOAT: v = QVariant(sqlite3_column_double(st, i)); break;
            case SQLITE_NULL: continue; // Null whatever the field
            case SQLITE_BLOB:
                v = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)),
                               sqlite3_column_bytes(st, i));
                break;
            default: {
                const auto* text = static_cast<const QChar*>(sqlite3_column_text16(st, i));
                v = QString(text, sqlite3_column_bytes16(st, i) / qsizetype(sizeof(QChar)));
                break;
            }
            }
            // Numbers stay as they are but in a yes/no field (what retyped does).
            if (type != adBoolean && v.typeId() != QMetaType::QString)
                row[size_t(i)] = std::move(v);
            else
                row[size_t(i)] = retyped(v, type);
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return true;
}
#endif

// One request to an ODBC source: its work runs on a thread of its own, on a
// connection of its own opened for it and closed when it ends, while the
// program's thread waits for it (extdata::waitrequest). The statement
// running can be cancelled at the server from the waiting thread, which is
// what the driver manager's SQLCancel is for.
class OdbcRequest {
  public:
    struct Login {
        QString connect, user, password;
    };
    // Runs work(db, request) and waits; raises what the work raised, or the
    // time-out or the abandon.
    static void run(const Login& login, std::function<void(QSqlDatabase&, OdbcRequest&)> work);
    // Around each statement the work runs: the statement can be cancelled
    // while it runs; a request cancelled already runs none.
    void running(const QSqlQuery& q);
    void ran();

  private:
    void cancel();
    std::mutex m_;
    void* stmt_ = nullptr;
    bool cancelled_ = false;
    std::atomic<bool> finished_{false};
    std::exception_ptr error_;
};

void* statementhandle(const QSqlQuery& q) {
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    if (h.metaType() != QMetaType::fromType<void*>()) return nullptr;
    return *static_cast<void* const*>(h.constData());
}

void OdbcRequest::running(const QSqlQuery& q) {
    std::lock_guard<std::mutex> lock(m_);
    if (cancelled_) throw rt::Error(adErrProvider, requestabandoned());
    stmt_ = statementhandle(q);
}

void OdbcRequest::ran() {
    std::lock_guard<std::mutex> lock(m_);
    stmt_ = nullptr;
}

void OdbcRequest::cancel() {
    using Cancel = short (*)(void*);
    static Cancel sqlcancel = nullptr;
    std::lock_guard<std::mutex> lock(m_);
    cancelled_ = true;
    if (!stmt_) return;
    if (!sqlcancel)
        if (void* lib = dlopen("libodbc.so.2", RTLD_NOW | RTLD_NOLOAD))
            sqlcancel = reinterpret_cast<Cancel>(dlsym(lib, "SQLCancel"));
    if (sqlcancel) sqlcancel(stmt_);
}

void OdbcRequest::run(const Login& login, std::function<void(QSqlDatabase&, OdbcRequest&)> work) {
    auto r = std::make_shared<OdbcRequest>();
    std::thread worker([r, login, work = std::move(work)] {
        const QString name = newname();
        try {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
            if (!db.isValid()) providerError(QStringLiteral("The ODBC driver of Qt is not installed."));
            db.setDatabaseName(login.connect);
            db.setConnectOptions(QStringLiteral("SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_ONLY"));
            if (!db.open(login.user, login.password)) providerError(db.lastError().text());
            // Drivers may ignore the access mode; PostgreSQL is also told that
            // every transaction of the session is read-only (other sources
            // refuse the statement, which changes nothing there).
            QSqlQuery(db).exec(QStringLiteral("set session characteristics as transaction read only"));
            work(db, *r);
            db.close();
        } catch (...) { r->error_ = std::current_exception(); }
        QSqlDatabase::removeDatabase(name);
        r->finished_ = true;
    });
    const int timeout = requesttimeoutms();
    QElapsedTimer clock;
    clock.start();
    bool timedout = false;
    const bool waited = waitrequest([&] {
        if (r->finished_) return true;
        if (!timedout && timeout > 0 && clock.elapsed() >= timeout) {
            timedout = true;
            r->cancel();
        }
        return false;
    });
    if (!waited) r->cancel();
    // The server answers a cancel at once; a driver that cannot cancel is
    // left to end its request on its own.
    QElapsedTimer after;
    after.start();
    while (!r->finished_ && after.elapsed() < 10000) {
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
    if (r->finished_)
        worker.join();
    else
        worker.detach();
    if (!waited) throw rt::Error(errRequestAbandoned, requestabandoned());
    if (r->error_ && timedout) throw rt::Error(adErrProvider, requesttimedout(timeout / 1000));
    if (r->error_) std::rethrow_exception(r->error_);
}

// Runs a statement of a request: prepared, then run, cancellable meanwhile.
bool runstatement(OdbcRequest& r, QSqlQuery& q, const QString& text, const QVariantList& params = {}) {
    if (!q.prepare(text)) return false;
    for (const QVariant& p : params) q.addBindValue(p);
    r.running(q);
    const bool ok = q.exec();
    r.ran();
    return ok;
}

// A source and its Qt SQL connection, named dbname_ among Qt's connections.
class SqlSource final : public SqlConnection {
  public:
    ~SqlSource() override;
    int State() const override { return open_ ? 1 : 0; }
    void Close() override;
    std::shared_ptr<Recordset> query(const QString& select, const QVariantList& params) override;
    QString quoteName(const QString& name) const override;
    QString tableName() const override { return table_; }
    QString heldtable(const QString& name) const override;
    QStringList tables() const override;
    std::shared_ptr<Recordset> opentable(const QString& name) override;
    std::shared_ptr<Recordset> openloaded(const QString& name, TableData&& data) override;
    void loadtable(const TableData& data, const QString& table, Fill fill = Fill::now) override;

    static std::shared_ptr<SqlConnection> memory();
    static std::shared_ptr<SqlConnection> openodbc(const QString& connect, const QString& user,
                                                   const QString& password);

  private:
    SqlSource() = default;
    // An ODBC source's request for the rows of `select`, on a connection of its own.
    std::shared_ptr<Recordset> odbcquery(const QString& select, const QVariantList& params);
    // Inserts `count` rows, each field's value as `value`(row, field) gives it.
    void insertrows(const QString& table, const std::vector<FieldInfo>& fields, size_t count,
                    const std::function<QVariant(size_t, size_t)>& value);
    void insertrows(const QString& table, const TableData& data);
    void fillpending();                      // the rows a request needs, before it runs
    QString dbname_;                         // the in-memory copy's connection among Qt's
    std::optional<OdbcRequest::Login> odbc_; // an ODBC source: each request connects with it
    bool open_ = false;
    bool postgres_ = false; // an ODBC source whose server is PostgreSQL
    QString table_;
    QChar qopen_ = QLatin1Char('"'), qclose_ = QLatin1Char('"');
    std::map<QString, FieldInfo> kept_;        // lower-case name -> the reader's field
    QString unfilled_;                         // the table created without its rows yet
    std::vector<FieldInfo> pendingfields_;     // its fields as the reader typed them
    std::shared_ptr<const Recordset> pending_; // and its rows, as the import holds them
};

} // namespace

SqlSource::~SqlSource() {
    // After the program's end (a connection still held by the import state)
    // Qt SQL is already gone: nothing is left to release.
    if (!dbname_.isEmpty() && QCoreApplication::instance()) {
        QSqlDatabase::database(dbname_, false).close();
        QSqlDatabase::removeDatabase(dbname_);
    }
}

void SqlSource::Close() {
    if (!open_)
        throw rt::Error(adErrObjectClosed,
                        QStringLiteral("Operation is not allowed when the object is closed."));
    if (!odbc_) QSqlDatabase::database(dbname_, false).close();
    open_ = false;
}

QString SqlSource::quoteName(const QString& name) const {
    return delimitname(name, qopen_, qclose_);
}

QStringList SqlSource::tables() const {
    if (!open_) return {};
    if (odbc_) {
        auto names = std::make_shared<QStringList>();
        OdbcRequest::run(*odbc_, [names](QSqlDatabase& db, OdbcRequest&) {
            *names = db.tables(QSql::Tables) + db.tables(QSql::Views);
        });
        return *names;
    }
    return QSqlDatabase::database(dbname_, false).tables(QSql::Tables) +
           QSqlDatabase::database(dbname_, false).tables(QSql::Views);
}

QString SqlSource::heldtable(const QString& name) const {
    for (const QString& t : tables())
        if (t.compare(name, Qt::CaseInsensitive) == 0) return t;
    return {};
}

std::shared_ptr<Recordset> SqlSource::opentable(const QString& name) {
    const QString held = heldtable(name);
    if (held.isEmpty()) throw rt::Error(91, QStringLiteral("Table not found: ") + name);
    table_ = held;
    auto rs = query(QStringLiteral("select * from ") + quoteName(held), {});
    rs->source = held;
    return rs;
}

namespace {

// What the copy gives back for a value the reader gave in a field of type t,
// where that is plain: whole numbers of an INTEGER column as 64-bit ones,
// doubles of a REAL column as they are (not a NaN, stored as null, nor a
// zero, whose sign the copy may not keep), text of a TEXT column as it is,
// dates of a date column through their ISO text, and null as null. False
// for anything else: the copy is read then.
bool readback(QVariant& v, int16_t t, const QString& decl) {
    const int id = celltype(v);
    if (id == 0) return true;
    if (t == adBoolean || t == adDBTime) return false;
    if (decl == QLatin1String("INTEGER")) {
        if (id != QMetaType::Int && id != QMetaType::LongLong) return false;
        v = QVariant(v.toLongLong());
        return true;
    }
    if (decl == QLatin1String("REAL")) {
        if (id != QMetaType::Double) return false;
        const double d = v.toDouble();
        return !std::isnan(d) && d != 0;
    }
    if (decl == QLatin1String("TEXT")) {
        if (id != QMetaType::QString) return false;
        const QString* s = static_cast<const QString*>(v.constData());
        if (s->isNull()) {
            v = QVariant();
            return true;
        }
        return QStringView(*s).isValidUtf16() && !s->contains(QChar(0));
    }
    if (isdatetype(t) && id == QMetaType::QDate) {
        const QDate d = v.toDate();
        const QString iso = d.toString(Qt::ISODate);
        return iso.size() == 10 && QDate::fromString(iso, Qt::ISODate) == d;
    }
    return false;
}

} // namespace

std::shared_ptr<Recordset> SqlSource::openloaded(const QString& name, TableData&& data) {
    const QString held = heldtable(name);
    QSqlDatabase db = QSqlDatabase::database(dbname_, false);
    bool plain = open_ && !held.isEmpty() && held == table_ && db.driverName() == QLatin1String("QSQLITE");
    std::vector<FieldInfo> fields;
    for (const FieldInfo& f : data.fields) {
        const auto k = kept_.find(f.name.toLower());
        plain = plain && k != kept_.end() && k->second.type == f.type && !f.name.contains(QLatin1Char('"'));
        if (plain) fields.push_back(FieldInfo{f.name, k->second.type, k->second.definedSize});
    }
    plain = plain && !fields.empty();
    const size_t nf = fields.size();
    std::vector<QString> decls;      // each column's declared type
    std::vector<char> integer, real; // whether it is INTEGER or REAL, asked once
    for (const FieldInfo& f : fields) {
        decls.push_back(sqlitedecl(f.type));
        const bool plaintype = f.type != adBoolean && f.type != adDBTime;
        integer.push_back(plaintype && decls.back() == QLatin1String("INTEGER"));
        real.push_back(plaintype && decls.back() == QLatin1String("REAL"));
    }
    const bool bycolumn = !data.columns.empty();
    if (bycolumn && plain) {
        // Whole numbers come back from an INTEGER column as they are, reals
        // from a REAL one but for a NaN or a zero; other fields cell by cell.
        data.columns.resize(nf);
        for (size_t i = 0; i < nf && plain; ++i) {
            FieldColumn& col = data.columns[i];
            const auto isnull = [&](size_t r) { return !col.nulls.empty() && col.nulls[r]; };
            switch (col.kind) {
            case FieldColumn::Kind::wholes: plain = integer[i]; break;
            case FieldColumn::Kind::reals:
                plain = real[i];
                for (size_t r = 0; r < col.reals.size() && plain; ++r)
                    plain = isnull(r) || (!std::isnan(col.reals[r]) && col.reals[r] != 0);
                break;
            case FieldColumn::Kind::variants:
                for (size_t r = 0; r < col.cells.size() && plain; ++r)
                    plain = readback(col.cells[r], fields[i].type, decls[i]);
                break;
            }
        }
    }
    for (auto& row : data.rows) {
        if (!plain) break;
        row.resize(nf);
        for (size_t i = 0; i < nf && plain; ++i) {
            QVariant& v = row[i];
            // The most common cells, numbers of an INTEGER or REAL column,
            // taken without the general test's conversions.
            const int id = celltype(v);
            if (integer[i] && id == QMetaType::Int && !v.data_ptr().is_null) {
                v = QVariant(qlonglong(*static_cast<const int*>(v.constData())));
                continue;
            }
            if (real[i] && id == QMetaType::Double && !v.data_ptr().is_null) {
                const double d = *static_cast<const double*>(v.constData());
                plain = !std::isnan(d) && d != 0;
                continue;
            }
            plain = readback(v, fields[i].type, decls[i]);
        }
    }
    if (!unfilled_.isEmpty() && unfilled_ == held) {
        if (!plain) {
            // The copy is read back: it gets its rows first.
            const QString table = std::exchange(unfilled_, QString());
            QSqlQuery q(db);
            q.exec(QStringLiteral("pragma query_only = 0"));
            insertrows(table, data);
            q.exec(QStringLiteral("pragma query_only = 1"));
        } else {
            pendingfields_ = data.fields;
        }
    }
    if (!plain) return opentable(name);
    table_ = held;
    auto rs = bycolumn ? std::make_shared<Recordset>(std::move(fields), std::move(data.columns), data.count)
                       : std::make_shared<Recordset>(std::move(fields), std::move(data.rows));
    rs->source = held;
    // The rows go into the copy only when a request first asks it.
    if (!unfilled_.isEmpty()) pending_ = rs;
    return rs;
}

std::shared_ptr<Recordset> SqlSource::query(const QString& select, const QVariantList& params) {
    if (!open_)
        throw rt::Error(adErrObjectClosed,
                        QStringLiteral("Operation is not allowed when the object is closed."));
    if (!isreadonlyselect(select))
        providerError(QStringLiteral("Only one read-only SELECT statement is accepted: ") + select);
    if (odbc_) return odbcquery(select, params);
    fillpending();
    QSqlDatabase db = QSqlDatabase::database(dbname_, false);
    QSqlQuery q(db);
    q.setForwardOnly(true);
#ifdef ZELM_HAVE_SQLITE3
    {
        std::vector<FieldInfo> fields;
        std::vector<std::vector<QVariant>> rows;
        if (params.isEmpty() && selectdirect(db, select, kept_, fields, rows)) {
            auto rs = std::make_shared<Recordset>(std::move(fields), std::move(rows));
            rs->source = select;
            return rs;
        }
    }
#endif
    const QSqlRecord rec = [&] {
        if (!q.prepare(select)) queryError(q, false);
        for (const QVariant& p : params) q.addBindValue(p);
        if (!q.exec() || !q.isSelect()) queryError(q, false);
        return q.record();
    }();
    std::vector<FieldInfo> fields;
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        auto k = kept_.find(f.name().toLower());
        fields.push_back(k != kept_.end() ? FieldInfo{f.name(), k->second.type, k->second.definedSize}
                                          : fieldinfofor(f.name(), f.metaType().id(), f.length()));
    }
    std::vector<std::vector<QVariant>> rows;
    while (q.next()) {
        std::vector<QVariant> row(fields.size());
        for (size_t i = 0; i < fields.size(); ++i) row[i] = retyped(q.value(int(i)), fields[i].type);
        rows.push_back(std::move(row));
    }
    auto rs = std::make_shared<Recordset>(std::move(fields), std::move(rows));
    rs->source = select;
    return rs;
}

std::shared_ptr<Recordset> SqlSource::odbcquery(const QString& select, const QVariantList& params) {
    struct Rows {
        std::vector<FieldInfo> fields;
        std::vector<std::vector<QVariant>> rows;
    };
    auto out = std::make_shared<Rows>();
    const bool postgres = postgres_;
    OdbcRequest::run(*odbc_, [out, select, params, postgres](QSqlDatabase& db, OdbcRequest& r) {
        // The text check cannot know every dialect's quoting: the request
        // runs inside a read-only transaction that is rolled back, so the
        // server itself refuses any write the text hides. Sources that know
        // no "set transaction" refuse it and change nothing.
        struct ReadOnlyRun {
            QSqlDatabase db;
            bool open = false;
            ~ReadOnlyRun() {
                if (open) db.rollback();
            }
        } guard{db};
        if (db.driver()->hasFeature(QSqlDriver::Transactions) && db.transaction()) {
            guard.open = true;
            QSqlQuery(db).exec(QStringLiteral("set transaction read only"));
        }
        QString run = select;
        if (postgres && params.isEmpty()) {
            // psqlODBC sends a text without parameters as it stands, and the
            // server runs every statement in it: a hidden "rollback; set
            // transaction read write; ..." would end the read-only
            // transaction. So the text reaches the server as a quoted value
            // that it opens as one cursor, in one statement that first makes
            // the transaction read-only (psqlODBC's own read-only switch
            // refuses a separate "set"): the server refuses a text of more
            // than one statement or of anything but a query.
            if (!guard.open) providerError(QStringLiteral("The source did not start a transaction."));
            if (select.contains(QChar()))
                providerError(QStringLiteral("The request holds a null character."));
            const QString inner = dollartag(select, QStringLiteral("q"));
            const QString outer = dollartag(select, QStringLiteral("b"));
            QSqlQuery open(db);
            if (!runstatement(r, open,
                              QStringLiteral("do ") + outer +
                                  QStringLiteral(" declare c refcursor := 'zelm_rows'; begin set transaction "
                                                 "read only; open c for execute ") +
                                  inner + select + inner + QStringLiteral("; end ") + outer))
                queryError(open, true);
            // The switch judges a statement by its first word and refuses a
            // FETCH: after the comment the server alone judges it.
            run = QStringLiteral("/* the request's rows */ fetch all from zelm_rows");
        }
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!runstatement(r, q, run, params) || !q.isSelect()) queryError(q, true);
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) {
            const QSqlField f = rec.field(i);
            out->fields.push_back(fieldinfofor(f.name(), f.metaType().id(), f.length()));
        }
        while (q.next()) {
            std::vector<QVariant> row(out->fields.size());
            for (size_t i = 0; i < out->fields.size(); ++i)
                row[i] = retyped(q.value(int(i)), out->fields[i].type);
            out->rows.push_back(std::move(row));
        }
    });
    auto rs = std::make_shared<Recordset>(std::move(out->fields), std::move(out->rows));
    rs->source = select;
    return rs;
}

std::shared_ptr<SqlConnection> SqlSource::memory() {
    std::shared_ptr<SqlSource> c(new SqlSource);
    c->dbname_ = newname();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c->dbname_);
    db.setDatabaseName(QStringLiteral(":memory:"));
    if (!db.open()) providerError(db.lastError().text());
    c->open_ = true;
    return c;
}

void SqlSource::loadtable(const TableData& data, const QString& table, Fill fill) {
    if (!open_)
        throw rt::Error(adErrObjectClosed,
                        QStringLiteral("Operation is not allowed when the object is closed."));
    fillpending();
    QSqlDatabase db = QSqlDatabase::database(dbname_, false);
    QSqlQuery q(db);
    q.exec(QStringLiteral("pragma query_only = 0"));
    q.exec(QStringLiteral("drop table if exists ") + quoteName(table));
    table_ = table;
    QStringList cols;
    for (const FieldInfo& f : data.fields) {
        cols << quoteName(f.name) + QLatin1Char(' ') + sqlitedecl(f.type);
        kept_[f.name.toLower()] = f;
    }
    if (!q.exec(QStringLiteral("create table ") + quoteName(table) + QStringLiteral(" (") +
                cols.join(QStringLiteral(", ")) + QLatin1Char(')')))
        providerError(q.lastError().text());
    if (fill == Fill::now)
        insertrows(table, data);
    else
        unfilled_ = table;
    // From here on the copy only answers queries.
    q.exec(QStringLiteral("pragma query_only = 1"));
}

void SqlSource::insertrows(const QString& table, const TableData& data) {
    insertrows(table, data.fields, data.rowcount(), [&](size_t r, size_t c) { return data.value(r, c); });
}

void SqlSource::insertrows(const QString& table, const std::vector<FieldInfo>& fields, size_t count,
                           const std::function<QVariant(size_t, size_t)>& value) {
    if (fields.empty()) return;
    QSqlDatabase db = QSqlDatabase::database(dbname_, false);
    QStringList marks;
    for (size_t i = 0; i < fields.size(); ++i) marks << QStringLiteral("?");
    db.transaction();
    const QString insert = QStringLiteral("insert into ") + quoteName(table) + QStringLiteral(" values (") +
                           marks.join(QLatin1Char(',')) + QLatin1Char(')');
#ifdef ZELM_HAVE_SQLITE3
    const bool direct = insertdirect(db, insert, fields, count, value);
#else
    const bool direct = false;
#endif
    if (!direct) {
        QSqlQuery ins(db);
        ins.prepare(insert);
        for (size_t r = 0; r < count; ++r) {
            for (size_t i = 0; i < fields.size(); ++i)
                ins.bindValue(int(i), bound(value(r, i), fields[i].type));
            if (!ins.exec()) providerError(ins.lastError().text());
        }
    }
    db.commit();
}

void SqlSource::fillpending() {
    if (!pending_) return;
    const std::shared_ptr<const Recordset> rs = std::exchange(pending_, nullptr);
    const QString table = std::exchange(unfilled_, QString());
    QSqlQuery q(QSqlDatabase::database(dbname_, false));
    q.exec(QStringLiteral("pragma query_only = 0"));
    const size_t n = pendingfields_.empty() ? 0 : rs->column(0).size();
    insertrows(table, pendingfields_, n, [&](size_t r, size_t c) { return rs->at(int32_t(r), int(c)); });
    q.exec(QStringLiteral("pragma query_only = 1"));
}

std::shared_ptr<SqlConnection> SqlSource::openodbc(const QString& connect, const QString& user,
                                                   const QString& password) {
    std::shared_ptr<SqlSource> c(new SqlSource);
    c->odbc_ = OdbcRequest::Login{connect, user, password};
    // The opening is a request too: the source answers, and says what it is.
    struct Probe {
        bool postgres = false;
        QString quoted;
    };
    auto probe = std::make_shared<Probe>();
    OdbcRequest::run(*c->odbc_, [probe](QSqlDatabase& db, OdbcRequest&) {
        probe->postgres = odbcdbms(db) == QLatin1String("PostgreSQL");
        probe->quoted = db.driver()->escapeIdentifier(QStringLiteral("a"), QSqlDriver::TableName);
    });
    c->open_ = true;
    c->postgres_ = probe->postgres;
    if (probe->quoted.size() == 3) {
        c->qopen_ = probe->quoted[0];
        c->qclose_ = probe->quoted[2];
    }
    return c;
}

namespace ondemand {

std::shared_ptr<SqlConnection> sqlmemory() {
    return SqlSource::memory();
}

std::shared_ptr<SqlConnection> sqlodbc(const QString& connect, const QString& user, const QString& password) {
    return SqlSource::openodbc(connect, user, password);
}

} // namespace ondemand
} // namespace extdata
