/*
 * Holds a chart series' points in the QCustomPlot object that draws them, and moves them when the
 * kind or the data source changes. Two visitors pick the container: visitShown the plottable's,
 * visitOwn the one that writes go into, which is kept_ while a source's points are on show. The
 * flag following_ decides between them, and only followSource() switches it. Writes to the shown
 * points raise dataVersion_, which followers compare with their copiedVersion_, and then tell the
 * host.
 */
#include "chart/series.h"

#include "chart/point_order.h"
#include "chart/series_plottable.h"

#include <utility>

namespace {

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
    // removePlottable also deletes the plottable, so the plot must still exist here.
    if (plottable_ != nullptr) {
        plottable_->parentPlot()->removePlottable(plottable_);
    }
}

void TChartSeries::createPlottable() {
    plottable_ = series_plottable::create(kind_, *host_, *this);
    // One cast fits and the other two give null, which is how the other methods tell the
    // containers apart. After a change of kind this also replaces the pointer to the deleted
    // plottable.
    graph_ = qobject_cast<QCPGraph*>(plottable_);
    bars_ = qobject_cast<QCPBars*>(plottable_);
    curve_ = qobject_cast<QCPCurve*>(plottable_);
    restyle();
}

void TChartSeries::restyle() {
    // Detaching hides the series without touching look_.visible, so its own visibility returns
    // when it is put back.
    series_plottable::style(*plottable_, kind_, look_, *host_, look_.visible && !detached_);
}

void TChartSeries::drawLegendIcon(QCPPainter* painter, const QRectF& rect) const {
    series_plottable::drawLegendIcon(*plottable_, painter, rect);
}

void TChartSeries::setDetached(bool detached) {
    detached_ = detached;
    restyle();
}

void TChartSeries::raiseToTop() {
    // Setting the layer it is already on takes the plottable out and appends it at the end.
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
        // data() gives access to non-const points even in a const method; as_const keeps the
        // visitor from changing them.
        return visitor(std::as_const(*graph_->data()));
    }
    if (bars_ != nullptr) {
        return visitor(std::as_const(*bars_->data()));
    }
    return visitor(std::as_const(*curve_->data()));
}

// The test is on following_, not dataSource_: when a source is deleted the QPointer turns null,
// but the own points stay in kept_ until followSource() brings them back.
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
    // Copied out first, because removePlottable deletes the container along with the plottable.
    QVector<double> keys;
    QVector<double> values;
    visitShown([&](const auto& data) { pointsOf(data, keys, values); });
    // Taken from the old kind, before kind_ changes: a curve's points can be in any x order.
    const bool sorted = kind_ != SeriesKind::Curve;
    plottable_->parentPlot()->removePlottable(plottable_);
    plottable_ = nullptr;
    kind_ = kind;
    createPlottable();
    showPoints(keys, values, sorted);
    host_->seriesChanged(*this, SeriesChange::Plottable);
}

namespace {

// A curve keeps its points in the order added; the other kinds keep them in x order.
void appendPoint(QCPCurveDataContainer& data, double x, double y) {
    // The first argument is the curve parameter, by which the container sorts. With 3 points held
    // (0, 1, 2) the new one gets 3 and lands last whatever its x.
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
        // The parameter runs on from the points held: with 3 held, two new ones get 3 and 4, so
        // add() can be told they are sorted.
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
    // The count is not the last x plus one: after a single addXY(10, 5), add(7) stores x = 1, in
    // front of the 10 unless this is a curve.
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

// The index must lie in 0 to count() - 1; it is not checked here.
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

// Leaves the version and the notice to the host to its callers.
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
    // For example (2, 5), (1, 7), (2, 3) become (1, 7), (2, 5), (2, 3): the two points at x = 2
    // keep their order.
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
        // Walks from the new source up its chain: if B follows A, giving A the source B meets A at
        // the second step and is refused. The earlier source then stays in place.
        for (const TChartSeries* s = source; s != nullptr; s = s->dataSource_) {
            if (s == this) {
                return false;
            }
        }
    }
    dataSource_ = source;
    // Versions of different series cannot be compared: the new source may happen to stand at the
    // number copied from the old one, so the copy is forced.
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
        // Only series other than curves follow, so kept_ is in ascending x and goes back without
        // sorting. The raised version makes this series' own followers copy again.
        pointsOf(kept_, keys, values);
        kept_.clear();
        following_ = false;
        showPoints(keys, values, true);
        ++dataVersion_;
        host_->seriesChanged(*this, SeriesChange::Points);
        return true;
    }
    // With copiedVersion_ 3 and the source still at 3 there is nothing to do; one more point there
    // makes it 4 and the copy runs.
    if (following_ && dataSource_->dataVersion_ == copiedVersion_) {
        return false;
    }
    // Skipped when one source replaces another: the plottable then holds the old source's points,
    // which would overwrite the own ones in kept_.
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
        // Set only after the copy, since visitOwn would otherwise have read kept_ instead of the
        // plottable.
        following_ = true;
    }
    copyPointsFrom(*dataSource_);
    copiedVersion_ = dataSource_->dataVersion_;
    return true;
}

void TChartSeries::setLook(const SeriesLook& look) {
    const SeriesLook taken = normalised(look);
    // LegendText takes precedence when other parts changed too, so the host gets one notice per
    // call.
    const bool legendChanged =
        taken.title != look_.title || taken.showInLegend != look_.showInLegend;
    look_ = taken;
    restyle();
    host_->seriesChanged(*this, legendChanged ? SeriesChange::LegendText : SeriesChange::Look);
}
