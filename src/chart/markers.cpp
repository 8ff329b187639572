#include "chart/markers.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

namespace {

// The source-over blend of a premultiplied pixel onto another.
inline quint32 over(quint32 source, quint32 target) {
    const quint32 alpha = source >> 24;
    if (alpha == 255) {
        return source;
    }
    const quint32 keep = 255 - alpha;
    quint32 rb = (target & 0x00ff00ffu) * keep;
    quint32 ag = ((target >> 8) & 0x00ff00ffu) * keep;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu) + 0x00800080u) >> 8) & 0x00ff00ffu;
    ag = (ag + ((ag >> 8) & 0x00ff00ffu) + 0x00800080u) & 0xff00ff00u;
    return source + (rb | ag);
}

// A pixel position along one axis: linear axes directly, others through the axis.
class PixelMap {
public:
    explicit PixelMap(const QCPAxis& axis)
        : axis_(axis)
        , linear_(axis.scaleType() == QCPAxis::stLinear) {
        const double lower = axis.coordToPixel(axis.range().lower);
        const double upper = axis.coordToPixel(axis.range().upper);
        origin_ = lower;
        scale_ = (upper - lower) / axis.range().size();
        lowerCoord_ = axis.range().lower;
    }
    double operator()(double coord) const {
        return linear_ ? origin_ + (coord - lowerCoord_) * scale_ : axis_.coordToPixel(coord);
    }

private:
    const QCPAxis& axis_;
    bool linear_;
    double origin_ = 0;
    double scale_ = 0;
    double lowerCoord_ = 0;
};

// The stamp's visible pixels, each as its place relative to the stamp's corner and its colour.
// Markers are a few dozen pixels: writing them one by one beats copying runs, whose loops the
// compiler sets up for long arrays.
struct StampPixel {
    int row;
    int column;
    qsizetype offset; // row * the target's stride + column
    quint32 color;
    bool opaque;
};

QVector<StampPixel> pixelsOf(const QImage& marker, qsizetype targetStride) {
    QVector<StampPixel> pixels;
    for (int r = 0; r < marker.height(); ++r) {
        const auto* line = reinterpret_cast<const quint32*>(marker.constScanLine(r));
        for (int c = 0; c < marker.width(); ++c) {
            if (line[c] >> 24 != 0) {
                pixels.append({r, c, r * targetStride + c, line[c], line[c] >> 24 == 255});
            }
        }
    }
    return pixels;
}

} // namespace

void stampMarkers(QCPPainter* painter, const QCPGraph& graph, const QPixmap& stamp) {
    const QCPAxis* keyAxis = graph.keyAxis();
    const QCPAxis* valueAxis = graph.valueAxis();
    const QCPGraphDataContainer& data = *graph.data();
    if (keyAxis == nullptr || valueAxis == nullptr || data.isEmpty() || stamp.isNull()) {
        return;
    }
    const QRect plot = keyAxis->axisRect()->rect();
    const double ratio = stamp.devicePixelRatio();
    const QImage marker = stamp.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int side = marker.width();
    const int rows = marker.height();
    // Logical half size, as the stamp's top left corner is rounded in logical pixels.
    const double halfWidth = side / ratio / 2;
    const double halfHeight = rows / ratio / 2;
    QImage layer(QSize(static_cast<int>(std::ceil(plot.width() * ratio)),
                       static_cast<int>(std::ceil(plot.height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    const int width = layer.width();
    const int height = layer.height();
    auto* target = reinterpret_cast<quint32*>(layer.bits());
    const qsizetype targetStride = layer.bytesPerLine() / 4;
    const QVector<StampPixel> pixels = pixelsOf(marker, targetStride);
    const bool allOpaque =
        std::all_of(pixels.begin(), pixels.end(), [](const StampPixel& p) { return p.opaque; });

    // The points whose marker can reach into the plot.
    const bool horizontal = keyAxis->orientation() == Qt::Horizontal;
    const double keyPixels = horizontal ? plot.width() : plot.height();
    const double keyMargin = keyAxis->range().size() * (halfWidth + 1) / std::max(1.0, keyPixels);
    const auto begin = data.findBegin(keyAxis->range().lower - keyMargin, false);
    const auto end = data.findEnd(keyAxis->range().upper + keyMargin, false);
    const PixelMap keyPixel(*keyAxis);
    const PixelMap valuePixel(*valueAxis);
    int lastLeft = std::numeric_limits<int>::min();
    int lastTop = std::numeric_limits<int>::min();
    for (auto it = begin; it != end; ++it) {
        const double k = keyPixel(it->key);
        const double v = valuePixel(it->value);
        const double x = horizontal ? k : v;
        const double y = horizontal ? v : k;
        // A marker that cannot reach into the plot is left out before its place is rounded: a
        // value far beyond the axis lies billions of pixels away, past what an int holds.
        if (!std::isfinite(x) || !std::isfinite(y) || x + halfWidth < plot.left() - 1 ||
            x - halfWidth > plot.right() + 1 || y + halfHeight < plot.top() - 1 ||
            y - halfHeight > plot.bottom() + 1) {
            continue;
        }
        // The stamp's top left corner in the layer's device pixels, rounded as QCustomPlot
        // rounds a marker's place (qRound, which needs no call into the maths library).
        const int left = qRound((qRound(x - halfWidth) - plot.left()) * ratio);
        const int top = qRound((qRound(y - halfHeight) - plot.top()) * ratio);
        // The same stamp at the same place again changes nothing.
        if (left == lastLeft && top == lastTop) {
            continue;
        }
        lastLeft = left;
        lastTop = top;
        if (left >= width || top >= height || left + side <= 0 || top + rows <= 0) {
            continue;
        }
        if (allOpaque && left >= 0 && top >= 0 && left + side <= width && top + rows <= height) {
            quint32* corner = target + top * targetStride + left;
            for (const StampPixel& p : pixels) {
                corner[p.offset] = p.color;
            }
            continue;
        }
        // Across the plot's edge, or with smoothed edges: pixel by pixel, within the layer.
        for (const StampPixel& p : pixels) {
            const int row = top + p.row;
            const int column = left + p.column;
            if (row >= 0 && row < height && column >= 0 && column < width) {
                quint32& pixel = target[row * targetStride + column];
                pixel = p.opaque ? p.color : over(p.color, pixel);
            }
        }
    }
    layer.setDevicePixelRatio(ratio);
    painter->drawImage(plot.topLeft(), layer);
}

} // namespace markers
