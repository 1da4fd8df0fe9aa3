#pragma once
// A conversation server for tests, in the test's own thread: serves cells
// from a table, can refuse topics, answer late or never, and pushes advised
// items when they are poked.
#include "runtime/cp1252.h"
#include "zelmcurvano/extdata/ddeml.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMap>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace extdata::testing {

class FakeServer {
  public:
    QMap<QString, QString> cells; // item -> text as shown
    QString topic;                // the one topic accepted (empty: any)
    QMap<QString, int> delayms;   // items answered late
    QMap<QString, int> latetimes; // how many requests of a late item are late (none: all)
    QStringList refused;          // items answered with a refusal
    QStringList executed;         // commands received
    QStringList asked;            // items requested, in order
    int connects = 0;

    explicit FakeServer(const QString& service) : path_(ddeml::servicePath(service)) {}
    ~FakeServer() { stop(); }
    bool start() {
        QFile::remove(path_);
        server_ = std::make_unique<QLocalServer>();
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        QObject::connect(server_.get(), &QLocalServer::newConnection, [this] { accept(); });
        return server_->listen(path_);
    }
    void stop() {
        if (server_) server_->close();
        server_.reset();
        QFile::remove(path_);
    }

  private:
    static QByteArray text(const QString& s) {
        return rt::toCp1252(s) + QByteArray("\r\n", 2) + QByteArray(1, '\0');
    }
    void accept() {
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            auto buf = std::make_shared<QByteArray>();
            auto advised = std::make_shared<QStringList>();
            QObject::connect(s, &QLocalSocket::readyRead, s, [this, s, buf, advised] {
                *buf += s->readAll();
                while (auto f = ddeml::takeframe(*buf)) handle(s, *f, *advised);
            });
        }
    }
    void send(QLocalSocket* s, const QList<QByteArray>& f) {
        s->write(ddeml::frame(f));
        s->flush();
    }
    void handle(QLocalSocket* s, const QList<QByteArray>& f, QStringList& advised) {
        const QByteArray kind = f.value(0);
        if (kind == "CONNECT") {
            ++connects;
            const bool ok = topic.isEmpty() || rt::fromCp1252(f.value(1)) == topic;
            send(s, {"CONN", ok ? "OK" : "NO"});
            return;
        }
        const QByteArray id = f.value(1);
        const QString item = rt::fromCp1252(f.value(2));
        if (kind == "REQUEST") {
            asked << item;
            QList<QByteArray> reply{"REPLY", id, "OK", text(cells.value(item))};
            if (refused.contains(item) || !cells.contains(item)) reply = {"REPLY", id, "NO"};
            const bool late = delayms.contains(item) && (!latetimes.contains(item) || latetimes[item]-- > 0);
            if (late) {
                QPointer<QLocalSocket> p(s);
                QTimer::singleShot(delayms[item], [this, p, reply] {
                    if (p) send(p, reply);
                });
            } else {
                send(s, reply);
            }
        } else if (kind == "POKE") {
            QByteArray d = f.value(3);
            while (d.endsWith('\0')) d.chop(1);
            if (d.endsWith("\r\n")) d.chop(2);
            cells[item] = rt::fromCp1252(d);
            send(s, {"REPLY", id, "OK"});
            if (advised.contains(item)) send(s, {"ADVDATA", f.value(2), text(cells[item])});
        } else if (kind == "ADVSTART") {
            advised << item;
            send(s, {"REPLY", id, "OK"});
        } else if (kind == "ADVSTOP") {
            advised.removeAll(item);
            send(s, {"REPLY", id, "OK"});
        } else if (kind == "EXECUTE") {
            executed << rt::fromCp1252(f.value(2));
            send(s, {"REPLY", id, "OK"});
        }
    }
    QString path_;
    std::unique_ptr<QLocalServer> server_;
};

} // namespace extdata::testing
