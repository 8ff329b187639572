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

void TChart::updateLegendEntries() {
    QVector<ChartLegend::Entry> entries;
    const QLocale locale;
    for (TChartSeries* series : series_.list()) {
        if (!series->showInLegend()) {
            continue;
        }
        QString text = series->title();
        if (settings_.legendStyle == LegendStyle::LastValues && series->count() > 0) {
            text += QStringLiteral("  ") + locale.toString(series->yValue(series->count() - 1));
        }
        entries.append({series, text});
    }
    legend_->setEntries(entries);
}

void TChart::updateLayout() {
    updateLegendEntries();
    placeParts(viewport());
}

void TChart::placeParts(const QRect& chart) {
    // Margins take at most a third of the chart's width and height, shared as asked.
    const auto fit = [](int first, int second, int size) {
        const int both = first + second;
        if (both <= size / 3 || both <= 0) {
            return std::pair{first, second};
        }
        const int share = static_cast<int>(static_cast<long long>(size / 3) * first / both);
        return std::pair{share, size / 3 - share};
    };
    const auto [left, right] =
        fit(settings_.margins.left(), settings_.margins.right(), chart.width());
    const auto [top, bottom] =
        fit(settings_.margins.top(), settings_.margins.bottom(), chart.height());
    const QMargins margins(left, top, right, bottom);
    QRect area = chart.marginsRemoved(margins);
    if (area.width() < 1 || area.height() < 1) {
        area = QRect(chart.topLeft(), QSize(1, 1));
    }
    // Title and footer take the height their wrapped lines need, as long as the plot and its
    // axes keep half the height (at most 100 pixels); when they would not, the two share what is
    // left in proportion, and their last lines are cut with an ellipsis.
    const auto wanted = [&area](TChartText& text) {
        return text.takesRoom() ? text.element()->heightForWidth(area.width()) : 0;
    };
    int titleHeight = wanted(*title_);
    int footHeight = wanted(*foot_);
    const int forTexts = std::max(0, area.height() - std::min(area.height() / 2, 100));
    if (titleHeight + footHeight > forTexts) {
        const int both = titleHeight + footHeight;
        titleHeight = static_cast<int>(static_cast<long long>(forTexts) * titleHeight / both);
        footHeight = forTexts - titleHeight;
    }
    title_->element()->setOuterRect(QRect(area.left(), area.top(), area.width(), titleHeight));
    foot_->element()->setOuterRect(
        QRect(area.left(), area.bottom() + 1 - footHeight, area.width(), footHeight));
    title_->element()->layoutRows();
    foot_->element()->layoutRows();
    QRect rest = area.adjusted(0, titleHeight > 0 ? titleHeight + Gap : 0, 0,
                               footHeight > 0 ? -(footHeight + Gap) : 0);

    // The legend gets at most two fifths of the room left, across or along the plot, and
    // leaves the plot at least half of it up to 60 pixels.
    const bool sideways = settings_.legendPosition == LegendPosition::Left ||
                          settings_.legendPosition == LegendPosition::Right;
    const auto share = [](int size) {
        return std::min(size * 2 / 5, size - std::min(size / 2, 60));
    };
    const QSize room = sideways ? QSize(share(rest.width()), rest.height())
                                : QSize(rest.width(), share(rest.height()));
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
    // The x labels stand at QCustomPlot's distance below the plot unless they would meet the y
    // labels in the corner (below).
    xAxis->setTickLabelPadding(xTickLabelPadding_);
    for (ChartAxis which : {ChartAxis::Bottom, ChartAxis::Left}) {
        axis(which)->setTickLabels(settings_.axis(which).labels);
        axis(which)->setLabel(settings_.axis(which).title);
        axis(which)->ticker()->setTickStepStrategy(QCPAxisTicker::tssReadability);
    }
    // Labels that overlap even at two ticks get the ticker to meet the count exactly, and when
    // that does not help either (a plot a few pixels high) they are left out of this layout.
    const auto thinOut = [](QCPAxis* a, int& ticks) {
        if (ticks > 2) {
            --ticks;
        } else if (a->ticker()->tickStepStrategy() == QCPAxisTicker::tssReadability) {
            a->ticker()->setTickStepStrategy(QCPAxisTicker::tssMeetTickCount);
        } else {
            a->setTickLabels(false);
        }
    };

    QMargins minimum(0, depth, depth, 0);
    for (int pass = 0; pass < 8; ++pass) {
        xAxis->ticker()->setTickCount(xTicks);
        yAxis->ticker()->setTickCount(yTicks);
        plotRect_->setMinimumMargins(minimum);
        QCustomPlot::updateLayout();
        const QRect plot = plotRect_->rect();
        if (plot.width() < 1 || plot.height() < 1) {
            // No room for the plot beside its axes' texts: a chart too small for them shows
            // the plot without them.
            bool dropped = false;
            for (QCPAxis* a : {xAxis, yAxis}) {
                dropped = dropped || !a->label().isEmpty() || a->tickLabels();
                a->setLabel(QString());
                a->setTickLabels(false);
            }
            if (dropped) {
                continue;
            }
            return;
        }

        // Equal scale follows the plot's size, which the labels of the ranges it sets decide
        // in turn: lay out again until neither changes.
        bool again = applyEqualScale();
        const Labels labels = tickLabelRects(*plotRect_, *xAxis, *yAxis);
        if (overlapping(labels.x, xSpacing, Qt::Horizontal)) {
            thinOut(xAxis, xTicks);
            again = true;
        }
        if (overlapping(labels.y, 0, Qt::Vertical)) {
            thinOut(yAxis, yTicks);
            again = true;
        }
        // Ticks at both ends of the corner: the lowest y label reaches below the plot and the
        // leftmost x label past its side, into each other. The x labels move down to clear it.
        int corner = 0;
        for (const QRect& x : labels.x) {
            for (const QRect& y : labels.y) {
                if (x.intersects(y)) {
                    corner = std::max(corner, y.bottom() + 1 - x.top());
                }
            }
        }
        if (corner > 0) {
            xAxis->setTickLabelPadding(xAxis->tickLabelPadding() + corner);
            again = true;
        }
        // How far the outermost labels reach past the plot: the x labels at its sides, the y
        // labels above and below it. A label reaches out at most half its size: the size of the
        // labels of this pass, which a new range may have made wider than those the layout
        // started from ("4.99983E+15" where "0.5" stood).
        for (const QRect& x : labels.x) {
            widest = std::max(widest, x.width());
        }
        const QRect xs = unite(labels.x);
        const QRect ys = unite(labels.y);
        QMargins needed(0, depth, depth, 0);
        if (!xs.isEmpty()) {
            needed.setLeft(std::clamp(plot.left() - xs.left(), 0, widest));
            needed.setRight(std::max(depth, std::clamp(xs.right() - plot.right(), 0, widest)));
        }
        if (!ys.isEmpty()) {
            const int half = yMetrics.height();
            needed.setTop(std::max(depth, std::clamp(plot.top() - ys.top(), 0, half)));
            needed.setBottom(std::clamp(ys.bottom() - plot.bottom(), 0, half));
        }
        if (needed.left() > minimum.left() || needed.top() > minimum.top() ||
            needed.right() > minimum.right() || needed.bottom() > minimum.bottom()) {
            minimum = QMargins(std::max(needed.left(), minimum.left()),
                               std::max(needed.top(), minimum.top()),
                               std::max(needed.right(), minimum.right()),
                               std::max(needed.bottom(), minimum.bottom()));
            again = true;
        }
        if (!again) {
            return;
        }
    }
    // Not settled in as many passes: in a plot a few pixels high the y labels reach past it
    // further at every pass, and the room kept for them would squeeze it to nothing. The plot
    // goes without its axes' texts, as in a chart too small for them.
    for (QCPAxis* a : {xAxis, yAxis}) {
        a->setLabel(QString());
        a->setTickLabels(false);
    }
    xAxis->setTickLabelPadding(xTickLabelPadding_);
    plotRect_->setMinimumMargins(QMargins(0, depth, depth, 0));
    QCustomPlot::updateLayout();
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
