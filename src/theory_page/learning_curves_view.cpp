// The Learning tab's curves: the computation on worker threads, its progress and Cancel, and the
// chart of the finished curves.
#include "theory/explored_model.h"
#include "theory/presets.h"
#include "theory/two_class_figures.h"
#include "theory_page/learning_job.h"
#include "theory_page/learning_look.h"
#include "theory_page/learning_panel.h"
#include "theory_page/learning_ticks.h"
#include "theory_page/theory_widgets.h"
#include "widgets/typed_numbers.h"

#include "chart/tchart.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <cmath>

using namespace learning_look;
using namespace theory_widgets;

namespace {

// The band's fill: light enough that the curves and the other bands show through.
constexpr int BandAlpha = 40;
// The room kept below the floor, as a share of the span from the floor to the highest value
// (in decades on a logarithmic axis): the floor then lies a sixth of the plot's height up.
constexpr double FloorRoom = 0.2;

// The points of a curve that have a value.
void addCurve(TChartSeries* series, const std::vector<std::int64_t>& sizes,
              const std::vector<double>& values) {
    // A size whose value is NaN or infinite gives no point, and xs and ys grow together, so they
    // stay equally long. The values are indexed by the sizes without a check: there must be at
    // least as many of them.
    std::vector<double> xs;
    std::vector<double> ys;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (std::isfinite(values[i])) {
            xs.push_back(static_cast<double>(sizes[i]));
            ys.push_back(values[i]);
        }
    }
    series->addXYs(xs, ys);
}

} // namespace

// Empty when the text is no seed. The edit's validator admits up to ten digits, so 9999999999 can
// be typed although the largest seed is 4294967295.
std::optional<std::uint32_t> LearningPanel::seed() const {
    return typed_numbers::seedFromText(seedEdit_->text());
}

theory::CurveSettings LearningPanel::curveSettings() const {
    theory::CurveSettings settings;
    // Text that is no seed becomes 0 here and cannot be told from a typed 0, so callers have to
    // ask seed() as well before they rely on these settings.
    settings.Seed = seed().value_or(0);
    settings.Repetitions = repetitions_->value();
    // The settings' own default rules go first, so that only ticked boxes count. The rules are
    // then added in the order of EstimatedRuleKinds, whatever order they were ticked in, and equal
    // ticks give equal requests.
    settings.Rules.clear();
    for (std::size_t i = 0; i < RuleCount; ++i) {
        if (curveBoxes_[i]->isChecked()) {
            settings.Rules.push_back(theory::EstimatedRuleKinds[i]);
        }
    }
    return settings;
}

theory::TwoClassModel LearningPanel::curveModel() const {
    // Before any Generate has completed there is no generated model, and the choice falls back to
    // the explored one.
    if (curvesFor_->currentIndex() == LastGenerateModel && generated_) {
        return *generated_;
    }
    return explored_;
}

void LearningPanel::setCurveModel(const theory::TwoClassModel& model) {
    if (model == explored_) {
        return;
    }
    explored_ = model;
    modelChanged();
}

void LearningPanel::modelChanged() {
    if (isVisible()) {
        requestCurves();
        return;
    }
    // Hidden, the tab computes nothing for a model it no longer shows: a drag on the Two
    // classes tab would otherwise keep both cores busy, and end in curves of an old model.
    if (job_ && lastRequest_ && lastRequest_->model != curveModel()) {
        // The request is forgotten along with the job: if the model later changes back to the old
        // one, requestCurves would otherwise take its curves as done and start nothing.
        stopJob();
        lastRequest_.reset();
        setStatus(QStringLiteral("Stopped: the model changed; the new model's curves start when "
                                 "this tab is shown."));
        Q_EMIT curvesFinished();
    }
}

void LearningPanel::showEvent(QShowEvent* event) {
    TheoryPanel::showEvent(event);
    // Qt marks a widget visible before it sends the show event, so requestCurves passes its
    // visibility test here. If the curves of the same request are already there, it returns at
    // once.
    requestCurves();
}

void LearningPanel::changeEvent(QEvent* event) {
    TheoryPanel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyCurveColors();
    }
}

void LearningPanel::requestCurves() {
    // Nothing is lost by returning: showEvent asks again, with the model and settings of that
    // moment.
    if (!isVisible()) {
        return;
    }
    const Request request{curveModel(), curveSettings()};
    // The seed is tested apart from the request because unreadable text compares as seed 0. After
    // a run with seed 0, an emptied edit would otherwise match that run and computeCurves would
    // not get to report it.
    if (lastRequest_ && *lastRequest_ == request && seed()) {
        return;
    }
    computeCurves();
}

void LearningPanel::computeCurves() {
    // The running job ends even when the seed turns out to be unusable. Unlike requestCurves, this
    // compares nothing, so the Compute button repeats a request that was cancelled or finished.
    stopJob();
    if (!seed()) {
        // Typing the former seed again must count as a new request, since its job may just have
        // been stopped.
        lastRequest_.reset();
        setStatus(QStringLiteral("The seed must be a whole number from 0 to 4294967295."));
        return;
    }
    startJob({curveModel(), curveSettings()});
}

QString LearningPanel::exploredName(const theory::TwoClassModel& model) const {
    const theory::ExploredModel explored = theory::explored_model(model);
    for (const theory::ExplorePreset& preset : theory::explore_presets()) {
        // Compared as explored models, the form the presets are kept in; the first preset that
        // matches gives the name.
        if (theory::same_model(explored, preset.Model)) {
            return QString::fromUtf8(preset.Name.data(),
                                     static_cast<qsizetype>(preset.Name.size()));
        }
    }
    return QStringLiteral("as set on the Two classes tab");
}

QString LearningPanel::curveModelText(const theory::TwoClassModel& model,
                                      const theory::Figure& risk) const {
    const QString riskPart = QStringLiteral("Bayes risk %1").arg(riskText(risk, separator_));
    // The choice in the box is not enough: the model handed in must also be the generated one,
    // since the sample count in the text belongs to that model alone.
    if (curvesFor_->currentIndex() == LastGenerateModel && generated_ && model == *generated_) {
        return QStringLiteral("The last Generate's model: %1 per class, %2")
            .arg(generatedCount_)
            .arg(riskPart);
    }
    return QStringLiteral("The explored model: %1, %2").arg(exploredName(model), riskPart);
}

void LearningPanel::startJob(const Request& request) {
    // Two copies with different lives: lastRequest_ is reset to make a later request start again,
    // while shownRequest_ stays with the chart and gives the floor line its full range of sizes.
    lastRequest_ = request;
    shownRequest_ = request;
    // Empty curves clear the chart at once, so that the old curves do not stand under the new
    // model's description while the workers run.
    curves_ = {};
    showCurves();
    shownRisk_ =
        theory::two_class_figures(theory::TwoClassResult{request.model, 0, 0, 0}).BayesRisk.Exact;
    curveModelLine_->setText(curveModelText(request.model, shownRisk_));
    // The thread keeps a plain pointer to the job. Moving the unique_ptr, as haltJob and pollJob
    // do, leaves the job at its address, so the pointer holds until the job is destroyed, which
    // joins the thread.
    job_ = std::make_unique<LearningJob>();
    LearningJob* job = job_.get();
    try {
        // The request is captured by copy, because the thread outlives this call and the caller's
        // temporary. An exception that left the thread's function would end the program, so it is
        // stored for pollJob to report.
        job->thread = std::jthread([job, request](std::stop_token stop) {
            try {
                job->result =
                    theory::learning_curves(request.model, request.settings, stop, &job->progress);
            } catch (...) {
                job->error = std::current_exception();
            }
            // Written last, with release order: once pollJob reads true with acquire order, it
            // also sees the result or the error written before.
            job->finished.store(true, std::memory_order_release);
        });
    } catch (const std::exception& error) {
        job_.reset();
        setStatus(QStringLiteral("The learning curves could not start a thread: %1.")
                      .arg(QString::fromUtf8(error.what())));
        return;
    }
    // One step per repetition of each size: 20 sizes with 100 repetitions give 2000. The maximum
    // is at least 1, because Qt shows a range from 0 to 0 as a busy bar.
    progress_->setRange(0, std::max(1, static_cast<int>(request.settings.Sizes.size()) *
                                           request.settings.Repetitions));
    progress_->setValue(0);
    cancel_->setEnabled(true);
    setStatus(QStringLiteral("Computing the learning curves…"));
    poll_->start();
}

void LearningPanel::stopJob() {
    poll_->stop();
    // Stops the workers after the repetitions they are drawing, and waits for them.
    job_.reset();
    cancel_->setEnabled(false);
    progress_->setValue(0);
}

// Ends the job like stopJob but keeps what it has computed. The caller must have made sure that
// there is a job, since it is used here without a test.
void LearningPanel::haltJob(const QString& status) {
    poll_->stop();
    const std::unique_ptr<LearningJob> halted = std::move(job_);
    // Joining alone would wait for the whole computation, so the stop is requested first. The
    // result may be read only after the join, as the thread writes it until then.
    halted->thread.request_stop();
    halted->thread.join();
    cancel_->setEnabled(false);
    if (!halted->error) {
        // The sizes finished before the stop, drawn as far as they go.
        curves_ = std::move(halted->result);
        showCurves();
    }
    setStatus(status);
}

void LearningPanel::cancelCurves() {
    if (!job_) {
        return;
    }
    // lastRequest_ stays as it is, so that showing the tab again does not restart what was
    // cancelled; a changed setting or the Compute button does.
    haltJob(QStringLiteral("Cancelled: Compute curves starts them again."));
    Q_EMIT curvesFinished();
}

void LearningPanel::stopWhileHidden() {
    if (!job_) {
        return;
    }
    // The unfinished result is thrown away here, unlike on Cancel, and the chart stays as empty as
    // startJob left it.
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
    // Relaxed order is enough for a number that is only displayed; the result is guarded by the
    // finished flag below.
    progress_->setValue(job_->progress.Done.load(std::memory_order_relaxed));
    if (!job_->finished.load(std::memory_order_acquire)) {
        return;
    }
    poll_->stop();
    // Taken out of job_ before anything is shown or signalled, so that a receiver of
    // curvesFinished finds no job under way. The thread is joined when this local goes out of
    // scope, with no work left to wait for.
    const std::unique_ptr<LearningJob> done = std::move(job_);
    cancel_->setEnabled(false);
    if (done->error) {
        QString reason;
        try {
            // Rethrowing is the way to learn the stored exception's type. bad_alloc derives from
            // std::exception, so it must be caught before it.
            std::rethrow_exception(done->error);
        } catch (const std::bad_alloc&) {
            reason = QStringLiteral("Out of memory");
        } catch (const std::exception& error) {
            reason = QString::fromUtf8(error.what());
        } catch (...) {
            reason = QStringLiteral("an unknown error");
        }
        curves_ = {};
        showCurves();
        setStatus(QStringLiteral("The learning curves failed: %1.").arg(reason));
        // Set after showCurves, which clears the foot.
        chart_->Foot().setLines({undefinedText(reason.toStdString())});
    } else {
        curves_ = std::move(done->result);
        showCurves();
        setStatus(QStringLiteral("Done."));
        // The count was read before the finished flag, so it can lag behind the workers' last
        // steps; this fills the bar.
        progress_->setValue(progress_->maximum());
    }
    Q_EMIT curvesFinished();
}

void LearningPanel::showCurves() {
    removeAllSeries(chart_);
    bands_.clear();
    chart_->setUnderlays({});
    floorLabel_->setVisible(false);
    chart_->Foot().clear();
    const bool excess = curveValue_->currentIndex() == ExcessValue;
    if (!curves_.Undefined.empty()) {
        chart_->Foot().setLines({undefinedText(curves_.Undefined)});
        setStatus(undefinedText(curves_.Undefined));
        return;
    }
    if (curves_.Curves.empty()) {
        return; // nothing computed yet
    }
    const bool floorDefined = curves_.BayesRisk.defined();
    const double floor = floorDefined ? curves_.BayesRisk.value() * 100 : 0;
    if (excess && !floorDefined) {
        chart_->Foot().setLines({undefinedText(curves_.BayesRisk.reason())});
        return;
    }
    // What a curve's point shows: the error in percent, or its excess over the floor.
    const auto shown = [&](const std::vector<double>& fractions) {
        std::vector<double> values;
        values.reserve(fractions.size());
        for (const double f : fractions) {
            values.push_back(excess ? f * 100 - floor : f * 100);
        }
        return values;
    };
    // Errors from 40 % down to a Bayes risk of 1 % read best on a logarithmic scale, which
    // only values above 0 allow.
    bool positive = !excess ? (floorDefined && floor > 0) : true;
    double highest = floorDefined && !excess ? floor : 0;
    int missing = 0;
    for (const theory::RuleCurve& curve : curves_.Curves) {
        for (const std::vector<double>* part : {&curve.Mean, &curve.P10, &curve.P90}) {
            for (const double v : shown(*part)) {
                if (std::isfinite(v)) {
                    positive = positive && v > 0;
                    highest = std::max(highest, v);
                }
            }
        }
        for (const int m : curve.Missing) {
            missing += m;
        }
    }

    for (const theory::RuleCurve& curve : curves_.Curves) {
        const auto index = static_cast<std::size_t>(curve.Rule);
        const QColor color = RuleColors[index];
        const QString name = ruleName(curve.Rule);
        TChartSeries* mean = chart_->addSeries(SeriesKind::Line, name, color);
        TChartSeries* low = chart_->addSeries(
            SeriesKind::Line, QStringLiteral("%1: 10th percentile").arg(name), color);
        TChartSeries* high = chart_->addSeries(
            SeriesKind::Line, QStringLiteral("%1: 90th percentile").arg(name), color);
        addCurve(mean, curves_.Sizes, shown(curve.Mean));
        addCurve(low, curves_.Sizes, shown(curve.P10));
        addCurve(high, curves_.Sizes, shown(curve.P90));
        for (TChartSeries* edge : {low, high}) {
            edge->updateLook([](SeriesLook& l) {
                l.lineStyle = Qt::DotLine;
                l.showInLegend = false;
            });
        }
        for (TChartSeries* series : {mean, low, high}) {
            series->updateLook([](SeriesLook& l) { l.markersVisible = false; });
        }
        bands_.push_back({high, low, color});
    }
    // One legend entry stands for every rule's band: a swatch of a light fill.
    TChartSeries* band = chart_->addSeries(
        SeriesKind::Point, QStringLiteral("10–90 % of the training sets"), series_colors::Grey);
    band->updateLook([](SeriesLook& l) {
        l.markerSize = 5;
        l.ownMarkerColors = true;
        l.markerPenColor = series_colors::Grey;
        l.markerFillColor = QColor(series_colors::Grey.red(), series_colors::Grey.green(),
                                   series_colors::Grey.blue(), BandAlpha);
    });

    const std::vector<std::int64_t>& all =
        shownRequest_ ? shownRequest_->settings.Sizes : curves_.Sizes;
    const bool partial = curves_.Cancelled;
    if (!excess && floorDefined && !all.empty()) {
        // Across every size asked for, a cancelled computation's too: its curves stop short of
        // the floor's end, which shows how far they got.
        TChartSeries* floorLine =
            chart_->addSeries(SeriesKind::Line, QStringLiteral("Bayes risk"), Qt::black);
        floorLine->addXYs({static_cast<double>(all.front()), static_cast<double>(all.back())},
                          {floor, floor});
        floorLine->updateLook([](SeriesLook& l) {
            l.lineStyle = Qt::DashLine;
            l.markersVisible = false;
        });
        floorLabel_->setText(
            QStringLiteral("Bayes risk %1").arg(riskText(curves_.BayesRisk, separator_)));
        floorLabel_->position->setCoords(1, floor);
        floorLabel_->setVisible(true);
    }

    // Room below the floor, a fifth of the span above it at least, so that the floor and its
    // label lie inside the plot rather than on its bottom edge.
    AxisScale scale;
    if (!excess && floorDefined) {
        scale.automaticMinimum = false;
        if (positive) {
            const double decades = std::log10(std::max(highest, floor) / floor);
            scale.minimum = floor / std::pow(10.0, std::max(FloorRoom * decades, 0.1));
        } else {
            const double span = std::max(highest - floor, std::max(floor, 1.0) * 0.1);
            scale.minimum = floor - FloorRoom * span;
        }
    }
    chart_->updateSettings([&](ChartSettings& s) {
        s.left.logarithmic = positive;
        s.left.scale = scale;
        s.bottom.title = QStringLiteral("training samples per class");
        s.left.title = excess ? QStringLiteral("excess over the Bayes risk (%)")
                              : QStringLiteral("exact error (%)");
    });
    installTicks();
    const QString title = positive ? QStringLiteral("Learning curves (log scale)")
                                   : QStringLiteral("Learning curves (n in log scale)");
    chart_->Title().setLines({title});
    applyCurveColors();

    QStringList foot;
    if (partial && curves_.Sizes.empty()) {
        foot << QStringLiteral("Partial: cancelled before the first size was done.");
    } else if (partial) {
        foot << QStringLiteral("Partial: cancelled after %1 of %2 sizes (n up to %3).")
                    .arg(curves_.Sizes.size())
                    .arg(all.size())
                    .arg(curves_.Sizes.back());
    }
    QString summary = QStringLiteral("Mean of %1 repetitions per size, band from the 10th to the "
                                     "90th percentile; seed %2.")
                          .arg(curves_.Repetitions)
                          .arg(curves_.Seed);
    if (missing > 0) {
        summary += QStringLiteral(" %1 repetitions left out: their rule did not exist "
                                  "(a singular covariance).")
                       .arg(missing);
    }
    foot << summary;
    chart_->Foot().setLines(foot);
}

void LearningPanel::installTicks() {
    for (QCPAxis* a : {chart_->xAxis, chart_->yAxis}) {
        // An axis that already has this ticker keeps it, so redrawing does not make a new one each
        // time.
        if (a->scaleType() == QCPAxis::stLogarithmic &&
            a->ticker().dynamicCast<learning_ticks::Ticker>().isNull()) {
            a->setTicker(QSharedPointer<learning_ticks::Ticker>::create());
        }
    }
}

void LearningPanel::applyCurveColors() {
    if (chart_ == nullptr) {
        return;
    }
    QList<QColor> fills;
    for (const Band& band : bands_) {
        if (band.upper.isNull() || band.lower.isNull()) {
            continue;
        }
        auto* graph = qobject_cast<QCPGraph*>(band.upper->plottable());
        auto* other = qobject_cast<QCPGraph*>(band.lower->plottable());
        if (graph == nullptr || other == nullptr) {
            continue;
        }
        QColor fill = band.color;
        fill.setAlpha(BandAlpha);
        fills.append(fill);
        graph->setBrush(chart_->shownColor(fill));
        graph->setChannelFillGraph(other);
    }
    // The curves keep their contrast on the bands, also where the bands overlap.
    chart_->setUnderlays(fills);
    // Every band under every curve, since a band's fill laid over a curve would tint it: the
    // other series are drawn last, in their order. The list, and the data exported from it,
    // keeps each rule's mean before its percentiles.
    for (TChartSeries* series : chart_->seriesList()) {
        const bool band = std::any_of(bands_.begin(), bands_.end(),
                                      [series](const Band& b) { return b.upper == series; });
        if (!band) {
            series->raiseToTop();
        }
    }
    floorLabel_->setColor(chart_->colors().ink);
    chart_->scheduleRefresh();
}

void LearningPanel::setStatus(const QString& text) {
    status_->setText(text);
}
