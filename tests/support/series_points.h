#pragma once

#include "chart/series.h"

#include <utility>
#include <vector>

// A series' points as (x, y) pairs, in the order the series holds them, for comparing with
// what a test expects in one EXPECT_EQ.
using Points = std::vector<std::pair<double, double>>;

inline Points pointsOf(const TChartSeries& series) {
    Points points;
    for (int i = 0; i < series.count(); ++i) {
        points.emplace_back(series.xValue(i), series.yValue(i));
    }
    return points;
}
