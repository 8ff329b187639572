#include "chart/series.h"

#include "chart/markers.h"
#include "chart/point_order.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {

// A plottable that the 3D view draws shifted along the depth diagonal, and whose legend icon
// the chart's own legend can draw. The clip rectangle moves with the series so that points at
// the edge stay whole.
class IconSource {
public:
    virtual void paintLegendIcon(QCPPainter* painter, const QRectF& rect) const = 0;

protected:
    ~IconSource() = default;
};

template <typename Plottable> class SeriesPlottable : public Plottable, public IconSource {
public:
    SeriesPlottable(const TChartSeries& series, QCPAxis* keyAxis, QCPAxis* valueAxis)
        : Plottable(keyAxis, valueAxis)
        , series_(series) {}

    void paintLegendIcon(QCPPainter* painter, const QRectF& rect) const override {
        if constexpr (std::is_same_v<Plottable, QCPGraph>) {
            // QCustomPlot centres a pixmap marker by its size in device pixels, which puts it
            // off centre at a pixel ratio above 1: line and marker are drawn here instead.
            const QCPScatterStyle& marker = this->scatterStyle();
            if (marker.shape() == QCPScatterStyle::ssPixmap) {
                if (this->lineStyle() != QCPGraph::lsNone) {
                    painter->setPen(this->pen());
                    painter->drawLine(
                        QLineF(rect.left(), rect.center().y(), rect.right(), rect.center().y()));
                }
                const QPixmap& stamp = marker.pixmap();
                const QSizeF size = QSizeF(stamp.size()) / stamp.devicePixelRatio();
                painter->drawPixmap(QPointF(std::round(rect.center().x() - size.width() / 2),
                                            std::round(rect.center().y() - size.height() / 2)),
                                    stamp);
                return;
            }
        }
        this->drawLegendIcon(painter, rect);
    }

protected:
    void draw(QCPPainter* painter) override {
        const QPointF offset = series_.host().depthOffset(series_);
        if (!offset.isNull()) {
            painter->save();
            painter->translate(offset);
        }
        drawShifted(painter);
        if (!offset.isNull()) {
            painter->restore();
        }
    }

    void drawShifted(QCPPainter* painter) {
        if constexpr (std::is_same_v<Plottable, QCPBars>) {
            if (drawBarColumns(painter)) {
                return;
            }
        }
        if constexpr (std::is_same_v<Plottable, QCPGraph>) {
            // Markers alone, stamped from a pixmap on screen: all at once (see stampMarkers).
            if (this->lineStyle() == QCPGraph::lsNone &&
                this->scatterStyle().shape() == QCPScatterStyle::ssPixmap &&
                !painter->modes().testFlag(QCPPainter::pmVectorized)) {
                markers::stampMarkers(painter, *this, this->scatterStyle().pixmap());
                return;
            }
        }
        Plottable::draw(painter);
    }

    QRect clipRect() const override {
        const QPointF offset = series_.host().depthOffset(series_);
        return Plottable::clipRect().translated(offset.toPoint());
    }

private:
    // Bars in view by the thousand, more than twice the plot's columns of pixels (the 90,601
    // boundary marks made a bar series, a histogram of 100,000 bins): each is narrower than half
    // a pixel, and drawn one by one they cost some 600 ms a replot. They are drawn a column of
    // pixels at a time instead, the bars standing in one column as the one rectangle they cover
    // together. Fewer bars are drawn by QCustomPlot, bar by bar.
    bool drawBarColumns(QCPPainter* painter) {
        QCPBarsDataContainer::const_iterator begin;
        QCPBarsDataContainer::const_iterator end;
        this->getVisibleDataBounds(begin, end);
        const QCPAxis* keys = this->keyAxis();
        if (keys == nullptr || end - begin <= 2 * std::max(1, keys->axisRect()->width())) {
            return false;
        }
        painter->setBrush(this->brush());
        painter->setPen(this->pen());
        this->applyDefaultAntialiasingHint(painter);
        const bool across = keys->orientation() == Qt::Horizontal;
        // The column whole: sub-pixel edges would be drawn as faint blends of bar and panel.
        const auto drawColumn = [painter, across](QRectF covered, double column) {
            if (across) {
                covered.setLeft(column);
                covered.setRight(column + 1);
            } else {
                covered.setTop(column);
                covered.setBottom(column + 1);
            }
            painter->drawRect(covered);
        };
        QRectF covered = this->getBarRect(begin->key, begin->value);
        double column = std::floor(across ? covered.center().x() : covered.center().y());
        for (auto it = begin + 1; it != end; ++it) {
            const QRectF bar = this->getBarRect(it->key, it->value);
            const double at = std::floor(across ? bar.center().x() : bar.center().y());
            if (at == column) {
                covered = covered.united(bar);
                continue;
            }
            drawColumn(covered, column);
            covered = bar;
            column = at;
        }
        drawColumn(covered, column);
        return true;
    }

    const TChartSeries& series_;
};

template <typename Container>
void pointsOf(const Container& data, QVector<double>& keys, QVector<double>& values) {
    keys.resize(data.size());
    values.resize(data.size());
    qsizetype i = 0;
    for (auto it = data.constBegin(); it != data.constEnd(); ++it, ++i) {
        keys[i] = it->key;
        values[i] = it->value;
    }
}

} // namespace

TChartSeries::TChartSeries(SeriesHost& host, QObject* parent, SeriesKind kind, const QString& title,
                           const QColor& color)
    : QObject(parent)
    , host_(&host)
    , kind_(kind) {
    look_.title = title;
    look_.color = color;
    look_.markersVisible = kind == SeriesKind::Bar || kind == SeriesKind::Point;
    createPlottable();
}

TChartSeries::~TChartSeries() {
    if (plottable_ != nullptr) {
        plottable_->parentPlot()->removePlottable(plottable_);
    }
}

void TChartSeries::createPlottable() {
    graph_ = nullptr;
    bars_ = nullptr;
    curve_ = nullptr;
    switch (kind_) {
    case SeriesKind::Bar:
        plottable_ = bars_ =
            new SeriesPlottable<QCPBars>(*this, host_->keyAxis(), host_->valueAxis());
        break;
    case SeriesKind::Curve:
        plottable_ = curve_ =
            new SeriesPlottable<QCPCurve>(*this, host_->keyAxis(), host_->valueAxis());
        break;
    case SeriesKind::Line:
    case SeriesKind::Point:
        plottable_ = graph_ =
            new SeriesPlottable<QCPGraph>(*this, host_->keyAxis(), host_->valueAxis());
        break;
    }
    restyle();
}

void TChartSeries::restyle() {
    plottable_->setName(look_.title);
    plottable_->setVisible(look_.visible && !detached_);
    // The colours as the chart draws them on its panel (the look keeps the chosen ones).
    SeriesLook shown = look_;
    shown.color = host_->shownColor(look_.color);
    if (look_.ownMarkerColors) {
        shown.markerPenColor = host_->shownColor(look_.markerPenColor);
        shown.markerFillColor = host_->shownColor(look_.markerFillColor);
    }
    // Pens one pixel wide rather than cosmetic: they grow with the pixel ratio of the screen
    // and with the scale of a picture, as everything else on the chart does.
    const QPen outline(Qt::black, 1);
    if (bars_ != nullptr) {
        bars_->setBrush(shown.color);
        bars_->setPen(look_.barOutline ? outline : QPen(Qt::NoPen));
        bars_->setBarsGroup(host_->barsGroup());
        return;
    }
    const MarkerRendering rendering = host_->markerRendering();
    if (curve_ != nullptr) {
        curve_->setPen(QPen(shown.color, 1, look_.lineStyle));
        curve_->setAntialiasedScatters(rendering.antialiased);
        curve_->setScatterStyle(markers::styleFor(shown, rendering));
        return;
    }
    graph_->setLineStyle(kind_ == SeriesKind::Line ? QCPGraph::lsLine : QCPGraph::lsNone);
    graph_->setPen(QPen(shown.color, 1, look_.lineStyle));
    // Markers drawn one call each: antialiasing them on screen would make tens of thousands of
    // boundary marks slow; pictures draw them smooth.
    graph_->setAntialiasedScatters(rendering.antialiased);
    graph_->setScatterStyle(markers::styleFor(shown, rendering));
}

void TChartSeries::drawLegendIcon(QCPPainter* painter, const QRectF& rect) const {
    if (const auto* source = dynamic_cast<const IconSource*>(plottable_)) {
        source->paintLegendIcon(painter, rect);
    }
}

void TChartSeries::setDetached(bool detached) {
    detached_ = detached;
    restyle();
}

void TChartSeries::raiseToTop() {
    plottable_->setLayer(plottable_->layer());
}

template <typename Visitor> auto TChartSeries::visitShown(Visitor visitor) {
    if (graph_ != nullptr) {
        return visitor(*graph_->data());
    }
    if (bars_ != nullptr) {
        return visitor(*bars_->data());
    }
    return visitor(*curve_->data());
}

template <typename Visitor> auto TChartSeries::visitShown(Visitor visitor) const {
    if (graph_ != nullptr) {
        return visitor(std::as_const(*graph_->data()));
    }
    if (bars_ != nullptr) {
        return visitor(std::as_const(*bars_->data()));
    }
    return visitor(std::as_const(*curve_->data()));
}

template <typename Visitor> auto TChartSeries::visitOwn(Visitor visitor) {
    if (following_) {
        return visitor(kept_);
    }
    return visitShown(visitor);
}

template <typename Visitor> auto TChartSeries::visitOwn(Visitor visitor) const {
    if (following_) {
        return visitor(kept_);
    }
    return visitShown(visitor);
}

void TChartSeries::setKind(SeriesKind kind) {
    if (kind == kind_) {
        return;
    }
    if (kind == SeriesKind::Point) {
        look_.markersVisible = true;
    }
    if (kind == SeriesKind::Curve) {
        // A curve follows no source. Dropped while the old plottable still shows the points,
        // so that the own points come back into it and are the ones the curve takes.
        setDataSource(nullptr);
    }
    QVector<double> keys;
    QVector<double> values;
    visitShown([&](const auto& data) { pointsOf(data, keys, values); });
    const bool sorted = kind_ != SeriesKind::Curve;
    plottable_->parentPlot()->removePlottable(plottable_);
    plottable_ = nullptr;
    kind_ = kind;
    createPlottable();
    showPoints(keys, values, sorted);
    lookEdited(SeriesChange::Plottable);
}

namespace {

// A curve keeps its points in the order added; the other kinds keep them in x order.
void appendPoint(QCPCurveDataContainer& data, double x, double y) {
    data.add(QCPCurveData(data.size(), x, y));
}

template <typename Data> void appendPoint(QCPDataContainer<Data>& data, double x, double y) {
    point_order::insertAfterEqual(data, x, y);
}

void appendPoints(QCPCurveDataContainer& data, const std::vector<double>& xs,
                  const std::vector<double>& ys) {
    QVector<QCPCurveData> points;
    points.reserve(static_cast<qsizetype>(xs.size()));
    for (std::size_t i = 0; i < xs.size(); ++i) {
        points.append(QCPCurveData(data.size() + static_cast<double>(i), xs[i], ys[i]));
    }
    data.add(points, true);
}

template <typename Data>
void appendPoints(QCPDataContainer<Data>& data, const std::vector<double>& xs,
                  const std::vector<double>& ys) {
    point_order::mergeInXOrder(data, xs, ys);
}

} // namespace

void TChartSeries::pointsChanged() {
    if (following_) {
        return; // the points shown are the source's
    }
    ++dataVersion_;
    host_->seriesChanged(*this, SeriesChange::Points);
}

void TChartSeries::clear() {
    visitOwn([](auto& data) { data.clear(); });
    pointsChanged();
}

void TChartSeries::add(double y) {
    addXY(ownCount(), y);
}

void TChartSeries::addXY(double x, double y) {
    visitOwn([x, y](auto& data) { appendPoint(data, x, y); });
    pointsChanged();
}

void TChartSeries::addXYs(const std::vector<double>& xs, const std::vector<double>& ys) {
    Q_ASSERT(xs.size() == ys.size());
    if (xs.empty()) {
        return;
    }
    visitOwn([&xs, &ys](auto& data) { appendPoints(data, xs, ys); });
    pointsChanged();
}

int TChartSeries::count() const {
    return visitShown([](const auto& data) { return data.size(); });
}

double TChartSeries::xValue(int index) const {
    return visitShown([index](const auto& data) { return data.at(index)->key; });
}

double TChartSeries::yValue(int index) const {
    return visitShown([index](const auto& data) { return data.at(index)->value; });
}

int TChartSeries::ownCount() const {
    return visitOwn([](const auto& data) { return data.size(); });
}

double TChartSeries::ownXValue(int index) const {
    return visitOwn([index](const auto& data) { return data.at(index)->key; });
}

double TChartSeries::ownYValue(int index) const {
    return visitOwn([index](const auto& data) { return data.at(index)->value; });
}

void TChartSeries::showPoints(const QVector<double>& keys, const QVector<double>& values,
                              bool sorted) {
    if (curve_ != nullptr) {
        curve_->data()->clear();
        curve_->addData(keys, values);
        return;
    }
    if (sorted) {
        if (graph_ != nullptr) {
            graph_->data()->clear();
            graph_->addData(keys, values, true);
        } else {
            bars_->data()->clear();
            bars_->addData(keys, values, true);
        }
        return;
    }
    // A curve's points: QCPDataContainer::add would sort them unstably and mix the points of one
    // x; they go in stably, in the curve's order, as adding them one by one would.
    const std::vector<double> xs(keys.begin(), keys.end());
    const std::vector<double> ys(values.begin(), values.end());
    if (graph_ != nullptr) {
        graph_->data()->clear();
        point_order::mergeInXOrder(*graph_->data(), xs, ys);
    } else {
        bars_->data()->clear();
        point_order::mergeInXOrder(*bars_->data(), xs, ys);
    }
}

void TChartSeries::copyPointsFrom(const TChartSeries& other) {
    if (&other == this) {
        return;
    }
    QVector<double> keys;
    QVector<double> values;
    other.visitShown([&](const auto& data) { pointsOf(data, keys, values); });
    showPoints(keys, values, other.kind_ != SeriesKind::Curve);
    ++dataVersion_;
    host_->seriesChanged(*this, SeriesChange::Points);
}

bool TChartSeries::setDataSource(TChartSeries* source) {
    if (source != nullptr) {
        if (source->host_ != host_ || kind_ == SeriesKind::Curve) {
            return false;
        }
        for (const TChartSeries* s = source; s != nullptr; s = s->dataSource_) {
            if (s == this) {
                return false;
            }
        }
    }
    dataSource_ = source;
    copiedVersion_ = 0;
    followSource();
    host_->seriesChanged(*this, SeriesChange::Points);
    return true;
}

bool TChartSeries::followSource() {
    if (dataSource_ == nullptr) {
        if (!following_) {
            return false;
        }
        // The source was dropped or deleted: show the own points again.
        QVector<double> keys;
        QVector<double> values;
        pointsOf(kept_, keys, values);
        kept_.clear();
        following_ = false;
        showPoints(keys, values, true);
        ++dataVersion_;
        host_->seriesChanged(*this, SeriesChange::Points);
        return true;
    }
    if (following_ && dataSource_->dataVersion_ == copiedVersion_) {
        return false;
    }
    if (!following_) {
        // Keep the own points aside while the source's are shown.
        QVector<QCPGraphData> own;
        visitOwn([&own](const auto& data) {
            own.reserve(data.size());
            for (auto it = data.constBegin(); it != data.constEnd(); ++it) {
                own.append(QCPGraphData(it->key, it->value));
            }
        });
        kept_.set(own, true);
        following_ = true;
    }
    copyPointsFrom(*dataSource_);
    copiedVersion_ = dataSource_->dataVersion_;
    return true;
}

void TChartSeries::lookEdited(SeriesChange change) {
    restyle();
    host_->seriesChanged(*this, change);
}

void TChartSeries::setLook(const SeriesLook& look) {
    const bool legendChanged = look.title != look_.title || look.showInLegend != look_.showInLegend;
    look_ = look;
    lookEdited(legendChanged ? SeriesChange::LegendText : SeriesChange::Look);
}

void TChartSeries::setTitle(const QString& title) {
    look_.title = title;
    lookEdited(SeriesChange::LegendText);
}

void TChartSeries::setColor(const QColor& color) {
    look_.color = color;
    lookEdited(SeriesChange::Look);
}

void TChartSeries::setMarkerStyle(MarkerStyle style) {
    look_.markerStyle = style;
    lookEdited(SeriesChange::Look);
}

void TChartSeries::setMarkerSize(int size) {
    look_.markerSize = std::max(0, size);
    lookEdited(SeriesChange::Look);
}

void TChartSeries::setMarkersVisible(bool visible) {
    look_.markersVisible = visible;
    lookEdited(SeriesChange::Look);
}

void TChartSeries::setOwnMarkerColors(bool own, const QColor& pen, const QColor& fill) {
    look_.ownMarkerColors = own;
    look_.markerPenColor = pen;
    look_.markerFillColor = fill;
    lookEdited(SeriesChange::Look);
}

void TChartSeries::setBarOutline(bool outline) {
    look_.barOutline = outline;
    lookEdited(SeriesChange::Look);
}

void TChartSeries::setLineStyle(Qt::PenStyle style) {
    look_.lineStyle = style;
    lookEdited(SeriesChange::Look);
}

void TChartSeries::setVisible(bool visible) {
    look_.visible = visible;
    lookEdited(SeriesChange::Look);
}

void TChartSeries::setShowInLegend(bool show) {
    look_.showInLegend = show;
    lookEdited(SeriesChange::LegendText);
}

void TChartSeries::setMarksVisible(bool visible) {
    look_.marksVisible = visible;
    lookEdited(SeriesChange::Look);
}

void TChartSeries::setMarksArrowLength(int length) {
    look_.marksArrowLength = std::max(0, length);
    lookEdited(SeriesChange::Look);
}
