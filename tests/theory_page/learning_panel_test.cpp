// The Theory page's Learning tab through the real window: the table of rules learned from the
// last Generate's samples, their boundaries on the two-class chart, and the learning curves with
// their seed, progress, Cancel and export. Expected figures and curves come from the theory core,
// which has tests of its own; these check that the tab shows the right ones, computes them off
// the window's thread and its random stream, and stops cleanly.
#include "support/form_fixture.h"
#include "theory_page/explore_controls.h"

#include "chart/chart_export.h"
#include "learning/learning_curves.h"
#include "learning/learning_table.h"
#include "support/threads.h"
#include "theory/figure_text.h"
#include "theory/model_chart.h"
#include "theory_page/explore_controller.h"
#include "theory_page/learning_ticks.h"
#include "theory_page/two_class_panel.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>

#include <cmath>
#include <string>
#include <vector>

namespace {

const QString NoGenerate = QStringLiteral("undefined: no page-2 Generate has completed yet");
const QString SamplesGone =
    QStringLiteral("undefined: a later page-2 Generate stopped part-way and replaced its samples");

const QString BandEntry = QStringLiteral("10–90 % of the training sets");

// Long enough for any curve computation of these tests under the sanitizers.
constexpr int CurveTimeoutMs = 120000;

class LearningTabTest : public FormTest {
protected:
    LearningPanel* panel() const { return form->TabSheet4->learningPanel(); }
    FigureTable* table() const { return panel()->table(); }

    // The curves are computed only while the tab is on the screen: the window is shown.
    void showPage(QWidget* page) {
        if (!form->isVisible()) {
            form->resize(688, 541);
            form->show();
        }
        form->PageControl1->setCurrentWidget(page);
        QCoreApplication::processEvents();
    }
    // The Theory page with the Learning tab in front: the curves start.
    void showLearning() {
        form->TabSheet4->tabs()->setCurrentWidget(panel());
        showPage(form->TabSheet4);
    }
    // Shows the tab and waits until the curves it started are done.
    void showLearningAndWait() {
        QSignalSpy finished(panel(), &LearningPanel::curvesFinished);
        showLearning();
        ASSERT_TRUE(panel()->curvesRunning() || !finished.isEmpty());
        ASSERT_TRUE(!finished.isEmpty() || finished.wait(CurveTimeoutMs));
    }
    // Runs an action that starts the curves anew and waits for them.
    template <class Action> void restartAndWait(Action action) {
        QSignalSpy finished(panel(), &LearningPanel::curvesFinished);
        action();
        ASSERT_TRUE(!finished.isEmpty() || finished.wait(CurveTimeoutMs));
    }

    std::vector<QStringList> rows() const {
        std::vector<QStringList> all;
        for (int r = 0; r < table()->rowCount(); ++r) {
            all.push_back(table()->rowTexts(r));
        }
        return all;
    }
    // The model the window stored and the last Generate's counts, as the core takes them.
    theory::TwoClassResult storedRun() const {
        return {{form->classParams1(), form->classParams2(), form->Prior1, form->Prior2},
                form->csrX1_un->count(),
                form->csrX2_un->count(),
                static_cast<std::int64_t>(form->X1Samples.size())};
    }
    // The table the core makes of a run and its samples, as the tab writes it.
    static std::vector<QStringList> expectedRows(const theory::LearningTable& t,
                                                 const std::string& sep) {
        const auto cells = [&](const theory::LearningRow& row) {
            return QStringList{QString::fromStdString(theory::percent4_text(row.Training, sep)),
                               QString::fromStdString(theory::percent4_text(row.Exact, sep)),
                               QString::fromStdString(theory::percent4_text(row.Excess, sep))};
        };
        std::vector<QStringList> all = {cells(t.Bayes)};
        for (const theory::LearningRow& row : t.Estimated) {
            all.push_back(cells(row));
        }
        return all;
    }

    static TChartSeries* seriesTitled(const TChart* chart, const QString& title) {
        for (TChartSeries* series : chart->seriesList()) {
            if (series->title() == title) {
                return series;
            }
        }
        return nullptr;
    }
    // What a rule's curve series should hold: (n, percent) where the core has a value.
    static Points curvePoints(const std::vector<std::int64_t>& sizes,
                              const std::vector<double>& values) {
        Points points;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            if (std::isfinite(values[i])) {
                points.emplace_back(static_cast<double>(sizes[i]), values[i] * 100);
            }
        }
        return points;
    }
    // The chart holds exactly the core's curves for these settings.
    void expectCurvesOf(const theory::TwoClassModel& model, const theory::CurveSettings& settings) {
        const theory::LearningCurves want = theory::learning_curves(model, settings);
        ASSERT_EQ(want.Undefined, "");
        TChart* chart = panel()->curveChart();
        for (const theory::RuleCurve& curve : want.Curves) {
            const std::string_view name = theory::rule_name(curve.Rule);
            const QString rule =
                QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
            SCOPED_TRACE(rule.toStdString());
            // The mean carries the rule's name alone, for the legend.
            const struct {
                QString title;
                const std::vector<double>& values;
            } parts[] = {{rule, curve.Mean},
                         {rule + QStringLiteral(": 10th percentile"), curve.P10},
                         {rule + QStringLiteral(": 90th percentile"), curve.P90}};
            for (const auto& part : parts) {
                const TChartSeries* series = seriesTitled(chart, part.title);
                ASSERT_NE(series, nullptr) << part.title.toStdString();
                EXPECT_EQ(pointsOf(*series), curvePoints(want.Sizes, part.values))
                    << part.title.toStdString();
            }
        }
        const TChartSeries* floor = seriesTitled(chart, QStringLiteral("Bayes risk"));
        ASSERT_NE(floor, nullptr);
        const double risk = want.BayesRisk.value() * 100;
        EXPECT_EQ(pointsOf(*floor), (Points{{3, risk}, {10000, risk}}));
        ASSERT_NE(seriesTitled(chart, BandEntry), nullptr);
        // The curves, the band's legend entry and the floor.
        EXPECT_EQ(chart->seriesList().size(), 3 * static_cast<qsizetype>(want.Curves.size()) + 2);
    }
    // The threads the process runs with the window on the screen and no curves: Qt starts some
    // of its own when the first window is shown.
    int threadsOfAShownWindow() {
        showPage(form->TabSheet2);
        return support::runningThreads();
    }
    // Generates, then starts curves long enough to be caught in the middle (10,000
    // repetitions) and returns whether their first progress arrived.
    [[nodiscard]] bool startLongCurves() {
        click(form->Button3);
        panel()->repetitionsBox()->setValue(10000);
        showLearning();
        return QTest::qWaitFor([&] { return panel()->progressBar()->value() > 0; }, CurveTimeoutMs);
    }
    // Sets the explored model to a preset, as a choice in the drop-down does.
    theory::TwoClassModel choosePreset(const QString& name) {
        QComboBox* presets = form->TabSheet4->exploreControls()->presets();
        const int index = presets->findText(name);
        EXPECT_GE(index, 0) << name.toStdString();
        presets->setCurrentIndex(index);
        Q_EMIT presets->activated(index);
        QCoreApplication::processEvents();
        return form->TabSheet4->twoClassPanel()->exploredModel();
    }
    // A risk as the tab writes it: three significant digits and " %".
    static QString riskWritten(double fraction) {
        return QString::asprintf("%.3g %%", fraction * 100);
    }
    // Types into the seed box and leaves it with Enter, as a person does.
    void typeSeed(const QString& text) {
        typeInto(panel()->seedEdit(), text);
        QTest::keyClick(panel()->seedEdit(), Qt::Key_Return);
    }
};

TEST_F(LearningTabTest, IsTheTabBeforeGeneratorsWithItsRowsAndColumns) {
    const QTabWidget* tabs = form->TabSheet4->tabs();
    const int learning = tabs->indexOf(panel());
    ASSERT_GE(learning, 1);
    ASSERT_EQ(tabs->count(), learning + 2);
    EXPECT_EQ(tabs->tabText(learning), QStringLiteral("Learning"));
    EXPECT_EQ(tabs->tabText(learning + 1), QStringLiteral("Generators"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(table());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Table);
    QAccessibleTableInterface* cells = accessible->tableInterface();
    ASSERT_NE(cells, nullptr);
    const QStringList rowNames = {
        QStringLiteral("Bayes rule (true model)"), QStringLiteral("Quadratic (estimated)"),
        QStringLiteral("Linear (estimated)"), QStringLiteral("Nearest mean"),
        QStringLiteral("Naive Bayes (estimated)")};
    const QStringList columnNames = {QStringLiteral("Training error"),
                                     QStringLiteral("Exact error"), QStringLiteral("Excess")};
    ASSERT_EQ(cells->rowCount(), 5);
    ASSERT_EQ(cells->columnCount(), 3);
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(cells->rowDescription(r), rowNames[r]);
    }
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(cells->columnDescription(c), columnNames[c]);
    }
    EXPECT_EQ(table()->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(LearningTabTest, BeforeAnyGenerateEveryRowAndTheChartSayWhy) {
    showLearningAndWait();
    for (int r = 0; r < table()->rowCount(); ++r) {
        EXPECT_EQ(table()->rowTexts(r), QStringList(3, NoGenerate)) << "row " << r;
        EXPECT_EQ(table()->columnSpan(r, 0), 3);
    }
    EXPECT_EQ(panel()->source()->text(),
              QStringLiteral("The last Generate: none has completed yet."));
    EXPECT_TRUE(reporter->errors.isEmpty());
}

// The curves are for the model the two-class tab shows: page 2's start values before any
// Generate, and the explored model once the student moves it.
TEST_F(LearningTabTest, TheCurvesFollowTheExploredModel) {
    showLearningAndWait();
    const theory::TwoClassModel start = form->TabSheet4->twoClassPanel()->exploredModel();
    EXPECT_NE(start, theory::TwoClassModel{}); // page 2's start values
    EXPECT_FALSE(panel()->curveChart()->seriesList().isEmpty());
    EXPECT_EQ(panel()->curveModel(), start);
    ExploreControls* controls = form->TabSheet4->exploreControls();
    QComboBox* presets = controls->presets();
    const int index = presets->findText(QStringLiteral("Identical classes"));
    ASSERT_GE(index, 0);
    presets->setCurrentIndex(index);
    Q_EMIT presets->activated(index);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel()->curveModel(), form->TabSheet4->twoClassPanel()->exploredModel());
    EXPECT_NE(panel()->curveModel(), start);
}

TEST_F(LearningTabTest, AfterAGenerateTheTableHoldsTheCoresFigures) {
    for (const bool comma : {false, true}) {
        SCOPED_TRACE(comma ? "comma locale" : "full stop");
        std::optional<DefaultLocaleGuard> locale;
        if (comma) {
            locale.emplace(commaLocale());
        }
        form = makeForm(reporter); // its start texts in the locale
        form->UpDown2->setValue(300);
        click(form->Button3);
        ASSERT_TRUE(reporter->errors.isEmpty());
        // The table is computed with the page, whichever of its tabs is in front.
        showPage(form->TabSheet4);
        const theory::LearningTable want =
            theory::learning_table(storedRun(), form->X1Samples, form->X2Samples);
        EXPECT_EQ(rows(), expectedRows(want, comma ? "," : "."));
        for (const theory::LearningRow& row : want.Estimated) {
            EXPECT_TRUE(row.Exact.defined()) << row.Exact.reason();
        }
        // The Bayes row is the two-class tab's Bayes risk row: measured and exact.
        const FigureTable* twoClass = form->TabSheet4->twoClassTable();
        EXPECT_EQ(table()->item(LearningPanel::BayesRow, LearningPanel::ExactColumn)->text(),
                  twoClass->item(TwoClassPanel::BayesRiskRow, TwoClassPanel::ExactColumn)->text());
        EXPECT_EQ(
            table()->item(LearningPanel::BayesRow, LearningPanel::TrainingColumn)->text(),
            twoClass->item(TwoClassPanel::BayesRiskRow, TwoClassPanel::MeasuredColumn)->text());
        EXPECT_EQ(table()->item(LearningPanel::BayesRow, LearningPanel::ExcessColumn)->text(),
                  comma ? QStringLiteral("0,0000%") : QStringLiteral("0.0000%"));
        // The line above the table names its model, the risk in the locale's numbers.
        EXPECT_EQ(panel()->source()->text(),
                  comma ? QStringLiteral("The last Generate: 300 per class, Bayes risk 1,27 %")
                        : QStringLiteral("The last Generate: 300 per class, Bayes risk 1.27 %"));
    }
}

TEST_F(LearningTabTest, AGenerateThatStopsPartWayLeavesTheBayesRowAndSaysWhereTheSamplesWent) {
    form->UpDown2->setValue(100);
    click(form->Button3);
    ASSERT_TRUE(reporter->errors.isEmpty());
    const theory::TwoClassResult completed = storedRun();
    const std::vector<QStringList> want =
        expectedRows(theory::learning_table(completed, form->X1Samples, form->X2Samples), ".");

    // Stopped while reading the model: the samples are still those of the completed Generate.
    typeInto(form->S2_11, QStringLiteral("abc"));
    click(form->Button3);
    ASSERT_EQ(reporter->errors.size(), 1);
    showPage(form->TabSheet4);
    EXPECT_EQ(rows(), want);

    // Stopped at the first sample (|rho| = 2), after the arrays took the new count.
    showPage(form->TabSheet2);
    typeInto(form->S2_11, QStringLiteral("0.1"));
    typeInto(form->S1_12, QStringLiteral("0.2"));
    form->UpDown2->setValue(50);
    click(form->Button3);
    ASSERT_EQ(reporter->errors.size(), 2);
    showPage(form->TabSheet4);
    const std::vector<QStringList> shown = rows();
    EXPECT_EQ(shown[LearningPanel::BayesRow], want[LearningPanel::BayesRow]);
    for (int r = LearningPanel::QuadraticRow; r <= LearningPanel::NaiveBayesRow; ++r) {
        EXPECT_EQ(shown[static_cast<std::size_t>(r)], QStringList(3, SamplesGone)) << "row " << r;
    }
}

TEST_F(LearningTabTest, CheckBoxesDrawTheEstimatedBoundariesOnTheTwoClassChart) {
    click(form->Button3);
    showPage(form->TabSheet4);
    TChart* chart = form->TabSheet4->modelChart();
    const qsizetype modelSeries = chart->seriesList().size();
    // Nothing checked: the model chart has only the model.
    for (std::size_t rule = 0; rule < 4; ++rule) {
        EXPECT_FALSE(panel()->boundaryBox(rule)->isChecked());
    }
    const auto drawn = [&](const QString& title) {
        std::vector<const TChartSeries*> found;
        for (const TChartSeries* series : chart->seriesList()) {
            if (series->title() == title) {
                found.push_back(series);
            }
        }
        return found;
    };
    const auto expectBoundaries = [&](const theory::TwoClassResult& run,
                                      const std::vector<SamplePoint>& x1,
                                      const std::vector<SamplePoint>& x2) {
        const theory::LearningTable t = theory::learning_table(run, x1, x2);
        const struct {
            std::size_t rule;
            const char* title;
            QColor color;
        } shownRules[] = {{0, "Quadratic (estimated)", QColor(0, 0, 255)},
                          {2, "Nearest mean", QColor(0, 128, 128)}};
        for (const auto& shown : shownRules) {
            SCOPED_TRACE(shown.title);
            const std::vector<const TChartSeries*> pieces = drawn(QString::fromLatin1(shown.title));
            ASSERT_FALSE(pieces.empty());
            // Over the part of the plane the model chart traces its own boundary in, which
            // reaches the edges of what it shows.
            const std::vector<theory::Polyline> lines = theory::rule_boundary(
                t.Rules[shown.rule],
                form->TabSheet4->twoClassPanel()->explorer()->modelView().tracedBox());
            ASSERT_EQ(pieces.size(), lines.size());
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                Points want;
                for (const SamplePoint& p : lines[i]) {
                    want.emplace_back(p.X, p.Y);
                }
                EXPECT_EQ(pointsOf(*pieces[i]), want);
                EXPECT_EQ(pieces[i]->lineStyle(), Qt::DashLine);
                EXPECT_EQ(pieces[i]->color(), shown.color);
                EXPECT_EQ(pieces[i]->showInLegend(), i == 0);
            }
        }
        EXPECT_TRUE(drawn(QStringLiteral("Linear (estimated)")).empty());
        EXPECT_TRUE(drawn(QStringLiteral("Naive Bayes (estimated)")).empty());
    };
    panel()->boundaryBox(0)->setChecked(true);
    panel()->boundaryBox(2)->setChecked(true);
    expectBoundaries(storedRun(), form->X1Samples, form->X2Samples);
    // The true boundary is still there, solid.
    ASSERT_NE(seriesTitled(chart, QStringLiteral("Decision boundary")), nullptr);
    EXPECT_EQ(seriesTitled(chart, QStringLiteral("Decision boundary"))->lineStyle(), Qt::SolidLine);

    // A new Generate: the boundaries of its samples.
    showPage(form->TabSheet2);
    click(form->Button3);
    showPage(form->TabSheet4);
    expectBoundaries(storedRun(), form->X1Samples, form->X2Samples);

    for (std::size_t rule = 0; rule < 4; ++rule) {
        panel()->boundaryBox(rule)->setChecked(false);
    }
    EXPECT_EQ(chart->seriesList().size(), modelSeries);
}

TEST_F(LearningTabTest, TheCurvesAreTheCoresForTheSeedShown) {
    click(form->Button3);
    panel()->repetitionsBox()->setValue(5);
    // The Theory page with the Two classes tab in front: nothing starts.
    showPage(form->TabSheet4);
    EXPECT_FALSE(panel()->curvesRunning());
    showLearningAndWait();
    const theory::TwoClassModel model = storedRun().Model;
    EXPECT_EQ(panel()->seedEdit()->text(), QStringLiteral("1"));
    theory::CurveSettings settings;
    settings.Seed = 1;
    settings.Repetitions = 5;
    expectCurvesOf(model, settings);
    TChart* chart = panel()->curveChart();
    EXPECT_TRUE(chart->settings().bottom.logarithmic);
    EXPECT_EQ(chart->Foot().lines(),
              QStringList{QStringLiteral("Mean of 5 repetitions per size, band from the 10th to "
                                         "the 90th percentile; seed 1.")});
    EXPECT_EQ(panel()->progressBar()->value(), panel()->progressBar()->maximum());
    EXPECT_EQ(panel()->progressBar()->maximum(), 100);
    EXPECT_FALSE(panel()->cancelButton()->isEnabled());

    // The other two rules on as well: four curves from the same training sets.
    restartAndWait([&] {
        panel()->curveBox(2)->setChecked(true);
        panel()->curveBox(3)->setChecked(true);
    });
    settings.Rules = {theory::RuleKind::Quadratic, theory::RuleKind::Linear,
                      theory::RuleKind::NearestMean, theory::RuleKind::NaiveBayes};
    expectCurvesOf(model, settings);
}

TEST_F(LearningTabTest, TheCurvesExportAsATableOfSizeMeanAndPercentilesAndAsAPicture) {
    click(form->Button3);
    panel()->repetitionsBox()->setValue(4);
    panel()->curveBox(1)->setChecked(false);
    showLearningAndWait();
    TChart* chart = panel()->curveChart();
    const QStringList lines = chart_export::seriesCsv(*chart, chart_export::CsvLayout::Table)
                                  .split(QStringLiteral("\r\n"));
    // Each column named after its series and its axis.
    QStringList columns;
    for (const char* series :
         {"Quadratic (estimated)", "Quadratic (estimated): 10th percentile",
          "Quadratic (estimated): 90th percentile", "10–90 % of the training sets", "Bayes risk"}) {
        for (const char* axis : {"training samples per class", "exact error (%)"}) {
            columns.append(QStringLiteral("\"%1 %2\"")
                               .arg(QString::fromUtf8(series), QString::fromUtf8(axis)));
        }
    }
    EXPECT_EQ(lines.front(), columns.join(u','));
    // One line per training size, n first in each pair.
    const theory::CurveSettings settings = panel()->curveSettings();
    const theory::LearningCurves want = theory::learning_curves(storedRun().Model, settings);
    ASSERT_EQ(want.Curves.size(), 1U);
    const QStringList first = lines.value(1).split(u',');
    ASSERT_GE(first.size(), 6);
    EXPECT_EQ(first[0], QStringLiteral("3"));
    EXPECT_EQ(first[1].toDouble(), want.Curves[0].Mean[0] * 100);
    EXPECT_EQ(first[3].toDouble(), want.Curves[0].P10[0] * 100);
    EXPECT_EQ(first[5].toDouble(), want.Curves[0].P90[0] * 100);
    EXPECT_EQ(lines.value(20).section(u',', 0, 0).toDouble(), 10000);

    QString error;
    const QImage picture = QImage::fromData(
        chart_export::pictureBytes(*chart, chart_export::PictureFormat::Png, {}, error));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(picture.size(), chart_export::pictureSize(*chart));
}

TEST_F(LearningTabTest, TheSameSeedGivesTheSameCurvesAndANewSeedOthers) {
    click(form->Button3);
    panel()->repetitionsBox()->setValue(5);
    showLearningAndWait();
    restartAndWait([&] { typeSeed(QStringLiteral("4294967295")); });
    ASSERT_EQ(panel()->curves().Seed, 4294967295U);
    const theory::LearningCurves first = panel()->curves();
    theory::CurveSettings settings;
    settings.Seed = 4294967295U;
    settings.Repetitions = 5;
    expectCurvesOf(storedRun().Model, settings);

    restartAndWait([&] { click(panel()->newSeedButton()); });
    const std::optional<std::uint32_t> drawn = panel()->seed();
    ASSERT_TRUE(drawn.has_value()) << panel()->seedEdit()->text().toStdString();
    EXPECT_EQ(panel()->curves().Seed, *drawn);
    EXPECT_NE(panel()->curves().Curves[0].Mean, first.Curves[0].Mean);

    restartAndWait([&] { typeSeed(QStringLiteral("4294967295")); });
    EXPECT_EQ(panel()->curves().Curves[0].Mean, first.Curves[0].Mean);
    EXPECT_EQ(panel()->curves().Curves[1].P90, first.Curves[1].P90);
}

TEST_F(LearningTabTest, ASeedOutOfRangeIsRefusedWithAReason) {
    click(form->Button3);
    panel()->repetitionsBox()->setValue(3);
    showLearningAndWait();
    // Letters and signs do not go in at all.
    typeInto(panel()->seedEdit(), QStringLiteral("-1a2"));
    EXPECT_EQ(panel()->seedEdit()->text(), QStringLiteral("12"));
    for (const QString& typed : {QStringLiteral("4294967296"), QString()}) {
        typeSeed(typed);
        EXPECT_FALSE(panel()->curvesRunning());
        EXPECT_EQ(panel()->curveStatus()->text(),
                  QStringLiteral("The seed must be a whole number from 0 to 4294967295."));
    }
    EXPECT_TRUE(reporter->errors.isEmpty());
    restartAndWait([&] { typeSeed(QStringLiteral("0")); });
    EXPECT_EQ(panel()->curves().Seed, 0U);
}

// A computation of minutes, stopped: the workers end, the window answered all along.
TEST_F(LearningTabTest, CancelStopsTheWorkersAndLeavesNoThread) {
    const int before = threadsOfAShownWindow();
    click(form->Button3);
    panel()->repetitionsBox()->setValue(10000);
    showLearning();
    ASSERT_TRUE(panel()->curvesRunning());
    EXPECT_TRUE(panel()->cancelButton()->isEnabled());
    // The event loop turns while the workers draw: the progress bar moves.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return panel()->progressBar()->value() > 0; }, CurveTimeoutMs));
    EXPECT_GT(support::runningThreads(), before);
    click(panel()->cancelButton());
    EXPECT_FALSE(panel()->curvesRunning());
    EXPECT_EQ(support::runningThreads(), before);
    EXPECT_EQ(panel()->curveStatus()->text(),
              QStringLiteral("Cancelled: Compute curves starts them again."));
    // Not one size finished: the chart shows the floor alone, marked as partial.
    EXPECT_EQ(panel()->curveChart()->Foot().lines().value(0),
              QStringLiteral("Partial: cancelled before the first size was done."));
    EXPECT_TRUE(panel()->curves().Cancelled);
    EXPECT_TRUE(panel()->curves().Sizes.empty());
    EXPECT_FALSE(panel()->cancelButton()->isEnabled());
    // Showing the tab again does not restart what was cancelled; Compute curves does.
    showPage(form->TabSheet2);
    showLearning();
    EXPECT_FALSE(panel()->curvesRunning());
    restartAndWait([&] {
        panel()->repetitionsBox()->setValue(3);
        EXPECT_TRUE(panel()->curvesRunning());
    });
    EXPECT_EQ(panel()->curves().Repetitions, 3);
    EXPECT_EQ(support::runningThreads(), before);
}

TEST_F(LearningTabTest, ANewRequestStopsTheComputationUnderWay) {
    const int before = threadsOfAShownWindow();
    ASSERT_TRUE(startLongCurves());
    // A new Generate brings a new model while the old curves are drawn.
    showPage(form->TabSheet2);
    form->mu2X->setText(QStringLiteral("2"));
    click(form->Button3);
    panel()->repetitionsBox()->setValue(4);
    restartAndWait([&] { showLearning(); });
    EXPECT_EQ(panel()->curves().Repetitions, 4);
    theory::CurveSettings settings;
    settings.Repetitions = 4;
    expectCurvesOf(storedRun().Model, settings);
    EXPECT_EQ(support::runningThreads(), before);
}

// A model that changes while its curves are drawn stops them at once: the workers of the old
// model are joined, and the curves that follow are the new model's alone.
TEST_F(LearningTabTest, AModelChangeInTheMiddleStopsTheOldCurvesAndDrawsTheNew) {
    const int before = threadsOfAShownWindow();
    ASSERT_TRUE(startLongCurves());
    theory::TwoClassModel moved = storedRun().Model;
    moved.Class2.MeanX += 1;
    restartAndWait([&] {
        panel()->setCurveModel(moved);
        EXPECT_TRUE(panel()->curvesRunning());
        panel()->repetitionsBox()->setValue(4);
    });
    theory::CurveSettings settings;
    settings.Repetitions = 4;
    expectCurvesOf(moved, settings);
    EXPECT_EQ(support::runningThreads(), before);
}

// The curves take no time from pages 1 and 2: they stop while another page is in front and
// start again when the Theory page comes back; another tab of the Theory page lets them run.
TEST_F(LearningTabTest, TheCurvesStopWhileAnotherPageIsInFront) {
    const int before = threadsOfAShownWindow();
    ASSERT_TRUE(startLongCurves());
    form->TabSheet4->tabs()->setCurrentWidget(form->TabSheet4->twoClassPanel());
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel()->curvesRunning());
    showPage(form->TabSheet2);
    EXPECT_FALSE(panel()->curvesRunning());
    EXPECT_EQ(support::runningThreads(), before);
    EXPECT_EQ(panel()->curveStatus()->text(),
              QStringLiteral("Stopped while the Theory page was hidden; they start again when it "
                             "is shown."));
    showLearning();
    EXPECT_TRUE(panel()->curvesRunning());
    panel()->cancelCurves();
    EXPECT_EQ(support::runningThreads(), before);
}

// Closing the window hides the page, which stops the curves; a window destroyed while they run
// (as at the end of the program) stops and joins them in the panel's destructor.
TEST_F(LearningTabTest, ClosingOrDestroyingTheWindowWhileTheCurvesRunIsSafe) {
    const int before = threadsOfAShownWindow();
    for (const bool close : {true, false}) {
        SCOPED_TRACE(close ? "closed" : "destroyed");
        form = makeForm(reporter);
        ASSERT_TRUE(startLongCurves());
        ASSERT_TRUE(panel()->curvesRunning());
        if (close) {
            form->close();
            EXPECT_FALSE(panel()->curvesRunning());
        }
        form.reset();
        QCoreApplication::processEvents();
        EXPECT_EQ(support::runningThreads(), before);
    }
}

// Pages 1 and 2 draw the same numbers whether or not curves were computed in between.
TEST_F(LearningTabTest, TheCurvesLeaveTheWindowsRandomStreamAlone) {
    const auto samplesAfter = [&](bool curves) {
        form = makeForm(reporter);
        UniformState = 12345;
        click(form->Button3);
        if (curves) {
            panel()->repetitionsBox()->setValue(5);
            showLearningAndWait();
            EXPECT_FALSE(panel()->curves().Curves.empty());
            showPage(form->TabSheet2);
        }
        click(form->Button3);
        return std::pair{form->X1Samples, UniformState};
    };
    const auto without = samplesAfter(false);
    const auto with = samplesAfter(true);
    EXPECT_EQ(with.first, without.first);
    EXPECT_EQ(with.second, without.second);
}

// The ticks of the learning chart's logarithmic axes: a tick in every third of the height, in
// the roundest steps the room allows.
TEST(LearningTicks, PutATickIntoEveryThirdInTheRoundestStepsThatFit) {
    const struct {
        double lower, upper;
        int room;
        std::vector<double> want; // empty: any ticks that cover the thirds
    } cases[] = {
        {1.27, 40, 5, {2, 5, 10, 20}},         // the start model's error axis
        {10.7, 15, 5, {11, 12, 13, 14, 15}},   // a fifth of a decade: whole numbers
        {1e-4, 50, 6, {1e-4, 1e-2, 1}},        // an excess over many decades: every other decade
        {3, 10000, 5, {10, 100, 1000, 10000}}, // the training sizes
        {13.0, 13.9, 4, {}},                   // narrower than any mantissa steps: even steps
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lower) + " .. " + std::to_string(c.upper));
        const std::vector<double> ticks = learning_ticks::logTicks(c.lower, c.upper, c.room);
        EXPECT_TRUE(learning_ticks::coversThirds(ticks, c.lower, c.upper))
            << ::testing::PrintToString(ticks);
        EXPECT_LE(static_cast<int>(ticks.size()), c.room);
        if (!c.want.empty()) {
            ASSERT_EQ(ticks.size(), c.want.size());
            for (std::size_t i = 0; i < ticks.size(); ++i) {
                EXPECT_NEAR(ticks[i], c.want[i], 1e-12 * c.want[i]);
            }
        }
        for (const double t : ticks) {
            EXPECT_GE(t, c.lower * (1 - 1e-9));
            EXPECT_LE(t, c.upper * (1 + 1e-9));
        }
    }
    // Room for two ticks only: two at most, whatever they cover.
    EXPECT_LE(learning_ticks::logTicks(1, 40, 2).size(), 2U);
    EXPECT_TRUE(learning_ticks::logTicks(0, 40, 5).empty());
    EXPECT_TRUE(learning_ticks::logTicks(5, 5, 5).empty());
}

TEST_F(LearningTabTest, EveryControlIsNamedAndDescribed) {
    std::vector<QWidget*> controls = {panel()->table(),         panel()->seedEdit(),
                                      panel()->newSeedButton(), panel()->repetitionsBox(),
                                      panel()->computeButton(), panel()->cancelButton(),
                                      panel()->progressBar(),   panel()->curveChart()};
    for (std::size_t rule = 0; rule < 4; ++rule) {
        controls.push_back(panel()->boundaryBox(rule));
        controls.push_back(panel()->curveBox(rule));
    }
    for (const QWidget* control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_FALSE(control->objectName().isEmpty());
        EXPECT_FALSE(control->accessibleName().isEmpty());
        EXPECT_FALSE(control->accessibleDescription().isEmpty());
        if (control != panel()->curveChart()) {
            EXPECT_FALSE(control->toolTip().isEmpty());
        }
    }
    EXPECT_EQ(panel()->boundaryBox(3)->accessibleName(),
              QStringLiteral("Boundary of Naive Bayes (estimated)"));
    EXPECT_EQ(panel()->curveBox(0)->text(), QStringLiteral("Quadratic (estimated)"));
}

class LearningTabShownTest : public LearningTabTest {
protected:
    void SetUp() override {
        LearningTabTest::SetUp();
        form->resize(688, 541);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
};

// At the designed size and at 640 x 480 every figure fits its cell, the text column needs no
// sideways scrolling, and the curve chart keeps a plot that can be read.
TEST_F(LearningTabShownTest, IsReadableAtTheDesignedSizeAndAt640By480) {
    form->UpDown2->setValue(1000);
    click(form->Button3);
    panel()->repetitionsBox()->setValue(3);
    showLearningAndWait();
    for (const QSize size : {QSize(688, 541), QSize(640, 480)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        form->resize(size);
        QCoreApplication::processEvents();
        const QFontMetrics metrics(table()->font());
        const int margins =
            2 * (table()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table()) + 1);
        for (int r = 0; r < table()->rowCount(); ++r) {
            for (int c = 0; c < table()->columnCount(); ++c) {
                const QString cell = table()->item(r, c)->text();
                EXPECT_LE(metrics.horizontalAdvance(cell), table()->columnWidth(c) - margins)
                    << cell.toStdString();
            }
        }
        EXPECT_GE(table()->viewport()->width(), table()->horizontalHeader()->length());
        EXPECT_FALSE(panel()->textArea()->horizontalScrollBar()->isVisible());
        // Every control of the column lies inside it, clear of its right edge.
        const QWidget* column = panel()->textArea()->widget();
        for (const QWidget* control : column->findChildren<QWidget*>()) {
            if (control->isVisible()) {
                EXPECT_LE(control->mapTo(column, QPoint(control->width(), 0)).x(), column->width())
                    << control->objectName().toStdString();
            }
        }
        TChart* chart = panel()->curveChart();
        const QRect plot = chart->layoutRects().plot;
        EXPECT_GE(plot.width(), 150);
        EXPECT_GE(plot.height(), 90);
        EXPECT_TRUE(chart->rect().contains(chart->layoutRects().legend));
    }
}

// The band between the 10th and the 90th percentile is filled, lightly, in the rule's colour.
TEST_F(LearningTabShownTest, TheBandIsFilledInTheRulesColour) {
    click(form->Button3);
    panel()->repetitionsBox()->setValue(20);
    panel()->curveBox(1)->setChecked(false);
    showLearningAndWait();
    TChart* chart = panel()->curveChart();
    chart->refresh();
    const theory::RuleCurve& quadratic = panel()->curves().Curves.at(0);
    // Between the percentiles at n = 3, the widest band: halfway in the log scale, a little to
    // the right of the axis.
    const double x = std::sqrt(3.0 * 5.0);
    // The lines there, straight between n = 3 and n = 5 on the logarithmic axes.
    const auto at = [](const std::vector<double>& v) {
        return std::sqrt(v[0] * v[1]) * 100;
    };
    const double low = at(quadratic.P10), high = at(quadratic.P90), mean = at(quadratic.Mean);
    ASSERT_GT(high, 1.5 * low);
    // Halfway between the mean's line and the wider side of the band, clear of every line.
    const double y = mean / low > high / mean ? std::sqrt(low * mean) : std::sqrt(mean * high);
    const QImage image = chart->grab().toImage();
    const double ratio = image.devicePixelRatio();
    const QColor inside = image.pixelColor(static_cast<int>(chart->xAxis->coordToPixel(x) * ratio),
                                           static_cast<int>(chart->yAxis->coordToPixel(y) * ratio));
    // Blue over white, lightly: blue stays high, red and green drop a little.
    EXPECT_GT(inside.blue(), 240) << inside.name().toStdString();
    EXPECT_LT(inside.red(), 245) << inside.name().toStdString();
    EXPECT_GT(inside.red(), 150) << inside.name().toStdString();
    // At the same height far to the right, where the band has narrowed to the floor, the plot is
    // untinted (white, or the grey of a grid line).
    const QColor outside =
        image.pixelColor(static_cast<int>(chart->xAxis->coordToPixel(1500) * ratio),
                         static_cast<int>(chart->yAxis->coordToPixel(y) * ratio));
    EXPECT_EQ(outside.red(), outside.blue()) << outside.name().toStdString();
    EXPECT_EQ(outside.green(), outside.blue()) << outside.name().toStdString();
}

// The floor lies inside the plot with its value beside it, the error axis says it is
// logarithmic and labels every third of its height, and the legend names the rules and the
// band, for the last Generate's model and a preset, at the start size and a large window.
TEST_F(LearningTabShownTest, TheFloorLiesInsideThePlotWithItsLabelAndTicksInEveryThird) {
    click(form->Button3);
    panel()->repetitionsBox()->setValue(5);
    panel()->curveBox(2)->setChecked(true);
    showLearningAndWait();
    for (const bool parabola : {false, true}) {
        SCOPED_TRACE(parabola ? "Parabola" : "the last Generate's model");
        if (parabola) {
            restartAndWait([&] { choosePreset(QStringLiteral("Parabola")); });
        }
        const theory::LearningCurves& curves = panel()->curves();
        ASSERT_TRUE(curves.BayesRisk.defined());
        const double floor = curves.BayesRisk.value() * 100;
        const QString risk = riskWritten(curves.BayesRisk.value());
        if (parabola) {
            EXPECT_EQ(risk, QStringLiteral("13.7 %"));
            EXPECT_EQ(panel()->curveModelLine()->text(),
                      QStringLiteral("The explored model: Parabola, Bayes risk 13.7 %"));
        }
        for (const QSize size : {QSize(688, 541), QSize(1500, 1100)}) {
            SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
            form->resize(size);
            QCoreApplication::processEvents();
            TChart* chart = panel()->curveChart();
            chart->refresh();
            EXPECT_EQ(chart->Title().lines(),
                      QStringList{QStringLiteral("Learning curves (log scale)")});
            EXPECT_EQ(chart->yAxis->scaleType(), QCPAxis::stLogarithmic);
            const QRect plot = chart->layoutRects().plot;
            const QCPRange range = chart->yAxis->range();
            EXPECT_LT(range.lower, floor);
            QCPItemText* label = panel()->floorLabel();
            ASSERT_TRUE(label->visible());
            EXPECT_EQ(label->text(), QStringLiteral("Bayes risk ") + risk);
            // The floor, and its label below it, inside the plot.
            const double floorY = chart->yAxis->coordToPixel(floor);
            EXPECT_LT(floorY, plot.bottom() - 4);
            EXPECT_GE(label->top->pixelPosition().y(), floorY - 1);
            EXPECT_LE(label->bottom->pixelPosition().y(), plot.bottom() + 1);
            EXPECT_LE(label->right->pixelPosition().x(), plot.right() + 1);
            EXPECT_GE(label->left->pixelPosition().x(), plot.left());
            // Labelled ticks in every third of the error axis, and three at least on each.
            const QVector<double> yTicks = chart->yAxis->tickVector();
            EXPECT_TRUE(learning_ticks::coversThirds({yTicks.begin(), yTicks.end()}, range.lower,
                                                     range.upper))
                << yTicks.size();
            EXPECT_GE(yTicks.size(), 3);
            EXPECT_GE(chart->xAxis->tickVector().size(), 3);
            EXPECT_TRUE(chart->yAxis->tickLabels());
            EXPECT_TRUE(chart->xAxis->tickLabels());
        }
        QStringList legend;
        for (const TChartSeries* series : panel()->curveChart()->seriesList()) {
            if (series->look().showInLegend) {
                legend << series->title();
            }
        }
        EXPECT_EQ(legend,
                  (QStringList{QStringLiteral("Quadratic (estimated)"),
                               QStringLiteral("Linear (estimated)"), QStringLiteral("Nearest mean"),
                               BandEntry, QStringLiteral("Bayes risk")}));
    }
}

// "Excess over the Bayes risk" redraws the same curves less the floor, without computing them
// again; "Error" brings the floor back.
TEST_F(LearningTabShownTest, TheExcessIsTheErrorLessTheFloor) {
    click(form->Button3);
    panel()->repetitionsBox()->setValue(5);
    showLearningAndWait();
    const theory::LearningCurves curves = panel()->curves();
    const double floor = curves.BayesRisk.value() * 100;
    panel()->curveValueBox()->setCurrentIndex(LearningPanel::ExcessValue);
    EXPECT_FALSE(panel()->curvesRunning());
    TChart* chart = panel()->curveChart();
    const TChartSeries* mean = seriesTitled(chart, QStringLiteral("Quadratic (estimated)"));
    ASSERT_NE(mean, nullptr);
    Points want;
    for (std::size_t i = 0; i < curves.Sizes.size(); ++i) {
        want.emplace_back(static_cast<double>(curves.Sizes[i]),
                          curves.Curves[0].Mean[i] * 100 - floor);
    }
    EXPECT_EQ(pointsOf(*mean), want);
    EXPECT_EQ(seriesTitled(chart, QStringLiteral("Bayes risk")), nullptr);
    EXPECT_FALSE(panel()->floorLabel()->visible());
    EXPECT_EQ(chart->settings().left.title, QStringLiteral("excess over the Bayes risk (%)"));
    panel()->curveValueBox()->setCurrentIndex(LearningPanel::ErrorValue);
    EXPECT_NE(seriesTitled(chart, QStringLiteral("Bayes risk")), nullptr);
    EXPECT_TRUE(panel()->floorLabel()->visible());
    EXPECT_EQ(chart->settings().left.title, QStringLiteral("exact error (%)"));
}

// Cancel keeps the sizes finished by then on the chart, the curves the same seed gives them in
// a whole computation, and says that they are partial.
TEST_F(LearningTabShownTest, CancelKeepsTheFinishedSizesMarkedAsPartial) {
    click(form->Button3);
    constexpr int Repetitions = 3000;
    panel()->repetitionsBox()->setValue(Repetitions);
    showLearning();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel()->progressBar()->value() > 2 * Repetitions; },
                                CurveTimeoutMs));
    click(panel()->cancelButton());
    ASSERT_FALSE(panel()->curvesRunning());
    const theory::LearningCurves& partial = panel()->curves();
    ASSERT_TRUE(partial.Cancelled);
    const std::size_t finished = partial.Sizes.size();
    ASSERT_GE(finished, 2U);
    ASSERT_LT(finished, 20U) << "finished before the cancel: make the computation longer";
    theory::CurveSettings settings = panel()->curveSettings();
    settings.Sizes.resize(finished);
    const theory::LearningCurves whole = theory::learning_curves(storedRun().Model, settings);
    const TChartSeries* mean =
        seriesTitled(panel()->curveChart(), QStringLiteral("Quadratic (estimated)"));
    ASSERT_NE(mean, nullptr);
    EXPECT_EQ(pointsOf(*mean), curvePoints(whole.Sizes, whole.Curves[0].Mean));
    EXPECT_EQ(panel()->curveChart()->Foot().lines().value(0),
              QStringLiteral("Partial: cancelled after %1 of 20 sizes (n up to %2).")
                  .arg(finished)
                  .arg(whole.Sizes.back()));
    EXPECT_TRUE(panel()->floorLabel()->visible());
}

// A model changed while the tab is hidden (a drag on the Two classes tab) stops the computation
// of the old one at once; shown again, the tab draws the new model's curves and names it.
TEST_F(LearningTabShownTest, AModelChangeWhileHiddenStopsTheComputationAtOnce) {
    const int before = support::runningThreads();
    click(form->Button3);
    panel()->repetitionsBox()->setValue(10000);
    showLearning();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return panel()->progressBar()->value() > 0; }, CurveTimeoutMs));
    form->TabSheet4->tabs()->setCurrentWidget(form->TabSheet4->twoClassPanel());
    QCoreApplication::processEvents();
    ASSERT_TRUE(panel()->curvesRunning()) << "the same model goes on behind another tab";
    const theory::TwoClassModel parabola = choosePreset(QStringLiteral("Parabola"));
    EXPECT_FALSE(panel()->curvesRunning());
    EXPECT_EQ(support::runningThreads(), before);
    restartAndWait([&] {
        showLearning();
        EXPECT_TRUE(panel()->curvesRunning());
        panel()->repetitionsBox()->setValue(3);
    });
    EXPECT_EQ(panel()->curveModelLine()->text(),
              QStringLiteral("The explored model: Parabola, Bayes risk 13.7 %"));
    theory::CurveSettings settings;
    settings.Repetitions = 3;
    expectCurvesOf(parabola, settings);
    EXPECT_EQ(support::runningThreads(), before);
}

// Each of the tab's models is named above what shows it: the table the last Generate's, the
// curves the explored model's or, as chosen, the last Generate's.
TEST_F(LearningTabShownTest, TheTableAndTheCurvesNameTheirModels) {
    form->UpDown2->setValue(1000);
    click(form->Button3);
    panel()->repetitionsBox()->setValue(3);
    showLearningAndWait();
    const theory::TwoClassModel generated = storedRun().Model;
    const QString generatedRisk =
        riskWritten(theory::learning_curves(generated, {}).BayesRisk.value());
    EXPECT_EQ(panel()->source()->text(),
              QStringLiteral("The last Generate: 1000 per class, Bayes risk ") + generatedRisk);
    EXPECT_EQ(panel()->curveModelLine()->text(),
              QStringLiteral("The explored model: as set on the Two classes tab, Bayes risk ") +
                  generatedRisk);
    restartAndWait([&] { choosePreset(QStringLiteral("Parabola")); });
    EXPECT_EQ(panel()->curveModelLine()->text(),
              QStringLiteral("The explored model: Parabola, Bayes risk 13.7 %"));
    restartAndWait(
        [&] { panel()->curvesForBox()->setCurrentIndex(LearningPanel::LastGenerateModel); });
    EXPECT_EQ(panel()->curveModel(), generated);
    EXPECT_EQ(panel()->curveModelLine()->text(),
              QStringLiteral("The last Generate's model: 1000 per class, Bayes risk ") +
                  generatedRisk);
    theory::CurveSettings settings;
    settings.Repetitions = 3;
    expectCurvesOf(generated, settings);
    // The table stays the last Generate's whatever the curves are for.
    EXPECT_EQ(panel()->source()->text(),
              QStringLiteral("The last Generate: 1000 per class, Bayes risk ") + generatedRisk);
}

} // namespace
