#include "zelmcurvano/extdata/dataaccess.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/extdata/connect.h"
#include "zelmcurvano/extdata/readers/dbf.h"
#include "zelmcurvano/extdata/readers/paradox.h"
#include "zelmcurvano/extdata/readers/sheet.h"
#include "zelmcurvano/extdata/readers/text.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/output/displayz.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <optional>

namespace extdata {

AccessState& access() {
    return state().dataaccess;
}

AccessHooks& accesshooks() {
    static AccessHooks h;
    return h;
}

namespace {

const QString jet = QStringLiteral("Microsoft.Jet.OLEDB.4.0");

void validate(int reason) {
    if (accesshooks().validate)
        accesshooks().validate(reason);
    else
        defaultvalidate(reason);
}

void reposition() {
    if (accesshooks().reposition) accesshooks().reposition();
}

ImportState& imp() {
    return state().import;
}

Recordset& recset() {
    if (!imp().dbrecset) throw rt::Error(rt::errObjectRequired, QStringLiteral("Object required"));
    return *imp().dbrecset;
}

// The file of a table in the source's folder, letter case ignored, with the
// kind's extension added when the name has none.
QString tablefile(const QString& folder, const QString& table, const QString& ext) {
    QString name = table;
    if (QFileInfo(name).suffix().isEmpty()) name += ext;
    const QString found = findfilenocase(folder, name);
    // A table the folder does not hold: the import hints message 813.
    if (found.isEmpty()) throw rt::Error(91, QStringLiteral("Table not found: ") + table);
    return found;
}

bool filekind(int16_t k) {
    return (k >= 2 && k <= 7) || (k >= 9 && k <= 11);
}

int16_t guarded(const std::function<void()>& steps) {
    try {
        steps();
        return 1;
    } catch (const rt::Error&) { return 0; }
}

} // namespace

void defaultvalidate(int reason) {
    ImportState& s = imp();
    const int32_t n = s.dbrecset && s.dbrecset->State() ? s.dbrecset->RecordCount() : 0;
    switch (reason) {
    case 12: s.reccounter = n > 0 ? 1 : 0; break;
    case 13:
        if (s.reccounter < n) ++s.reccounter;
        break;
    case 15: s.reccounter = n; break;
    default: break;
    }
}

QString adotypename(int code) {
    switch (code) {
    case 0: return QStringLiteral("No value was specified (DBTYPE_EMPTY)");
    case 2: return QStringLiteral("2-byte signed integer (DBTYPE_I2)");
    case 3: return QStringLiteral("4-byte signed integer (DBTYPE_I4)");
    case 4: return QStringLiteral("single-precision floating point value (DBTYPE_R4)");
    case 5: return QStringLiteral("double-precision floating point value (DBTYPE_R8)");
    case 6: return QStringLiteral("currency value (DBTYPE_CY)");
    case 7: return QStringLiteral("Date value (DBTYPE_DATE)");
    case 8: return QStringLiteral("null-terminated character string (Unicode) (DBTYPE_BSTR)");
    case 9: return QStringLiteral("pointer to an IDispatch interface on an OLE object (DBTYPE_IDISPATCH)");
    case 10: return QStringLiteral("A 32-bit error code (DBTYPE_ERROR)");
    case 11: return QStringLiteral("Boolean value (DBTYPE_BOOL)");
    case 12: return QStringLiteral("Automation Variant (DBTYPE_VARIANT)");
    case 13: return QStringLiteral("pointer to an IUnknown interface on an OLE object (DBTYPE_IUNKNOWN)");
    case 14: return QStringLiteral("exact numeric value");
    case 16: return QStringLiteral("1-byte signed integer (DBTYPE_I1)");
    case 17: return QStringLiteral("1-byte unsigned integer (DBTYPE_UI1)");
    case 18: return QStringLiteral("2-byte unsigned integer (DBTYPE_UI2)");
    case 19: return QStringLiteral("4-byte unsigned integer (DBTYPE_UI4)");
    case 20: return QStringLiteral("signed integer (DBTYPE_I8)");
    case 21: return QStringLiteral("8-byte unsigned integer (DBTYPE_UI8)");
    case 72: return QStringLiteral("globally unique identifier (GUID) (DBTYPE_GUID)");
    case 128: return QStringLiteral("binary value (DBTYPE_BYTES)");
    case 129: return QStringLiteral("String value (DBTYPE_STR)");
    case 130: return QStringLiteral("null");
    case 131: return QStringLiteral("exact numeric value with a fixed precision and scale (DBTYPE_NUMERIC)");
    case 132: return QStringLiteral("user-defined variable (DBTYPE_UDT)");
    case 133: return QStringLiteral("date value (yyyymmdd) (DBTYPE_DBDATE)");
    case 134: return QStringLiteral("time value (hhmmss) (DBTYPE_DBTIME)");
    case 135: return QStringLiteral("date-time stamp");
    case 200: return QStringLiteral("String value (Parameter object only)");
    case 201: return QStringLiteral("long String value (Parameter object only)");
    case 202: return QStringLiteral("null-terminated Unicode character string");
    case 203: return QStringLiteral("long null-terminated string value (Parameter object only)");
    case 204: return QStringLiteral("binary value (Parameter object only)");
    case 205: return QStringLiteral("long binary value (Parameter object only)");
    case 8192: return QStringLiteral("DBTYPE_ARRAY");
    default: return {};
    }
}

double valuetodouble(const QVariant& v, bool strict) {
    auto single = [](double d) {
        rt::CSng(d); // the range check alone: the value keeps its precision
        return d;
    };
    // The kinds the sources hold most, read directly: the values the
    // general conversion gives, without its lookups.
    const int id = celltype(v);
    if (!strict && (id == QMetaType::Double || id == QMetaType::LongLong || id == QMetaType::Int)) {
        if (v.data_ptr().is_null) return 0;
        const void* d = v.constData();
        return id == QMetaType::Double     ? *static_cast<const double*>(d)
               : id == QMetaType::LongLong ? double(*static_cast<const qlonglong*>(d))
                                           : double(*static_cast<const int*>(d));
    }
    if (v.isNull() || !v.isValid()) return 0;
    switch (id) {
    case QMetaType::Bool: return v.toBool() ? -1 : 0;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime: return dateSerial(v);
    case QMetaType::QString: {
        if (strict) {
            const QString t = v.toString();
            return t.isEmpty() ? 0 : single(rt::CDbl(t));
        }
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? d : 0;
    }
    default: {
        // The kinds the sources hold most read directly: the values the
        // general conversion gives, without its lookups.
        bool ok = true;
        double d;
        if (v.typeId() == QMetaType::Double)
            d = *static_cast<const double*>(v.constData());
        else if (v.typeId() == QMetaType::LongLong)
            d = double(*static_cast<const qlonglong*>(v.constData()));
        else if (v.typeId() == QMetaType::Int)
            d = double(*static_cast<const int*>(v.constData()));
        else
            d = v.toDouble(&ok);
        if (!strict) return ok ? d : 0;
        if (!ok) rt::raise(rt::errTypeMismatch);
        return single(d);
    }
    }
}

int16_t dbsetrecsource(const QString&) {
    return 1;
}

int16_t dbopenconn(const QString& recordsource, const QString& filename, const QString& folder) {
    ImportState& s = imp();
    AccessState& a = access();
    QString text;
    if (s.sourcekind >= 4 && s.sourcekind <= 7)
        text = QStringLiteral("Data Source = ") + folder + QStringLiteral(";Extended Properties=") +
               s.dbextprops;
    else if (s.sourcekind >= 9 && s.sourcekind <= 11)
        text = QStringLiteral("Data Source = ") + folder + QLatin1Char('\\') + filename +
               QStringLiteral(";Extended Properties=") + s.dbextprops;
    if (s.sourcekind == 8)
        throw rt::Error(3706, QStringLiteral("Provider cannot be found. It may not be properly installed. "
                                             "(Btrieve: non disponible)"));
    a.adodcsource = recordsource;
    a.sourcefolder = folder;
    a.sourcefile = filename;
    if (filekind(s.sourcekind)) {
        s.dbconn = SqlConnection::memory();
    } else if (s.sourcekind == 1) {
        // Access through the mdbtools ODBC driver, read-only.
        const QString path = QDir(folder).filePath(filename);
        if (!QFile::exists(path))
            throw rt::Error(rt::errFileNotFound,
                            rt::errorText(rt::errFileNotFound) + QStringLiteral(": ") + path);
        const QString driver = qEnvironmentVariable(
            "ZELM_MDB_DRIVER", QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libmdbodbc.so"));
        s.dbconn =
            SqlConnection::openodbc(QStringLiteral("DRIVER=") + driver + QStringLiteral(";DBQ=") + path);
    } else if (s.sourcekind == 12) {
        if (!filename.isEmpty()) dbopenodbc(filename);
    } else {
        throw rt::Error(3706, QStringLiteral("Provider cannot be found. It may not be properly installed."));
    }
    a.adodcconnect = QStringLiteral("Provider= ") + jet + QLatin1Char(';') + text;
    return 1;
}

void dbopenodbc(const QString& dsn, const QString& user, const QString& password) {
    imp().dbconn = SqlConnection::openodbc(dsn, user, password);
}

int16_t dbopenrecset() {
    ImportState& s = imp();
    AccessState& a = access();
    auto conn = std::dynamic_pointer_cast<SqlConnection>(s.dbconn);
    if (!conn) throw rt::Error(rt::errObjectRequired, QStringLiteral("Object required"));
    const int16_t k = s.sourcekind;
    QString table;
    std::optional<TableData> loaded; // the rows a file source was read as
    // Opened from the reader's rows, the copy is filled when first asked.
    const auto fill = a.adodcsource.isEmpty() ? SqlConnection::Fill::later : SqlConnection::Fill::now;
    if (k >= 2 && k <= 6) {
        const QString path = tablefile(a.sourcefolder, s.tablename, QStringLiteral(".dbf"));
        table = QFileInfo(path).completeBaseName();
        loaded = readdbf(path);
        conn->loadtable(*loaded, table, fill);
    } else if (k == 7) {
        const QString path = tablefile(a.sourcefolder, s.tablename, QStringLiteral(".db"));
        table = QFileInfo(path).completeBaseName();
        const QRegularExpression pwd(QStringLiteral("pwd=([^;]*);"),
                                     QRegularExpression::CaseInsensitiveOption);
        loaded = readparadox(path, pwd.match(s.dbextprops).captured(1));
        conn->loadtable(*loaded, table, fill);
        // Open: the password is kept nowhere any longer.
        forgetpassword();
        a.adodcconnect.replace(pwd, QStringLiteral("pwd=;"));
    } else if (k == 9 || k == 10) {
        const QString path = QDir(a.sourcefolder).filePath(a.sourcefile);
        const bool header = !s.dbextprops.contains(QStringLiteral("HDR=no"), Qt::CaseInsensitive);
        table = s.dataarea;
        loaded = tablefromrows(sheetarea(path, s.dataarea), header);
        conn->loadtable(*loaded, table, fill);
    } else if (k == 11) {
        const QString path = tablefile(a.sourcefolder, a.sourcefile, QString());
        table = QFileInfo(path).fileName();
        loaded = readdelimited(path);
        conn->loadtable(*loaded, table, fill);
    } else {
        table = conn->heldtable(s.tablename);
        if (table.isEmpty()) throw rt::Error(91, QStringLiteral("Table not found: ") + s.tablename);
    }
    if (!a.adodcsource.isEmpty()) {
        // The sort's query takes the place of the table.
        s.dbrecset = conn->query(a.adodcsource, {});
    } else {
        s.dbrecset = loaded ? conn->openloaded(table, std::move(*loaded)) : conn->opentable(table);
        a.adodcsource = QStringLiteral("select * from ") + conn->quoteName(table);
    }
    if (filekind(k)) s.tablename = table; // the search helper's queries name the loaded table
    s.dbfinder = std::make_shared<multifind>();
    s.dbfinder->RecordSource(s.dbrecset);
    s.dbfinder->Connect(s.dbconn);
    if (accesshooks().refresh) accesshooks().refresh();
    return 1;
}

int16_t dbclose() {
    return guarded([] {
        ImportState& s = imp();
        validate(10);
        recset().Close();
        if (!s.dbconn) throw rt::Error(rt::errObjectRequired);
        s.dbconn->Close();
        s.dbfinder.reset();
    });
}

int16_t dbmovefirst() {
    return guarded([] {
        validate(12);
        recset().MoveFirst();
        reposition();
    });
}

int16_t dbmovenext() {
    return guarded([] {
        validate(13);
        recset().MoveNext();
        reposition();
    });
}

int32_t dbmovenextrun(int32_t count) {
    const bool held = state().displayholds > 0;
    const AccessHooks& h = accesshooks();
    const auto& rs = imp().dbrecset;
    if (held && count > 0 && (h.validaterun || !h.validate) && rs && rs->State()) {
        // The moves that land, up to the end; one more fails there, after
        // its bookkeeping, as dbmovenext does.
        const int32_t n = rs->RecordCount();
        const int32_t room = rs->isEOF() ? 0 : rs->isBOF() ? n + 1 : n - rs->AbsolutePosition() + 1;
        const int32_t made = std::min(count, room);
        const int32_t told = made < count ? made + 1 : made;
        if (h.validaterun)
            h.validaterun(13, told);
        else
            for (int32_t k = 0; k < told; ++k) defaultvalidate(13);
        for (int32_t k = 0; k < made; ++k) rs->MoveNext();
        if (made > 0) guarded([] { reposition(); });
        return made;
    }
    const auto& hook = h.validate; // looked up once for the run
    int32_t made = 0;
    for (; made < count; ++made) {
        try {
            hook ? hook(13) : defaultvalidate(13);
            recset().MoveNext();
            if (!held) reposition();
        } catch (const rt::Error&) { break; }
    }
    if (held && made > 0) guarded([] { reposition(); });
    return made;
}

int16_t dbmovelast() {
    return guarded([] {
        validate(15);
        recset().MoveLast();
        reposition();
    });
}

bool dbeof() {
    return recset().isEOF();
}

int32_t dbreccount() {
    return recset().RecordCount();
}

int16_t dbfieldcount() {
    return recset().fieldCount();
}

QString dbfieldname(int16_t i) {
    try {
        return recset().field(i).name;
    } catch (const rt::Error&) { return {}; }
}

int16_t dbfieldpos(int16_t i) {
    if (i == INT16_MAX) rt::raise(rt::errOverflow);
    return int16_t(i + 1);
}

int16_t dbfieldposbyname(const QString& name) {
    const int n = recset().fieldCount();
    for (int i = 0; i < n; ++i)
        if (recset().field(i).name == name) return int16_t(i + 1);
    return 0;
}

QString dbfieldnamebyname(const QString& name) {
    try {
        return recset().fieldByName(name).name;
    } catch (const rt::Error&) { return {}; }
}

double dbfieldvalue(int16_t i) {
    try {
        return valuetodouble(recset().value(i));
    } catch (const rt::Error&) { return 0; }
}

double dbfieldvaluebyname(const QString& name) {
    try {
        return valuetodouble(recset().value(name));
    } catch (const rt::Error&) { return 0; }
}

QString dbfieldtype(int16_t i, int16_t& code) {
    code = recset().field(i).type;
    return adotypename(code);
}

int32_t dbfieldsize(int16_t i) {
    return recset().field(i).definedSize;
}

bool dbisnull(double) {
    return false;
}

bool dbcritflag(const QString&) {
    return false;
}

int32_t dbtablecount() {
    auto conn = std::dynamic_pointer_cast<SqlConnection>(imp().dbconn);
    return conn ? int32_t(conn->tables().size()) : 0;
}

QString dbtablename(int16_t n) {
    auto conn = std::dynamic_pointer_cast<SqlConnection>(imp().dbconn);
    if (!conn) return {};
    QStringList t = conn->tables();
    t.sort(Qt::CaseInsensitive);
    return n >= 1 && n <= t.size() ? t[n - 1] : QString();
}

void dbfielddesc() {
    ImportState& s = imp();
    AccessState& a = access();
    QString name, recordtext;
    const std::vector<std::function<void()>> steps = {
        [] {
            output::drz_cls(41, 0);
            output::drz_cls(43, 0);
        },
        [&] {
            const size_t k = size_t(std::max<int16_t>(s.selcount, 0));
            output::drz_print(41, 0,
                              core::msg(374) + QLatin1Char(' ') + QString::number(s.selcount) +
                                  QStringLiteral(", ") + (k < s.selnames.size() ? s.selnames[k] : QString()),
                              2, 0);
        },
        [&] {
            const size_t c = size_t(std::clamp<int16_t>(s.selcurve, 0, 15));
            output::drz_print(41, 0, core::msg(377) + s.curvewhere[c], 0, 0);
        },
        [&] {
            name = dbfieldname(s.browsefield);
            output::drz_print(43, 0, name, 0, 0);
        },
        [&] {
            output::drz_print(41, 0, QStringLiteral("position :  "), 1, 0);
            output::drz_print(41, 0, QString::number(dbfieldpos(s.browsefield)), 0, 0);
        },
        [&] {
            int16_t code = 0;
            output::drz_print(41, 0, QStringLiteral("type :  "), 1, 0);
            output::drz_print(41, 0, dbfieldtype(s.browsefield, code) + QLatin1Char(' '), 1, 0);
            output::drz_print(41, 0, core::msg(437) + QLatin1Char(' '), 1, 0);
            output::drz_print(41, 0, QString::number(dbfieldsize(s.browsefield)), 0, 0);
        },
        [&] { recordtext = core::msg(438) + QString::number(s.reccount); },
        [] { dbmovelast(); },
        [&] {
            a.browsertext = name + QStringLiteral("\r\n") + rt::CStr(dbfieldvalue(s.browsefield)) +
                            QStringLiteral("     ") + recordtext;
        },
        [&] { s.curfieldname = name; },
    };
    for (size_t i = 0; i < steps.size();) {
        try {
            steps[i]();
            ++i;
        } catch (const rt::Error& e) {
            if (e.number() == 3426) {
                ++i;
                continue;
            }
            const int16_t answer = core::showmsg(1, e.description(), 34, core::msg(98));
            if (answer == 3) {
                core::state().cmdcount += 1;
                core::state().abortflag = QStringLiteral("O");
                return;
            }
            if (answer == 4) continue;
            if (answer == 5) {
                ++i;
                continue;
            }
            return;
        }
    }
}

} // namespace extdata
