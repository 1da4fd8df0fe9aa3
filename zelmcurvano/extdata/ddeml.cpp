/*
 * Carries DDE-style transactions over local stream sockets, with instances, conversations and data
 * blocks kept in one process-wide registry and named by numbers. A transaction sends one frame and
 * then runs an event loop; the conversation's notifier calls readframes, which files replies by id
 * until the waiting call finds its own. Advised data go to the instance's callback during such a
 * wait, so the callback may end the very conversation being waited on. For that reason handles are
 * looked up again after a wait instead of trusting old references. The registry has no lock, so
 * the calls belong on one thread.
 */
#include "zelmcurvano/extdata/ddeml.h"

#include "runtime/cp1252.h"
#include "runtime/paths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace extdata::ddeml {

namespace {

// String handles live in their instance and go with it. Data handles are kept apart in the
// registry and last until DdeFreeDataHandle, even when the instance ends.
struct Instance {
    Callback cb;
    uint32_t lasterror = DMLERR_NO_ERROR;
    std::map<HSZ, QString> strings;
};

// A conversation's stream: a local stream socket to the server's path, as
// a local server (QLocalServer) listens on. Reading is left to the event
// loop, which reports through `notifier` when bytes or the end arrive.
struct Conv {
    uint32_t inst = 0;
    // Owned by the conversation and closed by dropconv; -1 means no stream.
    int fd = -1;
    QSocketNotifier* notifier = nullptr;
    // Bytes received but not yet cut into frames; it may end in the middle of one.
    QByteArray buf;
    HSZ topic = 0;
    // Numbers the transactions of this conversation from 1, so a reply can be matched with its
    // request.
    uint32_t nextid = 1;
    std::map<uint32_t, QList<QByteArray>> replies;
    // connreply says that the server answered the connection, connok that it agreed. dead is set
    // when the stream ends or a write fails and is not cleared again.
    bool connreply = false, connok = false, dead = false;
};

// One counter numbers strings, conversations and data blocks, starting at 1 so that 0 can mean
// failure.
struct Registry {
    uint32_t nextinst = 1, nexthandle = 1;
    std::map<uint32_t, Instance> insts;
    std::map<HCONV, std::unique_ptr<Conv>> convs;
    std::map<HDDEDATA, QByteArray> data;
};

Registry& reg() {
    static Registry r;
    return r;
}

// The pointer holds until this instance is erased; adding others to a std::map does not move it.
Instance* instof(uint32_t inst) {
    auto it = reg().insts.find(inst);
    return it == reg().insts.end() ? nullptr : &it->second;
}

// An unknown instance is passed over, because it may have ended while a transaction waited.
void seterror(uint32_t inst, uint32_t err) {
    if (Instance* i = instof(inst)) i->lasterror = err;
}

HDDEDATA newdata(const QByteArray& bytes) {
    const HDDEDATA h = reg().nexthandle++;
    reg().data[h] = bytes;
    return h;
}

// Frames that arrived on a conversation: replies are kept for the waiting
// transaction, advised data go to the instance's callback at once.
void readframes(HCONV hc) {
    // Looked up by number, since a signal can still arrive for a conversation already dropped.
    auto it = reg().convs.find(hc);
    if (it == reg().convs.end()) return;
    Conv& c = *it->second;
    if (c.fd < 0) return;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::recv(c.fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0) {
            c.buf.append(chunk, n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // The end of the stream, or a broken one: the server is gone once
        // what it sent before is read.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            c.dead = true;
            // A stream at its end stays readable, so an enabled notifier would fire again and
            // again.
            if (c.notifier) c.notifier->setEnabled(false);
        }
        break;
    }
    // Frames are taken even when the stream has just ended, so a reply sent right before the
    // server closed still counts. An incomplete frame waits in buf for more bytes.
    while (auto f = takeframe(c.buf)) {
        const QList<QByteArray>& fields = *f;
        if (fields.isEmpty()) continue;
        const QByteArray kind = fields[0];
        if (kind == "CONN") {
            c.connreply = true;
            c.connok = fields.size() > 1 && fields[1] == "OK";
        } else if (kind == "REPLY" && fields.size() >= 3) {
            // Only replies with at least three fields are kept, which lets DdeClientTransaction
            // read reply[2] without a check. An id that is no number becomes 0, which no
            // transaction starts with.
            c.replies[fields[1].toUInt()] = fields;
        } else if (kind == "ADVDATA" && fields.size() >= 3) {
            Instance* in = instof(c.inst);
            if (!in || !in->cb) continue;
            const HSZ item = DdeCreateStringHandle(c.inst, rt::fromCp1252(fields[1]), CP_WINANSI);
            const HDDEDATA d = newdata(fields[2]);
            const uint32_t inst = c.inst;
            // Copied together with inst, because the callback may end the instance and so destroy
            // the stored function and the conversation while they are in use.
            Callback cb = in->cb;
            cb(XTYP_ADVDATA, CF_TEXT, hc, c.topic, item, d, 0, 0);
            DdeFreeDataHandle(d);
            DdeFreeStringHandle(inst, item);
            // The callback may have ended the conversation.
            if (reg().convs.find(hc) == reg().convs.end()) return;
        }
    }
}

// Pumps events until `done` holds, the time runs out or the server goes.
template <class Pred> bool waitfor(HCONV hc, Pred done, uint32_t timeoutms) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        auto it = reg().convs.find(hc);
        if (it == reg().convs.end()) return false;
        // Asked before the check for a dead stream, so an answer that arrived along with the end
        // is still accepted.
        if (done(*it->second)) return true;
        if (it->second->dead || it->second->fd < 0) return false;
        const qint64 left = qint64(timeoutms) - clock.elapsed();
        if (left <= 0) return false;
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        // Queued, so exec returns only after this signal's other handlers, readframes among them,
        // have run.
        QObject::connect(it->second->notifier, &QSocketNotifier::activated, &loop, &QEventLoop::quit,
                         Qt::QueuedConnection);
        // A turn lasts at most 50 ms, so a conversation dropped or marked dead elsewhere is
        // noticed soon even when this notifier stays silent.
        timer.start(int(std::min<qint64>(left, 50)));
        loop.exec();
    }
}

void dropconv(HCONV hc) {
    auto it = reg().convs.find(hc);
    if (it == reg().convs.end()) return;
    Conv& c = *it->second;
    // The notifier may be the one whose signal is being handled.
    if (c.notifier) {
        // Disabled at once, before its descriptor is closed, but deleted later from the event
        // loop.
        c.notifier->setEnabled(false);
        c.notifier->disconnect();
        c.notifier->deleteLater();
    }
    if (c.fd >= 0) ::close(c.fd);
    reg().convs.erase(it);
}

// A stream to the server listening on `path`; -1 when none listens there.
int connectstream(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // A name must be shorter than sun_path, as the zeroed structure supplies the closing NUL; with
    // the 108 bytes Linux gives, 107 is the longest. The empty path that servicePath gives for an
    // unusable word fails here too.
    if (name.isEmpty() || size_t(name.size()) >= sizeof addr.sun_path) return -1;
    std::memcpy(addr.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    int r;
    do r = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    while (r < 0 && errno == EINTR);
    if (r < 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Writes a whole frame; a server that has gone leaves the conversation dead
// (the write fails, where the socket of a closed peer would raise SIGPIPE).
void send(Conv& c, const QByteArray& bytes) {
    // The system may take part of the bytes: if 6 of 10 went out, the next turn sends the 4 from
    // offset 6.
    for (qsizetype done = 0; c.fd >= 0 && done < bytes.size();) {
        const ssize_t n = ::send(c.fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            c.dead = true;
            return;
        }
        done += n;
    }
}

} // namespace

// The variable is read and the folder made on each call, so a changed setting takes effect at
// once.
QString serviceFolder() {
    QString d = qEnvironmentVariable("ZELM_DDE_DIR");
    if (d.isEmpty()) d = rt::cacheDir() + QStringLiteral("/dde");
    rt::makePrivateDir(d);
    return QDir::cleanPath(d);
}

QString servicePath(const QString& service) {
    // With the separators removed, "../excel" becomes "..excel", a plain name inside the folder.
    // What is left as "." or ".." gives an empty path.
    QString word = service.toLower();
    word.remove(QLatin1Char('/'));
    word.remove(QLatin1Char('\\'));
    if (word.isEmpty() || word == QLatin1String(".") || word == QLatin1String("..")) return {};
    return serviceFolder() + QLatin1Char('/') + word;
}

// Fields are not escaped, so none may hold the byte 0x1F. For REQUEST, 1 and a1 the body has 7 + 1
// + 1 + 1 + 2 = 12 bytes, and the length goes out as 0C 00 00 00.
QByteArray frame(const QList<QByteArray>& fields) {
    QByteArray body;
    for (int i = 0; i < fields.size(); ++i) {
        if (i) body += char(0x1F);
        body += fields[i];
    }
    QByteArray out(4, '\0');
    const uint32_t n = uint32_t(body.size());
    for (int i = 0; i < 4; ++i) out[i] = char((n >> (8 * i)) & 0xFF);
    return out + body;
}

std::optional<QList<QByteArray>> takeframe(QByteArray& buf) {
    if (buf.size() < 4) return std::nullopt;
    uint32_t n = 0;
    // The step through uint8_t keeps bytes above 0x7F from being sign-extended into the higher
    // ones.
    for (int i = 0; i < 4; ++i) n |= uint32_t(uint8_t(buf[i])) << (8 * i);
    // Four is taken from the size, known to be at least 4, rather than added to n, where a huge
    // length would wrap. A buffer of 10 bytes announcing 8 holds only 6 of them and is left as it
    // is.
    if (uint32_t(buf.size()) - 4 < n) return std::nullopt;
    const QByteArray body = buf.mid(4, int(n));
    buf.remove(0, int(n) + 4);
    return body.split(char(0x1F));
}

uint32_t DdeInitialize(uint32_t& inst, Callback cb, uint32_t) {
    // A number whose instance has ended is accepted and replaced with a new one.
    if (inst != 0 && instof(inst)) return DMLERR_INVALIDPARAMETER;
    inst = reg().nextinst++;
    reg().insts[inst].cb = std::move(cb);
    return DMLERR_NO_ERROR;
}

bool DdeUninitialize(uint32_t inst) {
    if (!instof(inst)) return false;
    // The handles are gathered first, because dropconv erases from the map this loop walks.
    std::vector<HCONV> mine;
    for (const auto& [h, c] : reg().convs)
        if (c->inst == inst) mine.push_back(h);
    for (HCONV h : mine) dropconv(h);
    reg().insts.erase(inst);
    return true;
}

HSZ DdeCreateStringHandle(uint32_t inst, const QString& text, int) {
    Instance* in = instof(inst);
    if (!in) return 0;
    // The same text gives a new handle each time, and each has to be freed by itself.
    const HSZ h = reg().nexthandle++;
    in->strings[h] = text;
    return h;
}

bool DdeFreeStringHandle(uint32_t inst, HSZ hsz) {
    Instance* in = instof(inst);
    return in && in->strings.erase(hsz) > 0;
}

QString DdeQueryString(uint32_t inst, HSZ hsz) {
    Instance* in = instof(inst);
    if (!in) return {};
    auto it = in->strings.find(hsz);
    return it == in->strings.end() ? QString() : it->second;
}

HCONV DdeConnect(uint32_t inst, HSZ service, HSZ topic, const void*) {
    Instance* in = instof(inst);
    if (!in) return 0;
    const auto s = in->strings.find(service);
    const auto t = in->strings.find(topic);
    if (s == in->strings.end() || t == in->strings.end()) {
        in->lasterror = DMLERR_INVALIDPARAMETER;
        return 0;
    }
    const int fd = connectstream(servicePath(s->second));
    if (fd < 0) {
        in->lasterror = DMLERR_NO_CONV_ESTABLISHED;
        return 0;
    }
    const HCONV hc = reg().nexthandle++;
    auto conv = std::make_unique<Conv>();
    conv->inst = inst;
    conv->fd = fd;
    conv->topic = topic;
    conv->notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
    // The handler captures the number, not the conversation, so a signal after the drop finds
    // nothing and returns.
    QObject::connect(conv->notifier, &QSocketNotifier::activated, conv->notifier, [hc] { readframes(hc); });
    Conv& c = *conv;
    // Registered before the topic is sent, because waitfor and readframes reach the conversation
    // only through the registry. The reference c stays good, as the move passes on ownership but
    // not the object.
    reg().convs[hc] = std::move(conv);
    send(c, frame({"CONNECT", rt::toCp1252(t->second)}));
    const bool answered = waitfor(
        hc, [](const Conv& c) { return c.connreply; }, 2000);
    auto it = reg().convs.find(hc);
    // No answer within 2 seconds, a lost conversation and a refused topic all end in the same
    // error. dropconv does nothing if the conversation is already gone.
    if (!answered || it == reg().convs.end() || !it->second->connok) {
        dropconv(hc);
        seterror(inst, DMLERR_NO_CONV_ESTABLISHED);
        return 0;
    }
    return hc;
}

bool DdeDisconnect(HCONV conv) {
    if (reg().convs.find(conv) == reg().convs.end()) return false;
    dropconv(conv);
    return true;
}

HDDEDATA DdeClientTransaction(const QByteArray* data, HCONV hc, HSZ item, uint32_t format, uint32_t type,
                              uint32_t timeoutms, uint32_t* result) {
    if (result) *result = 0;
    auto it = reg().convs.find(hc);
    if (it == reg().convs.end()) return 0;
    Conv& c = *it->second;
    const uint32_t inst = c.inst;
    if (c.dead || c.fd < 0) {
        seterror(inst, DMLERR_SERVER_DIED);
        return 0;
    }
    QByteArray kind;
    // Each kind has its own time-out error, so the caller can tell a wait that ran out from a
    // refusal.
    uint32_t timeouterr = DMLERR_DATAACKTIMEOUT;
    switch (type) {
    case XTYP_REQUEST: kind = "REQUEST"; break;
    case XTYP_POKE: kind = "POKE", timeouterr = DMLERR_POKEACKTIMEOUT; break;
    case XTYP_ADVSTART: kind = "ADVSTART", timeouterr = DMLERR_ADVACKTIMEOUT; break;
    case XTYP_ADVSTOP: kind = "ADVSTOP", timeouterr = DMLERR_ADVACKTIMEOUT; break;
    case XTYP_EXECUTE: kind = "EXECUTE", timeouterr = DMLERR_EXECACKTIMEOUT; break;
    default: seterror(inst, DMLERR_INVALIDPARAMETER); return 0;
    }
    // Commands carry no format; every other kind must be text. Nothing is sent otherwise, and the
    // error equals that of a server's refusal.
    if (type != XTYP_EXECUTE && format != CF_TEXT) {
        seterror(inst, DMLERR_NOTPROCESSED);
        return 0;
    }
    const uint32_t id = c.nextid++;
    QList<QByteArray> fields{kind, QByteArray::number(id)};
    if (type == XTYP_EXECUTE) {
        fields << (data ? *data : QByteArray());
    } else {
        fields << rt::toCp1252(DdeQueryString(inst, item));
        if (type == XTYP_POKE) fields << (data ? *data : QByteArray());
    }
    send(c, frame(fields));
    const bool got = waitfor(
        hc, [id](const Conv& cv) { return cv.replies.count(id) > 0; }, timeoutms);
    // Looked up again, as c may be gone after the wait.
    it = reg().convs.find(hc);
    if (!got || it == reg().convs.end()) {
        bool died = it == reg().convs.end() || it->second->dead;
        seterror(inst, died ? DMLERR_SERVER_DIED : timeouterr);
        return 0;
    }
    // A copy, because the next step empties the map.
    const QList<QByteArray> reply = it->second->replies[id];
    it->second->replies.clear(); // late replies to earlier transactions are dropped too
    if (reply[2] != "OK") {
        seterror(inst, DMLERR_NOTPROCESSED);
        return 0;
    }
    if (result) *result = 1;
    // An accepted request without data still gives a handle, to an empty block, so 0 keeps meaning
    // failure.
    if (type == XTYP_REQUEST) return newdata(reply.size() > 3 ? reply[3] : QByteArray());
    return 1;
}

uint32_t DdeGetData(HDDEDATA data, char* buf, uint32_t len, uint32_t offset) {
    auto it = reg().data.find(data);
    if (it == reg().data.end()) return 0;
    const QByteArray& b = it->second;
    if (!buf) return uint32_t(b.size());
    // Without this check the subtraction below would wrap for an offset past the end.
    if (offset >= uint32_t(b.size())) return 0;
    const uint32_t n = std::min<uint32_t>(len, uint32_t(b.size()) - offset);
    std::copy_n(b.constData() + offset, n, buf);
    return n;
}

HDDEDATA DdeCreateDataHandle(uint32_t inst, const QByteArray& bytes) {
    return instof(inst) ? newdata(bytes) : 0;
}

bool DdeFreeDataHandle(HDDEDATA data) {
    return reg().data.erase(data) > 0;
}

uint32_t DdeGetLastError(uint32_t inst) {
    Instance* in = instof(inst);
    if (!in) return DMLERR_DLL_NOT_INITIALIZED;
    const uint32_t e = in->lasterror;
    in->lasterror = DMLERR_NO_ERROR;
    return e;
}

} // namespace extdata::ddeml
