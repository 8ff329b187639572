#pragma once

#include "theory/contour.h"

#include <QColor>
#include <QString>

#include <vector>

// A curve drawn over the model chart, such as a boundary estimated from samples: dashed, in its
// own colour, with one legend entry for all its pieces. The Learning tab makes them, the model
// chart of the two-class tab draws them.
struct ModelChartOverlay {
    QString title;
    QColor color;
    std::vector<theory::Polyline> pieces;
};
