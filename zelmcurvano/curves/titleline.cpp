/*
 * Composes a graph's title text and draws it on the first row of the graph surface and of the
 * printer side. titletext() reads the data set and the overflow code afresh, and titleline() cuts
 * the result to the free columns before either side prints it. Both sides share one x and one
 * text, and each gets its own base font back after printing.
 */
#include "zelmcurvano/curves/titleline.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/scales/state.h"

namespace curves {

namespace {

bool english() {
    return core::state().lang.toUpper() == QLatin1String("A");
}

// Codes 1 and 2 stand for one axis and 3 for both; any other code gives an empty string, which
// titletext() takes as no note.
QString overflownote(int16_t code) {
    switch (code) {
    case 1:
        return english()
                   ? QStringLiteral("  (Scale Ox is overflowed : some values have been cut off)")
                   : QStringLiteral(u"  (Echelle Ox non représentative : des valeurs ont été écrétées)");
    case 2:
        return english()
                   ? QStringLiteral("  (Scale Oy is overflowed : some values have been cut off)")
                   : QStringLiteral(u"  (Echelle Oy non représentative : des valeurs ont été écrétées)");
    case 3:
        return english()
                   ? QStringLiteral("  (Scale Ox,Oy are overflowed : some values have been cut off)")
                   : QStringLiteral(u"  (Echelle Ox,Oy non représentatives : des valeurs ont été écrétées)");
    default: return QString();
    }
}

QString trimright(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' ')) --n;
    return s.left(n);
}

} // namespace

QString titletext() {
    const auto& a = model::dataset();
    QString t = a.grtitle;
    // Trailing blanks are dropped only when a suffix follows, so a title without one is drawn
    // exactly as stored.
    if (a.optvariation == QLatin1String("o") && a.optdates.toLower() == QLatin1String("o"))
        t = trimright(t) + (english() ? QStringLiteral("  (yearly rate of variation in %)")
                                      : QStringLiteral("  (taux annuel de variation en %)"));
    const QString note = overflownote(state().scaleovf);
    if (!note.isEmpty()) t = trimright(t) + note;
    return t;
}

void titleline(int16_t graph, float shift, int16_t first, int16_t outflag) {
    const int16_t mode = output::calcoutmode(output::prz_inhibit(outflag != 0));
    const auto& c = core::state();
    // One column is 8 units wide: scrwidth 800 gives 100 columns, and a shift of 2 then starts the
    // text at x 96 and leaves 100 - 2 - 10 = 88 characters.
    const int16_t cols = rt::CInt(c.scrwidth * 80.0 / 640);
    const float x = (shift + 10) * 8;
    const int16_t n = rt::CInt(double(cols) - shift - 10);
    // Zero passes and prints an empty text. A negative length has to stop here, because
    // QString::left would return the whole title for it.
    if (n < 0) rt::raise(rt::errInvalidCall); // the screen is narrower than the offset
    const QString text = titletext().left(n);
    const auto& f = c.fontrec1;
    if (first == 1) {
        output::drz_currenty(191, graph, 0, 0, 0);
        output::drz_currentx(191, graph, x, 0, 0);
        output::drz_fontbold(191, graph, -1);
        output::drz_fontitalic(191, graph, -1);
        output::drz_fontsize(191, graph, f.size + 1);
        output::drz_forecolor(191, graph, 0);
        output::drz_print(191, graph, text, 0, 0);
        // The base font returns here, or the text drawn next would come out bold, italic and one
        // point larger.
        output::drz_fontbold(191, graph, f.bold);
        output::drz_fontitalic(191, graph, f.italic);
        output::drz_fontunderline(191, graph, 0);
        output::drz_fontsize(191, graph, f.size);
    }
    if (mode > 0) {
        const auto& g = model::options();
        const float size = scales::state().pfontsize;
        output::prz_currenty(0, 0, 0);
        output::prz_currentx(x, 0, 0);
        output::prz_fontbold(-1);
        output::prz_fontitalic(-1);
        output::prz_fontsize(size + 1);
        output::prz_print(text, 0);
        output::prz_fontbold(g.pfontbold);
        output::prz_fontitalic(g.pfontitalic);
        output::prz_fontunderline(0);
        output::prz_fontsize(size);
    }
}

} // namespace curves
