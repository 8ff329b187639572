/*
 * Builds the Learning tab and keeps its table of estimated rules in step with the last Generate.
 * showRun stores the learned rules, fills the table and emits boundariesChanged when boundaries
 * are or were drawn; a receiver then fetches them through overlays. The curve controls lead either
 * to requestCurves, which skips a request equal to the last one, or to computeCurves, which always
 * starts afresh. A computation runs on a thread of its own, and a timer polls it from the GUI
 * thread. The widgets must exist before the constructor's closing calls, because these write into
 * them.
 */
#include "theory_page/learning_panel.h"

#include "chart/tchart.h"
#include "theory/figure_text.h"
#include "theory/model_chart.h"
#include "theory/two_class_figures.h"
#include "theory_page/chart_pane.h"
#include "theory_page/figure_table.h"
#include "theory_page/learning_job.h"
#include "theory_page/learning_look.h"
#include "theory_page/theory_widgets.h"
#include "widgets/control_help.h"
#include "widgets/series_colors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QShowEvent>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include <random>
#include <thread>

using namespace learning_look;
using namespace theory_widgets;

namespace {

// How often the progress bar follows the workers.
constexpr int PollMilliseconds = 50;
// A fixed value, so that newly opened panels with the same model and settings draw the same
// curves.
constexpr std::uint32_t DefaultSeed = 1;
// The progress bar counts repetitions over all sizes: 20 sizes at 100 repetitions make 2,000
// steps.
constexpr int DefaultRepetitions = 100;

// A small square of the colour, so that a check box shows which curve it stands for.
QIcon swatch(const QColor& color) {
    QPixmap pixmap(12, 12);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // A one-pixel outline covers one pixel more than the given width and height, so 11 by 11
    // frames the whole 12 by 12 pixmap.
    painter.drawRect(0, 0, 11, 11);
    return QIcon(pixmap);
}

// The order of the cells is that of the table's column headings: training, exact, excess.
QStringList rowCells(const theory::LearningRow& row, const std::string& sep) {
    return {percent(row.Training, sep), percent(row.Exact, sep), percent(row.Excess, sep)};
}

} // namespace

// Decides in requestCurves whether curves must be computed again, so a setting that changes the
// result has to be compared here. Rules are compared in order; curveSettings collects them in the
// order of the check boxes, so the same ticks always compare equal.
bool LearningPanel::Request::operator==(const Request& other) const {
    return model == other.model && settings.Seed == other.settings.Seed &&
           settings.Repetitions == other.settings.Repetitions &&
           settings.Sizes == other.settings.Sizes && settings.Rules == other.settings.Rules;
}

LearningPanel::LearningPanel(QWidget* parent)
    : TheoryPanel(parent) {
    setObjectName(QStringLiteral("LearningPanel"));
    source_ = wrappingLabel(QStringLiteral("LearningSource"));
    // The true model's rule comes first and the estimated ones follow, the order in which showRun
    // builds its rows.
    QStringList rows = {QStringLiteral("Bayes rule (true model)")};
    for (const theory::RuleKind kind : theory::EstimatedRuleKinds) {
        rows.append(ruleName(kind));
    }
    const QStringList widest = {QStringLiteral("100.0000%")};
    table_ = new FigureTable(
        QStringLiteral("LearningTable"),
        QStringLiteral("Rules learned from the samples: training, exact and excess error"), rows,
        {QStringLiteral("Training error"), QStringLiteral("Exact error"), QStringLiteral("Excess")},
        {widest, widest, widest});
    table_->setToolTip(QStringLiteral(
        "Training error: the share of the samples the rule misclassifies, weighted by the "
        "priors. Exact error: the rule's error probability under the true model. Excess: exact "
        "error minus the Bayes risk."));
    table_->setAccessibleDescription(table_->toolTip());

    auto* boundaries = new QGroupBox(QStringLiteral("Boundaries on the two-class chart"));
    control_help::introduce(
        *boundaries, QStringLiteral("LearningBoundaries"),
        QStringLiteral("Boundaries on the two-class chart"),
        QStringLiteral("Which estimated rules' boundaries the model chart of the Two "
                       "classes tab draws, dashed, over the true boundary."));
    // Two rules a line, so that the column stays short.
    auto* boundaryGrid = new QGridLayout(boundaries);
    // The index i stands for the same rule in the names, the colours and boundaryBoxes_, and
    // overlays also uses it for the learned rules. In the grid, i = 2 goes to row 1, column 0.
    for (std::size_t i = 0; i < RuleCount; ++i) {
        const QString name = ruleName(theory::EstimatedRuleKinds[i]);
        auto* box = new QCheckBox(name);
        box->setIcon(swatch(RuleColors[i]));
        control_help::introduce(
            *box, QStringLiteral("LearningBoundary%1").arg(i + 1),
            QStringLiteral("Boundary of %1").arg(name),
            QStringLiteral("Draws the boundary of the rule %1, estimated from the samples, "
                           "on the model chart of the Two classes tab.")
                .arg(name));
        // The slot ignores which box changed and looks at all of them again.
        connect(box, &QCheckBox::toggled, this, &LearningPanel::updateBoundaries);
        boundaryGrid->addWidget(box, static_cast<int>(i / 2), static_cast<int>(i % 2));
        boundaryBoxes_[i] = box;
    }

    chart_ = new TChart;
    chart_->setObjectName(QStringLiteral("LearningCurveChart"));
    chart_->setAccessibleDescription(
        QStringLiteral("Expected exact error of each chosen rule, or its excess over the Bayes "
                       "risk, against the number of training samples per class, with the band "
                       "from the 10th to the 90th percentile and the Bayes risk as the floor."));
    chart_->Title().setLines({QStringLiteral("Learning curves")});
    // The size axis is made logarithmic once, here; showCurves later chooses only the scale of the
    // error axis.
    chart_->updateSettings([](ChartSettings& s) {
        s.legendStyle = LegendStyle::Series;
        s.bottom.logarithmic = true;
    });
    // The plot owns the item, so the panel never deletes it. It stays hidden until showCurves has
    // a floor to label.
    floorLabel_ = new QCPItemText(chart_);
    floorLabel_->setObjectName(QStringLiteral("LearningFloorLabel"));
    floorLabel_->setVisible(false);
    floorLabel_->setFont(chart_->yAxis->tickLabelFont());
    // At the right end of the floor, just below it: the curves come down onto the floor from
    // above, and below it there is room kept for the label.
    floorLabel_->position->setTypeX(QCPItemPosition::ptAxisRectRatio);
    // With x as a share of the plot's width and y in data units, showCurves can place the label at
    // (1, floor): it stays at the right edge whatever sizes are shown, and follows the floor when
    // the error axis changes.
    floorLabel_->position->setTypeY(QCPItemPosition::ptPlotCoords);
    floorLabel_->setPositionAlignment(Qt::AlignRight | Qt::AlignTop);
    floorLabel_->setPadding(QMargins(2, 2, 2, 0));

    curveModelLine_ = wrappingLabel(QStringLiteral("LearningCurveModel"));
    auto* curveArea = new QWidget;
    auto* curveColumn = new QVBoxLayout(curveArea);
    curveColumn->setContentsMargins(4, 4, 0, 0);
    curveColumn->setSpacing(2);
    curveColumn->addWidget(curveModelLine_);
    curveColumn->addWidget(chart_, 1);
    // Height for two lines of the model text, plus 6 pixels for the column's top margin of 4 and
    // its spacing of 2. A line height of 16 gives 38 pixels; the width is left as it is.
    const QSize lineRoom(0, 2 * curveModelLine_->fontMetrics().height() + 6);
    arrange({source_, table_, boundaries, buildCurveControls()}, QStringLiteral("LearningText"),
            chart_pane::scrolling(curveArea, chart_pane::ChartMinimum + lineRoom,
                                  QStringLiteral("LearningChartArea")),
            QStringLiteral("LearningSplitter"));

    // Only created here. startJob starts it, and it is stopped as soon as the job ends, is
    // cancelled or is replaced.
    poll_ = new QTimer(this);
    poll_->setInterval(PollMilliseconds);
    connect(poll_, &QTimer::timeout, this, &LearningPanel::pollJob);

    // Fills the table and the source line for the state without a run, and sets separator_ before
    // any curve text needs it.
    showRun(std::nullopt, {}, QStringLiteral("."));
    // The panel is not visible yet, so this starts no computation; the first show event requests
    // the curves.
    setCurveModel({});
}

// Creates the controls that curveModel, curveSettings and seed read. Each gets its initial value
// before its signal is connected, so building the group requests no curves. The group is returned
// without a parent, for the constructor to place.
QWidget* LearningPanel::buildCurveControls() {
    auto* group = new QGroupBox(QStringLiteral("Learning curves"));
    control_help::introduce(
        *group, QStringLiteral("LearningCurves"), QStringLiteral("Learning curves"),
        QStringLiteral("How the chosen rules' exact error falls towards the Bayes risk as "
                       "the training samples per class grow from 3 to 10,000."));
    curvesFor_ = new QComboBox;
    // The position of an item carries meaning: curveModel compares the current index with
    // LastGenerateModel, so reordering the texts would swap the models.
    curvesFor_->addItems(
        {QStringLiteral("the explored model"), QStringLiteral("the last Generate's model")});
    control_help::introduce(
        *curvesFor_, QStringLiteral("LearningCurvesFor"), QStringLiteral("Curves for"),
        QStringLiteral("Which model the learning curves are drawn for: the model the Two classes "
                       "tab explores, or the model of the last completed page-2 Generate, whose "
                       "samples the table's rules learned from."));
    // Choosing the last Generate's model before there is one falls back to the explored model in
    // curveModel. The request is then unchanged and running curves go on.
    connect(curvesFor_, &QComboBox::currentIndexChanged, this, &LearningPanel::modelChanged);
    curveValue_ = new QComboBox;
    // The order matters here too, since showCurves compares the index with ExcessValue.
    curveValue_->addItems({QStringLiteral("Error"), QStringLiteral("Excess over the Bayes risk")});
    control_help::introduce(
        *curveValue_, QStringLiteral("LearningCurveValue"), QStringLiteral("Show"),
        QStringLiteral("What the curves show: each rule's exact error, which falls onto the Bayes "
                       "risk, or its excess over the Bayes risk, which falls towards 0 (about "
                       "as 1/n on the logarithmic axes)."));
    // Redraws from the stored curves without computing: they hold error fractions, from which
    // showCurves derives either view.
    connect(curveValue_, &QComboBox::currentIndexChanged, this, [this] { showCurves(); });

    auto* explanation = wrappingLabel(QStringLiteral("LearningCurveExplanation"));
    explanation->setText(QStringLiteral(
        "At each of 20 training sizes n per class, "
        "each repetition trains the rules on a training set of its own and takes their exact "
        "error. A training set is drawn as its class means and covariance matrices, from their "
        "exact distributions (normal and Wishart), which is the same as drawing its n points per "
        "class but takes as long for 10,000 points as for 3. The draws come from a generator of "
        "their own, seeded below: the same seed gives the same curves."));

    auto* rules = new QWidget;
    auto* ruleGrid = new QGridLayout(rules);
    ruleGrid->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < RuleCount; ++i) {
        const theory::RuleKind kind = theory::EstimatedRuleKinds[i];
        const QString name = ruleName(kind);
        auto* box = new QCheckBox(name);
        box->setIcon(swatch(RuleColors[i]));
        // Ticked before the connection below, so the initial choice does not count as a change by
        // the user.
        box->setChecked(kind == theory::RuleKind::Quadratic || kind == theory::RuleKind::Linear);
        control_help::introduce(
            *box, QStringLiteral("LearningCurve%1").arg(i + 1),
            QStringLiteral("Learning curve of %1").arg(name),
            QStringLiteral("Computes and draws the learning curve of the rule %1.").arg(name));
        connect(box, &QCheckBox::toggled, this, &LearningPanel::requestCurves);
        ruleGrid->addWidget(box, static_cast<int>(i / 2), static_cast<int>(i % 2));
        curveBoxes_[i] = box;
    }

    seedEdit_ = new QLineEdit(QString::number(DefaultSeed));
    control_help::introduce(
        *seedEdit_, QStringLiteral("LearningSeed"), QStringLiteral("Seed"),
        QStringLiteral("The seed of the learning curves' own random numbers, a whole number "
                       "from 0 to 4294967295: the same seed gives the same curves."));
    // Limits the typing to ten digits, which still lets through an empty text or 9999999999.
    // Whether the text is a usable seed is decided by seed(), and computeCurves reports it if not.
    seedEdit_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,10}")), seedEdit_));
    // This signal also comes when the field merely loses the focus. An unchanged valid seed then
    // gives an equal request and nothing restarts.
    connect(seedEdit_, &QLineEdit::editingFinished, this, &LearningPanel::requestCurves);
    newSeed_ = new QPushButton(QStringLiteral("New seed"));
    control_help::introduce(
        *newSeed_, QStringLiteral("LearningNewSeed"), QStringLiteral("New seed"),
        QStringLiteral("Types a new random seed and computes the curves with it."));
    connect(newSeed_, &QPushButton::clicked, this, [this] {
        std::random_device device;
        // Setting the text from code does not emit editingFinished, hence the explicit request
        // after it. The cast keeps the number within 32 bits, the range that a seed may have.
        seedEdit_->setText(QString::number(static_cast<std::uint32_t>(device())));
        requestCurves();
    });
    auto* seedRow = new QHBoxLayout;
    seedRow->addWidget(seedEdit_, 1);
    seedRow->addWidget(newSeed_);

    repetitions_ = new QSpinBox;
    // At the upper end, 20 sizes make 200,000 progress steps, far within the range of an int.
    repetitions_->setRange(1, 10000);
    repetitions_->setValue(DefaultRepetitions);
    // A value typed digit by digit would start a computation per digit.
    repetitions_->setKeyboardTracking(false);
    control_help::introduce(
        *repetitions_, QStringLiteral("LearningRepetitions"), QStringLiteral("Repetitions"),
        QStringLiteral("How many training sets are drawn at each training size; the curve "
                       "is their mean, the band their 10th to 90th percentile."));
    connect(repetitions_, &QSpinBox::valueChanged, this, &LearningPanel::requestCurves);

    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    auto* curvesForLabel = new QLabel(QStringLiteral("Curves &for:"));
    curvesForLabel->setBuddy(curvesFor_);
    form->addRow(curvesForLabel, curvesFor_);
    auto* curveValueLabel = new QLabel(QStringLiteral("S&how:"));
    curveValueLabel->setBuddy(curveValue_);
    form->addRow(curveValueLabel, curveValue_);
    auto* seedLabel = new QLabel(QStringLiteral("&Seed:"));
    // The row's field is a layout, which cannot take the focus, so the label's shortcut is tied to
    // the edit inside it.
    seedLabel->setBuddy(seedEdit_);
    form->addRow(seedLabel, seedRow);
    auto* repetitionsLabel = new QLabel(QStringLiteral("&Repetitions:"));
    repetitionsLabel->setBuddy(repetitions_);
    form->addRow(repetitionsLabel, repetitions_);

    compute_ = new QPushButton(QStringLiteral("Compute curves"));
    control_help::introduce(
        *compute_, QStringLiteral("LearningCompute"), QStringLiteral("Compute curves"),
        QStringLiteral("Computes the learning curves anew, stopping a computation under "
                       "way."));
    // Goes straight to computeCurves, because requestCurves would do nothing for an unchanged
    // request. After Cancel that is the usual case: the cancelled request is still remembered as
    // the last one.
    connect(compute_, &QPushButton::clicked, this, &LearningPanel::computeCurves);
    cancel_ = new QPushButton(QStringLiteral("Cancel"));
    control_help::introduce(*cancel_, QStringLiteral("LearningCancel"), QStringLiteral("Cancel"),
                            QStringLiteral("Stops the computation of the learning curves."));
    // Enabled only while a job exists: startJob switches it on, and each way a job ends switches
    // it off.
    cancel_->setEnabled(false);
    connect(cancel_, &QPushButton::clicked, this, &LearningPanel::cancelCurves);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(compute_);
    buttons->addWidget(cancel_);
    buttons->addStretch(1);

    progress_ = new QProgressBar;
    control_help::introduce(
        *progress_, QStringLiteral("LearningProgress"), QStringLiteral("Progress"),
        QStringLiteral("How many of the repetitions of all training sizes are done."));
    // A range from 0 to 0 would show Qt's busy animation; 0 to 1 gives an empty bar until the
    // first job sets the real maximum.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    progress_->setFormat(QStringLiteral("%v of %m"));
    status_ = wrappingLabel(QStringLiteral("LearningStatus"));
    status_->setAccessibleName(QStringLiteral("Learning curves status"));

    auto* column = new QVBoxLayout(group);
    column->addLayout(form);
    column->addWidget(explanation);
    column->addWidget(rules);
    column->addLayout(buttons);
    column->addWidget(progress_);
    column->addWidget(status_);
    return group;
}

// Defined where LearningJob is a complete type, as std::unique_ptr needs for deleting it.
// Destroying a running job requests a stop and joins its thread, so closing the panel can wait
// briefly for the workers.
LearningPanel::~LearningPanel() = default;

// Takes over the result of a Generate, or its absence. The members are updated before
// updateBoundaries and modelChanged, since both can lead to code that reads them.
void LearningPanel::showRun(const std::optional<theory::TwoClassResult>& run,
                            const TwoClassSamples& samples, const QString& separator) {
    const std::string sep = separator.toStdString();
    const theory::TwoClassResult result = run ? *run : theory::TwoClassResult{};
    // Samples that are no longer held are replaced by empty sets together with the reason, so the
    // table is built in either case.
    learned_ = samples.Held
                   ? theory::learning_table(result, samples.Class1, samples.Class2)
                   : theory::learning_table(
                         result, {}, {},
                         "a later page-2 Generate stopped part-way and replaced its samples");
    separator_ = separator;
    // Must be set before modelChanged below, which may start a job whose model line names this
    // count.
    generatedCount_ = run ? run->SampleCount : 0;
    if (run) {
        source_->setText(QStringLiteral("The last Generate: %1 per class, Bayes risk %2")
                             .arg(run->SampleCount)
                             .arg(riskText(learned_.Bayes.Exact, separator)));
    } else {
        source_->setText(QStringLiteral("The last Generate: none has completed yet."));
    }
    std::vector<QStringList> rows = {rowCells(learned_.Bayes, sep)};
    for (const theory::LearningRow& row : learned_.Estimated) {
        rows.push_back(rowCells(row, sep));
    }
    table_->setRows(rows);

    // The model chart traces the estimated boundaries in whatever it shows; a model too wide
    // for a finite box has none.
    boundariesDrawable_ = theory::finite_box(theory::three_sigma_box(result.Model));
    // The learned rules may have changed although no box did, so ticked boundaries have to be
    // announced again.
    updateBoundaries();

    const std::optional<theory::TwoClassModel> generated =
        run ? std::optional(run->Model) : std::nullopt;
    // Another Generate with an equal model leaves the curves alone, as they depend on the model
    // and not on its samples. While the explored model is selected, even a new model here leads to
    // an unchanged request.
    if (generated != generated_) {
        generated_ = generated;
        modelChanged();
    }
}

void LearningPanel::updateBoundaries() {
    // Nothing asked for and nothing drawn: the model chart keeps whatever it has.
    const bool any = std::any_of(boundaryBoxes_.begin(), boundaryBoxes_.end(),
                                 [](const QCheckBox* box) { return box->isChecked(); });
    // boundariesDrawn_ remembers whether the last announcement had a ticked box. Unticking the
    // last one therefore still emits once, which lets the receiver remove the lines; further calls
    // without a tick stay silent.
    if (!any && !boundariesDrawn_) {
        return;
    }
    boundariesDrawn_ = any;
    Q_EMIT boundariesChanged();
}

// Gives one overlay for each ticked rule that is defined, in rule order, and none when the model
// has no finite box.
std::vector<ModelChartOverlay> LearningPanel::overlays() const {
    std::vector<ModelChartOverlay> shown;
    if (!boundariesDrawable_) {
        return shown;
    }
    for (std::size_t i = 0; i < RuleCount; ++i) {
        // A ticked rule without a value is skipped but its box stays ticked, so its boundary
        // returns with the next run that defines it.
        if (!boundaryBoxes_[i]->isChecked() || !learned_.Rules[i].defined()) {
            continue;
        }
        shown.push_back({ruleName(learned_.Rules[i].Kind), RuleColors[i],
                         [rule = learned_.Rules[i]](const theory::ChartBox& box) {
                             // The rule is copied into the function, so an overlay stays valid
                             // after a later showRun replaces learned_. The boundary is traced
                             // only when the function is called, for whichever box it is given.
                             return theory::rule_boundary(rule, box);
                         }});
    }
    return shown;
}
