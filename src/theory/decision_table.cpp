/*
 * Measures two-class decision rules on samples and sets the measured rates beside the exact
 * figures. Each rule is first reduced to one level on q, the log ratio of the prior-weighted
 * densities, or to a reason why it has none. Counting then compares the q of each sample with
 * those levels, and the table turns the counts into rates, weighted risks and confidence
 * intervals. The levels are derived again from the figures when the table is built, to supply the
 * reasons for uncounted rules, so counting and table must be given the same figures.
 */
#include "theory/decision_table.h"

#include <cmath>
#include <initializer_list>
#include <string>

namespace theory {

namespace {

const char* const not_counted = "set by the model and the settings, not counted";
const char* const no_samples = "no samples of this model";

// The level of q at and above which each counted rule decides w1 (-inf: w1 everywhere, +inf:
// w2 everywhere), and the reject option's t; empty for a rule that is not counted, with the
// reason.
struct Level {
    // Infinity is a legitimate level here, so absence is shown by the empty optional and not by a
    // special number.
    std::optional<long double> Value;
    std::string Reason;
};

struct Levels {
    Level MinimumRisk;
    Level Minimax;
    Level NeymanPearson;
    Level Reject;
};

// Moves a threshold on ln f1 - ln f2 to the scale of q, which also contains the priors. With
// priors 0.8 and 0.2, kappa is ln 4 = 1.386, so a threshold of 0 becomes the level 1.386. An
// undefined threshold passes its reason on.
Level level_of(const Figure& threshold, long double kappa) {
    if (!threshold.defined()) {
        return {std::nullopt, threshold.reason()};
    }
    return {threshold.value() + kappa, {}};
}

// Works out where each rule cuts q. The minimax rule also depends on the loss matrix being
// accepted, so it is settled inside the minimum-risk branch and shares that rule's reason when the
// matrix is refused.
Levels rule_levels(const DecisionFigures& f) {
    const TwoClassModel& m = f.Model;
    const long double kappa =
        std::log(static_cast<long double>(m.Prior1)) - std::log(static_cast<long double>(m.Prior2));
    Levels levels;
    if (f.MinimumRisk.Threshold.defined()) {
        // The figures' own level, ln(B / A), rather than theta + kappa rounded through a double.
        const LossMatrix& l = f.Settings.Loss;
        levels.MinimumRisk.Value = std::log(static_cast<long double>(l.L12) - l.L22) -
                                   std::log(static_cast<long double>(l.L21) - l.L11);
        // Risk1 is L11 plus a non-negative multiple of the class-1 error, so no rule gets below
        // L11. Deciding w1 everywhere gives the risks L11 and L12, whose larger is L11 here, so
        // nothing does better. The next branch is the mirror case for w2.
        if (l.L11 >= l.L12) {
            levels.Minimax.Value = -HUGE_VALL;
        } else if (l.L22 >= l.L21) {
            levels.Minimax.Value = HUGE_VALL;
        } else {
            levels.Minimax = level_of(f.Minimax.Threshold, kappa);
        }
    } else {
        levels.MinimumRisk.Reason = f.MinimumRisk.Threshold.reason();
        levels.Minimax.Reason = f.MinimumRisk.Threshold.reason();
    }
    levels.NeymanPearson = level_of(f.NeymanPearson.Threshold, kappa);
    if (f.Reject.RejectRate.defined()) {
        levels.Reject.Value = reject_threshold(f.Settings.RejectCost);
    } else {
        levels.Reject.Reason = f.Reject.RejectRate.reason();
    }
    return levels;
}

Figure rate(std::int64_t count, std::int64_t samples) {
    if (samples <= 0) {
        return Figure::undefined("no samples");
    }
    return Figure::of(static_cast<double>(static_cast<long double>(count) / samples));
}

// Builds a row whose measured value and both interval ends are undefined for the same reason,
// while the exact figure is kept.
RateRow exact_only(const Figure& exact, const std::string& reason) {
    const Figure u = Figure::undefined(reason);
    RateRow row{u, {u, u}, exact, {}, {}};
    decide_inside(row);
    return row;
}

RateRow class_rate(std::int64_t count, std::int64_t samples, const Figure& exact) {
    RateRow row{rate(count, samples), clopper_pearson(count, samples), exact, {}, {}};
    decide_inside(row);
    return row;
}

// offset + sum of weight * count / samples, each weight >= 0, with the interval joined from
// the terms' Clopper-Pearson intervals at 1 - 0.05 / (number of terms).
struct Term {
    // Must not be negative: a negative weight would swap the roles of the lower and upper interval
    // ends.
    long double Weight;
    std::int64_t Count;
    std::int64_t Samples;
};

RateRow combined(long double offset, std::initializer_list<Term> terms, const Figure& exact) {
    // The 5 % chance of a miss is shared equally among the terms, giving 0.975 for two and 0.9875
    // for four. The joint coverage then holds without the terms being independent, which matters
    // where errors and rejections come from the same samples.
    const double confidence = 1 - 0.05 / static_cast<double>(terms.size());
    long double value = offset;
    long double lower = offset;
    long double upper = offset;
    for (const Term& t : terms) {
        const Figure r = rate(t.Count, t.Samples);
        const Interval i = clopper_pearson(t.Count, t.Samples, confidence);
        // One undefined term leaves the whole sum unmeasured, so a class without samples gives a
        // row with the exact figure alone.
        if (!r.defined() || !i.Lower.defined() || !i.Upper.defined()) {
            return exact_only(exact, r.defined() ? i.Lower.reason() : r.reason());
        }
        value += t.Weight * r.value();
        lower += t.Weight * i.Lower.value();
        upper += t.Weight * i.Upper.value();
    }
    RateRow row{Figure::of_extended(value),
                {Figure::of_extended(lower), Figure::of_extended(upper)},
                exact,
                {},
                {}};
    decide_inside(row);
    return row;
}

// Errors among the accepted samples: (pi1 e1 + pi2 e2) / (pi1 (1 - r1) + pi2 (1 - r2)).
RateRow among_accepted(long double pi1, long double pi2, const RejectCounts& c, std::int64_t n1,
                       std::int64_t n2, const Figure& exact) {
    if (n1 <= 0 || n2 <= 0) {
        return exact_only(exact, "no samples");
    }
    const long double errors =
        pi1 * rate(c.Errors1, n1).value() + pi2 * rate(c.Errors2, n2).value();
    const long double accepted =
        pi1 * (1 - rate(c.Rejected1, n1).value()) + pi2 * (1 - rate(c.Rejected2, n2).value());
    // Reached when each sample was rejected, which would leave nothing to divide by.
    if (!(accepted > 0)) {
        return exact_only(exact, "no sample is accepted");
    }
    constexpr double confidence = 1 - 0.05 / 4;
    const Interval e1 = clopper_pearson(c.Errors1, n1, confidence);
    const Interval e2 = clopper_pearson(c.Errors2, n2, confidence);
    const Interval r1 = clopper_pearson(c.Rejected1, n1, confidence);
    const Interval r2 = clopper_pearson(c.Rejected2, n2, confidence);
    // Errors and acceptance are bounded separately and then paired at their extremes. Acceptance
    // falls as rejection rises, so the lowest acceptance uses the upper rejection bounds.
    const long double lowErrors = pi1 * e1.Lower.value() + pi2 * e2.Lower.value();
    const long double highErrors = pi1 * e1.Upper.value() + pi2 * e2.Upper.value();
    const long double lowAccepted = pi1 * (1 - r1.Upper.value()) + pi2 * (1 - r2.Upper.value());
    const long double highAccepted = pi1 * (1 - r1.Lower.value()) + pi2 * (1 - r2.Lower.value());
    // The upper end can pass 1 because its two bounds need not occur together: errors of 0.3 over
    // an acceptance of 0.2 give 1.5, cut to 1. A lowest acceptance of zero gives 1 directly,
    // avoiding the division.
    RateRow row{
        Figure::of_extended(std::fmin(1.0L, errors / accepted)),
        {Figure::of_extended(lowErrors / highAccepted),
         Figure::of_extended(lowAccepted > 0 ? std::fmin(1.0L, highErrors / lowAccepted) : 1.0L)},
        exact,
        {},
        {}};
    decide_inside(row);
    return row;
}

} // namespace

// With an undefined model only the sample sizes are filled in, and the rules stay empty.
DecisionCounts count_decisions(const DecisionFigures& f, std::span<const SamplePoint> class1,
                               std::span<const SamplePoint> class2) {
    DecisionCounts counts;
    counts.Samples1 = static_cast<std::int64_t>(class1.size());
    counts.Samples2 = static_cast<std::int64_t>(class2.size());
    if (!model_undefined_reason(f.Model).empty()) {
        return counts;
    }
    const Levels levels = rule_levels(f);
    // Engages the counters at zero only for a rule that has a level, so that "no errors found"
    // stays distinct from "not counted".
    const auto start = [](const Level& level, auto& counted) {
        if (level.Value) {
            counted.emplace();
        }
    };
    start(levels.MinimumRisk, counts.MinimumRisk);
    start(levels.Minimax, counts.Minimax);
    start(levels.NeymanPearson, counts.NeymanPearson);
    start(levels.Reject, counts.Reject);

    const DifferenceAt difference(f.Model);
    // A class-1 sample errs where q is below the level, a class-2 sample where it is not.
    const auto count = [&](std::span<const SamplePoint> samples, bool first) {
        for (const SamplePoint& s : samples) {
            const long double q = difference(s.X, s.Y);
            // The pairs hold pointers, so the increments reach counts itself. Infinite levels need
            // no special case: at -inf no class-1 sample errs and a class-2 sample with finite q
            // always does.
            for (const auto& [level, counted] :
                 {std::pair{&levels.MinimumRisk, &counts.MinimumRisk},
                  std::pair{&levels.Minimax, &counts.Minimax},
                  std::pair{&levels.NeymanPearson, &counts.NeymanPearson}}) {
                if (*counted) {
                    if (first) {
                        (*counted)->Errors1 += q < *level->Value;
                    } else {
                        (*counted)->Errors2 += q >= *level->Value;
                    }
                }
            }
            if (counts.Reject) {
                const Decision d = DecisionAt::decide(q, *levels.Reject.Value);
                // A rejected sample is never also an error, and a correct decision adds to neither
                // counter.
                if (d == Decision::Reject) {
                    ++(first ? counts.Reject->Rejected1 : counts.Reject->Rejected2);
                } else if (d == (first ? Decision::Class2 : Decision::Class1)) {
                    ++(first ? counts.Reject->Errors1 : counts.Reject->Errors2);
                }
            }
        }
    };
    count(class1, true);
    count(class2, false);
    return counts;
}

// Also the starting point of the overload with counts, which replaces the rows that counting can
// measure and leaves the least favourable prior and the Neyman-Pearson threshold as set here.
DecisionTable decision_table(const DecisionFigures& f) {
    DecisionTable t;
    t.MinimumRiskError1 = exact_only(f.MinimumRisk.Error1, no_samples);
    t.MinimumRiskError2 = exact_only(f.MinimumRisk.Error2, no_samples);
    t.MinimumRiskRisk = exact_only(f.MinimumRisk.Risk, no_samples);
    t.MinimaxPrior = exact_only(f.Minimax.LeastFavourablePrior, not_counted);
    t.MinimaxRisk = exact_only(f.Minimax.Risk, no_samples);
    t.NeymanPearsonDetection = exact_only(f.NeymanPearson.Detection, no_samples);
    t.NeymanPearsonThreshold = exact_only(f.NeymanPearson.Threshold, not_counted);
    t.RejectRate = exact_only(f.Reject.RejectRate, no_samples);
    t.RejectErrorRate = exact_only(f.Reject.ErrorRate, no_samples);
    t.RejectErrorAmongAccepted = exact_only(f.Reject.ErrorAmongAccepted, no_samples);
    t.RejectRisk = exact_only(f.Reject.Risk, no_samples);
    return t;
}

DecisionTable decision_table(const DecisionFigures& f, const DecisionCounts& c) {
    DecisionTable t = decision_table(f);
    const std::int64_t n1 = c.Samples1;
    const std::int64_t n2 = c.Samples2;
    const Levels levels = rule_levels(f);
    const TwoClassModel& m = f.Model;
    const long double p1 = m.Prior1;
    const long double p2 = m.Prior2;
    // Scales the priors to sum to 1, so 1 and 3 become 0.25 and 0.75.
    const long double pi1 = p1 / (p1 + p2);
    const long double pi2 = p2 / (p1 + p2);
    const LossMatrix& l = f.Settings.Loss;
    // The extra loss of a wrong decision over a right one, for class 1 and then class 2. A risk is
    // thus the loss of deciding all correctly plus these amounts times the error rates.
    const long double a = static_cast<long double>(l.L21) - l.L11;
    const long double b = static_cast<long double>(l.L12) - l.L22;

    if (c.MinimumRisk) {
        const RuleCounts& r = *c.MinimumRisk;
        t.MinimumRiskError1 = class_rate(r.Errors1, n1, f.MinimumRisk.Error1);
        t.MinimumRiskError2 = class_rate(r.Errors2, n2, f.MinimumRisk.Error2);
        // With equal priors, L11 = 0, L21 = 4, L22 = 1 and L12 = 3, the offset is 0.5. Error rates
        // of 0.1 and 0.2 add 0.5 * 4 * 0.1 and 0.5 * 2 * 0.2, giving 0.9.
        t.MinimumRiskRisk =
            combined(pi1 * l.L11 + pi2 * l.L22,
                     {{pi1 * a, r.Errors1, n1}, {pi2 * b, r.Errors2, n2}}, f.MinimumRisk.Risk);
    } else {
        for (RateRow* row : {&t.MinimumRiskError1, &t.MinimumRiskError2, &t.MinimumRiskRisk}) {
            *row = exact_only(row->Exact, levels.MinimumRisk.Reason);
        }
    }
    // The weights need the least favourable prior as well as the counts, since this risk is taken
    // at that prior and not at the model's.
    if (c.Minimax && f.Minimax.LeastFavourablePrior.defined()) {
        const RuleCounts& r = *c.Minimax;
        const long double prior = f.Minimax.LeastFavourablePrior.value();
        t.MinimaxRisk = combined(prior * l.L11 + (1 - prior) * l.L22,
                                 {{prior * a, r.Errors1, n1}, {(1 - prior) * b, r.Errors2, n2}},
                                 f.Minimax.Risk);
    } else {
        t.MinimaxRisk = exact_only(f.Minimax.Risk, levels.Minimax.Reason);
    }
    // Detection is the complement of the class-2 error: 30 errors in 200 samples leave 170
    // detected, a rate of 0.85.
    if (c.NeymanPearson) {
        t.NeymanPearsonDetection =
            class_rate(n2 - c.NeymanPearson->Errors2, n2, f.NeymanPearson.Detection);
    } else {
        t.NeymanPearsonDetection =
            exact_only(f.NeymanPearson.Detection, levels.NeymanPearson.Reason);
    }
    if (c.Reject) {
        const RejectCounts& r = *c.Reject;
        const long double d = f.Settings.RejectCost;
        t.RejectRate =
            combined(0, {{pi1, r.Rejected1, n1}, {pi2, r.Rejected2, n2}}, f.Reject.RejectRate);
        t.RejectErrorRate =
            combined(0, {{pi1, r.Errors1, n1}, {pi2, r.Errors2, n2}}, f.Reject.ErrorRate);
        t.RejectErrorAmongAccepted =
            among_accepted(pi1, pi2, r, n1, n2, f.Reject.ErrorAmongAccepted);
        // An error costs 1, a rejection d and a correct decision nothing. With d = 0.2, an error
        // rate of 0.05 and a reject rate of 0.1 give 0.05 + 0.02 = 0.07.
        t.RejectRisk = combined(0,
                                {{pi1, r.Errors1, n1},
                                 {pi2, r.Errors2, n2},
                                 {pi1 * d, r.Rejected1, n1},
                                 {pi2 * d, r.Rejected2, n2}},
                                f.Reject.Risk);
    } else {
        // Only the reason changes here; the exact figure is carried over from the row already in
        // the table.
        for (RateRow* row :
             {&t.RejectRate, &t.RejectErrorRate, &t.RejectErrorAmongAccepted, &t.RejectRisk}) {
            *row = exact_only(row->Exact, levels.Reject.Reason);
        }
    }
    return t;
}

} // namespace theory
