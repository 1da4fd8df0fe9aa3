#pragma once
// The figures of a bellows pattern, worked out from the values of the
// bellows dialog before the generators of a model run. The developed and
// overlap generators name some of them apart: wffe = wff, halfdw/halfdh =
// empatx/empaty, lentop/lenside = cornlentopfrm/cornlensidfrm (frame to
// frame), edgelentop/edgelenside = cornlentop/cornlensid (total),
// angtop/angside = alphaxrad/alphayrad, wfftop/wffside = wffxex/wffyex,
// extlentop/extlenside = cornextop/cornexsid, extratop/extraside =
// extralentop/extralensid, interside = diagonal, nbfolds = foldcount.
#include <array>
#include <cstdint>

namespace bellows {

struct Figures {
    float wff = 0, wrf = 0, hrf = 0, empatx = 0, empaty = 0;
    float cenlentop = 0, cenlensid = 0, extralentop = 0, extralensid = 0;
    float cenlentopfrm = 0, cenlensidfrm = 0, cornlentopfrm = 0, cornlensidfrm = 0;
    float alphaxrad = 0, alphayrad = 0, wffxex = 0, wffyex = 0, empatxex = 0, empatyex = 0;
    float wffxfrm = 0, wffyfrm = 0;            // front widths at lens level (wffdtop / wffdside)
    float rearwidthfrm = 0, rearheightfrm = 0; // rear widths at lens level (wrfcorr / hrfcorr)
    double cornlentop = 0, cornlensid = 0, cornextop = 0, cornexsid = 0;
    float diagonal = 0, interrib = 0;
    float overlaplen = 10; // width of the overlap strips
    int16_t foldcount = 0;
};

// values[3..12] are the dialog's values 3 to 12 (front width, rear width and
// height, folds, inter-side spacing, inter-rib, centre lengths side/top,
// extra lengths side/top); entries 0..2 are not read.
Figures computefigures(const std::array<double, 13>& values);

} // namespace bellows
