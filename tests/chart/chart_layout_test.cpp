// Every part of a chart lies inside it and apart from the others, whatever the settings.
#include "chart_fixture.h"
#include "support/chart_layout_faults.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>

namespace {

// Lays out charts from a table of setups crossed with a table of sizes, and judges the rectangles
// the layout reports, not the pixels drawn. The parameterised fixture gives a fresh chart five
// series and a footer, shows it, applies one setup and lets the queued refresh run; only then are
// the rectangles read. The later tests start from the empty chart of ChartTest and add their own
// series. After a change they too must call settle() before reading a layout, or they would see
// the one before it.
const char* const LongTitle = "Tarvel Language Built-in Randg Math Library Function, the "
                              "polar method with a rather long explanation";

// The name ends up in a gtest name, so it must be unique in the table and hold only letters,
// digits and underscores.
struct LayoutCase {
    std::string name;
    std::function<void(TChart&)> setup;
};

// Series s covers x from s - 8.5 to s + 9.63, and its y values swing through more than a full
// period between about -1234 and 1234, which gives wide tick labels. The hue is s * 17, and
// fromHsv takes hues up to 359, so n may be at most 22. Numbers and hues start at 0 again in each
// call.
void addSeries(TChart& chart, int n, bool longTitles) {
    for (int s = 0; s < n; ++s) {
        const QString title =
            longTitles ? QStringLiteral("%1 %2").arg(QString::fromLatin1(LongTitle)).arg(s)
                       : QStringLiteral("Uncorrectly Classified X%1").arg(s);
        TChartSeries* series =
            chart.addSeries(SeriesKind::Point, title, QColor::fromHsv(s * 17, 255, 200));
        for (int i = 0; i < 50; ++i) {
            series->addXY(i * 0.37 - 8.5 + s, std::sin(i * 0.2 + s) * 1234.5);
        }
    }
}

// Gives 26 setups. Nothing here touches a chart: the lambdas are stored and run later in SetUp, on
// a chart that is already shown.
std::vector<LayoutCase> cases() {
    std::vector<LayoutCase> all;
    all.push_back({"default", [](TChart&) {
                   }});
    const std::pair<const char*, LegendPosition> positions[] = {{"top", LegendPosition::Top},
                                                                {"bottom", LegendPosition::Bottom},
                                                                {"left", LegendPosition::Left},
                                                                {"right", LegendPosition::Right}};
    const std::pair<const char*, LegendStyle> styles[] = {{"automatic", LegendStyle::Automatic},
                                                          {"series", LegendStyle::Series},
                                                          {"lastvalues", LegendStyle::LastValues}};
    for (const auto& [pname, position] : positions) {
        for (const auto& [sname, style] : styles) {
            // The position and style are copied into the lambda, which outlives both the loop and
            // the arrays they come from.
            all.push_back({std::string("legend_") + pname + "_" + sname,
                           [position = position, style = style](TChart& c) {
                               c.updateSettings(
                                   [&](ChartSettings& s) { s.legendPosition = position; });
                               c.updateSettings([&](ChartSettings& s) { s.legendStyle = style; });
                           }});
        }
    }
    all.push_back({"no_series_in_legend", [](TChart& c) {
                       for (TChartSeries* s : c.seriesList()) {
                           s->updateLook([](SeriesLook& l) { l.showInLegend = false; });
                       }
                   }});
    all.push_back({"all_series_deleted", [](TChart& c) {
                       // The list is read again on each turn because removing a series changes it.
                       while (!c.seriesList().isEmpty()) {
                           c.removeSeries(c.seriesList().first());
                       }
                   }});
    for (const auto& [pname, position] : positions) {
        all.push_back(
            {std::string("twenty_long_series_") + pname, [position = position](TChart& c) {
                 // These 15 join the five series from SetUp to make the twenty in the name.
                 addSeries(c, 15, true);
                 c.updateSettings([&](ChartSettings& s) { s.legendPosition = position; });
             }});
    }
    all.push_back(
        {"long_title_and_bold_14px_footer", [](TChart& c) {
             c.Title().setLines({QString::fromLatin1(LongTitle) + QString::fromLatin1(LongTitle)});
             c.Foot().setLines(
                 {QStringLiteral(
                      "3 Items uncorrectly classified from X1! Classification error rate:3.00%"),
                  QStringLiteral(
                      "5 Items uncorrectly classified from X2! Classification error rate:5.00%"),
                  QStringLiteral(
                      "8 Items uncorrectly classified in total! Classification error rate:4.00%")});
             QFont font = c.Foot().font();
             font.setPixelSize(14);
             font.setBold(true);
             c.Foot().setFont(font);
         }});
    all.push_back({"margins_20", [](TChart& c) {
                       c.updateSettings(
                           [&](ChartSettings& s) { s.margins = QMargins(20, 20, 20, 20); });
                   }});
    all.push_back({"margins_0_right_legend", [](TChart& c) {
                       c.updateSettings([&](ChartSettings& s) { s.margins = QMargins(); });
                       c.updateSettings(
                           [&](ChartSettings& s) { s.legendPosition = LegendPosition::Right; });
                   }});
    // Fixed ends with a tick at each side of the lower left corner, whose labels stick out past
    // the plot towards each other.
    all.push_back({"ticks_at_both_ends_of_the_corner", [](TChart& c) {
                       // The fixed range is narrower than the data in y, where points pass 1000 on
                       // both sides, and far wider in x, so points outside the axes are covered as
                       // well.
                       for (ChartAxis which : {ChartAxis::Bottom, ChartAxis::Left}) {
                           c.updateSettings([&](ChartSettings& s) {
                               s.axis(which).scale = AxisScale{false, false, -1000, 1000};
                           });
                       }
                   }});
    // The whole depth with a footer that leaves the plot little height.
    all.push_back({"3d_at_100_percent_and_a_tall_footer", [](TChart& c) {
                       // Two lines of 40 pixel text need about 80 pixels, nearly half the height
                       // of the 170 pixel chart.
                       c.updateSettings([&](ChartSettings& s) { s.view3D = true; });
                       c.updateSettings([&](ChartSettings& s) { s.depthPercent = 100; });
                       c.Foot().setLines({QStringLiteral("Two"), QStringLiteral("lines")});
                       QFont font = c.Foot().font();
                       font.setPixelSize(40);
                       c.Foot().setFont(font);
                   }});
    all.push_back(
        {"axis_titles_and_3d", [](TChart& c) {
             c.updateSettings(
                 [&](ChartSettings& s) { s.bottom.title = QStringLiteral("Width of the thing"); });
             c.updateSettings([&](ChartSettings& s) { s.left.title = QStringLiteral("Height"); });
             c.updateSettings([&](ChartSettings& s) { s.view3D = true; });
         }});
    // Labels 76 pixels wide, 15 of them across a wide plot.
    all.push_back(
        {"x_far_from_zero", [](TChart& c) {
             // The ends lie 176479434793 either side of 5e15, so neighbouring labels share their
             // leading digits and can't be told apart when cut short. Both are whole numbers below
             // 2^53, which a double holds exactly. No series has a point in this range, so the
             // axes are laid out without visible data.
             c.updateSettings([&](ChartSettings& s) {
                 s.bottom.scale = AxisScale{false, false, 4999823520565207, 5000176479434793};
             });
         }});
    return all;
}

struct ChartSize {
    const char* name;
    QSize size;
};

const ChartSize sizes[] = {
    {"scatter", {509, 400}}, {"upper", {577, 170}}, {"small", {300, 200}}, {"wide", {1330, 237}}};

class ChartLayout : public ::testing::TestWithParam<std::tuple<LayoutCase, ChartSize>> {
protected:
    // The setup comes after show(), so it changes a live chart, as a user would. The processEvents
    // call must stay last: it runs the refresh for everything set before it.
    void SetUp() override {
        chart = std::make_unique<TChart>();
        chart->resize(std::get<1>(GetParam()).size);
        chart->Foot().setLines({QStringLiteral("cx")});
        addSeries(*chart, 5, false);
        chart->show();
        std::get<0>(GetParam()).setup(*chart);
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        chart.reset();
        QCoreApplication::processEvents();
    }
    std::unique_ptr<TChart> chart;
};

TEST_P(ChartLayout, PartsLieInsideTheChartAndApart) {
    // For people to look at: GAUSSBAYES_LAYOUT_SHOTS=<folder> writes every case as a PNG.
    const QString shots = qEnvironmentVariable("GAUSSBAYES_LAYOUT_SHOTS");
    // The folder must already exist, as saving does not create it. The case "default" at size
    // "small" becomes default_small.png.
    if (!shots.isEmpty()) {
        chart->grab().save(shots + QLatin1Char('/') +
                           QString::fromStdString(std::get<0>(GetParam()).name + "_" +
                                                  std::get<1>(GetParam()).name + ".png"));
    }
    const TChart::Layout layout = chart->layoutRects();
    // These three checks keep a layout from passing the fault check by shrinking the plot to
    // nothing or leaving out the tick labels.
    EXPECT_GT(layout.plot.width(), 10) << describe(layout.plot);
    EXPECT_GT(layout.plot.height(), 10) << describe(layout.plot);
    EXPECT_FALSE(layout.tickLabels.isEmpty());
    EXPECT_THAT(chartLayoutFaults(*chart), ::testing::IsEmpty());
    // A shortened legend entry offers its full text.
    for (const ChartLegend::Placed& place : chart->legendElement().placed()) {
        // Placed rectangles count from the legend's corner, while toolTipAt takes chart
        // coordinates. An entry at (4, 2) in a legend at (100, 350) is looked up around (104,
        // 352).
        const QRect cell = place.rect.translated(layout.legend.topLeft());
        if (place.shown != place.full) {
            EXPECT_EQ(chart->legendElement().toolTipAt(cell.center()), place.full);
        }
    }
}

// Crosses 26 setups with 4 sizes into 104 tests, named like "margins_20_wide".
INSTANTIATE_TEST_SUITE_P(Table, ChartLayout,
                         ::testing::Combine(::testing::ValuesIn(cases()),
                                            ::testing::ValuesIn(sizes)),
                         [](const auto& param) {
                             return std::get<0>(param.param).name + "_" +
                                    std::get<1>(param.param).name;
                         });

TEST_F(ChartTest, AnEmptyLegendTakesNoRoom) {
    TChartSeries* series = diagonal(5);
    // Taken as a copy before the legend empties, to compare with afterwards. In its default place
    // the legend costs the plot height only, so the width must not change.
    const QRect withLegend = chart->layoutRects().plot;
    series->updateLook([](SeriesLook& l) { l.showInLegend = false; });
    settle();
    const TChart::Layout layout = chart->layoutRects();
    EXPECT_TRUE(layout.legend.isEmpty());
    EXPECT_GT(layout.plot.height(), withLegend.height());
    EXPECT_EQ(layout.plot.width(), withLegend.width());
}

TEST_F(ChartTest, LegendWrapsIntoRowsThatFitAndFootersWrapIntoLines) {
    for (int i = 0; i < 6; ++i) {
        diagonal(2, QStringLiteral("A series with a title of some length %1").arg(i));
    }
    chart->Foot().setLines({QString::fromLatin1(LongTitle) + QString::fromLatin1(LongTitle)});
    settle();
    const ChartLegend& legend = chart->legendElement();
    ASSERT_EQ(legend.placed().size(), 6);
    QSet<int> rows;
    for (const ChartLegend::Placed& place : legend.placed()) {
        // Entries in one row share their top, so the number of different tops is the number of
        // rows. More than 1 shows that the legend wrapped, fewer than 6 that some row holds at
        // least two entries, and the equal texts that it wrapped instead of shortening.
        rows.insert(place.rect.top());
        EXPECT_EQ(place.shown, place.full);
    }
    EXPECT_GT(rows.size(), 1);
    EXPECT_LT(rows.size(), 6);
    EXPECT_GT(chart->Foot().element()->rows().size(), 1);
}

// Flat charts, down to the minimum size, with a title, a legend row and fixed axes far from 0:
// the y labels reach past a plot a few pixels high further at every pass of the layout. Such a
// chart shows its plot without the axes' texts rather than a plot of no height.
TEST_F(ChartTest, AFlatChartKeepsItsPlot) {
    chart->Title().setLines({QStringLiteral("Class model and decision regions")});
    diagonal(3, QStringLiteral("Class 1"));
    chart->updateSettings([&](ChartSettings& s) {
        s.bottom.scale = AxisScale{false, false, 1714999999999995, 7856250000000001};
    });
    chart->updateSettings([&](ChartSettings& s) {
        s.left.scale = AxisScale{false, false, 0.0706, 0.8945};
    });
    // One chart goes through all four sizes, so each layout also follows on from an earlier one.
    // The plot only has to be non-empty here, where the table test asks for more than 10 pixels
    // each way.
    for (const QSize size : {QSize(288, 80), QSize(288, 90), QSize(500, 85), QSize(100, 80)}) {
        chart->resize(size);
        settle();
        const TChart::Layout layout = chart->layoutRects();
        EXPECT_FALSE(layout.plot.isEmpty())
            << size.width() << "x" << size.height() << ": plot " << describe(layout.plot);
        EXPECT_THAT(chartLayoutFaults(*chart), ::testing::IsEmpty())
            << size.width() << "x" << size.height();
    }
}

TEST_F(ChartTest, AskingForLittleRoomWhateverTheSettings) {
    // Read before there is any series, then compared after long titles, a legend at the side and a
    // 60 pixel title font. Qt layouts don't shrink a widget below this hint, so one that grew with
    // the contents would force the surrounding window to grow too.
    const QSize minimum = chart->minimumSizeHint();
    for (int i = 0; i < 20; ++i) {
        diagonal(2, QString::fromLatin1(LongTitle));
    }
    chart->updateSettings([&](ChartSettings& s) { s.legendStyle = LegendStyle::LastValues; });
    chart->updateSettings([&](ChartSettings& s) { s.legendPosition = LegendPosition::Right; });
    QFont big = chart->Title().font();
    big.setPixelSize(60);
    chart->Title().setFont(big);
    settle();
    EXPECT_EQ(chart->minimumSizeHint(), minimum);
    EXPECT_LE(minimum.width(), 120);
    EXPECT_LE(minimum.height(), 100);
}

} // namespace
