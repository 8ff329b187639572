#pragma once

#include "theory/figure.h"
#include "theory/two_class_model.h"
#include "values/sample_point.h"

// The discriminants g1, g2 of a tested point as the window computes them, by the experiment's own
// discriminant() with the priors as given: for the last Generate's model exactly the numbers
// page-2 Test compared, to the last bit. A failure ("Floating point overflow") is the figure's
// reason.
struct TestedPointDiscriminants {
    theory::Figure G1;
    theory::Figure G2;
};
TestedPointDiscriminants tested_point_discriminants(const theory::TwoClassModel& model,
                                                    SamplePoint point);
