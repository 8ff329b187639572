/*
 * Turns a seed and a stream number into a reproducible sequence of random values and draws a
 * class's estimate from it. Variates are built from outputs of next(), so the order of calls is
 * part of the result: swapping two draws changes the values that follow. Rejection loops take a
 * varying number of outputs and normal() holds back half a pair, so repetitions that must not
 * affect each other need a generator each.
 */
#include "learning/stream_random.h"

#include <cmath>

namespace theory {

namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

} // namespace

StreamGenerator::StreamGenerator(std::uint32_t seed, std::uint64_t stream) {
    // The seed and the stream through splitmix64 separately, so that neighbouring seeds and
    // neighbouring streams start far apart.
    std::uint64_t mixer = seed;
    const std::uint64_t seedKey = splitmix64(mixer);
    mixer = stream ^ 0x5851f42d4c957f2dULL;
    std::uint64_t x = seedKey ^ splitmix64(mixer);
    for (std::uint64_t& word : state_) {
        word = splitmix64(x);
    }
}

std::uint64_t StreamGenerator::next() {
    // The output comes from the state before it is advanced below.
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

double StreamGenerator::normal() {
    if (hasSpare_) {
        hasSpare_ = false;
        return spare_;
    }
    double u = 0, v = 0, s = 0;
    do {
        u = 2 * uniform() - 1;
        v = 2 * uniform() - 1;
        // Points outside the unit circle are redrawn, and so is s = 0, where log(s) / s has no
        // value. For the rest log(s) is negative, so the root is real.
        s = u * u + v * v;
    } while (s >= 1 || s == 0);
    const double f = std::sqrt(-2 * std::log(s) / s);
    spare_ = v * f;
    hasSpare_ = true;
    return u * f;
}

double StreamGenerator::gamma(double shape) {
    if (!(shape > 0)) {
        return 0;
    }
    if (shape < 1) {
        // One level of recursion is enough, since shape + 1 is at least 1 here. The gamma is drawn
        // before the uniform, an order the stream's values depend on.
        const double g = gamma(shape + 1);
        return g * std::pow(uniform(), 1 / shape);
    }
    const double d = shape - 1.0 / 3;
    const double c = 1 / std::sqrt(9 * d);
    for (;;) {
        double x = 0, v = 0;
        do {
            x = normal();
            v = 1 + c * x;
        } while (v <= 0);
        v = v * v * v;
        const double u = uniform();
        // This cheap test accepts most candidates without a logarithm; the exact test below
        // decides the rest.
        if (u < 1 - 0.0331 * (x * x) * (x * x)) {
            return d * v;
        }
        if (std::log(u) < 0.5 * x * x + d * (1 - v + std::log(v))) {
            return d * v;
        }
    }
}

ClassEstimate draw_estimate(StreamGenerator& random, const ClassParams& c, std::int64_t n) {
    ClassEstimate e;
    e.Count = n;
    if (n < 1) {
        return e;
    }
    const CholeskyFactor l = cholesky_factor(c);
    const long double root = std::sqrt(static_cast<long double>(n));
    const long double z1 = random.normal();
    const long double z2 = random.normal();
    e.MeanX = c.MeanX + l.l11 * z1 / root;
    e.MeanY = c.MeanY + (l.l21 * z1 + l.l22 * z2) / root;
    if (n < 2) {
        return e;
    }
    const auto dof = static_cast<double>(n - 1);
    const long double t11 = std::sqrt(static_cast<long double>(random.chi_square(dof)));
    // At n = 2 the shape is 0, so t22 and d are 0 and Sxx * Syy equals Sxy squared: the singular
    // case.
    const long double t22 = std::sqrt(static_cast<long double>(random.chi_square(dof - 1)));
    const long double t21 = random.normal();
    // L T = [[a, 0], [b, d]]
    const long double a = l.l11 * t11;
    const long double b = l.l21 * t11 + l.l22 * t21;
    const long double d = l.l22 * t22;
    const long double m = dof;
    e.Sxx = a * a / m;
    e.Sxy = a * b / m;
    e.Syy = (b * b + d * d) / m;
    return e;
}

} // namespace theory
