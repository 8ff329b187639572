/*
 * Paints a symbol and a pair of square brackets around sibling widgets, working out their position
 * afresh from the widgets' geometry at each paint. The stored pointers are guarded, so a deleted
 * widget simply drops out.
 */
#include "window/symbol_label.h"

#include <QPainter>

void SymbolLabel::setEnclosed(const QList<QWidget*>& widgets) {
    enclosed_.clear();
    for (QWidget* widget : widgets) {
        enclosed_.append(widget);
    }
    update();
}

void SymbolLabel::paintEvent(QPaintEvent* event) {
    QRect inside;
    for (const QPointer<QWidget>& widget : enclosed_) {
        if (widget) {
            // geometry() is relative to the parent, so subtracting the label's own position gives
            // label coordinates: a box at (50, 30) and a label at (10, 20) yield (40, 10).
            inside |= widget->geometry().translated(-pos());
        }
    }
    const qsizetype bracket = text().indexOf(QLatin1Char('['));
    // With nothing to enclose or no '[' in the text, the label paints as usual.
    if (inside.isEmpty() || bracket < 0) {
        QLabel::paintEvent(event);
        return;
    }

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::WindowText);

    // Brackets a few pixels outside the boxes, as tall as the boxes plus a margin.
    const int gap = 4;
    const int serif = 5;
    const int top = inside.top() - gap;
    const int bottom = inside.bottom() + gap;
    const int left = inside.left() - gap - 2;
    const int right = inside.right() + gap + 2;
    painter.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPolyline(QPolygon({QPoint(left + serif, top), QPoint(left, top),
                                   QPoint(left, bottom), QPoint(left + serif, bottom)}));
    painter.drawPolyline(QPolygon({QPoint(right - serif, top), QPoint(right, top),
                                   QPoint(right, bottom), QPoint(right - serif, bottom)}));

    // The symbol and its index, about as tall as the brackets, ending just left of them.
    QFont symbolFont = font();
    // Boxes 40 pixels high give 48; the floor of 8 keeps the size positive.
    symbolFont.setPixelSize(std::max(8, inside.height() + 2 * gap));
    painter.setFont(symbolFont);
    painter.setPen(ink);
    const QRect symbolRect(0, top - gap, left - gap, bottom - top + 2 * gap);
    painter.drawText(symbolRect, Qt::AlignRight | Qt::AlignVCenter, text().left(bracket));
}
