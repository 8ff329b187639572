#pragma once

#include "theory_page/theory_inputs.h"

#include <QWidget>

#include <cstdint>

class DecisionsPanel;
class ExploreControls;
class FigureTable;
class GeneratorPanel;
class LearningPanel;
class QLabel;
class QScrollArea;
class QTabWidget;
class TChart;
class TwoClassPanel;

// The "Theory" tab: one page per subject, each a text column of figures beside a chart. "Two
// classes": a model the student moves, starting from the last page-2 Generate's, its exact class
// errors beside the measured ones, with intervals, bounds and the boundary, a chart of the model
// with handles to drag and its exact risk and ROC curves. "Decisions": the rules beyond the
// fewest errors for that model (costs, minimax, Neyman-Pearson, the reject option), drawn on
// its charts on request. "Learning": rules estimated from the
// page-2 samples against the Bayes rule, their boundaries on the two-class chart, and the
// learning curves of the model the two-class tab shows. "Generators": the statistics of the two
// page-1 generators with a QQ chart. The window hands the page its inputs whenever it is to be
// shown; the page computes everything then (the learning curves only while their tab is shown)
// and shows "undefined: <reason>" wherever a figure does not exist.
//
// The window knows the page through this header alone, which names the panels without their
// headers: what the window hands over is in theory_inputs.h, what it gets back is a signal.
//
// The panels (six charts, their tables and controls, the learning machinery) are made when the
// page is first shown, not with the window: most sessions start on page 2 and many never open
// this page. Until then the page is an empty widget under its tab. Asking for a part (the
// accessors below) makes them too, so tests and the window's menus reach real widgets.
class TheoryPage : public QWidget {
    Q_OBJECT
public:
    explicit TheoryPage(QWidget* parent = nullptr);

    // Whether the panels have been made: at the first show, or when a part was first asked for.
    bool hasPanels() const { return tabs_ != nullptr; }

    // Computes every figure from the inputs and shows it, numbers with the decimal separator
    // of the default locale. Makes the panels first if they are not made yet.
    void showFigures(const TheoryInputs& inputs);

    // Shows where the uniform source started, in the corner of the tabs: a seed from the
    // clock (milliseconds since midnight UTC) or from the command line.
    void showStartSeed(std::uint32_t seed, bool fromClock);
    QLabel* startSeedLabel() const {
        makePanels();
        return startSeed_;
    }

    QTabWidget* tabs() const {
        makePanels();
        return tabs_;
    }
    TwoClassPanel* twoClassPanel() const {
        makePanels();
        return twoClass_;
    }
    DecisionsPanel* decisionsPanel() const {
        makePanels();
        return decisions_;
    }
    LearningPanel* learningPanel() const {
        makePanels();
        return learning_;
    }
    GeneratorPanel* generatorPanel() const {
        makePanels();
        return generators_;
    }

    // The parts tests reach most often.
    FigureTable* twoClassTable() const;
    QLabel* twoClassSource() const;
    QLabel* distanceLabel() const;
    QLabel* boundsLabel() const;
    QLabel* boundaryLabel() const;
    QLabel* boundaryKindLabel() const;
    TChart* modelChart() const;
    TChart* riskChart() const;
    TChart* rocChart() const;
    ExploreControls* exploreControls() const;
    QScrollArea* twoClassText() const;
    FigureTable* generatorTable() const;
    QLabel* generatorSource() const;
    TChart* qqChart() const;
    QScrollArea* generatorText() const;

Q_SIGNALS:
    // "Use on page 2" on the two-class tab: the window writes the model into the page-2 boxes
    // and turns there.
    void usePage2Requested(const theory::ExploredModel& model);
    // The panels have just been made, their charts with them (once per page).
    void panelsMade();
    // The page is about to be shown: the window hands it its figures now, so that a first show
    // makes the panels with them rather than empty and then again with the figures.
    void showing();

protected:
    // The first show makes the panels before anything of the page is painted.
    void showEvent(QShowEvent* event) override;
    // Another page of the window in front: the learning curves stop (a window minimised goes on
    // computing).
    void hideEvent(QHideEvent* event) override;

private:
    // Making the panels changes what the page shows, not what it is: the accessors that ask for
    // them stay const.
    void makePanels() const;
    void buildPanels();

    QTabWidget* tabs_ = nullptr;
    TwoClassPanel* twoClass_ = nullptr;
    DecisionsPanel* decisions_ = nullptr;
    LearningPanel* learning_ = nullptr;
    GeneratorPanel* generators_ = nullptr;
    QLabel* startSeed_ = nullptr;
    // What showStartSeed was given, kept for the label until the panels are made.
    std::uint32_t seed_ = 0;
    bool seedFromClock_ = false;
    bool seedShown_ = false;
};
