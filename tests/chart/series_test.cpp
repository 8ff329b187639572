/*
 * Drives the series of a real chart through insertion, change of kind, look, cloning, reordering,
 * data sources and drawing. Points go in through add, addXY or addXYs, and pointsOf reads back
 * what the series shows, which for a follower is its source's points and not its own. Curves keep
 * the order of arrival, while the other kinds sort by x and keep equal x in order of arrival.
 * Checks on refreshed followers, legend entries, axis ranges and grabbed images come after
 * settle(), since they depend on the chart having caught up with the edits. QPointer is used where
 * a test must tell whether a series object survived or was deleted.
 */
#include "chart_fixture.h"

#include <QPointer>

namespace {

// One step of filling a series. With byValue set, x is not read and the tables write 0 for it.
struct Append {
    bool byValue; // add(y) instead of addXY(x, y)
    double x;
    double y;
};

// The appends run in the order given; expected is the whole content afterwards, in the order the
// series holds it.
struct InsertionCase {
    const char* name;
    std::vector<Append> appends;
    Points expected;
};

class SeriesInsertion : public ChartTest, public ::testing::WithParamInterface<InsertionCase> {};

// Each kind gets its own new series on the same chart, so the same appends are checked three times
// from empty. Curve is left out because it does not sort.
TEST_P(SeriesInsertion, HoldsPointsInAscendingX) {
    const InsertionCase& c = GetParam();
    for (SeriesKind kind : {SeriesKind::Line, SeriesKind::Bar, SeriesKind::Point}) {
        TChartSeries* series = chart->addSeries(kind, QStringLiteral("S"), Qt::red);
        for (const Append& a : c.appends) {
            if (a.byValue) {
                series->add(a.y);
            } else {
                series->addXY(a.x, a.y);
            }
        }
        // The kind is added to the message as a number, because the name of the row alone does not
        // tell which of the three series failed.
        EXPECT_EQ(pointsOf(*series), c.expected) << static_cast<int>(kind);
    }
}

// The closing lambda turns each row's name into the test's name, so names must be unique and use
// only letters, digits and underscores. In the equal-x row, (1, 3) and (1, 4) arrive after (2, 2)
// but are placed before it, behind (1, 1).
INSTANTIATE_TEST_SUITE_P(
    Table, SeriesInsertion,
    ::testing::Values(
        InsertionCase{"ByValueCountsFromZero",
                      {{true, 0, 5}, {true, 0, -1}, {true, 0, 7}},
                      {{0, 5}, {1, -1}, {2, 7}}},
        InsertionCase{"OutOfOrderXIsSorted",
                      {{false, 3, 30}, {false, -1, 10}, {false, 2, 20}},
                      {{-1, 10}, {2, 20}, {3, 30}}},
        InsertionCase{"EqualXGoesAfterTheOnesThere",
                      {{false, 1, 1}, {false, 2, 2}, {false, 1, 3}, {false, 1, 4}},
                      {{1, 1}, {1, 3}, {1, 4}, {2, 2}}},
        // add(y) uses the count, not the last x: after (5, 1) the next value lands at x = 1.
        InsertionCase{
            "ByValueAfterXYUsesTheCount", {{false, 5, 1}, {true, 0, 2}}, {{1, 2}, {5, 1}}},
        InsertionCase{"ByValueEqualToAnExistingXGoesAfterIt",
                      {{false, 1, 9}, {true, 0, 8}},
                      {{1, 9}, {1, 8}}}),
    [](const auto& row) { return std::string(row.param.name); });

// The x of a value added alone is the current count. After two values the next would land at x =
// 2, but clearing brings the count to 0, so 6 lands at x = 0.
TEST_F(ChartTest, ClearEmptiesAndByValueStartsAgainAtZero) {
    TChartSeries* series = chart->addSeries(SeriesKind::Line, QStringLiteral("S"), Qt::red);
    series->add(4);
    series->add(5);
    series->clear();
    EXPECT_EQ(series->count(), 0);
    series->add(6);
    EXPECT_EQ(pointsOf(*series), (Points{{0, 6}}));
}

struct KindChange {
    SeriesKind from;
    SeriesKind to;
};

class SeriesKindChange : public ChartTest, public ::testing::WithParamInterface<KindChange> {};

// Changes the kind of a filled series. The points arrive as x = 2, 1, 2, so the expected order
// shows both the sort by x and that 20 stays ahead of 21, its later neighbour at the same x.
TEST_P(SeriesKindChange, KeepsTheObjectThePointsAndTheLook) {
    TChartSeries* series =
        chart->addSeries(GetParam().from, QStringLiteral("Kept"), QColor(1, 2, 3));
    series->addXY(2, 20);
    series->addXY(1, 10);
    series->addXY(2, 21);
    // Would turn null if the series were deleted and built anew, which would leave callers with
    // dangling pointers.
    QPointer<TChartSeries> held(series);
    series->setKind(GetParam().to);
    ASSERT_FALSE(held.isNull());
    EXPECT_EQ(series->kind(), GetParam().to);
    EXPECT_EQ(pointsOf(*series), (Points{{1, 10}, {2, 20}, {2, 21}}));
    EXPECT_EQ(series->title(), QStringLiteral("Kept"));
    EXPECT_EQ(series->color(), QColor(1, 2, 3));
    EXPECT_EQ(series->plottable()->name(), QStringLiteral("Kept"));
    // The plottable must be a QCPBars exactly when the new kind is Bar, so a change to or from
    // bars needs a plottable of another class behind the same series.
    EXPECT_EQ(qobject_cast<QCPBars*>(series->plottable()) != nullptr,
              GetParam().to == SeriesKind::Bar);
    // Still one plottable per series, and it still takes new points.
    EXPECT_EQ(chart->plottableCount(), 1);
    // With three points held, this value goes to x = 3, behind the others.
    series->add(5);
    EXPECT_EQ(series->count(), 4);
}

INSTANTIATE_TEST_SUITE_P(Table, SeriesKindChange,
                         ::testing::Values(KindChange{SeriesKind::Point, SeriesKind::Line},
                                           KindChange{SeriesKind::Point, SeriesKind::Bar},
                                           KindChange{SeriesKind::Bar, SeriesKind::Point},
                                           KindChange{SeriesKind::Line, SeriesKind::Bar}));

// Several fields are changed in one updateLook call and must reach both the series and its
// plottable. The negative sizes, -4 and -1, read back as 0.
TEST_F(ChartTest, ALookIsTakenWholeAndDrawnWithNegativeSizesAsZero) {
    TChartSeries* series = diagonal(3, QStringLiteral("Before"));
    series->updateLook([](SeriesLook& l) {
        l.title = QStringLiteral("After");
        l.color = Qt::blue;
        l.lineStyle = Qt::DashLine;
        l.markerSize = -4;
        l.marksArrowLength = -1;
    });
    EXPECT_EQ(series->markerSize(), 0);
    EXPECT_EQ(series->marksArrowLength(), 0);
    // The pointer is kept to the end of the test, so the look changes below must alter this same
    // graph and not replace it.
    const auto* graph = qobject_cast<const QCPGraph*>(series->plottable());
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->name(), QStringLiteral("After"));
    EXPECT_EQ(graph->pen().color(), QColor(Qt::blue));
    EXPECT_EQ(graph->pen().style(), Qt::DashLine);
    settle();
    ASSERT_EQ(chart->legendElement().entries().size(), 1);
    EXPECT_EQ(chart->legendElement().entries()[0].text, QStringLiteral("After"));

    // Hidden, it is not drawn; shown again, it is.
    series->updateLook([](SeriesLook& l) { l.visible = false; });
    settle();
    EXPECT_FALSE(graph->visible());
    // There is no settle() before the next check: showing the series has to reach the plottable
    // within the call itself.
    series->updateLook([](SeriesLook& l) { l.visible = true; });
    EXPECT_TRUE(graph->visible());
}

// The removed series is deleted before removeSeries returns, so the guarded pointer is null at
// once, and its plottable goes with it. The raw pointer a must not be used after that.
TEST_F(ChartTest, RemovedSeriesLeavesHeldPointersNull) {
    TChartSeries* a = diagonal(3, QStringLiteral("A"));
    TChartSeries* b = diagonal(3, QStringLiteral("B"));
    QPointer<TChartSeries> held(a);
    chart->removeSeries(a);
    EXPECT_TRUE(held.isNull());
    ASSERT_EQ(chart->seriesList().size(), 1);
    EXPECT_EQ(chart->seriesList()[0], b);
    EXPECT_EQ(chart->plottableCount(), 1);
    settle();
    ASSERT_EQ(chart->legendElement().entries().size(), 1);
    // Legend entries carry series pointers, so after a removal they must name only series that
    // still exist.
    EXPECT_EQ(chart->legendElement().entries()[0].series, b);
}

// The copy is appended to the list, is owned by the chart and takes its title from the original
// with a prefix. It can be removed like any other series.
TEST_F(ChartTest, CloneIsAnOrdinarySeriesOfTheChartWithTheSameLookAndPoints) {
    TChartSeries* original = diagonal(4, QStringLiteral("Boundary"));
    original->updateLook([](SeriesLook& l) {
        l.markerStyle = MarkerStyle::Cross;
        l.markerSize = 3;
        l.ownMarkerColors = true;
        l.markerPenColor = Qt::red;
        l.markerFillColor = Qt::blue;
        l.marksVisible = true;
    });
    TChartSeries* copy = chart->cloneSeries(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), chart.get());
    EXPECT_EQ(chart->seriesList().last(), copy);
    EXPECT_EQ(copy->title(), QStringLiteral("Copy of Boundary"));
    EXPECT_EQ(pointsOf(*copy), pointsOf(*original));
    EXPECT_EQ(copy->markerStyle(), MarkerStyle::Cross);
    EXPECT_EQ(copy->markerSize(), 3);
    EXPECT_EQ(copy->markerFillColor(), QColor(Qt::blue));
    EXPECT_TRUE(copy->marksVisible());
    // Its own points: writing into the original leaves the copy alone.
    original->add(9);
    // The original now has five points. The copy stays at four because it holds its own points and
    // does not follow the original.
    EXPECT_EQ(copy->count(), 4);
    QPointer<TChartSeries> held(copy);
    chart->removeSeries(copy);
    EXPECT_TRUE(held.isNull());
}

// The series have 2, 3 and 4 points, so the count tells them apart. Moving row 2 to row 0 turns A,
// B, C into C, A, B: the others shift down and keep their order.
TEST_F(ChartTest, MovingSeriesChangesOrderButNotPoints) {
    TChartSeries* a = diagonal(2, QStringLiteral("A"));
    TChartSeries* b = diagonal(3, QStringLiteral("B"));
    TChartSeries* c = diagonal(4, QStringLiteral("C"));
    chart->moveSeries(2, 0);
    EXPECT_EQ(chart->seriesList(), (QList<TChartSeries*>{c, a, b}));
    EXPECT_EQ(c->count(), 4);
    // The legend lists them in the new order, and the drawing order follows.
    settle();
    ASSERT_EQ(chart->legendElement().entries().size(), 3);
    EXPECT_EQ(chart->legendElement().entries()[0].series, c);
    const QList<QCPLayerable*> drawn = c->plottable()->layer()->children();
    // The two comparisons together fix the drawing order as C, A, B, with B on top.
    EXPECT_LT(drawn.indexOf(c->plottable()), drawn.indexOf(a->plottable()));
    EXPECT_LT(drawn.indexOf(a->plottable()), drawn.indexOf(b->plottable()));
}

// The follower's own point (100, 100) is hidden while it has a source. Setting the source copies
// its points straight away; later changes to the source arrive with the next refresh.
TEST_F(ChartTest, FollowerCopiesItsSourceAtEveryRefresh) {
    TChartSeries* source = diagonal(3, QStringLiteral("Source"));
    TChartSeries* follower = chart->addSeries(SeriesKind::Line, QStringLiteral("F"), Qt::blue);
    follower->addXY(100, 100);
    ASSERT_TRUE(follower->setDataSource(source));
    EXPECT_EQ(pointsOf(*follower), pointsOf(*source));
    source->clear();
    source->addXY(7, 8);
    settle();
    EXPECT_EQ(pointsOf(*follower), (Points{{7, 8}}));
    // A chain settles in one refresh.
    TChartSeries* second = chart->addSeries(SeriesKind::Point, QStringLiteral("G"), Qt::blue);
    ASSERT_TRUE(second->setDataSource(follower));
    // The source holds one point, so this one goes to x = 1, ahead of (7, 8). It has to pass
    // through the first follower to reach the second, which a single settle() must manage.
    source->add(1);
    settle();
    EXPECT_EQ(pointsOf(*second), pointsOf(*source));
}

// The new source has never been given a point, so the follower cannot wait for a change in it. The
// switch itself must discard the three points copied from the first source.
TEST_F(ChartTest, FollowerTurnedToANewEmptySourceShowsItsNoPoints) {
    TChartSeries* first = diagonal(3, QStringLiteral("First"));
    TChartSeries* follower = chart->addSeries(SeriesKind::Line, QStringLiteral("F"), Qt::blue);
    ASSERT_TRUE(follower->setDataSource(first));
    settle();
    ASSERT_EQ(follower->count(), 3);
    TChartSeries* fresh = chart->addSeries(SeriesKind::Point, QStringLiteral("New"), Qt::red);
    ASSERT_TRUE(follower->setDataSource(fresh));
    settle();
    EXPECT_EQ(follower->count(), 0);
    fresh->addXY(5, 6);
    settle();
    EXPECT_EQ(pointsOf(*follower), (Points{{5, 6}}));
}

// B already follows A, so A following B would close a circle in which neither has points to start
// from. A series following itself is the shortest such loop, and a series of another chart is
// refused too.
TEST_F(ChartTest, DataSourceRefusesLoopsAndOtherCharts) {
    TChartSeries* a = diagonal(1, QStringLiteral("A"));
    TChartSeries* b = diagonal(1, QStringLiteral("B"));
    ASSERT_TRUE(b->setDataSource(a));
    EXPECT_FALSE(a->setDataSource(b));
    EXPECT_FALSE(a->setDataSource(a));
    // A refused source leaves the series as it was, here without one.
    EXPECT_EQ(a->dataSource(), nullptr);
    TChart other;
    TChartSeries* elsewhere = other.addSeries(SeriesKind::Point, QStringLiteral("X"), Qt::red);
    EXPECT_FALSE(a->setDataSource(elsewhere));
}

// Here count() and pointsOf() speak of the points shown and ownCount() of the points written into
// the follower. Both own points, one written before the source was set and one after, must come
// back when the source goes.
TEST_F(ChartTest, FollowerShowsItsOwnPointsAgainWithoutASource) {
    TChartSeries* source = diagonal(3, QStringLiteral("Source"));
    TChartSeries* follower = chart->addSeries(SeriesKind::Line, QStringLiteral("F"), Qt::blue);
    follower->addXY(100, 100);
    ASSERT_TRUE(follower->setDataSource(source));
    // What is written into a follower goes into its own points, kept aside.
    follower->addXY(200, 200);
    settle();
    EXPECT_EQ(pointsOf(*follower), pointsOf(*source));
    EXPECT_EQ(follower->ownCount(), 2);
    // Removing the source must also clear the follower's pointer to it, which would otherwise
    // refer to a deleted series.
    chart->removeSeries(source);
    settle();
    EXPECT_EQ(follower->dataSource(), nullptr);
    EXPECT_EQ(pointsOf(*follower), (Points{{100, 100}, {200, 200}}));
    // Dropping the source by hand does the same.
    TChartSeries* other = diagonal(2, QStringLiteral("Other"));
    ASSERT_TRUE(follower->setDataSource(other));
    EXPECT_EQ(follower->count(), 2);
    // Passing null is accepted and returns true. The own points are back at once, with no settle()
    // needed.
    ASSERT_TRUE(follower->setDataSource(nullptr));
    EXPECT_EQ(pointsOf(*follower), (Points{{100, 100}, {200, 200}}));
}

// A follower given another kind: a curve drops the source and shows its own points again, in
// the order they came; any other kind goes on showing the source's. The own points stay.
struct FollowerKindCase {
    SeriesKind to;
    bool follows;
};

class FollowerKindChange : public ChartTest,
                           public ::testing::WithParamInterface<FollowerKindCase> {};

// The change of kind happens while the follower has a source, so two sets of points are at stake:
// those shown and those kept aside. Curve is the one kind here that must let go of the source.
TEST_P(FollowerKindChange, KeepsTheOwnPointsAndFollowsUnlessACurve) {
    TChartSeries* source = diagonal(3, QStringLiteral("Source"));
    TChartSeries* follower = chart->addSeries(SeriesKind::Line, QStringLiteral("F"), Qt::blue);
    follower->addXY(100, 100);
    follower->addXY(50, 50);
    ASSERT_TRUE(follower->setDataSource(source));
    follower->setKind(GetParam().to);
    settle();
    // Written as 100 then 50, but into a Line, which sorts by x. The later change to a curve keeps
    // the order it finds, so 50 comes first for every kind in the table.
    const Points own{{50, 50}, {100, 100}};
    EXPECT_EQ(follower->dataSource(), GetParam().follows ? source : nullptr);
    EXPECT_EQ(pointsOf(*follower), GetParam().follows ? pointsOf(*source) : own);
    ASSERT_EQ(follower->ownCount(), 2);
    // Reads the own points one at a time, because pointsOf gives the source's points for the kinds
    // that still follow.
    EXPECT_EQ((Points{{follower->ownXValue(0), follower->ownYValue(0)},
                      {follower->ownXValue(1), follower->ownYValue(1)}}),
              own);
    // Written after the change, a point goes into the own points.
    follower->addXY(200, 200);
    settle();
    EXPECT_EQ(follower->ownCount(), 3);
    EXPECT_EQ(follower->count(), GetParam().follows ? source->count() : 3);
}

INSTANTIATE_TEST_SUITE_P(Table, FollowerKindChange,
                         ::testing::Values(FollowerKindCase{SeriesKind::Curve, false},
                                           FollowerKindCase{SeriesKind::Point, true},
                                           FollowerKindCase{SeriesKind::Bar, true}));

} // namespace

namespace {

// A curve made a series of another kind, or followed by one, is sorted by x with the points of
// equal x in the order the curve had them, as adding them one by one would: 100 points on three
// x, where an unstable sort mixes the y of each x.
class CurveToSorted : public ChartTest, public ::testing::WithParamInterface<SeriesKind> {};

// Tests two ways from curve to sorted points: copying into a follower, then converting the curve
// itself. Both must give the same stable order.
TEST_P(CurveToSorted, KeepsPointsOfEqualXInTheCurvesOrder) {
    TChartSeries* curve = chart->addSeries(SeriesKind::Curve, QStringLiteral("Curve"), Qt::blue);
    Points expected;
    // Builds the sorted result directly: for x = 0 the y values 0, 3, ..., 99, for x = 1 the
    // values 1, 4, ..., 97, and for x = 2 the values 2, 5, ..., 98, which makes 34 + 33 + 33 = 100
    // points.
    for (int x = 0; x < 3; ++x) {
        for (int i = x; i < 100; i += 3) {
            expected.emplace_back(x, i);
        }
    }
    for (int i = 0; i < 100; ++i) {
        curve->addXY(i % 3, i);
    }
    TChartSeries* follower = chart->addSeries(GetParam(), QStringLiteral("Follower"), Qt::red);
    ASSERT_TRUE(follower->setDataSource(curve));
    EXPECT_EQ(pointsOf(*follower), expected);
    curve->setKind(GetParam());
    EXPECT_EQ(pointsOf(*curve), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, CurveToSorted,
                         ::testing::Values(SeriesKind::Line, SeriesKind::Bar, SeriesKind::Point));

// The points walk round a closed outline and end where they began, at (1, 0). Sorting them, or
// dropping the repeated point, would destroy the shape.
TEST_F(ChartTest, CurveKeepsThePointsInTheOrderAdded) {
    TChartSeries* curve = chart->addSeries(SeriesKind::Curve, QStringLiteral("Ellipse"), Qt::blue);
    curve->addXY(1, 0);
    curve->addXY(0, 1);
    // The first list holds the x values and the second the y values, giving (-1, 0), (0, -1) and
    // (1, 0), appended in that order to the two points already there.
    curve->addXYs({-1, 0, 1}, {0, -1, 0});
    EXPECT_EQ(pointsOf(*curve), (Points{{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}}));
    EXPECT_NE(qobject_cast<QCPCurve*>(curve->plottable()), nullptr);
    EXPECT_FALSE(curve->markersVisible());
    // A curve takes no data source: its own order would be lost.
    TChartSeries* other = diagonal(3, QStringLiteral("Other"));
    EXPECT_FALSE(curve->setDataSource(other));
    // As a line it is sorted by x, and back as a curve it keeps that order.
    curve->setKind(SeriesKind::Line);
    // At x = 0 the point (0, 1) was added before (0, -1) and stays ahead of it. The order round
    // the outline is lost for good: turning the line back into a curve does not restore it.
    EXPECT_EQ(pointsOf(*curve), (Points{{-1, 0}, {0, 1}, {0, -1}, {1, 0}, {1, 0}}));
    curve->setKind(SeriesKind::Curve);
    EXPECT_EQ(curve->count(), 5);
    settle();
    // The axis must still reach the curve's leftmost point, x = -1, after both changes of kind.
    EXPECT_LE(chart->xAxis->range().lower, -1);
    EXPECT_GE(chart->yAxis->range().upper, 2);
}

} // namespace
namespace {

// Bars by the thousand, far narrower than a pixel, are drawn a column of pixels at a time: every
// column under them is filled from the base up to the highest bar standing in it, and nothing
// above it. Values 1 .. 7 in turn: every column holds a bar of 7.
TEST_F(ChartTest, BarsByTheThousandFillTheirColumnsUpToTheHighest) {
    TChartSeries* bars = chart->addSeries(SeriesKind::Bar, QStringLiteral("Bars"), Qt::red);
    // Without outlines a column shows just the fill, so the colour test below reads that alone.
    bars->updateLook([](SeriesLook& l) { l.barOutline = false; });
    std::vector<double> xs;
    std::vector<double> ys;
    for (int i = 0; i < 20000; ++i) {
        xs.push_back(i);
        // Gives 1, 2, ..., 7 and then 1 again, so any seven neighbouring bars include one of
        // height 7. If the plot were 500 pixels wide, for example, about 40 bars would share each
        // column.
        ys.push_back(1 + i % 7);
    }
    bars->addXYs(xs, ys);
    // Fixes y at 0 to 10 so that the heights sampled below, 0.5, 7 and 8, all lie inside the plot.
    chart->updateSettings([&](ChartSettings& s) { s.left.scale = AxisScale{false, false, 0, 10}; });
    settle();
    const QImage image = chart->grab().toImage();
    // The axes give positions in logical pixels while the image is indexed in device pixels. At a
    // ratio of 2, logical x = 100 is image column 200.
    const double ratio = image.devicePixelRatio();
    const QRect plot = chart->layoutRects().plot;
    const auto red = [&](double x, double y) {
        const QColor c = image.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
        // The limits are loose, so a red slightly altered by blending still counts, while a light
        // background or a dark line does not.
        return c.red() > 200 && c.green() < 80 && c.blue() < 80;
    };
    const double seven = chart->yAxis->coordToPixel(7);
    const double eight = chart->yAxis->coordToPixel(8);
    const double half = chart->yAxis->coordToPixel(0.5);
    int filled = 0;
    // Clear of the axes' ticks, which reach into the plot.
    const int first = static_cast<int>(std::ceil(chart->xAxis->coordToPixel(0))) + 6;
    // The range ends at the last bar, x = 19999. Rounding down here and up at the other end keeps
    // both limits inside the bars.
    const int last = static_cast<int>(std::floor(chart->xAxis->coordToPixel(19999))) - 6;
    for (int x = first; x <= last; ++x) {
        EXPECT_FALSE(red(x, eight)) << "column " << x << " above the highest bar";
        // Pixel y grows downwards, so seven + 1 lies one pixel inside the top of the highest bar.
        // The sample at 0.5 is near the base; a column counts only if both are red.
        if (red(x, seven + 1) && red(x, half)) {
            ++filled;
        }
    }
    // Both ends are included, hence the + 1: columns 10 to 12 would be three.
    EXPECT_EQ(filled, last - first + 1) << "of " << plot.width() << " columns";
}

} // namespace

namespace {

// Points far beyond a fixed axis, billions of pixels outside the plot, leave no marker and keep
// the markers in view in their places.
TEST_F(ChartTest, MarkersFarOutsideTheViewAreLeftOut) {
    TChartSeries* series = chart->addSeries(SeriesKind::Point, QStringLiteral("S"), Qt::red);
    series->updateLook([](SeriesLook& l) { l.markerSize = 4; });
    // Only the first point is in view. Each far point leaves the plot through one coordinate, and
    // two of them share x or y with the visible one. At 1e15 and beyond, the pixel positions still
    // fit a double but far exceed a 32-bit int.
    for (const auto& [x, y] : Points{{0.5, 0.5}, {0.5, 1e15}, {0.6, -1e300}, {-1e300, 0.5}}) {
        series->addXY(x, y);
    }
    // Both axes are fixed at 0 to 1. Automatic scaling would widen them to take in the far points,
    // and nothing would be outside the view.
    chart->updateSettings([&](ChartSettings& s) {
        s.bottom.scale = AxisScale{false, false, 0, 1};
    });
    chart->updateSettings([&](ChartSettings& s) { s.left.scale = AxisScale{false, false, 0, 1}; });
    settle();
    const QImage image = chart->grab().toImage();
    const double ratio = image.devicePixelRatio();
    const QPointF at(chart->xAxis->coordToPixel(0.5), chart->yAxis->coordToPixel(0.5));
    // Samples the centre of the marker at (0.5, 0.5), converted from logical to device pixels.
    const QColor shown =
        image.pixelColor(static_cast<int>(at.x() * ratio), static_cast<int>(at.y() * ratio));
    // The marker is small, so the limits leave room for softened edges and ask only for a colour
    // that is clearly red.
    EXPECT_GT(shown.red(), 150) << shown.name().toStdString();
    EXPECT_LT(shown.green(), 100) << shown.name().toStdString();
}

} // namespace
