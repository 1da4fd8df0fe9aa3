#pragma once
// What the program loads the first time it is needed: the database sources
// (Qt SQL and SQLite) and the HTTP client of the web services (Qt Network),
// in libzelm_ondemand.so, found in the program's folder as the companion
// library is. A start or a plot maps neither, nor the libraries they bring.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

namespace extdata {

class SqlConnection;

namespace ondemand {

// One blocking HTTP exchange: a GET without a body, a SOAP POST with one.
struct HttpRequest {
    QUrl url;
    const QByteArray* post = nullptr;
    QString soapaction;
    QString cafile;         // certificates added to the system's for https; none when empty
    int timeoutms = 20000;  // the whole exchange
    qsizetype maxbytes = 0; // an answer past it is cut off as it arrives
    // Takes the body as it arrives, in place of the answer's body; false
    // stops the exchange there.
    std::function<bool(const QByteArray&)> sink;
};

struct HttpAnswer {
    // cut: the peer closed before the length it announced had come;
    // stopped: the request's sink wanted no more.
    enum class End { done, timedout, toolarge, nocertificate, cut, stopped };
    // The transport's failure, when no HTTP status came back.
    enum class Fault { none, hostnotfound, tls, notfound, other };
    End end = End::done;
    Fault fault = Fault::none;
    int status = 0; // 0 when the server gave none
    QByteArray body;
    QString detail;   // the address and the transport's own text
    QString redirect; // where a redirect that was not followed points
    // The bytes that came and the length the peer announced (-1 none).
    qint64 received = 0, announced = -1;
};

struct Table {
    std::shared_ptr<SqlConnection> (*memory)();
    std::shared_ptr<SqlConnection> (*openodbc)(const QString& connect, const QString& user,
                                               const QString& password);
    HttpAnswer (*exchange)(const HttpRequest& request);
};

// The loaded library's table, loaded on the first call; null, with the
// reason in `why`, when the library cannot be loaded.
const Table* table(QString* why);

} // namespace ondemand
} // namespace extdata
