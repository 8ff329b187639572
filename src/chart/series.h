#pragma once

#include "chart/chart_types.h"
#include "chart/series_host.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVector>

#include <cstdint>
#include <vector>

#include <qcustomplot.h>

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

    const SeriesHost& host() const { return *host_; }
    SeriesKind kind() const { return kind_; }
    void setKind(SeriesKind kind);

    const SeriesLook& look() const { return look_; }
    // Takes another look at once (the editor's revert and clone).
    void setLook(const SeriesLook& look);

    QString title() const { return look_.title; }
    void setTitle(const QString& title);
    QColor color() const { return look_.color; }
    void setColor(const QColor& color);
    MarkerStyle markerStyle() const { return look_.markerStyle; }
    void setMarkerStyle(MarkerStyle style);
    int markerSize() const { return look_.markerSize; }
    void setMarkerSize(int size);
    bool markersVisible() const { return look_.markersVisible; }
    void setMarkersVisible(bool visible);
    bool hasOwnMarkerColors() const { return look_.ownMarkerColors; }
    QColor markerPenColor() const { return look_.markerPenColor; }
    QColor markerFillColor() const { return look_.markerFillColor; }
    void setOwnMarkerColors(bool own, const QColor& pen = {}, const QColor& fill = {});
    bool barOutline() const { return look_.barOutline; }
    void setBarOutline(bool outline);
    Qt::PenStyle lineStyle() const { return look_.lineStyle; }
    void setLineStyle(Qt::PenStyle style);
    bool isVisible() const { return look_.visible; }
    void setVisible(bool visible);
    bool showInLegend() const { return look_.showInLegend; }
    void setShowInLegend(bool show);
    bool marksVisible() const { return look_.marksVisible; }
    void setMarksVisible(bool visible);
    int marksArrowLength() const { return look_.marksArrowLength; }
    void setMarksArrowLength(int length);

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
    // Applies the look to the drawing object again, e.g. for another marker rendering. The
    // chart calls this; a detached series (taken out of its chart) is never drawn.
    void restyle();
    void setDetached(bool detached);
    bool isDetached() const { return detached_; }
    // Puts the drawing object last in its layer, so that series draw in the chart's order.
    void raiseToTop();

    QCPAbstractPlottable* plottable() const { return plottable_; }

private:
    void createPlottable();
    void lookEdited(SeriesChange change);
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
