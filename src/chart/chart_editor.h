#pragma once

#include "chart/tchart.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

// The chart editor: a dialog bound to one chart, in which every setting of the chart and its
// series can be changed, each change shown in the chart at once. Its pages are Series, General,
// Axis, Titles, Legend, Panel, Paging, Walls, 3D and Export, the Series page first. The widgets
// carry object names (seriesList, seriesTitle, seriesColor, markerStyle, ...) so that tests and
// accessibility tools find them; the colour, file and error dialogs are replaceable so that
// tests never meet a modal dialog they did not ask for.
class TChartEditor : public QDialog {
    Q_OBJECT
public:
    using ColorPicker = std::function<QColor(const QColor& initial, QWidget* parent)>;
    using FileChooser =
        std::function<QString(QWidget* parent, const QString& caption, const QString& filter)>;
    using ErrorReporter = std::function<void(const QString& text)>;
    using PreviewRunner = std::function<void(TChart& chart, QWidget* parent)>;

    explicit TChartEditor(TChart* chart, QWidget* parent = nullptr);

    TChart* chart() const { return chart_; }

    // Shows the editor modally on its first page, with its controls read afresh from the chart.
    int Execute();
    // Reads every control afresh from the chart.
    void reload();

    void setColorPicker(ColorPicker picker) { colorPicker_ = std::move(picker); }
    void setFileChooser(FileChooser chooser) { fileChooser_ = std::move(chooser); }
    void setErrorReporter(ErrorReporter reporter) { errorReporter_ = std::move(reporter); }
    void setPreviewRunner(PreviewRunner runner) { previewRunner_ = std::move(runner); }

    QTabWidget* pages() const { return pages_; }
    // The series selected in the list, or null.
    TChartSeries* currentSeries() const;
    void selectSeries(int row);

private:
    QWidget* buildSeriesPage();
    QWidget* buildGeneralPage();
    QWidget* buildAxisPage();
    QWidget* buildTitlesPage();
    QWidget* buildLegendPage();
    QWidget* buildPanelPage();
    QWidget* buildPagingPage();
    QWidget* buildWallsPage();
    QWidget* build3DPage();
    QWidget* buildExportPage();

    void reloadSeriesList();
    void loadSeries();
    void loadAxis();
    void loadText();
    void loadPaging();

    void addSeries();
    void deleteSeries();
    void cloneSeries();
    void moveSeries(int by);
    void chooseSeriesColor();
    void chooseMarkerColors(bool pen);
    void chooseDataSource(int index);
    void applyAxisScale();
    void applyTextFont();
    void savePicture();
    void saveData();

    // Runs the picker; false when the user cancelled.
    bool pickColor(const QColor& initial, QColor& chosen);
    void reportError(const QString& text);
    ChartAxis currentAxis() const;
    TChartText& currentText() const;

    QPointer<TChart> chart_;
    bool loading_ = false;
    ColorPicker colorPicker_;
    FileChooser fileChooser_;
    ErrorReporter errorReporter_;
    PreviewRunner previewRunner_;

    QTabWidget* pages_ = nullptr;

    // Series page.
    QListWidget* seriesList_ = nullptr;
    QComboBox* newSeriesKind_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* cloneButton_ = nullptr;
    QPushButton* upButton_ = nullptr;
    QPushButton* downButton_ = nullptr;
    QWidget* seriesDetails_ = nullptr;
    QLineEdit* seriesTitle_ = nullptr;
    QComboBox* seriesKind_ = nullptr;
    QCheckBox* seriesVisible_ = nullptr;
    QCheckBox* seriesInLegend_ = nullptr;
    QPushButton* seriesColor_ = nullptr;
    QCheckBox* barOutline_ = nullptr;
    QCheckBox* markersVisible_ = nullptr;
    QComboBox* markerStyle_ = nullptr;
    QSpinBox* markerSize_ = nullptr;
    QCheckBox* ownMarkerColors_ = nullptr;
    QPushButton* markerPenColor_ = nullptr;
    QPushButton* markerFillColor_ = nullptr;
    QCheckBox* marksVisible_ = nullptr;
    QSpinBox* marksArrowLength_ = nullptr;
    QLabel* marksNote_ = nullptr;
    QComboBox* dataSource_ = nullptr;

    // General page.
    QSpinBox* margins_[4] = {};
    QCheckBox* panelGradient_ = nullptr;
    QPushButton* gradientColor_ = nullptr;

    // Axis page.
    QComboBox* axisChoice_ = nullptr;
    QCheckBox* axisVisible_ = nullptr;
    QLineEdit* axisTitle_ = nullptr;
    QCheckBox* axisAutoMinimum_ = nullptr;
    QLineEdit* axisMinimum_ = nullptr;
    QCheckBox* axisAutoMaximum_ = nullptr;
    QLineEdit* axisMaximum_ = nullptr;
    QCheckBox* axisGrid_ = nullptr;
    QCheckBox* axisLabels_ = nullptr;
    QCheckBox* axisLogarithmic_ = nullptr;

    // Titles page.
    QComboBox* textChoice_ = nullptr;
    QPlainTextEdit* textLines_ = nullptr;
    QFontComboBox* textFont_ = nullptr;
    QSpinBox* textSize_ = nullptr;
    QCheckBox* textBold_ = nullptr;
    QCheckBox* textItalic_ = nullptr;
    QPushButton* textColor_ = nullptr;
    QComboBox* textAlignment_ = nullptr;
    QCheckBox* textVisible_ = nullptr;

    // Legend page.
    QCheckBox* legendVisible_ = nullptr;
    QComboBox* legendPosition_ = nullptr;
    QComboBox* legendStyle_ = nullptr;

    // Panel page.
    QPushButton* panelColor_ = nullptr;
    QComboBox* panelBorder_ = nullptr;
    QSpinBox* panelBorderWidth_ = nullptr;

    // Paging page.
    QSpinBox* pointsPerPage_ = nullptr;
    QLabel* pageLabel_ = nullptr;

    // Walls page.
    QCheckBox* backWallVisible_ = nullptr;
    QPushButton* backWallColor_ = nullptr;
    QCheckBox* backWallFilled_ = nullptr;

    // 3D page.
    QCheckBox* view3D_ = nullptr;
    QSpinBox* depth_ = nullptr;

    // Export page.
    QComboBox* pictureFormat_ = nullptr;
};
