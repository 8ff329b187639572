// Equal scale and the pointer handler: the two things the Theory page's model chart asks of the
// chart layer, driven through a real chart with mouse events.
#include "chart_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <optional>
#include <vector>

namespace {

// Pixels one unit of each axis takes on the screen.
double pixelsPerUnitX(const TChart& chart) {
    return std::abs(chart.xAxis->coordToPixel(1) - chart.xAxis->coordToPixel(0));
}
double pixelsPerUnitY(const TChart& chart) {
    return std::abs(chart.yAxis->coordToPixel(1) - chart.yAxis->coordToPixel(0));
}

class EqualScaleTest : public ChartTest {
protected:
    // A flat cloud: ten units wide, two high, which a free chart would stretch to fill its plot.
    void SetUp() override {
        ChartTest::SetUp();
        TChartSeries* series = chart->addSeries(SeriesKind::Curve, QStringLiteral("Flat"), Qt::red);
        series->addXYs({0, 10, 10, 0, 0}, {0, 0, 2, 2, 0});
        chart->setEqualScale(true);
        settle();
    }

    void expectEqualScale() const {
        EXPECT_NEAR(pixelsPerUnitX(*chart) / pixelsPerUnitY(*chart), 1, 0.01)
            << "x " << pixelsPerUnitX(*chart) << " px per unit, y " << pixelsPerUnitY(*chart);
    }
    bool showsBox(double minX, double maxX, double minY, double maxY) const {
        return chart->xAxis->range().lower <= minX && chart->xAxis->range().upper >= maxX &&
               chart->yAxis->range().lower <= minY && chart->yAxis->range().upper >= maxY;
    }
    void resizeTo(QSize size) {
        chart->resize(size);
        settle();
        // A resize repaints; the layout follows in the replot.
        chart->replot();
    }
};

TEST_F(EqualScaleTest, OneUnitIsAsLongOnBothAxesAtEverySizeAndThePointsStayInView) {
    for (const QSize size : {QSize(600, 400), QSize(300, 500), QSize(900, 250), QSize(120, 100)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        resizeTo(size);
        expectEqualScale();
        EXPECT_TRUE(showsBox(0, 10, 0, 2));
    }
}

TEST_F(EqualScaleTest, ResizingBackReturnsToTheSameViewInsteadOfCreepingOutwards) {
    const QCPRange x = chart->xAxis->range();
    const QCPRange y = chart->yAxis->range();
    for (int round = 0; round < 3; ++round) {
        resizeTo({250, 450});
        resizeTo({600, 400});
    }
    EXPECT_NEAR(chart->xAxis->range().lower, x.lower, 1e-9);
    EXPECT_NEAR(chart->xAxis->range().upper, x.upper, 1e-9);
    EXPECT_NEAR(chart->yAxis->range().lower, y.lower, 1e-9);
    EXPECT_NEAR(chart->yAxis->range().upper, y.upper, 1e-9);
}

TEST_F(EqualScaleTest, HoldsAfterARectangleZoomAWheelZoomAndAPan) {
    // A tall narrow rectangle: its height decides, the width grows about its middle.
    drag(pixelOf(4, 1.8), pixelOf(5, 0.2), Qt::LeftButton);
    ASSERT_FALSE(chart->autoScale());
    expectEqualScale();
    EXPECT_TRUE(showsBox(4.05, 4.95, 0.25, 1.75));
    EXPECT_NEAR((chart->xAxis->range().lower + chart->xAxis->range().upper) / 2, 4.5, 0.05);
    resizeTo({350, 450});
    expectEqualScale();
    EXPECT_TRUE(showsBox(4.05, 4.95, 0.25, 1.75));
    wheel(pixelOf(4.5, 1), 2);
    expectEqualScale();
    drag(pixelOf(4.5, 1), pixelOf(4.4, 1.1), Qt::RightButton);
    expectEqualScale();
    // Back to the points: the whole cloud again, still at equal scale.
    chart->resetZoom();
    settle();
    expectEqualScale();
    EXPECT_TRUE(showsBox(0, 10, 0, 2));
}

TEST_F(EqualScaleTest, FixedEndsAreTheRegionAskedForAndOffGivesEachAxisItsOwnScale) {
    chart->updateSettings([&](ChartSettings& s) { s.bottom.scale = {false, false, -1, 1}; });
    chart->updateSettings([&](ChartSettings& s) { s.left.scale = {false, false, -3, 3}; });
    settle();
    expectEqualScale();
    EXPECT_TRUE(showsBox(-1, 1, -3, 3));
    EXPECT_DOUBLE_EQ(chart->yAxis->range().lower, -3);
    EXPECT_DOUBLE_EQ(chart->yAxis->range().upper, 3);
    chart->setEqualScale(false);
    chart->setAutoScale(true);
    settle();
    EXPECT_DOUBLE_EQ(chart->xAxis->range().lower, -1);
    EXPECT_DOUBLE_EQ(chart->xAxis->range().upper, 1);
    EXPECT_GT(pixelsPerUnitX(*chart), 2 * pixelsPerUnitY(*chart));
}

TEST_F(EqualScaleTest, ALogarithmicAxisKeepsItsOwnScale) {
    chart->updateSettings([&](ChartSettings& s) { s.left.logarithmic = true; });
    chart->updateSettings([&](ChartSettings& s) { s.left.scale = {false, false, 1, 1000}; });
    settle();
    EXPECT_DOUBLE_EQ(chart->yAxis->range().lower, 1);
    EXPECT_DOUBLE_EQ(chart->yAxis->range().upper, 1000);
}

// A handler that takes presses within five pixels of one point of the plot.
class SpotHandler : public ChartPointerHandler {
public:
    explicit SpotHandler(const TChart& chart, double x, double y)
        : chart_(chart)
        , x_(x)
        , y_(y) {}

    bool pointerPressed(QPointF pos) override {
        if (!near(pos)) {
            return false;
        }
        events.push_back("press");
        return true;
    }
    void pointerMoved(QPointF pos) override {
        events.push_back("move");
        last = pos;
    }
    void pointerReleased(QPointF pos) override {
        events.push_back("release");
        last = pos;
    }
    Qt::CursorShape cursorAt(QPointF pos) const override {
        return near(pos) ? Qt::OpenHandCursor : Qt::ArrowCursor;
    }

    std::vector<std::string> events;
    std::optional<QPointF> last;

private:
    bool near(QPointF pos) const {
        const QPointF spot(chart_.xAxis->coordToPixel(x_), chart_.yAxis->coordToPixel(y_));
        return QLineF(pos, spot).length() <= 5;
    }
    const TChart& chart_;
    double x_;
    double y_;
};

TEST_F(ChartTest, APointerHandlerTakesThePressesItWantsAndLeavesTheRestToZoom) {
    diagonal(11);
    SpotHandler handler(*chart, 3, 3);
    chart->setPointerHandler(&handler);
    const QCPRange x = chart->xAxis->range();
    // A drag from the spot is the handler's: moves and release, no zoom.
    drag(pixelOf(3, 3), pixelOf(6, 5), Qt::LeftButton);
    EXPECT_EQ(handler.events, (std::vector<std::string>{"press", "move", "move", "release"}));
    ASSERT_TRUE(handler.last.has_value());
    EXPECT_EQ(handler.last->toPoint(), pixelOf(6, 5));
    EXPECT_TRUE(chart->autoScale());
    EXPECT_EQ(chart->xAxis->range(), x);
    // A double-click on it is the handler's presses; the chart does not take it as its own.
    handler.events.clear();
    QSignalSpy doubleClicks(chart.get(), &TChart::doubleClicked);
    // As a window system delivers it: press, release, double-click, release.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                    QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        const bool down = type != QEvent::MouseButtonRelease;
        mouse(type, pixelOf(3, 3), Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton);
    }
    EXPECT_EQ(handler.events, (std::vector<std::string>{"press", "release", "press", "release"}));
    EXPECT_EQ(doubleClicks.count(), 0);
    // Elsewhere the left drag zooms as ever, and the right drag pans.
    handler.events.clear();
    drag(pixelOf(6, 8), pixelOf(9, 6), Qt::LeftButton);
    EXPECT_TRUE(handler.events.empty());
    EXPECT_FALSE(chart->autoScale());
    const QCPRange zoomed = chart->xAxis->range();
    drag(pixelOf(7, 7), pixelOf(8, 7), Qt::RightButton);
    EXPECT_NEAR(chart->xAxis->range().lower, zoomed.lower - 1, 0.05);
    EXPECT_TRUE(handler.events.empty());
    // Without the handler the spot zooms too.
    chart->setPointerHandler(nullptr);
    chart->resetZoom();
    settle();
    drag(pixelOf(3, 3), pixelOf(6, 5), Qt::LeftButton);
    EXPECT_TRUE(handler.events.empty());
    EXPECT_FALSE(chart->autoScale());
}

TEST_F(ChartTest, TheCursorShowsWhatThePointerHandlerCanTake) {
    diagonal(11);
    SpotHandler handler(*chart, 3, 3);
    chart->setPointerHandler(&handler);
    EXPECT_TRUE(chart->hasMouseTracking());
    mouse(QEvent::MouseMove, pixelOf(3, 3), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(chart->cursor().shape(), Qt::OpenHandCursor);
    mouse(QEvent::MouseMove, pixelOf(7, 2), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(chart->cursor().shape(), Qt::ArrowCursor);
    chart->setPointerHandler(nullptr);
    EXPECT_FALSE(chart->hasMouseTracking());
}

} // namespace
