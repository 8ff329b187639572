#include "chart/tchart.h"

#include "chart/chart_decoration.h"
#include "chart/chart_saving.h"

#include <QToolTip>

#include <algorithm>

namespace {

// Chart texts are sized in pixels, never in points: a picture or a printout scales the chart as
// a whole, and a point size would be resolved again against the printer's resolution.
QFont chartFont(int pixels) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

} // namespace

TChart::TChart(QWidget* parent)
    : QCustomPlot(parent)
    , legend_(new ChartLegend(this))
    , barsGroup_(new QCPBarsGroup(this))
    , plotRect_(axisRect())
    , xTickLabelPadding_(xAxis->tickLabelPadding())
    , walls_(new ChartDecoration(this, QStringLiteral("background"),
                                 [this](QCPPainter* painter) { drawWalls(painter); }))
    , marks_(new ChartDecoration(this, QStringLiteral("axes"),
                                 [this](QCPPainter* painter) { drawMarks(painter); }))
    , border_(new ChartDecoration(this, QStringLiteral("overlay"),
                                  [this](QCPPainter* painter) { drawBorder(painter); }))
    , dialogs_(ChartDialogs::standard())
    , saving_(std::make_unique<ChartSaving>(*this, dialogs_)) {
    // QCustomPlot's own legend stays hidden; ChartLegend lays out and draws the entries.
    setAutoAddPlottableToLegend(false);
    legend->setVisible(false);
    setNoAntialiasingOnDrag(true);
    // Left drag draws a rectangle to zoom into, the wheel zooms about the cursor and the right
    // button pans or opens the context menu (see the mouse handlers); nothing is selectable.
    setInteractions(QCP::iRangeZoom);
    setSelectionRectMode(QCP::srmZoom);
    setFocusPolicy(Qt::ClickFocus);
    // Bars of the series stand side by side and touch each other.
    barsGroup_->setSpacingType(QCPBarsGroup::stAbsolute);
    barsGroup_->setSpacing(0);

    legend_->setFont(chartFont(11));
    for (QCPAxis* a : {xAxis, yAxis}) {
        a->setTickLabelFont(chartFont(11));
        a->setLabelFont(chartFont(11));
    }

    title_ = std::make_unique<TChartText>(this, chartFont(11), chart_colors::KitBlue,
                                          [this] { scheduleRefresh(); });
    foot_ = std::make_unique<TChartText>(this, chartFont(11), chart_colors::KitBlue,
                                         [this] { scheduleRefresh(); });
    for (TChartText* text : {title_.get(), foot_.get()}) {
        text->element()->setShownColor([this](const QColor& color) { return colors_.text(color); });
    }
    title_->setLines({QStringLiteral("TChart")});
    followPalette();
    applyAxisSettings(ChartAxis::Bottom);
    applyAxisSettings(ChartAxis::Left);
    applyColors();
    scheduleRefresh();
}

TChart::~TChart() {
    // Series remove their plottables themselves: delete them while the plot still exists.
    qDeleteAll(series_);
    series_.clear();
    qDeleteAll(detached_);
    detached_.clear();
    title_.reset();
    foot_.reset();
    delete walls_;
    delete marks_;
    delete border_;
    delete legend_;
}

QSize TChart::minimumSizeHint() const {
    // A fixed small minimum: what the chart shows is fitted to whatever room it gets, and no
    // setting ever makes the window grow.
    return {100, 80};
}

QSize TChart::sizeHint() const {
    return {400, 300};
}

// ---- Series ---------------------------------------------------------------------------------

TChartSeries* TChart::appendSeries(SeriesKind kind, const QString& title, const QColor& color) {
    auto* series = new TChartSeries(*this, this, kind, title, color);
    series_.append(series);
    scheduleRefresh();
    return series;
}

TChartSeries* TChart::addSeries(SeriesKind kind, const QString& title, const QColor& color) {
    TChartSeries* series = appendSeries(kind, title, color);
    Q_EMIT seriesListChanged();
    return series;
}

TChartSeries* TChart::cloneSeries(TChartSeries* series) {
    if (!series_.contains(series)) {
        return nullptr;
    }
    TChartSeries* copy =
        appendSeries(series->kind(), QStringLiteral("Copy of ") + series->title(), series->color());
    SeriesLook look = series->look();
    look.title = copy->title();
    copy->setLook(look);
    copy->copyPointsFrom(*series);
    if (series->dataSource() != nullptr) {
        copy->setDataSource(series->dataSource());
    }
    // Told only now, so that whoever lists the series (the editor's check boxes) sees the copy
    // as it is: a copy of a hidden series is hidden too.
    Q_EMIT seriesListChanged();
    return copy;
}

void TChart::removeSeries(TChartSeries* series) {
    if (!series_.removeOne(series) && !detached_.removeOne(series)) {
        return;
    }
    delete series;
    scheduleRefresh();
    Q_EMIT seriesListChanged();
}

void TChart::detachSeries(TChartSeries* series) {
    if (!series_.removeOne(series)) {
        return;
    }
    detached_.append(series);
    series->setDetached(true);
    scheduleRefresh();
    Q_EMIT seriesListChanged();
}

void TChart::deleteDetachedSeries() {
    const QList<TChartSeries*> detached = std::exchange(detached_, {});
    qDeleteAll(detached);
    scheduleRefresh();
}

void TChart::moveSeries(int from, int to) {
    if (from < 0 || from >= series_.size() || to < 0 || to >= series_.size() || from == to) {
        return;
    }
    series_.move(from, to);
    restoreDrawingOrder();
    scheduleRefresh();
    Q_EMIT seriesListChanged();
}

void TChart::restoreDrawingOrder() {
    // Plottables draw in the order of their layer: put them back in the series' order.
    for (TChartSeries* series : series_) {
        series->raiseToTop();
    }
}

void TChart::restyleSeries() {
    for (TChartSeries* series : series_) {
        series->restyle();
    }
}

void TChart::seriesChanged(TChartSeries& series, SeriesChange change) {
    if (series.isDetached()) {
        return;
    }
    switch (change) {
    case SeriesChange::Points:
        // New points bring the axes back to the data, even after a zoom.
        autoScale_ = true;
        break;
    case SeriesChange::Plottable:
        restoreDrawingOrder();
        break;
    case SeriesChange::Look:
    case SeriesChange::LegendText:
        break;
    }
    scheduleRefresh();
}

void TChart::updateLegendEntries() {
    QVector<ChartLegend::Entry> entries;
    const QLocale locale;
    for (TChartSeries* series : series_) {
        if (!series->showInLegend()) {
            continue;
        }
        QString text = series->title();
        if (settings_.legendStyle == LegendStyle::LastValues && series->count() > 0) {
            text += QStringLiteral("  ") + locale.toString(series->yValue(series->count() - 1));
        }
        entries.append({series, text});
    }
    legend_->setEntries(entries);
}

// ---- Editing state --------------------------------------------------------------------------

TChart::State TChart::state() const {
    State state{settings_, title_->settings(), foot_->settings(),
                {},        panelColors_.paper, panelColors_.face};
    for (TChartSeries* series : series_) {
        state.series.append({series, series->kind(), series->look(), series->dataSource()});
    }
    return state;
}

void TChart::restoreState(const State& state) {
    QList<TChartSeries*> wanted;
    for (const SeriesState& s : state.series) {
        if (s.series != nullptr) {
            wanted.append(s.series);
        }
    }
    for (TChartSeries* series : series_ + detached_) {
        if (!wanted.contains(series)) {
            delete series;
        }
    }
    series_.clear();
    detached_.clear();
    for (const SeriesState& s : state.series) {
        if (s.series == nullptr) {
            continue;
        }
        series_.append(s.series);
        s.series->setDetached(false);
        s.series->setKind(s.kind);
        s.series->setLook(s.look);
    }
    for (const SeriesState& s : state.series) {
        if (s.series != nullptr) {
            s.series->setDataSource(s.dataSource);
        }
    }
    title_->setSettings(state.title);
    foot_->setSettings(state.foot);
    page_ = 1;
    restoreDrawingOrder();
    setSettings(
        chart_settings::carriedOver(state.settings, {state.paper, state.face}, panelColors_));
    setAutoScale(true);
    Q_EMIT seriesListChanged();
}

// ---- Refreshing -----------------------------------------------------------------------------

void TChart::setAutoScale(bool on) {
    autoScale_ = on;
    if (on) {
        scheduleRefresh();
    }
}

void TChart::setMarkerShapes(bool shapes, bool antialiased) {
    const MarkerRendering wanted{shapes, antialiased, rendering_.pixelRatio};
    if (wanted == rendering_) {
        return;
    }
    rendering_ = wanted;
    restyleSeries();
}

void TChart::applyPixelRatio() {
    setBufferDevicePixelRatio(devicePixelRatioF());
    if (rendering_.pixelRatio != bufferDevicePixelRatio()) {
        rendering_.pixelRatio = bufferDevicePixelRatio();
        restyleSeries(); // the stamped markers are drawn for one pixel ratio
    }
}

void TChart::scheduleRefresh() {
    if (refreshPending_) {
        return;
    }
    refreshPending_ = true;
    QMetaObject::invokeMethod(this, &TChart::refresh, Qt::QueuedConnection);
}

void TChart::refresh() {
    // Followers copy first, while the pending flag still swallows the refreshes they ask for.
    refreshPending_ = true;
    followDataSources();
    refreshPending_ = false;
    page_ = std::clamp(page_, 1, pageCount());
    layoutBars();
    if (autoScale_) {
        // The room left for markers depends on the plot's size in pixels: lay out first.
        updateLayout();
        rescaleToData();
    }
    replot();
}

void TChart::followDataSources() {
    // A follower of a follower copies in a later pass; loops are refused when a source is set,
    // so as many passes as series always settle everything.
    for (int pass = 0; pass <= series_.size(); ++pass) {
        bool copied = false;
        for (TChartSeries* series : series_) {
            copied = series->followSource() || copied;
        }
        if (!copied) {
            break;
        }
    }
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

bool TChart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = legend_->toolTipAt(help->pos());
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this);
        }
        return true;
    }
    return QCustomPlot::event(event);
}

void TChart::changeEvent(QEvent* event) {
    QCustomPlot::changeEvent(event);
    // A new application palette (a dark desktop theme, Fusion with a dark QPalette) reaches
    // every widget as a palette change.
    if (event->type() == QEvent::PaletteChange) {
        followPalette();
        applyColors();
        scheduleRefresh();
    }
}

void TChart::showEvent(QShowEvent* event) {
    // QCustomPlot reads the device pixel ratio once; the screen may have changed since, and
    // may change again while the window is open.
    applyPixelRatio();
    QCustomPlot::showEvent(event);
    QWindow* handle = window()->windowHandle();
    if (handle != nullptr && handle != watchedWindow_) {
        if (watchedWindow_ != nullptr) {
            disconnect(watchedWindow_, &QWindow::screenChanged, this, nullptr);
        }
        watchedWindow_ = handle;
        connect(handle, &QWindow::screenChanged, this, [this] {
            applyPixelRatio();
            replot(rpQueuedReplot);
        });
    }
}
