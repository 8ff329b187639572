#include "theory/bounds.h"

#include <boost/math/tools/minima.hpp>

#include <cmath>
#include <cstdint>
#include <string>

namespace theory {

namespace {

// k(beta) of the Chernoff bound; see the header.
class ChernoffExponent {
public:
    explicit ChernoffExponent(const TwoClassModel& m)
        : s1_(class_covariance(m.Class1))
        , s2_(class_covariance(m.Class2))
        , dx_(static_cast<long double>(m.Class1.MeanX) - m.Class2.MeanX)
        , dy_(static_cast<long double>(m.Class1.MeanY) - m.Class2.MeanY) {}

    long double operator()(long double beta) const {
        const long double alpha = 1 - beta;
        const long double xx = beta * s1_.xx + alpha * s2_.xx;
        const long double xy = beta * s1_.xy + alpha * s2_.xy;
        const long double yy = beta * s1_.yy + alpha * s2_.yy;
        // |beta S1 + alpha S2| = beta^2 |S1| + alpha^2 |S2| + beta alpha tr(adj(S1) S2), each
        // term non-negative, rather than xx yy - xy^2, which cancels when |rho| is near 1.
        const long double det =
            beta * beta * s1_.det + alpha * alpha * s2_.det +
            beta * alpha * (s1_.xx * s2_.yy + s1_.yy * s2_.xx - 2 * s1_.xy * s2_.xy);
        // d^T S^-1 d with S^-1 = [[yy, -xy], [-xy, xx]] / det
        const long double mahalanobis =
            (yy * dx_ * dx_ - 2 * xy * dx_ * dy_ + xx * dy_ * dy_) / det;
        return beta * alpha / 2 * mahalanobis +
               0.5L * (std::log(det) - beta * s1_.ln_det - alpha * s2_.ln_det);
    }

private:
    ClassCovariance s1_;
    ClassCovariance s2_;
    long double dx_;
    long double dy_;
};

} // namespace

ErrorBounds error_bounds(const TwoClassModel& model) {
    if (const std::string reason = model_undefined_reason(model); !reason.empty()) {
        const Figure u = Figure::undefined(reason);
        return {u, u, u, u};
    }
    const long double p1 = model.Prior1;
    const long double p2 = model.Prior2;
    const long double ln_pi1 = std::log(p1) - std::log(p1 + p2);
    const long double ln_pi2 = std::log(p2) - std::log(p1 + p2);
    const ChernoffExponent k(model);
    const auto ln_bound = [&](long double beta) {
        return beta * ln_pi1 + (1 - beta) * ln_pi2 - k(beta);
    };
    const long double bhattacharyya = k(0.5L);
    // ln_bound is convex in beta, so Brent's method finds its one minimum; it never evaluates
    // the end points themselves, where k is 0 and the bound is pi2 or pi1.
    std::uintmax_t iterations = 200;
    const auto [beta_min, ln_min] =
        boost::math::tools::brent_find_minima(ln_bound, 0.0L, 1.0L, 40, iterations);
    long double beta = beta_min;
    long double ln_chernoff = ln_min;
    if (ln_pi2 < ln_chernoff) {
        beta = 0;
        ln_chernoff = ln_pi2;
    }
    if (ln_pi1 < ln_chernoff) {
        beta = 1;
        ln_chernoff = ln_pi1;
    }
    return {Figure::of_extended(bhattacharyya),
            Figure::of_extended(std::exp(0.5L * (ln_pi1 + ln_pi2) - bhattacharyya)),
            Figure::of_extended(std::exp(ln_chernoff)), Figure::of_extended(beta)};
}

} // namespace theory
