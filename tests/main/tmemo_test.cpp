/*
 * Checks how TMemo normalises line breaks and how it fills in a long text. Setting a long text
 * leaves the rest to the event loop; reading the lines or pressing a key completes it at once,
 * while a new text or clear() drops what is left.
 */
#include "main/tmemo.h"

#include <QCoreApplication>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

struct LineBreaks {
    const char* assigned;
    const char* readBack;
    int lines;
};

class TMemoLineBreakTest : public ::testing::TestWithParam<LineBreaks> {};

TEST_P(TMemoLineBreakTest, EveryLoneCrOrLfBecomesALineBreak) {
    TMemo memo;
    memo.setText(QString::fromLatin1(GetParam().assigned));
    EXPECT_EQ(memo.text(), QString::fromLatin1(GetParam().readBack));
    EXPECT_EQ(memo.lines().size(), GetParam().lines);
}

// A lone CR, a lone LF and a CR LF pair each count as one break. An unterminated last line gains a
// CR LF, empty lines in the middle are kept, and an empty text has no lines.
INSTANTIATE_TEST_SUITE_P(Texts, TMemoLineBreakTest,
                         ::testing::Values(LineBreaks{"", "", 0}, LineBreaks{"a", "a\r\n", 1},
                                           LineBreaks{"a\r\n", "a\r\n", 1},
                                           LineBreaks{"Box-Mul\tRandg\r", "Box-Mul\tRandg\r\n", 1},
                                           LineBreaks{"h\r1\r\n2\r\n", "h\r\n1\r\n2\r\n", 3},
                                           LineBreaks{"a\nb\rc", "a\r\nb\r\nc\r\n", 3},
                                           LineBreaks{"a\r\n\r\nb", "a\r\n\r\nb\r\n", 3}));

QString numberedLines(int count) {
    QString text;
    for (int i = 0; i < count; ++i) {
        text += QString::number(i) + QStringLiteral("\r\n");
    }
    return text;
}

TEST(TMemoTest, LongTextIsCompletedFromTheEventLoop) {
    TMemo memo;
    memo.setText(numberedLines(10000));
    EXPECT_TRUE(memo.isFilling());
    // The limit of 100 passes turns a fill that never ends into a failure instead of a hang.
    for (int i = 0; i < 100 && memo.isFilling(); ++i) {
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(memo.isFilling());
    // The final CR LF must not leave an empty block at the end.
    EXPECT_EQ(memo.document()->blockCount(), 10000);
    EXPECT_EQ(memo.document()->findBlockByNumber(9999).text(), QStringLiteral("9999"));
    EXPECT_EQ(memo.text(), numberedLines(10000));
}

TEST(TMemoTest, ReadingTheTextCompletesItAtOnce) {
    TMemo memo;
    memo.setText(numberedLines(5000));
    const QStringList lines = memo.lines();
    ASSERT_EQ(lines.size(), 5000);
    EXPECT_EQ(lines.back(), QStringLiteral("4999"));
    EXPECT_FALSE(memo.isFilling());
}

TEST(TMemoTest, ANewTextOrClearDropsWhatWasStillToBeAdded) {
    TMemo memo;
    memo.setText(numberedLines(5000));
    memo.setText(QStringLiteral("x\r\ny\r\n"));
    // Gives a leftover fill the chance to append old lines, which the comparison would then show.
    QCoreApplication::processEvents();
    EXPECT_EQ(memo.text(), QStringLiteral("x\r\ny\r\n"));

    memo.setText(numberedLines(5000));
    memo.clear();
    QCoreApplication::processEvents();
    EXPECT_EQ(memo.text(), QString());
}

TEST(TMemoTest, AKeyInTheBoxCompletesTheTextBeforeItActs) {
    TMemo memo;
    memo.setText(numberedLines(3000));
    QTest::keyClick(&memo, Qt::Key_End, Qt::ControlModifier);
    EXPECT_FALSE(memo.isFilling());
    // The caret can reach "2999" only if the last line was there before the key moved it.
    EXPECT_EQ(memo.textCursor().block().text(), QStringLiteral("2999"));
}

} // namespace
