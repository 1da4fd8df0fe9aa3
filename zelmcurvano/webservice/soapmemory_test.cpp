// What reading an answer or a description costs: each document is read in
// a process of its own, whose peak (VmHWM) must stay within eight times the
// document's length and 64 MiB, or the document is refused with its reason.
#include "zelmcurvano/webservice/soapcalls.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <dlfcn.h>
#include <gtest/gtest.h>

using namespace webservice;

namespace {

const char* const kEnvOpen = "<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/'><s:Body><R>";
const char* const kEnvClose = "</R></s:Body></s:Envelope>";
const char* const kWsdlOpen =
    "<wsdl:definitions xmlns:wsdl='http://schemas.xmlsoap.org/wsdl/' targetNamespace='urn:m'>";
const char* const kWsdlClose = "</wsdl:definitions>";
const QByteArray kElement = QByteArrayLiteral("<b a=\"1\" c=\"2\"/>");

// The document: its head, as many elements as make it `bytes` long, its tail.
QByteArray document(const char* head, const char* tail, qint64 bytes) {
    QByteArray d(head);
    const qint64 n = (bytes - d.size() - qint64(strlen(tail))) / kElement.size();
    d.reserve(bytes);
    for (qint64 i = 0; i < n; ++i) d += kElement;
    return d + tail;
}

qint64 peakkb(const QString& status) {
    QFile f(status);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// The one-shot loopback peer: answers any request with an answer of the
// given length, made of the same elements.
const char* const kPeer = R"(
import re, socket, sys
n = int(sys.argv[1])
head, tail = sys.argv[2].encode(), sys.argv[3].encode()
e = b'<b a="1" c="2"/>'
body = head + e * ((n - len(head) - len(tail)) // len(e)) + tail
s = socket.socket()
s.bind(('127.0.0.1', 0))
s.listen(1)
print(s.getsockname()[1], flush=True)
c, _ = s.accept()
data = b''
while b'\r\n\r\n' not in data:
    data += c.recv(65536)
head, rest = data.split(b'\r\n\r\n', 1)
length = int(re.search(rb'(?i)content-length: *(\d+)', head).group(1))
while len(rest) < length:
    rest += c.recv(65536)
c.sendall(b'HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: %d\r\nConnection: close\r\n\r\n'
          % len(body) + body)
c.close()
)";

// The child's side: reads one document the way the program reads it and
// says how it went on its last line.
QString readone(const QString& how, qint64 bytes) {
    try {
        if (how == QLatin1String("answer")) {
            const QByteArray d = document(kEnvOpen, kEnvClose, bytes);
            checksoaplimits(d);
            const SoapAnswer a = readanswer(d);
            return QStringLiteral("read %1").arg(a.children.size());
        }
        if (how == QLatin1String("loopback")) {
            QProcess peer;
            peer.start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral("-c"), QLatin1String(kPeer), QString::number(bytes),
                        QLatin1String(kEnvOpen), QLatin1String(kEnvClose)});
            if (!peer.waitForReadyRead(20000)) return QStringLiteral("no peer");
            const int port = peer.readLine().trimmed().toInt();
            const QByteArray d =
                soappost(QStringLiteral("http://127.0.0.1:%1/s").arg(port), QStringLiteral("urn:x"), "<x/>");
            const SoapAnswer a = readanswer(d);
            peer.waitForFinished(5000);
            return QStringLiteral("read %1").arg(a.children.size());
        }
        // A description as the program loads it, from a file.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("big.wsdl"));
        {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly)) return QStringLiteral("cannot write");
            f.write(document(kWsdlOpen, kWsdlClose, bytes));
        }
        const Wsdl w = loadwsdl(path);
        return QStringLiteral("read %1").arg(w.services.size());
    } catch (const rt::Error& e) { return QStringLiteral("refused ") + e.description(); }
}

// Under AddressSanitizer every block costs more, and freed memory is held
// back a while (a document just under the element count peaks at 470 to
// 500 MB there, from run to run): the bound is looser there, still far
// below what a tree of the elements took.
bool sanitized() {
    return dlsym(RTLD_DEFAULT, "__asan_init") != nullptr;
}

struct Outcome {
    qint64 peak = -1; // bytes
    QString said;
};

// Runs readone in a child, stopped as soon as its peak passes `limit`.
Outcome inchild(const QString& how, qint64 bytes, qint64 limit) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZELM_SOAP_MEMORY"), how + QLatin1Char(':') + QString::number(bytes));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
            {QStringLiteral("--gtest_filter=SoapMemory.Child")});
    Outcome o;
    if (!p.waitForStarted()) return o;
    const QString status = QStringLiteral("/proc/%1/status").arg(p.processId());
    QElapsedTimer clock;
    clock.start();
    while (!p.waitForFinished(20)) {
        const qint64 kb = peakkb(status);
        if (kb > 0) o.peak = std::max(o.peak, kb * 1024);
        if (o.peak > limit || clock.elapsed() > 120000) {
            p.kill();
            p.waitForFinished();
            o.said = QStringLiteral("stopped");
            return o;
        }
    }
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        if (line.startsWith("peak ")) o.peak = std::max(o.peak, line.mid(5).toLongLong() * 1024);
        if (line.startsWith("said ")) o.said = QString::fromUtf8(line.mid(5));
    }
    return o;
}

} // namespace

// Not a test of its own: the child process of the one below.
TEST(SoapMemory, Child) {
    const QString job = qEnvironmentVariable("ZELM_SOAP_MEMORY");
    if (job.isEmpty()) GTEST_SKIP() << "run by SoapMemory.PeakStaysWithinTheDocumentsLength";
    const QString said =
        readone(job.section(QLatin1Char(':'), 0, 0), job.section(QLatin1Char(':'), 1).toLongLong());
    std::printf("peak %lld\nsaid %s\n", peakkb(QStringLiteral("/proc/self/status")),
                said.toUtf8().constData());
    std::fflush(stdout);
}

// Answers of 24 MB (over loopback) and 63 MB of little elements took 4.6 and
// 12 GB; a description of the same make went the same way. Each is refused
// now, by its count of elements, with its reason; a document just under
// that count is read, within the same bound.
TEST(SoapMemory, PeakStaysWithinTheDocumentsLength) {
    struct Case {
        const char* how;
        qint64 bytes;
        bool read;
    };
    const qint64 justunder = (kMaxSoapNodes / 3 - 10) * kElement.size();
    const Case cases[] = {
        {"loopback", 24000000, false}, {"answer", 63000000, false}, {"wsdl", 63000000, false},
        {"wsdl", 24000000, false},     {"answer", justunder, true}, {"wsdl", justunder, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " " + std::to_string(c.bytes));
        const qint64 bound = 8 * c.bytes + (qint64(64) << 20);
        const qint64 limit = sanitized() ? 4 * bound + (qint64(256) << 20) : bound;
        const Outcome o = inchild(QLatin1String(c.how), c.bytes, limit);
        EXPECT_GT(o.peak, 0);
        EXPECT_LE(o.peak, limit) << o.said.toStdString();
        if (c.read) {
            EXPECT_TRUE(o.said.startsWith(QLatin1String("read"))) << o.said.toStdString();
        } else {
            EXPECT_TRUE(o.said.startsWith(QLatin1String("refused"))) << o.said.toStdString();
            EXPECT_TRUE(
                o.said.contains(QStringLiteral("more than %1 elements and attributes").arg(kMaxSoapNodes)))
                << o.said.toStdString();
        }
    }
}
