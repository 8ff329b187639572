#pragma once

#include "theory/decision_curves.h"
#include "theory/model_curves.h"

#include <optional>

class TChart;

// The two exact curves of the shown model on charts of their own: the Bayes risk against
// P(w1) and the ROC curve of the likelihood-ratio rule, each with the model's own rule marked
// and, where given, the point the last Generate measured.
class CurveCharts {
public:
    CurveCharts(TChart* risk, TChart* roc);

    // The measured points: P(w1) with the measured Bayes risk, and the measured
    // (P(decide 2 | class 1), P(decide 2 | class 2)) = (e1 / N, 1 - e2 / N).
    struct Measured {
        SamplePoint Risk;
        SamplePoint Roc;
    };
    void show(const theory::ModelCurves& curves, const std::optional<Measured>& measured);

    TChart* riskChart() const { return risk_; }
    TChart* rocChart() const { return roc_; }

private:
    TChart* risk_;
    TChart* roc_;
};

// The decision rules of a loss matrix on the same two charts, drawn after show() over what it
// drew. The risk chart becomes the Bayes risk of the loss (the minimum-risk curve, the same as
// show()'s under the zero-one loss) with this model's rule marked at its prior, the straight
// risk line of that rule touching the curve there, and the horizontal minimax line touching its
// top; the ROC chart marks the minimum-risk rule as this model's and the Neyman-Pearson rule.
// The measured points are those of the minimum-risk rule. A refused loss matrix leaves the risk
// chart saying why and the ROC curve without this model's mark.
void showDecisionCurves(TChart* risk, TChart* roc, const theory::RiskAndRocCurves& curves,
                        const std::optional<CurveCharts::Measured>& measured);
