/*
 * Turns a point and its two discriminants into posteriors and distances from the class means. An
 * undefined model blanks all six figures, while an undefined discriminant blanks only the
 * posteriors, since the distances come from the model alone.
 */
#include "theory/tested_point.h"

#include <cmath>

namespace theory {

namespace {

// |L^-1 (x - m)| with L the Cholesky factor of the class's covariance.
Figure mahalanobis(const ClassParams& c, SamplePoint point) {
    // u is the first whitened coordinate; v removes from the second the part that rho explains
    // through u.
    const long double u = (static_cast<long double>(point.X) - c.MeanX) / c.SigmaX;
    const long double rho = c.Rho;
    const long double v = ((static_cast<long double>(point.Y) - c.MeanY) / c.SigmaY - rho * u) /
                          std::sqrt((1 - rho) * (1 + rho));
    return Figure::of_extended(std::hypot(u, v));
}

} // namespace

TestedPointFigures tested_point_figures(const TwoClassModel& model, SamplePoint point,
                                        const Figure& g1, const Figure& g2) {
    if (const std::string reason = model_undefined_reason(model); !reason.empty()) {
        const Figure u = Figure::undefined(reason);
        return {u, u, u, u, u, u};
    }
    TestedPointFigures f;
    f.G1 = g1;
    f.G2 = g2;
    if (f.G1.defined() && f.G2.defined()) {
        // Only the difference matters: d = ln 3 gives 1/4 and 3/4. A huge d makes exp infinite and
        // the quotient 0.
        const long double d = static_cast<long double>(f.G2.value()) - f.G1.value();
        f.Posterior1 = Figure::of_extended(1 / (1 + std::exp(d)));
        f.Posterior2 = Figure::of_extended(1 / (1 + std::exp(-d)));
    } else {
        const Figure u = Figure::undefined(f.G1.defined() ? f.G2.reason() : f.G1.reason());
        f.Posterior1 = u;
        f.Posterior2 = u;
    }
    f.Mahalanobis1 = mahalanobis(model.Class1, point);
    f.Mahalanobis2 = mahalanobis(model.Class2, point);
    return f;
}

} // namespace theory
