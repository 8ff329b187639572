// A chart's settings: what a change means, and how the chart applies it and follows the palette.
#include "chart/chart_settings.h"

#include "chart/tchart.h"

namespace chart_settings {

ChartSettings normalised(ChartSettings settings) {
    const QMargins& m = settings.margins;
    settings.margins = QMargins(std::max(0, m.left()), std::max(0, m.top()), std::max(0, m.right()),
                                std::max(0, m.bottom()));
    settings.depthPercent = std::clamp(settings.depthPercent, 0, 100);
    settings.pointsPerPage = std::max(0, settings.pointsPerPage);
    settings.panelBorderWidth = std::max(1, settings.panelBorderWidth);
    return settings;
}

bool rescales(const ChartSettings& before, const ChartSettings& after) {
    const auto moved = [](const AxisSettings& a, const AxisSettings& b) {
        return a.visible != b.visible || a.scale != b.scale || a.logarithmic != b.logarithmic;
    };
    return moved(before.bottom, after.bottom) || moved(before.left, after.left) ||
           before.margins != after.margins || before.view3D != after.view3D ||
           before.depthPercent != after.depthPercent || before.pointsPerPage != after.pointsPerPage;
}

QString axisScaleProblem(const AxisSettings& axis, const AxisScale& scale) {
    const bool fixedMin = !scale.automaticMinimum;
    const bool fixedMax = !scale.automaticMaximum;
    if ((fixedMin && !std::isfinite(scale.minimum)) ||
        (fixedMax && !std::isfinite(scale.maximum))) {
        return QStringLiteral("An end of the axis is not a finite number.");
    }
    if (fixedMin && fixedMax && !(scale.minimum < scale.maximum)) {
        return QStringLiteral("The minimum must be below the maximum.");
    }
    // Ends a few units in the last place apart, which a Theory chart of classes at 1e16 asks
    // for as readily as a person typing them.
    if (fixedMin && fixedMax && tooNarrowToRead(QCPRange(scale.minimum, scale.maximum))) {
        return QStringLiteral("The ends are too close together for their ticks to be told apart.");
    }
    if (axis.logarithmic &&
        ((fixedMin && scale.minimum <= 0) || (fixedMax && scale.maximum <= 0))) {
        return QStringLiteral("The ends of a logarithmic axis must be above 0.");
    }
    return {};
}

ChartSettings carriedOver(ChartSettings settings, const PanelColors& from, const PanelColors& to) {
    for (QColor* color :
         {&settings.panelColor, &settings.panelGradientColor, &settings.backWallColor}) {
        if (*color == from.paper) {
            *color = to.paper;
        } else if (*color == from.face) {
            *color = to.face;
        }
    }
    return settings;
}

} // namespace chart_settings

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
