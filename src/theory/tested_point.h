#pragma once

#include "theory/figure.h"
#include "theory/two_class_model.h"
#include "values/sample_point.h"

namespace theory {

// What the model says of one point, such as the one page-2 Test classified:
//   G1, G2: the discriminants ln(P_i f_i(x)) as the caller computed them, or the error they
//           raised ("Floating point overflow") as the reason: the window passes its own
//           discriminants (the priors as given), so that for the last Generate's model they are
//           exactly the numbers Test compared;
//   Posterior1, Posterior2: P(w_i | x) = P_i f_i / (P1 f1 + P2 f2), from g1 - g2 so that
//           densities too small for a double still give them: 1 / (1 + e^(g2 - g1));
//   Mahalanobis1, Mahalanobis2: sqrt((x - m_i)^T S_i^-1 (x - m_i)), the distance in standard
//           deviations of each class (1 on its 1-sigma ellipse).
// Undefined with the model's reason when it has one.
struct TestedPointFigures {
    Figure G1;
    Figure G2;
    Figure Posterior1;
    Figure Posterior2;
    Figure Mahalanobis1;
    Figure Mahalanobis2;
};
TestedPointFigures tested_point_figures(const TwoClassModel& model, SamplePoint point,
                                        const Figure& g1, const Figure& g2);

} // namespace theory
