#pragma once
// Shared globals of the data maintenance commands.
#include "zelmcurvano/maintenance/addstate.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace maintenance {

struct State {
    // The split of a deleted block by curve (deletionreport), indexed 0..nbcourbes.
    std::vector<int32_t> curveendrec;   // last point record of each curve
    std::vector<int32_t> deletedpoints; // records of the block in each curve
    int32_t deletedtotal = 0;           // records of the block within the curves
    // Names of the arithmetic operations in the current language, 1..6.
    std::array<QString, 7> opnames;
    // The one-curve arithmetic's run: "o" silences the warnings of undefined
    // constant-kind steps; "o" rounds the results to the currency's 4 decimals.
    QString quietzero = QStringLiteral("n"), currencymode = QStringLiteral("n");
    // The checker's report page: rows of (text, colour number 0..15 as text);
    // row 0 unused. It grows past row 60 when a test needs more rows.
    std::vector<std::array<QString, 2>> reportlines = std::vector<std::array<QString, 2>>(61);
    std::array<QString, 26> listlines; // lines 1..25 of a listing being built
    // What the checker leaves for the rest of the program.
    int32_t nbtotpts = 0, maxnpoints = 0;  // total and largest of the curves' point counts
    int16_t nbpages = 1;                   // pages of 32766 points of the longest curve
    QString datesflag;                     // the dates field, upper case
    int16_t nbnonnum = 0;                  // values of the non-numeric variable
    std::vector<int32_t> cumpoints;        // 0..nbcourbes
    std::vector<QString> curvenames;       // 0..nbcourbes, empty
    std::vector<float> curvemin, curvemax; // the tested values' range of each curve, 0..nbcourbes
    // The merge ("fusion"). Its start mark, member-deleted mark and source
    // paths are core's mergeid (mergemark), mergecleaned (membersdeleted)
    // and mergepaths; core's mergecurrent is the source being read.
    int16_t mergesets = 0;             // sources chosen so far
    std::vector<QString> mergemembers; // companions the merge's openings made, 5 per set (1-based)
    QString mergedresult;              // "O" once a merge has been completed
    int32_t mergedpoints = 0;          // points of the merged curves
    std::vector<QString> mergenames;   // file names of the sources, 1..20
    int16_t maxweights = 0;            // largest weight count of a source curve
    QString newbasename, newfolder;    // the result's base name (no .xy) and folder (with "/")
    // The data addition's (addstate).
    AddState add;
};

State& state();

} // namespace maintenance
