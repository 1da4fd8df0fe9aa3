// The building of a merge of two weighted sets of 500,000 points (two
// curves of 250,000, one of 500,000), with its save, against the least
// work that writes the same bytes: each file read once into one buffer,
// the new file composed in one pass over each area (the records copied
// with their curve and point numbers set, the weights with their curve and
// point index) and put in place as safely (written beside, synced, renamed
// over, the folder synced). The two outputs must be equal byte for byte.
//
// Limit 3, on wall time: both sides wait for the same sync of some 44 MB,
// and what the program may add to it is its file layer and the checks of
// a merge (each source's records counted, its weights grouped by curve),
// not more than twice the least work again. The sides run in rounds, in
// turns; the CPU times are shown beside.
#include "bench/benchstats.h"
#include "bench/datasetbuilder.h"
#include "runtime/numfile.h"
#include "zelmcurvano/maintenance/FUSIONZ.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const int points = bench::scaled(500000);

// A whole file, read once.
bench::RawBuffer readall(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) std::abort();
    const off_t size = ::lseek(fd, 0, SEEK_END);
    bench::RawBuffer b{size_t(size)};
    if (::pread(fd, b.data(), b.size(), 0) != ssize_t(b.size())) std::abort();
    ::close(fd);
    return b;
}

// The merge of the two sets as the least work writes it. The weights are
// taken to come grouped by curve, as these sets store them; the check of
// the bytes says whether that held.
void leastwork(const QString& a, int acurves, const QString& b, int bcurves, const QString& out) {
    const bench::RawBuffer fa = readall(a), fb = readall(b);
    const struct {
        const bench::RawBuffer& f;
        int curves;
    } sources[] = {{fa, acurves}, {fb, bcurves}};
    const int curves = acurves + bcurves;
    const size_t size =
        size_t(core::xyfilelength(curves, 2 * int64_t(points), 2 * int64_t(points), core::commentRecLen, 0));
    bench::RawBuffer o(size);
    char* d = o.data();
    // The parameter record of the last set with the curves of both, as a
    // merge of weighted sets without dates leaves it.
    core::ParamRec p = core::ParamRec::decode(QByteArray(fb.data(), core::paramRecLen));
    p.nbcurves = int16_t(curves);
    p.weighting = QStringLiteral("O");
    p.dateopt = p.nonumpts = 0;
    const QByteArray head = p.encode();
    std::memcpy(d, head.constData(), head.size());
    d += head.size();
    std::memcpy(d, "A1", 2), d += 2;
    for (const auto& s : sources) {
        const size_t n = size_t(s.curves) * core::curveRecLen;
        std::memcpy(d, s.f.data() + core::paramRecLen + 2, n);
        d += n;
    }
    std::memcpy(d, "B2", 2), d += 2;
    int16_t curve = 0;
    for (const auto& s : sources) {
        const char* src = s.f.data() + core::paramRecLen + 2 + s.curves * core::curveRecLen + 2;
        const int32_t per = points / s.curves;
        for (int c = 0; c < s.curves; ++c) {
            ++curve;
            for (int32_t i = 1; i <= per; ++i, src += 30, d += 30) {
                std::memcpy(d, src, 30);
                std::memcpy(d + 16, &curve, 2);
                std::memcpy(d + 18, &i, 4);
            }
        }
    }
    std::memcpy(d, "C3", 2), d += 2;
    // A weight names its point by its record number in the whole set: the
    // points of the sources before it come first.
    int16_t first = 0;
    int32_t earlier = 0;
    for (const auto& s : sources) {
        const char* src =
            s.f.data() + core::paramRecLen + 2 + s.curves * core::curveRecLen + 2 + int64_t(points) * 30 + 2;
        for (int32_t i = 0; i < points; ++i, src += 14, d += 14) {
            int32_t point;
            int16_t c;
            std::memcpy(&point, src, 4);
            std::memcpy(&c, src + 4, 2);
            c = int16_t(c + first);
            point += earlier;
            std::memcpy(d, &point, 4);
            std::memcpy(d + 4, &c, 2);
            std::memcpy(d + 6, src + 6, 8);
        }
        first = int16_t(first + s.curves);
        earlier += points;
    }
    std::memcpy(d, "D4", 2), d += 2;
    std::memset(d, ' ', size_t(core::commentCount) * core::commentRecLen);
    d += size_t(core::commentCount) * core::commentRecLen;
    std::memcpy(d, "E5", 2), d += 2;
    if (size_t(d - o.data()) != size) std::abort();
    bench::replacefile(out, {{o.data(), o.size()}});
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.xy")), b = dir.filePath(QStringLiteral("b.xy"));
    const QString merged = dir.filePath(QStringLiteral("m.xy")), plain = dir.filePath(QStringLiteral("c.xy"));
    for (const auto& [path, curves] : {std::pair{a, 2}, std::pair{b, 1}}) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bench::buildset(curves, points / curves, true));
    }
    const int rounds = bench::rounds(11);
    std::vector<double> merge, mergecpu, least, leastcpu;
    int32_t written = 0;
    bench::inrounds(rounds, {[&](int) {
                                 const bench::Watch w(bench::Clock::wall), c(bench::Clock::cpu);
                                 std::vector<maintenance::MergeSource> src{maintenance::readmergefile(a),
                                                                           maintenance::readmergefile(b)};
                                 core::ParamRec p = src.back().param;
                                 maintenance::mergeparams(src, p);
                                 maintenance::writemerged(merged, maintenance::composemerge(src, p, written));
                                 merge.push_back(w.ms()), mergecpu.push_back(c.ms());
                             },
                             [&](int) {
                                 const bench::Watch w(bench::Clock::wall), c(bench::Clock::cpu);
                                 leastwork(a, 2, b, 1, plain);
                                 least.push_back(w.ms()), leastcpu.push_back(c.ms());
                             }});
    const QByteArray m = rt::readFile(merged), l = rt::readFile(plain);
    if (m != l) {
        qsizetype i = 0;
        while (i < std::min(m.size(), l.size()) && m[i] == l[i]) ++i;
        std::fprintf(stderr, "the two files differ from byte %lld (sizes %lld, %lld)\n",
                     static_cast<long long>(i), static_cast<long long>(m.size()),
                     static_cast<long long>(l.size()));
        return 1;
    }
    std::printf("merge of two sets of %d points (%d written, weighted, %lld bytes), %d rounds in turns\n",
                points, written, static_cast<long long>(m.size()), rounds);
    bench::show("merge, wall", bench::stats(merge));
    bench::show("least work, wall", bench::stats(least));
    bench::show("merge, cpu", bench::stats(mergecpu));
    bench::show("least work, cpu", bench::stats(leastcpu));
    const bool ok = bench::ratioline(
        "", bench::stats(merge).median, bench::stats(least).median, 3,
        "wall medians; cpu " + bench::num(bench::stats(mergecpu).median / bench::stats(leastcpu).median));
    return ok ? 0 : 2;
}
