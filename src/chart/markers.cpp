#include "chart/markers.h"

namespace markers {

QCPScatterStyle::ScatterShape shapeOf(MarkerStyle style) {
    switch (style) {
    case MarkerStyle::Rectangle:
        return QCPScatterStyle::ssSquare;
    case MarkerStyle::Circle:
        return QCPScatterStyle::ssCircle;
    case MarkerStyle::Diamond:
        return QCPScatterStyle::ssDiamond;
    case MarkerStyle::Cross:
        return QCPScatterStyle::ssPlus;
    case MarkerStyle::DiagCross:
        return QCPScatterStyle::ssCross;
    case MarkerStyle::Triangle:
        return QCPScatterStyle::ssTriangle;
    case MarkerStyle::Star:
        return QCPScatterStyle::ssStar;
    case MarkerStyle::None:
        break;
    }
    return QCPScatterStyle::ssNone;
}

QCPScatterStyle shapeFor(const SeriesLook& look) {
    // A pen of width 1, not 0: it grows with the pixel ratio and with the scale of a picture,
    // as the marker itself does.
    const QPen pen(look.ownMarkerColors ? look.markerPenColor : QColor(Qt::black), 1);
    const QBrush brush(look.ownMarkerColors ? look.markerFillColor : look.color);
    return {shapeOf(look.markerStyle), pen, brush, 2.0 * look.markerSize};
}

namespace {

QCPScatterStyle pixmapOf(const QCPScatterStyle& shape, int markerSize, double pixelRatio) {
    // QPainter fills and strokes a path for every circle or diamond, thousands of instructions
    // each; stamping the same marker drawn once into a pixmap costs a fraction of that and
    // looks the same, since on screen markers are drawn without antialiasing. The pixmap has an
    // odd side so that its centre falls on the point's pixel.
    const int side = 2 * markerSize + 3;
    QPixmap pixmap(QSize(side, side) * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    {
        QCPPainter painter(&pixmap);
        painter.setAntialiasing(false);
        shape.applyTo(&painter, shape.pen());
        shape.drawShape(&painter, side / 2.0, side / 2.0);
    }
    return QCPScatterStyle(pixmap);
}

} // namespace

QCPScatterStyle styleFor(const SeriesLook& look, const MarkerRendering& rendering) {
    if (!look.markersVisible || look.markerStyle == MarkerStyle::None || look.markerSize <= 0) {
        return QCPScatterStyle(QCPScatterStyle::ssNone);
    }
    const QCPScatterStyle shape = shapeFor(look);
    return rendering.shapes ? shape : pixmapOf(shape, look.markerSize, rendering.pixelRatio);
}

} // namespace markers
