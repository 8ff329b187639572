/*
 * Supplies seven ready-made two-class models, each paired with a display name and a short
 * explanation of the decision boundary it gives. The table is built at compile time and never
 * changes, and callers reach it through a single read-only accessor. The numbers and the texts
 * depend on each other: altering a mean, a variance or the 0.5 prior can turn one kind of boundary
 * into another and leave its explanation false.
 */
#include "theory/presets.h"

#include <array>

namespace theory {

namespace {

// Means a few standard deviations apart on a unit scale, numbers a student can read in the
// spin boxes; variances that are squares, so that the standard deviations page 2 stores are
// exact and the degenerate kinds (parabola, two lines) come out exactly degenerate.
constexpr std::array<ExplorePreset, 7> presets{{
    {"Equal spherical covariances",
     {{0, 0, 0.5, 0.5, 0}, {2, 1, 0.5, 0.5, 0}, 0.5},
     "With the same covariance σ²I for both classes the boundary is the straight line "
     "perpendicular to μ2 − μ1, halfway between the means when the priors are equal; a larger "
     "P(w1) moves it towards μ2."},
    {"Equal covariances",
     {{0, 0, 1, 0.81, 0.6}, {2, 1, 1, 0.81, 0.6}, 0.5},
     "One covariance Σ for both classes still gives a straight boundary, but its normal is "
     "Σ⁻¹(μ2 − μ1): it is perpendicular to μ2 − μ1 only when μ2 − μ1 is an eigenvector of Σ, "
     "as always when Σ is a multiple of the identity."},
    {"Different covariances",
     {{0, 0, 0.25, 0.36, 0.1}, {1.5, 1, 2.25, 1.44, -0.5}, 0.5},
     "Different covariances keep the quadratic terms and make the boundary a conic; here class 2 "
     "is wider in every direction (Σ2 − Σ1 is positive definite), so it wins far out on every "
     "side and class 1 keeps an ellipse around its mean."},
    {"Hyperbola",
     {{0, 0, 2.25, 0.25, 0}, {1, 0.5, 0.25, 2.25, 0}, 0.5},
     "Crossed variances, class 1 long along x and class 2 along y, make Σ1⁻¹ − Σ2⁻¹ "
     "indefinite: the boundary is a hyperbola, each class wins far out along its own long axis, "
     "and one of them gets two separate regions."},
    {"Parabola",
     {{0, 0, 1, 1, 0}, {2, 0, 1, 4, 0}, 0.5},
     "The same variance along x but not along y leaves no x² term in g1 − g2 (Σ1⁻¹ − Σ2⁻¹ is "
     "singular); with the means apart along x the boundary is a parabola, and class 1, the "
     "narrower in y, keeps its inside."},
    {"Two lines",
     {{0, 0, 1, 4, 0}, {0, 0, 4, 1, 0}, 0.5},
     "One mean, crossed variances with equal determinants and equal priors cancel every term "
     "of g1 − g2 but the quadratic ones, which factor into two lines through the mean (y = ±x "
     "here); any other P(w1) makes them a hyperbola."},
    {"Identical classes",
     {{0.5, 0.5, 1, 1, 0.3}, {0.5, 0.5, 1, 1, 0.3}, 0.5},
     "Identical classes carry no information: g1 − g2 = ln(P(w1) / P(w2)) everywhere, so with "
     "equal priors every point is a tie, and otherwise the likelier class is chosen everywhere "
     "and the rule errs with the other's prior."},
}};

} // namespace

// The degenerate cases rest on exact cancellation. In "Two lines" the determinants are both 4 and
// the priors equal, so g1 − g2 = 3(y² − x²)/8, which is zero on y = ±x. In "Parabola" the x² terms
// cancel and leave −2x + 2 − 3y²/8 + ln 2.
std::span<const ExplorePreset> explore_presets() {
    // The span views the static table without copying it, so it stays valid for the whole run.
    return presets;
}

} // namespace theory
