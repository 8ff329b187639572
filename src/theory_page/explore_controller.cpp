/*
 * Holds one explored two-class model and turns a change to it into figures, charts and control
 * values. Control edits, presets, arrow keys and the window's inputs replace explored_, and
 * refresh then derives what is shown from it. A mouse drag runs through press, move and release:
 * the press stores the class as it was, moves recompute from that copy, and the release lets the
 * axes fit again. The last Generate stays in run_ and its figures in runFigures_, so an explored
 * model can stand beside measured rates. The constructor draws nothing; the first refresh comes
 * with setInputs or another change.
 */
#include "theory_page/explore_controller.h"

#include "chart/tchart.h"
#include "theory/handles.h"
#include "theory/model_curves.h"
#include "theory/presets.h"
#include "theory_page/explore_controls.h"
#include "theory_page/tested_point_discriminants.h"

#include <QLineF>

#include <cmath>

ExploreController::ExploreController(ExploreControls* controls, TChart* modelChart,
                                     TChart* riskChart, TChart* rocChart, QObject* parent)
    : QObject(parent)
    , controls_(controls)
    , modelChart_(modelChart)
    , modelView_(modelChart)
    , curves_(riskChart, rocChart) {
    connect(controls, &ExploreControls::fieldEdited, this, &ExploreController::editField);
    // Works on a copy and hands it to setExplored, so the new prior goes through the same refresh
    // as the other changes.
    connect(controls, &ExploreControls::priorEdited, this, [this](double prior1) {
        theory::ExploredModel model = explored_;
        model.Prior1 = prior1;
        setExplored(model);
    });
    connect(controls, &ExploreControls::presetChosen, this, [this](int index) {
        const auto presets = theory::explore_presets();
        // An index outside the list, such as -1, leaves the model as it is.
        if (index >= 0 && static_cast<std::size_t>(index) < presets.size()) {
            setExplored(presets[static_cast<std::size_t>(index)].Model);
        }
    });
    connect(controls, &ExploreControls::backClicked, this, [this] { setExplored(origin()); });
    connect(controls, &ExploreControls::usePage2Clicked, this,
            [this] { Q_EMIT usePage2Requested(explored_); });
    modelChart->setPointerHandler(this);
    // Tab reaches the chart, whose handles the keyboard then moves.
    modelChart->setFocusPolicy(Qt::StrongFocus);
}

ExploreController::~ExploreController() {
    // A chart that outlives its pointer handler would hand it the next press.
    if (modelChart_ != nullptr && modelChart_->pointerHandler() == this) {
        // Cleared only while this controller is still the handler, so a handler set since then
        // keeps its place.
        modelChart_->setPointerHandler(nullptr);
    }
}

theory::ExploredModel ExploreController::origin() const {
    return run_ ? theory::explored_model(run_->Model) : start_;
}

void ExploreController::setInputs(const TwoClassInputs& inputs, const QString& separator) {
    // Both flags compare the new inputs with the old state, so they must be worked out before
    // start_, runs_ and run_ are overwritten below. With start_ replaced first, an untouched model
    // would no longer equal it and would stop following page 2.
    const bool newRun = inputs.Runs != runs_;
    // Before any Generate the explored model is page 2's start values until the user moves it.
    const bool followsStart = !run_ && (runs_ < 0 || explored_ == start_);
    start_ = inputs.Start;
    if (newRun) {
        runs_ = inputs.Runs;
        run_ = inputs.Run;
        runFigures_.reset();
        if (run_) {
            // Worked out once for each Generate and kept; refresh, which runs on every move of a
            // drag, only copies them.
            runFigures_ = theory::two_class_figures(*run_);
        }
    }
    // A new Generate replaces whatever the user was exploring. Inputs that come again with the
    // same Runs leave an explored model alone.
    if (newRun && run_) {
        explored_ = theory::explored_model(run_->Model);
    } else if (followsStart && !run_) {
        explored_ = start_;
    }
    // A point clicked on the chart stays until page 2 tests one (or tests again after a new
    // Generate, which may test the same point).
    if (newRun || inputs.TestedPoint != page2Tested_) {
        tested_ = inputs.TestedPoint;
    }
    page2Tested_ = inputs.TestedPoint;
    samples_ = inputs.Samples;
    separator_ = separator;
    refresh(false);
}

void ExploreController::setOverlays(std::vector<ModelChartOverlay> overlays) {
    modelView_.setOverlays(std::move(overlays));
}

void ExploreController::setExplored(const theory::ExploredModel& model) {
    explored_ = model;
    refresh(false);
}

void ExploreController::setSamplesShown(bool shown) {
    // The model does not change here, so the axes are kept; setting the same value again does no
    // work.
    if (shown != samplesShown_) {
        samplesShown_ = shown;
        refresh(true);
    }
}

// A classIndex other than 1 means class 2.
void ExploreController::editField(int classIndex, theory::ClassField field, double value) {
    theory::ExploredModel model = explored_;
    theory::set_field(classIndex == 1 ? model.Class1 : model.Class2, field, value);
    setExplored(model);
}

// Derives everything from explored_, tested_, run_ and the samples, and may run at any time,
// before a Generate too. With keepAxes false the chart may fit its axes to the model, which is
// wrong in the middle of a drag.
void ExploreController::refresh(bool keepAxes) {
    const theory::ExploredModel last = origin();
    showsLast_ = run_ && theory::same_model(explored_, last);
    // The stored model is used when it matches, rather than one built again from the explored
    // parameters.
    shown_ = showsLast_ ? run_->Model : theory::two_class_model(explored_);

    TwoClassShown shown;
    shown.Run = run_;
    // A copy, because the exact figures in it may be replaced below while runFigures_ must go on
    // describing the last Generate.
    shown.Figures = runFigures_ ? *runFigures_ : theory::two_class_figures_before_generate();
    shown.Explored = !showsLast_;
    if (!showsLast_) {
        // The explored model's own exact figures beside the last Generate's measured ones.
        const theory::ExactTwoClassFigures exact = theory::exact_two_class_figures(shown_);
        shown.Figures.Class1.Exact = exact.Class1;
        shown.Figures.Class2.Exact = exact.Class2;
        shown.Figures.FooterTotal.Exact = exact.FooterTotal;
        shown.Figures.BayesRisk.Exact = exact.BayesRisk;
        shown.Figures.Bounds = exact.Bounds;
        shown.Figures.Boundary = exact.Boundary;
    }
    const theory::TwoClassFigures& f = shown.Figures;
    // The boundary is tested first, so a model whose boundary is undefined is not reported as
    // identical classes.
    shown.Identical = f.Boundary.Undefined.empty() && theory::identical_classes(shown_);
    shown.TestedPoint = tested_;
    if (tested_) {
        const TestedPointDiscriminants g = tested_point_discriminants(shown_, *tested_);
        shown.Tested = theory::tested_point_figures(shown_, *tested_, g.G1, g.G2);
    }
    // The samples belong to the last Generate; the rule judging them is the model's shown.
    shown.SamplesAvailable = run_.has_value() && samples_.Held;
    if (samplesShown_ && shown.SamplesAvailable) {
        shown.Samples = judge_samples(shown_, samples_.Class1, samples_.Class2, DrawnSamples);
    }
    Q_EMIT figuresChanged(shown, separator_);

    std::optional<ModelChartView::Handles> handles;
    // Handles are offered only for a model without a problem. handleAt and moveSelected make the
    // same test, so a handle that is not drawn can be neither grabbed nor moved by a key.
    if (theory::explored_model_problem(explored_).empty()) {
        handles = ModelChartView::Handles{
            theory::mean_handle(explored_.Class1), theory::spread_handle(explored_.Class1),
            theory::mean_handle(explored_.Class2), theory::spread_handle(explored_.Class2)};
    }
    modelView_.setSelectedHandle(modelChart_ != nullptr && modelChart_->hasFocus()
                                     ? std::optional<int>(selected_)
                                     : std::nullopt);
    // The verdicts go as a pointer into the local shown, so it is valid only until refresh
    // returns; null means no samples are drawn.
    modelView_.show(shown_, f.Boundary, handles, tested_, keepAxes,
                    shown.Samples ? &*shown.Samples : nullptr);

    const theory::ModelCurves curves =
        theory::model_curves(shown_, {f.Class1.Exact, f.Class2.Exact});
    std::optional<CurveCharts::Measured> measured;
    // Measured points belong to the last Generate's model, so they are left out for any other
    // model and when one of the three rates is undefined.
    if (showsLast_ && f.BayesRisk.Measured.defined() && f.Class1.Measured.defined() &&
        f.Class2.Measured.defined()) {
        // The risk point takes its X from the curve and its height from the measurement. The
        // second point is class 1's rate against one minus class 2's: rates of 0.1 and 0.2 give
        // (0.1, 0.8).
        measured =
            CurveCharts::Measured{{curves.RiskAt.X, f.BayesRisk.Measured.value()},
                                  {f.Class1.Measured.value(), 1 - f.Class2.Measured.value()}};
    }
    curves_.show(curves, measured);

    controls_->showModel(explored_);
    // Nothing to go back to while the explored model equals its origin.
    controls_->setBackEnabled(!theory::same_model(explored_, last));
    Q_EMIT modelChanged(shown_);
}

SamplePoint ExploreController::modelPoint(QPointF pos) const {
    const TChart* chart = modelView_.chart();
    return {chart->xAxis->pixelToCoord(pos.x()), chart->yAxis->pixelToCoord(pos.y())};
}

// Finds the nearest handle by distance in pixels, so the reach is the same at any scale of the
// axes.
std::optional<ExploreController::Grab> ExploreController::handleAt(QPointF pos) const {
    if (!theory::explored_model_problem(explored_).empty()) {
        return std::nullopt;
    }
    const TChart* chart = modelView_.chart();
    std::optional<Grab> nearest;
    // Starting at the reach makes it the limit as well. A press 3 pixels from class 1's mean and 5
    // from class 2's spread handle lowers best from 7 to 3, and the second is then refused.
    double best = HandleReach;
    for (const int classIndex : {1, 2}) {
        const theory::ExploredClass& c = classIndex == 1 ? explored_.Class1 : explored_.Class2;
        // Spread comes before mean and the test below accepts equality, so on a tie within a class
        // the mean wins, and between classes class 2.
        for (const HandleKind kind : {HandleKind::Spread, HandleKind::Mean}) {
            const SamplePoint at =
                kind == HandleKind::Mean ? theory::mean_handle(c) : theory::spread_handle(c);
            const QPointF pixel(chart->xAxis->coordToPixel(at.X), chart->yAxis->coordToPixel(at.Y));
            const double distance = QLineF(pixel, pos).length();
            if (distance <= best) {
                best = distance;
                // Keeps the class and the pointer's own position, not the handle's centre, as the
                // fixed start of the drag.
                nearest = Grab{classIndex, kind, c, modelPoint(pos)};
            }
        }
    }
    return nearest;
}

bool ExploreController::pointerPressed(QPointF pos) {
    grab_ = handleAt(pos);
    if (grab_) {
        modelView_.chart()->setCursor(Qt::ClosedHandCursor);
        Q_EMIT draggingChanged(true);
    }
    return grab_.has_value();
}

// Needs grab_ to be set, which both callers check. Each call starts from the class at the press,
// so moves do not accumulate rounding.
void ExploreController::dragTo(QPointF pos) {
    const SamplePoint pointer = modelPoint(pos);
    theory::ExploredModel model = explored_;
    theory::ExploredClass& c = grab_->classIndex == 1 ? model.Class1 : model.Class2;
    c = grab_->kind == HandleKind::Mean
            ? theory::drag_mean(grab_->atPress, grab_->pressedAt, pointer)
            : theory::drag_spread(grab_->atPress, grab_->pressedAt, pointer);
    // Assigned directly rather than through setExplored, which would refit the axes; the caller
    // refreshes with the setting it needs.
    explored_ = model;
}

void ExploreController::pointerMoved(QPointF pos) {
    if (!grab_) {
        return;
    }
    dragTo(pos);
    refresh(true);
}

void ExploreController::pointerReleased(QPointF pos) {
    if (!grab_) {
        return;
    }
    dragTo(pos);
    // Reset before cursorAt, which would otherwise still answer with the closed hand. The signal
    // comes before the refresh, so listeners know the drag is over when the final figures and
    // model arrive.
    grab_.reset();
    Q_EMIT draggingChanged(false);
    modelView_.chart()->setCursor(cursorAt(pos));
    refresh(false);
}

void ExploreController::pointerClicked(QPointF pos) {
    // Assigned as an optional: g++ 12 at -O2 takes assigning the plain point for a dangling
    // pointer to it.
    const std::optional<SamplePoint> clicked = modelPoint(pos);
    // A position without finite coordinates is ignored and the earlier tested point stays.
    if (!std::isfinite(clicked->X) || !std::isfinite(clicked->Y)) {
        return;
    }
    tested_ = clicked;
    refresh(true);
}

Qt::CursorShape ExploreController::cursorAt(QPointF pos) const {
    if (grab_) {
        return Qt::ClosedHandCursor;
    }
    return handleAt(pos) ? Qt::OpenHandCursor : Qt::ArrowCursor;
}

void ExploreController::focusChanged(bool focused) {
    modelView_.setSelectedHandle(focused ? std::optional<int>(selected_) : std::nullopt);
}

bool ExploreController::keyPressed(int key, Qt::KeyboardModifiers modifiers) {
    if (modelChart_ == nullptr) {
        return false;
    }
    // Keys of the numeric pad carry this modifier and would fail the test below.
    modifiers &= ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier) {
        return false;
    }
    const bool fine = modifiers == Qt::ShiftModifier;
    if (key == Qt::Key_Space) {
        // Adding 3 modulo 4 is one step back without going negative: from 0, Shift+Space gives 3,
        // and Space from 3 gives 0.
        selected_ = (selected_ + (fine ? 3 : 1)) % 4;
        modelView_.setSelectedHandle(selected_);
        return true;
    }
    // A step of the grid the chart shows: the distance between two labelled ticks.
    const auto step = [fine](const QCPAxis* axis) {
        const QVector<double> ticks = axis->tickVector();
        // Ticks at 0 and 2 give a step of 2, or 0.2 with Shift. With fewer than two ticks a tenth
        // of the axis range serves instead.
        const double grid =
            ticks.size() >= 2 ? std::fabs(ticks[1] - ticks[0]) : axis->range().size() / 10;
        return fine ? grid / 10 : grid;
    };
    switch (key) {
    case Qt::Key_Left:
        moveSelected(-step(modelChart_->xAxis), 0);
        return true;
    case Qt::Key_Right:
        moveSelected(step(modelChart_->xAxis), 0);
        return true;
    case Qt::Key_Up:
        moveSelected(0, step(modelChart_->yAxis));
        return true;
    case Qt::Key_Down:
        moveSelected(0, -step(modelChart_->yAxis));
        return true;
    default:
        return false;
    }
}

// Repeats a drag from the handle's centre to a point (dx, dy) away, so keys and mouse share the
// same geometry. A model with a problem or a step that is not finite changes nothing.
void ExploreController::moveSelected(double dx, double dy) {
    if (!theory::explored_model_problem(explored_).empty() ||
        !(std::isfinite(dx) && std::isfinite(dy))) {
        return;
    }
    theory::ExploredModel model = explored_;
    // The selection packs class and kind: 0 and 1 are class 1, 2 and 3 class 2, and even numbers
    // are means. So 3 is class 2's spread handle.
    theory::ExploredClass& c = selected_ < 2 ? model.Class1 : model.Class2;
    const bool mean = selected_ % 2 == 0;
    const SamplePoint from = mean ? theory::mean_handle(c) : theory::spread_handle(c);
    const SamplePoint to{from.X + dx, from.Y + dy};
    c = mean ? theory::drag_mean(c, from, to) : theory::drag_spread(c, from, to);
    setExplored(model);
}
