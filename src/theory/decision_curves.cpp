#include "theory/decision_curves.h"

#include "theory/model_curves.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <list>
#include <numbers>
#include <vector>

namespace theory {

namespace {

constexpr double quarter_turn = std::numbers::pi / 2;
// The height of an arc's triangle, in parts of its chart, above which the arc is halved (as in
// model_curves: under half a pixel on a chart 200 pixels high).
constexpr double allowed_height = 0.005;

// The triangle height of the arc between two points of a concave or convex curve, from its
// chord and the tangent angles at its ends, the y values divided by yScale.
double arc_height(SamplePoint a, SamplePoint b, double angleA, double angleB, double yScale) {
    const double length = std::hypot(b.X - a.X, (b.Y - a.Y) / yScale);
    const double turn = std::min(std::fabs(angleA - angleB), 0.9 * std::numbers::pi);
    return 0.5 * length * std::tan(turn / 2);
}

// Inserts s into a list kept in ascending key order, unless one with its key is there.
template <class Sample, class Key>
void insert_sorted(std::list<Sample>& samples, const Sample& s, Key key) {
    const auto at = std::find_if(samples.begin(), samples.end(),
                                 [&](const Sample& other) { return key(other) >= key(s); });
    if (at == samples.end() || key(*at) != key(s)) {
        samples.insert(at, s);
    }
}

// The ROC's tangent angle at threshold theta, atan(e^-theta), without overflow at either end.
double phi_of(long double theta) {
    return static_cast<double>(std::atan2(std::exp(-0.5L * theta), std::exp(0.5L * theta)));
}

// One threshold of the risk and ROC curves, named by the ROC's tangent angle phi as in
// model_curves (phi = 0: theta = +inf, w2 everywhere; phi = pi/2: theta = -inf).
struct Sample {
    double Phi = 0;
    long double Prior = 0; // the P(w1) whose minimum-risk rule this threshold is
    double Error1 = 0;
    double Error2 = 0;
};

// The loss matrix's part of the risk curve (the zero-one loss when the matrix is refused, which
// then only places the ROC's thresholds).
struct RiskShape {
    long double L11 = 0;
    long double L12 = 1;
    long double L21 = 1;
    long double L22 = 0;
    long double A = 1; // L21 - L11
    long double B = 1; // L12 - L22

    RiskShape() = default;
    explicit RiskShape(const LossMatrix& l)
        : L11(l.L11)
        , L12(l.L12)
        , L21(l.L21)
        , L22(l.L22)
        , A(L21 - L11)
        , B(L12 - L22) {}

    long double risk1(const Sample& s) const { return L11 + A * s.Error1; }
    long double risk2(const Sample& s) const { return L22 + B * s.Error2; }
    SamplePoint point(const Sample& s) const {
        return {static_cast<double>(s.Prior),
                static_cast<double>(s.Prior * risk1(s) + (1 - s.Prior) * risk2(s))};
    }
    // tan phi = A P / (B (1 - P)).
    long double prior_at(double phi) const {
        const long double s = B * std::sin(static_cast<long double>(phi));
        return s / (s + A * std::cos(static_cast<long double>(phi)));
    }
};

SamplePoint roc_point(const Sample& s) {
    return {s.Error1, 1 - s.Error2};
}

RiskAndRocCurves identical_risk_and_roc(const DecisionFigures& f, const RiskShape& shape) {
    RiskAndRocCurves curves;
    curves.Roc.Curve = {{0, 0}, {1, 1}};
    if (f.NeymanPearson.Detection.defined()) {
        curves.Roc.NeymanPearsonAt =
            SamplePoint{f.NeymanPearson.Error1.value(), f.NeymanPearson.Detection.value()};
    }
    if (!f.MinimumRisk.Risk.defined()) {
        curves.Risk.Undefined = f.MinimumRisk.Risk.reason();
        return curves;
    }
    const MinimumRiskRule& rule = f.MinimumRisk;
    curves.Roc.RuleAt = SamplePoint{rule.Error1.value(), 1 - rule.Error2.value()};
    const long double kink = shape.B / (shape.A + shape.B);
    curves.Risk.Curve = {
        {0, static_cast<double>(shape.L22)},
        {static_cast<double>(kink), static_cast<double>(kink * shape.L11 + (1 - kink) * shape.L12)},
        {1, static_cast<double>(shape.L11)}};
    return curves;
}

} // namespace

RiskAndRocCurves risk_and_roc_curves(const DecisionFigures& f) {
    const TwoClassModel& model = f.Model;
    if (const std::string reason = model_undefined_reason(model); !reason.empty()) {
        RiskAndRocCurves curves;
        curves.Risk.Undefined = reason;
        curves.Roc.Undefined = reason;
        return curves;
    }
    const bool withRisk = f.MinimumRisk.Risk.defined();
    const RiskShape shape = withRisk ? RiskShape(f.Settings.Loss) : RiskShape();

    RiskAndRocCurves curves;
    if (identical_densities(model)) {
        curves = identical_risk_and_roc(f, shape);
    } else {
        std::list<Sample> samples{{0, 0, 1, 0}, {quarter_turn, 1, 0, 1}};
        const auto phi_key = [](const Sample& s) {
            return s.Phi;
        };
        const auto at = [&](double phi) {
            const long double c = std::cos(static_cast<long double>(phi));
            const long double s = std::sin(static_cast<long double>(phi));
            const RuleErrors e = likelihood_ratio_errors(model, std::log(c) - std::log(s));
            return Sample{phi, shape.prior_at(phi), e.Error1, e.Error2};
        };
        // The marked rules with the figures' errors.
        if (withRisk) {
            const MinimumRiskRule& rule = f.MinimumRisk;
            const long double p1 = model.Prior1;
            const long double p2 = model.Prior2;
            insert_sorted(samples,
                          Sample{static_cast<double>(std::atan2(shape.A * p1, shape.B * p2)),
                                 p1 / (p1 + p2), rule.Error1.value(), rule.Error2.value()},
                          phi_key);
            if (f.Minimax.Threshold.defined()) {
                insert_sorted(samples,
                              Sample{phi_of(f.Minimax.Threshold.value()),
                                     f.Minimax.LeastFavourablePrior.value(),
                                     f.Minimax.Error1.value(), f.Minimax.Error2.value()},
                              phi_key);
            }
        }
        if (f.NeymanPearson.Threshold.defined()) {
            const double phi = phi_of(f.NeymanPearson.Threshold.value());
            insert_sorted(samples,
                          Sample{phi, shape.prior_at(phi), f.NeymanPearson.Error1.value(),
                                 1 - f.NeymanPearson.Detection.value()},
                          phi_key);
        }
        int spent = 0;
        std::vector<double> starts{quarter_turn / 4, quarter_turn / 2, 3 * quarter_turn / 4};
        if (withRisk) {
            for (const long double p : {0.25L, 0.5L, 0.75L}) {
                starts.push_back(static_cast<double>(std::atan2(shape.A * p, shape.B * (1 - p))));
            }
        }
        for (const double phi : starts) {
            insert_sorted(samples, at(phi), phi_key);
            ++spent;
        }

        while (spent < MaxDecisionCurveThresholds) {
            // The risk chart's height: the curve's range so far (its lowest point is an end).
            double top = -HUGE_VAL;
            for (const Sample& s : samples) {
                top = std::max(top, shape.point(s).Y);
            }
            const double riskScale =
                std::max(top - static_cast<double>(std::min(shape.L11, shape.L22)), 1e-300);
            std::vector<std::list<Sample>::iterator> halve;
            for (auto a = samples.begin(), b = std::next(a); b != samples.end(); ++a, ++b) {
                double height = arc_height(roc_point(*a), roc_point(*b), a->Phi, b->Phi, 1);
                if (withRisk) {
                    const auto angle = [&](const Sample& s) {
                        return std::atan(static_cast<double>(shape.risk1(s) - shape.risk2(s)) /
                                         riskScale);
                    };
                    height = std::max(height, arc_height(shape.point(*a), shape.point(*b),
                                                         angle(*a), angle(*b), riskScale));
                }
                if (height > allowed_height && b->Phi - a->Phi > 1e-12) {
                    halve.push_back(b);
                }
            }
            if (halve.empty()) {
                break;
            }
            for (const auto& b : halve) {
                if (spent == MaxDecisionCurveThresholds) {
                    break;
                }
                samples.insert(b, at(0.5 * (std::prev(b)->Phi + b->Phi)));
                ++spent;
            }
        }
        curves.Thresholds = spent;
        for (auto s = samples.rbegin(); s != samples.rend(); ++s) {
            curves.Roc.Curve.push_back(roc_point(*s));
        }
        if (withRisk) {
            for (const Sample& s : samples) {
                curves.Risk.Curve.push_back(shape.point(s));
            }
            curves.Roc.RuleAt =
                SamplePoint{f.MinimumRisk.Error1.value(), 1 - f.MinimumRisk.Error2.value()};
        } else {
            curves.Risk.Undefined = f.MinimumRisk.Risk.reason();
        }
        if (f.NeymanPearson.Detection.defined()) {
            curves.Roc.NeymanPearsonAt =
                SamplePoint{f.NeymanPearson.Error1.value(), f.NeymanPearson.Detection.value()};
        }
    }

    if (withRisk) {
        const MinimumRiskRule& rule = f.MinimumRisk;
        const long double p1 = model.Prior1;
        const long double p2 = model.Prior2;
        curves.Risk.RuleLine = {{0, rule.Risk2.value()}, {1, rule.Risk1.value()}};
        curves.Risk.RuleAt = {static_cast<double>(p1 / (p1 + p2)), rule.Risk.value()};
        const double top = f.Minimax.Risk.value();
        curves.Risk.MinimaxLine = {{0, top}, {1, top}};
        if (f.Minimax.LeastFavourablePrior.defined()) {
            curves.Risk.MinimaxAt = SamplePoint{f.Minimax.LeastFavourablePrior.value(), top};
        }
    }
    return curves;
}

namespace {

// One d of Chow's curve, named by the curve's tangent angle omega on a chart of height E0 (the
// Bayes risk): |slope| = d / E0 = tan omega.
struct ChowSample {
    double Omega = 0;
    double Reject = 0;
    double Error = 0;
};

} // namespace

ChowCurve chow_curve(const DecisionFigures& f) {
    ChowCurve chow;
    const TwoClassModel& model = f.Model;
    if (const std::string reason = model_undefined_reason(model); !reason.empty()) {
        chow.Undefined = reason;
        return chow;
    }
    const long double p1 = model.Prior1;
    const long double p2 = model.Prior2;
    const long double pi1 = p1 / (p1 + p2);
    const long double pi2 = p2 / (p1 + p2);
    const long double kappa = std::log(p1) - std::log(p2);
    if (f.Reject.RejectRate.defined()) {
        chow.At = SamplePoint{f.Reject.RejectRate.value(), f.Reject.ErrorRate.value()};
    }
    if (identical_densities(model)) {
        chow.Curve = {{0, static_cast<double>(kappa >= 0 ? pi2 : pi1)}, {1, 0}};
        return chow;
    }

    // Errors and rejections of the band |q| < t, q = q0 + kappa, from the masses at the two
    // thresholds of q0 that bound it.
    const auto band = [&](long double t) {
        const RuleErrors below = likelihood_ratio_errors(model, -t - kappa);
        if (t == 0) {
            return ChowSample{0, 0, static_cast<double>(pi1 * below.Error1 + pi2 * below.Error2)};
        }
        const RuleErrors above = likelihood_ratio_errors(model, t - kappa);
        const long double r1 =
            std::max(0.0L, static_cast<long double>(above.Error1) - below.Error1);
        const long double r2 =
            std::max(0.0L, static_cast<long double>(below.Error2) - above.Error2);
        return ChowSample{0, static_cast<double>(pi1 * r1 + pi2 * r2),
                          static_cast<double>(pi1 * below.Error1 + pi2 * above.Error2)};
    };
    ChowSample top = band(0);
    chow.Samples = 1;
    const double e0 = top.Error;
    if (!(e0 > 0)) {
        chow.Curve = {{0, 0}, {1, 0}};
        return chow;
    }
    const double topOmega = std::atan(0.5 / e0);
    top.Omega = topOmega;
    std::list<ChowSample> samples{{0, 1, 0}};
    const auto omega_key = [](const ChowSample& s) {
        return s.Omega;
    };
    // The current d with the figures' values first, so that it is the vertex at its d (also at
    // d = 0.5, in place of the top found above).
    if (chow.At && f.Settings.RejectCost > 0) {
        insert_sorted(samples,
                      ChowSample{f.Settings.RejectCost == 0.5
                                     ? topOmega
                                     : std::atan(f.Settings.RejectCost / e0),
                                 chow.At->X, chow.At->Y},
                      omega_key);
    }
    insert_sorted(samples, top, omega_key);
    const auto at = [&](double omega) {
        const long double d =
            static_cast<long double>(e0) * std::tan(static_cast<long double>(omega));
        ChowSample s = band(std::log((1 - d) / d));
        s.Omega = omega;
        return s;
    };
    for (const double omega : {topOmega / 4, topOmega / 2, 3 * topOmega / 4}) {
        insert_sorted(samples, at(omega), omega_key);
        ++chow.Samples;
    }
    while (chow.Samples < MaxChowSamples) {
        std::vector<std::list<ChowSample>::iterator> halve;
        for (auto a = samples.begin(), b = std::next(a); b != samples.end(); ++a, ++b) {
            const double height =
                arc_height({a->Reject, a->Error}, {b->Reject, b->Error}, a->Omega, b->Omega, e0);
            if (height > allowed_height && b->Omega - a->Omega > 1e-12) {
                halve.push_back(b);
            }
        }
        if (halve.empty()) {
            break;
        }
        for (const auto& b : halve) {
            if (chow.Samples == MaxChowSamples) {
                break;
            }
            samples.insert(b, at(0.5 * (std::prev(b)->Omega + b->Omega)));
            ++chow.Samples;
        }
    }
    // From d = 0.5 (no rejection) to d -> 0 (everything rejected).
    for (auto s = samples.rbegin(); s != samples.rend(); ++s) {
        chow.Curve.push_back({s->Reject, s->Error});
    }
    return chow;
}

} // namespace theory
