/*
 * Moves series between a listed and a detached list and pairs each change with the follow-up it
 * needs: detaching unhooks followers, reordering raises the drawing objects again. Points and look
 * stay in the series, which are driven through their public calls. Bar widths are worked out from
 * the points shown, so layoutBars fits the current data only when followDataSources has run before
 * it.
 */
#include "chart/series_collection.h"

#include "chart/series.h"

#include <cmath>
#include <limits>
#include <utility>

SeriesCollection::SeriesCollection(SeriesHost& host, QObject* parent)
    : host_(host)
    , parent_(parent) {}

SeriesCollection::~SeriesCollection() {
    // Series remove their plottables themselves: the owner deletes the collection while the plot
    // still exists.
    qDeleteAll(std::exchange(series_, {}));
    // The member list is already empty while the series in it are being deleted.
    qDeleteAll(std::exchange(detached_, {}));
}

TChartSeries* SeriesCollection::add(SeriesKind kind, const QString& title, const QColor& color) {
    auto* series = new TChartSeries(host_, parent_, kind, title, color);
    series_.append(series);
    return series;
}

TChartSeries* SeriesCollection::clone(TChartSeries* series) {
    if (!series_.contains(series)) {
        return nullptr;
    }
    TChartSeries* copy =
        add(series->kind(), QStringLiteral("Copy of ") + series->title(), series->color());
    // The whole look is copied, title included, so the copy's own title goes back in before
    // setLook.
    SeriesLook look = series->look();
    look.title = copy->title();
    copy->setLook(look);
    // The copy has no source yet, so the points the original shows, even those of its source,
    // become the copy's own points.
    copy->copyPointsFrom(*series);
    if (series->dataSource() != nullptr) {
        copy->setDataSource(series->dataSource());
    }
    return copy;
}

bool SeriesCollection::remove(TChartSeries* series) {
    if (!series_.removeOne(series) && !detached_.removeOne(series)) {
        return false;
    }
    delete series;
    return true;
}

bool SeriesCollection::detach(TChartSeries* series) {
    if (!series_.removeOne(series)) {
        return false;
    }
    detached_.append(series);
    series->setDetached(true);
    // Taken out of the chart, the series is gone for its followers as if deleted: they show
    // their own points again instead of a copy that would no longer hear of its changes. A
    // revert gives them their source back.
    for (TChartSeries* follower : series_) {
        if (follower->dataSource() == series) {
            follower->setDataSource(nullptr);
        }
    }
    return true;
}

void SeriesCollection::deleteDetached() {
    qDeleteAll(std::exchange(detached_, {}));
}

bool SeriesCollection::move(int from, int to) {
    if (from < 0 || from >= series_.size() || to < 0 || to >= series_.size() || from == to) {
        return false;
    }
    series_.move(from, to);
    restoreDrawingOrder();
    return true;
}

// The pointers in wanted are taken over unchecked, so they must be live series of this collection.
void SeriesCollection::keepOnly(const QList<TChartSeries*>& wanted) {
    for (TChartSeries* series : series_ + detached_) {
        if (!wanted.contains(series)) {
            delete series;
        }
    }
    series_ = wanted;
    detached_.clear();
    for (TChartSeries* series : series_) {
        series->setDetached(false);
    }
    restoreDrawingOrder();
}

// Each call puts one series last, so after the loop the last listed one draws on top.
void SeriesCollection::restoreDrawingOrder() const {
    for (TChartSeries* series : series_) {
        series->raiseToTop();
    }
}

void SeriesCollection::restyle() const {
    for (TChartSeries* series : series_) {
        series->restyle();
    }
}

void SeriesCollection::followDataSources() const {
    for (int pass = 0; pass <= series_.size(); ++pass) {
        bool copied = false;
        for (TChartSeries* series : series_) {
            // followSource stands first so that || cannot skip it once an earlier series has
            // copied.
            copied = series->followSource() || copied;
        }
        if (!copied) {
            break;
        }
    }
}

void SeriesCollection::layoutBars() const {
    double gap = std::numeric_limits<double>::infinity();
    int barSeries = 0;
    for (const TChartSeries* series : series_) {
        if (series->kind() != SeriesKind::Bar || !series->isVisible()) {
            continue;
        }
        ++barSeries;
        for (int i = 1; i < series->count(); ++i) {
            const double d = series->xValue(i) - series->xValue(i - 1);
            // Equal x values give d = 0 and are passed over, or bars would get no width.
            if (d > 0 && d < gap) {
                gap = d;
            }
        }
    }
    if (barSeries == 0) {
        return;
    }
    // Hidden bar series get the width too, though they were not counted.
    for (const TChartSeries* series : series_) {
        auto* bars = qobject_cast<QCPBars*>(series->plottable());
        if (bars == nullptr) {
            continue;
        }
        if (std::isfinite(gap)) {
            bars->setWidthType(QCPBars::wtPlotCoords);
            // With a gap of 2 and two visible bar series, each bar is 0.7 * 2 / 2 = 0.7 wide in x
            // units.
            bars->setWidth(0.7 * gap / barSeries);
        } else {
            // No two different x values in any series: the width is a share of the axis rect, 0.35
            // for one series, 0.175 for two.
            bars->setWidthType(QCPBars::wtAxisRectRatio);
            bars->setWidth(0.7 / (2.0 * barSeries));
        }
    }
}
