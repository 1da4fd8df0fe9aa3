#pragma once
// A PNG file of 8-bit RGB rows written a band at a time, as the rows come:
// each row unfiltered, the stream deflated by ISA-L's igzip at its level 1
// (Debian libisal), which on a picture of flat colours and thin lines makes
// a file as small as zlib's run-length strategy at about a tenth of its cost.
#include <QtGlobal>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <isa-l/igzip_lib.h>

namespace bench {

class PngBands {
  public:
    // Writes the signature and the header; ok() says whether that worked.
    PngBands(std::FILE* out, int width, int height);
    PngBands(const PngBands&) = delete;
    PngBands& operator=(const PngBands&) = delete;
    bool ok() const { return ok_; }
    // The next n rows, 3 * width bytes each, `stride` bytes apart.
    bool rows(const uchar* first, qsizetype stride, int n);
    // The end of the stream and of the file; false when a row is missing
    // or a write failed.
    bool finish();

  private:
    bool deflate(const uint8_t* in, size_t size, bool last);
    bool chunk(const char type[4], const uint8_t* data, size_t size);
    std::FILE* out_;
    int width_, height_, written_ = 0;
    bool ok_ = true;
    isal_zstream stream_{};
    std::vector<uint8_t> level_, band_, idat_;
};

} // namespace bench
