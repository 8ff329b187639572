/*
 * Lays out legend entries in a grid of cells and paints them. Entries and font are set first;
 * arrange then turns them into placed cells and returns the size taken, and the chart positions
 * the legend's rectangle from that size. Drawing and tool tips read only the placed cells and that
 * rectangle, so a change of entries or font shows after the next arrange. Cells are kept relative
 * to the legend's corner, which lets the legend move without being arranged again.
 */
#include "chart/chart_legend.h"

#include "chart/series.h"

#include <algorithm>

namespace {

constexpr int Padding = 3;
constexpr int IconWidth = 20;
constexpr int IconGap = 4;
constexpr int ColumnSpacing = 10;

} // namespace

ChartLegend::ChartLegend(QCustomPlot* plot)
    : QCPLayoutElement(plot) {
    setLayer(QStringLiteral("legend"));
}

void ChartLegend::setEntries(const QVector<Entry>& entries) {
    entries_ = entries;
}

// The extra pixel leaves slightly more room than the text measures, so arrange does not elide an
// entry given its natural width.
int ChartLegend::entryWidth(const QString& text) const {
    return IconWidth + IconGap + QFontMetrics(font_).horizontalAdvance(text) + 1;
}

QSize ChartLegend::arrange(QSize room, bool sideways) {
    // Cleared before the early returns, so a legend that gets no room, as when the chart passes an
    // empty size to hide it, leaves nothing to draw or point at.
    placed_.clear();
    const int n = static_cast<int>(entries_.size());
    const QFontMetrics metrics(font_);
    const int rowHeight = std::max(metrics.height(), 10) + 2;
    const int maxRows = (room.height() - 2 * Padding) / rowHeight;
    if (n == 0 || maxRows <= 0 || room.width() < 2 * Padding + IconWidth + IconGap) {
        return {};
    }
    QVector<int> natural(n);
    for (int i = 0; i < n; ++i) {
        natural[i] = entryWidth(entries_[i].text);
    }

    // Where entry k of `count` goes with c columns: along the rows above or below the plot,
    // down the columns beside it.
    const auto cellOf = [sideways](int k, int count, int c) {
        // Rounded up. With 7 entries in 3 columns there are 3 rows, and entry 5 goes to row 2,
        // column 1 sideways, but to row 1, column 2 otherwise.
        const int rows = (count + c - 1) / c;
        return sideways ? std::pair{k % rows, k / rows} : std::pair{k / c, k % c};
    };
    const auto columnWidths = [&](int count, int c, int cap) {
        QVector<int> widths(c, 0);
        for (int k = 0; k < count; ++k) {
            const int column = cellOf(k, count, c).second;
            widths[column] = std::max(widths[column], std::min(natural[k], cap));
        }
        return widths;
    };
    const auto totalWidth = [](const QVector<int>& widths) {
        int total = 2 * Padding + ColumnSpacing * static_cast<int>(widths.size() - 1);
        for (int w : widths) {
            total += w;
        }
        return total;
    };

    // Zero stands for "no arrangement fits at full length" and leads to the shortened one below.
    int columns = 0;
    int shown = n;
    QVector<int> widths;
    for (int k = 1; k <= n; ++k) {
        // Beside the plot the narrowest arrangement wins, above or below it the lowest.
        const int c = sideways ? k : n + 1 - k;
        // Too many rows for the height. With 5 entries and room for 2 rows, 3 columns are the
        // fewest that pass.
        if ((n + c - 1) / c > maxRows) {
            continue;
        }
        widths = columnWidths(n, c, room.width());
        if (totalWidth(widths) <= room.width()) {
            columns = c;
            break;
        }
    }
    if (columns == 0) {
        // Not everything fits at full length: as few columns as the rows allow, texts shortened
        // to an equal share of the width, and when that would leave less than about ten
        // characters of each, fewer entries.
        const int minimum = IconWidth + IconGap + 10 * metrics.averageCharWidth();
        const auto share = [&](int c) {
            return (room.width() - 2 * Padding - ColumnSpacing * (c - 1)) / c;
        };
        columns = std::max(1, (n + maxRows - 1) / maxRows);
        if (share(columns) < minimum) {
            // The share formula solved for the column count; n columns have n - 1 gaps, hence the
            // added spacing. A room of 300 and a minimum of 94 give 304 / 104 = 2 columns of 142
            // each.
            columns = std::max(1, (room.width() - 2 * Padding + ColumnSpacing) /
                                      (minimum + ColumnSpacing));
        }
        const int cap = share(columns);
        if (cap < IconWidth + IconGap) {
            return {};
        }
        if (n > columns * maxRows) {
            // One cell is kept for the "more" entry: 10 entries in 2 columns of 3 rows show 5,
            // then "+5 more".
            shown = columns * maxRows - 1;
        }
        widths = QVector<int>(columns, cap);
    }

    // With fewer entries shown, the last cell says how many more there are.
    const int count = shown < n ? shown + 1 : n;
    QVector<int> lefts(columns);
    for (int c = 0, x = Padding; c < columns; ++c) {
        lefts[c] = x;
        x += widths[c] + ColumnSpacing;
    }
    int rowsUsed = 0;
    for (int k = 0; k < count; ++k) {
        const auto [row, column] = cellOf(k, count, columns);
        rowsUsed = std::max(rowsUsed, row + 1);
        Placed place;
        const int width = widths[column];
        place.rect = QRect(lefts[column], Padding + row * rowHeight, width, rowHeight);
        if (k < shown) {
            // A plain pointer, unlike the entry's QPointer, so it does not turn null when the
            // series is deleted; arrange must run again before the next draw.
            place.series = entries_[k].series.data();
            place.full = entries_[k].text;
            place.shown =
                metrics.elidedText(place.full, Qt::ElideRight, width - IconWidth - IconGap);
        } else {
            QStringList hidden;
            for (int h = shown; h < n; ++h) {
                hidden.append(entries_[h].text);
            }
            place.series = nullptr;
            place.full = hidden.join(QLatin1Char('\n'));
            place.shown = metrics.elidedText(QStringLiteral("+%1 more").arg(n - shown),
                                             Qt::ElideRight, width);
        }
        placed_.append(place);
    }
    // Measured from the cells, since filling down the columns can leave the last ones empty: 4
    // entries in 3 columns make 2 rows and use only 2 columns.
    int right = 0;
    for (const Placed& place : placed_) {
        right = std::max(right, place.rect.right() + 1);
    }
    return {std::min(room.width(), right + Padding), 2 * Padding + rowsUsed * rowHeight};
}

QString ChartLegend::toolTipAt(const QPoint& pos) const {
    for (const Placed& place : placed_) {
        if (place.rect.translated(mRect.topLeft()).contains(pos) && place.shown != place.full) {
            return place.full;
        }
    }
    return {};
}

void ChartLegend::draw(QCPPainter* painter) {
    if (placed_.isEmpty() || mRect.isEmpty()) {
        return;
    }
    painter->setPen(QPen(frame_, 1));
    painter->setBrush(fill_);
    painter->drawRect(QRectF(mRect).adjusted(0.5, 0.5, -0.5, -0.5));
    painter->setFont(font_);
    const QFontMetrics metrics(font_);
    const int iconHeight = std::max(6, metrics.ascent() - 2);
    for (const Placed& place : placed_) {
        const QRect cell = place.rect.translated(mRect.topLeft());
        int textLeft = cell.left();
        if (place.series != nullptr) {
            const QRectF icon(cell.left(), cell.center().y() - iconHeight / 2.0, IconWidth,
                              iconHeight);
            // Keeps the series' pen, brush and font changes from reaching the texts, whose font is
            // set only once before the loop.
            painter->save();
            place.series->drawLegendIcon(painter, icon);
            painter->restore();
            textLeft += IconWidth + IconGap;
        }
        painter->setPen(text_);
        painter->drawText(QRect(textLeft, cell.top(), cell.right() - textLeft + 1, cell.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, place.shown);
    }
}
