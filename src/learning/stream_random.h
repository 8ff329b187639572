#pragma once

#include "learning/estimated_rules.h"
#include "theory/two_class_model.h"
#include "values/class_params.h"

#include <array>
#include <cstdint>

namespace theory {

// Random numbers for the learning curves, apart from the window's uniform source: pages 1 and 2
// draw the same numbers whether or not curves were computed. Each repetition of each training
// size gets a stream of its own, a function of the seed, the size and the repetition only, so a
// curve is the same whatever the number of threads and whichever thread draws which repetition.
// The generator is xoshiro256** (Blackman and Vigna) started from splitmix64 outputs of the seed
// mixed with the stream's number; normal and gamma variates come from fixed algorithms written
// here rather than from the standard library, whose distributions may differ between library
// versions.
class StreamGenerator {
public:
    // The uniform value of one output: its top 52 bits k as (k + 1/2) 2^-52, so that the draws
    // lie on 2^52 points from 2^-53 to 1 - 2^-53, symmetric about 1/2, and neither end is ever
    // drawn. 53 bits would not do: above 2^52 a double holds no halves, so k + 1/2 would round
    // to an even neighbour, and the largest output, k = 2^53 - 1, would give 2^53 2^-53 = 1.
    static double uniform_of(std::uint64_t bits) {
        return (static_cast<double>(bits >> 12) + 0.5) * 0x1p-52;
    }

    StreamGenerator(std::uint32_t seed, std::uint64_t stream);

    std::uint64_t next();
    // Uniform in (0, 1), see uniform_of.
    double uniform() { return uniform_of(next()); }
    // Standard normal by Marsaglia's polar method, the second value of a pair kept for the next
    // call.
    double normal();
    // Gamma with scale 1 by Marsaglia and Tsang's squeeze method ("A simple method for generating
    // gamma variables", ACM TOMS 26(3), 2000); a shape below 1 as Gamma(shape + 1) U^(1/shape),
    // a shape of 0 as 0.
    double gamma(double shape);
    // Chi-square with dof degrees of freedom: 2 Gamma(dof / 2).
    double chi_square(double dof) { return 2 * gamma(dof / 2); }

private:
    std::array<std::uint64_t, 4> state_{};
    double spare_ = 0;
    bool hasSpare_ = false;
};

// The stream of one repetition at one training size.
inline std::uint64_t stream_of(std::int64_t size, std::int64_t repetition) {
    return (static_cast<std::uint64_t>(size) << 32) ^ static_cast<std::uint64_t>(repetition);
}

// The sample mean and the unbiased sample covariance of n points of the class, drawn from their
// exact joint distribution instead of from n points: for normal samples they are independent,
// the mean is N(mu, Sigma / n), and (n - 1) S is Wishart(Sigma, n - 1), drawn by the Bartlett
// decomposition (n - 1) S = L T T^T L^T with L the Cholesky factor of Sigma and T lower
// triangular, T11^2 ~ chi-square(n - 1), T22^2 ~ chi-square(n - 2), T21 ~ N(0, 1). Five
// variates per class whatever n, where the points would take 2n. Needs n >= 1; n = 1 leaves the
// covariance undefined (Count 1) and n = 2 makes it singular, as two points do.
ClassEstimate draw_estimate(StreamGenerator& random, const ClassParams& c, std::int64_t n);

} // namespace theory
