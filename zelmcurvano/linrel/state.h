#pragma once
// The globals of the linear relation between two criteria ("critere",
// module "statistic1"): the tables of quantities and their description, the
// report's position, and the class grouping's own point tables. They keep
// their values from one run to the next; each source path sizes the tables
// afresh.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace linrel {

// quant(t, m, j): the count of table t for y value m and x value j; every
// index 0 stays empty.
struct Quant {
    int tabs = 0, rows = 0, cols = 0;
    std::vector<float> v;
    void dim(int t, int m, int j) {
        tabs = t + 1, rows = m + 1, cols = j + 1;
        v.assign(static_cast<size_t>(tabs) * rows * cols, 0.0f);
    }
    float& at(int t, int m, int j) { return v[(static_cast<size_t>(t) * rows + m) * cols + j]; }
    float at(int t, int m, int j) const { return v[(static_cast<size_t>(t) * rows + m) * cols + j]; }
};

// The grouping's copy of the points, laid out as the data model's point
// table (pages of 32766 positions per curve) but never the table a graph
// window redraws from.
struct Points {
    int32_t ptsperpage = 0;
    int16_t nbpages = 0, nbcourbes = 0;
    std::vector<float> v;
    void dim(int32_t per, int16_t pages, int16_t curves) {
        ptsperpage = per, nbpages = pages, nbcourbes = curves;
        v.assign(static_cast<size_t>(3) * (per + 1) * (pages + 1) * (curves + 1), 0.0f);
    }
    // k 1 x, 2 y; position p from 1.
    float& at(int k, int32_t p, int c) {
        const int32_t page = 1 + (p - 1) / 32766, off = p - (page - 1) * 32766;
        return v[((static_cast<size_t>(c) * (nbpages + 1) + page) * (ptsperpage + 1) + off) * 3 + k];
    }
};

// The results of one table.
struct Stats {
    double n = 0, n2 = 0; // N from the x margins, N' from the y margins
    double sx = 0, sxx = 0, sy = 0, syy = 0, sxy = 0;
    double mx = 0, my = 0, vx = 0, vy = 0, ex = 0, ey = 0, rx = 0, ry = 0, c = 0;
    double a = 0, b = 0, a2 = 0, b2 = 0, r = 0, etax = 0, etay = 0;
    std::vector<double> margx, margy, cmeanx, cvarx, cmeany, cvary;
};

struct State {
    QByteArray linheadbuf = QByteArray(13, '\0');
    QByteArray linvaluebuf = QByteArray(8, '\0');
    int32_t nbx = 0, nby = 0;
    int16_t nbtab = 0;
    QString linsrc;
    float lincols = 40, linrows = 30;
    std::vector<float> critx, crity;
    std::vector<QString> labx, laby;
    Quant quant;
    Stats stats;

    QString savemode = QStringLiteral("n"); // "o": the typed table is saved
    int16_t detaillines = 0;
    int32_t valrec = 0; // running record of the values companion (a shared global elsewhere)

    QString classfile; // the statistics file this run wrote its class counts to, "" when none

    // The report, kept from one report to the next.
    float rowpos = 0;
    bool tablekept = false; // the last table stayed on the picture for the results
    int16_t lineitems = 0;
    int16_t xhwidth = 3, xhwider = 0, xhnarrower = 0;

    // The grouping into classes.
    QString hintcountx, hintcounty;
    std::vector<int32_t> unassigned;
    std::vector<int32_t> curvepts, markedpts, usedpts;
    int32_t maxusedpts = 0, nbtotpts = 0;
    QString markedonly = QStringLiteral("n");
    Points pts;
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

State& state();

} // namespace linrel
