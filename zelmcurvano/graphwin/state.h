#pragma once
// Shared globals of the graph window and the plot options that only it and
// the wizard read.
#include "zelmcurvano/model/reset.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace graphwin {

// The sizes fontopt keeps for the wizard's data-file step: the screen text
// size in whole points now and before its last change (0 until the first).
struct FontSizes {
    int16_t fsizecur = 0, fsizeprev = 0;
};

// The settings the options confirmation owns.
struct ConfirmState {
    std::array<QString, 17> pgbgimage; // background-picture path of each graph
    QString bgimagefile;               // the current background-picture path
};

// The snapshot of saveopts, which cancel puts back.
struct OptionsSnapshot {
    QString opthisto, optthick, optnuage, optbarline, historient, optlinhisto, optemphisto, optt3d,
        optsurface, optpolar;
    int16_t linethick = 0, bgimgok = 0, viewcurve = 0;
    QString optfixscale, optprint;
    int16_t markstyle = 0;
    QString delimstyle, optprogress;
    // Changed by the handlers besides the 18 options.
    int16_t scrwidth = 0, scrheight = 0;
    QString optinfoaxes{}, optinfomore{};
    int16_t accelprof = 0;
    QString tunvalpicked{};
    int16_t curvedensity = 0;
    float axesdensity = 0;
    double ex = 0, ey = 0, pgex = 0, pgey = 0;
};

struct State {
    // The zoom's point selection is the model's zoom(); the plot options that
    // the scales, layouts and curves read are its options().
    // --- the graph window: load, display and time-out --------------------------
    std::array<QString, 17> pgwininit{};   // "o" once graph n's window was sized by its first load
    std::array<float, 17> pgclientratio{}; // vertical correction of picture y, 1.0 once loaded
    int16_t graphwininit = 0;              // 1 once a load passed its gate (graphwinloaded of the wizard)
    QString graphresize;                   // "o": the next load only sizes the default window
                                           // (graphwininit of the wizard)
    QString tunfile;                       // the data set's tuning file; set: the load reads no tunings
    float framewidth = 0, frameheight = 0; // borders, and caption and borders, in pixels
    int16_t prevscrwidth = 0, oldscrwidth = 0;
    QString dataopenmode;                  // how the set was opened; ending in "dro": tunings in curfile5
    float legbtnx = 0, legbtny = 0;        // centre of the curve-list button on the picture
    int32_t viewticks = 0;                 // Timer1 ticks since the viewing began
    QString fractstate;                    // the series module's mode word ("o1", "o2", "o3")
    std::array<QString, 17> pgfractdone{}; // "o" once graph n holds a computed Mandelbrot or Julia image
    // The curve-title list: curves shown and total title length by graph,
    // and the title codes, by graph and position 1..2501 (0 after the last).
    // (pgtitlelen is the model's graphs(), which the curve loop reads.)
    std::array<int16_t, 17> pgnbshown{};
    std::vector<std::vector<int16_t>> titlecodes =
        std::vector<std::vector<int16_t>>(17, std::vector<int16_t>(2502));
    // The console's check word that the button empties (consolecheck of
    // the core).
    QString consolecheck;
    // --- mouse read-outs, rubber band, clicks, keys and right-click options ---
    float mousex = 0, mousey = 0;            // last move over a picture (for the keys)
    QString categname;                       // category name under the pointer, empty when none
    QString anomalytext;                     // put before the next click's question, then emptied
    QString optfiltre = QStringLiteral("n"); // "O": mouse filtering (plot options box Coche8)
    // Per window (0 default, 1..16 graphs): "O" while a selection is dragged;
    // 1 after a completed drag, so the click that follows is swallowed.
    std::array<QString, 17> btndown;
    std::array<int16_t, 17> skipclick{};
    float downx = 0, downy = 0, upx = 0, upy = 0; // last press and release, picture pixels
    // The rubber band on the picture of curgraph, drawn in not-xor pen so
    // that drawing it again takes it away: true while one is shown.
    bool bandshown = false;
    float bandx1 = 0, bandy1 = 0, bandx2 = 0, bandy2 = 0;
    int32_t bandcolour = 0;
    double selx1 = 0, sely1 = 0, selx2 = 0, sely2 = 0;
    int32_t seldate1 = 0, seldate2 = 0;
    // A drag on the picture of graph `graph` while its progressive display
    // was still drawing, taken once the graph is kept on screen.
    struct LateDrag {
        bool pressed = false, released = false;
        int16_t inst = 0, graph = 0;
        float downx = 0, downy = 0, upx = 0, upy = 0; // the events' positions
    } latedrag;
    // Right-click handshake with the viewing wait, the pending fractal
    // choice, and the introduction screen's state ("OO" shown, "OOO" dismissed).
    QString fracpending, kbfiltered, introstate; // closereq, closeconf: the output layer's
    std::array<int16_t, 6> filtopts{};           // last choice of the filtering dialog, 0..4 used
    // Feigenbaum recording: "1" when the data set offers it, "o" while on,
    // the x values of keys 1..3.
    QString optfeigen, feigenrec;
    std::array<float, 4> feigvals{};
    std::array<QString, 17> lastident; // last "not identified" text, per window
    // Series and fractal pictures (the series module sets them).
    // seriespict is the output layer's fractimg; fractstate is above.
    QString palstate, optstdcolours, setstdcolours = QStringLiteral("o");
    int16_t fracdepth = 0;
    double fracxmin = 0, fracxmax = 0, fracymin = 0, fracymax = 0, fracrefx = 0, fracrefy = 0;
    int32_t fraccolor1 = 0, fraccolor2 = 0;
    // Saved per graph when the plot is set up or drawn, for the read-out of
    // a stored picture: xshift, optdates, the sector count of a polar graph.
    std::array<float, 17> pgxshift{};
    std::array<QString, 17> pgdates;
    // the sector counts are the layouts' pgnbsect
    // --- plot options window: the settings it edits that no lower layer reads
    //     (optinfo and optlegend are the output layer's optinfoaxes and
    //     optinfomore; nobgimage and nosurface the core's nostretch and nopolygon).
    QString optligne = QStringLiteral("O"); // "O" once lines were chosen; never set back to "N"
    QString notadvised;                     // "o" once message 931 was shown in this opening
    int16_t bgimgok = 0;                    // 1 once a background picture was loaded for the window
    QString delimstyle;                     // outline of surface and polar fills: "solid", "n", "dots"
    QString horizflag;                      // "o" once horizontal bars were handed out
    QString infotext, prnnote;              // information text at load; the no-printer note
    QString tunvalpicked;                   // "o" once a tuning value was picked
    // The chart type kept at the last confirmation (code, fill style, thickness, number 1..8).
    struct ChartTypeRec {
        QString code;
        int16_t fillstyle = 0, thickness = 0, number = 0;
    } charttyperec;
    ConfirmState confirm;
    std::optional<OptionsSnapshot> optsnapshot;
    // The font sizes (fontchoice).
    FontSizes fontsizes;
};

State& state();

} // namespace graphwin
