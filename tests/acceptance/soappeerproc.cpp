/*
 * Runs a Python peer process over a temporary directory and talks to it through files there: the
 * port comes from `ports`, the received bodies from `requests`.
 */
#include "tests/acceptance/soappeerproc.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace acc {

SoapPeer::SoapPeer() {
    proc.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral(ZELM_SOURCE_DIR "/tests/soappeer/soappeer.py"), QStringLiteral("--run"), run.path()});
    // Up to 200 waits of 50 ms, about ten seconds, with the event loop still turning. If the file
    // never appears, the open below fails and port stays 0.
    for (int i = 0; i < 200 && !QFile::exists(run.filePath(QStringLiteral("ports"))); ++i) QTest::qWait(50);
    QFile f(run.filePath(QStringLiteral("ports")));
    if (f.open(QIODevice::ReadOnly)) port = QString::fromLatin1(f.readAll()).section(' ', 0, 0).toInt();
}

SoapPeer::~SoapPeer() {
    proc.kill();
    proc.waitForFinished(5000);
}

QString SoapPeer::url(const char* path) const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port) + QLatin1String(path);
}

QStringList SoapPeer::requests() const {
    QStringList out;
    QDir d(run.filePath(QStringLiteral("requests")));
    for (const QString& n : d.entryList(QDir::Files, QDir::Name)) {
        QFile f(d.filePath(n));
        if (f.open(QIODevice::ReadOnly)) out << QString::fromUtf8(f.readAll());
    }
    return out;
}

int SoapPeer::requestcount() const {
    return int(QDir(run.filePath(QStringLiteral("requests"))).entryList(QDir::Files).size());
}

} // namespace acc
