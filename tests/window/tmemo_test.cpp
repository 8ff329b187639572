/*
 * Checks that a TMemo takes text with mixed line breaks, hands it back with CR LF after each line,
 * and behaves as a plain text box although it packs many lines into one document paragraph. The
 * parameterised tests assign text and compare text(), lines() and the document's block count. The
 * fixture tests put a numbered listing into a shown, active window and send real key and mouse
 * events. Most of these work around Seam, where one paragraph ends and the next begins, because
 * the two kinds of line break must look alike there. In the listing a line's text is its own
 * index, so an expected selection follows from line numbers alone.
 */
#include "support/form_fixture.h"
#include "window/tmemo.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <ostream>

#include <gtest/gtest.h>

namespace {

struct LineBreaks {
    const char* assigned;
    // Ends in CR LF whenever it is not empty, even if the assigned text had no final break: "a"
    // reads back as "a\r\n".
    const char* readBack;
    // A final break ends the last line and opens no further one, so "a\r\n" is one line; a text
    // that is only a break counts as none.
    int lines;
};

// Prints the row rather than its bytes, padding and all.
void PrintTo(const LineBreaks& row, std::ostream* os) {
    // GoogleTest finds this overload through the row's namespace, so it has to stay in the same
    // one as LineBreaks.
    QString shown = QString::fromLatin1(row.assigned);
    shown.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    *os << '"' << shown.toStdString() << '"';
}

class TMemoLineBreakTest : public ::testing::TestWithParam<LineBreaks> {};

// A CR LF pair counts as one break: "h\r1\r\n2\r\n" gives the three lines h, 1 and 2, not four.
TEST_P(TMemoLineBreakTest, EveryLoneCrOrLfBecomesALineBreak) {
    TMemo memo;
    memo.setText(QString::fromLatin1(GetParam().assigned));
    EXPECT_EQ(memo.text(), QString::fromLatin1(GetParam().readBack));
    EXPECT_EQ(memo.lines().size(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Texts, TMemoLineBreakTest,
                         ::testing::Values(LineBreaks{"", "", 0}, LineBreaks{"a", "a\r\n", 1},
                                           LineBreaks{"a\r\n", "a\r\n", 1},
                                           LineBreaks{"\r\n", "", 0},
                                           LineBreaks{"Box-Mul\tRandg\r", "Box-Mul\tRandg\r\n", 1},
                                           LineBreaks{"h\r1\r\n2\r\n", "h\r\n1\r\n2\r\n", 3},
                                           LineBreaks{"a\nb\rc", "a\r\nb\r\nc\r\n", 3},
                                           LineBreaks{"a\r\n\r\nb", "a\r\n\r\nb\r\n", 3}));

// A count of 3 gives "0\r\n1\r\n2\r\n".
QString numberedLines(int count) {
    QString text;
    for (int i = 0; i < count; ++i) {
        text += QString::number(i) + QStringLiteral("\r\n");
    }
    return text;
}

// Line counts around the paragraph size: the last line of a paragraph, the first of the next,
// and a text that ends exactly at a paragraph's end.
class TMemoLongTextTest : public ::testing::TestWithParam<int> {};

TEST_P(TMemoLongTextTest, HoldsEveryLineAtOnceAndReadsItBack) {
    const int count = GetParam();
    TMemo memo;
    memo.setText(numberedLines(count));
    const QStringList lines = memo.lines();
    ASSERT_EQ(lines.size(), count);
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(lines[i], QString::number(i)) << i;
    }
    EXPECT_EQ(memo.text(), numberedLines(count));
    EXPECT_EQ(
        memo.toPlainText(),
        numberedLines(count).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).chopped(1));
    // The document holds the lines in paragraphs, never more lines in one than the size.
    const int paragraphs = (count + TMemo::LinesPerParagraph - 1) / TMemo::LinesPerParagraph;
    // The division rounds up: one line more than LinesPerParagraph needs two paragraphs. The lower
    // bound of 1 stands for an empty document, which in Qt still has one block.
    EXPECT_EQ(memo.document()->blockCount(), std::max(1, paragraphs));
}

INSTANTIATE_TEST_SUITE_P(Counts, TMemoLongTextTest,
                         ::testing::Values(1, TMemo::LinesPerParagraph - 1,
                                           TMemo::LinesPerParagraph, TMemo::LinesPerParagraph + 1,
                                           2 * TMemo::LinesPerParagraph, 10000));

// The long text comes first so that any line or paragraph left over from it would show up in the
// short one.
TEST(TMemoTest, ANewTextOrClearReplacesTheOldOne) {
    TMemo memo;
    memo.setText(numberedLines(5000));
    memo.setText(QStringLiteral("x\r\ny\r\n"));
    EXPECT_EQ(memo.text(), QStringLiteral("x\r\ny\r\n"));
    memo.clear();
    EXPECT_EQ(memo.text(), QString());
    EXPECT_TRUE(memo.lines().isEmpty());
}

// A listing in a shown box of the size and font the window gives it, between two other
// controls, so that focus, keys and the mouse act as they do there.
class TMemoBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        QFont font(QStringLiteral("Sans Serif"));
        font.setPixelSize(11);
        window.setFont(font);
        auto* layout = new QVBoxLayout(&window);
        // Qt's default tab order follows the order in which the widgets are created, so the memo
        // must be made between the two edit boxes for the Tab test to hold.
        before = new QLineEdit(&window);
        memo = new TMemo(&window);
        after = new QLineEdit(&window);
        layout->addWidget(before);
        layout->addWidget(memo);
        layout->addWidget(after);
        window.resize(160, 300);
        window.show();
        QApplication::setActiveWindow(&window);
        // Keyboard focus needs an active window; if activation fails, the fatal assertion in SetUp
        // keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // The tests reach from Seam - 3 to Seam + 2, so those lines must exist among these
        // hundred.
        memo->setText(numberedLines(100));
        memo->setFocus();
    }

    // The centre of a line's text in viewport coordinates.
    QPoint pointOnLine(int line) const {
        // A separate cursor on the document leaves the memo's own cursor and selection alone.
        QTextCursor cursor(memo->document());
        cursor.movePosition(QTextCursor::Start);
        cursor.movePosition(QTextCursor::Down, QTextCursor::MoveAnchor, line);
        // The cursor stands at the line's start, so the point lies 2 px to the right of it. It
        // depends on the current scroll position and must be taken anew after scrolling.
        return memo->cursorRect(cursor).center() + QPoint(2, 0);
    }

    // Going through the fragment turns soft and paragraph breaks alike into '\n';
    // QTextCursor::selectedText() would leave Unicode separators in the text.
    QString selected() const { return memo->textCursor().selection().toPlainText(); }

    // Owns the three controls below as their parent; the pointers must not be deleted.
    QWidget window;
    QLineEdit* before = nullptr;
    TMemo* memo = nullptr;
    QLineEdit* after = nullptr;
};

TEST_F(TMemoBoxTest, TabAndShiftTabMoveTheFocusOnInsteadOfTypingATab) {
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);
    EXPECT_EQ(memo->text(), numberedLines(100));
}

// A standard text box's average character width: the mean advance of the 52 letters.
qreal letterAverage(const QFont& font) {
    return QFontMetricsF(font).horizontalAdvance(
               QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
           52;
}

TEST_F(TMemoBoxTest, TabStopsAreEightAverageCharacterWidthsOfTheFont) {
    // The formula is checked first; the pixel bounds then catch a font whose letters are far from
    // the expected size.
    EXPECT_DOUBLE_EQ(memo->tabStopDistance(), 8 * letterAverage(memo->font()));
    // About 48 px at the window's 11-px font, as on the desktop the layout was made for.
    EXPECT_GT(memo->tabStopDistance(), 40.0);
    EXPECT_LT(memo->tabStopDistance(), 60.0);
    QFont larger = memo->font();
    larger.setPixelSize(22);
    memo->setFont(larger);
    // A font set later must move the tab stops too: twice the pixel size gives roughly twice the
    // distance.
    EXPECT_DOUBLE_EQ(memo->tabStopDistance(), 8 * letterAverage(larger));
    EXPECT_GT(memo->tabStopDistance(), 80.0);
}

// The last line of the first paragraph, where a soft line break meets a paragraph break.
constexpr int Seam = TMemo::LinesPerParagraph - 1;

// Each line keeps its break, as a selection does that runs from one line's start to the start of
// another: {3, 4} gives "3\n4\n".
QString numbered(std::initializer_list<int> lines) {
    QString text;
    for (int line : lines) {
        text += QString::number(line) + QLatin1Char('\n');
    }
    return text;
}

TEST_F(TMemoBoxTest, TypingEnterBackspaceAndUndoActAsInAnyTextBox) {
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, pointOnLine(Seam));
    QTest::keyClick(memo, Qt::Key_End);
    QTest::keyClicks(memo, QStringLiteral("x"));
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("y"));
    // Enter has pushed the old line Seam + 1 down by one, to 101 lines in all. Down and Home go to
    // its start, and Backspace joins it to the "y" above, which brings the count back to 100.
    QTest::keyClick(memo, Qt::Key_Down);
    QTest::keyClick(memo, Qt::Key_Home);
    QTest::keyClick(memo, Qt::Key_Backspace);
    QStringList lines = memo->lines();
    ASSERT_EQ(lines.size(), 100);
    EXPECT_EQ(lines[Seam - 1], QString::number(Seam - 1));
    EXPECT_EQ(lines[Seam], QString::number(Seam) + QStringLiteral("x"));
    EXPECT_EQ(lines[Seam + 1], QStringLiteral("y") + QString::number(Seam + 1));
    EXPECT_EQ(lines[Seam + 2], QString::number(Seam + 2));
    // One undo takes back the Backspace alone: "y" and the number after it are separate lines
    // again, and the typed text stays.
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    lines = memo->lines();
    ASSERT_EQ(lines.size(), 101);
    EXPECT_EQ(lines[Seam + 1], QStringLiteral("y"));
    EXPECT_EQ(lines[Seam + 2], QString::number(Seam + 1));
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    // Qt counts a closing paragraph separator in characterCount(), so the last place a cursor can
    // stand is one less.
    EXPECT_EQ(memo->textCursor().position(), memo->document()->characterCount() - 1);
}

TEST_F(TMemoBoxTest, ArrowKeysMoveOneLineAtATimeAcrossParagraphs) {
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, pointOnLine(Seam - 1));
    QTest::keyClick(memo, Qt::Key_Home);
    for (int i = 0; i < 3; ++i) {
        // Three steps from the start of Seam - 1 cross a soft break and a paragraph break. A step
        // that moved by paragraph would select far more than three lines.
        QTest::keyClick(memo, Qt::Key_Down, Qt::ShiftModifier);
    }
    EXPECT_EQ(selected(), numbered({Seam - 1, Seam, Seam + 1}));
}

TEST_F(TMemoBoxTest, CopyingGivesLinesWithOrdinaryLineBreaks) {
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, pointOnLine(Seam - 2));
    QTest::keyClick(memo, Qt::Key_Home);
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(memo, Qt::Key_Down, Qt::ShiftModifier);
    }
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              numbered({Seam - 2, Seam - 1, Seam, Seam + 1, Seam + 2}));
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    // Select All ends behind the last line, which has no break of its own, so one is added before
    // comparing.
    EXPECT_EQ(QApplication::clipboard()->text() + QLatin1Char('\n'),
              numberedLines(100).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

TEST_F(TMemoBoxTest, ATripleClickSelectsTheLineNotItsParagraph) {
    for (int line : {Seam - 1, Seam, Seam + 1}) {
        const QPoint at = pointOnLine(line);
        QTest::mouseDClick(memo->viewport(), Qt::LeftButton, {}, at);
        // A double click followed at once by a click at the same point makes the triple click.
        QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(selected(), numbered({line})) << line;
        // Waits out the double-click interval, with 20 ms to spare, so that the next round's
        // clicks are not counted together with these.
        QTest::qWait(QApplication::doubleClickInterval() + 20);
    }
    // A click after the triple click has timed out places the cursor as usual.
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, pointOnLine(3));
    EXPECT_FALSE(memo->textCursor().hasSelection());
}

TEST_F(TMemoBoxTest, DraggingAfterATripleClickExtendsTheSelectionByWholeLines) {
    const QPoint at = pointOnLine(Seam - 1);
    QTest::mouseDClick(memo->viewport(), Qt::LeftButton, {}, at);
    // Pressed but not released, so that the moves below are a drag that began with the triple
    // click.
    QTest::mousePress(memo->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseMove(memo->viewport(), pointOnLine(Seam + 2) - QPoint(1, 0));
    EXPECT_EQ(selected(), numbered({Seam - 1, Seam, Seam + 1, Seam + 2}));
    // Dragging back above the starting line keeps that line selected and drops the ones below it.
    QTest::mouseMove(memo->viewport(), pointOnLine(Seam - 3));
    EXPECT_EQ(selected(), numbered({Seam - 3, Seam - 2, Seam - 1}));
    QTest::mouseRelease(memo->viewport(), Qt::LeftButton, {}, pointOnLine(Seam - 3));
    EXPECT_EQ(selected(), numbered({Seam - 3, Seam - 2, Seam - 1}));
}

TEST_F(TMemoBoxTest, ATripleClickOnTheLastLineSelectsItWithoutABreak) {
    // Scrolls the end of the listing into view, so that the point taken next lies inside the
    // viewport.
    memo->moveCursor(QTextCursor::End);
    const QPoint at = pointOnLine(99);
    QTest::mouseDClick(memo->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, at);
    // No line follows, so there is no break to include: "99", not "99\n".
    EXPECT_EQ(selected(), QStringLiteral("99"));
}

} // namespace
