// The Theory page's Decisions tab through the real window: its table of the rules beyond the
// fewest errors for the model the Two classes tab shows, the measured column of the last
// Generate's samples, refused settings, the minimum-risk and ROC curves it draws on the Two
// classes tab, the boundaries and the reject region on the model chart (also during a drag),
// Chow's curve, the controls' names and a comma locale. The figures come from the theory core,
// which has tests of its own; these check that the tab shows the right figure of the right model
// and settings in the right place.
#include "support/chart_layout_faults.h"
#include "support/form_fixture.h"
#include "theory/decision_curves.h"
#include "theory/decision_table.h"
#include "theory/decisions.h"
#include "theory/figure_text.h"
#include "theory/handles.h"
#include "theory/two_class_figures.h"
#include "theory_page/decisions_controller.h"
#include "theory_page/decisions_panel.h"
#include "theory_page/explore_controller.h"
#include "theory_page/explore_controls.h"
#include "theory_page/model_spin_box.h"

#include <gmock/gmock.h>

#include <QAccessible>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using theory::DecisionSettings;
using theory::LossMatrix;

QString fromUtf8(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The rows whose figures are probabilities, shown in percent; the others (risks, the least
// favourable prior, the threshold) with six significant digits.
bool percentRow(int row) {
    switch (row) {
    case DecisionsPanel::MinimumRiskError1Row:
    case DecisionsPanel::MinimumRiskError2Row:
    case DecisionsPanel::NeymanPearsonDetectionRow:
    case DecisionsPanel::RejectRateRow:
    case DecisionsPanel::RejectErrorRateRow:
    case DecisionsPanel::RejectErrorAmongAcceptedRow:
        return true;
    default:
        return false;
    }
}

// The table as the core makes it, written as the tab writes it: exact, measured, interval.
std::vector<QStringList> expectedRows(const theory::DecisionTable& t, const std::string& sep) {
    std::vector<QStringList> rows;
    int r = 0;
    for (const theory::RateRow* row : t.rows()) {
        if (percentRow(r++)) {
            rows.push_back({fromUtf8(theory::percent4_text(row->Exact, sep)),
                            fromUtf8(theory::percent4_text(row->Measured, sep)),
                            fromUtf8(theory::interval_percent4_text(row->Confidence, sep))});
        } else {
            rows.push_back({fromUtf8(theory::significant6_text(row->Exact, sep)),
                            fromUtf8(theory::significant6_text(row->Measured, sep)),
                            fromUtf8(theory::interval_significant6_text(row->Confidence, sep))});
        }
    }
    return rows;
}

Points linePoints(const theory::Polyline& line) {
    Points points;
    for (const SamplePoint& p : line) {
        points.emplace_back(p.X, p.Y);
    }
    return points;
}

class DecisionsTest : public FormTest {
protected:
    TheoryPage* page() const { return form->TabSheet4; }
    DecisionsPanel* panel() const { return page()->decisionsPanel(); }
    FigureTable* table() const { return panel()->table(); }
    ExploreControls* explore() const { return page()->exploreControls(); }
    theory::TwoClassModel shownModel() const { return page()->twoClassPanel()->exploredModel(); }

    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }
    void showTheory() {
        form->PageControl1->setCurrentWidget(form->TabSheet4);
        settle();
    }
    void generate() {
        form->PageControl1->setCurrentWidget(form->TabSheet2);
        click(form->Button3);
        ASSERT_TRUE(reporter->errors.isEmpty()) << reporter->errors.join(u'\n').toStdString();
        showTheory();
    }
    void setSettings(const DecisionSettings& s) {
        const double losses[4] = {s.Loss.L11, s.Loss.L12, s.Loss.L21, s.Loss.L22};
        for (int i = 0; i < 4; ++i) {
            panel()->lossBox(i)->setValue(losses[i]);
        }
        panel()->alphaBox()->setValue(s.Alpha);
        panel()->rejectCostBox()->setValue(s.RejectCost);
        settle();
    }
    // What the core makes of the shown model and the tab's settings.
    theory::DecisionFigures figures() const {
        return theory::decision_figures(shownModel(), panel()->controller()->settings());
    }
    // With the last Generate's samples counted.
    theory::DecisionTable countedTable() const {
        const theory::DecisionFigures f = figures();
        return theory::decision_table(f,
                                      theory::count_decisions(f, form->X1Samples, form->X2Samples));
    }
    std::vector<QStringList> rows() const {
        std::vector<QStringList> all;
        for (int r = 0; r < table()->rowCount(); ++r) {
            all.push_back(table()->rowTexts(r));
        }
        return all;
    }
    QString exact(int row) const { return table()->item(row, DecisionsPanel::ExactColumn)->text(); }
    QString measured(int row) const {
        return table()->item(row, DecisionsPanel::MeasuredColumn)->text();
    }
    bool measuredShown() const {
        return !table()->isColumnHidden(DecisionsPanel::MeasuredColumn) &&
               !table()->isColumnHidden(DecisionsPanel::IntervalColumn);
    }

    static std::vector<const TChartSeries*> seriesTitled(const TChart* chart,
                                                         const QString& title) {
        std::vector<const TChartSeries*> found;
        for (const TChartSeries* series : chart->seriesList()) {
            if (series->title() == title) {
                found.push_back(series);
            }
        }
        return found;
    }
    static Points pointsTitled(const TChart* chart, const QString& title) {
        Points points;
        for (const TChartSeries* series : seriesTitled(chart, title)) {
            const Points p = pointsOf(*series);
            points.insert(points.end(), p.begin(), p.end());
        }
        return points;
    }
};

TEST_F(DecisionsTest, IsTheTabAfterTwoClassesWithExactlyItsRowsAndColumns) {
    const QTabWidget* tabs = page()->tabs();
    ASSERT_EQ(tabs->count(), 4);
    const QStringList names = {QStringLiteral("Two classes"), QStringLiteral("Decisions"),
                               QStringLiteral("Learning"), QStringLiteral("Generators")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tabs->tabText(i), names[i]);
    }
    EXPECT_EQ(tabs->widget(1), panel());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(table());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Decisions"));
    QAccessibleTableInterface* cells = accessible->tableInterface();
    ASSERT_NE(cells, nullptr);
    const QStringList rowNames = {QStringLiteral("Minimum-risk rule: P(decide w2 | w1)"),
                                  QStringLiteral("Minimum-risk rule: P(decide w1 | w2)"),
                                  QStringLiteral("Minimum-risk rule: risk"),
                                  QStringLiteral("Minimax: least favourable P(w1)"),
                                  QStringLiteral("Minimax: risk"),
                                  QStringLiteral("Neyman-Pearson: P(decide w2 | w2)"),
                                  QStringLiteral("Neyman-Pearson: threshold θ"),
                                  QStringLiteral("Reject option: reject rate"),
                                  QStringLiteral("Reject option: error rate"),
                                  QStringLiteral("Reject option: error among accepted"),
                                  QStringLiteral("Reject option: risk")};
    ASSERT_EQ(cells->rowCount(), rowNames.size());
    for (int r = 0; r < cells->rowCount(); ++r) {
        EXPECT_EQ(cells->rowDescription(r), rowNames[r]);
    }
    const QStringList columnNames = {QStringLiteral("Exact"), QStringLiteral("Measured"),
                                     QStringLiteral("95% interval")};
    ASSERT_EQ(cells->columnCount(), columnNames.size());
    for (int c = 0; c < cells->columnCount(); ++c) {
        EXPECT_EQ(cells->columnDescription(c), columnNames[c]);
    }
    EXPECT_EQ(table()->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// Settings the tab is given after a Generate of the start values, and what it must show: the
// core's table of the Generate's model with its samples counted, and the refusals.
struct SettingsRow {
    const char* what;
    DecisionSettings settings;
    // What the refusal label says; empty when it is hidden.
    const char* refusal;
};

class DecisionsSettingsTest : public DecisionsTest,
                              public ::testing::WithParamInterface<SettingsRow> {};

TEST_P(DecisionsSettingsTest, TheTableHoldsTheCoresFiguresOfTheGeneratesModelAndSamples) {
    form->UpDown2->setValue(1000);
    generate();
    setSettings(GetParam().settings);
    ASSERT_EQ(panel()->controller()->settings(), GetParam().settings);
    EXPECT_EQ(rows(), expectedRows(countedTable(), "."));
    EXPECT_TRUE(measuredShown());
    EXPECT_EQ(panel()->refusal()->text(), QString::fromUtf8(GetParam().refusal));
    EXPECT_EQ(panel()->refusal()->isVisibleTo(panel()), *GetParam().refusal != '\0');
    // Never a blank, "nan" or "inf": a number or a reason.
    for (const QStringList& cells : rows()) {
        for (const QString& cell : cells) {
            EXPECT_FALSE(cell.isEmpty());
            EXPECT_FALSE(cell.contains(QStringLiteral("nan"))) << cell.toStdString();
            EXPECT_FALSE(cell.contains(QStringLiteral("inf"))) << cell.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DecisionsSettingsTest,
    ::testing::Values(
        SettingsRow{"ZeroOneLoss", {}, ""},
        SettingsRow{"MissingClassTwoCostsFive", {{0, 1, 5, 0}, 0.1, 0.1}, ""},
        SettingsRow{"GainsForRightDecisions", {{-1, 2, 3, -0.5}, 0.3, 0.35}, ""},
        SettingsRow{"NothingRejected", {{0, 1, 1, 0}, 0.05, 0.5}, ""},
        SettingsRow{"EverythingRejected", {{0, 1, 1, 0}, 0.05, 0}, ""},
        SettingsRow{"RefusedLossMatrix",
                    {{1, 1, 1, 0}, 0.05, 0.2},
                    "The loss matrix is refused: a wrong decision does not cost more than the "
                    "right one: λ21 ≤ λ11."},
        SettingsRow{"RefusedAlpha",
                    {{0, 1, 1, 0}, 1, 0.2},
                    "Refused: α must lie strictly between 0 and 1."}),
    [](const ::testing::TestParamInfo<SettingsRow>& row) { return std::string(row.param.what); });

// The measured column is a count over the last Generate's samples, written out here from the
// rules' definitions; it goes as soon as the model moves and comes back with it.
TEST_F(DecisionsTest, TheMeasuredColumnIsADirectCountAndGoesWhenTheModelMoves) {
    showTheory();
    EXPECT_FALSE(measuredShown());
    EXPECT_THAT(panel()->source()->text().toStdString(),
                ::testing::HasSubstr("No page-2 Generate has completed yet"));

    form->UpDown2->setValue(1000);
    generate();
    setSettings({{0, 1, 3, 0}, 0.05, 0.15});
    ASSERT_TRUE(measuredShown());
    EXPECT_THAT(panel()->source()->text().toStdString(),
                ::testing::HasSubstr("count its 1000 samples per class"));
    const theory::TwoClassModel model = shownModel();
    const theory::DifferenceAt q(model);
    // Minimum-risk rule: w1 where q >= ln(B / A) = ln((l12 - l22) / (l21 - l11)) = ln(1 / 3).
    const long double level = std::log(1.0L / 3);
    // Reject option: reject where |q| < ln((1 - d) / d).
    const long double t = std::log(0.85L / 0.15L);
    int wrong1 = 0;
    int rejected = 0;
    for (const SamplePoint& x : form->X1Samples) {
        wrong1 += q(x.X, x.Y) < level ? 1 : 0;
        rejected += std::fabs(q(x.X, x.Y)) < t ? 1 : 0;
    }
    for (const SamplePoint& x : form->X2Samples) {
        rejected += std::fabs(q(x.X, x.Y)) < t ? 1 : 0;
    }
    ASSERT_GT(wrong1, 0);
    ASSERT_GT(rejected, 0);
    EXPECT_EQ(measured(DecisionsPanel::MinimumRiskError1Row),
              fromUtf8(theory::percent4_text(theory::Figure::of(wrong1 / 1000.0), ".")));
    // Equal priors: the reject rate is the share of all samples rejected.
    EXPECT_EQ(measured(DecisionsPanel::RejectRateRow),
              fromUtf8(theory::percent4_text(theory::Figure::of(rejected / 2000.0), ".")));
    // Set by the model and the settings: one text across the measured cells.
    EXPECT_EQ(table()->columnSpan(DecisionsPanel::MinimaxPriorRow, DecisionsPanel::MeasuredColumn),
              2);

    explore()->spinBox(2, theory::ClassField::MeanX)->setValue(1.5);
    settle();
    EXPECT_FALSE(measuredShown());
    EXPECT_THAT(panel()->source()->text().toStdString(),
                ::testing::HasSubstr("differs from the last Generate's"));
    EXPECT_EQ(rows(), expectedRows(theory::decision_table(figures()), "."));
    const int narrow = table()->width();

    click(explore()->backButton());
    settle();
    EXPECT_TRUE(measuredShown());
    EXPECT_EQ(rows(), expectedRows(countedTable(), "."));
    EXPECT_GT(table()->width(), narrow);
}

// A matrix where a wrong decision costs no more than the right one: every figure of its rules
// says why, the risk chart too, the other rules keep theirs, and a valid matrix brings it all
// back.
TEST_F(DecisionsTest, ARefusedLossMatrixNamesItsReasonInTheTableAndOnTheRiskChart) {
    generate();
    panel()->lossBox(1)->setValue(-1); // l12 <= l22
    settle();
    const QString why = QStringLiteral(
        "undefined: a wrong decision does not cost more than the right one: λ12 ≤ λ22");
    for (const int row : {DecisionsPanel::MinimumRiskError1Row, DecisionsPanel::MinimumRiskRiskRow,
                          DecisionsPanel::MinimaxPriorRow, DecisionsPanel::MinimaxRiskRow}) {
        EXPECT_EQ(exact(row), why) << row;
    }
    EXPECT_THAT(exact(DecisionsPanel::NeymanPearsonDetectionRow).toStdString(),
                ::testing::EndsWith("%"));
    EXPECT_TRUE(panel()->refusal()->isVisibleTo(panel()));
    EXPECT_EQ(page()->riskChart()->Foot().lines(), QStringList{why});
    EXPECT_TRUE(page()->riskChart()->seriesList().isEmpty());
    // The ROC curve stays, with the Neyman-Pearson rule and without a rule of the loss.
    EXPECT_TRUE(seriesTitled(page()->rocChart(), QStringLiteral("This model")).empty());
    EXPECT_EQ(seriesTitled(page()->rocChart(), QStringLiteral("Neyman-Pearson rule")).size(), 1U);

    panel()->lossBox(1)->setValue(2);
    settle();
    EXPECT_FALSE(panel()->refusal()->isVisibleTo(panel()));
    EXPECT_THAT(exact(DecisionsPanel::MinimumRiskError1Row).toStdString(),
                ::testing::EndsWith("%"));
    EXPECT_FALSE(page()->riskChart()->seriesList().isEmpty());
}

// The risk chart of the Two classes tab is the core's minimum-risk curve of the loss matrix,
// with this rule's risk line touching it at the model's prior and the minimax line at its top;
// the ROC chart marks the minimum-risk and the Neyman-Pearson rules.
class DecisionsCurvesTest : public DecisionsTest,
                            public ::testing::WithParamInterface<LossMatrix> {};

TEST_P(DecisionsCurvesTest, TheRiskAndRocChartsHoldTheCoresCurvesAndLines) {
    generate();
    setSettings({GetParam(), 0.2, 0.2});
    const theory::DecisionFigures f = figures();
    const theory::RiskAndRocCurves want = theory::risk_and_roc_curves(f);
    ASSERT_EQ(want.Risk.Undefined, "");
    const TChart* risk = page()->riskChart();
    EXPECT_EQ(pointsTitled(risk, QStringLiteral("Bayes risk against P(w1)")),
              linePoints(want.Risk.Curve));
    EXPECT_EQ(pointsTitled(risk, QStringLiteral("This model")),
              (Points{{want.Risk.RuleAt.X, want.Risk.RuleAt.Y}}));
    EXPECT_EQ(pointsTitled(risk, QStringLiteral("Risk of this rule at every prior")),
              linePoints(want.Risk.RuleLine));
    EXPECT_EQ(pointsTitled(risk, QStringLiteral("Minimax risk")),
              linePoints(want.Risk.MinimaxLine));
    const auto minimax = seriesTitled(risk, QStringLiteral("Minimax risk"));
    ASSERT_EQ(minimax.size(), 1U);
    EXPECT_EQ(minimax[0]->lineStyle(), Qt::DashLine);
    // The measured point of the minimum-risk rule.
    const theory::DecisionTable t = countedTable();
    EXPECT_EQ(pointsTitled(risk, QStringLiteral("Measured")),
              (Points{{0.5, t.MinimumRiskRisk.Measured.value()}}));
    // The rule line touches the curve at the prior: its value there is the rule's risk.
    const theory::Polyline& line = want.Risk.RuleLine;
    ASSERT_EQ(line.size(), 2U);
    EXPECT_NEAR(line[0].Y + (line[1].Y - line[0].Y) * 0.5, f.MinimumRisk.Risk.value(), 1e-12);

    const TChart* roc = page()->rocChart();
    EXPECT_EQ(pointsTitled(roc, QStringLiteral("ROC curve")), linePoints(want.Roc.Curve));
    ASSERT_TRUE(want.Roc.RuleAt && want.Roc.NeymanPearsonAt);
    EXPECT_EQ(pointsTitled(roc, QStringLiteral("This model")),
              (Points{{want.Roc.RuleAt->X, want.Roc.RuleAt->Y}}));
    EXPECT_EQ(pointsTitled(roc, QStringLiteral("Neyman-Pearson rule")),
              (Points{{want.Roc.NeymanPearsonAt->X, want.Roc.NeymanPearsonAt->Y}}));
    EXPECT_EQ(want.Roc.NeymanPearsonAt->X, 0.2);
    EXPECT_THAT(roc->Foot().lines(), ::testing::Contains(QStringLiteral("▲ Neyman-Pearson")));
}

INSTANTIATE_TEST_SUITE_P(Losses, DecisionsCurvesTest,
                         ::testing::Values(LossMatrix{0, 1, 1, 0}, LossMatrix{0, 1, 4, 0},
                                           LossMatrix{0.5, 2, 3, 0}));

// Under the zero-one loss the curve is the Bayes risk the Two classes tab always drew: each of
// its points is the exact Bayes risk of the classes with that prior.
TEST_F(DecisionsTest, UnderTheZeroOneLossTheRiskCurveIsTheBayesRiskOfEveryPrior) {
    generate();
    const theory::TwoClassModel model = shownModel();
    const auto curve =
        seriesTitled(page()->riskChart(), QStringLiteral("Bayes risk against P(w1)"));
    ASSERT_EQ(curve.size(), 1U);
    ASSERT_GT(curve[0]->count(), 8);
    for (int i = 0; i < curve[0]->count(); ++i) {
        const double p = curve[0]->xValue(i);
        if (p <= 0 || p >= 1) {
            EXPECT_EQ(curve[0]->yValue(i), 0) << p;
            continue;
        }
        const theory::TwoClassModel atPrior{model.Class1, model.Class2, p, 1 - p};
        EXPECT_NEAR(curve[0]->yValue(i), theory::exact_two_class_figures(atPrior).BayesRisk.value(),
                    1e-12)
            << p;
    }
}

TEST_F(DecisionsTest, TheChowChartHoldsTheCoresCurveWithTheRejectCostMarked) {
    generate();
    const TChart* chow = panel()->chowChart();
    for (const double d : {0.2, 0.05, 0.5}) {
        SCOPED_TRACE(d);
        panel()->rejectCostBox()->setValue(d);
        settle();
        const theory::ChowCurve want = theory::chow_curve(figures());
        ASSERT_EQ(want.Undefined, "");
        ASSERT_TRUE(want.At);
        EXPECT_EQ(pointsTitled(chow, QStringLiteral("Error against reject rate")),
                  linePoints(want.Curve));
        EXPECT_EQ(pointsTitled(chow, QStringLiteral("This reject cost")),
                  (Points{{want.At->X, want.At->Y}}));
        EXPECT_EQ(chow->Foot().lines(),
                  QStringList{QStringLiteral("● d = %1").arg(QString::number(d))});
    }
    // d = 0.5 rejects nothing: the mark is the Bayes risk at no rejection.
    EXPECT_EQ(pointsTitled(chow, QStringLiteral("This reject cost")).front().first, 0);
    EXPECT_EQ(chow->Title().lines(), QStringList{QStringLiteral("Error against reject rate")});
}

TEST_F(DecisionsTest, EveryControlIsNamedDescribedAndStartsAtItsValue) {
    const struct {
        QWidget* control;
        const char* accessibleName;
    } controls[] = {
        {panel()->lossBox(0), "Loss l11"},
        {panel()->lossBox(1), "Loss l12"},
        {panel()->lossBox(2), "Loss l21"},
        {panel()->lossBox(3), "Loss l22"},
        {panel()->alphaBox(), "Neyman-Pearson alpha"},
        {panel()->rejectCostBox(), "Reject cost"},
        {panel()->minimumRiskBoundaryBox(), "Minimum-risk boundary"},
        {panel()->neymanPearsonBoundaryBox(), "Neyman-Pearson boundary"},
        {panel()->rejectRegionBox(), "Reject region"},
        {panel()->table(), "Decisions"},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.accessibleName);
        EXPECT_FALSE(c.control->objectName().isEmpty());
        EXPECT_EQ(c.control->accessibleName(), QString::fromUtf8(c.accessibleName));
        EXPECT_FALSE(c.control->toolTip().isEmpty());
        EXPECT_FALSE(c.control->accessibleDescription().isEmpty());
        EXPECT_TRUE(c.control->focusPolicy() & Qt::TabFocus);
    }
    EXPECT_FALSE(panel()->chowChart()->accessibleDescription().isEmpty());
    EXPECT_EQ(panel()->controller()->settings(), DecisionSettings{});
    EXPECT_EQ(DecisionSettings{}, (DecisionSettings{{0, 1, 1, 0}, 0.05, 0.2}));
    for (QCheckBox* box : {panel()->minimumRiskBoundaryBox(), panel()->neymanPearsonBoundaryBox(),
                           panel()->rejectRegionBox()}) {
        EXPECT_FALSE(box->isChecked());
    }
}

// Typed in a comma locale, as a person there types, and shown with commas.
TEST_F(DecisionsTest, ACommaLocaleTakesTypedNumbersAndShowsCommas) {
    const DefaultLocaleGuard comma(commaLocale());
    form = makeForm(reporter);
    generate();
    EXPECT_EQ(panel()->alphaBox()->text(), QStringLiteral("0,05"));
    const auto type = [](ModelSpinBox* box, const QString& typed) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
    };
    type(panel()->lossBox(2), QStringLiteral("2,5"));
    type(panel()->alphaBox(), QStringLiteral("0,1"));
    type(panel()->rejectCostBox(), QStringLiteral("0,25"));
    settle();
    EXPECT_EQ(panel()->controller()->settings(), (DecisionSettings{{0, 1, 2.5, 0}, 0.1, 0.25}));
    EXPECT_EQ(rows(), expectedRows(countedTable(), ","));
    EXPECT_THAT(exact(DecisionsPanel::MinimumRiskRiskRow).toStdString(), ::testing::HasSubstr(","));
    for (const QStringList& cells : rows()) {
        for (const QString& cell : cells) {
            EXPECT_FALSE(cell.contains(u'.')) << cell.toStdString();
        }
    }
    EXPECT_EQ(panel()->chowChart()->Foot().lines(), QStringList{QStringLiteral("● d = 0,25")});
}

// On the window's screen: what the tab draws on the model chart, and how it reads.
class DecisionsShownTest : public DecisionsTest {
protected:
    void SetUp() override {
        DecisionsTest::SetUp();
        form->resize(688, 541);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    TChart* modelChart() const { return page()->modelChart(); }
    QPointF pixelOf(SamplePoint p) const {
        return {modelChart()->xAxis->coordToPixel(p.X), modelChart()->yAxis->coordToPixel(p.Y)};
    }
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, modelChart()->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(modelChart(), &event);
    }
    // The colour most of the pixels around `at` have: the region's, not that of a line or a
    // marker crossing it.
    QColor colourAt(SamplePoint at) const {
        const QImage image = modelChart()->grab().toImage();
        const double ratio = image.devicePixelRatio();
        const QPointF p = pixelOf(at) * ratio;
        std::map<QRgb, int> seen;
        for (int dx = -3; dx <= 3; ++dx) {
            for (int dy = -3; dy <= 3; ++dy) {
                ++seen[image.pixel(static_cast<int>(p.x()) + dx, static_cast<int>(p.y()) + dy)];
            }
        }
        return QColor(std::max_element(seen.begin(), seen.end(), [](const auto& a, const auto& b) {
                          return a.second < b.second;
                      })->first);
    }
    // The point between the shown model's means where q = ln P1 f1 - ln P2 f2 equals `level`.
    SamplePoint pointWhereQ(long double level) const {
        const theory::TwoClassModel m = shownModel();
        const theory::DifferenceAt q(m);
        const SamplePoint a{m.Class1.MeanX, m.Class1.MeanY};
        const SamplePoint b{m.Class2.MeanX, m.Class2.MeanY};
        const auto at = [&](double s) {
            return SamplePoint{a.X + s * (b.X - a.X), a.Y + s * (b.Y - a.Y)};
        };
        double low = 0;
        double high = 1;
        EXPECT_GT(q(a.X, a.Y), level);
        EXPECT_LT(q(b.X, b.Y), level);
        for (int i = 0; i < 60; ++i) {
            const double mid = (low + high) / 2;
            const SamplePoint p = at(mid);
            (q(p.X, p.Y) > level ? low : high) = mid;
        }
        return at(low);
    }

    // Every point drawn as `title` lies where q0 = ln f1 - ln f2 of the shown model equals one
    // of the levels, and there is at least one.
    void expectOnLevels(const QString& title, const std::vector<long double>& levels) const {
        const theory::TwoClassModel m = shownModel();
        const theory::DifferenceAt q(m);
        const long double kappa = std::log(static_cast<long double>(m.Prior1)) -
                                  std::log(static_cast<long double>(m.Prior2));
        const Points points = pointsTitled(modelChart(), title);
        ASSERT_FALSE(points.empty()) << title.toStdString();
        for (const auto& [x, y] : points) {
            const long double q0 = q(x, y) - kappa;
            long double nearest = HUGE_VALL;
            for (const long double level : levels) {
                nearest = std::min(nearest, std::fabs(q0 - level));
            }
            EXPECT_LT(nearest, 1e-6L) << title.toStdString() << " at (" << x << ", " << y << ")";
        }
    }
    void expectOverlaysOfTheShownModel() const {
        const theory::DecisionFigures f = figures();
        expectOnLevels(QStringLiteral("Minimum-risk boundary"), {f.MinimumRisk.Threshold.value()});
        expectOnLevels(QStringLiteral("Neyman-Pearson boundary"),
                       {f.NeymanPearson.Threshold.value()});
        const theory::TwoClassModel m = shownModel();
        const long double t = theory::reject_threshold(f.Settings.RejectCost);
        const long double kappa = std::log(static_cast<long double>(m.Prior1)) -
                                  std::log(static_cast<long double>(m.Prior2));
        expectOnLevels(QStringLiteral("Reject region"), {t - kappa, -t - kappa});
    }
    // The table holds the shown model's figures.
    void expectFiguresOfTheShownModel() const {
        EXPECT_EQ(exact(DecisionsPanel::NeymanPearsonThresholdRow),
                  fromUtf8(theory::significant6_text(figures().NeymanPearson.Threshold, ".")));
    }
};

TEST_F(DecisionsShownTest, TheBoundariesAndTheRejectRegionAppearOnTheModelChartAndFollowADrag) {
    generate();
    // A broad reject band (|q| < ln 19, about 2.94), so that its shading is many pixels wide.
    setSettings({{0, 1, 4, 0}, 0.1, 0.05});
    const long double t = theory::reject_threshold(0.05);
    panel()->minimumRiskBoundaryBox()->setChecked(true);
    panel()->neymanPearsonBoundaryBox()->setChecked(true);
    panel()->rejectRegionBox()->setChecked(true);
    settle();
    expectOverlaysOfTheShownModel();
    expectFiguresOfTheShownModel();
    for (const QString& title :
         {QStringLiteral("Minimum-risk boundary"), QStringLiteral("Neyman-Pearson boundary"),
          QStringLiteral("Reject region")}) {
        const auto drawn = seriesTitled(modelChart(), title);
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn.front()->lineStyle(), Qt::DashLine);
        EXPECT_TRUE(drawn.front()->showInLegend());
    }
    modelChart()->refresh();
    // Inside the band, rejected: grey; beyond its edge on class 1's side, class 1's light red.
    const QColor rejected = colourAt(pointWhereQ(t / 2));
    EXPECT_LT(std::abs(rejected.red() - rejected.green()), 12) << rejected.name().toStdString();
    EXPECT_LT(rejected.red(), 230) << rejected.name().toStdString();
    const QColor decided = colourAt(pointWhereQ(t * 2));
    EXPECT_GT(decided.red(), decided.green() + 12) << decided.name().toStdString();

    // Class 1's mean dragged by hand: at every move the curves are those of the moved model.
    const QPointF from =
        pixelOf(theory::mean_handle(page()->twoClassPanel()->explorer()->explored().Class1));
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        mouse(QEvent::MouseMove, from + QPointF(-6 * i, 4 * i), Qt::NoButton, Qt::LeftButton);
        expectOverlaysOfTheShownModel();
    }
    EXPECT_NE(shownModel().Class1.MeanX, 0);
    // The table, behind its tab during the drag, catches up when it is shown, mid-drag too.
    page()->tabs()->setCurrentWidget(panel());
    settle();
    expectFiguresOfTheShownModel();
    page()->tabs()->setCurrentWidget(page()->twoClassPanel());
    settle();
    mouse(QEvent::MouseMove, from + QPointF(-18, 12), Qt::NoButton, Qt::LeftButton);
    expectOverlaysOfTheShownModel();
    mouse(QEvent::MouseButtonRelease, from + QPointF(-18, 12), Qt::LeftButton, Qt::NoButton);
    settle();
    expectOverlaysOfTheShownModel();
    expectFiguresOfTheShownModel();
    // The curves, which wait for the end of a drag, are the moved model's.
    const theory::DecisionFigures moved = figures();
    EXPECT_EQ(pointsTitled(page()->riskChart(), QStringLiteral("Risk of this rule at every prior")),
              linePoints(theory::risk_and_roc_curves(moved).Risk.RuleLine));
    EXPECT_EQ(pointsTitled(panel()->chowChart(), QStringLiteral("Error against reject rate")),
              linePoints(theory::chow_curve(moved).Curve));

    panel()->minimumRiskBoundaryBox()->setChecked(false);
    panel()->neymanPearsonBoundaryBox()->setChecked(false);
    panel()->rejectRegionBox()->setChecked(false);
    settle();
    for (const QString& title :
         {QStringLiteral("Minimum-risk boundary"), QStringLiteral("Neyman-Pearson boundary"),
          QStringLiteral("Reject region")}) {
        EXPECT_TRUE(seriesTitled(modelChart(), title).empty()) << title.toStdString();
    }
    modelChart()->refresh();
    // The band of the moved model is no longer shaded: class 1's light red again.
    const QColor plain = colourAt(pointWhereQ(t / 2));
    EXPECT_GT(plain.red(), plain.green()) << plain.name().toStdString();
}

// At the designed size the tab's chart is read from afar (three labelled ticks on each axis,
// nothing overlapping), its table's figures fit their cells, and so at the smallest size.
TEST_F(DecisionsShownTest, IsReadableAtTheDesignedSizeAndAt640By480) {
    form->UpDown2->setValue(1000);
    generate();
    page()->tabs()->setCurrentWidget(panel());
    for (const QSize size : {QSize(688, 541), QSize(640, 480)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        form->resize(size);
        settle();
        TChart* chow = panel()->chowChart();
        chow->replot();
        EXPECT_THAT(chartLayoutFaults(*chow), ::testing::IsEmpty());
        EXPECT_GE(chow->xAxis->tickVectorLabels().size(), 3);
        EXPECT_GE(chow->yAxis->tickVectorLabels().size(), 3);
        const QRect plot = chow->layoutRects().plot;
        EXPECT_GE(plot.width(), 120);
        EXPECT_GE(plot.height(), 90);
        const QFontMetrics metrics(table()->font());
        const int margins =
            2 * (table()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table()) + 1);
        for (int r = 0; r < table()->rowCount(); ++r) {
            for (int c = 0; c < table()->columnCount(); ++c) {
                if (table()->columnSpan(r, c) == 1) {
                    EXPECT_LE(metrics.horizontalAdvance(table()->item(r, c)->text()),
                              table()->columnWidth(c) - margins)
                        << table()->item(r, c)->text().toStdString();
                }
            }
        }
        EXPECT_GE(table()->viewport()->height(), table()->verticalHeader()->length());
        // The settings in sight in the text column without scrolling sideways, which the table
        // with its measured columns may need.
        for (const QWidget* control : std::initializer_list<const QWidget*>{
                 panel()->lossBox(3), panel()->rejectCostBox(), panel()->rejectRegionBox()}) {
            const QWidget* contents = panel()->textArea()->widget();
            const QRect inside(control->mapTo(contents, QPoint(0, 0)), control->size());
            EXPECT_GE(inside.left(), 0) << control->objectName().toStdString();
            EXPECT_LE(inside.right(), panel()->textArea()->viewport()->width())
                << control->objectName().toStdString();
        }
    }
}

} // namespace
