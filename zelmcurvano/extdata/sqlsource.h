#pragma once
// Sources reached through Qt SQL: the private in-memory SQLite copy of a file
// source (kinds 2 to 11) and ODBC data sources (Access through mdbtools,
// kind 12 through its data source name). Rows are fetched once into a
// client-side recordset.
#include "runtime/errors.h"
#include "zelmcurvano/extdata/recordset.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

namespace extdata {

// The rows and typed fields a file reader hands over.
struct TableData {
    std::vector<FieldInfo> fields;
    std::vector<std::vector<QVariant>> rows;
    // A reader may hand its values by field instead, rows left empty (the
    // text reader does): a number field's values as numbers, `count` each.
    std::vector<FieldColumn> columns{};
    size_t count = 0;

    size_t rowcount() const { return columns.empty() ? rows.size() : count; }
    // Every record holds one value per field, however they are held.
    bool wellformed() const {
        if (columns.empty()) {
            for (const auto& row : rows)
                if (row.size() != fields.size()) return false;
            return true;
        }
        if (columns.size() != fields.size()) return false;
        for (const FieldColumn& c : columns)
            if (c.size() != count || (!c.nulls.empty() && c.nulls.size() != count)) return false;
        return true;
    }
    // Field c of record r, however held; Null past a short row.
    QVariant value(size_t r, size_t c) const {
        if (!columns.empty()) return c < columns.size() ? columns[c].at(r) : QVariant();
        return c < rows[r].size() ? rows[r][c] : QVariant();
    }
};

// True for one read-only SELECT statement (a trailing ';' allowed, nothing
// after it); quotes, delimited names and comments are skipped while looking.
// The one rule for every sort or query text a user types.
bool isreadonlyselect(const QString& sql);

// A name as a delimited identifier between the open and close quote, the
// closing quote doubled inside.
QString delimitname(const QString& name, QChar open, QChar close);

// The numbers of a criterion the source refuses: a term whose type it cannot
// compare with the column or cannot read, and a date or time whose format or
// range it does not take. Such a refusal is deterministic: asking again gives
// the same answer.
constexpr int errTermRefused = 3070;
constexpr int errDateRefused = 3077;

// The error number for an ODBC SQLSTATE of a failed query: errDateRefused
// for 22007 and 22008, errTermRefused for 42883, 42804 and 22P02, and
// adErrProvider for every other state (or none).
int refusalnumber(const QString& sqlstate);

// A request to an ODBC source runs on a thread of its own, on a connection
// of its own that the request's end closes: nothing a typed request leaves
// in its session (a lock, a setting) outlives it. Meanwhile the window of
// the import is drawn and its close button abandons the import.
//
// The wait: `done` tells whether the request has ended (it also cancels the
// request at the server once the statement time-out has passed); the hook
// runs the window's events until it has, and returns false when the person
// abandoned the import meanwhile. The browsers set the hook; unset, the
// request is simply waited for.
using RequestDone = std::function<bool()>;
std::function<bool(const RequestDone& done)>& requestwaithook();
bool waitrequest(const RequestDone& done);
// The statement time-out, in milliseconds: the setting "import/timeout" of
// the settings file, in seconds, 30 when not set (0: none).
int requesttimeoutms();
// A request abandoned by the person (the close button during its wait).
constexpr int errRequestAbandoned = 3712;
// The failures a request ends with when it is stopped.
QString requesttimedout(int seconds);
QString requestabandoned();
// What the reading of a file source given up at the time-out says.
QString readingtimedout(int seconds);
// True when the failure is a request or a reading given up at the time-out.
bool istimedout(const rt::Error& e);

// ADO type code of a column by its Qt type (for sources that give no
// better description), with its size in bytes.
FieldInfo fieldinfofor(const QString& name, int metatype, int length);

// A source reached through Qt SQL. Its code lies in the library loaded on
// first use (ondemand.h); the factories below load it.
class SqlConnection : public Connection {
  public:
    ~SqlConnection() override;
    // query runs the SELECT (refused unless isreadonlyselect) with its
    // parameters bound in order; on PostgreSQL a request without parameters
    // is opened by the server as one cursor inside a read-only transaction.
    // On failure the source's text, with the number that refusalnumber
    // gives for an ODBC source's SQLSTATE (adErrProvider for the in-memory
    // copy). Close raises adErrObjectClosed when not open.

    // The table of the source whose name equals this one, letter case
    // ignored; empty when the source holds none.
    virtual QString heldtable(const QString& name) const = 0;
    virtual QStringList tables() const = 0;
    // The whole table, "select * from" its delimited name; error 91 when
    // the source does not hold it (the import then hints message 813).
    virtual std::shared_ptr<Recordset> opentable(const QString& name) = 0;
    // opentable for the table loadtable has just loaded from `data`: the
    // rows are taken over as the copy gives them back, without reading
    // them out of it again; read from the copy where a value's way through
    // it is not a plain one.
    virtual std::shared_ptr<Recordset> openloaded(const QString& name, TableData&& data) = 0;

    // A private in-memory SQLite table named `table` holding the rows with
    // each field's type kept (read-only once loaded).
    static std::shared_ptr<SqlConnection> loadmemory(const TableData& data, const QString& table);
    // An empty private in-memory database, and one more table loaded into it
    // (a table of that name already there is replaced).
    static std::shared_ptr<SqlConnection> memory();
    // Fill::later creates the table alone: openloaded, which must follow,
    // leaves the rows to be copied in at the first request (a plain
    // transfer asks none).
    enum class Fill { now, later };
    virtual void loadtable(const TableData& data, const QString& table, Fill fill = Fill::now) = 0;
    // An ODBC connection, opened read-only: a data source name (kind 12), or a
    // driver connection text "DRIVER=…;DBQ=…" (Access through mdbtools);
    // adErrProvider with the driver's text when it does not open.
    static std::shared_ptr<SqlConnection> openodbc(const QString& connect, const QString& user = {},
                                                   const QString& password = {});

  protected:
    SqlConnection() = default;
};

} // namespace extdata
