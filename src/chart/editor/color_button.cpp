/*
 * A click hands the stored colour to the context's picker; a valid answer is stored and shown
 * before it is announced.
 */
#include "chart/editor/color_button.h"

#include <QPixmap>

ColorButton::ColorButton(const QString& text, const QString& name, const EditorContext& context)
    : QPushButton(text)
    , context_(context) {
    setObjectName(name);
    connect(this, &QPushButton::clicked, this, &ColorButton::pick);
}

void ColorButton::setColor(const QColor& color) {
    color_ = color;
    QPixmap swatch(16, 16);
    swatch.fill(color);
    setIcon(QIcon(swatch));
    setAccessibleDescription(color.name());
}

void ColorButton::pick() {
    if (!context_.pickColor) {
        return;
    }
    const QColor chosen = context_.pickColor(color_, this);
    if (chosen.isValid()) {
        // Set before the signal, so that slots of picked already find the new colour in color().
        setColor(chosen);
        Q_EMIT picked(chosen);
    }
}
