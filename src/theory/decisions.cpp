#include "theory/decisions.h"

#include "theory/class_errors.h"
#include "theory/model_curves.h"

#include <boost/math/distributions/normal.hpp>
#include <boost/math/tools/toms748_solve.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace theory {

namespace {

// The priors normalised, and kappa = ln P1 - ln P2 = q - q0.
struct Priors {
    long double Pi1;
    long double Pi2;
    long double Kappa;

    explicit Priors(const TwoClassModel& m)
        : Pi1(static_cast<long double>(m.Prior1) / (static_cast<long double>(m.Prior1) + m.Prior2))
        , Pi2(static_cast<long double>(m.Prior2) / (static_cast<long double>(m.Prior1) + m.Prior2))
        , Kappa(std::log(static_cast<long double>(m.Prior1)) -
                std::log(static_cast<long double>(m.Prior2))) {}
};

// The losses in extended precision, with the two differences that decide: A = L21 - L11 (what
// deciding w2 wrongly costs beyond deciding w1 rightly) and B = L12 - L22, both > 0 for an
// accepted matrix.
struct Losses {
    long double L11;
    long double L12;
    long double L21;
    long double L22;
    long double A;
    long double B;

    explicit Losses(const LossMatrix& m)
        : L11(m.L11)
        , L12(m.L12)
        , L21(m.L21)
        , L22(m.L22)
        , A(L21 - L11)
        , B(L12 - L22) {}

    long double risk1(long double e1) const { return L11 + A * e1; }
    long double risk2(long double e2) const { return L22 + B * e2; }
    // The prior whose Bayes rule has threshold theta: 1 / (1 + e^x), x = theta + ln(A / B),
    // written so that e^x never overflows.
    long double prior_of(long double theta) const {
        const long double x = theta + std::log(A) - std::log(B);
        if (x > 0) {
            const long double e = std::exp(-x);
            return e / (1 + e);
        }
        return 1 / (1 + std::exp(x));
    }
};

// The masses of the level sets of q under each class, for a model whose densities differ: in
// the whitened coordinates of class k, q is the quadratic whitened_difference(model, k), and a
// level c moves its constant term. The coefficients are those of exact_class_errors, so at
// c = 0 the masses are its errors to the last bit.
class LevelMasses {
public:
    explicit LevelMasses(const TwoClassModel& model)
        : h1_(whitened_difference(model, 1))
        , h2_(whitened_difference(model, 2)) {}

    // P(q < c | w1)
    double below1(long double c, MassRule rule) const { return below(h1_, c, rule); }
    // P(q < c | w2)
    double below2(long double c, MassRule rule) const { return below(h2_, c, rule); }
    // P(q > c | w2), which is P(q >= c | w2): the level set {q = c} of a quadratic that is not
    // constant has no area.
    double above2(long double c, MassRule rule) const {
        Quadratic2 q = h2_;
        q.C -= c;
        return standard_normal_mass_below_zero(q.negated(), rule);
    }

    // Mean and standard deviation of q under class k (z standard normal: E z^T Q z = tr Q and
    // Var(z^T Q z + b.z) = 2 tr Q^2 + |b|^2), for a normal approximation that starts the root
    // finder. For equal covariances q is linear and the approximation is exact.
    struct Moments {
        long double Mean;
        long double Deviation;
    };
    Moments moments(int class_index) const {
        const Quadratic2& h = class_index == 1 ? h1_ : h2_;
        const long double variance =
            2 * (h.Quu * h.Quu + 2 * h.Quv * h.Quv + h.Qvv * h.Qvv) + h.Bu * h.Bu + h.Bv * h.Bv;
        const long double deviation = std::sqrt(variance);
        // A spread too small for a long double (classes that differ in the last bits): any
        // positive scale starts the search, which then only takes longer.
        return {h.Quu + h.Qvv + h.C, deviation > 0 && std::isfinite(deviation) ? deviation : 1};
    }

private:
    static double below(Quadratic2 q, long double c, MassRule rule) {
        q.C -= c;
        return standard_normal_mass_below_zero(q, rule);
    }

    Quadratic2 h1_;
    Quadratic2 h2_;
};

long double normal_cdf(long double x) {
    return 0.5L * std::erfc(-x / std::sqrt(2.0L));
}

long double normal_density(long double x) {
    return std::exp(-0.5L * x * x) / std::sqrt(2 * std::acos(-1.0L));
}

// The levels a root finder visits, c(u) = Center + Scale sinh(u): near the guess (u = 0) a step
// of u is a step of Scale, far from it a ratio, so that neither a guess off by many orders of
// magnitude nor a root far out in a tail takes more than a few dozen steps to bracket or
// narrow (spreads 1e-100 and 1e100 put q's spreads 1e400 apart).
struct LevelAxis {
    long double Center;
    long double Scale;
    long double at(long double u) const { return Center + Scale * std::sinh(u); }
};
// sinh(11356) is near the largest long double.
constexpr long double max_u = 11000;

// One evaluation of a root finder's function g at the level c = c(u) (in units of q), with the
// masses it was made of.
struct LevelPoint {
    long double U = 0;
    long double C = 0;
    long double G = 0;
    double Error1 = 0;
    double Error2 = 0;
};

// Two evaluated points with Lo.G <= 0 <= Hi.G (the same point where g is 0), when Found.
struct Bracket {
    LevelPoint Lo;
    LevelPoint Hi;
    bool Found = false;
};

// g at u on the axis with the given integration.
template <class G>
LevelPoint evaluate(const G& g, const LevelAxis& axis, long double u, MassRule rule) {
    LevelPoint p = g(axis.at(u), rule);
    p.U = u;
    return p;
}

// Widens from an evaluated point until g changes sign: downwards when g > 0 there, upwards when
// g < 0, the step in u doubling, for a g that does not fall in c. Not found when the sign never
// changes before the end of the axis.
template <class G>
Bracket find_bracket(const G& g, const LevelAxis& axis, MassRule rule, LevelPoint from,
                     long double du) {
    if (from.G == 0) {
        return {from, from, true};
    }
    const long double direction = from.G < 0 ? 1 : -1;
    for (int i = 0; i < 64 && std::fabs(from.U) < max_u; ++i) {
        const long double u = std::clamp(from.U + direction * du, -max_u, max_u);
        const LevelPoint next = evaluate(g, axis, u, rule);
        if ((next.G >= 0) == (direction > 0) || next.G == 0) {
            return direction > 0 ? Bracket{from, next, true} : Bracket{next, from, true};
        }
        from = next;
        du *= 2;
    }
    return {};
}

// Narrows a bracket by TOMS 748 in u until `tolerance` holds for the levels of its ends,
// keeping the masses of the points it evaluated.
template <class G, class Tolerance>
Bracket narrow(const G& g, const LevelAxis& axis, MassRule rule, const Bracket& bracket,
               Tolerance tolerance) {
    if (!(bracket.Lo.U < bracket.Hi.U)) {
        return bracket;
    }
    std::vector<LevelPoint> seen{bracket.Lo, bracket.Hi};
    const auto f = [&](long double u) {
        seen.push_back(evaluate(g, axis, u, rule));
        return seen.back().G;
    };
    const auto levels = [&](long double a, long double b) {
        return b - a <= 4 * LDBL_EPSILON * std::fmax(1.0L, std::fmax(-a, b)) ||
               tolerance(axis.at(a), axis.at(b));
    };
    std::uintmax_t iterations = 200;
    const auto [a, b] = boost::math::tools::toms748_solve(
        f, bracket.Lo.U, bracket.Hi.U, bracket.Lo.G, bracket.Hi.G, levels, iterations);
    const auto find = [&](long double u) {
        const auto at =
            std::find_if(seen.begin(), seen.end(), [u](const LevelPoint& p) { return p.U == u; });
        return at != seen.end() ? *at : evaluate(g, axis, u, rule);
    };
    return {find(a), find(b), true};
}

// The level where g (not falling in c) changes sign, to 1e-12 in theta = c - kappa (relative
// beyond |theta| = 1), on an axis about a guess: first on the curves' cheaper integration to
// 1e-7 of the axis's scale, from a first step du, then on the figures' integration from that
// bracket, which takes a few evaluations more. `start` is g at the guess (u = 0) on the curves'
// integration. Of the final bracket's ends, the one nearer a zero of g.
template <class G>
std::optional<LevelPoint> solve_level(const G& g, const LevelAxis& axis, const LevelPoint& start,
                                      long double du, long double kappa) {
    const long double scale = axis.Scale;
    const auto coarse = [scale](long double a, long double b) {
        return b - a <= 1e-7L * scale || b - a <= 64 * LDBL_EPSILON * std::fmax(-a, b);
    };
    const auto fine = [kappa](long double a, long double b) {
        const long double theta = std::fmin(std::fabs(a - kappa), std::fabs(b - kappa));
        return b - a <= 1e-12L * std::fmax(1.0L, theta) ||
               b - a <= 8 * LDBL_EPSILON * std::fmax(-a, b);
    };
    const Bracket first = find_bracket(g, axis, MassRule::Curves, start, du);
    if (!first.Found) {
        return std::nullopt;
    }
    const Bracket coarseBracket = narrow(g, axis, MassRule::Curves, first, coarse);
    const long double lo = coarseBracket.Lo.U;
    const long double hi = coarseBracket.Hi.U;
    const LevelPoint figuresLo = evaluate(g, axis, lo, MassRule::Figures);
    const LevelPoint figuresHi = lo == hi ? figuresLo : evaluate(g, axis, hi, MassRule::Figures);
    const long double width = std::fmax(hi - lo, 1e-7L);
    Bracket second{figuresLo, figuresHi, true};
    if (figuresLo.G > 0) {
        second = find_bracket(g, axis, MassRule::Figures, figuresLo, width);
    } else if (figuresHi.G < 0) {
        second = find_bracket(g, axis, MassRule::Figures, figuresHi, width);
    }
    if (!second.Found) {
        return std::nullopt;
    }
    const Bracket last = narrow(g, axis, MassRule::Figures, second, fine);
    return std::fabs(last.Lo.G) <= std::fabs(last.Hi.G) ? last.Lo : last.Hi;
}

// A first step in u away from a guess: twice the Newton step on the normal approximation's
// slope, kept between 1e-9 and 4 times q's spread.
long double first_step(long double g, long double slope, long double scale) {
    const long double newton = slope > 0 ? 2 * std::fabs(g) / slope : scale;
    return std::asinh(std::clamp(newton, 1e-9L * scale, 4 * scale) / scale);
}

const char* const no_threshold = "no threshold found within the range of the numbers";

MinimumRiskRule minimum_risk_rule(const Losses& loss, const Priors& priors,
                                  const LevelMasses* masses) {
    // w1 where A P1 f1 >= B P2 f2, i.e. q >= ln(B / A): at the zero-one loss c = 0 exactly.
    const long double c = std::log(loss.B) - std::log(loss.A);
    double e1 = 0;
    double e2 = 0;
    if (masses != nullptr) {
        e1 = masses->below1(c, MassRule::Figures);
        e2 = masses->above2(c, MassRule::Figures);
    } else { // q = kappa everywhere: all or nothing
        e1 = priors.Kappa < c ? 1 : 0;
        e2 = priors.Kappa >= c ? 1 : 0;
    }
    const long double r1 = loss.risk1(e1);
    const long double r2 = loss.risk2(e2);
    return {Figure::of_extended(c - priors.Kappa),
            Figure::of(e1),
            Figure::of(e2),
            Figure::of_extended(r1),
            Figure::of_extended(r2),
            Figure::of_extended(priors.Pi1 * r1 + priors.Pi2 * r2)};
}

MinimaxRule minimax_at(const Losses& loss, long double e1, long double e2, long double prior,
                       Figure threshold) {
    const long double r1 = loss.risk1(e1);
    const long double r2 = loss.risk2(e2);
    return {std::move(threshold), Figure::of_extended(e1), Figure::of_extended(e2),
            Figure::of_extended(prior), Figure::of_extended(prior * r1 + (1 - prior) * r2)};
}

MinimaxRule minimax_rule(const Losses& loss, const Priors& priors, const LevelMasses* masses) {
    if (loss.L11 >= loss.L12) {
        return minimax_at(
            loss, 0, 1, 1,
            Figure::undefined("at an end: w1 everywhere, since \u03bb11 \u2265 \u03bb12"));
    }
    if (loss.L22 >= loss.L21) {
        return minimax_at(
            loss, 1, 0, 0,
            Figure::undefined("at an end: w2 everywhere, since \u03bb22 \u2265 \u03bb21"));
    }
    if (masses == nullptr) {
        // Risk1 = L11 p + L21 (1 - p) and Risk2 = L12 p + L22 (1 - p) with p = P(decide w1).
        const long double up = loss.L21 - loss.L22;
        const long double p = up / (up + (loss.L12 - loss.L11));
        return minimax_at(loss, 1 - p, p, loss.B / (loss.A + loss.B),
                          Figure::undefined("identical classes: no threshold makes the two "
                                            "risks equal, a coin decides"));
    }
    const auto g = [&](long double c, MassRule rule) {
        const double e1 = masses->below1(c, rule);
        const double e2 = masses->above2(c, rule);
        return LevelPoint{0, c, (loss.L11 - loss.L22) + (loss.A * e1 - loss.B * e2), e1, e2};
    };
    // Start where the normal approximations of q under the classes have equal risks.
    const auto m1 = masses->moments(1);
    const auto m2 = masses->moments(2);
    // The finer of the two spreads: the risks meet where the errors balance, and a coarse scale
    // from a class with an enormous spread would make the tolerances meaningless for the other
    // (spreads 1e-100 and 1e100 give spreads of q of 1 and 1e400); a root farther out costs a
    // few more steps, which grow geometrically.
    const long double scale = std::fmin(m1.Deviation, m2.Deviation);
    const auto approx = [&](long double c) {
        return (loss.L11 - loss.L22) + loss.A * normal_cdf((c - m1.Mean) / m1.Deviation) -
               loss.B * normal_cdf((m2.Mean - c) / m2.Deviation);
    };
    const auto slope = [&](long double c) {
        return loss.A * normal_density((c - m1.Mean) / m1.Deviation) / m1.Deviation +
               loss.B * normal_density((m2.Mean - c) / m2.Deviation) / m2.Deviation;
    };
    const long double wide = std::fmax(m1.Deviation, m2.Deviation);
    const long double lo = std::fmin(m1.Mean, m2.Mean) - 40 * wide;
    const long double hi = std::fmax(m1.Mean, m2.Mean) + 40 * wide;
    // The approximation's root, found on an axis about the middle of the means so that the
    // search is short whatever the spreads.
    long double guess = std::log(loss.B) - std::log(loss.A);
    const LevelAxis wideAxis{0.5L * (m1.Mean + m2.Mean), scale};
    const long double ulo = std::asinh((lo - wideAxis.Center) / scale);
    const long double uhi = std::asinh((hi - wideAxis.Center) / scale);
    const auto approxOnAxis = [&](long double u) {
        return approx(wideAxis.at(u));
    };
    if (const long double flo = approxOnAxis(ulo), fhi = approxOnAxis(uhi); flo < 0 && fhi > 0) {
        std::uintmax_t iterations = 100;
        const auto r = boost::math::tools::toms748_solve(
            approxOnAxis, ulo, uhi, flo, fhi,
            [](long double a, long double b) { return b - a <= 1e-9L * std::fmax(1.0L, -a); },
            iterations);
        guess = wideAxis.at(0.5L * (r.first + r.second));
    }
    const LevelPoint start = g(guess, MassRule::Curves);
    const auto root = solve_level(g, LevelAxis{guess, scale}, start,
                                  first_step(start.G, slope(guess), scale), priors.Kappa);
    if (!root) {
        const Figure u = Figure::undefined(no_threshold);
        return {u, u, u, u, u};
    }
    MinimaxRule rule =
        minimax_at(loss, root->Error1, root->Error2, loss.prior_of(root->C - priors.Kappa),
                   Figure::of_extended(root->C - priors.Kappa));
    if (root->Error1 == 0 && root->Error2 == 0) {
        const char* const flat = "the classes hardly overlap: to double precision the risks "
                                 "are equal for a wide range of thresholds";
        rule.Threshold = Figure::undefined(flat);
        rule.LeastFavourablePrior = Figure::undefined(flat);
    }
    return rule;
}

NeymanPearsonRule neyman_pearson_rule(double alpha, const Priors& priors,
                                      const LevelMasses* masses) {
    if (masses == nullptr) {
        return {Figure::undefined("identical classes: q0 is 0 everywhere, so no threshold "
                                  "gives P(decide w2 | w1) = \u03b1"),
                Figure::of(alpha), Figure::of(alpha)};
    }
    const auto g = [&](long double c, MassRule rule) {
        const double e1 = masses->below1(c, rule);
        return LevelPoint{0, c, e1 - static_cast<long double>(alpha), e1, 0};
    };
    const auto m1 = masses->moments(1);
    const long double scale = m1.Deviation; // eps1 alone: class 1's spread of q
    const auto z = static_cast<long double>(
        quantile(boost::math::normal_distribution<double>(), std::max(alpha, 1e-300)));
    const long double guess = m1.Mean + m1.Deviation * z;
    const LevelPoint start = g(guess, MassRule::Curves);
    const auto root =
        solve_level(g, LevelAxis{guess, scale}, start,
                    first_step(start.G, normal_density(z) / m1.Deviation, scale), priors.Kappa);
    if (!root) {
        const Figure u = Figure::undefined(no_threshold);
        return {u, u, u};
    }
    return {Figure::of_extended(root->C - priors.Kappa), Figure::of(root->Error1),
            Figure::of(masses->below2(root->C, MassRule::Figures))};
}

RejectOption reject_option(double d, const Priors& priors, const LevelMasses* masses) {
    const long double t = reject_threshold(d);
    // Per class: the wrong decisions and the rejections.
    long double e1 = 0, r1 = 0, e2 = 0, r2 = 0;
    if (masses == nullptr) { // q = kappa everywhere
        const Decision decision = DecisionAt::decide(priors.Kappa, t);
        r1 = r2 = decision == Decision::Reject ? 1 : 0;
        e1 = decision == Decision::Class2 ? 1 : 0;
        e2 = decision == Decision::Class1 ? 1 : 0;
    } else if (std::isinf(t)) {
        r1 = r2 = 1;
    } else if (t == 0) {
        e1 = masses->below1(0, MassRule::Figures);
        e2 = masses->above2(0, MassRule::Figures);
    } else {
        e1 = masses->below1(-t, MassRule::Figures);
        r1 = std::fmax(0.0L, masses->below1(t, MassRule::Figures) - e1);
        e2 = masses->above2(t, MassRule::Figures);
        r2 = std::fmax(0.0L, masses->above2(-t, MassRule::Figures) - e2);
    }
    const long double reject = priors.Pi1 * r1 + priors.Pi2 * r2;
    const long double error = priors.Pi1 * e1 + priors.Pi2 * e2;
    const long double accepted = priors.Pi1 * (1 - r1) + priors.Pi2 * (1 - r2);
    const char* const none_accepted = "nothing is accepted: every point is rejected";
    return {std::isinf(t) ? Figure::undefined("d = 0: every point is rejected")
                          : Figure::of_extended(t),
            Figure::of_extended(reject), Figure::of_extended(error),
            accepted > 0 ? Figure::of_extended(std::fmin(1.0L, error / accepted))
                         : Figure::undefined(none_accepted),
            Figure::of_extended(error + static_cast<long double>(d) * reject)};
}

} // namespace

std::string loss_matrix_refusal(const LossMatrix& loss) {
    for (const double l : {loss.L11, loss.L12, loss.L21, loss.L22}) {
        if (!std::isfinite(l)) {
            return "a loss is not a finite number";
        }
    }
    const bool first = !(loss.L21 > loss.L11);
    const bool second = !(loss.L12 > loss.L22);
    if (!first && !second) {
        return {};
    }
    std::string reason = "a wrong decision does not cost more than the right one: ";
    if (first) {
        reason += "\u03bb21 \u2264 \u03bb11";
    }
    if (first && second) {
        reason += " and ";
    }
    if (second) {
        reason += "\u03bb12 \u2264 \u03bb22";
    }
    return reason;
}

std::string alpha_refusal(double alpha) {
    if (!std::isfinite(alpha)) {
        return "\u03b1 is not a finite number";
    }
    if (!(alpha > 0 && alpha < 1)) {
        return "\u03b1 must lie strictly between 0 and 1";
    }
    return {};
}

std::string reject_cost_refusal(double d) {
    if (!std::isfinite(d)) {
        return "the reject cost is not a finite number";
    }
    if (!(d >= 0 && d <= 0.5)) {
        return "the reject cost d must lie from 0 to 0.5";
    }
    return {};
}

long double reject_threshold(double d) {
    if (d == 0) {
        return HUGE_VALL;
    }
    const long double ld = d;
    return std::log((1 - ld) / ld);
}

DecisionFigures decision_figures(const TwoClassModel& model, const DecisionSettings& settings) {
    DecisionFigures f;
    f.Model = model;
    f.Settings = settings;
    if (const std::string reason = model_undefined_reason(model); !reason.empty()) {
        const Figure u = Figure::undefined(reason);
        f.MinimumRisk = {u, u, u, u, u, u};
        f.Minimax = {u, u, u, u, u};
        f.NeymanPearson = {u, u, u};
        f.Reject = {u, u, u, u, u};
        return f;
    }
    const Priors priors(model);
    std::optional<LevelMasses> levels;
    if (!identical_densities(model)) {
        levels.emplace(model);
    }
    const LevelMasses* masses = levels ? &*levels : nullptr;

    if (const std::string refusal = loss_matrix_refusal(settings.Loss); !refusal.empty()) {
        const Figure u = Figure::undefined(refusal);
        f.MinimumRisk = {u, u, u, u, u, u};
        f.Minimax = {u, u, u, u, u};
    } else {
        const Losses loss(settings.Loss);
        f.MinimumRisk = minimum_risk_rule(loss, priors, masses);
        f.Minimax = minimax_rule(loss, priors, masses);
    }
    if (const std::string refusal = alpha_refusal(settings.Alpha); !refusal.empty()) {
        const Figure u = Figure::undefined(refusal);
        f.NeymanPearson = {u, u, u};
    } else {
        f.NeymanPearson = neyman_pearson_rule(settings.Alpha, priors, masses);
    }
    if (const std::string refusal = reject_cost_refusal(settings.RejectCost); !refusal.empty()) {
        const Figure u = Figure::undefined(refusal);
        f.Reject = {u, u, u, u, u};
    } else {
        f.Reject = reject_option(settings.RejectCost, priors, masses);
    }
    return f;
}

DecisionThresholds decision_thresholds(const TwoClassModel& model,
                                       const DecisionSettings& settings) {
    if (const std::string reason = model_undefined_reason(model); !reason.empty()) {
        return {Figure::undefined(reason), Figure::undefined(reason)};
    }
    const Priors priors(model);
    std::optional<LevelMasses> levels;
    if (!identical_densities(model)) {
        levels.emplace(model);
    }
    const LevelMasses* masses = levels ? &*levels : nullptr;
    DecisionThresholds t;
    if (const std::string refusal = loss_matrix_refusal(settings.Loss); !refusal.empty()) {
        t.MinimumRisk = Figure::undefined(refusal);
    } else {
        t.MinimumRisk = minimum_risk_rule(Losses(settings.Loss), priors, masses).Threshold;
    }
    if (const std::string refusal = alpha_refusal(settings.Alpha); !refusal.empty()) {
        t.NeymanPearson = Figure::undefined(refusal);
    } else {
        t.NeymanPearson = neyman_pearson_rule(settings.Alpha, priors, masses).Threshold;
    }
    return t;
}

std::optional<TwoClassModel> threshold_rule_model(const TwoClassModel& model,
                                                  const Figure& threshold) {
    if (!threshold.defined() || !(std::fabs(threshold.value()) <= 1400)) {
        return std::nullopt;
    }
    TwoClassModel m = model;
    m.Prior1 = std::exp(-0.5 * threshold.value());
    m.Prior2 = std::exp(0.5 * threshold.value());
    return m;
}

} // namespace theory
