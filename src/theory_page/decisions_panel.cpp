/*
 * Builds the Decisions tab's widgets and turns the results its controller reports into text and
 * table rows. The constructor makes the labels, table, Chow chart and controls first, then hands
 * the controls and three charts to a DecisionsController; no decision rule is worked out here.
 * Runs, models, drags and visibility are passed straight to that controller, and its
 * figuresChanged signal comes back to showFigures, which rewrites the source line, the refusals
 * and the table together. Table rows are matched by position, so the row labels, the Row enum and
 * the list in showFigures must keep one order.
 */
#include "theory_page/decisions_panel.h"

#include "chart/tchart.h"
#include "theory/figure_text.h"
#include "theory_page/chart_pane.h"
#include "theory_page/decisions_controller.h"
#include "theory_page/figure_table.h"
#include "theory_page/model_spin_box.h"
#include "theory_page/theory_widgets.h"
#include "widgets/control_help.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

using namespace theory_widgets;

namespace {

// Where a figure is a probability it reads in percent as everywhere on the page; a risk (a loss
// of the matrix's units), a prior or a threshold in six significant digits.
enum class Unit { Percent, Number };

// Gives one table row as three texts in the order of the Column enum: exact, measured, interval.
// The unit changes just the formatting, so a row given the wrong unit would still fill its cells
// but read as the wrong quantity.
QStringList cells(const theory::RateRow& row, Unit unit, const std::string& sep) {
    if (unit == Unit::Percent) {
        return {percent(row.Exact, sep), percent(row.Measured, sep),
                text(theory::interval_percent4_text(row.Confidence, sep))};
    }
    return {text(theory::significant6_text(row.Exact, sep)),
            text(theory::significant6_text(row.Measured, sep)),
            text(theory::interval_significant6_text(row.Confidence, sep))};
}

// One entry of the loss matrix as the panel presents it. The position in the array below is also
// the index into loss_ and decides the box's grid cell, so entries cannot be reordered without
// moving the boxes and changing what lossBox(index) returns.
struct LossInfo {
    const char* key;     // in object names: "DecisionsLoss12"
    const char* symbol;  // the box's accessible name: "Loss l12"
    const char* decided; // "w1"
    const char* truth;   // "w2"
    double start;
};

// lambda_ij: the loss of deciding w_i when w_j is true. The zero-one loss to start with.
const LossInfo losses[4] = {
    {"11", "l11", "w1", "w1", 0},
    {"12", "l12", "w1", "w2", 1},
    {"21", "l21", "w2", "w1", 1},
    {"22", "l22", "w2", "w2", 0},
};

// Makes a box without a parent; the layout it is later put in gives it one. The range is set
// before the start value so that the value meets the limits meant for it, which matters for the
// losses with their range far beyond the others.
ModelSpinBox* numberBox(double min, double max, double step, double start) {
    auto* box = new ModelSpinBox;
    box->setRange(min, max);
    box->setSingleStep(step);
    box->setValue(start);
    return box;
}

} // namespace

// The order of steps matters: buildControls fills loss_, alpha_, rejectCost_ and the check boxes,
// which the controller is then given as plain pointers. Made any earlier, the controller would
// receive null pointers.
DecisionsPanel::DecisionsPanel(TChart* riskChart, TChart* rocChart, QWidget* parent)
    : TheoryPanel(parent) {
    setObjectName(QStringLiteral("DecisionsPanel"));
    source_ = wrappingLabel(QStringLiteral("DecisionsSource"));
    refusal_ = wrappingLabel(QStringLiteral("DecisionsRefusal"));
    refusal_->setAccessibleName(QStringLiteral("Refused settings"));
    refusal_->hide();
    const QStringList percentWidest = {QStringLiteral("100.0000%")};
    // The first two columns mix percentages and plain numbers from row to row, so both kinds of
    // widest text are given. The second sample has a sign, six significant digits and a
    // three-digit exponent.
    const QStringList numberWidest = {QStringLiteral("100.0000%"), QStringLiteral("-1.23457e-100")};
    table_ = new FigureTable(
        QStringLiteral("DecisionsTable"), QStringLiteral("Decisions"),
        {QStringLiteral("Minimum-risk rule: P(decide w2 | w1)"),
         QStringLiteral("Minimum-risk rule: P(decide w1 | w2)"),
         QStringLiteral("Minimum-risk rule: risk"),
         QStringLiteral("Minimax: least favourable P(w1)"), QStringLiteral("Minimax: risk"),
         QStringLiteral("Neyman-Pearson: P(decide w2 | w2)"),
         QStringLiteral("Neyman-Pearson: threshold θ"),
         QStringLiteral("Reject option: reject rate"), QStringLiteral("Reject option: error rate"),
         QStringLiteral("Reject option: error among accepted"),
         QStringLiteral("Reject option: risk")},
        {QStringLiteral("Exact"), QStringLiteral("Measured"), QStringLiteral("95% interval")},
        {numberWidest, numberWidest, {QStringLiteral("[100.0000%, 100.0000%]")}});
    table_->setHelp(QStringLiteral(
        "The decision rules of the model the Two classes tab shows, for the loss matrix, α and "
        "the reject cost d set beside the chart: each figure exact, and for the last page-2 "
        "Generate's model also measured over its samples, with its 95 % interval. "
        "Probabilities in percent; risks are in the units of the losses."));
    explanation_ = wrappingLabel(QStringLiteral("DecisionsExplanation"));
    // Dividing the first rule out gives a threshold on q0: ln((λ12 − λ22)·P2 / ((λ21 − λ11)·P1)).
    // With the zero-one loss and equal priors it is ln 1 = 0; raising λ12 to 2 moves it to ln 2,
    // about 0.69, so fewer points go to w1. Both differences must be positive for this form to
    // hold, which is why the matrix has to charge more for a wrong decision.
    explanation_->setText(QStringLiteral(
        "With q0 = ln f1 − ln f2: the minimum-risk rule decides w1 where (λ21 − λ11)·P1·f1 ≥ "
        "(λ12 − λ22)·P2·f2, the least risk at these priors. The minimax rule, w1 where q0 ≥ θ, "
        "has the same risk for either class and so for every prior; its risk is the top of the "
        "risk curve, at the least favourable prior. The Neyman-Pearson rule, w1 where q0 ≥ θ "
        "with P(decide w2 | w1) = α, detects class 2 best at that rate of false alarms. The "
        "reject option (zero-one loss) makes no decision where the larger posterior is below "
        "1 − d; a rejection costs d, an error 1."));

    chowChart_ = new TChart;
    chowChart_->setObjectName(QStringLiteral("ChowChart"));
    chowChart_->setAccessibleDescription(
        QStringLiteral("Chow's curve: the exact error rate of the reject option against its "
                       "reject rate as the reject cost d runs from 0.5 down to 0, the current d "
                       "marked."));

    // As on the Learning tab: the settings below the figures they set, the chart alone beside.
    // With the measured columns the table is wider than the column of the designed window,
    // which then scrolls sideways: the settings keep to a width that is in sight without
    // scrolling.
    QWidget* controls = buildControls();
    // The size hint is the lower bound, so the cap never squeezes the controls below the width
    // they ask for. With an average character of 7 pixels the cap is 336 pixels, unless the hint
    // is larger, say 400, which then wins.
    controls->setMaximumWidth(
        std::max(controls->sizeHint().width(), fontMetrics().averageCharWidth() * 48));
    arrange({source_, refusal_, table_, controls, explanation_}, QStringLiteral("DecisionsText"),
            chart_pane::scrolling(chowChart_, chart_pane::ChartMinimum,
                                  QStringLiteral("DecisionsChartArea")),
            QStringLiteral("DecisionsSplitter"));
    // Joins the table to the front of the tab chain that buildControls made. Qt links two widgets
    // only within one window, so this has to wait until arrange has brought the table and the
    // controls together.
    setTabOrder(table_, loss_[0]);

    controller_ = new DecisionsController(
        {loss_, alpha_, rejectCost_, minimumRiskBoundary_, neymanPearsonBoundary_, rejectRegion_},
        chowChart_, riskChart, rocChart, this);
    // Connected after the controller is constructed, so anything it emitted from its constructor
    // would not arrive here; the table is filled by the first figuresChanged sent after this
    // point.
    connect(controller_, &DecisionsController::figuresChanged, this, &DecisionsPanel::showFigures);
    connect(controller_, &DecisionsController::overlaysChanged, this,
            &DecisionsPanel::overlaysChanged);
}

// Creates the setting widgets, stores them in the members and returns their container without a
// parent, for the caller to lay out. It connects nothing: reacting to edits is left to the
// controller, which gets the same widgets afterwards. Calling it twice would overwrite the members
// with a second set.
QWidget* DecisionsPanel::buildControls() {
    auto* controls = new QWidget;
    controls->setObjectName(QStringLiteral("DecisionControls"));
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    auto* lossGroup = new QGroupBox(QStringLiteral("Loss λij of deciding wi when wj is true"));
    control_help::introduce(
        *lossGroup, QStringLiteral("DecisionsLossMatrix"), QStringLiteral("Loss matrix"),
        QStringLiteral("What each decision costs: a row for each decision, a column for each "
                       "true class. A wrong decision must cost more than the right one."));
    auto* grid = new QGridLayout(lossGroup);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    // Row 0 and column 0 of the grid hold the headings, so the loss boxes start at row 1, column
    // 1.
    for (int j = 0; j < 2; ++j) {
        auto* header = new QLabel(QStringLiteral("true w%1").arg(j + 1));
        header->setAlignment(Qt::AlignCenter);
        grid->addWidget(header, 0, j + 1);
    }
    for (int i = 0; i < 2; ++i) {
        grid->addWidget(new QLabel(QStringLiteral("decide w%1").arg(i + 1)), i + 1, 0);
    }
    for (std::size_t k = 0; k < 4; ++k) {
        const LossInfo& info = losses[k];
        // The range limits each loss by itself and lets it be negative, a gain. How the losses
        // compare with each other is a matter of the whole matrix, which showFigures puts to
        // theory::loss_matrix_refusal.
        ModelSpinBox* box = numberBox(-1e6, 1e6, 0.1, info.start);
        const QString decided = QString::fromLatin1(info.decided);
        const QString truth = QString::fromLatin1(info.truth);
        // Compares the QStrings, hence the text; comparing the const char pointers of LossInfo
        // would compare addresses. It is true for k = 0 and k = 3, the diagonal of the matrix.
        const bool right = decided == truth;
        control_help::introduce(
            *box, QStringLiteral("DecisionsLoss%1").arg(QString::fromLatin1(info.key)),
            QStringLiteral("Loss %1").arg(QString::fromLatin1(info.symbol)),
            QStringLiteral("λ%1: the loss of deciding %2 for a point of class %3")
                .arg(QString::fromLatin1(info.key), decided, truth),
            QStringLiteral("Sets λ%1, the loss of deciding %2 when %3 is true (%4). The "
                           "minimum-risk and minimax rules, their figures and the risk curve "
                           "follow at once; a matrix where a wrong decision does not cost more "
                           "than the right one is refused. Type a number with the locale's "
                           "decimal separator or step with the arrows.")
                .arg(QString::fromLatin1(info.key), decided, truth,
                     right ? QStringLiteral("a right decision")
                           : QStringLiteral("a wrong decision")));
        loss_[k] = box;
        // Row by decision, column by true class: k = 2 is "21", which lands at row 2 / 2 + 1 = 2
        // and column 2 % 2 + 1 = 1, under "true w1" and beside "decide w2".
        grid->addWidget(box, static_cast<int>(k / 2) + 1, static_cast<int>(k % 2) + 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    column->addWidget(lossGroup);

    auto* settings = new QGridLayout;
    settings->setHorizontalSpacing(4);
    settings->setVerticalSpacing(2);
    // The box includes the end points 0 and 1 although the rule needs α strictly between them.
    // Such a value can therefore be entered, and showFigures puts it to theory::alpha_refusal.
    alpha_ = numberBox(0, 1, 0.01, 0.05);
    control_help::introduce(
        *alpha_, QStringLiteral("DecisionsAlpha"), QStringLiteral("Neyman-Pearson alpha"),
        QStringLiteral("α: the rate of false alarms, P(decide w2 | w1), that the Neyman-Pearson "
                       "rule keeps to"),
        QStringLiteral("Sets α, strictly between 0 and 1: the Neyman-Pearson rule decides w2 for "
                       "that share of class 1 and detects as much of class 2 as any rule can. "
                       "Type a number with the locale's decimal separator or step with the "
                       "arrows."));
    // The upper limit follows from there being two classes: the larger posterior is at least 0.5,
    // so at d = 0.5 the bar 1 − d = 0.5 rejects nothing and a higher cost would change nothing.
    // The starting 0.2 rejects points whose larger posterior is below 0.8.
    rejectCost_ = numberBox(0, 0.5, 0.01, 0.2);
    control_help::introduce(
        *rejectCost_, QStringLiteral("DecisionsRejectCost"), QStringLiteral("Reject cost"),
        QStringLiteral("d: what declining to decide costs, from 0 to 0.5, an error costing 1"),
        QStringLiteral("Sets the reject cost d from 0 to 0.5: the reject option declines to "
                       "decide where the larger posterior is below 1 − d (nothing at d = 0.5, "
                       "everything at d = 0). Type a number with the locale's decimal separator "
                       "or step with the arrows."));
    // The ampersand makes the next letter a keyboard shortcut, which a QLabel passes on to its
    // buddy; without setBuddy the shortcut would have no box to focus.
    auto* alphaLabel = new QLabel(QStringLiteral("Neyman-Pearson &α"));
    alphaLabel->setBuddy(alpha_);
    auto* costLabel = new QLabel(QStringLiteral("Reject cost &d"));
    costLabel->setBuddy(rejectCost_);
    settings->addWidget(alphaLabel, 0, 0);
    settings->addWidget(alpha_, 0, 1);
    settings->addWidget(costLabel, 1, 0);
    settings->addWidget(rejectCost_, 1, 1);
    settings->setColumnStretch(1, 1);
    column->addLayout(settings);

    auto* drawn = new QGroupBox(QStringLiteral("On the two-class chart"));
    control_help::introduce(
        *drawn, QStringLiteral("DecisionsOnTheModelChart"),
        QStringLiteral("On the two-class chart"),
        QStringLiteral("What the model chart of the Two classes tab draws of these rules, over "
                       "the model's own boundary."));
    auto* boxes = new QVBoxLayout(drawn);
    boxes->setSpacing(2);
    // The label doubles as the accessible name, and boxes appear in the order of the calls.
    // Nothing here checks them, so they begin in Qt's unchecked state.
    const auto checkBox = [&](const QString& name, const QString& label, const QString& help) {
        auto* box = new QCheckBox(label);
        control_help::introduce(*box, name, label, help);
        boxes->addWidget(box);
        return box;
    };
    minimumRiskBoundary_ = checkBox(
        QStringLiteral("DecisionsMinimumRiskBoundary"), QStringLiteral("Minimum-risk boundary"),
        QStringLiteral("Draws the boundary of the minimum-risk rule of the loss matrix, dashed, "
                       "on the model chart of the Two classes tab."));
    neymanPearsonBoundary_ = checkBox(
        QStringLiteral("DecisionsNeymanPearsonBoundary"), QStringLiteral("Neyman-Pearson boundary"),
        QStringLiteral("Draws the boundary of the Neyman-Pearson rule for α, dashed, on the "
                       "model chart of the Two classes tab."));
    rejectRegion_ = checkBox(
        QStringLiteral("DecisionsRejectRegion"), QStringLiteral("Reject region"),
        QStringLiteral("Shades the region where the reject option for d declines to decide, "
                       "with its edges dashed, on the model chart of the Two classes tab."));
    column->addWidget(drawn);

    // The chain runs through the matrix row by row, then the two settings, then the check boxes.
    // It is linked pairwise from front to back, and after the last addWidget, when these widgets
    // already share the container as their window. A new control has to be added to this list to
    // get its place.
    const QList<QWidget*> order = {loss_[0],
                                   loss_[1],
                                   loss_[2],
                                   loss_[3],
                                   alpha_,
                                   rejectCost_,
                                   minimumRiskBoundary_,
                                   neymanPearsonBoundary_,
                                   rejectRegion_};
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    return controls;
}

void DecisionsPanel::showRun(const std::optional<theory::TwoClassResult>& run,
                             const TwoClassSamples& samples, const QString& separator) {
    controller_->setRun(run, samples, separator);
}

void DecisionsPanel::setModel(const theory::TwoClassModel& model) {
    controller_->setModel(model);
}

void DecisionsPanel::setDragging(bool dragging) {
    controller_->setDragging(dragging);
}

// Qt also sends show and hide events when the window is restored or minimised, and neither handler
// filters those out, so the controller hears of them just as of a change of tab.
void DecisionsPanel::showEvent(QShowEvent* event) {
    TheoryPanel::showEvent(event);
    controller_->setShown(true);
}

void DecisionsPanel::hideEvent(QHideEvent* event) {
    TheoryPanel::hideEvent(event);
    controller_->setShown(false);
}

// Hands on the controller's reference without copying. A caller that needs the curves beyond the
// next change should take its own copy.
const std::vector<ModelChartOverlay>& DecisionsPanel::overlays() const {
    return controller_->overlays();
}

void DecisionsPanel::showFigures(const DecisionsShown& shown, const QString& separator) {
    const std::string sep = separator.toStdString();
    // The order of the tests carries meaning. Counted must imply that Run holds a value, since the
    // text dereferences it, and SamplesGone comes before the plain test of Run, because its text
    // too speaks of a completed Generate and would otherwise be hidden by the more general one.
    if (shown.Counted) {
        source_->setText(QStringLiteral("For the model of the last completed page-2 Generate: "
                                        "the measured figures count its %1 samples per class.")
                             .arg(shown.Run->SampleCount));
    } else if (shown.SamplesGone) {
        source_->setText(QStringLiteral(
            "For the model of the last completed page-2 Generate, whose samples a later Generate "
            "replaced when it stopped part-way: nothing is measured."));
    } else if (shown.Run) {
        source_->setText(QStringLiteral("For the explored model of the Two classes tab, which "
                                        "differs from the last Generate's: nothing is measured."));
    } else {
        source_->setText(QStringLiteral("For the model the Two classes tab shows. No page-2 "
                                        "Generate has completed yet: nothing is measured."));
    }

    // The settings are read from the figures shown, not from the boxes, so the refusals speak of
    // the same values as the table below them.
    const theory::DecisionSettings& s = shown.Figures.Settings;
    QStringList refused;
    // An empty reason means the setting is accepted. The checks are independent, so a bad matrix
    // and a bad α give two sentences, joined by a space.
    if (const std::string why = theory::loss_matrix_refusal(s.Loss); !why.empty()) {
        refused.append(QStringLiteral("The loss matrix is refused: %1.").arg(text(why)));
    }
    for (const std::string& why :
         {theory::alpha_refusal(s.Alpha), theory::reject_cost_refusal(s.RejectCost)}) {
        if (!why.empty()) {
            refused.append(QStringLiteral("Refused: %1.").arg(text(why)));
        }
    }
    refusal_->setText(refused.join(u' '));
    // Text and visibility are set on each call, so a message goes away once its cause does, and
    // the hidden label takes no room in the column.
    refusal_->setVisible(!refused.isEmpty());

    const theory::DecisionTable& t = shown.Table;
    // Eleven rows in the order of the Row enum and of the labels given to the table's constructor.
    // The units differ within one rule: detection is a probability in percent, while its threshold
    // θ is a value of q0, a log ratio that may be negative.
    table_->setRows({
        cells(t.MinimumRiskError1, Unit::Percent, sep),
        cells(t.MinimumRiskError2, Unit::Percent, sep),
        cells(t.MinimumRiskRisk, Unit::Number, sep),
        cells(t.MinimaxPrior, Unit::Number, sep),
        cells(t.MinimaxRisk, Unit::Number, sep),
        cells(t.NeymanPearsonDetection, Unit::Percent, sep),
        cells(t.NeymanPearsonThreshold, Unit::Number, sep),
        cells(t.RejectRate, Unit::Percent, sep),
        cells(t.RejectErrorRate, Unit::Percent, sep),
        cells(t.RejectErrorAmongAccepted, Unit::Percent, sep),
        cells(t.RejectRisk, Unit::Number, sep),
    });
    // Set both ways on each call: the empty list brings the measured and interval columns back
    // once a counted run is shown. While they are hidden, the exact column stands alone.
    table_->setHiddenColumns(shown.Counted ? QList<int>{}
                                           : QList<int>{MeasuredColumn, IntervalColumn});
}
