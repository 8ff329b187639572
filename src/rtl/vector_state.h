#pragma once

namespace rtl {

// Clears the upper halves of the AVX registers, on a processor that has them. Library code
// that returns with those halves in use (Qt's raster fills among it: a QImage::fill is enough)
// leaves every later scalar SSE instruction waiting on them on the processors that track the
// state, and the arithmetic built without AVX runs several times slower until something clears
// it: the exact curves of a model took 21 ms of processor time after a fill instead of 3.5.
// Long stretches of arithmetic call this first; it costs about a cycle.
inline void clear_upper_vector_state() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) {
        __asm__ volatile("vzeroupper");
    }
#endif
}

} // namespace rtl
