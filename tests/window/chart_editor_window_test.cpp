/*
 * Works the chart editor against the live main window: a control in the editor is used, a button
 * of the window is clicked, and the chart's series, footer and settings are read back. The fixture
 * takes Chart3's editor from the form and answers its questions by callback, so the tests can use
 * its controls without opening it. Series are found by title and controls by object name. Two
 * tests do open the editor modally and look into it from a zero-delay timer queued before the
 * double-click.
 */
#include "support/form_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

class ChartEditorWindowTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        // Asking for the editor also creates it, so a test that needs a window without editors has
        // to build on FormTest directly.
        editor = form->editorOf(form->Chart3);
        // Whatever the editor wants confirmed gets a yes at once, so no test waits for a person.
        editor->context().confirm = [](QWidget*, const QString&) {
            return true;
        };
        // Most tests never open the editor, so its lists are brought up to date here by hand.
        editor->reload();
    }

    // Both the name and the type must match, since findChild gives null for a QLabel asked for as
    // a QSpinBox. Throwing makes the test fail with the missing name instead of crashing on a null
    // pointer; an ASSERT cannot be used in a function that returns a value.
    template <typename T> T* widget(const char* name) const {
        T* child = editor->findChild<T*>(QString::fromLatin1(name));
        if (child == nullptr) {
            throw std::runtime_error(std::string("no child named ") + name);
        }
        return child;
    }
    // Gives the row to pass to selectSeries, or -1 when no series has the title; of two equal
    // titles the first wins. Rows shift when a series is deleted, so look the row up again before
    // each selection.
    int rowOf(const QString& title) const {
        const QListWidget* list = widget<QListWidget>("seriesList");
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text() == title) {
                return i;
            }
        }
        return -1;
    }

    // Not owned here: the editor is a child of the form and goes with it.
    TChartEditor* editor = nullptr;
};

TEST_F(ChartEditorWindowTest, DoubleClickOnChart3OpensTheModalEditorOnItsFirstPage) {
    // Leaves the editor on another page first, so that finding page 0 inside the modal run shows
    // that opening it went back to the start.
    editor->pages()->setCurrentIndex(3);
    QStringList listed;
    QWidget* modal = nullptr;
    int page = -1;
    // Runs inside the editor's own event loop, then closes it.
    QTimer::singleShot(0, editor, [&] {
        // The modal widget can only be seen while the editor is open, so everything is copied into
        // locals and checked after the double-click returns.
        modal = QApplication::activeModalWidget();
        page = editor->pages()->currentIndex();
        const QListWidget* list = editor->findChild<QListWidget*>(QStringLiteral("seriesList"));
        for (int i = 0; i < list->count(); ++i) {
            listed.append(list->item(i)->text());
        }
        editor->reject();
    });
    // This call returns only once the editor has closed. The timer has to be queued before it, or
    // nothing would ever reject the dialog and the test would hang.
    QTest::mouseDClick(form->Chart3, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_EQ(modal, editor);
    EXPECT_EQ(page, 0);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Correctly Classified X1"),
                                   QStringLiteral("Correctly Classified X2"),
                                   QStringLiteral("Uncorrectly Classified X1"),
                                   QStringLiteral("Uncorrectly Classified X2"),
                                   QStringLiteral("Decision Boundary")}));
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(reporter->errors.isEmpty());
}

// The window starts without its editors: each is made the first time it is asked for, bound to
// its chart, and kept; a double-click on Chart3 opens the one "Edit chart…" opens.
using ChartEditorOnFirstUseTest = FormTest;

TEST_F(ChartEditorOnFirstUseTest, TheWindowStartsWithoutEditorsAndMakesEachOnceForItsChart) {
    TForm1* window = form.get();
    // Has to come before the first editorOf call, which would itself add an editor.
    EXPECT_TRUE(window->findChildren<TChartEditor*>().isEmpty());
    for (TChart* chart : {window->Chart3, window->Chart1, window->Chart2}) {
        TChartEditor* made = window->editorOf(chart);
        ASSERT_NE(made, nullptr) << chart->objectName().toStdString();
        EXPECT_EQ(made->chart(), chart);
        // A second request must give the same object, so settings made on an editor's context,
        // such as the callbacks, stay in force.
        EXPECT_EQ(window->editorOf(chart), made);
    }
    EXPECT_EQ(window->findChildren<TChartEditor*>().size(), 3);
    EXPECT_EQ(window->editorOf(nullptr), nullptr);
    TChartEditor* chart3Editor = window->editorOf(window->Chart3);
    QWidget* modal = nullptr;
    QTimer::singleShot(0, chart3Editor, [&] {
        modal = QApplication::activeModalWidget();
        chart3Editor->reject();
    });
    QTest::mouseDClick(window->Chart3, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_EQ(modal, chart3Editor);
    // Still three, one for each chart: the double-click reused Chart3's editor and did not make a
    // fourth.
    EXPECT_EQ(window->findChildren<TChartEditor*>().size(), 3);
    EXPECT_TRUE(reporter->errors.isEmpty());
}

TEST_F(ChartEditorWindowTest, DoubleClickOnThePageOneChartsOpensNothing) {
    for (TChart* chart : {form->Chart1, form->Chart2}) {
        QTest::mouseDClick(chart, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        EXPECT_FALSE(editor->isVisible());
        EXPECT_TRUE(chart->resetZoomOnDoubleClick());
    }
    // On Chart3 the double-click belongs to the editor, so it must not reset the zoom as well.
    EXPECT_FALSE(form->Chart3->resetZoomOnDoubleClick());
}

TEST_F(ChartEditorWindowTest, PanelsAndLegendsAsTheLayoutHasThem) {
    for (TChart* chart : {form->Chart1, form->Chart2}) {
        EXPECT_EQ(chart->settings().panelBorder, PanelBorder::Raised);
        // Compared with the form's own palette and not a fixed colour, so the check holds under
        // any desktop theme.
        EXPECT_EQ(chart->settings().panelColor, form->palette().color(QPalette::Button));
        EXPECT_EQ(chart->settings().legendStyle, LegendStyle::Automatic);
    }
    EXPECT_EQ(form->Chart3->settings().panelBorder, PanelBorder::None);
    EXPECT_EQ(form->Chart3->settings().panelColor, QColor(Qt::white));
    EXPECT_EQ(form->Chart3->settings().legendStyle, LegendStyle::Series);
    for (TChart* chart : {form->Chart1, form->Chart2, form->Chart3}) {
        EXPECT_EQ(chart->settings().legendPosition, LegendPosition::Bottom);
        EXPECT_FALSE(chart->settings().view3D);
        EXPECT_TRUE(chart->settings().backWallVisible);
        EXPECT_FALSE(chart->settings().backWallFilled);
    }
    for (TChartSeries* series :
         {form->LineSeries1, form->LineSeries3, form->Series1, form->Series3}) {
        EXPECT_FALSE(series->marksVisible());
        EXPECT_EQ(series->marksArrowLength(), 8);
    }
    for (TChartSeries* series : form->Chart3->seriesList()) {
        EXPECT_FALSE(series->marksVisible());
        // The marks are off, but the length counts once they are switched on in the editor: 0 on
        // Chart3, 8 on the page-one series above.
        EXPECT_EQ(series->marksArrowLength(), 0);
    }
}

TEST_F(ChartEditorWindowTest, GenerateAfterDeletingASeriesWritesTheOthers) {
    editor->selectSeries(rowOf(QStringLiteral("Correctly Classified X2")));
    widget<QPushButton>("deleteSeries")->click();
    // The chart loses the series at once, while the object itself lives on until the session ends
    // so that a revert can still bring it back.
    EXPECT_EQ(form->Chart3->seriesList().size(), 4);
    // Deleted for good when the editing session ends.
    editor->endSession();
    // csrX2 is a QPointer and turns null when the series is destroyed. Generate has to cope with
    // that null, which is what the click below tries out.
    ASSERT_TRUE(form->csrX2.isNull());
    click(form->Button3);
    EXPECT_TRUE(reporter->errors.isEmpty());
    EXPECT_EQ(form->Chart3->seriesList().size(), 4);
    // Every class-1 sample is in one of its two series; the boundary was scanned.
    EXPECT_EQ(form->csrX1->count() + form->csrX1_un->count(), 100);
    EXPECT_GT(form->csrBoundary->count(), 0);
    EXPECT_EQ(form->Chart3->Foot().lines().size(), 3);
    // And again: the second run finds the same four series.
    click(form->Button3);
    EXPECT_TRUE(reporter->errors.isEmpty());
    EXPECT_EQ(form->csrX1->count() + form->csrX1_un->count(), 100);
}

TEST_F(ChartEditorWindowTest, RevertBringsBackTheFiveSeriesThatGenerateFillsAgain) {
    // Revert goes back to the state at this call, so it must come before the first edit.
    editor->beginSession();
    // Holds pointers, not copies. The comparison after the revert therefore demands the same five
    // objects in the same order, which the form's own series pointers depend on.
    const QList<TChartSeries*> originals = form->Chart3->seriesList();
    editor->selectSeries(rowOf(QStringLiteral("Correctly Classified X2")));
    widget<QPushButton>("deleteSeries")->click();
    editor->selectSeries(rowOf(QStringLiteral("Decision Boundary")));
    widget<QPushButton>("deleteSeries")->click();
    editor->selectSeries(rowOf(QStringLiteral("Correctly Classified X1")));
    widget<QComboBox>("seriesKind")->setCurrentIndex(1); // Bar
    QLineEdit* title = widget<QLineEdit>("seriesTitle");
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("Renamed"));
    widget<QPushButton>("addSeries")->click();
    // Five series, less the two deleted, plus the one added.
    ASSERT_EQ(form->Chart3->seriesList().size(), 4);

    widget<QPushButton>("revert")->click();
    EXPECT_EQ(form->Chart3->seriesList(), originals);
    EXPECT_EQ(form->csrX1->kind(), SeriesKind::Point);
    EXPECT_EQ(form->csrX1->title(), QStringLiteral("Correctly Classified X1"));
    EXPECT_EQ(rowOf(QStringLiteral("Decision Boundary")), 4);
    // Ending the session destroys series that are still deleted; those brought back by the revert
    // must survive it, as the loop below checks.
    editor->endSession();
    for (const QPointer<TChartSeries>& series :
         {form->csrX1, form->csrX2, form->csrX1_un, form->csrX2_un, form->csrBoundary}) {
        ASSERT_FALSE(series.isNull());
    }
    click(form->Button3);
    EXPECT_TRUE(reporter->errors.isEmpty());
    EXPECT_EQ(form->csrX1->count() + form->csrX1_un->count(), 100);
    EXPECT_EQ(form->csrX2->count() + form->csrX2_un->count(), 100);
    EXPECT_GT(form->csrBoundary->count(), 0);
    EXPECT_TRUE(form->csrBoundary->plottable()->visible());
}

TEST_F(ChartEditorWindowTest, GenerateAfterChangingTheTypeWritesIntoTheSameSeries) {
    // Remembers the address: changing the type must alter the series in place, because the form
    // goes on writing through its own pointer.
    TChartSeries* before = form->csrBoundary;
    editor->selectSeries(rowOf(QStringLiteral("Decision Boundary")));
    widget<QComboBox>("seriesKind")->setCurrentIndex(0); // Line
    ASSERT_EQ(form->csrBoundary.data(), before);
    editor->selectSeries(rowOf(QStringLiteral("Correctly Classified X1")));
    widget<QComboBox>("seriesKind")->setCurrentIndex(1); // Bar
    click(form->Button3);
    EXPECT_TRUE(reporter->errors.isEmpty());
    EXPECT_EQ(form->csrBoundary->kind(), SeriesKind::Line);
    EXPECT_GT(form->csrBoundary->count(), 0);
    EXPECT_EQ(form->csrX1->kind(), SeriesKind::Bar);
    EXPECT_EQ(form->csrX1->count() + form->csrX1_un->count(), 100);
    const auto points = pointsOf(*form->csrBoundary);
    // Only a step back in x fails. Points with equal x pass in any order of y, so (1, 5) followed
    // by (1, 2) is accepted.
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end(),
                               [](const auto& a, const auto& b) { return a.first < b.first; }));
}

TEST_F(ChartEditorWindowTest, LookSetInTheEditorSurvivesEveryGenerate) {
    // Stands in for the colour dialog and gives navy whatever colour it is offered.
    editor->context().pickColor = [](const QColor&, QWidget*) {
        return QColor(0, 0, 128);
    };
    editor->selectSeries(rowOf(QStringLiteral("Correctly Classified X1")));
    QLineEdit* title = widget<QLineEdit>("seriesTitle");
    title->selectAll();
    title->del();
    QTest::keyClicks(title, QStringLiteral("Class one, right"));
    widget<QPushButton>("seriesColor")->click();
    widget<QComboBox>("markerStyle")->setCurrentIndex(6); // Star
    widget<QSpinBox>("markerSize")->setValue(5);
    // The second run starts with series that already hold points, so the look has to survive a
    // refill as well as a first fill.
    for (int run = 0; run < 2; ++run) {
        click(form->Button3);
        QCoreApplication::processEvents();
        EXPECT_GT(form->csrX1->count(), 0) << run;
        EXPECT_EQ(form->csrX1->title(), QStringLiteral("Class one, right"));
        EXPECT_EQ(form->csrX1->color(), QColor(0, 0, 128));
        EXPECT_EQ(form->csrX1->markerStyle(), MarkerStyle::Star);
        EXPECT_EQ(form->csrX1->markerSize(), 5);
        // The QCustomPlot object beneath the series has a name of its own, which must follow the
        // title.
        EXPECT_EQ(form->csrX1->plottable()->name(), QStringLiteral("Class one, right"));
    }
    // The boundary keeps its own red pen and fill through the runs.
    EXPECT_TRUE(form->csrBoundary->hasOwnMarkerColors());
    EXPECT_EQ(form->csrBoundary->markerFillColor(), QColor(255, 0, 0));
}

TEST_F(ChartEditorWindowTest, FooterTypedInTheEditorIsReplacedByTheNextGenerate) {
    widget<QComboBox>("textChoice")->setCurrentIndex(1);
    EXPECT_EQ(widget<QPlainTextEdit>("textLines")->toPlainText(), QStringLiteral("cx"));
    // The text reaches the chart as it is set, with no button to apply it, and each line break
    // starts a new footer line.
    widget<QPlainTextEdit>("textLines")->setPlainText(QStringLiteral("typed\nby hand"));
    EXPECT_EQ(form->Chart3->Foot().lines(),
              (QStringList{QStringLiteral("typed"), QStringLiteral("by hand")}));
    click(form->Button3);
    const QStringList footer = form->Chart3->Foot().lines();
    // Generate replaces the footer: adding its three lines to the two typed ones would give five.
    ASSERT_EQ(footer.size(), 3);
    EXPECT_FALSE(footer.contains(QStringLiteral("typed")));
    EXPECT_FALSE(footer.contains(QStringLiteral("by hand")));
}

TEST_F(ChartEditorWindowTest, ClonedAndAddedSeriesBelongToChart3) {
    editor->selectSeries(rowOf(QStringLiteral("Decision Boundary")));
    widget<QPushButton>("cloneSeries")->click();
    widget<QPushButton>("addSeries")->click();
    // The five originals, then the copy, then the new series, which puts the copy at index 5.
    ASSERT_EQ(form->Chart3->seriesList().size(), 7);
    TChartSeries* copy = form->Chart3->seriesList()[5];
    EXPECT_EQ(copy->title(), QStringLiteral("Copy of Decision Boundary"));
    EXPECT_TRUE(copy->hasOwnMarkerColors());
    EXPECT_EQ(copy->markerPenColor(), QColor(255, 0, 0));
    for (TChartSeries* series : form->Chart3->seriesList()) {
        // Qt deletes children with their parent, so a series with another parent could outlive the
        // chart or vanish before it.
        EXPECT_EQ(series->parent(), form->Chart3);
    }
    // Generate leaves the user's own series alone.
    click(form->Button3);
    EXPECT_TRUE(reporter->errors.isEmpty());
    EXPECT_GT(form->csrBoundary->count(), 0);
    // The copy has no points of its own, so a single one here would mean that Generate wrote
    // beyond the window's own series.
    EXPECT_EQ(copy->count(), 0);
}

TEST_F(ChartEditorWindowTest, ExportErrorsGoToTheWindowsErrorBox) {
    editor->context().chooseSaveFile = [](QWidget*, const QString&, const QString&,
                                          const QStringList& filters, const QString&) {
        // The folder does not exist, so the export fails when it writes the file, after the choice
        // of file has gone through normally.
        return EditorContext::SaveChoice{QStringLiteral("/nonexistent-folder/chart.png"),
                                         filters[0]};
    };
    widget<QPushButton>("savePicture")->click();
    ASSERT_EQ(reporter->errors.size(), 1);
    EXPECT_TRUE(reporter->errors[0].contains(QStringLiteral("/nonexistent-folder/chart.png")));
    // The window goes on: a later command still runs.
    click(form->Button1);
    // Still the one error from the export: Button1 added none.
    EXPECT_EQ(reporter->errors.size(), 1);
}

TEST_F(ChartEditorWindowTest, MarksOnTheLargestSeriesStayCapped) {
    form->resize(688, 541);
    form->show();
    // As the boundary scan fills it: x in the outer loop, y in the inner.
    for (int i = 0; i < 90601; ++i) {
        // Integer division and remainder walk a 301 x 301 grid, 90601 points in all: i = 300 gives
        // (0, 300), i = 301 gives (1, 0) and the last gives (300, 300).
        form->csrBoundary->addXY(i / 301, i % 301);
    }
    QCoreApplication::processEvents();
    editor->selectSeries(rowOf(QStringLiteral("Decision Boundary")));
    widget<QCheckBox>("marksVisible")->click();
    // Asks isHidden because the editor is not open here: isVisible would be false for every
    // control in it, whether or not the note had been switched on.
    EXPECT_FALSE(widget<QLabel>("marksNote")->isHidden());
    form->Chart3->replot();
    // Read after a replot, and held to the cap although the series has 90601 points that could
    // each carry a mark.
    EXPECT_EQ(form->Chart3->marksDrawn(form->csrBoundary), TChart::MaxMarksDrawn);
    EXPECT_EQ(form->csrBoundary->marksArrowLength(), 0);
}

} // namespace

namespace {

// No chart setting ever changes the main window's size or its minimum size.
TEST_F(ChartEditorWindowTest, ChartSettingsNeverResizeTheWindow) {
    form->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->size(), QSize(688, 541));
    // The baseline is taken once the window is shown and its pending layout work is done; every
    // later hint must equal it exactly.
    const QSize minimumHint = form->minimumSizeHint();
    const QSize minimum = form->minimumSize();
    EXPECT_LE(minimumHint.width(), 640);
    EXPECT_LE(minimumHint.height(), 480);
    // These are applied in order and never undone, so each step is checked on top of all those
    // before it and the last one meets the whole load.
    const std::function<void(TChart&)> settings[] = {
        [](TChart& c) {
            c.updateSettings([&](ChartSettings& s) { s.legendStyle = LegendStyle::LastValues; });
        },
        [](TChart& c) {
            c.updateSettings([&](ChartSettings& s) { s.legendPosition = LegendPosition::Right; });
        },
        [](TChart& c) {
            c.updateSettings([&](ChartSettings& s) { s.legendPosition = LegendPosition::Top; });
        },
        [](TChart& c) {
            for (int i = 0; i < 15; ++i) {
                c.addSeries(SeriesKind::Line,
                            QStringLiteral("A long title for a series, number %1").arg(i), Qt::blue)
                    ->add(i);
            }
        },
        [](TChart& c) {
            QFont font = c.Foot().font();
            font.setPixelSize(40);
            c.Foot().setFont(font);
            c.Foot().setLines({QStringLiteral("A footer far too wide for any chart of this window, "
                                              "in letters far too large")});
        },
        [](TChart& c) {
            // Top and bottom alone ask for 400 pixels, most of the height of a window 541 high.
            c.updateSettings([&](ChartSettings& s) { s.margins = QMargins(200, 200, 200, 200); });
        },
    };
    for (TChart* chart : {form->Chart3, form->Chart2, form->Chart1}) {
        for (const auto& apply : settings) {
            apply(*chart);
            // Qt posts layout changes as events, so without this the checks would read the old
            // sizes and miss a window about to grow.
            QCoreApplication::processEvents();
            EXPECT_EQ(form->size(), QSize(688, 541));
            EXPECT_EQ(form->minimumSizeHint(), minimumHint);
            EXPECT_EQ(form->minimumSize(), minimum);
        }
    }
    // And it can be made as small as 640 x 480, every chart still showing its plot.
    form->resize(640, 480);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->size(), QSize(640, 480));
    for (TChart* chart : {form->Chart3, form->Chart2, form->Chart1}) {
        // A page behind another is not laid out for the new size until it comes to the front, so
        // each chart's page is raised before its rectangles are read.
        form->PageControl1->setCurrentWidget(chart == form->Chart3 ? form->TabSheet2
                                                                   : form->TabSheet1);
        QCoreApplication::processEvents();
        const TChart::Layout layout = chart->layoutRects();
        EXPECT_TRUE(chart->rect().contains(layout.plot)) << chart->objectName().toStdString();
        // The long titles, the large footer and the 200-pixel margins are all still set, so the
        // plot must keep some height even when they ask for more than the chart has.
        EXPECT_GT(layout.plot.height(), 10) << chart->objectName().toStdString();
    }
}

} // namespace
