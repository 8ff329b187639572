#include "theory_page/theory_panel.h"

#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Room around and between the texts of the column, in pixels: tight, so that the figures fit
// the designed window without scrolling.
constexpr int TextMargin = 4;
constexpr int TextSpacing = 4;

} // namespace

TheoryPanel::TheoryPanel(QWidget* parent)
    : QWidget(parent) {}

void TheoryPanel::arrange(const QList<QWidget*>& textWidgets, const QString& textName,
                          QWidget* right, const QString& splitterName) {
    auto* contents = new QWidget;
    auto* column = new QVBoxLayout(contents);
    column->setContentsMargins(TextMargin, TextMargin, TextMargin, TextMargin);
    column->setSpacing(TextSpacing);
    // A widget that asks to grow in height (the curve charts) shares the height left over with
    // the stretch below the texts; the texts keep theirs.
    for (QWidget* widget : textWidgets) {
        const bool grows = (widget->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag) != 0;
        column->addWidget(widget, grows ? 1 : 0);
    }
    column->addStretch(1);
    text_ = new QScrollArea;
    text_->setObjectName(textName);
    text_->setWidget(contents);
    text_->setWidgetResizable(true);
    text_->setFrameShape(QFrame::NoFrame);
    // Narrow, the column scrolls rather than squeezing its tables.
    text_->setMinimumWidth(contents->fontMetrics().averageCharWidth() * 12);

    splitter_ = new QSplitter(Qt::Horizontal);
    splitter_->setObjectName(splitterName);
    splitter_->addWidget(text_);
    splitter_->addWidget(right);
    splitter_->setChildrenCollapsible(false);
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    connect(splitter_, &QSplitter::splitterMoved, this, [this] { splitterMovedByUser_ = true; });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);
}

void TheoryPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (splitterPlaced_ || width() <= 0) {
        return;
    }
    splitterPlaced_ = true;
    // The column as wide as its contents (and a scroll bar), the right-hand part the rest, but
    // that keeps at least two fifths of the width.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, text_);
    const int wanted = text_->widget()->minimumSizeHint().width() + scrollBar;
    baseColumnWidth_ = std::min(wanted, splitterRoom() * 3 / 5);
    placeSplitter(true);
}

int TheoryPanel::splitterRoom() const {
    return splitter_->width() - splitter_->handleWidth();
}

void TheoryPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (splitterPlaced_ && !splitterMovedByUser_) {
        placeSplitter(false);
    }
}

void TheoryPanel::placeSplitter(bool firstShow) {
    // A wide window gives the column, and the charts in it, nine twentieths of the width; a
    // narrower one the width placed at the first show, which the splitter then keeps as it
    // shrinks the right-hand part. Once the user drags the splitter, the split is theirs.
    const int room = splitterRoom();
    const int wide = room * 9 / 20;
    const QList<int> sizes = splitter_->sizes();
    if (wide > baseColumnWidth_) {
        splitter_->setSizes({wide, room - wide});
    } else if (firstShow || (!sizes.isEmpty() && sizes.front() > baseColumnWidth_)) {
        splitter_->setSizes({baseColumnWidth_, std::max(0, room - baseColumnWidth_)});
    }
}
