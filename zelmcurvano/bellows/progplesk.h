#pragma once
// The bellows pattern calculator: the camera's dimensions from the library's
// bellows dialog, the report and log of the derived geometry, then the
// generators of the ticked models.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace bellows {

// The geometry derived from the dialog's values, each in the precision it
// is kept in (Single values rounded where they are stored).
struct Derived {
    float overlaplen = 10, rearwidth = 0, rearheight = 0;
    int16_t foldcount = 0;
    float sidegap = 0, ribgap = 0;
    double centrelensid = 0, centrelentop = 0, extralensid = 0, extralentop = 0;
    float wff = 0, empatx = 0, empaty = 0;
    double framelentop = 0, framelensid = 0, cornlentopfrm = 0, cornlensidfrm = 0;
    double alphax = 0, alphay = 0;
    float empatxex = 0, empatyex = 0, wffxex = 0, wffyex = 0, wffxfrm = 0, wffyfrm = 0;
    float alphaxdeg = 0, alphaydeg = 0, rearwidthfrm = 0, rearheightfrm = 0;
    double rearwidthov = 0, rearheightov = 0, cornlentop = 0, cornlensid = 0, cornextop = 0, cornexsid = 0;

    // The values up to the frame corner lengths; the square roots of the
    // frame checks raise error 5 when a frame length is shorter than the
    // spread across it.
    void frames(const std::array<float, 13>& values);
    // The angles and everything after them (error 11 on a zero frame length).
    void angles();
};

// radians to degrees with single-precision pi, as the log shows them.
float radtodeg(double angle);

// The description the generators use: codes 48..122 of elements 1..255,
// but for "\" which the file layer reads as a separator.
QString filtereddesc(const std::array<int16_t, 256>& codebuf);

// The library's bellows dialog: 1 closed, 2 cancelled; the arrays and the
// buffer come back filled.
int32_t bboxb(int16_t lang, std::array<float, 13>& values, std::array<float, 37>& topfolds,
              std::array<float, 37>& sidefolds, std::array<int16_t, 256>& codebuf,
              std::array<int16_t, 7>& flags);

// Date and time of the log's first line; tests install a fixed clock.
std::function<QString()>& logclock();

// Entry of the command word "progplesk".
void progplesk();

} // namespace bellows
