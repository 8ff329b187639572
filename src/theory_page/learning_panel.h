#pragma once

#include "learning/learning_curves.h"
#include "learning/learning_table.h"
#include "values/sample_point.h"

#include "theory_page/model_chart_overlay.h"
#include "theory_page/theory_inputs.h"
#include "theory_page/theory_panel.h"

#include <QColor>
#include <QPointer>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class FigureTable;
struct LearningJob;
class QCheckBox;
class QComboBox;
class QCPItemText;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;
class TChart;
class TChartSeries;

// The Theory page's learning part: the rules estimated from the last Generate's samples against
// the Bayes rule in a table (training error, exact error, excess over the Bayes risk), check
// boxes for their boundaries on the two-class model chart, and the learning curves (expected
// exact error, or its excess over the Bayes risk, against the training size) computed on worker
// threads with a progress bar and Cancel, for the explored model or the last Generate's as the
// student chooses. Table and curves each have a line above them that names their model.
class LearningPanel : public TheoryPanel {
    Q_OBJECT
public:
    explicit LearningPanel(QWidget* parent = nullptr);
    // Stops a computation under way and waits for its threads (a few milliseconds).
    ~LearningPanel() override;

    // Estimates the rules from the samples and shows the table, numbers with the separator.
    void showRun(const std::optional<theory::TwoClassResult>& run, const TwoClassSamples& samples,
                 const QString& separator);
    // The explored model, which the curves are for unless "Curves for" names the last
    // Generate's. A model other than the curves' starts them anew while the tab is shown; while
    // it is hidden it stops a computation under way at once, and the tab starts the curves of
    // the new model when it is next shown. The same model changes nothing.
    void setCurveModel(const theory::TwoClassModel& model);
    // The model the next curves are for: the explored one or the last Generate's.
    theory::TwoClassModel curveModel() const;

    // The estimated boundaries the check boxes ask for, in the rows' colours, for the model chart.
    std::vector<ModelChartOverlay> overlays() const;

    // Starts the curves for the current model and settings, stopping any computation under way.
    void computeCurves();
    void cancelCurves();
    // Stops a computation under way while the Theory page is hidden, so that it takes no time
    // from the commands of pages 1 and 2; showing the tab again starts it anew.
    void stopWhileHidden();
    bool curvesRunning() const { return job_ != nullptr; }
    // The curves shown last (empty before the first completes; a cancelled computation's hold
    // the sizes it finished).
    const theory::LearningCurves& curves() const { return curves_; }
    // The seed typed, or nothing when the text is not a seed.
    std::optional<std::uint32_t> seed() const;
    // The settings the next computation takes from the controls (with the seed typed).
    theory::CurveSettings curveSettings() const;

    enum Row { BayesRow, QuadraticRow, LinearRow, NearestMeanRow, NaiveBayesRow };
    enum Column { TrainingColumn, ExactColumn, ExcessColumn };
    // The items of "Curves for" and "Show".
    enum CurvesFor { ExploredModel, LastGenerateModel };
    enum CurveValue { ErrorValue, ExcessValue };

    FigureTable* table() const { return table_; }
    // The line above the table naming its model, the last Generate's.
    QLabel* source() const { return source_; }
    // The line above the chart naming the model of the curves it shows.
    QLabel* curveModelLine() const { return curveModelLine_; }
    QComboBox* curvesForBox() const { return curvesFor_; }
    QComboBox* curveValueBox() const { return curveValue_; }
    // The floor's label inside the plot ("Bayes risk 1.27 %"), hidden while there is no floor.
    QCPItemText* floorLabel() const { return floorLabel_; }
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
    void changeEvent(QEvent* event) override;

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
    // Stops a computation under way and shows the sizes it finished, marked as partial, with
    // the reason in the status line.
    void haltJob(const QString& status);
    // The model changed: a computation of another model stops at once while the tab is hidden;
    // while it is shown the curves start anew.
    void modelChanged();
    void pollJob();
    // Draws curves_ for shownRequest_: error or excess as "Show" says, the floor and its label,
    // the axes' ranges and ticks.
    void showCurves();
    // The band fills and the floor label take the colours the chart draws on its panel now.
    void applyCurveColors();
    // The logarithmic axes label 1-2-5 steps rather than decades alone (learning_ticks).
    void installTicks();
    void setStatus(const QString& text);
    // The preset's name ("Parabola") or "as set on the Two classes tab": what the explored
    // model is, for the line above the curves.
    QString exploredName(const theory::TwoClassModel& model) const;
    // The line above the curves for a model of the choice "Curves for" names, with its risk.
    QString curveModelText(const theory::TwoClassModel& model, const theory::Figure& risk) const;

    QLabel* source_ = nullptr;
    QLabel* curveModelLine_ = nullptr;
    QComboBox* curvesFor_ = nullptr;
    QComboBox* curveValue_ = nullptr;
    QCPItemText* floorLabel_ = nullptr;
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
    bool boundariesDrawable_ = false;
    bool boundariesDrawn_ = false;
    theory::TwoClassModel explored_;
    // The last completed Generate's model, none before one.
    std::optional<theory::TwoClassModel> generated_;
    std::optional<Request> lastRequest_;
    theory::LearningCurves curves_;
    // What the curves on the chart (or those being computed) were asked for.
    std::optional<Request> shownRequest_;
    // The Bayes risk of that request's model, for the line above the chart.
    theory::Figure shownRisk_;
    // The bands drawn, whose fills follow the colours the chart draws their rules in.
    struct Band {
        QPointer<TChartSeries> upper;
        QPointer<TChartSeries> lower;
        QColor color;
    };
    std::vector<Band> bands_;
    // The last Generate's samples per class, for the line above the curves.
    std::int64_t generatedCount_ = 0;
    // The separator of the last showRun, for the numbers of the lines and the floor's label.
    QString separator_ = QStringLiteral(".");
    std::unique_ptr<LearningJob> job_;
};
