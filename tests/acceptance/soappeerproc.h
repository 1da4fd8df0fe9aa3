#pragma once
// The loopback SOAP peer of tests/soappeer, started for one case and ended
// with it.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace acc {

struct SoapPeer {
    QTemporaryDir run;
    QProcess proc;
    int port = 0; // 0 when the peer did not start
    SoapPeer();
    ~SoapPeer();
    QString url(const char* path) const;
    // The requests it received, in order: their bodies, and their count.
    QStringList requests() const;
    int requestcount() const;
};

} // namespace acc
