// Times the filter command ("filter": choose, open, read every point, mark,
// write the marks back) over a set of 1,000,000 points beside a plain copy of
// the same file, warm, five runs of each side in turns in one run, with the
// median, minimum and maximum; the ratio of the medians decides. The filter
// writes its marks into the working copy and syncs nothing: nor does the
// copy it is measured against (a synced copy is shown beside). The marks
// written must be those of the filter.
#include "bench/benchstats.h"
#include "bench/datasetbuilder.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/acquisition/filters.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/mainwin/PRINCIPZ.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/startup.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int curves = 10, points = 100000;

void show(const char* name, const bench::Stats& s) {
    std::printf("  %-14s median %8.1f ms   min %8.1f   max %8.1f\n", name, s.median, s.min, s.max);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(v, home.path().toUtf8());
    QApplication app(argc, argv);
    // The program's windows and commands, as it starts with them; the
    // answers below take the place of the user's.
    zelm::installmodules();
    QString chosen;
    rt::messageSeam().set([](const rt::MessageRequest& r) {
        if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
            std::fprintf(stderr, "message: %s\n", r.describe().toLocal8Bit().constData());
        return int16_t(r.text.startsWith(messages::getmsg(182, 0).left(20)) ? rt::btnNo : rt::btnOK);
    });
    rt::fileSeam().set([&](const rt::FileRequest&) { return rt::FileReply::choose(chosen); });
    rt::promptSeam().set([](const rt::PromptRequest& r) {
        if (r.prompt.startsWith(messages::getmsg(172, 0).left(20))) return rt::PromptReply::answer("x");
        if (r.prompt.startsWith(messages::getmsg(174, 0).left(20))) return rt::PromptReply::answer("1");
        return rt::PromptReply::answer("1000");
    });

    QTemporaryDir dir;
    const QString set = dir.path() + QStringLiteral("/grand.xy");
    const QString copy = dir.path() + QStringLiteral("/copie.bin");
    // x runs 1..100000 in every curve.
    const QByteArray bytes = bench::buildset(curves, points, false);
    std::printf("file %lld bytes, %d points, five runs of each side (warm)\n",
                static_cast<long long>(bytes.size()), curves * points);
    std::vector<double> copies, synced, filters, filtercpu;
    for (int run = 0; run < 5; ++run) {
        {
            QFile f(set);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(bytes);
        }
        synced.push_back(bench::copyfile(set, copy));
        QFile::remove(copy);
        copies.push_back(bench::copyfile(set, copy, false));
        QFile::remove(copy);

        core::state() = core::State{};
        messages::state() = messages::State{};
        core::setsectionmarks();
        core::state().tempdir = core::worktempdir();
        core::maketemp(0);
        core::state().lang = QStringLiteral("A");
        chosen = set;
        const bench::Timing t = bench::timed([] { core::command(QStringLiteral("filter"))(QString()); });
        filters.push_back(t.wall * 1000), filtercpu.push_back(t.cpu * 1000);
        if (core::state().abortflag == QStringLiteral("O")) {
            std::fprintf(stderr, "the filter command was abandoned\n");
            return 1;
        }
        // x >= 100000 - 1000 passes: the last 1001 points of every curve.
        const QByteArray recs = core::getpoints(1, curves * points);
        int marked = 0;
        for (int k = 0; k < curves * points; ++k) marked += recs.at(k * 30 + 22) == '1';
        if (marked != curves * 1001) {
            std::fprintf(stderr, "%d points marked, %d expected\n", marked, curves * 1001);
            return 1;
        }
        rt::fileCloseAll();
        core::dropworkspace();
        QFile::remove(dir.path() + QStringLiteral("/grand0")); // the lock file of the open
    }
    const bench::Stats c = bench::stats(copies), f = bench::stats(filters);
    show("plain copy", c);
    show("synced copy", bench::stats(synced));
    show("filter", f);
    show("filter, cpu", bench::stats(filtercpu));
    const double ratio = f.median / c.median;
    std::printf("ratio %.2f (limit 5; %.2f against the synced copy)\n", ratio,
                f.median / bench::stats(synced).median);
    return ratio <= 5 ? 0 : 2;
}
