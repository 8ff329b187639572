#include "main/theory_page.h"

#include <QLayout>
#include <QLocale>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

TheoryPage::TheoryPage(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet4"));
    twoClass_ = new TwoClassPanel;
    generators_ = new GeneratorPanel;
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("TheoryTabs"));
    tabs_->setDocumentMode(true);
    tabs_->addTab(twoClass_, QStringLiteral("Two classes"));
    tabs_->addTab(generators_, QStringLiteral("Generators"));
    // As the window's own tab strips: taken into focus by a click, not by Tab.
    tabs_->tabBar()->setFocusPolicy(Qt::ClickFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);

    showFigures({});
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
}

void TheoryPage::showFigures(const TheoryInputs& inputs) {
    const QString separator = QLocale().decimalPoint();
    twoClass_->showRun(
        {inputs.TwoClass, inputs.TwoClassRuns, inputs.TestedPoint, inputs.Page2Start}, separator);
    generators_->showRun(inputs.Generators, separator);
}
