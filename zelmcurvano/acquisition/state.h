#pragma once
// Shared globals of the data acquisition wizard: what it sets when a plot is
// set up and the scales, labels and drawings read afterwards. The point
// arrays keep each curve's points contiguous; (offset, page) is only an
// addressing over them (pointindex).
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/reset.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace acquisition {

// One point: x and y (components 1 and 2 of ptval).
using PointXY = model::PointXY;

struct State {
    // --- filters: the coordinate filter command and the filter choice at load.
    std::array<int16_t, 4> filterweights{}; // bit weight of filters 1..3 (1, 2, 4); element 0 stays 0
    QString filterkeep;                     // "n" keep the previous filters and add one, "o" start afresh
    QString filtertext;                     // description of the filter being defined
    std::vector<int32_t> nbpoints;          // points of each curve from its record (index 0 = 0)
    std::vector<QString> filterlines;       // descriptions of filters 1..3 shown by filterchoice

    // --- progress display of long loops (ifprgri). The console's own part
    //     of it stays in messages::state(): noprogri = progcheck, progtall =
    //     consolebig, progmode = progbar, progtallset = consolesize.
    int16_t progcurves = 0; // M of "curve c/M"; nbcourbes while 0
    QString opname;         // the name in the user's language
    QString noprogmodal;    // "o": a modal window kept the console from showing
    int16_t lastcurve = 0;  // curve of the last slow-machine set-up
    // The bar's window as the last step set it up: the curve whose line it
    // shows (-1 none yet) and the window itself. A loop's first call resets
    // them, so that the set-up is redone only when the curve or the window
    // changes, not at every step of the bar.
    int16_t progshown = -1;
    QPointer<QObject> progwindow;
    int32_t progbarpx = -1; // right edge in pixels of the bar last drawn
    float progbarend = 0;   // the same edge in the picture's units
    // The bar's growth not yet drawn: it is drawn before its picture is
    // painted and before anything else happens to the window (progress.cpp).
    struct PendingBar {
        QPointer<QObject> picture;
        float to = 0, height = 0;
        int32_t px = 0;
        bool on = false;
    } pendingbar;
    QElapsedTimer progpumped; // since the window events last ran

    // --- polar graph (polarformat, outlierwarn): pgpolar is the model's
    //     graphs(), polradius and the surface mode its plotarea().

    // --- significant figures and screen tunings (sigfigs, tunecheck)
    // tuneask is the scales' (sigfigs, tunecheck live there).

    // --- the fractal image held in memory (loadmemgraph). The fractal
    //     modules write the mdl... values and the image switches.
    QString memgraph;    // "O": the current graph is the fractal image held in memory
    QString mdltxtpath;  // parameter text of the last saved image, empty when none is known
    int32_t mdlnext = 0; // number of the next image to save (limit 100)
    QString fractchoice, stdcolours, palloaded; // fractenv is the model's data set
    std::array<QString, 17> pgimage{}, pgvbimage{};
    double mdlxmin = 0, mdlxmax = 0, mdlymin = 0, mdlymax = 0, mdlrefx = 0, mdlrefy = 0;
    int16_t mdldepth = 0, mdlncolours = 0;
    int32_t mdlcolsep = 0;
    // --- wizard: driver, data file and loading
    QString scaleopt;                          // "O" at every start: the scale procedures' switch
    QString optprintshow;                      // "n" once the wizard ran: the options' print box
    QString datashown;                         // "o" once the wizard left its data-file step
    QString overflowok;                        // "o" once the user went on after an overflow; never cleared
    QString lastdatafile;                      // the data file the wizard read last
    QString curdirtext;                        // the current folder, closing "/"
    QString layouthold;                        // "o" while the save dialog is up
    QString optfilter;                         // "o": the set is read through the chosen filter
    QString filterchosen;                      // the chosen filter or combination, one digit
    QString commentbit2;                       // "1"/"0": bit 2 of the extended-comments field
    int16_t nblignes = 0, nbcolonnes = 0;      // lines and columns of the graph
    int16_t scrwidthcur = 0, scrwidthprev = 0; // screen width now and before its last change
    std::vector<int32_t> keptcount;            // points of each curve the filter keeps
    std::vector<int32_t> nbpondcourbe;         // weight values of each curve
    std::vector<int32_t> abshift;              // shift of abscissae of each curve
    std::vector<QString> libnonum;             // labels of the category variable, 0..min(count, 25)
    // --- wizard: parameters, storage, dates
    int32_t maxptcourbe = 0; // points of the longest curve
    int32_t totpoints = 0;   // point records of the set
    int16_t nbpages = 1;     // pages of 32766 points of the longest curve
    int32_t maxpond = 0;     // entries of the longest weight table
    // Abscissa suggestion while typing: "inter" the same point of the
    // previous curve, "intra" the previous point of the curve, empty none.
    QString defmode;
    std::vector<std::vector<float>> poidspt;            // weight of each point by curve (typed per point)
    std::vector<std::vector<PointXY>> vartab;           // variations by curve, entries 0..2 x ptsperpage
    std::vector<std::vector<int16_t>> ptdays, ptmonths; // date parts by curve and point index
    std::vector<std::vector<int32_t>> ptyears;
    // --- wizard: point loop, typed values, per-point weights
    int32_t maxptplot = 0; // the longest plotted count under a filter, else ptsperpage (also maxusedpts)
    // --- wizard: shift, curve weights, extremes, dispatch. The screen grid:
    //     graphcols is its columns (also gridcols), gridlines its lines;
    //     catextent is nonumslots.
    int16_t gridlines = 0;
    float surfwidth = 0;                   // graph surface width in pixels (surfheight above)
    float colfact1 = 8, colfact2 = 8;      // pixels a text column, x >= 0 and x <= 0 layouts
    int16_t textcols = 0, labscrwidth = 0; // plotcols and the screen width for the legends and x labels
};

State& state();

// The run mode: "N" new graph, "P" new parameters for the graph just drawn,
// "X" exit, empty between commands. It is the end of a plot's answer
// (finalanswer), which the command loop clears before each command.
QString& runmode();

// The addressing of the points is the model's, beside the points.
using model::pointindex;
using model::ptv;

} // namespace acquisition
