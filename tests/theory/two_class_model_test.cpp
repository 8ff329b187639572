// A class's covariance from its standard deviations and correlation: the matrix, its determinant
// and the determinant's logarithm, which must stay accurate where the determinant itself is lost
// (beyond the double range, or 1 - rho^2 within a rounding of 1).
#include "theory/two_class_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void expectRelativelyNear(long double actual, long double expected, const char* what) {
    EXPECT_LE(std::fabs(actual - expected), 1e-15L * std::fabs(expected))
        << what << ": " << static_cast<double>(actual) << " against "
        << static_cast<double>(expected);
}

TEST(ClassCovariance, HoldsTheMatrixItsDeterminantAndItsLogarithm) {
    const struct {
        ClassParams c;
        long double xx, xy, yy, det, ln_det;
    } rows[] = {
        {{5, -1, 2, 3, 0.5}, 4, 3, 9, 27, std::log(27.0L)},
        // 1 - rho^2 rounds to 1; its logarithm is -1e-20, not 0.
        {{0, 0, 1, 1, 1e-10}, 1, 1e-10L, 1, 1, -1e-20L},
        // sx^2 sy^2 = 1e-1200 and 1e1200: 0 and infinity as doubles, whose logarithms would be
        // infinite.
        {{0, 0, 1e-300, 1e-300, -0.6},
         1e-600L,
         -0.6e-600L,
         1e-600L,
         0.64e-1200L,
         -2763.548398695483240L},
        {{0, 0, 1e300, 1e300, 0.75},
         1e600L,
         0.75e600L,
         1e600L,
         0.4375e1200L,
         2762.275433019670353L},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.c.Rho);
        const theory::ClassCovariance s = theory::class_covariance(row.c);
        expectRelativelyNear(s.xx, row.xx, "xx");
        expectRelativelyNear(s.xy, row.xy, "xy");
        expectRelativelyNear(s.yy, row.yy, "yy");
        expectRelativelyNear(s.det, row.det, "det");
        expectRelativelyNear(s.ln_det, row.ln_det, "ln det");
    }
}

} // namespace
