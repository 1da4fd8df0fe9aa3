// Fuzzes the bitmap to bmc encoder: whatever it codes must decode again to
// the same pixels.
#include "dorvik6/bmc.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // fromRawData wraps the input without copying it, which holds here because data outlives
    // bytes.
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    dorvik::BmcParts parts;
    const dorvik::Encoded e = dorvik::encodeBmc(bytes, parts);
    int16_t red[256], green[256], blue[256], count = 0;
    // Runs before the check of e, so input the encoder turns down still goes through the palette
    // reader.
    dorvik::readPalette(bytes, red, green, blue, &count);
    if (e != dorvik::Encoded::Ok) return 0;
    QByteArray back;
    const int r = dorvik::decodeBmc(dorvik::packBmc(parts), false, back);
    if (r == 90 && static_cast<int64_t>(parts.width) * parts.height * 4 > dorvik::bmcMaxImageBytes / 2)
        return 0; // larger than a rebuilt image may be
    if (r != 1) std::abort();
    dorvik::BmpHeader in, out;
    if (!dorvik::parseBmpHeader(bytes, 0, in) || !dorvik::parseBmpHeader(back, 0, out)) std::abort();
    const int64_t rowLen = dorvik::rowLength(in.width, in.bpp);
    const int used = in.width * (in.bpp / 8);
    // Compares the pixel bytes and leaves out the row padding: width 3 at 24 bits uses 9 bytes of
    // a 12-byte row, and a difference in the other 3 does not abort.
    for (int64_t row = 0; row < in.rows(); ++row)
        if (bytes.mid(in.dataOffset + row * rowLen, used) != back.mid(out.dataOffset + row * rowLen, used))
            std::abort();
    return 0;
}
