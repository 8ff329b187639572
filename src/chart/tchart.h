#pragma once

#include <QList>
#include <QStringList>
#include <qcustomplot.h>

#include "chart/series.h"

class QCPTextElement;

// A title or footer of a chart: a list of text lines drawn centred (by default) above or below
// the plot. An empty or hidden text takes no room.
class TChartText {
public:
    TChartText(QCustomPlot* plot, const QFont& font, const QColor& color);

    void clear();
    void add(const QString& line);
    const QStringList& lines() const { return lines_; }
    void setLines(const QStringList& lines);
    bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    QFont font() const;
    void setFont(const QFont& font);
    QColor color() const;
    void setColor(const QColor& color);
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);

    QCPTextElement* element() const { return element_; }
    bool takesRoom() const { return visible_ && !lines_.isEmpty(); }

private:
    friend class TChart;
    void sync();

    QCustomPlot* plot_;
    QCPTextElement* element_;
    QStringList lines_;
    bool visible_ = true;
    Qt::Alignment alignment_ = Qt::AlignHCenter;
};

// A chart as the commands and the chart editor see it: a title, a plot with its axes, a legend
// below the plot and a footer, over a QCustomPlot. Changes to points or settings schedule one
// queued refresh (axis rescale and replot) for the next turn of the event loop, so that thousands
// of appends cost one replot.
class TChart : public QCustomPlot {
    Q_OBJECT
public:
    explicit TChart(QWidget* parent = nullptr);
    ~TChart() override;

    TChartText& Title() { return *title_; }
    TChartText& Foot() { return *foot_; }

    const QList<TChartSeries*>& seriesList() const { return series_; }
    TChartSeries* addSeries(SeriesKind kind, const QString& title, const QColor& color);
    // Deletes the series; pointers others hold to it through QPointer become null.
    void removeSeries(TChartSeries* series);
    void moveSeries(int from, int to);

    bool legendVisible() const;
    void setLegendVisible(bool visible);

    // Axes follow the points unless the user zoomed or panned; a refresh after new data returns
    // to automatic scaling.
    bool autoScale() const { return autoScale_; }
    void setAutoScale(bool on);

    // Schedules one refresh for the next turn of the event loop.
    void scheduleRefresh();
    // Rescales (when automatic), lays out the bars and replots now.
    void refresh();

    // Rebuilds the rows of the layout: title, plot, legend, footer.
    void rebuildLayout();
    // Lists the series shown in the legend, in series order.
    void rebuildLegend();
    // How many legend entries stand side by side before the legend wraps to a new row.
    void setLegendColumns(int columns);

Q_SIGNALS:
    void doubleClicked();
    void seriesListChanged();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class TChartSeries;
    void seriesDataChanged();
    void rescaleToData();
    void layoutBars();

    TChartText* title_;
    TChartText* foot_;
    QList<TChartSeries*> series_;
    QCPBarsGroup* barsGroup_;
    // The one axis rect; QCustomPlot finds it only while it sits in the layout.
    QCPAxisRect* plotRect_;
    bool autoScale_ = true;
    bool refreshPending_ = false;
};
