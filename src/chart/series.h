#pragma once

#include "chart/chart_types.h"
#include "chart/series_host.h"
#include "chart/series_look.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVector>

#include <cstdint>
#include <vector>

#include <qcustomplot.h>

// One data series of a chart. The commands use only clear(), add(), addXY() and addXYs();
// everything else is for the chart editor. Points are held in ascending x; a point added with an
// x that is already present goes after the points with that x (a curve keeps them in the order
// added). Changing the kind keeps the points and the object, so whoever holds a pointer to the
// series keeps writing into it.
//
// A series can take the points it shows from another series of the same chart (its data
// source). Its own points are kept aside meanwhile, and whatever the commands write goes into
// them; they are shown again when the source is dropped or deleted.
class TChartSeries : public QObject {
    Q_OBJECT
public:
    TChartSeries(SeriesHost& host, QObject* parent, SeriesKind kind, const QString& title,
                 const QColor& color);
    ~TChartSeries() override;

    void clear();
    // Appends y at x = the number of points held (0, 1, 2, ...).
    void add(double y);
    void addXY(double x, double y);
    // Adds the points (xs[i], ys[i]) as that many addXY calls in index order would, in one
    // step. The two vectors have the same length.
    void addXYs(const std::vector<double>& xs, const std::vector<double>& ys);

    // The points shown: the series' own, or its data source's.
    int count() const;
    double xValue(int index) const;
    double yValue(int index) const;
    // The series' own points, whether shown or kept aside behind a data source.
    int ownCount() const;
    double ownXValue(int index) const;
    double ownYValue(int index) const;

    SeriesKind kind() const { return kind_; }
    void setKind(SeriesKind kind);

    // The look, read whole or by the getters below.
    const SeriesLook& look() const { return look_; }
    // The one way a series' look changes: the commands set their series up with it, the
    // editor's controls, revert and clone go through it. The drawing object takes the whole
    // look at once, and the chart hears of it once. A negative marker size or arrow length is
    // taken as 0.
    void setLook(const SeriesLook& look);
    // Makes a change to a copy of the look and takes that:
    // series->updateLook([](SeriesLook& l) { l.markerSize = 2; l.marksArrowLength = 0; }).
    template <typename Change> void updateLook(Change change) {
        SeriesLook look = look_;
        change(look);
        setLook(look);
    }

    QString title() const { return look_.title; }
    QColor color() const { return look_.color; }
    MarkerStyle markerStyle() const { return look_.markerStyle; }
    int markerSize() const { return look_.markerSize; }
    bool markersVisible() const { return look_.markersVisible; }
    bool hasOwnMarkerColors() const { return look_.ownMarkerColors; }
    QColor markerPenColor() const { return look_.markerPenColor; }
    QColor markerFillColor() const { return look_.markerFillColor; }
    bool barOutline() const { return look_.barOutline; }
    Qt::PenStyle lineStyle() const { return look_.lineStyle; }
    bool isVisible() const { return look_.visible; }
    bool showInLegend() const { return look_.showInLegend; }
    bool marksVisible() const { return look_.marksVisible; }
    int marksArrowLength() const { return look_.marksArrowLength; }

    // Refuses (returns false) a source on another chart, one that would close a loop, and any
    // source for a curve (whose own points keep their order). Null means the own points.
    TChartSeries* dataSource() const { return dataSource_; }
    bool setDataSource(TChartSeries* source);
    // Copies the source's points when they changed since the last copy, or shows the own points
    // again when the source is gone; true when the points shown changed. The chart calls this
    // before it draws.
    bool followSource();

    // Replaces the points by the points another series shows.
    void copyPointsFrom(const TChartSeries& other);
    // Grows by one at every change of the points shown, so that followers know when to copy.
    std::uint64_t dataVersion() const { return dataVersion_; }

    // Draws the series' legend symbol (line, bar or marker) into the rectangle.
    void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const;
    // Gives the drawing object the look again, e.g. for another marker rendering. The chart
    // calls this; a detached series (taken out of its chart) is never drawn.
    void restyle();
    void setDetached(bool detached);
    bool isDetached() const { return detached_; }
    // Puts the drawing object last in its layer, so that series draw in the chart's order.
    void raiseToTop();

    QCPAbstractPlottable* plottable() const { return plottable_; }

private:
    void createPlottable();
    void pointsChanged();
    // Replaces the points shown; `sorted` when the keys are in ascending order already.
    void showPoints(const QVector<double>& keys, const QVector<double>& values, bool sorted);
    // Calls the visitor with the container of the points shown.
    template <typename Visitor> auto visitShown(Visitor visitor);
    template <typename Visitor> auto visitShown(Visitor visitor) const;
    // The container commands write into: the one shown, or the one kept aside.
    template <typename Visitor> auto visitOwn(Visitor visitor);
    template <typename Visitor> auto visitOwn(Visitor visitor) const;

    SeriesHost* host_;
    SeriesKind kind_;
    SeriesLook look_;
    QPointer<TChartSeries> dataSource_;
    bool following_ = false;
    // Versions start at 1: a follower's copied version 0 means "nothing copied yet", also from a
    // new source that was never written.
    std::uint64_t dataVersion_ = 1;
    std::uint64_t copiedVersion_ = 0;
    bool detached_ = false;
    QCPAbstractPlottable* plottable_ = nullptr;
    QCPGraph* graph_ = nullptr; // line and point series
    QCPBars* bars_ = nullptr;   // bar series
    QCPCurve* curve_ = nullptr; // curves
    // The own points while a data source's points are shown.
    QCPGraphDataContainer kept_;
};
