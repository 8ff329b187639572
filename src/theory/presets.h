#pragma once

#include "theory/explored_model.h"

#include <span>
#include <string_view>

namespace theory {

// A textbook case the Theory page's explored model can be set to, by the name the drop-down
// shows. The boundary each gives is what its name says:
//   "Equal spherical covariances"  both classes sigma^2 I: a line, the perpendicular bisector of
//                                  the means moved along them by the priors
//   "Equal covariances"            one correlated covariance for both: a line, no longer
//                                  perpendicular to m2 - m1
//   "Different covariances"        class 2's covariance larger in every direction: an ellipse
//                                  around class 1
//   "Hyperbola"                    crossed variances, means apart
//   "Parabola"                     one variance equal, the means apart along it
//   "Two lines"                    crossed variances about one mean: two crossing lines
//   "Identical classes"            every point a tie
// Lesson is the one sentence the page shows under the drop-down: what the case teaches.
struct ExplorePreset {
    std::string_view Name;
    ExploredModel Model;
    std::string_view Lesson;
};
std::span<const ExplorePreset> explore_presets();

} // namespace theory
