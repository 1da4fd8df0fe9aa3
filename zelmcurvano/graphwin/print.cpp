/*
 * Sends a graph window's form to the printer, then closes the print document.
 */
#include "zelmcurvano/graphwin/print.h"

#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/targets.h"

namespace graphwin {

void printwindow(int16_t code, int16_t instance) {
    output::drz_printform(code, instance);
    output::prz_enddoc();
}

} // namespace graphwin
