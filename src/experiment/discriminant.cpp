/*
 * Computes the log of a prior times a bivariate normal density, either directly for one point or
 * with the point-independent terms prepared once. Both paths multiply in the same order in long
 * double, so shared terms round alike.
 */
#include "experiment/discriminant.h"

#include "rtl/checked.h"

#include <cmath>

long double ln_two_pi() {
    static const long double value = std::log(6.283185307179586477L);
    return value;
}

double discriminant(const ClassParams& params, SamplePoint point, double prior) {
    const long double sx = params.SigmaX;
    const long double sy = params.SigmaY;
    const long double rho = params.Rho;
    const long double dx = static_cast<long double>(point.X) - params.MeanX;
    const long double dy = static_cast<long double>(point.Y) - params.MeanY;
    const long double a = sy * sy * (dx * dx);
    const long double b = 2.0L * rho * sx * sy * dx * dy;
    const long double c = sx * sx * (dy * dy);
    const long double divisor = 2.0L * (sx * sx) * (sy * sy) * (1.0L - rho * rho);
    // A zero sigma or a rho of 1 or -1 makes the divisor 0, and this division meets it before
    // either logarithm. With unit sigmas, rho 0, dx 1 and dy 0 it yields -1 / 2 = -0.5.
    long double g = rtl::checked_div(-((a - b) + c), divisor);
    g += rtl::checked_ln(prior);
    g -= ln_two_pi();
    g -= 0.5L * rtl::checked_ln((sx * sx) * (sy * sy) * (1.0L - rho * rho));
    return rtl::store_double(g);
}

PreparedDiscriminant::PreparedDiscriminant(const ClassParams& params, double prior)
    : meanX_(params.MeanX)
    , meanY_(params.MeanY) {
    const long double sx = params.SigmaX;
    const long double sy = params.SigmaY;
    const long double rho = params.Rho;
    sigmaX2_ = sx * sx;
    sigmaY2_ = sy * sy;
    // 2 * rho * sx * sy * dx * dy is a left-to-right product, so its first four factors are
    // the same partial product at every point.
    twoRhoSigmaXSigmaY_ = 2.0L * rho * sx * sy;
    divisor_ = 2.0L * sigmaX2_ * sigmaY2_ * (1.0L - rho * rho);
    // A failed logarithm is stored, not thrown, so construction completes; separate try blocks let
    // both errors be kept.
    try {
        lnPrior_ = rtl::checked_ln(prior);
    } catch (...) {
        lnPriorError_ = std::current_exception();
    }
    try {
        halfLnDeterminant_ = 0.5L * rtl::checked_ln(sigmaX2_ * sigmaY2_ * (1.0L - rho * rho));
    } catch (...) {
        lnDeterminantError_ = std::current_exception();
    }
}
