// The web services' HTTP client, in the library loaded on first use.
#include "zelmcurvano/ondemand/ondemand.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <functional>

namespace extdata::ondemand {

HttpAnswer httpexchange(const HttpRequest& r) {
    using End = HttpAnswer::End;
    using Fault = HttpAnswer::Fault;
    HttpAnswer a;
    QNetworkAccessManager nam;
    QNetworkRequest req(r.url);
    // A request (with its credentials) is never sent on to where a redirect
    // points: only the description is fetched through one.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     r.post ? QNetworkRequest::ManualRedirectPolicy
                            : QNetworkRequest::NoLessSafeRedirectPolicy);
    if (r.url.scheme() == QLatin1String("https")) {
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        if (!r.cafile.isEmpty()) {
            auto certs = QSslCertificate::fromPath(r.cafile, QSsl::Pem);
            if (certs.isEmpty()) {
                a.end = End::nocertificate;
                return a;
            }
            conf.addCaCertificates(certs);
        }
        req.setSslConfiguration(conf);
    }
    QNetworkReply* reply;
    if (r.post) {
        req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
        req.setRawHeader("SOAPAction", QByteArray("\"") + r.soapaction.toUtf8() + "\"");
        reply = nam.post(req, *r.post);
    } else {
        reply = nam.get(req);
    }
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        a.end = End::timedout;
        reply->abort();
    });
    bool finished = false, draining = false;
    // A body past the limit is cut off as it arrives, not held whole. The
    // reply reads in a thread of its own: its buffer is bounded, or it would
    // take in far more than the limit before the first signal got here.
    reply->setReadBufferSize(1 << 20);
    // A time-out met first stays the answer's end.
    auto cut = [&] {
        if (a.end == End::done) a.end = End::toolarge;
        reply->abort();
    };
    qint64 received = 0;
    // What came goes to the sink, or into the body.
    auto take = [&](const QByteArray& part) {
        received += part.size();
        if (!r.sink) {
            a.body += part;
        } else if (!part.isEmpty() && !r.sink(part) && a.end == End::done) {
            a.end = End::stopped;
            reply->abort();
        }
    };
    // What has come is taken a megabyte at a time, the window's events in
    // between: the network can be far ahead of the sink, and a sink that
    // read all it holds at once would keep the window from being drawn.
    std::function<void()> drain = [&] {
        draining = false;
        if (a.end == End::done) {
            take(reply->read(1 << 20));
            if (received > r.maxbytes) cut();
        }
        if (a.end == End::done && reply->bytesAvailable() > 0) {
            draining = true;
            QTimer::singleShot(0, &loop, [&] { drain(); });
            return;
        }
        if (finished) loop.quit();
    };
    const auto reading = QObject::connect(reply, &QNetworkReply::readyRead, [&] {
        if (!draining) drain();
    });
    const auto ending = QObject::connect(reply, &QNetworkReply::finished, [&] {
        finished = true;
        if (!draining) drain();
    });
    const auto sizing = QObject::connect(reply, &QNetworkReply::downloadProgress, [&](qint64, qint64 total) {
        if (a.end == End::done && total > r.maxbytes) cut();
    });
    timer.start(r.timeoutms);
    if (!reply->isFinished()) {
        // The call blocks the window as a synchronous one would: no click
        // reaches it (a step button pressed twice, a second send) until the
        // answer is in, and the pointer says so meanwhile.
        auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        if (gui) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (gui) QGuiApplication::restoreOverrideCursor();
    }
    if (a.end == End::done) take(reply->readAll());
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (target.isValid()) a.redirect = r.url.resolved(target).toDisplayString();
    a.received = received;
    // A length of a compressed body counts other bytes than those that came.
    const QByteArray coding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && (coding.isEmpty() || coding == "identity")) a.announced = length.toLongLong();
    // The peer closed before all it announced had come: what came is no answer.
    if (a.end == End::done && a.announced >= 0 && a.received < a.announced) a.end = End::cut;
    a.detail = r.url.toDisplayString() + QStringLiteral(" ") + reply->errorString();
    switch (reply->error()) {
    case QNetworkReply::NoError: a.fault = Fault::none; break;
    case QNetworkReply::HostNotFoundError: a.fault = Fault::hostnotfound; break;
    case QNetworkReply::SslHandshakeFailedError: a.fault = Fault::tls; break;
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ProtocolUnknownError: a.fault = Fault::notfound; break;
    default: a.fault = Fault::other; break;
    }
    // The handlers above hold this call's locals.
    QObject::disconnect(reading);
    QObject::disconnect(ending);
    QObject::disconnect(sizing);
    reply->deleteLater();
    return a;
}

} // namespace extdata::ondemand
