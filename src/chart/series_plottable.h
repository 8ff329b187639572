#pragma once

#include "chart/chart_types.h"
#include "chart/series_host.h"
#include "chart/series_look.h"

#include <qcustomplot.h>

class TChartSeries;

// What draws a series on its chart: QCustomPlot's graph (line and point series), bars or curve,
// with what the chart adds to them. The 3D view draws them shifted along the depth diagonal,
// bars by the thousand are drawn a column of pixels at a time, markers on screen are stamped
// from a pixmap, and the chart's own legend draws their symbols. The series keeps the points
// in the drawing object and gives it its look; this is only how it draws.
namespace series_plottable {

// A new drawing object for a series of this kind on the host's axes. It asks the host for the
// series' shift in the 3D view at every drawing.
QCPAbstractPlottable* create(SeriesKind kind, const SeriesHost& host, const TChartSeries& series);

// Gives the drawing object the look: the colours as the host draws them on its panel, pens one
// pixel wide, the markers as the host renders them now, and hidden unless `shown`.
void style(QCPAbstractPlottable& plottable, SeriesKind kind, const SeriesLook& look,
           const SeriesHost& host, bool shown);

// Draws the series' legend symbol (line, bar or marker) into the rectangle.
void drawLegendIcon(const QCPAbstractPlottable& plottable, QCPPainter* painter, const QRectF& rect);

} // namespace series_plottable
