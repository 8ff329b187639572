/*
 * Hosts three panels in a tab strip and hands them their inputs. showFigures passes the results of
 * the last commands to the panels in turn, while boundaries from the learning panel reach the
 * two-class panel's chart by a signal.
 */
#include "main/theory_page.h"

#include <QHideEvent>
#include <QLocale>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

TheoryPage::TheoryPage(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet4"));
    twoClass_ = new TwoClassPanel;
    learning_ = new LearningPanel;
    generators_ = new GeneratorPanel;
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("TheoryTabs"));
    tabs_->setDocumentMode(true);
    tabs_->addTab(twoClass_, QStringLiteral("Two classes"));
    tabs_->addTab(learning_, QStringLiteral("Learning"));
    tabs_->addTab(generators_, QStringLiteral("Generators"));
    // As the window's own tab strips: taken into focus by a click, not by Tab.
    tabs_->tabBar()->setFocusPolicy(Qt::ClickFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);

    connect(learning_, &LearningPanel::boundariesChanged, this,
            [this] { twoClass_->setOverlays(learning_->overlays()); });

    // Empty inputs give the panels their texts for "no run yet"; all three must exist by now.
    showFigures({});
}

void TheoryPage::showFigures(const TheoryInputs& inputs) {
    const QString separator = QLocale().decimalPoint();
    twoClass_->showRun(inputs.TwoClass, separator);
    learning_->showRun(inputs.TwoClass, inputs.Samples, separator);
    // The learning curves are for the model of the last completed Generate.
    learning_->setCurveModel(inputs.TwoClass ? inputs.TwoClass->Model : theory::TwoClassModel{});
    generators_->showRun(inputs.Generators, separator);
}

void TheoryPage::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, such as minimising. Only a hide within the
    // program, such as a change of tab, stops the learning.
    if (!event->spontaneous()) {
        learning_->stopWhileHidden();
    }
}
