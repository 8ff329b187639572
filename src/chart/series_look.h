#pragma once

#include "chart/chart_types.h"

#include <QColor>
#include <QString>

#include <algorithm>

// Everything about how a series looks, apart from its points and its data source.
struct SeriesLook {
    QString title;
    QColor color;
    MarkerStyle markerStyle = MarkerStyle::Rectangle;
    // Pixels from the marker's centre to its left, right, top and bottom edge.
    int markerSize = 4;
    bool markersVisible = true;
    // The markers' own pen and fill, used instead of the series colour when set.
    bool ownMarkerColors = false;
    QColor markerPenColor;
    QColor markerFillColor;
    bool barOutline = true;
    // The line of a line series or a curve: dashed, for instance, for an estimate drawn over the
    // true curve.
    Qt::PenStyle lineStyle = Qt::SolidLine;
    bool visible = true;
    bool showInLegend = true;
    // Marks are value labels drawn above the points, joined to them by an arrow of the given
    // length in pixels.
    bool marksVisible = false;
    int marksArrowLength = 8;

    friend bool operator==(const SeriesLook&, const SeriesLook&) = default;
};

// The look as a series takes it: a negative marker size or arrow length counts as 0.
inline SeriesLook normalised(SeriesLook look) {
    look.markerSize = std::max(0, look.markerSize);
    look.marksArrowLength = std::max(0, look.marksArrowLength);
    return look;
}
