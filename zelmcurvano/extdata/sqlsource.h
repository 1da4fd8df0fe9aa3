#pragma once
// Sources reached through Qt SQL: the private in-memory SQLite copy of a file
// source (kinds 2 to 11) and ODBC data sources (Access through mdbtools,
// kind 12 through its data source name). Rows are fetched once into a
// client-side recordset.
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
    std::vector<FieldColumn> columns;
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

// ADO type code of a column by its Qt type (for sources that give no
// better description), with its size in bytes.
FieldInfo fieldinfofor(const QString& name, int metatype, int length);

class SqlConnection : public Connection {
  public:
    ~SqlConnection() override;
    int State() const override { return open_ ? 1 : 0; }
    void Close() override; // adErrObjectClosed when not open
    // Runs the SELECT (refused unless isreadonlyselect) with its parameters
    // bound in order; on PostgreSQL a request without parameters is opened
    // by the server as one cursor inside a read-only transaction. On failure
    // the source's text, with the number that refusalnumber gives for an
    // ODBC source's SQLSTATE (adErrProvider for the in-memory copy).
    std::shared_ptr<Recordset> query(const QString& select, const QVariantList& params) override;
    QString quoteName(const QString& name) const override;
    QString tableName() const override { return table_; }
    // The table of the source whose name equals this one, letter case
    // ignored; empty when the source holds none.
    QString heldtable(const QString& name) const;
    QStringList tables() const;
    // The whole table, "select * from" its delimited name; error 91 when
    // the source does not hold it (the import then hints message 813).
    std::shared_ptr<Recordset> opentable(const QString& name);
    // opentable for the table loadtable has just loaded from `data`: the
    // rows are taken over as the copy gives them back, without reading
    // them out of it again; read from the copy where a value's way through
    // it is not a plain one.
    std::shared_ptr<Recordset> openloaded(const QString& name, TableData&& data);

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
    void loadtable(const TableData& data, const QString& table, Fill fill = Fill::now);
    // An ODBC connection, opened read-only: a data source name (kind 12), or a
    // driver connection text "DRIVER=…;DBQ=…" (Access through mdbtools);
    // adErrProvider with the driver's text when it does not open.
    static std::shared_ptr<SqlConnection> openodbc(const QString& connect, const QString& user = {},
                                                   const QString& password = {});

  private:
    SqlConnection() = default;
    // Inserts `count` rows, each field's value as `value`(row, field) gives it.
    void insertrows(const QString& table, const std::vector<FieldInfo>& fields, size_t count,
                    const std::function<QVariant(size_t, size_t)>& value);
    void insertrows(const QString& table, const TableData& data);
    void fillpending(); // the rows a request needs, before it runs
    QString dbname_;
    bool open_ = false;
    bool postgres_ = false; // an ODBC source whose server is PostgreSQL
    QString table_;
    QChar qopen_ = QLatin1Char('"'), qclose_ = QLatin1Char('"');
    std::map<QString, FieldInfo> kept_;        // lower-case name -> the reader's field
    QString unfilled_;                         // the table created without its rows yet
    std::vector<FieldInfo> pendingfields_;     // its fields as the reader typed them
    std::shared_ptr<const Recordset> pending_; // and its rows, as the import holds them
};

} // namespace extdata
