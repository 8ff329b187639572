// The window at its designed size as a person sees it: listings inside their boxes, captions
// clear of the controls they name, the page-1 charts' split. ctest runs this file at
// QT_SCALE_FACTOR 1, 1.5 and 2, so the text is laid out with the font metrics of each scale.
#include "support/form_fixture.h"

#include <QFontMetricsF>
#include <QTextBlock>

#include <string>

namespace {

class WindowLayoutTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        form->resize(688, 541);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    void showPage(QWidget* page) {
        form->PageControl1->setCurrentWidget(page);
        QCoreApplication::processEvents();
    }

    // A widget's rectangle in the window's coordinates.
    QRect inWindow(const QWidget* widget) const {
        return {widget->mapTo(form.get(), QPoint(0, 0)), widget->size()};
    }

    // The left edge of a position's cursor in the text box, in viewport pixels.
    static qreal cursorX(TMemo* memo, int position) {
        QTextCursor cursor(memo->document());
        cursor.setPosition(position);
        return memo->cursorRect(cursor).left();
    }
};

TEST_F(WindowLayoutTest, RunsAtTheScaleFactorOfItsEnvironment) {
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    EXPECT_DOUBLE_EQ(form->devicePixelRatioF(), scale);
}

TEST_F(WindowLayoutTest, ThePage1ListingShowsBothColumnsOfEveryLineInsideTheBox) {
    showPage(form->TabSheet1);
    click(form->Button1);
    QCoreApplication::processEvents();
    TMemo* memo = form->Memo1;
    const QStringList lines = memo->lines();
    ASSERT_EQ(lines.size(), 11) << "the header and the ten samples of the start inputs";

    // The box's own tab stops, the same on all three text boxes.
    const qreal stop = memo->tabStopDistance();
    const QFontMetricsF metrics(memo->font());
    EXPECT_DOUBLE_EQ(stop, 8 * TMemo::averageCharWidth(memo->font()));
    for (TMemo* other : {form->Memo2, form->Memo3}) {
        EXPECT_DOUBLE_EQ(other->tabStopDistance(), stop);
    }
    const qreal margin = memo->document()->documentMargin();
    const int viewport = memo->viewport()->width();

    int position = 0;
    for (const QString& line : lines) {
        const QStringList columns = line.split(u'\t');
        ASSERT_EQ(columns.size(), 2) << line.toStdString();
        const qreal first = metrics.horizontalAdvance(columns[0]);
        const qreal second = metrics.horizontalAdvance(columns[1]);
        // The first column ends before the first tab stop, the second starts there and ends
        // inside the box.
        EXPECT_LT(first, stop) << line.toStdString();
        EXPECT_LE(margin + stop + second, viewport) << line.toStdString();
        // And that is where the box puts them.
        const int secondStart = position + static_cast<int>(columns[0].size()) + 1;
        const int lineEnd = position + static_cast<int>(line.size());
        EXPECT_NEAR(cursorX(memo, secondStart), margin + stop, 1.0) << line.toStdString();
        EXPECT_LE(cursorX(memo, lineEnd), viewport) << line.toStdString();
        position = lineEnd + 1;
    }
}

TEST_F(WindowLayoutTest, ThePage2ListingsShowEveryLineWholeOnOneRow) {
    form->UpDown2->setValue(300);
    click(form->Button3);
    QCoreApplication::processEvents();
    ASSERT_TRUE(reporter->errors.isEmpty());
    for (TMemo* memo : {form->Memo2, form->Memo3}) {
        const QFontMetricsF metrics(memo->font());
        const qreal room = memo->viewport()->width() - 2 * memo->document()->documentMargin();
        for (const QString& line : memo->lines()) {
            ASSERT_LE(metrics.horizontalAdvance(line), room)
                << memo->objectName().toStdString() << ": " << line.toStdString();
        }
    }
}

TEST_F(WindowLayoutTest, NoCaptionRunsIntoAControl) {
    // A caption and a control beside or below it, and the pixels that must at least lie
    // between them: one beside a caption, so that no letter touches a frame; none where the
    // layout docks a caption straight above its text boxes.
    const struct {
        const char* label;
        const char* control;
        int gap;
    } pairs[] = {
        {"Label4", "UpDown1", 1},  {"Label4", "Button1", 1},  {"Label1", "Edit2", 1},
        {"Label1", "Label2", 1},   {"Label2", "Edit3", 1},    {"Label2", "Label3", 1},
        {"Label3", "Edit4", 1},    {"Label3", "Button2", 1},  {"Label5", "Edit5", 1},
        {"Label5", "Label6", 1},   {"Label6", "Edit6", 1},    {"Label9", "UpDown2", 1},
        {"Label9", "Button3", 1},  {"Label14", "edPw1", 1},   {"Label15", "edPw2", 1},
        {"Label14", "Label15", 1}, {"Label13", "Label14", 1}, {"Label13", "Label15", 1},
        {"Label16", "Memo2", 0},   {"Label16", "Memo3", 0},   {"Label16", "Panel6", 0},
    };
    for (QWidget* page : {form->TabSheet1, form->TabSheet2}) {
        showPage(page);
        for (const auto& pair : pairs) {
            const auto* label = form->findChild<QLabel*>(QString::fromLatin1(pair.label));
            const auto* control = form->findChild<QWidget*>(QString::fromLatin1(pair.control));
            ASSERT_NE(label, nullptr) << pair.label;
            ASSERT_NE(control, nullptr) << pair.control;
            if (!page->isAncestorOf(label)) {
                continue;
            }
            const QRect labelRect = inWindow(label);
            const QRect controlRect = inWindow(control);
            EXPECT_FALSE(labelRect.adjusted(0, 0, pair.gap, pair.gap).intersects(controlRect))
                << pair.label << " " << labelRect.x() << "," << labelRect.y() << " "
                << labelRect.width() << "x" << labelRect.height() << " runs into " << pair.control
                << " at " << controlRect.x() << "," << controlRect.y();
        }
    }
}

TEST_F(WindowLayoutTest, EveryCaptionIsShownWholeWhereTheLayoutPutsIt) {
    const struct {
        const char* label;
        const char* caption;
        QPoint at;
    } captions[] = {
        {"Label4", "Count:", {8, 6}},        {"Label1", "Min:", {250, 6}},
        {"Label2", "Max:", {308, 6}},        {"Label3", "Bin:", {364, 6}},
        {"Label5", "Mean:", {8, 30}},        {"Label6", "Std. Dev:", {72, 32}},
        {"Label9", "Sample Count:", {4, 2}}, {"Label14", "P(w1):", {606, 16}},
        {"Label15", "P(w2):", {606, 40}},
    };
    for (const auto& caption : captions) {
        const auto* label = form->findChild<QLabel*>(QString::fromLatin1(caption.label));
        ASSERT_NE(label, nullptr) << caption.label;
        EXPECT_EQ(label->text(), QString::fromLatin1(caption.caption));
        EXPECT_EQ(label->pos(), caption.at) << caption.label;
        const QFontMetricsF metrics(label->font());
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->contentsRect().width())
            << caption.label << " cuts its caption";
        EXPECT_GE(label->contentsRect().height(), metrics.height() - 1) << caption.label;
    }
}

TEST_F(WindowLayoutTest, Chart2Is170PixelsHighAboveTheSplitter) {
    showPage(form->TabSheet1);
    EXPECT_EQ(form->Chart2->height(), 170);
    EXPECT_EQ(form->Splitter1->handleWidth(), 3);
    // Chart1 takes the rest of the panel, below the splitter.
    EXPECT_EQ(form->Chart1->height(), form->Panel3->height() - 170 - 3);
    EXPECT_EQ(inWindow(form->Chart1).top(), inWindow(form->Chart2).bottom() + 1 + 3);
}

} // namespace
