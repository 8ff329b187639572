// The Learning tab's curves: the computation on worker threads, its progress and Cancel, and the
// chart of the finished curves.
#include "theory_page/learning_job.h"
#include "theory_page/learning_look.h"
#include "theory_page/learning_panel.h"
#include "theory_page/theory_widgets.h"
#include "widgets/typed_numbers.h"

#include "chart/tchart.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <cmath>

using namespace learning_look;
using namespace theory_widgets;

namespace {

// The points of a curve with a value, in percent.
void addCurve(TChartSeries* series, const std::vector<std::int64_t>& sizes,
              const std::vector<double>& fractions) {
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
    auto* graph = qobject_cast<QCPGraph*>(upper->plottable());
    auto* other = qobject_cast<QCPGraph*>(lower->plottable());
    if (graph == nullptr || other == nullptr) {
        return;
    }
    color.setAlpha(40);
    graph->setBrush(color);
    graph->setChannelFillGraph(other);
}

} // namespace

std::optional<std::uint32_t> LearningPanel::seed() const {
    return typed_numbers::seedFromText(seedEdit_->text());
}

theory::CurveSettings LearningPanel::curveSettings() const {
    theory::CurveSettings settings;
    settings.Seed = seed().value_or(0);
    settings.Repetitions = repetitions_->value();
    settings.Rules.clear();
    for (std::size_t i = 0; i < RuleCount; ++i) {
        if (curveBoxes_[i]->isChecked()) {
            settings.Rules.push_back(theory::EstimatedRuleKinds[i]);
        }
    }
    return settings;
}

void LearningPanel::setCurveModel(const theory::TwoClassModel& model) {
    curveModel_ = model;
    requestCurves();
}

void LearningPanel::showEvent(QShowEvent* event) {
    TheoryPanel::showEvent(event);
    requestCurves();
}

void LearningPanel::requestCurves() {
    if (!isVisible()) {
        return;
    }
    const Request request{curveModel_, curveSettings()};
    if (lastRequest_ && *lastRequest_ == request && seed()) {
        return;
    }
    computeCurves();
}

void LearningPanel::computeCurves() {
    stopJob();
    if (!seed()) {
        lastRequest_.reset();
        setStatus(QStringLiteral("The seed must be a whole number from 0 to 4294967295."));
        return;
    }
    startJob({curveModel_, curveSettings()});
}

void LearningPanel::startJob(const Request& request) {
    lastRequest_ = request;
    removeAllSeries(chart_);
    chart_->Foot().clear();
    job_ = std::make_unique<LearningJob>();
    LearningJob* job = job_.get();
    try {
        job->thread = std::jthread([job, request](std::stop_token stop) {
            try {
                job->result =
                    theory::learning_curves(request.model, request.settings, stop, &job->progress);
            } catch (...) {
                job->error = std::current_exception();
            }
            job->finished.store(true, std::memory_order_release);
        });
    } catch (const std::exception& error) {
        job_.reset();
        setStatus(QStringLiteral("The learning curves could not start a thread: %1.")
                      .arg(QString::fromUtf8(error.what())));
        return;
    }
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

void LearningPanel::cancelCurves() {
    if (!job_) {
        return;
    }
    stopJob();
    setStatus(QStringLiteral("Cancelled: Compute curves starts them again."));
    chart_->Foot().setLines({QStringLiteral("Cancelled")});
    Q_EMIT curvesFinished();
}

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
    progress_->setValue(job_->progress.Done.load(std::memory_order_relaxed));
    if (!job_->finished.load(std::memory_order_acquire)) {
        return;
    }
    poll_->stop();
    const std::unique_ptr<LearningJob> done = std::move(job_);
    cancel_->setEnabled(false);
    if (done->error) {
        QString reason;
        try {
            std::rethrow_exception(done->error);
        } catch (const std::bad_alloc&) {
            reason = QStringLiteral("Out of memory");
        } catch (const std::exception& error) {
            reason = QString::fromUtf8(error.what());
        } catch (...) {
            reason = QStringLiteral("an unknown error");
        }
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
    bool positive = curves_.BayesRisk.defined() && curves_.BayesRisk.value() > 0;
    int missing = 0;
    for (const theory::RuleCurve& curve : curves_.Curves) {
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
        for (TChartSeries* edge : {low, high}) {
            edge->updateLook([](SeriesLook& l) {
                l.lineStyle = Qt::DotLine;
                l.showInLegend = false;
            });
        }
        for (TChartSeries* series : {mean, low, high}) {
            series->updateLook([](SeriesLook& l) { l.markersVisible = false; });
        }
        fillBetween(high, low, color);
        for (const double v : curve.P10) {
            positive = positive && !(v <= 0);
        }
        for (const int m : curve.Missing) {
            missing += m;
        }
    }
    if (curves_.BayesRisk.defined() && !curves_.Sizes.empty()) {
        TChartSeries* floor =
            chart_->addSeries(SeriesKind::Line, QStringLiteral("Bayes risk"), Qt::black);
        const double risk = curves_.BayesRisk.value() * 100;
        floor->addXYs(
            {static_cast<double>(curves_.Sizes.front()), static_cast<double>(curves_.Sizes.back())},
            {risk, risk});
        floor->updateLook([](SeriesLook& l) {
            l.lineStyle = Qt::DashLine;
            l.markersVisible = false;
        });
    }
    // Errors from 40 % down to a Bayes risk of 1 % read best on a logarithmic scale, which
    // only values above 0 allow.
    chart_->updateSettings([positive](ChartSettings& s) { s.left.logarithmic = positive; });
    QString summary = QStringLiteral("Mean of %1 repetitions per size, band from the 10th to the "
                                     "90th percentile; seed %2.")
                          .arg(curves_.Repetitions)
                          .arg(curves_.Seed);
    if (missing > 0) {
        summary += QStringLiteral(" %1 repetitions left out: their rule did not exist "
                                  "(a singular covariance).")
                       .arg(missing);
    }
    chart_->Foot().setLines({summary});
    setStatus(QStringLiteral("Done."));
    progress_->setValue(progress_->maximum());
}

void LearningPanel::setStatus(const QString& text) {
    status_->setText(text);
}
