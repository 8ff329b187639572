#pragma once

#include "chart/chart_colors.h"
#include "chart/tchart.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <map>
#include <vector>

// Charts under light and dark desktops: a dark palette as dark desktop themes and the Fusion
// style's dark scheme have it, a guard that makes a palette the application's for one scope,
// and the contrast of every text and mark a chart draws, measured in its rendering.

// Fusion's usual dark scheme: light text on dark grey windows and darker bases.
inline QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, QColor(240, 240, 240));
    dark.setColor(QPalette::Base, QColor(42, 42, 42));
    dark.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    dark.setColor(QPalette::ToolTipBase, QColor(53, 53, 53));
    dark.setColor(QPalette::ToolTipText, QColor(240, 240, 240));
    dark.setColor(QPalette::PlaceholderText, QColor(160, 160, 160));
    dark.setColor(QPalette::Text, QColor(240, 240, 240));
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, QColor(240, 240, 240));
    dark.setColor(QPalette::BrightText, Qt::red);
    dark.setColor(QPalette::Light, QColor(90, 90, 90));
    dark.setColor(QPalette::Midlight, QColor(75, 75, 75));
    dark.setColor(QPalette::Mid, QColor(45, 45, 45));
    dark.setColor(QPalette::Dark, QColor(30, 30, 30));
    dark.setColor(QPalette::Shadow, QColor(10, 10, 10));
    dark.setColor(QPalette::Link, QColor(42, 130, 218));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    return dark;
}

// Makes the palette the application's (and Fusion the style) for one scope, and puts back the
// style's standard palette afterwards, also when a failed ASSERT returns early.
class ApplicationPaletteGuard {
public:
    explicit ApplicationPaletteGuard(const QPalette& palette)
        : style_(QApplication::style()->name())
        , palette_(QApplication::palette()) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(palette);
        QCoreApplication::processEvents();
    }
    ~ApplicationPaletteGuard() {
        QApplication::setStyle(QStyleFactory::create(style_));
        QApplication::setPalette(palette_);
        QCoreApplication::processEvents();
    }
    ApplicationPaletteGuard(const ApplicationPaletteGuard&) = delete;
    ApplicationPaletteGuard& operator=(const ApplicationPaletteGuard&) = delete;

private:
    QString style_;
    QPalette palette_;
};

// One text of a chart as drawn: where, the colour behind it (the commonest in its rectangle)
// and the glyph pixel that stands out most from it.
struct MeasuredText {
    const char* what;
    QRect rect;
    QColor background;
    QColor text;
    double contrast = 1.0;
};

// The chart as the screen shows it, one image pixel a chart pixel.
inline QImage chartImage(TChart& chart) {
    chart.refresh();
    return chart.grab()
        .toImage()
        .scaled(chart.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

inline MeasuredText measureText(const QImage& image, const char* what, const QRect& rect) {
    MeasuredText measured{what, rect.intersected(image.rect()), {}, {}, 1.0};
    QHash<QRgb, int> counts;
    for (int y = measured.rect.top(); y <= measured.rect.bottom(); ++y) {
        for (int x = measured.rect.left(); x <= measured.rect.right(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    if (counts.isEmpty()) {
        return measured;
    }
    const auto commonest =
        std::max_element(counts.constKeyValueBegin(), counts.constKeyValueEnd(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    measured.background = QColor::fromRgb((*commonest).first);
    for (auto it = counts.constKeyValueBegin(); it != counts.constKeyValueEnd(); ++it) {
        const QColor pixel = QColor::fromRgb((*it).first);
        const double ratio = chart_colors::contrast(pixel, measured.background);
        if (ratio > measured.contrast) {
            measured.contrast = ratio;
            measured.text = pixel;
        }
    }
    return measured;
}

// Every text the chart shows: title, footer, axis titles, tick labels and the legend entries'
// texts (without their symbols, which are series colours).
inline std::vector<MeasuredText> measureTexts(TChart& chart) {
    const QImage image = chartImage(chart);
    const TChart::Layout layout = chart.layoutRects();
    std::vector<MeasuredText> texts;
    if (!layout.title.isEmpty()) {
        texts.push_back(measureText(image, "title", layout.title));
    }
    if (!layout.footer.isEmpty()) {
        texts.push_back(measureText(image, "footer", layout.footer));
    }
    for (const QRect& rect : layout.axisTitles) {
        texts.push_back(measureText(image, "axis title", rect));
    }
    for (const QRect& rect : layout.tickLabels) {
        texts.push_back(measureText(image, "tick label", rect));
    }
    for (const ChartLegend::Placed& place : chart.legendElement().placed()) {
        // The symbol takes the first 24 pixels of an entry.
        const QRect cell = place.rect.translated(layout.legend.topLeft());
        texts.push_back(measureText(image, "legend entry", cell.adjusted(24, 1, -1, -1)));
    }
    return texts;
}

// ---- Marks: what the series draw in the plot ------------------------------------------------

// One series' mark on one ground: the pixels it covers where nothing but the ground lies under
// them, and its pixel that stands out most there (an antialiased line, a marker's fill or its
// outline, whichever reads best).
struct MeasuredMark {
    QString series;
    QColor ground;
    QColor mark;
    int pixels = 0;
    double contrast = 1.0;
};

struct MeasuredMarks {
    std::vector<MeasuredMark> marks;
    // The plot with every series' line and markers left out, bands' fills kept: the panel, the
    // grid, the shaded regions and the bands, what the marks are drawn on.
    QImage ground;
    QRect plot;
};

namespace mark_detail {

// A series' line and markers, which the measurement takes away and puts back; a channel fill
// (a band) is its brush and stays. Lines are measured unantialiased, in their colour: a
// one-pixel antialiased curve seldom covers a pixel whole.
struct Ink {
    QCPAbstractPlottable* plottable;
    QPen pen;
    QCPScatterStyle scatter;
    bool antialiased;
};

inline Ink inkOf(QCPAbstractPlottable* plottable) {
    Ink ink{plottable, plottable->pen(), {}, plottable->antialiased()};
    if (const auto* graph = qobject_cast<QCPGraph*>(plottable)) {
        ink.scatter = graph->scatterStyle();
    } else if (const auto* curve = qobject_cast<QCPCurve*>(plottable)) {
        ink.scatter = curve->scatterStyle();
    }
    return ink;
}

inline void setInk(const Ink& ink, bool drawn) {
    const QPen pen = drawn ? ink.pen : QPen(Qt::NoPen);
    const QCPScatterStyle scatter = drawn ? ink.scatter : QCPScatterStyle(QCPScatterStyle::ssNone);
    ink.plottable->setPen(pen);
    if (auto* graph = qobject_cast<QCPGraph*>(ink.plottable)) {
        graph->setScatterStyle(scatter);
    } else if (auto* curve = qobject_cast<QCPCurve*>(ink.plottable)) {
        curve->setScatterStyle(scatter);
    }
}

// The chart drawn again as it stands, without the refresh that could rescale its axes.
inline QImage drawnNow(TChart& chart) {
    chart.replot(QCustomPlot::rpImmediateRefresh);
    return chart.grab()
        .toImage()
        .scaled(chart.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// The commonest colour of the 7 x 7 pixels around a point: the region or band there, not a
// grid dot.
inline QRgb groundAround(const QImage& ground, int x, int y) {
    QHash<QRgb, int> counts;
    for (int v = std::max(0, y - 3); v <= std::min(ground.height() - 1, y + 3); ++v) {
        for (int u = std::max(0, x - 3); u <= std::min(ground.width() - 1, x + 3); ++u) {
            ++counts[ground.pixel(u, v)];
        }
    }
    return (*std::max_element(counts.constKeyValueBegin(), counts.constKeyValueEnd(),
                              [](const auto& a, const auto& b) { return a.second < b.second; }))
        .first;
}

} // namespace mark_detail

// Every shown series of the chart with points, each on every ground it covers at least a few
// pixels of: the series' pixels are those that change when its line and markers alone are left
// out, and where what then shows is the ground (not another series, where two marks cross).
inline MeasuredMarks measureMarks(TChart& chart) {
    using namespace mark_detail;
    chartImage(chart);
    MeasuredMarks measured;
    measured.plot = chart.layoutRects().plot.adjusted(1, 1, -1, -1);
    std::vector<Ink> inks;
    for (const TChartSeries* series : chart.seriesList()) {
        inks.push_back(inkOf(series->plottable()));
    }
    for (const Ink& ink : inks) {
        ink.plottable->setAntialiased(false);
    }
    const QImage full = drawnNow(chart);
    for (const Ink& ink : inks) {
        setInk(ink, false);
    }
    measured.ground = drawnNow(chart);
    for (const Ink& ink : inks) {
        setInk(ink, true);
    }
    // The ground around each pixel, worked out once for all series.
    const auto width = static_cast<std::size_t>(full.width());
    std::vector<QRgb> grounds(width * static_cast<std::size_t>(full.height()));
    std::vector<bool> known(grounds.size(), false);
    const QList<TChartSeries*>& list = chart.seriesList();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (!list[i]->isVisible() || list[i]->count() == 0) {
            continue;
        }
        const Ink& ink = inks[static_cast<std::size_t>(i)];
        setInk(ink, false);
        const QImage without = drawnNow(chart);
        setInk(ink, true);
        std::map<QRgb, MeasuredMark> byGround;
        for (int y = measured.plot.top(); y <= measured.plot.bottom(); ++y) {
            for (int x = measured.plot.left(); x <= measured.plot.right(); ++x) {
                const QRgb drawn = full.pixel(x, y);
                const QRgb under = without.pixel(x, y);
                if (drawn == under) {
                    continue;
                }
                const std::size_t at =
                    static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x);
                if (!known[at]) {
                    grounds[at] = groundAround(measured.ground, x, y);
                    known[at] = true;
                }
                if (under != grounds[at]) {
                    continue;
                }
                MeasuredMark& mark = byGround[grounds[at]];
                mark.series = list[i]->title();
                mark.ground = QColor::fromRgb(grounds[at]);
                ++mark.pixels;
                const double ratio = chart_colors::contrast(QColor::fromRgb(drawn), mark.ground);
                if (ratio > mark.contrast || !mark.mark.isValid()) {
                    mark.contrast = std::max(ratio, mark.contrast);
                    mark.mark = QColor::fromRgb(drawn);
                }
            }
        }
        for (const auto& [ground, mark] : byGround) {
            // A few pixels are an antialiased edge on a neighbouring region's cell.
            if (mark.pixels >= 4) {
                measured.marks.push_back(mark);
            }
        }
    }
    for (const Ink& ink : inks) {
        ink.plottable->setAntialiased(ink.antialiased);
    }
    chart.replot();
    return measured;
}

// The fills under the marks as drawn (regions, bands): every colour of the ground image that
// covers at least a twentieth of the plot, other than the panel and the grid (whose dotted
// lines cover that much of a small plot at a pixel ratio of 2).
inline std::vector<QColor> groundFills(const MeasuredMarks& measured, const TChart& chart) {
    const QColor panel = chart.settings().panelColor;
    const chart_colors::Colors& colors = chart.colors();
    const std::vector<QRgb> notFills = {panel.rgb(), colors.grid.rgb(), colors.subGrid.rgb(),
                                        colors.zeroLine.rgb()};
    QHash<QRgb, int> counts;
    for (int y = measured.plot.top(); y <= measured.plot.bottom(); ++y) {
        for (int x = measured.plot.left(); x <= measured.plot.right(); ++x) {
            ++counts[measured.ground.pixel(x, y)];
        }
    }
    const int area = measured.plot.width() * measured.plot.height();
    std::vector<QColor> fills;
    for (auto it = counts.constKeyValueBegin(); it != counts.constKeyValueEnd(); ++it) {
        if ((*it).second * 20 >= area &&
            std::find(notFills.begin(), notFills.end(), (*it).first) == notFills.end()) {
            fills.push_back(QColor::fromRgb((*it).first));
        }
    }
    return fills;
}
