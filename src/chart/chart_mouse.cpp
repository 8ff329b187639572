// How a chart answers the mouse and the keyboard: zoom, pan, reset, and asking for the context
// menu.
#include "chart/tchart.h"

#include <QApplication>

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
    zoomed_ = true;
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
        // A right click that did not drag asks for the context menu.
        if (!panMoved_) {
            Q_EMIT contextMenuRequested(event->pos());
        }
        return;
    }
    QCustomPlot::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && pointerHandler_ != nullptr &&
        (event->pos() - pressPos_).manhattanLength() < QApplication::startDragDistance()) {
        pointerHandler_->pointerClicked(event->position());
    }
}

void TChart::contextMenuEvent(QContextMenuEvent* event) {
    // The right button asks for the menu on release, unless it panned (mouseReleaseEvent); the
    // menu key and Shift+F10 ask for it over the middle of the plot.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        Q_EMIT contextMenuRequested(plotRect_->rect().center());
        event->accept();
        return;
    }
    event->ignore();
}

void TChart::focusInEvent(QFocusEvent* event) {
    QCustomPlot::focusInEvent(event);
    if (pointerHandler_ != nullptr) {
        pointerHandler_->focusChanged(true);
    }
}

void TChart::focusOutEvent(QFocusEvent* event) {
    QCustomPlot::focusOutEvent(event);
    if (pointerHandler_ != nullptr) {
        pointerHandler_->focusChanged(false);
    }
}

void TChart::keyPressEvent(QKeyEvent* event) {
    if (pointerHandler_ != nullptr && !pointerHeld_ &&
        pointerHandler_->keyPressed(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && zoomed_) {
        resetZoom();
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
    zoomed_ = true;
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
    zoomed_ = true;
    // Zooming out until the whole automatic view is in sight returns to following the points.
    QCPRange x;
    QCPRange y;
    if (event->angleDelta().y() < 0 && automaticRanges(x, y) && xAxis->range().lower <= x.lower &&
        xAxis->range().upper >= x.upper && yAxis->range().lower <= y.lower &&
        yAxis->range().upper >= y.upper) {
        resetZoom();
    }
}
