/*
 * Binds command names to the series and fractal programs, and gives the graph window two callbacks
 * into the same code. Nothing is computed here: a handler runs later, when its command or hook is
 * invoked, so installcommands has to run before either is used.
 */
#include "zelmcurvano/series/commands.h"

#include "zelmcurvano/graphwin/handlers.h"
#include "zelmcurvano/mainwin/PRINCIPZ.h"
#include "zelmcurvano/series/SUITSZ.h"
#include "zelmcurvano/series/equation.h"
#include "zelmcurvano/series/fractal.h"
#include "zelmcurvano/series/fractaldb.h"

namespace series {

// The handlers ignore their string argument and capture nothing, so they stay valid after this
// function returns.
void installcommands() {
    core::setcommand(QStringLiteral("progequa"), [](const QString&) { progequa(); });
    core::setcommand(QStringLiteral("suites logistic 1"), [](const QString&) { logisticchoice(); });
    core::setcommand(QStringLiteral("suites logistic 2"), [](const QString&) { progsuit4(); });
    core::setcommand(QStringLiteral("suites chrono param"), [](const QString&) { progsuit3(); });
    core::setcommand(QStringLiteral("suites complex jo"), [](const QString&) { progsuit1(); });
    core::setcommand(QStringLiteral("suites bernouilli"), [](const QString&) { progsuitberno(); });
    core::setcommand(QStringLiteral("proggame"), [](const QString&) { proggame(); });
    core::setcommand(QStringLiteral("fractales"), [](const QString&) { fractales(); });
    core::setcommand(QStringLiteral("suites complex ju"), [](const QString&) {
        // The bounds are locals rebuilt on each run, so the command starts from the same square,
        // 3.5 wide and centred on the origin.
        double x1 = -1.75, x2 = 1.75, y1 = -1.75, y2 = 1.75;
        progsuit5(x1, x2, y1, y2, 0);
    });
    core::setcommand(QStringLiteral("dbmdl"), [](const QString&) { dbmdl(); });
    // The graph window's fractal actions: new image, Julia, zoom, remembering.
    graphwin::SeriesHooks& h = graphwin::serieshooks();
    // Unlike the command above, which fixes the last argument at 0, the hook lets its caller
    // choose both bounds and mode.
    h.progsuit5 = [](double x1, double x2, double y1, double y2, int16_t mode) {
        progsuit5(x1, x2, y1, y2, mode);
    };
    h.dbmdladd = [](const QString& name, int16_t depth, double xmin, double xmax, double ymin, double ymax,
                    double refx, double refy, int32_t colcount, int32_t colsep) {
        // colcount narrows to 16 bits here, so callers must keep it at 32767 or below; colsep
        // keeps its 32 bits.
        dbmdladd(name, depth, xmin, xmax, ymin, ymax, refx, refy, int16_t(colcount), colsep);
    };
}

} // namespace series
