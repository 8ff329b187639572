#pragma once

#include "theory/decisions.h"
#include "theory_page/model_chart_overlay.h"
#include "theory_page/theory_inputs.h"
#include "theory_page/theory_panel.h"

#include <array>
#include <optional>
#include <vector>

class DecisionsController;
class FigureTable;
class ModelSpinBox;
class QCheckBox;
class QLabel;
class TChart;
struct DecisionsShown;

// The Theory page's decisions part, for the model the Two classes tab shows: the rules beyond
// the fewest errors (the minimum-risk rule of a loss matrix, minimax, Neyman-Pearson and Chow's
// reject option) in a table of their exact figures, beside the last Generate's measured ones
// while the model is that Generate's; beside it Chow's error-reject curve over the controls
// (the loss matrix, alpha, the reject cost and check boxes for the boundaries and the reject
// region on the two-class chart). The Two classes tab's risk and ROC charts, which it is given,
// show the minimum-risk curve of the loss with the minimax line and the Neyman-Pearson point.
class DecisionsPanel : public TheoryPanel {
    Q_OBJECT
public:
    DecisionsPanel(TChart* riskChart, TChart* rocChart, QWidget* parent = nullptr);

    // The last completed Generate and its samples, numbers with the separator: taken with the
    // next model.
    void showRun(const std::optional<theory::TwoClassResult>& run, const TwoClassSamples& samples,
                 const QString& separator);
    // The model the Two classes tab shows: every figure, curve and overlay follows at once.
    void setModel(const theory::TwoClassModel& model);
    // A handle of the model chart is dragged: the curves wait for the end of the drag.
    void setDragging(bool dragging);
    // The boundaries and the reject region the check boxes ask for, for the model chart.
    const std::vector<ModelChartOverlay>& overlays() const;

    // Rows and columns of the table.
    enum Row {
        MinimumRiskError1Row,
        MinimumRiskError2Row,
        MinimumRiskRiskRow,
        MinimaxPriorRow,
        MinimaxRiskRow,
        NeymanPearsonDetectionRow,
        NeymanPearsonThresholdRow,
        RejectRateRow,
        RejectErrorRateRow,
        RejectErrorAmongAcceptedRow,
        RejectRiskRow,
    };
    enum Column { ExactColumn, MeasuredColumn, IntervalColumn };

    FigureTable* table() const { return table_; }
    QLabel* source() const { return source_; }
    // Says why a setting is refused; hidden while none is.
    QLabel* refusal() const { return refusal_; }
    // lambda_ij at [2 (i - 1) + (j - 1)]: l11, l12, l21, l22.
    ModelSpinBox* lossBox(int index) const { return loss_[static_cast<std::size_t>(index)]; }
    ModelSpinBox* alphaBox() const { return alpha_; }
    ModelSpinBox* rejectCostBox() const { return rejectCost_; }
    QCheckBox* minimumRiskBoundaryBox() const { return minimumRiskBoundary_; }
    QCheckBox* neymanPearsonBoundaryBox() const { return neymanPearsonBoundary_; }
    QCheckBox* rejectRegionBox() const { return rejectRegion_; }
    TChart* chowChart() const { return chowChart_; }
    DecisionsController* controller() const { return controller_; }

Q_SIGNALS:
    // The boundaries or the reject region for the model chart changed.
    void overlaysChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* buildControls();
    void showFigures(const DecisionsShown& shown, const QString& separator);

    QLabel* source_ = nullptr;
    QLabel* refusal_ = nullptr;
    QLabel* explanation_ = nullptr;
    FigureTable* table_ = nullptr;
    std::array<ModelSpinBox*, 4> loss_{};
    ModelSpinBox* alpha_ = nullptr;
    ModelSpinBox* rejectCost_ = nullptr;
    QCheckBox* minimumRiskBoundary_ = nullptr;
    QCheckBox* neymanPearsonBoundary_ = nullptr;
    QCheckBox* rejectRegion_ = nullptr;
    TChart* chowChart_ = nullptr;
    // A child of the panel, which makes it and connects it.
    DecisionsController* controller_ = nullptr;
};
