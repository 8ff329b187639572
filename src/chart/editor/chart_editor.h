#pragma once

#include "chart/chart_state.h"
#include "chart/editor/editor_context.h"
#include "chart/tchart.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class EditorPage;
class QTabWidget;
class SeriesPage;

// The chart editor: a dialog bound to one chart, in which every setting of the chart and its
// series can be changed, each change shown in the chart at once. Its pages are Series, General,
// Axis, Titles, Legend, Panel, Paging, Walls, 3D and Export, the Series page first. It opens
// beside the main window when the screen has room, so that the chart stays in sight.
//
// An editing session runs from opening to closing. Revert returns the chart to the state it was
// in when the session began, deleted series included: a deleted series is only taken out of the
// chart while the session lasts, and deleted for good when it ends.
class TChartEditor : public QDialog {
    Q_OBJECT
public:
    explicit TChartEditor(TChart* chart, QWidget* parent = nullptr);
    ~TChartEditor() override;

    TChart* chart() const { return chart_; }

    // Shows the editor modally on its first page, with its controls read afresh from the
    // chart, in a new session.
    int Execute();
    // Reads every control afresh from the chart.
    void reload();
    // Starts a session now (ending the one before); Execute does this itself.
    void beginSession();
    // Ends the session: series deleted in it are deleted for good.
    void endSession();
    // Returns the chart to the state the session began with.
    void revert();

    // The dialogs the editor opens; tests replace them.
    EditorContext& context() { return context_; }

    QTabWidget* pages() const { return pages_; }
    SeriesPage& seriesPage() const { return *seriesPage_; }
    // The series selected in the list, or null.
    TChartSeries* currentSeries() const;
    void selectSeries(int row);

    // Where the editor goes for a main window frame on a screen's available area: to its
    // right, else to its left, else over its left part.
    static QPoint placement(const QRect& mainFrame, const QRect& available, const QSize& editor);

private:
    void placeBesideMainWindow();

    QPointer<TChart> chart_;
    EditorContext context_;
    QTabWidget* pages_ = nullptr;
    SeriesPage* seriesPage_ = nullptr;
    QList<EditorPage*> pageList_;
    chart_state::State session_;
};
