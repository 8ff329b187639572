#include "chart/tchart.h"

#include <algorithm>
#include <cmath>
#include <limits>

TChartText::TChartText(QCustomPlot* plot, const QFont& font, const QColor& color)
    : plot_(plot)
    , element_(new QCPTextElement(plot, QString(), font)) {
    element_->setTextColor(color);
    sync();
}

void TChartText::sync() {
    element_->setText(lines_.join(QLatin1Char('\n')));
    element_->setTextFlags(static_cast<int>(alignment_ | Qt::AlignVCenter));
    element_->setVisible(visible_);
    if (auto* chart = qobject_cast<TChart*>(plot_)) {
        chart->rebuildLayout();
        chart->scheduleRefresh();
    }
}

void TChartText::clear() {
    lines_.clear();
    sync();
}

void TChartText::add(const QString& line) {
    lines_.append(line);
    sync();
}

void TChartText::setLines(const QStringList& lines) {
    lines_ = lines;
    sync();
}

void TChartText::setVisible(bool visible) {
    visible_ = visible;
    sync();
}

QFont TChartText::font() const {
    return element_->font();
}

void TChartText::setFont(const QFont& font) {
    element_->setFont(font);
    sync();
}

QColor TChartText::color() const {
    return element_->textColor();
}

void TChartText::setColor(const QColor& color) {
    element_->setTextColor(color);
    sync();
}

void TChartText::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment & Qt::AlignHorizontal_Mask;
    sync();
}

namespace {

QFont titleFont() {
    QFont font;
    font.setPixelSize(11);
    return font;
}

} // namespace

TChart::TChart(QWidget* parent)
    : QCustomPlot(parent)
    , title_(nullptr)
    , foot_(nullptr)
    , barsGroup_(new QCPBarsGroup(this))
    , plotRect_(axisRect()) {
    setAutoAddPlottableToLegend(false);
    setNoAntialiasingOnDrag(true);
    // Bars of the series stand side by side and touch each other.
    barsGroup_->setSpacingType(QCPBarsGroup::stAbsolute);
    barsGroup_->setSpacing(0);

    plotRect_->insetLayout()->take(legend);
    legend->setVisible(true);
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    legend->setWrap(2);
    legend->setFont(titleFont());
    legend->setBrush(Qt::white);

    title_ = new TChartText(this, titleFont(), QColor(0, 0, 255));
    foot_ = new TChartText(this, titleFont(), QColor(0, 0, 255));
    title_->setLines({QStringLiteral("TChart")});
    rebuildLayout();
}

TChart::~TChart() {
    // Series remove their plottables themselves; delete them while the plot still exists.
    qDeleteAll(series_);
    series_.clear();
    // Text elements that are not in the layout belong to nobody else.
    for (TChartText* text : {title_, foot_}) {
        if (text->element()->layout() == nullptr) {
            delete text->element();
        }
        delete text;
    }
    if (legend->layout() == nullptr) {
        delete legend;
        legend = nullptr;
    }
}

TChartSeries* TChart::addSeries(SeriesKind kind, const QString& title, const QColor& color) {
    auto* series = new TChartSeries(this, kind, title, color);
    series_.append(series);
    rebuildLegend();
    scheduleRefresh();
    Q_EMIT seriesListChanged();
    return series;
}

void TChart::removeSeries(TChartSeries* series) {
    if (!series_.removeOne(series)) {
        return;
    }
    delete series;
    rebuildLegend();
    scheduleRefresh();
    Q_EMIT seriesListChanged();
}

void TChart::moveSeries(int from, int to) {
    if (from < 0 || from >= series_.size() || to < 0 || to >= series_.size() || from == to) {
        return;
    }
    series_.move(from, to);
    // Plottables draw in the order they were created: recreate them all in the new order.
    for (TChartSeries* series : series_) {
        series->rebuildPlottable(series->kind());
    }
    rebuildLegend();
    scheduleRefresh();
    Q_EMIT seriesListChanged();
}

void TChart::rebuildLegend() {
    legend->clearItems();
    for (TChartSeries* series : series_) {
        if (series->showInLegend()) {
            series->plottable()->addToLegend(legend);
        }
    }
}

void TChart::setLegendColumns(int columns) {
    legend->setWrap(std::max(1, columns));
    legend->simplify();
}

bool TChart::legendVisible() const {
    return legend->visible();
}

void TChart::setLegendVisible(bool visible) {
    legend->setVisible(visible);
    rebuildLayout();
    scheduleRefresh();
}

void TChart::rebuildLayout() {
    if (title_ == nullptr || foot_ == nullptr) {
        return; // still constructing
    }
    QCPLayoutGrid* grid = plotLayout();
    QCPLayoutElement* const rows[] = {title_->element(), plotRect_, legend, foot_->element()};
    for (QCPLayoutElement* element : rows) {
        if (element->layout() == grid) {
            grid->take(element);
        }
    }
    grid->simplify();
    const bool shown[] = {title_->takesRoom(), true, legend->visible(), foot_->takesRoom()};
    int row = 0;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        if (!shown[i]) {
            continue;
        }
        grid->addElement(row, 0, rows[i]);
        // Only the plot grows with the chart; the texts and the legend keep their height.
        grid->setRowStretchFactor(row, rows[i] == plotRect_ ? 1.0 : 0.001);
        ++row;
    }
}

void TChart::setAutoScale(bool on) {
    autoScale_ = on;
    if (on) {
        scheduleRefresh();
    }
}

void TChart::seriesDataChanged() {
    // New points bring the axes back to the data, even after a zoom.
    autoScale_ = true;
    scheduleRefresh();
}

void TChart::scheduleRefresh() {
    if (refreshPending_) {
        return;
    }
    refreshPending_ = true;
    QMetaObject::invokeMethod(this, &TChart::refresh, Qt::QueuedConnection);
}

void TChart::refresh() {
    refreshPending_ = false;
    layoutBars();
    if (autoScale_) {
        rescaleToData();
    }
    replot();
}

void TChart::layoutBars() {
    // Bars take 70 % of the smallest gap between neighbouring x values, shared among the bar
    // series standing side by side.
    double gap = std::numeric_limits<double>::infinity();
    int barSeries = 0;
    for (TChartSeries* series : series_) {
        if (series->kind() != SeriesKind::Bar || !series->isVisible()) {
            continue;
        }
        ++barSeries;
        for (int i = 1; i < series->count(); ++i) {
            const double d = series->xValue(i) - series->xValue(i - 1);
            if (d > 0 && d < gap) {
                gap = d;
            }
        }
    }
    if (barSeries == 0) {
        return;
    }
    for (TChartSeries* series : series_) {
        auto* bars = qobject_cast<QCPBars*>(series->plottable());
        if (bars == nullptr) {
            continue;
        }
        if (std::isfinite(gap)) {
            bars->setWidthType(QCPBars::wtPlotCoords);
            bars->setWidth(0.7 * gap / barSeries);
        } else {
            bars->setWidthType(QCPBars::wtAxisRectRatio);
            bars->setWidth(0.7 / (2.0 * barSeries));
        }
    }
}

void TChart::rescaleToData() {
    bool any = false;
    for (TChartSeries* series : series_) {
        any = any || (series->isVisible() && series->count() > 0);
    }
    if (!any) {
        return;
    }
    rescaleAxes(true);
    // Leave room for whole markers at the edges of the plot.
    int marker = 0;
    for (TChartSeries* series : series_) {
        if (series->isVisible() && series->kind() == SeriesKind::Point &&
            series->markersVisible()) {
            marker = std::max(marker, series->markerSize() + 1);
        }
    }
    for (QCPAxis* axis : {xAxis, yAxis}) {
        const double pixels =
            axis->axisRect()->size().isEmpty()
                ? 300.0
                : (axis->orientation() == Qt::Horizontal ? axis->axisRect()->width()
                                                         : axis->axisRect()->height());
        QCPRange range = axis->range();
        const double margin = range.size() * (marker + 2) / std::max(pixels, 10.0);
        if (margin > 0 && std::isfinite(margin)) {
            range.lower -= margin;
            range.upper += margin;
            axis->setRange(range);
        }
    }
}

void TChart::mouseDoubleClickEvent(QMouseEvent* event) {
    QCustomPlot::mouseDoubleClickEvent(event);
    Q_EMIT doubleClicked();
}

void TChart::showEvent(QShowEvent* event) {
    setBufferDevicePixelRatio(devicePixelRatioF());
    QCustomPlot::showEvent(event);
}
