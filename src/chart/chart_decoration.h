#pragma once

#include <qcustomplot.h>

#include <functional>

// A layer's worth of drawing that QCustomPlot has no element for (the walls under the grid, the
// marks above the series, the panel border on top), clipped to the whole chart.
class ChartDecoration : public QCPLayerable {
public:
    using Painter = std::function<void(QCPPainter*)>;

    ChartDecoration(QCustomPlot* plot, const QString& layer, Painter paint)
        : QCPLayerable(plot, layer)
        , paint_(std::move(paint)) {}

protected:
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override {
        painter->setAntialiasing(false);
    }
    QRect clipRect() const override { return mParentPlot->viewport(); }
    void draw(QCPPainter* painter) override { paint_(painter); }

private:
    Painter paint_;
};
