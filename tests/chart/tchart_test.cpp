/*
 * Drives a chart the way a user and its owner would, with synthetic mouse, wheel and key events
 * and with settings changes, then reads back axis ranges, page numbers, layout rectangles or
 * rendered pixels. Positions are given in axis coordinates and turned into pixels by pixelOf(),
 * which depends on the view at that moment, so a position has to be worked out after the zoom it
 * is meant for. Where a test changes points or settings it usually calls settle() before reading
 * the result. The axes move between following the points, a user's zoom or pan, pages, and ends
 * fixed in the settings, and most tests pin one of those transitions.
 */
#include "chart_fixture.h"

#include "chart/chart_export.h"
#include "chart/chart_menu.h"

#include <QMenu>
#include <QTest>

#include <QSignalSpy>

#include <cmath>

namespace {

// The view the chart takes by itself: every point in sight.
bool showsAll(const TChart& chart, double minX, double maxX, double minY, double maxY) {
    // Strict comparisons on all four sides: a range that ends exactly on the outermost point
    // fails, because the automatic view has to leave some room around the points.
    return chart.xAxis->range().lower < minX && chart.xAxis->range().upper > maxX &&
           chart.yAxis->range().lower < minY && chart.yAxis->range().upper > maxY;
}

// A screen reader names a chart by its title, as it changes, unless its owner named it.
TEST_F(ChartTest, TheAccessibleNameIsTheTitleUnlessTheOwnerGaveOne) {
    chart->Title().setLines({QStringLiteral("ROC curve")});
    EXPECT_EQ(chart->accessibleName(), QStringLiteral("ROC curve"));
    // Several title lines become one name, joined by a single space.
    chart->Title().setLines({QStringLiteral("Learning curves"), QStringLiteral("(log scale)")});
    EXPECT_EQ(chart->accessibleName(), QStringLiteral("Learning curves (log scale)"));
    // An empty title gives an empty name and does not count as a name from the owner, so the next
    // title is taken over again.
    chart->Title().clear();
    EXPECT_EQ(chart->accessibleName(), QString());
    chart->Title().add(QStringLiteral("Bayes risk against P(w1)"));
    EXPECT_EQ(chart->accessibleName(), QStringLiteral("Bayes risk against P(w1)"));
    // From here on the owner's name wins, and later title changes must leave it alone.
    chart->setAccessibleName(QStringLiteral("Scatter of the samples"));
    chart->Title().setLines({QStringLiteral("Another title")});
    EXPECT_EQ(chart->accessibleName(), QStringLiteral("Scatter of the samples"));
}

TEST_F(ChartTest, LeftDragZoomsIntoTheRectangle) {
    diagonal(11);
    // The drag runs right and down on the screen, from the top left corner (2, 8) to the bottom
    // right corner (5, 3), which is the direction that zooms in. The corners become the new
    // ranges, x 2..5 and y 3..8; the 0.1 tolerance absorbs the rounding of the mouse positions to
    // whole pixels.
    drag(pixelOf(2, 8), pixelOf(5, 3), Qt::LeftButton);
    EXPECT_FALSE(chart->autoScale());
    EXPECT_NEAR(chart->xAxis->range().lower, 2, 0.1);
    EXPECT_NEAR(chart->xAxis->range().upper, 5, 0.1);
    EXPECT_NEAR(chart->yAxis->range().lower, 3, 0.1);
    EXPECT_NEAR(chart->yAxis->range().upper, 8, 0.1);
}

TEST_F(ChartTest, DragUpAndLeftUndoesTheZoom) {
    diagonal(11);
    drag(pixelOf(2, 8), pixelOf(5, 3), Qt::LeftButton);
    ASSERT_FALSE(chart->autoScale());
    // From (4, 4) to (3, 5) is left and up. Only the direction matters: the small rectangle
    // spanned here, x 3..4 and y 4..5, must not become the view. Both corners lie inside the
    // zoomed ranges, so the drag stays within the plot.
    drag(pixelOf(4, 4), pixelOf(3, 5), Qt::LeftButton);
    EXPECT_TRUE(chart->autoScale());
    EXPECT_TRUE(showsAll(*chart, 0, 10, 0, 10));
}

TEST_F(ChartTest, NewPointsAfterAZoomBringTheAxesBackToThePoints) {
    TChartSeries* series = diagonal(11);
    drag(pixelOf(2, 8), pixelOf(5, 3), Qt::LeftButton);
    ASSERT_FALSE(chart->autoScale());
    // The point lies outside the zoomed view and outside the old points in both directions, so the
    // automatic view has to grow to x 0..40 and y -20..10.
    series->addXY(40, -20);
    settle();
    EXPECT_TRUE(chart->autoScale());
    EXPECT_TRUE(showsAll(*chart, 0, 40, -20, 10));
}

TEST_F(ChartTest, RightDragPansWithoutChangingTheScale) {
    diagonal(11);
    // Both ranges are copied before the drag, since the expectations below are relative to them.
    const QCPRange x = chart->xAxis->range();
    const QCPRange y = chart->yAxis->range();
    // Dragging the point (3, 3) onto (5, 3) moves the view 2 to the left.
    drag(pixelOf(3, 3), pixelOf(5, 3), Qt::RightButton);
    EXPECT_FALSE(chart->autoScale());
    EXPECT_NEAR(chart->xAxis->range().lower, x.lower - 2, 0.05);
    // The width is checked far more tightly than the position: both ends move by the same amount,
    // so only floating point noise may change it, while the shift itself depends on whole pixels.
    EXPECT_NEAR(chart->xAxis->range().size(), x.size(), 1e-9);
    EXPECT_NEAR(chart->yAxis->range().lower, y.lower, 0.05);
}

TEST_F(ChartTest, WheelZoomsInAndWheelingOutPastThePointsReturnsToThem) {
    diagonal(11);
    const double full = chart->xAxis->range().size();
    const QPoint centre = pixelOf(5, 5);
    wheel(centre, 2);
    EXPECT_FALSE(chart->autoScale());
    EXPECT_LT(chart->xAxis->range().size(), full * 0.9);
    // Two steps in and one out still leave the view one step inside the full one, so it must stay
    // zoomed. The three further steps out below bring the sum to -2, past the full view, and that
    // hands the axes back to the points.
    wheel(centre, -1);
    EXPECT_FALSE(chart->autoScale());
    wheel(centre, -3);
    EXPECT_TRUE(chart->autoScale());
    // Back to the points' own view, not the zoomed-out one (within the tick labels' effect on
    // the room left for markers).
    EXPECT_TRUE(showsAll(*chart, 0, 10, 0, 10));
    EXPECT_NEAR(chart->xAxis->range().size(), full, full * 0.02);
}

TEST_F(ChartTest, WheelOverTheLegendZoomsNothing) {
    diagonal(11);
    const QCPRange x = chart->xAxis->range();
    // The legend is outside the plot area, so the wheel there must leave the range exactly as it
    // was, not merely close to it.
    wheel(chart->layoutRects().legend.center(), 2);
    EXPECT_TRUE(chart->autoScale());
    EXPECT_EQ(chart->xAxis->range(), x);
}

TEST_F(ChartTest, DoubleClickResetsTheZoomOnlyWhereAsked) {
    // The same chart serves both passes, and diagonal() adds a fresh series in each one. The
    // resetting case runs first, so the second pass starts with the axes back on the points.
    for (bool resets : {true, false}) {
        SCOPED_TRACE(resets);
        chart->setResetZoomOnDoubleClick(resets);
        diagonal(11);
        drag(pixelOf(2, 8), pixelOf(5, 3), Qt::LeftButton);
        // The spy is created after the zooming drag, so it counts only what the click sequence
        // below sends.
        QSignalSpy clicked(chart.get(), &TChart::doubleClicked);
        const QPoint at = pixelOf(4, 4);
        // Qt delivers a double click as press, release, double click, release; the double click
        // event stands in for the second press.
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        settle();
        // The signal is sent once in either mode; the setting decides only whether the zoom is
        // reset as well.
        EXPECT_EQ(clicked.count(), 1);
        EXPECT_EQ(chart->autoScale(), resets);
    }
}

TEST_F(ChartTest, FixedAxisEndsStayWhileTheOtherEndFollowsThePoints) {
    TChartSeries* series = diagonal(11);
    // Only the lower end is pinned, at -50. The upper end is left to the points, so the 0 given
    // for it has no effect.
    chart->updateSettings([&](ChartSettings& s) { s.left.scale = AxisScale{false, true, -50, 0}; });
    chart->updateSettings([&](ChartSettings& s) {
        s.bottom.scale = AxisScale{false, false, 2, 4};
    });
    settle();
    // A fixed end is compared exactly because it gets no extra room, whereas the automatic upper
    // end must go beyond the highest point, 10.
    EXPECT_EQ(chart->yAxis->range().lower, -50);
    EXPECT_GT(chart->yAxis->range().upper, 10);
    EXPECT_EQ(chart->xAxis->range(), QCPRange(2, 4));
    // The new point lies above the old y range and outside the fixed x range 2..4. Only the free
    // upper y end may react to it.
    series->addXY(20, 30);
    settle();
    EXPECT_EQ(chart->yAxis->range().lower, -50);
    EXPECT_GT(chart->yAxis->range().upper, 30);
    EXPECT_EQ(chart->xAxis->range(), QCPRange(2, 4));
}

TEST_F(ChartTest, LogarithmicAxisShowsOnlyPositiveValues) {
    TChartSeries* series = chart->addSeries(SeriesKind::Point, QStringLiteral("S"), Qt::red);
    // The -5 has no place on a logarithmic axis. It must neither switch the logarithm off nor pull
    // the lower end to zero or below.
    for (double y : {-5.0, 1.0, 10.0, 1000.0}) {
        series->add(y);
    }
    chart->updateSettings([&](ChartSettings& s) { s.left.logarithmic = true; });
    settle();
    EXPECT_TRUE(chart->settings().left.logarithmic);
    EXPECT_GT(chart->yAxis->range().lower, 0);
    // The smallest positive value, 1, has to be in view, so the lower end lies above 0 and at most
    // at 1.
    EXPECT_LE(chart->yAxis->range().lower, 1);
    EXPECT_GE(chart->yAxis->range().upper, 1000);
}

TEST_F(ChartTest, PagingShowsOnePageOfPointsAtATime) {
    diagonal(25);
    chart->updateSettings([&](ChartSettings& s) { s.pointsPerPage = 10; });
    settle();
    // 25 points at 10 a page make two full pages and a last one with 5 points, 20..24.
    EXPECT_EQ(chart->pageCount(), 3);
    const struct {
        // Page numbers start at 1, and a request outside the valid ones is moved to the nearest: 9
        // becomes 3 and 0 becomes 1.
        int asked;
        int page;
        double first;
        double last;
    } rows[] = {{1, 1, 0, 9}, {2, 2, 10, 19}, {3, 3, 20, 24}, {9, 3, 20, 24}, {0, 1, 0, 9}};
    for (const auto& row : rows) {
        chart->setPage(row.asked);
        settle();
        EXPECT_EQ(chart->page(), row.page) << row.asked;
        // The page's points and half a point's room for the markers at the edges.
        const QCPRange x = chart->xAxis->range();
        EXPECT_TRUE(x.lower < row.first && x.lower > row.first - 0.5) << row.asked;
        EXPECT_TRUE(x.upper > row.last && x.upper < row.last + 0.5) << row.asked;
        // The y axis covers that page's points only.
        EXPECT_LE(chart->yAxis->range().lower, row.first) << row.asked;
        // On the diagonal y equals x, so row.first is also the lowest y of the page. For page 3
        // the lower end must lie in 19..20; a y range taken from all 25 points would start near 0
        // and fail.
        EXPECT_GE(chart->yAxis->range().lower, row.first - 1) << row.asked;
    }
    // A page size of 0 turns paging off: there is one page, and it holds all the points.
    chart->updateSettings([&](ChartSettings& s) { s.pointsPerPage = 0; });
    settle();
    EXPECT_EQ(chart->pageCount(), 1);
    EXPECT_TRUE(showsAll(*chart, 0, 24, 0, 24));
}

TEST_F(ChartTest, MarksAreDrawnOnlyInViewAndAtMostFiveHundredPerSeries) {
    TChartSeries* series = diagonal(20000);
    TChartSeries* other = diagonal(20000, QStringLiteral("Other"));
    chart->replot();
    // Marks are off until a series asks for them, so the count is 0 however many points are in
    // view.
    EXPECT_EQ(chart->marksDrawn(series), 0);
    series->updateLook([](SeriesLook& l) { l.marksVisible = true; });
    settle();
    chart->replot();
    // With 20000 points in view the count stops at the limit, and marksCapped() tells that some
    // were left out.
    EXPECT_EQ(chart->marksDrawn(series), TChart::MaxMarksDrawn);
    EXPECT_TRUE(chart->marksCapped(series));
    // Marks on a second series do not take the first one's away.
    other->updateLook([](SeriesLook& l) { l.marksVisible = true; });
    settle();
    chart->replot();
    EXPECT_EQ(chart->marksDrawn(series), TChart::MaxMarksDrawn);
    EXPECT_EQ(chart->marksDrawn(other), TChart::MaxMarksDrawn);
    // The ranges are set straight on the axes to cut the view down to a few points. That takes the
    // count well below the limit, so the capped flag has to clear again.
    chart->xAxis->setRange(-0.5, 9.5);
    chart->yAxis->setRange(-0.5, 5.5);
    chart->replot();
    EXPECT_EQ(chart->marksDrawn(series), 6); // x 0..9 in view, of which y 0..5
    EXPECT_FALSE(chart->marksCapped(series));
    // Hiding a series takes its marks away although marksVisible stays on, and the other series
    // keeps its own 6.
    series->updateLook([](SeriesLook& l) { l.visible = false; });
    chart->replot();
    EXPECT_EQ(chart->marksDrawn(series), 0);
    EXPECT_EQ(chart->marksDrawn(other), 6);
}

TEST_F(ChartTest, View3DPutsTheFirstSeriesFurthestBack) {
    TChartSeries* back = diagonal(3, QStringLiteral("Back"));
    TChartSeries* front = diagonal(3, QStringLiteral("Front"));
    EXPECT_TRUE(chart->depthOffset(*back).isNull());
    chart->updateSettings([&](ChartSettings& s) { s.view3D = true; });
    chart->updateSettings([&](ChartSettings& s) { s.depthPercent = 20; });
    settle();
    // 20 % of the 400-pixel height, halved: 40 pixels of depth, the two series at 3/4 and 1/4.
    EXPECT_EQ(chart->depthPixels(), 40);
    // Screen y grows downwards, so the negative y offset moves a series up. The first series added
    // gets the larger offset and so stands further back, up and to the right.
    EXPECT_EQ(chart->depthOffset(*back), QPointF(30, -30));
    EXPECT_EQ(chart->depthOffset(*front), QPointF(10, -10));
    // The plot leaves room above and to the right for the depth.
    EXPECT_GE(chart->axisRect()->margins().top(), 40);
    EXPECT_GE(chart->axisRect()->margins().right(), 40);
    // The offset is read without settle(), so it has to follow the setting at once.
    chart->updateSettings([&](ChartSettings& s) { s.view3D = false; });
    EXPECT_TRUE(chart->depthOffset(*back).isNull());
}

TEST_F(ChartTest, LegendStandsWhereItsPositionSays) {
    diagonal(3);
    const struct {
        LegendPosition position;
        // A plain function pointer is enough because the lambdas below capture nothing.
        bool (*placed)(const QRect& legend, const QRect& plot);
    } rows[] = {
        {LegendPosition::Top,
         [](const QRect& l, const QRect& p) {
             // bottom() of a QRect is its last pixel row, not the row after it, so this comparison
             // lets legend and plot share one row at most. The other three sides follow the same
             // pattern.
             return l.bottom() <= p.top();
         }},
        {LegendPosition::Bottom,
         [](const QRect& l, const QRect& p) {
             return l.top() >= p.bottom();
         }},
        {LegendPosition::Left,
         [](const QRect& l, const QRect& p) {
             return l.right() <= p.left();
         }},
        {LegendPosition::Right,
         [](const QRect& l, const QRect& p) {
             return l.left() >= p.right();
         }},
    };
    for (const auto& row : rows) {
        chart->updateSettings([&](ChartSettings& s) { s.legendPosition = row.position; });
        settle();
        // The outer rectangle includes the margins that hold tick labels and axis titles, so the
        // legend must clear those too and not just the area inside the axes.
        EXPECT_TRUE(row.placed(chart->layoutRects().legend, chart->axisRect()->outerRect()))
            << static_cast<int>(row.position);
    }
    chart->updateSettings([&](ChartSettings& s) { s.legendVisible = false; });
    settle();
    // A hidden legend takes no space: its rectangle is empty rather than left over from the last
    // position.
    EXPECT_TRUE(chart->layoutRects().legend.isEmpty());
}

TEST_F(ChartTest, LegendWithLastValuesNamesEachSeriesLastY) {
    // Four diagonal points have y 0..3, so the last value shown in the legend is 3.
    TChartSeries* series = diagonal(4, QStringLiteral("Diag"));
    chart->updateSettings([&](ChartSettings& s) { s.legendStyle = LegendStyle::LastValues; });
    settle();
    ASSERT_EQ(chart->legendElement().entries().size(), 1);
    EXPECT_EQ(chart->legendElement().entries()[0].text,
              QStringLiteral("Diag  ") + QLocale().toString(3.0));
    // The value goes into the legend's text only. The plottable keeps the bare name, so switching
    // the style back restores the plain entry.
    EXPECT_EQ(series->plottable()->name(), QStringLiteral("Diag"));
    chart->updateSettings([&](ChartSettings& s) { s.legendStyle = LegendStyle::Series; });
    settle();
    EXPECT_EQ(chart->legendElement().entries()[0].text, QStringLiteral("Diag"));
}

} // namespace

namespace {

TEST_F(ChartTest, RightClickOffersResetZoomAndEscapeResetsToo) {
    // The menu is an addition that has to be attached; the right click below relies on it.
    ChartMenu::attach(*chart);
    diagonal(11);
    drag(pixelOf(2, 8), pixelOf(5, 3), Qt::LeftButton);
    ASSERT_FALSE(chart->autoScale());
    const QPoint at = pixelOf(4, 4);
    // Press and release at the same pixel count as a click and open the menu. The same button with
    // movement in between pans, as the end of this test checks.
    mouse(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    // The menu and its action are found by object name among the chart's children, so these names
    // and the parent relation are part of what the test depends on.
    auto* menu = chart->findChild<QMenu*>(QStringLiteral("chartContextMenu"));
    ASSERT_NE(menu, nullptr);
    auto* reset = menu->findChild<QAction*>(QStringLiteral("resetZoom"));
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->text(), QStringLiteral("Reset zoom"));
    EXPECT_TRUE(reset->isEnabled());
    reset->trigger();
    menu->close();
    settle();
    EXPECT_TRUE(chart->autoScale());
    EXPECT_TRUE(showsAll(*chart, 0, 10, 0, 10));

    // The menu has already reset the first zoom, so a second one is needed before Escape has
    // anything to do.
    drag(pixelOf(2, 8), pixelOf(5, 3), Qt::LeftButton);
    ASSERT_FALSE(chart->autoScale());
    QTest::keyClick(chart.get(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(chart->autoScale());

    // A right drag pans and opens no menu.
    drag(pixelOf(3, 3), pixelOf(5, 3), Qt::RightButton);
    EXPECT_FALSE(chart->autoScale());
    // The menu opened earlier may still exist as a child of the chart, so the check is that none
    // is visible rather than that none is found.
    const auto menus = chart->findChildren<QMenu*>(QStringLiteral("chartContextMenu"));
    EXPECT_TRUE(std::none_of(menus.begin(), menus.end(), [](QMenu* m) { return m->isVisible(); }));
}

// An owner that keeps the axes where they are zooms nothing: Reset zoom and Escape wait for the
// user's own zoom, which new points end.
TEST_F(ChartTest, OnlyTheUsersZoomOrPanIsAZoom) {
    // Two states are kept apart here: autoScale() tells whether the axes follow the points, and
    // zoomed() whether the user has moved them. Turning the first off from code must not turn the
    // second on.
    TChartSeries* points = diagonal(11);
    chart->setAutoScale(false);
    EXPECT_FALSE(chart->zoomed());
    const QCPRange kept = chart->xAxis->range();
    QTest::keyClick(chart.get(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(chart->autoScale()) << "Escape resets no zoom that nobody made";
    EXPECT_EQ(chart->xAxis->range(), kept);
    // A left drag zooms and a right drag pans, and both count as a zoom.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        drag(pixelOf(2, 8), pixelOf(5, 3), button);
        EXPECT_TRUE(chart->zoomed());
        // The second pass adds the same point (11, 11) again, so a point that does not widen the
        // data also ends the zoom.
        points->addXY(11, 11);
        settle();
        EXPECT_FALSE(chart->zoomed());
    }
    drag(pixelOf(2, 8), pixelOf(5, 3), Qt::LeftButton);
    // The owner keeping the zoomed axes for its next points keeps the zoom too.
    chart->setAutoScale(false);
    EXPECT_TRUE(chart->zoomed());
    chart->resetZoom();
    EXPECT_FALSE(chart->zoomed());
}

TEST_F(ChartTest, PagesTakeThePointsOfAllShownSeriesInXOrder) {
    TChartSeries* even = chart->addSeries(SeriesKind::Point, QStringLiteral("Even"), Qt::red);
    TChartSeries* odd = chart->addSeries(SeriesKind::Point, QStringLiteral("Odd"), Qt::blue);
    TChartSeries* far = chart->addSeries(SeriesKind::Point, QStringLiteral("Far"), Qt::green);
    // The even series gets x 0, 2, ... 18 and the odd one 1, 3, ... 19. Only when merged by x does
    // page 2 run over 5..9; paging by series would give other ranges.
    for (int i = 0; i < 10; ++i) {
        even->addXY(2 * i, 1);
        odd->addXY(2 * i + 1, 2);
    }
    for (int x : {100, 101, 102}) {
        far->addXY(x, 3);
    }
    chart->updateSettings([&](ChartSettings& s) { s.pointsPerPage = 5; });
    // A fixed bottom axis gives way to the pages while paging is on.
    chart->updateSettings([&](ChartSettings& s) {
        // No point lies in 50..60, so a page that used this range would show nothing. The range is
        // kept in the settings and must come back exactly once paging is off, as the last check
        // shows.
        s.bottom.scale = AxisScale{false, false, 50, 60};
    });
    settle();
    // 20 interleaved points and 3 far ones at 5 a page fill four pages and leave 100..102 for the
    // fifth.
    ASSERT_EQ(chart->pageCount(), 5); // 23 points
    const struct {
        int page;
        double first;
        double last;
    } rows[] = {{1, 0, 4}, {2, 5, 9}, {4, 15, 19}, {5, 100, 102}};
    for (const auto& row : rows) {
        chart->setPage(row.page);
        settle();
        const QCPRange x = chart->xAxis->range();
        EXPECT_TRUE(x.lower <= row.first && x.lower > row.first - 0.5) << row.page;
        EXPECT_TRUE(x.upper >= row.last && x.upper < row.last + 0.5) << row.page;
    }
    // Hidden series make no pages.
    far->updateLook([](SeriesLook& l) { l.visible = false; });
    settle();
    // Without the far series 20 points remain, which is exactly four pages. The page shown until
    // now, the fifth, no longer exists.
    EXPECT_EQ(chart->pageCount(), 4);
    chart->updateSettings([&](ChartSettings& s) { s.pointsPerPage = 0; });
    settle();
    EXPECT_EQ(chart->xAxis->range(), QCPRange(50, 60));
}

// The chart at a screen's pixel ratio looks like its picture at that scale: lines, frames and
// texts grow alike (run once more with QT_SCALE_FACTOR=2).
TEST_F(ChartTest, TheScreenAtAnyPixelRatioLooksLikeThePictureAtThatScale) {
    TChartSeries* line = chart->addSeries(SeriesKind::Line, QStringLiteral("Wave"), Qt::blue);
    TChartSeries* points = chart->addSeries(SeriesKind::Point, QStringLiteral("Dots"), Qt::red);
    // The markers are part of the comparison too, so their size has to grow with the pixel ratio
    // just like lines and texts.
    points->updateLook([](SeriesLook& l) { l.markerSize = 5; });
    for (int i = 0; i < 100; ++i) {
        line->addXY(i, std::sin(i * 0.1));
        if (i % 5 == 0) {
            points->addXY(i, std::cos(i * 0.1));
        }
    }
    chart->updateSettings([&](ChartSettings& s) { s.bottom.title = QStringLiteral("Time"); });
    settle();
    // Both images are brought to the same format without transparency, so their pixels can be
    // compared directly.
    const QImage screen = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double ratio = screen.devicePixelRatio();
    chart_export::PictureOptions options;
    // The picture is exported at the screen's own ratio; with any other scale the two images would
    // differ in size.
    options.scale = ratio;
    QString error;
    const QImage picture =
        QImage::fromData(
            chart_export::pictureBytes(*chart, chart_export::PictureFormat::Png, options, error))
            .convertToFormat(QImage::Format_RGB32);
    // The loop reads both images at the same coordinates, so their sizes must match. Bytes that
    // cannot be read as a PNG give an empty image, which stops the test here too.
    ASSERT_EQ(picture.size(), screen.size());
    qint64 differing = 0;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            // Grey levels run from 0 to 255, so only a clear difference of more than 96 counts,
            // not a slightly different shade at an edge.
            if (std::abs(qGray(screen.pixel(x, y)) - qGray(picture.pixel(x, y))) > 96) {
                ++differing;
            }
        }
    }
    // Antialiasing of the wave and of texts differs a little; a line of another thickness
    // would differ along its whole length.
    EXPECT_LT(differing, screen.width() * screen.height() / 100) << "at pixel ratio " << ratio;
}

} // namespace

namespace {

TEST_F(ChartTest, RegionShadingColoursThePlotByRegion) {
    diagonal(11);
    // Left of x = 5 region 0, right of it region 1, a band in the middle none.
    chart->setRegionShading({[](double x, double) { return x < 4.5   ? 0
                                                           : x > 5.5 ? 1
                                                                     : -1; },
                             {QColor(255, 0, 0, 60), QColor(0, 0, 255, 60)}});
    settle();
    const QImage image = chart->grab().toImage();
    // pixelOf() answers in logical pixels, while the grabbed image has device pixels. At ratio 2,
    // the logical position (100, 50) is read at (200, 100).
    const double ratio = image.devicePixelRatio();
    const auto colourAt = [&](double x, double y) {
        const QPoint p = pixelOf(x, y);
        return image.pixelColor(static_cast<int>(p.x() * ratio), static_cast<int>(p.y() * ratio));
    };
    // The three samples lie well off the diagonal and off whole coordinates, since a marker or
    // grid line under the pixel would change its colour.
    const QColor left = colourAt(2.7, 7.3);
    const QColor middle = colourAt(4.8, 8.7);
    const QColor right = colourAt(7.3, 2.7);
    // Red with alpha 60 over white keeps red at 255 and lowers green and blue to about 195. Red
    // above blue shows the right region colour, and green below 255 shows that anything was
    // painted.
    EXPECT_GT(left.red(), left.blue());
    EXPECT_LT(left.green(), 255);
    EXPECT_GT(right.blue(), right.red());
    // x = 4.8 falls in the band 4.5..5.5, where the function returns -1. Such a region gets no
    // colour, so the background must be untouched.
    EXPECT_EQ(middle, QColor(Qt::white));
    // An empty shading switches the colouring off: the pixel that was reddish before has to be
    // plain white again.
    chart->setRegionShading({});
    settle();
    EXPECT_EQ(chart->grab().toImage().pixelColor(static_cast<int>(pixelOf(2.7, 7.3).x() * ratio),
                                                 static_cast<int>(pixelOf(2.7, 7.3).y() * ratio)),
              QColor(Qt::white));
}

} // namespace
