/*
 * Holds a table in memory by field and moves one current position through it, raising ADO error
 * numbers through adoraise. Both constructors and the row form of open() end in the column form of
 * open(), which pads the columns and sets the count, the open flag and the position. The moves,
 * bookmarks and Find change that position, and value() reads the record it points at. Find tests
 * records through matches(), which leaves the ordering of two values to compareValues.
 */
#include "zelmcurvano/extdata/recordset.h"

#include "runtime/errors.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>

namespace extdata {

namespace {

[[noreturn]] void adoraise(int number) {
    switch (number) {
    case adErrNoCurrentRecord:
        throw rt::Error(number, QStringLiteral("Either BOF or EOF is True, or the current record has been "
                                               "deleted. Requested operation requires a current record."));
    case adErrItemNotFound:
        throw rt::Error(number, QStringLiteral("Item cannot be found in the collection corresponding to the "
                                               "requested name or ordinal."));
    case adErrObjectClosed:
        throw rt::Error(number, QStringLiteral("Operation is not allowed when the object is closed."));
    default:
        throw rt::Error(number,
                        QStringLiteral("Arguments are of the wrong type, are out of acceptable range, "
                                       "or are in conflict with one another."));
    }
}

bool isNumeric(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Bool: return true;
    default: return false;
    }
}

bool isDate(const QVariant& v) {
    const int t = v.typeId();
    return t == QMetaType::QDate || t == QMetaType::QDateTime || t == QMetaType::QTime;
}

} // namespace

double dateSerial(const QVariant& v) {
    static const QDate epoch(1899, 12, 30);
    if (v.typeId() == QMetaType::QDate) return double(epoch.daysTo(v.toDate()));
    // A time alone has no day part: 06:00 gives 21600000 / 86400000 = 0.25.
    if (v.typeId() == QMetaType::QTime) return v.toTime().msecsSinceStartOfDay() / 86400000.0;
    const QDateTime dt = v.toDateTime();
    return double(epoch.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

int compareValues(const QVariant& a, const QVariant& b) {
    const bool an = a.isNull() || !a.isValid(), bn = b.isNull() || !b.isValid();
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    if ((isNumeric(a) || isDate(a)) && (isNumeric(b) || isDate(b))) {
        const double x = isDate(a) ? dateSerial(a) : a.toDouble();
        const double y = isDate(b) ? dateSerial(b) : b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (isNumeric(a) || isNumeric(b)) {
        // A text against a number: compare as numbers when the text is one.
        bool oka = true, okb = true;
        const double x = a.toDouble(&oka), y = b.toDouble(&okb);
        if (oka && okb) return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Reached by two texts, by a number against a text that doesn't parse ("abc" against 5), and
    // by a date against a text, which is compared in the date's text form.
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

Recordset::Recordset(std::vector<FieldInfo> fields, std::vector<std::vector<QVariant>> rows) {
    open(std::move(fields), std::move(rows));
}

Recordset::Recordset(std::vector<FieldInfo> fields, std::vector<FieldColumn> columns, size_t count) {
    open(std::move(fields), std::move(columns), count);
}

void Recordset::open(std::vector<FieldInfo> fields, std::vector<std::vector<QVariant>> rows) {
    // Rows are held by field, each short row padded with Nulls.
    std::vector<FieldColumn> cols(fields.size());
    for (auto& c : cols) c.cells.reserve(rows.size());
    for (auto& r : rows)
        for (size_t i = 0; i < cols.size(); ++i)
            cols[i].cells.push_back(i < r.size() ? std::move(r[i]) : QVariant());
    // The count is taken before the rows are cleared. It has to be passed on separately, because a
    // table without fields has no column to tell it.
    const size_t n = rows.size();
    rows.clear();
    open(std::move(fields), std::move(cols), n);
}

void Recordset::open(std::vector<FieldInfo> fields, std::vector<FieldColumn> columns, size_t count) {
    fields_ = std::move(fields);
    cols_ = std::move(columns);
    // A field that came without a column gets an empty one of variants, which the loop below fills
    // with Nulls; columns beyond the last field are dropped.
    cols_.resize(fields_.size());
    for (auto& c : cols_) {
        // A column shorter than the table is padded with Nulls.
        if (c.size() >= count) continue;
        if (c.kind == FieldColumn::Kind::variants) {
            c.cells.resize(count);
            continue;
        }
        // An empty nulls vector means no Null so far, so the values present are marked 0 before
        // the added rows are marked 1: two wholes in a table of four give 0, 0, 1, 1. This must
        // come before wholes and reals are resized, because size() reads their length.
        c.nulls.resize(c.size(), 0);
        c.nulls.resize(count, 1);
        c.wholes.resize(c.kind == FieldColumn::Kind::wholes ? count : 0);
        c.reals.resize(c.kind == FieldColumn::Kind::reals ? count : 0);
    }
    count_ = int32_t(count);
    open_ = true;
    pos_ = 0; // on the first record, or BOF and EOF together when empty
}

void Recordset::Close() {
    needOpen();
    // Only the flag changes. Fields, values and position stay in memory until another open()
    // replaces them.
    open_ = false;
}

void Recordset::needOpen() const {
    if (!open_) adoraise(adErrObjectClosed);
}

void Recordset::needCurrent() const {
    needOpen();
    if (isBOF() || isEOF()) adoraise(adErrNoCurrentRecord);
}

int32_t Recordset::RecordCount() const {
    needOpen();
    return count_;
}

bool Recordset::isBOF() const {
    needOpen();
    // An empty set is at both ends whatever pos_ holds, which is why MoveFirst and MoveLast can
    // leave it at 0 there.
    return count_ == 0 || pos_ < 0;
}

bool Recordset::isEOF() const {
    needOpen();
    return count_ == 0 || pos_ >= count_;
}

int32_t Recordset::AbsolutePosition() const {
    return (isBOF() || isEOF()) ? 0 : pos_ + 1;
}

void Recordset::MoveFirst() {
    needOpen();
    pos_ = 0;
}

void Recordset::MoveLast() {
    needOpen();
    pos_ = count_ == 0 ? 0 : count_ - 1;
}

void Recordset::MoveNext() {
    // isEOF also raises for a closed set. From BOF the step goes from -1 to 0, the first record;
    // from the last record it reaches count_, which is EOF.
    if (isEOF()) adoraise(adErrNoCurrentRecord);
    ++pos_;
}

void Recordset::MovePrevious() {
    if (isBOF()) adoraise(adErrNoCurrentRecord);
    --pos_;
}

int32_t Recordset::Bookmark() const {
    needCurrent();
    return pos_ + 1;
}

void Recordset::setBookmark(int32_t bookmark) {
    needOpen();
    // Accepts the same 1-based numbers that Bookmark gives out. In an empty set count_ is 0, so
    // every bookmark is refused.
    if (bookmark < 1 || bookmark > count_) adoraise(adErrInvalidArgument);
    pos_ = bookmark - 1;
}

bool Recordset::matches(const QVariant& v, const Condition& c) const {
    if (c.op == CompareOp::Like) {
        // ADO's Find knows only a trailing or leading '*' or '%'.
        QString pat = c.value.toString();
        pat.replace(QLatin1Char('%'), QLatin1Char('*'));
        // The resulting expression is anchored at both ends, so "ea*" matches "Eau" but not
        // "Beau", and a pattern without a wildcard must equal the whole text.
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pat),
                                    QRegularExpression::CaseInsensitiveOption);
        return !v.isNull() && re.match(v.toString()).hasMatch();
    }
    if (v.isNull() || c.value.isNull()) return false; // Null matches no comparison
    const int k = compareValues(v, c.value);
    switch (c.op) {
    case CompareOp::Eq: return k == 0;
    case CompareOp::Ne: return k != 0;
    case CompareOp::Lt: return k < 0;
    case CompareOp::Le: return k <= 0;
    case CompareOp::Gt: return k > 0;
    case CompareOp::Ge: return k >= 0;
    default: return false;
    }
}

void Recordset::Find(const Condition& condition, int32_t skip, int direction) {
    // fieldByName raises for a closed set or an absent field and ignores case. The spelling it
    // returns then satisfies the exact-case search of fieldIndex.
    const int f = fieldIndex(fieldByName(condition.field).name);
    const int32_t n = count_;
    const int step = direction < 0 ? -1 : 1;
    // The empty set must leave here, because the clamp below would otherwise get an upper bound of
    // -1, under its lower bound.
    if (n == 0 || (step > 0 && pos_ >= n) || (step < 0 && pos_ < 0))
        return; // already past the end in that direction
    // The clamp brings a position at BOF or EOF back to the nearest record: with three records, a
    // backward search from EOF (3) starts at row 2. With skip 0 the current record is itself
    // tested; skip 1 from row 0 going forward starts at row 1.
    for (int32_t p = std::clamp(pos_, 0, n - 1) + step * skip; p >= 0 && p < n; p += step) {
        if (matches(at(p, f), condition)) {
            pos_ = p;
            return;
        }
    }
    pos_ = step > 0 ? n : -1;
}

int16_t Recordset::fieldCount() const {
    needOpen();
    return int16_t(fields_.size());
}

const FieldInfo& Recordset::field(int index) const {
    needOpen();
    if (index < 0 || index >= int(fields_.size())) adoraise(adErrItemNotFound);
    return fields_[size_t(index)];
}

int Recordset::fieldIndex(const QString& name, bool caseSensitive) const {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(name, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

const FieldInfo& Recordset::fieldByName(const QString& name) const {
    needOpen();
    const int i = fieldIndex(name, false);
    if (i < 0) adoraise(adErrItemNotFound);
    return fields_[size_t(i)];
}

QVariant Recordset::value(int index) const {
    // Called for its checks alone, so a bad index raises adErrItemNotFound even when there is no
    // current record.
    field(index);
    needCurrent();
    return at(pos_, index);
}

QVariant Recordset::value(const QString& name) const {
    fieldByName(name);
    return value(fieldIndex(name, false));
}

void Recordset::setOptimize(const QString& name) {
    // Stores the spelling of the field list, not the caller's: "id" is kept as "Id" when the field
    // is so named. No index is built here.
    optimized = fieldByName(name).name;
}

} // namespace extdata
