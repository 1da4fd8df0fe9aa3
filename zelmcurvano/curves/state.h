#pragma once
// Shared globals of the curve rendering: the weights of the points and the
// current page of a scan.
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/output/polygons.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace curves {

// One entry of a curve's weight table: the weight applies from x on.
using WeightChange = model::WeightChange;

struct State {
    // The weights of the points (poidscourbe, ptweightmode, curpage, tabpoids,
    // maxpoids) are the model's data set; the weight lookup's working values
    // are the scales'.
    // Stacked values by curve and point: [0] x, [1] y stacked top, [2] base
    // (slots 1..3 of the four-slot array; slot 0 is never used).
    std::vector<std::vector<std::array<float, 3>>> ptempil;
    // --- the elements a curve is drawn with ---------------------------------
    // Option cache of a drawing (cacheopts writes it).
    int16_t coutmode = 0;
    QString coptnuage, coptt3d, coptsurface, copthisto, coptemphisto, coptlinhisto;
    // Colour and title length of each displayed curve, [curve][graph]; they
    // only grow and outlive redraws.
    std::vector<std::vector<int32_t>> pgcurvecolors;
    std::vector<std::vector<int16_t>> pgcurvetitlelens;
    int16_t viewcurve = 0; // the curve a surface or polar graph fills (also polylast)
    // The current curve's colours and the angles of its pie-sector mark.
    int32_t curvecolor = 0, curveprncolor = 0;
    float markstart = 0, markend = 0;
    int16_t markflag = 0;
    // Acceleration profile: elements left out and drawn, for the whole run,
    // and the last point each plotter drew (0 until the first).
    int32_t nbspared = 0, nbnotspared = 0;
    float lastscrx = 0, lastscry = 0, lastprnx = 0, lastprny = 0;
    int32_t speedcount = 1; // step of the progressive line
    // The displayed curves of the current graph, in increasing order.
    std::vector<int16_t> dispcurves;
    int16_t nbdispcurves = 0;
    int16_t nbselected = 0;
    std::vector<int16_t> curvesel; // 1: the curve is selected for display (index 0 unused)
    int32_t waitresult = 0, waitwnd = 0;
    // Screen and printer positions of the points by curve, each curve's
    // points in order (ptscrx/ptscry, ptprnx/ptprny; index 0 unused).
    std::vector<std::vector<std::array<float, 2>>> ptscr, ptprn;
    // --- graph frame and layouts: imagedrawn is the layouts' ------------------
    // --- titles and marks -------------------------------------------------------
    // Scale-overflow note of the title line: 1 x, 2 y, 3 both; 0 none.
    int16_t scaleovf = 0;
    // --- curve colour and speed ------------------------------------------------
    // Under colour option 2, the last colour chosen and the colour changes
    // counted; both live for the whole run.
    int32_t opt2colour = 0;
    int16_t opt2changes = 0;
    // "o" when, under a zoom selection, an earlier point of the curve lies
    // inside it (the drawing passes set it; hasprev reads it).
    QString prevkept;
    // --- bars and fills -----------------------------------------------------
    // Screen start of the stacked bar of each point, by curve, the curve's
    // points in order (index 0 unused; also ptscrbase).
    std::vector<std::vector<float>> ptstackbase;
    // The screen polygon of the surface or polar curve of each graph.
    output::PolyPoints polypts;
    // --- one-curve drawing and its printer pass --------------------------------
    // Shared by the screen drawing of a curve and its printer pass, so that
    // both walk the same joins; declared once here.
    int16_t nuageflag = 0; // 1: the curve is drawn as a scatter (no joins)
    QString dirtrace;      // screen directions of thick-line segments, a digit each
    QString dirtracep;     // the same on the printer side
    int16_t bandside = 0;  // printer band side (also side): 0 at a loop's start, then -1 or 1
    int16_t prevpage = 1;  // page and offset of the point the current one joins
    int32_t prevoffset = 0;
    QString polysurf; // "O": the curve's surface polygon is built (at most 10000 points)
    // The printer centre of a polar graph (prnpolcx, prnpolcy) is the layouts'.
    // --- regression lines and curve titles ------------------------------------
    // Ends of each curve's least-squares line, [curve][k][end]: k 1 x, 2 y;
    // end 1 left, 2 right (index 0 unused everywhere). regundet marks a line
    // that could not be determined, which is never drawn.
    std::vector<std::array<std::array<double, 3>, 3>> regline;
    std::vector<QString> regrate; // growth text of each line
    std::vector<int8_t> regundet;
    int16_t regdone = 0; // 1 once every curve's line was computed
    // "o": the graph carries its regression lines; the plot options' box
    // "régression" sets it (also optregress).
    QString regavail;
    // Curve names as the wizard loaded them (index 0 unused).
    std::vector<QString> curvename;
    // Rank of each curve among the selected ones (0 for the others; the
    // rescale of a single curve puts its number in element 1).
    std::vector<int16_t> selrank;
    // Screen and printer spacing of the curve titles (namegapscr,
    // namegapprn); 0 takes the default stagger.
    int16_t namegap = 0, namegapp = 0;
    QString optcursel; // "o": only the selected curves are displayed
    // Where the last legend field started, and the offsets of fields 2 and 3.
    int32_t legx = 0;
    int16_t legoff2 = 0, legoff3 = 0;
    // The title counters: graph and slot of the screen titles; graph, slot,
    // column counter and last curve of the printed ones.
    int16_t titgraph = -1, titslot = 0;
    int16_t ptitgraph = -1, ptitslot = 0, ptitcol = 0, ptitlast = 0;
    // --- printer pass of a curve -----------------------------------------------
    // Screen y of the cumulated curves by curve, each curve's points in order
    // (index 0 unused; also cumscr); the printer shares the screen's y.
    std::vector<std::vector<float>> cumscr;
    // --- comment lines ------------------------------------------------------
    // Lines typed for a set without a comment file, by bottom line and by
    // margin line (index 0 unused): kept until a drawing pass shows them.
    std::array<QString, 26> botcomments{}, margcomments{};
    bool comnoticed = false; // the unreadable comment file was reported this run
    // --- curve loop -----------------------------------------------------------
    // Centre of the image element that stands in for the titles of more
    // than 15 curves.
    float legcx = 0, legcy = 0;
    // "o" once the user chose, in the wizard, to go on after an overflow:
    // the curve loop then passes over overflows silently (the wizard's).
    QString ovfresume;
    // --- legend line ----------------------------------------------------------
    // Screen y of the legend row, and the range texts that each first display
    // makes and the printer lines print as they stand.
    float legrowy = 0;
    QString xmintext, xmaxtext, ymintext, ymaxtext;
    // The filter notes written since the last reset of filternote.
    int16_t filternotes = 0;
};

State& state();

} // namespace curves
