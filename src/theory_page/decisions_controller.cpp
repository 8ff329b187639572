/*
 * Turns one model plus the settings of the controls into figures, curves and overlays. A new
 * model, a changed number, the end of a drag or a late showing of the figures leads to refresh(),
 * which works out the figures and thresholds, emits them, draws the curves and ends in
 * updateOverlays(). A check box goes straight to updateOverlays(), which reuses the thresholds and
 * settings refresh() left behind. setRun() only stores its data, so it has to come before the
 * setModel() that is to use it.
 */
#include "theory_page/decisions_controller.h"

#include "chart/tchart.h"
#include "theory/conic.h"
#include "theory/figure_text.h"
#include "theory/model_chart.h"
#include "theory_page/curve_charts.h"
#include "theory_page/decisions_look.h"
#include "theory_page/model_spin_box.h"
#include "theory_page/theory_widgets.h"

#include <QCheckBox>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

using namespace theory_widgets;

namespace {

// The boundary of the rule "w1 where q0 >= threshold" in the box, none for an undefined
// threshold or one so far out that the boundary is too.
std::vector<theory::Polyline> ruleBoundary(const theory::TwoClassModel& model,
                                           const theory::Figure& threshold,
                                           const theory::ChartBox& box) {
    // The rule is expressed as a model whose own boundary is the wanted one, so the same conic
    // tracing serves every threshold.
    const std::optional<theory::TwoClassModel> rule =
        theory::threshold_rule_model(model, threshold);
    if (!rule) {
        return {};
    }
    return theory::boundary_polylines(*rule, theory::boundary_conic(*rule), box);
}

} // namespace

// The controls and the Chow chart must exist here, as they are used without a check; the risk and
// ROC charts may be null, and refresh() then leaves their curves out. Number boxes change the
// figures and need a full refresh, while check boxes only choose among boundaries whose thresholds
// are already known.
DecisionsController::DecisionsController(const Controls& controls, TChart* chowChart,
                                         TChart* riskChart, TChart* rocChart, QObject* parent)
    : QObject(parent)
    , controls_(controls)
    , chowChart_(chowChart)
    , riskChart_(riskChart)
    , rocChart_(rocChart) {
    for (ModelSpinBox* box : controls_.Loss) {
        connect(box, &QDoubleSpinBox::valueChanged, this, &DecisionsController::refresh);
    }
    for (ModelSpinBox* box : {controls_.Alpha, controls_.RejectCost}) {
        connect(box, &QDoubleSpinBox::valueChanged, this, &DecisionsController::refresh);
    }
    for (QCheckBox* box :
         {controls_.MinimumRiskBoundary, controls_.NeymanPearsonBoundary, controls_.RejectRegion}) {
        connect(box, &QCheckBox::toggled, this, &DecisionsController::updateOverlays);
    }
    chowChart_->Title().setLines({QStringLiteral("Error against reject rate")});
    chowChart_->updateSettings([](ChartSettings& s) {
        s.bottom.title = QStringLiteral("reject rate");
        s.left.title = QStringLiteral("error rate");
        s.legendVisible = false;
    });
}

theory::DecisionSettings DecisionsController::settings() const {
    theory::DecisionSettings s;
    s.Loss = {controls_.Loss[0]->value(), controls_.Loss[1]->value(), controls_.Loss[2]->value(),
              controls_.Loss[3]->value()};
    s.Alpha = controls_.Alpha->value();
    s.RejectCost = controls_.RejectCost->value();
    return s;
}

void DecisionsController::setRun(const std::optional<theory::TwoClassResult>& run,
                                 const TwoClassSamples& samples, const QString& separator) {
    run_ = run;
    // Samples count only together with a completed run; otherwise both copies are emptied, so that
    // no earlier run's points stay behind.
    samplesHeld_ = run.has_value() && samples.Held;
    if (samplesHeld_) {
        class1_.assign(samples.Class1.begin(), samples.Class1.end());
        class2_.assign(samples.Class2.begin(), samples.Class2.end());
    } else {
        class1_.clear();
        class2_.clear();
    }
    separator_ = separator;
    // A locale changed since the last run: the boxes write their values in its form again.
    std::vector<ModelSpinBox*> boxes(controls_.Loss.begin(), controls_.Loss.end());
    boxes.insert(boxes.end(), {controls_.Alpha, controls_.RejectCost});
    for (ModelSpinBox* box : boxes) {
        // A box still reading 0.5 where the locale now writes 0,5 differs from its own formatting
        // and is set to the value it already has, which rewrites the text.
        if (box->text() != box->textFromValue(box->value())) {
            // Without the blocker a valueChanged here could start a refresh() that pairs the new
            // run with the previous model.
            const QSignalBlocker quiet(box);
            box->setValue(box->value());
        }
    }
}

void DecisionsController::setModel(const theory::TwoClassModel& model) {
    model_ = model;
    refresh();
}

void DecisionsController::setDragging(bool dragging) {
    dragging_ = dragging;
    // The end of a drag always refreshes, even with the figures hidden, because the curves were
    // left out on every frame of it.
    if (!dragging_) {
        refresh();
    }
}

void DecisionsController::setShown(bool shown) {
    shown_ = shown;
    // Refreshes only if a hidden drag left the figures out of date; shown in the middle of a drag,
    // the figures catch up but the curves still wait for its end.
    if (shown_ && figuresBehind_) {
        refresh();
    }
}

void DecisionsController::refresh() {
    if (!model_) {
        return;
    }
    overlaySettings_ = settings();
    if (dragging_ && !shown_) {
        // Nobody sees the table: the frame is spent on the boundaries alone.
        thresholds_ = theory::decision_thresholds(*model_, overlaySettings_);
        figuresBehind_ = true;
        updateOverlays();
        return;
    }
    figuresBehind_ = false;
    DecisionsShown shown;
    shown.Figures = theory::decision_figures(*model_, settings());
    shown.Run = run_;
    // The comparison is exact in every parameter and prior, so the smallest change of the model
    // drops the measured figures, and returning to the same values brings them back.
    const bool lastGenerate = run_ && run_->Model == *model_;
    shown.Counted = lastGenerate && samplesHeld_;
    shown.SamplesGone = lastGenerate && !samplesHeld_;
    shown.Table = shown.Counted
                      ? theory::decision_table(
                            shown.Figures, theory::count_decisions(shown.Figures, class1_, class2_))
                      : theory::decision_table(shown.Figures);
    figures_ = shown.Figures;
    // Taken from the figures just emitted, so the boundaries on the model chart agree with the
    // table.
    thresholds_ = {figures_.MinimumRisk.Threshold, figures_.NeymanPearson.Threshold};
    Q_EMIT figuresChanged(shown, separator_);

    // Meanwhile the Two classes tab keeps its own curves of the moved model up to date.
    if (dragging_) {
        updateOverlays();
        return;
    }
    if (riskChart_ != nullptr && rocChart_ != nullptr) {
        // The measured points of the minimum-risk rule, as the Two classes tab marks its own.
        const theory::DecisionTable& t = shown.Table;
        std::optional<CurveCharts::Measured> measured;
        if (t.MinimumRiskRisk.Measured.defined() && t.MinimumRiskError1.Measured.defined() &&
            t.MinimumRiskError2.Measured.defined()) {
            const theory::TwoClassModel& m = *model_;
            // Priors are kept as typed, so they are normalised for the P(w1) axis: 2 and 6 put the
            // point at 0.25.
            const double pi1 = m.Prior1 / (m.Prior1 + m.Prior2);
            measured = CurveCharts::Measured{
                {pi1, t.MinimumRiskRisk.Measured.value()},
                {t.MinimumRiskError1.Measured.value(), 1 - t.MinimumRiskError2.Measured.value()}};
        }
        showDecisionCurves(riskChart_, rocChart_, theory::risk_and_roc_curves(figures_), measured);
    }
    drawChow();
    updateOverlays();
}

void DecisionsController::drawChow() {
    if (chowChart_ == nullptr) {
        return;
    }
    TChart* chart = chowChart_;
    const theory::ChowCurve chow = theory::chow_curve(figures_);
    removeAllSeries(chart);
    if (!chow.Undefined.empty()) {
        chart->Foot().setLines({undefinedText(chow.Undefined)});
        return;
    }
    // From the error at d = 0.5, the Bayes risk, down to no errors when everything is rejected.
    double top = 0;
    for (const SamplePoint& p : chow.Curve) {
        top = std::max(top, p.Y);
    }
    // Leaves 8 % above the curve, so a top of 0.25 gives an axis to 0.27; a curve that is 0
    // throughout gets 0.5, since an axis from 0 to 0 would have no height.
    fixAxes(chart, {0, 1, 0, top > 0 ? top * 1.08 : 0.5});
    addPolyline(chart, QStringLiteral("Error against reject rate"), decisions_look::Chow,
                chow.Curve, false);
    // The curve does not depend on the chosen reject cost, only the mark does: a refused cost
    // keeps the curve and puts the reason in the footer.
    if (chow.At) {
        TChartSeries* at =
            chart->addSeries(SeriesKind::Point, QStringLiteral("This reject cost"), Qt::black);
        at->addXY(chow.At->X, chow.At->Y);
        at->updateLook([](SeriesLook& l) {
            l.markerStyle = MarkerStyle::Circle;
            l.markerSize = 4;
        });
        const std::string d = theory::significant6_text(
            theory::Figure::of(figures_.Settings.RejectCost), separator_.toStdString());
        chart->Foot().setLines({QStringLiteral("● d = %1").arg(text(d))});
    } else {
        chart->Foot().setLines(
            {undefinedText(theory::reject_cost_refusal(figures_.Settings.RejectCost))});
    }
}

void DecisionsController::updateOverlays() {
    // Emptied first, so an undefined model leaves no boundary of the model before it.
    overlays_.clear();
    const bool any = controls_.MinimumRiskBoundary->isChecked() ||
                     controls_.NeymanPearsonBoundary->isChecked() ||
                     controls_.RejectRegion->isChecked();
    if (model_ && theory::model_undefined_reason(*model_).empty()) {
        const theory::TwoClassModel& model = *model_;
        // Traced by the model chart in whatever it shows.
        const auto tracer = [model](theory::Figure threshold) {
            // Model and threshold are captured by value because the chart calls this later, when
            // model_ may already have changed.
            return [model, threshold](const theory::ChartBox& box) {
                return ruleBoundary(model, threshold, box);
            };
        };
        if (controls_.MinimumRiskBoundary->isChecked()) {
            // Added even when the threshold is undefined; its tracer then returns no lines.
            overlays_.push_back({QStringLiteral("Minimum-risk boundary"),
                                 decisions_look::MinimumRisk, tracer(thresholds_.MinimumRisk)});
        }
        if (controls_.NeymanPearsonBoundary->isChecked()) {
            overlays_.push_back({QStringLiteral("Neyman-Pearson boundary"),
                                 decisions_look::NeymanPearson, tracer(thresholds_.NeymanPearson)});
        }
        const double d = overlaySettings_.RejectCost;
        // With two classes the larger posterior is at least 0.5, so a reject cost of 0.5 or more
        // rejects nothing and there is no region to show.
        if (controls_.RejectRegion->isChecked() && theory::reject_cost_refusal(d).empty() &&
            d < 0.5) {
            // Rejected where |q| < t, between the boundaries of q0 = -t - kappa and t - kappa.
            const long double t = theory::reject_threshold(d);
            // Only the priors' share of the log ratio, finite because a defined model has positive
            // priors. Priors 0.8 and 0.2 give kappa = ln 4 = 1.386, so t = 1 puts the edges at q0
            // = -0.386 and -2.386.
            const double kappa = std::log(model.Prior1) - std::log(model.Prior2);
            const auto edges = [model, t, kappa](const theory::ChartBox& box) {
                std::vector<theory::Polyline> pieces;
                // An infinite t has no edges to trace, but the fill below still tests each point.
                if (std::isfinite(t)) {
                    for (const long double edge : {t, -t}) {
                        const auto more =
                            ruleBoundary(model, theory::Figure::of_extended(edge - kappa), box);
                        pieces.insert(pieces.end(), more.begin(), more.end());
                    }
                }
                return pieces;
            };
            // The decision object is built once and kept in the closure, as the fill asks it about
            // many points.
            overlays_.push_back({QStringLiteral("Reject region"), decisions_look::RejectEdge, edges,
                                 [decide = theory::DecisionAt(model, t)](double x, double y) {
                                     return decide(x, y) == theory::Decision::Reject;
                                 },
                                 decisions_look::RejectFill});
        }
    }
    // When the last box is switched off overlaysDrawn_ is still true, so one more signal goes out
    // and the chart can remove what it drew; after that, changes stay silent until a box is on
    // again.
    if (!any && !overlaysDrawn_) {
        return;
    }
    overlaysDrawn_ = any;
    Q_EMIT overlaysChanged();
}
