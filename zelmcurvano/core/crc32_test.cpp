#include "zelmcurvano/core/crc32.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>
#include <zlib.h>

namespace {

// The folded checksum is zlib's, at every length around the fold's steps
// (16, 64), from every alignment, and when a file is checksummed piece by
// piece with the checksum so far carried on.
TEST(Crc32, GivesZlibsValueAtEveryLengthAlignmentAndSplit) {
    std::mt19937 gen(20261229);
    std::vector<unsigned char> bytes(70000);
    for (auto& b : bytes) b = static_cast<unsigned char>(gen());
    const auto zlib = [&](size_t from, size_t n) {
        return uint32_t(::crc32(0L, bytes.data() + from, uInt(n)));
    };
    for (size_t from = 0; from < 16; ++from)
        for (size_t n = 0; n <= 300; ++n)
            ASSERT_EQ(core::crc32(0, bytes.data() + from, n), zlib(from, n)) << from << " " << n;
    for (size_t n : {size_t(1023), size_t(4096), size_t(65535), size_t(69999)})
        EXPECT_EQ(core::crc32(0, bytes.data() + 1, n), zlib(1, n)) << n;
    for (size_t cut :
         {size_t(0), size_t(1), size_t(63), size_t(64), size_t(65), size_t(4097), size_t(69999)}) {
        const uint32_t first = core::crc32(0, bytes.data(), cut);
        EXPECT_EQ(core::crc32(first, bytes.data() + cut, bytes.size() - cut), zlib(0, bytes.size())) << cut;
    }
    // The check value of the standard: "123456789".
    EXPECT_EQ(core::crc32(0, "123456789", 9), 0xCBF43926u);
    std::vector<unsigned char> zeros(1000, 0);
    EXPECT_EQ(core::crc32(0, zeros.data(), zeros.size()), uint32_t(::crc32(0L, zeros.data(), 1000)));
}

} // namespace
