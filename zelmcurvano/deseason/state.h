#pragma once
// The globals of the deseasonalisation ("deseason", module "statistic3"): the
// series, its decomposition, the trend and the forecasts of one run. Every
// array is sized afresh at each run, from index 0 (never used).

#include <QString>
#include <cstdint>
#include <vector>

namespace deseason {

// A table by year and season (or by row and column), index 0 kept.
struct Table {
    int rows = 0, cols = 0;
    std::vector<double> v;
    void dim(int r, int c) {
        rows = r + 1, cols = c + 1;
        v.assign(static_cast<size_t>(rows) * cols, 0.0);
    }
    double& at(int r, int c) { return v[static_cast<size_t>(r) * cols + c]; }
    double at(int r, int c) const { return v[static_cast<size_t>(r) * cols + c]; }
};

struct State {
    int16_t nbval = 0;       // N
    QString lettreper;       // "T", "M" or "S"
    int16_t periodicite = 0; // P: 4, 12 or 52
    float nbannees = 0;      // Y
    QString sourcetms;       // "o" when read from a .tms set
    int16_t numcourbe = 0;
    int32_t decalage = 0;
    int32_t numrec = 0;
    int16_t largeur = 3;

    std::vector<double> valeurs, moymob, valdesais, logdesais, anmin, anmax;
    std::vector<int16_t> nbtermes, nbans;
    std::vector<double> sommesais, compsais;
    std::vector<QString> marqsais;
    Table ecarts;
    // Whether a difference was computed at (year, season): a difference of
    // exactly 0 is a difference like any other.
    std::vector<char> hasdiff;

    QString modele; // "+" or "*"
    int16_t nbdonnees = 0;
    double largest = 0; // largest yearly value, for the model-choice screen
    // The plotting frame of the screens (kept here: the graph layer's own
    // plotting state belongs to the plotted set).
    float hecr = 0, lecr = 0, yorig = 0, xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    double ex = 0, ey = 0;

    // Keyboard entry and saving.
    QString sauvegarde, fichstd, nomfic, nomvaleurs;
    QString saveretry; // "O": no save name chosen, the source question again

    // Trend of the deseasonalised series.
    Table trendtab; // (i, 1) period, (i, 2) deseasonalised value (its log for "*")
    double trenda = 0, trendb = 0, trendr = 0;

    // Forecasts.
    std::vector<int16_t> fcper;
    std::vector<float> fcseason;
    std::vector<double> fcliss, fcsais, fcampliss;
};

State& state();

} // namespace deseason
