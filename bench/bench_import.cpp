// The import's cost: a text file of 10^5 and of 10^6 records "t,a,b", two
// curves over the whole table (t against a, t against b), read by the end
// of selection and written by the transfer with scripted answers, against a
// plain program that parses the same file with one std::from_chars pass,
// straight into the point records, and writes them; both save the set the
// same way. The same values are written five ways: plain decimals
// ("12.375"), %g as a program writes by default ("1e+06" for the largest),
// %.6e, the exponent form many programs and spreadsheets export
// ("1.237500e+01"), decimal commas between semicolons ("12,375;"), as a
// French spreadsheet exports, and plain decimals with CR LF line ends.
// Limit: 3 x for the
// whole import, from the opening of the source, in every form and size,
// since a program that must keep a queryable copy of the table and check
// every field may cost a few times a bare parse, not more. The opening
// alone (the text read into the private copy) is set beside the same
// one-pass parse into typed fields in memory, limit 3 too. The sides run in
// rounds, in turns (BENCH_ROUNDS, or 15 at 10^5 records and 7 at 10^6), in
// one process, so on the same cores (run it under taskset to keep them
// there); the medians of their CPU times are compared, the wall times shown
// beside. Arguments: other numbers of records, and forms to run alone
// (plain, g, e, comma, crlf).
#include "bench/benchstats.h"
#include "bench/datasetbuilder.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "runtime/codec.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/extdata/connect.h"
#include "zelmcurvano/extdata/dataaccess.h"
#include "zelmcurvano/extdata/endselect.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/startup.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

int records = 0; // of the text being timed

// The browser as a console that takes every default at once.
class AutoBrowser : public forms::Form {
  public:
    AutoBrowser() : forms::Form(QStringLiteral("Feuille4")) {
        for (int k = 1; k <= 3; ++k)
            add<forms::PictureBox>(QStringLiteral("Image%1").arg(k), 0, 0, 6000, 1500);
    }

  protected:
    void showEvent(QShowEvent*) override {
        QTimer::singleShot(0, this, [this] {
            // A wait for the source (a slow run, under a profiler) ends by itself.
            if (!extdata::state().f4.answering) return;
            auto& m = messages::state();
            m.answer = m.defanswer;
            hideForm();
        });
    }
};

// The whole text in one read, as the plain side takes it.
QByteArray slurp(const QString& src) {
    QFile f(src);
    if (!f.open(QIODevice::ReadOnly)) std::abort();
    return f.readAll();
}

// One field's number with std::from_chars, from `p` up to the next
// delimiter or line end; `p` is left after the delimiter. An empty or
// unreadable field is 0, as the import reads it. With a decimal comma the
// field is copied with a point in its place first, as from_chars wants.
inline double field(const char*& p, const char* end, char delim = ',', bool comma = false) {
    double v = 0;
    if (comma) {
        char buf[64];
        size_t n = 0;
        for (; p < end && n < sizeof buf && *p != delim && *p != '\r' && *p != '\n'; ++p)
            buf[n++] = *p == ',' ? '.' : *p;
        std::from_chars(buf, buf + n, v);
    } else {
        p = std::from_chars(p, end, v).ptr;
    }
    while (p < end && *p != delim && *p != '\n') ++p;
    if (p < end) ++p;
    return v;
}

// The ways a value is written, and the delimiter of each.
enum class Form { plain, general, exponent, comma, crlf };
char delimof(Form f) {
    return f == Form::comma ? ';' : ',';
}

// The plain side: one pass of std::from_chars over the text, each record's
// two points written at their places as it is read, the set saved as the
// program saves it (written beside, synced, renamed). The least work that
// gives the import's points.
void baseline(const QString& src, const QString& out, Form form) {
    const QByteArray text = slurp(src);
    const char *p = text.constData(), *end = p + text.size();
    p = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p))) + 1; // the names
    const char delim = delimof(form);
    const bool comma = form == Form::comma;
    const size_t n = size_t(records);
    bench::RawBuffer area{2 * n * 30};
    char blanks[8];
    std::memset(blanks, ' ', sizeof blanks);
    size_t i = 0;
    auto put = [&](size_t at, double x, double y, int16_t c, int32_t k) {
        char* r = area.data() + at * 30;
        std::memcpy(r, &x, 8);
        std::memcpy(r + 8, &y, 8);
        std::memcpy(r + 16, &c, 2);
        std::memcpy(r + 18, &k, 4);
        std::memcpy(r + 22, blanks, 8);
    };
    for (; p < end && i < n; ++i) {
        const double t = field(p, end, delim, comma), a = field(p, end, delim, comma),
                     b = field(p, end, delim, comma);
        put(i, t, a, 1, int32_t(i + 1));
        put(n + i, t, b, 2, int32_t(i + 1));
    }
    if (i != n) std::abort();
    const QByteArray head(62 * 2 + 105, '\0'), tail = "C3D4" + QByteArray(25 * 82, ' ') + "E5";
    bench::replacefile(out, {{head.constData(), size_t(head.size())},
                             {area.data(), area.size()},
                             {tail.constData(), size_t(tail.size())}});
}

// A one-pass read of the text into typed fields, held in memory: the
// names, then each field's number, with std::from_chars.
size_t plainread(const QString& src, Form form) {
    const QByteArray text = slurp(src);
    const char *p = text.constData(), *end = p + text.size();
    const char* eol = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
    const QList<QByteArray> names = QByteArray(p, int(eol - p)).split(delimof(form));
    p = eol + 1;
    const size_t width = size_t(names.size());
    std::vector<double> cells;
    cells.reserve(size_t(records) * width);
    while (p < end)
        for (size_t k = 0; k < width; ++k) cells.push_back(field(p, end, delimof(form), form == Form::comma));
    return cells.size() / width + (names.isEmpty() ? 0 : 1);
}

// A fresh state for the next import, outside the timing: dropping the
// last run's table is no part of the next one.
void freshstate() {
    core::state() = core::State{};
    core::state().lang = QStringLiteral("A");
    core::state().abortflag = QStringLiteral("N");
    extdata::state() = extdata::State{};
}

// The program's side, from the opening of the source: returns the seconds
// of the opening alone in `open`.
void program(const QString& src, const QString& folder, bench::Timing& open) {
    auto& im = extdata::state().import;
    im.sourcekind = 11;
    im.xyroot = QStringLiteral("bench");
    open = bench::timed([&] {
        extdata::isamconnect();
        extdata::dbopenconn(QString(), QFileInfo(src).fileName(), QFileInfo(src).absolutePath());
        extdata::dbopenrecset();
        extdata::dbmovelast();
        im.reccount = im.reccount0 = extdata::dbreccount();
    });
    for (int16_t c = 1; c <= 2; ++c) {
        im.fieldnums[1][size_t(c)] = 1;
        im.fieldnums[2][size_t(c)] = int16_t(c + 1);
        im.beginrec[size_t(c)] = 1;
        im.endrec[size_t(c)] = im.reccount;
    }
    im.selcurve = 2;
    im.selcount = 4;
    (void)folder;
    extdata::endselection();
    if (core::state().nbcoord != 2 * records) {
        std::fprintf(stderr, "wrote %d points\n", core::state().nbcoord);
        std::abort();
    }
}

const char* formname(Form f) {
    switch (f) {
    case Form::plain: return "plain decimals";
    case Form::general: return "%g";
    case Form::exponent: return "%.6e";
    case Form::comma: return "decimal commas";
    case Form::crlf: return "CR LF";
    }
    return "";
}

// A form by its short name on the command line.
std::optional<Form> formnamed(const char* name) {
    const std::pair<const char*, Form> names[] = {{"plain", Form::plain},
                                                  {"g", Form::general},
                                                  {"e", Form::exponent},
                                                  {"comma", Form::comma},
                                                  {"crlf", Form::crlf}};
    for (const auto& [n, f] : names)
        if (std::strcmp(n, name) == 0) return f;
    return std::nullopt;
}

void put(QByteArray& text, double v, Form form) {
    char buf[64];
    if (form == Form::general || form == Form::exponent) {
        text.append(buf, std::snprintf(buf, sizeof buf, form == Form::general ? "%g" : "%.6e", v));
        return;
    }
    // The shortest decimals that read back as the value, without an exponent.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (form == Form::comma) std::replace(buf, r.ptr, '.', ',');
    text.append(buf, r.ptr - buf);
}

QByteArray table(int n, Form form) {
    const char delim = delimof(form);
    const QByteArray eol = form == Form::crlf ? "\r\n" : "\n";
    QByteArray text = QByteArray("t") + delim + 'a' + delim + 'b' + eol;
    text.reserve(qsizetype(n) * 48);
    for (int r = 1; r <= n; ++r) {
        put(text, r, form), text += delim;
        put(text, r * 0.25, form), text += delim;
        put(text, -r * 1.5 + 0.125, form), text += eol;
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<int> sizes;
    std::vector<Form> forms;
    for (int k = 1; k < argc; ++k)
        if (std::atoi(argv[k]) > 0)
            sizes.push_back(std::atoi(argv[k]));
        else if (const auto f = formnamed(argv[k]))
            forms.push_back(*f);
        else
            return std::fprintf(stderr, "%s: a number of records or plain, g, e, comma, crlf\n", argv[k]), 2;
    if (forms.empty()) forms = {Form::plain, Form::general, Form::exponent, Form::comma, Form::crlf};
    if (sizes.empty()) sizes = {100000, 1000000};
    zelm::installmodules();
    messages::registerWindow(4, [] { return new AutoBrowser; });
    QTemporaryDir dir;
    const QString src = dir.filePath("mesures.txt");
    const QString sets = dir.filePath("sets");
    rt::messageSeam().set([](const rt::MessageRequest&) -> int16_t { return rt::btnOK; });
    rt::promptSeam().set([&](const rt::PromptRequest&) { return rt::PromptReply::answer(sets); });
    bool within = true;
    for (const int n : sizes)
        for (const Form form : forms) {
            records = n;
            {
                QFile f(src);
                if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(table(n, form)) < 0)
                    return 1;
            }
            std::vector<double> base, whole, reads, opens, basec, wholec, readsc, opensc;
            size_t rows = 0;
            const int count = bench::rounds(n < 1000000 ? 15 : 7);
            bench::inrounds(count,
                            {[&](int) {
                                 const bench::Timing b =
                                     bench::timed([&] { baseline(src, dir.filePath("plain.xy"), form); });
                                 base.push_back(b.wall), basec.push_back(b.cpu);
                             },
                             [&](int) {
                                 const bench::Timing r = bench::timed([&] { rows = plainread(src, form); });
                                 reads.push_back(r.wall), readsc.push_back(r.cpu);
                             },
                             [&](int) {
                                 QFile::remove(sets + QStringLiteral("/bench.xy"));
                                 freshstate();
                                 bench::Timing open{};
                                 const bench::Timing w = bench::timed([&] { program(src, sets, open); });
                                 whole.push_back(w.wall), opens.push_back(open.wall);
                                 wholec.push_back(w.cpu), opensc.push_back(open.cpu);
                             }});
            std::printf("%d records (%zu lines) in %s, two curves, %d rounds in turns: wall median (min, "
                        "max), cpu median (min, max) in s\n",
                        n, rows, formname(form), count);
            auto line = [](const char* what, const std::vector<double>& w, const std::vector<double>& c) {
                const auto a = bench::stats(w), b = bench::stats(c);
                std::printf("  %-32s %6.3f (%.3f, %.3f)   %6.3f (%.3f, %.3f)\n", what, a.median, a.min, a.max,
                            b.median, b.min, b.max);
                return b.median;
            };
            const double b = line("plain one-pass program, saved", base, basec);
            const double w = line("import: open + end + transfer", whole, wholec);
            const double r = line("one-pass read into typed fields", reads, readsc);
            const double o = line("import: opening alone", opens, opensc);
            const double whole_ratio = w / b, open_ratio = o / r;
            std::printf("import %s %d ratio %.2f (limit 3; cpu medians; wall %.2f)\n", formname(form), n,
                        whole_ratio, bench::stats(whole).median / bench::stats(base).median);
            std::printf("opening %s %d ratio %.2f (limit 3; cpu medians; wall %.2f)\n", formname(form), n,
                        open_ratio, bench::stats(opens).median / bench::stats(reads).median);
            std::fflush(stdout);
            within = within && whole_ratio <= 3 && open_ratio <= 3;
        }
    return within ? 0 : 1;
}
