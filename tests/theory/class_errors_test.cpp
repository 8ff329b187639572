#include "theory/class_errors.h"

#include "experiment/discriminant.h"
#include "experiment/two_class.h"
#include "theory_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace {

using theory_test::value_of;

using theory::TwoClassModel;

double Phi(double x) {
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

TEST(StandardNormalMass, HalfPlanesAndDiscsHaveTheirClosedForms) {
    // u - 1 < 0: Phi(1); -(u - 1) < 0, i.e. u > 1: Phi(-1).
    EXPECT_NEAR(theory::standard_normal_mass_below_zero({0, 0, 0, 1, 0, -1}), Phi(1), 1e-14);
    EXPECT_NEAR(theory::standard_normal_mass_below_zero({0, 0, 0, -1, 0, 1}), Phi(-1), 1e-14);
    // u^2 + v^2 - 4 < 0: the disc of radius 2, 1 - e^-2; its outside e^-2.
    EXPECT_NEAR(theory::standard_normal_mass_below_zero({1, 0, 1, 0, 0, -4}), -std::expm1(-2.0),
                1e-14);
    EXPECT_NEAR(theory::standard_normal_mass_below_zero({-1, 0, -1, 0, 0, 4}), std::exp(-2.0),
                1e-14);
    // A quadratic that is positive everywhere has no mass below zero, a negative one all of it.
    EXPECT_EQ(theory::standard_normal_mass_below_zero({1, 0, 1, 0, 0, 1}), 0.0);
    EXPECT_NEAR(theory::standard_normal_mass_below_zero({-1, 0, -2, 0, 0, -1}), 1.0, 1e-15);
    // u v < 0: two opposite quadrants, half the mass (a saddle through the origin).
    EXPECT_NEAR(theory::standard_normal_mass_below_zero({0, 0.5, 0, 0, 0, 0}), 0.5, 1e-14);
    // A band |u| < 1 as u^2 - 1 < 0: 2 Phi(1) - 1.
    EXPECT_NEAR(theory::standard_normal_mass_below_zero({1, 0, 0, 0, 0, -1}), 2 * Phi(1) - 1,
                1e-14);
}

// Two classes with one covariance matrix: h is linear and under class 1 it is normal with
// mean Delta^2 / 2 - t and standard deviation Delta, t = ln(P2 / P1), so
// eps1 = Phi(-Delta/2 + t/Delta) and eps2 = Phi(-Delta/2 - t/Delta).
struct EqualCovarianceRow {
    const char* what;
    double mx1, my1, mx2, my2, sx, sy, rho, p1, p2;
};

const EqualCovarianceRow equal_covariance_rows[] = {
    {"start model", 0, 0, 1, 1, std::sqrt(0.1), std::sqrt(0.1), 0, 0.5, 0.5},
    {"correlated, unequal priors", 0, 0, 1.5, -0.5, 1, 2, 0.6, 0.2, 0.8},
    {"negative correlation, priors the other way", -1, 2, 0.5, 2.5, 0.7, 1.3, -0.85, 0.9, 0.1},
    {"priors not adding up to 1", 3, 3, 4, 5, 2, 1, 0.3, 2.0, 7.0},
    {"far from the origin", 1000, -2000, 1001, -2001, 0.5, 0.5, 0.1, 0.5, 0.5},
    {"classes far apart", 0, 0, 30, 0, 1, 1, 0, 0.5, 0.5},
    {"classes close together", 0, 0, 0.01, 0, 1, 1, 0, 0.3, 0.7},
};

TEST(ExactClassErrors, EqualCovariancesMatchTheClosedForm) {
    for (const auto& row : equal_covariance_rows) {
        SCOPED_TRACE(row.what);
        const TwoClassModel m{{row.mx1, row.my1, row.sx, row.sy, row.rho},
                              {row.mx2, row.my2, row.sx, row.sy, row.rho},
                              row.p1,
                              row.p2};
        const double dx = row.mx1 - row.mx2, dy = row.my1 - row.my2;
        const double q = (dx * dx / (row.sx * row.sx) - 2 * row.rho * dx * dy / (row.sx * row.sy) +
                          dy * dy / (row.sy * row.sy)) /
                         (1 - row.rho * row.rho);
        const double delta = std::sqrt(q);
        const double t = std::log(row.p2 / row.p1);
        const auto e = theory::exact_class_errors(m);
        EXPECT_NEAR(value_of(e.Error1), Phi(-delta / 2 + t / delta), 1e-10);
        EXPECT_NEAR(value_of(e.Error2), Phi(-delta / 2 - t / delta), 1e-10);
    }
}

// Same mean, isotropic, s1 < s2: class 1 wins inside the circle r < R with
// R^2 = (2 ln(s2/s1) + ln(P1/P2)) / ((1/s1^2 - 1/s2^2) / 2), and r is Rayleigh under each class:
// eps1 = e^(-R^2 / 2 s1^2), eps2 = 1 - e^(-R^2 / 2 s2^2). When R^2 <= 0 class 2 wins
// everywhere: eps1 = 1, eps2 = 0.
struct IsotropicRow {
    const char* what;
    double mx, my, s1, s2, p1, p2;
};

const IsotropicRow isotropic_rows[] = {
    {"equal priors", 0, 0, 1, 2, 0.5, 0.5},
    {"mean away from the origin", 0.3, -0.7, 0.5, 0.8, 0.5, 0.5},
    {"unequal priors", 2, 2, 1, 3, 0.8, 0.2},
    {"nearly equal variances", 0, 0, 1, 1.01, 0.5, 0.5},
    {"wider class first", 0, 0, 2, 1, 0.5, 0.5},
    {"class 2 wins everywhere", 0, 0, 1, 2, 0.01, 1},
    {"class 1 wins everywhere", 0, 0, 2, 1, 1, 0.01},
};

TEST(ExactClassErrors, IsotropicClassesWithOneMeanFollowTheRayleighDistribution) {
    for (const auto& row : isotropic_rows) {
        SCOPED_TRACE(row.what);
        const TwoClassModel m{{row.mx, row.my, row.s1, row.s1, 0},
                              {row.mx, row.my, row.s2, row.s2, 0},
                              row.p1,
                              row.p2};
        // With the roles of the classes as in the comment when s1 < s2, mirrored otherwise.
        const double narrow = std::min(row.s1, row.s2), wide = std::max(row.s1, row.s2);
        const double p_narrow = row.s1 < row.s2 ? row.p1 : row.p2;
        const double p_wide = row.s1 < row.s2 ? row.p2 : row.p1;
        const double r2 = (2 * std::log(wide / narrow) + std::log(p_narrow / p_wide)) /
                          (0.5 * (1 / (narrow * narrow) - 1 / (wide * wide)));
        const double eps_narrow = r2 <= 0 ? 1 : std::exp(-r2 / (2 * narrow * narrow));
        const double eps_wide = r2 <= 0 ? 0 : -std::expm1(-r2 / (2 * wide * wide));
        const auto e = theory::exact_class_errors(m);
        EXPECT_NEAR(value_of(e.Error1), row.s1 < row.s2 ? eps_narrow : eps_wide, 1e-10);
        EXPECT_NEAR(value_of(e.Error2), row.s1 < row.s2 ? eps_wide : eps_narrow, 1e-10);
    }
}

TEST(ExactClassErrors, OneClassWinningEverywhereGivesOneAndZero) {
    // Same mean and covariance, different priors: g1 - g2 = ln(P1 / P2) everywhere.
    const ClassParams c{0.5, -1, 0.7, 1.2, 0.4};
    auto e = theory::exact_class_errors({c, c, 0.3, 0.7});
    EXPECT_NEAR(value_of(e.Error1), 1.0, 1e-15);
    EXPECT_EQ(value_of(e.Error2), 0.0);
    e = theory::exact_class_errors({c, c, 0.7, 0.3});
    EXPECT_EQ(value_of(e.Error1), 0.0);
    EXPECT_NEAR(value_of(e.Error2), 1.0, 1e-15);
}

TEST(ExactClassErrors, IdenticalClassesTieEverywhereAndErrNowhere) {
    const ClassParams c{0.5, -1, 0.7, 1.2, 0.4};
    const auto e = theory::exact_class_errors({c, c, 0.5, 0.5});
    EXPECT_EQ(value_of(e.Error1), 0.0);
    EXPECT_EQ(value_of(e.Error2), 0.0);
}

// Models the program can store but has no density for, or no logarithm of a prior: each
// figure undefined with the reason, never a number.
struct UndefinedModelRow {
    const char* what;
    TwoClassModel model;
    const char* reason;
};

const ClassParams good{0, 0, 1, 1, 0};

const UndefinedModelRow undefined_rows[] = {
    {"before any Generate", {}, "no page-2 Generate has completed yet"},
    {"sigma x of class 1 is 0",
     {{0, 0, 0, 1, 0}, good, 0.5, 0.5},
     "class 1 has a standard deviation of 0"},
    {"sigma y of class 2 is 0",
     {good, {1, 1, 1, 0, 0}, 0.5, 0.5},
     "class 2 has a standard deviation of 0"},
    {"rho 1",
     {{0, 0, 1, 1, 1}, good, 0.5, 0.5},
     "class 1 has |\u03c1| = 1 (its covariance matrix is singular)"},
    {"rho -1",
     {good, {1, 1, 1, 1, -1}, 0.5, 0.5},
     "class 2 has |\u03c1| = 1 (its covariance matrix is singular)"},
    {"rho above 1",
     {{0, 0, 1, 1, 1.5}, good, 0.5, 0.5},
     "class 1 has |\u03c1| > 1 (not a covariance matrix)"},
    {"negative sigma",
     {{0, 0, -1, 1, 0}, good, 0.5, 0.5},
     "class 1 has a negative standard deviation"},
    {"prior 0", {good, {1, 1, 1, 1, 0}, 0, 0.5}, "the prior of class 1 is 0"},
    {"negative prior", {good, {1, 1, 1, 1, 0}, 0.5, -0.5}, "the prior of class 2 is negative"},
    {"not a number",
     {{NAN, 0, 1, 1, 0}, good, 0.5, 0.5},
     "class 1 has a parameter that is not a finite number"},
    {"infinite prior",
     {good, {1, 1, 1, 1, 0}, INFINITY, 0.5},
     "the prior of class 1 is not a finite number"},
};

TEST(ExactClassErrors, DegenerateModelsAreUndefinedWithTheirReason) {
    for (const auto& row : undefined_rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(theory::model_undefined_reason(row.model), row.reason);
        const auto e = theory::exact_class_errors(row.model);
        EXPECT_FALSE(e.Error1.defined());
        EXPECT_FALSE(e.Error2.defined());
        EXPECT_EQ(e.Error1.reason(), row.reason);
        EXPECT_EQ(e.Error2.reason(), row.reason);
    }
}

TEST(ExactClassErrors, ExtremeButDefinedModelsGiveFiniteErrors) {
    // Whitened offsets of 1e300 and standard deviation ratios of 1e300 stay inside long double.
    const TwoClassModel apart{{0, 0, 1e-300, 1e-300, 0}, {1, 1, 1e-300, 1e-300, 0}, 0.5, 0.5};
    auto e = theory::exact_class_errors(apart);
    EXPECT_EQ(value_of(e.Error1), 0.0);
    EXPECT_EQ(value_of(e.Error2), 0.0);
    const TwoClassModel ratio{{0, 0, 1e-150, 1e-150, 0}, {0, 0, 1e150, 1e150, 0}, 0.5, 0.5};
    e = theory::exact_class_errors(ratio);
    EXPECT_NEAR(value_of(e.Error1), 0.0, 1e-12);
    EXPECT_NEAR(value_of(e.Error2), 0.0, 1e-12);
    // Long thin classes crossed at right angles: the rays sweep past the narrow ends of the
    // boundary within a few millionths of a radian. Checked against its mirror image, which
    // must give the same errors with the classes swapped.
    const TwoClassModel thin{{0, 0, 3, 0.2, 0}, {0.5, 0, 0.2, 3, 0}, 0.6, 0.4};
    const TwoClassModel mirrored{{0, 0.5, 3, 0.2, 0}, {0, 0, 0.2, 3, 0}, 0.4, 0.6};
    e = theory::exact_class_errors(thin);
    const auto m = theory::exact_class_errors(mirrored);
    EXPECT_NEAR(value_of(e.Error1), value_of(m.Error2), 1e-12);
    EXPECT_NEAR(value_of(e.Error2), value_of(m.Error1), 1e-12);
    const TwoClassModel nearly_singular{
        {0, 0, 1, 1, 0.999999999}, {0.1, 0, 1, 1, -0.999999999}, 0.5, 0.5};
    e = theory::exact_class_errors(nearly_singular);
    EXPECT_GE(value_of(e.Error1), 0.0);
    EXPECT_LE(value_of(e.Error1), 1.0);
}

// Draws n samples of a class with the experiment's own transform from a fixed-seed
// std::mt19937_64 and counts how many the program's discriminants misclassify (g_other > g_own,
// strictly, as the experiment counts).
double monte_carlo_error(const TwoClassModel& m, int class_index, std::int64_t n) {
    const auto params = [](const ClassParams& c) {
        return ClassParams{c.MeanX, c.MeanY, c.SigmaX, c.SigmaY, c.Rho};
    };
    const PreparedDiscriminant g1(params(m.Class1), m.Prior1);
    const PreparedDiscriminant g2(params(m.Class2), m.Prior2);
    const ClassParams own = params(class_index == 1 ? m.Class1 : m.Class2);
    std::mt19937_64 engine(class_index == 1 ? 20240611u : 19700101u);
    std::normal_distribution<double> normal;
    std::int64_t wrong = 0;
    SamplePoint s;
    for (std::int64_t i = 0; i < n; ++i) {
        const double z1 = normal(engine);
        const double z2 = normal(engine);
        correlated_sample(own, z1, z2, s);
        const double a = g1(s), b = g2(s);
        wrong += class_index == 1 ? (b > a) : (a > b);
    }
    return static_cast<double>(wrong) / static_cast<double>(n);
}

// The kinds of these two boundaries are checked in conic_test.cpp.
TEST(ExactClassErrors, GeneralModelsAgreeWithMonteCarloWithinFourStandardErrors) {
    const TwoClassModel hyperbolic{{0, 0, 1, 0.5, 0.7}, {1, 0.5, 0.6, 1.4, -0.4}, 0.5, 0.5};
    const TwoClassModel elliptic{{0.2, 0.1, 0.8, 0.6, 0.3}, {1, -0.5, 1.6, 2.0, -0.2}, 0.35, 0.65};
    // Ten million samples per class take about 5 s of one core in a Release build and some
    // ten times that under AddressSanitizer; there a million keep the check meaningful (the
    // standard errors are about 1e-4 against errors of 0.05 to 0.4).
#if defined(__SANITIZE_ADDRESS__)
    constexpr std::int64_t n = 1'000'000;
#else
    constexpr std::int64_t n = 10'000'000;
#endif
    for (const auto& [what, model] :
         {std::pair{"hyperbolic boundary", hyperbolic}, std::pair{"elliptic boundary", elliptic}}) {
        SCOPED_TRACE(what);
        const auto e = theory::exact_class_errors(model);
        for (int k : {1, 2}) {
            const double exact = value_of(k == 1 ? e.Error1 : e.Error2);
            const double measured = monte_carlo_error(model, k, n);
            const double standard_error = std::sqrt(exact * (1 - exact) / static_cast<double>(n));
            EXPECT_NEAR(measured, exact, 4 * standard_error) << "class " << k;
            // Neither is trivially 0 or 1, so the comparison means something.
            EXPECT_GT(exact, 0.01);
            EXPECT_LT(exact, 0.99);
        }
    }
}

} // namespace
