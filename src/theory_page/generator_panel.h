#pragma once

#include "theory/generator_figures.h"

#include "theory_page/theory_inputs.h"
#include "theory_page/theory_panel.h"

class FigureTable;
class QLabel;
class TChart;

// The Theory page's generator part: the statistics of the two page-1 generators in a text column
// beside a normal QQ chart of both sample sets.
class GeneratorPanel : public TheoryPanel {
    Q_OBJECT
public:
    explicit GeneratorPanel(QWidget* parent = nullptr);

    void showRun(const GeneratorInputs& inputs, const QString& separator);

    // Rows of the table; its columns are the Box-Muller and the polar-method set.
    enum Row {
        CountRow,
        MeanRow,
        StandardDeviationRow,
        SkewnessRow,
        ExcessKurtosisRow,
        MinimumRow,
        MaximumRow,
        KsDRow,
        KsPRow,
        ChiSquareRow,
        ChiSquareDfRow,
        ChiSquarePRow,
    };
    enum Column { BoxMullerColumn, RandgColumn };

    FigureTable* table() const { return table_; }
    QLabel* source() const { return source_; }
    TChart* qqChart() const { return qqChart_; }

private:
    void showQqChart(const theory::GeneratorFigures& figures);

    QLabel* source_ = nullptr;
    FigureTable* table_ = nullptr;
    TChart* qqChart_ = nullptr;
};
