#include "chart/series.h"

#include "chart/tchart.h"

#include <qcustomplot.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

QCPScatterStyle::ScatterShape scatterShape(MarkerStyle style) {
    switch (style) {
    case MarkerStyle::Rectangle:
        return QCPScatterStyle::ssSquare;
    case MarkerStyle::Circle:
        return QCPScatterStyle::ssCircle;
    case MarkerStyle::Diamond:
        return QCPScatterStyle::ssDiamond;
    case MarkerStyle::Cross:
        return QCPScatterStyle::ssPlus;
    case MarkerStyle::DiagCross:
        return QCPScatterStyle::ssCross;
    case MarkerStyle::Triangle:
        return QCPScatterStyle::ssTriangle;
    case MarkerStyle::Star:
        return QCPScatterStyle::ssStar;
    case MarkerStyle::None:
        break;
    }
    return QCPScatterStyle::ssNone;
}

// Merges the batch into the container's points: the batch sorted stably by x, then merged
// stably behind the points already held, which is where one-by-one inserts after equal keys
// would put them. QCPDataContainer::add sorts unstably and may put equal keys in front, so
// the container is rebuilt with set(..., alreadySorted) instead.
template <class Data, class Container>
void mergeInXOrder(Container& container, const std::vector<double>& xs,
                   const std::vector<double>& ys) {
    const auto byKey = [](const Data& a, const Data& b) {
        return a.key < b.key;
    };
    QVector<Data> merged;
    merged.reserve(container.size() + static_cast<qsizetype>(xs.size()));
    for (auto it = container.constBegin(); it != container.constEnd(); ++it) {
        merged.append(*it);
    }
    const qsizetype held = merged.size();
    for (std::size_t i = 0; i < xs.size(); ++i) {
        merged.append(Data(xs[i], ys[i]));
    }
    const auto middle = merged.begin() + held;
    if (!std::is_sorted(middle, merged.end(), byKey)) {
        std::stable_sort(middle, merged.end(), byKey);
    }
    if (held > 0 && byKey(*middle, *(middle - 1))) {
        std::inplace_merge(merged.begin(), middle, merged.end(), byKey);
    }
    container.set(merged, true);
}

// In the 3D view every series is drawn shifted along the depth diagonal; the chart says by how
// much. The clip rectangle moves with the series so that points at the edge stay whole.
template <typename Plottable> class DepthPlottable : public Plottable {
public:
    DepthPlottable(const TChartSeries* series, QCPAxis* keyAxis, QCPAxis* valueAxis)
        : Plottable(keyAxis, valueAxis)
        , series_(series) {}

protected:
    void draw(QCPPainter* painter) override {
        const QPointF offset = series_->chart()->seriesOffset(series_);
        if (offset.isNull()) {
            Plottable::draw(painter);
            return;
        }
        painter->save();
        painter->translate(offset);
        Plottable::draw(painter);
        painter->restore();
    }

    QRect clipRect() const override {
        const QPointF offset = series_->chart()->seriesOffset(series_);
        return Plottable::clipRect().translated(offset.toPoint());
    }

private:
    const TChartSeries* series_;
};

} // namespace

TChartSeries::TChartSeries(TChart* chart, SeriesKind kind, const QString& title,
                           const QColor& color)
    : QObject(chart)
    , chart_(chart)
    , kind_(kind)
    , title_(title)
    , color_(color) {
    markersVisible_ = kind != SeriesKind::Line;
    createPlottable();
}

TChartSeries::~TChartSeries() {
    if (plottable_ != nullptr) {
        chart_->removePlottable(plottable_);
    }
}

void TChartSeries::createPlottable() {
    if (kind_ == SeriesKind::Bar) {
        bars_ = new DepthPlottable<QCPBars>(this, chart_->xAxis, chart_->yAxis);
        graph_ = nullptr;
        plottable_ = bars_;
    } else {
        graph_ = new DepthPlottable<QCPGraph>(this, chart_->xAxis, chart_->yAxis);
        bars_ = nullptr;
        plottable_ = graph_;
        // Scatter markers are painted one call each: antialiasing them would make tens of
        // thousands of boundary marks slow.
        graph_->setAntialiasedScatters(false);
    }
    applyAppearance();
}

void TChartSeries::setKind(SeriesKind kind) {
    if (kind == kind_) {
        return;
    }
    if (kind_ == SeriesKind::Line && kind == SeriesKind::Point) {
        markersVisible_ = true;
    }
    rebuildPlottable(kind);
    Q_EMIT appearanceChanged();
}

namespace {

void pointsOf(const TChartSeries& series, QVector<double>& keys, QVector<double>& values) {
    const int n = series.count();
    keys.resize(n);
    values.resize(n);
    for (int i = 0; i < n; ++i) {
        keys[i] = series.xValue(i);
        values[i] = series.yValue(i);
    }
}

} // namespace

void TChartSeries::rebuildPlottable(SeriesKind kind) {
    QVector<double> keys;
    QVector<double> values;
    pointsOf(*this, keys, values);
    chart_->removePlottable(plottable_);
    plottable_ = nullptr;
    kind_ = kind;
    createPlottable();
    setPoints(keys, values);
    chart_->rebuildLegend();
}

void TChartSeries::setPoints(const QVector<double>& keys, const QVector<double>& values) {
    // The keys come from a series, so they are already in ascending order and points with
    // equal x keep their order.
    if (graph_ != nullptr) {
        graph_->data()->clear();
        graph_->addData(keys, values, true);
    } else {
        bars_->data()->clear();
        bars_->addData(keys, values, true);
    }
    touchData();
}

void TChartSeries::copyPointsFrom(const TChartSeries& other) {
    if (&other == this) {
        return;
    }
    QVector<double> keys;
    QVector<double> values;
    pointsOf(other, keys, values);
    setPoints(keys, values);
}

bool TChartSeries::setDataSource(TChartSeries* source) {
    if (source != nullptr) {
        if (source->chart_ != chart_) {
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
    if (source != nullptr) {
        followSource();
    }
    Q_EMIT appearanceChanged();
    chart_->scheduleRefresh();
    return true;
}

bool TChartSeries::followSource() {
    if (dataSource_ == nullptr || dataSource_->dataVersion_ == copiedVersion_) {
        return false;
    }
    copyPointsFrom(*dataSource_);
    copiedVersion_ = dataSource_->dataVersion_;
    return true;
}

void TChartSeries::copyAppearanceFrom(const TChartSeries& other) {
    color_ = other.color_;
    markerStyle_ = other.markerStyle_;
    markerSize_ = other.markerSize_;
    markersVisible_ = other.markersVisible_;
    ownMarkerColors_ = other.ownMarkerColors_;
    markerPenColor_ = other.markerPenColor_;
    markerFillColor_ = other.markerFillColor_;
    barOutline_ = other.barOutline_;
    visible_ = other.visible_;
    showInLegend_ = other.showInLegend_;
    marksVisible_ = other.marksVisible_;
    marksArrowLength_ = other.marksArrowLength_;
    applyAppearance();
    chart_->rebuildLegend();
    Q_EMIT appearanceChanged();
    chart_->scheduleRefresh();
}

void TChartSeries::applyAppearance() {
    plottable_->setName(title_);
    plottable_->setVisible(visible_);
    const QPen outline(Qt::black, 0); // cosmetic, one pixel
    if (bars_ != nullptr) {
        bars_->setBrush(color_);
        bars_->setPen(barOutline_ ? outline : QPen(Qt::NoPen));
        bars_->setBarsGroup(chart_->barsGroup_);
    } else {
        const bool line = kind_ == SeriesKind::Line;
        graph_->setLineStyle(line ? QCPGraph::lsLine : QCPGraph::lsNone);
        graph_->setPen(QPen(color_, 0));
        if (!markersVisible_ || markerStyle_ == MarkerStyle::None) {
            graph_->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
        } else {
            const QPen pen = ownMarkerColors_ ? QPen(markerPenColor_, 0) : outline;
            const QBrush brush = ownMarkerColors_ ? QBrush(markerFillColor_) : QBrush(color_);
            const QCPScatterStyle shape(scatterShape(markerStyle_), pen, brush, 2.0 * markerSize_);
            graph_->setScatterStyle(
                chart_->vectorMarkers()
                    ? shape
                    : rasterMarker(shape, markerSize_, chart_->bufferDevicePixelRatio()));
        }
    }
}

QCPScatterStyle TChartSeries::rasterMarker(const QCPScatterStyle& shape, int markerSize,
                                           double pixelRatio) {
    // QPainter fills and strokes a path for every circle or diamond, thousands of instructions
    // each; stamping the same marker drawn once into a pixmap costs a fraction of that and
    // looks the same, since markers are drawn without antialiasing. The pixmap has an odd side
    // so that its centre falls on the point's pixel.
    const int side = 2 * markerSize + 3;
    QPixmap pixmap(QSize(side, side) * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    {
        QCPPainter painter(&pixmap);
        painter.setAntialiasing(false);
        shape.applyTo(&painter, shape.pen());
        shape.drawShape(&painter, side / 2.0, side / 2.0);
    }
    return QCPScatterStyle(pixmap);
}

void TChartSeries::appearanceEdited() {
    applyAppearance();
    Q_EMIT appearanceChanged();
    chart_->scheduleRefresh();
}

void TChartSeries::touchData() {
    ++dataVersion_;
    chart_->seriesDataChanged();
    // addXY comes here once per point: skip building the signal when nobody listens.
    if (isSignalConnected(QMetaMethod::fromSignal(&TChartSeries::dataChanged))) {
        Q_EMIT dataChanged();
    }
}

void TChartSeries::clear() {
    if (graph_ != nullptr) {
        graph_->data()->clear();
    } else {
        bars_->data()->clear();
    }
    touchData();
}

void TChartSeries::add(double y) {
    addXY(count(), y);
}

namespace {

// QCPDataContainer::add appends when x is not below the last key, but a point inside the range
// goes in at the lower bound, before the points with the same x. Here it goes after them: the
// points above x come off, the new one is appended, and they go back on. Adding (1, 4) to
// (1, 1) (1, 3) (2, 2) gives (1, 1) (1, 3) (1, 4) (2, 2).
template <typename Data>
void insertAfterEqual(QCPDataContainer<Data>& container, double x, double y) {
    if (container.isEmpty() || x >= (container.constEnd() - 1)->key ||
        x < container.constBegin()->key) {
        container.add(Data(x, y));
        return;
    }
    const auto above =
        std::upper_bound(container.constBegin(), container.constEnd(), x,
                         [](double key, const Data& point) { return key < point.key; });
    if (above == container.constBegin() || (above - 1)->key != x) {
        // No point has this x: the lower bound is the right place too, and cheaper.
        container.add(Data(x, y));
        return;
    }
    const QVector<Data> tail(above, container.constEnd());
    container.removeAfter(x);
    container.add(Data(x, y));
    container.add(tail, true);
}

} // namespace

void TChartSeries::addXY(double x, double y) {
    if (graph_ != nullptr) {
        insertAfterEqual(*graph_->data(), x, y);
    } else {
        insertAfterEqual(*bars_->data(), x, y);
    }
    touchData();
}

void TChartSeries::addXYs(const std::vector<double>& xs, const std::vector<double>& ys) {
    Q_ASSERT(xs.size() == ys.size());
    if (xs.empty()) {
        return;
    }
    if (graph_ != nullptr) {
        mergeInXOrder<QCPGraphData>(*graph_->data(), xs, ys);
    } else {
        mergeInXOrder<QCPBarsData>(*bars_->data(), xs, ys);
    }
    touchData();
}

int TChartSeries::count() const {
    return graph_ != nullptr ? graph_->data()->size() : bars_->data()->size();
}

double TChartSeries::xValue(int index) const {
    return graph_ != nullptr ? graph_->data()->at(index)->key : bars_->data()->at(index)->key;
}

double TChartSeries::yValue(int index) const {
    return graph_ != nullptr ? graph_->data()->at(index)->value : bars_->data()->at(index)->value;
}

void TChartSeries::setTitle(const QString& title) {
    title_ = title;
    appearanceEdited();
}

void TChartSeries::setColor(const QColor& color) {
    color_ = color;
    appearanceEdited();
}

void TChartSeries::setMarkerStyle(MarkerStyle style) {
    markerStyle_ = style;
    appearanceEdited();
}

void TChartSeries::setMarkerSize(int size) {
    markerSize_ = size;
    appearanceEdited();
}

void TChartSeries::setMarkersVisible(bool visible) {
    markersVisible_ = visible;
    appearanceEdited();
}

void TChartSeries::setOwnMarkerColors(bool own, const QColor& pen, const QColor& fill) {
    ownMarkerColors_ = own;
    markerPenColor_ = pen;
    markerFillColor_ = fill;
    appearanceEdited();
}

void TChartSeries::setBarOutline(bool outline) {
    barOutline_ = outline;
    appearanceEdited();
}

void TChartSeries::setVisible(bool visible) {
    visible_ = visible;
    appearanceEdited();
}

void TChartSeries::setShowInLegend(bool show) {
    showInLegend_ = show;
    chart_->rebuildLegend();
    Q_EMIT appearanceChanged();
    chart_->scheduleRefresh();
}

void TChartSeries::setMarksVisible(bool visible) {
    marksVisible_ = visible;
    Q_EMIT appearanceChanged();
    chart_->scheduleRefresh();
}

void TChartSeries::setMarksArrowLength(int length) {
    marksArrowLength_ = std::max(0, length);
    Q_EMIT appearanceChanged();
    chart_->scheduleRefresh();
}
