#include "theory/model_curves.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <list>
#include <numbers>

namespace theory {

namespace {

constexpr double quarter_turn = std::numbers::pi / 2;
// The height of an arc's triangle, in parts of its chart, above which the arc is halved: the
// arc itself strays at most about half as far from its chord (a circular arc by L dtheta / 8),
// under half a pixel on a chart 200 pixels high.
constexpr double allowed_height = 0.005;

// One threshold, named by the ROC's tangent angle there, phi = atan(e^-tau) in (0, pi/2): phi
// near 0 is a large tau (class 2 nearly everywhere), phi near pi/2 a very negative one. The
// ends are the limits: phi = 0 is tau = +inf (Error1 = 1, Error2 = 0), phi = pi/2 tau = -inf.
struct Sample {
    double Phi = 0;
    double Prior = 0; // P(w1) whose Bayes rule this threshold is: sin phi / (sin phi + cos phi)
    double Error1 = 0;
    double Error2 = 0;
};

class Thresholds {
public:
    explicit Thresholds(const TwoClassModel& model)
        : class1_(whitened_difference(densities(model), 1))
        , class2_(whitened_difference(densities(model), 2)) {}

    Sample at(double phi) const {
        const long double c = std::cos(static_cast<long double>(phi));
        const long double s = std::sin(static_cast<long double>(phi));
        // tau = ln(cos phi / sin phi), from the logarithms so that neither end overflows.
        const long double tau = std::log(c) - std::log(s);
        const RuleErrors e = errors(tau);
        return {phi, static_cast<double>(s / (s + c)), e.Error1, e.Error2};
    }

    RuleErrors errors(long double tau) const {
        Quadratic2 q1 = class1_;
        Quadratic2 q2 = class2_;
        q1.C -= tau;
        q2.C -= tau;
        return {standard_normal_mass_below_zero(q1, MassRule::Curves),
                standard_normal_mass_below_zero(q2.negated(), MassRule::Curves)};
    }

private:
    // The classes with equal priors: h = g1 - g2 is then D itself.
    static TwoClassModel densities(TwoClassModel model) {
        model.Prior1 = 1;
        model.Prior2 = 1;
        return model;
    }

    Quadratic2 class1_;
    Quadratic2 class2_;
};

SamplePoint risk_point(const Sample& s) {
    return {s.Prior, static_cast<double>(static_cast<long double>(s.Prior) * s.Error1 +
                                         (1 - static_cast<long double>(s.Prior)) * s.Error2)};
}

SamplePoint roc_point(const Sample& s) {
    return {s.Error1, 1 - s.Error2};
}

// The triangle height of the arc between two samples of a concave curve, from its chord and the
// tangent angles at its ends, the y values divided by yScale.
double arc_height(SamplePoint a, SamplePoint b, double angleA, double angleB, double yScale) {
    const double length = std::hypot(b.X - a.X, (b.Y - a.Y) / yScale);
    const double turn = std::min(std::fabs(angleA - angleB), 0.9 * std::numbers::pi);
    return 0.5 * length * std::tan(turn / 2);
}

ModelCurves identical_curves(const TwoClassModel& model) {
    const long double p1 = model.Prior1;
    const long double p2 = model.Prior2;
    const auto pi1 = static_cast<double>(p1 / (p1 + p2));
    ModelCurves curves;
    curves.Risk = {{0, 0}, {0.5, 0.5}, {1, 0}};
    curves.Roc = {{0, 0}, {1, 1}};
    curves.RiskAt = {pi1, static_cast<double>(std::min(p1, p2) / (p1 + p2))};
    const double corner = p1 > p2 ? 0 : p1 < p2 ? 1 : 0.5;
    curves.RocAt = {corner, corner};
    return curves;
}

} // namespace

bool identical_densities(const TwoClassModel& model) {
    return model.Class1 == model.Class2;
}

RuleErrors likelihood_ratio_errors(const TwoClassModel& model, long double threshold) {
    return Thresholds(model).errors(threshold);
}

ModelCurves model_curves(const TwoClassModel& model, const ExactErrors& own) {
    ModelCurves curves;
    curves.Undefined = model_undefined_reason(model);
    if (!curves.Undefined.empty()) {
        return curves;
    }
    if (!own.Error1.defined() || !own.Error2.defined()) {
        curves.Undefined = own.Error1.defined() ? own.Error2.reason() : own.Error1.reason();
        return curves;
    }
    if (identical_densities(model)) {
        return identical_curves(model);
    }
    const Thresholds thresholds(model);
    // The ends, then the model's own rule with the figures' errors: tan phi = P1 / P2.
    std::list<Sample> samples{{0, 0, 1, 0}, {quarter_turn, 1, 0, 1}};
    const long double p1 = model.Prior1;
    const long double p2 = model.Prior2;
    const Sample own_sample{std::atan2(model.Prior1, model.Prior2),
                            static_cast<double>(p1 / (p1 + p2)), own.Error1.value(),
                            own.Error2.value()};
    const auto insert = [&samples](const Sample& s) {
        const auto at = std::find_if(samples.begin(), samples.end(),
                                     [&s](const Sample& other) { return other.Phi >= s.Phi; });
        if (at == samples.end() || at->Phi != s.Phi) {
            samples.insert(at, s);
        }
    };
    insert(own_sample);
    int spent = 0;
    for (const double phi : {quarter_turn / 4, quarter_turn / 2, 3 * quarter_turn / 4}) {
        insert(thresholds.at(phi));
        ++spent;
    }

    while (spent < MaxCurveThresholds) {
        // The risk chart's height: its largest value so far (the risk is at most 1/2).
        double riskScale = 1e-300;
        for (const Sample& s : samples) {
            riskScale = std::max(riskScale, risk_point(s).Y);
        }
        std::vector<std::list<Sample>::iterator> halve;
        for (auto a = samples.begin(), b = std::next(a); b != samples.end(); ++a, ++b) {
            // ROC tangents: phi itself, the y axis P(decide 2 | class 2) rising as x does.
            const double roc = arc_height(roc_point(*a), roc_point(*b), a->Phi, b->Phi, 1);
            const double risk = arc_height(
                risk_point(*a), risk_point(*b), std::atan((a->Error1 - a->Error2) / riskScale),
                std::atan((b->Error1 - b->Error2) / riskScale), riskScale);
            if (std::max(roc, risk) > allowed_height && b->Phi - a->Phi > 1e-12) {
                halve.push_back(b);
            }
        }
        if (halve.empty()) {
            break;
        }
        for (const auto& b : halve) {
            if (spent == MaxCurveThresholds) {
                break;
            }
            const double phi = 0.5 * (std::prev(b)->Phi + b->Phi);
            samples.insert(b, thresholds.at(phi));
            ++spent;
        }
    }

    curves.Thresholds = spent;
    for (const Sample& s : samples) {
        curves.Risk.push_back(risk_point(s));
    }
    for (auto s = samples.rbegin(); s != samples.rend(); ++s) {
        curves.Roc.push_back(roc_point(*s));
    }
    curves.RiskAt = risk_point(own_sample);
    curves.RocAt = roc_point(own_sample);
    return curves;
}

} // namespace theory
