#pragma once

#include "chart/tchart.h"
#include "support/series_points.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

// A chart on the screen (offscreen platform) at a known size, so that pixels map to values.
class ChartTest : public ::testing::Test {
protected:
    void SetUp() override {
        chart = std::make_unique<TChart>();
        chart->resize(600, 400);
        chart->show();
        settle();
    }

    void TearDown() override {
        chart.reset();
        QCoreApplication::processEvents();
    }

    // Lets the queued refresh run: follow sources, rescale, replot.
    static void settle() { QCoreApplication::processEvents(); }

    // A point series holding (i, i) for i = 0 .. n-1.
    TChartSeries* diagonal(int n, const QString& title = QStringLiteral("Diagonal")) {
        TChartSeries* series = chart->addSeries(SeriesKind::Point, title, Qt::red);
        for (int i = 0; i < n; ++i) {
            series->addXY(i, i);
        }
        settle();
        return series;
    }

    // The titles of the chart's series, in their order.
    QStringList chartTitles() const {
        QStringList titles;
        for (const TChartSeries* series : chart->seriesList()) {
            titles.append(series->title());
        }
        return titles;
    }

    QPoint pixelOf(double x, double y) const {
        return QPoint(static_cast<int>(chart->xAxis->coordToPixel(x)),
                      static_cast<int>(chart->yAxis->coordToPixel(y)));
    }

    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), chart->mapToGlobal(QPointF(at)), button, held,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(chart.get(), &event);
    }

    // Press, move in two steps, release, as a hand does.
    void drag(QPoint from, QPoint to, Qt::MouseButton button) {
        mouse(QEvent::MouseButtonPress, from, button, button);
        mouse(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, button);
        mouse(QEvent::MouseMove, to, Qt::NoButton, button);
        mouse(QEvent::MouseButtonRelease, to, button, Qt::NoButton);
        settle();
    }

    // One notch of the wheel: +1 away from the user (zoom in), -1 towards (zoom out).
    void wheel(QPoint at, int notches) {
        QWheelEvent event(QPointF(at), chart->mapToGlobal(QPointF(at)), QPoint(),
                          QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(chart.get(), &event);
        settle();
    }

    std::unique_ptr<TChart> chart;
};

// Finds a child widget by object name or fails the test.
template <typename T> T* childNamed(const QObject& parent, const char* name) {
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr) {
        throw std::runtime_error(std::string("no child named ") + name);
    }
    return child;
}
