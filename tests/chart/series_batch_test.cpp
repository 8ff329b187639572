#include "chart/series.h"
#include "chart/tchart.h"
#include "support/series_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// What appending one point after another means: ascending x, a new point after every point
// already held with the same x.
Points appendedInOrder(Points held, const Points& added) {
    for (const auto& p : added) {
        const auto at =
            std::upper_bound(held.begin(), held.end(), p,
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        held.insert(at, p);
    }
    return held;
}

struct Batch {
    const char* what;
    Points held;
    Points added;
};

TEST(SeriesBatch, AddsAsPointByPointAppendsWould) {
    // Long enough that a sort which is not stable (introsort beyond 16 elements) shows.
    Points many;
    for (int i = 0; i < 200; ++i) {
        many.emplace_back((i * 7) % 5, i);
    }
    const Batch rows[] = {
        {"many equal keys", {{2, -1}}, many},
        {"into an empty series, unsorted", {}, {{3, 0}, {1, 1}, {2, 2}, {1, 3}, {3, 4}, {1, 5}}},
        {"already sorted", {}, {{-2, 0}, {-2, 1}, {0, 2}, {5, 3}}},
        {"behind equal keys held", {{1, 10}, {2, 11}, {2, 12}}, {{2, 0}, {1, 1}, {2, 2}}},
        {"all before the held points", {{5, 10}}, {{5, 0}, {4, 1}, {5, 2}}},
        {"all after the held points", {{1, 10}}, {{2, 0}, {3, 1}}},
        {"nothing added", {{1, 10}}, {}},
    };
    for (SeriesKind kind : {SeriesKind::Point, SeriesKind::Bar}) {
        for (const Batch& row : rows) {
            TChart chart;
            TChartSeries* series = chart.addSeries(kind, QStringLiteral("s"), Qt::red);
            for (const auto& [x, y] : row.held) {
                series->addXY(x, y);
            }
            std::vector<double> xs, ys;
            for (const auto& [x, y] : row.added) {
                xs.push_back(x);
                ys.push_back(y);
            }
            series->addXYs(xs, ys);
            EXPECT_EQ(pointsOf(*series), appendedInOrder(row.held, row.added)) << row.what;
        }
    }
}

TEST(SeriesBatch, IsOneChangeOfThePoints) {
    // Followers copy a source whenever its version moved: a batch must move it once, not once
    // per point.
    TChart chart;
    TChartSeries* series = chart.addSeries(SeriesKind::Point, QStringLiteral("s"), Qt::red);
    const std::uint64_t before = series->dataVersion();
    series->addXYs({1, 2, 3}, {4, 5, 6});
    EXPECT_EQ(series->dataVersion(), before + 1);
    EXPECT_EQ(series->count(), 3);
}

} // namespace
