#pragma once
// Program-wide values of the three table programs. Each program is a process
// of its own, so one struct serves them all; each uses its own members.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace tablegen {

constexpr int gridRows = 53; // source grid rows 0..52
constexpr int gridCols = 26; // source grid columns 0..25
constexpr int maxDf = 1000;  // largest degrees of freedom of every table

struct State {
    // --- Fisher program ---
    QString fishercmd;    // tablecmd in the Fisher window's text: "lancer" or "visu", never cleared
    QString fishermark;   // runmark in the Fisher window's text: "lancement" once a build started
    int16_t numlimit = 0; // nummax: numerator degrees of freedom of the table
    int16_t denlimit = 0; // denmax: denominator degrees of freedom of the table
    float tablesize = 0;  // announced table size, megabytes
    float fishcount = 0;  // record count behind the viewer's loading notice
    int dendf = 0;        // current denominator degrees of the build
    int numdf = 0;        // current numerator degrees of the build
    std::array<float, gridRows * gridCols> fishergrid{}; // the source grid, (row, column)
    std::vector<float> fishercells; // the computed table, (den, num), 1001 x 1001 once used
    std::vector<float> ftab;        // the viewer's table, (den, num), 1001 x 1001 once used

    // --- chi-square and Student programs ---
    QString tablecmd; // "lancer" or "visu", never cleared
    QString runmark;  // "lancement" once the generator has started in this run
    // Values by degrees of freedom: column 2 the lower (or only) value, column 3
    // the upper one; columns 0 and 1 unused.
    std::vector<std::array<float, 4>> valtab;
    int valrows = 0; // rows loaded by the viewer, the largest df it answers
    int generr = 0;  // 1 after a failed generator run
};

State& state();

inline float& gridAt(int row, int col) {
    return state().fishergrid[row * gridCols + col];
}
// Cells of the 1001 x 1001 tables, allocated on first use.
float& cellAt(std::vector<float>& table, int den, int num);

} // namespace tablegen
