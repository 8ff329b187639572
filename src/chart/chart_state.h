#pragma once

#include "chart/chart_text.h"
#include "chart/chart_types.h"
#include "chart/series_look.h"

#include <QColor>
#include <QList>
#include <QPointer>

class TChart;
class TChartSeries;

// What the chart editor returns to on Revert: everything it can change, with the series in
// their order. Points are not part of it: the editor never changes the points a series holds,
// only which points it shows.
namespace chart_state {

struct SeriesState {
    QPointer<TChartSeries> series;
    SeriesKind kind = SeriesKind::Point;
    SeriesLook look;
    QPointer<TChartSeries> dataSource;
};

struct State {
    ChartSettings settings;
    TextSettings title;
    TextSettings foot;
    QList<SeriesState> series;
    // The palette's paper and face colours then: a panel in one of them comes back in today's,
    // should the palette have changed since.
    QColor paper;
    QColor face;
};

State capture(const TChart& chart);

// Returns the chart to the state: series of the state that were detached come back, series
// that are not in it are deleted, the first page is shown and the axes follow the points again.
void restore(TChart& chart, const State& state);

} // namespace chart_state
