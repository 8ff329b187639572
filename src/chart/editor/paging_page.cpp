/*
 * Sets the page size and moves between pages. Both kinds of handler change the chart first and
 * then call load, so the label repeats what the chart reports rather than what was asked for.
 */
#include "chart/editor/paging_page.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

using namespace editor_widgets;

PagingPage::PagingPage(TChart& chart, const EditorContext& context)
    : EditorPage(chart, context, "pagingPage") {
    pointsPerPage_ = spinBox(0, 1000000, "pointsPerPage");
    // Qt shows this text in place of the minimum, so a stored 0 reads as "All points".
    pointsPerPage_->setSpecialValueText(QStringLiteral("All points"));
    pageLabel_ = named(new QLabel, "pageLabel");
    auto* buttons = new QHBoxLayout;
    QPushButton* first = button("First", "firstPage");
    QPushButton* previous = button("Previous", "previousPage");
    QPushButton* next = button("Next", "nextPage");
    QPushButton* last = button("Last", "lastPage");
    for (QPushButton* b : {first, previous, next, last}) {
        buttons->addWidget(b);
    }
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Points per page:"), pointsPerPage_);
    form->addRow(QStringLiteral("Go to page:"), buttons);
    form->addRow(pageLabel_);
    connect(pointsPerPage_, &QSpinBox::valueChanged, this, whenEdited([this](int points) {
                chart_.updateSettings([points](ChartSettings& s) { s.pointsPerPage = points; });
                // The number of pages depends on the page size, so the label has to be read again.
                load();
            }));
    // Makes a click handler from a rule that maps the current page and the page count to a target:
    // on page 3 of 5, Next asks for 4 and Last for 5.
    const auto go = [this](auto target) {
        return [this, target] {
            chart_.setPage(target(chart_.page(), chart_.pageCount()));
            load();
        };
    };
    connect(first, &QPushButton::clicked, this, go([](int, int) { return 1; }));
    connect(previous, &QPushButton::clicked, this, go([](int p, int) { return p - 1; }));
    connect(next, &QPushButton::clicked, this, go([](int p, int) { return p + 1; }));
    connect(last, &QPushButton::clicked, this, go([](int, int n) { return n; }));
}

void PagingPage::load() {
    const LoadingFlag::Guard guard(loading_);
    pointsPerPage_->setValue(chart_.settings().pointsPerPage);
    pageLabel_->setText(QStringLiteral("Page %1 of %2").arg(chart_.page()).arg(chart_.pageCount()));
}
