/*
 * Makes a fractal image of the work folder the current graph, taking its bounds from the text
 * saved beside it. loadmemgraph first settles the cases that need no text, then finds the image,
 * reads up to nine lines, mends their decimal separators and converts the values before storing
 * them. The bounds go to the acquisition state and, as floats, to core, where the picture is also
 * recorded for painting. The palette comes last, because the library needs the picture's path.
 */
#include "zelmcurvano/acquisition/memgraph.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/decimalprobe.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/settings.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/services/services.h"

namespace acquisition {

namespace {

using core::msg;

QString imagebase(int32_t n) {
    return core::state().tempdir + QStringLiteral("/mdl") + QString::number(n);
}

// The value of a line written on another machine, with the system's separator.
QString repaired(QString v) {
    // A text without a separator reads the same everywhere. When the probe answers 0, the first
    // separator is swapped for the other one: "-2.5" becomes "-2,5".
    if (!v.contains(QLatin1Char('.')) && !v.contains(QLatin1Char(','))) return v;
    if (decimalprobe(v) != 0) return v;
    if (const int p = v.indexOf(QLatin1Char('.')); p >= 0)
        v[p] = QLatin1Char(',');
    else
        v[v.indexOf(QLatin1Char(','))] = QLatin1Char('.');
    return v;
}

} // namespace

int16_t loadmemgraph() {
    State& a = state();
    auto& c = core::state();
    services::setimgext();
    a.memgraph = QStringLiteral("O");
    c.nbcourbes = 1;
    // Kept in a local because curgraph may be lowered below.
    const int16_t g = c.curgraph;
    // This choice loads nothing. The graph number steps back by one unless the current graph is
    // marked "o" in pgvbimage.
    if (a.fractchoice == QLatin1String("o1")) {
        if (a.pgvbimage[g] != QLatin1String("o")) c.curgraph -= 1;
        return 0;
    }
    if (model::dataset().fractenv == QLatin1String("vb")) {
        if (core::showmsg(1, msg(1062), 52, QStringLiteral("information")) == rt::btnYes) {
            c.curgraph -= 1;
            c.topgraph = c.curgraph;
            // While this value stands, a later call takes the branch above and does not ask again.
            a.fractchoice = QStringLiteral("o1");
            return 88;
        }
        c.abortflag = QStringLiteral("O");
        return 0;
    }
    if (a.mdltxtpath.isEmpty()) {
        // mdlnext is one past the last image: 4 leads to image 3. With no image made yet, image 0
        // is tried.
        const int32_t m = a.mdlnext > 0 ? a.mdlnext - 1 : 0;
        const QString image = imagebase(m) + c.imgext, text = imagebase(m) + QStringLiteral(".txt");
        // Both files are required, since the picture is painted from one and its bounds come from
        // the other.
        if (core::fileexists(image) && core::fileexists(text)) {
            a.pgimage[g] = image;
            a.mdltxtpath = text;
        } else {
            if (core::showmsg(1, msg(1053) + QStringLiteral("\r\n") + msg(101), 48 + 4, msg(11)) ==
                rt::btnYes)
                return 66;
            c.cmdcount += 1;
            c.abortflag = QStringLiteral("O");
            return 0;
        }
    }
    const QString prefix = c.tempdir + QStringLiteral("/mdl");
    // The image number is read back from the path: ".../mdl12.txt" gives 12. A path outside the
    // work folder leaves an empty text, hence image 0.
    QString rest = a.mdltxtpath.startsWith(prefix) ? a.mdltxtpath.mid(prefix.size()) : QString();
    const int32_t n = int32_t(rt::Val(rest.left(rest.indexOf(QStringLiteral(".txt")))));
    // The message does not stop the loading, which goes on with the same number.
    if (n > 100) core::showmsg(0, msg(1054), 16, msg(11));
    a.pgimage[g] = imagebase(n) + c.imgext;

    const int fn = rt::FreeFile();
    core::popen(0, a.mdltxtpath, int16_t(fn), QStringLiteral("i"), 0, 0);
    if (core::isswitch(4)) return 0;
    QStringList lines;
    // Reaching the end of the file is normal, as a text may have seven lines, so that error just
    // ends the reading with the lines gathered so far. Any other error closes the file and aborts.
    try {
        while (lines.size() < 9) lines << rt::fileLineInput(fn);
    } catch (const rt::Error& e) {
        if (e.number() != rt::errPastEndOfFile) {
            core::closefile(int16_t(fn));
            core::showmsg(0, msg(530) + QLatin1Char(' ') + e.description(), 64,
                          QStringLiteral("information"));
            c.abortflag = QStringLiteral("O");
            return 0;
        }
    }
    core::closefile(int16_t(fn));
    try {
        // What follows the first "=" is kept: "x max =1.25" gives "1.25". A line without "=" is
        // kept whole, since the index -1 plus 1 is 0.
        for (QString& l : lines) l = repaired(l.mid(l.indexOf(QLatin1Char('=')) + 1));
        // Raised here so that a short text ends in the same message and abort as a value that
        // cannot be converted.
        if (lines.size() < 7) rt::raise(rt::errTypeMismatch);
        // Convert every value before any is stored: a bad text takes no bounds.
        double v[6];
        for (int i = 0; i < 6; ++i) v[i] = rt::CDbl(lines[i]);
        const int16_t depth = rt::CInt(rt::CDbl(lines[6]));
        // These start from the present values, which stand unless the text has all nine lines; an
        // eighth line alone is ignored.
        int16_t ncolours = a.mdlncolours;
        int32_t colsep = a.mdlcolsep;
        if (lines.size() == 9) {
            ncolours = rt::CInt(rt::CDbl(lines[7]));
            colsep = rt::CLng(rt::CDbl(lines[8]));
        }
        a.mdlxmin = v[0], a.mdlxmax = v[1], a.mdlymin = v[2], a.mdlymax = v[3], a.mdlrefx = v[4],
        a.mdlrefy = v[5];
        a.mdldepth = depth, a.mdlncolours = ncolours, a.mdlcolsep = colsep;
        c.xmin = float(a.mdlxmin), c.xmax = float(a.mdlxmax);
        c.ymin = float(a.mdlymin), c.ymax = float(a.mdlymax);
        // From here on the graph is the picture, not points to scale; the
        // picture road of the plot (the model picture of the graph) paints it.
        output::state().fractimg = QStringLiteral("O");
        c.usemodelpic = QStringLiteral("O");
        c.pgpicfile[g] = a.pgimage[g];
        c.palred.fill(0), c.palgreen.fill(0), c.palblue.fill(0);
        // Has to come before wpalcol, which takes the path from wrbuf.
        core::strtobuf(a.pgimage[g]);
        c.palcount = 0;
        // With the standard colours the library is not asked, and the palette stays cleared with a
        // count of 0.
        if (a.stdcolours == QLatin1String("o")) {
            a.palloaded = QStringLiteral("n");
        } else {
            const int16_t st = core::dorvik().wpalcol(c.wrbuf.data(), c.palred.data(), c.palgreen.data(),
                                                      c.palblue.data(), &c.palcount, 0);
            // The library answers 1 for a palette read (98 unknown format, 999
            // and 9999 unreadable).
            a.palloaded = st == 1 ? QStringLiteral("o") : QStringLiteral("n");
        }
    } catch (const rt::Error& e) {
        core::showmsg(0, msg(530) + QLatin1Char(' ') + e.description(), 64, QStringLiteral("information"));
        c.abortflag = QStringLiteral("O");
    }
    return 0;
}

} // namespace acquisition
