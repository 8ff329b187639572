// The one way a chart's settings change: what a change does to a zoom, to the page shown and to
// values out of range, and how the panel's colours move with the palette.
#include "chart_fixture.h"

#include "chart/chart_settings.h"

#include <functional>

namespace {

// Sends functions that edit ChartSettings through updateSettings and reads back what the chart
// then holds. The table pairs each change with whether it must drop a zoom, and that answer is
// checked twice: on a zoomed chart and against chart_settings::rescales, so the two can't drift
// apart. Further tests cover values out of range and the page shown. The last one works on plain
// settings values and needs no chart.
struct SettingsChange {
    const char* name;
    std::function<void(ChartSettings&)> change;
    bool rescales;
};

// gtest finds this by argument lookup, so it must stay in the namespace of SettingsChange. Without
// it a failure would print the bytes of the struct.
void PrintTo(const SettingsChange& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second testing::Test
// beside the one ChartTest has.
class SettingsChangeTest : public ChartTest,
                           public ::testing::WithParamInterface<SettingsChange> {};

// A zoom stays through a change that only repaints and is dropped by one that alters what the
// plot shows, as the editor's controls have always done.
TEST_P(SettingsChangeTest, KeepsOrDropsAZoom) {
    diagonal(11);
    // Dragging right and down with the left button zooms in on x 2 to 5 and y 3 to 8, well inside
    // the points from 0 to 10.
    drag(pixelOf(2, 8), pixelOf(5, 3), Qt::LeftButton);
    // Without a zoom to begin with, the rows that expect one to be dropped would pass for nothing.
    ASSERT_FALSE(chart->autoScale());
    const ChartSettings before = chart->settings();
    chart->updateSettings(GetParam().change);
    EXPECT_EQ(chart->autoScale(), GetParam().rescales);
    EXPECT_EQ(chart_settings::rescales(before, chart->settings()), GetParam().rescales);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsChangeTest,
    ::testing::Values(
        SettingsChange{"nothing", [](ChartSettings&) {}, false},
        SettingsChange{"the_same_legend", [](ChartSettings& s) { s.legendVisible = true; }, false},
        SettingsChange{"legend_hidden", [](ChartSettings& s) { s.legendVisible = false; }, false},
        SettingsChange{"legend_right",
                       [](ChartSettings& s) { s.legendPosition = LegendPosition::Right; }, false},
        SettingsChange{"axis_title", [](ChartSettings& s) { s.bottom.title = QStringLiteral("x"); },
                       false},
        SettingsChange{"no_grid", [](ChartSettings& s) { s.left.grid = false; }, false},
        SettingsChange{"no_labels", [](ChartSettings& s) { s.bottom.labels = false; }, false},
        SettingsChange{"panel_colour", [](ChartSettings& s) { s.panelColor = Qt::yellow; }, false},
        SettingsChange{"lowered_border",
                       [](ChartSettings& s) { s.panelBorder = PanelBorder::Lowered; }, false},
        SettingsChange{"filled_wall", [](ChartSettings& s) { s.backWallFilled = true; }, false},
        SettingsChange{"fixed_ends",
                       [](ChartSettings& s) {
                           s.bottom.scale = {false, false, 0, 20};
                       },
                       true},
        SettingsChange{"logarithmic", [](ChartSettings& s) { s.left.logarithmic = true; }, true},
        SettingsChange{"axis_hidden", [](ChartSettings& s) { s.bottom.visible = false; }, true},
        SettingsChange{"margins", [](ChartSettings& s) { s.margins = QMargins(20, 4, 4, 4); },
                       true},
        SettingsChange{"view_3d", [](ChartSettings& s) { s.view3D = true; }, true},
        SettingsChange{"depth", [](ChartSettings& s) { s.depthPercent = 40; }, true},
        SettingsChange{"paging", [](ChartSettings& s) { s.pointsPerPage = 5; }, true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ChartTest, SettingsOutOfRangeAreTakenAtTheNearestValueAllowed) {
    // Each bad value goes to the nearest limit by itself: of the margins -3, 5, -1 and -20 only
    // the 5 survives, the rest become 0.
    const struct {
        const char* name;
        std::function<void(ChartSettings&)> change;
        std::function<bool(const ChartSettings&)> taken;
    } rows[] = {
        {"negative margins", [](ChartSettings& s) { s.margins = QMargins(-3, 5, -1, -20); },
         [](const ChartSettings& s) {
             return s.margins == QMargins(0, 5, 0, 0);
         }},
        {"depth above 100 %", [](ChartSettings& s) { s.depthPercent = 150; },
         [](const ChartSettings& s) {
             return s.depthPercent == 100;
         }},
        {"negative depth", [](ChartSettings& s) { s.depthPercent = -5; },
         [](const ChartSettings& s) {
             return s.depthPercent == 0;
         }},
        {"negative page size", [](ChartSettings& s) { s.pointsPerPage = -3; },
         [](const ChartSettings& s) {
             return s.pointsPerPage == 0;
         }},
        {"border of no width", [](ChartSettings& s) { s.panelBorderWidth = 0; },
         [](const ChartSettings& s) {
             return s.panelBorderWidth == 1;
         }},
    };
    for (const auto& row : rows) {
        // Back to the defaults, so that no row sees what an earlier one set.
        chart->setSettings(ChartSettings{});
        chart->updateSettings(row.change);
        EXPECT_TRUE(row.taken(chart->settings())) << row.name;
        // Normalising what the chart holds must change nothing more.
        EXPECT_EQ(chart->settings(), chart_settings::normalised(chart->settings())) << row.name;
    }
}

TEST_F(ChartTest, ANewPageSizeStartsAtTheFirstPageAndOtherChangesKeepThePage) {
    TChartSeries* series = diagonal(20);
    ASSERT_EQ(series->count(), 20);
    chart->updateSettings([](ChartSettings& s) { s.pointsPerPage = 5; });
    // 20 points at 5 a page make 4 pages, so page 3 exists.
    chart->setPage(3);
    settle();
    chart->updateSettings([](ChartSettings& s) { s.legendVisible = false; });
    settle();
    EXPECT_EQ(chart->page(), 3);
    chart->updateSettings([](ChartSettings& s) { s.pointsPerPage = 4; });
    // At 4 a page there are 5 pages and page 3 would still exist, so the 1 comes from starting
    // over, not from a page out of range. It holds at once, before any settle().
    EXPECT_EQ(chart->page(), 1);
}

TEST(ChartSettings, PanelColoursOfOnePaletteAreCarriedOverToAnother) {
    const chart_settings::PanelColors light{Qt::white, QColor(240, 240, 240)};
    const chart_settings::PanelColors dark{QColor(42, 42, 42), QColor(53, 53, 53)};
    ChartSettings settings;
    settings.panelColor = light.paper;
    settings.panelGradientColor = light.face;
    settings.backWallColor = QColor(255, 255, 200); // the user's own: stays
    // Colours are matched by value: white equals light.paper and becomes dark.paper, while the
    // wall's colour equals neither light one and is left alone.
    const ChartSettings carried = chart_settings::carriedOver(settings, light, dark);
    EXPECT_EQ(carried.panelColor, dark.paper);
    EXPECT_EQ(carried.panelGradientColor, dark.face);
    EXPECT_EQ(carried.backWallColor, QColor(255, 255, 200));
    // Back again, as a revert after the desktop went dark and light again does.
    EXPECT_EQ(chart_settings::carriedOver(carried, dark, light), settings);
}

} // namespace
