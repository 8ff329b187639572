#pragma once

#include <QHash>
#include <QStringList>
#include <QTableWidget>

#include <vector>

class QFontMetrics;

// A read-only table of figures with named rows and columns, as large as its cells so that it
// never scrolls inside itself: the text column around it scrolls instead. Its columns are as
// wide as the widest texts they may show (given once), so the table keeps its width whatever it
// shows; rows grow to their wrapped texts.
//
// Cells, rows (by their headers) or all of it (the corner, Ctrl+A) can be selected, and Ctrl+C
// or "Copy" in its context menu puts the selection on the clipboard as a spreadsheet takes it:
// tab-separated, a header row of column names, each row led by its name, cells as shown.
class FigureTable : public QTableWidget {
    Q_OBJECT
public:
    FigureTable(const QString& name, const QString& accessibleName, const QStringList& rows,
                const QStringList& columns, std::vector<QStringList> widest);

    // Fills the rows from the top, one list of cell texts each, and fits the table once. When
    // every cell of a row says the same undefined text (before a Generate, for instance), the
    // row shows it once across all its cells, and so do the last cells of a row that say the
    // same (a figure that is not measured, beside its exact value); each cell still holds the
    // text, so whoever reads a cell reads why it has no figure.
    void setRows(const std::vector<QStringList>& rows);
    QStringList rowTexts(int row) const;
    // Columns whose figures belong to something else than the rest, drawn in the palette's
    // disabled text colour (the measured columns while the Theory page explores another model
    // than the one measured). Takes effect at once and for the rows set later.
    void setGreyedColumns(const QList<int>& columns);
    bool greyed(int column) const { return greyed_.contains(column); }
    // Columns left out of the table, which shrinks to the others; their cells keep their texts.
    void setHiddenColumns(const QList<int>& columns);

    // What the table shows, as its tool tip and accessible description, followed by how to
    // copy from it.
    void setHelp(const QString& text);

    // The selection as "Copy" puts it on the clipboard: the rows and columns that hold a
    // selected cell, in table order, a cell left empty where it is not selected; a row shown as
    // one text across its cells gives it once. Empty when nothing is selected.
    QString selectionText() const;
    void copySelection() const;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setRow(int row, const QStringList& cells);
    // Horizontal room a cell's text loses to the item's margins.
    int cellPadding() const;
    void fit();

    void applyGrey(int row);
    // The first column of the cells the row shows as one text, or columnCount() when none.
    int joinedFrom(int row) const;
    // The height of the text wrapped to the width, remembered for the font in use.
    int wrappedHeight(const QFontMetrics& metrics, int width, const QString& text);

    std::vector<QStringList> widest_;
    QList<int> greyed_;
    // By row, where its joined cells start (columnCount() for none).
    std::vector<int> joinedFrom_;
    QHash<QString, int> wrappedHeights_;
};
