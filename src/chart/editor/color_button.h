#pragma once

#include "chart/editor/editor_context.h"

#include <QColor>
#include <QPushButton>

// A button that shows a colour as a swatch (and names it in its accessible description) and
// lets the user pick another one through the editor's colour picker.
class ColorButton : public QPushButton {
    Q_OBJECT
public:
    ColorButton(const QString& text, const QString& name, const EditorContext& context);

    QColor color() const { return color_; }
    // Shows the colour without telling anyone.
    void setColor(const QColor& color);

Q_SIGNALS:
    // The user picked a colour.
    void picked(const QColor& color);

private:
    void pick();

    const EditorContext& context_;
    QColor color_;
};
