#pragma once

#include "chart/editor/chart_editor.h"
#include "chart/tchart.h"
#include "experiment/boundary_scan.h"
#include "experiment/discriminant.h"
#include "experiment/two_class.h"
#include "theory/explored_model.h"
#include "theory/histogram_fit.h"
#include "theory/two_class_figures.h"
#include "ui_form1.h"
#include "values/sample_point.h"
#include "window/reporter.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The Theory page, whose one header (theory_page/theory_page.h) the window includes in form1.cpp.
class TheoryPage;
struct TheoryInputs;

// The main window. The controls come from the stored layout (form1.ui) under their own names;
// the series are created here. Every command is a handler that reads its inputs afresh from the
// controls, writes its results into the window's arrays, text boxes and series, and lets a
// failure leave as an exception, which runCommand reports in the error box.
class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT
public:
    // The reporter receives the error and message boxes; null means real modal boxes. A seed
    // (the command line's --seed) starts the uniform source there instead of at the clock.
    explicit TForm1(QWidget* parent = nullptr, std::unique_ptr<Reporter> reporter = nullptr,
                    std::optional<std::uint32_t> seed = std::nullopt);
    ~TForm1() override;

    void FormCreate(QObject* Sender);
    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Button3Click(QObject* Sender);
    void Button4Click(QObject* Sender);
    void Chart3DblClick(QObject* Sender);

    // Runs a handler as the event loop does: an error that leaves it is shown in the error box
    // and the window keeps whatever the handler changed before.
    void runCommand(void (TForm1::*handler)(QObject*), QObject* sender);

    Reporter& reporter() { return *reporter_; }

    // Where FormCreate started the uniform source, and whether from the clock.
    std::uint32_t startSeed() const { return startSeed_; }
    bool startSeedFromClock() const { return !seedOption_.has_value(); }

    // The opening step of page-2 Generate: reads the twelve class-parameter boxes in a fixed
    // order and stores each field before the next box is read, so a failure leaves the fields
    // before it new and the rest as they were.
    void ReadClassModel();
    // ln(prior * density) of class 1 / class 2 at the point, from the stored class model.
    double Discriminant1(SamplePoint point, double prior) const;
    double Discriminant2(SamplePoint point, double prior) const;
    ClassParams classParams1() const { return {Mean1X, Mean1Y, Sigma1X, Sigma1Y, Rho1}; }
    ClassParams classParams2() const { return {Mean2X, Mean2Y, Sigma2X, Sigma2Y, Rho2}; }

    // The spin box shows its value in an edit box of its own; these are those edit boxes.
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit15 = nullptr;

    TChartSeries* LineSeries1 = nullptr;
    TChartSeries* LineSeries3 = nullptr;
    TChartSeries* Series1 = nullptr;
    TChartSeries* Series3 = nullptr;
    // The chart editor can delete these; a deleted series is simply no longer written.
    QPointer<TChartSeries> csrX1;
    QPointer<TChartSeries> csrX2;
    QPointer<TChartSeries> csrX1_un;
    QPointer<TChartSeries> csrX2_un;
    QPointer<TChartSeries> csrBoundary;
    // The editor "Edit chart…" opens for a chart of pages 1 and 2: ChartEditor1 for Chart3 (a
    // double-click on it opens it too), one of their own for Chart1 and Chart2, each made on
    // first use and owned by the window; null for any other chart (the Theory page's
    // charts are drawn afresh from the figures, so they offer no editing).
    TChartEditor* editorOf(const TChart* chart);
    // The third page of PageControl1, "Theory".
    TheoryPage* TabSheet4 = nullptr;

    // What the Theory page is computed from: the last completed page-2 Generate, the last tested
    // point, page 2's start values, the samples of the last page-1 Generate with its mean and
    // standard deviation, and the last Histogram of those samples.
    TheoryInputs theoryInputs() const;
    // "Use on page 2" on the Theory page: writes the model into the page-2 boxes as typing
    // would, fifteen significant digits with the locale's decimal separator (the covariance into
    // both off-diagonal boxes, so the matrix reads symmetric), and turns to page 2. Nothing is
    // generated.
    void useOnPage2(const theory::ExploredModel& model);

    std::vector<double> BoxMullerValues;
    std::vector<double> RandgValues;
    std::vector<double> BoxMullerCounts;
    std::vector<double> RandgCounts;
    std::vector<SamplePoint> X1Samples;
    std::vector<SamplePoint> X2Samples;
    double Sigma1X = 0;
    double Sigma1Y = 0;
    double Sigma2X = 0;
    double Sigma2Y = 0;
    double Mean1X = 0;
    double Mean1Y = 0;
    double Mean2X = 0;
    double Mean2Y = 0;
    double Rho1 = 0;
    double Rho2 = 0;
    double Prior1 = 0;
    double Prior2 = 0;

private:
    void setupControls();
    // The stored layout writes its start numbers with a full stop; they are shown with the
    // locale's decimal separator, so that the untouched inputs convert in every locale.
    void showStartNumbersInLocale();
    // The labels take the width of their captions, but end before the control to their right.
    void fitLabels();
    void setupCharts();
    // The context menu on each chart, its failed exports reported in the error box.
    void attachChartMenus(const QList<TChart*>& charts);
    void connectCommands();
    // The locale's decimal separator, read afresh by every command.
    static std::string decimalSeparator();
    // A page-1 edit box as a double: page 1 converts its texts as they stand, blanks and all.
    static double untrimmedDouble(const QLineEdit* edit, const std::string& separator);
    // A page-2 edit box as a number: leading and trailing control characters and blanks
    // removed, then converted with the locale's separator.
    static long double trimmedNumber(const QLineEdit* edit, const std::string& separator);
    // Page-2 Generate after the model: draws and classifies the samples, their points in
    // `plots` for plotSamples. When a step fails, what was plotted before it goes into the
    // series before the error leaves.
    void generateSamples(TwoClassRun& run, const PreparedDiscriminant& g1,
                         const PreparedDiscriminant& g2, SamplePlots& plots);
    void plotSamples(const SamplePlots& plots);
    // The last steps of page-2 Generate: the decision boundary `scan` found over the samples'
    // box (what it marked before a failure, too), then the error counts and rates in the
    // footer of Chart3.
    void scanBoundary(BoundaryScanInParts& scan);
    void writeErrorReport(const TwoClassRun& run, std::int32_t sampleCount);
    // Computes the Theory page while it is the page shown and its figures are out of date.
    void updateTheoryPage();

    std::unique_ptr<Reporter> reporter_;
    // The chart editor of Chart3. A dialog of ten pages costs the start-up a tenth of its
    // instructions, and each Execute begins its session afresh: it is made when first asked for.
    TChartEditor* ChartEditor1 = nullptr;
    TChartEditor* chart1Editor_ = nullptr;
    TChartEditor* chart2Editor_ = nullptr;
    std::optional<std::uint32_t> seedOption_;
    std::uint32_t startSeed_ = 0;

    // Copied by the commands for the Theory page, which computes nothing until it is shown: a
    // page-2 Generate that fails part-way leaves a half-new model in the fields above, so the
    // model is copied only when one completes.
    struct GenerateInputs {
        double Mean = 0;
        double StdDev = 0;
        bool Complete = false;
    };
    // The page-2 boxes' start values as a model, read once when the window is made.
    theory::ExploredModel readStartModel() const;

    std::optional<theory::TwoClassResult> lastTwoClass_;
    int twoClassRuns_ = 0;
    std::optional<SamplePoint> lastTestedPoint_;
    theory::ExploredModel page2Start_;
    // Whether X1Samples and X2Samples hold the samples of lastTwoClass_: a Generate clears it
    // before it replaces them and sets it when it completes, so one that stops part-way leaves
    // it cleared. Cheaper than a copy of 20,000 samples per Generate.
    bool twoClassSamplesHeld_ = false;
    std::optional<GenerateInputs> lastGenerate_;
    std::optional<HistogramRange> lastHistogram_;
    bool theoryStale_ = true;
    QString theorySeparator_;
};
