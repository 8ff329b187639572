#pragma once

#include "theory/contour.h"

#include <QColor>
#include <QString>

#include <functional>
#include <vector>

// A curve drawn over the model chart, such as a boundary estimated from samples: dashed, in its
// own colour, with one legend entry for all its pieces. The Learning and Decisions tabs make
// them, the model chart of the two-class tab draws them.
struct ModelChartOverlay {
    QString title;
    QColor color;
    // Traces the pieces in the part of the plane the chart shows; the chart calls it again
    // after every zoom, pan or resize that shows more.
    std::function<std::vector<theory::Polyline>(const theory::ChartBox& box)> trace;
    // A region shaded in `fill` instead of the decision regions wherever it holds (the points a
    // rule declines to decide), none when empty. Asked for every cell of the plot at every
    // paint, so it must be quick.
    std::function<bool(double x, double y)> region = {};
    QColor fill = {};
};
