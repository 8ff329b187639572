// The soak's actions on the charts: the chart editor of Chart3 driven through its controls as a
// user would (never through exec(), except when a double-click opens it), zoom, wheel, pan and
// reset with the mouse and the keyboard, the window's size and pages, and export.
#include "soak_fixture.h"

#include "chart/chart_export.h"
#include "chart/chart_menu.h"
#include "chart/editor/axis_page.h"
#include "chart/editor/export_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>

namespace {

// Chart3 never gets more series than this from Add and Clone, so that a long run does not
// spend its time on a legend of hundreds of entries.
constexpr int MaxSeries = 14;
// Copies and data sources that would take Chart3 past this many points in all are left out:
// every check after an action reads every point of every series, and a run whose chart held
// a dozen copies of the 90,601 boundary marks took many times as long as any other.
constexpr int MaxChartPoints = 400000;

// Sums over the chart's list alone, so a series that was deleted and now waits among the detached
// ones adds nothing. An empty chart gives 0. Clone and the data source choice add the newcomer's
// count to this sum before they act and compare it with MaxChartPoints.
int pointsHeld(const TChart& chart) {
    int total = 0;
    for (const TChartSeries* series : chart.seriesList()) {
        total += series->count();
    }
    return total;
}

// Decoded with fromUtf8, since one entry goes beyond Latin-1. The entry with a tab is why the
// title is put into its field letter by letter with insert() and not with keyClicks.
const char* const SeriesTitles[] = {"",
                                    "x",
                                    "Correctly Classified X1",
                                    "A title long enough to be cut in any legend of this chart, "
                                    "and then some more words",
                                    "Ünïcödé ∑ σ² — 標題",
                                    "  blanks  ",
                                    "tab\there"};

// Numbers, texts that are no number, and numbers at or past the ends of what a double holds: 1e400
// is beyond its largest value of about 1.8e308. No verdict is stored beside a text; axisAction
// types it and then reads from the fields whether it was refused. Plain ASCII throughout, so
// fromLatin1 is enough to decode it.
const char* const AxisTexts[] = {"0",     "1",    "-1",  "10",  "-10",   "0.001", "1e-300",
                                 "1e300", "-1e5", "abc", "",    "1e400", "nan",   "inf",
                                 "2",     "5",    "-0",  " 3 ", "1,5"};

// The line breaks matter to titlesAction, which splits these texts itself and compares:
// "Two\nlines" is two lines, "\n\n" is three empty ones, and "" counts as no line at all.
const char* const ChartTexts[] = {
    "",
    "Constellation",
    "cx",
    "Two\nlines",
    "A footer far too wide for any chart of this window, in letters that go on and on and on "
    "without a break anywhere near the edge",
    "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12",
    "\n\n",
    "WordWithoutAnyBreakThatIsLongerThanTheChartIsWideWordWithoutAnyBreakThatIsLongerThanTheChart"};

// toStdString gives UTF-8, so titles outside ASCII reach the notes and the failure messages whole.
std::string text(const QString& s) {
    return s.toStdString();
}

// Whether following `source` would make `series` follow itself.
bool wouldLoop(const TChartSeries* series, const TChartSeries* source) {
    // Walks up from the source through whatever each series follows. With A following B, asking B
    // to follow A visits A and then B, finds B and gives true. A series chosen as its own source
    // matches at the first step, and a null source never enters the loop, so it gives false. The
    // walk ends only because the chains already in the chart hold no loop.
    for (const TChartSeries* s = source; s != nullptr; s = s->dataSource()) {
        if (s == series) {
            return true;
        }
    }
    return false;
}

// The points sorted by x only, equal x kept in their order: what a series other than a curve
// holds of points that arrived in this order.
Points inXOrder(Points points) {
    // The sort has to be stable: points (2, a), (1, b), (2, c) must become (1, b), (2, a), (2, c),
    // and a plain sort could swap the two at x = 2 and fail the comparison. The points are taken
    // by value, so the caller's snapshot keeps its order.
    std::stable_sort(points.begin(), points.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return points;
}

// Whether a picture of this format and pixel size is past the size limit of raster pictures
// (vector pictures have none).
bool tooLargeToMake(chart_export::PictureFormat format, QSize pixels) {
    using chart_export::PictureFormat;
    const bool raster = format == PictureFormat::Png || format == PictureFormat::Jpeg;
    // The width is widened before the multiplication, so that the product of two large sides is
    // not computed in int. The limit itself is still allowed; one pixel more is too large.
    return raster &&
           static_cast<long long>(pixels.width()) * pixels.height() > chart_export::MaxRasterPixels;
}

// Runs a function when the widget is shown (inside QDialog::exec, before its event loop runs).
class ShowWatcher : public QObject {
public:
    // The widget is borrowed, not owned, and must outlive the watcher, whose destructor still uses
    // it.
    ShowWatcher(QWidget* widget, std::function<void()> shown)
        : widget_(widget)
        , shown_(std::move(shown)) {
        widget_->installEventFilter(this);
    }
    // Without this, the filter would hold until QObject's own destructor ran, by which time the
    // stored function is already gone.
    ~ShowWatcher() override { widget_->removeEventFilter(this); }
    ShowWatcher(const ShowWatcher&) = delete;
    ShowWatcher& operator=(const ShowWatcher&) = delete;

protected:
    // Calls the function at every Show event of the widget, before the widget itself handles the
    // event. Returning false lets the event go on, so that the dialog still appears as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Show) {
            shown_();
        }
        return false;
    }

private:
    QWidget* widget_;
    // Must own what it calls: it runs later, from inside the event filter, when the constructor's
    // argument is long gone.
    std::function<void()> shown_;
};

} // namespace

// ---- Chart editor ---------------------------------------------------------------------------

void SoakTest::editorAction() {
    // The weights add up to 20, so the series list and the series' looks each get about 4 turns in
    // 20, and Revert 1. None of these actions opens the dialog, which is what lets
    // openEditorModally call this function from within the dialog's event loop without nesting a
    // second one.
    switch (pickWeighted({4, 4, 2, 3, 3, 2, 1, 1})) {
    case 0:
        seriesListAction();
        break;
    case 1:
        seriesLookAction();
        break;
    case 2:
        dataSourceAction();
        break;
    case 3:
        axisAction();
        break;
    case 4:
        chartPagesAction();
        break;
    case 5:
        titlesAction();
        break;
    case 6:
        revertAction();
        break;
    default: {
        const int page = below(editor().pages()->count());
        note("editor: show page " + text(editor().pages()->tabText(page)));
        editor().pages()->setCurrentIndex(page);
    }
    }
}

// Acts on the list of series: select, add, delete, clone or move. The count and the selection are
// read before anything is pressed, and each branch compares the chart afterwards with what these
// two foretell. The early returns still write a note, so the log shows that the turn was used.
void SoakTest::seriesListAction() {
    TChart& chart = *form->Chart3;
    const int count = static_cast<int>(chart.seriesList().size());
    TChartSeries* selected = editor().currentSeries();
    switch (below(7)) {
    case 0:
    case 1: {
        // Row -1 is among the choices, and in a chart without series it is the only one, since the
        // range is then -1 to -1.
        const int row = between(-1, count - 1);
        note("editor: select series row " + std::to_string(row));
        editor().selectSeries(row);
        break;
    }
    case 2: {
        if (count >= MaxSeries) {
            note("editor: no more series added");
            return;
        }
        QComboBox* kind = widget<QComboBox>("newSeriesKind");
        kind->setCurrentIndex(below(kind->count()));
        note("editor: add a series of kind " + text(kind->currentText()));
        press("addSeries");
        // The new series must be the only one added, stand last in the list and become the
        // selected one. The combo box keeps the number of each kind as item data, which is
        // compared instead of its visible text.
        ASSERT_EQ(chart.seriesList().size(), count + 1);
        ASSERT_EQ(editor().currentSeries(), chart.seriesList().last());
        ASSERT_EQ(static_cast<int>(chart.seriesList().last()->kind()), kind->currentData().toInt());
        break;
    }
    case 3: {
        // The title is read only if something is selected; with no selection the button is pressed
        // all the same and must change nothing.
        note("editor: delete the selected series " +
             (selected != nullptr ? text(selected->title()) : std::string("(none)")));
        press("deleteSeries");
        if (selected == nullptr) {
            ASSERT_EQ(chart.seriesList().size(), count);
        } else if (answer) {
            // One deletion asks exactly one question. This counts from an empty list, so questions
            // left over from an earlier action would fail it.
            ASSERT_EQ(questions.size(), 1);
            // Taken out until the session ends, so that Revert can bring it back.
            ASSERT_FALSE(chart.seriesList().contains(selected));
            ASSERT_TRUE(chart.detachedSeries().contains(selected));
        } else {
            // With the question answered by no, the series has to stay in the chart.
            ASSERT_TRUE(chart.seriesList().contains(selected));
        }
        break;
    }
    case 4: {
        // The null test stands before the call of count(), which needs a series. As an example of
        // the limit, a chart of 350,000 points is not given a copy of a series of 60,000, since
        // 410,000 is past 400,000.
        if (count >= MaxSeries || selected == nullptr ||
            pointsHeld(chart) + selected->count() > MaxChartPoints) {
            note("editor: no series cloned");
            return;
        }
        note("editor: clone " + text(selected->title()));
        // Taken before the press and with pointsOf, not ownPointsOf: for a series that follows
        // another the two can differ, and the copy must own the points that were on show.
        const Points shown = pointsOf(*selected);
        press("cloneSeries");
        ASSERT_EQ(chart.seriesList().size(), count + 1);
        TChartSeries* copy = chart.seriesList().last();
        ASSERT_EQ(copy->title(), QStringLiteral("Copy of ") + selected->title());
        ASSERT_EQ(copy->kind(), selected->kind());
        // The copy holds what the original showed, and follows the same source.
        ASSERT_EQ(ownPointsOf(*copy), shown);
        ASSERT_EQ(copy->dataSource(), selected->dataSource());
        break;
    }
    default: {
        const bool up = below(2) == 0;
        const int row = selected != nullptr ? static_cast<int>(chart.indexOf(selected)) : -1;
        note(std::string("editor: move series row ") + std::to_string(row) +
             (up ? " up" : " down"));
        press(up ? "moveSeriesUp" : "moveSeriesDown");
        // The row the series should reach. In a chart of three, row 2 moved down would go to 3 and
        // row 0 moved up to -1; both are outside the list, so the series must stay where it was.
        // With nothing selected the row is -1, and neither check applies.
        const int to = row + (up ? -1 : 1);
        if (row >= 0 && to >= 0 && to < count) {
            ASSERT_EQ(chart.indexOf(selected), to);
            ASSERT_EQ(editor().currentSeries(), selected);
        } else if (selected != nullptr) {
            ASSERT_EQ(chart.indexOf(selected), row);
        }
        break;
    }
    }
}

// Changes one property of the selected series through its control, selecting a random series first
// if there is none. The title, points and look are copied beforehand, so that the toggles can be
// compared with the old look and the points with the old points after the change.
void SoakTest::seriesLookAction() {
    TChart& chart = *form->Chart3;
    if (editor().currentSeries() == nullptr && !chart.seriesList().isEmpty()) {
        editor().selectSeries(below(static_cast<int>(chart.seriesList().size())));
    }
    TChartSeries* series = editor().currentSeries();
    if (series == nullptr) {
        note("editor: no series to change");
        return;
    }
    const std::string name = text(series->title());
    const Points own = ownPointsOf(*series);
    const SeriesLook look = series->look();
    // Kind gets two of the fourteen turns through its double label, and the title two as well, as
    // the default takes 12 and 13.
    switch (below(14)) {
    case 0:
    case 1: {
        QComboBox* kind = widget<QComboBox>("seriesKind");
        const int row = below(kind->count());
        note("editor: make " + name + " a " + text(kind->itemText(row)));
        // The row may be the one already shown, in which case the combo box reports no change; the
        // checks below hold for that case too.
        kind->setCurrentIndex(row);
        ASSERT_EQ(static_cast<int>(series->kind()), kind->itemData(row).toInt());
        // The kind changes how the points are kept, not which they are.
        ASSERT_EQ(ownPointsOf(*series), series->kind() == SeriesKind::Curve ? own : inXOrder(own));
        // Leaves before the check at the end of the function, which wants the points in their old
        // order. A change to a kind other than a curve may rightly have sorted them by x.
        return;
    }
    case 2:
        note("editor: toggle Visible of " + name);
        widget<QCheckBox>("seriesVisible")->click();
        ASSERT_EQ(series->isVisible(), !look.visible);
        break;
    case 3: {
        note("editor: toggle the list check box of " + name);
        QListWidget* list = widget<QListWidget>("seriesList");
        QListWidgetItem* item = list->currentItem();
        ASSERT_NE(item, nullptr);
        // The check box in the list and the Visible box of the page are two ways to the same
        // property, so both are held against the same old value.
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        ASSERT_EQ(series->isVisible(), !look.visible);
        break;
    }
    case 4:
        note("editor: toggle Show in legend of " + name);
        widget<QCheckBox>("seriesInLegend")->click();
        ASSERT_EQ(series->showInLegend(), !look.showInLegend);
        break;
    case 5:
        note("editor: toggle Marks visible of " + name);
        widget<QCheckBox>("marksVisible")->click();
        ASSERT_EQ(series->marksVisible(), !look.marksVisible);
        break;
    case 6: {
        QComboBox* style = widget<QComboBox>("markerStyle");
        style->setCurrentIndex(below(style->count()));
        note("editor: marker style of " + name + " " + text(style->currentText()));
        break;
    }
    case 7: {
        const int size = chance(80) ? between(0, 8) : between(0, 50);
        note("editor: marker size of " + name + " " + std::to_string(size));
        widget<QSpinBox>("markerSize")->setValue(size);
        // Four times in five the size is one from 0 to 8, otherwise one up to 50. The spin box
        // must allow the whole of that range, or it would clamp the value and this comparison
        // would fail.
        ASSERT_EQ(series->markerSize(), size);
        break;
    }
    case 8:
        note("editor: toggle own marker colours of " + name);
        widget<QCheckBox>("ownMarkerColors")->click();
        break;
    case 9: {
        const char* button = pick({"seriesColor", "markerPenColor", "markerFillColor"});
        note("editor: pick " + std::string(button) + " of " + name);
        // Disabled buttons cannot be pressed.
        if (widget<QPushButton>(button)->isEnabled()) {
            press(button);
        }
        break;
    }
    case 10:
        note("editor: toggle Bar outline of " + name);
        if (widget<QCheckBox>("barOutline")->isEnabled()) {
            widget<QCheckBox>("barOutline")->click();
        }
        break;
    case 11: {
        const int length = between(0, 100);
        note("editor: marks arrow length of " + name + " " + std::to_string(length));
        widget<QSpinBox>("marksArrowLength")->setValue(length);
        break;
    }
    default: {
        const QString title =
            QString::fromUtf8(SeriesTitles[below(static_cast<int>(std::size(SeriesTitles)))]);
        note("editor: title of " + name + " '" + text(title) + "'");
        QLineEdit* edit = widget<QLineEdit>("seriesTitle");
        edit->selectAll();
        // For the empty title the loop below types nothing, so clearing the field must by itself
        // have brought the series to an empty title.
        edit->del();
        // Typed as a user types, so that textEdited fires; keyClicks types no tab.
        for (QChar c : title) {
            edit->insert(QString(c));
            Q_EMIT edit->textEdited(edit->text());
        }
        ASSERT_EQ(series->title(), title);
        // The list shows the titles too and has to follow at each edit, not only the series.
        ASSERT_EQ(widget<QListWidget>("seriesList")->currentItem()->text(), title);
        break;
    }
    }
    // Reached by each case that ends in break. Looks and points are separate: whatever the
    // controls above did, the series must own the same points in the same order.
    ASSERT_EQ(ownPointsOf(*series), own) << "a change of look changed the points of " << name;
}

// Chooses from the combo box which series the selected one takes its points from. The test works
// out for itself whether the choice would close a loop, then expects either one refusal with the
// old source kept, or the new source and no error.
void SoakTest::dataSourceAction() {
    TChart& chart = *form->Chart3;
    if (editor().currentSeries() == nullptr && !chart.seriesList().isEmpty()) {
        editor().selectSeries(below(static_cast<int>(chart.seriesList().size())));
    }
    TChartSeries* series = editor().currentSeries();
    QComboBox* combo = widget<QComboBox>("dataSource");
    if (series == nullptr || !combo->isEnabled()) {
        note("editor: no data source can be chosen");
        return;
    }
    const int row = below(combo->count());
    // The entries carry the series as a QObject pointer. An entry without one gives null here,
    // which stands for the series using its own points.
    auto* source = qobject_cast<TChartSeries*>(combo->itemData(row).value<QObject*>());
    if (source != nullptr && pointsHeld(chart) + source->count() > MaxChartPoints) {
        note("editor: no data source chosen (the chart holds points enough)");
        return;
    }
    const bool loops = wouldLoop(series, source);
    note("editor: " + text(series->title()) + " takes its points from " +
         (source != nullptr ? text(source->title()) : std::string("itself")) +
         (loops ? " (a loop)" : ""));
    TChartSeries* before = series->dataSource();
    const Points own = ownPointsOf(*series);
    if (loops) {
        // Only built for a loop, where the source cannot be null, because wouldLoop gives false
        // for a null source. The whole sentence is compared, so any other error raised by the
        // choice is not let through.
        const QString refusal =
            QStringLiteral("\"%1\" cannot take its points from \"%2\", which follows it.")
                .arg(series->title(), source->title());
        // Allowed before the choice is made, as the error comes up while the choice is handled.
        allowError([refusal](const QString& error) { return error == refusal; });
    }
    combo->setCurrentIndex(row);
    // Qt emits activated only when the user picks an entry, not from setCurrentIndex, so the
    // signal is sent by hand.
    Q_EMIT combo->activated(row);
    if (loops) {
        ASSERT_EQ(reporter->errors.size(), 1);
        ASSERT_EQ(series->dataSource(), before);
    } else {
        ASSERT_TRUE(reporter->errors.isEmpty());
        ASSERT_EQ(series->dataSource(), source);
    }
    // Following another series must not overwrite the points a series owns, nor may a refusal;
    // they are there again when it goes back to itself.
    ASSERT_EQ(ownPointsOf(*series), own);
}

// Changes one property of the bottom or the left axis. The cases that can alter the scale run on
// to the common check at the end; visibility, grid, labels and title return before it, as they
// leave the scale alone.
void SoakTest::axisAction() {
    TChart& chart = *form->Chart3;
    QComboBox* choice = widget<QComboBox>("axisChoice");
    // Chosen first, because the same fields serve both axes and show the one picked here. Which
    // axis it is comes from the item data, not from the row.
    choice->setCurrentIndex(below(2));
    const auto which = static_cast<ChartAxis>(choice->currentData().toInt());
    const std::string axisName = which == ChartAxis::Bottom ? "bottom" : "left";
    QLineEdit* minimum = widget<QLineEdit>("axisMinimum");
    QLineEdit* maximum = widget<QLineEdit>("axisMaximum");
    // A copy taken before the change, to be compared if the fields refuse it. The typing case
    // replaces it with a later one.
    AxisScale before = chart.settings().axis(which).scale;
    switch (below(10)) {
    case 0:
    case 1: {
        const char* box = below(2) == 0 ? "axisAutoMinimum" : "axisAutoMaximum";
        note("editor: toggle " + std::string(box) + " of the " + axisName + " axis");
        widget<QCheckBox>(box)->click();
        break;
    }
    case 2:
    case 3:
    case 4: {
        QLineEdit* field = below(2) == 0 ? minimum : maximum;
        QString typed;
        if (chance(60)) {
            typed = QString::fromLatin1(AxisTexts[below(static_cast<int>(std::size(AxisTexts)))]);
        } else {
            // Written with the default locale, so the decimal sign is the one of that locale and
            // not always a point.
            typed = QLocale().toString(std::uniform_real_distribution<double>(-50, 50)(random));
        }
        note("editor: type '" + text(typed) + "' as " + text(field->objectName()) + " of the " +
             axisName + " axis" + (field->isEnabled() ? "" : " (disabled: not typed)"));
        // Nothing can be typed into a disabled field, so there is nothing to check either.
        if (!field->isEnabled()) {
            return;
        }
        field->selectAll();
        field->del();
        // Every keystroke that leaves a valid text applies it at once ("1", "1e4", "1e40" on the
        // way to "1e400"), so a final text the fields refuse keeps what the chart had before
        // the last keystroke, not before the typing.
        QTest::keyClicks(field, typed.chopped(typed.isEmpty() ? 0 : 1));
        // For "1e400" the state is read after "1e40", and only the final "0" is typed after it. An
        // empty text chops and types nothing, so the state read here is the one the clearing left.
        before = chart.settings().axis(which).scale;
        QTest::keyClicks(field, typed.right(1));
        break;
    }
    case 5:
        note("editor: toggle Logarithmic of the " + axisName + " axis");
        widget<QCheckBox>("axisLogarithmic")->click();
        break;
    case 6:
        note("editor: toggle Visible of the " + axisName + " axis");
        widget<QCheckBox>("axisVisible")->click();
        return;
    case 7:
        note("editor: toggle Grid of the " + axisName + " axis");
        widget<QCheckBox>("axisGrid")->click();
        return;
    case 8:
        note("editor: toggle Labels of the " + axisName + " axis");
        widget<QCheckBox>("axisLabels")->click();
        return;
    default: {
        const QString title = QString::fromUtf8(pick({"", "x", "Height of the thing in metres",
                                                      "A very long axis title that will not "
                                                      "fit beside a small plot at all"}));
        note("editor: title of the " + axisName + " axis '" + text(title) + "'");
        QLineEdit* edit = widget<QLineEdit>("axisTitle");
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, title);
        // Compared with the settings of the axis picked above, so a title that landed on the other
        // axis shows up.
        ASSERT_EQ(chart.settings().axis(which).title, title);
        return;
    }
    }
    // A scale the fields mark as invalid is not applied; one they accept is.
    if (AxisPage::isMarkedInvalid(minimum) || AxisPage::isMarkedInvalid(maximum)) {
        // A refusal has to be explained: at least one of the two fields must carry a tooltip.
        ASSERT_FALSE(minimum->toolTip().isEmpty() && maximum->toolTip().isEmpty());
        AxisScale kept = chart.settings().axis(which).scale;
        // A refused scale must leave both ends as they were. The comparison is exact, since a kept
        // number is the same number and not one computed again.
        ASSERT_EQ(kept.minimum, before.minimum);
        ASSERT_EQ(kept.maximum, before.maximum);
    } else {
        const AxisScale now = chart.settings().axis(which).scale;
        // In an accepted scale, the automatic ends must agree with the check boxes, whichever
        // control was changed.
        ASSERT_EQ(now.automaticMinimum, widget<QCheckBox>("axisAutoMinimum")->isChecked());
        ASSERT_EQ(now.automaticMaximum, widget<QCheckBox>("axisAutoMaximum")->isChecked());
        // Whatever was accepted has to pass the chart's own test of a scale; an empty text means
        // that it found no problem, and otherwise its words go into the failure message.
        ASSERT_TRUE(chart_settings::axisScaleProblem(chart.settings().axis(which), now).isEmpty())
            << text(chart_settings::axisScaleProblem(chart.settings().axis(which), now));
    }
}

// Covers the legend, paging, 3D, margins, border, walls and colours. Where the case has an exact
// outcome it is compared with the chart's settings at once; the plain toggles and colour picks are
// only carried out here.
void SoakTest::chartPagesAction() {
    TChart& chart = *form->Chart3;
    switch (below(16)) {
    case 0:
        note("editor: toggle the legend");
        widget<QCheckBox>("legendVisible")->click();
        break;
    case 1: {
        QComboBox* position = widget<QComboBox>("legendPosition");
        position->setCurrentIndex(below(position->count()));
        note("editor: legend at the " + text(position->currentText()));
        // The item data holds the number of the position, so the check does not depend on the
        // wording or the order of the entries.
        ASSERT_EQ(static_cast<int>(chart.settings().legendPosition),
                  position->currentData().toInt());
        break;
    }
    case 2: {
        QComboBox* style = widget<QComboBox>("legendStyle");
        style->setCurrentIndex(below(style->count()));
        note("editor: legend style " + text(style->currentText()));
        break;
    }
    case 3: {
        const int points = pick({0, 0, 1, 5, 50, between(1, 1000), 1000000});
        note("editor: " + std::to_string(points) + " points per page");
        QSpinBox* perPage = widget<QSpinBox>("pointsPerPage");
        // The number the box shows already changes nothing: the page stays.
        const int page = perPage->value() == points ? chart.page() : 1;
        // A spin box clamps a value outside its range and the next line would then fail, so the
        // box has to accept everything from 0 to 1,000,000.
        perPage->setValue(points);
        ASSERT_EQ(chart.settings().pointsPerPage, points);
        ASSERT_EQ(chart.page(), page);
        break;
    }
    case 4:
    case 5: {
        const char* button =
            pick({"firstPage", "previousPage", "nextPage", "nextPage", "lastPage"});
        note(std::string("editor: paging ") + button);
        const int page = chart.page();
        press(button);
        // Holds for each button, also when it is pressed on the first or the last page: the page
        // never leaves 1 to pageCount().
        ASSERT_GE(chart.page(), 1);
        ASSERT_LE(chart.page(), chart.pageCount());
        if (std::string(button) == "nextPage") {
            // On page 3 of 3 the expected page is min(4, 3) = 3, so pressing Next at the end stays
            // there.
            ASSERT_EQ(chart.page(), std::min(page + 1, chart.pageCount()));
        }
        // The label is compared with the page and count read now, after the press, so it must have
        // been brought up to date by then.
        ASSERT_EQ(widget<QLabel>("pageLabel")->text(),
                  QStringLiteral("Page %1 of %2").arg(chart.page()).arg(chart.pageCount()));
        break;
    }
    case 6:
        note("editor: toggle 3D");
        widget<QCheckBox>("view3D")->click();
        break;
    case 7: {
        const int depth = chance(30) ? 100 : between(0, 100);
        note("editor: 3D depth " + std::to_string(depth) + " %");
        widget<QSpinBox>("depth")->setValue(depth);
        ASSERT_EQ(chart.settings().depthPercent, depth);
        break;
    }
    case 8:
    case 9: {
        const char* margin = pick({"marginLeft", "marginTop", "marginRight", "marginBottom"});
        const int value = chance(70) ? between(0, 30) : between(0, 200);
        note(std::string("editor: ") + margin + " " + std::to_string(value));
        widget<QSpinBox>(margin)->setValue(value);
        break;
    }
    case 10: {
        QComboBox* border = widget<QComboBox>("panelBorder");
        border->setCurrentIndex(below(border->count()));
        const int width = between(1, 20);
        note("editor: panel border " + text(border->currentText()) + " " + std::to_string(width));
        widget<QSpinBox>("panelBorderWidth")->setValue(width);
        ASSERT_EQ(chart.settings().panelBorderWidth, width);
        break;
    }
    case 11: {
        const char* box = pick({"backWallVisible", "backWallFilled", "panelGradient"});
        note(std::string("editor: toggle ") + box);
        widget<QCheckBox>(box)->click();
        break;
    }
    default: {
        const char* button = pick({"panelColor", "backWallColor", "gradientColor"});
        note(std::string("editor: pick ") + button);
        press(button);
        break;
    }
    }
}

// Edits the chart's title or its footer through one set of fields. The choice has to be set first,
// as it decides which of the two texts the fields write to; the reference taken from it is then
// used for the checks.
void SoakTest::titlesAction() {
    TChart& chart = *form->Chart3;
    QComboBox* choice = widget<QComboBox>("textChoice");
    choice->setCurrentIndex(below(2));
    TChartText& chartText = choice->currentIndex() == 0 ? chart.Title() : chart.Foot();
    const std::string which = choice->currentIndex() == 0 ? "title" : "footer";
    switch (below(8)) {
    case 0:
    case 1:
    case 2: {
        const QString lines =
            QString::fromUtf8(ChartTexts[below(static_cast<int>(std::size(ChartTexts)))]);
        note("editor: " + which + " lines '" + text(lines) + "'");
        widget<QPlainTextEdit>("textLines")->setPlainText(lines);
        // Splitting an empty string would give a list with one empty line, while a text without
        // content must have no lines, hence the special case. "1\n2\n3" must arrive as three
        // lines, and "\n\n" as three empty ones.
        ASSERT_EQ(chartText.lines(),
                  lines.isEmpty() ? QStringList() : lines.split(QLatin1Char('\n')));
        break;
    }
    case 3: {
        const int size = chance(70) ? between(8, 24) : between(4, 96);
        note("editor: " + which + " font size " + std::to_string(size));
        widget<QSpinBox>("textSize")->setValue(size);
        // The size is a pixel size. A font set in points would report -1 here.
        ASSERT_EQ(chartText.font().pixelSize(), size);
        break;
    }
    case 4: {
        const char* box = pick({"textBold", "textItalic", "textVisible"});
        note("editor: toggle " + std::string(box) + " of the " + which);
        widget<QCheckBox>(box)->click();
        break;
    }
    case 5: {
        QComboBox* alignment = widget<QComboBox>("textAlignment");
        alignment->setCurrentIndex(below(alignment->count()));
        note("editor: " + which + " aligned " + text(alignment->currentText()));
        break;
    }
    default:
        note("editor: pick the " + which + " colour");
        press("textColor");
        break;
    }
}

// Presses Revert and compares the whole chart with sessionStart. That snapshot must therefore have
// been taken when the editor's session began; sessionAction and openEditorModally renew it each
// time they start one.
void SoakTest::revertAction() {
    TChart& chart = *form->Chart3;
    note("editor: Revert");
    press("revert");
    // The series of the session's start, in their order, kinds and looks, with their sources.
    // As vectors: Qt compares two empty lists of pointers with a memcmp of a null pointer.
    std::vector<TChartSeries*> expected;
    // An entry without a series is left out, here and in the second loop. The others must be back
    // in the chart in this order, with nothing that was added since among them.
    for (const chart_state::SeriesState& s : sessionStart.series) {
        if (s.series != nullptr) {
            expected.push_back(s.series);
        }
    }
    const QList<TChartSeries*> now = chart.seriesList();
    ASSERT_EQ(std::vector<TChartSeries*>(now.begin(), now.end()), expected);
    // Series deleted during the session are in the list again, and so none may still be waiting
    // among the detached.
    ASSERT_TRUE(chart.detachedSeries().isEmpty());
    for (const chart_state::SeriesState& s : sessionStart.series) {
        if (s.series == nullptr) {
            continue;
        }
        // Each series is compared with its own entry of the snapshot. Its source is checked as
        // well, since a source that was deleted and brought back must be followed again.
        ASSERT_EQ(s.series->kind(), s.kind) << text(s.look.title);
        ASSERT_TRUE(s.series->look() == s.look) << text(s.look.title);
        ASSERT_EQ(s.series->dataSource(), s.dataSource.data()) << text(s.look.title);
    }
    // The session's settings; should the desktop's palette have changed since, a panel, wall or
    // gradient in the palette's paper or face colour then is in today's.
    ChartSettings settings = sessionStart.settings;
    // Captured only to learn the palette's colours of this moment; the chart's other values in it
    // are not used for the comparison.
    const chart_state::State today = chart_state::capture(chart);
    for (QColor* color :
         {&settings.panelColor, &settings.panelGradientColor, &settings.backWallColor}) {
        // If the panel had the paper colour at the start and the palette was switched since,
        // today's paper is expected. A colour that matches neither paper nor face was picked by
        // hand and must come back exactly.
        if (*color == sessionStart.paper) {
            *color = today.paper;
        } else if (*color == sessionStart.face) {
            *color = today.face;
        }
    }
    // The settings are compared as a whole, so any one of them that Revert fails to restore is
    // caught.
    ASSERT_TRUE(chart.settings() == settings);
    ASSERT_TRUE(chart.Title().settings() == sessionStart.title);
    ASSERT_TRUE(chart.Foot().settings() == sessionStart.foot);
    ASSERT_EQ(chart.page(), 1);
}

// ---- Editor sessions ------------------------------------------------------------------------

void SoakTest::sessionAction() {
    TChart& chart = *form->Chart3;
    // Two turns in five go to opening the editor as a dialog; the other three work on the session
    // without showing it.
    switch (below(5)) {
    case 0:
        note("editor: a new session (as when it opens)");
        editor().beginSession();
        editor().reload();
        // Taken right after the session begins and before anything else changes the chart, because
        // revertAction compares with it.
        sessionStart = chart_state::capture(chart);
        ASSERT_TRUE(chart.detachedSeries().isEmpty());
        break;
    case 1:
        note("editor: end the session (as when it closes)");
        editor().endSession();
        // Ending a session gives up the deleted series for good. The snapshot is not renewed here.
        ASSERT_TRUE(chart.detachedSeries().isEmpty());
        break;
    case 2:
        revertAction();
        break;
    default:
        openEditorModally();
        break;
    }
}

// Opens the editor with a real double-click, which does not return until the dialog closes. The
// changes must therefore be arranged beforehand: the watcher waits for the Show event and queues
// them into the dialog's event loop, and the last of that queued work closes the dialog again.
void SoakTest::openEditorModally() {
    TChart* chart = form->Chart3;
    showPageOf(chart);
    // Zero is allowed and stands for an editor that is opened and closed without a change.
    const int steps = between(0, 4);
    note("double-click Chart3: the editor opens modally for " + std::to_string(steps) +
         " changes and closes");
    // Both are written by the queued function through references. They are still alive then, since
    // the double-click below does not return before the dialog has closed.
    bool ran = false;
    bool modal = false;
    // Queued from the Show event, the changes run in the dialog's own event loop before any
    // timer does; closing it there ends exec().
    const ShowWatcher watcher(&editor(), [&] {
        QMetaObject::invokeMethod(
            &editor(),
            [&] {
                ran = true;
                modal = QApplication::activeModalWidget() == &editor();
                // Opening the dialog begins a new session, so a Revert among the changes must be
                // measured against the chart as it is now.
                sessionStart = chart_state::capture(*chart);
                for (int i = 0; i < steps && !HasFailure(); ++i) {
                    // Qt does not support exceptions that pass through its event loop, so they are
                    // caught here and turned into a failure.
                    try {
                        editorAction();
                        checkErrors();
                    } catch (const std::exception& error) {
                        ADD_FAILURE() << "exception: " << error.what();
                    }
                    // The actions count errors and questions from zero, so what one change left
                    // would fail the next.
                    reporter->errors.clear();
                    allowedErrors.clear();
                    questions.clear();
                }
                // Also reached when a change failed and the loop stopped early; otherwise exec()
                // would go on waiting and the run would hang.
                editor().reject();
            },
            Qt::QueuedConnection);
    });
    QTest::mouseDClick(chart, Qt::LeftButton, Qt::NoModifier, randomPointIn(chart));
    // A failure inside the dialog has been recorded already, and the checks below would only add
    // to it.
    if (HasFailure()) {
        return;
    }
    // Stays false if the double-click did not show the editor at all.
    ASSERT_TRUE(ran);
    ASSERT_TRUE(modal);
    ASSERT_FALSE(editor().isVisible());
    // Closing ended the session: deleted series are gone for good.
    ASSERT_TRUE(chart->detachedSeries().isEmpty());
}

// ---- Zoom and mouse -------------------------------------------------------------------------

void SoakTest::showPageOf(const TChart* chart) {
    bringToFront(const_cast<TChart*>(chart));
}

QPoint SoakTest::randomPointIn(const TChart* chart) {
    // The plot area is preferred four times in five, because the zoom works there; the rest of the
    // points may fall on titles, axes or margins. A plot squeezed to two pixels or less is passed
    // over for the whole chart.
    const QRect plot = chart->layoutRects().plot;
    const QRect area = chance(80) && plot.width() > 2 && plot.height() > 2 ? plot : chart->rect();
    // QRect's right() and bottom() are the last pixels inside it, not one past them, so both ends
    // of the ranges belong to the area.
    return {between(area.left(), area.right()), between(area.top(), area.bottom())};
}

// Sends one event straight to the chart, which has handled it when this returns. The button is the
// one that caused the event, and held are those down after it: a press names the same button
// twice, a move has no button of its own, and a release holds none.
void SoakTest::mouse(TChart* chart, QEvent::Type type, QPoint at, Qt::MouseButton button,
                     Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), chart->mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(chart, &event);
}

// Goes through the halfway point, so that the chart sees movement under way and not only its end.
// The order matters: press, moves with the button held, release.
void SoakTest::drag(TChart* chart, QPoint from, QPoint to, Qt::MouseButton button) {
    mouse(chart, QEvent::MouseButtonPress, from, button, button);
    mouse(chart, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, button);
    mouse(chart, QEvent::MouseMove, to, Qt::NoButton, button);
    mouse(chart, QEvent::MouseButtonRelease, to, button, Qt::NoButton);
}

void SoakTest::zoomAction() {
    zoomOn(pick({form->Chart1, form->Chart2, form->Chart3}));
}

// One mouse or keyboard action on the given chart. Its page is brought to the front first, since
// the layout and the events need a chart that is on show.
void SoakTest::zoomOn(TChart* chart) {
    const std::string name = text(chart->objectName());
    showPageOf(chart);
    switch (below(9)) {
    case 0:
    case 1: {
        const QPoint from = randomPointIn(chart);
        const QPoint to = randomPointIn(chart);
        note("left-drag on " + name + " from " + std::to_string(from.x()) + "," +
             std::to_string(from.y()) + " to " + std::to_string(to.x()) + "," +
             std::to_string(to.y()));
        drag(chart, from, to, Qt::LeftButton);
        // Dragging up and to the left returns to the points.
        if (to.x() < from.x() && to.y() < from.y() && chart->layoutRects().plot.contains(from)) {
            // Only checked for a drag that began inside the plot: from 200,150 to 120,90, for
            // example. One begun on a title or a margin need not count as a zoom gesture.
            ASSERT_TRUE(chart->autoScale());
        }
        break;
    }
    case 2: {
        const QPoint from = randomPointIn(chart);
        // The end may lie outside the chart, as it does when a user drags past the edge with the
        // button held.
        const QPoint to = from + QPoint(between(-300, 300), between(-300, 300));
        // Shorter than the drag distance it is a right click, which opens the context menu.
        const bool click = (to - from).manhattanLength() < QApplication::startDragDistance();
        note("right-drag (pan) on " + name + " by " + std::to_string(to.x() - from.x()) + "," +
             std::to_string(to.y() - from.y()) + (click ? ", a click: menu dismissed" : ""));
        drag(chart, from, to, Qt::RightButton);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (click) {
            // A click of this kind leaves the menu open as the active popup, and it has to be
            // closed before the next action can use the chart.
            ASSERT_NE(menu, nullptr);
            ASSERT_EQ(menu->objectName(), QStringLiteral("chartContextMenu"));
            menu->close();
            // Carries out deletions that are waiting, so that a later search for the menu by its
            // name does not find this closed one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            // A real pan must not open the menu when the button is let go.
            ASSERT_EQ(menu, nullptr);
        }
        break;
    }
    case 3: {
        const QPoint at = randomPointIn(chart);
        const bool reset = chance(60);
        note("right-click on " + name + (reset ? ", Reset zoom" : ", menu dismissed"));
        mouse(chart, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        mouse(chart, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
        auto* menu = chart->findChild<QMenu*>(QStringLiteral("chartContextMenu"));
        ASSERT_NE(menu, nullptr);
        auto* resetAction = menu->findChild<QAction*>(QStringLiteral("resetZoom"));
        ASSERT_NE(resetAction, nullptr);
        // Reset zoom is offered just when there is a zoom to undo.
        ASSERT_EQ(resetAction->isEnabled(), chart->zoomed());
        if (reset && resetAction->isEnabled()) {
            resetAction->trigger();
            ASSERT_TRUE(chart->autoScale());
        }
        menu->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        break;
    }
    case 4:
    case 5:
    case 6: {
        const QPoint at = randomPointIn(chart);
        const int notches = pick({-3, -2, -1, -1, 1, 1, 2, 3});
        note("wheel " + std::to_string(notches) + " on " + name + " at " + std::to_string(at.x()) +
             "," + std::to_string(at.y()));
        // Qt counts a wheel's turn in eighths of a degree, and a common notch is 15 degrees, thus
        // 120. Three notches back are -360.
        QWheelEvent event(QPointF(at), chart->mapToGlobal(QPointF(at)), QPoint(),
                          QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(chart, &event);
        break;
    }
    case 7: {
        // Back to the whole view. A chart that was not zoomed keeps the view it has, which for
        // a Theory curve chart is a fixed one it need not scale again.
        const bool wasZoomed = chart->zoomed();
        const QCPRange x = chart->xAxis->range();
        const QCPRange y = chart->yAxis->range();
        note("Escape on " + name + (wasZoomed ? "" : " (not zoomed)"));
        QTest::keyClick(chart, Qt::Key_Escape);
        ASSERT_FALSE(chart->zoomed());
        if (wasZoomed) {
            ASSERT_TRUE(chart->autoScale());
        } else {
            ASSERT_EQ(chart->xAxis->range(), x);
            ASSERT_EQ(chart->yAxis->range(), y);
        }
        break;
    }
    default:
        // A double-click means different things: on Chart3 it opens the editor, while on the other
        // two it brings back the whole view.
        if (chart == form->Chart3) {
            openEditorModally();
        } else {
            note("double-click on " + name);
            QTest::mouseDClick(chart, Qt::LeftButton, Qt::NoModifier, randomPointIn(chart));
            ASSERT_TRUE(chart->autoScale());
        }
        break;
    }
}

// ---- The window -----------------------------------------------------------------------------

void SoakTest::windowAction() {
    switch (below(7)) {
    case 6: {
        // A dark desktop theme turned on or off while the program runs.
        const bool dark = !chart_colors::isDark(QApplication::palette());
        note(dark ? "desktop palette: dark" : "desktop palette: light");
        // Each turn switches to the opposite of the palette in use. This is the change
        // revertAction allows for when it compares the panel, wall and gradient colours.
        QApplication::setPalette(dark ? darkPalette() : lightPalette);
        QCoreApplication::processEvents();
        break;
    }
    case 0:
    case 1:
    case 2: {
        QSize size(between(640, 1600), between(480, 1200));
        if (chance(20)) {
            size = pick({QSize(640, 480), QSize(1600, 1200), QSize(640, 1200), QSize(1600, 480),
                         QSize(688, 541)});
        }
        note("resize the window to " + std::to_string(size.width()) + " x " +
             std::to_string(size.height()));
        form->resize(size);
        QCoreApplication::processEvents();
        // The window must take exactly the size asked for, so no page or control in it may demand
        // more than 640 by 480.
        ASSERT_EQ(form->size(), size);
        break;
    }
    case 3:
    case 4: {
        const int page = below(form->PageControl1->count());
        note("show page " + text(form->PageControl1->tabText(page)));
        form->PageControl1->setCurrentIndex(page);
        break;
    }
    default: {
        // At least 1, so that the ranges below stay valid even for a splitter without height.
        const int total = std::max(1, form->Splitter1->height());
        const int upper = chance(20) ? pick({0, total}) : between(0, total);
        note("splitter: Chart2 " + std::to_string(upper) + " of " + std::to_string(total) +
             " pixels");
        // The two parts add up to the total. At 0 or the total one chart is left with no share,
        // which is part of what is tried; the splitter may adjust the sizes, so they are not
        // compared.
        form->Splitter1->setSizes({upper, total - upper});
        break;
    }
    }
}

// ---- Export ---------------------------------------------------------------------------------

QString SoakTest::freshPath(const QString& name) const {
    // The number is the one exportAction raised for this turn, so names differ from turn to turn,
    // as in 7-picture. Within one turn the same name gives the same path.
    return folder.filePath(QStringLiteral("%1-%2").arg(files).arg(name));
}

// Sets the picture options in the editor's own controls, where they stay for the later exports
// too, including those meant to fail.
void SoakTest::randomPictureOptions() {
    QComboBox* scale = widget<QComboBox>("pictureScale");
    // Mostly the chart's size; sometimes larger, and now and then a typed size, which may be
    // too large for any picture.
    scale->setCurrentIndex(pickWeighted({75, 12, 5, 8}));
    // Row 3 is the typed size, the only one for which the width and height boxes are filled in. A
    // huge size can reach 20,000 by 20,000, which is 400 million pixels.
    if (scale->currentIndex() == 3) {
        const bool huge = chance(15);
        widget<QSpinBox>("pictureWidth")->setValue(huge ? between(16, 20000) : between(16, 1200));
        widget<QSpinBox>("pictureHeight")->setValue(huge ? between(16, 20000) : between(16, 900));
    }
    widget<QSpinBox>("jpegQuality")->setValue(between(1, 100));
    // A click toggles the box, so three times in ten the background changes from whatever the last
    // export left.
    if (chance(30)) {
        widget<QCheckBox>("transparentBackground")->click();
    }
}

void SoakTest::exportAction() {
    // Raised before the choice, as freshPath builds its names from it.
    ++files;
    switch (pickWeighted({8, 3, 4, 2, 2, 1, 4})) {
    case 6:
        exportThroughMenu();
        break;
    case 0:
        exportPicture();
        break;
    case 1:
        exportData();
        break;
    case 2:
        exportUnwritable();
        break;
    case 3:
        exportPageOneChart();
        break;
    case 4:
        printThroughPreview();
        break;
    default:
        copyToClipboard();
        break;
    }
}

// Exports Chart3 through the page's button with a chosen name, filter and options. The target
// path, the size and whether a question is due are worked out beforehand, and the result must be
// one of three: the user declined, the picture was too large, or a complete file was written.
void SoakTest::exportPicture() {
    using namespace chart_export;
    TChart& chart = *form->Chart3;
    randomPictureOptions();
    // Read back from the page instead of kept from the random values, so that the expected size
    // rests on what the editor will use.
    const PictureOptions options = editor().findChild<ExportPage*>()->pictureOptions();
    const int filter = below(4);
    const QString filterText = pictureFilters()[filter];
    // The name as typed: with the extension of some format (any case), without one, or with a
    // dot that starts no extension.
    QString typed = freshPath(QStringLiteral("picture"));
    switch (below(4)) {
    case 0:
    case 1: {
        QString extension = QString::fromLatin1(pick({"png", "jpg", "jpeg", "pdf", "svg"}));
        if (chance(20)) {
            extension = extension.toUpper();
        }
        typed += QLatin1Char('.') + extension;
        break;
    }
    case 2:
        break;
    default:
        typed += QStringLiteral(".2026-12-15");
        break;
    }
    // The name as typed is not yet the file: the target carries the final path and format, and
    // every later check is made on it.
    const PictureTarget target = pictureTarget(typed, formatOfFilter(filterText));
    // The file may be there already: a stale one is replaced by a complete new one.
    const bool stale = chance(30);
    if (stale) {
        // Closed at the end of this block, so its content is on disk before the export begins.
        QFile file(target.path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("stale");
    }
    const QSize pixels = rasterSize(chart, options);
    const bool raster = target.format == PictureFormat::Png || target.format == PictureFormat::Jpeg;
    const bool tooLarge = tooLargeToMake(target.format, pixels);
    note("export Chart3 as " + text(QFileInfo(target.path).fileName()) + " (filter " +
         text(filterText) + ", " + std::to_string(pixels.width()) + " x " +
         std::to_string(pixels.height()) + (stale ? ", over a stale file" : "") + ")");
    if (tooLarge) {
        allowError([path = target.path](const QString& error) {
            return error.startsWith(QStringLiteral("Cannot write \"%1\": ").arg(path)) &&
                   error.contains(QStringLiteral("too large"));
        });
    }
    // Stands in for the save dialog during this one press and is taken away after it, so that no
    // later action gets this name by accident.
    saveChoice = [typed, filterText](const QStringList&) {
        return EditorContext::SaveChoice{typed, filterText};
    };
    press("savePicture");
    saveChoice = nullptr;
    // The dialog asked about the name as typed; another file that the extension hits needs a
    // question of its own.
    const bool asked = !questions.isEmpty();
    // With 3-picture typed and 3-picture.png already there, the dialog saw no clash and the editor
    // must ask. With 3-picture.png typed the dialog has asked already, and a second question would
    // be wrong.
    ASSERT_EQ(asked, stale && typed != target.path);
    if (asked && !answer) {
        // Saying no is not an error, and the old file must be left byte for byte.
        ASSERT_TRUE(reporter->errors.isEmpty());
        QFile file(target.path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_EQ(file.readAll(), QByteArray("stale"));
    } else if (tooLarge) {
        // A picture too large is refused with one error and before the target is touched: a stale
        // file keeps its content, and where there was none, none may appear.
        ASSERT_EQ(reporter->errors.size(), 1);
        ++exportsRefused;
        QFile file(target.path);
        if (stale) {
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            ASSERT_EQ(file.readAll(), QByteArray("stale"));
        } else {
            ASSERT_FALSE(file.exists());
        }
    } else {
        // The message after << is built only when the check fails, so front() is not called on an
        // empty list.
        ASSERT_TRUE(reporter->errors.isEmpty()) << text(reporter->errors.front());
        // A fatal failure in the helper only leaves the helper; the wrapper stops this function
        // too. Raster pictures are compared with the scaled pixel size, vector ones with the
        // chart's picture size.
        ASSERT_NO_FATAL_FAILURE(
            checkPictureFile(target.path, target.format, raster ? pixels : pictureSize(chart)));
        ++exportsWritten;
    }
    QFile::remove(target.path);
}

void SoakTest::exportData() {
    TChart& chart = *form->Chart3;
    QString typed = freshPath(QStringLiteral("points"));
    if (chance(50)) {
        typed += chance(80) ? QStringLiteral(".csv") : QStringLiteral(".CSV");
    }
    // The ending is recognised in any case, so points.CSV is kept as typed, while a bare name gets
    // .csv added.
    const QString path =
        QFileInfo(typed).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0
            ? typed
            : typed + QStringLiteral(".csv");
    // Serves as the row of the filter as well: 0 is blocks, 1 is one table.
    const int layout = below(2);
    note("export the points of Chart3 as " + text(QFileInfo(path).fileName()) +
         (layout == 0 ? " in blocks" : " as one table"));
    saveChoice = [typed, layout](const QStringList& filters) {
        return EditorContext::SaveChoice{typed, filters[layout]};
    };
    press("saveData");
    saveChoice = nullptr;
    ASSERT_EQ(offeredFilters.size(), 2);
    ASSERT_TRUE(reporter->errors.isEmpty()) << text(reporter->errors.front());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << text(path);
    // Complete: every series and point the chart shows, as the chart writes them now.
    const QString expected = chart_export::seriesCsv(
        chart, layout == 0 ? chart_export::CsvLayout::Blocks : chart_export::CsvLayout::Table);
    // The expected text is made anew from the chart and compared as UTF-8 bytes, so a cut file or
    // another encoding would fail.
    ASSERT_EQ(file.readAll(), expected.toUtf8());
    file.close();
    ++exportsWritten;
    QFile::remove(path);
}

// Tries to export to a place that cannot take the file and expects an error that names the path
// and the right reason. The place is prepared first, then the reason is corrected if the picture
// would be refused earlier for its size, and only then is the button pressed.
void SoakTest::exportUnwritable() {
    // Places no file can go, each with the reason the error must give.
    struct Place {
        QString path;
        const char* reason;
        bool isFolder = false;
    };
    const QString base = freshPath(QStringLiteral("unwritable"));
    Place place;
    switch (below(4)) {
    case 0:
        place = {base + QStringLiteral("/no/such/folder/chart.png"), "does not exist"};
        break;
    case 1: {
        QFile plain(base);
        // Opening creates an ordinary file, and the path below then uses its name as if it were a
        // folder.
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        place = {base + QStringLiteral("/chart.svg"), "is not a folder"};
        break;
    }
    case 2:
        ASSERT_TRUE(QDir().mkpath(base + QStringLiteral(".pdf")));
        // Marked as a folder, because the name may yet get another ending further down.
        place = {base + QStringLiteral(".pdf"), "a folder of that name exists", true};
        break;
    default:
        // The system refuses new files there, whoever asks.
        place = {QStringLiteral("/proc/gaussbayes-soak-%1.jpg").arg(files),
                 "does not accept new files"};
        break;
    }
    const bool csv = chance(25);
    if (csv) {
        place.path += QStringLiteral(".csv");
        // The path has just changed, so a folder must be made under the new name too. The other
        // places stay impossible with .csv added.
        if (place.isFolder) {
            ASSERT_TRUE(QDir().mkpath(place.path));
        }
    }
    const QString path = place.path;
    // There are two layouts for the points and four formats for pictures, and the filter is a row
    // in the list that belongs to the export.
    const int filter = csv ? below(2) : below(4);
    // The picture is made before the place is looked at: one too large to make is refused as
    // that, wherever it was to go, since the size is what the user has to change first.
    if (!csv) {
        using namespace chart_export;
        const PictureFormat format =
            pictureTarget(path, formatOfFilter(pictureFilters()[filter])).format;
        const QSize pixels =
            rasterSize(*form->Chart3, editor().findChild<ExportPage*>()->pictureOptions());
        if (tooLargeToMake(format, pixels)) {
            place.reason = "too large";
        }
    }
    note("export Chart3 " + std::string(csv ? "points" : "picture") + " to " + text(place.path) +
         " (" + place.reason + ")");
    // Lets through any refusal for this path; whether it gives the right reason is checked after
    // the press.
    allowError([path](const QString& error) {
        return error.startsWith(QStringLiteral("Cannot write \"%1\": ").arg(path));
    });
    saveChoice = [path, filter](const QStringList& filters) {
        return EditorContext::SaveChoice{path, filters[filter]};
    };
    press(csv ? "saveData" : "savePicture");
    saveChoice = nullptr;
    ASSERT_NO_FATAL_FAILURE(checkWriteError(path, place.reason));
    ++exportsRefused;
}

// Writes Chart1 or Chart2 with a direct call of writePicture, with no button or dialog between.
// The options are its own and leave those of the editor alone.
void SoakTest::exportPageOneChart() {
    using namespace chart_export;
    TChart* chart = pick({form->Chart1, form->Chart2});
    // Relies on the formats being numbered from 0 to 3.
    const auto format = static_cast<PictureFormat>(below(4));
    const QString path = freshPath(QStringLiteral("page1.") + extensionOf(format));
    PictureOptions options;
    options.scale = chance(80) ? 1.0 : 2.0;
    options.transparent = chance(30);
    options.jpegQuality = between(1, 100);
    note("export " + text(chart->objectName()) + " as " + text(QFileInfo(path).fileName()));
    // An empty text is success; otherwise the text is the error and appears in the failure.
    ASSERT_EQ(writePicture(*chart, path, format, options), QString());
    const bool raster = format == PictureFormat::Png || format == PictureFormat::Jpeg;
    ASSERT_NO_FATAL_FAILURE(
        checkPictureFile(path, format, raster ? rasterSize(*chart, options) : pictureSize(*chart)));
    ++exportsWritten;
    QFile::remove(path);
}

// Uses the context menu of any of five charts to copy the picture, export it or export the points.
// The file chooser is replaced before the menu opens and put back after the entry ran.
void SoakTest::exportThroughMenu() {
    using namespace chart_export;
    TChart* chart = pick({form->Chart1, form->Chart2, form->Chart3, form->TabSheet4->modelChart(),
                          form->TabSheet4->qqChart()});
    showPageOf(chart);
    const int entry = below(3);
    const char* names[] = {"copyPicture", "exportPicture", "exportData"};
    const int filter = entry == 1 ? below(4) : below(2);
    const QString path = freshPath(QStringLiteral("menu"));
    note("context menu of " + text(chart->objectName()) + ": " + names[entry] +
         (entry == 0 ? std::string() : " to " + text(QFileInfo(path).fileName())));
    ChartMenu* attached = ChartMenu::of(*chart);
    ASSERT_NE(attached, nullptr);
    attached->dialogs().chooseSaveFile = [path, filter](QWidget*, const QString&, const QString&,
                                                        const QStringList& filters,
                                                        const QString&) {
        return ChartDialogs::SaveChoice{path, filters[filter]};
    };
    const QPoint at = randomPointIn(chart);
    mouse(chart, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    mouse(chart, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    auto* menu = chart->findChild<QMenu*>(QStringLiteral("chartContextMenu"));
    ASSERT_NE(menu, nullptr);
    auto* chosen = menu->findChild<QAction*>(QString::fromLatin1(names[entry]));
    ASSERT_NE(chosen, nullptr);
    // Emptied first, so that a picture found afterwards can only come from this entry.
    QGuiApplication::clipboard()->clear();
    chosen->trigger();
    menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    attached->dialogs().chooseSaveFile = nullptr;
    ASSERT_TRUE(reporter->errors.isEmpty()) << text(reporter->errors.front());
    switch (entry) {
    case 0: {
        const QImage image = QGuiApplication::clipboard()->image();
        ASSERT_EQ(image.size(), pictureSize(*chart));
        // A copy writes no file, so it returns before the count of written exports.
        return;
    }
    case 1: {
        // The name has no ending, so the filter decides the format. Its row is taken as the
        // format's number, which needs both to be in the same order.
        const PictureTarget target = pictureTarget(path, static_cast<PictureFormat>(filter));
        const bool raster =
            target.format == PictureFormat::Png || target.format == PictureFormat::Jpeg;
        // Compared with the default options: the menu has no controls for size, and the settings
        // of the editor's page must not reach it.
        ASSERT_NO_FATAL_FAILURE(checkPictureFile(
            target.path, target.format, raster ? rasterSize(*chart, {}) : pictureSize(*chart)));
        QFile::remove(target.path);
        break;
    }
    default: {
        QFile file(path + QStringLiteral(".csv"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << text(file.fileName());
        ASSERT_EQ(file.readAll(),
                  seriesCsv(*chart, filter == 0 ? CsvLayout::Blocks : CsvLayout::Table).toUtf8());
        file.close();
        QFile::remove(file.fileName());
        break;
    }
    }
    ++exportsWritten;
}

void SoakTest::printThroughPreview() {
    TChart& chart = *form->Chart3;
    note("print Chart3 from the print preview (to a PDF file)");
    // Cleared first, so that the chart found below must have been set by this press.
    previewed = nullptr;
    press("printPreview");
    ASSERT_EQ(previewed, &chart);
    // What the preview dialog would paint: the chart on a landscape page.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(QPageLayout::Landscape);
    const QString path = freshPath(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(path);
    // Prints to the PDF file directly, and the file is checked only after the call has returned.
    chart_export::printChart(chart, printer);
    ASSERT_NO_FATAL_FAILURE(checkPdfFile(path));
    ++exportsWritten;
    QFile::remove(path);
}

void SoakTest::copyToClipboard() {
    TChart& chart = *form->Chart3;
    note("copy Chart3 to the clipboard");
    QGuiApplication::clipboard()->clear();
    press("copyToClipboard");
    const QImage image = QGuiApplication::clipboard()->image();
    // Tested before the size, so that a copy that never arrived is reported as such and not as a
    // wrong size.
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), chart_export::pictureSize(chart));
}
