#pragma once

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
