/*
 * Drives the chart editor through its widgets, found by object name, and checks that each edit
 * reaches the chart behind it and that the controls show what the chart holds. A fixture puts
 * three small series in a chart, opens an editor on it and swaps the dialogs for callbacks that
 * give prepared answers and record what they were asked. A test therefore sets the answer first,
 * then presses the button, then reads the chart, its series or the recorder. Results that the
 * chart works out later, such as axis ranges and legend entries, are read after settle(). Changes
 * made to the chart directly, behind the editor's back, need reload() before the controls are
 * compared. The final test checks window placement by arithmetic alone and needs no chart.
 */
#include "chart_fixture.h"

#include "chart/chart_export.h"
#include "chart/chart_state.h"
#include "chart/editor/axis_page.h"
#include "chart/editor/chart_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// An editor over a chart with three point series, driven through its widgets as a user would,
// never through exec(). The colour, file and error dialogs are replaced by recorders.
class EditorTest : public ChartTest {
protected:
    void SetUp() override {
        // The base set-up runs first, because the series and the editor below are built on its
        // chart.
        ChartTest::SetUp();
        for (const char* title : {"First", "Second", "Third"}) {
            // Each series is red and holds (0, 0), (1, 1) and (2, 2); later tests rely on these
            // points, on the colour and on the order of the titles.
            diagonal(3, QString::fromLatin1(title));
        }
        editor = std::make_unique<TChartEditor>(chart.get());
        EditorContext& context = editor->context();
        // Ignores the current colour it is handed. An invalid QColor, which is what nextColor
        // starts as, stands for a cancelled dialog.
        context.pickColor = [this](const QColor&, QWidget*) {
            return nextColor;
        };
        // Keeps the filters of the latest call but collects the proposed names of successive
        // calls, so a test can compare the names of several saves at once. An empty nextPath
        // stands for a cancelled dialog.
        context.chooseSaveFile = [this](QWidget*, const QString&, const QString& name,
                                        const QStringList& filters, const QString&) {
            offeredFilters = filters;
            proposedNames.append(name);
            return EditorContext::SaveChoice{nextPath, nextFilter};
        };
        context.confirm = [this](QWidget*, const QString& question) {
            questions.append(question);
            return answer;
        };
        context.reportError = [this](const QString& text) {
            errors.append(text);
        };
        // Notes which chart would be previewed and opens no window, so the test cannot block.
        context.showPreview = [this](TChart& target, QWidget*) {
            previewed = &target;
        };
    }

    void TearDown() override {
        // The editor was given a plain pointer to the chart, so it goes first, while the chart
        // still exists.
        editor.reset();
        ChartTest::TearDown();
    }

    template <typename T> T* widget(const char* name) const { return childNamed<T>(*editor, name); }
    // A click as the accessibility "press" action gives it: wherever the control's page is.
    void press(const char* name) const { widget<QPushButton>(name)->click(); }
    // click() flips whatever state the box is in and does nothing on a disabled box, so a caller
    // has to know the state beforehand.
    void toggle(const char* name) const { widget<QCheckBox>(name)->click(); }
    // Setting the index from code emits currentIndexChanged but not activated, and emits nothing
    // when the row is already current. A control that listens to activated needs that signal sent
    // by hand, as the data source test does.
    void choose(const char* name, int row) const { widget<QComboBox>(name)->setCurrentIndex(row); }
    // The text arrives one key at a time after the field is emptied, so the editor reacts to every
    // stage on the way: "-7.5" passes through an empty field, "-", "-7" and "-7." first. Those
    // stages must do no harm to what a test expects afterwards.
    void typeInto(const char* name, const QString& text) const {
        QLineEdit* edit = widget<QLineEdit>(name);
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
    }
    // Reads the titles from the list widget rather than from the chart, so comparing the two shows
    // whether the list kept up.
    QStringList listed() const {
        QStringList titles;
        const QListWidget* list = widget<QListWidget>("seriesList");
        for (int i = 0; i < list->count(); ++i) {
            titles.append(list->item(i)->text());
        }
        return titles;
    }
    // The index is the present position in the chart and must be below the number of series. After
    // a delete, a move or a revert the same index can name another series, so tests that follow
    // one series hold its pointer.
    TChartSeries* series(int i) const { return chart->seriesList()[i]; }

    std::unique_ptr<TChartEditor> editor;
    // Has to be set before the button is pressed. It stays in force for later presses until it is
    // changed.
    QColor nextColor;
    QString nextPath;
    QString nextFilter;
    QStringList offeredFilters;
    QStringList proposedNames;
    QStringList questions;
    // The reply to every confirmation. It starts as yes, so a delete goes through unless a test
    // sets it to false.
    bool answer = true;
    QStringList errors;
    // Borrowed and used just for comparing addresses; the chart belongs to the base fixture's
    // side.
    TChart* previewed = nullptr;
};

TEST_F(EditorTest, OpensOnTheSeriesPageListingTheSeriesInOrder) {
    // Any page but the first would do here: it shows that reload() does not jump back to page 0.
    editor->pages()->setCurrentIndex(4);
    editor->reload();
    EXPECT_EQ(editor->pages()->currentIndex(), 4); // reload alone keeps the page
    EXPECT_EQ(editor->pages()->tabText(0), QStringLiteral("Series"));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("First"), QStringLiteral("Second"),
                                     QStringLiteral("Third")}));
    EXPECT_EQ(editor->currentSeries(), series(0));
    const QStringList pages = {QStringLiteral("Series"), QStringLiteral("General"),
                               QStringLiteral("Axis"),   QStringLiteral("Titles"),
                               QStringLiteral("Legend"), QStringLiteral("Panel"),
                               QStringLiteral("Paging"), QStringLiteral("Walls"),
                               QStringLiteral("3D"),     QStringLiteral("Export")};
    // Stops the test on a wrong count, since the loop below reads a tab for every expected name.
    ASSERT_EQ(editor->pages()->count(), pages.size());
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(editor->pages()->tabText(i), pages[i]);
        EXPECT_TRUE(editor->pages()->isTabVisible(i));
        EXPECT_TRUE(editor->pages()->isTabEnabled(i));
    }
}

// One edit has to show in several places: the series, the editor's list and the plottable whose
// name the plot uses. The neighbouring series is checked at the end, to catch an edit that lands
// on the wrong one.
TEST_F(EditorTest, TitleColourAndMarkerShowInTheChartAtOnce) {
    editor->selectSeries(1);
    typeInto("seriesTitle", QStringLiteral("Renamed"));
    EXPECT_EQ(series(1)->title(), QStringLiteral("Renamed"));
    EXPECT_EQ(listed()[1], QStringLiteral("Renamed"));
    EXPECT_EQ(series(1)->plottable()->name(), QStringLiteral("Renamed"));

    nextColor = QColor(10, 20, 30);
    press("seriesColor");
    EXPECT_EQ(series(1)->color(), QColor(10, 20, 30));
    auto* graph = qobject_cast<QCPGraph*>(series(1)->plottable());
    ASSERT_NE(graph, nullptr);
    // On screen the marker is stamped from a pixmap whose centre shows the fill.
    ASSERT_EQ(graph->scatterStyle().shape(), QCPScatterStyle::ssPixmap);
    EXPECT_EQ(graph->scatterStyle().pixmap().toImage().pixelColor(5, 5), QColor(10, 20, 30));
    // Pictures draw the shape itself.
    chart->setMarkerShapes(true, false);
    EXPECT_EQ(graph->scatterStyle().brush().color(), QColor(10, 20, 30));
    // Cancelling the colour dialog changes nothing.
    nextColor = QColor();
    // The invalid colour set above plays the cancelled dialog, and the colour chosen before has to
    // survive it.
    press("seriesColor");
    EXPECT_EQ(series(1)->color(), QColor(10, 20, 30));

    choose("markerStyle", 2);
    widget<QSpinBox>("markerSize")->setValue(7);
    EXPECT_EQ(series(1)->markerStyle(), MarkerStyle::Diamond);
    EXPECT_EQ(series(1)->markerSize(), 7);
    // The switch to real shapes made above is still in force, so the style reports a diamond here
    // and not a pixmap.
    EXPECT_EQ(graph->scatterStyle().shape(), QCPScatterStyle::ssDiamond);
    // The series counts its marker size from the centre, while QCustomPlot takes the full width: 7
    // becomes 2 x 7 = 14.
    EXPECT_EQ(graph->scatterStyle().size(), 14);
    // The other series are untouched.
    EXPECT_EQ(series(0)->title(), QStringLiteral("First"));
    EXPECT_EQ(series(0)->color(), QColor(Qt::red));
}

TEST_F(EditorTest, BoundaryStyleOwnPenAndFillAreEditable) {
    editor->selectSeries(2);
    // The two colour buttons are disabled until the series has marker colours of its own. A click
    // on them before the toggle would do nothing.
    EXPECT_FALSE(widget<QPushButton>("markerPenColor")->isEnabled());
    toggle("ownMarkerColors");
    ASSERT_TRUE(series(2)->hasOwnMarkerColors());
    // Turning them on starts from what the markers showed: black outline, series colour fill.
    EXPECT_EQ(series(2)->markerPenColor(), QColor(Qt::black));
    EXPECT_EQ(series(2)->markerFillColor(), QColor(Qt::red));
    // Both buttons ask the same replaced dialog, so the answer is changed before each press. Two
    // different colours reveal a mix-up of outline and fill.
    nextColor = QColor(0, 0, 255);
    press("markerPenColor");
    nextColor = QColor(0, 255, 255);
    press("markerFillColor");
    EXPECT_EQ(series(2)->markerPenColor(), QColor(0, 0, 255));
    EXPECT_EQ(series(2)->markerFillColor(), QColor(0, 255, 255));
    const auto* graph = qobject_cast<QCPGraph*>(series(2)->plottable());
    // Pen and brush can be compared once the markers are drawn as shapes; on screen they are
    // stamped from a pixmap.
    chart->setMarkerShapes(true, false);
    EXPECT_EQ(graph->scatterStyle().pen().color(), QColor(0, 0, 255));
    EXPECT_EQ(graph->scatterStyle().brush().color(), QColor(0, 255, 255));
}

// Ties each row of the kind list to its SeriesKind, so reordering that list breaks the test. The
// titles count from "Series1" although three series exist already, so the number is not the
// chart's series count.
TEST_F(EditorTest, AddsASeriesOfEachKind) {
    const struct {
        int row;
        SeriesKind kind;
        const char* title;
    } rows[] = {{0, SeriesKind::Line, "Series1"},
                {1, SeriesKind::Bar, "Series2"},
                {2, SeriesKind::Point, "Series3"}};
    for (const auto& row : rows) {
        choose("newSeriesKind", row.row);
        press("addSeries");
        TChartSeries* added = chart->seriesList().last();
        EXPECT_EQ(added->kind(), row.kind);
        EXPECT_EQ(added->title(), QString::fromLatin1(row.title));
        // Having the chart as its QObject parent means the new series is destroyed with the chart,
        // not with the editor.
        EXPECT_EQ(added->parent(), chart.get());
        EXPECT_EQ(editor->currentSeries(), added);
        EXPECT_EQ(listed().last(), QString::fromLatin1(row.title));
    }
    // Three from the fixture plus the three added here, one plottable for each series.
    EXPECT_EQ(chart->plottableCount(), 6);
}

TEST_F(EditorTest, DeleteAsksThenTakesTheSeriesOutUntilTheSessionEnds) {
    // A QPointer turns null when its object is destroyed, which lets the test tell a series that
    // was taken out of the chart from one that is gone.
    QPointer<TChartSeries> second(series(1));
    editor->selectSeries(1);
    answer = false;
    press("deleteSeries");
    // The question is asked even when the reply is no; the assertion also guards the access to
    // questions[0] below.
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(QStringLiteral("\"Second\"")));
    EXPECT_EQ(chart->seriesList().size(), 3);

    answer = true;
    press("deleteSeries");
    settle();
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("First"), QStringLiteral("Third")}));
    EXPECT_EQ(chart->legendElement().entries().size(), 2);
    // The selection moves to the series that took the deleted one's row: with "Second" gone from
    // row 1, that is "Third".
    EXPECT_EQ(editor->currentSeries(), series(1));
    // Out of the chart, but kept for Revert while the session lasts.
    ASSERT_FALSE(second.isNull());
    EXPECT_FALSE(second->plottable()->visible());
    // The reply is still yes, so these two presses remove "Third" and "First" and leave the chart
    // empty.
    press("deleteSeries");
    press("deleteSeries");
    EXPECT_TRUE(chart->seriesList().isEmpty());
    EXPECT_FALSE(widget<QPushButton>("deleteSeries")->isEnabled());
    // Nothing selected: the buttons do nothing.
    press("cloneSeries");
    EXPECT_TRUE(chart->seriesList().isEmpty());
    // Ending the session gives up the deleted series. The pointer is checked straight afterwards,
    // with no settle() in between, so a deletion put off to the event loop would fail here.
    editor->endSession();
    EXPECT_TRUE(second.isNull());
}

TEST_F(EditorTest, CloneThenReorder) {
    editor->selectSeries(0);
    // Gives the original a marker style chosen for this test, so the comparison below shows that
    // the look is copied along with the points.
    series(0)->updateLook([](SeriesLook& l) { l.markerStyle = MarkerStyle::Star; });
    press("cloneSeries");
    ASSERT_EQ(chart->seriesList().size(), 4);
    TChartSeries* copy = series(3);
    EXPECT_EQ(copy->title(), QStringLiteral("Copy of First"));
    EXPECT_EQ(copy->markerStyle(), MarkerStyle::Star);
    EXPECT_EQ(pointsOf(*copy), pointsOf(*series(0)));
    EXPECT_EQ(editor->currentSeries(), copy);
    // The copy is appended at index 3 of four, the last place, so there is nothing below it to
    // change places with.
    EXPECT_FALSE(widget<QPushButton>("moveSeriesDown")->isEnabled());

    // Two steps take the copy from index 3 to index 1, just behind "First". The selection must
    // travel with the series and not stay on the row, or the second press would move a different
    // one.
    press("moveSeriesUp");
    press("moveSeriesUp");
    EXPECT_EQ(chartTitles(), (QStringList{QStringLiteral("First"), QStringLiteral("Copy of First"),
                                          QStringLiteral("Second"), QStringLiteral("Third")}));
    EXPECT_EQ(listed(), chartTitles());
    EXPECT_EQ(editor->currentSeries(), copy);
    press("moveSeriesUp");
    press("moveSeriesUp"); // already first: stays
    EXPECT_EQ(series(0), copy);
    press("moveSeriesDown");
    EXPECT_EQ(series(1), copy);
}

// A copy of a hidden series is hidden, and the list's check box says so: toggling it shows the
// copy instead of hiding it once more.
TEST_F(EditorTest, TheCloneOfAHiddenSeriesIsListedHidden) {
    // This bypasses the editor, so the reload() that follows is needed to bring the list's check
    // boxes up to date.
    series(1)->updateLook([](SeriesLook& l) { l.visible = false; });
    editor->reload();
    editor->selectSeries(1);
    press("cloneSeries");
    ASSERT_EQ(chart->seriesList().size(), 4);
    QListWidget* list = widget<QListWidget>("seriesList");
    for (int row = 0; row < list->count(); ++row) {
        EXPECT_EQ(list->item(row)->checkState() == Qt::Checked, series(row)->isVisible()) << row;
    }
    EXPECT_FALSE(series(3)->isVisible());
    // Row 3 is the copy. Changing the check state from code emits the list's change signal, just
    // as a user's click would.
    list->item(3)->setCheckState(Qt::Checked);
    EXPECT_TRUE(series(3)->isVisible());
    EXPECT_TRUE(widget<QCheckBox>("seriesVisible")->isChecked());
}

TEST_F(EditorTest, ChangingTheTypeKeepsTheSeriesAndItsPoints) {
    QPointer<TChartSeries> held(series(1));
    // A copy of the points taken before the change, because the plottable that shows them is
    // replaced.
    const auto before = pointsOf(*held);
    editor->selectSeries(1);
    choose("seriesKind", 1);
    ASSERT_FALSE(held.isNull());
    EXPECT_EQ(held->kind(), SeriesKind::Bar);
    // The series object survives, but its plottable goes from a graph to bars. Code that keeps a
    // plottable pointer across a change of type has to fetch it again from the series.
    EXPECT_NE(qobject_cast<QCPBars*>(held->plottable()), nullptr);
    EXPECT_EQ(pointsOf(*held), before);
    EXPECT_TRUE(widget<QCheckBox>("barOutline")->isEnabled());
    choose("seriesKind", 0);
    EXPECT_EQ(held->kind(), SeriesKind::Line);
    EXPECT_FALSE(widget<QCheckBox>("barOutline")->isEnabled());
}

TEST_F(EditorTest, VisibilityAndLegendEntry) {
    editor->selectSeries(0);
    toggle("seriesInLegend");
    EXPECT_FALSE(series(0)->showInLegend());
    // The legend's entries are rebuilt later than the setting changes, so they are counted after
    // settling: three series less one makes two.
    settle();
    EXPECT_EQ(chart->legendElement().entries().size(), 2);
    toggle("seriesVisible");
    EXPECT_FALSE(series(0)->isVisible());
    EXPECT_FALSE(series(0)->plottable()->visible());
    EXPECT_EQ(widget<QListWidget>("seriesList")->item(0)->checkState(), Qt::Unchecked);
    // The list's check box works the other way round too.
    widget<QListWidget>("seriesList")->item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(series(0)->isVisible());
    EXPECT_TRUE(widget<QCheckBox>("seriesVisible")->isChecked());
}

TEST_F(EditorTest, MarksWithTheirArrowAndTheNoteOnLargeSeries) {
    editor->selectSeries(0);
    // isHidden() tells whether the label itself was hidden. isVisible() would be no use here, as
    // the editor is not shown and its children then count as invisible.
    EXPECT_TRUE(widget<QLabel>("marksNote")->isHidden());
    toggle("marksVisible");
    widget<QSpinBox>("marksArrowLength")->setValue(12);
    EXPECT_TRUE(series(0)->marksVisible());
    EXPECT_EQ(series(0)->marksArrowLength(), 12);
    // Marks are counted as they are drawn, so a replot comes before the count: three points give
    // three marks.
    chart->replot();
    EXPECT_EQ(chart->marksDrawn(series(0)), 3);

    TChartSeries* big = chart->addSeries(SeriesKind::Point, QStringLiteral("Big"), Qt::blue);
    // Makes the series large enough for the note, with values that just cycle through 0 to 6. The
    // three-point series above shows no note.
    for (int i = 0; i < 20000; ++i) {
        big->add(i % 7);
    }
    editor->selectSeries(3);
    EXPECT_FALSE(widget<QLabel>("marksNote")->isHidden());
    EXPECT_TRUE(widget<QLabel>("marksNote")->text().contains(QStringLiteral("500")));
}

TEST_F(EditorTest, DataSourceFollowsAnotherSeriesAndRefusesLoops) {
    // A point that the other series lacks. Without it the three would hold equal points, and the
    // comparison below would pass even if nothing were followed.
    series(0)->addXY(10, -10);
    editor->selectSeries(1);
    QComboBox* source = widget<QComboBox>("dataSource");
    // The selected series is not offered as its own source, which leaves one entry for own points
    // and two for the others.
    ASSERT_EQ(source->count(), 3); // own points, First, Third
    EXPECT_EQ(source->itemText(0), QStringLiteral("(own points)"));
    EXPECT_EQ(source->itemText(1), QStringLiteral("First"));
    source->setCurrentIndex(1);
    // The index change alone does not send activated, the signal a user's choice would give, so it
    // is sent here.
    Q_EMIT source->activated(1);
    EXPECT_EQ(series(1)->dataSource(), series(0));
    EXPECT_EQ(pointsOf(*series(1)), pointsOf(*series(0)));
    // Following is a lasting link and not a single copy: a point added to the source later has to
    // reach the follower too.
    series(0)->add(99);
    settle();
    EXPECT_EQ(pointsOf(*series(1)), pointsOf(*series(0)));

    editor->selectSeries(0);
    // The list now leaves out "First", so row 1 is "Second". Accepting it would make First follow
    // Second, which follows First. The choice is refused with an error naming the series, and the
    // box returns to row 0.
    source->setCurrentIndex(1); // "Second", which follows First
    Q_EMIT source->activated(1);
    EXPECT_EQ(series(0)->dataSource(), nullptr);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Second")));
    EXPECT_EQ(source->currentIndex(), 0);
}

// Every check box of the chart pages against the chart setting it stands for.
TEST_F(EditorTest, ChartCheckBoxesSwitchTheirSetting) {
    // The axis rows read the bottom axis and the text row reads the title, because those are what
    // the page's choice boxes start on. A different starting choice would need different lambdas
    // here.
    const struct {
        const char* box;
        std::function<bool(TChart&)> setting;
    } rows[] = {
        {"axisVisible",
         [](TChart& c) {
             return c.settings().bottom.visible;
         }},
        {"axisGrid",
         [](TChart& c) {
             return c.settings().bottom.grid;
         }},
        {"axisLabels",
         [](TChart& c) {
             return c.settings().bottom.labels;
         }},
        {"axisLogarithmic",
         [](TChart& c) {
             return c.settings().bottom.logarithmic;
         }},
        {"textVisible",
         [](TChart& c) {
             return c.Title().isVisible();
         }},
        {"legendVisible",
         [](TChart& c) {
             return c.settings().legendVisible;
         }},
        {"backWallVisible",
         [](TChart& c) {
             return c.settings().backWallVisible;
         }},
        {"backWallFilled",
         [](TChart& c) {
             return c.settings().backWallFilled;
         }},
        {"view3D",
         [](TChart& c) {
             return c.settings().view3D;
         }},
        {"panelGradient",
         [](TChart& c) {
             return c.settings().panelGradient;
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.box);
        // Takes the starting value from the chart rather than assuming one. Toggling twice then
        // hands the chart on unchanged to the next row.
        const bool before = row.setting(*chart);
        EXPECT_EQ(widget<QCheckBox>(row.box)->isChecked(), before);
        toggle(row.box);
        EXPECT_EQ(row.setting(*chart), !before);
        toggle(row.box);
        EXPECT_EQ(row.setting(*chart), before);
    }
}

TEST_F(EditorTest, AxisTitleAndFixedEnds) {
    // Row 1 is the left axis. The bottom axis title is checked as well, so an edit that went to
    // the wrong axis shows up.
    choose("axisChoice", 1);
    typeInto("axisTitle", QStringLiteral("Height"));
    EXPECT_EQ(chart->settings().left.title, QStringLiteral("Height"));
    EXPECT_EQ(chart->yAxis->label(), QStringLiteral("Height"));
    EXPECT_TRUE(chart->settings().bottom.title.isEmpty());

    EXPECT_FALSE(widget<QLineEdit>("axisMinimum")->isEnabled());
    toggle("axisAutoMinimum");
    EXPECT_TRUE(widget<QLineEdit>("axisMinimum")->isEnabled());
    // Written with the decimal separator of the current locale, so the text is one the field can
    // read in any locale.
    typeInto("axisMinimum", QLocale().toString(-7.5));
    toggle("axisAutoMaximum");
    typeInto("axisMaximum", QStringLiteral("4"));
    settle();
    EXPECT_EQ(chart->yAxis->range(), QCPRange(-7.5, 4));
    // A half-typed number leaves the end where it was.
    typeInto("axisMaximum", QStringLiteral("-"));
    settle();
    EXPECT_EQ(chart->yAxis->range(), QCPRange(-7.5, 4));
    toggle("axisAutoMinimum");
    toggle("axisAutoMaximum");
    settle();
    // With both ends automatic again the axis follows the points, which run from 0 to 2. The
    // bounds -1 and 3 leave room for a margin but rule out the fixed ends -7.5 and 4.
    EXPECT_GT(chart->yAxis->range().lower, -1);
    EXPECT_LT(chart->yAxis->range().upper, 3);
}

TEST_F(EditorTest, TitlesAndFooterTakeSeveralLinesFontColourAndAlignment) {
    choose("textChoice", 1);
    widget<QPlainTextEdit>("textLines")->setPlainText(QStringLiteral("one\ntwo"));
    EXPECT_EQ(chart->Foot().lines(), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    settle();
    EXPECT_EQ(chart->Foot().element()->rows(),
              (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    widget<QPlainTextEdit>("textLines")->setPlainText(QString());
    // An emptied box has to give no lines at all. Splitting an empty string would instead give one
    // empty line.
    EXPECT_TRUE(chart->Foot().lines().isEmpty());

    choose("textAlignment", 2);
    EXPECT_EQ(chart->Foot().alignment(), Qt::AlignRight);
    widget<QSpinBox>("textSize")->setValue(20);
    toggle("textBold");
    EXPECT_EQ(chart->Foot().font().pixelSize(), 20);
    EXPECT_TRUE(chart->Foot().font().bold());
    nextColor = QColor(0, 128, 0);
    press("textColor");
    EXPECT_EQ(chart->Foot().color(), QColor(0, 128, 0));
    // The title was left alone.
    EXPECT_EQ(chart->Title().lines(), QStringList{QStringLiteral("TChart")});
    EXPECT_EQ(chart->Title().alignment(), Qt::AlignHCenter);
}

TEST_F(EditorTest, LegendPanelWallsDepthAndMargins) {
    // The combo boxes on these pages are set by row, so the test also fixes their order: row 3 is
    // Right, and row 2 is LastValues for the legend style and Lowered for the border.
    choose("legendPosition", 3);
    EXPECT_EQ(chart->settings().legendPosition, LegendPosition::Right);
    choose("legendStyle", 2);
    EXPECT_EQ(chart->settings().legendStyle, LegendStyle::LastValues);

    nextColor = QColor(200, 200, 255);
    press("panelColor");
    EXPECT_EQ(chart->settings().panelColor, QColor(200, 200, 255));
    choose("panelBorder", 2);
    widget<QSpinBox>("panelBorderWidth")->setValue(3);
    EXPECT_EQ(chart->settings().panelBorder, PanelBorder::Lowered);
    EXPECT_EQ(chart->settings().panelBorderWidth, 3);

    nextColor = QColor(255, 255, 200);
    press("backWallColor");
    EXPECT_EQ(chart->settings().backWallColor, QColor(255, 255, 200));
    widget<QSpinBox>("depth")->setValue(30);
    EXPECT_EQ(chart->settings().depthPercent, 30);

    widget<QSpinBox>("marginLeft")->setValue(12);
    widget<QSpinBox>("marginBottom")->setValue(9);
    EXPECT_EQ(chart->settings().margins.left(), 12);
    EXPECT_EQ(chart->settings().margins.bottom(), 9);
}

TEST_F(EditorTest, PagingButtonsStepThroughThePages) {
    TChartSeries* many = chart->addSeries(SeriesKind::Line, QStringLiteral("Many"), Qt::blue);
    for (int i = 0; i < 35; ++i) {
        many->add(i);
    }
    widget<QSpinBox>("pointsPerPage")->setValue(10);
    EXPECT_EQ(chart->settings().pointsPerPage, 10);
    // The 35 points of "Many" and the 3 x 3 of the others make 44 points: five pages.
    const struct {
        const char* button;
        int page;
    } steps[] = {{"nextPage", 2},     {"nextPage", 3},  {"lastPage", 5},    {"nextPage", 5},
                 {"previousPage", 4}, {"firstPage", 1}, {"previousPage", 1}};
    // Carries on from step to step, starting on page 1. The second "nextPage" after page 5 is
    // reached and the last "previousPage" on page 1 show that paging stops at both ends and does
    // not wrap round.
    for (const auto& step : steps) {
        press(step.button);
        EXPECT_EQ(chart->page(), step.page) << step.button;
        EXPECT_EQ(widget<QLabel>("pageLabel")->text(),
                  QStringLiteral("Page %1 of 5").arg(step.page))
            << step.button;
    }
}

TEST_F(EditorTest, ControlsFollowTheChartWhenReloaded) {
    chart->updateSettings([&](ChartSettings& s) { s.bottom.title = QStringLiteral("Width"); });
    chart->updateSettings([&](ChartSettings& s) { s.legendVisible = false; });
    chart->updateSettings([&](ChartSettings& s) { s.view3D = true; });
    chart->Title().setLines({QStringLiteral("a"), QStringLiteral("b")});
    series(0)->updateLook([](SeriesLook& l) { l.markerSize = 9; });
    // Filling a widget sends the same change signals as a user's edit. Reloading must not let them
    // write back to the chart, which the last two checks confirm.
    editor->reload();
    EXPECT_EQ(widget<QLineEdit>("axisTitle")->text(), QStringLiteral("Width"));
    EXPECT_FALSE(widget<QCheckBox>("legendVisible")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>("view3D")->isChecked());
    EXPECT_EQ(widget<QPlainTextEdit>("textLines")->toPlainText(), QStringLiteral("a\nb"));
    EXPECT_EQ(widget<QSpinBox>("markerSize")->value(), 9);
    // Reloading wrote nothing back.
    EXPECT_EQ(series(0)->markerSize(), 9);
    EXPECT_EQ(chart->Title().lines(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(EditorTest, ExportPageWritesFilesAndReportsFailures) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    nextPath = dir.filePath(QStringLiteral("chart.svg"));
    // The ending typed in the name wins over the chosen filter, so the file must contain SVG.
    nextFilter = chart_export::pictureFilters()[0]; // PNG chosen, but the name says SVG
    press("savePicture");
    EXPECT_EQ(offeredFilters, chart_export::pictureFilters());
    QFile svg(nextPath);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<svg"));

    nextPath = dir.filePath(QStringLiteral("points"));
    // Neither the name nor a filter gives a type here, so the data goes to "points.csv", with the
    // ending added.
    nextFilter = QString();
    press("saveData");
    // The editor's page proposes the names the chart's menu does.
    EXPECT_EQ(proposedNames,
              (QStringList{chart_export::proposedFileName(*chart, QStringLiteral("png")),
                           chart_export::proposedFileName(*chart, QStringLiteral("csv"))}));
    QFile csv(nextPath + QStringLiteral(".csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(csv.readAll().startsWith("\"First\"\r\nX,Y\r\n0,0\r\n"));

    // A cancelled file dialog writes nothing and says nothing.
    nextPath.clear();
    press("saveData");
    // Covers the two successful saves above as well as the cancelled one.
    EXPECT_TRUE(errors.isEmpty());

    // Two saves into a folder that is not there must each report an error, so two messages are
    // expected.
    nextPath = dir.filePath(QStringLiteral("no/such/folder/chart.png"));
    press("savePicture");
    press("saveData");
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].contains(nextPath));
    EXPECT_TRUE(errors[0].contains(QStringLiteral("does not exist")));

    press("printPreview");
    EXPECT_EQ(previewed, chart.get());
}

} // namespace

namespace {

TEST_F(EditorTest, AxisEndsThatCannotBeAppliedAreMarkedAndLeftOut) {
    choose("axisChoice", 1);
    toggle("axisAutoMinimum");
    toggle("axisAutoMaximum");
    typeInto("axisMinimum", QStringLiteral("1"));
    typeInto("axisMaximum", QStringLiteral("5"));
    settle();
    // This range is the last good one that the refused rows below must leave in place.
    ASSERT_EQ(chart->yAxis->range(), QCPRange(1, 5));
    QLineEdit* minimum = widget<QLineEdit>("axisMinimum");
    QLineEdit* maximum = widget<QLineEdit>("axisMaximum");
    // Each row types both ends and says which field is to be marked and what its tip must mention.
    // A wrong order blames both fields, an unreadable number just its own. At 1e16 neighbouring
    // doubles are 2 apart, so 10000000000000002 is the very next number and the ends count as too
    // close. The one accepted row has to stay last, since it replaces the 1 to 5 that the others
    // expect.
    const struct {
        const char* minimumText;
        const char* maximumText;
        bool logarithmic;
        bool minimumBad;
        bool maximumBad;
        const char* reason;
    } rows[] = {
        {"6", "5", false, true, true, "below the maximum"},
        {"5", "5", false, true, true, "below the maximum"},
        {"abc", "5", false, true, false, "Not a number"},
        {"1", "", false, false, true, "Not a number"},
        {"-1", "5", true, true, false, "above 0"},
        {"1e16", "10000000000000002", false, true, true, "told apart"},
        {"2", "4", true, false, false, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.minimumText);
        // A click flips the box, so it is pressed just when its state differs from the one the row
        // wants.
        if (widget<QCheckBox>("axisLogarithmic")->isChecked() != row.logarithmic) {
            toggle("axisLogarithmic");
        }
        // Partly typed numbers may be applied on the way, so a refused row must pass through no
        // good pair but 1 to 5. For "1e16" the first key gives 1 with the old maximum 5, which is
        // that same range; "1e" is no number, and 1e1 is already above 5.
        typeInto("axisMinimum", QString::fromLatin1(row.minimumText));
        typeInto("axisMaximum", QString::fromLatin1(row.maximumText));
        settle();
        EXPECT_EQ(AxisPage::isMarkedInvalid(minimum), row.minimumBad);
        EXPECT_EQ(AxisPage::isMarkedInvalid(maximum), row.maximumBad);
        const QString tip = row.minimumBad ? minimum->toolTip() : maximum->toolTip();
        // The accepted row has an empty reason, which every tip contains; its tip is checked for
        // being empty further down.
        EXPECT_TRUE(tip.contains(QString::fromLatin1(row.reason))) << tip.toStdString();
        if (row.minimumBad || row.maximumBad) {
            // The chart keeps the last good ends.
            EXPECT_EQ(chart->yAxis->range(), QCPRange(1, 5));
            const QLineEdit* bad = row.minimumBad ? minimum : maximum;
            // The title field of the same page serves as the unmarked colour, so the check holds
            // under any palette.
            EXPECT_NE(bad->palette().color(QPalette::Base),
                      widget<QLineEdit>("axisTitle")->palette().color(QPalette::Base));
        } else {
            EXPECT_EQ(chart->yAxis->range(), QCPRange(2, 4));
            EXPECT_TRUE(minimum->toolTip().isEmpty());
        }
    }
}

TEST_F(EditorTest, RevertReturnsToTheSessionsStart) {
    // Sets the state that Revert returns to, and so comes before any edit. The capture on the next
    // line is the test's own copy to compare with.
    editor->beginSession();
    const chart_state::State before = chart_state::capture(*chart);
    QPointer<TChartSeries> first(series(0));
    editor->selectSeries(0);
    press("deleteSeries");
    // With "First" gone the selection is on "Second", so that is what gets copied, and the copy
    // goes to the end.
    press("cloneSeries");
    choose("legendPosition", 2);
    widget<QSpinBox>("marginTop")->setValue(30);
    choose("textChoice", 0);
    widget<QPlainTextEdit>("textLines")->setPlainText(QStringLiteral("Changed"));
    // The indices have shifted: series(0) is now "Second" and series(1) is "Third".
    series(0)->setDataSource(series(1));
    press("revert");
    EXPECT_EQ(chart->seriesList().size(), 3);
    // The deleted series comes back as the same object, not as a copy, so pointers held to it stay
    // good.
    EXPECT_EQ(series(0), first.data());
    EXPECT_EQ(chartTitles(), (QStringList{QStringLiteral("First"), QStringLiteral("Second"),
                                          QStringLiteral("Third")}));
    EXPECT_EQ(listed(), chartTitles());
    EXPECT_EQ(chart->settings(), before.settings);
    EXPECT_EQ(chart->Title().lines(), QStringList{QStringLiteral("TChart")});
    EXPECT_EQ(series(0)->dataSource(), nullptr);
    EXPECT_EQ(pointsOf(*series(0)),
              (std::vector<std::pair<double, double>>{{0, 0}, {1, 1}, {2, 2}}));
    // The controls show the chart as it is again.
    EXPECT_EQ(widget<QSpinBox>("marginTop")->value(), before.settings.margins.top());
}

TEST(EditorPlacement, BesideTheMainWindowWhereTheScreenHasRoom) {
    const QRect screen(0, 0, 1920, 1080);
    const QSize editor(500, 450);
    // The editor is 500 wide and keeps a gap of 8. Right of the first window: 100 + 700 + 8 = 808.
    // The second leaves no room there, so it goes left: 1300 - 8 - 500 = 792. When neither side
    // fits, it starts at the window's own left edge, held within the screen: y 900 becomes 1080 -
    // 450 = 630 in the fourth row, and x -50 becomes 0 in the fifth.
    const struct {
        QRect main;
        QPoint expected;
    } rows[] = {
        {{100, 100, 700, 560}, {808, 100}},  // to the right
        {{1300, 100, 600, 560}, {792, 100}}, // to the left
        {{0, 0, 1920, 1080}, {0, 0}},        // over the window's left side
        {{200, 900, 1600, 160}, {200, 630}}, // kept on the screen
        {{-50, 100, 1900, 560}, {0, 100}},   // a window partly off the screen
    };
    for (const auto& row : rows) {
        EXPECT_EQ(TChartEditor::placement(row.main, screen, editor), row.expected)
            << row.main.x() << "," << row.main.y();
    }
}

} // namespace
