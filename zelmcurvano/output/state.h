#pragma once
// Shared globals of the graphics output layer. Widgets are not kept here:
// the bound windows and pictures live in targets.cpp behind guarded pointers.
#include "zelmcurvano/output/polygons.h"
#include "zelmcurvano/output/printsel.h"
#include "zelmcurvano/output/wrappers.h"

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace output {

struct PrinterJob; // printz.cpp: the printer and the document being drawn on it

// Two Long colours passed as one value.
struct ColorPair {
    int32_t first = 0, second = 0;
    bool operator==(const ColorPair&) const = default;
};

// The pen and brush state objects (scrpen, scrbrush, prnpen, prnbrush).
struct GraphObj {
    float drawwidth = 0;
    int32_t curtype = 0; // brush kind: 0 hollow, 1 solid, 2 hatched, 3 kept style
    int16_t curstyle = 0;
    ColorPair pencolors, brushcolors;

    // Sets kind and style; a hatched brush with both colours 0 is reported.
    void applybrush(int16_t kind, int16_t style, int32_t colour1, int32_t colour2);
    // Stores the pair and applies the brush again by its kind.
    void setbrushcolors(const ColorPair& pair);
    ColorPair getbrushcolors() const { return brushcolors; }
};

// The current-target record (curtgtrec, and prntgtrec on the printer side).
struct TargetRec {
    int16_t imagecode = 0, imageinst = 0, formcode = 0, forminst = 0;
    int32_t penvalue1 = 0, penvalue2 = 0;
    ColorPair savedpair, requestedpair;
};

struct State {
    // --- targets and binding ------------------------------------------------
    TargetRec curtgtrec;
    int16_t lastselcode = 0;
    int16_t lastautoredraw = 0; // -1 True, 0 False

    // --- screen-side primitives and properties -------------------------------
    int16_t clscount = 0;
    int16_t curscalemode = 0;
    // Twips per screen pixel (screenres measures them at start).
    int16_t twipsx = 15, twipsy = 15;

    // --- tracked pen position: [window][picture][axis], [graph][picture][axis]
    std::array<std::array<std::array<float, 5>, 4>, 21> trackform{};
    std::array<std::array<std::array<float, 5>, 3>, 17> trackgraph{};

    // --- pens and brushes ---------------------------------------------------
    GraphObj scrpen, scrbrush, prnpen, prnbrush;

    // --- printer side ---------------------------------------------------------
    int16_t prnoutmode = 0;
    QString optprint = QStringLiteral("n"); // "o", "n", "oo", "O"
    QString optpreview;                     // "o", "of" or empty
    QString prnnoticed;                     // "o" once the no-output notice was shown
    float prnaxeswidth = 1;
    int16_t prncurvewidth = 1;
    TargetRec prntgtrec;
    // --- image element, surfaces, printer selection, background pictures,
    //     end of a graph and preview (imageelem, surfprep, printsel,
    //     background, printfin, preview) ----------------------------------
    // Plot options read here (the plot options window writes them): "O" set.
    QString optpolar = QStringLiteral("N"), optsurface = QStringLiteral("N"),
            optbackpic = QStringLiteral("N");
    QString optt3d = QStringLiteral("N"), optprogress = QStringLiteral("N");
    QString optinfoaxes = QStringLiteral("O"), optinfomore = QStringLiteral("O"),
            optgrid = QStringLiteral("n");
    QString fractimg = QStringLiteral("N"); // "O": the graph shows a fractal image
    QString environdvt;                     // who computed that image ("zelmcurvano": this program)
    QString plotmode;                       // "pictur", "previsu" or empty
    // Layout and scale values read and rescaled here. They stay in this
    // layer because it reads them: hecr (plot height), hecr0 (its set-up
    // copy, the wizard's hecrinit), plotwidth (lecr, grwidth), vscale and
    // vscale0 (resfactor, resfactor0, scrratio) belong to the acquisition
    // wizard's plot area; ey, ey0 (the scale computation's eysave, the copy
    // before samescale), pgey and margey to the scale computation; pve and
    // prnposh (poshp) to the layout procedures.
    int16_t gscrw = 1024, gscrh = 768; // screen size recorded when the graph was set up
    float plotw = 0, ploth = 0, pagew = 0, pageh = 0;
    float hecr = 0, hecr0 = 0, vscale = 0, vscale0 = 0, margey = 0, margeyp = 0;
    float pve = 0, plotwidth = 0, prnposh = 0;
    double ey = 0, ey0 = 0, prney = 0; // prney: the y scale of the printer-side curves
    std::array<double, 17> pgey{};
    // 1 once the first y label of a preview pass fitted the printer font
    // (the number formats set it; the preview start clears it).
    int16_t prevfitdone = 0;
    std::array<float, 17> pgposh{};
    int16_t labn = 0, labf = 0, labd = 12, prnlabf = 0, prnlabd = 12;
    int16_t polyorgsrc = 0; // the layout value that becomes polyorg
    // Polygon buffers of surface and polar graphs.
    int32_t polypoints = 0;
    QString polydouble, polyalloc, polyready = QStringLiteral("n");
    int16_t polycount = 0, polymax = 0, polyslots = 0, polyorg = 0, polyscrw = 0;
    std::vector<int16_t> polypts; // 2 x (N+1) x (polyslots+1) x 17, flattened
    std::vector<int32_t> polyn;   // (polyslots+1) x 17
    std::vector<int16_t> prnpolybuf;
    int32_t surfcolor = 0, polycolor1 = 0, polycolor2 = 0;
    int16_t surfmode = 0;
    // Background pictures.
    QString backpicfile, imgfile;
    QString bigpicmark;               // "o": the background file is above 65536 bytes
    std::array<int32_t, 4> picrect{}; // x, y, width, height of the source picture (pixels)
    std::array<float, 4> prnrect{};   // x, y, width, height on the printer page
    std::array<int16_t, 17> bpleft{}, bptop{}, bpwidth{}, bpheight{};
    std::array<std::array<QString, 3>, 17> pgpicinfo{};
    QString repaintflag;
    // Printer selection and set-up.
    int16_t copies = 1;
    QString prnportrait = QStringLiteral("*"); // "O" portrait, "N" landscape, "n" unknown, "*" not set
    QString colorprn, printchoice, prnfile;
    int16_t prncolorpick = 2;
    int32_t prnerrcode = 0;
    QString layoutoff = QStringLiteral("n"), prncapsmark = QStringLiteral("n");
    float prnratiox = 0, prnratioy = 0;
    bool orientasked = false; // the orientation question carried message 1073 this run
    // End of a graph.
    int16_t goonanswer = 0, passcount = 1, copyno = 0, viewdone = 0, viewing = 0;
    QString replotflag = QStringLiteral("n"), copyflag = QStringLiteral("n"), drawbody = QStringLiteral("n");
    QString weightopt, zoomnew, weightkind, newgraphmark, graphready, printkeymode;
    QString lastanswer, semilogmark; // noconfirmclose is the console's closeask
    bool redrawing = false;
    int16_t curcourbe = 0;
    // The graph window's viewing flags, kept here because the viewing sets
    // and reads them: paintenabled 1 while a graph is viewed; plotdone "o"
    // while the end of a graph keeps it for the read-outs and the zoom;
    // closereq and closeconf "o" after a right click closed the graph (the
    // wait then runs cancelplot); fontpending "o" when the screen font must
    // go to the graph surface again.
    int16_t paintenabled = 0;
    QString plotdone, closereq, closeconf, fontpending;
    std::array<int16_t, 3> pondrec{}; // final, history, abandon
    // Print preview and viewer.
    int16_t prevclosed = 0;
    int16_t dbmdlline = 0, dbmdlcount = 0;
    std::vector<QString> viewpages = std::vector<QString>(4); // pages from 1; the report grows it
    // Device reports.
    QString devinfotext, devcapstext;

    // --- kept by the routines that own them ------------------------------------
    int16_t screenpointer = 0;          // the screen's mouse pointer code (drz_mousepointer)
    PrinterDialogReply lastdialogreply; // the printer dialog's last answer (prndlgobj)
    output::PolyPoints prnpolypts;      // the printer's polygon points (prnpolypts)
    QImage picdc, mirdc;                // the background picture and its mirror (picdc, mirdc)
    output::PrinterProps printerprops;  // the printer's job properties as last set (printerprops)
    // The printer the user set up stays for the rest of the run, as a chosen
    // printer does. Shared, so a copy of this state puts back the very same
    // printer (or none, and the next print makes a fresh one).
    std::shared_ptr<PrinterJob> printerjob;
    int16_t apppointer = 0; // the application's mouse pointer code (scrpointer)
};

State& state();

} // namespace output
