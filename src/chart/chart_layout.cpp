// Laying out the parts of a chart: title, legend, footer and plot, then ticks that fit.
#include "chart/tchart.h"

#include <algorithm>

namespace {

constexpr int Gap = 3;
// Room between neighbouring tick labels, in average character widths.
constexpr int LabelSpacingChars = 2;

struct Labels {
    QList<QRect> x;
    QList<QRect> y;
};

// Where QCustomPlot draws the tick labels of the two axes of a plot rectangle.
Labels tickLabelRects(const QCPAxisRect& rect, const QCPAxis& x, const QCPAxis& y) {
    Labels labels;
    const QRect plot = rect.rect();
    if (x.visible() && x.tickLabels()) {
        const QFontMetrics metrics(x.tickLabelFont());
        const int top =
            plot.bottom() + 1 + x.offset() + std::max(0, x.tickLengthOut()) + x.tickLabelPadding();
        const QVector<double> ticks = x.tickVector();
        const QVector<QString> texts = x.tickVectorLabels();
        for (qsizetype i = 0; i < ticks.size() && i < texts.size(); ++i) {
            if (!x.range().contains(ticks[i])) {
                continue;
            }
            const int width = metrics.horizontalAdvance(texts[i]);
            const int at = static_cast<int>(std::lround(x.coordToPixel(ticks[i])));
            labels.x.append(QRect(at - width / 2, top, width, metrics.height()));
        }
    }
    if (y.visible() && y.tickLabels()) {
        const QFontMetrics metrics(y.tickLabelFont());
        const int right =
            plot.left() - 1 - y.offset() - std::max(0, y.tickLengthOut()) - y.tickLabelPadding();
        const QVector<double> ticks = y.tickVector();
        const QVector<QString> texts = y.tickVectorLabels();
        for (qsizetype i = 0; i < ticks.size() && i < texts.size(); ++i) {
            if (!y.range().contains(ticks[i])) {
                continue;
            }
            const int width = metrics.horizontalAdvance(texts[i]);
            const int at = static_cast<int>(std::lround(y.coordToPixel(ticks[i])));
            labels.y.append(
                QRect(right - width + 1, at - metrics.height() / 2, width, metrics.height()));
        }
    }
    return labels;
}

bool overlapping(const QList<QRect>& rects, int spacing, Qt::Orientation along) {
    for (qsizetype i = 1; i < rects.size(); ++i) {
        const QRect& a = rects[i - 1];
        const QRect& b = rects[i];
        const bool apart =
            along == Qt::Horizontal
                ? std::max(a.left(), b.left()) - std::min(a.right(), b.right()) > spacing
                : std::max(a.top(), b.top()) - std::min(a.bottom(), b.bottom()) > 0;
        if (!apart) {
            return true;
        }
    }
    return false;
}

QRect unite(const QList<QRect>& rects) {
    QRect all;
    for (const QRect& r : rects) {
        all |= r;
    }
    return all;
}

} // namespace

void TChart::updateLayout() {
    updateLegendEntries();
    placeParts(viewport());
}

void TChart::placeParts(const QRect& chart) {
    QRect area = chart.marginsRemoved(settings_.margins);
    if (area.width() < 1 || area.height() < 1) {
        area = QRect(chart.topLeft(), QSize(1, 1));
    }
    // Title and footer take the height their wrapped lines need, at most a third of the chart
    // each; what does not fit is cut with an ellipsis.
    const auto textHeight = [&area](TChartText& text) {
        return text.takesRoom()
                   ? std::min(text.element()->heightForWidth(area.width()), area.height() / 3)
                   : 0;
    };
    const int titleHeight = textHeight(*title_);
    const int footHeight = textHeight(*foot_);
    title_->element()->setOuterRect(QRect(area.left(), area.top(), area.width(), titleHeight));
    foot_->element()->setOuterRect(
        QRect(area.left(), area.bottom() + 1 - footHeight, area.width(), footHeight));
    title_->element()->layoutRows();
    foot_->element()->layoutRows();
    QRect rest = area.adjusted(0, titleHeight > 0 ? titleHeight + Gap : 0, 0,
                               footHeight > 0 ? -(footHeight + Gap) : 0);

    // The legend gets at most two fifths of the room left, across or along the plot.
    const bool sideways = settings_.legendPosition == LegendPosition::Left ||
                          settings_.legendPosition == LegendPosition::Right;
    const QSize room = sideways ? QSize(rest.width() * 2 / 5, rest.height())
                                : QSize(rest.width(), rest.height() * 2 / 5);
    const QSize size = settings_.legendVisible ? legend_->arrange(room, sideways)
                                               : legend_->arrange(QSize(), sideways);
    QRect legendRect;
    if (!size.isEmpty()) {
        const int centred = rest.left() + (rest.width() - size.width()) / 2;
        switch (settings_.legendPosition) {
        case LegendPosition::Top:
            legendRect = QRect(QPoint(centred, rest.top()), size);
            rest.setTop(legendRect.bottom() + 1 + Gap);
            break;
        case LegendPosition::Bottom:
            legendRect = QRect(QPoint(centred, rest.bottom() + 1 - size.height()), size);
            rest.setBottom(legendRect.top() - 1 - Gap);
            break;
        case LegendPosition::Left:
            legendRect = QRect(rest.topLeft(), size);
            rest.setLeft(legendRect.right() + 1 + Gap);
            break;
        case LegendPosition::Right:
            legendRect = QRect(QPoint(rest.right() + 1 - size.width(), rest.top()), size);
            rest.setRight(legendRect.left() - 1 - Gap);
            break;
        }
    }
    legend_->setOuterRect(legendRect);
    if (rest.width() < 1 || rest.height() < 1) {
        rest = QRect(rest.topLeft(), QSize(std::max(1, rest.width()), std::max(1, rest.height())));
    }
    plotLayout()->setOuterRect(rest);
    fitTicks();
}

void TChart::fitTicks() {
    // Start from as many ticks as labels of the present width have room for, then thin them
    // out while neighbouring labels touch, and keep room at the plot's edges for the labels at
    // the ends of the axes, which stand centred on their ticks and stick out past the plot.
    const QRect outer = plotLayout()->outerRect();
    const int depth = depthPixels();
    const QFontMetrics xMetrics(xAxis->tickLabelFont());
    const QFontMetrics yMetrics(yAxis->tickLabelFont());
    int widest = xMetrics.horizontalAdvance(QStringLiteral("-0.00"));
    for (const QString& label : xAxis->tickVectorLabels()) {
        widest = std::max(widest, xMetrics.horizontalAdvance(label));
    }
    const int xSpacing = LabelSpacingChars * xMetrics.averageCharWidth();
    int xTicks = std::clamp(outer.width() / (widest + 2 * xSpacing), 2, 10);
    int yTicks = std::clamp(outer.height() / (3 * yMetrics.height()), 2, 10);
    QMargins minimum(0, depth, depth, 0);

    for (int pass = 0; pass < 4; ++pass) {
        xAxis->ticker()->setTickCount(xTicks);
        yAxis->ticker()->setTickCount(yTicks);
        plotRect_->setMinimumMargins(minimum);
        QCustomPlot::updateLayout();

        const Labels labels = tickLabelRects(*plotRect_, *xAxis, *yAxis);
        bool again = false;
        if (xTicks > 2 && overlapping(labels.x, xSpacing, Qt::Horizontal)) {
            --xTicks;
            again = true;
        }
        if (yTicks > 2 && overlapping(labels.y, 0, Qt::Vertical)) {
            --yTicks;
            again = true;
        }
        const QRect all = unite(labels.x + labels.y);
        const QMargins margins = plotRect_->margins();
        QMargins needed = minimum;
        if (!all.isEmpty()) {
            const auto grow = [](int current, int margin, int overhang) {
                return overhang > 0 ? std::max(current, margin + overhang) : current;
            };
            needed.setLeft(grow(minimum.left(), margins.left(), outer.left() - all.left()));
            needed.setTop(grow(minimum.top(), margins.top(), outer.top() - all.top()));
            needed.setRight(grow(minimum.right(), margins.right(), all.right() - outer.right()));
            needed.setBottom(
                grow(minimum.bottom(), margins.bottom(), all.bottom() - outer.bottom()));
        }
        if (needed != minimum) {
            minimum = needed;
            again = true;
        }
        if (!again) {
            break;
        }
    }
}

TChart::Layout TChart::layoutRects() const {
    Layout layout;
    if (title_->takesRoom()) {
        layout.title = title_->element()->outerRect();
    }
    if (!legend_->placed().isEmpty()) {
        layout.legend = legend_->outerRect();
    }
    if (foot_->takesRoom()) {
        layout.footer = foot_->element()->outerRect();
    }
    layout.plot = plotRect_->rect();
    const Labels labels = tickLabelRects(*plotRect_, *xAxis, *yAxis);
    layout.tickLabels = labels.x + labels.y;
    // The axis titles stand in the margin beyond the tick labels.
    const QRect outer = plotRect_->outerRect();
    if (xAxis->visible() && !xAxis->label().isEmpty()) {
        const int top =
            labels.x.isEmpty() ? layout.plot.bottom() + 1 : unite(labels.x).bottom() + 1;
        layout.axisTitles.append(
            QRect(layout.plot.left(), top, layout.plot.width(), outer.bottom() - top + 1));
    }
    if (yAxis->visible() && !yAxis->label().isEmpty()) {
        const int right = labels.y.isEmpty() ? layout.plot.left() - 1 : unite(labels.y).left() - 1;
        layout.axisTitles.append(
            QRect(outer.left(), layout.plot.top(), right - outer.left() + 1, layout.plot.height()));
    }
    return layout;
}
