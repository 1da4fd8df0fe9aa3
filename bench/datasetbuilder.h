#pragma once
// The large data set the data-set benchmarks work on, built in memory, and
// the plain copy they are measured against.
#include "zelmcurvano/core/xyformat.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <bit>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace bench {

template <class T> void put(QByteArray& b, T v) {
    static_assert(std::endian::native == std::endian::little);
    char raw[sizeof(T)];
    std::memcpy(raw, &v, sizeof(T));
    b.append(raw, sizeof(T));
}

// A set of `curves` curves of `points` points: x runs 1..points in every
// curve, y = x / 2 + curve number. With `weighted`, every point has a weight
// of 1 at its x.
inline QByteArray buildset(int curves, int points, bool weighted) {
    core::ParamRec p;
    p.nbcurves = curves;
    if (weighted) p.weighting = QStringLiteral("o");
    QByteArray b = p.encode() + "A1";
    for (int c = 1; c <= curves; ++c) {
        core::CurveRec r;
        r.npoints = points;
        if (weighted) r.nweights = points;
        r.name = QStringLiteral("courbe %1").arg(c);
        b += r.encode();
    }
    b += "B2";
    b.reserve(b.size() + qsizetype(curves) * points * (weighted ? 44 : 30) + 3000);
    for (int c = 1; c <= curves; ++c)
        for (int k = 1; k <= points; ++k) {
            put<double>(b, k);
            put<double>(b, k * 0.5 + c);
            put<int16_t>(b, static_cast<int16_t>(c));
            put<int32_t>(b, k);
            b.append("        ", 8);
        }
    b += "C3";
    if (weighted)
        for (int c = 1; c <= curves; ++c)
            for (int k = 1; k <= points; ++k) {
                put<int32_t>(b, k);
                put<int16_t>(b, static_cast<int16_t>(c));
                put<float>(b, static_cast<float>(k));
                put<float>(b, 1.0f);
            }
    b += "D4";
    b += QByteArray(25 * 82, ' ');
    b += "E5";
    return b;
}

// Copies a file the fastest way the kernel offers (copy_file_range, no
// user-space buffer, as the program's own copies do) and, with sync, syncs
// the copy: milliseconds.
inline double copyfile(const QString& from, const QString& to, bool sync = true) {
    const auto t0 = std::chrono::steady_clock::now();
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY);
    const int out = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0) std::abort();
    struct stat st {};
    ::fstat(in, &st);
    for (off_t left = st.st_size; left > 0;) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(left), 0);
        if (n <= 0) std::abort();
        left -= n;
    }
    if (sync) ::fsync(out);
    ::close(in);
    ::close(out);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// A buffer left as allocated: what a read fills is not cleared first.
class RawBuffer {
  public:
    explicit RawBuffer(size_t n) : p_(new char[n]), n_(n) {}
    char* data() { return p_.get(); }
    const char* data() const { return p_.get(); }
    size_t size() const { return n_; }

  private:
    std::unique_ptr<char[]> p_;
    size_t n_;
};

// Replaces the file at path as a save that never overwrites a set does: the
// parts written in turn to a new file beside it, synced, renamed over it,
// and the folder synced.
struct Part {
    const char* data;
    size_t size;
};
inline void replacefile(const QString& path, std::initializer_list<Part> parts) {
    const QByteArray name = QFile::encodeName(path);
    QByteArray tmp = name + ".XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) std::abort();
    for (const Part& p : parts)
        for (size_t done = 0; done < p.size;) {
            const ssize_t w = ::write(fd, p.data + done, p.size - done);
            if (w <= 0) std::abort();
            done += size_t(w);
        }
    if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(tmp.constData(), name.constData()) != 0)
        std::abort();
    const int dir =
        ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    ::fsync(dir);
    ::close(dir);
}

} // namespace bench
