#include "chart/tchart.h"

#include "chart/chart_decoration.h"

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
    , series_(*this, this) {
    // QCustomPlot's own legend stays hidden; ChartLegend lays out and draws the entries.
    setAutoAddPlottableToLegend(false);
    legend->setVisible(false);
    setNoAntialiasingOnDrag(true);
    // Left drag draws a rectangle to zoom into, the wheel zooms about the cursor and the right
    // button pans or asks for the context menu (see the mouse handlers); nothing is selectable.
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

    title_ = std::make_unique<TChartText>(this, chartFont(11), chart_colors::KitBlue, [this] {
        nameAfterTitle();
        scheduleRefresh();
    });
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

void TChart::seriesListEdited() {
    scheduleRefresh();
    Q_EMIT seriesListChanged();
}

TChartSeries* TChart::addSeries(SeriesKind kind, const QString& title, const QColor& color) {
    TChartSeries* series = series_.add(kind, title, color);
    seriesListEdited();
    return series;
}

TChartSeries* TChart::cloneSeries(TChartSeries* series) {
    // Told only once the copy is made, so that whoever lists the series (the editor's check
    // boxes) sees it as it is: a copy of a hidden series is hidden too.
    TChartSeries* copy = series_.clone(series);
    if (copy != nullptr) {
        seriesListEdited();
    }
    return copy;
}

void TChart::removeSeries(TChartSeries* series) {
    if (series_.remove(series)) {
        seriesListEdited();
    }
}

void TChart::detachSeries(TChartSeries* series) {
    if (series_.detach(series)) {
        seriesListEdited();
    }
}

void TChart::deleteDetachedSeries() {
    series_.deleteDetached();
    scheduleRefresh();
}

void TChart::moveSeries(int from, int to) {
    if (series_.move(from, to)) {
        seriesListEdited();
    }
}

void TChart::keepSeries(const QList<TChartSeries*>& wanted) {
    series_.keepOnly(wanted);
    seriesListEdited();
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
        series_.restoreDrawingOrder();
        break;
    case SeriesChange::Look:
    case SeriesChange::LegendText:
        break;
    }
    scheduleRefresh();
}

void TChart::nameAfterTitle() {
    if (title_ == nullptr || (!accessibleName().isEmpty() && accessibleName() != nameFromTitle_)) {
        return;
    }
    nameFromTitle_ = title_->lines().join(QLatin1Char(' '));
    setAccessibleName(nameFromTitle_);
}

// ---- Settings -------------------------------------------------------------------------------

void TChart::setSettings(const ChartSettings& settings) {
    const ChartSettings before = std::exchange(settings_, chart_settings::normalised(settings));
    if (settings_ == before) {
        return;
    }
    for (ChartAxis which : {ChartAxis::Bottom, ChartAxis::Left}) {
        if (settings_.axis(which) != before.axis(which)) {
            applyAxisSettings(which);
        }
    }
    if (settings_.panelColor != before.panelColor ||
        settings_.panelGradient != before.panelGradient ||
        settings_.panelGradientColor != before.panelGradientColor) {
        applyPanelBrush();
    }
    if (settings_.panelColor != before.panelColor) {
        applyColors();
    }
    if (settings_.pointsPerPage != before.pointsPerPage) {
        page_ = 1;
    }
    if (chart_settings::rescales(before, settings_)) {
        autoScale_ = true;
    }
    scheduleRefresh();
}

void TChart::applyAxisSettings(ChartAxis which) {
    const AxisSettings& s = settings_.axis(which);
    QCPAxis* a = axis(which);
    a->setVisible(s.visible);
    a->setLabel(s.title);
    a->grid()->setVisible(s.grid);
    a->setTickLabels(s.labels);
    const bool logarithmic = a->scaleType() == QCPAxis::stLogarithmic;
    if (s.logarithmic != logarithmic) {
        if (s.logarithmic) {
            a->setScaleType(QCPAxis::stLogarithmic);
            a->setTicker(QSharedPointer<QCPAxisTickerLog>::create());
        } else {
            a->setScaleType(QCPAxis::stLinear);
            a->setTicker(QSharedPointer<QCPAxisTicker>::create());
        }
    }
}

// ---- Refreshing -----------------------------------------------------------------------------

void TChart::setAutoScale(bool on) {
    autoScale_ = on;
    if (on) {
        zoomed_ = false;
        scheduleRefresh();
    }
}

void TChart::setMarkerShapes(bool shapes, bool antialiased) {
    const MarkerRendering wanted{shapes, antialiased, rendering_.pixelRatio};
    if (wanted == rendering_) {
        return;
    }
    rendering_ = wanted;
    series_.restyle();
}

void TChart::applyPixelRatio() {
    setBufferDevicePixelRatio(devicePixelRatioF());
    if (rendering_.pixelRatio != bufferDevicePixelRatio()) {
        rendering_.pixelRatio = bufferDevicePixelRatio();
        series_.restyle(); // the stamped markers are drawn for one pixel ratio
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
    series_.followDataSources();
    refreshPending_ = false;
    page_ = std::clamp(page_, 1, pageCount());
    series_.layoutBars();
    if (autoScale_) {
        zoomed_ = false;
        // The room left for markers depends on the plot's size in pixels: lay out first.
        updateLayout();
        rescaleToData();
    }
    replot();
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
    Q_EMIT shown();
}
