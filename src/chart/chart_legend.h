#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <QVector>

#include <qcustomplot.h>

class TChartSeries;

// The chart's legend: one entry per series, a symbol and a text. It arranges its entries in as
// many columns and rows as fit the room the chart gives it, elides texts that cannot fit (the
// full text is the entry's tool tip) and, when even that does not fit, ends with an entry
// saying how many more there are. A legend with no entries takes no room.
class ChartLegend : public QCPLayoutElement {
    Q_OBJECT
public:
    struct Entry {
        QPointer<TChartSeries> series; // null for the "more" entry
        QString text;
    };

    explicit ChartLegend(QCustomPlot* plot);

    void setEntries(const QVector<Entry>& entries);
    const QVector<Entry>& entries() const { return entries_; }
    void setFont(const QFont& font) { font_ = font; }
    const QFont& font() const { return font_; }
    // The box's fill and frame and the entries' text.
    void setColors(const QColor& fill, const QColor& frame, const QColor& text) {
        fill_ = fill;
        frame_ = frame;
        text_ = text;
    }

    // Arranges the entries within the room and returns the size the legend takes (empty when
    // it shows nothing). Beside the plot (sideways) entries fill columns first and the legend
    // keeps narrow; above or below it they fill rows first and the legend keeps low.
    QSize arrange(QSize room, bool sideways);

    struct Placed {
        QRect rect; // relative to the legend's top left corner
        QString shown;
        QString full;
        const TChartSeries* series;
    };
    // The entries as arranged, in drawing order.
    const QVector<Placed>& placed() const { return placed_; }
    // The full text of the entry under a point of the chart when it is shown shortened.
    QString toolTipAt(const QPoint& pos) const;

protected:
    void draw(QCPPainter* painter) override;

private:
    int entryWidth(const QString& text) const;

    QVector<Entry> entries_;
    QVector<Placed> placed_;
    QFont font_;
    QColor fill_ = Qt::white;
    QColor frame_ = Qt::black;
    QColor text_ = Qt::black;
};
