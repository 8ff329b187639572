/*
 * Checks the window's start state, spinner limits, error text and resizing, and then how the
 * keyboard moves the focus through its pages. The tests all work on the form that the FormTest
 * fixture supplies. The first group reads and sets its widgets directly, while the second shows
 * and activates the window first, because focus can only be followed in an active window. There,
 * chain gives the expected order of a page, press sends a key to whichever widget has the focus,
 * and the walking test compares the two step by step.
 */
#include "support/form_fixture.h"
#include "theory_page/explore_controls.h"

#include <QApplication>
#include <QSpinBox>
#include <QTabWidget>

#include <string>
#include <vector>

namespace {

using WindowTest = FormTest;

TEST_F(WindowTest, StartsOnPageTwoWithItsDataTab) {
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet2);
    EXPECT_EQ(form->PageControl2->currentWidget(), form->TabSheet3);
    EXPECT_EQ(form->PageControl1->tabText(0), QStringLiteral("1 Dimensional Gaussian"));
    EXPECT_EQ(form->PageControl1->tabText(1),
              QStringLiteral("2 Dimensional Multivariate Gaussian"));
    EXPECT_EQ(form->PageControl2->tabText(0), QStringLiteral("Data"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("GaussBayes"));
}

TEST_F(WindowTest, EditBoxesHoldTheirStartTexts) {
    const struct {
        QLineEdit* edit;
        const char* text;
    } starts[] = {
        {form->Edit1, "10"},   {form->Edit2, "-2"},  {form->Edit3, "2"},   {form->Edit4, "0.1"},
        {form->Edit5, "0"},    {form->Edit6, "1"},   {form->mu1X, "0"},    {form->mu1Y, "0"},
        {form->S1_11, "0.1"},  {form->S1_12, "0"},   {form->S1_21, "0"},   {form->S1_22, "0.1"},
        {form->mu2X, "1"},     {form->mu2Y, "1"},    {form->S2_11, "0.1"}, {form->S2_12, "0"},
        {form->S2_21, "0"},    {form->S2_22, "0.1"}, {form->edPw1, "0.5"}, {form->edPw2, "0.5"},
        {form->Edit15, "100"}, {form->tstX, "0"},    {form->tstY, "0"},
    };
    // Edit1 shows the value of UpDown1, so its row also pins the number that spinner starts with.
    // The object name goes into the message because several boxes share the same start text.
    for (const auto& start : starts) {
        EXPECT_EQ(start.edit->text(), QString::fromLatin1(start.text))
            << start.edit->objectName().toStdString();
    }
    for (TMemo* memo : {form->Memo1, form->Memo2, form->Memo3}) {
        EXPECT_TRUE(memo->text().isEmpty());
    }
}

TEST_F(WindowTest, ChartsStartEmptyWithTitlesAndFooter) {
    EXPECT_EQ(form->Chart1->Title().lines(), QStringList{QStringLiteral("TChart")});
    EXPECT_EQ(form->Chart2->Title().lines(), QStringList{QStringLiteral("TChart")});
    EXPECT_EQ(form->Chart3->Title().lines(), QStringList{QStringLiteral("Constellation")});
    EXPECT_EQ(form->Chart3->Foot().lines(), QStringList{QStringLiteral("cx")});
    EXPECT_TRUE(form->Chart1->Foot().lines().isEmpty());
    const QStringList titles3 = {
        QStringLiteral("Correctly Classified X1"), QStringLiteral("Correctly Classified X2"),
        QStringLiteral("Uncorrectly Classified X1"), QStringLiteral("Uncorrectly Classified X2"),
        QStringLiteral("Decision Boundary")};
    // Titles are gathered in the chart's own order and compared as one list, so a missing, extra,
    // renamed or reordered series fails the test.
    QStringList seen;
    for (TChartSeries* series : form->Chart3->seriesList()) {
        seen.append(series->title());
        EXPECT_EQ(series->count(), 0);
        EXPECT_EQ(series->kind(), SeriesKind::Point);
    }
    EXPECT_EQ(seen, titles3);
    EXPECT_EQ(form->csrBoundary->color(), QColor(128, 0, 255));
    EXPECT_EQ(form->csrBoundary->markerStyle(), MarkerStyle::Cross);
    EXPECT_EQ(form->csrBoundary->markerPenColor(), QColor(255, 0, 0));
    EXPECT_EQ(form->csrX1_un->markerSize(), 3);
    EXPECT_EQ(form->LineSeries3->color(), QColor(255, 255, 0));
    EXPECT_EQ(form->Series1->kind(), SeriesKind::Bar);
    EXPECT_FALSE(form->Series1->barOutline());
}

TEST_F(WindowTest, SpinnersStopAtTheirLimitsWithoutWrapping) {
    for (QSpinBox* spinner : {form->UpDown1, form->UpDown2}) {
        EXPECT_EQ(spinner->minimum(), 0);
        EXPECT_EQ(spinner->maximum(), 10000);
        EXPECT_FALSE(spinner->wrapping());
        // With wrapping on, a step up from 10000 would land on 0, so the value itself is checked
        // as well as the property.
        spinner->setValue(10000);
        spinner->stepUp();
        EXPECT_EQ(spinner->value(), 10000);
        spinner->setValue(0);
        QTest::keyClick(spinner, Qt::Key_Down);
        EXPECT_EQ(spinner->value(), 0);
        // The Up key must move the value from 0 to 1. This shows that keys do reach the spinner,
        // so the Down key before it was stopped by the limit and not simply lost.
        QTest::keyClick(spinner, Qt::Key_Up);
        EXPECT_EQ(spinner->value(), 1);
    }
}

TEST_F(WindowTest, SpinnerShowsTheLocaleThousandsSeparatorFromOneThousand) {
    // The separator comes from the spinner's own locale, so the test does not depend on the
    // machine's settings: a comma gives "1,000" and a full stop "1.000". 999 and 1000 are the
    // values on either side of the change.
    const QString group = form->UpDown1->locale().groupSeparator();
    form->UpDown1->setValue(999);
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("999"));
    form->UpDown1->setValue(1000);
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("1") + group + QStringLiteral("000"));
}

TEST_F(WindowTest, ErrorBoxTextGetsAFullStopOnlyAfterLettersAndDigits) {
    const struct {
        const char* raw;
        const char* shown;
    } rows[] = {
        {"Invalid floating point operation", "Invalid floating point operation."},
        {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
        {"Range check error", "Range check error."},
        {"Ends in a stop.", "Ends in a stop."},
        {"Ends in a quote'", "Ends in a quote'"},
        {"", ""},
    };
    // The second row has quotes inside it but ends in a letter and still gets its stop, so it is
    // the end of the text that counts. Text ending in a stop or a quote, and empty text, come back
    // unchanged.
    for (const auto& row : rows) {
        EXPECT_EQ(errorBoxText(QString::fromLatin1(row.raw)), QString::fromLatin1(row.shown));
    }
}

TEST_F(WindowTest, ResizingKeepsStripsAndLetsChartsTakeTheChange) {
    form->resize(688, 541);
    form->show();
    // Layouts settle while events are processed, so the sizes are read only after this call, both
    // here and after the second resize. Read earlier, they could still be the old ones.
    QCoreApplication::processEvents();
    const int panel1 = form->Panel1->height();
    const int panel2 = form->Panel2->width();
    const int chart3 = form->Chart3->width();
    form->resize(900, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->Panel1->height(), panel1);
    EXPECT_EQ(form->Panel2->width(), panel2);
    EXPECT_EQ(form->Panel4->height(), 85);
    EXPECT_EQ(form->Panel5->width(), 163);
    EXPECT_GT(form->Chart3->width(), chart3);
}

} // namespace

namespace {

// The window shown and active, so that keys move the focus as they do on a desktop.
class FocusTest : public FormTest {
protected:
    // The base SetUp has to come first, since the lines after it use form. Activation is granted
    // by the window system some time after it is asked for, hence the wait; without an active
    // window there is no focus widget to follow. A failed assertion here makes the test framework
    // skip the test body.
    void SetUp() override {
        FormTest::SetUp();
        form->resize(688, 541);
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // A page has to be current before one of its widgets is given the focus, because a widget on a
    // hidden page cannot take it.
    void showPage(QWidget* page) {
        form->PageControl1->setCurrentWidget(page);
        QCoreApplication::processEvents();
    }

    static QWidget* focused() { return QApplication::focusWidget(); }

    static std::string nameOf(const QWidget* widget) {
        return widget == nullptr ? "(none)" : widget->objectName().toStdString();
    }

    // Presses the key in the widget that has the focus and says where the focus went.
    static QWidget* press(Qt::Key key) {
        // Some widget must already have the focus when this is called. Qt reports Shift+Tab as
        // Key_Backtab with Shift still held, so the backward key is sent in that form.
        QTest::keyClick(focused(), key,
                        key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        return focused();
    }

    // The controls of a page (3 and 4: the Theory page's two-class and generator tabs) in the
    // order Tab visits them, the first again at the end. Edit1 and Edit15 are reached through
    // their spinners, which hold the focus for them and pass the keys on.
    std::vector<QWidget*> chain(int page) const {
        // Tabs of the Theory page count as pages 3, 4 and 5 here, and a number that none of the
        // branches below tests for falls through to page 2.
        const TheoryPage* theory = form->TabSheet4;
        if (page == 3) {
            // The figures, the model chart (whose handles the keys then move), then the explore
            // controls; "Back to last Generate" has nothing to go back to yet and is left out,
            // and so is the samples' check box, with no samples to draw.
            std::vector<QWidget*> order = {theory->twoClassText(), theory->twoClassTable(),
                                           theory->modelChart()};
            // Tab skips disabled widgets, so the list depends on what is enabled at the moment of
            // the call. Ask for it only once the page is in the state to be walked.
            for (QWidget* control : theory->exploreControls()->tabOrder()) {
                if (control->isEnabled()) {
                    order.push_back(control);
                }
            }
            order.push_back(theory->twoClassText());
            return order;
        }
        if (page == 4) {
            return {theory->generatorText(), theory->generatorTable(), theory->generatorText()};
        }
        if (page == 5) {
            const LearningPanel* learning = theory->learningPanel();
            std::vector<QWidget*> order = {learning->textArea(), learning->table()};
            for (std::size_t rule = 0; rule < 4; ++rule) {
                order.push_back(learning->boundaryBox(rule));
            }
            // The curves' form (which model, what they show, seed, repetitions) first, as the
            // group lists them, then the rules and Compute.
            order.insert(order.end(),
                         {learning->curvesForBox(), learning->curveValueBox(), learning->seedEdit(),
                          learning->newSeedButton(), learning->repetitionsBox()});
            for (std::size_t rule = 0; rule < 4; ++rule) {
                order.push_back(learning->curveBox(rule));
            }
            order.insert(order.end(), {learning->computeButton(), learning->textArea()});
            return order;
        }
        if (page == 1) {
            return {form->Memo1, form->UpDown1, form->Button1, form->Edit2, form->Edit3,
                    form->Edit4, form->Button2, form->Edit5,   form->Edit6, form->Memo1};
        }
        // The matrix boxes are not visited alike: S1_21 comes before S1_12 and S1_22, but S2_22
        // comes before S2_12.
        return {form->mu1X,  form->mu1Y,    form->S1_11, form->S1_21,   form->S1_12,   form->S1_22,
                form->mu2X,  form->mu2Y,    form->S2_11, form->S2_21,   form->S2_22,   form->S2_12,
                form->edPw1, form->edPw2,   form->Memo2, form->UpDown2, form->Button3, form->tstX,
                form->tstY,  form->Button4, form->Memo3, form->mu1X};
    }
};

TEST_F(FocusTest, TabAndShiftTabLeaveEachTextBoxForItsNeighbours) {
    const struct {
        int page;
        TMemo* memo;
        QWidget* afterTab;
        QWidget* afterShiftTab;
    } rows[] = {
        {1, form->Memo1, form->UpDown1, form->Edit6},
        {2, form->Memo2, form->UpDown2, form->edPw2},
        {2, form->Memo3, form->mu1X, form->Button4},
    };
    // The rows for Memo1 and Memo3 also cover the wrap at the ends of a page: back from the first
    // control to Edit6, and on from the last to mu1X.
    for (const auto& row : rows) {
        showPage(row.page == 1 ? form->TabSheet1 : form->TabSheet2);
        row.memo->setFocus();
        ASSERT_EQ(focused(), row.memo);
        EXPECT_EQ(press(Qt::Key_Tab), row.afterTab)
            << nameOf(row.memo) << " -> " << nameOf(focused());
        // The Tab before this moved the focus away, so it is put back to try the other direction
        // from the same box.
        row.memo->setFocus();
        EXPECT_EQ(press(Qt::Key_Backtab), row.afterShiftTab)
            << nameOf(row.memo) << " <- " << nameOf(focused());
        EXPECT_TRUE(row.memo->text().isEmpty()) << "no tab typed into " << nameOf(row.memo);
    }
}

TEST_F(FocusTest, TabWalksEachPageInItsOrderAndShiftTabWalksItBack) {
    for (int page : {1, 2, 3, 4, 5}) {
        // Both arrays are indexed from the page number: page 5 takes sheets[4], the Theory page,
        // and theoryTabs[2], its learning panel.
        QWidget* const sheets[] = {form->TabSheet1, form->TabSheet2, form->TabSheet4,
                                   form->TabSheet4, form->TabSheet4};
        QWidget* const theoryTabs[] = {form->TabSheet4->twoClassPanel(),
                                       form->TabSheet4->generatorPanel(),
                                       form->TabSheet4->learningPanel()};
        if (page >= 3) {
            form->TabSheet4->tabs()->setCurrentWidget(theoryTabs[page - 3]);
        }
        showPage(sheets[page - 1]);
        // Cancel takes the focus only while the learning curves are being computed.
        form->TabSheet4->learningPanel()->cancelCurves();
        // The order is read after the tab is chosen and the curves are cancelled, because it
        // leaves out controls that are disabled at that moment.
        const std::vector<QWidget*> order = chain(page);
        order.front()->setFocus();
        // A wrong step ends the test at once, since every later comparison would start from the
        // wrong widget.
        for (std::size_t i = 1; i < order.size(); ++i) {
            ASSERT_EQ(press(Qt::Key_Tab), order[i])
                << "page " << page << " step " << i << ": expected " << nameOf(order[i]) << ", got "
                << nameOf(focused());
        }
        // The forward walk ends on the last entry, which is the first widget again, so the way
        // back starts one before it. The index drops before the body runs: for page 4, with three
        // entries, forward checks 1 and 2, and backward checks 1 and 0.
        for (std::size_t i = order.size() - 1; i-- > 0;) {
            ASSERT_EQ(press(Qt::Key_Backtab), order[i])
                << "page " << page << " back to " << nameOf(order[i]) << ", got "
                << nameOf(focused());
        }
    }
}

TEST_F(FocusTest, CtrlTabTurnsThePagesFromInsideThem) {
    // Page 2 lies between page 1 and the Theory page.
    for (QWidget* from : {static_cast<QWidget*>(form->Memo2), static_cast<QWidget*>(form->mu1X)}) {
        showPage(form->TabSheet2);
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet4) << nameOf(from);
        // The first key press left page 2, so it has to be shown again before the focus can return
        // to the widget.
        showPage(form->TabSheet2);
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet1) << nameOf(from);
    }
}

TEST_F(FocusTest, TheTextBoxesCanStillBeTypedInto) {
    showPage(form->TabSheet1);
    form->Memo1->setFocus();
    QTest::keyClicks(form->Memo1, QStringLiteral("ab"));
    QTest::keyClick(form->Memo1, Qt::Key_Return);
    QTest::keyClicks(form->Memo1, QStringLiteral("c"));
    // Each line is returned with a line end, the last one too: "c" is followed by "\r\n" although
    // Return was pressed only after "ab".
    EXPECT_EQ(form->Memo1->text(), QStringLiteral("ab\r\nc\r\n"));
}

} // namespace
