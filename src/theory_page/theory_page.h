#pragma once

#include "theory_page/figure_table.h"
#include "theory_page/generator_panel.h"
#include "theory_page/learning_panel.h"
#include "theory_page/two_class_panel.h"

#include <QWidget>

#include <cstdint>
#include <optional>

class ExploreControls;
class QLabel;
class QScrollArea;
class QTabWidget;
class TChart;

// What the commands left for the Theory page. The sample sets are the window's own arrays,
// read in place; everything else is a copy of a few numbers taken when a command ended.
struct TheoryInputs {
    // The last page-2 Generate that completed.
    std::optional<theory::TwoClassResult> TwoClass;
    // How many page-2 Generates have completed: a new one sets the explored model to its model.
    int TwoClassRuns = 0;
    // The point the last successful page-2 Test classified.
    std::optional<SamplePoint> TestedPoint;
    // Page 2's start values, the explored model before any Generate.
    theory::ExploredModel Page2Start;
    // Its samples, while the window's arrays still hold them.
    TwoClassSamples Samples;
    GeneratorInputs Generators;
};

// The "Theory" tab: one page per subject, each a text column of figures beside a chart. "Two
// classes": a model the student moves, starting from the last page-2 Generate's, its exact class
// errors beside the measured ones, with intervals, bounds and the boundary, a chart of the model
// with handles to drag and its exact risk and ROC curves. "Learning": rules estimated from the
// page-2 samples against the Bayes rule, their boundaries on the two-class chart, and the
// learning curves of the model the two-class tab shows. "Generators": the statistics of the two
// page-1 generators with a QQ chart. The window hands the page its inputs whenever it is to be
// shown; the page computes everything then (the learning curves only while their tab is shown)
// and shows "undefined: <reason>" wherever a figure does not exist.
class TheoryPage : public QWidget {
    Q_OBJECT
public:
    explicit TheoryPage(QWidget* parent = nullptr);

    // Computes every figure from the inputs and shows it, numbers with the decimal separator
    // of the default locale.
    void showFigures(const TheoryInputs& inputs);

    // Shows where the uniform source started, in the corner of the tabs: a seed from the
    // clock (milliseconds since midnight UTC) or from the command line.
    void showStartSeed(std::uint32_t seed, bool fromClock);
    QLabel* startSeedLabel() const { return startSeed_; }

    QTabWidget* tabs() const { return tabs_; }
    TwoClassPanel* twoClassPanel() const { return twoClass_; }
    LearningPanel* learningPanel() const { return learning_; }
    GeneratorPanel* generatorPanel() const { return generators_; }

    // The parts tests and the window reach most often.
    FigureTable* twoClassTable() const { return twoClass_->table(); }
    QLabel* twoClassSource() const { return twoClass_->source(); }
    QLabel* distanceLabel() const { return twoClass_->distanceLabel(); }
    QLabel* boundsLabel() const { return twoClass_->boundsLabel(); }
    QLabel* boundaryLabel() const { return twoClass_->boundaryLabel(); }
    QLabel* boundaryKindLabel() const { return twoClass_->boundaryKindLabel(); }
    TChart* modelChart() const { return twoClass_->modelChart(); }
    TChart* riskChart() const { return twoClass_->riskChart(); }
    TChart* rocChart() const { return twoClass_->rocChart(); }
    ExploreControls* exploreControls() const { return twoClass_->controls(); }
    QScrollArea* twoClassText() const { return twoClass_->textArea(); }
    FigureTable* generatorTable() const { return generators_->table(); }
    QLabel* generatorSource() const { return generators_->source(); }
    TChart* qqChart() const { return generators_->qqChart(); }
    QScrollArea* generatorText() const { return generators_->textArea(); }

protected:
    // Another page of the window in front: the learning curves stop (a window minimised goes on
    // computing).
    void hideEvent(QHideEvent* event) override;

private:
    QTabWidget* tabs_ = nullptr;
    TwoClassPanel* twoClass_ = nullptr;
    LearningPanel* learning_ = nullptr;
    GeneratorPanel* generators_ = nullptr;
    QLabel* startSeed_ = nullptr;
};
