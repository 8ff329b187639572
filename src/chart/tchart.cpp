#include "chart/tchart.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QLocale>
#include <QPolygon>
#include <QWindow>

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

// Draws what QCustomPlot has no element for, each on its own layer: the back wall (and the 3D
// side walls) under the grid, the marks above the series, the panel border on top.
class TChartDecoration : public QCPLayerable {
public:
    enum class Kind { Walls, Marks, Border };

    TChartDecoration(TChart* chart, Kind kind, const QString& layer)
        : QCPLayerable(chart, layer)
        , chart_(chart)
        , kind_(kind) {}

protected:
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override {
        painter->setAntialiasing(false);
    }
    QRect clipRect() const override { return chart_->viewport(); }
    void draw(QCPPainter* painter) override {
        switch (kind_) {
        case Kind::Walls:
            chart_->drawWalls(painter);
            break;
        case Kind::Marks:
            chart_->drawMarks(painter);
            break;
        case Kind::Border:
            chart_->drawBorder(painter);
            break;
        }
    }

private:
    TChart* chart_;
    Kind kind_;
};

TChart::TChart(QWidget* parent)
    : QCustomPlot(parent)
    , title_(nullptr)
    , foot_(nullptr)
    , barsGroup_(new QCPBarsGroup(this))
    , plotRect_(axisRect())
    , middle_(new QCPLayoutGrid)
    , walls_(
          new TChartDecoration(this, TChartDecoration::Kind::Walls, QStringLiteral("background")))
    , marks_(new TChartDecoration(this, TChartDecoration::Kind::Marks, QStringLiteral("axes")))
    , border_(
          new TChartDecoration(this, TChartDecoration::Kind::Border, QStringLiteral("overlay"))) {
    setAutoAddPlottableToLegend(false);
    setNoAntialiasingOnDrag(true);
    // Left drag draws a rectangle to zoom into, the wheel zooms about the cursor and the right
    // button pans (see mousePressEvent); nothing is selectable.
    setInteractions(QCP::iRangeZoom);
    setSelectionRectMode(QCP::srmZoom);
    // Bars of the series stand side by side and touch each other.
    barsGroup_->setSpacingType(QCPBarsGroup::stAbsolute);
    barsGroup_->setSpacing(0);

    plotRect_->insetLayout()->take(legend);
    legend->setVisible(true);
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    legend->setWrap(legendColumns_);
    legend->setFont(titleFont());
    legend->setBrush(Qt::white);

    // The middle row holds the plot and the legend; QCustomPlot finds the axis rect through
    // the layout, so it goes in at once.
    plotLayout()->take(plotRect_);
    plotLayout()->simplify();
    plotLayout()->addElement(0, 0, middle_);
    middle_->setMargins(QMargins());
    middle_->setRowSpacing(0);
    middle_->setColumnSpacing(0);
    middle_->addElement(0, 0, plotRect_);

    title_ = new TChartText(this, titleFont(), QColor(0, 0, 255));
    foot_ = new TChartText(this, titleFont(), QColor(0, 0, 255));
    title_->setLines({QStringLiteral("TChart")});
    rebuildLayout();
}

TChart::~TChart() {
    // Series remove their plottables themselves; delete them while the plot still exists.
    qDeleteAll(series_);
    series_.clear();
    delete walls_;
    delete marks_;
    delete border_;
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

TChartSeries* TChart::cloneSeries(TChartSeries* series) {
    if (!series_.contains(series)) {
        return nullptr;
    }
    TChartSeries* copy =
        addSeries(series->kind(), QStringLiteral("Copy of ") + series->title(), series->color());
    copy->copyAppearanceFrom(*series);
    copy->copyPointsFrom(*series);
    if (series->dataSource() != nullptr) {
        copy->setDataSource(series->dataSource());
    }
    return copy;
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
    updateLegendTexts();
}

void TChart::updateLegendTexts() {
    for (TChartSeries* series : series_) {
        QString name = series->title();
        if (legendStyle_ == LegendStyle::LastValues && series->count() > 0) {
            name += QStringLiteral("  ") + QLocale().toString(series->yValue(series->count() - 1));
        }
        series->plottable()->setName(name);
    }
}

void TChart::setLegendColumns(int columns) {
    legendColumns_ = std::max(1, columns);
    rebuildLayout();
}

bool TChart::legendVisible() const {
    return legend->visible();
}

void TChart::setLegendVisible(bool visible) {
    legend->setVisible(visible);
    rebuildLayout();
    scheduleRefresh();
}

void TChart::setLegendPosition(LegendPosition position) {
    legendPosition_ = position;
    rebuildLayout();
    scheduleRefresh();
}

void TChart::setLegendStyle(LegendStyle style) {
    legendStyle_ = style;
    updateLegendTexts();
    scheduleRefresh();
}

void TChart::rebuildLayout() {
    if (title_ == nullptr || foot_ == nullptr) {
        return; // still constructing
    }
    QCPLayoutGrid* grid = plotLayout();
    QCPLayoutElement* const rows[] = {title_->element(), middle_, foot_->element()};
    for (QCPLayoutElement* element : rows) {
        if (element->layout() == grid) {
            grid->take(element);
        }
    }
    grid->simplify();
    const bool shown[] = {title_->takesRoom(), true, foot_->takesRoom()};
    int row = 0;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        if (!shown[i]) {
            continue;
        }
        grid->addElement(row, 0, rows[i]);
        // Only the plot grows with the chart; the texts keep their height.
        grid->setRowStretchFactor(row, rows[i] == middle_ ? 1.0 : 0.001);
        ++row;
    }

    for (QCPLayoutElement* element :
         {static_cast<QCPLayoutElement*>(plotRect_), static_cast<QCPLayoutElement*>(legend)}) {
        if (element->layout() == middle_) {
            middle_->take(element);
        }
    }
    middle_->simplify();
    const bool sideways =
        legendPosition_ == LegendPosition::Left || legendPosition_ == LegendPosition::Right;
    // Beside the plot the legend is one column; above or below it wraps into rows.
    legend->setWrap(sideways ? 0 : legendColumns_);
    legend->setFillOrder(sideways ? QCPLayoutGrid::foRowsFirst : QCPLayoutGrid::foColumnsFirst,
                         true);
    const bool legendFirst =
        legendPosition_ == LegendPosition::Top || legendPosition_ == LegendPosition::Left;
    QList<QCPLayoutElement*> cells;
    if (legend->visible() && legendFirst) {
        cells.append(legend);
    }
    cells.append(plotRect_);
    if (legend->visible() && !legendFirst) {
        cells.append(legend);
    }
    for (int i = 0; i < cells.size(); ++i) {
        const double stretch = cells[i] == plotRect_ ? 1.0 : 0.001;
        if (sideways) {
            middle_->addElement(0, i, cells[i]);
            middle_->setColumnStretchFactor(i, stretch);
        } else {
            middle_->addElement(i, 0, cells[i]);
            middle_->setRowStretchFactor(i, stretch);
        }
    }
    // A legend above or below the plot is centred; beside it, it hangs at the top.
    legend->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (sideways) {
        legend->setMaximumSize(legend->minimumOuterSizeHint().width(), QWIDGETSIZE_MAX);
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

void TChart::setVectorMarkers(bool on) {
    if (on == vectorMarkers_) {
        return;
    }
    vectorMarkers_ = on;
    restyleSeries();
}

void TChart::restyleSeries() {
    for (TChartSeries* series : series_) {
        series->applyAppearance();
    }
}

void TChart::applyPixelRatio() {
    setBufferDevicePixelRatio(devicePixelRatioF());
    restyleSeries(); // the stamped markers are drawn for one pixel ratio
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
    updateLegendTexts();
    updateDepthMargins();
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
    for (int pass = 0; pass < series_.size(); ++pass) {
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

int TChart::pageCount() const {
    if (pointsPerPage_ <= 0) {
        return 1;
    }
    int most = 0;
    for (const TChartSeries* series : series_) {
        if (series->isVisible()) {
            most = std::max(most, series->count());
        }
    }
    return std::max(1, (most + pointsPerPage_ - 1) / pointsPerPage_);
}

bool TChart::automaticRanges(QCPRange& x, QCPRange& y) const {
    const QCP::SignDomain xSigns =
        xAxis->scaleType() == QCPAxis::stLogarithmic ? QCP::sdPositive : QCP::sdBoth;
    const QCP::SignDomain ySigns =
        yAxis->scaleType() == QCPAxis::stLogarithmic ? QCP::sdPositive : QCP::sdBoth;

    // With paging the x range is that of the page's points on the series with the most points.
    QCPRange pageRange;
    bool paged = false;
    if (pointsPerPage_ > 0) {
        const TChartSeries* longest = nullptr;
        for (const TChartSeries* series : series_) {
            if (series->isVisible() && (longest == nullptr || series->count() > longest->count())) {
                longest = series;
            }
        }
        if (longest != nullptr && longest->count() > 0) {
            const int first = std::min((page_ - 1) * pointsPerPage_, longest->count() - 1);
            const int last = std::min(first + pointsPerPage_, longest->count()) - 1;
            pageRange = QCPRange(longest->xValue(first), longest->xValue(last));
            paged = true;
        }
    }

    bool anyX = false;
    bool anyY = false;
    for (const TChartSeries* series : series_) {
        if (!series->isVisible() || series->count() == 0) {
            continue;
        }
        bool found = false;
        const QCPRange keys = series->plottable()->getKeyRange(found, xSigns);
        if (found) {
            x = anyX ? QCPRange(std::min(x.lower, keys.lower), std::max(x.upper, keys.upper))
                     : keys;
            anyX = true;
        }
        const QCPRange values =
            series->plottable()->getValueRange(found, ySigns, paged ? pageRange : QCPRange());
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
        x = pageRange;
    }
    // A single point or a flat series still gets a range to show it in the middle.
    for (QCPRange* range : {&x, &y}) {
        if (range->size() <= 0) {
            const double half = range->lower == 0 ? 1.0 : std::abs(range->lower) * 0.1;
            *range = QCPRange(range->lower - half, range->upper + half);
        }
    }
    // Leave room for whole markers at the edges of the plot.
    int marker = 0;
    for (const TChartSeries* series : series_) {
        if (series->isVisible() && series->kind() == SeriesKind::Point &&
            series->markersVisible()) {
            marker = std::max(marker, series->markerSize() + 1);
        }
    }
    for (QCPAxis* axis : {xAxis, yAxis}) {
        QCPRange& range = axis == xAxis ? x : y;
        if (axis->scaleType() == QCPAxis::stLogarithmic) {
            continue;
        }
        const double pixels =
            axis->axisRect()->size().isEmpty()
                ? 300.0
                : (axis->orientation() == Qt::Horizontal ? axis->axisRect()->width()
                                                         : axis->axisRect()->height());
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
    }
    applyFixedEnds();
}

void TChart::applyFixedEnds() {
    for (ChartAxis which : {ChartAxis::Bottom, ChartAxis::Left}) {
        const AxisScale& scale = axisScales_[index(which)];
        QCPRange range = axis(which)->range();
        if (!scale.automaticMinimum) {
            range.lower = scale.minimum;
        }
        if (!scale.automaticMaximum) {
            range.upper = scale.maximum;
        }
        if (range.lower < range.upper) {
            axis(which)->setRange(range);
        }
    }
}

void TChart::setAxisScale(ChartAxis which, const AxisScale& scale) {
    axisScales_[index(which)] = scale;
    setAutoScale(true);
}

bool TChart::axisVisible(ChartAxis which) const {
    return axis(which)->visible();
}

void TChart::setAxisVisible(ChartAxis which, bool visible) {
    axis(which)->setVisible(visible);
    scheduleRefresh();
}

QString TChart::axisTitle(ChartAxis which) const {
    return axis(which)->label();
}

void TChart::setAxisTitle(ChartAxis which, const QString& title) {
    axis(which)->setLabel(title);
    scheduleRefresh();
}

bool TChart::axisGrid(ChartAxis which) const {
    return axis(which)->grid()->visible();
}

void TChart::setAxisGrid(ChartAxis which, bool visible) {
    axis(which)->grid()->setVisible(visible);
    scheduleRefresh();
}

bool TChart::axisLabels(ChartAxis which) const {
    return axis(which)->tickLabels();
}

void TChart::setAxisLabels(ChartAxis which, bool visible) {
    axis(which)->setTickLabels(visible);
    scheduleRefresh();
}

bool TChart::axisLogarithmic(ChartAxis which) const {
    return axis(which)->scaleType() == QCPAxis::stLogarithmic;
}

void TChart::setAxisLogarithmic(ChartAxis which, bool logarithmic) {
    QCPAxis* a = axis(which);
    if (logarithmic == axisLogarithmic(which)) {
        return;
    }
    if (logarithmic) {
        a->setScaleType(QCPAxis::stLogarithmic);
        a->setTicker(QSharedPointer<QCPAxisTickerLog>::create());
    } else {
        a->setScaleType(QCPAxis::stLinear);
        a->setTicker(QSharedPointer<QCPAxisTicker>::create());
    }
    setAutoScale(true);
}

QMargins TChart::chartMargins() const {
    return plotLayout()->margins();
}

void TChart::setChartMargins(const QMargins& margins) {
    plotLayout()->setMargins(margins);
    scheduleRefresh();
}

void TChart::applyPanelBrush() {
    if (panelGradient_) {
        QLinearGradient gradient(0, 0, 0, 1);
        gradient.setCoordinateMode(QGradient::ObjectMode);
        gradient.setColorAt(0, panelColor_);
        gradient.setColorAt(1, panelGradientColor_);
        setBackground(QBrush(gradient));
    } else {
        setBackground(QBrush(panelColor_));
    }
}

void TChart::setPanelColor(const QColor& color) {
    panelColor_ = color;
    applyPanelBrush();
    scheduleRefresh();
}

void TChart::setPanelGradient(bool on, const QColor& endColor) {
    panelGradient_ = on;
    panelGradientColor_ = endColor;
    applyPanelBrush();
    scheduleRefresh();
}

void TChart::setPanelBorder(PanelBorder border, int width) {
    panelBorder_ = border;
    panelBorderWidth_ = std::max(1, width);
    scheduleRefresh();
}

void TChart::setBackWallVisible(bool visible) {
    backWallVisible_ = visible;
    scheduleRefresh();
}

void TChart::setBackWallColor(const QColor& color) {
    backWallColor_ = color;
    scheduleRefresh();
}

void TChart::setBackWallFilled(bool filled) {
    backWallFilled_ = filled;
    scheduleRefresh();
}

void TChart::setView3D(bool on) {
    view3D_ = on;
    setAutoScale(true);
}

void TChart::setDepthPercent(int percent) {
    depthPercent_ = std::clamp(percent, 0, 100);
    setAutoScale(true);
}

int TChart::depthPixels() const {
    if (!view3D_) {
        return 0;
    }
    // 15 % of a 400-pixel-high chart is 30 pixels of depth.
    const QRect v = viewport();
    return static_cast<int>(std::lround(std::min(v.width(), v.height()) * depthPercent_ / 200.0));
}

QPointF TChart::seriesOffset(const TChartSeries* series) const {
    const int depth = depthPixels();
    if (depth == 0) {
        return {};
    }
    int shown = 0;
    int place = -1;
    for (const TChartSeries* s : series_) {
        if (s == series) {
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

void TChart::updateDepthMargins() {
    const int depth = depthPixels();
    plotRect_->setMinimumMargins(QMargins(0, depth, depth, 0));
}

void TChart::setPointsPerPage(int points) {
    pointsPerPage_ = std::max(0, points);
    page_ = 1;
    setAutoScale(true);
}

void TChart::setPage(int page) {
    page_ = std::clamp(page, 1, pageCount());
    setAutoScale(true);
}

void TChart::drawWalls(QCPPainter* painter) const {
    if (!backWallVisible_) {
        return;
    }
    const QRect front = plotRect_->rect();
    const int depth = depthPixels();
    const QRect back = front.translated(depth, -depth);
    const QPen frame(QColor(128, 128, 128), 0);
    if (depth > 0) {
        // Side wall and floor, shaded darker than the back wall so that the depth reads.
        const QColor base = backWallFilled_ ? backWallColor_ : QColor(224, 224, 224);
        const QPolygon left(
            {front.topLeft(), back.topLeft(), back.bottomLeft(), front.bottomLeft()});
        const QPolygon floor(
            {front.bottomLeft(), back.bottomLeft(), back.bottomRight(), front.bottomRight()});
        painter->setPen(frame);
        painter->setBrush(base.darker(115));
        painter->drawPolygon(left);
        painter->setBrush(base.darker(130));
        painter->drawPolygon(floor);
    }
    painter->setPen(frame);
    painter->setBrush(backWallFilled_ ? QBrush(backWallColor_) : QBrush(Qt::NoBrush));
    painter->drawRect(back.adjusted(0, 0, -1, -1));
}

void TChart::drawMarks(QCPPainter* painter) {
    marksDrawn_ = 0;
    const QCPRange xr = xAxis->range();
    const QCPRange yr = yAxis->range();
    const QFontMetrics metrics(legend->font());
    painter->setFont(legend->font());
    const QLocale locale;
    for (const TChartSeries* series : series_) {
        if (!series->isVisible() || !series->marksVisible()) {
            continue;
        }
        const QPointF offset = seriesOffset(series);
        const QCPPlottableInterface1D* points = series->plottable()->interface1D();
        const int end = points->findEnd(xr.upper, false);
        for (int i = points->findBegin(xr.lower, false); i < end; ++i) {
            if (marksDrawn_ >= MaxMarksDrawn) {
                return;
            }
            const double value = points->dataMainValue(i);
            if (!yr.contains(value)) {
                continue;
            }
            ++marksDrawn_;
            const QPointF at(xAxis->coordToPixel(points->dataMainKey(i)) + offset.x(),
                             yAxis->coordToPixel(value) + offset.y());
            const QPointF tip(at.x(), at.y() - series->marksArrowLength());
            painter->setPen(QPen(Qt::black, 0));
            if (series->marksArrowLength() > 0) {
                painter->drawLine(at, tip);
            }
            const QString text = locale.toString(value, 'g', 6);
            QRectF box(0, 0, metrics.horizontalAdvance(text) + 4, metrics.height() + 2);
            box.moveCenter(QPointF(tip.x(), tip.y() - box.height() / 2));
            painter->setBrush(QColor(255, 255, 225));
            painter->drawRect(box);
            painter->drawText(box, Qt::AlignCenter, text);
        }
    }
}

void TChart::drawBorder(QCPPainter* painter) const {
    if (panelBorder_ == PanelBorder::None) {
        return;
    }
    const QRect v = viewport();
    const QColor light(255, 255, 255);
    const QColor dark(128, 128, 128);
    const QColor topLeft = panelBorder_ == PanelBorder::Raised ? light : dark;
    const QColor bottomRight = panelBorder_ == PanelBorder::Raised ? dark : light;
    for (int i = 0; i < panelBorderWidth_; ++i) {
        const QRect r = v.adjusted(i, i, -i - 1, -i - 1);
        painter->setPen(QPen(topLeft, 0));
        painter->drawLine(r.topLeft(), r.topRight());
        painter->drawLine(r.topLeft(), r.bottomLeft());
        painter->setPen(QPen(bottomRight, 0));
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->drawLine(r.topRight(), r.bottomRight());
    }
}

void TChart::mouseDoubleClickEvent(QMouseEvent* event) {
    QCustomPlot::mouseDoubleClickEvent(event);
    if (resetZoomOnDoubleClick_) {
        setAutoScale(true);
    }
    Q_EMIT doubleClicked();
}

void TChart::mousePressEvent(QMouseEvent* event) {
    pressPos_ = event->pos();
    if (event->button() == Qt::RightButton) {
        panning_ = true;
        panStart_ = event->pos();
        panStartX_ = xAxis->range();
        panStartY_ = yAxis->range();
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        QCustomPlot::mousePressEvent(event);
    }
}

void TChart::mouseMoveEvent(QMouseEvent* event) {
    if (!panning_) {
        QCustomPlot::mouseMoveEvent(event);
        return;
    }
    // Move the ranges so that the coordinate under the press point follows the cursor; on a
    // logarithmic axis the move is a factor.
    const auto pan = [](QCPAxis* axis, const QCPRange& start, double from, double to) {
        axis->setRange(start);
        if (axis->scaleType() == QCPAxis::stLogarithmic) {
            const double factor = axis->pixelToCoord(from) / axis->pixelToCoord(to);
            axis->setRange(start.lower * factor, start.upper * factor);
        } else {
            const double diff = axis->pixelToCoord(from) - axis->pixelToCoord(to);
            axis->setRange(start.lower + diff, start.upper + diff);
        }
    };
    pan(xAxis, panStartX_, panStart_.x(), event->pos().x());
    pan(yAxis, panStartY_, panStart_.y(), event->pos().y());
    autoScale_ = false;
    replot(rpQueuedReplot);
    event->accept();
}

void TChart::mouseReleaseEvent(QMouseEvent* event) {
    if (panning_ && event->button() == Qt::RightButton) {
        panning_ = false;
        event->accept();
        return;
    }
    QCustomPlot::mouseReleaseEvent(event);
}

void TChart::processRectZoom(QRect rect, QMouseEvent* event) {
    // Dragging up and to the left undoes the zoom instead of zooming into the rectangle.
    const QPoint end = event != nullptr ? event->pos() : rect.bottomRight();
    if (end.x() < pressPos_.x() && end.y() < pressPos_.y()) {
        setAutoScale(true);
        return;
    }
    QCustomPlot::processRectZoom(rect.normalized(), event);
    autoScale_ = false;
}

void TChart::wheelEvent(QWheelEvent* event) {
    const QCPRange beforeX = xAxis->range();
    const QCPRange beforeY = yAxis->range();
    QCustomPlot::wheelEvent(event);
    if (xAxis->range() == beforeX && yAxis->range() == beforeY) {
        return; // over the legend or a title: nothing zoomed
    }
    autoScale_ = false;
    // Zooming out until the whole automatic view is in sight returns to following the points.
    QCPRange x;
    QCPRange y;
    if (event->angleDelta().y() < 0 && automaticRanges(x, y) && xAxis->range().lower <= x.lower &&
        xAxis->range().upper >= x.upper && yAxis->range().lower <= y.lower &&
        yAxis->range().upper >= y.upper) {
        setAutoScale(true);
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

void TChart::resizeEvent(QResizeEvent* event) {
    QCustomPlot::resizeEvent(event);
    if (view3D_) {
        updateDepthMargins();
        replot(rpQueuedReplot);
    }
}
