/*
 * Shows read-only figures in a table that sizes itself to its content and can be copied as
 * tab-separated text. New texts pass through setRow, which joins equal undefined cells at the end
 * of a row and records in joinedFrom_ where they start; greying and copying rely on that record. A
 * change of texts, font or hidden columns ends in fit, which computes widths, then heights, then
 * the fixed size of the whole table. The constructor gives every cell an item, so the other
 * methods use item() without a null check.
 */
#include "theory_page/figure_table.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>

#include <algorithm>
#include <set>

// The numbers of rows and columns are settled here. Each entry of joinedFrom_ starts as the column
// count, which stands for a row with nothing joined.
FigureTable::FigureTable(const QString& name, const QString& accessibleName,
                         const QStringList& rows, const QStringList& columns,
                         std::vector<QStringList> widest)
    : QTableWidget(static_cast<int>(rows.size()), static_cast<int>(columns.size()))
    , widest_(std::move(widest))
    , joinedFrom_(static_cast<std::size_t>(rows.size()), static_cast<int>(columns.size())) {
    // Leaves one list of samples per column: a column given none is sized by its header alone, and
    // surplus lists are dropped.
    widest_.resize(static_cast<std::size_t>(columns.size()));
    setObjectName(name);
    setAccessibleName(accessibleName);
    setVerticalHeaderLabels(rows);
    setHorizontalHeaderLabels(columns);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    auto* copy = new QAction(QStringLiteral("Copy"), this);
    copy->setObjectName(QStringLiteral("copyCells"));
    copy->setShortcut(QKeySequence::Copy);
    // The shortcut works only while the table itself has the focus, so several tables in one
    // window do not compete for the same keys.
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &FigureTable::copySelection);
    auto* all = new QAction(QStringLiteral("Select All"), this);
    all->setObjectName(QStringLiteral("selectAllCells"));
    all->setShortcut(QKeySequence::SelectAll);
    all->setShortcutContext(Qt::WidgetShortcut);
    connect(all, &QAction::triggered, this, &QTableWidget::selectAll);
    // The same list of actions serves the shortcuts and, through the policy set next, the context
    // menu.
    addActions({copy, all});
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // Tab leaves the table for the next control instead of walking its cells.
    setTabKeyNavigation(false);
    setWordWrap(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(row, column, item);
        }
    }
    // Comes last because it reads the text of every item.
    fit();
}

// The style's focus margin plus one pixel on each side, then 4 pixels to spare: a margin of 2
// gives 2 * 3 + 4 = 10.
int FigureTable::cellPadding() const {
    return 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 4;
}

// There must be no more lists than the table has rows; rows past the end of the list keep their
// texts. A list shorter than the column count never equals rowTexts, so such a row is written and
// fitted again at each call.
void FigureTable::setRows(const std::vector<QStringList>& rows) {
    bool changed = false;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rowTexts(static_cast<int>(row)) != rows[row]) {
            setRow(static_cast<int>(row), rows[row]);
            changed = true;
        }
    }
    // Fitting measures every cell's wrapped text: not again for the same texts (a drag on the
    // Theory page sets the rows at every move).
    if (changed) {
        fit();
    }
}

int FigureTable::joinedFrom(int row) const {
    return joinedFrom_[static_cast<std::size_t>(row)];
}

void FigureTable::setRow(int row, const QStringList& cells) {
    // The run of equal undefined texts that ends the row, joined when it has two cells or more.
    int from = columnCount();
    // Only a full row can be joined, and only when its last text is an undefined one; equal
    // figures side by side stay separate cells.
    if (cells.size() == columnCount() && cells.back().startsWith(u"undefined")) {
        from = columnCount() - 1;
        // With four columns reading 1.2 and then three equal undefined texts, from goes from 3
        // down to 1, and columns 1 to 3 become one cell.
        while (from > 0 && cells[from - 1] == cells.back()) {
            --from;
        }
        if (columnCount() - from < 2) {
            from = columnCount();
        }
    }
    int& joined = joinedFrom_[static_cast<std::size_t>(row)];
    if (joined != from) {
        // The old span is undone before the new one is set, since the spans of a table view must
        // not overlap.
        if (joined < columnCount()) {
            setSpan(row, joined, 1, 1);
        }
        if (from < columnCount()) {
            setSpan(row, from, 1, columnCount() - from);
        }
        joined = from;
    }
    for (int column = 0; column < columnCount(); ++column) {
        QTableWidgetItem* cell = item(row, column);
        // A column missing from the list gets an empty text, because value() returns a default
        // string past the end.
        cell->setText(cells.value(column));
        cell->setTextAlignment(column >= from ? Qt::AlignLeft | Qt::AlignVCenter
                                              : Qt::AlignRight | Qt::AlignVCenter);
    }
    // After joinedFrom_ is updated, because the colour of joined cells depends on where they
    // start.
    applyGrey(row);
}

void FigureTable::setHiddenColumns(const QList<int>& columns) {
    bool changed = false;
    for (int column = 0; column < columnCount(); ++column) {
        const bool hide = columns.contains(column);
        if (isColumnHidden(column) != hide) {
            // A hidden column reports a width of 0, which is how fit leaves it out of the table's
            // size.
            setColumnHidden(column, hide);
            changed = true;
        }
    }
    if (changed) {
        fit();
    }
}

void FigureTable::setGreyedColumns(const QList<int>& columns) {
    if (columns == greyed_) {
        return;
    }
    // Stored before repainting and kept, so that setRow colours later texts by the same list.
    // Colours do not affect the size, so no fit follows.
    greyed_ = columns;
    for (int row = 0; row < rowCount(); ++row) {
        applyGrey(row);
    }
}

void FigureTable::applyGrey(int row) {
    const QBrush disabledText = palette().brush(QPalette::Disabled, QPalette::Text);
    // Joined cells speak for all their columns: grey only when all are.
    const int from = joinedFrom(row);
    // With columns 1 and 2 joined and only column 2 greyed, this ends false and the shared text
    // keeps its normal colour. When nothing is joined the value goes unused.
    bool joinedGrey = true;
    for (int column = from; column < columnCount(); ++column) {
        joinedGrey = joinedGrey && greyed_.contains(column);
    }
    for (int column = 0; column < columnCount(); ++column) {
        QTableWidgetItem* cell = item(row, column);
        const bool grey = column >= from ? joinedGrey : greyed_.contains(column);
        if (grey) {
            cell->setForeground(disabledText);
        } else {
            // An invalid value removes the colour from the item, so the view draws it in the
            // palette's normal text colour again.
            cell->setData(Qt::ForegroundRole, QVariant());
        }
    }
}

QStringList FigureTable::rowTexts(int row) const {
    QStringList cells;
    for (int column = 0; column < columnCount(); ++column) {
        cells.append(item(row, column)->text());
    }
    return cells;
}

void FigureTable::setHelp(const QString& text) {
    const QString help =
        text + QStringLiteral(" Select cells, rows (click their names) or all (Ctrl+A); Ctrl+C "
                              "or Copy in the context menu puts them on the clipboard with their "
                              "headers.");
    setToolTip(help);
    setAccessibleDescription(help);
}

QString FigureTable::selectionText() const {
    const QModelIndexList selected = selectedIndexes();
    if (selected.isEmpty()) {
        return {};
    }
    // Ordered sets drop duplicates and give table order whatever order the cells were selected in.
    // The copied block is every row found crossed with every column found.
    std::set<int> rows;
    std::set<int> columns;
    for (const QModelIndex& index : selected) {
        rows.insert(index.row());
        // A selected cell joined across the row covers the columns it spans.
        const int span = std::max(1, columnSpan(index.row(), index.column()));
        for (int column = index.column(); column < index.column() + span; ++column) {
            columns.insert(column);
        }
    }
    const auto isSelected = [this](int row, int column) {
        return selectionModel()->isSelected(model()->index(row, column));
    };
    QString text;
    // Each name is led by a tab, which leaves the first field empty above the row names.
    for (int column : columns) {
        text += QLatin1Char('\t') + horizontalHeaderItem(column)->text();
    }
    text += QLatin1Char('\n');
    for (int row : rows) {
        text += verticalHeaderItem(row)->text();
        // Cells joined into one show their text once: in the first of their columns copied.
        const int from = joinedFrom(row);
        bool given = false;
        for (int column : columns) {
            text += QLatin1Char('\t');
            const bool joined = column >= from;
            // The selection can name a joined run by its first cell alone, so a selected first
            // cell counts for every column of the run.
            const bool selectedHere = isSelected(row, column) || (joined && isSelected(row, from));
            // The tab is already written, so a repeated joined text leaves an empty field and
            // later columns stay under their headers. A run over three copied columns gives its
            // text once, then two empty fields.
            if (selectedHere && !(joined && given)) {
                text += item(row, column)->text();
                given = joined;
            }
        }
        text += QLatin1Char('\n');
    }
    return text;
}

void FigureTable::copySelection() const {
    const QString text = selectionText();
    // With nothing selected the clipboard keeps what it had.
    if (!text.isEmpty()) {
        QGuiApplication::clipboard()->setText(text);
    }
}

void FigureTable::keyPressEvent(QKeyEvent* event) {
    // The item view's own Ctrl+C copies the current cell alone.
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void FigureTable::changeEvent(QEvent* event) {
    QTableWidget::changeEvent(event);
    // The table is measured in its font: the window's, once the page is in the window.
    if (event->type() == QEvent::FontChange) {
        // The keys hold width and text but not the font, so heights measured in the old font have
        // to go before fitting.
        wrappedHeights_.clear();
        fit();
    }
}

// The key is the width, a bar and the text, as in "80|undefined". The digits of the width contain
// no bar, so two different pairs cannot share a key.
int FigureTable::wrappedHeight(const QFontMetrics& metrics, int width, const QString& text) {
    // Measuring a wrapped text shapes it: most cells keep their texts from one fit to the next.
    const QString key = QString::number(width) + u'|' + text;
    const auto known = wrappedHeights_.constFind(key);
    if (known != wrappedHeights_.constEnd()) {
        return *known;
    }
    // Figures that keep changing add new keys all the time; emptying the whole cache past this
    // size bounds its memory at the cost of measuring again.
    if (wrappedHeights_.size() > 1000) {
        wrappedHeights_.clear();
    }
    const int height =
        metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height();
    wrappedHeights_.insert(key, height);
    return height;
}

// Widths come first because the wrapping, and with it each row's height, depends on them.
void FigureTable::fit() {
    const QFontMetrics metrics(font());
    const QFontMetrics headerMetrics(horizontalHeader()->font());
    const int padding = cellPadding();
    for (int column = 0; column < columnCount(); ++column) {
        int width = headerMetrics.horizontalAdvance(horizontalHeaderItem(column)->text());
        // The texts now in the cells are not consulted: one longer than every sample wraps and
        // makes its row taller instead of widening the column.
        for (const QString& sample : widest_[static_cast<std::size_t>(column)]) {
            width = std::max(width, metrics.horizontalAdvance(sample));
        }
        // For a hidden column the header only remembers this width until the column is shown
        // again.
        setColumnWidth(column, width + padding);
    }
    const int lineRoom = metrics.height() + 6;
    int height = horizontalHeader()->sizeHint().height();
    for (int row = 0; row < rowCount(); ++row) {
        int rowHeight = lineRoom;
        for (int column = 0; column < columnCount();
             column += std::max(1, columnSpan(row, column))) {
            // A joined cell wraps in the width of all its columns together: three columns of 80
            // with a padding of 10 leave 230 for the text.
            int width = 0;
            for (int c = column; c < column + std::max(1, columnSpan(row, column)); ++c) {
                width += columnWidth(c);
            }
            // Hidden columns take no room and show no text.
            if (width == 0) {
                continue;
            }
            rowHeight = std::max(rowHeight, wrappedHeight(metrics, std::max(1, width - padding),
                                                          item(row, column)->text()) +
                                                6);
        }
        setRowHeight(row, rowHeight);
        height += rowHeight;
    }
    int width = verticalHeader()->sizeHint().width();
    for (int column = 0; column < columnCount(); ++column) {
        width += columnWidth(column);
    }
    const int frame = 2 * frameWidth();
    // A fixed size that includes the frame on both sides leaves nothing to scroll, which is why
    // the scroll bars can stay off.
    setFixedSize(width + frame, height + frame);
}
