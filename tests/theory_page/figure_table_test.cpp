// Copying from the Theory page's tables: what a selection of cells, rows or all of a table puts
// on the clipboard, selected with the mouse and the keyboard as a person selects.
#include "support/form_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>

namespace {

class FigureTableCopyTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }

    FigureTable* twoClass() const { return form->TabSheet4->twoClassTable(); }

    void showTheory() {
        form->PageControl1->setCurrentWidget(form->TabSheet4);
        form->resize(688, 541);
        form->show();
        QCoreApplication::processEvents();
    }

    static QPoint centreOf(const FigureTable* table, int row, int column) {
        return table->visualRect(table->model()->index(row, column)).center();
    }
    static void clickCell(FigureTable* table, int row, int column,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers,
                          centreOf(table, row, column));
    }
    static QString clipboard() { return QGuiApplication::clipboard()->text(); }

    // The expected text from the cells themselves: header row, then each row led by its name.
    static QString expected(const FigureTable* table, const QList<int>& rows,
                            const QList<int>& columns) {
        QString text;
        for (int column : columns) {
            text += u'\t' + table->horizontalHeaderItem(column)->text();
        }
        text += u'\n';
        for (int row : rows) {
            text += table->verticalHeaderItem(row)->text();
            for (int column : columns) {
                text += u'\t' + table->item(row, column)->text();
            }
            text += u'\n';
        }
        return text;
    }
};

TEST_F(FigureTableCopyTest, TwoByThreeCellsCopyTabSeparatedWithTheHeaderRowAsShown) {
    // A comma desktop: the cells, and so the copy, show commas.
    const DefaultLocaleGuard comma(commaLocale());
    form = makeForm(reporter);
    click(form->Button3);
    ASSERT_TRUE(reporter->errors.isEmpty());
    showTheory();
    FigureTable* table = twoClass();
    clickCell(table, TwoClassPanel::Class1Row, TwoClassPanel::MeasuredColumn);
    clickCell(table, TwoClassPanel::Class2Row, TwoClassPanel::ExactColumn, Qt::ShiftModifier);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const QString copied = clipboard();
    EXPECT_EQ(copied, expected(table, {0, 1}, {0, 1, 2}));
    EXPECT_EQ(copied.count(u'\n'), 3);
    EXPECT_EQ(copied.section(u'\n', 0, 0), QStringLiteral("\tMeasured\t95% interval\tExact"));
    EXPECT_TRUE(copied.section(u'\n', 1, 1).startsWith(QStringLiteral("Class 1\t")));
    EXPECT_TRUE(copied.contains(u','));
    EXPECT_FALSE(copied.contains(u'.'));
}

TEST_F(FigureTableCopyTest, RowsAllAndScatteredCellsCopyTheirRowsAndColumns) {
    click(form->Button3);
    showTheory();
    FigureTable* table = twoClass();
    const QList<int> allRows{0, 1, 2, 3};
    const QList<int> allColumns{0, 1, 2, 3};

    // A click on a row's header selects the row.
    QTest::mouseClick(table->verticalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(5, table->rowViewportPosition(TwoClassPanel::FooterTotalRow) + 5));
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), expected(table, {TwoClassPanel::FooterTotalRow}, allColumns));

    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), expected(table, allRows, allColumns));

    // Cells picked one by one: their rows and columns, empty where a cell is not selected.
    clickCell(table, 0, 0);
    clickCell(table, 2, 3, Qt::ControlModifier);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const QString corner = QStringLiteral("\tMeasured\tInside\nClass 1\t%1\t\nFooter total\t\t%2\n")
                               .arg(table->item(0, 0)->text(), table->item(2, 3)->text());
    EXPECT_EQ(clipboard(), corner);
}

TEST_F(FigureTableCopyTest, TheContextMenuCopiesAndARowShownAsOneTextGivesItOnce) {
    showTheory(); // before any Generate every row says why it has no figures, once across
    FigureTable* table = form->TabSheet4->generatorTable();
    ASSERT_GT(table->columnSpan(0, 0), 1);
    QAction* copy = table->findChild<QAction*>(QStringLiteral("copyCells"));
    QAction* all = table->findChild<QAction*>(QStringLiteral("selectAllCells"));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(table->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_TRUE(table->actions().contains(copy));
    EXPECT_EQ(copy->text(), QStringLiteral("Copy"));
    EXPECT_EQ(copy->shortcut(), QKeySequence(QKeySequence::Copy));

    all->trigger();
    copy->trigger();
    const QStringList lines = clipboard().split(u'\n');
    ASSERT_EQ(lines.size(), table->rowCount() + 2); // header, rows, the empty after the last
    EXPECT_EQ(lines[0], QStringLiteral("\tBox–Muller\tPolar method"));
    EXPECT_EQ(lines[1], QStringLiteral("Count\t%1\t").arg(table->item(0, 0)->text()));
}

TEST_F(FigureTableCopyTest, NothingSelectedCopiesNothing) {
    showTheory();
    twoClass()->clearSelection();
    QTest::keyClick(twoClass(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), QStringLiteral("before"));
    EXPECT_EQ(twoClass()->selectionText(), QString());
}

} // namespace
