/*
 * Turns a criterion into a parameterised select and walks its result beside a second recordset
 * held in memory. FindFirst and FindLast run the query through findopen, FindNext and MovePrevious
 * only step through the rows it returned, and all four end in keysearch, which moves the searched
 * recordset to the row with the same key. RecordSource has to come before PrimaryKey, and Connect
 * and SQLPrefix before the first search. The table name and the key's column index are read from
 * the import state at each search, so they must match the bound recordset.
 */
#include "zelmcurvano/extdata/search.h"

#include "runtime/errors.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/extdata/sqlsource.h"
#include "zelmcurvano/extdata/state.h"

namespace extdata {

namespace {

constexpr int errClientCursor = 911;

} // namespace

QString criterionquery(const Connection& conn, const QString& table, const Criterion& crit,
                       QVariantList& params) {
    // Indexed by the operator number itself, so slot 0 is only padding.
    static const char* const ops[] = {"", "=", ">", "<", ">=", "<=", "<>", "between", "not between"};
    if (crit.empty()) rt::raise(rt::errInvalidCall);
    QStringList terms;
    params.clear();
    for (const CritTerm& t : crit) {
        if (t.op < 1 || t.op > 8) rt::raise(rt::errInvalidCall);
        const QString name = conn.quoteName(t.field);
        if (t.op >= 7) {
            terms << name + QLatin1Char(' ') + QLatin1String(ops[t.op]) + QStringLiteral(" ? and ?");
            // Two values for two placeholders: operator 7 on Val with 20 and 40 gives "Val"
            // between ? and ?, then 20 and 40 in params. The order of params must follow that of
            // the question marks.
            params << t.t1 << t.t2;
        } else {
            terms << name + QLatin1Char(' ') + QLatin1String(ops[t.op]) + QStringLiteral(" ?");
            params << t.t1;
        }
    }
    return QStringLiteral("select * from ") + conn.quoteName(table) + QStringLiteral(" where (") +
           terms.join(QStringLiteral(" and ")) + QLatin1Char(')');
}

multifind::~multifind() {
    conn_.reset();
    searched_.reset();
    if (search_ && search_->State() != 0) search_->Close();
}

void multifind::RecordSource(std::shared_ptr<Recordset> rs) {
    if (!rs || rs->CursorLocation() != 3)
        throw rt::Error(errClientCursor, QStringLiteral("Recordset must use client-side cursors"));
    searched_ = std::move(rs);
}

void multifind::Connect(std::shared_ptr<Connection> conn) {
    conn_ = std::move(conn);
}

void multifind::SQLPrefix(const QString&) {
    prefixset_ = true;
}

void multifind::PrimaryKey(const QString& name, int32_t kind) {
    if (!searched_) rt::raise(91); // object variable not set
    // Comes before the two assignments, so that an error here leaves the previous key name and
    // kind in place.
    searched_->setOptimize(name);
    keyname_ = name;
    keykind_ = kind;
}

void multifind::findopen(const Criterion& crit) {
    if (search_ && search_->State() != 0) search_->Close();
    // A failing open is tried once more; a second failure marks the
    // command abandoned and leaves the search recordset unopened. A source
    // that refuses the criterion's terms would refuse them again: that goes
    // to the caller at once, the command not abandoned.
    for (int attempt = 0; attempt < 2; ++attempt) {
        search_ = std::make_shared<Recordset>();
        try {
            // Thrown inside the try, so a missing connection or prefix counts as a failed attempt
            // and ends in abortflag like a failing query.
            if (!conn_ || !prefixset_) throw rt::Error(adErrProvider, QStringLiteral("no query to run"));
            QVariantList params;
            const QString sql = criterionquery(*conn_, state().import.tablename, crit, params);
            search_ = conn_->query(sql, params);
            // Keeps search_ non-null, since the callers dereference it without a test.
            if (!search_) search_ = std::make_shared<Recordset>();
            return;
        } catch (const rt::Error& e) {
            search_ = std::make_shared<Recordset>();
            // Abandoned by the person: not tried again.
            if (e.number() == errTermRefused || e.number() == errDateRefused ||
                e.number() == errRequestAbandoned)
                throw;
        }
    }
    core::state().abortflag = QStringLiteral("O");
}

bool multifind::emptysearched() const {
    return !searched_ || (searched_->isBOF() && searched_->isEOF());
}

bool multifind::keysearch() {
    const bool hadplace = !searched_->isBOF() && !searched_->isEOF();
    // Taken before Find, which can leave the recordset off its records when nothing matches.
    const int32_t mark = hadplace ? searched_->Bookmark() : 0;
    Condition key;
    key.field = keyname_;
    key.op = CompareOp::Eq;
    // The key's own value, compared by type: never written into a text.
    key.value = search_->value(state().import.keyfieldidx);
    // Skips no record and goes forward, so the current record can itself be the match, while one
    // before it is not found.
    searched_->Find(key, 0, 1);
    const bool found = !searched_->isBOF() && !searched_->isEOF();
    if (!found && hadplace) searched_->setBookmark(mark);
    return found;
}

bool multifind::FindFirst(const Criterion& crit) {
    if (emptysearched()) return false;
    findopen(crit);
    if (search_->isEOF()) return false;
    return keysearch();
}

bool multifind::FindLast(const Criterion& crit) {
    if (emptysearched()) return false;
    findopen(crit);
    if (search_->isEOF()) return false;
    search_->MoveLast();
    return keysearch();
}

bool multifind::FindNext() {
    if (emptysearched() || !search_) return false;
    // After an abandoned search the recordset is unopened; testing State first gives false here
    // where isEOF would raise.
    if (search_->State() == 0 || search_->isEOF()) return false;
    search_->MoveNext();
    if (search_->isEOF()) return false;
    return keysearch();
}

bool multifind::MovePrevious() {
    if (emptysearched() || !search_) return false;
    if (search_->State() == 0 || search_->isBOF()) return false;
    search_->MovePrevious();
    if (search_->isBOF()) return false;
    return keysearch();
}

} // namespace extdata
