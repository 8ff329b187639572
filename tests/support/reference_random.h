#pragma once

#include <cmath>
#include <cstdint>

// The uniform source and the two Gaussian generators written out again from their formulas,
// so that tests can check the program's samples against values computed without the code
// under test.
struct ReferenceRandom {
    std::uint32_t state = 0;

    long double draw() {
        state = state * 134775813u + 1u;
        return static_cast<long double>(state) / 4294967296.0L;
    }

    // The first (cosine) variate of one Box-Muller call.
    double boxMullerFirst() {
        const double u1 = static_cast<double>(draw());
        const double u2 = static_cast<double>(draw());
        const long double r = std::sqrt(std::log(static_cast<long double>(u1)) * -2.0L);
        return static_cast<double>(r * std::cos(6.283185307179586477L * u2));
    }

    // One polar-method variate with the given mean and standard deviation.
    long double polar(long double mean, long double stddev) {
        for (;;) {
            const long double u = 2 * draw() - 1;
            const long double v = 2 * draw() - 1;
            const long double s = u * u + v * v;
            if (s < 1) {
                return std::sqrt((std::log(s) * -2.0L) / s) * u * stddev + mean;
            }
        }
    }

    // A standard normal value as page 2 draws it and keeps it, a double.
    double normal() { return static_cast<double>(polar(0, 1)); }
};
