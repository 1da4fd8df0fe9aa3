#pragma once
// Shared globals of the regression statistics: the regression block that the
// linear regression fills curve by curve (the tests and forecasts read it),
// and the statistical tables in memory. The regression line of a graph uses
// sumx, sumy and sumdx (model::regsums()) as its running totals, so after a
// graph is drawn they hold the last curve's values.
#include "zelmcurvano/model/regsums.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace regression {

// A table of rows by columns, index 0 of each kept (and unused), as the
// statistics modules index it. Stored column after column, so that a loop
// over one column reads contiguous memory.
template <class T> struct Grid {
    int rows = 0, cols = 0; // highest index + 1 of each dimension
    std::vector<T> v;
    void dim(int r, int c) {
        rows = r + 1, cols = c + 1;
        v.assign(static_cast<size_t>(rows) * cols, T{});
    }
    // Subscript error 9 outside the dimensions.
    T& at(int r, int c);
    T* column(int c) { return v.data() + static_cast<size_t>(c) * rows; }
    const T& at(int r, int c) const { return const_cast<Grid*>(this)->at(r, c); }
};

// The frame of the regression screens.
struct ScreenFrame {
    float hecr = 0, lecr = 0, ymin = 0, ymax = 0, yorig = 0, xaxis = 0;
    double ex = 0, ey = 0, xlo = 0, xhi = 0, xmarg = 0, xorg = 0;
    int32_t drawcol = 0;
};

struct State {
    // --- the regression block ---------------------------------------------
    int32_t regn = 0;           // points of the fit
    Grid<double> regxy;         // (i, 1) x, (i, 2) y
    std::vector<double> regfit; // a x + b of each point
    std::vector<double> fcpoint, fcmin, fcmax, fcampl, fcmeanmin, fcmeanmax;
    Grid<float> fccouples; // (1, i) x, (2, i) y of a tested couple
    int16_t regcurve = 0, regnbcurves = 0;
    // sumx, sumy and sumdx are the model's regsums().
    double sumxy = 0, sumx2 = 0, sumy2 = 0;
    double rega = 0, regb = 0, regr = 0, regs = 0;
    double sxx = 0, syy = 0, sxy = 0;
    double regta = 0, regb2 = 0, regf = 0, regsb = 0, regsa = 0, tslope = 0;
    float tstud = 0, ffish = 0, chilo = 0, chihi = 0;
    QString regna; // "n/a" when the slope could not be determined
    // The per-point work columns (regwork) are not kept: every column is
    // recomputed from regxy in the passes that need it.

    // --- the statistical tables -------------------------------------------
    Grid<float> studtab; // (df row, 1) degrees of freedom, (df, 2) two-sided 95 % t
    Grid<float> chi2tab; // (df, 1) degrees of freedom, (df, 2) 2.5 %, (df, 3) 97.5 % quantile
    Grid<float> fishtab; // (numerator, denominator) F at 95 %
    std::array<int16_t, 2>
        tabdims{};     // loaded rows (Student, chi-square, Fisher denominator), Fisher numerator
    QString usetables; // "n": the user goes on without the tables

    // --- the linear regression run ----------------------------------------
    std::vector<int32_t> curvepts; // points of each curve of the run, 1..regnbcurves
    std::vector<QString> curvenames;
    // The frame of the screens (screenframe).
    ScreenFrame screenframe;
};

State& state();

// The modal showing of the graph window for the statistics screens: keymode
// "ena" (the key P prints the window), then the real window's loop; tests install a scripted one that reads
// what the picture shows and answers as the user would.
std::function<void()>& showgraphhook();
void showgraph();

} // namespace regression

namespace regression {
// A typed whole number from min to max; a number beyond the 32-bit range is
// refused like any other out of range.
bool wholein(QString& text, int32_t min, int32_t max);
} // namespace regression
