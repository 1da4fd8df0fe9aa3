#include "fractalkernel/column.h"
#include "fractalkernel/fractalkernel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace fractalkernel;

namespace {

struct View {
    const char* name;
    bool julia;
    double xmin, xmax, ymin, ymax, refx, refy;
    int columns, rows, depth;
};

// Rows not a multiple of eight, so that the last points of a column take
// the short ways as well.
const View views[] = {
    {"whole set", false, -2, 1, -1.2, 1.2, 0, 0, 48, 203, 256},
    {"edge of the set", false, -0.76, -0.74, 0.05, 0.15, 0, 0, 40, 77, 1500},
    {"deep zoom", false, -0.74364392, -0.74364385, 0.13182588, 0.13182595, 0, 0, 24, 61, 3000},
    {"julia", true, -1.6, 1.6, -1.2, 1.2, -0.8, 0.156, 40, 99, 400},
    {"far outside", false, 1e17, 1e18, -1e19, 1e19, 0, 0, 4, 29, 50},
    {"depth one", false, -2, 1, -1.2, 1.2, 0, 0, 8, 45, 1},
};

struct Column {
    float cx, zx;
    std::vector<float> cy, zy;
};

// Pixel (i, j) of a view, placed as the companion library places it.
Column column(const View& v, int i) {
    Column c;
    const float x = static_cast<float>(v.xmin + i * (v.xmax - v.xmin) / v.columns);
    c.cx = v.julia ? static_cast<float>(v.refx) : x;
    c.zx = v.julia ? x : 0;
    for (int j = 0; j < v.rows; ++j) {
        const float y = static_cast<float>(v.ymin + j * (v.ymax - v.ymin) / v.rows);
        c.cy.push_back(v.julia ? static_cast<float>(v.refy) : y);
        c.zy.push_back(v.julia ? y : 0);
    }
    return c;
}

uint32_t bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

} // namespace

// Every build this processor can run gives every point the count and the
// magnitude, to the bit, of the plain loop, and the widest one is picked.
TEST(FractalKernelColumn, EveryBuildMatchesPlainLoopOverViews) {
    EXPECT_EQ(pickcolumn(false), &iteratecolumn);
    EXPECT_EQ(pickcolumn(true), &iteratecolumnavx2);
    EXPECT_EQ(pickcolumn(true, true), &iteratecolumnavx512);
    std::vector<std::pair<const char*, ColumnFn>> builds;
    if (cpuhasavx2()) builds.emplace_back("avx2", &iteratecolumnavx2);
    if (cpuhasavx512()) builds.emplace_back("avx512", &iteratecolumnavx512);
    if (builds.empty()) GTEST_SKIP() << "no vector build runs on this processor";
    for (const View& v : views) {
        long long escaped = 0, bounded = 0;
        for (int i = 0; i < v.columns; ++i) {
            const Column c = column(v, i);
            std::vector<int32_t> n0(v.rows);
            std::vector<float> m0(v.rows);
            iteratecolumn(v.depth, v.rows, c.cx, c.cy.data(), c.zx, c.zy.data(), n0.data(), m0.data());
            for (const auto& [name, build] : builds) {
                // One point past the column, which a build must not touch.
                std::vector<int32_t> n1(v.rows + 1, -7);
                std::vector<float> m1(v.rows + 1, -7);
                build(v.depth, v.rows, c.cx, c.cy.data(), c.zx, c.zy.data(), n1.data(), m1.data());
                for (int j = 0; j < v.rows; ++j) {
                    ASSERT_EQ(n1[j], n0[j]) << name << " " << v.name << " at " << i << ", " << j;
                    ASSERT_EQ(bits(m1[j]), bits(m0[j])) << name << " " << v.name << " at " << i << ", " << j;
                }
                ASSERT_EQ(n1[v.rows], -7) << name;
                ASSERT_EQ(m1[v.rows], -7) << name;
            }
            for (int j = 0; j < v.rows; ++j) (m0[j] > 4 ? escaped : bounded) += 1;
        }
        // Each view other than the far one holds both kinds of point.
        if (std::string(v.name) != "far outside" && v.depth > 1) {
            EXPECT_GT(escaped, 0) << v.name;
            EXPECT_GT(bounded, 0) << v.name;
        }
    }
}

// What the counts and magnitudes say of the points is the same in every
// build: the magnitudes that are not numbers, the edge at 4, counts of 0,
// 1, 255, 256 and the deepest, over a length that leaves a short last turn.
TEST(FractalKernelColumn, EverySettleBuildMatchesThePlainOne) {
    EXPECT_EQ(picksettle(false), &settlecolumn);
    EXPECT_EQ(picksettle(true), &settlecolumnavx512);
    if (!cpuhasavx512()) GTEST_SKIP() << "no AVX-512 on this processor";
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float mags[] = {0, 3.99f, 4, std::nextafter(4.f, 5.f), 1e30f, inf, -inf, nan, 2.5f, 17};
    const int32_t counts[] = {0, 1, 2, 254, 255, 256, 257, 510, 511, 9996};
    const int depth = 9996, count = 10 * 10 + 7;
    std::vector<int32_t> n(count);
    std::vector<float> m0(count), m1;
    for (int j = 0; j < count; ++j) n[j] = counts[j % 10], m0[j] = mags[(j / 10) % 10];
    m1 = m0;
    std::vector<int16_t> r0(count + 1, -7), s0(count + 1, -7), r1 = r0, s1 = s0;
    std::vector<uint8_t> p0(count + 1, 77), p1 = p0;
    settlecolumn(depth, count, n.data(), m0.data(), r0.data(), s0.data(), p0.data());
    settlecolumnavx512(depth, count, n.data(), m1.data(), r1.data(), s1.data(), p1.data());
    EXPECT_EQ(r1, r0);
    EXPECT_EQ(s1, s0);
    EXPECT_EQ(p1, p0);
    for (int j = 0; j < count; ++j) EXPECT_EQ(bits(m1[j]), bits(m0[j])) << j;
    // The plain build's own reading of a few points, so that both cannot be wrong together.
    EXPECT_EQ(p0[3 * 10 + 4], 255);   // escaped at 255
    EXPECT_EQ(p0[3 * 10 + 5], 1);     // escaped at 256
    EXPECT_EQ(p0[3 * 10 + 0], 1);     // escaped before any step
    EXPECT_EQ(r0[2 * 10 + 9], depth); // exactly 4 stays bounded
    EXPECT_EQ(p0[5 * 10 + 3], 0);     // infinity counts as 4
}

// Both builds of the rows' write put each column's indices down its column
// and touch nothing else of the rows, for blocks of a vector and not.
TEST(FractalKernelColumn, EveryRowsBuildMatchesThePlainOne) {
    EXPECT_EQ(pickrows(false), &writerows);
    EXPECT_EQ(pickrows(true), &writerowsavx512);
    if (!cpuhasavx512()) GTEST_SKIP() << "no AVX-512 on this processor";
    for (const int columns : {1, 5, 16, 19, 33})
        for (const int count : {1, 7, 40}) {
            std::vector<uint8_t> index(size_t(columns) * count + 3);
            for (size_t p = 0; p < index.size(); ++p) index[p] = uint8_t(p * 37 + 11);
            const size_t stride = size_t(columns) + 9;
            std::vector<uint8_t> plain(stride * count, 0xEE), wide = plain;
            writerows(plain.data() + 2, stride, columns, count, index.data());
            writerowsavx512(wide.data() + 2, stride, columns, count, index.data());
            ASSERT_EQ(wide, plain) << columns << " columns of " << count;
            for (int j = 0; j < count; ++j)
                for (int k = 0; k < columns; ++k)
                    ASSERT_EQ(plain[2 + j * stride + k], index[size_t(k) * count + j]) << k << ", " << j;
            EXPECT_EQ(plain[0], 0xEE);
            EXPECT_EQ(plain[2 + columns], 0xEE);
        }
}

// The column export gives what the point export gives point by point:
// count, magnitude, state and the pixel's palette index.
TEST(FractalKernelColumn, ColumnExportMatchesPointExport) {
    for (const View& v : views) {
        ASSERT_EQ(inimpixels(static_cast<int16_t>(v.columns), static_cast<int16_t>(v.rows)), 1);
        uint8_t* pixels = nullptr;
        const int32_t size = sendpixels(&pixels);
        std::vector<uint8_t> byColumn(pixels, pixels + size);
        std::vector<int16_t> r0(v.rows), s0(v.rows), r1(v.rows), s1(v.rows);
        std::vector<float> m0(v.rows), m1(v.rows);
        for (int i = 0; i < v.columns; ++i) {
            const Column c = column(v, i);
            ASSERT_EQ(mdlcolumn1(v.julia, v.depth, i, v.rows, c.cx, c.cy.data(), c.zx, c.zy.data(), r1.data(),
                                 m1.data(), s1.data(), 0),
                      v.rows);
            for (int j = 0; j < v.rows; ++j)
                byColumn[size_t(j) * v.columns + i] = pixels[size_t(j) * v.columns + i];
            for (int j = 0; j < v.rows; ++j) {
                r0[j] = mdlring1(v.julia, v.depth, i, j, c.cx, c.cy[j], c.zx, c.zy[j], &m0[j], &s0[j], 0);
                ASSERT_EQ(r1[j], r0[j]) << v.name << " at " << i << ", " << j;
                ASSERT_EQ(bits(m1[j]), bits(m0[j])) << v.name << " at " << i << ", " << j;
                ASSERT_EQ(s1[j], s0[j]) << v.name << " at " << i << ", " << j;
                ASSERT_EQ(byColumn[size_t(j) * v.columns + i], pixels[size_t(j) * v.columns + i]);
            }
        }
        freepixels();
    }
}

// A point the kernel refuses fails alone, with the point export's failure;
// a refused column fails at every point.
TEST(FractalKernelColumn, RefusedPointsFailAsThePointExportDoes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> cy = {0.1f, nan, 0.3f, 2.5f, 0, 0, 0, 0, 0.5f}, zy(cy.size(), 0);
    const int count = int(cy.size());
    std::vector<int16_t> reached(count), state(count, 7);
    std::vector<float> magnitude(count, -1);
    ASSERT_EQ(mdlcolumn1(0, 100, 0, int16_t(count), -0.5f, cy.data(), 0, zy.data(), reached.data(),
                         magnitude.data(), state.data(), 0),
              count);
    for (int j = 0; j < count; ++j) {
        float m = 0;
        int16_t s = 0;
        EXPECT_EQ(reached[j], mdlring1(0, 100, 0, int16_t(j), -0.5f, cy[j], 0, 0, &m, &s, 0)) << j;
        EXPECT_EQ(state[j], s) << j;
    }
    EXPECT_EQ(reached[1], failValue);
    EXPECT_EQ(reached[3], 1); // 0.25 + 6.25 > 4 after one step

    struct Case {
        const char* what;
        int16_t depth, column;
        float cx;
        int16_t expect;
    };
    const Case cases[] = {{"depth 0", 0, 0, -0.5f, failDepth},
                          {"depth 9997", 9997, 0, -0.5f, failDepth},
                          {"infinite cx", 100, 0, std::numeric_limits<float>::infinity(), failValue},
                          {"column past the buffer", 100, 4, -0.5f, failPixel}};
    for (const Case& c : cases) {
        ASSERT_EQ(inimpixels(4, int16_t(count)), 1);
        std::vector<float> ok(count, 0.25f);
        ASSERT_EQ(mdlcolumn1(0, c.depth, c.column, int16_t(count), c.cx, ok.data(), 0, zy.data(),
                             reached.data(), magnitude.data(), state.data(), 0),
                  count);
        for (int j = 0; j < count; ++j) EXPECT_EQ(reached[j], c.expect) << c.what << " at " << j;
        freepixels();
    }
    EXPECT_EQ(mdlcolumn1(0, 100, 0, -1, 0, cy.data(), 0, zy.data(), reached.data(), magnitude.data(),
                         state.data(), 0),
              0);
}

// The block export gives what the column export gives column by column:
// counts, magnitudes, states and the pixels, the block set anywhere in the
// buffer; a block with a point the kernel would refuse is left to the
// columns, untouched.
TEST(FractalKernelColumn, BlockExportMatchesColumnExport) {
    for (const View& v : views) {
        // Not a multiple of a vector's points, away from the buffer's start.
        const int16_t first = int16_t(std::min(3, v.columns / 4)),
                      columns = int16_t(std::min(13, v.columns - first));
        std::vector<float> cx, zx;
        std::vector<Column> cols;
        for (int k = 0; k < columns; ++k) {
            cols.push_back(column(v, first + k));
            cx.push_back(cols.back().cx);
            zx.push_back(cols.back().zx);
        }
        const std::vector<float>&cy = cols[0].cy, &zy = cols[0].zy;
        const size_t size = size_t(columns) * v.rows;
        ASSERT_EQ(inimpixels(int16_t(v.columns), int16_t(v.rows)), 1);
        uint8_t* pixels = nullptr;
        const int32_t total = sendpixels(&pixels);
        std::vector<int16_t> r0(v.rows), s0(v.rows), r1(size), s1(size);
        std::vector<float> m0(v.rows), m1(size);
        for (int k = 0; k < columns; ++k) {
            ASSERT_EQ(mdlcolumn1(v.julia, v.depth, int16_t(first + k), v.rows, cx[k], cy.data(), zx[k],
                                 zy.data(), r0.data(), m0.data(), s0.data(), 0),
                      v.rows);
            for (int j = 0; j < v.rows; ++j) {
                r1[size_t(k) * v.rows + j] = r0[j];
                m1[size_t(k) * v.rows + j] = m0[j];
                s1[size_t(k) * v.rows + j] = s0[j];
            }
        }
        const std::vector<uint8_t> byColumn(pixels, pixels + total);
        ASSERT_EQ(inimpixels(int16_t(v.columns), int16_t(v.rows)), 1);
        sendpixels(&pixels);
        std::vector<int16_t> r2(size), s2(size);
        std::vector<float> m2(size);
        ASSERT_EQ(mdlblock1(v.julia, v.depth, first, columns, v.rows, cx.data(), cy.data(), zx.data(),
                            zy.data(), r2.data(), m2.data(), s2.data(), 0),
                  columns);
        for (size_t p = 0; p < size; ++p) {
            ASSERT_EQ(r2[p], r1[p]) << v.name << " at " << p;
            ASSERT_EQ(bits(m2[p]), bits(m1[p])) << v.name << " at " << p;
            ASSERT_EQ(s2[p], s1[p]) << v.name << " at " << p;
        }
        ASSERT_EQ(std::vector<uint8_t>(pixels, pixels + total), byColumn) << v.name;
        freepixels();
    }

    const View& v = views[0];
    std::vector<Column> cols = {column(v, 0), column(v, 1)};
    std::vector<float> cx = {cols[0].cx, cols[1].cx}, zx = {0, 0}, cy = cols[0].cy;
    std::vector<int16_t> reached(2 * v.rows, -1), state(2 * v.rows, -1);
    std::vector<float> magnitude(2 * v.rows, -1);
    struct Case {
        const char* what;
        int16_t depth, first, columns;
        float cx1, cy5;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {{"depth 0", 0, 0, 2, cx[1], cy[5]},
                          {"second column not a number", 256, 0, 2, nan, cy[5]},
                          {"row not a number", 256, 0, 2, cx[1], nan},
                          {"past the buffer", 256, int16_t(v.columns - 1), 2, cx[1], cy[5]},
                          {"negative count of columns", 256, 0, -1, cx[1], cy[5]}};
    for (const Case& c : cases) {
        ASSERT_EQ(inimpixels(int16_t(v.columns), int16_t(v.rows)), 1);
        uint8_t* pixels = nullptr;
        const int32_t total = sendpixels(&pixels);
        std::vector<float> x = {cx[0], c.cx1}, y = cy;
        y[5] = c.cy5;
        EXPECT_EQ(mdlblock1(0, c.depth, c.first, c.columns, v.rows, x.data(), y.data(), zx.data(),
                            cols[0].zy.data(), reached.data(), magnitude.data(), state.data(), 0),
                  0)
            << c.what;
        EXPECT_EQ(std::count(pixels, pixels + total, 0), total) << c.what;
        EXPECT_EQ(std::count(reached.begin(), reached.end(), -1), int(reached.size())) << c.what;
        freepixels();
    }
}
