#pragma once
// Shared globals of the series and fractal-image module: the image it
// computes for a graph, painted point by point by the layouts.
#include "zelmcurvano/model/image.h"
#include "zelmcurvano/series/fractaldb.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace series {

struct State {
    // The computed image itself (its size and colours) is the model's image().

    // --- rational functions of the equation and polynomial series ----------
    // Degrees of a and b by curve 0..nbcourbes.
    std::vector<int16_t> degnum, degden;
    // Coefficients by power index 0..coefrows-1 and curve 0..coefcurves-1
    // (coefnum(k, c) = coefnum[k * coefcurves + c]).
    std::vector<float> coefnum, coefden;
    int32_t numrows = 0, denrows = 0, coefcurves = 0;
    // Partial sums by row 0..sumrows-1 and curve 0..sumcurves-1.
    std::vector<double> sumnum, sumden;
    int32_t sumrows = 0, sumcurves = 0;
    // curvenames: the curve names of the set being built, 0..nbcourbes.
    std::vector<QString> curvenames;
    int16_t eqcurve = 0;    // the curve being entered
    QString divzflag;       // "" normal, "x" skip the point, "w" modify the function
    int16_t xcentre = 0;    // the sum row of x = 0 in the equation generator
    int16_t suitecurve = 0; // the curve a series generator is computing
    // Terms of the series being computed, by point 0..termrows-1 and curve
    // 0..termcurves-1.
    std::vector<double> terms;
    int32_t termrows = 0, termcurves = 0;
    // Bytes the logistic map's plotting table may take (memfit's test).
    double memlimit = 1 << 30;

    // --- fractal images (the environment itself is acquisition's fractenv,
    //     the picture source core's picsource, the graphs' pictures core's
    //     pgpicfile, pgpicpath elsewhere) ---------------------------------
    int16_t fractdepth = 0; // 0 means 200
    QString fractprint, fractgrid, colmemory, picready, fractkind;
    int16_t lastmdl = 0, nextmdl = 0, mdlmax = 0;
    QString piclist;
    QString loadedpic;      // the picture file the picture loader last opened
    bool shown1096 = false; // the duplicate-picture notice is shown once a run
    double imgxmin = 0, imgxmax = 0, imgymin = 0, imgymax = 0;
    double refx = 0, refy = 0; // Julia reference point of the graph's image
    int16_t colcount = 0;      // palette colours of the image (0 or less: full colour)
    int32_t colsep = 0;        // palette colour separation (0: standard colours)
    QString dbrelaunch;        // "o" while a database record is computed again
    int16_t dlllang = 70, debuglevel = 0, progwidth = 0;
    std::array<QString, 17> pgmemimage; // "o": the graph's colour table is complete
    int16_t dbmdlcount = 0;
    QString plotending; // "o" while the end of a plot calls in for an image
    // The fractal image database's record buffer (mdlbuf).
    MdlRec mdlbuf;
};

State& state();

// The image's pixels, beside the image in the model.
using model::dimfractcolours;
using model::fractcolours;
using model::hasimage;

} // namespace series
