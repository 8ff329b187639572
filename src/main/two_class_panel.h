#pragma once

#include "theory/model_chart.h"
#include "theory/two_class_figures.h"

#include "main/theory_panel.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

class FigureTable;
class QLabel;
class TChart;
class TChartSeries;

// A curve drawn over the model chart, such as a boundary estimated from samples: dashed, in its
// own colour, with one legend entry for all its pieces.
struct ModelChartOverlay {
    QString title;
    QColor color;
    std::vector<theory::Polyline> pieces;
};

// The Theory page's two-class part: the exact class errors of the last page-2 model beside the
// measured ones, with intervals, bounds and the boundary, in a text column beside a chart of the
// model (its 1 and 2 sigma ellipses, the boundary and the two decision regions).
class TwoClassPanel : public TheoryPanel {
    Q_OBJECT
public:
    explicit TwoClassPanel(QWidget* parent = nullptr);

    // Computes every figure of the run (or says that there is none yet) and shows it, numbers
    // with the given decimal separator.
    void showRun(const std::optional<theory::TwoClassResult>& run, const QString& separator);

    // Replaces the curves drawn over the model; they stay over every model shown until replaced.
    void setOverlays(std::vector<ModelChartOverlay> overlays);

    // Rows and columns of the table.
    enum Row { Class1Row, Class2Row, FooterTotalRow, BayesRiskRow };
    enum Column { MeasuredColumn, IntervalColumn, ExactColumn, InsideColumn };

    FigureTable* table() const { return table_; }
    QLabel* source() const { return source_; }
    QLabel* distanceLabel() const { return distanceLabel_; }
    QLabel* boundsLabel() const { return boundsLabel_; }
    QLabel* boundaryLabel() const { return boundaryLabel_; }
    QLabel* boundaryKindLabel() const { return boundaryKindLabel_; }
    TChart* modelChart() const { return modelChart_; }

private:
    void showModelChart(const theory::TwoClassModel& model, const theory::BoundaryConic& conic);
    void drawOverlays();

    QLabel* source_ = nullptr;
    FigureTable* table_ = nullptr;
    QLabel* distanceLabel_ = nullptr;
    QLabel* boundsLabel_ = nullptr;
    QLabel* boundaryLabel_ = nullptr;
    QLabel* boundaryKindLabel_ = nullptr;
    TChart* modelChart_ = nullptr;
    std::vector<ModelChartOverlay> overlays_;
    QList<TChartSeries*> overlaySeries_;
};
