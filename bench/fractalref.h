#pragma once
// The escape-time loops the fractal benchmarks measure against: the whole
// Mandelbrot set at 1024x768, depth 256, each pixel's palette index. The
// plain loop, and its AVX2 and AVX-512 copies (same steps in the same
// order, so the same pixels) that bench_fractal links; fractalfastest runs
// the widest copy the processor has.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench {

constexpr int fractwidth = 1024, fractheight = 768, fractdepth = 256;
constexpr double fractxmin = -2, fractxmax = 1, fractymin = -1.2, fractymax = 1.2;

inline long long fractalreference(std::vector<uint8_t>& out) {
    long long iterations = 0;
    for (int i = 0; i < fractwidth; ++i) {
        const float x0 = static_cast<float>(fractxmin + i * (fractxmax - fractxmin) / fractwidth);
        for (int j = 0; j < fractheight; ++j) {
            const float y0 = static_cast<float>(fractymin + j * (fractymax - fractymin) / fractheight);
            float x = 0, y = 0, m = 0;
            int n = 0;
            while (n < fractdepth && m <= 4) {
                const float nx = x * x - y * y + x0;
                y = 2 * x * y + y0;
                x = nx;
                m = x * x + y * y;
                ++n;
            }
            iterations += n;
            out[static_cast<size_t>(j) * fractwidth + i] =
                m > 4 ? static_cast<uint8_t>(1 + (n - 1) % 255) : 0;
        }
    }
    return iterations;
}

long long fractalreferenceavx2(std::vector<uint8_t>& out);
long long fractalreferenceavx512(std::vector<uint8_t>& out);

inline bool fractalhasavx2() {
    return __builtin_cpu_supports("avx2");
}
inline bool fractalhasavx512() {
    return __builtin_cpu_supports("avx512f");
}

inline long long fractalfastest(std::vector<uint8_t>& out) {
    return fractalhasavx512() ? fractalreferenceavx512(out)
           : fractalhasavx2() ? fractalreferenceavx2(out)
                              : fractalreference(out);
}

inline const char* fractalfastestname() {
    return fractalhasavx512() ? "AVX-512 copy" : fractalhasavx2() ? "AVX2 copy" : "plain loop, no AVX2";
}

} // namespace bench
