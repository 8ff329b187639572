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
#include <vector>

// Charts under light and dark desktops: a dark palette as dark desktop themes and the Fusion
// style's dark scheme have it, a guard that makes a palette the application's for one scope,
// and the contrast of every text a chart draws, measured in its rendering.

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
