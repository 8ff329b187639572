#pragma once

#include "theory/generator_figures.h"

#include "theory_page/theory_panel.h"

#include <optional>

class FigureTable;
class QLabel;
class TChart;

// What the last page-1 commands left for the Theory page: the two sample sets (the window's own
// arrays, read in place) with the mean and standard deviation Generate used, and the last
// Histogram while the samples it counted are still those.
struct GeneratorInputs {
    std::optional<theory::GeneratorRun> Run;
    // False when Generate stopped part-way: the arrays then hold its samples up to the failure
    // and older values after it.
    bool Complete = true;
    std::optional<theory::HistogramRun> Histogram;
};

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
