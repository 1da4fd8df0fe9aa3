/*
 * Makes a short-lived certificate with openssl, runs a Python SOAP server under it and writes the
 * server's addresses into the program's ini file. One static holder keeps the process, its
 * temporary folder and its port from start to stop. Requests are counted as files in that folder,
 * so the count has to be read before the stop.
 */
#include "tests/acceptance/marketpeer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <sys/prctl.h>

namespace acc {

namespace {

// Members are destroyed in reverse order: proc goes first and ends its child, then run removes the
// folder the child works in.
struct Peer {
    QTemporaryDir run;
    QProcess proc;
    int port = 0;
};

std::unique_ptr<Peer>& peer() {
    static std::unique_ptr<Peer> p;
    return p;
}

// A child that dies with the test program, however the program ends.
void diewithparent(QProcess& p) {
    // Runs in the child between fork and exec, so it must be set before start(); the death signal
    // outlasts the exec.
    p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

void setting(const QString& key, const QString& value) {
    QSettings store(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                        QStringLiteral("/Quorvane.ini"),
                    QSettings::IniFormat);
    store.setValue(QStringLiteral("webservice/") + key, value);
}

} // namespace

bool startmarketpeer() {
    // A start that failed leaves its Peer with port 0: later calls answer false without a new try
    // until stopmarketpeer() clears it.
    if (peer()) return peer()->port > 0;
    peer() = std::make_unique<Peer>();
    Peer& p = *peer();
    if (!p.run.isValid()) return false;
    const QString key = p.run.filePath(QStringLiteral("peer.key"));
    const QString pem = p.run.filePath(QStringLiteral("peer.pem"));
    QProcess ssl;
    ssl.start(QStringLiteral("openssl"),
              {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
               QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
               QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
               QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
               QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
               QStringLiteral("-keyout"), key, QStringLiteral("-out"), pem});
    if (!ssl.waitForFinished(60000) || ssl.exitCode() != 0) return false;
    diewithparent(p.proc);
    p.proc.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(ZELM_SOURCE_DIR "/tests/soappeer/soappeer.py"), QStringLiteral("--run"),
                  p.run.path(), QStringLiteral("--cert"), pem, QStringLiteral("--key"), key});
    const QString ports = p.run.filePath(QStringLiteral("ports"));
    // The ports file is the sign of readiness, awaited for up to 300 × 50 ms, 15 seconds.
    for (int i = 0; i < 300 && !QFile::exists(ports); ++i) QTest::qWait(50);
    QFile f(ports);
    // The second word is the port used: "8080 8443" gives 8443. No file or no second word leaves
    // 0, a failure.
    if (f.open(QIODevice::ReadOnly))
        p.port = QString::fromLatin1(f.readAll()).simplified().section(' ', 1, 1).toInt();
    if (p.port <= 0) return false;
    const QString at = QStringLiteral("https://127.0.0.1:%1").arg(p.port);
    // The certificate signs itself, so the same file serves as the authority to check it against.
    setting(QStringLiteral("cafile"), pem);
    setting(QStringLiteral("timeout"), QStringLiteral("10000"));
    setting(QStringLiteral("quotewsdl"), at + QStringLiteral("/xRealTime.asmx?WSDL"));
    setting(QStringLiteral("currencywsdl"), at + QStringLiteral("/xcurrencies.asmx?WSDL"));
    setting(QStringLiteral("headerns"), QStringLiteral("https://provider.test/services/"));
    setting(QStringLiteral("providerdomain"), QStringLiteral("provider.test"));
    return true;
}

void stopmarketpeer() {
    if (!peer()) return;
    peer()->proc.kill();
    peer()->proc.waitForFinished(5000);
    peer().reset();
}

int marketrequests() {
    if (!peer()) return 0;
    return int(QDir(peer()->run.filePath(QStringLiteral("requests"))).entryList(QDir::Files).size());
}

} // namespace acc
