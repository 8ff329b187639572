#pragma once

#include "theory/decision_curves.h"
#include "theory/decision_table.h"
#include "theory/decisions.h"
#include "theory/two_class_figures.h"
#include "theory_page/model_chart_overlay.h"
#include "theory_page/theory_inputs.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class ModelSpinBox;
class QCheckBox;
class TChart;

// What the Decisions tab shows of a model, as its controller works it out.
struct DecisionsShown {
    theory::DecisionFigures Figures;
    // The exact figures, and the measured ones while Counted.
    theory::DecisionTable Table;
    // The last completed page-2 Generate, if any.
    std::optional<theory::TwoClassResult> Run;
    // The model is the last Generate's and its samples are held: the table counts them.
    bool Counted = false;
    // The model is the last Generate's, but a later Generate stopped part-way and replaced its
    // samples.
    bool SamplesGone = false;
};

// The decision rules of the model the Two classes tab shows, for the settings of the Decisions
// tab's controls (a loss matrix, the Neyman-Pearson alpha and the reject cost d): after every
// change of the model or of a setting it works out every figure, and the measured ones from
// the last Generate's samples while the model is that Generate's; it draws the minimum-risk
// and ROC curves on the Two classes tab's curve charts, Chow's curve on its own chart, and
// keeps the boundaries and the reject region the check boxes ask for, for the model chart. It
// knows the controls and charts it drives, not the panel that lays them out.
class DecisionsController : public QObject {
    Q_OBJECT
public:
    struct Controls {
        // lambda11, lambda12, lambda21, lambda22.
        std::array<ModelSpinBox*, 4> Loss{};
        ModelSpinBox* Alpha = nullptr;
        ModelSpinBox* RejectCost = nullptr;
        QCheckBox* MinimumRiskBoundary = nullptr;
        QCheckBox* NeymanPearsonBoundary = nullptr;
        QCheckBox* RejectRegion = nullptr;
    };
    DecisionsController(const Controls& controls, TChart* chowChart, TChart* riskChart,
                        TChart* rocChart, QObject* parent = nullptr);

    // The last completed Generate and its samples (copied: the window's arrays change under a
    // later Generate), with the separator to show numbers with. They take effect with the next
    // model, which the Two classes tab announces after every run it is shown.
    void setRun(const std::optional<theory::TwoClassResult>& run, const TwoClassSamples& samples,
                const QString& separator);
    // The model the Two classes tab shows: everything is worked out for it at once, but the
    // curves while a handle is dragged (they cost more than a frame's share): those follow when
    // the drag ends.
    void setModel(const theory::TwoClassModel& model);
    // A handle of the model chart is dragged, or no longer.
    void setDragging(bool dragging);
    // The figures are on the screen, or no longer. While they are not, a drag moves only what
    // the model chart draws (the boundaries need two thresholds, not the whole table); they
    // are worked out again when they are shown or the drag ends.
    void setShown(bool shown);

    // The settings as the controls give them.
    theory::DecisionSettings settings() const;
    // The boundaries and the region the check boxes ask for, for the model chart.
    const std::vector<ModelChartOverlay>& overlays() const { return overlays_; }

Q_SIGNALS:
    // The figures of the model and the settings, worked out after every change, with the
    // decimal separator to show them with; sent before the charts are drawn.
    void figuresChanged(const DecisionsShown& shown, const QString& separator);
    // The overlays changed (a new model or setting, or a check box); not sent while no check
    // box is on and none was.
    void overlaysChanged();

private:
    void refresh();
    void updateOverlays();
    void drawChow();

    Controls controls_;
    QPointer<TChart> chowChart_;
    QPointer<TChart> riskChart_;
    QPointer<TChart> rocChart_;
    std::optional<theory::TwoClassResult> run_;
    std::vector<SamplePoint> class1_;
    std::vector<SamplePoint> class2_;
    bool samplesHeld_ = false;
    QString separator_ = QStringLiteral(".");
    std::optional<theory::TwoClassModel> model_;
    theory::DecisionFigures figures_;
    // The thresholds and settings the overlays are drawn with: the figures' own, or during a
    // drag with the figures hidden only these.
    theory::DecisionThresholds thresholds_;
    theory::DecisionSettings overlaySettings_;
    // A drag moved the model while the figures were hidden: they are out of date.
    bool figuresBehind_ = false;
    bool shown_ = false;
    std::vector<ModelChartOverlay> overlays_;
    bool overlaysDrawn_ = false;
    bool dragging_ = false;
};
