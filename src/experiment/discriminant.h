#pragma once

#include "rtl/checked.h"
#include "values/class_params.h"
#include "values/sample_point.h"

#include <exception>

// ln(2 pi) with 2 pi as the extended constant 6.283185307179586477 (about 1.8378770664).
long double ln_two_pi();

// The Bayes discriminant ln(prior * f(x, y)), f the bivariate normal density of the class:
//   g = -(sy^2 dx^2 - 2 rho sx sy dx dy + sx^2 dy^2) / (2 sx^2 sy^2 (1 - rho^2))
//       + ln P - ln(2 pi) - 1/2 ln(sx^2 sy^2 (1 - rho^2))
// evaluated term by term in that order with extended intermediates, the squares taken of the
// stored doubles, and the sum rounded to double. The first failing term raises its error:
// divisor 0 -> ZeroDivide (InvalidOp when the numerator is 0 too), prior 0 -> ZeroDivide,
// prior < 0 -> InvalidOp, negative determinant -> InvalidOp, a sum beyond double -> Overflow.
// Example: means 0, sx 1, sy 2, rho 0.5, point (1, 2), prior 0.5: -2/3 + ln 0.5 - ln 2pi
// - ln(3)/2 = -3.746997...
double discriminant(const ClassParams& params, SamplePoint point, double prior);

// The same function for one class and one prior, with everything that depends on them alone
// worked out once: the boundary scan evaluates it up to 2 * 301 * 301 times, and three
// extended logarithms per call would dominate. The hoisted values are computed with exactly
// the operations of discriminant(), and a logarithm that fails is kept and raised only where
// discriminant() would meet it, after the quadratic part, so results and errors are the same
// bit for bit.
class PreparedDiscriminant {
public:
    PreparedDiscriminant(const ClassParams& params, double prior);

    // Whether every evaluation fails, with the error of a prior or determinant logarithm.
    bool fails() const { return lnPriorError_ || lnDeterminantError_; }

    // Inline: the scan calls it twice per grid point.
    double operator()(SamplePoint point) const {
        const long double dx = static_cast<long double>(point.X) - meanX_;
        const long double dy = static_cast<long double>(point.Y) - meanY_;
        const long double a = sigmaY2_ * (dx * dx);
        const long double b = twoRhoSigmaXSigmaY_ * dx * dy;
        const long double c = sigmaX2_ * (dy * dy);
        long double g = rtl::checked_div(-((a - b) + c), divisor_);
        if (lnPriorError_) [[unlikely]] {
            std::rethrow_exception(lnPriorError_);
        }
        g += lnPrior_;
        g -= lnTwoPi_;
        if (lnDeterminantError_) [[unlikely]] {
            std::rethrow_exception(lnDeterminantError_);
        }
        g -= halfLnDeterminant_;
        return rtl::store_double(g);
    }

private:
    long double meanX_;
    long double meanY_;
    long double sigmaX2_;
    long double sigmaY2_;
    long double twoRhoSigmaXSigmaY_;
    long double divisor_;
    long double lnPrior_ = 0;
    long double lnTwoPi_ = ln_two_pi();
    long double halfLnDeterminant_ = 0;
    std::exception_ptr lnPriorError_;
    std::exception_ptr lnDeterminantError_;
};
