#include "main/theory_page.h"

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
}

void TheoryPage::showFigures(const TheoryInputs& inputs) {
    const QString separator = QLocale().decimalPoint();
    twoClass_->showRun(
        {inputs.TwoClass, inputs.TwoClassRuns, inputs.TestedPoint, inputs.Page2Start}, separator);
    generators_->showRun(inputs.Generators, separator);
}
