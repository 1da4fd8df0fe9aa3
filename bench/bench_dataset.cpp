// Times the unpacking and the regrouping of a data set of 1,000,000 points
// beside a plain copy of the same file: five runs of each side, cold (the
// file's pages dropped from the cache first) and warm, with the median,
// minimum and maximum. The regrouped file must equal the original.
#include "bench/datasetbuilder.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

// Drops the file's pages from the page cache, so that the next read is cold.
void evict(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

void warm(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    while (!f.read(1 << 22).isEmpty()) {}
}

struct Runs {
    std::vector<double> v;
    double median() const {
        std::vector<double> s = v;
        std::sort(s.begin(), s.end());
        return s[s.size() / 2];
    }
    double min() const { return *std::min_element(v.begin(), v.end()); }
    double max() const { return *std::max_element(v.begin(), v.end()); }
};

void show(const char* name, const Runs& r) {
    std::printf("  %-22s median %8.1f ms   min %8.1f   max %8.1f\n", name, r.median(), r.min(), r.max());
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    rt::messageSeam().set([](const rt::MessageRequest& r) {
        std::fprintf(stderr, "message: %s\n", r.describe().toLocal8Bit().constData());
        return int16_t(rt::btnYes);
    });
    core::setsectionmarks();
    QTemporaryDir dir;
    const QString set = dir.path() + QStringLiteral("/grand.xy");
    const QString copy = dir.path() + QStringLiteral("/copie.bin");
    // 10 curves of 100,000 points, each point weighted.
    const QByteArray bytes = bench::buildset(10, 100000, true);
    bool allok = true;
    std::printf("file %lld bytes, five runs of each side\n", static_cast<long long>(bytes.size()));
    for (const bool cold : {true, false}) {
        Runs copies, unpacks, regroups, sums;
        for (int run = 0; run < 5; ++run) {
            {
                QFile f(set);
                f.open(QIODevice::WriteOnly | QIODevice::Truncate);
                f.write(bytes);
                f.flush();
                ::fsync(f.handle());
            }
            cold ? evict(set) : warm(set);
            copies.v.push_back(bench::copyfile(set, copy));
            QFile::remove(copy);
            cold ? evict(set) : warm(set);

            core::state() = core::State{};
            core::setsectionmarks();
            auto& s = core::state();
            s.curfile = s.curfolder = s.chosenpath = set;
            s.titlefile = QStringLiteral("grand.xy");
            s.curfilename = QStringLiteral("grand");
            QElapsedTimer t;
            t.start();
            core::openregroup();
            const double unpack = t.nsecsElapsed() / 1e6;
            if (s.openresult != QStringLiteral("o")) {
                std::fprintf(stderr, "the set did not open\n");
                return 1;
            }
            core::setmodif(2, true);
            t.restart();
            core::regroupement();
            const double regroup = t.nsecsElapsed() / 1e6;
            unpacks.v.push_back(unpack);
            regroups.v.push_back(regroup);
            sums.v.push_back(unpack + regroup);
            QFile f(set);
            f.open(QIODevice::ReadOnly);
            if (f.readAll() != bytes) {
                std::fprintf(stderr, "the regrouped set differs from the original\n");
                return 1;
            }
        }
        const double ratio = sums.median() / copies.median();
        std::printf("%s\n", cold ? "cold (pages dropped before each side)" : "warm");
        show("plain copy", copies);
        show("unpack", unpacks);
        show("regroup", regroups);
        show("unpack + regroup", sums);
        std::printf("  %s ratio %.2f (limit 3)\n", cold ? "cold" : "warm", ratio);
        allok = allok && ratio <= 3;
    }
    return allok ? 0 : 2;
}
