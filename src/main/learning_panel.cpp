/*
 * Shows what rules learn from samples: a table for the last run, and learning curves over growing
 * training sizes. The table is computed at once in showRun, while the curves run in a Job on
 * another thread and a timer collects them, so widgets are touched from the GUI thread alone.
 * Control changes go through requestCurves, which skips hidden panels and repeated requests;
 * computeCurves stops the running job before startJob makes the next. A job ends through pollJob
 * when it finishes, or through stopJob when it is cancelled, hidden or replaced.
 */
#include "main/learning_panel.h"

#include "chart/tchart.h"
#include "main/figure_table.h"
#include "main/series_colors.h"
#include "main/theory_widgets.h"
#include "theory/figure_text.h"
#include "theory/model_chart.h"
#include "theory/two_class_figures.h"

#include <QCheckBox>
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

using namespace theory_widgets;

namespace {

// One index below RuleCount selects the same rule in the colours, both sets of check boxes and the
// learned table, so their orders must stay the same.
constexpr std::size_t RuleCount = theory::EstimatedRuleKinds.size();

// The rows' colours, by rule in the order of EstimatedRuleKinds.
const std::array<QColor, RuleCount> RuleColors = {series_colors::Blue, series_colors::Orange,
                                                  series_colors::Teal, series_colors::Magenta};

// The length is passed along because a string_view need not end in a zero byte.
QString ruleName(theory::RuleKind kind) {
    const std::string_view name = theory::rule_name(kind);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// How often the progress bar follows the workers.
constexpr int PollMilliseconds = 50;
// These match the defaults of CurveSettings, but curveSettings() always overwrites those with what
// the controls hold.
constexpr std::uint32_t DefaultSeed = 1;
constexpr int DefaultRepetitions = 100;

// A small square of the colour, so that a check box shows which curve it stands for.
QIcon swatch(const QColor& color) {
    // A one-pixel outline reaches one pixel past the rectangle's width, so 11 by 11 frames the
    // full 12 by 12 square.
    QPixmap pixmap(12, 12);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 11, 11);
    return QIcon(pixmap);
}

void describe(QWidget* widget, const QString& name, const QString& accessibleName,
              const QString& description) {
    widget->setObjectName(name);
    widget->setAccessibleName(accessibleName);
    widget->setToolTip(description);
    widget->setAccessibleDescription(description);
}

// The order of the cells must follow the column headings given to the table in the constructor.
QStringList rowCells(const theory::LearningRow& row, const std::string& sep) {
    return {percent(row.Training, sep), percent(row.Exact, sep), percent(row.Excess, sep)};
}

// The points of a curve with a value, in percent.
void addCurve(TChartSeries* series, const std::vector<std::int64_t>& sizes,
              const std::vector<double>& fractions) {
    // A size without a value is left out, so the line joins its neighbours directly instead of
    // breaking off. The fractions need an entry for each size; 0.125 is plotted as 12.5.
    std::vector<double> xs;
    std::vector<double> ys;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (std::isfinite(fractions[i])) {
            xs.push_back(static_cast<double>(sizes[i]));
            ys.push_back(fractions[i] * 100);
        }
    }
    series->addXYs(xs, ys);
}

// Fills between two line series of the chart: the 10-90 % band. The chart layer has no band of
// its own; QCustomPlot's graphs fill towards another graph, and the series keep that fill as
// long as they keep their kind (nobody edits this chart's series).
void fillBetween(TChartSeries* upper, TChartSeries* lower, QColor color) {
    // The cast gives null when a series is not drawn as a graph; the lines then stay without a
    // band.
    auto* graph = qobject_cast<QCPGraph*>(upper->plottable());
    auto* other = qobject_cast<QCPGraph*>(lower->plottable());
    if (graph == nullptr || other == nullptr) {
        return;
    }
    // An alpha of 40 out of 255 is about 16 % opaque, so overlapping bands and the lines beneath
    // them stay visible.
    color.setAlpha(40);
    graph->setBrush(color);
    graph->setChannelFillGraph(other);
}

} // namespace

// A computation of the curves on a thread of its own, which starts the workers. The thread is
// the last member, so that it is stopped and joined before anything it writes goes away.
struct LearningPanel::Job {
    theory::CurveProgress progress;
    // Set last by the thread. Until the GUI thread has seen it true, result and error belong to
    // the worker and must not be read; progress is atomic and may be read at any time.
    std::atomic<bool> finished{false};
    theory::LearningCurves result;
    std::exception_ptr error;
    std::jthread thread;
};

// Threads is left out because it does not change the curves, so a different number of workers is
// no reason to compute them again.
bool LearningPanel::Request::operator==(const Request& other) const {
    return model == other.model && settings.Seed == other.settings.Seed &&
           settings.Repetitions == other.settings.Repetitions &&
           settings.Sizes == other.settings.Sizes && settings.Rules == other.settings.Rules;
}

LearningPanel::LearningPanel(QWidget* parent)
    : TheoryPanel(parent) {
    setObjectName(QStringLiteral("LearningPanel"));
    source_ = wrappingLabel(QStringLiteral("LearningSource"));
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
    describe(boundaries, QStringLiteral("LearningBoundaries"),
             QStringLiteral("Boundaries on the two-class chart"),
             QStringLiteral("Which estimated rules' boundaries the model chart of the Two "
                            "classes tab draws, dashed, over the true boundary."));
    // Two rules a line, so that the column stays short.
    auto* boundaryGrid = new QGridLayout(boundaries);
    // Rule i goes to row i / 2 and column i % 2, so the fourth, i = 3, stands at row 1, column 1.
    for (std::size_t i = 0; i < RuleCount; ++i) {
        const QString name = ruleName(theory::EstimatedRuleKinds[i]);
        auto* box = new QCheckBox(name);
        box->setIcon(swatch(RuleColors[i]));
        describe(box, QStringLiteral("LearningBoundary%1").arg(i + 1),
                 QStringLiteral("Boundary of %1").arg(name),
                 QStringLiteral("Draws the boundary of the rule %1, estimated from the samples, "
                                "on the model chart of the Two classes tab.")
                     .arg(name));
        connect(box, &QCheckBox::toggled, this, &LearningPanel::updateBoundaries);
        boundaryGrid->addWidget(box, static_cast<int>(i / 2), static_cast<int>(i % 2));
        boundaryBoxes_[i] = box;
    }

    chart_ = new TChart;
    chart_->setObjectName(QStringLiteral("LearningCurveChart"));
    chart_->setAccessibleName(QStringLiteral("Learning curves"));
    chart_->setAccessibleDescription(
        QStringLiteral("Expected exact error of each chosen rule against the number of training "
                       "samples per class, with the band from the 10th to the 90th percentile "
                       "and the Bayes risk as the floor."));
    chart_->Title().setLines({QStringLiteral("Learning curves")});
    chart_->setLegendStyle(LegendStyle::Series);
    chart_->setAxisTitle(ChartAxis::Bottom, QStringLiteral("training samples per class"));
    chart_->setAxisTitle(ChartAxis::Left, QStringLiteral("exact error (%)"));
    // The default sizes are evenly spaced in log n, so on this scale their points lie at nearly
    // equal distances.
    chart_->setAxisLogarithmic(ChartAxis::Bottom, true);

    // buildCurveControls creates the seed, repetition, button and progress widgets, so it has to
    // run before the calls at the end of the constructor that may use them.
    arrange({source_, table_, boundaries, buildCurveControls()}, QStringLiteral("LearningText"),
            chart_, QStringLiteral("LearningSplitter"));

    poll_ = new QTimer(this);
    poll_->setInterval(PollMilliseconds);
    connect(poll_, &QTimer::timeout, this, &LearningPanel::pollJob);

    // Fills the table and the source text before any run exists. The setCurveModel call after it
    // just stores an empty model, because requestCurves does nothing while the panel is not
    // visible.
    showRun(std::nullopt, {}, QStringLiteral("."));
    setCurveModel({});
}

QWidget* LearningPanel::buildCurveControls() {
    auto* group = new QGroupBox(QStringLiteral("Learning curves"));
    describe(group, QStringLiteral("LearningCurves"), QStringLiteral("Learning curves"),
             QStringLiteral("How the chosen rules' exact error falls towards the Bayes risk as "
                            "the training samples per class grow from 3 to 10,000."));
    auto* explanation = wrappingLabel(QStringLiteral("LearningCurveExplanation"));
    explanation->setText(QStringLiteral(
        "For the model of the last completed Generate: at each of 20 training sizes n per class, "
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
        // The initial checks are set before the signal is connected; otherwise they would request
        // curves while later boxes and the seed field do not exist yet.
        box->setChecked(kind == theory::RuleKind::Quadratic || kind == theory::RuleKind::Linear);
        describe(box, QStringLiteral("LearningCurve%1").arg(i + 1),
                 QStringLiteral("Learning curve of %1").arg(name),
                 QStringLiteral("Computes and draws the learning curve of the rule %1.").arg(name));
        connect(box, &QCheckBox::toggled, this, &LearningPanel::requestCurves);
        ruleGrid->addWidget(box, static_cast<int>(i / 2), static_cast<int>(i % 2));
        curveBoxes_[i] = box;
    }

    seedEdit_ = new QLineEdit(QString::number(DefaultSeed));
    describe(seedEdit_, QStringLiteral("LearningSeed"), QStringLiteral("Seed"),
             QStringLiteral("The seed of the learning curves' own random numbers, a whole number "
                            "from 0 to 4294967295: the same seed gives the same curves."));
    // The pattern keeps out signs and letters but still admits an empty text and numbers such as
    // 9999999999, so seed() has to check the range itself.
    seedEdit_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,10}")), seedEdit_));
    connect(seedEdit_, &QLineEdit::editingFinished, this, &LearningPanel::requestCurves);
    newSeed_ = new QPushButton(QStringLiteral("New seed"));
    describe(newSeed_, QStringLiteral("LearningNewSeed"), QStringLiteral("New seed"),
             QStringLiteral("Types a new random seed and computes the curves with it."));
    // setText does not emit editingFinished, so the request has to be made explicitly.
    connect(newSeed_, &QPushButton::clicked, this, [this] {
        std::random_device device;
        seedEdit_->setText(QString::number(static_cast<std::uint32_t>(device())));
        requestCurves();
    });
    auto* seedRow = new QHBoxLayout;
    seedRow->addWidget(seedEdit_, 1);
    seedRow->addWidget(newSeed_);

    repetitions_ = new QSpinBox;
    repetitions_->setRange(1, 10000);
    repetitions_->setValue(DefaultRepetitions);
    // A value typed digit by digit would start a computation per digit.
    repetitions_->setKeyboardTracking(false);
    describe(repetitions_, QStringLiteral("LearningRepetitions"), QStringLiteral("Repetitions"),
             QStringLiteral("How many training sets are drawn at each training size; the curve "
                            "is their mean, the band their 10th to 90th percentile."));
    connect(repetitions_, &QSpinBox::valueChanged, this, &LearningPanel::requestCurves);

    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    auto* seedLabel = new QLabel(QStringLiteral("&Seed:"));
    seedLabel->setBuddy(seedEdit_);
    form->addRow(seedLabel, seedRow);
    auto* repetitionsLabel = new QLabel(QStringLiteral("&Repetitions:"));
    repetitionsLabel->setBuddy(repetitions_);
    form->addRow(repetitionsLabel, repetitions_);

    compute_ = new QPushButton(QStringLiteral("Compute curves"));
    describe(compute_, QStringLiteral("LearningCompute"), QStringLiteral("Compute curves"),
             QStringLiteral("Computes the learning curves anew, stopping a computation under "
                            "way."));
    connect(compute_, &QPushButton::clicked, this, &LearningPanel::computeCurves);
    cancel_ = new QPushButton(QStringLiteral("Cancel"));
    describe(cancel_, QStringLiteral("LearningCancel"), QStringLiteral("Cancel"),
             QStringLiteral("Stops the computation of the learning curves."));
    cancel_->setEnabled(false);
    connect(cancel_, &QPushButton::clicked, this, &LearningPanel::cancelCurves);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(compute_);
    buttons->addWidget(cancel_);
    buttons->addStretch(1);

    progress_ = new QProgressBar;
    describe(progress_, QStringLiteral("LearningProgress"), QStringLiteral("Progress"),
             QStringLiteral("How many of the repetitions of all training sizes are done."));
    // A range from 0 to 0 would make Qt show a busy indicator, so the idle bar gets a maximum of
    // 1.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    progress_->setFormat(QStringLiteral("%v of %m"));
    status_ = wrappingLabel(QStringLiteral("LearningStatus"));
    status_->setAccessibleName(QStringLiteral("Learning curves status"));

    auto* column = new QVBoxLayout(group);
    column->addWidget(explanation);
    column->addWidget(rules);
    column->addLayout(form);
    column->addLayout(buttons);
    column->addWidget(progress_);
    column->addWidget(status_);
    return group;
}

// Defined here, where Job is a complete type, as the owning pointer requires. Destroying a running
// job asks its thread to stop and waits for it.
LearningPanel::~LearningPanel() = default;

// Recomputes the table and the boundary box together, so that the rules and the area they are
// drawn over belong to the same run. The curves are not touched; their model comes through
// setCurveModel.
void LearningPanel::showRun(const std::optional<theory::TwoClassResult>& run,
                            const TwoClassSamples& samples, const QString& separator) {
    const std::string sep = separator.toStdString();
    // Without a run, a default result takes the same path, so nothing of an earlier run is left in
    // the table or the box.
    const theory::TwoClassResult result = run ? *run : theory::TwoClassResult{};
    learned_ = samples.Held
                   ? theory::learning_table(result, samples.Class1, samples.Class2)
                   : theory::learning_table(
                         result, {}, {},
                         "a later page-2 Generate stopped part-way and replaced its samples");
    if (run) {
        source_->setText(QStringLiteral("From the last completed page-2 Generate: the rules "
                                        "learned from its %1 samples per class against the "
                                        "Bayes rule of its model.")
                             .arg(run->SampleCount));
    } else {
        source_->setText(QStringLiteral("No page-2 Generate has completed yet."));
    }
    std::vector<QStringList> rows = {rowCells(learned_.Bayes, sep)};
    for (const theory::LearningRow& row : learned_.Estimated) {
        rows.push_back(rowCells(row, sep));
    }
    table_->setRows(rows);

    // The estimated boundaries reach beyond the model chart's box, which clips them, so that
    // they still cross it if the chart shows more than the box.
    const theory::ChartBox box = theory::three_sigma_box(result.Model);
    // Half the size is added on each side, which doubles both lengths: a box from -3 to 5 in x
    // becomes -7 to 9.
    const double halfWidth = (box.MaxX - box.MinX) / 2, halfHeight = (box.MaxY - box.MinY) / 2;
    boundaryBox_ = {box.MinX - halfWidth, box.MaxX + halfWidth, box.MinY - halfHeight,
                    box.MaxY + halfHeight};
    updateBoundaries();
}

void LearningPanel::updateBoundaries() {
    // Nothing asked for and nothing drawn: the model chart keeps whatever it has.
    const bool any = std::any_of(boundaryBoxes_.begin(), boundaryBoxes_.end(),
                                 [](const QCheckBox* box) { return box->isChecked(); });
    if (!any && !boundariesDrawn_) {
        return;
    }
    // Remembering the last state lets the signal go out once more when the final box is unchecked,
    // so that the listener can take the old boundaries away.
    boundariesDrawn_ = any;
    Q_EMIT boundariesChanged();
}

std::vector<ModelChartOverlay> LearningPanel::overlays() const {
    std::vector<ModelChartOverlay> shown;
    // Without finite limits there is no area to trace a boundary over, so no overlay is offered,
    // whatever is checked.
    if (!std::isfinite(boundaryBox_.MinX) || !std::isfinite(boundaryBox_.MaxX) ||
        !std::isfinite(boundaryBox_.MinY) || !std::isfinite(boundaryBox_.MaxY)) {
        return shown;
    }
    for (std::size_t i = 0; i < RuleCount; ++i) {
        // A checked rule that does not exist is skipped; its box stays checked and takes effect
        // again when a later run yields the rule.
        if (!boundaryBoxes_[i]->isChecked() || !learned_.Rules[i].defined()) {
            continue;
        }
        shown.push_back({ruleName(learned_.Rules[i].Kind), RuleColors[i],
                         theory::rule_boundary(learned_.Rules[i], boundaryBox_)});
    }
    return shown;
}

// Parsing in 64 bits lets ten digits through without overflow, so the limit can be tested
// afterwards: 4294967295 is accepted and 4294967296 refused. An empty text fails the conversion
// itself.
std::optional<std::uint32_t> LearningPanel::seed() const {
    bool ok = false;
    const qulonglong value = seedEdit_->text().toULongLong(&ok);
    if (!ok || value > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

theory::CurveSettings LearningPanel::curveSettings() const {
    theory::CurveSettings settings;
    // An invalid seed becomes 0 here, which is also a valid seed. Callers must therefore ask
    // seed() themselves before they rely on these settings.
    settings.Seed = seed().value_or(0);
    settings.Repetitions = repetitions_->value();
    // The defaults already name two rules, which would otherwise be computed even when unchecked.
    // Sizes and Threads keep their defaults.
    settings.Rules.clear();
    for (std::size_t i = 0; i < RuleCount; ++i) {
        if (curveBoxes_[i]->isChecked()) {
            settings.Rules.push_back(theory::EstimatedRuleKinds[i]);
        }
    }
    return settings;
}

// The model is stored even while the panel is hidden; showEvent then requests the curves for it.
void LearningPanel::setCurveModel(const theory::TwoClassModel& model) {
    curveModel_ = model;
    requestCurves();
}

// Catches up with changes made while the panel was hidden. If nothing changed, requestCurves finds
// the same request and leaves the curves alone.
void LearningPanel::showEvent(QShowEvent* event) {
    TheoryPanel::showEvent(event);
    requestCurves();
}

void LearningPanel::requestCurves() {
    if (!isVisible()) {
        return;
    }
    const Request request{curveModel_, curveSettings()};
    // The seed is tested as well because an invalid text yields the same request as seed 0. After
    // curves for seed 0, clearing the field would otherwise look unchanged, and the message about
    // the seed would not appear.
    if (lastRequest_ && *lastRequest_ == request && seed()) {
        return;
    }
    computeCurves();
}

// Starts anew even for an unchanged request, which is what the Compute button needs. The old job
// is stopped before the seed is checked, so an invalid seed ends a running computation too.
void LearningPanel::computeCurves() {
    stopJob();
    if (!seed()) {
        // Forgetting the request makes a return to the previous seed compute again, since its job
        // may have been stopped above.
        lastRequest_.reset();
        setStatus(QStringLiteral("The seed must be a whole number from 0 to 4294967295."));
        return;
    }
    startJob({curveModel_, curveSettings()});
}

void LearningPanel::startJob(const Request& request) {
    // Recorded before the outcome is known, so a computation that fails or is cancelled is not
    // repeated each time the panel is shown. A changed input or the Compute button starts another.
    lastRequest_ = request;
    removeAllSeries(chart_);
    chart_->Foot().clear();
    job_ = std::make_unique<Job>();
    // The thread works through this plain pointer. It stays valid when pollJob moves the owning
    // pointer, because the Job itself does not move, and the Job's destructor joins the thread
    // before the other members go.
    Job* job = job_.get();
    try {
        // The request is copied into the thread, so later changes to the controls cannot reach a
        // running computation. The stop token is the jthread's own, triggered when the Job is
        // destroyed. The inner try is needed because an exception leaving a thread function ends
        // the program.
        job->thread = std::jthread([job, request](std::stop_token stop) {
            try {
                job->result =
                    theory::learning_curves(request.model, request.settings, stop, &job->progress);
            } catch (...) {
                job->error = std::current_exception();
            }
            // The release order publishes result and error to the acquiring load in pollJob, so
            // this must remain the last access to the job.
            job->finished.store(true, std::memory_order_release);
        });
    } catch (const std::exception& error) {
        job_.reset();
        setStatus(QStringLiteral("The learning curves could not start a thread: %1.")
                      .arg(QString::fromUtf8(error.what())));
        return;
    }
    // One step per repetition at each size: 20 sizes with 100 repetitions make 2000. The spin
    // box's limit of 10000 gives 200000, well within an int.
    progress_->setRange(0, std::max(1, static_cast<int>(request.settings.Sizes.size()) *
                                           request.settings.Repetitions));
    progress_->setValue(0);
    cancel_->setEnabled(true);
    setStatus(QStringLiteral("Computing the learning curves…"));
    poll_->start();
}

// Can be called without a job, as on the first computation. It emits no signal and sets no status,
// so each caller reports its own reason for stopping.
void LearningPanel::stopJob() {
    poll_->stop();
    // Stops the workers after the repetitions they are drawing, and waits for them.
    job_.reset();
    cancel_->setEnabled(false);
    progress_->setValue(0);
}

// Sizes finished so far are dropped with the job, and the chart stays empty since startJob cleared
// it. The last request is kept, so showing the panel again does not restart what the user
// cancelled.
void LearningPanel::cancelCurves() {
    if (!job_) {
        return;
    }
    stopJob();
    setStatus(QStringLiteral("Cancelled: Compute curves starts them again."));
    chart_->Foot().setLines({QStringLiteral("Cancelled")});
    Q_EMIT curvesFinished();
}

// Without a running job there is nothing to report, so finished or cancelled curves keep their
// status and no signal goes out.
void LearningPanel::stopWhileHidden() {
    if (!job_) {
        return;
    }
    stopJob();
    // Not done: the next showing starts the same curves again.
    lastRequest_.reset();
    setStatus(QStringLiteral("Stopped while the Theory page was hidden; they start again when "
                             "it is shown."));
    Q_EMIT curvesFinished();
}

void LearningPanel::pollJob() {
    if (!job_) {
        poll_->stop();
        return;
    }
    // Relaxed order is enough for a number that is merely displayed; a slightly old value is
    // corrected at the next tick.
    progress_->setValue(job_->progress.Done.load(std::memory_order_relaxed));
    if (!job_->finished.load(std::memory_order_acquire)) {
        return;
    }
    poll_->stop();
    // Taking the job out of the member first means that slots of curvesFinished find no job
    // running and may start another. The finished job lives until this function returns, and its
    // thread has nothing left to do but end.
    const std::unique_ptr<Job> done = std::move(job_);
    cancel_->setEnabled(false);
    if (done->error) {
        QString reason;
        try {
            // Rethrowing recovers the exception's type. bad_alloc has to be caught before
            // std::exception, its base class, or its own message would never be chosen.
            std::rethrow_exception(done->error);
        } catch (const std::bad_alloc&) {
            reason = QStringLiteral("Out of memory");
        } catch (const std::exception& error) {
            reason = QString::fromUtf8(error.what());
        } catch (...) {
            reason = QStringLiteral("an unknown error");
        }
        // The earlier result is dropped, so that curves_ does not hold curves for inputs other
        // than the failed ones.
        curves_ = {};
        setStatus(QStringLiteral("The learning curves failed: %1.").arg(reason));
        chart_->Foot().setLines({undefinedText(reason.toStdString())});
    } else {
        curves_ = std::move(done->result);
        showCurves();
    }
    Q_EMIT curvesFinished();
}

void LearningPanel::showCurves() {
    removeAllSeries(chart_);
    if (!curves_.Undefined.empty()) {
        chart_->Foot().setLines({undefinedText(curves_.Undefined)});
        setStatus(undefinedText(curves_.Undefined));
        return;
    }
    // Tracks whether a logarithmic error axis is possible. An undefined or zero Bayes risk rules
    // it out from the start, and a single 10th percentile at 0 does so below.
    bool positive = curves_.BayesRisk.defined() && curves_.BayesRisk.value() > 0;
    int missing = 0;
    for (const theory::RuleCurve& curve : curves_.Curves) {
        // The kind's numeric value serves as the index, so the enumerators must count from 0 in
        // the order of the colours.
        const auto index = static_cast<std::size_t>(curve.Rule);
        const QColor color = RuleColors[index];
        const QString name = ruleName(curve.Rule);
        TChartSeries* mean =
            chart_->addSeries(SeriesKind::Line, QStringLiteral("%1: mean").arg(name), color);
        TChartSeries* low = chart_->addSeries(
            SeriesKind::Line, QStringLiteral("%1: 10th percentile").arg(name), color);
        TChartSeries* high = chart_->addSeries(
            SeriesKind::Line, QStringLiteral("%1: 90th percentile").arg(name), color);
        addCurve(mean, curves_.Sizes, curve.Mean);
        addCurve(low, curves_.Sizes, curve.P10);
        addCurve(high, curves_.Sizes, curve.P90);
        // The band's edges are dotted and kept out of the legend, so each rule has one entry
        // there, its mean.
        for (TChartSeries* edge : {low, high}) {
            edge->setLineStyle(Qt::DotLine);
            edge->setShowInLegend(false);
        }
        for (TChartSeries* series : {mean, low, high}) {
            series->setMarkersVisible(false);
        }
        fillBetween(high, low, color);
        for (const double v : curve.P10) {
            // Written as a negation so that NaN, a size with no value and no point, does not count
            // against the scale. Checking the 10th percentile suffices: errors are not negative,
            // so where it is above 0 the mean and the 90th percentile are too.
            positive = positive && !(v <= 0);
        }
        for (const int m : curve.Missing) {
            // The sum runs over sizes and rules, so a repetition in which two rules do not exist
            // counts twice.
            missing += m;
        }
    }
    // The risk does not depend on n, so two points at the first and last size draw the whole
    // floor; a risk of 0.05 lies at 5. Without sizes, front() and back() would have nothing to
    // refer to.
    if (curves_.BayesRisk.defined() && !curves_.Sizes.empty()) {
        TChartSeries* floor =
            chart_->addSeries(SeriesKind::Line, QStringLiteral("Bayes risk"), Qt::black);
        const double risk = curves_.BayesRisk.value() * 100;
        floor->addXYs(
            {static_cast<double>(curves_.Sizes.front()), static_cast<double>(curves_.Sizes.back())},
            {risk, risk});
        floor->setLineStyle(Qt::DashLine);
        floor->setMarkersVisible(false);
    }
    // Errors from 40 % down to a Bayes risk of 1 % read best on a logarithmic scale, which
    // only values above 0 allow.
    chart_->setAxisLogarithmic(ChartAxis::Left, positive);
    QString summary = QStringLiteral("Mean of %1 repetitions per size, band from the 10th to the "
                                     "90th percentile; seed %2.")
                          .arg(curves_.Repetitions)
                          .arg(curves_.Seed);
    // The sentence about missing repetitions is added just when there are some, so the usual
    // footer stays short.
    if (missing > 0) {
        summary += QStringLiteral(" %1 repetitions left out: their rule did not exist "
                                  "(a singular covariance).")
                       .arg(missing);
    }
    chart_->Foot().setLines({summary});
    setStatus(QStringLiteral("Done."));
    // pollJob read the counter before it saw the finished flag, so the bar may still lack the last
    // repetitions.
    progress_->setValue(progress_->maximum());
}

void LearningPanel::setStatus(const QString& text) {
    status_->setText(text);
}
