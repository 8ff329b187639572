#pragma once

#include "theory/two_class_model.h"
#include "values/sample_point.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The last page-2 Generate's samples judged by a model's decision rule as page 2 judges them:
// by the experiment's own discriminants with the model's priors as given, a class-1 sample
// right when g1 >= g2, a class-2 sample when g2 >= g1 (a tie is right for either class). For
// the Generate's own model the counts are the footer's, to the sample.
struct SampleVerdicts {
    // Why there are no verdicts: a discriminant that failed ("Floating point overflow").
    std::string Undefined;
    std::int64_t Wrong1 = 0;
    std::int64_t Wrong2 = 0;
    // The samples drawn, at most `drawn` of each class, split by verdict.
    std::vector<SamplePoint> Right1Drawn;
    std::vector<SamplePoint> Wrong1Drawn;
    std::vector<SamplePoint> Right2Drawn;
    std::vector<SamplePoint> Wrong2Drawn;
};

// Every `stride`-th sample from the first, stride = ceil(count / drawn): the same subset for
// the same samples whatever the model, spread over the whole run. 10,000 samples and 2,000
// drawn take every 5th; 2,000 or fewer take all.
std::size_t sample_stride(std::size_t count, std::size_t drawn);

SampleVerdicts judge_samples(const theory::TwoClassModel& model,
                             std::span<const SamplePoint> class1,
                             std::span<const SamplePoint> class2, std::size_t drawn);
