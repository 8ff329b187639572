/*
 * Edits the list of series and the look, kind and data source of the selected one. Row n of the
 * list stands for series n of the chart, and currentSeries turns the selection into a series
 * whenever a handler runs. load rebuilds the list and then calls loadSeries, which fills the
 * detail tabs; handlers write into the series and reload when a change shows in more than one
 * control. Both loaders hold the loading flag while they fill controls, so that the edit handlers
 * stay quiet.
 */
#include "chart/editor/series_page.h"

#include "chart/editor/color_button.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace editor_widgets;

namespace {

QComboBox* kindCombo(const char* name) {
    return enumCombo<SeriesKind>({{"Line", SeriesKind::Line},
                                  {"Bar", SeriesKind::Bar},
                                  {"Point", SeriesKind::Point},
                                  {"Curve (points in the order added)", SeriesKind::Curve}},
                                 name);
}

// New series take these colours in turn.
const QColor newSeriesColors[] = {QColor(255, 0, 0),   QColor(0, 128, 0),     QColor(255, 255, 0),
                                  QColor(0, 0, 255),   QColor(255, 255, 255), QColor(128, 128, 128),
                                  QColor(255, 0, 255), QColor(0, 128, 128),   QColor(0, 0, 128)};

} // namespace

// Adds a second condition to whenEdited: a series must be selected. The series is looked up when
// the signal arrives, not when the handler is made, so one connection serves whichever series is
// selected then. The definition must stay above its uses, because its auto return type is deduced
// from the body.
template <typename Apply> auto SeriesPage::onSeries(Apply apply) {
    return whenEdited([this, apply](auto&&... args) {
        if (TChartSeries* series = currentSeries()) {
            apply(series, std::forward<decltype(args)>(args)...);
        }
    });
}

// Makes a handler that copies the signal's argument into one member of the look: a new size of 8
// in the marker box sets look.markerSize to 8. It reloads nothing, so it suits settings that no
// other control on the page reflects.
template <typename Value> auto SeriesPage::toLook(Value SeriesLook::*member) {
    return onSeries([member](TChartSeries* s, Value value) {
        s->updateLook([member, &value](SeriesLook& look) { look.*member = value; });
    });
}

SeriesPage::SeriesPage(TChart& chart, const EditorContext& context)
    : EditorPage(chart, context, "seriesPage") {
    list_ = named(new QListWidget, "seriesList");
    list_->setAccessibleName(QStringLiteral("Series"));
    newKind_ = kindCombo("newSeriesKind");
    addButton_ = button("Add", "addSeries");
    deleteButton_ = button("Delete...", "deleteSeries");
    cloneButton_ = button("Clone", "cloneSeries");
    upButton_ = button("Move Up", "moveSeriesUp");
    downButton_ = button("Move Down", "moveSeriesDown");
    auto* newKindLabel = new QLabel(QStringLiteral("New series &type:"));
    newKindLabel->setBuddy(newKind_);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(newKindLabel);
    buttons->addWidget(newKind_);
    for (QPushButton* b : {addButton_, deleteButton_, cloneButton_, upButton_, downButton_}) {
        buttons->addWidget(b);
    }
    buttons->addStretch();

    details_ = named(new QTabWidget, "seriesPages");
    details_->addTab(buildFormat(), QStringLiteral("Format"));
    details_->addTab(buildMarker(), QStringLiteral("Marker"));
    details_->addTab(buildMarks(), QStringLiteral("Marks"));
    details_->addTab(buildSource(), QStringLiteral("Data Source"));

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 2);
    layout->addLayout(buttons);
    layout->addWidget(details_, 3);
    // Comes last because it connects controls that the build methods create; values set while
    // building reach no handler.
    connectControls();
}

QWidget* SeriesPage::buildFormat() {
    title_ = named(new QLineEdit, "seriesTitle");
    kind_ = kindCombo("seriesKind");
    visible_ = checkBox("Visible", "seriesVisible");
    inLegend_ = checkBox("Show in legend", "seriesInLegend");
    color_ = new ColorButton(QStringLiteral("Color..."), QStringLiteral("seriesColor"), context_);
    barOutline_ = checkBox("Bar outline", "barOutline");
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("Title:"), title_);
    form->addRow(QStringLiteral("Type:"), kind_);
    form->addRow(visible_);
    form->addRow(inLegend_);
    form->addRow(QStringLiteral("Color:"), color_);
    form->addRow(barOutline_);
    return page;
}

QWidget* SeriesPage::buildMarker() {
    markersVisible_ = checkBox("Markers visible", "markersVisible");
    markerStyle_ = enumCombo<MarkerStyle>({{"Rectangle", MarkerStyle::Rectangle},
                                           {"Circle", MarkerStyle::Circle},
                                           {"Diamond", MarkerStyle::Diamond},
                                           {"Cross", MarkerStyle::Cross},
                                           {"Diagonal cross", MarkerStyle::DiagCross},
                                           {"Triangle", MarkerStyle::Triangle},
                                           {"Star", MarkerStyle::Star},
                                           {"None", MarkerStyle::None}},
                                          "markerStyle");
    markerSize_ = spinBox(0, 50, "markerSize");
    ownMarkerColors_ = checkBox("Own pen and fill", "ownMarkerColors");
    markerPen_ =
        new ColorButton(QStringLiteral("Pen..."), QStringLiteral("markerPenColor"), context_);
    markerFill_ =
        new ColorButton(QStringLiteral("Fill..."), QStringLiteral("markerFillColor"), context_);
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(markersVisible_);
    form->addRow(QStringLiteral("Style:"), markerStyle_);
    form->addRow(QStringLiteral("Size:"), markerSize_);
    form->addRow(ownMarkerColors_);
    form->addRow(QStringLiteral("Pen:"), markerPen_);
    form->addRow(QStringLiteral("Fill:"), markerFill_);
    return page;
}

QWidget* SeriesPage::buildMarks() {
    marksVisible_ = checkBox("Marks visible", "marksVisible");
    marksArrowLength_ = spinBox(0, 100, "marksArrowLength");
    marksNote_ = named(new QLabel(QStringLiteral("Only the first %1 marks in view of this series "
                                                 "are labelled.")
                                      .arg(TChart::MaxMarksDrawn)),
                       "marksNote");
    marksNote_->setWordWrap(true);
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(marksVisible_);
    form->addRow(QStringLiteral("Arrow length:"), marksArrowLength_);
    form->addRow(marksNote_);
    return page;
}

QWidget* SeriesPage::buildSource() {
    dataSource_ = named(new QComboBox, "dataSource");
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("Points from:"), dataSource_);
    return page;
}

void SeriesPage::connectControls() {
    // Not wrapped in whenEdited, so it also runs while load rebuilds the list; that works because
    // loadSeries reads from the series and takes its own guard before filling the fields.
    connect(list_, &QListWidget::currentRowChanged, this, [this] { loadSeries(); });
    // itemChanged reports a new text as well as a new check mark, so code that sets an item's text
    // or check state must hold the guard. The ticked row need not be the selected one, hence the
    // lookup by item.
    connect(list_, &QListWidget::itemChanged, this, whenEdited([this](QListWidgetItem* item) {
                const int row = list_->row(item);
                if (row >= 0 && row < chart_.seriesList().size()) {
                    const bool visible = item->checkState() == Qt::Checked;
                    chart_.seriesList()[row]->updateLook(
                        [visible](SeriesLook& look) { look.visible = visible; });
                    loadSeries();
                }
            }));
    // deleteSeries does not touch the list itself; it relies on this signal to have it rebuilt.
    connect(&chart_, &TChart::seriesListChanged, this, &SeriesPage::load);
    connect(addButton_, &QPushButton::clicked, this, &SeriesPage::addSeries);
    connect(deleteButton_, &QPushButton::clicked, this, &SeriesPage::deleteSeries);
    connect(cloneButton_, &QPushButton::clicked, this, &SeriesPage::cloneSeries);
    connect(upButton_, &QPushButton::clicked, this, [this] { moveSeries(-1); });
    connect(downButton_, &QPushButton::clicked, this, [this] { moveSeries(1); });

    // textEdited reports typing but not setText, so filling the field does not come back here.
    connect(title_, &QLineEdit::textEdited, this,
            onSeries([this](TChartSeries* s, const QString& text) {
                s->updateLook([&text](SeriesLook& look) { look.title = text; });
                // Just the item's text is replaced. A full load would call setText on the line
                // edit, which moves the cursor to the end while the user is typing.
                if (QListWidgetItem* item = list_->currentItem()) {
                    // Keeps setText from running the itemChanged handler, which would write
                    // visibility and reload the fields.
                    const LoadingFlag::Guard guard(loading_);
                    item->setText(text);
                }
            }));
    connect(kind_, &QComboBox::currentIndexChanged, this, onSeries([this](TChartSeries* s, int) {
                s->setKind(currentEnum<SeriesKind>(kind_));
                // The kind decides whether the bar outline and the data source can be edited.
                loadSeries();
            }));
    connect(visible_, &QCheckBox::toggled, this, onSeries([this](TChartSeries* s, bool on) {
                s->updateLook([on](SeriesLook& look) { look.visible = on; });
                // The list's check mark shows the visibility too, so the list is reloaded along
                // with the fields.
                load();
            }));
    connect(inLegend_, &QCheckBox::toggled, this, toLook(&SeriesLook::showInLegend));
    connect(color_, &ColorButton::picked, this, onSeries([this](TChartSeries* s, const QColor& c) {
                s->updateLook([&c](SeriesLook& look) { look.color = c; });
                // The marker fill button shows the series colour while the markers have no colours
                // of their own, so it must follow the change.
                loadSeries();
            }));
    connect(barOutline_, &QCheckBox::toggled, this, toLook(&SeriesLook::barOutline));
    connect(markersVisible_, &QCheckBox::toggled, this, toLook(&SeriesLook::markersVisible));
    connect(markerStyle_, &QComboBox::currentIndexChanged, this,
            onSeries([this](TChartSeries* s, int) {
                const MarkerStyle style = currentEnum<MarkerStyle>(markerStyle_);
                s->updateLook([style](SeriesLook& look) { look.markerStyle = style; });
            }));
    connect(markerSize_, &QSpinBox::valueChanged, this, toLook(&SeriesLook::markerSize));
    connect(ownMarkerColors_, &QCheckBox::toggled, this, onSeries([this](TChartSeries* s, bool on) {
                s->updateLook([on](SeriesLook& look) {
                    // Turning the own colours on starts from the colours the markers have now.
                    if (!look.ownMarkerColors) {
                        // Switching off keeps the stored colours, but switching on again
                        // overwrites them here: a red series whose markers had a blue fill comes
                        // back with a black pen and a red fill.
                        look.markerPenColor = Qt::black;
                        look.markerFillColor = look.color;
                    }
                    look.ownMarkerColors = on;
                });
                loadSeries();
            }));
    connect(markerPen_, &ColorButton::picked, this, onSeries([](TChartSeries* s, const QColor& c) {
                s->updateLook([&c](SeriesLook& look) {
                    look.ownMarkerColors = true;
                    look.markerPenColor = c;
                });
            }));
    connect(markerFill_, &ColorButton::picked, this, onSeries([](TChartSeries* s, const QColor& c) {
                s->updateLook([&c](SeriesLook& look) {
                    look.ownMarkerColors = true;
                    look.markerFillColor = c;
                });
            }));
    connect(marksVisible_, &QCheckBox::toggled, this, toLook(&SeriesLook::marksVisible));
    connect(marksArrowLength_, &QSpinBox::valueChanged, this,
            toLook(&SeriesLook::marksArrowLength));
    // activated reports a choice by the user and not a change made by code, so refilling the box
    // in loadSeries does not set a source.
    connect(dataSource_, &QComboBox::activated, this, &SeriesPage::chooseDataSource);
}

TChartSeries* SeriesPage::currentSeries() const {
    const int row = list_->currentRow();
    // Covers no selection (row -1) and a list that is out of step with the chart: with row 2
    // selected and two series left, the result is null rather than a read past the end.
    if (row < 0 || row >= chart_.seriesList().size()) {
        return nullptr;
    }
    return chart_.seriesList()[row];
}

void SeriesPage::selectSeries(int row) {
    list_->setCurrentRow(row);
    // setCurrentRow emits nothing when the row is already current, so the fields are loaded
    // explicitly; otherwise they are loaded twice, with the same result.
    loadSeries();
}

void SeriesPage::load() {
    {
        const LoadingFlag::Guard guard(loading_);
        // Read before clear, which drops the selection.
        const int row = list_->currentRow();
        list_->clear();
        for (const TChartSeries* series : chart_.seriesList()) {
            auto* item = new QListWidgetItem(series->title(), list_);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(series->isVisible() ? Qt::Checked : Qt::Unchecked);
        }
        const int count = static_cast<int>(chart_.seriesList().size());
        // Keeps the selection at the same row where it can: with the last of three series gone,
        // row 2 becomes 1, and no selection (-1) becomes row 0. The empty list is handled apart
        // because std::clamp needs its upper bound to be no lower than its lower one.
        list_->setCurrentRow(count == 0 ? -1 : std::clamp(row, 0, count - 1));
    }
    // Outside the block above, since loadSeries takes its own guard; the explicit call also covers
    // an empty list, whose selection stays at -1 and may signal nothing.
    loadSeries();
}

void SeriesPage::loadSeries() {
    TChartSeries* series = currentSeries();
    details_->setEnabled(series != nullptr);
    deleteButton_->setEnabled(series != nullptr);
    cloneButton_->setEnabled(series != nullptr);
    const int row = list_->currentRow();
    upButton_->setEnabled(series != nullptr && row > 0);
    downButton_->setEnabled(series != nullptr && row + 1 < chart_.seriesList().size());
    // Without a series the fields keep their last contents, but the tabs holding them are disabled
    // by now.
    if (series == nullptr) {
        return;
    }
    const LoadingFlag::Guard guard(loading_);
    title_->setText(series->title());
    selectEnum(kind_, series->kind());
    visible_->setChecked(series->isVisible());
    inLegend_->setChecked(series->showInLegend());
    color_->setColor(series->color());
    barOutline_->setChecked(series->barOutline());
    barOutline_->setEnabled(series->kind() == SeriesKind::Bar);
    markersVisible_->setChecked(series->markersVisible());
    selectEnum(markerStyle_, series->markerStyle());
    markerSize_->setValue(series->markerSize());
    const bool own = series->hasOwnMarkerColors();
    ownMarkerColors_->setChecked(own);
    markerPen_->setEnabled(own);
    markerFill_->setEnabled(own);
    // With own colours off, the disabled buttons show the colours that switching them on would
    // start from, so these fallbacks must match those in the ownMarkerColors_ handler.
    markerPen_->setColor(own ? series->markerPenColor() : QColor(Qt::black));
    markerFill_->setColor(own ? series->markerFillColor() : series->color());
    marksVisible_->setChecked(series->marksVisible());
    marksArrowLength_->setValue(series->marksArrowLength());
    // Shown when the series has more points than can be labelled; a count equal to the limit keeps
    // the note hidden.
    marksNote_->setVisible(series->count() > TChart::MaxMarksDrawn);

    dataSource_->setEnabled(series->kind() != SeriesKind::Curve);
    // Rebuilt on each load, because the selected series is left out and titles may have changed.
    // The first item carries no data, which chooseDataSource reads as a null source.
    dataSource_->clear();
    dataSource_->addItem(QStringLiteral("(own points)"));
    for (TChartSeries* other : chart_.seriesList()) {
        if (other != series) {
            // Stored as QObject*, the type chooseDataSource reads back and findData compares
            // below; two series with the same title stay distinct.
            dataSource_->addItem(other->title(), QVariant::fromValue(static_cast<QObject*>(other)));
        }
    }
    const int sourceRow = series->dataSource() == nullptr
                              ? 0
                              : dataSource_->findData(QVariant::fromValue(
                                    static_cast<QObject*>(series->dataSource())));
    // A source that is not in the list gives -1 and falls back to row 0, "(own points)".
    dataSource_->setCurrentIndex(std::max(0, sourceRow));
}

void SeriesPage::addSeries() {
    // "Series1", "Series2", ...: the first number no series title uses yet.
    const auto& all = chart_.seriesList();
    QString title;
    // Numbers left free are used again: with Series1 and Series3 present the new title is Series2.
    // The loop ends because a finite list cannot use every number.
    for (int n = 1;; ++n) {
        title = QStringLiteral("Series%1").arg(n);
        if (std::none_of(all.begin(), all.end(),
                         [&title](const TChartSeries* s) { return s->title() == title; })) {
            break;
        }
    }
    // Chosen from the number of series before the new one is added: the first takes index 0, red,
    // and the tenth takes 9 % 9 = 0, red again.
    const QColor color =
        newSeriesColors[static_cast<std::size_t>(all.size()) % std::size(newSeriesColors)];
    chart_.addSeries(currentEnum<SeriesKind>(newKind_), title, color);
    // Counts on the new series standing last: with three series now in the chart, row 2 is
    // selected.
    selectSeries(static_cast<int>(chart_.seriesList().size()) - 1);
}

void SeriesPage::deleteSeries() {
    TChartSeries* series = currentSeries();
    if (series == nullptr) {
        return;
    }
    const QString question =
        QStringLiteral("Delete the series \"%1\"? Revert brings it back until the editor is "
                       "closed.")
            .arg(series->title());
    // With no confirm dialog set, the series is taken out without a question.
    if (context_.confirm && !context_.confirm(this, question)) {
        return;
    }
    // Taken out, not deleted, so that Revert can put it back.
    chart_.detachSeries(series);
}

void SeriesPage::cloneSeries() {
    if (TChartSeries* series = currentSeries()) {
        chart_.cloneSeries(series);
        selectSeries(static_cast<int>(chart_.seriesList().size()) - 1);
    }
}

void SeriesPage::moveSeries(int by) {
    const int row = list_->currentRow();
    const int to = row + by;
    // The range test alone is not enough: with nothing selected, row is -1 and a move down gives
    // 0, which looks valid, so the selection is tested as well. Moving the first series up gives
    // -1 and does nothing.
    if (currentSeries() == nullptr || to < 0 || to >= chart_.seriesList().size()) {
        return;
    }
    chart_.moveSeries(row, to);
    // Selects the new place, so that repeated clicks keep moving the same series.
    selectSeries(to);
}

void SeriesPage::chooseDataSource(int index) {
    TChartSeries* series = currentSeries();
    if (series == nullptr || loading_.active()) {
        return;
    }
    // The cast gives null for "(own points)", whose item has no data, so the series is given no
    // source.
    auto* source = qobject_cast<TChartSeries*>(dataSource_->itemData(index).value<QObject*>());
    if (!series->setDataSource(source) && context_.reportError) {
        context_.reportError(
            QStringLiteral("\"%1\" cannot take its points from \"%2\", which follows it.")
                .arg(series->title(), source->title()));
    }
    // After a refusal the box still shows the rejected choice; loading again returns it to the
    // source the series really has.
    loadSeries();
}
