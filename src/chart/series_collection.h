#pragma once

#include "chart/chart_types.h"

#include <QColor>
#include <QList>
#include <QString>

class QObject;
class SeriesHost;
class TChartSeries;

// The series of one chart, in the order they are listed and drawn, and those the editor took out
// of it for a while (detached: no longer drawn, listed or scaled to, but alive, so that whoever
// holds one can still write into it and a revert can put it back). It owns them all and deletes
// them when it goes, while the plot they draw on still exists.
//
// It keeps the series in step with one another before the chart draws: followers copy their
// data sources' points, bars share the room between neighbouring x values. It tells nobody of
// a change: the chart that owns it does.
class SeriesCollection {
public:
    // New series are drawn on the host and are QObject children of `parent`.
    SeriesCollection(SeriesHost& host, QObject* parent);
    ~SeriesCollection();
    SeriesCollection(const SeriesCollection&) = delete;
    SeriesCollection& operator=(const SeriesCollection&) = delete;

    const QList<TChartSeries*>& list() const { return series_; }
    const QList<TChartSeries*>& detached() const { return detached_; }
    int indexOf(const TChartSeries* series) const {
        return static_cast<int>(series_.indexOf(series));
    }

    TChartSeries* add(SeriesKind kind, const QString& title, const QColor& color);
    // Appends a copy of a listed series (look, points and data source) titled "Copy of
    // <title>"; null for a series that is not listed.
    TChartSeries* clone(TChartSeries* series);
    // Deletes a listed or detached series; false for any other.
    bool remove(TChartSeries* series);
    // Takes a listed series out, and from its followers; false for any other.
    bool detach(TChartSeries* series);
    void deleteDetached();
    // False when either index is out of range or they are equal.
    bool move(int from, int to);
    // Lists exactly these series in this order, detached ones among them taken back, and deletes
    // every other series.
    void keepOnly(const QList<TChartSeries*>& wanted);

    // Puts the drawing objects back in the order of the list: plottables draw in the order of
    // their layer.
    void restoreDrawingOrder() const;
    // Gives every listed series its look again (a new panel colour, another marker rendering).
    void restyle() const;
    // Lets followers copy their sources' points; a follower of a follower copies in a later
    // pass, so as many passes as series settle everything (loops are refused when a source is
    // set).
    void followDataSources() const;
    // Bars take 70 % of the smallest gap between neighbouring x values, shared among the bar
    // series standing side by side.
    void layoutBars() const;

private:
    SeriesHost& host_;
    QObject* parent_;
    QList<TChartSeries*> series_;
    QList<TChartSeries*> detached_;
};
