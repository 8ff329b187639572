#pragma once

#include "learning/learning_curves.h"
#include "learning/learning_table.h"
#include "values/sample_point.h"

#include "theory_page/model_chart_overlay.h"
#include "theory_page/theory_inputs.h"
#include "theory_page/theory_panel.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class FigureTable;
struct LearningJob;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;
class TChart;

// The Theory page's learning part: the rules estimated from the last Generate's samples against
// the Bayes rule in a table (training error, exact error, excess over the Bayes risk), check
// boxes for their boundaries on the two-class model chart, and the learning curves of the model
// (expected exact error against the training size) computed on worker threads with a progress
// bar and Cancel.
class LearningPanel : public TheoryPanel {
    Q_OBJECT
public:
    explicit LearningPanel(QWidget* parent = nullptr);
    // Stops a computation under way and waits for its threads (a few milliseconds).
    ~LearningPanel() override;

    // Estimates the rules from the samples and shows the table, numbers with the separator.
    void showRun(const std::optional<theory::TwoClassResult>& run, const TwoClassSamples& samples,
                 const QString& separator);
    // The model the learning curves are for. A model other than the curves' starts them anew
    // while the tab is shown (or when it next is); the same model changes nothing.
    void setCurveModel(const theory::TwoClassModel& model);
    const theory::TwoClassModel& curveModel() const { return curveModel_; }

    // The estimated boundaries the check boxes ask for, in the rows' colours, for the model chart.
    std::vector<ModelChartOverlay> overlays() const;

    // Starts the curves for the current model and settings, stopping any computation under way.
    void computeCurves();
    void cancelCurves();
    // Stops a computation under way while the Theory page is hidden, so that it takes no time
    // from the commands of pages 1 and 2; showing the tab again starts it anew.
    void stopWhileHidden();
    bool curvesRunning() const { return job_ != nullptr; }
    // The curves shown last (empty before the first completes).
    const theory::LearningCurves& curves() const { return curves_; }
    // The seed typed, or nothing when the text is not a seed.
    std::optional<std::uint32_t> seed() const;
    // The settings the next computation takes from the controls (with the seed typed).
    theory::CurveSettings curveSettings() const;

    enum Row { BayesRow, QuadraticRow, LinearRow, NearestMeanRow, NaiveBayesRow };
    enum Column { TrainingColumn, ExactColumn, ExcessColumn };

    FigureTable* table() const { return table_; }
    QLabel* source() const { return source_; }
    // By rule, in the order of theory::EstimatedRuleKinds.
    QCheckBox* boundaryBox(std::size_t rule) const { return boundaryBoxes_[rule]; }
    QCheckBox* curveBox(std::size_t rule) const { return curveBoxes_[rule]; }
    QLineEdit* seedEdit() const { return seedEdit_; }
    QPushButton* newSeedButton() const { return newSeed_; }
    QSpinBox* repetitionsBox() const { return repetitions_; }
    QPushButton* computeButton() const { return compute_; }
    QPushButton* cancelButton() const { return cancel_; }
    QProgressBar* progressBar() const { return progress_; }
    QLabel* curveStatus() const { return status_; }
    TChart* curveChart() const { return chart_; }

Q_SIGNALS:
    // The boundaries the model chart should show changed (a new run, or a check box); not sent
    // while no check box is on and none was.
    void boundariesChanged();
    // A computation of the curves ended: completed, cancelled or failed.
    void curvesFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // What the curves shown (or being computed, or cancelled) were asked for.
    struct Request {
        theory::TwoClassModel model;
        theory::CurveSettings settings;
        bool operator==(const Request& other) const;
    };

    QWidget* buildCurveControls();
    // Tells the model chart to draw the boundaries the check boxes ask for, unless none is
    // asked for and none was.
    void updateBoundaries();
    // Starts the curves when the tab is shown and the controls ask for other curves than those
    // shown, computing or cancelled last.
    void requestCurves();
    void startJob(const Request& request);
    // Stops a computation under way without a word: a new one replaces it.
    void stopJob();
    void pollJob();
    void showCurves();
    void setStatus(const QString& text);

    QLabel* source_ = nullptr;
    FigureTable* table_ = nullptr;
    std::array<QCheckBox*, 4> boundaryBoxes_{};
    std::array<QCheckBox*, 4> curveBoxes_{};
    QLineEdit* seedEdit_ = nullptr;
    QPushButton* newSeed_ = nullptr;
    QSpinBox* repetitions_ = nullptr;
    QPushButton* compute_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    TChart* chart_ = nullptr;
    QTimer* poll_ = nullptr;

    theory::LearningTable learned_;
    theory::ChartBox boundaryBox_;
    bool boundariesDrawn_ = false;
    theory::TwoClassModel curveModel_;
    std::optional<Request> lastRequest_;
    theory::LearningCurves curves_;
    std::unique_ptr<LearningJob> job_;
};
