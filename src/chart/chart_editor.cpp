/*
 * Builds a modal dialog with one tab page per group of chart settings and keeps its controls and
 * the chart in step. The build functions make the controls and connect them so that a change goes
 * straight into the chart; the load functions and reload carry the chart's values back into the
 * controls. The flag loading_ keeps the two directions apart: it is set while controls are filled,
 * so that their change signals are not written back as edits. Series are matched by index: a row
 * of the list is the same position in the chart's series list.
 */
#include "chart/chart_editor.h"

#include "chart/chart_export.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Gives the widget an object name and hands it back with its own type, so that a control can be
// made, named and stored in one expression. The object name is what findChild looks a control up
// by.
template <typename Widget> Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The widgets these helpers make have no parent yet; the layout or tab widget they are added to
// gives them one, and with it an owner. fromLatin1 takes each byte as one character, so the texts
// must stay within Latin-1.
QPushButton* button(const char* text, const char* name) {
    return named(new QPushButton(QString::fromLatin1(text)), name);
}

QCheckBox* checkBox(const char* text, const char* name) {
    return named(new QCheckBox(QString::fromLatin1(text)), name);
}

// The first item added to an empty combo becomes current and emits currentIndexChanged. Because
// the items go in here, before the caller connects anything, no handler sees that signal. The row
// order matters to callers that turn a row into an enum value.
QComboBox* comboBox(std::initializer_list<const char*> items, const char* name) {
    auto* combo = named(new QComboBox, name);
    for (const char* item : items) {
        combo->addItem(QString::fromLatin1(item));
    }
    return combo;
}

// A spin box clamps setValue to its range, so a chart value outside the range is shown as the
// nearest end: with 0 to 200, a value of 300 shows as 200.
QSpinBox* spinBox(int minimum, int maximum, const char* name) {
    auto* spin = named(new QSpinBox, name);
    spin->setRange(minimum, maximum);
    return spin;
}

// A colour button shows its colour as a swatch and names it in its accessible description.
void showColor(QPushButton* button, const QColor& color) {
    QPixmap swatch(16, 16);
    swatch.fill(color);
    button->setIcon(QIcon(swatch));
    // name() gives the form #rrggbb, for instance #ff0000 for red; an alpha part is left out.
    button->setAccessibleDescription(color.name());
}

// Combo rows in the order of the enums they stand for.
const SeriesKind seriesKinds[] = {SeriesKind::Line, SeriesKind::Bar, SeriesKind::Point};
// The rows must keep the order of the texts given to the markerStyle combo in buildSeriesPage: row
// 2 reads "Diamond" there and is MarkerStyle::Diamond here. The array is indexed by row when the
// user chooses, and searched by rowOf when a series is loaded.
const MarkerStyle markerStyles[] = {
    MarkerStyle::Rectangle, MarkerStyle::Circle,   MarkerStyle::Diamond, MarkerStyle::Cross,
    MarkerStyle::DiagCross, MarkerStyle::Triangle, MarkerStyle::Star,    MarkerStyle::None};

// The reverse of indexing the table: SeriesKind::Point is found at position 2 of seriesKinds and
// so gives row 2. A value the table does not list gives N, one past its last row, so a new enum
// value needs an entry in the table and a text in the combo.
template <typename Enum, std::size_t N> int rowOf(const Enum (&values)[N], Enum value) {
    const auto it = std::find(std::begin(values), std::end(values), value);
    return static_cast<int>(it - std::begin(values));
}

// New series take these colours in turn.
const QColor newSeriesColors[] = {QColor(255, 0, 0),   QColor(0, 128, 0),     QColor(255, 255, 0),
                                  QColor(0, 0, 255),   QColor(255, 255, 255), QColor(128, 128, 128),
                                  QColor(255, 0, 255), QColor(0, 128, 128),   QColor(0, 0, 128)};

} // namespace

TChartEditor::TChartEditor(TChart* chart, QWidget* parent)
    : QDialog(parent)
    , chart_(chart)
    , colorPicker_([](const QColor& initial, QWidget* owner) {
        // A cancelled dialog returns an invalid colour, which is what pickColor tests for.
        return QColorDialog::getColor(initial, owner);
    })
    , fileChooser_([](QWidget* owner, const QString& caption, const QString& filter) {
        // Returns an empty path when the user cancels; savePicture and saveData stop on it without
        // an error.
        return QFileDialog::getSaveFileName(owner, caption, QString(), filter);
    })
    , previewRunner_(&chart_export::showPrintPreview) {
    setObjectName(QStringLiteral("ChartEditor"));
    setWindowTitle(QStringLiteral("Editing Chart"));
    setModal(true);
    resize(680, 480);
    // The window title is read when an error is reported, not here, so the box shows the title the
    // dialog has by then.
    errorReporter_ = [this](const QString& text) {
        QMessageBox::critical(this, windowTitle(), text);
    };

    // The build functions only create and connect controls; the values come from reload at the end
    // of the constructor. Since reload writes to controls on nearly all the pages, every page has
    // to be built before it runs.
    pages_ = named(new QTabWidget, "pages");
    pages_->addTab(buildSeriesPage(), QStringLiteral("Series"));
    pages_->addTab(buildGeneralPage(), QStringLiteral("General"));
    pages_->addTab(buildAxisPage(), QStringLiteral("Axis"));
    pages_->addTab(buildTitlesPage(), QStringLiteral("Titles"));
    pages_->addTab(buildLegendPage(), QStringLiteral("Legend"));
    pages_->addTab(buildPanelPage(), QStringLiteral("Panel"));
    pages_->addTab(buildPagingPage(), QStringLiteral("Paging"));
    pages_->addTab(buildWallsPage(), QStringLiteral("Walls"));
    pages_->addTab(build3DPage(), QStringLiteral("3D"));
    pages_->addTab(buildExportPage(), QStringLiteral("Export"));

    auto* buttons = named(new QDialogButtonBox(QDialogButtonBox::Close), "buttons");
    // A Close button has the reject role, so the box emits rejected. It is tied to accept because
    // there is nothing to cancel: each change has already gone into the chart. Pressing Escape
    // still ends the dialog with the rejected result.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons);

    // Series can be added, removed or moved by the editor's own buttons or by other code; either
    // way the list is rebuilt from this signal, and the button handlers do not touch its items
    // themselves.
    connect(chart_, &TChart::seriesListChanged, this, &TChartEditor::reloadSeriesList);
    reload();
}

// Reads the chart again before showing, because it may have changed since the dialog was built or
// last open, and starts on the first page. Blocks until the dialog closes and returns its result
// code.
int TChartEditor::Execute() {
    reload();
    pages_->setCurrentIndex(0);
    return exec();
}

// With no reporter set, the text is dropped.
void TChartEditor::reportError(const QString& text) {
    if (errorReporter_) {
        errorReporter_(text);
    }
}

// Returns true only when a colour was picked. On cancel, chosen is overwritten with an invalid
// colour, so callers must go by the result and not by what chosen holds. Without a picker it
// returns false and leaves chosen alone.
bool TChartEditor::pickColor(const QColor& initial, QColor& chosen) {
    if (!colorPicker_) {
        return false;
    }
    chosen = colorPicker_(initial, this);
    return chosen.isValid();
}

// ---- Series page ----------------------------------------------------------------------------

QWidget* TChartEditor::buildSeriesPage() {
    auto* page = named(new QWidget, "seriesPage");

    seriesList_ = named(new QListWidget, "seriesList");
    seriesList_->setAccessibleName(QStringLiteral("Series"));
    // The rows must follow seriesKinds, as must those of the seriesKind combo below: addSeries and
    // the type handler both index that array by row.
    newSeriesKind_ = comboBox({"Line", "Bar", "Point"}, "newSeriesKind");
    newSeriesKind_->setAccessibleName(QStringLiteral("New series kind"));
    addButton_ = button("Add", "addSeries");
    deleteButton_ = button("Delete", "deleteSeries");
    cloneButton_ = button("Clone", "cloneSeries");
    upButton_ = button("Move Up", "moveSeriesUp");
    downButton_ = button("Move Down", "moveSeriesDown");
    auto* listButtons = new QVBoxLayout;
    listButtons->addWidget(newSeriesKind_);
    for (QPushButton* b : {addButton_, deleteButton_, cloneButton_, upButton_, downButton_}) {
        listButtons->addWidget(b);
    }
    listButtons->addStretch();

    // Format of the selected series.
    seriesTitle_ = named(new QLineEdit, "seriesTitle");
    seriesKind_ = comboBox({"Line", "Bar", "Point"}, "seriesKind");
    seriesVisible_ = checkBox("Visible", "seriesVisible");
    seriesInLegend_ = checkBox("Show in legend", "seriesInLegend");
    seriesColor_ = button("Color...", "seriesColor");
    barOutline_ = checkBox("Bar outline", "barOutline");
    auto* format = new QWidget;
    auto* formatLayout = new QFormLayout(format);
    formatLayout->addRow(QStringLiteral("Title:"), seriesTitle_);
    formatLayout->addRow(QStringLiteral("Type:"), seriesKind_);
    formatLayout->addRow(seriesVisible_);
    formatLayout->addRow(seriesInLegend_);
    formatLayout->addRow(QStringLiteral("Color:"), seriesColor_);
    formatLayout->addRow(barOutline_);

    markersVisible_ = checkBox("Markers visible", "markersVisible");
    markerStyle_ = comboBox(
        {"Rectangle", "Circle", "Diamond", "Cross", "Diagonal cross", "Triangle", "Star", "None"},
        "markerStyle");
    markerSize_ = spinBox(0, 50, "markerSize");
    ownMarkerColors_ = checkBox("Own pen and fill", "ownMarkerColors");
    markerPenColor_ = button("Pen...", "markerPenColor");
    markerFillColor_ = button("Fill...", "markerFillColor");
    auto* marker = new QWidget;
    auto* markerLayout = new QFormLayout(marker);
    markerLayout->addRow(markersVisible_);
    markerLayout->addRow(QStringLiteral("Style:"), markerStyle_);
    markerLayout->addRow(QStringLiteral("Size:"), markerSize_);
    markerLayout->addRow(ownMarkerColors_);
    markerLayout->addRow(QStringLiteral("Pen:"), markerPenColor_);
    markerLayout->addRow(QStringLiteral("Fill:"), markerFillColor_);

    marksVisible_ = checkBox("Marks visible", "marksVisible");
    marksArrowLength_ = spinBox(0, 100, "marksArrowLength");
    // The limit is put into the text from the chart's own constant, so the two cannot drift apart.
    // loadSeries shows the note only for a series with more points than that.
    marksNote_ = named(new QLabel(QStringLiteral("Only the first %1 marks in view are labelled.")
                                      .arg(TChart::MaxMarksDrawn)),
                       "marksNote");
    marksNote_->setWordWrap(true);
    auto* marks = new QWidget;
    auto* marksLayout = new QFormLayout(marks);
    marksLayout->addRow(marksVisible_);
    marksLayout->addRow(QStringLiteral("Arrow length:"), marksArrowLength_);
    marksLayout->addRow(marksNote_);

    // Left empty here: its rows depend on which series is selected, so loadSeries fills it anew
    // each time.
    dataSource_ = named(new QComboBox, "dataSource");
    auto* source = new QWidget;
    auto* sourceLayout = new QFormLayout(source);
    sourceLayout->addRow(QStringLiteral("Points from:"), dataSource_);

    auto* details = named(new QTabWidget, "seriesPages");
    details->addTab(format, QStringLiteral("Format"));
    details->addTab(marker, QStringLiteral("Marker"));
    details->addTab(marks, QStringLiteral("Marks"));
    details->addTab(source, QStringLiteral("Data Source"));
    // Kept so that loadSeries can disable all four detail tabs in one call when no series is
    // selected.
    seriesDetails_ = details;

    auto* layout = new QHBoxLayout(page);
    // The list and the details share spare width 2 to 3; the column of buttons between them has no
    // stretch and keeps its natural width.
    layout->addWidget(seriesList_, 2);
    layout->addLayout(listButtons);
    layout->addWidget(details, 3);

    connect(seriesList_, &QListWidget::currentRowChanged, this, [this] { loadSeries(); });
    // The check box in front of a list item shows and sets the visibility of its series. The row
    // is worked out from the item, because the user may tick a box in a row that is not the
    // selected one. loadSeries then brings the Visible box of the details into line.
    connect(seriesList_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int row = seriesList_->row(item);
        if (loading_ || row < 0 || row >= chart_->seriesList().size()) {
            return;
        }
        chart_->seriesList()[row]->setVisible(item->checkState() == Qt::Checked);
        loadSeries();
    });
    connect(addButton_, &QPushButton::clicked, this, &TChartEditor::addSeries);
    connect(deleteButton_, &QPushButton::clicked, this, &TChartEditor::deleteSeries);
    connect(cloneButton_, &QPushButton::clicked, this, &TChartEditor::cloneSeries);
    connect(upButton_, &QPushButton::clicked, this, [this] { moveSeries(-1); });
    connect(downButton_, &QPushButton::clicked, this, [this] { moveSeries(1); });

    // Each control writes into the selected series as soon as it changes.
    const auto onSeries = [this](auto apply) {
        // Wraps a setter so that it runs on the series selected when the signal arrives, not the
        // one selected when the connection was made. It does nothing with no selection, or while
        // loading_ is set: otherwise filling the controls for a newly selected series would send
        // their signals back as edits of it.
        return [this, apply](auto value) {
            if (TChartSeries* series = currentSeries(); series != nullptr && !loading_) {
                apply(series, value);
            }
        };
    };
    // textEdited comes only from the user's typing, not from the setText in loadSeries. The new
    // title is copied to the list item, which shows it as well.
    connect(seriesTitle_, &QLineEdit::textEdited, this,
            onSeries([this](TChartSeries* s, const QString& text) {
                s->setTitle(text);
                if (QListWidgetItem* item = seriesList_->currentItem()) {
                    item->setText(text);
                }
            }));
    connect(seriesKind_, &QComboBox::currentIndexChanged, this,
            onSeries([this](TChartSeries* s, int row) {
                // The kind decides whether the bar outline box is usable, so the details are
                // loaded again after the change.
                s->setKind(seriesKinds[row]);
                loadSeries();
            }));
    // Visibility is shown twice, here and as the check mark in the list, so the list is rebuilt to
    // match. The rebuild keeps the current row.
    connect(seriesVisible_, &QCheckBox::toggled, this, onSeries([this](TChartSeries* s, bool on) {
                s->setVisible(on);
                reloadSeriesList();
            }));
    connect(seriesInLegend_, &QCheckBox::toggled, this,
            onSeries([](TChartSeries* s, bool on) { s->setShowInLegend(on); }));
    connect(seriesColor_, &QPushButton::clicked, this, &TChartEditor::chooseSeriesColor);
    connect(barOutline_, &QCheckBox::toggled, this,
            onSeries([](TChartSeries* s, bool on) { s->setBarOutline(on); }));
    connect(markersVisible_, &QCheckBox::toggled, this,
            onSeries([](TChartSeries* s, bool on) { s->setMarkersVisible(on); }));
    connect(markerStyle_, &QComboBox::currentIndexChanged, this,
            onSeries([](TChartSeries* s, int row) { s->setMarkerStyle(markerStyles[row]); }));
    connect(markerSize_, &QSpinBox::valueChanged, this,
            onSeries([](TChartSeries* s, int size) { s->setMarkerSize(size); }));
    // The setter takes the switch and both colours together, so pen and fill are passed even when
    // the box is being cleared. The fallbacks, a black pen and the series colour as fill, are the
    // same ones loadSeries shows on the two buttons. Loading again afterwards enables or disables
    // those buttons.
    connect(ownMarkerColors_, &QCheckBox::toggled, this, onSeries([this](TChartSeries* s, bool on) {
                // Turning the own colours on starts from the colours the markers have now.
                const QColor pen =
                    s->hasOwnMarkerColors() ? s->markerPenColor() : QColor(Qt::black);
                const QColor fill = s->hasOwnMarkerColors() ? s->markerFillColor() : s->color();
                s->setOwnMarkerColors(on, pen, fill);
                loadSeries();
            }));
    // One handler serves both buttons; true stands for the pen and false for the fill.
    connect(markerPenColor_, &QPushButton::clicked, this, [this] { chooseMarkerColors(true); });
    connect(markerFillColor_, &QPushButton::clicked, this, [this] { chooseMarkerColors(false); });
    connect(marksVisible_, &QCheckBox::toggled, this,
            onSeries([](TChartSeries* s, bool on) { s->setMarksVisible(on); }));
    connect(marksArrowLength_, &QSpinBox::valueChanged, this,
            onSeries([](TChartSeries* s, int length) { s->setMarksArrowLength(length); }));
    // activated is emitted only when the user picks a row, unlike currentIndexChanged, so clearing
    // and refilling this combo in loadSeries does not count as a choice.
    connect(dataSource_, &QComboBox::activated, this, &TChartEditor::chooseDataSource);
    return page;
}

// Returns null when there is no chart, no selected row, or a row beyond the chart's series. The
// last can happen for a moment when a series has left the chart and the list has not been rebuilt
// yet. The pointer belongs to the chart, so look it up afresh and do not keep it.
TChartSeries* TChartEditor::currentSeries() const {
    const int row = seriesList_->currentRow();
    if (chart_ == nullptr || row < 0 || row >= chart_->seriesList().size()) {
        return nullptr;
    }
    return chart_->seriesList()[row];
}

// setCurrentRow emits currentRowChanged only if the row really changes. The explicit loadSeries
// covers the other case, where the row stays the same but a different series may now stand in it.
void TChartEditor::selectSeries(int row) {
    seriesList_->setCurrentRow(row);
    loadSeries();
}

// Rebuilds the list from the chart and keeps the selection at the same position, not on the same
// series. The row is read first, because clearing the list loses it.
void TChartEditor::reloadSeriesList() {
    const int row = seriesList_->currentRow();
    loading_ = true;
    seriesList_->clear();
    for (const TChartSeries* series : chart_->seriesList()) {
        // Passing the list to the constructor inserts the item at once, so setting its flags and
        // check state emits itemChanged. With loading_ set, that handler returns without writing
        // to the chart.
        auto* item = new QListWidgetItem(series->title(), seriesList_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(series->isVisible() ? Qt::Checked : Qt::Unchecked);
    }
    const int count = static_cast<int>(chart_->seriesList().size());
    // After the last of five series is deleted, row 4 is clamped to 3, the new last one; with no
    // earlier selection, -1 becomes 0. An empty list must be handled apart, since clamp needs an
    // upper bound not below the lower one. This call can run loadSeries through currentRowChanged,
    // which clears loading_, so it has to stay the last step of the guarded part.
    seriesList_->setCurrentRow(count == 0 ? -1 : std::clamp(row, 0, count - 1));
    loading_ = false;
    loadSeries();
}

// Shows the selected series in the details and sets which buttons can be used. It is also the
// refresh after changes that affect other controls, so it must stay free of writes to the chart.
void TChartEditor::loadSeries() {
    TChartSeries* series = currentSeries();
    // The enabled states are set before the early return, so that with no series selected the
    // details and the buttons that need one are switched off.
    seriesDetails_->setEnabled(series != nullptr);
    for (QPushButton* b : {deleteButton_, cloneButton_}) {
        b->setEnabled(series != nullptr);
    }
    const int row = seriesList_->currentRow();
    upButton_->setEnabled(series != nullptr && row > 0);
    // With three series, row 1 gives 2 < 3 and can move down; row 2 gives 3 < 3 and cannot.
    downButton_->setEnabled(series != nullptr && row + 1 < chart_->seriesList().size());
    if (series == nullptr) {
        return;
    }
    // From here to the end the controls are only filled. Without the flag, changing the type box,
    // for example, would call setKind on the series being shown.
    loading_ = true;
    seriesTitle_->setText(series->title());
    seriesKind_->setCurrentIndex(rowOf(seriesKinds, series->kind()));
    seriesVisible_->setChecked(series->isVisible());
    seriesInLegend_->setChecked(series->showInLegend());
    showColor(seriesColor_, series->color());
    barOutline_->setChecked(series->barOutline());
    barOutline_->setEnabled(series->kind() == SeriesKind::Bar);
    markersVisible_->setChecked(series->markersVisible());
    markerStyle_->setCurrentIndex(rowOf(markerStyles, series->markerStyle()));
    markerSize_->setValue(series->markerSize());
    ownMarkerColors_->setChecked(series->hasOwnMarkerColors());
    markerPenColor_->setEnabled(series->hasOwnMarkerColors());
    markerFillColor_->setEnabled(series->hasOwnMarkerColors());
    // Without own colours the swatches show the colours that ticking the box would start from.
    showColor(markerPenColor_, series->hasOwnMarkerColors() ? series->markerPenColor() : Qt::black);
    showColor(markerFillColor_,
              series->hasOwnMarkerColors() ? series->markerFillColor() : series->color());
    marksVisible_->setChecked(series->marksVisible());
    marksArrowLength_->setValue(series->marksArrowLength());
    marksNote_->setVisible(series->count() > TChart::MaxMarksDrawn);

    // The rows depend on the selection: the first stands for no source, and the series itself is
    // left out so that it cannot be chosen as its own source. Row numbers therefore do not match
    // the chart's series positions, and each row carries its series as item data instead.
    dataSource_->clear();
    dataSource_->addItem(QStringLiteral("(own points)"));
    for (TChartSeries* other : chart_->seriesList()) {
        if (other != series) {
            dataSource_->addItem(other->title(), QVariant::fromValue(static_cast<QObject*>(other)));
        }
    }
    const int sourceRow = series->dataSource() == nullptr
                              ? 0
                              : dataSource_->findData(QVariant::fromValue(
                                    static_cast<QObject*>(series->dataSource())));
    // findData gives -1 if the source has no row; max turns that into row 0.
    dataSource_->setCurrentIndex(std::max(0, sourceRow));
    loading_ = false;
}

// Adds a series of the kind chosen next to the Add button, with a free title and the next colour,
// and selects it.
void TChartEditor::addSeries() {
    const SeriesKind kind = seriesKinds[std::max(0, newSeriesKind_->currentIndex())];
    // "Series1", "Series2", ...: the first number no series title uses yet.
    QString title;
    // With "Series1" and "Series3" in the chart the result is "Series2". The loop ends because n
    // series can occupy at most n of these titles, so one of the first n + 1 is free.
    for (int n = 1;; ++n) {
        title = QStringLiteral("Series%1").arg(n);
        const auto& all = chart_->seriesList();
        if (std::none_of(all.begin(), all.end(),
                         [&title](const TChartSeries* s) { return s->title() == title; })) {
            break;
        }
    }
    // The number of series before the addition picks the colour: the first gets index 0, red, and
    // the tenth gets 9 % 9 = 0, red again.
    const QColor color = newSeriesColors[static_cast<std::size_t>(chart_->seriesList().size()) %
                                         std::size(newSeriesColors)];
    chart_->addSeries(kind, title, color);
    // Must follow the call to the chart: the list gets its row for the new series from
    // reloadSeriesList, run by seriesListChanged. The new series is taken to be the last one.
    selectSeries(static_cast<int>(chart_->seriesList().size()) - 1);
}

// The selection afterwards is left to reloadSeriesList, which keeps the row or moves it up to the
// new last one. The pointer is not used once the series has been removed.
void TChartEditor::deleteSeries() {
    if (TChartSeries* series = currentSeries()) {
        chart_->removeSeries(series);
    }
}

// As with addSeries, the copy is taken to stand at the end of the chart's list and is selected
// there.
void TChartEditor::cloneSeries() {
    if (TChartSeries* series = currentSeries()) {
        chart_->cloneSeries(series);
        selectSeries(static_cast<int>(chart_->seriesList().size()) - 1);
    }
}

// Moves the selected series by one place, -1 for up and 1 for down, and keeps it selected at its
// new position. Row 0 moved up gives -1 and is refused, as is the last row moved down. Both
// positions are computed before the chart is changed, since the list may be rebuilt during the
// call.
void TChartEditor::moveSeries(int by) {
    const int row = seriesList_->currentRow();
    const int to = row + by;
    if (currentSeries() == nullptr || to < 0 || to >= chart_->seriesList().size()) {
        return;
    }
    chart_->moveSeries(row, to);
    selectSeries(to);
}

// Cancelling the picker leaves the series as it is; after a choice the details are loaded again
// for the new swatch.
void TChartEditor::chooseSeriesColor() {
    TChartSeries* series = currentSeries();
    QColor color;
    if (series != nullptr && pickColor(series->color(), color)) {
        series->setColor(color);
        loadSeries();
    }
}

// Changes one of the two marker colours and passes the other back unchanged, because the setter
// takes both. It applies only while own colours are on, matching the buttons, which loadSeries
// disables otherwise.
void TChartEditor::chooseMarkerColors(bool pen) {
    TChartSeries* series = currentSeries();
    if (series == nullptr || !series->hasOwnMarkerColors()) {
        return;
    }
    QColor color;
    if (pickColor(pen ? series->markerPenColor() : series->markerFillColor(), color)) {
        series->setOwnMarkerColors(true, pen ? color : series->markerPenColor(),
                                   pen ? series->markerFillColor() : color);
        loadSeries();
    }
}

void TChartEditor::chooseDataSource(int index) {
    TChartSeries* series = currentSeries();
    if (series == nullptr || loading_) {
        return;
    }
    // The first row has no item data, so the cast gives null, which stands for the series' own
    // points.
    auto* source = qobject_cast<TChartSeries*>(dataSource_->itemData(index).value<QObject*>());
    if (!series->setDataSource(source)) {
        reportError(QStringLiteral("\"%1\" cannot take its points from \"%2\", which follows it.")
                        .arg(series->title(), source->title()));
    }
    // After a refused choice the combo still stands on the refused row; loading again sets it to
    // the source the series reports.
    loadSeries();
}

// ---- General, axis and titles ---------------------------------------------------------------

QWidget* TChartEditor::buildGeneralPage() {
    auto* page = named(new QWidget, "generalPage");
    auto* layout = new QFormLayout(page);
    // The order left, top, right, bottom is shared by these two arrays, the QMargins built in the
    // handler and the values array in reload.
    const char* names[] = {"marginLeft", "marginTop", "marginRight", "marginBottom"};
    const char* labels[] = {"Left margin:", "Top margin:", "Right margin:", "Bottom margin:"};
    for (std::size_t i = 0; i < 4; ++i) {
        margins_[i] = spinBox(0, 200, names[i]);
        margins_[i]->setSuffix(QStringLiteral(" px"));
        layout->addRow(QString::fromLatin1(labels[i]), margins_[i]);
        // The chart takes its margins as one value, so a change in any box sends all four. The
        // guard matters while reload fills them: after the first box is set, the other three still
        // hold old numbers.
        connect(margins_[i], &QSpinBox::valueChanged, this, [this] {
            if (!loading_) {
                chart_->setChartMargins(QMargins(margins_[0]->value(), margins_[1]->value(),
                                                 margins_[2]->value(), margins_[3]->value()));
            }
        });
    }
    panelGradient_ = checkBox("Gradient background", "panelGradient");
    gradientColor_ = button("Gradient end color...", "gradientColor");
    layout->addRow(panelGradient_);
    layout->addRow(QStringLiteral("Background:"), gradientColor_);
    // The switch and the end colour go through one setter, so each of the two controls passes the
    // chart's current value for the other.
    connect(panelGradient_, &QCheckBox::toggled, this, [this](bool on) {
        if (!loading_) {
            chart_->setPanelGradient(on, chart_->panelGradientColor());
        }
    });
    // Handlers of clicked signals need no loading_ test, because filling the controls never clicks
    // a button. The swatch is updated here, as nothing reloads this page after the choice.
    connect(gradientColor_, &QPushButton::clicked, this, [this] {
        QColor color;
        if (pickColor(chart_->panelGradientColor(), color)) {
            chart_->setPanelGradient(chart_->panelGradient(), color);
            showColor(gradientColor_, color);
        }
    });
    return page;
}

QWidget* TChartEditor::buildAxisPage() {
    auto* page = named(new QWidget, "axisPage");
    auto* layout = new QFormLayout(page);
    axisChoice_ = comboBox({"Bottom", "Left"}, "axisChoice");
    axisVisible_ = checkBox("Visible", "axisVisible");
    axisTitle_ = named(new QLineEdit, "axisTitle");
    axisAutoMinimum_ = checkBox("Automatic minimum", "axisAutoMinimum");
    axisMinimum_ = named(new QLineEdit, "axisMinimum");
    axisAutoMaximum_ = checkBox("Automatic maximum", "axisAutoMaximum");
    axisMaximum_ = named(new QLineEdit, "axisMaximum");
    axisGrid_ = checkBox("Grid", "axisGrid");
    axisLabels_ = checkBox("Labels", "axisLabels");
    axisLogarithmic_ = checkBox("Logarithmic", "axisLogarithmic");
    layout->addRow(QStringLiteral("Axis:"), axisChoice_);
    layout->addRow(axisVisible_);
    layout->addRow(QStringLiteral("Title:"), axisTitle_);
    layout->addRow(axisAutoMinimum_);
    layout->addRow(QStringLiteral("Minimum:"), axisMinimum_);
    layout->addRow(axisAutoMaximum_);
    layout->addRow(QStringLiteral("Maximum:"), axisMaximum_);
    layout->addRow(axisGrid_);
    layout->addRow(axisLabels_);
    layout->addRow(axisLogarithmic_);

    // Choosing an axis only loads the controls with that axis's values; nothing is written to the
    // chart.
    connect(axisChoice_, &QComboBox::currentIndexChanged, this, [this] { loadAxis(); });
    // The counterpart of onSeries for axes: the axis is looked up when the signal arrives, so one
    // set of controls serves both, and nothing is written while loadAxis fills them.
    const auto onAxis = [this](auto apply) {
        return [this, apply](auto value) {
            if (!loading_) {
                apply(currentAxis(), value);
            }
        };
    };
    connect(axisVisible_, &QCheckBox::toggled, this,
            onAxis([this](ChartAxis a, bool on) { chart_->setAxisVisible(a, on); }));
    connect(axisTitle_, &QLineEdit::textEdited, this,
            onAxis([this](ChartAxis a, const QString& t) { chart_->setAxisTitle(a, t); }));
    connect(axisGrid_, &QCheckBox::toggled, this,
            onAxis([this](ChartAxis a, bool on) { chart_->setAxisGrid(a, on); }));
    connect(axisLabels_, &QCheckBox::toggled, this,
            onAxis([this](ChartAxis a, bool on) { chart_->setAxisLabels(a, on); }));
    connect(axisLogarithmic_, &QCheckBox::toggled, this,
            onAxis([this](ChartAxis a, bool on) { chart_->setAxisLogarithmic(a, on); }));
    for (QCheckBox* box : {axisAutoMinimum_, axisAutoMaximum_}) {
        connect(box, &QCheckBox::toggled, this, [this] {
            if (!loading_) {
                applyAxisScale();
            }
        });
    }
    // No loading_ test is needed: textEdited reports the user's typing only, not the setText calls
    // in loadAxis.
    for (QLineEdit* edit : {axisMinimum_, axisMaximum_}) {
        connect(edit, &QLineEdit::textEdited, this, [this] { applyAxisScale(); });
    }
    return page;
}

// Row 1 is the left axis; any other row, including -1 for none, means the bottom one.
ChartAxis TChartEditor::currentAxis() const {
    return axisChoice_->currentIndex() == 1 ? ChartAxis::Left : ChartAxis::Bottom;
}

// Fills the page from the chosen axis. Fixed ends come from the stored scale and automatic ones
// from the range the axis has now, so both must be read from the chart.
void TChartEditor::loadAxis() {
    const ChartAxis a = currentAxis();
    const AxisScale scale = chart_->axisScale(a);
    const QCPRange range = chart_->axis(a)->range();
    loading_ = true;
    axisVisible_->setChecked(chart_->axisVisible(a));
    axisTitle_->setText(chart_->axisTitle(a));
    axisAutoMinimum_->setChecked(scale.automaticMinimum);
    axisAutoMaximum_->setChecked(scale.automaticMaximum);
    // An automatic end shows where the axis stands now, as the starting point for a fixed one.
    const QLocale locale;
    // Up to ten significant digits keep rounding noise out of the box: 0.30000000000000004 is
    // shown as 0.3. The number is written in the default locale, and applyAxisScale must parse it
    // with the same one.
    axisMinimum_->setText(
        locale.toString(scale.automaticMinimum ? range.lower : scale.minimum, 'g', 10));
    axisMaximum_->setText(
        locale.toString(scale.automaticMaximum ? range.upper : scale.maximum, 'g', 10));
    axisMinimum_->setEnabled(!scale.automaticMinimum);
    axisMaximum_->setEnabled(!scale.automaticMaximum);
    axisGrid_->setChecked(chart_->axisGrid(a));
    axisLabels_->setChecked(chart_->axisLabels(a));
    axisLogarithmic_->setChecked(chart_->axisLogarithmic(a));
    loading_ = false;
}

// Builds the scale from all four controls, whichever of them changed, and sets it in one call. A
// shown number is stored for an automatic end as well: if the axis starts at 0.5 and the automatic
// minimum is switched off, the box already reads 0.5 and the axis is fixed there. It does not call
// loadAxis, which would replace the text while the user is typing.
void TChartEditor::applyAxisScale() {
    AxisScale scale = chart_->axisScale(currentAxis());
    scale.automaticMinimum = axisAutoMinimum_->isChecked();
    scale.automaticMaximum = axisAutoMaximum_->isChecked();
    axisMinimum_->setEnabled(!scale.automaticMinimum);
    axisMaximum_->setEnabled(!scale.automaticMaximum);
    // A text that is not a number yet (half typed) leaves the end where it was.
    bool ok = false;
    const double minimum = QLocale().toDouble(axisMinimum_->text(), &ok);
    if (ok) {
        scale.minimum = minimum;
    }
    const double maximum = QLocale().toDouble(axisMaximum_->text(), &ok);
    if (ok) {
        scale.maximum = maximum;
    }
    chart_->setAxisScale(currentAxis(), scale);
}

QWidget* TChartEditor::buildTitlesPage() {
    auto* page = named(new QWidget, "titlesPage");
    auto* layout = new QFormLayout(page);
    textChoice_ = comboBox({"Title", "Foot"}, "textChoice");
    textLines_ = named(new QPlainTextEdit, "textLines");
    textLines_->setAccessibleName(QStringLiteral("Text"));
    textFont_ = named(new QFontComboBox, "textFont");
    textSize_ = spinBox(4, 96, "textSize");
    textSize_->setSuffix(QStringLiteral(" px"));
    textBold_ = checkBox("Bold", "textBold");
    textItalic_ = checkBox("Italic", "textItalic");
    textColor_ = button("Color...", "textColor");
    textAlignment_ = comboBox({"Left", "Center", "Right"}, "textAlignment");
    textVisible_ = checkBox("Visible", "textVisible");
    layout->addRow(QStringLiteral("Text of:"), textChoice_);
    layout->addRow(QStringLiteral("Lines:"), textLines_);
    layout->addRow(QStringLiteral("Font:"), textFont_);
    layout->addRow(QStringLiteral("Size:"), textSize_);
    layout->addRow(textBold_);
    layout->addRow(textItalic_);
    layout->addRow(QStringLiteral("Color:"), textColor_);
    layout->addRow(QStringLiteral("Alignment:"), textAlignment_);
    layout->addRow(textVisible_);

    // Switches the page between the title and the foot; the controls are loaded from the chosen
    // text and nothing is written.
    connect(textChoice_, &QComboBox::currentIndexChanged, this, [this] { loadText(); });
    connect(textLines_, &QPlainTextEdit::textChanged, this, [this] {
        if (loading_) {
            return;
        }
        const QString text = textLines_->toPlainText();
        // Splitting an empty string would give a list of one empty line, so no text is turned into
        // no lines. Empty lines inside a text are kept: "a", a blank line and "b" give three
        // entries.
        currentText().setLines(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
    });
    // The chart takes a font as a whole, so these four controls share one handler that puts it
    // together.
    connect(textFont_, &QFontComboBox::currentFontChanged, this, [this] { applyTextFont(); });
    connect(textSize_, &QSpinBox::valueChanged, this, [this] { applyTextFont(); });
    connect(textBold_, &QCheckBox::toggled, this, [this] { applyTextFont(); });
    connect(textItalic_, &QCheckBox::toggled, this, [this] { applyTextFont(); });
    connect(textColor_, &QPushButton::clicked, this, [this] {
        QColor color;
        if (pickColor(currentText().color(), color)) {
            currentText().setColor(color);
            showColor(textColor_, color);
        }
    });
    connect(textAlignment_, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (!loading_) {
            // In the order of the combo rows Left, Center, Right; loadText maps the alignment back
            // to the same numbers.
            const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
            currentText().setAlignment(alignments[row]);
        }
    });
    connect(textVisible_, &QCheckBox::toggled, this, [this](bool on) {
        if (!loading_) {
            currentText().setVisible(on);
        }
    });
    return page;
}

// Returns a reference to the chart's own text object, so a setter called on the result changes the
// chart directly. Row 1 is the foot; any other row is the title.
TChartText& TChartEditor::currentText() const {
    return textChoice_->currentIndex() == 1 ? chart_->Foot() : chart_->Title();
}

// Fills the Titles page from the chosen text. The flag is needed because each control reports its
// change separately: setCurrentFont alone would run applyTextFont and combine the new family with
// the size still shown for the previous text.
void TChartEditor::loadText() {
    const TChartText& text = currentText();
    loading_ = true;
    textLines_->setPlainText(text.lines().join(QLatin1Char('\n')));
    const QFont font = text.font();
    textFont_->setCurrentFont(font);
    // pixelSize() is -1 for a font given in points, so the size is then taken from the resolved
    // font: 10 points at 96 dots per inch are 10 * 96 / 72, about 13 pixels.
    textSize_->setValue(font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize());
    textBold_->setChecked(font.bold());
    textItalic_->setChecked(font.italic());
    showColor(textColor_, text.color());
    const Qt::Alignment align = text.alignment();
    // Left gives row 0 and right gives row 2; everything else, centred included, gives row 1.
    textAlignment_->setCurrentIndex(align & Qt::AlignLeft ? 0 : align & Qt::AlignRight ? 2 : 1);
    textVisible_->setChecked(text.isVisible());
    loading_ = false;
}

// Starts from the text's present font and replaces only family, size, bold and italic, so that
// other properties such as underlining stay. Setting a pixel size also replaces a size given in
// points, so after the first change the font is measured in pixels.
void TChartEditor::applyTextFont() {
    if (loading_) {
        return;
    }
    QFont font = currentText().font();
    font.setFamily(textFont_->currentFont().family());
    font.setPixelSize(textSize_->value());
    font.setBold(textBold_->isChecked());
    font.setItalic(textItalic_->isChecked());
    currentText().setFont(font);
}

// ---- Legend, panel, paging, walls, 3D -------------------------------------------------------

QWidget* TChartEditor::buildLegendPage() {
    auto* page = named(new QWidget, "legendPage");
    auto* layout = new QFormLayout(page);
    legendVisible_ = checkBox("Visible", "legendVisible");
    legendPosition_ = comboBox({"Top", "Bottom", "Left", "Right"}, "legendPosition");
    legendStyle_ = comboBox({"Automatic", "Series", "Last values"}, "legendStyle");
    layout->addRow(legendVisible_);
    layout->addRow(QStringLiteral("Position:"), legendPosition_);
    layout->addRow(QStringLiteral("Style:"), legendStyle_);
    connect(legendVisible_, &QCheckBox::toggled, this, [this](bool on) {
        if (!loading_) {
            chart_->setLegendVisible(on);
        }
    });
    connect(legendPosition_, &QComboBox::currentIndexChanged, this, [this](int row) {
        // Must list the positions in the order of the combo's texts: row 2 reads "Left" and gives
        // LegendPosition::Left. Loading takes another way, the enum's number in reload, so a
        // change of order has to be made in both places.
        const LegendPosition positions[] = {LegendPosition::Top, LegendPosition::Bottom,
                                            LegendPosition::Left, LegendPosition::Right};
        if (!loading_) {
            chart_->setLegendPosition(positions[row]);
        }
    });
    connect(legendStyle_, &QComboBox::currentIndexChanged, this, [this](int row) {
        const LegendStyle styles[] = {LegendStyle::Automatic, LegendStyle::Series,
                                      LegendStyle::LastValues};
        if (!loading_) {
            chart_->setLegendStyle(styles[row]);
        }
    });
    return page;
}

QWidget* TChartEditor::buildPanelPage() {
    auto* page = named(new QWidget, "panelPage");
    auto* layout = new QFormLayout(page);
    panelColor_ = button("Color...", "panelColor");
    panelBorder_ = comboBox({"None", "Raised", "Lowered"}, "panelBorder");
    panelBorderWidth_ = spinBox(1, 20, "panelBorderWidth");
    layout->addRow(QStringLiteral("Color:"), panelColor_);
    layout->addRow(QStringLiteral("Border:"), panelBorder_);
    layout->addRow(QStringLiteral("Border width:"), panelBorderWidth_);
    connect(panelColor_, &QPushButton::clicked, this, [this] {
        QColor color;
        if (pickColor(chart_->panelColor(), color)) {
            chart_->setPanelColor(color);
            showColor(panelColor_, color);
        }
    });
    // Shared by the style combo and the width box, because the chart takes both in one call. With
    // no row chosen, max turns -1 into 0, which is no border.
    const auto applyBorder = [this] {
        const PanelBorder borders[] = {PanelBorder::None, PanelBorder::Raised,
                                       PanelBorder::Lowered};
        if (!loading_) {
            chart_->setPanelBorder(borders[std::max(0, panelBorder_->currentIndex())],
                                   panelBorderWidth_->value());
        }
    };
    connect(panelBorder_, &QComboBox::currentIndexChanged, this, applyBorder);
    connect(panelBorderWidth_, &QSpinBox::valueChanged, this, applyBorder);
    return page;
}

QWidget* TChartEditor::buildPagingPage() {
    auto* page = named(new QWidget, "pagingPage");
    auto* layout = new QFormLayout(page);
    // The special text replaces the number when the box is at its minimum, so the minimum must
    // stay 0 for "All points" to stand for 0.
    pointsPerPage_ = spinBox(0, 1000000, "pointsPerPage");
    pointsPerPage_->setSpecialValueText(QStringLiteral("All points"));
    pageLabel_ = named(new QLabel, "pageLabel");
    auto* buttons = new QHBoxLayout;
    QPushButton* first = button("First", "firstPage");
    QPushButton* previous = button("Previous", "previousPage");
    QPushButton* next = button("Next", "nextPage");
    QPushButton* last = button("Last", "lastPage");
    for (QPushButton* b : {first, previous, next, last}) {
        buttons->addWidget(b);
    }
    layout->addRow(QStringLiteral("Points per page:"), pointsPerPage_);
    layout->addRow(buttons);
    layout->addRow(pageLabel_);
    connect(pointsPerPage_, &QSpinBox::valueChanged, this, [this](int points) {
        if (!loading_) {
            // The number of pages depends on this setting, so the page label is read again from
            // the chart.
            chart_->setPointsPerPage(points);
            loadPaging();
        }
    });
    // Makes a click handler from a function that gets the current page and the page count and
    // returns the page to go to. Pages count from 1: on page 3 of 5, Previous asks for 2, Next for
    // 4 and Last for 5. Both numbers are read at the click, and the label then shows the page the
    // chart reports, not the one asked for.
    const auto go = [this](auto target) {
        return [this, target] {
            chart_->setPage(target(chart_->page(), chart_->pageCount()));
            loadPaging();
        };
    };
    connect(first, &QPushButton::clicked, this, go([](int, int) { return 1; }));
    connect(previous, &QPushButton::clicked, this, go([](int p, int) { return p - 1; }));
    connect(next, &QPushButton::clicked, this, go([](int p, int) { return p + 1; }));
    connect(last, &QPushButton::clicked, this, go([](int, int n) { return n; }));
    return page;
}

// Shows what the chart reports after a page change or a new page size. The flag keeps setValue
// from coming back through the handler of the box, which calls this function.
void TChartEditor::loadPaging() {
    loading_ = true;
    pointsPerPage_->setValue(chart_->pointsPerPage());
    pageLabel_->setText(
        QStringLiteral("Page %1 of %2").arg(chart_->page()).arg(chart_->pageCount()));
    loading_ = false;
}

QWidget* TChartEditor::buildWallsPage() {
    auto* page = named(new QWidget, "wallsPage");
    auto* layout = new QFormLayout(page);
    backWallVisible_ = checkBox("Back wall visible", "backWallVisible");
    backWallColor_ = button("Color...", "backWallColor");
    backWallFilled_ = checkBox("Filled", "backWallFilled");
    layout->addRow(backWallVisible_);
    layout->addRow(QStringLiteral("Color:"), backWallColor_);
    layout->addRow(backWallFilled_);
    connect(backWallVisible_, &QCheckBox::toggled, this, [this](bool on) {
        if (!loading_) {
            chart_->setBackWallVisible(on);
        }
    });
    // Only the fill switch is sent; the wall's colour has its own setter, so the two can be
    // changed independently.
    connect(backWallFilled_, &QCheckBox::toggled, this, [this](bool on) {
        if (!loading_) {
            chart_->setBackWallFilled(on);
        }
    });
    connect(backWallColor_, &QPushButton::clicked, this, [this] {
        QColor color;
        if (pickColor(chart_->backWallColor(), color)) {
            chart_->setBackWallColor(color);
            showColor(backWallColor_, color);
        }
    });
    return page;
}

QWidget* TChartEditor::build3DPage() {
    auto* page = named(new QWidget, "view3DPage");
    auto* layout = new QFormLayout(page);
    view3D_ = checkBox("3D", "view3D");
    // The depth is a percentage, passed to the chart as a whole number from 0 to 100.
    depth_ = spinBox(0, 100, "depth");
    depth_->setSuffix(QStringLiteral(" %"));
    layout->addRow(view3D_);
    layout->addRow(QStringLiteral("Depth:"), depth_);
    connect(view3D_, &QCheckBox::toggled, this, [this](bool on) {
        if (!loading_) {
            chart_->setView3D(on);
        }
    });
    connect(depth_, &QSpinBox::valueChanged, this, [this](int percent) {
        if (!loading_) {
            chart_->setDepthPercent(percent);
        }
    });
    return page;
}

// ---- Export -----------------------------------------------------------------------------------

QWidget* TChartEditor::buildExportPage() {
    // This page holds actions rather than settings. Apart from the picture format, which only
    // savePicture reads, its controls keep no value, so reload has nothing to fill here.
    auto* page = named(new QWidget, "exportPage");
    auto* layout = new QVBoxLayout(page);
    QPushButton* preview = button("Print Preview...", "printPreview");
    QPushButton* clipboard = button("Copy to Clipboard", "copyToClipboard");
    pictureFormat_ = comboBox({"PNG", "JPEG", "PDF", "SVG"}, "pictureFormat");
    pictureFormat_->setAccessibleName(QStringLiteral("Picture format"));
    QPushButton* picture = button("Save Picture...", "savePicture");
    QPushButton* csv = button("Save Data (CSV)...", "saveData");
    auto* pictureRow = new QHBoxLayout;
    pictureRow->addWidget(pictureFormat_);
    pictureRow->addWidget(picture);
    layout->addWidget(preview);
    layout->addWidget(clipboard);
    layout->addLayout(pictureRow);
    layout->addWidget(csv);
    layout->addStretch();
    // The dialog passes itself as the parent of the preview. With no runner set, the button does
    // nothing.
    connect(preview, &QPushButton::clicked, this, [this] {
        if (previewRunner_) {
            previewRunner_(*chart_, this);
        }
    });
    connect(clipboard, &QPushButton::clicked, this,
            [this] { chart_export::copyToClipboard(*chart_); });
    connect(picture, &QPushButton::clicked, this, &TChartEditor::savePicture);
    connect(csv, &QPushButton::clicked, this, &TChartEditor::saveData);
    return page;
}

// Asks for a path and writes the chart in the format chosen in the combo. The format passed on
// comes from that combo and not from the ending of the file name: with PNG chosen, a path ending
// in .jpg is still written as Png.
void TChartEditor::savePicture() {
    using chart_export::PictureFormat;
    const struct {
        PictureFormat format;
        const char* filter;
    } formats[] = {
        {PictureFormat::Png, "PNG image (*.png)"},
        {PictureFormat::Jpeg, "JPEG image (*.jpg *.jpeg)"},
        {PictureFormat::Pdf, "PDF document (*.pdf)"},
        {PictureFormat::Svg, "SVG drawing (*.svg)"},
    };
    // The table follows the combo's order PNG, JPEG, PDF, SVG. The clamp turns -1, no row chosen,
    // into PNG; its upper bound 3 is the last index and has to grow with the table.
    const auto& chosen = formats[std::clamp(pictureFormat_->currentIndex(), 0, 3)];
    const QString path = fileChooser_ ? fileChooser_(this, QStringLiteral("Save Picture"),
                                                     QString::fromLatin1(chosen.filter))
                                      : QString();
    // An empty path means that the user cancelled or that no file chooser is set; neither is an
    // error.
    if (path.isEmpty()) {
        return;
    }
    const QString error = chart_export::writePicture(*chart_, path, chosen.format);
    // The writer returns the text of its error, and an empty one means success.
    if (!error.isEmpty()) {
        reportError(error);
    }
}

// Works as savePicture does, with a single file type: an empty path ends it quietly, and a text
// returned by the writer is reported.
void TChartEditor::saveData() {
    const QString path = fileChooser_ ? fileChooser_(this, QStringLiteral("Save Data"),
                                                     QStringLiteral("CSV file (*.csv)"))
                                      : QString();
    if (path.isEmpty()) {
        return;
    }
    const QString error = chart_export::writeSeriesCsv(*chart_, path);
    if (!error.isEmpty()) {
        reportError(error);
    }
}

// ---- Reading the chart ------------------------------------------------------------------------

void TChartEditor::reload() {
    if (chart_ == nullptr) {
        return;
    }
    // These load functions set and clear loading_ themselves, so they run before the guarded part
    // below and not inside it.
    reloadSeriesList();
    if (seriesList_->currentRow() < 0 && seriesList_->count() > 0) {
        selectSeries(0);
    }
    loadAxis();
    loadText();
    loadPaging();
    // loading_ is a plain flag and not a counter: a load function called between here and the end
    // would clear it on return, and the remaining controls would write their values back into the
    // chart.
    loading_ = true;
    const QMargins m = chart_->chartMargins();
    const int values[] = {m.left(), m.top(), m.right(), m.bottom()};
    for (std::size_t i = 0; i < 4; ++i) {
        margins_[i]->setValue(values[i]);
    }
    panelGradient_->setChecked(chart_->panelGradient());
    showColor(gradientColor_, chart_->panelGradientColor());
    legendVisible_->setChecked(chart_->legendVisible());
    // For the legend's position and style and for the panel border, the enum's number is used
    // directly as the row. Those enums must therefore count from 0 in the order of the combo
    // texts; seriesKinds and markerStyles avoid that need by a search in a table.
    legendPosition_->setCurrentIndex(static_cast<int>(chart_->legendPosition()));
    legendStyle_->setCurrentIndex(static_cast<int>(chart_->legendStyle()));
    showColor(panelColor_, chart_->panelColor());
    panelBorder_->setCurrentIndex(static_cast<int>(chart_->panelBorder()));
    panelBorderWidth_->setValue(chart_->panelBorderWidth());
    backWallVisible_->setChecked(chart_->backWallVisible());
    showColor(backWallColor_, chart_->backWallColor());
    backWallFilled_->setChecked(chart_->backWallFilled());
    view3D_->setChecked(chart_->view3D());
    depth_->setValue(chart_->depthPercent());
    loading_ = false;
}
