#include "theory/generator_stats.h"

#include <boost/math/distributions/normal.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace theory {

namespace {

// A quantile of Normal(mean, |stddev|) can lie beyond the double range where no sample of the
// same Generate does (mean 1e308, stddev 1e308): the chart gets the largest double instead.
double saturated(long double v) {
    constexpr long double largest = 1.7976931348623157e308L;
    return static_cast<double>(std::clamp(v, -largest, largest));
}

} // namespace

double kolmogorov_q(double lambda) {
    if (!(lambda > 0)) {
        return 1;
    }
    if (lambda < 1.18) {
        // 1 - sqrt(2 pi)/lambda sum e^(-(2j-1)^2 pi^2 / (8 lambda^2)); three terms reach
        // double precision for every lambda below 1.18.
        const double k = -std::numbers::pi * std::numbers::pi / (8 * lambda * lambda);
        double sum = 0;
        for (int j = 1; j <= 5; ++j) {
            const double odd = 2 * j - 1;
            sum += std::exp(odd * odd * k);
        }
        return std::clamp(1 - std::sqrt(2 * std::numbers::pi) / lambda * sum, 0.0, 1.0);
    }
    double sum = 0;
    double sign = 1;
    for (int j = 1; j <= 100; ++j) {
        const double term = std::exp(-2.0 * j * j * lambda * lambda);
        sum += sign * term;
        if (term < 1e-18) {
            break;
        }
        sign = -sign;
    }
    return std::clamp(2 * sum, 0.0, 1.0);
}

KsTest ks_test_normal(std::span<const double> sorted, double mean, double stddev) {
    if (sorted.empty()) {
        const Figure u = Figure::undefined("Count 0");
        return {u, u};
    }
    if (stddev == 0) {
        const Figure u = Figure::undefined("standard deviation 0");
        return {u, u};
    }
    // Phi((v - mean) / |stddev|) as erfc(-(v - mean) / (|stddev| sqrt 2)) / 2: the standard
    // library's erfc, a quarter of the cost of Boost's cdf with its argument checks, matters for
    // 2 x 10,000 values; it is accurate to a few units in the last place in both tails.
    const long double scale =
        std::fabs(static_cast<long double>(stddev)) * std::numbers::sqrt2_v<long double>;
    const auto n = static_cast<double>(sorted.size());
    double d = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        // erfc is 2 beyond -27 and 0 beyond 27; the clamp keeps a value far out from
        // overflowing the conversion to double.
        const auto z = static_cast<double>(
            std::clamp((mean - static_cast<long double>(sorted[i])) / scale, -40.0L, 40.0L));
        const double f = 0.5 * std::erfc(z);
        const double below = static_cast<double>(i) / n;
        const double above = static_cast<double>(i + 1) / n;
        d = std::max({d, above - f, f - below});
    }
    const double root = std::sqrt(n);
    return {Figure::of(d), Figure::of(kolmogorov_q((root + 0.12 + 0.11 / root) * d))};
}

std::vector<double> qq_quantiles(std::size_t n, double mean, double stddev) {
    std::vector<double> q(n);
    if (n == 0) {
        return q;
    }
    const boost::math::normal_distribution<double> standard;
    const double scale = std::fabs(stddev);
    const auto count = static_cast<double>(n);
    // Phi^-1 is odd about the middle: compute the lower half and mirror it, which halves the
    // work and makes the points symmetric to the last bit.
    for (std::size_t i = 0; i < (n + 1) / 2; ++i) {
        const double z = quantile(standard, (static_cast<double>(i) + 0.5) / count);
        q[i] = saturated(mean + static_cast<long double>(scale) * z);
        q[n - 1 - i] = saturated(mean - static_cast<long double>(scale) * z);
    }
    if (n % 2 == 1) {
        q[n / 2] = mean;
    }
    return q;
}

SampleFigures sample_figures(std::span<const double> values, double mean, double stddev,
                             const std::vector<double>& quantiles) {
    SampleFigures s;
    s.Count = static_cast<std::int64_t>(values.size());
    s.Sorted.assign(values.begin(), values.end());
    std::sort(s.Sorted.begin(), s.Sorted.end());
    s.QqX = quantiles;
    if (values.empty()) {
        const Figure u = Figure::undefined("Count 0");
        s.Mean = s.StandardDeviation = s.Skewness = s.ExcessKurtosis = s.Minimum = s.Maximum = u;
        s.Ks = {u, u};
        return s;
    }
    const auto n = static_cast<long double>(values.size());
    long double sum = 0;
    for (const double v : values) {
        sum += v;
    }
    const long double m = sum / n;
    long double m2 = 0, m3 = 0, m4 = 0;
    for (const double v : values) {
        const long double d = v - m;
        const long double d2 = d * d;
        m2 += d2;
        m3 += d2 * d;
        m4 += d2 * d2;
    }
    s.Mean = Figure::of_extended(m);
    s.Minimum = Figure::of(s.Sorted.front());
    s.Maximum = Figure::of(s.Sorted.back());
    if (values.size() < 2) {
        const Figure u = Figure::undefined("Count 1");
        s.StandardDeviation = s.Skewness = s.ExcessKurtosis = u;
    } else {
        s.StandardDeviation = Figure::of_extended(std::sqrt(m2 / (n - 1)));
        if (m2 == 0) {
            const Figure u = Figure::undefined("standard deviation 0");
            s.Skewness = s.ExcessKurtosis = u;
        } else {
            m2 /= n;
            m3 /= n;
            m4 /= n;
            s.Skewness = Figure::of_extended(m3 / (m2 * std::sqrt(m2)));
            s.ExcessKurtosis = Figure::of_extended(m4 / (m2 * m2) - 3);
        }
    }
    s.Ks = ks_test_normal(s.Sorted, mean, stddev);
    return s;
}

} // namespace theory
