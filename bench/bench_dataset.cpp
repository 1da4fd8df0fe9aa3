// Times the unpacking and the regrouping of a data set of 1,000,000 points
// beside a plain copy of the same file (copy_file_range, synced), cold (the
// file's pages dropped from the cache first) and warm, in rounds taken in
// turns, by wall time: both sides wait for the disk (the cold read, the
// sync). The regrouped file must equal the original.
//
// Limit 3, cold and warm: the open unpacks the set into its companion
// files and the regroup writes it back whole and syncs it, the copy moves
// the same bytes once; three copies leave room for the two passes and the
// program's file layer, and no more.
#include "bench/benchstats.h"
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
    double median() const { return bench::stats(v).median; }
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
    const int rounds = bench::rounds(7);
    std::printf("file %lld bytes, %d rounds in turns, wall time\n", static_cast<long long>(bytes.size()),
                rounds);
    const auto writeset = [&] {
        QFile f(set);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        f.flush();
        ::fsync(f.handle());
    };
    for (const bool cold : {true, false}) {
        Runs copies, unpacks, regroups, sums;
        bool same = true, opened = true;
        bench::inrounds(rounds, {[&](int) {
                                     writeset();
                                     cold ? evict(set) : warm(set);
                                     copies.v.push_back(bench::copyfile(set, copy));
                                     QFile::remove(copy);
                                 },
                                 [&](int) {
                                     writeset();
                                     cold ? evict(set) : warm(set);
                                     core::state() = core::State{};
                                     core::setsectionmarks();
                                     auto& s = core::state();
                                     s.curfile = s.curfolder = s.chosenpath = set;
                                     s.titlefile = QStringLiteral("grand.xy");
                                     s.curfilename = QStringLiteral("grand");
                                     bench::Watch t(bench::Clock::wall);
                                     core::openregroup();
                                     const double unpack = t.ms();
                                     if (s.openresult != QStringLiteral("o")) {
                                         opened = false;
                                         return;
                                     }
                                     core::setmodif(2, true);
                                     t.restart();
                                     core::regroupement();
                                     const double regroup = t.ms();
                                     unpacks.v.push_back(unpack);
                                     regroups.v.push_back(regroup);
                                     sums.v.push_back(unpack + regroup);
                                     QFile f(set);
                                     f.open(QIODevice::ReadOnly);
                                     if (f.readAll() != bytes) same = false;
                                 }});
        if (!opened) {
            std::fprintf(stderr, "the set did not open\n");
            return 1;
        }
        if (!same) {
            std::fprintf(stderr, "the regrouped set differs from the original\n");
            return 1;
        }
        std::printf("%s\n", cold ? "cold (pages dropped before each side)" : "warm");
        show("plain copy", copies);
        show("unpack", unpacks);
        show("regroup", regroups);
        show("unpack + regroup", sums);
        allok =
            bench::ratioline(cold ? "  cold" : "  warm", sums.median(), copies.median(), 3, "wall medians") &&
            allok;
    }
    return allok ? 0 : 2;
}
