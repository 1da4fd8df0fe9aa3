// The fractal display options, the numbered image sets of the work folder,
// the images computed here and by the companion library, and the image
// database, with the library's dialogs answered through the seam.
#define ZELM_DEMO_DIR ""
#include "tests/session.h"

#include "runtime/putinplace.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/datafile.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/series/fractal.h"
#include "zelmcurvano/series/fractaldb.h"
#include "zelmcurvano/series/state.h"
#include "zelmcurvano/services/picfiles.h"
#include "zelmcurvano/services/viewer.h"
#include "zelmcurvano/testsupport/component.h"

#include "forms/driver.h"
#include "forms/form.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/output/state.h"
#include <QImage>
#include <QPlainTextEdit>
#include <QtEndian>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

using series::MdlOpts;

// Fixture for the tests below: each starts from an emptied work folder, with the library's dialogs
// routed to lib and every request kept in asked. A test queues the boxes it expects before the
// call that shows them, then ends with noleft(), which fails on a queued box that never came as
// well as on an unplanned event.
class Fractal : public e2e::Session {
  protected:
    // Held without a closing slash: every path here is built as work + '/' + name.
    QString work;
    // The library's dialogs: each export's answer, and what it was asked.
    std::function<rt::LibDialogReply(const rt::LibDialogRequest&)> lib;
    // Filled in call order, including requests made while lib is unset. A test that counts its
    // requests over several runs has to clear it between them.
    std::vector<rt::LibDialogRequest> asked;

    // Order matters: the component is registered and the folder emptied before the seam is set, so
    // a test body starts with all three in place.
    Fractal() {
        // The numeric component, registered in this test's own settings.
        QSettings reg(pivrelaa::registryFile(), QSettings::IniFormat);
        reg.setValue(pivrelaa::registryGroup() + QStringLiteral("/class"), QLatin1String(pivrelaa::classId));
        reg.setValue(pivrelaa::registryGroup() + QStringLiteral("/library"),
                     rt::programDir() + QStringLiteral("/libpivrelaa.so"));
        reg.sync();
        // Everything under tempdir is deleted here and again in the destructor, so it must be a
        // folder that belongs to the session alone.
        work = core::state().tempdir;
        QDir(work).removeRecursively();
        QDir().mkpath(work);
        core::state().imgext = QStringLiteral(".bmc");
        core::state().sysdir = rt::programDir() + '/'; // the kernel library is beside the tests
        // The handler captures this, so it must not outlive the fixture; the destructor takes it
        // out of the seam first.
        rt::libDialogSeam().set([this](const rt::LibDialogRequest& r) {
            asked.push_back(r);
            // With no answer prepared, the request is noted as unexpected and gets its own record
            // back with result 0. The code under test carries on, and the failure surfaces in
            // noleft().
            if (!lib) {
                unexpected << QStringLiteral("library: ") + r.exportname;
                return rt::LibDialogReply{r.record, 0, {}};
            }
            return lib(r);
        });
    }
    ~Fractal() override {
        // Removed before the members go, since the installed handler reaches asked, lib and
        // unexpected through this object.
        rt::libDialogSeam().set({});
        QDir(work).removeRecursively();
    }
    // One byte is enough where only a file's presence counts. A failed ASSERT leaves this helper
    // only, and the calling test goes on.
    void touch(const QString& name, const QByteArray& bytes = "x") {
        QFile f(work + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    bool has(const QString& name) const { return QFileInfo::exists(work + QLatin1Char('/') + name); }
    // Names come sorted within each folder, with those of unpaired last, so an expected list must
    // follow the same order: "mdl0.txt" before "unpaired/mdl1.bmc". A missing unpaired folder adds
    // nothing.
    QStringList files() const {
        QStringList out = QDir(work).entryList(QDir::Files, QDir::Name);
        for (const QString& n : QDir(work + QStringLiteral("/unpaired")).entryList(QDir::Files, QDir::Name))
            out << QStringLiteral("unpaired/") + n;
        return out;
    }
    // Keeps the transcript lines that begin with "box: ", in the order they were written.
    QStringList boxesshown() const {
        QStringList out;
        for (const QString& t : transcript)
            if (t.startsWith(QStringLiteral("box: "))) out << t;
        return out;
    }
    void expectbox(int16_t n, int16_t button = rt::btnOK) { press(n, button); }
    // Checks both directions: boxes still queued, and events nobody queued. The message with
    // boxes.front() is evaluated only when the first check fails, so it is not read from an empty
    // queue. Nothing is cleared here.
    void noleft() {
        EXPECT_TRUE(boxes.empty()) << "not shown: " << boxes.front().match.toStdString();
        EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join("\n").toStdString();
    }
};

// --- options -------------------------------------------------------------------

TEST_F(Fractal, OptionsRecordFromTheStateAndStateFromTheRecord) {
    // One row is a full round trip: the state set beforehand, the record the dialog must receive,
    // the record it hands back, and the state that must follow.
    struct Case {
        const char* name;
        QString env, colmemory, picsource;
        int16_t lastmdl;
        QString compress, std8bit[2]; // choicecompress, choicestdcolours, choice8bit
        MdlOpts in;                   // what the program must put in
        MdlOpts out;                  // what the person leaves
        QString wantenv, wantsource, wantready;
    };
    // In the first row an empty environment puts 1 in the bitmap entry. The answer has 0 there and
    // 1 for the table, so the environment becomes "vb", the source "o1" and the picture is ready.
    // In the second row lastmdl is 5 but the chosen entry must be 0, because the folder holds no
    // set.
    const Case cases[] = {
        {"fresh state: bitmap display, table off, options by their defaults",
         "",
         "",
         "",
         0,
         "",
         {"", ""},
         {0, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1},
         {0, 0, 1, 1, 1, 300, 0, 0, 0, 0, 0},
         series::envInProgram,
         "o1",
         "o"},
        {"in-program with the table in memory, the options switched off",
         series::envInProgram,
         "o",
         "",
         5,
         "n",
         {"n", "o"},
         {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
         {0, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1},
         series::envBitmap,
         "n",
         ""},
        {"a computed bitmap stays the source when the table is not asked",
         series::envBitmap,
         "n",
         "o2",
         0,
         "o",
         {"o", "n"},
         {0, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1},
         {0, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1},
         series::envBitmap,
         "o2",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::State& cs = core::state();
        series::State& s = series::state();
        model::dataset().fractenv = c.env;
        s.colmemory = c.colmemory;
        cs.picsource = c.picsource;
        s.lastmdl = c.lastmdl;
        // The rows share one state, and the first leaves print and grid on and a depth of 300.
        // Without this reset the second row's expected zeros would not hold.
        s.fractprint.clear(), s.fractgrid.clear(), s.fractdepth = 0;
        cs.choicecompress = c.compress, cs.choicestdcolours = c.std8bit[0], cs.choice8bit = c.std8bit[1];
        // Defaults for a choice left empty, as in the first row, which must then show 1, 1, 1. The
        // 8-bit one is held inverted, so "n" gives 1.
        cs.optcompress = QStringLiteral("o"), cs.optstdcolors = QStringLiteral("o"), cs.opt8bit = "n";
        asked.clear();
        // Result 1 stands for an accepted dialog. The entries are 16-bit in MdlOpts and 32-bit in
        // the seam's record, hence the element by element copy.
        lib = [&](const rt::LibDialogRequest&) {
            return rt::LibDialogReply{std::vector<int32_t>(c.out.begin(), c.out.end()), 1, {}};
        };
        series::fractales();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].exportname, "rboxr");
        EXPECT_EQ(asked[0].record, std::vector<int32_t>(c.in.begin(), c.in.end()));
        EXPECT_EQ(model::dataset().fractenv, c.wantenv);
        EXPECT_EQ(cs.picsource, c.wantsource);
        EXPECT_EQ(s.picready, c.wantready);
        EXPECT_EQ(s.fractprint, c.out[2] ? "o" : "n");
        EXPECT_EQ(s.fractgrid, c.out[4] ? "o" : "n");
        EXPECT_EQ(s.fractdepth, c.out[5]);
        EXPECT_EQ(cs.choicecompress, c.out[8] ? "o" : "n");
        EXPECT_EQ(cs.choicestdcolours, c.out[9] ? "o" : "n");
        EXPECT_EQ(cs.choice8bit, c.out[10] ? "n" : "o"); // held inverted
        EXPECT_EQ(cs.modid, "environdvt");
    }
    noleft();
}

// The chosen entry follows lastmdl while it lies below the number of complete sets: here lastmdl 1
// with two sets gives 1, whereas lastmdl 5 with none gave 0 in the previous test.
TEST_F(Fractal, OptionsShowThePrintGridAndDepthInForceAndTheSetsToReuse) {
    series::State& s = series::state();
    s.fractprint = "o", s.fractgrid = "o", s.fractdepth = 400, s.lastmdl = 1;
    for (int n : {0, 1}) touch(QStringLiteral("mdl%1.bmc").arg(n)), touch(QStringLiteral("mdl%1.txt").arg(n));
    // Echoes the request, as a person who accepts without touching anything would, so the state
    // read back must equal the state sent.
    lib = [](const rt::LibDialogRequest& r) { return rt::LibDialogReply{r.record, 1, {}}; };
    series::fractales();
    ASSERT_EQ(asked.size(), 1u);
    const auto& rec = asked[0].record;
    EXPECT_EQ(rec[2], 1);
    EXPECT_EQ(rec[4], 1);
    EXPECT_EQ(rec[5], 400);
    EXPECT_EQ(rec[6], 2); // two complete sets
    EXPECT_EQ(rec[7], 1); // the last one used, below the count
    // Handed back unchanged, nothing is lost.
    EXPECT_EQ(s.fractprint, "o");
    EXPECT_EQ(s.fractgrid, "o");
    EXPECT_EQ(s.fractdepth, 400);
    noleft();
}

// The same answer is given twice: reuse on, set 1 chosen. In the empty folder it brings box 1053
// and no ready picture, though the source already reads "o3"; once the files exist it resolves to
// mdl1.
TEST_F(Fractal, ReusingASetPointsTheGraphAtItOrTellsThereIsNone) {
    series::State& s = series::state();
    core::State& c = core::state();
    MdlOpts out{1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1};
    lib = [&](const rt::LibDialogRequest&) {
        return rt::LibDialogReply{std::vector<int32_t>(out.begin(), out.end()), 1, {}};
    };
    expectbox(1053);
    series::fractales();
    EXPECT_EQ(s.picready, "");
    EXPECT_EQ(c.picsource, "o3");
    noleft();

    // A set can be reused when it has both its picture and its text, so both are created for
    // numbers 0 and 1.
    for (int n : {0, 1}) touch(QStringLiteral("mdl%1.bmc").arg(n)), touch(QStringLiteral("mdl%1.txt").arg(n));
    series::fractales();
    EXPECT_EQ(s.picready, "o");
    EXPECT_EQ(c.pgpicfile[c.curgraph], work + "/mdl1.bmc");
    EXPECT_EQ(acquisition::state().mdltxtpath, work + "/mdl1.txt");
    EXPECT_EQ(s.lastmdl, 1);
    noleft();
}

// --- image sets ------------------------------------------------------------------

TEST_F(Fractal, TidyingRepairsAndRenumbersTheSets) {
    // A row describes the folder before and after. found is what mdltidy returns: a count of sets,
    // not the highest number plus one, as the row with a listed picture shows: sets 0 and 2 give
    // 2.
    struct Case {
        const char* name;
        QStringList present;
        QString loaded; // the picture the loader holds
        QString piclist;
        int16_t found;
        QStringList after;
        QList<int16_t> messages;
    };
    // In the last row set 1 has two pictures and no text, so set 2 ought to move down to 1. The
    // name mdl1.bmc is taken, which brings box 1057; set 2 stays put and is still counted, giving
    // 2.
    const Case cases[] = {
        {"sets 0, 1 and 3: set 3 becomes 2",
         {"mdl0.bmc", "mdl0.txt", "mdl1.bmc", "mdl1.txt", "mdl3.bmc", "mdl3.txt"},
         "",
         "",
         3,
         {"mdl0.bmc", "mdl0.txt", "mdl1.bmc", "mdl1.txt", "mdl2.bmc", "mdl2.txt"},
         {}},
        {"a text without picture is deleted",
         {"mdl0.bmc", "mdl0.txt", "mdl1.txt"},
         "",
         "",
         1,
         {"mdl0.bmc", "mdl0.txt"},
         {}},
        {"a picture without text goes to unpaired",
         {"mdl0.bmc", "mdl0.txt", "mdl1.bmc"},
         "",
         "",
         1,
         {"mdl0.bmc", "mdl0.txt", "unpaired/mdl1.bmc"},
         {}},
        {"a set with both pictures counts once, under its bmc",
         {"mdl0.bmc", "mdl0.bmp", "mdl0.txt"},
         "",
         "",
         1,
         {"mdl0.bmc", "mdl0.bmp", "mdl0.txt"},
         {1096}},
        {"a BMP-only set is renamed to bmc",
         {"mdl0.bmp", "mdl0.txt"},
         "",
         "",
         1,
         {"mdl0.bmc", "mdl0.txt"},
         {}},
        {"the BMP the loader holds counts as absent",
         {"mdl0.bmc", "mdl0.bmp", "mdl0.txt"},
         "mdl0.bmp",
         "",
         1,
         {"mdl0.bmc", "mdl0.bmp", "mdl0.txt"},
         {}},
        {"a listed picture keeps its name",
         {"mdl0.bmc", "mdl0.txt", "mdl2.bmc", "mdl2.txt"},
         "",
         "mdl2.bmc",
         2,
         {"mdl0.bmc", "mdl0.txt", "mdl2.bmc", "mdl2.txt"},
         {}},
        {"a rename onto an existing name is refused, the set keeps its number",
         {"mdl0.bmc", "mdl0.txt", "mdl1.bmc", "mdl1.bmp", "mdl2.bmc", "mdl2.txt"},
         "",
         "",
         2,
         {"mdl0.bmc", "mdl0.txt", "mdl1.bmc", "mdl1.bmp", "mdl2.bmc", "mdl2.txt"},
         {1057}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(work).removeRecursively();
        QDir().mkpath(work);
        series::State& s = series::state();
        // Both fields hold full paths, and the list puts a ';' before each one. Empty entries must
        // stay empty, or the folder itself would pass for a picture.
        s.loadedpic = c.loaded.isEmpty() ? QString() : work + '/' + c.loaded;
        s.piclist = c.piclist.isEmpty() ? QString() : ';' + work + '/' + c.piclist;
        for (const QString& n : c.present) touch(n);
        for (int16_t m : c.messages) expectbox(m);
        const int16_t found = series::mdltidy();
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(files(), c.after);
        noleft();
        // noleft() reports but does not empty. Clearing here keeps a box left over from a failing
        // row from answering in the next one.
        boxes.clear();
        transcript.clear();
    }
}

// A renumbering whose move fails says so and leaves the set where it was.
TEST_F(Fractal, TidyingReportsAFailedMove) {
    for (const char* n : {"mdl0.bmc", "mdl0.txt", "mdl2.bmc", "mdl2.txt"}) touch(n);
    // The hook is given the name of a step and returns an error number, 0 letting the step
    // proceed. Only "move" fails. The QByteArray makes the test compare text and not two pointers.
    rt::putFaultHook() = [](const char* at) { return QByteArray(at) == "move" ? EIO : 0; };
    expectbox(1157);
    const int16_t found = series::mdltidy();
    // The hook is global to the process, so it is withdrawn straight after the call and no later
    // file operation meets the fault.
    rt::putFaultHook() = nullptr;
    // Set 2 is intact on disk but not counted after its failed move, unlike a set whose rename is
    // refused because the name exists.
    EXPECT_EQ(found, 1);
    EXPECT_EQ(files(), QStringList({"mdl0.bmc", "mdl0.txt", "mdl2.bmc", "mdl2.txt"}));
    noleft();
}

// The notice about a set with two pictures is queued once for two runs, so a second showing would
// have no answer waiting. With an empty extension no set can be named: box 58 appears and the
// result is 0.
TEST_F(Fractal, TidyingTellsOfBothPicturesOnceARunAndRefusesAnEmptyExtension) {
    touch("mdl0.bmc"), touch("mdl0.bmp"), touch("mdl0.txt");
    expectbox(1096);
    EXPECT_EQ(series::mdltidy(), 1);
    EXPECT_EQ(series::mdltidy(), 1); // no second notice
    core::state().imgext.clear();
    expectbox(58);
    EXPECT_EQ(series::mdltidy(), 0);
    noleft();
}

// A debug session of a level above the last opens that level's fractal
// debug log, appended to, and writes its opening line when the build's
// debug switch is on; the level 0 the image asks for opens nothing.
TEST_F(Fractal, DebugSessionOpensTheLogOfItsLevel) {
    series::state().debuglevel = 0;
    series::debugsession(0);
    EXPECT_FALSE(QFileInfo::exists(core::worktempdir() + QStringLiteral("/dbgmdl0.doc")));
    core::state().debugswitch = true;
    for (int run = 0; run < 2; ++run) {
        // A log opens only for a level above the last one, and a session leaves its own level
        // there. Without the reset the second request for level 2 would open nothing.
        series::state().debuglevel = 0;
        series::debugsession(2);
        // Closed inside the loop, so that the second run opens the log anew and the read below
        // finds both opening lines.
        core::closefile(0);
    }
    core::state().debugswitch = false;
    QFile log(core::worktempdir() + QStringLiteral("/dbgmdl2.doc"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(log.readAll());
    // Two opening lines after two sessions prove that the second one appended and did not start
    // the file again.
    EXPECT_EQ(text.count(QStringLiteral("session de debuggage ouverte le ") +
                         QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" : ")),
              2)
        << text.toStdString();
    EXPECT_EQ(series::state().debuglevel, 2);
}

// Numbering relies on what tidying found, so mdltidy() runs before mdlnumber() in the first two
// steps. The number taken is read from nextmdl, and the picture path lands in the entry of the
// current graph.
TEST_F(Fractal, NumberingANewImage) {
    core::State& c = core::state();
    series::State& s = series::state();
    c.modid = "progsuit5";
    c.curgraph = 3;
    // An empty folder: the first image takes number 0.
    int16_t n = -1;
    s.nextmdl = 0;
    series::mdltidy();
    series::mdlnumber(n);
    EXPECT_EQ(s.nextmdl, 0);
    EXPECT_EQ(c.pgpicfile[3], work + "/mdl0.bmc");
    EXPECT_EQ(acquisition::state().mdltxtpath, work + "/mdl0.txt");
    // With sets 0 and 1, the next goes to graph 4 (graph 3 has its picture).
    for (int k : {0, 1}) touch(QStringLiteral("mdl%1.bmc").arg(k)), touch(QStringLiteral("mdl%1.txt").arg(k));
    series::mdltidy();
    series::mdlnumber(n);
    EXPECT_EQ(s.nextmdl, 2);
    EXPECT_EQ(c.pgpicfile[4], work + "/mdl2.bmc");
    // The list holds the pictures given to graphs, not all those in the folder: mdl0 from the
    // first call and mdl2 from the second, while mdl1 is absent.
    EXPECT_EQ(s.piclist, ";" + work + "/mdl0.bmc;" + work + "/mdl2.bmc");
    EXPECT_EQ(s.lastmdl, -1);
    // Above 100: told, and used.
    s.mdlmax = 100;
    // No tidying comes in between: mdlmax, set by hand, gives 100 + 1 = 101. A call to mdltidy()
    // would close the gap first, as it does for set 3 in the renumbering test.
    touch("mdl100.bmc"), touch("mdl100.txt");
    c.curgraph = 5;
    expectbox(1054);
    series::mdlnumber(n);
    EXPECT_EQ(s.nextmdl, 101);
    EXPECT_EQ(c.pgpicfile[5], work + "/mdl101.bmc");
    // Graph 16 with its picture: refused with a message, the run abandoned.
    c.curgraph = 16;
    c.pgpicfile[16] = "x";
    // Two boxes are due here, in this order: the numbered one for exceeding 100, then one
    // recognised by the word "picture" in its text.
    expectbox(1054);
    boxes.push_back({QStringLiteral("picture"), rt::btnOK});
    series::mdlnumber(n);
    // The abort flag uses a capital "O", while most flags checked here use a small "o". The
    // comparison is by exact text, so the two are not interchangeable.
    EXPECT_EQ(c.abortflag, "O");
    noleft();
}

// --- images ----------------------------------------------------------------

// The escape-time loop as the numeric component counts: the step at which
// |z|^2 first passed 4, the depth when it never did.
int reached(int depth, double cx, double cy, double x, double y) {
    // For c = 1 and z = 0 the values run 0, 1, 2, 5. The square 4 at step 3 is not above 4, 25 at
    // step 4 is, and the result is 4. A point that first passes the bound at step depth itself
    // also returns depth, so it counts as bounded.
    for (int i = 1; i <= depth; ++i) {
        const double x2 = x * x, y2 = y * y;
        if (x2 + y2 > 4) return i;
        // The new real part waits in u because the next line still needs the old x.
        const double u = x2 - y2 + cx;
        y = 2 * x * y + cy;
        x = u;
    }
    return depth;
}

// A plain grid over the ordered bounds: column i, row j; a span wholly
// below zero is walked from its top.
double at(int k, double lo, double hi, int size) {
    // For -0.9 to -0.2 over 48 steps, k = 0 gives -0.2 and k = 48 gives -0.9. An upper bound of
    // exactly 0 still counts from the lower edge.
    return hi >= 0 ? lo + k * (hi - lo) / size : hi - k * (hi - lo) / size;
}

// A pixel in the first colour says nothing about the set, so comparisons skip it. The second marks
// the points of a Julia image that escaped.
constexpr int32_t axisgreen = 0x00FF00, juliaout = 0xAAAAAA;

// Adds a small 64 by 48 screen, computation by the program itself and the comparison with the
// plain loop. Tests that need the library's bitmap or a larger screen change these settings
// themselves.
class Images : public Fractal {
  protected:
    Images() {
        core::State& c = core::state();
        c.scrwidth = 64, c.scrheight = 48;
        model::dataset().fractenv = series::envInProgram;
    }
    // The set dialog answering with a region, a set type and a depth.
    void setdialog(int16_t result, std::array<double, 8> opts, int16_t depth) {
        // Captured by value, because opts and depth are parameters that are gone by the time the
        // dialog is asked for. The reals are the set type, x1, x2, y1, y2 and the reference point;
        // the single record entry is the depth.
        lib = [=](const rt::LibDialogRequest& r) {
            if (r.exportname != "fboxf") return rt::LibDialogReply{{}, 0, {}};
            return rt::LibDialogReply{{depth}, result, std::vector<double>(opts.begin(), opts.end())};
        };
    }
    // Points where the image and the plain loop differ on reaching the depth.
    int mismatches(bool julia, double x0, double x1, double y0, double y1, double cx, double cy, int depth,
                   int* bounded = nullptr) {
        // Reads the image of the graph current at the time of the call, so call it before curgraph
        // changes. Both edges are included: a 64 by 48 screen gives 65 * 49 = 3185 points.
        const int w = core::state().scrwidth, h = core::state().scrheight, g = core::state().curgraph;
        int bad = 0, in = 0;
        for (int i = 0; i <= w; ++i)
            for (int j = 0; j <= h; ++j) {
                // Mandelbrot takes the point as c and starts z at zero; Julia keeps c fixed and
                // starts z at the point. That is why the arguments to reached() change places.
                const double x = at(i, x0, x1, w), y = at(j, y0, y1, h);
                const bool want =
                    julia ? reached(depth, cx, cy, x, y) == depth : reached(depth, x, y, 0, 0) == depth;
                // fractcolours takes the row before the column, the reverse of the loop order.
                const int32_t colour = series::fractcolours(int16_t(g), int16_t(j), int16_t(i));
                if (colour == axisgreen) continue;
                // The two kinds are read differently: in a Mandelbrot image only black is bounded,
                // in a Julia image everything but the outside grey is.
                const bool got = julia ? colour != juliaout : colour == 0;
                bad += got != want;
                in += got;
            }
        if (bounded) *bounded = in;
        return bad;
    }
};

TEST_F(Images, InProgramMandelbrotAndJuliaMatchAPlainLoop) {
    series::State& s = series::state();
    s.fractdepth = 100;
    // Reversed bounds are ordered; the caller gets the dialog's own values.
    setdialog(1, {0, 0.5, -2, 1.25, -1.25, 0, 0, 0}, 100);
    // Starting values that no dialog answer contains, so the checks below prove that the bounds
    // were really written back.
    double x1 = 9, x2 = 9, y1 = 9, y2 = 9;
    expectbox(1050);
    series::progsuit5(x1, x2, y1, y2, 0);
    EXPECT_EQ(x1, 0.5);
    EXPECT_EQ(x2, -2);
    EXPECT_EQ(s.fractkind, "mandel");
    // The stored image bounds are sorted, -2 up to 0.5, while x1 and x2 keep the order in which
    // the dialog gave them.
    EXPECT_EQ(s.imgxmin, -2);
    EXPECT_EQ(s.imgymax, 1.25);
    int in = 0;
    EXPECT_EQ(mismatches(false, -2, 0.5, -1.25, 1.25, 0, 0, 100, &in), 0);
    // Guards against a match over a region with almost nothing in it. The set fills about 24% of
    // this rectangle, some 770 of 3185 points, so 200 is a loose floor.
    EXPECT_GT(in, 200);
    EXPECT_EQ(s.picready, "o");
    EXPECT_TRUE(acquisition::fractalheld());
    EXPECT_EQ(s.colmemory, "o");
    EXPECT_EQ(core::state().picsource, "o1");
    EXPECT_EQ(s.pgmemimage[core::state().curgraph], "o");
    EXPECT_EQ(core::state().modid, "progsuit5");
    noleft();

    // A Julia image of c = -0.8 + 0.156i.
    setdialog(1, {1, -1.6, 1.6, -1, 1, -0.8, 0.156, 0}, 150);
    expectbox(1050);
    series::progsuit5(x1, x2, y1, y2, 0);
    EXPECT_EQ(s.fractkind, "julia");
    EXPECT_EQ(mismatches(true, -1.6, 1.6, -1, 1, -0.8, 0.156, 150, &in), 0);
    EXPECT_GT(in, 50);
    noleft();

    // A rectangle below y = 0 is scanned from its top edge.
    setdialog(1, {0, -1, -0.5, -0.9, -0.2, 0, 0, 0}, 80);
    expectbox(1050);
    series::progsuit5(x1, x2, y1, y2, 0);
    EXPECT_EQ(mismatches(false, -1, -0.5, -0.9, -0.2, 0, 0, 80), 0);
    // Column 0 lies on the upper edge because the whole span is negative, the same rule that at()
    // applies.
    EXPECT_EQ(series::fractcoord(0, -0.9, -0.2, 48), -0.2);
    noleft();
}

TEST_F(Images, TheSetsAreaAtFullSize) {
    core::State& c = core::state();
    // The area is estimated by counting points, so a fine grid is needed: 1025 * 769 = 788225
    // points, of which about 190000 should be bounded.
    c.scrwidth = 1024, c.scrheight = 768;
    series::state().fractdepth = 500;
    // 500 does not fit the dialog's byte: 255 is proposed and handed back.
    setdialog(1, {0, -2, 0.5, -1.25, 1.25, 0, 0, 0}, 255);
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    expectbox(1050);
    series::progsuit5(x1, x2, y1, y2, 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].record[2], 255);
    // Getting back the proposed 255 means the depth was left alone, so the 500 in force must
    // survive and be the depth of the image.
    EXPECT_EQ(series::state().fractdepth, 500);
    int in = 0;
    EXPECT_EQ(mismatches(false, -2, 0.5, -1.25, 1.25, 0, 0, 500, &in), 0);
    // The region is 2.5 by 2.5, hence 6.25, times the share of bounded points. The target is the
    // known approximate area of the Mandelbrot set, and the tolerance is 1% of it.
    const double area = 6.25 * in / (1025.0 * 769.0);
    EXPECT_NEAR(area, 1.5066, 0.015066) << area;
    noleft();
}

// Walks through the dialog's results, 0 cancel, 1 accept and 2 predefined square, then the palette
// codes, then mode 1. The steps share one state, so their order matters.
TEST_F(Images, DialogResultsAndOptions) {
    series::State& s = series::state();
    core::State& c = core::state();
    // Cancel: nothing computed, the plotting module's identifier, no abort.
    setdialog(0, {}, 0);
    double x1 = 1, x2 = 2, y1 = 3, y2 = 4;
    series::progsuit5(x1, x2, y1, y2, 0);
    EXPECT_EQ(c.modid, "trelvan");
    EXPECT_NE(c.abortflag, "O");
    // A cancelled dialog must leave the caller's bounds untouched.
    EXPECT_EQ(x1, 1);
    EXPECT_FALSE(series::hasimage(0));
    // Result 2: the predefined square, whatever the dialog's fields say.
    setdialog(2, {0, 5, 6, 7, 8, 0, 0, 0}, 0);
    expectbox(1050);
    series::progsuit5(x1, x2, y1, y2, 0);
    // The extra parentheses keep the macro from splitting the array expressions at their commas.
    EXPECT_EQ((std::array<double, 4>{x1, x2, y1, y2}), (std::array<double, 4>{-1.75, 1.75, -1.75, 1.75}));
    // Depth 300 with 8-bit bitmaps: full colour, palette 1.
    c.choice8bit = "n";
    c.choicestdcolours = "o";
    // The code depends on two choices: with 8-bit bitmaps it is 0 for standard colours and 2
    // otherwise. Once choice8bit reads "o", as after the deep image below, it is 1.
    EXPECT_EQ(series::colourcode(), 0);
    c.choicestdcolours = "n";
    EXPECT_EQ(series::colourcode(), 2);
    s.fractdepth = 300;
    setdialog(1, {0, -2, 0.5, -1.25, 1.25, 0, 0, 0}, 255);
    expectbox(1050);
    series::progsuit5(x1, x2, y1, y2, 0);
    EXPECT_EQ(s.fractdepth, 300);
    EXPECT_EQ(c.choice8bit, "o");
    EXPECT_EQ(series::colourcode(), 1);
    noleft();
    // Mode 1 asks nothing: a Mandelbrot zoom without a reference point.
    asked.clear();
    // Without a dialog the kind of image comes from the reference point, and zero in both parts
    // gives Mandelbrot. The bounds then come from the caller's four variables.
    s.refx = s.refy = 0;
    expectbox(1050);
    x1 = -1, x2 = 0, y1 = 0, y2 = 1;
    series::progsuit5(x1, x2, y1, y2, 1);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(s.fractkind, "mandel");
    noleft();
}

TEST_F(Images, BitmapWithoutTheKernelComputesNothing) {
    model::dataset().fractenv = series::envBitmap;
    // A folder that was not created, so the kernel file cannot be found in it.
    core::state().sysdir = work + "/nokernel/";
    boxes.push_back({QStringLiteral("libfractalkernel.so was not found"), rt::btnOK});
    double x1 = -1.75, x2 = 1.75, y1 = -1.75, y2 = 1.75;
    series::progsuit5(x1, x2, y1, y2, 0);
    EXPECT_EQ(core::state().abortflag, "O");
    // The check for the kernel comes before the set dialog: nobody is asked for a region that
    // could not be computed.
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(boxesshown().join("").contains("libfractalkernel.so"));
    noleft();
}

TEST_F(Images, BitmapFailureAndStop) {
    model::dataset().fractenv = series::envBitmap;
    // Both results end an ordinary run with the abort flag set and no picture. They part when a
    // plot is ending: 0 still aborts, 12 lets the plot go on.
    for (int16_t status : {0, 12}) {
        SCOPED_TRACE(status);
        core::state().abortflag.clear();
        series::state().picready.clear();
        lib = [&](const rt::LibDialogRequest& r) {
            if (r.exportname == "fboxf")
                return rt::LibDialogReply{{0}, 1, {0, -2, 0.5, -1.25, 1.25, 0, 0, 0}};
            return rt::LibDialogReply{{}, status, {}};
        };
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        series::progsuit5(x1, x2, y1, y2, 0);
        EXPECT_EQ(core::state().modid, "trelvan");
        EXPECT_EQ(core::state().abortflag, "O");
        EXPECT_EQ(series::state().picready, "");
        EXPECT_FALSE(acquisition::fractalheld());
        // The end of a plot that asked for the image goes on after a failure.
        core::state().abortflag.clear();
        series::state().plotending = "o";
        series::progsuit5(x1, x2, y1, y2, 0);
        EXPECT_EQ(core::state().abortflag, status == 0 ? "O" : "");
        // Cleared so that the next status starts with an ordinary run again.
        series::state().plotending.clear();
    }
    noleft();
}

// Reads a picture the library saved, converting a bmc to a bitmap first.
QImage readpicture(const QString& path) {
    QFile f(path);
    // A null image stands for any failure to read, and callers have to test for it.
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    // A Windows bitmap begins with the letters BM. Such a file is decoded directly and anything
    // else goes through the library's conversion.
    if (bytes.startsWith("BM")) return QImage::fromData(bytes, "BMP");
    // The library names its files by their Windows form.
    const QString winpath = QStringLiteral("c:\\temp\\309\\") + QFileInfo(path).fileName();
    // A code string: its length, then one character code each.
    std::vector<int16_t> codes{int16_t(winpath.size())};
    // For mdl2.bmc the path has 20 characters, so the codes start 20, 99, 58, 92: the length, then
    // 'c', ':' and the backslash.
    for (QChar ch : winpath) codes.push_back(int16_t(ch.unicode()));
    const int16_t r = core::dorvik().convert_to_bmp(codes.data(), 0, 0);
    // The converted picture is read from beside the source: the four characters of the extension
    // are dropped and ".bmp" is put in their place.
    QImage img(path.left(path.size() - 4) + ".bmp");
    if (img.isNull())
        ADD_FAILURE() << "convert_to_bmp " << r << " head " << bytes.left(8).toHex().toStdString();
    return img;
}

// Computes one region twice, by the program on graph 0 and by the library on graph 1, and compares
// which pixels are bounded. In between it follows the new picture into the plotting wizard and the
// plot options.
TEST_F(Images, BitmapByTheLibraryMatchesTheInProgramImage) {
    core::State& c = core::state();
    series::State& s = series::state();
    s.fractdepth = 100;
    // Two complete sets already present, so the library's picture must take number 2.
    for (int k : {0, 1}) touch(QStringLiteral("mdl%1.bmc").arg(k)), touch(QStringLiteral("mdl%1.txt").arg(k));
    const std::array<double, 8> region{0, -2, 0.5, -1.25, 1.25, 0, 0, 0};
    setdialog(1, region, 100);
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    expectbox(1050);
    series::progsuit5(x1, x2, y1, y2, 0);
    noleft();

    model::dataset().fractenv = series::envBitmap;
    // The second image goes to another graph so that the first stays in memory for the pixel
    // comparison, which reads graph 0.
    c.curgraph = 1;
    c.choice8bit = "o"; // full colour, so the pixels carry the colour rule itself
    lib = [&](const rt::LibDialogRequest& r) {
        if (r.exportname == "fboxf")
            return rt::LibDialogReply{{100}, 1, std::vector<double>(region.begin(), region.end())};
        // The integers arrive as width, height, depth, image number, Julia, then the six output
        // settings, and the reals as the bounds and the reference point. The image number alone is
        // passed on uncast, being 32-bit.
        const auto& n = r.record;
        const auto& d = r.reals;
        const int16_t st =
            core::dorvik().memobmp(int16_t(n[0]), int16_t(n[1]), int16_t(n[2]), r.lang, n[3], int16_t(n[4]),
                                   d[0], d[1], d[2], d[3], d[4], d[5], int16_t(n[5]), int16_t(n[6]),
                                   int16_t(n[7]), int16_t(n[8]), int16_t(n[9]), int16_t(n[10]));
        return rt::LibDialogReply{{}, st, {}};
    };
    boxes.push_back({QStringLiteral("successfully achieved"), rt::btnOK}); // the library's own notice
    series::progsuit5(x1, x2, y1, y2, 0);
    EXPECT_NE(c.abortflag, "O");
    EXPECT_EQ(s.nextmdl, 2);
    EXPECT_TRUE(has("mdl2.bmc"));
    EXPECT_TRUE(has("mdl2.txt"));
    EXPECT_EQ(s.picready, "o");
    EXPECT_EQ(c.picsource, "o2");
    // The plotting wizard offers the picture as the set held in memory.
    EXPECT_TRUE(acquisition::fractalheld());
    EXPECT_EQ(c.pgpicfile[1], work + "/mdl2.bmc");
    EXPECT_EQ(acquisition::state().mdltxtpath, work + "/mdl2.txt");
    // The plot options take it as the graph's background picture, converted
    // to a bitmap the painting reads.
    c.usemodelpic = "O";
    services::loadmdl0();
    const output::State& o = output::state();
    EXPECT_EQ(o.optbackpic, "O");
    EXPECT_TRUE(o.backpicfile.startsWith(work + "/mdl2.bmp")) << o.backpicfile.toStdString();
    EXPECT_EQ(o.imgfile, o.backpicfile);
    const QImage img = readpicture(work + "/mdl2.bmc");
    ASSERT_FALSE(img.isNull());
    ASSERT_GE(img.width(), 64);
    ASSERT_GE(img.height(), 48);
    if (!shots.isEmpty()) img.save(shots + "/fractal_bitmap.png");
    // Bounded pixels are black in both; the kernel's single precision moves
    // a few at the border of the set.
    int differ = 0, total = 0;
    // Stops short of 64 and 48, unlike mismatches(): the sizes checked above promise only pixels 0
    // to 63 and 0 to 47, while the image in memory has one more each way.
    for (int i = 0; i < 64; ++i)
        for (int j = 0; j < 48; ++j) {
            const int32_t mine = series::fractcolours(0, int16_t(j), int16_t(i));
            if (mine == axisgreen) continue;
            const QRgb p = img.pixel(i, j);
            // The library's green lines may fall on other pixels than the program's, so green in
            // either picture leaves the pixel out. The mask drops the alpha byte.
            if ((p & 0xFFFFFF) == 0x00FF00) continue;
            ++total;
            differ += (mine == 0) != ((p & 0xFFFFFF) == 0);
        }
    RecordProperty("border_pixels_differing", differ);
    RecordProperty("pixels_compared", total);
    // Allows under 2%: of at most 3072 pixels, total / 50 is 61, so up to 60 may differ. If
    // nothing could be compared, 0 < 0 fails the test.
    EXPECT_LT(differ, total / 50) << differ << " of " << total;
    noleft();
}

// --- database ----------------------------------------------------------------

// A record packed by hand from the 78-byte layout.
QByteArray record(const char* name, int16_t number, int16_t depth, std::array<double, 6> d, int16_t colcount,
                  int32_t colsep) {
    // 20 bytes of name, two 16-bit integers, six doubles, a 16-bit and a 32-bit integer: 20 + 4 +
    // 48 + 2 + 4 = 78, with no padding between fields.
    QByteArray b(78, '\0');
    QByteArray n = QByteArray(name).left(20);
    while (n.size() < 20) n += ' ';
    std::memcpy(b.data(), n.constData(), 20);
    qToLittleEndian<int16_t>(number, b.data() + 20);
    qToLittleEndian<int16_t>(depth, b.data() + 22);
    // The doubles take bytes 24 to 71, in the order x1, x2, y1, y2 and the reference point.
    for (int k = 0; k < 6; ++k) qToLittleEndian<double>(d[k], b.data() + 24 + 8 * k);
    qToLittleEndian<int16_t>(colcount, b.data() + 72);
    qToLittleEndian<int32_t>(colsep, b.data() + 74);
    return b;
}

// A file that cannot be opened reads as empty, which then fails the caller's comparison.
QByteArray readall(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(Fractal, DatabaseRecordsAreWrittenByteForByte) {
    const QString db = work + "/dbmdl.bin";
    // The name field is exactly 20 bytes: a longer name is cut, here after the "t" of "twenty",
    // and a shorter one is filled with blanks.
    series::dbmdladd("a name longer than twenty characters", 250, -2, 0.5, -1.25, 1.25, 0, 0, 0, 0);
    series::dbmdladd("julia", 120, -1.6, 1.6, -1, 1, -0.8, 0.156, 200, 1000);
    EXPECT_EQ(readall(db), record("a name longer than t", 1, 250, {-2, 0.5, -1.25, 1.25, 0, 0}, 0, 0) +
                               record("julia", 2, 120, {-1.6, 1.6, -1, 1, -0.8, 0.156}, 200, 1000));
    // A damaged tail: the next record goes after the last whole one, numbered by its place.
    QFile f(db);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("xyz");
    // Closed explicitly so that the stray bytes are on disk before dbmdladd() looks at the file.
    f.close();
    series::dbmdladd("third", 10, 0, 1, 0, 1, 0, 0, 0, 0);
    const QByteArray all = readall(db);
    // The file held 2 * 78 + 3 = 159 bytes. The new record starts at 156, over the three stray
    // bytes, and brings it to 234.
    EXPECT_EQ(all.size(), 3 * 78);
    EXPECT_EQ(all.mid(156), record("third", 3, 10, {0, 1, 0, 1, 0, 0}, 0, 0));
    noleft();
}

// Fixture for the record listing. The decimal separator is fixed to a point so that the listed
// numbers can be compared as text whatever the locale, and it is given back in the destructor.
class Database : public Fractal {
  protected:
    QString listing;
    Database() {
        rt::setDecimalSepForTests('.');
        services::registerViewer();
    }
    ~Database() override { rt::setDecimalSepForTests(QChar()); }
    // Replaces the whole database file, so a test can call it again to start over.
    void write(const QByteArray& bytes) {
        QFile f(work + "/dbmdl.bin");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Shows the listing, reads it, and picks a record (0: none).
    void choose(forms::WindowDriver& drive, int16_t pick) {
        // The steps run when the window opens, after choose() has returned, so pick is copied. The
        // record number must be set before the click that ends the listing.
        drive.on("Feuille5")
            .run([this, pick](forms::Form& w) {
                listing = static_cast<services::ViewerWindow&>(w).Texte1->toPlainText().remove('\r');
                keepshot(w, "dbmdl_listing.png");
                output::state().dbmdlline = pick;
            })
            .click("commande1");
    }
};

TEST_F(Database, ListingAndRelaunchOfAMandelbrotRecord) {
    write(record("first", 1, 120, {-2, 0.5, -1.25, 1.25, 0, 0}, 0, 0) +
          record("second", 2, 80, {-1.5, 1.5, -1, 1, -0.8, 0.156}, 200, 1000));
    std::vector<rt::LibDialogRequest> sets;
    lib = [&](const rt::LibDialogRequest& r) {
        sets.push_back(r);
        // Cancelling suffices here, since the test is about what the dialog is offered.
        return rt::LibDialogReply{{}, 0, {}}; // cancelled: nothing computed
    };
    {
        // The driver has to exist before dispatch() opens the viewer and remain until it returns,
        // hence the block around both.
        forms::WindowDriver drive;
        choose(drive, 1);
        mainwin::dispatch("dbmdl");
    }
    const QStringList lines = listing.split('\n');
    // One heading line and one line for each of the two records, without a trailing line break.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "numero record          abscisse x          ordonnée x          abscisse y          "
                        "ordonnée y          abscisse référence          ordonnée référence          nombre "
                        "itérations          paramêtre couleur 1          paramêtre couleur 2");
    EXPECT_EQ(lines[1], "1 ** -2 ** 0.5 ** -1.25 ** 1.25 ** 0 ** 0 ** 120 ** 0 ** 0 ** first               ");
    EXPECT_EQ(lines[2],
              "2 ** -1.5 ** 1.5 ** -1 ** 1 ** -0.8 ** 0.156 ** 80 ** 200 ** 1000 ** second              ");
    // The set dialog opens on Mandelbrot with the record's bounds.
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].exportname, "fboxf");
    EXPECT_EQ(sets[0].record[0], 1); // Mandelbrot preselected
    EXPECT_EQ(sets[0].record[1], 0);
    // The request puts the reference point first and the bounds after it, as in fboxf's
    // parameters, whereas the answer starts with the set type and the bounds.
    EXPECT_EQ(sets[0].reals, (std::vector<double>{0, 0, -2, 0.5, -1.25, 1.25}));
    // The depth is taken from the record before the dialog opens, so it stays at 120 even though
    // the dialog was cancelled.
    EXPECT_EQ(series::state().fractdepth, 120);
    EXPECT_EQ(series::state().dbrelaunch, "");
    noleft();
}

TEST_F(Database, AnotherPaletteIsOfferedAndAJuliaRecordOpensOnJulia) {
    write(record("j", 1, 90, {-1.5, 1.5, -1, 1, -0.8, 0.156}, 200, 1000));
    std::vector<rt::LibDialogRequest> sets;
    lib = [&](const rt::LibDialogRequest& r) {
        sets.push_back(r);
        return rt::LibDialogReply{{90}, 1, {1, -1.5, 1.5, -1, 1, -0.8, 0.156, 0}};
    };
    model::dataset().fractenv = series::envInProgram;
    core::state().scrwidth = 32, core::state().scrheight = 24;
    core::state().choice8bit = "o"; // full colour now; the record has a palette
    // Box 1158 offers to change palette, because the record carries colour settings while full
    // colour is in force. Yes is answered, and 1050 follows once the image is computed.
    press(1158, rt::btnYes);
    expectbox(1050);
    {
        forms::WindowDriver drive;
        choose(drive, 1);
        mainwin::dispatch("dbmdl");
    }
    ASSERT_EQ(sets.size(), 1u);
    // The record's reference point is not zero, which is what selects Julia; the first record of
    // the previous test, with 0 and 0, opened on Mandelbrot.
    EXPECT_EQ(sets[0].record[1], 1); // Julia preselected
    EXPECT_EQ(series::state().fractkind, "julia");
    noleft();
}

TEST_F(Database, EmptyAndDamagedFiles) {
    {
        // Empty: told, no viewer.
        write("");
        expectbox(1148);
        mainwin::dispatch("dbmdl");
        noleft();
    }
    // An odd length and a wrong number field: whole records listed, warned.
    write(record("one", 1, 10, {0, 1, 0, 1, 0, 0}, 0, 0) + record("two", 7, 10, {0, 1, 0, 1, 0, 0}, 0, 0) +
          QByteArray(40, 'z'));
    // The file has 196 bytes: two whole records and 40 left over. The second record says 7 where
    // its place says 2, which is the mismatch this box reports.
    boxes.push_back({"numero record incohérent", rt::btnOK});
    {
        forms::WindowDriver drive;
        // Picks no record, and lib is unset, so a set dialog opened by mistake would be caught by
        // noleft().
        choose(drive, 0);
        mainwin::dispatch("dbmdl");
    }
    EXPECT_EQ(listing.split('\n').size(), 3);
    EXPECT_EQ(output::state().dbmdlcount, 2);
    noleft();
}

} // namespace
