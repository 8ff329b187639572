#include "theory_page/theory_page.h"

#include "theory_page/decisions_panel.h"
#include "theory_page/explore_controller.h"
#include "theory_page/generator_panel.h"
#include "theory_page/learning_panel.h"
#include "theory_page/two_class_panel.h"
#include "widgets/tab_keys.h"

#include <QHideEvent>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QTabBar>
#include <QTabWidget>
#include <QTime>
#include <QVBoxLayout>

TheoryPage::TheoryPage(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet4"));
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
}

void TheoryPage::makePanels() const {
    if (tabs_ == nullptr) {
        auto* page = const_cast<TheoryPage*>(this);
        page->buildPanels();
        page->showFigures({});
    }
}

void TheoryPage::showEvent(QShowEvent* event) {
    // The window answers with showFigures, which makes the panels with the figures at once.
    Q_EMIT showing();
    makePanels();
    QWidget::showEvent(event);
}

void TheoryPage::buildPanels() {
    twoClass_ = new TwoClassPanel;
    decisions_ = new DecisionsPanel(twoClass_->riskChart(), twoClass_->rocChart());
    learning_ = new LearningPanel;
    generators_ = new GeneratorPanel;
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("TheoryTabs"));
    tabs_->setDocumentMode(true);
    tabs_->addTab(twoClass_, QStringLiteral("Two classes"));
    tabs_->addTab(decisions_, QStringLiteral("Decisions"));
    tabs_->addTab(learning_, QStringLiteral("Learning"));
    tabs_->addTab(generators_, QStringLiteral("Generators"));
    // As the window's own tab strips: taken into focus by a click, not by Tab.
    tabs_->tabBar()->setFocusPolicy(Qt::ClickFocus);
    tab_keys::install(tabs_);
    startSeed_ = new QLabel;
    startSeed_->setObjectName(QStringLiteral("StartSeedLabel"));
    startSeed_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    startSeed_->setContentsMargins(4, 0, 4, 0);
    tabs_->setCornerWidget(startSeed_, Qt::TopRightCorner);

    layout()->addWidget(tabs_);
    if (seedShown_) {
        showStartSeed(seed_, seedFromClock_);
    }

    // The model chart draws the learned boundaries under the decisions' curves and region.
    const auto showOverlays = [this] {
        std::vector<ModelChartOverlay> overlays = learning_->overlays();
        const std::vector<ModelChartOverlay>& decided = decisions_->overlays();
        overlays.insert(overlays.end(), decided.begin(), decided.end());
        twoClass_->setOverlays(std::move(overlays));
    };
    connect(learning_, &LearningPanel::boundariesChanged, this, showOverlays);
    connect(decisions_, &DecisionsPanel::overlaysChanged, this, showOverlays);
    // The decisions are for the model the two-class tab shows, as the learning curves are.
    connect(twoClass_, &TwoClassPanel::exploredModelChanged, decisions_, &DecisionsPanel::setModel);
    // Its curves cost more than a frame's share: during a drag they wait for its end.
    connect(twoClass_->explorer(), &ExploreController::draggingChanged, decisions_,
            &DecisionsPanel::setDragging);
    // The learning curves are for the model the two-class tab shows: the last Generate's until
    // the student moves it. The tab announces it at every change, a new Generate's included.
    connect(twoClass_, &TwoClassPanel::exploredModelChanged, learning_,
            &LearningPanel::setCurveModel);
    connect(twoClass_, &TwoClassPanel::usePage2Requested, this, &TheoryPage::usePage2Requested);

    // The panels' widgets were made before they had the window's font and measured themselves
    // in the application's (a splitter asks its children as they come). The font has reached
    // them since, but a hidden page passes no news of changed sizes up to its layouts, whose
    // remembered sizes would then change the window's minimum size when the page is first
    // shown. So every widget measures itself again now.
    for (QWidget* widget : findChildren<QWidget*>()) {
        widget->updateGeometry();
    }
    for (QLayout* inner : findChildren<QLayout*>()) {
        inner->invalidate();
    }
    // Made during the page's show event, the tabs would otherwise appear only after the first
    // paint: a layout shows a widget added to a visible parent later, through the event queue.
    if (isVisible()) {
        layout()->activate();
        tabs_->show();
    }
    Q_EMIT panelsMade();
}

void TheoryPage::showFigures(const TheoryInputs& inputs) {
    if (!hasPanels()) {
        buildPanels();
    }
    const QString separator = QLocale().decimalPoint();
    // Taken with the model the two-class tab announces when it shows the run.
    decisions_->showRun(inputs.TwoClass, inputs.Samples, separator);
    twoClass_->showRun({inputs.TwoClass, inputs.TwoClassRuns, inputs.TestedPoint, inputs.Page2Start,
                        inputs.Samples},
                       separator);
    learning_->showRun(inputs.TwoClass, inputs.Samples, separator);
    generators_->showRun(inputs.Generators, separator);
}

void TheoryPage::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous() && hasPanels()) {
        learning_->stopWhileHidden();
    }
}

void TheoryPage::showStartSeed(std::uint32_t seed, bool fromClock) {
    seed_ = seed;
    seedFromClock_ = fromClock;
    seedShown_ = true;
    if (!hasPanels()) {
        return;
    }
    QString how;
    if (fromClock) {
        const QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(seed % 86400000U));
        how = QStringLiteral("the milliseconds since midnight UTC when the program started (%1)")
                  .arg(time.toString(QStringLiteral("HH:mm:ss.zzz")));
    } else {
        how = QStringLiteral("as --seed asked");
    }
    startSeed_->setText(QStringLiteral("Start seed %1 (%2)")
                            .arg(seed)
                            .arg(fromClock ? QStringLiteral("clock") : QStringLiteral("--seed")));
    const QString explanation =
        QStringLiteral("The uniform source of both pages started at %1, %2. Started with "
                       "--seed %1, the program draws the same samples for the same actions on "
                       "every machine.")
            .arg(seed)
            .arg(how);
    startSeed_->setToolTip(explanation);
    startSeed_->setAccessibleDescription(explanation);
}

FigureTable* TheoryPage::twoClassTable() const {
    makePanels();
    return twoClass_->table();
}

QLabel* TheoryPage::twoClassSource() const {
    makePanels();
    return twoClass_->source();
}

QLabel* TheoryPage::distanceLabel() const {
    makePanels();
    return twoClass_->distanceLabel();
}

QLabel* TheoryPage::boundsLabel() const {
    makePanels();
    return twoClass_->boundsLabel();
}

QLabel* TheoryPage::boundaryLabel() const {
    makePanels();
    return twoClass_->boundaryLabel();
}

QLabel* TheoryPage::boundaryKindLabel() const {
    makePanels();
    return twoClass_->boundaryKindLabel();
}

TChart* TheoryPage::modelChart() const {
    makePanels();
    return twoClass_->modelChart();
}

TChart* TheoryPage::riskChart() const {
    makePanels();
    return twoClass_->riskChart();
}

TChart* TheoryPage::rocChart() const {
    makePanels();
    return twoClass_->rocChart();
}

ExploreControls* TheoryPage::exploreControls() const {
    makePanels();
    return twoClass_->controls();
}

QScrollArea* TheoryPage::twoClassText() const {
    makePanels();
    return twoClass_->textArea();
}

FigureTable* TheoryPage::generatorTable() const {
    makePanels();
    return generators_->table();
}

QLabel* TheoryPage::generatorSource() const {
    makePanels();
    return generators_->source();
}

TChart* TheoryPage::qqChart() const {
    makePanels();
    return generators_->qqChart();
}

QScrollArea* TheoryPage::generatorText() const {
    makePanels();
    return generators_->textArea();
}
