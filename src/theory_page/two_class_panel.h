#pragma once

#include "theory/explored_model.h"

#include "theory_page/model_chart_overlay.h"
#include "theory_page/theory_panel.h"

#include <vector>

class ExploreController;
class ExploreControls;
class FigureTable;
class QCheckBox;
class QLabel;
class TChart;
struct TwoClassInputs;
struct TwoClassShown;

// The Theory page's two-class part, a model a student moves: the exact class errors of the
// explored model beside the last Generate's measured ones, with intervals, bounds and the
// boundary, and the explore controls in a text column; beside it a chart of the model (its 1 and
// 2 sigma ellipses, the boundary, the two decision regions and the handles that drag it) over
// the exact Bayes risk against P(w1) and the ROC curve.
class TwoClassPanel : public TheoryPanel {
    Q_OBJECT
public:
    explicit TwoClassPanel(QWidget* parent = nullptr);

    // Shows what the window left, numbers with the given decimal separator.
    void showRun(const TwoClassInputs& inputs, const QString& separator);
    // Shows the figures the explore controller worked out.
    void showFigures(const TwoClassShown& shown, const QString& separator);

    // While a handle is dragged the figure labels change at every move: plain text, which Qt
    // lays out several times faster than the selectable text they are otherwise (that keeps a
    // text document and lays it out again at every size it is asked for). Selectable again at
    // the release.
    void setDragging(bool dragging);

    // Replaces the curves drawn over the model; they stay over every model shown until replaced.
    void setOverlays(std::vector<ModelChartOverlay> overlays);

    // The model the page shows: the last Generate's as it stored it while the explored model is
    // that one, the explored model otherwise. exploredModelChanged() says when it changes.
    const theory::TwoClassModel& exploredModel() const;

    // Rows and columns of the table.
    enum Row { Class1Row, Class2Row, FooterTotalRow, BayesRiskRow };
    enum Column { MeasuredColumn, IntervalColumn, ExactColumn, InsideColumn };

    FigureTable* table() const { return table_; }
    QLabel* source() const { return source_; }
    QLabel* note() const { return note_; }
    QLabel* distanceLabel() const { return distanceLabel_; }
    QLabel* boundsLabel() const { return boundsLabel_; }
    QLabel* boundaryLabel() const { return boundaryLabel_; }
    QLabel* boundaryKindLabel() const { return boundaryKindLabel_; }
    QLabel* testedLabel() const { return testedLabel_; }
    QCheckBox* samplesBox() const { return samplesBox_; }
    QLabel* sampleCountsLabel() const { return sampleCounts_; }
    TChart* modelChart() const { return modelChart_; }
    TChart* riskChart() const { return riskChart_; }
    TChart* rocChart() const { return rocChart_; }
    ExploreControls* controls() const { return controls_; }
    ExploreController* explorer() const { return explorer_; }

Q_SIGNALS:
    void exploredModelChanged(const theory::TwoClassModel& model);
    // "Use on page 2": the window writes the model into the page-2 boxes and turns there.
    void usePage2Requested(const theory::ExploredModel& model);

private:
    void showSampleCounts(const TwoClassShown& shown);

    QLabel* source_ = nullptr;
    QLabel* note_ = nullptr;
    FigureTable* table_ = nullptr;
    QLabel* distanceLabel_ = nullptr;
    QLabel* boundsLabel_ = nullptr;
    QLabel* boundaryLabel_ = nullptr;
    QLabel* boundaryKindLabel_ = nullptr;
    QLabel* testedLabel_ = nullptr;
    ExploreControls* controls_ = nullptr;
    QCheckBox* samplesBox_ = nullptr;
    QLabel* sampleCounts_ = nullptr;
    TChart* modelChart_ = nullptr;
    TChart* riskChart_ = nullptr;
    TChart* rocChart_ = nullptr;
    // A child of the panel, which makes it and connects it.
    ExploreController* explorer_ = nullptr;
};
