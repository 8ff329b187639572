#pragma once

#include <QColor>
#include <QObject>
#include <QPen>
#include <QPointer>
#include <QString>
#include <QVector>

#include <cstdint>

#include <vector>

class QCPAbstractPlottable;
class QCPScatterStyle;
class QCPGraph;
class QCPBars;
class TChart;

enum class SeriesKind { Line, Bar, Point };

enum class MarkerStyle { Rectangle, Circle, Diamond, Cross, DiagCross, Triangle, Star, None };

// One data series of a TChart. The commands use only clear(), add() and addXY(); everything else
// is for the chart editor. Points are held in ascending x; a point added with an x that is
// already present goes after the points with that x. Changing the kind keeps the points and the
// object, so whoever holds a pointer to the series keeps writing into it.
class TChartSeries : public QObject {
    Q_OBJECT
public:
    TChartSeries(TChart* chart, SeriesKind kind, const QString& title, const QColor& color);
    ~TChartSeries() override;

    void clear();
    // Appends y at x = the number of points held (0, 1, 2, ...).
    void add(double y);
    void addXY(double x, double y);
    // Adds the points (xs[i], ys[i]) as that many addXY calls in index order would, in one
    // step: ascending x, a point after those already held with the same x and after earlier
    // points of the batch with the same x. The two vectors have the same length.
    void addXYs(const std::vector<double>& xs, const std::vector<double>& ys);
    int count() const;
    double xValue(int index) const;
    double yValue(int index) const;

    TChart* chart() const { return chart_; }
    SeriesKind kind() const { return kind_; }
    void setKind(SeriesKind kind);

    QString title() const { return title_; }
    void setTitle(const QString& title);
    QColor color() const { return color_; }
    void setColor(const QColor& color);

    MarkerStyle markerStyle() const { return markerStyle_; }
    void setMarkerStyle(MarkerStyle style);
    // Pixels from the marker's centre to its left, right, top and bottom edge.
    int markerSize() const { return markerSize_; }
    void setMarkerSize(int size);
    bool markersVisible() const { return markersVisible_; }
    void setMarkersVisible(bool visible);
    // A series can draw its markers with its own pen and fill instead of its colour.
    bool hasOwnMarkerColors() const { return ownMarkerColors_; }
    QColor markerPenColor() const { return markerPenColor_; }
    QColor markerFillColor() const { return markerFillColor_; }
    void setOwnMarkerColors(bool own, const QColor& pen = {}, const QColor& fill = {});

    bool barOutline() const { return barOutline_; }
    void setBarOutline(bool outline);

    bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    bool showInLegend() const { return showInLegend_; }
    void setShowInLegend(bool show);

    // Marks are value labels drawn above the points, joined to them by an arrow of the given
    // length in pixels.
    bool marksVisible() const { return marksVisible_; }
    void setMarksVisible(bool visible);
    int marksArrowLength() const { return marksArrowLength_; }
    void setMarksArrowLength(int length);

    // A series can take its points from another series of the same chart instead of holding
    // its own; it then follows that series at every refresh of the chart. Refuses (returns
    // false) a source on another chart or one that would close a loop. Null means own points.
    TChartSeries* dataSource() const { return dataSource_; }
    bool setDataSource(TChartSeries* source);

    // Everything but the points and the data source: kind-independent look, marks, legend.
    void copyAppearanceFrom(const TChartSeries& other);
    // Replaces the points by those of another series.
    void copyPointsFrom(const TChartSeries& other);
    // Grows by one at every change of the points, so that followers know when to copy again.
    std::uint64_t dataVersion() const { return dataVersion_; }

    QCPAbstractPlottable* plottable() const { return plottable_; }

Q_SIGNALS:
    // Points were added or removed.
    void dataChanged();
    // Title, colour, marker, visibility or kind changed.
    void appearanceChanged();

private:
    friend class TChart;
    void createPlottable();
    // Replaces the plottable by a new one of the given kind holding the same points; also used
    // to restore the drawing order after the series were reordered.
    void rebuildPlottable(SeriesKind kind);
    void applyAppearance();
    static QCPScatterStyle rasterMarker(const QCPScatterStyle& shape, int markerSize,
                                        double pixelRatio);
    // A setter changed how the series looks: restyle, tell the editor, repaint later.
    void appearanceEdited();
    void touchData();
    void setPoints(const QVector<double>& keys, const QVector<double>& values);
    // Copies the source's points when they changed since the last copy; true when it copied.
    bool followSource();

    TChart* chart_;
    SeriesKind kind_;
    QString title_;
    QColor color_;
    MarkerStyle markerStyle_ = MarkerStyle::Rectangle;
    int markerSize_ = 4;
    bool markersVisible_ = true;
    bool ownMarkerColors_ = false;
    QColor markerPenColor_;
    QColor markerFillColor_;
    bool barOutline_ = true;
    bool visible_ = true;
    bool showInLegend_ = true;
    bool marksVisible_ = false;
    int marksArrowLength_ = 8;
    QPointer<TChartSeries> dataSource_;
    std::uint64_t dataVersion_ = 0;
    std::uint64_t copiedVersion_ = 0;
    QCPAbstractPlottable* plottable_ = nullptr;
    QCPGraph* graph_ = nullptr; // line and point series
    QCPBars* bars_ = nullptr;   // bar series
};
