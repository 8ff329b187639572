#pragma once

#include "chart/series.h"
#include "chart/series_host.h"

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

} // namespace markers
