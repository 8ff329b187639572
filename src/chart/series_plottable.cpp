#include "chart/series_plottable.h"

#include "chart/markers.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace series_plottable {

namespace {

// A plottable whose legend icon the chart's own legend can draw.
class IconSource {
public:
    virtual void paintLegendIcon(QCPPainter* painter, const QRectF& rect) const = 0;

protected:
    ~IconSource() = default;
};

// A plottable that the 3D view draws shifted along the depth diagonal. The clip rectangle moves
// with the series so that points at the edge stay whole.
template <typename Plottable> class SeriesPlottable : public Plottable, public IconSource {
public:
    SeriesPlottable(const SeriesHost& host, const TChartSeries& series)
        : Plottable(host.keyAxis(), host.valueAxis())
        , host_(host)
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
        const QPointF offset = host_.depthOffset(series_);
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
        const QPointF offset = host_.depthOffset(series_);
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

    const SeriesHost& host_;
    const TChartSeries& series_;
};

} // namespace

QCPAbstractPlottable* create(SeriesKind kind, const SeriesHost& host, const TChartSeries& series) {
    switch (kind) {
    case SeriesKind::Bar:
        return new SeriesPlottable<QCPBars>(host, series);
    case SeriesKind::Curve:
        return new SeriesPlottable<QCPCurve>(host, series);
    case SeriesKind::Line:
    case SeriesKind::Point:
        break;
    }
    return new SeriesPlottable<QCPGraph>(host, series);
}

void style(QCPAbstractPlottable& plottable, SeriesKind kind, const SeriesLook& look,
           const SeriesHost& host, bool shown) {
    plottable.setName(look.title);
    plottable.setVisible(shown);
    // The colours as the chart draws them on its panel (the look keeps the chosen ones).
    SeriesLook drawn = look;
    drawn.color = host.shownColor(look.color);
    if (look.ownMarkerColors) {
        drawn.markerPenColor = host.shownColor(look.markerPenColor);
        drawn.markerFillColor = host.shownColor(look.markerFillColor);
    }
    // Pens one pixel wide rather than cosmetic: they grow with the pixel ratio of the screen
    // and with the scale of a picture, as everything else on the chart does.
    if (auto* bars = qobject_cast<QCPBars*>(&plottable)) {
        bars->setBrush(drawn.color);
        bars->setPen(look.barOutline ? QPen(Qt::black, 1) : QPen(Qt::NoPen));
        bars->setBarsGroup(host.barsGroup());
        return;
    }
    const MarkerRendering rendering = host.markerRendering();
    if (auto* curve = qobject_cast<QCPCurve*>(&plottable)) {
        curve->setPen(QPen(drawn.color, 1, look.lineStyle));
        curve->setAntialiasedScatters(rendering.antialiased);
        curve->setScatterStyle(markers::styleFor(drawn, rendering));
        return;
    }
    auto* graph = qobject_cast<QCPGraph*>(&plottable);
    if (graph == nullptr) {
        return;
    }
    graph->setLineStyle(kind == SeriesKind::Line ? QCPGraph::lsLine : QCPGraph::lsNone);
    graph->setPen(QPen(drawn.color, 1, look.lineStyle));
    // Markers drawn one call each: antialiasing them on screen would make tens of thousands of
    // boundary marks slow; pictures draw them smooth.
    graph->setAntialiasedScatters(rendering.antialiased);
    graph->setScatterStyle(markers::styleFor(drawn, rendering));
}

void drawLegendIcon(const QCPAbstractPlottable& plottable, QCPPainter* painter,
                    const QRectF& rect) {
    if (const auto* source = dynamic_cast<const IconSource*>(&plottable)) {
        source->paintLegendIcon(painter, rect);
    }
}

} // namespace series_plottable
