/*
 * Fills the graph window's hook table with lambdas that forward to the fractal generator and the
 * image database; it has to run before the window calls either hook.
 */
#include "zelmcurvano/series/hooks.h"

#include "zelmcurvano/graphwin/handlers.h"
#include "zelmcurvano/series/fractal.h"
#include "zelmcurvano/series/fractaldb.h"

namespace series {

void installhooks() {
    // The graph window's fractal actions: new image, Julia, zoom, remembering.
    graphwin::SeriesHooks& h = graphwin::serieshooks();
    h.progsuit5 = [](double x1, double x2, double y1, double y2, int16_t mode) {
        progsuit5(x1, x2, y1, y2, mode);
    };
    // The hook passes colcount as 32 bits; the record field has 16, hence the cast.
    h.dbmdladd = [](const QString& name, int16_t depth, double xmin, double xmax, double ymin, double ymax,
                    double refx, double refy, int32_t colcount, int32_t colsep) {
        dbmdladd(name, depth, xmin, xmax, ymin, ymax, refx, refy, int16_t(colcount), colsep);
    };
}

} // namespace series
