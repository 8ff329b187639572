#pragma once

#include "theory/generator_figures.h"
#include "theory/two_class_figures.h"

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QScrollArea;
class QSplitter;
class QTableWidget;
class TChart;

// What the commands left for the Theory page. The sample sets are the window's own arrays,
// read in place; everything else is a copy of a few numbers taken when a command ended.
struct TheoryInputs {
    // The last page-2 Generate that completed.
    std::optional<theory::TwoClassResult> TwoClass;
    // The samples of the last page-1 Generate that got as far as drawing them, with the mean
    // and standard deviation it used. GenerateComplete is false when it stopped part-way: the
    // arrays then hold its samples up to the failure and older values after it.
    std::optional<theory::GeneratorRun> Generators;
    bool GenerateComplete = true;
    // The last Histogram, while the samples it counted are still the ones above.
    std::optional<theory::HistogramRun> Histogram;
};

// The "Theory" tab: the exact class errors of the last page-2 model beside the measured ones,
// with intervals, bounds and the boundary, over a chart of the model; and the statistics of
// the two page-1 generators with a QQ chart. The window hands it the inputs whenever it is to
// be shown; the page computes everything then and shows "undefined: <reason>" wherever a
// figure does not exist.
class TheoryPage : public QWidget {
    Q_OBJECT
public:
    explicit TheoryPage(QWidget* parent = nullptr);

    // Computes every figure from the inputs and shows it, numbers with the decimal separator
    // of the default locale.
    void showFigures(const TheoryInputs& inputs);

    // Rows and columns of the two-class table.
    enum TwoClassRow { Class1Row, Class2Row, FooterTotalRow, BayesRiskRow };
    enum TwoClassColumn { MeasuredColumn, IntervalColumn, ExactColumn, InsideColumn };
    // Rows of the generator table; its columns are the Box-Muller and the polar-method set.
    enum GeneratorRow {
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
    enum GeneratorColumn { BoxMullerColumn, RandgColumn };

    QTableWidget* twoClassTable() const { return twoClassTable_; }
    QLabel* twoClassSource() const { return twoClassSource_; }
    QLabel* distanceLabel() const { return distanceLabel_; }
    QLabel* boundsLabel() const { return boundsLabel_; }
    QLabel* boundaryLabel() const { return boundaryLabel_; }
    QLabel* boundaryKindLabel() const { return boundaryKindLabel_; }
    TChart* modelChart() const { return modelChart_; }
    QTableWidget* generatorTable() const { return generatorTable_; }
    QLabel* generatorSource() const { return generatorSource_; }
    TChart* qqChart() const { return qqChart_; }
    QSplitter* partsSplitter() const { return parts_; }
    QScrollArea* twoClassText() const { return twoClassText_; }
    QScrollArea* generatorText() const { return generatorText_; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QScrollArea* textColumn(QWidget* contents, const QString& name);
    void showTwoClass(const std::optional<theory::TwoClassResult>& run, const QString& separator);
    void showModelChart(const theory::TwoClassModel& model, const theory::BoundaryConic& conic);
    void showGenerators(const TheoryInputs& inputs, const QString& separator);
    void showQqChart(const theory::GeneratorFigures& figures);
    // Gives the text columns the width their tables ask for, once, when the page is first laid
    // out; later the splitters are the user's.
    void placeSplitters();

    QSplitter* parts_ = nullptr;
    QSplitter* twoClassPart_ = nullptr;
    QSplitter* generatorPart_ = nullptr;
    QScrollArea* twoClassText_ = nullptr;
    QScrollArea* generatorText_ = nullptr;
    QLabel* twoClassSource_ = nullptr;
    QTableWidget* twoClassTable_ = nullptr;
    QLabel* distanceLabel_ = nullptr;
    QLabel* boundsLabel_ = nullptr;
    QLabel* boundaryLabel_ = nullptr;
    QLabel* boundaryKindLabel_ = nullptr;
    TChart* modelChart_ = nullptr;
    QLabel* generatorSource_ = nullptr;
    QTableWidget* generatorTable_ = nullptr;
    TChart* qqChart_ = nullptr;
    bool splittersPlaced_ = false;
};
