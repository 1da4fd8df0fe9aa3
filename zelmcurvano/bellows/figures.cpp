/*
 * Turns the dialog values of a bellows into the lengths, angles and widths of its pattern, in one
 * straight pass without branches or shared state. Later statements read figures stored by earlier
 * ones, so the order matters: front width, half differences, centre lengths, corner lengths,
 * angles, then the widths and totals that need the angles.
 */
#include "zelmcurvano/bellows/figures.h"

#include "runtime/vbmath.h"

#include <cmath>

namespace bellows {

Figures computefigures(const std::array<double, 13>& v) {
    using rt::CSng;
    Figures f;
    // With v[3] = 80 and v[7] = 1.5 this gives 80 - 1.5 / 1.41421 = 78.9393.
    f.wff = CSng(v[3] - v[7] / std::pow(2.0, 0.5));
    f.wrf = CSng(v[4]);
    f.hrf = CSng(v[5]);
    f.empatx = CSng((f.wrf - f.wff) / 2.0);
    f.empaty = CSng((f.hrf - f.wff) / 2.0);
    f.cenlentop = CSng(v[10]);
    f.cenlensid = CSng(v[9]);
    f.extralentop = CSng(v[12]);
    f.extralensid = CSng(v[11]);
    f.cenlentopfrm = f.cenlentop - f.extralentop;
    f.cenlensidfrm = f.cenlensid - f.extralensid;
    f.cornlentopfrm =
        CSng(std::pow(double(f.empatx) * f.empatx + double(f.cenlentopfrm) * f.cenlentopfrm, 0.5));
    f.cornlensidfrm =
        CSng(std::pow(double(f.empaty) * f.empaty + double(f.cenlensidfrm) * f.cenlensidfrm, 0.5));
    // A rear narrower than the front makes empatx negative; over a positive length the angle is
    // then negative too, and a positive extra length makes wffxex larger than wff.
    f.alphaxrad = CSng(std::atan(double(f.empatx) / f.cenlentopfrm));
    f.alphayrad = CSng(std::atan(double(f.empaty) / f.cenlensidfrm));
    // For example 78.9393 - 2 * (20.5303 / 92) * 8 = 75.3688.
    f.wffxex = CSng(f.wff - 2 * std::tan(double(f.alphaxrad)) * f.extralentop);
    f.wffyex = CSng(f.wff - 2 * std::tan(double(f.alphayrad)) * f.extralensid);
    f.wffxfrm = CSng(f.wff - 2 * std::tan(double(f.alphaxrad)) * (double(f.extralentop) - f.extralensid));
    f.wffyfrm = CSng(f.wff + 2 * std::tan(double(f.alphayrad)) * (double(f.extralentop) - f.extralensid));
    f.rearwidthfrm = CSng(f.wrf - 2 * (double(f.cornlensidfrm) - f.cornlentopfrm) *
                                      std::cos(double(f.alphaxrad)) * std::tan(double(f.alphaxrad)));
    f.rearheightfrm = CSng(f.hrf - 2 * (double(f.cornlensidfrm) - f.cornlentopfrm) *
                                       std::cos(double(f.alphayrad)) * std::tan(double(f.alphayrad)));
    f.empatxex = CSng(std::tan(double(f.alphaxrad)) * f.extralentop + f.empatx);
    f.empatyex = CSng(std::tan(double(f.alphayrad)) * f.extralensid + f.empaty);
    f.cornlentop = std::pow(double(f.empatxex) * f.empatxex + double(f.cenlentop) * f.cenlentop, 0.5);
    f.cornlensid = std::pow(double(f.empatyex) * f.empatyex + double(f.cenlensid) * f.cenlensid, 0.5);
    f.cornextop = f.cornlentop - f.cornlentopfrm;
    f.cornexsid = f.cornlensid - f.cornlensidfrm;
    f.diagonal = CSng(v[7]);
    f.interrib = CSng(v[8]);
    // lround takes halves away from zero, so 2.5 becomes 3; the result must fit in int16_t.
    f.foldcount = static_cast<int16_t>(std::lround(v[6]));
    return f;
}

} // namespace bellows
