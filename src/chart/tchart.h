#pragma once

#include "chart/chart_colors.h"
#include "chart/chart_legend.h"
#include "chart/chart_settings.h"
#include "chart/chart_text.h"
#include "chart/chart_types.h"
#include "chart/pointer_handler.h"
#include "chart/series.h"
#include "chart/series_collection.h"
#include "chart/series_host.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWindow>
#include <qcustomplot.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class ChartDecoration;

// A chart as the commands and the chart editor see it: a title, a plot with its axes, a legend
// and a footer, over a QCustomPlot. The chart lays these out itself at every replot so that
// they always lie inside it without overlapping, whatever the settings, and it never asks the
// window for more room than a small fixed minimum. Changes to points or settings schedule one
// queued refresh (axis rescale and replot) for the next turn of the event loop, so that
// thousands of appends cost one replot.
//
// Every chart answers the mouse alike (see chart_mouse.cpp). A right click that does not pan,
// the menu key and Shift+F10 ask for a context menu; the menu, copying and export are attached
// from outside (ChartMenu). Its colours follow the palette: a white ("paper") or button-face
// panel becomes the palette's base or button colour, and texts, axes, grids and legend take
// colours that read on the panel (chart_colors.h).
class TChart : public QCustomPlot, public SeriesHost {
    Q_OBJECT
public:
    explicit TChart(QWidget* parent = nullptr);
    ~TChart() override;

    TChartText& Title() { return *title_; }
    const TChartText& Title() const { return *title_; }
    TChartText& Foot() { return *foot_; }
    const TChartText& Foot() const { return *foot_; }

    // ---- Series (series_collection.h) ------------------------------------------------------
    const QList<TChartSeries*>& seriesList() const { return series_.list(); }
    TChartSeries* addSeries(SeriesKind kind, const QString& title, const QColor& color);
    // Deletes the series; pointers others hold to it through QPointer become null.
    void removeSeries(TChartSeries* series);
    // Takes the series out of the chart without deleting it: it is no longer drawn, listed or
    // scaled to, but keeps its points and whoever holds it can still write into it. Restoring a
    // state that holds it puts it back, until deleteDetachedSeries deletes every detached series.
    void detachSeries(TChartSeries* series);
    void deleteDetachedSeries();
    const QList<TChartSeries*>& detachedSeries() const { return series_.detached(); }
    void moveSeries(int from, int to);
    // Appends a copy of the series (look and points) titled "Copy of <title>".
    TChartSeries* cloneSeries(TChartSeries* series);
    // Lists exactly these series in this order, detached ones among them taken back, and
    // deletes every other (the editor's Revert, chart_state.h).
    void keepSeries(const QList<TChartSeries*>& wanted);
    int indexOf(const TChartSeries* series) const { return series_.indexOf(series); }

    // ---- Settings (chart_settings.h) -------------------------------------------------------
    const ChartSettings& settings() const { return settings_; }
    // The one way settings change: applies what differs from the present settings and
    // schedules one refresh. A change that alters what the plot shows returns the axes to the
    // points (chart_settings::rescales); a new page size starts at the first page.
    void setSettings(const ChartSettings& settings);
    // Makes a change to a copy of the settings and takes that:
    // chart.updateSettings([](ChartSettings& s) { s.legendVisible = false; }).
    template <typename Change> void updateSettings(Change change) {
        ChartSettings settings = settings_;
        change(settings);
        setSettings(settings);
    }

    // Axes as the editor sees them: the bottom (x) and the left (y) axis.
    QCPAxis* axis(ChartAxis which) const { return which == ChartAxis::Bottom ? xAxis : yAxis; }
    // The palette's paper and face colours the panel followed last.
    const chart_settings::PanelColors& panelColors() const { return panelColors_; }
    // The depth of the 3D view in pixels; 0 in 2D.
    int depthPixels() const;

    // Shades the plot by regions: regionAt(x, y) gives, for a point in axis coordinates, the
    // index of its colour in `colors`, or -1 for none. The shading lies on the back wall, under
    // the grid and the series, and follows zoom and pan.
    struct RegionShading {
        std::function<int(double x, double y)> regionAt;
        QList<QColor> colors;
    };
    void setRegionShading(RegionShading shading);
    // Translucent fills the owner paints under the series itself (a band between two curves,
    // QCPGraph's channel fill), in their chosen colours. Like the shading's colours they are
    // grounds the series' colours keep GraphicContrast against (markColor), and these also
    // where all of them overlap.
    void setUnderlays(const QList<QColor>& fills);

    // ---- Paging ----------------------------------------------------------------------------
    // Shows the settings' pointsPerPage points at a time: the points of all shown series, taken
    // together in x order, make the pages, and each page shows the x range of its points. A
    // point at or below 0 on a logarithmic axis is not drawn and makes no page. While paging is
    // on, the page decides the bottom axis's ends. Pages are numbered from 1.
    int page() const { return page_; }
    int pageCount() const;
    void setPage(int page);

    // ---- Zoom and view ---------------------------------------------------------------------
    // Axes follow the points unless the user zoomed or panned; a refresh after new data returns
    // to automatic scaling.
    bool autoScale() const { return autoScale_; }
    // Whether the user zoomed or panned since the axes last followed the points: what "Reset
    // zoom" undoes. An owner that only keeps the axes where they are (setAutoScale(false))
    // zooms nothing.
    bool zoomed() const { return zoomed_; }
    void setAutoScale(bool on);
    void resetZoom() { setAutoScale(true); }
    // One unit of x as long as one unit of y on the screen, at every size, after every zoom and
    // whatever the axes' ends: of the region the axes are asked to show (by the points, fixed
    // ends, a zoom or a pan), the axis that would be drawn at the larger scale is widened about
    // its middle until both scales are equal, so the whole region stays in view and a circle
    // is drawn as a circle. Resizing widens from that region again, never from the last view,
    // so the view does not creep outwards. Not on logarithmic axes.
    bool equalScale() const { return equalScale_; }
    void setEqualScale(bool on);
    // The handler gets the left presses first (see ChartPointerHandler); null for none. The
    // chart does not own it: whoever installs it removes it before it goes.
    void setPointerHandler(ChartPointerHandler* handler);
    ChartPointerHandler* pointerHandler() const { return pointerHandler_; }

    // Whether a double-click returns the axes to the points (it still emits doubleClicked()).
    bool resetZoomOnDoubleClick() const { return resetZoomOnDoubleClick_; }
    void setResetZoomOnDoubleClick(bool on) { resetZoomOnDoubleClick_ = on; }

    // Value labels are drawn only for points in view, and at most this many per series, so
    // that marks on 90,000 points cost no more than on 500.
    static constexpr int MaxMarksDrawn = 500;
    // How many marks the last drawing labelled on the series, and whether it stopped at the cap.
    int marksDrawn(const TChartSeries* series) const { return marksDrawn_.value(series, 0); }
    bool marksCapped(const TChartSeries* series) const;

    // ---- Colours ---------------------------------------------------------------------------
    // What texts, axes, grids and the legend are drawn with on the current panel.
    const chart_colors::Colors& colors() const { return colors_; }

    // ---- Layout ----------------------------------------------------------------------------
    // Where the parts of the chart were placed by the last layout, in chart coordinates.
    struct Layout {
        QRect title;
        QRect legend; // empty when the legend shows nothing
        QRect plot;   // the plot area (axis rect), without the axes' labels
        QRect footer;
        QList<QRect> tickLabels; // every tick label drawn, both axes
        QList<QRect> axisTitles;
    };
    Layout layoutRects() const;
    ChartLegend& legendElement() const { return *legend_; }

    // ---- Drawing ---------------------------------------------------------------------------
    // Markers are stamped from a pixmap on screen; pictures and printing draw them as shapes,
    // antialiased where asked.
    void setMarkerShapes(bool shapes, bool antialiased);
    // Leaves the panel out (pictures with a transparent background) until switched back.
    void setTransparentPanel(bool transparent);

    // Schedules one refresh for the next turn of the event loop.
    void scheduleRefresh();
    // Follows data sources, rescales (when automatic), lays out and replots now.
    void refresh();

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    // SeriesHost
    void seriesChanged(TChartSeries& series, SeriesChange change) override;
    MarkerRendering markerRendering() const override { return rendering_; }
    QPointF depthOffset(const TChartSeries& series) const override;
    QCPAxis* keyAxis() const override { return xAxis; }
    QCPAxis* valueAxis() const override { return yAxis; }
    QCPBarsGroup* barsGroup() const override { return barsGroup_; }
    QColor shownColor(const QColor& color) const override;

Q_SIGNALS:
    void doubleClicked();
    void seriesListChanged();
    // A right click that did not pan, at its point, or the menu key or Shift+F10, over the
    // middle of the plot: where a context menu goes (ChartMenu).
    void contextMenuRequested(const QPoint& pos);
    // The chart came on the screen (its tab was chosen, its window shown): what it shows may
    // be laid out anew.
    void shown();

protected:
    void updateLayout() override;
    bool event(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void processRectZoom(QRect rect, QMouseEvent* event) override;

private:
    // A series was added, removed, moved or taken out: refresh and tell the listeners.
    void seriesListEdited();
    void applyAxisSettings(ChartAxis which);
    // The panel and the colours that read on it (chart_palette.cpp).
    void applyPanelBrush();
    // A panel, back wall or gradient in the palette's paper or face colour takes the new
    // palette's; then the colours are worked out again.
    void followPalette();
    // Works out the colours for the panel and gives them to axes, legend and series.
    void applyColors();
    // Works out the grounds the marks lie on from the panel, the shading and the underlays;
    // true when they changed, and the series must be styled again.
    bool updateGrounds();

    void applyPixelRatio();
    void updateLegendEntries();
    // Lays out title, legend, footer and plot in the area; the axis rect is laid out by
    // QCustomPlot inside the plot rectangle.
    void placeParts(const QRect& area);
    void fitTicks();

    // Scaling: the ranges the axes take when they follow the points (paging, marker room and
    // fixed ends included); false when no shown series has points.
    bool automaticRanges(QCPRange& x, QCPRange& y) const;
    bool pageRange(QCPRange& range) const;
    // The x of every point that makes the pages: of the shown series, and only where the axes
    // can draw it (above 0 on a logarithmic axis).
    std::vector<double> pagedXs() const;
    void rescaleToData();
    // Widens one axis's range for equal scale; true when a range changed.
    bool applyEqualScale();
    void applyFixedEnds();

    // Painting of what QCustomPlot has no element for.
    void drawWalls(QCPPainter* painter) const;
    void drawShading(QCPPainter* painter) const;
    void drawMarks(QCPPainter* painter);
    void drawBorder(QCPPainter* painter) const;

    // After QCustomPlot zoomed: puts the ranges before it back when the zoom left an axis too
    // narrow to read, and says so.
    bool refuseUnreadableZoom(const QCPRange& beforeX, const QCPRange& beforeY);

    std::unique_ptr<TChartText> title_;
    std::unique_ptr<TChartText> foot_;
    ChartLegend* legend_;
    QCPBarsGroup* barsGroup_;
    QCPAxisRect* plotRect_;
    // QCustomPlot's distance between the plot and the x tick labels; fitTicks adds to it only
    // to clear the y labels in the corner.
    int xTickLabelPadding_;
    ChartDecoration* walls_;
    ChartDecoration* marks_;
    ChartDecoration* border_;
    // Goes after the destructor's body and before QCustomPlot's: its series remove their
    // plottables from a plot that still exists.
    SeriesCollection series_;

    ChartSettings settings_;
    RegionShading shading_;
    // The shading's colours as drawn (fillColor), and the opaque colours the series may lie on
    // besides the panel: each fill over the panel, and all the underlays over each other.
    QList<QColor> shadingShown_;
    QList<QColor> underlays_;
    QList<QColor> grounds_;
    MarkerRendering rendering_;
    bool transparentPanel_ = false;
    bool autoScale_ = true;
    bool refreshPending_ = false;
    bool zoomed_ = false;
    int page_ = 1;
    bool resetZoomOnDoubleClick_ = true;
    QHash<const TChartSeries*, int> marksDrawn_;

    // Right-button panning: where it started and the ranges then; a right click that did not
    // move asks for the context menu.
    bool panning_ = false;
    bool panMoved_ = false;
    QPoint panStart_;
    QCPRange panStartX_;
    QCPRange panStartY_;
    QPoint pressPos_;
    QPointer<QWindow> watchedWindow_;

    // Equal scale: the region asked for, and the ranges last set from it, by which a range set
    // by anything else (zoom, pan, automatic scaling) is told apart as a new region asked for.
    bool equalScale_ = false;
    QCPRange wantedX_;
    QCPRange wantedY_;
    std::optional<std::pair<QCPRange, QCPRange>> equalShown_;

    ChartPointerHandler* pointerHandler_ = nullptr;
    bool pointerHeld_ = false;

    chart_colors::Colors colors_;
    // The settings' white panel is the light palette's paper: followPalette, at construction,
    // turns it into the palette's own.
    chart_settings::PanelColors panelColors_{Qt::white, {}};

    // The accessible name follows the title, so that a screen reader names the chart as the
    // eye reads it, unless its owner gave it another name (anything but the name set here).
    void nameAfterTitle();
    QString nameFromTitle_;
};
