#pragma once

#include <QPointF>
#include <Qt>

// What a client installs on a chart to let the user drag things of its own on the plot, such as
// handles on a model: the chart offers it every left press first, and a press it takes is its
// drag to the release, with every move in between, while the chart zooms and pans for presses
// it leaves. Positions are the chart widget's pixels.
class ChartPointerHandler {
public:
    virtual ~ChartPointerHandler() = default;

    // A left press (or the press of a double-click) at pos: true takes the drag.
    virtual bool pointerPressed(QPointF pos) = 0;
    virtual void pointerMoved(QPointF pos) = 0;
    virtual void pointerReleased(QPointF pos) = 0;
    // A left click (a press and a release without a drag between) that pointerPressed did not
    // take; the chart zooms nothing for it.
    virtual void pointerClicked(QPointF pos) { (void)pos; }
    // A key pressed while the chart has the keyboard focus: true when the handler used it, which
    // the chart then does not.
    virtual bool keyPressed(int key, Qt::KeyboardModifiers modifiers) {
        (void)key;
        (void)modifiers;
        return false;
    }
    // The chart took (true) or lost the keyboard focus.
    virtual void focusChanged(bool focused) { (void)focused; }
    // The cursor while the pointer rests at pos with no button held; Qt::ArrowCursor where there
    // is nothing to take.
    virtual Qt::CursorShape cursorAt(QPointF pos) const = 0;
};
