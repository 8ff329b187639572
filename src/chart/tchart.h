#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWindow>
#include <qcustomplot.h>

#include "chart/series.h"

class QCPTextElement;
class TChartDecoration;

enum class ChartAxis { Bottom, Left };
enum class LegendPosition { Top, Bottom, Left, Right };
// Automatic and Series both list one entry per series; LastValues adds each series' last y.
enum class LegendStyle { Automatic, Series, LastValues };
enum class PanelBorder { None, Raised, Lowered };

// How an axis finds its ends when the chart scales itself: each end either follows the points
// or stays at a fixed value.
struct AxisScale {
    bool automaticMinimum = true;
    bool automaticMaximum = true;
    double minimum = 0;
    double maximum = 0;
};

// A title or footer of a chart: a list of text lines drawn centred (by default) above or below
// the plot. An empty or hidden text takes no room.
class TChartText {
public:
    TChartText(QCustomPlot* plot, const QFont& font, const QColor& color);

    void clear();
    void add(const QString& line);
    const QStringList& lines() const { return lines_; }
    void setLines(const QStringList& lines);
    bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    QFont font() const;
    void setFont(const QFont& font);
    QColor color() const;
    void setColor(const QColor& color);
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);

    QCPTextElement* element() const { return element_; }
    bool takesRoom() const { return visible_ && !lines_.isEmpty(); }

private:
    friend class TChart;
    void sync();

    QCustomPlot* plot_;
    QCPTextElement* element_;
    QStringList lines_;
    bool visible_ = true;
    Qt::Alignment alignment_ = Qt::AlignHCenter;
};

// A chart as the commands and the chart editor see it: a title, a plot with its axes, a legend
// below the plot and a footer, over a QCustomPlot. Changes to points or settings schedule one
// queued refresh (axis rescale and replot) for the next turn of the event loop, so that thousands
// of appends cost one replot.
class TChart : public QCustomPlot {
    Q_OBJECT
public:
    explicit TChart(QWidget* parent = nullptr);
    ~TChart() override;

    TChartText& Title() { return *title_; }
    TChartText& Foot() { return *foot_; }

    const QList<TChartSeries*>& seriesList() const { return series_; }
    TChartSeries* addSeries(SeriesKind kind, const QString& title, const QColor& color);
    // Deletes the series; pointers others hold to it through QPointer become null.
    void removeSeries(TChartSeries* series);
    void moveSeries(int from, int to);

    // Appends a copy of the series (look and points) titled "Copy of <title>".
    TChartSeries* cloneSeries(TChartSeries* series);
    int indexOf(const TChartSeries* series) const {
        return static_cast<int>(series_.indexOf(series));
    }

    bool legendVisible() const;
    void setLegendVisible(bool visible);
    LegendPosition legendPosition() const { return legendPosition_; }
    void setLegendPosition(LegendPosition position);
    LegendStyle legendStyle() const { return legendStyle_; }
    void setLegendStyle(LegendStyle style);

    // Axes as the editor sees them: the bottom (x) and the left (y) axis.
    QCPAxis* axis(ChartAxis which) const { return which == ChartAxis::Bottom ? xAxis : yAxis; }
    AxisScale axisScale(ChartAxis which) const { return axisScales_[index(which)]; }
    void setAxisScale(ChartAxis which, const AxisScale& scale);
    bool axisVisible(ChartAxis which) const;
    void setAxisVisible(ChartAxis which, bool visible);
    QString axisTitle(ChartAxis which) const;
    void setAxisTitle(ChartAxis which, const QString& title);
    bool axisGrid(ChartAxis which) const;
    void setAxisGrid(ChartAxis which, bool visible);
    bool axisLabels(ChartAxis which) const;
    void setAxisLabels(ChartAxis which, bool visible);
    bool axisLogarithmic(ChartAxis which) const;
    void setAxisLogarithmic(ChartAxis which, bool logarithmic);

    // Room in pixels between the chart's edges and its contents.
    QMargins chartMargins() const;
    void setChartMargins(const QMargins& margins);
    // The panel is the whole chart's background; an optional vertical gradient runs from the
    // panel colour at the top to the gradient colour at the bottom.
    QColor panelColor() const { return panelColor_; }
    void setPanelColor(const QColor& color);
    bool panelGradient() const { return panelGradient_; }
    QColor panelGradientColor() const { return panelGradientColor_; }
    void setPanelGradient(bool on, const QColor& endColor);
    PanelBorder panelBorder() const { return panelBorder_; }
    int panelBorderWidth() const { return panelBorderWidth_; }
    void setPanelBorder(PanelBorder border, int width);

    // The back wall is the plot area behind the series; unfilled it shows only its frame.
    bool backWallVisible() const { return backWallVisible_; }
    void setBackWallVisible(bool visible);
    QColor backWallColor() const { return backWallColor_; }
    void setBackWallColor(const QColor& color);
    bool backWallFilled() const { return backWallFilled_; }
    void setBackWallFilled(bool filled);

    // The 3D view draws the series one behind the other along a diagonal of the given depth
    // (percent of the chart's smaller side, halved), the first series furthest back, over a
    // back wall moved back by the whole depth with shaded side and floor walls.
    bool view3D() const { return view3D_; }
    void setView3D(bool on);
    int depthPercent() const { return depthPercent_; }
    void setDepthPercent(int percent);
    int depthPixels() const;
    QPointF seriesOffset(const TChartSeries* series) const;

    // Paging shows pointsPerPage points at a time, counted on the series with the most points;
    // 0 shows them all. Pages are numbered from 1.
    int pointsPerPage() const { return pointsPerPage_; }
    void setPointsPerPage(int points);
    int page() const { return page_; }
    int pageCount() const;
    void setPage(int page);

    // Whether a double-click returns the axes to the points (it still emits doubleClicked()).
    bool resetZoomOnDoubleClick() const { return resetZoomOnDoubleClick_; }
    void setResetZoomOnDoubleClick(bool on) { resetZoomOnDoubleClick_ = on; }

    // Value labels are drawn only for points in view, and at most this many per chart, so that
    // marks on 90,000 points cost no more than on 500.
    static constexpr int MaxMarksDrawn = 500;
    // How many marks the last drawing of the chart labelled.
    int marksDrawn() const { return marksDrawn_; }

    // Axes follow the points unless the user zoomed or panned; a refresh after new data returns
    // to automatic scaling.
    bool autoScale() const { return autoScale_; }
    void setAutoScale(bool on);

    // Markers are drawn on screen as stamped pixmaps; pictures in vector formats (PDF, SVG,
    // printing) switch to drawn shapes for as long as a VectorMarkers guard lives.
    bool vectorMarkers() const { return vectorMarkers_; }
    void setVectorMarkers(bool on);

    // Schedules one refresh for the next turn of the event loop.
    void scheduleRefresh();
    // Rescales (when automatic), lays out the bars and replots now.
    void refresh();

    // Rebuilds the rows of the layout: title, plot, legend, footer.
    void rebuildLayout();
    // Lists the series shown in the legend, in series order.
    void rebuildLegend();
    // How many legend entries stand side by side before the legend wraps to a new row.
    void setLegendColumns(int columns);

Q_SIGNALS:
    void doubleClicked();
    void seriesListChanged();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void processRectZoom(QRect rect, QMouseEvent* event) override;

private:
    friend class TChartSeries;
    friend class TChartDecoration;
    bool vectorMarkers_ = false;
    void applyPixelRatio();
    // Applies every series' appearance again, for a new pixel ratio or marker mode.
    void restyleSeries();
    static std::size_t index(ChartAxis which) { return which == ChartAxis::Bottom ? 0 : 1; }
    void seriesDataChanged();
    void followDataSources();
    // The ranges the axes take when they follow the points (paging, marker room and fixed ends
    // included); false when no shown series has points.
    bool automaticRanges(QCPRange& x, QCPRange& y) const;
    void rescaleToData();
    void applyFixedEnds();
    void layoutBars();
    void updateLegendTexts();
    void updateDepthMargins();
    void applyPanelBrush();
    void drawWalls(QCPPainter* painter) const;
    void drawMarks(QCPPainter* painter);
    void drawBorder(QCPPainter* painter) const;

    TChartText* title_;
    TChartText* foot_;
    QList<TChartSeries*> series_;
    QCPBarsGroup* barsGroup_;
    // The one axis rect; QCustomPlot finds it only while it sits in the layout.
    QCPAxisRect* plotRect_;
    // Holds the plot and the legend in the order the legend position asks for.
    QCPLayoutGrid* middle_;
    TChartDecoration* walls_;
    TChartDecoration* marks_;
    TChartDecoration* border_;
    bool autoScale_ = true;
    bool refreshPending_ = false;

    LegendPosition legendPosition_ = LegendPosition::Bottom;
    LegendStyle legendStyle_ = LegendStyle::Automatic;
    int legendColumns_ = 2;
    AxisScale axisScales_[2];
    QColor panelColor_ = Qt::white;
    bool panelGradient_ = false;
    QColor panelGradientColor_ = Qt::white;
    PanelBorder panelBorder_ = PanelBorder::None;
    int panelBorderWidth_ = 1;
    bool backWallVisible_ = true;
    QColor backWallColor_ = Qt::white;
    bool backWallFilled_ = false;
    bool view3D_ = false;
    int depthPercent_ = 15;
    int pointsPerPage_ = 0;
    int page_ = 1;
    bool resetZoomOnDoubleClick_ = true;
    int marksDrawn_ = 0;

    // Right-button panning: where it started and the ranges then.
    bool panning_ = false;
    QPoint panStart_;
    QCPRange panStartX_;
    QCPRange panStartY_;
    QPoint pressPos_;
    QPointer<QWindow> watchedWindow_;
};

// Draws the chart's markers as shapes while it lives, for vector output.
class VectorMarkers {
public:
    explicit VectorMarkers(TChart& chart)
        : chart_(chart)
        , previous_(chart.vectorMarkers()) {
        chart_.setVectorMarkers(true);
    }
    ~VectorMarkers() { chart_.setVectorMarkers(previous_); }
    VectorMarkers(const VectorMarkers&) = delete;
    VectorMarkers& operator=(const VectorMarkers&) = delete;

private:
    TChart& chart_;
    bool previous_;
};
