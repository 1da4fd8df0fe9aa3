// Times the unpacking and the regrouping of a data set of 1,000,000 points
// beside a plain copy of the same file.
#include "runtime/seams.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/xyformat.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <bit>
#include <cstdio>
#include <cstring>

namespace {

template <class T> void put(QByteArray& b, T v) {
    static_assert(std::endian::native == std::endian::little);
    char raw[sizeof(T)];
    std::memcpy(raw, &v, sizeof(T));
    b.append(raw, sizeof(T));
}

// A set of 10 curves of 100,000 points, each point weighted.
QByteArray buildset() {
    const int curves = 10, points = 100000;
    core::ParamRec p;
    p.nbcurves = curves;
    p.weighting = QStringLiteral("o");
    QByteArray b = p.encode() + "A1";
    for (int c = 1; c <= curves; ++c) {
        core::CurveRec r;
        r.npoints = points;
        r.nweights = points;
        r.name = QStringLiteral("courbe %1").arg(c);
        b += r.encode();
    }
    b += "B2";
    b.reserve(b.size() + qsizetype(curves) * points * 44 + 3000);
    for (int c = 1; c <= curves; ++c)
        for (int k = 1; k <= points; ++k) {
            put<double>(b, k);
            put<double>(b, k * 0.5 + c);
            put<int16_t>(b, static_cast<int16_t>(c));
            put<int32_t>(b, k);
            b.append("        ", 8);
        }
    b += "C3";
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

double copyfile(const QString& from, const QString& to) {
    QElapsedTimer t;
    t.start();
    QFile in(from), out(to);
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QByteArray buf(1 << 22, '\0');
    for (qint64 n; (n = in.read(buf.data(), buf.size())) > 0;) out.write(buf.constData(), n);
    out.flush();
    ::fsync(out.handle());
    return t.nsecsElapsed() / 1e6;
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
    {
        QFile f(set);
        f.open(QIODevice::WriteOnly);
        f.write(buildset());
    }
    const double copy = copyfile(set, dir.path() + QStringLiteral("/copie.bin"));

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

    const double ratio = (unpack + regroup) / copy;
    std::printf("file          %lld bytes\n", static_cast<long long>(QFileInfo(set).size()));
    std::printf("plain copy    %8.1f ms\n", copy);
    std::printf("unpack        %8.1f ms\n", unpack);
    std::printf("regroup       %8.1f ms\n", regroup);
    std::printf("ratio         %8.2f (unpack + regroup) / copy, limit 3\n", ratio);
    return ratio <= 3 ? 0 : 2;
}
