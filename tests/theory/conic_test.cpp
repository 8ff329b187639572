#include "theory/conic.h"
#include "theory_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using theory_test::s01;

using theory::BoundaryKind;
using theory::TwoClassModel;

// A class is written as mean x, mean y, sigma x, sigma y, rho, with the two priors after both
// classes. The sigmas are standard deviations, so 2 means a variance of 4. The priors need not sum
// to 1.
struct KindRow {
    const char* what;
    TwoClassModel model;
    BoundaryKind kind;
};

// For one mean and sigmas 1 and 2, g1 - g2 = -3/8 r^2 + ln(P1 / P2) + ln 4. Equal priors give r^2
// = 8/3 ln 4, an ellipse; 0.2 and 0.8 cancel ln 4 and leave a point; 0.01 and 1 make the constant
// negative, so nothing is left. The point and double-line rows sit exactly on such a border, where
// a rounding residue could change the kind.
const KindRow kind_rows[] = {
    {"start model", {{0, 0, s01, s01, 0}, {1, 1, s01, s01, 0}, 0.5, 0.5}, BoundaryKind::Line},
    {"equal covariances, unequal priors",
     {{0, 0, 1, 2, 0.6}, {1.5, -0.5, 1, 2, 0.6}, 0.2, 0.8},
     BoundaryKind::Line},
    {"one mean, isotropic", {{0, 0, 1, 1, 0}, {0, 0, 2, 2, 0}, 0.5, 0.5}, BoundaryKind::Ellipse},
    {"one mean, class 2 wins everywhere",
     {{0, 0, 1, 1, 0}, {0, 0, 2, 2, 0}, 0.01, 1},
     BoundaryKind::None},
    {"one mean, P1 / sqrt|S1| = P2 / sqrt|S2|",
     {{0, 0, 1, 1, 0}, {0, 0, 2, 2, 0}, 0.2, 0.8},
     BoundaryKind::SinglePoint},
    {"rho of both signs (Monte-Carlo model)",
     {{0, 0, 1, 0.5, 0.7}, {1, 0.5, 0.6, 1.4, -0.4}, 0.5, 0.5},
     BoundaryKind::Hyperbola},
    {"unequal priors (Monte-Carlo model)",
     {{0.2, 0.1, 0.8, 0.6, 0.3}, {1, -0.5, 1.6, 2.0, -0.2}, 0.35, 0.65},
     BoundaryKind::Ellipse},
    {"one variance equal, means apart along it",
     {{0, 0, 1, 1, 0}, {1, 0, 1, 2, 0}, 0.5, 0.5},
     BoundaryKind::Parabola},
    {"one variance equal, one mean",
     {{0, 0, 1, 1, 0}, {0, 0, 1, 2, 0}, 0.5, 0.5},
     BoundaryKind::TwoLines},
    {"one variance equal, the double line",
     {{0, 0, 1, 1, 0}, {0, 0, 1, 2, 0}, 1, 2},
     BoundaryKind::Line},
    {"one variance equal, class 2 everywhere",
     {{0, 0, 1, 1, 0}, {0, 0, 1, 2, 0}, 0.1, 0.9},
     BoundaryKind::None},
    {"swapped variances, one mean: crossing lines",
     {{0, 0, 1, 2, 0}, {0, 0, 2, 1, 0}, 0.5, 0.5},
     BoundaryKind::TwoLines},
    {"identical classes",
     {{1, 2, 0.5, 0.7, 0.2}, {1, 2, 0.5, 0.7, 0.2}, 0.4, 0.4},
     BoundaryKind::IdenticalClasses},
    {"identical but for the priors",
     {{1, 2, 0.5, 0.7, 0.2}, {1, 2, 0.5, 0.7, 0.2}, 0.4, 0.6},
     BoundaryKind::None},
};

TEST(BoundaryConic, KindTable) {
    for (const auto& row : kind_rows) {
        SCOPED_TRACE(row.what);
        const auto conic = theory::boundary_conic(row.model);
        EXPECT_TRUE(conic.Undefined.empty());
        // Comparing the names makes a failure print words instead of enum values.
        EXPECT_EQ(theory::boundary_kind_name(conic.Kind), theory::boundary_kind_name(row.kind));
    }
}

// The kind belongs to the pair of classes, not to where they lie: moved far from the origin, a
// model keeps its kind, and its coefficients stay numbers. (About the origin, the terms of the
// linear part of a model at x = 1e99 are 1e99 and differ by 10.)
TEST(BoundaryConic, KindTableFarFromTheOrigin) {
    for (const double shift : {1e7, -1e13, 3.27e99, 1e300}) {
        for (const auto& row : kind_rows) {
            SCOPED_TRACE(std::string(row.what) + ", moved by " + std::to_string(shift));
            // Along a coordinate where the means differ, only as far as a double still tells
            // them apart.
            TwoClassModel moved = row.model;
            const bool sameX = moved.Class1.MeanX == moved.Class2.MeanX;
            const bool sameY = moved.Class1.MeanY == moved.Class2.MeanY;
            for (ClassParams* c : {&moved.Class1, &moved.Class2}) {
                c->MeanX += sameX ? shift : std::copysign(std::min(std::fabs(shift), 1e13), shift);
                c->MeanY -= sameY ? shift / 3 : 1e7;
            }
            const auto conic = theory::boundary_conic(moved);
            EXPECT_EQ(theory::boundary_kind_name(conic.Kind), theory::boundary_kind_name(row.kind));
            for (const double c : conic.Coefficients) {
                EXPECT_TRUE(std::isfinite(c));
            }
        }
    }
}

TEST(BoundaryConic, ALineFarFromTheOriginKeepsItsNormal) {
    // Equal covariances, the means 4 apart along y at x = 3.27e99: the boundary is the line
    // through the midpoint with normal A (m1 - m2), whatever the distance from the origin.
    const double sx = std::sqrt(0.614346);
    const double sy = 0.9;
    const double rho = 0.5 / (sx * sy);
    const auto near = theory::boundary_conic({{0, 4, sx, sy, rho}, {0, 0, sx, sy, rho}, 0.6, 0.4});
    const auto far =
        theory::boundary_conic({{3.27e99, 4, sx, sy, rho}, {3.27e99, 0, sx, sy, rho}, 0.6, 0.4});
    ASSERT_EQ(far.Kind, BoundaryKind::Line);
    EXPECT_NEAR(static_cast<double>(far.Raw[3]), static_cast<double>(near.Raw[3]), 1e-12);
    EXPECT_NEAR(static_cast<double>(far.Raw[4]), static_cast<double>(near.Raw[4]), 1e-12);
    // The equation shows the tiny linear terms beside the large constant, not "1 = 0".
    EXPECT_NE(far.Coefficients[3], 0.0);
    EXPECT_NE(far.Coefficients[4], 0.0);
    EXPECT_EQ(std::fabs(far.Coefficients[5]), 1.0);
}

TEST(BoundaryConic, StartModelIsTheLineXPlusYEqualsOne) {
    // g1 - g2 = -10 (x + y - 1), scaled so that the largest magnitude is 1.
    const auto conic = theory::boundary_conic({{0, 0, s01, s01, 0}, {1, 1, s01, s01, 0}, 0.5, 0.5});
    // The order is x^2, xy, y^2, x, y, constant. With one variance v for both classes the squares
    // cancel and -(x + y - 1) / v remains, so the factor 10 needs s01 squared to be 0.1.
    const std::array<double, 6> expected{0, 0, 0, -1, -1, 1};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(conic.Coefficients[i], expected[i], 1e-15) << "coefficient " << i;
    }
    // Exact on purpose: equal covariances must leave no rounding residue in the x^2 term.
    EXPECT_EQ(conic.Coefficients[0], 0.0);
    EXPECT_NEAR(static_cast<double>(conic.Raw[3]), -10, 1e-12);
}

TEST(BoundaryConic, CoefficientsDescribeTheDiscriminantDifference) {
    // Worked by hand: class 1 N((0,0), I), class 2 N((1,0), diag(1, 4)), equal priors:
    // g1 - g2 = -(x^2 + y^2)/2 + ((x - 1)^2 + y^2 / 4)/2 + ln 2 = -3/8 y^2 - x + 1/2 + ln 2.
    const auto conic = theory::boundary_conic({{0, 0, 1, 1, 0}, {1, 0, 1, 2, 0}, 0.5, 0.5});
    // The constant, about 1.193, outweighs the x coefficient of magnitude 1 and so becomes the
    // divisor. It is positive, which keeps the signs and with them the side of class 1.
    const double largest = 0.5 + std::log(2.0);
    const std::array<double, 6> expected{0, 0, -0.375 / largest, -1 / largest, 0, 1};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(conic.Coefficients[i], expected[i], 1e-15) << "coefficient " << i;
    }
    // Class 1 on the positive side: the class-1 mean itself.
    EXPECT_GT(conic.Coefficients[5], 0);
}

TEST(BoundaryConic, DoubleLineAndCentre) {
    // -3/8 y^2 = 0: the line y = 0 with normal (0, +-1).
    const auto line = theory::boundary_conic({{0, 0, 1, 1, 0}, {0, 0, 1, 2, 0}, 1, 2});
    theory::DoubleLine d;
    ASSERT_TRUE(theory::double_line(line, d));
    // The normal may point either way along y, so only its magnitude is fixed.
    EXPECT_NEAR(static_cast<double>(std::fabs(d.NormalY)), 1, 1e-15);
    EXPECT_NEAR(static_cast<double>(d.Offset), 0, 1e-15);
    // A plain line has no double line.
    const auto plain = theory::boundary_conic({{0, 0, s01, s01, 0}, {1, 1, s01, s01, 0}, 0.5, 0.5});
    EXPECT_FALSE(theory::double_line(plain, d));

    // The priors 0.2 and 0.8 shrink the ellipse to the common mean. A mean away from the origin
    // gives nonzero linear terms, so the centre has to be solved for.
    const auto point = theory::boundary_conic({{3, -2, 1, 1, 0}, {3, -2, 2, 2, 0}, 0.2, 0.8});
    long double x, y;
    theory::conic_centre(point, x, y);
    EXPECT_NEAR(static_cast<double>(x), 3, 1e-12);
    EXPECT_NEAR(static_cast<double>(y), -2, 1e-12);
}

TEST(BoundaryConic, UndefinedModelHasItsReason) {
    const auto conic = theory::boundary_conic({{0, 0, 1, 1, 0}, {1, 1, 1, 1, 0}, 0.5, 0});
    // The full text is compared here and below, so rewording a reason means changing this test.
    EXPECT_EQ(conic.Undefined, "the prior of class 2 is 0");
    EXPECT_EQ(theory::boundary_conic({}).Undefined, "no page-2 Generate has completed yet");
}

} // namespace
