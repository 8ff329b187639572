#pragma once

#include "chart/pointer_handler.h"
#include "theory/explored_model.h"
#include "theory/tested_point.h"
#include "theory/two_class_figures.h"
#include "theory_page/curve_charts.h"
#include "theory_page/model_chart_view.h"
#include "theory_page/sample_verdicts.h"
#include "theory_page/theory_inputs.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

class ExploreControls;
class TChart;

// What the two-class tab shows of a model, as the explore controller works it out.
struct TwoClassShown {
    std::optional<theory::TwoClassResult> Run;
    // Measured figures and intervals of the run (undefined before any), exact figures, bounds
    // and boundary of the model shown.
    theory::TwoClassFigures Figures;
    // The model shown is not the last Generate's: the measured columns belong to another model.
    bool Explored = false;
    // Identical classes, whose measured rates are 0 % whatever a rule would err.
    bool Identical = false;
    std::optional<SamplePoint> TestedPoint;
    theory::TestedPointFigures Tested;
    // The last Generate's samples are still there to draw.
    bool SamplesAvailable = false;
    // Those samples judged by the rule of the model shown, while they are drawn.
    std::optional<SampleVerdicts> Samples;
};

// The Theory page's explored model and everything that changes it: the window's inputs (a new
// Generate sets it to its model), the explore controls, the presets, "Back to last Generate",
// and the handles dragged on the model chart, whose pointer handler it is. After every change it
// works out the figures, curves and chart of the model shown, through the core: it draws the
// model chart and the two curve charts itself, shows the model in the controls, and hands the
// figures on by figuresChanged; while a drag goes on the chart's axes stay put, so that a pixel
// keeps meaning the same point of the model, and they fit the model again at the release. It
// knows the controls and charts it drives, not the panel that lays them out.
class ExploreController : public QObject, public ChartPointerHandler {
    Q_OBJECT
public:
    ExploreController(ExploreControls* controls, TChart* modelChart, TChart* riskChart,
                      TChart* rocChart, QObject* parent = nullptr);
    ~ExploreController() override;

    void setInputs(const TwoClassInputs& inputs, const QString& separator);
    // Replaces the curves drawn over the model; they stay over every model shown until replaced.
    void setOverlays(std::vector<ModelChartOverlay> overlays);

    const theory::ExploredModel& explored() const { return explored_; }
    const ModelChartView& modelView() const { return modelView_; }
    // Sets the explored model as a change on the page does.
    void setExplored(const theory::ExploredModel& model);
    // The model shown: the last Generate's as stored while the explored model is that one.
    const theory::TwoClassModel& shownModel() const { return shown_; }
    bool showsLastGenerate() const { return showsLast_; }
    // The explored model the user's changes start from: the last Generate's, or the start
    // values before any.
    theory::ExploredModel origin() const;

    // Draws the last Generate's samples on the model chart, each judged by the shown model's
    // rule, at most DrawnSamples of each class; the counts of the misclassified go with the
    // figures.
    void setSamplesShown(bool shown);
    static constexpr std::size_t DrawnSamples = 2000;

    // Pixels from a handle's centre within which a press takes it.
    static constexpr double HandleReach = 7;

    // The handle the keyboard moves, 0 to 3: class 1's mean and spread handles, then class
    // 2's. A focused model chart rings it; Space takes the next one (Shift+Space the one
    // before), the arrow keys move it by a step of the chart's grid (with Shift a tenth of
    // one), a mean along the arrow, a spread handle turning and stretching its ellipse as a
    // drag to the same place would.
    int selectedHandle() const { return selected_; }

    // ChartPointerHandler
    bool pointerPressed(QPointF pos) override;
    void pointerMoved(QPointF pos) override;
    void pointerReleased(QPointF pos) override;
    // A click away from the handles tests that point on this page, as page-2 Test does there,
    // until page 2 tests another.
    void pointerClicked(QPointF pos) override;
    bool keyPressed(int key, Qt::KeyboardModifiers modifiers) override;
    void focusChanged(bool focused) override;
    Qt::CursorShape cursorAt(QPointF pos) const override;

Q_SIGNALS:
    // The figures of the model shown, worked out after every change, with the decimal separator
    // to show them with; sent before the charts are drawn.
    void figuresChanged(const TwoClassShown& shown, const QString& separator);
    // The model shown after a change (the same model too), once everything shows it.
    void modelChanged(const theory::TwoClassModel& model);
    // "Use on page 2" with the explored model.
    void usePage2Requested(const theory::ExploredModel& model);
    // A handle taken (true) or let go (false).
    void draggingChanged(bool dragging);

private:
    enum class HandleKind { Mean, Spread };
    // Moves the selected handle by (dx, dy) in model coordinates.
    void moveSelected(double dx, double dy);
    struct Grab {
        int classIndex;
        HandleKind kind;
        theory::ExploredClass atPress;
        SamplePoint pressedAt;
    };
    std::optional<Grab> handleAt(QPointF pos) const;
    SamplePoint modelPoint(QPointF pos) const;
    void dragTo(QPointF pos);
    void editField(int classIndex, theory::ClassField field, double value);
    // Works out and shows everything for the explored model.
    void refresh(bool keepAxes);

    ExploreControls* controls_;
    // Guarded: the panel's widgets, the charts among them, may go before the controller.
    QPointer<TChart> modelChart_;
    ModelChartView modelView_;
    CurveCharts curves_;
    std::optional<theory::TwoClassResult> run_;
    std::optional<theory::TwoClassFigures> runFigures_;
    int runs_ = -1;
    theory::ExploredModel start_;
    theory::ExploredModel explored_;
    theory::TwoClassModel shown_;
    bool showsLast_ = false;
    std::optional<SamplePoint> tested_;
    // The point page 2 tested last, to tell its next Test from a mere refresh.
    std::optional<SamplePoint> page2Tested_;
    TwoClassSamples samples_;
    bool samplesShown_ = false;
    QString separator_ = QStringLiteral(".");
    std::optional<Grab> grab_;
    int selected_ = 0;
};
