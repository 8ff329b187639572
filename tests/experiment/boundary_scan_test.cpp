/*
 * Checks the walk over a 300-step grid that evaluates two discriminants at each point and marks
 * those where they nearly agree, and the variant that does the same walk in parts. The expected
 * coordinates are computed here a second time by the same repeated, rounded addition, and a
 * recorder logs evaluations and marks in the order they happen. Comparisons are mostly exact,
 * since one differently rounded addition would shift every later coordinate on that axis. The last
 * test takes the plain scan as the reference for the scan in parts, failures included.
 */
#include "experiment/boundary_scan.h"

#include "rtl/errors.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// The values one axis takes by the documented rule, without any limit: start at min, add the
// step (rounded to double after each addition) and test after the increment. Gives up after
// `cap` values to report a rule that would not end.
std::vector<double> axisValues(double min, double max, std::size_t cap = 100000) {
    // The difference is formed in long double, so it cannot overflow for any two finite doubles
    // where that type has the wider range; only the quotient is rounded.
    const double step = static_cast<double>((static_cast<long double>(max) - min) / 300);
    std::vector<double> values;
    double v = min;
    // The test comes after the addition, so min is listed even when max lies below it.
    do {
        values.push_back(v);
        // Each sum is rounded before the next one is formed. Computing min + i * step instead
        // would differ in the last bits and could change the number of values.
        v = static_cast<double>(static_cast<long double>(v) + step);
    } while (v <= max && values.size() < cap);
    return values;
}

// One evaluation: which holds '2' or '1' for the discriminant asked, x and y the point.
struct Visit {
    char which;
    double x, y;
};

// Records every evaluation: g2 and g1 return what the test wants at each point.
struct Recorder {
    std::vector<Visit> visits;
    std::vector<std::pair<double, double>> marks;

    // Appends to both logs without clearing them, so each scan under test takes a new Recorder.
    template <class G2, class G1> void scan(const SampleBox& box, G2 g2, G1 g1) {
        scan_boundary(
            box,
            [&](const SamplePoint& p) {
                // Logged before g2 is called, so an evaluation that throws is logged too.
                visits.push_back({'2', p.X, p.Y});
                return g2(p);
            },
            [&](const SamplePoint& p) {
                visits.push_back({'1', p.X, p.Y});
                return g1(p);
            },
            [&](double x, double y) { marks.emplace_back(x, y); });
    }
};

// Used for both discriminants it makes their difference 0 everywhere, so each visited point is
// marked and the marks can be counted against the visits.
const auto zero = [](const SamplePoint&) {
    return 0.0;
};

TEST(BoundaryStep, IsTheRangeOverThreeHundredRoundedToDouble) {
    EXPECT_EQ(boundary_step(0, 3), 0.01);
    EXPECT_EQ(boundary_step(-1, 2), 0.01);
    EXPECT_EQ(boundary_step(5, 5), 0.0);
    // The start box of a run without samples: negative.
    const double empty = boundary_step(1.7e308, -1.7e308);
    // The range, -3.4e308, is beyond a double; only a difference held in long double gives the
    // finite step of about -1.1333e306.
    EXPECT_EQ(empty, static_cast<double>(-3.4e308L / 300));
    EXPECT_NEAR(empty, -1.1333e306, 1e302);
}

TEST(ScanBoundary, VisitsTheGridByRepeatedAdditionG2First) {
    const SampleBox boxes[] = {
        {0, 3, 0, 3},
        {-1.3, 0.7, 2.1, 2.2},
        {-2.1234, 1.9876, -0.0001, 3.333},
        {1e-3, 1e-3 + 1e-9, -7, 7},
    };
    for (const SampleBox& box : boxes) {
        const auto xs = axisValues(box.MinX, box.MaxX);
        const auto ys = axisValues(box.MinY, box.MaxY);
        // Guards the expected values themselves: an axis that stopped early or ran into the cap
        // would make the comparison below worthless.
        ASSERT_GE(xs.size(), 300u);
        ASSERT_LE(xs.size(), 301u);
        ASSERT_GE(ys.size(), 300u);
        ASSERT_LE(ys.size(), 301u);
        Recorder r;
        r.scan(box, zero, zero);
        ASSERT_EQ(r.visits.size(), 2 * xs.size() * ys.size());
        std::size_t k = 0;
        // x is the outer loop: all y values of one x come before the next x. Each point takes two
        // log entries, so k moves by 2.
        for (double x : xs) {
            for (double y : ys) {
                ASSERT_EQ(r.visits[k].which, '2');
                ASSERT_EQ(r.visits[k + 1].which, '1');
                ASSERT_EQ(r.visits[k].x, x);
                ASSERT_EQ(r.visits[k].y, y);
                ASSERT_EQ(r.visits[k + 1].x, x);
                ASSERT_EQ(r.visits[k + 1].y, y);
                k += 2;
            }
        }
        // Equal discriminants everywhere: every point is marked, in the order visited.
        ASSERT_EQ(r.marks.size(), xs.size() * ys.size());
        EXPECT_EQ(r.marks.front(), std::make_pair(box.MinX, box.MinY));
        // The last point is the last value reached on each axis, which may lie just below the
        // box's maximum.
        EXPECT_EQ(r.marks.back(), std::make_pair(xs.back(), ys.back()));
    }
}

TEST(ScanBoundary, BothAxisLengthsOccur) {
    // Whether the accumulated coordinate lands on or past the maximum decides between 301 and
    // 300 values; these two boxes show both, so neither count is hard-wired.
    EXPECT_EQ(axisValues(0, 3).size(), 301u);
    std::size_t shortest = 301;
    // Tries widths 0.1, 0.2 and so on until one gives 300 values; if none does, shortest stays 301
    // and the assertion fails.
    for (int i = 1; i < 50 && shortest == 301; ++i) {
        shortest = std::min(shortest, axisValues(0, 0.1 * i).size());
    }
    ASSERT_EQ(shortest, 300u);
}

TEST(ScanBoundary, MarksOnlyStrictlyWithinTheTolerance) {
    // Two doubles whose difference, formed in extended precision, is exactly 0.05L.
    const double g2 = static_cast<double>(BoundaryTolerance);
    // g1 is the rounding error of g2, about 2.8e-18. Subtracting it again gives the tolerance
    // exactly, which no pair of plain decimal literals would promise; the next assertion confirms
    // it.
    const double g1 = static_cast<double>(static_cast<long double>(g2) - BoundaryTolerance);
    ASSERT_EQ(static_cast<long double>(g2) - g1, BoundaryTolerance);
    EXPECT_FALSE(on_boundary(g2, g1));
    EXPECT_FALSE(on_boundary(g1, g2));
    // One ulp less in g2 brings the difference just under the tolerance.
    EXPECT_TRUE(on_boundary(std::nextafter(g2, 0.0), g1));
    EXPECT_TRUE(on_boundary(-3.0, -3.04));
    EXPECT_FALSE(on_boundary(-3.0, -3.06));

    Recorder exact;
    exact.scan(
        {0, 1, 0, 1}, [&](const SamplePoint&) { return g2; },
        [&](const SamplePoint&) { return g1; });
    EXPECT_TRUE(exact.marks.empty());

    // A band: g2 - g1 = 10 (x + y - 1) as for the default classes.
    Recorder band;
    band.scan(
        {-1, 2, -1, 2}, [](const SamplePoint& p) { return 10 * (p.X + p.Y - 1); }, zero);
    // Without a mark the loop below would pass without checking anything.
    ASSERT_FALSE(band.marks.empty());
    for (const auto& [x, y] : band.marks) {
        // A difference below 0.05 means |x + y - 1| below 0.005; the rest of the bound leaves room
        // for rounding.
        EXPECT_LT(std::fabs(x + y - 1), 0.0051) << x << ", " << y;
    }
}

TEST(ScanBoundary, StaysInsideANegativeBox) {
    Recorder r;
    r.scan({-5, -1.5, -3, -2}, zero, zero);
    double maxX = -1e300;
    for (const Visit& v : r.visits) {
        maxX = std::max(maxX, v.x);
    }
    EXPECT_LE(maxX, -1.5);
    // The largest x must lie within one step, 3.5 / 300 or about 0.0117, of the maximum: the scan
    // neither leaves the box nor stops early.
    EXPECT_GT(maxX, -1.5 - 3.5 / 300);
}

// At 1e16 neighbouring doubles are 2 apart, so adding a step of 8 / 300 gives the same value back.
// Testing the coordinate alone would never end; the scan must also limit the number of values per
// axis.
TEST(ScanBoundary, EndsWhenTheStepCannotMoveTheCoordinate) {
    const struct {
        const char* what;
        SampleBox box;
    } rows[] = {
        {"one point, step 0", {0.25, 0.25, -4, -4}},
        {"a few ulps wide at 1e16", {1e16, 1e16 + 8, 1e16, 1e16 + 8}},
        {"one axis stuck", {0, 3, 7, 7}},
    };
    for (const auto& row : rows) {
        Recorder r;
        r.scan(row.box, zero, zero);
        EXPECT_LE(r.visits.size(), 2u * 301 * 301) << row.what;
        EXPECT_EQ(r.marks.size() * 2, r.visits.size()) << row.what;
    }
    Recorder stuck;
    stuck.scan({0.25, 0.25, -4, -4}, zero, zero);
    // With step 0 the one point is visited 301 times on each axis, 90601 marks in all.
    EXPECT_EQ(stuck.marks.size(), 301u * 301u);
    EXPECT_EQ(stuck.marks.back(), std::make_pair(0.25, -4.0));
}

// The default box has its minimum at 1.7e308 and its maximum at -1.7e308. Each axis gives its
// minimum before the test ends it, so one point is evaluated, once by each discriminant.
TEST(ScanBoundary, EmptyBoxVisitsOnlyItsCorner) {
    Recorder r;
    r.scan(SampleBox{}, zero, zero);
    ASSERT_EQ(r.visits.size(), 2u);
    EXPECT_EQ(r.visits[0].x, 1.7e308);
    EXPECT_EQ(r.visits[0].y, 1.7e308);
}

TEST(ScanBoundary, AFailureKeepsTheMarksFoundBeforeIt) {
    std::vector<std::pair<double, double>> marks;
    int calls = 0;
    EXPECT_THROW(scan_boundary(
                     SampleBox{0, 3, 0, 3},
                     [&](const SamplePoint&) {
                         if (++calls == 10) {
                             throw rtl::Overflow();
                         }
                         return 0.0;
                     },
                     zero, [&](double x, double y) { marks.emplace_back(x, y); }),
                 rtl::Overflow);
    // The tenth call is g2 at the tenth point, before that point can be marked, so nine marks
    // remain.
    EXPECT_EQ(marks.size(), 9u);
}

// The scan in parts against the plain scan with the same discriminants: the same marks in the
// same order, bit for bit, and where the plain scan fails, the same failure after the same
// marks.
TEST(BoundaryScanInParts, GivesThePlainScansMarksOrFailsWhereItFails) {
    const ClassParams start1{0, 0, 0.3162, 0.3162, 0};
    const ClassParams start2{1, 1, 0.3162, 0.3162, 0};
    const ClassParams unit{0, 0, 1, 1, 0};
    // With deviations of 1e-154 the squared distance d * d is scaled by about 5e307, which leaves
    // the double range once d passes about 1.9.
    const ClassParams narrow{0, 0, 1e-154, 1e-154, 0};
    const struct {
        const char* what;
        ClassParams class1;
        ClassParams class2;
        SampleBox box;
        bool fails;
    } rows[] = {
        {"start classes", start1, start2, {-1.2, 2.3, -1.1, 2.25}, false},
        {"equal classes: every point marked", unit, unit, {-3.7, 3.9, -4.1, 3.6}, false},
        {"hyperbola", {0, 0, 1, 0.5, 0.7}, {1, 0.5, 0.6, 1.4, -0.4}, {-3, 4, -3, 4}, false},
        {"signed zeros on the axes", unit, {0.5, 0, 1, 1, 0}, {-0.0, 0.0, -0.0, 3}, false},
        {"a few ulps wide at 1e16", unit, unit, {1e16, 1e16 + 8, 1e16, 1e16 + 8}, false},
        {"the start box of a run without samples", unit, unit, SampleBox{}, true},
        {"class 1 overflows away from its mean", narrow, unit, {-1, 3, -1, 3}, true},
        {"the last step beyond the double range",
         unit,
         unit,
         {0, 1, 0, 1.7976931348623157e308},
         true},
        {"a prior of 0", start1, start2, {-1, 2, -1, 2}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const PreparedDiscriminant g1(row.class1,
                                      row.what == std::string("a prior of 0") ? 0 : 0.5);
        const PreparedDiscriminant g2(row.class2, 0.5);
        std::vector<std::pair<double, double>> plain;
        bool plainFailed = false;
        try {
            scan_boundary(row.box, g2, g1, [&](double x, double y) { plain.emplace_back(x, y); });
        } catch (const rtl::Error&) {
            plainFailed = true;
        }
        // Confirms that the row fails or succeeds as listed before the parts are judged by it.
        ASSERT_EQ(plainFailed, row.fails);
        BoundaryScanInParts scan(row.box, g2, g1);
        // Declared outside the try block, so the marks stored before a failure can still be
        // compared.
        PointList marks;
        bool partsFailed = false;
        try {
            scan.finish(marks);
        } catch (const rtl::Error&) {
            partsFailed = true;
        }
        ASSERT_EQ(partsFailed, row.fails);
        ASSERT_EQ(marks.X.size(), plain.size());
        ASSERT_EQ(marks.Y.size(), plain.size());
        for (std::size_t i = 0; i < plain.size(); ++i) {
            // Compared as bits because -0.0 == 0.0 holds, and the row with signed zeros would not
            // notice a lost sign.
            ASSERT_EQ(std::bit_cast<std::uint64_t>(marks.X[i]),
                      std::bit_cast<std::uint64_t>(plain[i].first))
                << i;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(marks.Y[i]),
                      std::bit_cast<std::uint64_t>(plain[i].second))
                << i;
        }
    }
}

} // namespace
