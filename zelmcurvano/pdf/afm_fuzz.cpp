// Feeds any bytes to the metric reader and measures a text with the result:
// a refused file raises the run time's error, nothing else may go wrong.
#include "zelmcurvano/pdf/afm.h"

#include "runtime/errors.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const pdf::AfmMetrics m =
            pdf::parseAfm(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
        for (bool winAnsi : {true, false}) {
            const auto t = pdf::widthTable(m, winAnsi);
            long long sum = 0;
            for (int w : t) {
                if (w > pdf::kAfmMaxWidth || w < -pdf::kAfmMaxWidth) std::abort();
                sum += w;
            }
            (void)sum;
        }
    } catch (const rt::Error&) {}
    return 0;
}
