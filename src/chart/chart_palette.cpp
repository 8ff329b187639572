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
    return chart_colors::seriesColor(color, settings_.panelColor, colors_);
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
