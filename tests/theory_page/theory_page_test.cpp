// The Theory page through the real window: what it shows before any command, after page-2
// Generate (completed or failed part-way), after page-1 Generate and Histogram, in a comma
// locale, and what its two charts hold. Expected figures come from the theory core, which has
// tests of its own; these check that the page shows the right figure of the right run in the
// right place.
#include "support/chart_layout_faults.h"
#include "support/form_fixture.h"
#include "theory/figure_text.h"
#include "theory/generator_figures.h"
#include "theory/model_chart.h"
#include "theory/two_class_figures.h"
#include "theory_page/decisions_panel.h"
#include "theory_page/explore_controls.h"
#include "theory_page/learning_panel.h"

#include <gmock/gmock.h>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

const QString BeforePage2 = QStringLiteral("undefined: no page-2 Generate has completed yet");
const QString BeforePage1 = QStringLiteral("undefined: no page-1 Generate yet");
const QString NoHistogram = QStringLiteral("undefined: no Histogram of these samples yet");

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

class TheoryPageTest : public FormTest {
protected:
    TheoryPage* page() const { return form->TabSheet4; }
    QTableWidget* twoClass() const { return page()->twoClassTable(); }
    QTableWidget* generators() const { return page()->generatorTable(); }

    void showTheory() {
        form->PageControl1->setCurrentWidget(form->TabSheet4);
        QCoreApplication::processEvents();
    }
    void showPage(QWidget* tab) {
        form->PageControl1->setCurrentWidget(tab);
        QCoreApplication::processEvents();
    }

    static QStringList row(const QTableWidget* table, int r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c) {
            cells.append(table->item(r, c)->text());
        }
        return cells;
    }
    static std::vector<QStringList> rows(const QTableWidget* table) {
        std::vector<QStringList> all;
        for (int r = 0; r < table->rowCount(); ++r) {
            all.push_back(row(table, r));
        }
        return all;
    }

    // The model the window stored, as the core takes it.
    theory::TwoClassModel storedModel() const {
        return {{form->Mean1X, form->Mean1Y, form->Sigma1X, form->Sigma1Y, form->Rho1},
                {form->Mean2X, form->Mean2Y, form->Sigma2X, form->Sigma2Y, form->Rho2},
                form->Prior1,
                form->Prior2};
    }
    // The error count at the start of a footer line: "3 Items uncorrectly classified ...".
    std::int64_t footerCount(int line) const {
        const QString shown = form->Chart3->Foot().lines().value(line);
        bool ok = false;
        const std::int64_t count = shown.section(u' ', 0, 0).toLongLong(&ok);
        EXPECT_TRUE(ok) << shown.toStdString();
        return count;
    }
    // What the core makes of the stored model and the footer's counts of N per class.
    theory::TwoClassFigures expectedTwoClass() const {
        return theory::two_class_figures(
            {storedModel(), footerCount(0), footerCount(1), form->UpDown2->value()});
    }

public:
    // Page-2 inputs in the order of the page: means, covariances (11, 12, 22), priors.
    struct Classes {
        const char* mu1x;
        const char* mu1y;
        const char* s1_11;
        const char* s1_12;
        const char* s1_22;
        const char* mu2x;
        const char* mu2y;
        const char* s2_11;
        const char* s2_12;
        const char* s2_22;
        const char* p1;
        const char* p2;
    };

protected:
    void typeClasses(const Classes& c) {
        const std::pair<QLineEdit*, const char*> boxes[] = {
            {form->mu1X, c.mu1x},   {form->mu1Y, c.mu1y},   {form->S1_11, c.s1_11},
            {form->S1_12, c.s1_12}, {form->S1_22, c.s1_22}, {form->mu2X, c.mu2x},
            {form->mu2Y, c.mu2y},   {form->S2_11, c.s2_11}, {form->S2_12, c.s2_12},
            {form->S2_22, c.s2_22}, {form->edPw1, c.p1},    {form->edPw2, c.p2},
        };
        for (const auto& [edit, value] : boxes) {
            edit->setText(QString::fromLatin1(value));
        }
    }

    TChartSeries* seriesTitled(const TChart* chart, const QString& title) const {
        for (TChartSeries* series : chart->seriesList()) {
            if (series->title() == title) {
                return series;
            }
        }
        ADD_FAILURE() << "no series " << title.toStdString();
        return nullptr;
    }
};

// Page 2's start values: the model the page explores before any Generate.
const theory::TwoClassModel startValues{
    {0, 0, std::sqrt(0.1), std::sqrt(0.1), 0}, {1, 1, std::sqrt(0.1), std::sqrt(0.1), 0}, 0.5, 0.5};

// Before any Generate: nothing measured, the exact figures those of the start values.
theory::TwoClassFigures beforeAnyGenerate() {
    theory::TwoClassFigures f = theory::two_class_figures_before_generate();
    const theory::ExactTwoClassFigures exact = theory::exact_two_class_figures(startValues);
    f.Class1.Exact = exact.Class1;
    f.Class2.Exact = exact.Class2;
    f.FooterTotal.Exact = exact.FooterTotal;
    f.BayesRisk.Exact = exact.BayesRisk;
    f.Bounds = exact.Bounds;
    f.Boundary = exact.Boundary;
    return f;
}

// The row as the core formats it: measured, interval, exact, inside.
QStringList rateCells(const theory::RateRow& r, const std::string& sep) {
    return {text(theory::percent4_text(r.Measured, sep)),
            text(theory::interval_percent4_text(r.Confidence, sep)),
            text(theory::percent4_text(r.Exact, sep)), text(theory::inside_text(r))};
}

std::vector<QStringList> twoClassRows(const theory::TwoClassFigures& f, const std::string& sep) {
    return {rateCells(f.Class1, sep), rateCells(f.Class2, sep), rateCells(f.FooterTotal, sep),
            rateCells(f.BayesRisk, sep)};
}

std::vector<std::pair<double, double>> pointsOfLine(const theory::Polyline& line) {
    std::vector<std::pair<double, double>> points;
    for (const SamplePoint& p : line) {
        points.emplace_back(p.X, p.Y);
    }
    return points;
}

// The points of a curve in the order it holds them (its x values are not sorted).
std::vector<std::pair<double, double>> curvePoints(const TChartSeries* series) {
    return series == nullptr ? std::vector<std::pair<double, double>>{} : pointsOf(*series);
}

TEST_F(TheoryPageTest, IsTheThirdTabAndPageTwoStaysInFront) {
    ASSERT_EQ(form->PageControl1->count(), 3);
    EXPECT_EQ(form->PageControl1->widget(2), form->TabSheet4);
    EXPECT_EQ(form->PageControl1->tabText(2), QStringLiteral("Theory"));
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet2);
    EXPECT_EQ(form->TabSheet4->objectName(), QStringLiteral("TabSheet4"));
}

// Before any Generate the measured figures say why they are missing, and the page explores
// page 2's start values: their exact figures, bounds, boundary and chart.
TEST_F(TheoryPageTest, BeforeAnyGenerateTheMeasuredFiguresSayWhyAndTheStartValuesAreExplored) {
    showTheory();
    for (int r = 0; r < twoClass()->rowCount(); ++r) {
        const QStringList cells = row(twoClass(), r);
        EXPECT_EQ(cells.value(TwoClassPanel::MeasuredColumn), BeforePage2) << "row " << r;
        EXPECT_EQ(cells.value(TwoClassPanel::IntervalColumn), BeforePage2) << "row " << r;
        EXPECT_EQ(cells.value(TwoClassPanel::InsideColumn), BeforePage2) << "row " << r;
        EXPECT_EQ(cells.value(TwoClassPanel::ExactColumn), QStringLiteral("1.2674%"))
            << "row " << r;
    }
    EXPECT_EQ(rows(twoClass()), twoClassRows(beforeAnyGenerate(), "."));
    for (int r = 0; r < generators()->rowCount(); ++r) {
        EXPECT_EQ(row(generators(), r), QStringList(2, BeforePage1)) << "row " << r;
    }
    EXPECT_EQ(page()->twoClassSource()->text(),
              QStringLiteral("No page-2 Generate has completed yet."));
    EXPECT_EQ(page()->generatorSource()->text(), QStringLiteral("No page-1 Generate yet."));
    EXPECT_EQ(page()->distanceLabel()->text(), QStringLiteral("Bhattacharyya distance: 2.5000"));
    EXPECT_EQ(page()->boundaryLabel()->text(), QStringLiteral("Boundary: -1·x - 1·y + 1 = 0"));
    EXPECT_EQ(page()->boundaryKindLabel()->text(), QStringLiteral("Kind: line"));
    const theory::ModelChart want =
        theory::model_chart(startValues, theory::boundary_conic(startValues));
    EXPECT_EQ(curvePoints(seriesTitled(page()->modelChart(), QStringLiteral("Class 1: 1σ and 2σ"))),
              pointsOfLine(want.Class1Sigma1));
    EXPECT_TRUE(page()->modelChart()->Foot().lines().isEmpty());
    EXPECT_TRUE(page()->qqChart()->seriesList().isEmpty());
    EXPECT_EQ(page()->qqChart()->Foot().lines(), QStringList{BeforePage1});
    EXPECT_TRUE(reporter->errors.isEmpty());
}

TEST_F(TheoryPageTest, AfterADefaultGenerateTheTableHoldsTheExactAndMeasuredFigures) {
    click(form->Button3);
    ASSERT_TRUE(reporter->errors.isEmpty());
    showTheory();
    const theory::TwoClassFigures expected = expectedTwoClass();
    const std::vector<QStringList> want = twoClassRows(expected, ".");
    const std::vector<QStringList> shown = rows(twoClass());
    ASSERT_EQ(shown.size(), want.size());
    for (std::size_t r = 0; r < want.size(); ++r) {
        EXPECT_EQ(shown[r], want[r]) << "row " << r;
    }
    // The start model's classes differ by 10 (x + y - 1): each class's error is
    // Phi(-sqrt 5) = 1.26737 %, and so are their mean and the Bayes risk.
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(twoClass()->item(r, TwoClassPanel::ExactColumn)->text(),
                  QStringLiteral("1.2674%"));
    }
    // Measured is the footer's count over N, as the footer's own rate rounds it.
    EXPECT_EQ(footerCount(0), form->csrX1_un->count());
    EXPECT_EQ(twoClass()->item(TwoClassPanel::Class1Row, TwoClassPanel::MeasuredColumn)->text(),
              text(theory::fixed_text(static_cast<double>(footerCount(0)), 4, ".")) + u'%');
    EXPECT_EQ(page()->distanceLabel()->text(), QStringLiteral("Bhattacharyya distance: 2.5000"));
    EXPECT_EQ(page()->boundsLabel()->text(),
              QStringLiteral("Bounds on the Bayes risk: Bhattacharyya 4.1042%, Chernoff 4.1042% "
                             "at β = 0.5000"));
    EXPECT_EQ(page()->boundaryLabel()->text(), QStringLiteral("Boundary: -1·x - 1·y + 1 = 0"));
    EXPECT_EQ(page()->boundaryKindLabel()->text(), QStringLiteral("Kind: line"));
    EXPECT_EQ(page()->twoClassSource()->text(),
              QStringLiteral("From the last completed page-2 Generate: 100 samples per class, %1 "
                             "of class 1 and %2 of class 2 wrongly classified.")
                  .arg(footerCount(0))
                  .arg(footerCount(1)));
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(twoClass()->columnSpan(r, 0), 1) << "row " << r;
    }
}

TEST_F(TheoryPageTest, TheCellsAreReadOnlyAndReadableThroughAccessibility) {
    click(form->Button3);
    showTheory();
    EXPECT_EQ(twoClass()->editTriggers(), QAbstractItemView::NoEditTriggers);
    for (const QTableWidget* table : {twoClass(), generators()}) {
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < table->columnCount(); ++c) {
                EXPECT_FALSE(table->item(r, c)->flags() & Qt::ItemIsEditable) << r << "," << c;
            }
        }
    }
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(twoClass());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Table);
    QAccessibleTableInterface* table = accessible->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 4);
    EXPECT_EQ(table->columnCount(), 4);
    QAccessibleInterface* exact =
        table->cellAt(TwoClassPanel::Class1Row, TwoClassPanel::ExactColumn);
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(exact->text(QAccessible::Name), QStringLiteral("1.2674%"));
    EXPECT_EQ(table->columnDescription(TwoClassPanel::IntervalColumn),
              QStringLiteral("95% interval"));
    EXPECT_EQ(table->rowDescription(TwoClassPanel::FooterTotalRow), QStringLiteral("Footer total"));
}

// A page-2 Generate that fails after it has begun to store the model: the page keeps showing
// the figures of the Generate that completed before it.
struct FailedGenerate {
    const char* what;
    const char* box;  // the page-2 box typed into
    const char* text; // what is typed there
    int samples;
    const char* error;
};

class TheoryFailedGenerateTest : public TheoryPageTest,
                                 public ::testing::WithParamInterface<FailedGenerate> {};

TEST_P(TheoryFailedGenerateTest, ShowsTheLastCompletedGenerate) {
    const FailedGenerate& failure = GetParam();
    for (const bool shownDuringTheFailure : {false, true}) {
        SCOPED_TRACE(shownDuringTheFailure ? "page shown while it fails" : "page shown after");
        form = makeForm(reporter);
        click(form->Button3);
        ASSERT_TRUE(reporter->errors.isEmpty());
        const theory::TwoClassModel completed = storedModel();
        const std::vector<QStringList> want = twoClassRows(expectedTwoClass(), ".");

        // The means of class 2 move, which the failing Generate stores before it stops.
        form->mu2X->setText(QStringLiteral("3"));
        form->findChild<QLineEdit*>(QString::fromLatin1(failure.box))
            ->setText(QString::fromLatin1(failure.text));
        form->UpDown2->setValue(failure.samples);
        if (shownDuringTheFailure) {
            showTheory();
            form->runCommand(&TForm1::Button3Click, form->Button3);
        } else {
            click(form->Button3);
            showTheory();
        }
        ASSERT_EQ(reporter->errors, QStringList{QString::fromLatin1(failure.error)});
        ASSERT_EQ(form->Mean2X, 3.0) << "the failed Generate stored the new mean";
        EXPECT_NE(storedModel().Class2.MeanX, completed.Class2.MeanX);
        const std::vector<QStringList> shown = rows(twoClass());
        for (std::size_t r = 0; r < want.size(); ++r) {
            EXPECT_EQ(shown[r], want[r]) << "row " << r;
        }
        EXPECT_EQ(page()->boundaryLabel()->text(), QStringLiteral("Boundary: -1·x - 1·y + 1 = 0"));
        // The chart shows the completed model too: class 2's 1-sigma ellipse around (1, 1).
        const auto ellipse =
            curvePoints(seriesTitled(page()->modelChart(), QStringLiteral("Class 2: 1σ and 2σ")));
        const theory::ModelChart wantChart =
            theory::model_chart(completed, theory::boundary_conic(completed));
        EXPECT_EQ(ellipse, pointsOfLine(wantChart.Class2Sigma1));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, TheoryFailedGenerateTest,
    ::testing::Values(
        // ReadClassModel stops at class 2's variance: priors and means are new already.
        FailedGenerate{"while reading the model", "S2_11", "abc", 100,
                       "'abc' is not a valid floating point value"},
        // Class 1's correlation of 2 fails at the first sample's square root.
        FailedGenerate{"while drawing the samples", "S1_12", "0.2", 100,
                       "Invalid floating point operation"},
        // No samples: the scan of the empty box overflows at its one grid point.
        FailedGenerate{"in the boundary scan", "S2_22", "0.1", 0, "Floating point overflow"}),
    [](const ::testing::TestParamInfo<FailedGenerate>& row) {
        std::string name = row.param.what;
        for (char& ch : name) {
            ch = ch == ' ' ? '_' : ch;
        }
        return name;
    });

TEST_F(TheoryPageTest, ACommandThatCompletesWhileThePageIsShownUpdatesIt) {
    showTheory();
    ASSERT_EQ(row(twoClass(), TwoClassPanel::Class1Row).value(TwoClassPanel::MeasuredColumn),
              BeforePage2);
    form->runCommand(&TForm1::Button3Click, form->Button3);
    EXPECT_EQ(rows(twoClass()), twoClassRows(expectedTwoClass(), "."));

    form->mu2X->setText(QStringLiteral("2"));
    form->runCommand(&TForm1::Button3Click, form->Button3);
    ASSERT_TRUE(reporter->errors.isEmpty());
    EXPECT_EQ(rows(twoClass()), twoClassRows(expectedTwoClass(), "."));
    EXPECT_NE(twoClass()->item(TwoClassPanel::Class1Row, TwoClassPanel::ExactColumn)->text(),
              QStringLiteral("1.2674%"));

    form->UpDown1->setValue(20);
    form->runCommand(&TForm1::Button1Click, form->Button1);
    EXPECT_EQ(generators()->item(GeneratorPanel::CountRow, GeneratorPanel::BoxMullerColumn)->text(),
              QStringLiteral("20"));
}

// The generator table as the core computes it: moments with four decimals, p-values with four
// significant digits, degrees of freedom whole.
std::vector<QStringList> generatorRows(const theory::GeneratorFigures& g, const std::string& sep) {
    const auto fixed = [&](const theory::Figure& f, int decimals) {
        return text(theory::figure_text(f, decimals, sep));
    };
    const auto value = [&](const theory::Figure& f) {
        return text(theory::readable4_text(f, sep));
    };
    const auto p = [&](const theory::Figure& f) {
        return f.defined() ? text(theory::significant4_text(f.value(), sep))
                           : text(theory::undefined_text(f.reason()));
    };
    std::vector<QStringList> out(12);
    for (const theory::GeneratorSetFigures* s : {&g.BoxMuller, &g.Randg}) {
        const theory::SampleFigures& m = s->Sample;
        const QStringList column = {QString::number(m.Count),
                                    value(m.Mean),
                                    value(m.StandardDeviation),
                                    value(m.Skewness),
                                    value(m.ExcessKurtosis),
                                    value(m.Minimum),
                                    value(m.Maximum),
                                    value(m.Ks.D),
                                    p(m.Ks.PValue),
                                    value(s->Fit.Statistic),
                                    fixed(s->Fit.DegreesOfFreedom, 0),
                                    p(s->Fit.PValue)};
        for (std::size_t r = 0; r < out.size(); ++r) {
            out[r].append(column[static_cast<qsizetype>(r)]);
        }
    }
    return out;
}

TEST_F(TheoryPageTest, AfterGenerateAndHistogramTheGeneratorTableHoldsTheirFigures) {
    showPage(form->TabSheet1);
    form->UpDown1->setValue(1000);
    click(form->Button1);
    showTheory();
    // Without a Histogram the chi-square rows say so, once across the row.
    for (int r : {GeneratorPanel::ChiSquareRow, GeneratorPanel::ChiSquareDfRow,
                  GeneratorPanel::ChiSquarePRow}) {
        EXPECT_EQ(row(generators(), r), QStringList(2, NoHistogram)) << "row " << r;
        EXPECT_EQ(generators()->columnSpan(r, 0), 2);
    }
    const theory::GeneratorRun run{form->BoxMullerValues, form->RandgValues, 0, 1};
    EXPECT_EQ(rows(generators()), generatorRows(theory::generator_figures(run, std::nullopt), "."));

    showPage(form->TabSheet1);
    click(form->Button2);
    showTheory();
    ASSERT_TRUE(reporter->errors.isEmpty());
    const theory::HistogramRun histogram{{-2, 2, 0.1}, form->BoxMullerCounts, form->RandgCounts};
    const theory::GeneratorFigures figures = theory::generator_figures(run, histogram);
    ASSERT_TRUE(figures.BoxMuller.Fit.PValue.defined()) << figures.BoxMuller.Fit.PValue.reason();
    EXPECT_EQ(rows(generators()), generatorRows(figures, "."));
    EXPECT_EQ(generators()->item(GeneratorPanel::CountRow, GeneratorPanel::RandgColumn)->text(),
              QStringLiteral("1000"));
    EXPECT_EQ(page()->generatorSource()->text(),
              QStringLiteral("From the last page-1 Generate: Count 1000, mean 0, standard "
                             "deviation 1. Histogram: Min -2, Max 2, Bin 0.1."));

    // A new Generate: the Histogram counted other samples.
    showPage(form->TabSheet1);
    typeInto(form->Edit5, QStringLiteral("5"));
    typeInto(form->Edit6, QStringLiteral("-2"));
    click(form->Button1);
    showTheory();
    for (int r : {GeneratorPanel::ChiSquareRow, GeneratorPanel::ChiSquareDfRow,
                  GeneratorPanel::ChiSquarePRow}) {
        EXPECT_EQ(row(generators(), r), QStringList(2, NoHistogram)) << "row " << r;
    }
    const theory::GeneratorRun second{form->BoxMullerValues, form->RandgValues, 5, -2};
    EXPECT_EQ(rows(generators()),
              generatorRows(theory::generator_figures(second, std::nullopt), "."));
}

TEST_F(TheoryPageTest, AGenerateThatFailsOnItsInputsLeavesTheSamplesAndTheirHistogram) {
    showPage(form->TabSheet1);
    form->UpDown1->setValue(500);
    click(form->Button1);
    click(form->Button2);
    showTheory();
    const std::vector<QStringList> before = rows(generators());
    showPage(form->TabSheet1);
    typeInto(form->Edit6, QStringLiteral("x"));
    click(form->Button1);
    ASSERT_EQ(reporter->errors.size(), 1);
    showTheory();
    EXPECT_EQ(rows(generators()), before);
    EXPECT_NE(row(generators(), GeneratorPanel::ChiSquarePRow), QStringList(2, NoHistogram));
}

TEST_F(TheoryPageTest, ACommaLocaleShowsCommas) {
    const DefaultLocaleGuard comma(commaLocale());
    form = makeForm(reporter); // its start texts in the comma locale
    click(form->Button3);
    showPage(form->TabSheet1);
    form->UpDown1->setValue(200);
    click(form->Button1);
    click(form->Button2);
    ASSERT_TRUE(reporter->errors.isEmpty());
    showTheory();
    EXPECT_EQ(rows(twoClass()), twoClassRows(expectedTwoClass(), ","));
    EXPECT_EQ(twoClass()->item(TwoClassPanel::BayesRiskRow, TwoClassPanel::ExactColumn)->text(),
              QStringLiteral("1,2674%"));
    EXPECT_EQ(page()->distanceLabel()->text(), QStringLiteral("Bhattacharyya distance: 2,5000"));
    const theory::GeneratorRun run{form->BoxMullerValues, form->RandgValues, 0, 1};
    const theory::HistogramRun histogram{{-2, 2, 0.1}, form->BoxMullerCounts, form->RandgCounts};
    EXPECT_EQ(rows(generators()), generatorRows(theory::generator_figures(run, histogram), ","));
    for (const QTableWidget* table : {twoClass(), generators()}) {
        for (const QStringList& cells : rows(table)) {
            for (const QString& cell : cells) {
                EXPECT_FALSE(cell.contains(u'.')) << cell.toStdString();
            }
        }
    }
    EXPECT_TRUE(page()->generatorSource()->text().contains(QStringLiteral("Bin 0,1")));
}

TEST_F(TheoryPageTest, ALocaleChangedSinceTheLastShowingIsFollowed) {
    click(form->Button3);
    showTheory();
    ASSERT_EQ(twoClass()->item(TwoClassPanel::Class1Row, TwoClassPanel::ExactColumn)->text(),
              QStringLiteral("1.2674%"));
    showPage(form->TabSheet2);
    const DefaultLocaleGuard comma(commaLocale());
    showTheory();
    EXPECT_EQ(twoClass()->item(TwoClassPanel::Class1Row, TwoClassPanel::ExactColumn)->text(),
              QStringLiteral("1,2674%"));
}

// Models whose boundary is of each kind the chart must draw, and what shading they get.
struct ChartModel {
    const char* what;
    TheoryPageTest::Classes classes;
    theory::BoundaryKind kind;
};

class TheoryModelChartTest : public TheoryPageTest,
                             public ::testing::WithParamInterface<ChartModel> {};

TEST_P(TheoryModelChartTest, HoldsTheEllipsesAndBoundaryPiecesOfTheModel) {
    const ChartModel& model = GetParam();
    typeClasses(model.classes);
    click(form->Button3);
    ASSERT_TRUE(reporter->errors.isEmpty()) << reporter->errors.join(u'\n').toStdString();
    showTheory();
    const theory::TwoClassModel stored = storedModel();
    const theory::BoundaryConic conic = theory::boundary_conic(stored);
    ASSERT_EQ(conic.Kind, model.kind) << "the row's model has the kind it is there for";
    const theory::ModelChart want = theory::model_chart(stored, conic);
    TChart* chart = page()->modelChart();

    const struct {
        const char* title;
        const theory::Polyline& line;
        bool inLegend;
    } ellipses[] = {
        {"Class 1: 1σ and 2σ", want.Class1Sigma1, true},
        {"Class 1: 2σ", want.Class1Sigma2, false},
        {"Class 2: 1σ and 2σ", want.Class2Sigma1, true},
        {"Class 2: 2σ", want.Class2Sigma2, false},
    };
    for (const auto& e : ellipses) {
        TChartSeries* series = seriesTitled(chart, QString::fromUtf8(e.title));
        ASSERT_NE(series, nullptr);
        EXPECT_EQ(series->kind(), SeriesKind::Curve);
        EXPECT_EQ(series->showInLegend(), e.inLegend) << e.title;
        EXPECT_EQ(curvePoints(series), pointsOfLine(e.line)) << e.title;
    }
    std::vector<TChartSeries*> pieces;
    for (TChartSeries* series : chart->seriesList()) {
        if (series->title().startsWith(QStringLiteral("Decision boundary"))) {
            pieces.push_back(series);
        }
    }
    ASSERT_EQ(pieces.size(), want.Boundary.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i]->kind(), SeriesKind::Curve);
        EXPECT_EQ(pieces[i]->showInLegend(), i == 0);
        EXPECT_EQ(curvePoints(pieces[i]), pointsOfLine(want.Boundary[i])) << "piece " << i;
    }
    // And the four handles, a mean and a spread handle per class.
    EXPECT_EQ(chart->seriesList().size(), 8 + static_cast<qsizetype>(want.Boundary.size()));
    // The axes end at the box around both 3-sigma ellipses.
    EXPECT_EQ(chart->settings().bottom.scale,
              (AxisScale{false, false, want.Box.MinX, want.Box.MaxX}));
    EXPECT_EQ(chart->settings().left.scale,
              (AxisScale{false, false, want.Box.MinY, want.Box.MaxY}));
    EXPECT_TRUE(chart->Foot().lines().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TheoryModelChartTest,
    ::testing::Values(
        ChartModel{"line",
                   {"0", "0", "0.1", "0", "0.1", "1", "1", "0.1", "0", "0.1", "0.5", "0.5"},
                   theory::BoundaryKind::Line},
        // Crossed variances and a correlation in class 1: two branches across the box.
        ChartModel{"hyperbola",
                   {"0", "0", "1", "0.2", "0.25", "0.5", "0", "0.25", "-0.1", "1", "0.5", "0.5"},
                   theory::BoundaryKind::Hyperbola},
        // A narrow class inside a wide one: a closed curve around the narrow one.
        ChartModel{"ellipse",
                   {"0", "0", "0.1", "0", "0.1", "0.5", "0.5", "1", "0", "1", "0.3", "0.7"},
                   theory::BoundaryKind::Ellipse},
        // Class 2 wider and far likelier: it wins everywhere.
        ChartModel{"none",
                   {"0", "0", "1", "0", "1", "0", "0", "1.2", "0", "1.2", "0.001", "0.999"},
                   theory::BoundaryKind::None},
        ChartModel{"identical",
                   {"0", "0", "0.1", "0", "0.1", "0", "0", "0.1", "0", "0.1", "0.5", "0.5"},
                   theory::BoundaryKind::IdenticalClasses}),
    [](const ::testing::TestParamInfo<ChartModel>& row) { return std::string(row.param.what); });

class TheoryShownTest : public TheoryPageTest {
protected:
    void SetUp() override {
        TheoryPageTest::SetUp();
        form->resize(688, 541);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // The colour the chart shows at a point of the plot, in axis coordinates.
    static QColor colourAt(TChart* chart, double x, double y) {
        const QImage image = chart->grab().toImage();
        const double ratio = image.devicePixelRatio();
        const QPointF p(chart->xAxis->coordToPixel(x), chart->yAxis->coordToPixel(y));
        return image.pixelColor(static_cast<int>(p.x() * ratio), static_cast<int>(p.y() * ratio));
    }
};

// Curves laid over the model (estimated boundaries) are dashed, have one legend entry each
// whatever their number of pieces, outlive a new model, and go when replaced.
TEST_F(TheoryPageTest, OverlaysAreDashedAndSurviveANewModel) {
    const theory::Polyline first = {{0, 0}, {1, 1}};
    const theory::Polyline second = {{2, 0}, {3, -1}};
    page()->twoClassPanel()->setOverlays(
        {{QStringLiteral("Estimate"), Qt::blue, [first, second](const theory::ChartBox&) {
              return std::vector<theory::Polyline>{first, second};
          }}});
    click(form->Button3);
    showTheory();
    const auto overlays = [&] {
        std::vector<const TChartSeries*> found;
        for (const TChartSeries* series : page()->modelChart()->seriesList()) {
            if (series->title() == QStringLiteral("Estimate")) {
                found.push_back(series);
            }
        }
        return found;
    };
    const std::vector<const TChartSeries*> drawn = overlays();
    ASSERT_EQ(drawn.size(), 2U);
    EXPECT_EQ(curvePoints(drawn[0]), pointsOfLine(first));
    EXPECT_EQ(curvePoints(drawn[1]), pointsOfLine(second));
    for (const TChartSeries* series : drawn) {
        EXPECT_EQ(series->lineStyle(), Qt::DashLine);
        EXPECT_EQ(series->color(), QColor(Qt::blue));
    }
    EXPECT_TRUE(drawn[0]->showInLegend());
    EXPECT_FALSE(drawn[1]->showInLegend());
    // The model's own curves are still there, solid.
    EXPECT_EQ(seriesTitled(page()->modelChart(), QStringLiteral("Decision boundary"))->lineStyle(),
              Qt::SolidLine);
    page()->twoClassPanel()->setOverlays({});
    EXPECT_TRUE(overlays().empty());
}

// The boundary runs to the plot's edges as the shaded regions do, not to the box around the
// classes: at equal scale the view is wider than that box, a larger window and a pan show more.
// Wherever g1 - g2 changes sign along an edge of the view, a piece of the drawn boundary comes
// within a pixel of that point. So does the Decisions tab's minimum-risk boundary, which under
// the zero-one loss is the same curve traced as an overlay.
TEST_F(TheoryShownTest, TheBoundaryRunsToTheEdgesOfTheViewAfterAResizeAndAPan) {
    const auto settle = [] {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents();
        }
    };
    const auto expectBoundaryAtTheEdges = [&](const char* when) {
        SCOPED_TRACE(when);
        settle();
        for (const QString& title :
             {QStringLiteral("Decision boundary"), QStringLiteral("Minimum-risk boundary")}) {
            SCOPED_TRACE(title.toStdString());
            TChart* chart = page()->modelChart();
            const theory::DifferenceAt g(page()->twoClassPanel()->exploredModel());
            const QRect plot = chart->layoutRects().plot;
            const auto pixel = [&](double x, double y) {
                return QPointF(chart->xAxis->coordToPixel(x), chart->yAxis->coordToPixel(y));
            };
            std::vector<std::vector<QPointF>> pieces;
            for (const TChartSeries* series : chart->seriesList()) {
                if (series->title().startsWith(title)) {
                    std::vector<QPointF> piece;
                    for (int i = 0; i < series->count(); ++i) {
                        piece.push_back(pixel(series->xValue(i), series->yValue(i)));
                    }
                    pieces.push_back(std::move(piece));
                }
            }
            const auto distanceToBoundary = [&](QPointF p) {
                double best = HUGE_VAL;
                for (const auto& piece : pieces) {
                    for (std::size_t i = 1; i < piece.size(); ++i) {
                        const QPointF d = piece[i] - piece[i - 1];
                        const double length2 = QPointF::dotProduct(d, d);
                        const double t =
                            length2 > 0
                                ? std::clamp(QPointF::dotProduct(p - piece[i - 1], d) / length2,
                                             0.0, 1.0)
                                : 0.0;
                        const QPointF q = piece[i - 1] + t * d - p;
                        best = std::min(best, std::hypot(q.x(), q.y()));
                    }
                }
                return best;
            };
            // Along each edge of the plot, pixel by pixel.
            const QPointF corners[] = {plot.topLeft(), plot.topRight(), plot.bottomRight(),
                                       plot.bottomLeft()};
            int crossings = 0;
            for (int e = 0; e < 4; ++e) {
                const QPointF from = corners[e];
                const QPointF to = corners[(e + 1) % 4];
                const auto valueAt = [&](double t) {
                    const QPointF p = from + t * (to - from);
                    return g(chart->xAxis->pixelToCoord(p.x()), chart->yAxis->pixelToCoord(p.y()));
                };
                const int steps = static_cast<int>(
                    std::max(std::fabs(to.x() - from.x()), std::fabs(to.y() - from.y())));
                for (int i = 0; i < steps; ++i) {
                    double low = static_cast<double>(i) / steps;
                    double high = static_cast<double>(i + 1) / steps;
                    const bool lowPositive = valueAt(low) > 0;
                    if (lowPositive == (valueAt(high) > 0)) {
                        continue;
                    }
                    for (int k = 0; k < 40; ++k) {
                        const double mid = (low + high) / 2;
                        ((valueAt(mid) > 0) == lowPositive ? low : high) = mid;
                    }
                    const QPointF at = from + low * (to - from);
                    ++crossings;
                    EXPECT_LE(distanceToBoundary(at), 1.0)
                        << "edge " << e << " at (" << at.x() << ", " << at.y() << ")";
                }
            }
            EXPECT_GE(crossings, 2);
        }
    };
    click(form->Button3);
    showTheory();
    page()->decisionsPanel()->minimumRiskBoundaryBox()->setChecked(true);
    expectBoundaryAtTheEdges("the start model at the start size");
    form->resize(1500, 1100);
    expectBoundaryAtTheEdges("a large window");
    // A pan with the right button, up and to the left by a share of the plot.
    TChart* chart = page()->modelChart();
    const auto pan = [chart](int share) {
        const QRect plot = chart->layoutRects().plot;
        const QPoint from = plot.center();
        const QPoint to = from - QPoint(plot.width() / share, plot.height() / share);
        QTest::mousePress(chart, Qt::RightButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, to, chart->mapToGlobal(to), Qt::NoButton,
                         Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(chart, &move);
        QTest::mouseRelease(chart, Qt::RightButton, Qt::NoModifier, to);
    };
    pan(3);
    EXPECT_TRUE(chart->zoomed());
    expectBoundaryAtTheEdges("after a pan");
    // Far beyond the box around the classes, where a boundary traced in a fixed box ends.
    for (int i = 0; i < 4; ++i) {
        pan(2);
    }
    expectBoundaryAtTheEdges("after panning far");
    EXPECT_TRUE(chart->zoomed()) << "tracing the boundary again keeps the pan";

    // A hyperbola, whose pieces are traced over a grid, not along a parametrisation.
    QComboBox* presets = page()->exploreControls()->presets();
    const int hyperbola = presets->findText(QStringLiteral("Hyperbola"));
    ASSERT_GE(hyperbola, 0);
    presets->setCurrentIndex(hyperbola);
    Q_EMIT presets->activated(hyperbola);
    expectBoundaryAtTheEdges("the Hyperbola preset in a large window");
}

// Classes so far apart that no rule errs put both the model's point and the measured one in
// a corner of the ROC chart (0, 1) and on the floor of the risk chart: each is drawn whole
// inside the plot, and the measured one, larger and hollow, does not hide the model's.
TEST_F(TheoryShownTest, CurveMarkersAtTheEndsOfTheAxesAreDrawnWholeAndToldApart) {
    typeClasses({"0", "0", "0.1", "0", "0.1", "10", "10", "0.1", "0", "0.1", "0.5", "0.5"});
    click(form->Button3);
    ASSERT_TRUE(reporter->errors.isEmpty()) << reporter->errors.join(u'\n').toStdString();
    showTheory();
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::processEvents();
    }
    for (TChart* chart : {page()->riskChart(), page()->rocChart()}) {
        SCOPED_TRACE(chart->Title().lines().value(0).toStdString());
        const QRect plot = chart->layoutRects().plot;
        const TChartSeries* own = seriesTitled(chart, QStringLiteral("This model"));
        const TChartSeries* measured = seriesTitled(chart, QStringLiteral("Measured"));
        ASSERT_NE(own, nullptr);
        ASSERT_NE(measured, nullptr);
        for (const TChartSeries* marker : {own, measured}) {
            const QPointF at(chart->xAxis->coordToPixel(marker->xValue(0)),
                             chart->yAxis->coordToPixel(marker->yValue(0)));
            // Within half a pixel: the edge pixel of the plot is shared by both.
            const double r = marker->markerSize();
            EXPECT_TRUE(QRectF(plot)
                            .adjusted(-0.5, -0.5, 0.5, 0.5)
                            .contains(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r)))
                << marker->title().toStdString() << " at " << at.x() << ", " << at.y()
                << " in a plot from " << plot.left() << ", " << plot.top() << " to " << plot.right()
                << ", " << plot.bottom();
        }
        EXPECT_GT(measured->markerSize(), own->markerSize());
        EXPECT_EQ(measured->markerFillColor().alpha(), 0);
    }
    EXPECT_EQ(page()->rocChart()->Foot().lines().value(0),
              QStringLiteral("● this model  ◇ measured"));
}

TEST_F(TheoryShownTest, TheDecisionRegionsAreLightlyShadedInTheClassColours) {
    click(form->Button3);
    showTheory();
    TChart* chart = page()->modelChart();
    // Class 1 wins where x + y < 1, class 2 where x + y > 1; both points lie off the curves
    // and the grid lines.
    const QColor class1 = colourAt(chart, 0.13, 0.07);
    const QColor class2 = colourAt(chart, 0.87, 0.93);
    EXPECT_GT(class1.red(), class1.green());
    EXPECT_GT(class1.green(), 150) << "lightly";
    EXPECT_GT(class2.green(), class2.red());
    EXPECT_GT(class2.red(), 150) << "lightly";

    // Identical classes: every point a tie, nothing shaded.
    form->mu2X->setText(QStringLiteral("0"));
    form->mu2Y->setText(QStringLiteral("0"));
    showPage(form->TabSheet2);
    click(form->Button3);
    showTheory();
    EXPECT_EQ(colourAt(chart, 0.13, 0.07), QColor(Qt::white));
}

TEST_F(TheoryShownTest, TheQqChartHoldsTheSortedSamplesAgainstTheNormalQuantiles) {
    showPage(form->TabSheet1);
    form->UpDown1->setValue(50);
    typeInto(form->Edit5, QStringLiteral("3"));
    typeInto(form->Edit6, QStringLiteral("0.5"));
    click(form->Button1);
    showTheory();
    const theory::GeneratorFigures g =
        theory::generator_figures({form->BoxMullerValues, form->RandgValues, 3, 0.5}, std::nullopt);
    TChart* chart = page()->qqChart();
    ASSERT_EQ(chart->seriesList().size(), 3);
    const struct {
        const char* title;
        const theory::SampleFigures& sample;
    } sets[] = {{"Box–Muller", g.BoxMuller.Sample}, {"Polar method", g.Randg.Sample}};
    for (const auto& set : sets) {
        TChartSeries* series = seriesTitled(chart, QString::fromUtf8(set.title));
        ASSERT_NE(series, nullptr);
        ASSERT_EQ(series->count(), 50);
        for (int i = 0; i < 50; ++i) {
            const auto index = static_cast<std::size_t>(i);
            EXPECT_EQ(series->xValue(i), set.sample.QqX[index]) << set.title << " " << i;
            EXPECT_EQ(series->yValue(i), set.sample.Sorted[index]) << set.title << " " << i;
        }
    }
    TChartSeries* identity = seriesTitled(chart, QStringLiteral("sample = quantile"));
    ASSERT_NE(identity, nullptr);
    const std::vector<std::pair<double, double>> line = {{g.QqLow.value(), g.QqLow.value()},
                                                         {g.QqHigh.value(), g.QqHigh.value()}};
    EXPECT_EQ(pointsOf(*identity), line);

    // Count 0: nothing to plot, and the chart says why.
    showPage(form->TabSheet1);
    form->UpDown1->setValue(0);
    click(form->Button1);
    showTheory();
    EXPECT_TRUE(chart->seriesList().isEmpty());
    EXPECT_EQ(chart->Foot().lines(), QStringList{QStringLiteral("undefined: Count 0")});
}

// At the window's designed size and at 640 x 480: every figure fits its cell on one line, the
// tables need no sideways scrolling, and both charts keep a plot that can be read.
TEST_F(TheoryShownTest, IsReadableAtTheDesignedSizeAndAt640By480) {
    form->UpDown2->setValue(1000);
    click(form->Button3);
    showPage(form->TabSheet1);
    form->UpDown1->setValue(10000);
    click(form->Button1);
    click(form->Button2);
    ASSERT_TRUE(reporter->errors.isEmpty());
    for (const QSize size : {QSize(688, 541), QSize(640, 480)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        form->resize(size);
        showTheory();
        QCoreApplication::processEvents();
        for (QTableWidget* table : {twoClass(), generators()}) {
            const QFontMetrics metrics(table->font());
            // What the item's margins leave of a cell for its text.
            const int margins =
                2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
            for (int r = 0; r < table->rowCount(); ++r) {
                for (int c = 0; c < table->columnCount(); ++c) {
                    const QString cell = table->item(r, c)->text();
                    EXPECT_LE(metrics.horizontalAdvance(cell), table->columnWidth(c) - margins)
                        << table->objectName().toStdString() << " " << cell.toStdString();
                    EXPECT_GE(table->rowHeight(r), metrics.height());
                }
            }
            // The table is as large as its cells: nothing scrolls inside it.
            EXPECT_GE(table->viewport()->height(), table->verticalHeader()->length());
            EXPECT_GE(table->viewport()->width(), table->horizontalHeader()->length());
        }
        const struct {
            QWidget* tab;
            QScrollArea* text;
            TChart* chart;
        } parts[] = {
            {page()->twoClassPanel(), page()->twoClassText(), page()->modelChart()},
            {page()->generatorPanel(), page()->generatorText(), page()->qqChart()},
        };
        for (const auto& part : parts) {
            page()->tabs()->setCurrentWidget(part.tab);
            QCoreApplication::processEvents();
            EXPECT_FALSE(part.text->horizontalScrollBar()->isVisible())
                << part.text->objectName().toStdString();
            // Nor is anything cut off at the column's right edge.
            for (const QTableWidget* table : part.text->widget()->findChildren<QTableWidget*>()) {
                EXPECT_LE(table->mapTo(part.text->viewport(), QPoint(table->width(), 0)).x(),
                          part.text->viewport()->width())
                    << table->objectName().toStdString();
            }
            const QRect plot = part.chart->layoutRects().plot;
            EXPECT_GE(plot.width(), 150) << part.chart->objectName().toStdString();
            EXPECT_GE(plot.height(), 90) << part.chart->objectName().toStdString();
            EXPECT_TRUE(part.chart->rect().contains(part.chart->layoutRects().legend));
        }
        // The two-class table and its labels need no scrolling at all.
        page()->tabs()->setCurrentWidget(page()->twoClassPanel());
        QCoreApplication::processEvents();
        const QScrollArea* twoClassText = page()->twoClassText();
        const QWidget* lastLabel = page()->boundaryKindLabel();
        EXPECT_LE(lastLabel->mapTo(twoClassText->widget(), QPoint(0, lastLabel->height())).y(),
                  twoClassText->viewport()->height());
    }
}

// The Two classes tab's charts are read from the back of a room: at the designed size each
// shows three labelled ticks on each axis, and a large window gives the curve charts three times
// their plot area, not only the model chart.
TEST_F(TheoryShownTest, TheCurveChartsGrowWithTheWindowAndShowThreeTicksOnEachAxis) {
    click(form->Button3);
    ASSERT_TRUE(reporter->errors.isEmpty());
    showTheory();
    TChart* const charts[] = {page()->modelChart(), page()->riskChart(), page()->rocChart()};
    std::map<const TChart*, int> areaAtStart;
    for (const QSize size : {QSize(688, 541), QSize(1500, 1100)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        form->resize(size);
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents();
        }
        for (const TChart* chart : charts) {
            SCOPED_TRACE(chart->objectName().toStdString());
            const TChart::Layout layout = chart->layoutRects();
            const QRect plot = layout.plot;
            int below = 0;
            int beside = 0;
            for (const QRect& label : layout.tickLabels) {
                below += label.top() >= plot.bottom() ? 1 : 0;
                beside += label.right() <= plot.left() ? 1 : 0;
            }
            EXPECT_GE(below, 3);
            EXPECT_GE(beside, 3);
            const int area = plot.width() * plot.height();
            if (size.width() == 688) {
                areaAtStart[chart] = area;
            } else if (chart != page()->modelChart()) {
                EXPECT_GE(area, 3 * areaAtStart[chart]) << plot.width() << "x" << plot.height();
            }
        }
    }
}

// Every chart of the Theory page is read from the back of a room at every window size: its plot
// keeps at least 150 x 110 pixels (below that its part of the tab scrolls instead of squeezing
// it), and it shows three labelled ticks on each axis. The two curve charts side by side in the
// Two classes tab's column share its width at the designed size: their plots keep 120 pixels.
TEST_F(TheoryShownTest, EveryChartKeepsAReadablePlotAtEveryWindowSize) {
    click(form->Button3);
    showPage(form->TabSheet1);
    click(form->Button1);
    click(form->Button2);
    ASSERT_TRUE(reporter->errors.isEmpty());
    showTheory();
    LearningPanel* learning = page()->learningPanel();
    learning->repetitionsBox()->setValue(3);
    QSignalSpy finished(learning, &LearningPanel::curvesFinished);
    page()->tabs()->setCurrentWidget(learning);
    ASSERT_TRUE(finished.wait(60000));
    const struct {
        QWidget* tab;
        TChart* chart;
        int plotWidth;
    } charts[] = {
        {page()->twoClassPanel(), page()->modelChart(), 150},
        {page()->twoClassPanel(), page()->riskChart(), 120},
        {page()->twoClassPanel(), page()->rocChart(), 120},
        {page()->decisionsPanel(), page()->decisionsPanel()->chowChart(), 150},
        {learning, learning->curveChart(), 150},
        {page()->generatorPanel(), page()->qqChart(), 150},
    };
    form->resize(1, 1);
    QCoreApplication::processEvents();
    const QSize minimum = form->size();
    for (const QSize size : {QSize(688, 541), QSize(1500, 1100), minimum, QSize(640, 480)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        form->resize(size);
        for (const auto& part : charts) {
            SCOPED_TRACE(part.chart->objectName().toStdString());
            page()->tabs()->setCurrentWidget(part.tab);
            for (int i = 0; i < 3; ++i) {
                QCoreApplication::processEvents();
            }
            part.chart->refresh();
            const TChart::Layout layout = part.chart->layoutRects();
            EXPECT_GE(layout.plot.width(), part.plotWidth) << layout.plot.height();
            EXPECT_GE(layout.plot.height(), 110) << layout.plot.width();
            int below = 0;
            int beside = 0;
            for (const QRect& label : layout.tickLabels) {
                below += label.top() >= layout.plot.bottom() ? 1 : 0;
                beside += label.right() <= layout.plot.left() ? 1 : 0;
            }
            EXPECT_GE(below, 3);
            EXPECT_GE(beside, 3);
        }
    }
}

// Classes at 1e16 with a variance of 1: the box around their ellipses is a few units in the last
// place wide, too narrow for ticks of their own. The chart falls back to its points' range, whose
// labels stay apart.
TEST_F(TheoryShownTest, TheModelChartOfClassesFarFromZeroKeepsItsLabelsApart) {
    typeClasses({"1e16", "0", "1", "0", "1", "1e16", "1", "1", "0", "1", "0.5", "0.5"});
    form->UpDown2->setValue(20);
    click(form->Button3);
    ASSERT_TRUE(reporter->errors.isEmpty()) << reporter->errors.join(u'\n').toStdString();
    showTheory();
    QCoreApplication::processEvents();
    TChart* chart = page()->modelChart();
    EXPECT_THAT(chartLayoutFaults(*chart), ::testing::IsEmpty());
    EXPECT_FALSE(chart_settings::tooNarrowToRead(chart->xAxis->range()))
        << chart->xAxis->range().lower << " .. " << chart->xAxis->range().upper;
}

} // namespace

namespace {

// Inputs far from the start values that the commands still accept: the page shows the core's
// figures for them, each on one line of its cell, and opens no error box.
struct ExtremeGenerators {
    const char* mean;
    const char* stddev;
    int count;
};

class TheoryExtremeGeneratorsTest : public TheoryPageTest,
                                    public ::testing::WithParamInterface<ExtremeGenerators> {};

TEST_P(TheoryExtremeGeneratorsTest, ShowsTheCoresFiguresEachOnOneLine) {
    const ExtremeGenerators& input = GetParam();
    showPage(form->TabSheet1);
    form->UpDown1->setValue(input.count);
    typeInto(form->Edit5, QString::fromLatin1(input.mean));
    typeInto(form->Edit6, QString::fromLatin1(input.stddev));
    click(form->Button1);
    click(form->Button2);
    ASSERT_TRUE(reporter->errors.isEmpty()) << reporter->errors.join(u'\n').toStdString();
    showTheory();
    EXPECT_TRUE(reporter->errors.isEmpty());
    const theory::GeneratorRun run{form->BoxMullerValues, form->RandgValues,
                                   QString::fromLatin1(input.mean).toDouble(),
                                   QString::fromLatin1(input.stddev).toDouble()};
    const theory::HistogramRun histogram{{-2, 2, 0.1}, form->BoxMullerCounts, form->RandgCounts};
    EXPECT_EQ(rows(generators()), generatorRows(theory::generator_figures(run, histogram), "."));
    const QFontMetrics metrics(generators()->font());
    for (int r = 0; r < generators()->rowCount(); ++r) {
        for (int c = 0; c < generators()->columnCount(); ++c) {
            const QString cell = generators()->item(r, c)->text();
            if (!cell.startsWith(u"undefined")) {
                EXPECT_LT(metrics.horizontalAdvance(cell), generators()->columnWidth(c))
                    << cell.toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, TheoryExtremeGeneratorsTest,
                         ::testing::Values(ExtremeGenerators{"1e300", "1e300", 50},
                                           ExtremeGenerators{"-1e7", "1e6", 50},
                                           ExtremeGenerators{"0", "1e-300", 50},
                                           ExtremeGenerators{"1e-300", "4e-320", 50},
                                           ExtremeGenerators{"1", "0", 50},
                                           ExtremeGenerators{"0", "-1", 1}));

struct ExtremeClasses {
    const char* what;
    TheoryPageTest::Classes classes;
    bool completes;
};

class TheoryExtremeClassesTest : public TheoryPageTest,
                                 public ::testing::WithParamInterface<ExtremeClasses> {};

TEST_P(TheoryExtremeClassesTest, ShowsTheCoresFiguresOrTheLastCompletedOnes) {
    const ExtremeClasses& input = GetParam();
    typeClasses(input.classes);
    form->UpDown2->setValue(20);
    click(form->Button3);
    ASSERT_EQ(reporter->errors.isEmpty(), input.completes)
        << reporter->errors.join(u'\n').toStdString();
    const qsizetype commandErrors = reporter->errors.size();
    showTheory();
    EXPECT_EQ(reporter->errors.size(), commandErrors);
    const theory::TwoClassFigures want = input.completes ? expectedTwoClass() : beforeAnyGenerate();
    EXPECT_EQ(rows(twoClass()), twoClassRows(want, "."));
    EXPECT_EQ(page()->boundaryLabel()->text(),
              QStringLiteral("Boundary: ") +
                  text(theory::boundary_equation_text(want.Boundary, ".")));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, TheoryExtremeClassesTest,
    ::testing::Values(
        ExtremeClasses{
            "tiny_inside_huge",
            {"0", "0", "1e-150", "0", "1e-150", "1", "1", "1e150", "0", "1e150", "0.5", "0.5"},
            true},
        ExtremeClasses{
            "tiny_prior",
            {"0", "0", "1e-20", "0", "1e-20", "1", "1", "1e20", "0", "1e20", "1e-300", "0.5"},
            true},
        ExtremeClasses{
            "huge_variances",
            {"0", "0", "1e300", "0", "1e300", "1", "1", "1e300", "0", "1e300", "0.5", "0.5"},
            true},
        ExtremeClasses{"nearly_singular",
                       {"0", "0", "1", "0.999999999", "1", "1", "1", "1", "0", "1", "0.5", "0.5"},
                       true},
        // The discriminants overflow: Generate fails and the page keeps its earlier state.
        ExtremeClasses{
            "subnormal_variances",
            {"0", "0", "4e-320", "0", "4e-320", "1", "1", "4e-320", "0", "4e-320", "0.5", "0.5"},
            false}),
    [](const ::testing::TestParamInfo<ExtremeClasses>& row) {
        return std::string(row.param.what);
    });

// The page makes its panels when it is first shown, not with the window; what it shows then
// follows every command made before, exactly as a page made with the window shows it after the
// same commands. Shown in a visible window the page is made in its show event, in a hidden one
// by the window's turn to it.
struct FirstShowRow {
    const char* commands;
    // The start of the two-class and generator sources' texts after the commands.
    const char* twoClassSource;
    const char* generatorSource;
    bool windowShown;
};

class TheoryFirstShowTest : public TheoryPageTest,
                            public ::testing::WithParamInterface<FirstShowRow> {
protected:
    // A window started from a fixed seed, so that two of them draw the same samples.
    static std::unique_ptr<TForm1> seededForm(RecordingReporter*& recorder) {
        auto owned = std::make_unique<RecordingReporter>();
        recorder = owned.get();
        auto made = std::make_unique<TForm1>(nullptr, std::move(owned), 7U);
        made->resize(688, 541);
        return made;
    }

    // Each letter one command: 1 and h page-1 Generate and Histogram, 2 page-2 Generate, t its
    // Test, x a page-2 Generate that fails on a class-2 mean that is not a number.
    static void run(TForm1& window, const char* commands) {
        for (const char* c = commands; *c != '\0'; ++c) {
            switch (*c) {
            case '1':
                QTest::mouseClick(window.Button1, Qt::LeftButton);
                break;
            case 'h':
                QTest::mouseClick(window.Button2, Qt::LeftButton);
                break;
            case '2':
                QTest::mouseClick(window.Button3, Qt::LeftButton);
                break;
            case 't':
                QTest::mouseClick(window.Button4, Qt::LeftButton);
                break;
            case 'x': {
                const QString kept = window.mu2X->text();
                window.mu2X->setText(QStringLiteral("one"));
                QTest::mouseClick(window.Button3, Qt::LeftButton);
                window.mu2X->setText(kept);
                break;
            }
            default:
                ADD_FAILURE() << "no command " << *c;
            }
        }
        QCoreApplication::processEvents();
    }

    // Every text, cell and chart point of the page, in the order of its widgets.
    static QStringList everythingShown(const TheoryPage& shown) {
        QStringList all;
        all.append(QString::number(shown.tabs()->currentIndex()));
        for (const QLabel* label : shown.findChildren<QLabel*>()) {
            all.append(label->objectName() + u'=' + label->text());
        }
        for (const QTableWidget* table : shown.findChildren<QTableWidget*>()) {
            for (int r = 0; r < table->rowCount(); ++r) {
                all.append(table->objectName() + u'=' + row(table, r).join(u'|'));
            }
        }
        for (const TChart* chart : shown.findChildren<TChart*>()) {
            all.append(chart->Title().lines().join(u'|') + u'/' + chart->Foot().lines().join(u'|'));
            for (const TChartSeries* series : chart->seriesList()) {
                QString points = series->title() + u':';
                for (const auto& [x, y] : pointsOf(*series)) {
                    points +=
                        QString::number(x, 'g', 17) + u',' + QString::number(y, 'g', 17) + u' ';
                }
                all.append(points);
            }
        }
        return all;
    }
};

TEST_P(TheoryFirstShowTest, ShowsWhatTheCommandsBeforeItLeft) {
    const FirstShowRow& row = GetParam();
    RecordingReporter* earlyErrors = nullptr;
    RecordingReporter* lateErrors = nullptr;
    const std::unique_ptr<TForm1> early = seededForm(earlyErrors);
    const std::unique_ptr<TForm1> late = seededForm(lateErrors);
    for (TForm1* window : {early.get(), late.get()}) {
        if (row.windowShown) {
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        }
    }
    EXPECT_FALSE(late->TabSheet4->hasPanels());
    EXPECT_TRUE(late->TabSheet4->findChildren<QWidget*>().isEmpty());
    // Asking for a part makes the panels: the early window's page is made before the commands.
    ASSERT_NE(early->TabSheet4->tabs(), nullptr);
    EXPECT_TRUE(early->TabSheet4->hasPanels());

    UniformState = 7;
    run(*early, row.commands);
    UniformState = 7;
    run(*late, row.commands);
    // Commands compute nothing for a page nobody has opened, nor do they make it.
    EXPECT_FALSE(late->TabSheet4->hasPanels());
    EXPECT_EQ(earlyErrors->errors, lateErrors->errors);

    int made = 0;
    QObject::connect(late->TabSheet4, &TheoryPage::panelsMade, [&made] { ++made; });
    for (TForm1* window : {early.get(), late.get()}) {
        window->PageControl1->setCurrentWidget(window->TabSheet4);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(made, 1);
    ASSERT_TRUE(late->TabSheet4->hasPanels());
    EXPECT_TRUE(late->TabSheet4->tabs()->isVisible() || !row.windowShown);
    EXPECT_TRUE(
        late->TabSheet4->twoClassSource()->text().startsWith(QString::fromUtf8(row.twoClassSource)))
        << late->TabSheet4->twoClassSource()->text().toStdString();
    EXPECT_TRUE(late->TabSheet4->generatorSource()->text().startsWith(
        QString::fromUtf8(row.generatorSource)))
        << late->TabSheet4->generatorSource()->text().toStdString();
    EXPECT_EQ(late->TabSheet4->startSeedLabel()->text(), QStringLiteral("Start seed 7 (--seed)"));
    const QStringList want = everythingShown(*early->TabSheet4);
    const QStringList shown = everythingShown(*late->TabSheet4);
    ASSERT_EQ(shown.size(), want.size());
    for (qsizetype i = 0; i < want.size(); ++i) {
        EXPECT_EQ(shown[i], want[i]) << i;
    }

    // Turning away and back shows the same: nothing of the first show is made twice.
    late->PageControl1->setCurrentWidget(late->TabSheet2);
    late->PageControl1->setCurrentWidget(late->TabSheet4);
    QCoreApplication::processEvents();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(everythingShown(*late->TabSheet4), want);
}

const FirstShowRow FirstShowRows[] = {
    {"", "No page-2 Generate has completed yet.", "No page-1 Generate yet.", false},
    {"", "No page-2 Generate has completed yet.", "No page-1 Generate yet.", true},
    {"2", "From the last completed page-2 Generate", "No page-1 Generate yet.", false},
    {"2", "From the last completed page-2 Generate", "No page-1 Generate yet.", true},
    {"2t", "From the last completed page-2 Generate", "No page-1 Generate yet.", true},
    {"1h", "No page-2 Generate has completed yet.", "From the last page-1 Generate", true},
    {"1h2x", "From the last completed page-2 Generate", "From the last page-1 Generate", false},
    {"1h2x", "From the last completed page-2 Generate", "From the last page-1 Generate", true},
};

INSTANTIATE_TEST_SUITE_P(Commands, TheoryFirstShowTest, ::testing::ValuesIn(FirstShowRows),
                         [](const ::testing::TestParamInfo<FirstShowRow>& row) {
                             std::string name = std::string("After") + row.param.commands;
                             if (name == "After") {
                                 name = "BeforeAnyCommand";
                             }
                             return name + (row.param.windowShown ? "Shown" : "Hidden");
                         });

// Made at its first show, the page adds its minimum size to the window's then: the window
// keeps its size and ends with the minimum of one whose page was made with it.
TEST_F(TheoryShownTest, ItsFirstShowKeepsTheWindowsSizeAndEndsWithTheMinimumOfAMadePage) {
    RecordingReporter* madeErrors = nullptr;
    const std::unique_ptr<TForm1> made = makeForm(madeErrors);
    ASSERT_NE(made->TabSheet4->tabs(), nullptr);
    made->resize(688, 541);
    made->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(made.get()));

    ASSERT_FALSE(page()->hasPanels());
    const QSize size = form->size();
    const QSize minimumHint = form->minimumSizeHint();
    showTheory();
    ASSERT_TRUE(page()->hasPanels());
    // The layouts pass the page's new minimum up one posted event per level.
    for (int round = 0; round < 10 && form->minimumSize() != made->minimumSize(); ++round) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(form->size(), size);
    EXPECT_GE(form->minimumSizeHint().width(), minimumHint.width());
    EXPECT_GE(form->minimumSizeHint().height(), minimumHint.height());
    EXPECT_EQ(form->minimumSizeHint(), made->minimumSizeHint());
    EXPECT_EQ(form->minimumSize(), made->minimumSize());
}

} // namespace
