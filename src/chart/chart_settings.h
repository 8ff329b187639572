#pragma once

#include "chart/chart_types.h"

#include <QColor>
#include <QString>
#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

// What a change of a chart's settings means. Every setting reaches a chart one way, as a whole
// ChartSettings (TChart::setSettings, or TChart::updateSettings with a change to make); the
// chart applies what differs from the settings it had and schedules one refresh.
namespace chart_settings {

// The settings as a chart takes them: no margin below 0, a depth of 0 to 100 %, no negative
// page size, a border at least one pixel wide.
ChartSettings normalised(ChartSettings settings);

// Whether the change alters what the plot has to show, so that the axes return to the points
// (a zoom is dropped): an axis's ends, visibility or scale type, the margins, the 3D view or its
// depth, paging. Titles, grids, labels, the legend, the panel and the walls only repaint.
bool rescales(const ChartSettings& before, const ChartSettings& after);

// An axis span of at most a millionth of a millionth of its values, or none: nearer the limit
// of a double, neighbouring ticks fall on one pixel and print one label over the other. Zoom
// stops before it, and automatic ranges widen such a span as they widen a single point's.
inline bool tooNarrowToRead(const QCPRange& range) {
    return range.size() <= 1e-12 * std::max(std::abs(range.lower), std::abs(range.upper));
}

// Why the scale cannot be applied to the axis (an end that is not a finite number, a minimum
// not below the maximum, ends too close together, an end at or below 0 on a logarithmic axis),
// or empty when it can.
QString axisScaleProblem(const AxisSettings& axis, const AxisScale& scale);

// The palette's colours a panel follows: "paper", white on a light palette and the base colour
// on a dark one, and "face", the button colour (chart_colors::paper and face).
struct PanelColors {
    QColor paper;
    QColor face;
};

// The settings with a panel, gradient or back wall in `from`'s paper or face colour in `to`'s
// instead; every other colour is the user's and stays.
ChartSettings carriedOver(ChartSettings settings, const PanelColors& from, const PanelColors& to);

} // namespace chart_settings
