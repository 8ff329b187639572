// What several theory tests share: the window's start model and a figure's value.
#pragma once

#include "theory/figure.h"
#include "theory/two_class_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace theory_test {

// The start texts' standard deviation, sqrt(0.1).
inline const double s01 = std::sqrt(0.1);
// The two classes the window starts with.
inline const theory::TwoClassModel start_model{{0, 0, s01, s01, 0}, {1, 1, s01, s01, 0}, 0.5, 0.5};

// The figure's value, failing with its reason when it has none.
inline double value_of(const theory::Figure& f) {
    EXPECT_TRUE(f.defined()) << f.reason();
    return f.value();
}

} // namespace theory_test
