// A logarithmic axis shows numbers above 0 only, whatever the chart showed before it became one;
// zooming in stops before the ticks run together.
#include "chart_fixture.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

struct LogarithmicCase {
    std::string name;
    std::vector<std::pair<double, double>> points;
    // What happens before the axes become logarithmic.
    std::function<void(TChart&, TChartSeries&)> before;
};

void PrintTo(const LogarithmicCase& c, std::ostream* os) {
    *os << c.name;
}

class LogarithmicAxes : public ChartTest, public ::testing::WithParamInterface<LogarithmicCase> {};

TEST_P(LogarithmicAxes, ShowOnlyNumbersAboveZero) {
    TChartSeries* series = chart->addSeries(SeriesKind::Point, QStringLiteral("S"), Qt::red);
    for (const auto& [x, y] : GetParam().points) {
        series->addXY(x, y);
    }
    settle();
    GetParam().before(*chart, *series);
    settle();
    chart->updateSettings([&](ChartSettings& s) { s.bottom.logarithmic = true; });
    chart->updateSettings([&](ChartSettings& s) { s.left.logarithmic = true; });
    settle();
    for (const QCPAxis* axis : {chart->xAxis, chart->yAxis}) {
        const QCPRange range = axis->range();
        EXPECT_GT(range.lower, 0) << range.lower << " .. " << range.upper;
        EXPECT_LT(range.lower, range.upper);
        EXPECT_TRUE(std::isfinite(range.upper));
    }
    // The points above 0 that there are stay in sight.
    for (const auto& [x, y] : GetParam().points) {
        if (x > 0 && y > 0 && series->isVisible()) {
            EXPECT_TRUE(chart->xAxis->range().contains(x)) << x;
            EXPECT_TRUE(chart->yAxis->range().contains(y)) << y;
        }
    }
}

void nothing(TChart&, TChartSeries&) {}

INSTANTIATE_TEST_SUITE_P(
    Table, LogarithmicAxes,
    ::testing::Values(
        LogarithmicCase{"points_below_zero_only", {{-1, -1}, {-2, -5}, {-3, -3}}, nothing},
        LogarithmicCase{"y_below_zero_only", {{1, -1}, {2, -5}, {3, -3}}, nothing},
        LogarithmicCase{"points_on_both_sides", {{-1, -1}, {2, 5}, {3, 30}}, nothing},
        LogarithmicCase{"view_zoomed_below_zero_and_points_hidden",
                        {{1, 1}, {2, 5}},
                        [](TChart& c, TChartSeries& s) {
                            s.updateLook([](SeriesLook& l) { l.visible = false; });
                            c.xAxis->setRange(-8, -2);
                            c.yAxis->setRange(-3.43, -3.38);
                        }},
        // QCustomPlot widens the bars' x range by half a bar in pixels of the axis as it
        // stands, and reaches their y range down to their base at 0.
        LogarithmicCase{"bars_with_the_axis_fixed_below_zero",
                        {{0.5, 2}, {1, 3}, {2, 0.5}},
                        [](TChart& c, TChartSeries& s) {
                            s.setKind(SeriesKind::Bar);
                            c.updateSettings([](ChartSettings& settings) {
                                settings.bottom.scale = {false, false, -47.24, -37.99};
                            });
                        }},
        LogarithmicCase{"bars_below_and_above_zero",
                        {{-1, -2}, {0.5, 2}, {1, 3}, {2, -0.5}},
                        [](TChart&, TChartSeries& s) {
                            s.setKind(SeriesKind::Bar);
                        }}),
    [](const auto& param) { return param.param.name; });

// On a logarithmic axis a point at or below 0 is not drawn, so it makes no page: every page
// shows a range above 0 around its own points, however few points a page takes.
struct LogarithmicPagingCase {
    std::string name;
    bool logarithmicX;
    bool logarithmicY;
    int pointsPerPage;
    // The x of the points each page shows, in page order.
    std::vector<std::vector<double>> pages;
};

void PrintTo(const LogarithmicPagingCase& c, std::ostream* os) {
    *os << c.name;
}

class LogarithmicPaging : public ChartTest,
                          public ::testing::WithParamInterface<LogarithmicPagingCase> {};

TEST_P(LogarithmicPaging, PagesHoldOnlyPointsTheAxesCanShow) {
    const LogarithmicPagingCase& c = GetParam();
    TChartSeries* series = chart->addSeries(SeriesKind::Point, QStringLiteral("S"), Qt::red);
    // x below, at and above 0; (0.5, -1) has a y no logarithmic axis shows.
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{
             {-0.67, 2}, {-0.548, 3}, {0, 4}, {0.5, -1}, {2, 5}, {3, 6}}) {
        series->addXY(x, y);
    }
    chart->updateSettings([&](ChartSettings& s) { s.bottom.logarithmic = c.logarithmicX; });
    chart->updateSettings([&](ChartSettings& s) { s.left.logarithmic = c.logarithmicY; });
    chart->updateSettings([&](ChartSettings& s) { s.pointsPerPage = c.pointsPerPage; });
    settle();
    ASSERT_EQ(chart->pageCount(), static_cast<int>(c.pages.size()));
    for (int page = 1; page <= chart->pageCount(); ++page) {
        chart->setPage(page);
        settle();
        const QCPRange x = chart->xAxis->range();
        if (c.logarithmicX) {
            EXPECT_GT(x.lower, 0) << "page " << page << ": " << x.lower << " .. " << x.upper;
        }
        EXPECT_LT(x.lower, x.upper) << "page " << page;
        for (double shown : c.pages[static_cast<std::size_t>(page - 1)]) {
            EXPECT_TRUE(x.contains(shown)) << "page " << page << " misses x = " << shown;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LogarithmicPaging,
    ::testing::Values(
        LogarithmicPagingCase{"linear", false, false, 2, {{-0.67, -0.548}, {0, 0.5}, {2, 3}}},
        LogarithmicPagingCase{"logarithmic_x_one_per_page", true, false, 1, {{0.5}, {2}, {3}}},
        LogarithmicPagingCase{"logarithmic_x_two_per_page", true, false, 2, {{0.5, 2}, {3}}},
        LogarithmicPagingCase{"logarithmic_y", false, true, 1, {{-0.67}, {-0.548}, {0}, {2}, {3}}},
        LogarithmicPagingCase{"logarithmic_both", true, true, 1, {{2}, {3}}}),
    [](const auto& param) { return param.param.name; });

// Both axes span more than a millionth of a millionth of their values, and no two tick labels
// meet.
void expectReadableAxes(TChart& chart) {
    for (const QCPAxis* axis : {chart.xAxis, chart.yAxis}) {
        const QCPRange range = axis->range();
        EXPECT_GE(range.size(), 1e-12 * std::max(std::abs(range.lower), std::abs(range.upper)))
            << range.lower << " .. " << range.upper;
    }
    const QList<QRect> labels = chart.layoutRects().tickLabels;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        for (qsizetype j = i + 1; j < labels.size(); ++j) {
            EXPECT_FALSE(labels[i].intersects(labels[j])) << i << " and " << j;
        }
    }
}

// Far from 0 the wheel reaches the precision of a double after some two hundred notches; the view
// stops short of it, where every tick label still has a place of its own.
TEST_F(ChartTest, WheelZoomStopsBeforeTheTicksRunTogether) {
    TChartSeries* series = chart->addSeries(SeriesKind::Point, QStringLiteral("S"), Qt::red);
    for (int i = 0; i < 5; ++i) {
        series->addXY(2.789415 + i * 0.1, 6 + i * 0.25);
    }
    settle();
    const QPoint at = chart->layoutRects().plot.center();
    for (int turn = 0; turn < 12; ++turn) {
        wheel(at, 30);
    }
    expectReadableAxes(*chart);
}

// Fixed ends a few units in the last place apart are left out, as a zoom to them is refused:
// the axis follows the points instead. One fixed end beside points as close leaves them too.
TEST_F(ChartTest, FixedEndsTooCloseToReadAreLeftOut) {
    TChartSeries* series = chart->addSeries(SeriesKind::Point, QStringLiteral("S"), Qt::red);
    series->addXY(1e16, 1);
    series->addXY(1e16 + 2, 2);
    const AxisScale both{false, false, 1e16 - 2, 1e16 + 2};
    EXPECT_FALSE(chart_settings::axisScaleProblem(chart->settings().bottom, both).isEmpty());
    chart->updateSettings([&](ChartSettings& s) { s.bottom.scale = both; });
    settle();
    expectReadableAxes(*chart);
    chart->updateSettings([&](ChartSettings& s) {
        s.bottom.scale = AxisScale{false, true, 1e16, 0};
    });
    settle();
    expectReadableAxes(*chart);
    // Ends far enough apart still apply.
    chart->updateSettings([&](ChartSettings& s) {
        s.bottom.scale = AxisScale{false, false, 0.9e16, 1.1e16};
    });
    settle();
    EXPECT_EQ(chart->xAxis->range(), QCPRange(0.9e16, 1.1e16));
}

// Points a unit in the last place apart get the room of a single point, not a view as narrow
// as they are.
TEST_F(ChartTest, PointsNextToEachOtherGetAReadableRange) {
    TChartSeries* series = chart->addSeries(SeriesKind::Point, QStringLiteral("S"), Qt::red);
    series->addXY(-1.975, std::nextafter(1.0, 2.0));
    series->addXY(std::nextafter(-1.975, 0.0), 1.0);
    settle();
    expectReadableAxes(*chart);
}

} // namespace
