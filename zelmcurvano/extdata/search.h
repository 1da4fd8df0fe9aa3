#pragma once
// multifind: finds the records of a client-side recordset that meet a
// criterion. The criterion runs as a parameterised query of its own (the
// search recordset); the searched recordset is then placed on each match
// in turn by its primary key, matched in memory as a typed value.
#include "zelmcurvano/extdata/recordset.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

namespace extdata {

// One comparison of a criterion, as the criteria dialogue takes it: the
// field, the operator by its number (1 =, 2 >, 3 <, 4 >=, 5 <=, 6 <>,
// 7 between, 8 not between) and its checked terms (t2 for 7 and 8 only).
struct CritTerm {
    QString field;
    int16_t op = 1;
    QVariant t1, t2{}; // t2 only for "between" and "not between"
};
// Terms joined with " and ".
using Criterion = std::vector<CritTerm>;

// The query of a criterion on a table: names as delimited identifiers of
// the connection, terms as bound parameters in order. An operator outside
// 1..8 or a criterion without terms raises error 5 (invalid argument).
QString criterionquery(const Connection& conn, const QString& table, const Criterion& crit,
                       QVariantList& params);

class multifind {
  public:
    multifind() = default;
    ~multifind();
    multifind(const multifind&) = delete;
    multifind& operator=(const multifind&) = delete;

    // The recordset to place; one without a client-side cursor raises
    // error 911 "Recordset must use client-side cursors" and changes nothing.
    void RecordSource(std::shared_ptr<Recordset> rs);
    void Connect(std::shared_ptr<Connection> conn);
    // The query runs on the import state's tablename; the text is not used.
    void SQLPrefix(const QString& text);
    // Asks the searched recordset to index the key field (the provider's
    // error when it has none, nothing stored), then stores name and kind
    // (1 a number, else a text or date key).
    void PrimaryKey(const QString& name, int32_t kind);

    // Places the searched recordset on the first (last) match of the
    // criterion, searching forward from its current record; false, with the
    // recordset where it was, when it is empty or nothing is found there.
    // A query that fails is run once more; failing again it sets abortflag
    // to "O" and leaves the search recordset unopened, which raises to the
    // caller. A criterion the source refuses (errTermRefused,
    // errDateRefused) raises that error at once: no second try, abortflag
    // left alone.
    bool FindFirst(const Criterion& crit);
    bool FindLast(const Criterion& crit);
    // The next (previous) match of the last search, found forward by key.
    bool FindNext();
    bool MovePrevious();

    // For the browsers and tests.
    const std::shared_ptr<Recordset>& searched() const { return searched_; }
    const std::shared_ptr<Recordset>& search() const { return search_; }
    const QString& keyname() const { return keyname_; }
    int32_t keykind() const { return keykind_; }
    bool prefixset() const { return prefixset_; }

  private:
    void findopen(const Criterion& crit);
    bool keysearch();
    bool emptysearched() const;

    std::shared_ptr<Recordset> search_;
    std::shared_ptr<Recordset> searched_;
    bool prefixset_ = false;
    QString keyname_;
    int32_t keykind_ = 0;
    std::shared_ptr<Connection> conn_;
};

} // namespace extdata
