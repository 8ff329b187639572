// How a chart answers the mouse and the keyboard: zoom, pan, reset, copy and the context menu.
#include "chart/chart_export.h"
#include "chart/chart_saving.h"
#include "chart/tchart.h"

#include <QApplication>
#include <QMenu>

void TChart::setPointerHandler(ChartPointerHandler* handler) {
    pointerHandler_ = handler;
    pointerHeld_ = false;
    // Moves without a button held reach the chart only with tracking on: the handler's cursor.
    setMouseTracking(handler != nullptr);
    unsetCursor();
}

void TChart::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click on a handle is a press like the first.
    if (event->button() == Qt::LeftButton && pointerHandler_ != nullptr &&
        pointerHandler_->pointerPressed(event->position())) {
        pointerHeld_ = true;
        event->accept();
        return;
    }
    QCustomPlot::mouseDoubleClickEvent(event);
    if (resetZoomOnDoubleClick_) {
        resetZoom();
    }
    Q_EMIT doubleClicked();
}

void TChart::mousePressEvent(QMouseEvent* event) {
    if (pointerHeld_) {
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton && pointerHandler_ != nullptr &&
        pointerHandler_->pointerPressed(event->position())) {
        pointerHeld_ = true;
        event->accept();
        return;
    }
    pressPos_ = event->pos();
    if (event->button() == Qt::RightButton) {
        panning_ = true;
        panMoved_ = false;
        panStart_ = event->pos();
        panStartX_ = xAxis->range();
        panStartY_ = yAxis->range();
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        QCustomPlot::mousePressEvent(event);
    }
}

void TChart::mouseMoveEvent(QMouseEvent* event) {
    if (pointerHeld_) {
        pointerHandler_->pointerMoved(event->position());
        event->accept();
        return;
    }
    if (pointerHandler_ != nullptr && event->buttons() == Qt::NoButton) {
        setCursor(pointerHandler_->cursorAt(event->position()));
    }
    if (!panning_) {
        QCustomPlot::mouseMoveEvent(event);
        return;
    }
    if (!panMoved_ &&
        (event->pos() - panStart_).manhattanLength() < QApplication::startDragDistance()) {
        return;
    }
    panMoved_ = true;
    // Move the ranges so that the coordinate under the press point follows the cursor; on a
    // logarithmic axis the move is a factor.
    const auto pan = [](QCPAxis* axis, const QCPRange& start, double from, double to) {
        axis->setRange(start);
        if (axis->scaleType() == QCPAxis::stLogarithmic) {
            const double factor = axis->pixelToCoord(from) / axis->pixelToCoord(to);
            axis->setRange(start.lower * factor, start.upper * factor);
        } else {
            const double diff = axis->pixelToCoord(from) - axis->pixelToCoord(to);
            axis->setRange(start.lower + diff, start.upper + diff);
        }
    };
    pan(xAxis, panStartX_, panStart_.x(), event->pos().x());
    pan(yAxis, panStartY_, panStart_.y(), event->pos().y());
    autoScale_ = false;
    replot(rpQueuedReplot);
    event->accept();
}

void TChart::mouseReleaseEvent(QMouseEvent* event) {
    if (pointerHeld_) {
        if (event->button() == Qt::LeftButton) {
            pointerHeld_ = false;
            pointerHandler_->pointerReleased(event->position());
        }
        event->accept();
        return;
    }
    if (panning_ && event->button() == Qt::RightButton) {
        panning_ = false;
        event->accept();
        // A right click that did not drag opens the context menu.
        if (!panMoved_) {
            showContextMenu(event->pos());
        }
        return;
    }
    QCustomPlot::mouseReleaseEvent(event);
}

QMenu* TChart::showContextMenu(const QPoint& pos) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("chartContextMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [menu](const QString& text, const char* name, auto slot) {
        QAction* action = menu->addAction(text, slot);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    // Greyed while the axes show what they show by themselves: nothing to reset.
    QAction* reset = add(QStringLiteral("Reset zoom"), "resetZoom", [this] { resetZoom(); });
    reset->setShortcut(QKeySequence(Qt::Key_Escape));
    reset->setEnabled(!autoScale_);
    menu->addSeparator();
    QAction* copy = add(QStringLiteral("Copy picture"), "copyPicture",
                        [this] { chart_export::copyToClipboard(*this); });
    copy->setShortcut(QKeySequence::Copy);
    // The picture as the chart shows it: its size, its background.
    add(QStringLiteral("Export picture…"), "exportPicture",
        [this] { saving_->savePicture(this, chart_export::PictureOptions{}); });
    add(QStringLiteral("Export data…"), "exportData", [this] { saving_->saveData(this); });
    if (edit_) {
        menu->addSeparator();
        // The owner's handler may open a modal editor: it runs after the menu has closed.
        add(QStringLiteral("Edit chart…"), "editChart", [this] { edit_(); });
    }
    menu->popup(mapToGlobal(pos));
    return menu;
}

void TChart::contextMenuEvent(QContextMenuEvent* event) {
    // The right button opens the menu on release, unless it panned (mouseReleaseEvent); the
    // menu key and Shift+F10 open it over the middle of the plot.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        showContextMenu(plotRect_->rect().center());
        event->accept();
        return;
    }
    event->ignore();
}

void TChart::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && !autoScale_) {
        resetZoom();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        chart_export::copyToClipboard(*this);
        event->accept();
        return;
    }
    QCustomPlot::keyPressEvent(event);
}

bool TChart::refuseUnreadableZoom(const QCPRange& beforeX, const QCPRange& beforeY) {
    using chart_settings::tooNarrowToRead;
    if (!tooNarrowToRead(xAxis->range()) && !tooNarrowToRead(yAxis->range())) {
        return false;
    }
    xAxis->setRange(beforeX);
    yAxis->setRange(beforeY);
    replot();
    return true;
}

void TChart::processRectZoom(QRect rect, QMouseEvent* event) {
    // Dragging up and to the left undoes the zoom instead of zooming into the rectangle.
    const QPoint end = event != nullptr ? event->pos() : rect.bottomRight();
    if (end.x() < pressPos_.x() && end.y() < pressPos_.y()) {
        resetZoom();
        return;
    }
    const QCPRange beforeX = xAxis->range();
    const QCPRange beforeY = yAxis->range();
    QCustomPlot::processRectZoom(rect.normalized(), event);
    if (refuseUnreadableZoom(beforeX, beforeY)) {
        return;
    }
    autoScale_ = false;
}

void TChart::wheelEvent(QWheelEvent* event) {
    // Over the legend or a title the wheel zooms nothing.
    const QPoint at = event->position().toPoint();
    if (!plotRect_->rect().contains(at)) {
        event->ignore();
        return;
    }
    const QCPRange beforeX = xAxis->range();
    const QCPRange beforeY = yAxis->range();
    QCustomPlot::wheelEvent(event);
    if (refuseUnreadableZoom(beforeX, beforeY)) {
        return;
    }
    if (xAxis->range() == beforeX && yAxis->range() == beforeY) {
        return;
    }
    autoScale_ = false;
    // Zooming out until the whole automatic view is in sight returns to following the points.
    QCPRange x;
    QCPRange y;
    if (event->angleDelta().y() < 0 && automaticRanges(x, y) && xAxis->range().lower <= x.lower &&
        xAxis->range().upper >= x.upper && yAxis->range().lower <= y.lower &&
        yAxis->range().upper >= y.upper) {
        resetZoom();
    }
}
