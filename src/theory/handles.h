#pragma once

#include "theory/explored_model.h"
#include "values/sample_point.h"

namespace theory {

// The handles of a class on the model chart, in model coordinates: one on its mean, and one on
// its 1-sigma ellipse at the end of the major axis, mean + sqrt(lambda1) u1 with lambda1 the
// larger eigenvalue of the covariance and u1 its unit eigenvector. Of the two ends the one to
// the right (or, on a vertical axis, the upper one); a circle has its handle to the right.
SamplePoint mean_handle(const ExploredClass& c);
SamplePoint spread_handle(const ExploredClass& c);

// A drag of the mean handle that began with the pointer at `press` and has reached `pointer`
// (model coordinates): the class as it was at the press, its mean moved by pointer - press, so
// the handle keeps its place under the pointer however far from its centre it was taken.
ExploredClass drag_mean(const ExploredClass& at_press, SamplePoint press, SamplePoint pointer);

// A drag of the spread handle: the handle moves by pointer - press from where it stood at the
// press, and the ellipse follows it, the axis through the handle taking the handle's direction
// and distance from the mean while the other axis keeps its length. So one handle turns the
// ellipse, stretches it and squeezes it: sigmaX, sigmaY and rho all follow.
// The axis through the handle, r, stays between the lengths at which |rho| reaches
// MaxCorrelation and between a thousandth and a thousand times the other axis m (t = r^2 / m^2
// within [1e-6, 1e6]); a drag beyond stops there, on the pointer's ray from the mean. A pointer
// on the mean itself keeps the handle's direction at the press. Limits the class already
// exceeded at the press (a nearly singular model from page 2) widen to take it in.
ExploredClass drag_spread(const ExploredClass& at_press, SamplePoint press, SamplePoint pointer);

} // namespace theory
