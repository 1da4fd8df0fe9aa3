/*
 * Works out which picture file belongs to a graph and records it in the shared core, services and
 * output states, where later steps read it. Loading goes from the model image or the file dialog,
 * through the name in picfilename, to a check, a size and a source rectangle. The other routines
 * use the same states to fetch a graph's device context, copy its stored picture texts and name
 * the layout for the current ranges. Nearly all results are left in state fields rather than
 * returned, so the order of calls matters.
 */
#include "zelmcurvano/services/picfiles.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/settings.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/toolbar.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/services/state.h"

#include "forms/form.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QWidget>

namespace services {

using namespace core;

namespace {

// Keeps a graph number usable as an index into the per-graph arrays: -1 becomes 0 and 17 becomes
// 16.
int16_t graphslot(int16_t g) {
    return static_cast<int16_t>(std::clamp<int>(g, 0, 16));
}

// The prepared file becomes the graph's background picture: the layouts
// paint it behind the axes, sized from the file itself.
void backpicture() {
    core::State& s = core::state();
    State& win = state();
    output::State& o = output::state();
    // A picture is read only from a plain file: a pipe would hold the program.
    try {
        // A refused file shows the error and empties the name, which the steps below take as no
        // picture.
        rt::checkRegular(win.picfilename);
    } catch (const rt::Error& e) {
        showmsg(0, e.description(), 48, core::msg(11));
        win.picfilename.clear();
    }
    // Reads the dimensions without decoding the whole image. An unreadable or empty name gives an
    // invalid size, and picsize then keeps its previous value.
    const QSize size = QImageReader(win.picfilename).size();
    if (size.isValid()) s.picsize = {int16_t(size.width()), int16_t(size.height())};
    imgrect();
    // Leaving here keeps the earlier background file and its option untouched when there is no new
    // picture.
    if (win.picfilename.isEmpty()) return;
    o.backpicfile = o.imgfile = win.picfilename;
    o.optbackpic = QStringLiteral("O");
}

void nomodelimage() {
    showmsg(0, core::msg(1053), 48, core::msg(11));
}

// Disables a control of the plot options window (form 7) when it has one.
void disableoption(const char* name) {
    if (forms::Form* w = messages::existingWindow(7))
        if (auto* c = w->find<QWidget>(QString::fromUtf8(name))) c->setEnabled(false);
}

} // namespace

// Takes one of two routes: the model image, converted on each call, or a file picked in the
// dialog, asked for only until one is chosen. Both end in backpicture, which reads picfilename, so
// that name must be set first.
void loadmdl0() {
    core::State& s = core::state();
    State& win = state();
    const int16_t g = graphslot(s.curgraph);
    win.picmarker = QStringLiteral("O");
    win.mdl0tempflag.clear();
    if (s.pghdc[g] == 0 && s.scrshadowmode == 0) {
        // screencaps takes references, so it gets local copies; mode 1 stores the missing device
        // context in pghdc.
        int16_t one = 1, gg = g;
        screencaps(one, gg);
    }
    if (s.usemodelpic == QLatin1String("O")) {
        if (!s.pgpicfile[g].isEmpty()) {
            win.testedname = s.pgpicfile[g];
        } else {
            win.testedname = s.tempdir + QStringLiteral("/mdl0.bmc");
            s.pgpicfile[g] = win.testedname;
            if (!QFileInfo::exists(win.testedname)) nomodelimage();
        }
        // Swaps the last letter of the name: mdl0.bmc gives mdl0.bmp, and the second candidate is
        // mdl0.bmpr.
        const QString bmp = win.testedname.left(win.testedname.size() - 1) + QStringLiteral("p");
        const QString bmpr = bmp + QStringLiteral("r");
        // The converter reads the name from wrbuf, so the buffer must be filled before the call.
        strtobuf(win.testedname);
        int16_t answer = 0;
        try {
            answer = core::dorvik().convert_to_bmp(s.wrbuf.data(), 0, 0);
        } catch (const rt::Error&) { answer = 0; }
        if (answer == 1) {
            // When both results exist, the name ending in bmpr wins over the one ending in bmp.
            win.testedname = QFileInfo::exists(bmpr) ? bmpr : bmp;
            win.mdl0tempflag = QStringLiteral("o");
        } else if (answer == 99) {
            win.mdl0tempflag = QStringLiteral("n");
        }
        win.picfilename = win.testedname;
        backpicture();
        return;
    }
    // A file already chosen is kept, so the dialog does not open again while picchosen is 1.
    if (win.picchosen == 1) return;
    s.rdbuf.fill(0);
    win.picfilename.clear();
    try {
        win.picchosen = core::dorvik().openfile(s.rdbuf.data(), -1);
    } catch (const rt::Error&) { win.picchosen = 0; }
    if (win.picchosen == 1) {
        win.picfilename = messages::bufstr();
        // True only above 65536 bytes; a file of exactly that size is not big.
        win.picbig = QFileInfo(win.picfilename).size() > 65536;
    }
    // Also runs when nothing was chosen: the name is then empty and only the rectangle is set
    // again, from the old size.
    backpicture();
}

// Chooses between the graph's own file and the model image. A missing default model image brings
// up a message, but its name is still handed on.
void graphpicture(int16_t& graph) {
    core::State& s = core::state();
    State& win = state();
    const int16_t g = graphslot(graph);
    QString name;
    if (s.usemodelpic != QLatin1String("O")) {
        name = win.pgpicfile2[g];
    } else if (!s.pgpicfile[g].isEmpty()) {
        name = s.pgpicfile[g];
    } else {
        name = s.tempdir + QStringLiteral("/mdl0.bmp");
        if (!QFileInfo::exists(name)) nomodelimage();
    }
    win.testedname = name;
    strtobuf(name);
}

void imgrect() {
    core::State& s = core::state();
    s.picrect = {0, 0, s.picsize[0], s.picsize[1]};
}

void screencaps(int16_t& mode, int16_t& graph) {
    core::State& s = core::state();
    const int16_t g = graphslot(graph);
    if (mode != 0) {
        // Called for its effect, before the device context of that graph's window is asked for.
        messages::graphWindow(g);
        s.pghdc[g] = output::drz_gethdc(191, g);
        return;
    }
    if (s.modid != QLatin1String("trelvan")) return;
    // The display stretches bitmaps and draws polygons; only the size of the
    // data can forbid the surface option.
    if (s.ptsperpage + 2 > s.maxpoints && s.nbcourbes > s.maxcurves) {
        disableoption("surface");
        s.nopolygon = QStringLiteral("o");
    }
}

void pgpictexts(int16_t& graph) {
    core::State& s = core::state();
    State& win = state();
    const int16_t g = graphslot(graph);
    win.picoption = win.pgpictable[g][2];
    s.picsource = win.pgpictable[g][3];
}

// The digit comes from the x range and the letter from the y range. With x from -2 to 5, y from 0
// to 10 and both sign flags clear, x3 and ya hold, giving prog3a.
void layoutname() {
    core::State& s = core::state();
    const bool yminneg = s.yminneg, ymaxneg = s.ymaxneg;
    const bool x1 = s.xmin >= 0, x2 = s.xmax <= 0, x3 = s.xmin < 0 && s.xmax > 0;
    // The flags override the sign of the limits: yminneg makes the lower limit count as negative,
    // ymaxneg the upper one.
    const bool ya = s.ymin >= 0 && !yminneg, yb = s.ymax <= 0 || ymaxneg,
               yc = (s.ymin < 0 || yminneg) && s.ymax > 0 && !ymaxneg;
    const bool xs[3] = {x1, x2, x3}, ys[3] = {ya, yb, yc};
    // Later matches overwrite earlier ones, so when xmin and xmax are both 0, x1 and x2 hold and
    // the digit is 2.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (xs[i] && ys[j]) s.procname = QStringLiteral("prog%1%2").arg(i + 1).arg(QChar('a' + j));
}

// Accepts the extension with or without its dot. The wildcards match any character, not just
// digits, and the case of the name must agree; mdl0.bmp and mdl12.bmp count, mdl123.bmp does not.
int16_t countmdl(const QString& extension) {
    const QString ext = extension.startsWith(QLatin1Char('.')) ? extension : QStringLiteral(".") + extension;
    const QStringList names = QDir(core::state().tempdir)
                                  .entryList({QStringLiteral("mdl?") + ext, QStringLiteral("mdl??") + ext},
                                             QDir::Files | QDir::CaseSensitive);
    return static_cast<int16_t>(names.size());
}

} // namespace services
