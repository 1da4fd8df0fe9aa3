/*
 * Turns bands of pixel rows into a PNG file as they arrive, so the caller need not hold the whole
 * picture. The constructor writes the signature and IHDR, then readies one zlib stream for all the
 * rows. rows() hands each band to deflate(), which passes compressed bytes to chunk() when the 64
 * KiB buffer fills; finish() flushes the rest and adds IEND. A failed header, band or compression
 * step stays in ok_, and rows() and finish() then refuse to go on.
 */
#include "bench/pngbands.h"

#include <cstring>
#include <zlib.h>

namespace bench {

namespace {

void putbe32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24), p[1] = uint8_t(v >> 16), p[2] = uint8_t(v >> 8), p[3] = uint8_t(v);
}

} // namespace

PngBands::PngBands(std::FILE* out, int width, int height)
    : out_(out), width_(width), height_(height), level_(ISAL_DEF_LVL1_SMALL), idat_(1 << 16) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    uint8_t header[13];
    putbe32(header, uint32_t(width));
    putbe32(header + 4, uint32_t(height));
    header[8] = 8;  // bits a sample
    header[9] = 2;  // RGB
    header[10] = 0; // deflate
    header[11] = 0; // the five filters, of which each row takes none
    header[12] = 0; // not interlaced
    ok_ = width > 0 && height > 0 && std::fwrite(signature, 1, 8, out) == 8 && chunk("IHDR", header, 13);
    // Init resets the stream's fields, so the level, its work buffer and the zlib wrapper PNG
    // requires are set after it. The stream keeps raw pointers into level_ and idat_, which must
    // not be resized from here on.
    isal_deflate_init(&stream_);
    stream_.level = 1;
    stream_.level_buf = level_.data();
    stream_.level_buf_size = uint32_t(level_.size());
    stream_.gzip_flag = IGZIP_ZLIB;
    stream_.next_out = idat_.data();
    stream_.avail_out = uint32_t(idat_.size());
}

bool PngBands::chunk(const char type[4], const uint8_t* data, size_t size) {
    uint8_t head[8], tail[4];
    putbe32(head, uint32_t(size));
    std::memcpy(head + 4, type, 4);
    // The length counts the data alone, the CRC covers type and data: the 13-byte header makes a
    // 25-byte chunk.
    uLong crc = crc32(0, head + 4, 4);
    // Given a null buffer, zlib's crc32 returns its starting value, which would lose the type's
    // CRC in the empty IEND.
    if (size) crc = crc32(crc, data, uInt(size));
    putbe32(tail, uint32_t(crc));
    return std::fwrite(head, 1, 8, out_) == 8 && (size == 0 || std::fwrite(data, 1, size, out_) == size) &&
           std::fwrite(tail, 1, 4, out_) == 4;
}

// Feeds the stream; a full output buffer becomes an IDAT chunk.
bool PngBands::deflate(const uint8_t* in, size_t size, bool last) {
    stream_.next_in = const_cast<uint8_t*>(in);
    stream_.avail_in = uint32_t(size);
    stream_.end_of_stream = last ? 1 : 0;
    stream_.flush = NO_FLUSH;
    for (;;) {
        if (isal_deflate(&stream_) != COMP_OK) return ok_ = false;
        const bool full = stream_.avail_out == 0;
        const bool done = last ? stream_.internal_state.state == ZSTATE_END : stream_.avail_in == 0;
        if (full || (last && done)) {
            const size_t n = idat_.size() - stream_.avail_out;
            if (n && !chunk("IDAT", idat_.data(), n)) return ok_ = false;
            stream_.next_out = idat_.data();
            stream_.avail_out = uint32_t(idat_.size());
        }
        // A full buffer may leave output pending in the stream, so another round runs even when
        // the input is used up.
        if (done && !full) return true;
    }
}

bool PngBands::rows(const uchar* first, qsizetype stride, int n) {
    if (!ok_ || n < 0 || written_ + n > height_) return ok_ = false;
    // The band goes in whole, each row behind its filter byte, 0 (none).
    const size_t bytes = size_t(width_) * 3, line = bytes + 1;
    // At 804 pixels a line takes 2413 bytes, and a band of 32 rows 77216.
    if (band_.size() < line * size_t(n)) band_.resize(line * size_t(n));
    for (int k = 0; k < n; ++k) {
        band_[line * size_t(k)] = 0;
        std::memcpy(band_.data() + line * size_t(k) + 1, first + k * stride, bytes);
    }
    written_ += n;
    return deflate(band_.data(), line * size_t(n), false);
}

bool PngBands::finish() {
    if (!ok_ || written_ != height_) return false;
    return deflate(nullptr, 0, true) && chunk("IEND", nullptr, 0);
}

} // namespace bench
