/*
 * Runs the font dialog and carries its result into the kept sizes and the screen character cell.
 * The cell is computed last, from the size the surface reports back, so applyfont has to run
 * before it.
 */
#include "zelmcurvano/graphwin/fontchoice.h"

#include "draw/graphics.h"
#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/messages/commondlg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/services/colours.h"

#include <cmath>

namespace graphwin {

// Wider screens scale the size by width over 640, round down, and take off 2 above 1000 pixels or
// 1 above 700: 10 points at 1024 give 16, then 14. At 700 or less the size is only rounded.
int16_t charcellfor(float points, int16_t scrwidth) {
    const double scaled = double(points) * scrwidth / 640.0;
    if (scrwidth > 1000) return int16_t(std::floor(scaled) - 2);
    if (scrwidth > 700) return int16_t(std::floor(scaled) - 1);
    return rt::CInt(points);
}

FontSizes& fontsizes() {
    return state().fontsizes;
}

void fontopt() {
    auto& c = core::state();
    auto& a = fontsizes();
    // What a cancelled dialog must leave as it was: the dialog itself resets
    // the printer-side font to its defaults.
    draw::Font* prnfont = output::printergraphics() ? &output::printergraphics()->fontRef() : nullptr;
    const draw::Font prnbefore = prnfont ? *prnfont : draw::Font{};
    try {
        messages::cdlcancelerr(6, 1, QStringLiteral("font"));
        // Taken before applyfont changes the record, so the comparison below can tell the old size
        // from the new one.
        a.fsizecur = rt::CInt(c.fontrec1.size);
        services::applyfont(3, 0);
        if (c.dialogbusy != QLatin1String("n")) {
            // Cancelled, or confirmed without a name or size: nothing applies.
            if (prnfont) *prnfont = prnbefore;
            c.dialogbusy = QStringLiteral("n");
            return;
        }
        if (float(a.fsizecur) != c.fontrec1.size) {
            a.fsizeprev = a.fsizecur;
            a.fsizecur = rt::CInt(c.fontrec1.size);
        }
        layouts::state().scrcharsize = charcellfor(output::drz_getfontsize(11, 0), c.scrwidth);
    } catch (const rt::Error&) {
        const core::State::FontRec fallback{QStringLiteral("arial"), 8, 0, 0};
        c.fontrec1 = fallback;
        c.fontrec2 = fallback;
        c.dialogbusy = QStringLiteral("n");
    }
}

} // namespace graphwin
