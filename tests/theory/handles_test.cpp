#include "theory/handles.h"
#include "theory_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using theory::ExploredClass;
using theory::MaxCorrelation;

// The eigenvalues of the covariance, larger first.
std::pair<double, double> eigenvalues_of(const ExploredClass& c) {
    const double mid = (c.VarianceX + c.VarianceY) / 2;
    const double half = std::hypot((c.VarianceX - c.VarianceY) / 2, c.Covariance);
    return {mid + half, mid - half};
}

// The squared Mahalanobis distance of a point from the class.
double handle_distance2(const ExploredClass& c, SamplePoint p) {
    const double dx = p.X - c.MeanX, dy = p.Y - c.MeanY;
    const double det = c.VarianceX * c.VarianceY - c.Covariance * c.Covariance;
    return (c.VarianceY * dx * dx - 2 * c.Covariance * dx * dy + c.VarianceX * dy * dy) / det;
}

double rho_of(const ExploredClass& c) {
    return c.Covariance / std::sqrt(c.VarianceX * c.VarianceY);
}

const ExploredClass handle_classes[] = {
    {0, 0, 1, 1, 0},             // a circle: the handle to the right
    {1, -2, 4, 1, 0},            // wide: to the right
    {1, -2, 1, 4, 0},            // tall: at the top
    {0.5, 0.5, 2, 1, 0.9},       // tilted up
    {-3, 2, 0.01, 0.02, -0.012}, // small and tilted down
};

TEST(Handles, SpreadHandleIsAtTheEndOfTheMajorAxisOnTheOneSigmaEllipse) {
    for (const ExploredClass& c : handle_classes) {
        SCOPED_TRACE(c.Covariance);
        const SamplePoint m = theory::mean_handle(c);
        EXPECT_EQ(m.X, c.MeanX);
        EXPECT_EQ(m.Y, c.MeanY);
        const SamplePoint h = theory::spread_handle(c);
        EXPECT_NEAR(handle_distance2(c, h), 1, 1e-12);
        const double r = std::hypot(h.X - c.MeanX, h.Y - c.MeanY);
        EXPECT_NEAR(r * r, eigenvalues_of(c).first, 1e-12 * eigenvalues_of(c).first);
        // The right-hand end, or the upper end of a vertical axis.
        EXPECT_TRUE(h.X > c.MeanX || (h.X == c.MeanX && h.Y > c.MeanY));
    }
    const SamplePoint circle = theory::spread_handle({0, 0, 1, 1, 0});
    EXPECT_EQ(circle.X, 1.0);
    EXPECT_EQ(circle.Y, 0.0);
    const SamplePoint tall = theory::spread_handle({1, -2, 1, 4, 0});
    EXPECT_NEAR(tall.X, 1, 1e-15);
    EXPECT_NEAR(tall.Y, 0, 1e-15);
}

TEST(Handles, DraggingTheMeanMovesItByThePointersWay) {
    const ExploredClass c{1, 2, 0.5, 0.3, 0.1};
    const ExploredClass moved = theory::drag_mean(c, {1.1, 2.05}, {-0.4, 3.05});
    EXPECT_DOUBLE_EQ(moved.MeanX, -0.5);
    EXPECT_DOUBLE_EQ(moved.MeanY, 3);
    EXPECT_EQ(moved.VarianceX, c.VarianceX);
    EXPECT_EQ(moved.VarianceY, c.VarianceY);
    EXPECT_EQ(moved.Covariance, c.Covariance);
}

// Within the limits the handle follows the pointer exactly (taken a little off its centre) and
// the other axis keeps its length.
TEST(Handles, TheSpreadHandleFollowsThePointerAndTheOtherAxisKeepsItsLength) {
    const struct {
        double dx;
        double dy;
    } moves[] = {{0.5, 0}, {-0.3, 0.8}, {-1.2, -1.1}, {0, 2}, {-0.9, 0.05}};
    for (const ExploredClass& c : handle_classes) {
        for (const auto& move : moves) {
            SCOPED_TRACE(testing::Message()
                         << c.Covariance << " by " << move.dx << ", " << move.dy);
            const SamplePoint handle = theory::spread_handle(c);
            const double scale = std::sqrt(eigenvalues_of(c).first);
            const SamplePoint press{handle.X + 0.01 * scale, handle.Y - 0.02 * scale};
            const SamplePoint pointer{press.X + move.dx * scale, press.Y + move.dy * scale};
            const ExploredClass dragged = theory::drag_spread(c, press, pointer);
            const SamplePoint target{handle.X + move.dx * scale, handle.Y + move.dy * scale};
            // The target lies on the new 1-sigma ellipse, on the axis through it.
            EXPECT_NEAR(handle_distance2(dragged, target), 1, 1e-9);
            const double r2 = std::pow(std::hypot(target.X - c.MeanX, target.Y - c.MeanY), 2);
            const auto [major, minor] = eigenvalues_of(dragged);
            const double kept = eigenvalues_of(c).second;
            // One eigenvalue is r^2, the other the old minor one.
            EXPECT_NEAR(std::min(std::fabs(major - r2) + std::fabs(minor - kept),
                                 std::fabs(minor - r2) + std::fabs(major - kept)),
                        0, 1e-9 * (major + kept));
            EXPECT_EQ(theory::explored_model_problem({dragged, dragged, 0.5}), "");
            EXPECT_EQ(dragged.MeanX, c.MeanX);
            EXPECT_EQ(dragged.MeanY, c.MeanY);
        }
    }
}

// A drag that would make the covariance singular stops at the limit, on the pointer's ray:
// stretched along a diagonal |rho| reaches MaxCorrelation and no further; onto the mean the
// axis shrinks to a thousandth of the other one.
TEST(Handles, ADragTowardsASingularCovarianceStopsAtTheLimit) {
    const ExploredClass c{0, 0, 1, 1, 0};
    const SamplePoint handle = theory::spread_handle(c);
    for (const double far : {300.0, 1e3, 1e8}) {
        SCOPED_TRACE(far);
        const ExploredClass stretched = theory::drag_spread(c, handle, {far, far});
        EXPECT_NEAR(rho_of(stretched), MaxCorrelation, 1e-12);
        EXPECT_EQ(theory::explored_model_problem({stretched, stretched, 0.5}), "");
        // Its handle lies on the diagonal the pointer took.
        const SamplePoint h = theory::spread_handle(stretched);
        EXPECT_NEAR(h.X, h.Y, 1e-9 * h.X);
        const ExploredClass down = theory::drag_spread(c, handle, {far, -far});
        EXPECT_NEAR(rho_of(down), -MaxCorrelation, 1e-12);
    }
    // Straight along an axis rho stays 0: the thousand-times limit stops it.
    const ExploredClass along = theory::drag_spread(c, handle, {1e9, 0});
    EXPECT_NEAR(along.VarianceX, 1e6, 1e-6);
    EXPECT_EQ(along.VarianceY, 1.0);
    for (const SamplePoint onto : {SamplePoint{0, 0}, SamplePoint{1e-200, 0}}) {
        const ExploredClass squeezed = theory::drag_spread(c, handle, onto);
        EXPECT_NEAR(squeezed.VarianceX, 1e-6, 1e-18);
        EXPECT_EQ(squeezed.VarianceY, 1.0);
        EXPECT_EQ(theory::explored_model_problem({squeezed, squeezed, 0.5}), "");
    }
}

// A class beyond the limit already (nearly singular, from page 2) is not made to jump by a
// press without a move.
TEST(Handles, AClassBeyondTheLimitStaysWhereItIsUntilMoved) {
    const ExploredClass nearly{0, 0, 1, 1, 0.999999999};
    const SamplePoint handle = theory::spread_handle(nearly);
    const ExploredClass held = theory::drag_spread(nearly, handle, handle);
    EXPECT_NEAR(held.VarianceX, 1, 1e-9);
    EXPECT_NEAR(held.VarianceY, 1, 1e-9);
    EXPECT_NEAR(held.Covariance, 0.999999999, 1e-9);
}

// Moved from there in any direction, near or far, such a class stays one the page can show: the
// widened limit never turns the ellipse into one that is singular in double precision.
TEST(Handles, AClassBeyondTheLimitDraggedAnywhereStaysPositiveDefinite) {
    const ExploredClass classes[] = {
        {0, 0, 1, 1, 0.999999999},
        {0, 0, 1, 1, 0.99999999999999},
        {2, -1, 4, 1e-8, 0.00019999999},
        {0, 0, 1e6, 1e-6, 0},
        {0, 0, 1e-12, 1e12, -0.9999999999999},
    };
    for (const ExploredClass& c : classes) {
        const SamplePoint handle = theory::spread_handle(c);
        const double major = eigenvalues_of(c).first;
        for (int step = 0; step < 72; ++step) {
            const double angle = step * (std::numbers::pi / 36);
            for (const double reach : {1e-3, 0.3, 1.0, 2.0, 50.0}) {
                const double r = reach * std::sqrt(major);
                const SamplePoint to{c.MeanX + r * std::cos(angle), c.MeanY + r * std::sin(angle)};
                const ExploredClass moved = theory::drag_spread(c, handle, to);
                SCOPED_TRACE(testing::Message()
                             << "class " << c.VarianceX << " " << c.VarianceY << " " << c.Covariance
                             << ", angle " << step * 5 << ", reach " << reach);
                ASSERT_EQ(theory::explored_model_problem({moved, moved, 0.5}), "");
                // Never thinner than it was at the press, nor than the limit allows.
                EXPECT_LE(std::fabs(rho_of(moved)),
                          std::max(MaxCorrelation, std::fabs(rho_of(c))) + 1e-9);
            }
        }
    }
}

} // namespace
