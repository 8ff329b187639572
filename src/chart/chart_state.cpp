/*
 * Takes a snapshot of a chart and puts it back. The snapshot holds settings by value but series by
 * guarded pointer, so a series deleted in between reads as null and is passed over.
 */
#include "chart/chart_state.h"

#include "chart/tchart.h"

namespace chart_state {

State capture(const TChart& chart) {
    State state{chart.settings(),          chart.Title().settings(), chart.Foot().settings(), {},
                chart.panelColors().paper, chart.panelColors().face};
    for (TChartSeries* series : chart.seriesList()) {
        state.series.append({series, series->kind(), series->look(), series->dataSource()});
    }
    return state;
}

void restore(TChart& chart, const State& state) {
    QList<TChartSeries*> wanted;
    for (const SeriesState& s : state.series) {
        if (s.series != nullptr) {
            wanted.append(s.series);
        }
    }
    // The set of series is settled first, so the kinds, looks and sources below are given to
    // series the chart holds again.
    chart.keepSeries(wanted);
    for (const SeriesState& s : state.series) {
        if (s.series != nullptr) {
            s.series->setKind(s.kind);
            s.series->setLook(s.look);
        }
    }
    // Sources once every series has its kind back: a curve refuses one, and the follower may
    // have been a curve a moment ago.
    for (const SeriesState& s : state.series) {
        if (s.series != nullptr) {
            s.series->setDataSource(s.dataSource);
        }
    }
    chart.Title().setSettings(state.title);
    chart.Foot().setSettings(state.foot);
    chart.setPage(1);
    // If the palette has changed since the capture, a panel stored in the old paper colour is set
    // in today's paper.
    chart.setSettings(chart_settings::carriedOver(state.settings, {state.paper, state.face},
                                                  chart.panelColors()));
    chart.resetZoom();
}

} // namespace chart_state
