#pragma once

#include "theory/decisions.h"
#include "theory/rates.h"
#include "values/sample_point.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace theory {

// What the rules of DecisionFigures make of a page-2 Generate's samples, counted one by one:
// q at each sample as DifferenceAt gives it (ln P1 f1 - ln P2 f2 of the figures' model), and
// each rule applied to it exactly as the figures define it (w1 where q >= the rule's level, a
// tie to class 1; Chow's rule as DecisionAt::decide). The samples must come from that model
// for the counts to estimate the figures.
struct RuleCounts {
    std::int64_t Errors1 = 0; // class-1 samples decided w2
    std::int64_t Errors2 = 0; // class-2 samples decided w1
};
struct RejectCounts {
    std::int64_t Errors1 = 0; // class-1 samples decided w2
    std::int64_t Rejected1 = 0;
    std::int64_t Errors2 = 0; // class-2 samples decided w1
    std::int64_t Rejected2 = 0;
};
// A rule is counted when it is a deterministic rule of the figures: the minimum-risk rule when
// the loss matrix is taken, the minimax rule when its threshold is defined or it is at an end
// (w1 or w2 everywhere), not when a coin decides or the threshold is undetermined; the
// Neyman-Pearson rule when its threshold is defined; the reject option when d is taken.
struct DecisionCounts {
    std::int64_t Samples1 = 0;
    std::int64_t Samples2 = 0;
    std::optional<RuleCounts> MinimumRisk;
    std::optional<RuleCounts> Minimax;
    std::optional<RuleCounts> NeymanPearson;
    std::optional<RejectCounts> Reject;
};
DecisionCounts count_decisions(const DecisionFigures& figures, std::span<const SamplePoint> class1,
                               std::span<const SamplePoint> class2);

// The table of the decisions, one RateRow per row in the order `rows` gives: the exact figure,
// and with counts the measured one, its 95 % interval and whether the exact figure lies in it.
//   error rates of one class (P(decide w2 | w1), P(decide w1 | w2)) and the detection
//     P(decide w2 | w2): the count over the class's samples, Clopper-Pearson at 95 %;
//   the risks and the reject option's rates, which weigh the two classes (pi1, pi2 for the
//     minimum-risk rule and the reject option, P1*, 1 - P1* for the minimax risk): the same
//     weights on the measured rates, the interval joined from the classes' intervals with the
//     same weights (each risk rises with every rate it is made of, so if each class's interval
//     covers, the joined one does): two intervals at 97.5 % for a risk of two rates, four at
//     98.75 % for the reject option's risk (errors and rejections of both classes), so the
//     joined interval covers with at least 95 %;
//   error among accepted: the measured errors over the measured accepted share; its interval
//     from the same four intervals, the lowest errors over the highest acceptance and the
//     highest errors over the lowest (at most 1);
//   least favourable P(w1) and the Neyman-Pearson threshold: set by the model and the
//     settings, not counted; the measured cells say so.
// Without counts, and for a rule not counted, the measured cells carry the reason.
struct DecisionTable {
    RateRow MinimumRiskError1;
    RateRow MinimumRiskError2;
    RateRow MinimumRiskRisk;
    RateRow MinimaxPrior;
    RateRow MinimaxRisk;
    RateRow NeymanPearsonDetection;
    RateRow NeymanPearsonThreshold;
    RateRow RejectRate;
    RateRow RejectErrorRate;
    RateRow RejectErrorAmongAccepted;
    RateRow RejectRisk;

    // The rows from the top of the table.
    std::array<const RateRow*, 11> rows() const {
        return {&MinimumRiskError1,
                &MinimumRiskError2,
                &MinimumRiskRisk,
                &MinimaxPrior,
                &MinimaxRisk,
                &NeymanPearsonDetection,
                &NeymanPearsonThreshold,
                &RejectRate,
                &RejectErrorRate,
                &RejectErrorAmongAccepted,
                &RejectRisk};
    }
};
DecisionTable decision_table(const DecisionFigures& figures);
DecisionTable decision_table(const DecisionFigures& figures, const DecisionCounts& counts);

} // namespace theory
