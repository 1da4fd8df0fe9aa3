#pragma once
// The globals of the regression on classes ("regclass"): the classes formed by
// the grouping, the class values the run fills, and every sum, line and marker
// the computations leave for the reports and plots. They stay until the next
// run.
#include <QString>
#include <cstdint>
#include <vector>

namespace regclass {

// One class of the run: its values in the order met, x then y. The class's
// x is the x of its first value.
struct ClassValues {
    std::vector<double> x, y;
};

// The snapshot of a run's results the detail report prints, with the three
// Fisher values it compares with.
struct ClassDetail {
    int32_t nbval = 0, classnb = 0, nbclassne = 0;
    std::vector<int32_t> depth; // values of each class (32 bits: no overflow)
    std::vector<double> ymean;
    int32_t dfnum = 1, dfinter = 0, dfintra = 0;
    float ffraw = 0, fflin = 0, ffclass = 0; // 0 = not settled this run
};

// What the run worked out for the plots: ranges, scales, screen size.
struct PlotFrame {
    float hecr = 0, lecr = 0, ymin = 0, ymax = 0;
    double ex = 0, ey = 0, xlo = 0, xhi = 0, x0 = 0;
    int32_t xloclass = 1, xhiclass = 1;
    float xv = 0, posv = 0; // screen x of the vertical axis, y of the horizontal one
};

struct State {
    // Grouping of a one-curve set (every index from 1, index 0 unused).
    int32_t classnb = 0;
    std::vector<float> classfreq, classmid;
    std::vector<std::vector<double>> classy;
    std::vector<float> xdistinct;
    int32_t xdistflag = 0;
    int32_t classmax = 0; // 32 bits: a class may hold more than 32767 values
    QString constsize;
    std::vector<int32_t> noaffect;

    // Inputs of the computations.
    std::vector<ClassValues> classval; // index 0 unused
    QString xvaries;

    // Counts: p, p', n.
    int32_t nbclass = 0, nbclassne = 0, nbval = 0;
    std::vector<double> classsumy;
    std::vector<int32_t> classcount;
    std::vector<double> ymean, fitval, fitsq; // ymean = classstat(1, i)

    // Sums over the class points and the raw values.
    double sumx = 0, sumy = 0, sumxy = 0, sumx2 = 0, sumy2 = 0;
    double sumdx = 0, sumdy = 0, sumdxdy = 0, sumdx2 = 0, sumdy2 = 0;
    double rawsumx = 0, rawsumy = 0, rawsxy = 0, rawsxx = 0;
    double rawdx2 = 0, rawdy2 = 0, rawdxdy = 0;
    double classa = 0, classb = 0, rawa = 0, rawb = 0;
    double varx = 0, vary = 0, covxy = 0, corratio = 0;
    double sct = 0, sce = 0, scr = 0;

    // The test values. Each is NaN when this run could not form it (too few
    // classes or values, a zero divisor), so no earlier run's value shows.
    int32_t nbseries = 1, valperclass = 0;
    double linsct = 0, linsce = 0, linscr = 0, sdres = 0, sda = 0, sdb = 0, ta = 0;
    double rawlinsct = 0, rawlinsce = 0, rawlinscr = 0, rawsdres = 0, rawsda = 0, rawsdb = 0, rawta = 0;
    double sctm = 0, scem = 0, scrm = 0, sctb = 0, sceb = 0;
    double s1 = 0, s2 = 0, s3 = 0, s4 = 0;
    double eta = 0, rmeans = 0, rlin = 0, rrawcls = 0, rraw = 0;
    double fclass = 0, f2class = 0, fraw = 0, f2raw = 0;
    double gap = 0; // the class-size check's difference

    QString meanfitna, rawfitna, sdna, rawsdna, tana, rawtana;

    // The run.
    QString tablesread;            // "o" tables read this run, "n" every class too big
    QString dsname;                // set's name for the plot titles
    std::vector<int32_t> curvepts; // values of each class given directly
    float tclass = 0;              // Student t for p' - 2 (the report's)
    ClassDetail detail;
    PlotFrame frame;
};

State& state();

} // namespace regclass
