/*
 * Holds the one hook table that all callers share, built at first use.
 */
#include "zelmcurvano/output/plothooks.h"

namespace output {

PlotHooks& plothooks() {
    static PlotHooks h;
    return h;
}

} // namespace output
