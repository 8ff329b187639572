/*
 * Converts between the standard-deviation-and-correlation form of a class and its
 * covariance-matrix form, and keeps edits to the latter within limits. class_params does the
 * division by both standard deviations, and class_problem calls it again so that a model is judged
 * by the correlation it would really be used with. Roots, products and quotients are taken in long
 * double and rounded to double at the end, which is why same_class compares with small tolerances
 * instead of exactly. field_range and prior_range give the span for a single change, computed from
 * the other values as they stand at that moment, so a range is out of date once another field of
 * the class changes.
 */
#include "theory/explored_model.h"

#include <algorithm>
#include <cmath>

namespace theory {

namespace {

bool finite(const ExploredClass& c) {
    return std::isfinite(c.MeanX) && std::isfinite(c.MeanY) && std::isfinite(c.VarianceX) &&
           std::isfinite(c.VarianceY) && std::isfinite(c.Covariance);
}

// Returns the first problem found, or an empty string. The order matters: class_params takes
// square roots and divides by them, so the numbers must be finite and the variances above 0 before
// it is called.
std::string class_problem(const ExploredClass& c, const std::string& name) {
    if (!finite(c)) {
        return name + " has a number that is not finite";
    }
    if (!(c.VarianceX > 0) || !(c.VarianceY > 0)) {
        return name + " has a variance that is not above 0";
    }
    const ClassParams p = class_params(c);
    // Judged after rounding to double: variances 4 and 9 with covariance 6 give sigmas 2 and 3 and
    // rho = 6 / 6 = 1, which is refused. The negated comparisons also refuse NaN.
    if (!(p.SigmaX > 0) || !(p.SigmaY > 0) || !std::isfinite(p.Rho) || !(std::fabs(p.Rho) < 1)) {
        return name + " has a covariance matrix that is not positive definite";
    }
    return {};
}

// The bound is inclusive, so equal values pass even when allowed is 0, as it is for two zeros
// under a relative tolerance. NaN on either side compares as not close.
bool close(double a, double b, long double allowed) {
    return std::fabs(static_cast<long double>(a) - b) <= allowed;
}

bool same_class(const ExploredClass& a, const ExploredClass& b) {
    constexpr long double tolerance = 1e-12L;
    // A mean to the tolerance of its magnitude plus the larger standard deviation along it.
    const auto mean_close = [&](double u, double v, double variance_a, double variance_b) {
        // The spread keeps means near 0 comparable: 0 and 1e-13 with variance 1 are allowed to
        // differ by about 1e-12, whereas a purely relative test would call them different.
        const long double spread = std::sqrt(std::max(variance_a, variance_b));
        return close(u, v, tolerance * (std::max(std::fabs(u), std::fabs(v)) + spread));
    };
    const auto relative_close = [&](double u, double v) {
        return close(u, v, tolerance * std::max(std::fabs(u), std::fabs(v)));
    };
    // A covariance may be close to 0 while its rounding error follows the variances, so it is
    // measured against sqrt(VarianceX VarianceY): variances 4 and 9 give scale 6 and an allowance
    // of 6e-12.
    const long double scale =
        std::max(std::sqrt(static_cast<long double>(a.VarianceX) * a.VarianceY),
                 std::sqrt(static_cast<long double>(b.VarianceX) * b.VarianceY));
    return mean_close(a.MeanX, b.MeanX, a.VarianceX, b.VarianceX) &&
           mean_close(a.MeanY, b.MeanY, a.VarianceY, b.VarianceY) &&
           relative_close(a.VarianceX, b.VarianceX) && relative_close(a.VarianceY, b.VarianceY) &&
           close(a.Covariance, b.Covariance, tolerance * scale);
}

} // namespace

ExploredClass explored_class(const ClassParams& c) {
    const ClassCovariance s = class_covariance(c);
    return {c.MeanX, c.MeanY, static_cast<double>(s.xx), static_cast<double>(s.yy),
            static_cast<double>(s.xy)};
}

// Needs both variances above 0: a zero one makes the division below give an infinity or NaN, a
// negative one a NaN root.
ClassParams class_params(const ExploredClass& c) {
    const long double sx = std::sqrt(static_cast<long double>(c.VarianceX));
    const long double sy = std::sqrt(static_cast<long double>(c.VarianceY));
    const auto sigmaX = static_cast<double>(sx);
    const auto sigmaY = static_cast<double>(sy);
    // As page 2 divides: by the product of the stored (rounded) standard deviations.
    const long double rho =
        static_cast<long double>(c.Covariance) / (static_cast<long double>(sigmaX) * sigmaY);
    return {c.MeanX, c.MeanY, sigmaX, sigmaY, static_cast<double>(rho)};
}

ExploredModel explored_model(const TwoClassModel& model) {
    const long double p1 = model.Prior1;
    const long double p2 = model.Prior2;
    // Two zero priors give 0 / 0, a NaN that explored_model_problem then reports.
    return {explored_class(model.Class1), explored_class(model.Class2),
            static_cast<double>(p1 / (p1 + p2))};
}

TwoClassModel two_class_model(const ExploredModel& model) {
    return {class_params(model.Class1), class_params(model.Class2), model.Prior1, model.prior2()};
}

// Class 1 is reported before class 2, and both before the prior. Only one problem is returned even
// if there are several.
std::string explored_model_problem(const ExploredModel& model) {
    for (const std::string& problem :
         {class_problem(model.Class1, "class 1"), class_problem(model.Class2, "class 2")}) {
        if (!problem.empty()) {
            return problem;
        }
    }
    // Written as a negation so that a NaN prior is refused too.
    if (!(model.Prior1 > 0 && model.Prior1 < 1)) {
        return "P(w1) is not strictly between 0 and 1";
    }
    return {};
}

// P(w2) needs no comparison of its own, since it is derived from Prior1.
bool same_model(const ExploredModel& a, const ExploredModel& b) {
    return same_class(a.Class1, b.Class1) && same_class(a.Class2, b.Class2) &&
           close(a.Prior1, b.Prior1, 1e-12L * std::max(a.Prior1, b.Prior1));
}

double field_value(const ExploredClass& c, ClassField field) {
    switch (field) {
    case ClassField::MeanX:
        return c.MeanX;
    case ClassField::MeanY:
        return c.MeanY;
    case ClassField::VarianceX:
        return c.VarianceX;
    case ClassField::VarianceY:
        return c.VarianceY;
    case ClassField::Covariance:
        return c.Covariance;
    }
    // Reached only by a value that is none of the enumerators.
    return 0;
}

// Stores the value unchecked; keeping it within field_range is up to the caller.
void set_field(ExploredClass& c, ClassField field, double value) {
    switch (field) {
    case ClassField::MeanX:
        c.MeanX = value;
        break;
    case ClassField::MeanY:
        c.MeanY = value;
        break;
    case ClassField::VarianceX:
        c.VarianceX = value;
        break;
    case ClassField::VarianceY:
        c.VarianceY = value;
        break;
    case ClassField::Covariance:
        c.Covariance = value;
        break;
    }
}

FieldRange field_range(const ExploredClass& c, ClassField field) {
    const long double r2 = static_cast<long double>(MaxCorrelation) * MaxCorrelation;
    const long double cov2 = static_cast<long double>(c.Covariance) * c.Covariance;
    FieldRange range;
    switch (field) {
    case ClassField::MeanX:
    case ClassField::MeanY:
        range = {-MaxMagnitude, MaxMagnitude};
        break;
    case ClassField::VarianceX:
    case ClassField::VarianceY: {
        // cov^2 <= r^2 vx vy: the variance at least cov^2 / (r^2 times the other one).
        const double other = field == ClassField::VarianceX ? c.VarianceY : c.VarianceX;
        // Covariance 3 with the other variance 9 gives 9 / (0.99980001 * 9), about 1.0002. If the
        // other variance is not above 0 no such bound exists, and MinVariance alone applies.
        const long double least = other > 0 ? cov2 / (r2 * other) : 0;
        range = {static_cast<double>(std::max<long double>(least, MinVariance)), MaxMagnitude};
        // Rounding the bound to a double may leave it a hair inside the limit.
        range.Min = std::nextafter(range.Min, HUGE_VAL);
        break;
    }
    case ClassField::Covariance: {
        // Variances 4 and 9 give 0.9999 * 6 = 5.9994. The max with 0 keeps a negative product from
        // turning the root into NaN.
        const long double most =
            MaxCorrelation *
            std::sqrt(std::max(0.0L, static_cast<long double>(c.VarianceX) * c.VarianceY));
        // Rounded towards 0, so that the limit itself is allowed.
        double bound = static_cast<double>(most);
        if (bound > most) {
            bound = std::nextafter(bound, 0.0);
        }
        range = {-bound, bound};
        break;
    }
    }
    // Widens only the side the present value lies beyond: covariance 5.9999 with variances 4 and 9
    // gives -5.9994 to 5.9999. A value that is not finite is left out, as it would spoil the
    // bounds.
    const double present = field_value(c, field);
    if (std::isfinite(present)) {
        range.Min = std::min(range.Min, present);
        range.Max = std::max(range.Max, present);
    }
    return range;
}

FieldRange prior_range(double prior1) {
    FieldRange range{MinPrior, 1 - MinPrior};
    // A prior of 1e-5 lowers Min to 1e-5 and leaves Max at 0.9999; one outside 0 to 1, or NaN,
    // leaves the standard range.
    if (prior1 > 0 && prior1 < 1) {
        range.Min = std::min(range.Min, prior1);
        range.Max = std::max(range.Max, prior1);
    }
    return range;
}

} // namespace theory
