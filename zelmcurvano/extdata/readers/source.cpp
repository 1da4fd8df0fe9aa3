#include "zelmcurvano/extdata/readers/source.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "zelmcurvano/extdata/sqlsource.h"

#include <QElapsedTimer>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <poll.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace extdata {

QByteArray readsource(const QString& path) {
    // What the reading thread hands back; shared, so that a reading the
    // window stopped waiting for never writes into a freed frame.
    struct Reading {
        std::atomic<bool> stop{false}, finished{false};
        std::mutex lock;
        std::condition_variable ended;
        QByteArray bytes;
        int error = 0;        // errno of a failed open or read
        bool special = false; // neither a plain file nor a pipe
    };
    auto r = std::make_shared<Reading>();
    const QByteArray name = QFile::encodeName(path);
    std::thread reader([r, name] {
        // Opened without blocking (a fifo with no writer yet), then read as
        // it comes, the stop looked at between waits of a twentieth of a second.
        const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat st {};
        if (fd < 0) {
            r->error = errno;
        } else if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode))) {
            // A pipe is read as it comes, like a slow share; a device or a
            // socket is no table, and may never end.
            r->special = true;
            ::close(fd);
        } else {
            // Read straight into the text: a plain file's size is known, so
            // it takes one allocation and no copy; a pipe's room doubles.
            QByteArray& b = r->bytes;
            qsizetype got = 0;
            b.resize(S_ISREG(st.st_mode) && st.st_size > 0 ? qsizetype(st.st_size) + 1 : qsizetype(1) << 16);
            while (!r->stop) {
                pollfd p{fd, POLLIN, 0};
                const int ready = ::poll(&p, 1, 50);
                if (ready < 0 && errno != EINTR) {
                    r->error = errno;
                    break;
                }
                if (ready <= 0) continue;
                if (got == b.size()) b.resize(2 * b.size());
                const ssize_t n = ::read(fd, b.data() + got, size_t(b.size() - got));
                if (n > 0) {
                    got += qsizetype(n);
                } else if (n == 0) {
                    break;
                } else if (errno != EAGAIN && errno != EINTR) {
                    r->error = errno;
                    break;
                }
            }
            b.resize(got);
            ::close(fd);
        }
        const std::lock_guard<std::mutex> hold(r->lock);
        r->finished = true;
        r->ended.notify_all();
    });
    // A local file is most often read in a moment: a twentieth of a second
    // is waited for without the window's wait.
    {
        std::unique_lock<std::mutex> hold(r->lock);
        r->ended.wait_for(hold, std::chrono::milliseconds(50), [&r] { return r->finished.load(); });
    }
    const int timeout = requesttimeoutms();
    QElapsedTimer clock;
    clock.start();
    bool timedout = false;
    const bool waited = r->finished || waitrequest([&] {
                            if (r->finished) return true;
                            if (!timedout && timeout > 0 && clock.elapsed() >= timeout) {
                                timedout = true;
                                r->stop = true;
                            }
                            return timedout;
                        });
    r->stop = true;
    // A read stalled on a share may not come back soon: a reading not over
    // is left to end on its own, holding only its share of the result.
    if (r->finished)
        reader.join();
    else
        reader.detach();
    if (!waited) throw rt::Error(errRequestAbandoned, requestabandoned());
    if (timedout) throw rt::Error(adErrProvider, readingtimedout(timeout / 1000));
    if (r->special) throw rt::Error(rt::errDeviceUnavailable, rt::notRegularText(path));
    if (r->error == ENOENT || r->error == ENOTDIR)
        throw rt::Error(rt::errFileNotFound,
                        rt::errorText(rt::errFileNotFound) + QStringLiteral(": ") + path);
    if (r->error != 0) throw rt::Error(rt::errnoToErr(r->error));
    return std::move(r->bytes);
}

QByteArray readsidefile(const QString& path) {
    try {
        return readsource(path);
    } catch (const rt::Error& e) {
        if (e.number() == errRequestAbandoned || e.number() == rt::errDeviceUnavailable || istimedout(e))
            throw;
        return {};
    }
}

} // namespace extdata
