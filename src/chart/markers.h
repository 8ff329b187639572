#pragma once

#include "chart/series_host.h"
#include "chart/series_look.h"

#include <qcustomplot.h>

// The marker a point series draws at each point, made for the way markers are drawn now: a
// pixmap stamped at every point on screen, or the shape itself for pictures and printing.
namespace markers {

QCPScatterStyle::ScatterShape shapeOf(MarkerStyle style);

// The shape with its pen and fill: the series colour with a black outline one pixel wide, or
// the series' own marker pen and fill.
QCPScatterStyle shapeFor(const SeriesLook& look);

// What the series' graph draws with: the shape, or a pixmap of it for the pixel ratio.
QCPScatterStyle styleFor(const SeriesLook& look, const MarkerRendering& rendering);

// Draws the marker pixmap at every point of the graph in view: the stamps are composed into one
// image of the plot, which is drawn at once. On screen this replaces the graph's own scatter
// drawing, which costs a painter call, a clip test and a blend per point (110,000 of them after
// a Generate with equal classes). A stamp is placed as the graph would place it, centred on the
// point's pixel, and at a pixel ratio above 1 by its size in logical pixels.
void stampMarkers(QCPPainter* painter, const QCPGraph& graph, const QPixmap& stamp);

} // namespace markers
