#pragma once

#include <QColor>
#include <QMargins>
#include <QString>

// The small value types the chart layer and its editor share.

// Line, bar and point series hold their points in ascending x; a curve keeps them in the order
// they were added (an ellipse, a QQ plot) and joins them with a line.
enum class SeriesKind { Line, Bar, Point, Curve };

enum class MarkerStyle { Rectangle, Circle, Diamond, Cross, DiagCross, Triangle, Star, None };

enum class ChartAxis { Bottom, Left };

enum class LegendPosition { Top, Bottom, Left, Right };

// Automatic and Series both list one entry per series; LastValues adds each series' last y.
enum class LegendStyle { Automatic, Series, LastValues };

enum class PanelBorder { None, Raised, Lowered };

// What about a series changed, as the series tells its chart.
enum class SeriesChange {
    Points,     // points added or removed: the axes follow them again
    Look,       // colour, marker, marks: repaint
    LegendText, // title or "show in legend": the legend is laid out again
    Plottable,  // the drawing object was replaced (kind change): drawing order and legend
};

// How an axis finds its ends when the chart scales itself: each end either follows the points
// or stays at a fixed value.
struct AxisScale {
    bool automaticMinimum = true;
    bool automaticMaximum = true;
    double minimum = 0;
    double maximum = 0;

    friend bool operator==(const AxisScale&, const AxisScale&) = default;
};

// Everything about one axis that the editor can change.
struct AxisSettings {
    bool visible = true;
    QString title;
    AxisScale scale;
    bool grid = true;
    bool labels = true;
    bool logarithmic = false;

    friend bool operator==(const AxisSettings&, const AxisSettings&) = default;
};

// The chart's own settings apart from its texts and series.
struct ChartSettings {
    AxisSettings bottom;
    AxisSettings left;
    bool legendVisible = true;
    LegendPosition legendPosition = LegendPosition::Bottom;
    LegendStyle legendStyle = LegendStyle::Automatic;
    // Room in pixels between the chart's edges and its contents.
    QMargins margins{4, 4, 4, 4};
    // The panel is the whole chart's background; an optional vertical gradient runs from the
    // panel colour at the top to the gradient colour at the bottom.
    QColor panelColor = Qt::white;
    bool panelGradient = false;
    QColor panelGradientColor = Qt::white;
    PanelBorder panelBorder = PanelBorder::None;
    int panelBorderWidth = 1;
    // The back wall is the plot area behind the series; unfilled it shows only its frame.
    bool backWallVisible = true;
    QColor backWallColor = Qt::white;
    bool backWallFilled = false;
    // The 3D view draws the series one behind the other along a diagonal of the given depth
    // (percent of the chart's smaller side, halved), the first series furthest back, over a
    // back wall moved back by the whole depth with shaded side and floor walls.
    bool view3D = false;
    int depthPercent = 15;
    // Paging shows this many points at a time (TChart::page); 0 shows every point. Fixed ends of
    // the bottom axis apply only while it is 0.
    int pointsPerPage = 0;

    // The bottom (x) or the left (y) axis.
    AxisSettings& axis(ChartAxis which) { return which == ChartAxis::Bottom ? bottom : left; }
    const AxisSettings& axis(ChartAxis which) const {
        return which == ChartAxis::Bottom ? bottom : left;
    }

    friend bool operator==(const ChartSettings&, const ChartSettings&) = default;
};
