/*
 * Counts how many samples of each class a model's two discriminants misjudge and keeps a thinned
 * subset for drawing. One pass walks both classes together, so their sizes may differ. Each sample
 * is counted, while the stride decides only which are also stored by verdict.
 */
#include "theory_page/sample_verdicts.h"

#include "experiment/discriminant.h"

#include <exception>

std::size_t sample_stride(std::size_t count, std::size_t drawn) {
    if (drawn == 0) {
        return count + 1;
    }
    // Rounding up keeps the subset within the limit: 2,001 samples with 2,000 allowed give (2001 +
    // 1999) / 2000 = 2, so 1,001 are kept, where rounding down would keep all 2,001.
    return count <= drawn ? 1 : (count + drawn - 1) / drawn;
}

SampleVerdicts judge_samples(const theory::TwoClassModel& model,
                             std::span<const SamplePoint> class1,
                             std::span<const SamplePoint> class2, std::size_t drawn) {
    SampleVerdicts verdicts;
    try {
        const PreparedDiscriminant g1(model.Class1, model.Prior1);
        const PreparedDiscriminant g2(model.Class2, model.Prior2);
        const std::size_t stride1 = sample_stride(class1.size(), drawn);
        const std::size_t stride2 = sample_stride(class2.size(), drawn);
        // Index by index, class 1's sample first, each with its own class's discriminant
        // first: the order page 2 evaluates them in, so that a failure is the one it met.
        for (std::size_t i = 0; i < class1.size() || i < class2.size(); ++i) {
            if (i < class1.size()) {
                const SamplePoint& s = class1[i];
                const double own = g1(s);
                const bool right = own >= g2(s);
                verdicts.Wrong1 += right ? 0 : 1;
                if (i % stride1 == 0) {
                    (right ? verdicts.Right1Drawn : verdicts.Wrong1Drawn).push_back(s);
                }
            }
            if (i < class2.size()) {
                const SamplePoint& s = class2[i];
                const double own = g2(s);
                const bool right = own >= g1(s);
                verdicts.Wrong2 += right ? 0 : 1;
                if (i % stride2 == 0) {
                    (right ? verdicts.Right2Drawn : verdicts.Wrong2Drawn).push_back(s);
                }
            }
        }
    } catch (const std::exception& error) {
        // A failure can come midway through the loop, so the partial counts and stored samples are
        // dropped before the reason is set.
        verdicts = SampleVerdicts{};
        verdicts.Undefined = error.what();
    }
    return verdicts;
}
