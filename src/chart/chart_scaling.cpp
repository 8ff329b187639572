// How a chart's axes follow the points: automatic ranges, fixed ends, paging and the 3D depth.
#include "chart/tchart.h"

#include <algorithm>
#include <cmath>
#include <vector>

int TChart::depthPixels() const {
    if (!settings_.view3D) {
        return 0;
    }
    // 15 % of a 400-pixel-high chart is 30 pixels of depth. However deep, it takes at most a
    // third of the room the plot and its axes have, so that titles, footer and legend together
    // with the depth never squeeze the plot to nothing.
    const QRect v = viewport();
    const int wanted = static_cast<int>(
        std::lround(std::min(v.width(), v.height()) * settings_.depthPercent / 200.0));
    const QRect room = plotLayout()->outerRect();
    return std::min(wanted, std::min(room.width(), room.height()) / 3);
}

QPointF TChart::depthOffset(const TChartSeries& series) const {
    const int depth = depthPixels();
    if (depth == 0) {
        return {};
    }
    int shown = 0;
    int place = -1;
    for (const TChartSeries* s : series_.list()) {
        if (s == &series) {
            place = shown;
        }
        if (s->isVisible()) {
            ++shown;
        }
    }
    if (place < 0 || shown == 0) {
        return {};
    }
    // The first series stands furthest back, so later series paint over it as nearer ones.
    const double step = depth * (shown - place - 0.5) / shown;
    return {std::round(step), -std::round(step)};
}

int TChart::pageCount() const {
    if (settings_.pointsPerPage <= 0) {
        return 1;
    }
    qsizetype total = 0;
    if (settings_.bottom.logarithmic || settings_.left.logarithmic) {
        total = static_cast<qsizetype>(pagedXs().size());
    } else {
        for (const TChartSeries* series : series_.list()) {
            if (series->isVisible()) {
                total += series->count();
            }
        }
    }
    const qsizetype pages = (total + settings_.pointsPerPage - 1) / settings_.pointsPerPage;
    return static_cast<int>(std::clamp<qsizetype>(pages, 1, std::numeric_limits<int>::max()));
}

void TChart::setPage(int page) {
    page_ = std::clamp(page, 1, pageCount());
    setAutoScale(true);
}

std::vector<double> TChart::pagedXs() const {
    // A logarithmic axis draws nothing of a point at or below 0, so such a point has no place on
    // a page: a page of it alone would span x from -0.67 to -0.55 on a logarithmic axis.
    const bool logX = settings_.bottom.logarithmic;
    const bool logY = settings_.left.logarithmic;
    std::vector<double> xs;
    for (const TChartSeries* series : series_.list()) {
        if (!series->isVisible()) {
            continue;
        }
        for (int i = 0; i < series->count(); ++i) {
            const double x = series->xValue(i);
            if ((!logX || x > 0) && (!logY || series->yValue(i) > 0)) {
                xs.push_back(x);
            }
        }
    }
    return xs;
}

bool TChart::pageRange(QCPRange& range) const {
    if (settings_.pointsPerPage <= 0) {
        return false;
    }
    // The points the axes can show, of all shown series, in x order make the pages; a page
    // shows the x range from its first point to its last. Only two order statistics are needed,
    // not a full sort.
    std::vector<double> xs = pagedXs();
    if (xs.empty()) {
        return false;
    }
    const std::size_t perPage = static_cast<std::size_t>(settings_.pointsPerPage);
    const std::size_t first =
        std::min(static_cast<std::size_t>(page_ - 1) * perPage, xs.size() - 1);
    const std::size_t last = std::min(first + perPage, xs.size()) - 1;
    std::nth_element(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(first), xs.end());
    const double lower = xs[first];
    std::nth_element(xs.begin() + static_cast<std::ptrdiff_t>(first),
                     xs.begin() + static_cast<std::ptrdiff_t>(last), xs.end());
    range = QCPRange(lower, xs[last]);
    return true;
}

namespace {

// The range of the series' points above 0, x or y, the y of points with x in `keys` only when
// that is given: what a logarithmic axis shows of them. QCustomPlot's own ranges of bars do not
// serve there: the key range is widened by half a bar measured in pixels of the axis as it stands
// (x -34 .. 1.3 for bars at 0.5 .. 1 while the axis still stood at -47 .. -38), and the value
// range reaches down to the bars' base at 0.
bool rangeAboveZero(const TChartSeries& series, bool ofX, const QCPRange& keys, QCPRange& range) {
    bool found = false;
    for (int i = 0; i < series.count(); ++i) {
        const double x = series.xValue(i);
        const double v = ofX ? x : series.yValue(i);
        if (!(v > 0) || (keys != QCPRange() && !keys.contains(x))) {
            continue;
        }
        range =
            found ? QCPRange(std::min(range.lower, v), std::max(range.upper, v)) : QCPRange(v, v);
        found = true;
    }
    return found;
}

} // namespace

bool TChart::automaticRanges(QCPRange& x, QCPRange& y) const {
    const QCP::SignDomain xSigns = settings_.bottom.logarithmic ? QCP::sdPositive : QCP::sdBoth;
    const QCP::SignDomain ySigns = settings_.left.logarithmic ? QCP::sdPositive : QCP::sdBoth;

    QCPRange page;
    const bool paged = pageRange(page);
    bool anyX = false;
    bool anyY = false;
    for (const TChartSeries* series : series_.list()) {
        if (!series->isVisible() || series->count() == 0) {
            continue;
        }
        const bool bars = series->kind() == SeriesKind::Bar;
        bool found = false;
        QCPRange keys;
        if (bars && xSigns == QCP::sdPositive) {
            found = rangeAboveZero(*series, true, QCPRange(), keys);
        } else {
            keys = series->plottable()->getKeyRange(found, xSigns);
        }
        if (found) {
            x = anyX ? QCPRange(std::min(x.lower, keys.lower), std::max(x.upper, keys.upper))
                     : keys;
            anyX = true;
        }
        // On a page the y range is that of the page's points.
        QCPRange values;
        if (bars && ySigns == QCP::sdPositive) {
            found = rangeAboveZero(*series, false, paged ? page : QCPRange(), values);
        } else {
            values = series->plottable()->getValueRange(found, ySigns, paged ? page : QCPRange());
        }
        if (found) {
            y = anyY ? QCPRange(std::min(y.lower, values.lower), std::max(y.upper, values.upper))
                     : values;
            anyY = true;
        }
    }
    if (!anyX || !anyY) {
        return false;
    }
    if (paged) {
        x = page;
    }
    // A single point or a flat series still gets a range to show it in the middle; so do points
    // a few units in the last place apart, whose ticks would fall on one pixel.
    for (QCPRange* range : {&x, &y}) {
        if (chart_settings::tooNarrowToRead(*range)) {
            const double half = range->lower == 0 ? 1.0 : std::abs(range->lower) * 0.1;
            *range = QCPRange(range->lower - half, range->upper + half);
        }
    }
    // Leave room for whole markers at the edges of the plot.
    int marker = 0;
    for (const TChartSeries* series : series_.list()) {
        if (series->isVisible() && series->kind() == SeriesKind::Point &&
            series->markersVisible()) {
            marker = std::max(marker, series->markerSize() + 1);
        }
    }
    for (QCPAxis* a : {xAxis, yAxis}) {
        QCPRange& range = a == xAxis ? x : y;
        if (a->scaleType() == QCPAxis::stLogarithmic) {
            continue;
        }
        const QRect plot = a->axisRect()->rect();
        const double pixels =
            plot.isEmpty() ? 300.0
                           : (a->orientation() == Qt::Horizontal ? plot.width() : plot.height());
        const double margin = range.size() * (marker + 2) / std::max(pixels, 10.0);
        if (margin > 0 && std::isfinite(margin)) {
            range.lower -= margin;
            range.upper += margin;
        }
    }
    return true;
}

void TChart::rescaleToData() {
    QCPRange x;
    QCPRange y;
    if (automaticRanges(x, y)) {
        xAxis->setRange(x);
        yAxis->setRange(y);
    } else {
        // No point to follow. A logarithmic axis still shows numbers above 0 only: QCustomPlot
        // keeps a view below 0 there (one zoomed into before, or of points all below 0), in
        // which none of our points is drawn and no end could be typed.
        for (QCPAxis* a : {xAxis, yAxis}) {
            if (a->scaleType() == QCPAxis::stLogarithmic && !(a->range().lower > 0)) {
                a->setRange(1, 10);
            }
        }
    }
    applyFixedEnds();
}

void TChart::applyFixedEnds() {
    for (ChartAxis which : {ChartAxis::Bottom, ChartAxis::Left}) {
        // While paging, the page decides the bottom axis.
        if (which == ChartAxis::Bottom && settings_.pointsPerPage > 0) {
            continue;
        }
        const AxisScale& scale = settings_.axis(which).scale;
        if (!chart_settings::axisScaleProblem(settings_.axis(which), scale).isEmpty()) {
            continue;
        }
        QCPRange range = axis(which)->range();
        if (!scale.automaticMinimum) {
            range.lower = scale.minimum;
        }
        if (!scale.automaticMaximum) {
            range.upper = scale.maximum;
        }
        // One fixed end may still leave a span too narrow to read beside the points.
        if (range.lower < range.upper && !chart_settings::tooNarrowToRead(range)) {
            axis(which)->setRange(range);
        }
    }
}

void TChart::setEqualScale(bool on) {
    equalScale_ = on;
    equalShown_.reset();
    scheduleRefresh();
}

bool TChart::applyEqualScale() {
    if (!equalScale_ || xAxis->scaleType() == QCPAxis::stLogarithmic ||
        yAxis->scaleType() == QCPAxis::stLogarithmic) {
        return false;
    }
    const QRect plot = plotRect_->rect();
    if (plot.width() < 1 || plot.height() < 1) {
        return false;
    }
    if (!equalShown_ || xAxis->range() != equalShown_->first ||
        yAxis->range() != equalShown_->second) {
        wantedX_ = xAxis->range();
        wantedY_ = yAxis->range();
    }
    // Units per pixel of the axis that needs more of them; the other axis takes as many.
    const double perPixel =
        std::max(wantedX_.size() / plot.width(), wantedY_.size() / plot.height());
    const QCPRange x(wantedX_.center() - perPixel * plot.width() / 2,
                     wantedX_.center() + perPixel * plot.width() / 2);
    const QCPRange y(wantedY_.center() - perPixel * plot.height() / 2,
                     wantedY_.center() + perPixel * plot.height() / 2);
    if (!(perPixel > 0) || !std::isfinite(x.lower) || !std::isfinite(x.upper) ||
        !std::isfinite(y.lower) || !std::isfinite(y.upper)) {
        return false;
    }
    const bool changed = x != xAxis->range() || y != yAxis->range();
    xAxis->setRange(x);
    yAxis->setRange(y);
    equalShown_.emplace(xAxis->range(), yAxis->range());
    return changed;
}
