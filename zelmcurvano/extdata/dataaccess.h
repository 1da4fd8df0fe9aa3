#pragma once
// The data-access layer of the import: the one place where the import
// reaches the open source. Small operations over the connection, the
// recordset and the search helper of the import state; the moves and reads
// answer neutral values (0, the empty text) instead of errors.
#include "zelmcurvano/extdata/recordset.h"
#include "zelmcurvano/extdata/search.h"
#include "zelmcurvano/extdata/sqlsource.h"
#include "zelmcurvano/extdata/state.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace extdata {

// What the layer keeps beside the import state (state().dataaccess).
AccessState& access();

// What the browser window and the search helper do around the layer; each
// is empty until they install it. `validate` is the browser's record-number
// bookkeeping with ADO's move reason (10 plain, 12 first, 13 next, 15 last;
// the default keeps reccounter), `reposition` its display step, `refresh` the
// data control's Refresh.
struct AccessHooks {
    std::function<void(int)> validate;
    // What `count` calls of validate with one reason in a row leave, in one
    // call; without it a run of moves calls validate for each.
    std::function<void(int reason, int32_t count)> validaterun;
    std::function<void()> reposition;
    std::function<void()> refresh;
    // A spreadsheet's data area (a defined name, a sheet or a range) as rows
    // of cell texts; the default asks the spreadsheet link's server.
    std::function<std::vector<QStringList>(const QString& file, const QString& area)> sheetarea;
};
AccessHooks& accesshooks();

// The record-number bookkeeping that runs when the browser installs none.
void defaultvalidate(int reason);

// The type name of an ADO type code; the empty text for a code not listed.
QString adotypename(int code);

// Opening. dbopenconn records the connection text of the kind and opens the
// source (a private in-memory copy for kinds 2 to 11, ODBC for 1 and 12);
// Btrieve (8) has no driver and raises 3706. A non-empty record source is
// the sort's query, run by dbopenrecset in place of the table.
int16_t dbopenconn(const QString& recordsource, const QString& filename, const QString& folder);
int16_t dbopenrecset();
int16_t dbsetrecsource(const QString& text);
// Opens kind 12's data source by name (an ODBC connection text also does).
void dbopenodbc(const QString& dsn, const QString& user = {}, const QString& password = {});
int16_t dbclose();

// Moves: 1 done, 0 on any error (later steps skipped).
int16_t dbmovefirst();
int16_t dbmovenext();
int16_t dbmovelast();
// `count` dbmovenext in a row, for a bulk read: the bookkeeping before each
// move as dbmovenext runs it; while the browser's display is held, its
// display step once, after the last move (a held display keeps only the
// last move's reads). Stops where dbmovenext fails; answers the moves made.
int32_t dbmovenextrun(int32_t count);
bool dbeof();
int32_t dbreccount();
int16_t dbfieldcount();

// Fields by 0-based index or by name.
QString dbfieldname(int16_t i);
int16_t dbfieldpos(int16_t i);
int16_t dbfieldposbyname(const QString& name);
QString dbfieldnamebyname(const QString& name);
double dbfieldvalue(int16_t i);
double dbfieldvaluebyname(const QString& name);
QString dbfieldtype(int16_t i, int16_t& code);
int32_t dbfieldsize(int16_t i);
bool dbisnull(double value);
bool dbcritflag(const QString& criterion);
// The tables of a database source (Access, ODBC), 1-based.
int32_t dbtablecount();
QString dbtablename(int16_t n);

// Describes the browser's current field on targets 41 and 43 and in
// Texte1, leaving the recordset on its last record.
void dbfielddesc();

// A value as the import reads it: numbers as they are, True -1, dates as
// serial days (30 December 1899 = 0), number texts read; Null and any other
// text 0. Strict, as the ADO browser reads its points: a text by the run
// time's rules (empty 0, error 13 when it holds no number), error 13 for
// any other value that is no number, error 6 beyond the single range.
double valuetodouble(const QVariant& v, bool strict = false);

} // namespace extdata
