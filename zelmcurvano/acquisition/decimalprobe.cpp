/*
 * Converts a fixed reference number, written with the separator chosen for the text, and answers
 * whether the system reads it as a value between 1780 and 1781.
 */
#include "zelmcurvano/acquisition/decimalprobe.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"

namespace acquisition {

int16_t decimalprobe(const QString& text) {
    const QString reference =
        text.contains(QLatin1Char(',')) ? QStringLiteral("1780,89") : QStringLiteral("1780.89");
    try {
        const float v = rt::CSng(rt::CDbl(reference));
        // A conversion that skipped the separator as a grouping sign would give 178089, which the
        // range turns into 0.
        return v > 1780 && v < 1781 ? 1 : 0;
    } catch (const rt::Error&) { return 0; }
}

QString quoted(const QString& text) {
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

} // namespace acquisition
