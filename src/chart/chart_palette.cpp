// A chart's colours: the panel, which follows the palette when it is the palette's paper or
// face, and the colours of texts, axes, grids, legend and series that read on it.
#include "chart/tchart.h"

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

void TChart::setTransparentPanel(bool transparent) {
    transparentPanel_ = transparent;
    applyPanelBrush();
}

QColor TChart::shownColor(const QColor& color) const {
    // A translucent colour is a fill, which stays faint; an opaque one is a mark, which must
    // stand out from whatever it is drawn on.
    if (color.isValid() && color.alpha() < 255) {
        return chart_colors::fillColor(color, settings_.panelColor, colors_);
    }
    return chart_colors::markColor(color, settings_.panelColor, colors_, grounds_);
}

void TChart::setUnderlays(const QList<QColor>& fills) {
    if (fills == underlays_) {
        return;
    }
    underlays_ = fills;
    if (updateGrounds()) {
        series_.restyle();
    }
    scheduleRefresh();
}

bool TChart::updateGrounds() {
    const QColor panel = settings_.panelColor;
    QList<QColor> shading;
    QList<QColor> grounds;
    for (const QColor& color : shading_.colors) {
        shading.append(chart_colors::fillColor(color, panel, colors_));
        grounds.append(chart_colors::over(shading.back(), panel));
    }
    QColor stacked = panel;
    for (const QColor& color : underlays_) {
        const QColor fill = chart_colors::fillColor(color, panel, colors_);
        grounds.append(chart_colors::over(fill, panel));
        stacked = chart_colors::over(fill, stacked);
    }
    if (underlays_.size() > 1) {
        grounds.append(stacked);
    }
    shadingShown_ = shading;
    if (grounds == grounds_) {
        return false;
    }
    grounds_ = grounds;
    return true;
}

void TChart::followPalette() {
    const chart_settings::PanelColors now{chart_colors::paper(palette()),
                                          chart_colors::face(palette())};
    settings_ = chart_settings::carriedOver(settings_, panelColors_, now);
    panelColors_ = now;
    applyPanelBrush();
}

void TChart::applyColors() {
    colors_ = chart_colors::forPanel(settings_.panelColor, palette());
    for (QCPAxis* a : {xAxis, yAxis}) {
        // Pens one pixel wide rather than cosmetic: they grow with the screen's pixel ratio and
        // with the scale of a picture, as the texts and markers do.
        a->setBasePen(QPen(colors_.ink, 1));
        a->setTickPen(QPen(colors_.ink, 1));
        a->setSubTickPen(QPen(colors_.ink, 1));
        a->setTickLabelColor(colors_.ink);
        a->setLabelColor(colors_.ink);
        a->grid()->setPen(QPen(colors_.grid, 1, Qt::DotLine));
        a->grid()->setSubGridPen(QPen(colors_.subGrid, 1, Qt::DotLine));
        a->grid()->setZeroLinePen(QPen(colors_.zeroLine, 1));
    }
    legend_->setColors(colors_.legendFill, colors_.legendFrame, colors_.legendText);
    updateGrounds();
    series_.restyle();
}

void TChart::applyPanelBrush() {
    if (transparentPanel_) {
        setBackground(Qt::NoBrush);
    } else if (settings_.panelGradient) {
        QLinearGradient gradient(0, 0, 0, 1);
        gradient.setCoordinateMode(QGradient::ObjectMode);
        gradient.setColorAt(0, settings_.panelColor);
        gradient.setColorAt(1, settings_.panelGradientColor);
        setBackground(QBrush(gradient));
    } else {
        setBackground(QBrush(settings_.panelColor));
    }
}
