#include "theory/presets.h"

#include <array>

namespace theory {

namespace {

// Means a few standard deviations apart on a unit scale, numbers a student can read in the
// spin boxes; variances that are squares, so that the standard deviations page 2 stores are
// exact and the degenerate kinds (parabola, two lines) come out exactly degenerate.
constexpr std::array<ExplorePreset, 7> presets{{
    {"Equal spherical covariances", {{0, 0, 0.5, 0.5, 0}, {2, 1, 0.5, 0.5, 0}, 0.5}},
    {"Equal covariances", {{0, 0, 1, 0.81, 0.6}, {2, 1, 1, 0.81, 0.6}, 0.5}},
    {"Different covariances", {{0, 0, 0.25, 0.36, 0.1}, {1.5, 1, 2.25, 1.44, -0.5}, 0.5}},
    {"Hyperbola", {{0, 0, 2.25, 0.25, 0}, {1, 0.5, 0.25, 2.25, 0}, 0.5}},
    {"Parabola", {{0, 0, 1, 1, 0}, {2, 0, 1, 4, 0}, 0.5}},
    {"Two lines", {{0, 0, 1, 4, 0}, {0, 0, 4, 1, 0}, 0.5}},
    {"Identical classes", {{0.5, 0.5, 1, 1, 0.3}, {0.5, 0.5, 1, 1, 0.3}, 0.5}},
}};

} // namespace

std::span<const ExplorePreset> explore_presets() {
    return presets;
}

} // namespace theory
