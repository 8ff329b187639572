// What a chart paints beside QCustomPlot's elements: walls, marks and the panel border.
#include "chart/tchart.h"

#include <QPolygon>

// drawMarks stops counting at MaxMarksDrawn, so this also holds for a series with exactly that
// many points in view.
bool TChart::marksCapped(const TChartSeries* series) const {
    return marksDrawn(series) >= MaxMarksDrawn;
}

void TChart::drawWalls(QCPPainter* painter) const {
    if (!settings_.backWallVisible) {
        return;
    }
    const QRect front = plotRect_->rect();
    const int depth = depthPixels();
    // Screen y grows downwards, so the back wall stands to the right of and above the plot: a
    // depth of 30 moves it 30 pixels each way. At depth 0 it coincides with the plot, and the side
    // wall and floor are skipped.
    const QRect back = front.translated(depth, -depth);
    const QPen frame(colors_.wallFrame, 1);
    if (depth > 0) {
        // Side wall and floor, shaded darker than the back wall so that the depth reads.
        const QColor base = settings_.backWallFilled ? settings_.backWallColor : colors_.wallShade;
        const QPolygon left(
            {front.topLeft(), back.topLeft(), back.bottomLeft(), front.bottomLeft()});
        const QPolygon floor(
            {front.bottomLeft(), back.bottomLeft(), back.bottomRight(), front.bottomRight()});
        painter->setPen(frame);
        painter->setBrush(base.darker(115));
        painter->drawPolygon(left);
        painter->setBrush(base.darker(130));
        painter->drawPolygon(floor);
    }
    painter->setPen(frame);
    painter->setBrush(settings_.backWallFilled ? QBrush(settings_.backWallColor)
                                               : QBrush(Qt::NoBrush));
    // An outline drawn with a one-pixel pen reaches one pixel beyond the rectangle's width and
    // height, so the rectangle is shrunk by one to keep the frame on the wall.
    painter->drawRect(back.adjusted(0, 0, -1, -1));
    // Comes after the wall's fill, which would otherwise cover it where the two overlap.
    drawShading(painter);
}

void TChart::setRegionShading(RegionShading shading) {
    // Compared before the move below replaces the old colours. A change of regionAt alone needs a
    // repaint but no restyling of the series.
    const bool newColors = shading.colors != shading_.colors;
    shading_ = std::move(shading);
    if (newColors && updateGrounds()) {
        series_.restyle();
    }
    scheduleRefresh();
}

void TChart::drawShading(QCPPainter* painter) const {
    if (!shading_.regionAt || shading_.colors.isEmpty()) {
        return;
    }
    // Cells of two pixels: fine enough for a boundary, and a plot of 500 x 350 pixels asks
    // for the region of about 44,000 points.
    constexpr int Cell = 2;
    const QRect plot = plotRect_->rect();
    if (plot.width() < 1 || plot.height() < 1) {
        return;
    }
    // Rounded up so that an odd last column or row still gets a cell: 501 pixels make 251 cells.
    QImage image((plot.width() + Cell - 1) / Cell, (plot.height() + Cell - 1) / Cell,
                 QImage::Format_ARGB32);
    // updateGrounds fills shadingShown_ with one adapted colour for each of shading_.colors in the
    // same order, so a region's number indexes both.
    const auto colors = static_cast<int>(shadingShown_.size());
    for (int row = 0; row < image.height(); ++row) {
        // Samples the middle of the cell. Going through the axis keeps the regions right on a
        // logarithmic scale too.
        const double y = yAxis->pixelToCoord(plot.top() + (row + 0.5) * Cell);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int column = 0; column < image.width(); ++column) {
            const double x = xAxis->pixelToCoord(plot.left() + (column + 0.5) * Cell);
            const int region = shading_.regionAt(x, y);
            // A region number without a colour leaves its cell transparent. Every cell must be
            // written, because a new QImage starts with undefined pixels.
            line[column] =
                region >= 0 && region < colors ? shadingShown_[region].rgba() : qRgba(0, 0, 0, 0);
        }
    }
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Target and source are cut alike, so a cell stays two pixels wide: at 501 pixels the image
    // would cover 502, and 250.5 of its 251 cells are drawn.
    painter->drawImage(QRectF(plot.left(), plot.top(), image.width() * Cell, image.height() * Cell)
                           .intersected(QRectF(plot)),
                       image,
                       QRectF(0, 0, plot.width() / static_cast<double>(Cell),
                              plot.height() / static_cast<double>(Cell)));
    painter->restore();
}

void TChart::drawMarks(QCPPainter* painter) {
    marksDrawn_.clear();
    const QCPRange xr = xAxis->range();
    const QCPRange yr = yAxis->range();
    const QFont font = legend_->font();
    const QFontMetrics metrics(font);
    painter->setFont(font);
    const QLocale locale;
    for (const TChartSeries* series : series_.list()) {
        if (!series->isVisible() || !series->marksVisible()) {
            continue;
        }
        // Each series labels at most MaxMarksDrawn of its points in view.
        int drawn = 0;
        const QPointF offset = depthOffset(*series);
        const QCPPlottableInterface1D* points = series->plottable()->interface1D();
        // Passing false leaves out the neighbours just outside the range, which QCustomPlot would
        // otherwise include for drawing lines to the edge.
        const int end = points->findEnd(xr.upper, false);
        for (int i = points->findBegin(xr.lower, false); i < end && drawn < MaxMarksDrawn; ++i) {
            const double value = points->dataMainValue(i);
            // Tested before counting, so points above or below the view, and NaN values, use up
            // none of the series' labels.
            if (!yr.contains(value)) {
                continue;
            }
            ++drawn;
            const QPointF at(xAxis->coordToPixel(points->dataMainKey(i)) + offset.x(),
                             yAxis->coordToPixel(value) + offset.y());
            const QPointF tip(at.x(), at.y() - series->marksArrowLength());
            painter->setPen(QPen(colors_.marksInk, 1));
            if (series->marksArrowLength() > 0) {
                painter->drawLine(at, tip);
            }
            const QString text = locale.toString(value, 'g', 6);
            QRectF box(0, 0, metrics.horizontalAdvance(text) + 4, metrics.height() + 2);
            // Puts the box's bottom edge on the arrow's tip, or on the point itself when the arrow
            // has no length.
            box.moveCenter(QPointF(tip.x(), tip.y() - box.height() / 2));
            painter->setBrush(colors_.marksFill);
            painter->drawRect(box);
            painter->drawText(box, Qt::AlignCenter, text);
        }
        marksDrawn_.insert(series, drawn);
    }
}

void TChart::drawBorder(QCPPainter* painter) const {
    if (settings_.panelBorder == PanelBorder::None) {
        return;
    }
    const QRect v = viewport();
    const QColor light = colors_.bevelLight;
    const QColor dark = colors_.bevelDark;
    const bool raised = settings_.panelBorder == PanelBorder::Raised;
    for (int i = 0; i < settings_.panelBorderWidth; ++i) {
        // Each pass draws a ring one pixel further in; the light and dark sides swap between a
        // raised and a lowered border.
        const QRect r = v.adjusted(i, i, -i - 1, -i - 1);
        painter->setPen(QPen(raised ? light : dark, 1));
        painter->drawLine(r.topLeft(), r.topRight());
        painter->drawLine(r.topLeft(), r.bottomLeft());
        painter->setPen(QPen(raised ? dark : light, 1));
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->drawLine(r.topRight(), r.bottomRight());
    }
}
