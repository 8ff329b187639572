#pragma once

#include "chart/editor/editor_page.h"

class ColorButton;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;

// The series of the chart: the list (with a check box per series for its visibility), adding,
// deleting (after a question), cloning and reordering, and the selected series' format, marker,
// marks and data source.
class SeriesPage : public EditorPage {
    Q_OBJECT
public:
    SeriesPage(TChart& chart, const EditorContext& context);

    void load() override;
    // The series selected in the list, or null.
    TChartSeries* currentSeries() const;
    void selectSeries(int row);

private:
    QWidget* buildFormat();
    QWidget* buildMarker();
    QWidget* buildMarks();
    QWidget* buildSource();
    void connectControls();
    void loadSeries();
    void addSeries();
    void deleteSeries();
    void cloneSeries();
    void moveSeries(int by);
    void chooseDataSource(int index);
    // Applies a change to the selected series unless the controls are being loaded.
    template <typename Apply> auto onSeries(Apply apply);
    // Writes a control's new value into one member of the selected series' look.
    template <typename Value> auto toLook(Value SeriesLook::*member);

    QListWidget* list_ = nullptr;
    QComboBox* newKind_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* cloneButton_ = nullptr;
    QPushButton* upButton_ = nullptr;
    QPushButton* downButton_ = nullptr;
    QTabWidget* details_ = nullptr;

    QLineEdit* title_ = nullptr;
    QComboBox* kind_ = nullptr;
    QCheckBox* visible_ = nullptr;
    QCheckBox* inLegend_ = nullptr;
    ColorButton* color_ = nullptr;
    QCheckBox* barOutline_ = nullptr;

    QCheckBox* markersVisible_ = nullptr;
    QComboBox* markerStyle_ = nullptr;
    QSpinBox* markerSize_ = nullptr;
    QCheckBox* ownMarkerColors_ = nullptr;
    ColorButton* markerPen_ = nullptr;
    ColorButton* markerFill_ = nullptr;

    QCheckBox* marksVisible_ = nullptr;
    QSpinBox* marksArrowLength_ = nullptr;
    QLabel* marksNote_ = nullptr;

    QComboBox* dataSource_ = nullptr;
};
