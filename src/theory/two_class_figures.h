#pragma once

#include "theory/bounds.h"
#include "theory/conic.h"
#include "theory/rates.h"
#include "theory/two_class_model.h"

#include <cstdint>
#include <string>

namespace theory {

// What the last completed page-2 Generate left: the model it stored and its error counts of
// SampleCount samples per class. Take the copy when Generate completes: a Generate that fails
// part-way leaves a half-new model in the window. (Not the experiment's TwoClassRun, which
// lives only while Generate runs.)
struct TwoClassResult {
    TwoClassModel Model;
    std::int64_t ErrorCount1 = 0;
    std::int64_t ErrorCount2 = 0;
    std::int64_t SampleCount = 0;
};

// The figures of a model alone: the exact errors of the rows below, the bounds and the
// boundary, each defined or carrying its reason.
struct ExactTwoClassFigures {
    Figure Class1;
    Figure Class2;
    Figure FooterTotal;
    Figure BayesRisk;
    ErrorBounds Bounds;
    BoundaryConic Boundary;
};
ExactTwoClassFigures exact_two_class_figures(const TwoClassModel& model);

// Every figure of the Theory page's two-class part, each defined or carrying its reason.
//   Class1:      e1 / N, Clopper-Pearson 95 % of e1 of N, eps1
//   Class2:      e2 / N, the same for e2, eps2
//   FooterTotal: (e1 + e2) / 2N, Clopper-Pearson of e1 + e2 of 2N (conservative when the two
//                rates differ), (eps1 + eps2) / 2, which the footer's third line estimates
//   BayesRisk:   pi1 e1 / N + pi2 e2 / N, pi1 eps1 + pi2 eps2 with pi_i = P_i / (P1 + P2); its
//                interval joins the two classes' 97.5 % intervals with the same weights, which
//                covers with at least 95 % (each misses with at most 2.5 %). For identical
//                classes the exact risk is min(pi1, pi2), what every decision rule errs with
//                when no point tells the classes apart, although the experiment, counting every
//                tie as correct, measures 0 and eps1 = eps2 = 0 by its count.
struct TwoClassFigures {
    RateRow Class1;
    RateRow Class2;
    RateRow FooterTotal;
    RateRow BayesRisk;
    ErrorBounds Bounds;
    BoundaryConic Boundary;
};
TwoClassFigures two_class_figures(const TwoClassResult& run);

// Before any page-2 Generate has completed: every figure undefined with that reason.
TwoClassFigures two_class_figures_before_generate();

} // namespace theory
