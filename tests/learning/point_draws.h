// Training points drawn one by one, which the learning curves never do (they draw a training
// set's statistics from their exact distribution): samples for the tests of the estimated rules,
// and the reference those drawn statistics must match.
#pragma once

#include "learning/estimated_rules.h"
#include "learning/stream_random.h"
#include "theory/two_class_model.h"
#include "values/class_params.h"
#include "values/sample_point.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace learning_test {

// n points of the class, each x = mean + L z from two normal values of the stream (z1, then z2),
// as the experiment builds its samples.
inline std::vector<SamplePoint> draw_points(theory::StreamGenerator& random, const ClassParams& c,
                                            std::int64_t n) {
    const theory::CholeskyFactor l = theory::cholesky_factor(c);
    std::vector<SamplePoint> points(static_cast<std::size_t>(std::max<std::int64_t>(n, 0)));
    for (SamplePoint& p : points) {
        const long double z1 = random.normal();
        const long double z2 = random.normal();
        p = {static_cast<double>(c.MeanX + l.l11 * z1),
             static_cast<double>(c.MeanY + l.l21 * z1 + l.l22 * z2)};
    }
    return points;
}

} // namespace learning_test
