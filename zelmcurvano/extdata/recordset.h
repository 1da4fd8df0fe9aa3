#pragma once
// A recordset with client-side-cursor semantics: the rows are fetched once,
// then moved through, found and read in memory. Every import source (file
// readers, Access, ODBC) hands its table over as one of these.
#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

namespace extdata {

// ADO data-type codes, as the field descriptions show them.
enum AdoType : int16_t {
    adEmpty = 0,
    adSmallInt = 2,
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    adCurrency = 6,
    adDate = 7,
    adBSTR = 8,
    adBoolean = 11,
    adVariant = 12,
    adDecimal = 14,
    adTinyInt = 16,
    adUnsignedTinyInt = 17,
    adUnsignedSmallInt = 18,
    adUnsignedInt = 19,
    adBigInt = 20,
    adUnsignedBigInt = 21,
    adGUID = 72,
    adBinary = 128,
    adChar = 129,
    adWChar = 130,
    adNumeric = 131,
    adDBDate = 133,
    adDBTime = 134,
    adDBTimeStamp = 135,
    adVarChar = 200,
    adLongVarChar = 201,
    adVarWChar = 202,
    adLongVarWChar = 203,
    adVarBinary = 204,
    adLongVarBinary = 205,
};

// ADO's error numbers for recordset misuse, raised as rt::Error.
enum AdoErr : int {
    adErrNoCurrentRecord = 3021, // BOF or EOF is True
    adErrItemNotFound = 3265,    // no field of that name or position
    adErrObjectClosed = 3704,    // the recordset is not open
    adErrInvalidArgument = 3001,
    adErrProvider = 3709, // the source refused the query or could not be opened
};

struct FieldInfo {
    QString name;
    int16_t type = adEmpty;
    int32_t definedSize = 0; // bytes; memo and long fields go far past 32767
};

// Comparison of a Find or a search condition.
enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge, Like };

// One typed term "field op value"; the value is never spliced into SQL.
struct Condition {
    QString field;
    CompareOp op = CompareOp::Eq;
    QVariant value;
};

// One field's values down a table. A number field read as numbers keeps
// them as such (whole numbers 64-bit, reals as doubles, Null marked beside),
// without a variant for every value; any other field keeps variants.
struct FieldColumn {
    enum class Kind : uint8_t { variants, wholes, reals };
    Kind kind = Kind::variants;
    std::vector<QVariant> cells;
    std::vector<qlonglong> wholes;
    std::vector<double> reals;
    std::vector<uint8_t> nulls; // 1 for a Null, for wholes and reals; empty when none is

    size_t size() const {
        return kind == Kind::wholes ? wholes.size() : kind == Kind::reals ? reals.size() : cells.size();
    }
    // The value as a variant: a whole number as qlonglong, a real as a
    // double, Null as an invalid variant.
    QVariant at(size_t r) const {
        if (kind == Kind::variants) return cells[r];
        if (!nulls.empty() && nulls[r]) return QVariant();
        return kind == Kind::wholes ? QVariant(wholes[r]) : QVariant(reals[r]);
    }
};

class Recordset {
  public:
    Recordset() = default;
    Recordset(std::vector<FieldInfo> fields, std::vector<std::vector<QVariant>> rows);
    // Values by field, every column `count` long.
    Recordset(std::vector<FieldInfo> fields, std::vector<FieldColumn> columns, size_t count);

    // Open state: 0 closed, 1 open (ADO's State). A new recordset is closed
    // until it is given its rows by open().
    int State() const { return open_ ? 1 : 0; }
    void open(std::vector<FieldInfo> fields, std::vector<std::vector<QVariant>> rows);
    void open(std::vector<FieldInfo> fields, std::vector<FieldColumn> columns, size_t count);
    void Close(); // raises adErrObjectClosed when not open
    int CursorLocation() const { return 3; }
    QString source; // the table or query text that produced the rows

    // Counts and position (ADO's BOF and EOF); these raise adErrObjectClosed when closed.
    int32_t RecordCount() const;
    bool isBOF() const;
    bool isEOF() const;
    int32_t AbsolutePosition() const; // 1-based, 0 at BOF/EOF
    // Moves raise adErrNoCurrentRecord past either end (MoveNext at EOF,
    // MovePrevious at BOF); MoveFirst/MoveLast on an empty set leave it at
    // BOF and EOF.
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    // Bookmark of the current record (its row index); setting an unknown one
    // raises adErrInvalidArgument.
    int32_t Bookmark() const;
    void setBookmark(int32_t bookmark);

    // Searches from the current record (skip records first), forward
    // (direction 1) or backward (-1); lands on the match, or on EOF (BOF when
    // backward) when none. Comparison is by the field's type.
    void Find(const Condition& condition, int32_t skip = 0, int direction = 1);

    // Fields.
    int16_t fieldCount() const;
    const FieldInfo& field(int index) const; // adErrItemNotFound past the last
    // 0-based position of the field, -1 when none; exact case by default.
    int fieldIndex(const QString& name, bool caseSensitive = true) const;
    // Field of that name, found as ADO's Fields(name) finds it (any case);
    // adErrItemNotFound when none.
    const FieldInfo& fieldByName(const QString& name) const;
    // Value in the current record (a null QVariant for Null);
    // adErrNoCurrentRecord at BOF/EOF, adErrItemNotFound for a bad field.
    QVariant value(int index) const;
    QVariant value(const QString& name) const;
    // Any record's value by its 0-based row, without checks or moves, for
    // bulk readers; and a whole field's values.
    QVariant at(int32_t row, int field) const { return cols_[size_t(field)].at(size_t(row)); }
    const FieldColumn& column(int field) const { return cols_[size_t(field)]; }
    const std::vector<FieldInfo>& fields() const { return fields_; }

    // The key field asked to be indexed (ADO's Optimize property);
    // adErrItemNotFound when the set has no such field.
    void setOptimize(const QString& name);
    QString optimized;

  private:
    void needOpen() const;
    void needCurrent() const;
    bool matches(const QVariant& v, const Condition& c) const;

    bool open_ = false;
    std::vector<FieldInfo> fields_;
    std::vector<FieldColumn> cols_; // one a field
    int32_t count_ = 0;             // the records
    int32_t pos_ = 0;               // 0-based current row; -1 BOF, count_ EOF
};

// A cell's type id (0 for an invalid value), read inline: the import reads
// every cell of a table through it at least once.
inline int celltype(const QVariant& v) {
    return v.data_ptr().type().id();
}

// A date, date-time or time value as the variant date: days since
// 30 December 1899, the time of day as a fraction.
double dateSerial(const QVariant& v);

// Compares two field values by type: numbers and dates as numbers, texts as
// texts. Answers <0, 0, >0; a null sorts first.
int compareValues(const QVariant& a, const QVariant& b);

// The connection a recordset came from: runs a single read-only SELECT with
// bound parameters and answers the rows as a new recordset (adErrProvider
// with the source's text on failure). Kinds 2..11 run on the private
// in-memory copy, Access and ODBC at the source.
class Connection {
  public:
    virtual ~Connection() = default;
    virtual int State() const = 0;
    virtual void Close() = 0;
    virtual std::shared_ptr<Recordset> query(const QString& select, const QVariantList& params) = 0;
    // Name as a delimited identifier of this source, closing quote doubled.
    virtual QString quoteName(const QString& name) const = 0;
    // The table the import reads, as held by this source (empty until opened).
    virtual QString tableName() const = 0;
};

} // namespace extdata
