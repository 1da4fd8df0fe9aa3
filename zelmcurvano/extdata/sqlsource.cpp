/*
 * Holds what SQL sources share apart from the connections themselves: sorting a server's refusals,
 * checking that a request is a select, quoting names, describing columns, and waiting for a
 * request with its time limit. Connections are obtained through a table of functions fetched from
 * ondemand, so memory, loadmemory and openodbc all fail with a provider error when that table is
 * unavailable. The one piece of shared state is the wait hook, which replaces the plain polling
 * loop of waitrequest once it is set.
 */
#include "zelmcurvano/extdata/sqlsource.h"

#include "runtime/errors.h"
#include "zelmcurvano/extdata/ondemand.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

namespace extdata {

// Separates errors caused by the criterion's terms from all others: multifind passes the two
// refusal numbers to its caller at once but retries adErrProvider. An unlisted state, or an empty
// one, counts as a provider error.
int refusalnumber(const QString& sqlstate) {
    // 22007 invalid datetime format (reported as 22008 under ODBC 2, which
    // Qt's ODBC driver asks for), 22008 datetime field overflow; 42883 no
    // such operator, 42804 datatype mismatch, 22P02 invalid text
    // representation.
    if (sqlstate == QLatin1String("22007") || sqlstate == QLatin1String("22008")) return errDateRefused;
    if (sqlstate == QLatin1String("42883") || sqlstate == QLatin1String("42804") ||
        sqlstate == QLatin1String("22P02"))
        return errTermRefused;
    return adErrProvider;
}

bool isreadonlyselect(const QString& sql) {
    const QString s = sql.trimmed();
    // Walk the text outside quotes and comments: the first word must be
    // SELECT and a ';' may only end it.
    QString words;
    bool ended = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') ||
            c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            // A doubled quote needs no case of its own: in 'l''eau' the first literal ends after l
            // and a new one opens at the next character, so the walk still ends outside the
            // quotes.
            qsizetype j = s.indexOf(close, i + 1);
            // An unclosed quote is refused, as the rest of the text could not be told from a
            // literal.
            if (j < 0) return false;
            i = j;
        } else if (c == QLatin1Char('-') && i + 1 < s.size() && s[i + 1] == QLatin1Char('-')) {
            return false; // no comments: they could hide the rest of the text
        } else if (c == QLatin1Char('/') && i + 1 < s.size() && s[i + 1] == QLatin1Char('*')) {
            return false;
        } else if (c == QLatin1Char(';')) {
            ended = true;
            continue;
        } else if (!c.isSpace() && ended) {
            return false; // a second statement
        }
        // Seven characters are enough: six for the keyword and one to see that the word ends
        // there. "select*" passes on its '*', while "selection" fails on its 'i'.
        if (!ended && words.size() < 7) words.append(c);
    }
    return words.left(6).compare(QLatin1String("select"), Qt::CaseInsensitive) == 0 &&
           (words.size() == 6 || !words[6].isLetterOrNumber());
}

// Only the closing character is doubled, as it alone could end the name early: with brackets, a]b
// becomes [a]]b].
QString delimitname(const QString& name, QChar open, QChar close) {
    QString inner = name;
    inner.replace(close, QString(close) + close);
    return open + inner + close;
}

FieldInfo fieldinfofor(const QString& name, int metatype, int length) {
    FieldInfo f;
    f.name = name;
    switch (metatype) {
    case QMetaType::Bool: f.type = adBoolean, f.definedSize = 2; break;
    case QMetaType::Short:
    case QMetaType::UShort: f.type = adSmallInt, f.definedSize = 2; break;
    case QMetaType::Int:
    case QMetaType::UInt: f.type = adInteger, f.definedSize = 4; break;
    case QMetaType::LongLong:
    case QMetaType::ULongLong: f.type = adBigInt, f.definedSize = 8; break;
    case QMetaType::Float: f.type = adSingle, f.definedSize = 4; break;
    case QMetaType::Double: f.type = adDouble, f.definedSize = 8; break;
    case QMetaType::QDate: f.type = adDBDate, f.definedSize = 6; break;
    case QMetaType::QTime: f.type = adDBTime, f.definedSize = 6; break;
    case QMetaType::QDateTime: f.type = adDBTimeStamp, f.definedSize = 16; break;
    case QMetaType::QByteArray:
        // The length picks the type and the size separately: 9000 gives the long type with size
        // 9000, while 0 or less gives the long type with the largest size.
        f.type = length > 0 && length <= 8000 ? adVarBinary : adLongVarBinary;
        f.definedSize = length > 0 ? length : 2147483647;
        break;
    default:
        // The same rule for text and for types not listed above: 50 gives adVarWChar of 50, 5000
        // gives adLongVarWChar of 5000.
        f.type = length > 0 && length <= 4000 ? adVarWChar : adLongVarWChar;
        f.definedSize = length > 0 ? length : 1073741823; // a long text, as ADO sizes it
        break;
    }
    return f;
}

SqlConnection::~SqlConnection() = default;

std::function<bool(const RequestDone& done)>& requestwaithook() {
    // Built at the first call, so the hook can be set at any point of start-up; callers assign
    // through the returned reference.
    static std::function<bool(const RequestDone&)> hook;
    return hook;
}

bool waitrequest(const RequestDone& done) {
    // The hook takes over the whole wait and its answer is returned as it is; the loop below can
    // only return true.
    if (requestwaithook()) return requestwaithook()(done);
    while (!done()) {
        // Without a window: the program's other events still run, none from the person.
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Keeps the polling from taking a whole processor; a finished request is noticed at most
        // about 5 ms late, plus the time the events take.
        QThread::msleep(5);
    }
    return true;
}

int requesttimeoutms() {
    QSettings store(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                        QStringLiteral("/Quorvane.ini"),
                    QSettings::IniFormat);
    bool ok = false;
    const int seconds = store.value(QStringLiteral("import/timeout")).toInt(&ok);
    // A missing, non-numeric or negative setting gives 30 seconds. Zero is kept, and istimedout
    // then recognises no error as a timeout.
    return ok && seconds >= 0 ? seconds * 1000 : 30000;
}

QString requesttimedout(int seconds) {
    return rt::errorWords("La requête n'a pas abouti en %1 s : elle a été annulée au serveur.",
                          "The request did not end within %1 s: it was cancelled at the server.")
        .arg(seconds);
}

QString readingtimedout(int seconds) {
    return rt::errorWords("La lecture de la source n'a pas abouti en %1 s : elle a été abandonnée.",
                          "The source was not read within %1 s: its reading was given up.")
        .arg(seconds);
}

// Timeouts carry no number of their own and are recognised by their full text. The error must
// therefore have been built by one of the two functions above, with the same seconds and in the
// same language as now.
bool istimedout(const rt::Error& e) {
    const int seconds = requesttimeoutms() / 1000;
    return seconds > 0 &&
           (e.description() == requesttimedout(seconds) || e.description() == readingtimedout(seconds));
}

QString requestabandoned() {
    return rt::errorWords("La requête a été abandonnée.", "The request was abandoned.");
}

namespace {

const ondemand::Table& sqltable() {
    QString why;
    const ondemand::Table* t = ondemand::table(&why);
    // Throwing here lets the callers use the table without a null test, and the reason reaches the
    // person in the error text.
    if (!t) throw rt::Error(adErrProvider, QStringLiteral("The database sources cannot be loaded: ") + why);
    return *t;
}

} // namespace

std::shared_ptr<SqlConnection> SqlConnection::memory() {
    return sqltable().memory();
}

std::shared_ptr<SqlConnection> SqlConnection::loadmemory(const TableData& data, const QString& table) {
    auto c = memory();
    // If loading throws, the shared pointer releases the half-filled connection and the caller
    // receives none.
    c->loadtable(data, table);
    return c;
}

std::shared_ptr<SqlConnection> SqlConnection::openodbc(const QString& connect, const QString& user,
                                                       const QString& password) {
    return sqltable().openodbc(connect, user, password);
}

} // namespace extdata
