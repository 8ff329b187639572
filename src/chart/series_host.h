#pragma once

#include "chart/chart_types.h"

#include <QColor>
#include <QPointF>

class QCPAxis;
class QCPBarsGroup;
class TChartSeries;

// How markers are drawn at the moment: stamped from a pixmap made for the screen's pixel
// ratio (fast, unantialiased), or as shapes, antialiased or not, for pictures and printing.
struct MarkerRendering {
    bool shapes = false;
    bool antialiased = false;
    double pixelRatio = 1.0;

    friend bool operator==(const MarkerRendering&, const MarkerRendering&) = default;
};

// What a series needs from the chart it is drawn on, and the one way it tells the chart that
// it changed. The chart implements it; the series knows nothing else of the chart.
class SeriesHost {
public:
    virtual void seriesChanged(TChartSeries& series, SeriesChange change) = 0;
    virtual MarkerRendering markerRendering() const = 0;
    // The shift of the series in the 3D view, in pixels; null in 2D.
    virtual QPointF depthOffset(const TChartSeries& series) const = 0;
    virtual QCPAxis* keyAxis() const = 0;
    virtual QCPAxis* valueAxis() const = 0;
    virtual QCPBarsGroup* barsGroup() const = 0;
    // The colour a series colour is drawn in on the chart's panel.
    virtual QColor shownColor(const QColor& color) const = 0;

protected:
    ~SeriesHost() = default;
};
