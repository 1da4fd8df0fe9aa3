// Fuzzes the bmc decoder, the splitter and the colour-table reader on bytes.
#include "dorvik6/bmc.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (bool to24 : {true, false}) {
        QByteArray bmp;
        const int r = dorvik::decodeBmc(bytes, to24, bmp);
        if (r != 1 && r != 90 && r != 98) std::abort();
        if (bmp.size() > dorvik::bmcMaxImageBytes + (int64_t{1} << 20) + bytes.size()) std::abort();
        if (r == 1) {
            dorvik::BmpHeader h;
            if (!dorvik::parseBmpHeader(bmp, 0, h)) std::abort(); // a rebuilt bitmap reads back
        }
    }
    int16_t red[256], green[256], blue[256], count = 0;
    dorvik::readPalette(bytes, red, green, blue, &count);
    dorvik::headerKind(bytes);
    return 0;
}
