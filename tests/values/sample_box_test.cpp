// The bounding box of a page-2 run: its start values just inside the double range, and how it
// takes in the two samples of one index, down to which of two signed zeros it keeps.
#include "values/sample_box.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

TEST(SampleBox, StartsJustInsideTheDoubleRange) {
    const SampleBox box;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(box.MinX), 0x7FEE42D130773B76u);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(box.MinY), 0x7FEE42D130773B76u);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(box.MaxX), 0xFFEE42D130773B76u);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(box.MaxY), 0xFFEE42D130773B76u);
}

TEST(SampleBox, TakesEachCoordinateOfBothSamples) {
    const struct {
        SamplePoint a, b;
        SampleBox expected;
    } rows[] = {
        {{1, 2}, {3, -4}, {1, 3, -4, 2}},
        {{-5, 7}, {-6, 7}, {-6, -5, 7, 7}},
        {{0, 0}, {0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& row : rows) {
        SampleBox box;
        box.include(row.a, row.b);
        EXPECT_EQ(box.MinX, row.expected.MinX);
        EXPECT_EQ(box.MaxX, row.expected.MaxX);
        EXPECT_EQ(box.MinY, row.expected.MinY);
        EXPECT_EQ(box.MaxY, row.expected.MaxY);
    }
    // Later samples only widen it, and all-negative x values keep MaxX below 0.
    SampleBox box;
    box.include({-3, 1}, {-2.5, 0});
    box.include({-1.5, 2}, {-4, -1});
    EXPECT_EQ(box.MinX, -4.0);
    EXPECT_EQ(box.MaxX, -1.5);
    EXPECT_EQ(box.MinY, -1.0);
    EXPECT_EQ(box.MaxY, 2.0);
}

TEST(SampleBox, EqualBoundTakesTheValueSoTheLaterSignedZeroWins) {
    SampleBox box;
    box.include({0.0, 0.0}, {-0.0, -0.0});
    EXPECT_TRUE(std::signbit(box.MinX));
    EXPECT_TRUE(std::signbit(box.MaxX));
    box.include({0.0, 0.0}, {0.0, 0.0});
    EXPECT_FALSE(std::signbit(box.MinX));
    EXPECT_FALSE(std::signbit(box.MaxY));
}

} // namespace
