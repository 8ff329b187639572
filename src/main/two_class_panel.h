#pragma once

#include "theory/two_class_figures.h"

#include "main/theory_panel.h"

#include <optional>

class FigureTable;
class QLabel;
class TChart;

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

    QLabel* source_ = nullptr;
    FigureTable* table_ = nullptr;
    QLabel* distanceLabel_ = nullptr;
    QLabel* boundsLabel_ = nullptr;
    QLabel* boundaryLabel_ = nullptr;
    QLabel* boundaryKindLabel_ = nullptr;
    TChart* modelChart_ = nullptr;
};
