#pragma once

#include "chart/pointer_handler.h"
#include "theory/explored_model.h"
#include "theory/two_class_figures.h"
#include "theory_page/two_class_panel.h"

#include <QObject>
#include <QString>

#include <optional>

// The Theory page's explored model and everything that changes it: the window's inputs (a new
// Generate sets it to its model), the explore controls, the presets, "Back to last Generate",
// and the handles dragged on the model chart, whose pointer handler it is. After every change it
// works out the figures, curves and chart of the model shown, through the core, and has the
// panel show them; while a drag goes on the chart's axes stay put, so that a pixel keeps
// meaning the same point of the model, and they fit the model again at the release.
class ExploreController : public QObject, public ChartPointerHandler {
    Q_OBJECT
public:
    explicit ExploreController(TwoClassPanel& panel);
    ~ExploreController() override;

    void setInputs(const TwoClassInputs& inputs, const QString& separator);

    const theory::ExploredModel& explored() const { return explored_; }
    // Sets the explored model as a change on the page does.
    void setExplored(const theory::ExploredModel& model);
    // The model shown: the last Generate's as stored while the explored model is that one.
    const theory::TwoClassModel& shownModel() const { return shown_; }
    bool showsLastGenerate() const { return showsLast_; }
    // The explored model the user's changes start from: the last Generate's, or the start
    // values before any.
    theory::ExploredModel origin() const;

    // Pixels from a handle's centre within which a press takes it.
    static constexpr double HandleReach = 7;

    // ChartPointerHandler
    bool pointerPressed(QPointF pos) override;
    void pointerMoved(QPointF pos) override;
    void pointerReleased(QPointF pos) override;
    Qt::CursorShape cursorAt(QPointF pos) const override;

private:
    enum class HandleKind { Mean, Spread };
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

    TwoClassPanel& panel_;
    std::optional<theory::TwoClassResult> run_;
    std::optional<theory::TwoClassFigures> runFigures_;
    int runs_ = -1;
    theory::ExploredModel start_;
    theory::ExploredModel explored_;
    theory::TwoClassModel shown_;
    bool showsLast_ = false;
    std::optional<SamplePoint> tested_;
    QString separator_ = QStringLiteral(".");
    std::optional<Grab> grab_;
};
