#pragma once

#include "chart/chart_legend.h"
#include "chart/tchart.h"

#include <QRect>
#include <QString>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

// A rectangle as "(x,y wxh)" for failure messages.
inline std::string describe(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

// What is wrong with where a chart put its parts, one line per fault, none when the title,
// legend, plot and footer lie inside the chart and apart, every tick label and axis title lies
// inside the chart, off those parts and off every other tick label, and every legend entry lies
// inside the legend. (The header only: the tests that use it link the chart library themselves.)
inline std::vector<std::string> chartLayoutFaults(const TChart& chart) {
    std::vector<std::string> faults;
    const TChart::Layout layout = chart.layoutRects();
    const QRect whole = chart.rect();
    const std::pair<const char*, QRect> parts[] = {{"title", layout.title},
                                                   {"legend", layout.legend},
                                                   {"plot", layout.plot},
                                                   {"footer", layout.footer}};
    for (const auto& [name, rect] : parts) {
        if (!rect.isEmpty() && !whole.contains(rect)) {
            faults.push_back(name + (" " + describe(rect)) + " outside " + describe(whole));
        }
    }
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        for (std::size_t j = i + 1; j < std::size(parts); ++j) {
            if (parts[i].second.intersects(parts[j].second)) {
                faults.push_back(parts[i].first + (" " + describe(parts[i].second)) + " and " +
                                 parts[j].first + " " + describe(parts[j].second));
            }
        }
    }
    const QList<QRect> labels = layout.tickLabels + layout.axisTitles;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        if (!whole.contains(labels[i])) {
            faults.push_back("label " + describe(labels[i]) + " outside " + describe(whole));
        }
        for (const auto& [name, rect] : parts) {
            if (labels[i].intersects(rect)) {
                faults.push_back("label " + describe(labels[i]) + " and " + name + " " +
                                 describe(rect));
            }
        }
        for (qsizetype j = i + 1; j < layout.tickLabels.size(); ++j) {
            if (labels[i].intersects(labels[j])) {
                faults.push_back("labels " + describe(labels[i]) + " and " + describe(labels[j]));
            }
        }
    }
    for (const ChartLegend::Placed& place : chart.legendElement().placed()) {
        const QRect cell = place.rect.translated(layout.legend.topLeft());
        if (!layout.legend.contains(cell)) {
            faults.push_back("legend entry " + describe(cell) + " outside " +
                             describe(layout.legend));
        }
    }
    return faults;
}
