/*
 * Works on settings as plain values, with no chart and no state of its own. The functions clamp a
 * ChartSettings into range, compare two of them, explain in words why an axis scale is refused,
 * and move palette-coloured parts to another palette. Each takes its input by value or const
 * reference, so the caller's own copy never changes.
 */
#include "chart/chart_settings.h"

namespace chart_settings {

ChartSettings normalised(ChartSettings settings) {
    const QMargins& m = settings.margins;
    settings.margins = QMargins(std::max(0, m.left()), std::max(0, m.top()), std::max(0, m.right()),
                                std::max(0, m.bottom()));
    // A depth of 130 becomes 100 and one of -5 becomes 0; the limits below work on one side only,
    // so a page size of -3 becomes 0, which means no paging.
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
    // An automatic end is skipped throughout, because its stored number is not in use and may be
    // anything.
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
        // The limit grows with the values: at 1e16 it is 1e-12 * 1e16 = 10000, so ends 1000 apart
        // are refused there, though they are fine around 0.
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
        // Each colour is compared with the old palette once; the else keeps a colour just set to
        // the new paper from being taken for the old face.
        if (*color == from.paper) {
            *color = to.paper;
        } else if (*color == from.face) {
            *color = to.face;
        }
    }
    return settings;
}

} // namespace chart_settings
