#pragma once
// Installs the graph window's mouse and key handlers into windowevents(),
// and the services they call that are built elsewhere: the series image
// generator, the image database, the filtering dialog and the clock of the
// selection log.
#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace graphwin {

struct SeriesHooks {
    // progsuit5(x1, x2, y1, y2, mode): computes the series image again.
    std::function<void(double, double, double, double, int16_t)> progsuit5;
    // dbmdladd(name, depth, xmin, xmax, ymin, ymax, refx, refy, colour1, colour2).
    std::function<void(const QString&, int16_t, double, double, double, double, double, double, int32_t,
                       int32_t)>
        dbmdladd;
    // The companion library's filtering dialog (tboxt): language code, x, y,
    // the choice (elements 0..4); answers 2 once keyboard filtering was chosen.
    std::function<int16_t(int16_t, int16_t, int16_t, std::array<int16_t, 6>&)> tboxt;
    // The current date and time of the selection log and the recording.
    std::function<QDateTime()> now;
};
SeriesHooks& serieshooks();

// Hides the window of graph g (created first when missing); with test only
// when it is visible. hidedefault hides the default graph window.
void hidegraph(int16_t g, bool test);
void hidedefault(bool test);

// Fills the picture's and the window's handlers of windowevents().
void installhandlers();

// Runs a log routine (the selection log, the ratio file) over a graph on
// show: such routines write their own names as the current procedure for
// their error reports, while the graph's redraws, the print preview's too,
// go by the name of the layout that drew it, which this puts back.
void keeplayoutname(const std::function<void()>& write);

} // namespace graphwin
