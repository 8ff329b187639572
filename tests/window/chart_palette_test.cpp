// Every chart of the window under a light and a dark desktop: texts readable (WCAG contrast of
// at least 4.5:1, measured in the rendering), panels that turn dark together, series that stay
// apart, the Theory page's marks standing out from the regions and bands they lie on (3:1), and
// the light look exactly as before a dark spell.
#include "support/chart_contrast.h"
#include "support/form_fixture.h"
#include "theory_page/learning_look.h"

#include <QCheckBox>
#include <QDir>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>

#include <set>
#include <string>

namespace {

using chart_colors::contrast;
using chart_colors::luminance;

enum class Desktop { Light, Dark };

class ChartPaletteFixture : public FormTest {
protected:
    // Every chart with something on it: both pages' commands, and the Theory page computed.
    void fillEveryChart(TForm1& window) {
        window.resize(688, 541);
        window.show();
        window.PageControl1->setCurrentWidget(window.TabSheet1);
        QTest::mouseClick(window.Button1, Qt::LeftButton);
        QTest::mouseClick(window.Button2, Qt::LeftButton);
        window.PageControl1->setCurrentWidget(window.TabSheet2);
        QTest::mouseClick(window.Button3, Qt::LeftButton);
        window.PageControl1->setCurrentWidget(window.TabSheet4);
        QCoreApplication::processEvents();
    }

    static QList<TChart*> chartsOf(const TForm1& window) {
        return {window.Chart1, window.Chart2, window.Chart3, window.TabSheet4->modelChart(),
                window.TabSheet4->qqChart()};
    }

    void saveForPeople(TForm1& window, const QString& name) {
        const QString dir = qEnvironmentVariable("GAUSSBAYES_SCREENSHOT_DIR", QDir::tempPath());
        QDir().mkpath(dir);
        for (QWidget* page :
             {window.TabSheet1, window.TabSheet2, static_cast<QWidget*>(window.TabSheet4)}) {
            window.PageControl1->setCurrentWidget(page);
            QCoreApplication::processEvents();
            window.grab().save(dir + QStringLiteral("/%1-%2.png").arg(name, page->objectName()));
        }
    }

    // The texts, panels and series of every chart, as a person reading them needs them.
    void expectReadable(TForm1& window, Desktop desktop) {
        for (TChart* chart : chartsOf(window)) {
            bringToFront(chart);
            const std::string name = chart->objectName().toStdString();
            ASSERT_TRUE(chart->isVisible()) << name;
            const std::vector<MeasuredText> texts = measureTexts(*chart);
            ASSERT_GE(texts.size(), 5U) << name;
            for (const MeasuredText& t : texts) {
                EXPECT_GE(t.contrast, chart_colors::TextContrast)
                    << name << " " << t.what << " at " << t.rect.x() << "," << t.rect.y() << ": "
                    << t.text.name().toStdString() << " on " << t.background.name().toStdString();
            }
            const QColor panel = chart->settings().panelColor;
            const QImage image = chartImage(*chart);
            // The panel as drawn, inside the bevel.
            EXPECT_EQ(image.pixelColor(3, 3), panel) << name;
            if (desktop == Desktop::Dark) {
                EXPECT_TRUE(chart_colors::isDark(panel))
                    << name << " " << panel.name().toStdString();
            } else {
                EXPECT_FALSE(chart_colors::isDark(panel)) << name;
            }
            // Series keep apart from each other and, on a dark panel, from the panel (3:1).
            std::set<QRgb> shown;
            for (const TChartSeries* series : chart->seriesList()) {
                const QColor drawn = chart->shownColor(series->color());
                shown.insert(drawn.rgb());
                if (desktop == Desktop::Dark) {
                    EXPECT_GE(contrast(drawn, panel), chart_colors::GraphicContrast)
                        << name << " " << series->title().toStdString();
                }
            }
            std::set<QRgb> chosen;
            for (const TChartSeries* series : chart->seriesList()) {
                chosen.insert(series->color().rgb());
            }
            EXPECT_EQ(shown.size(), chosen.size()) << name;
        }
    }
};

class ChartPaletteTest : public ChartPaletteFixture,
                         public ::testing::WithParamInterface<Desktop> {};

TEST_P(ChartPaletteTest, EveryChartIsReadableOnADesktopOfThatPaletteFromTheStart) {
    std::unique_ptr<ApplicationPaletteGuard> desktop;
    if (GetParam() == Desktop::Dark) {
        desktop = std::make_unique<ApplicationPaletteGuard>(darkPalette());
    }
    form = makeForm(reporter);
    fillEveryChart(*form);
    ASSERT_TRUE(reporter->errors.isEmpty());
    expectReadable(*form, GetParam());
    saveForPeople(*form,
                  GetParam() == Desktop::Dark ? QStringLiteral("dark") : QStringLiteral("light"));
}

TEST_F(ChartPaletteFixture, APaletteChangedWhileTheWindowIsOpenIsFollowedAndUndoneExactly) {
    fillEveryChart(*form);
    std::vector<QImage> before;
    for (TChart* chart : chartsOf(*form)) {
        bringToFront(chart);
        // The automatic ranges leave room for markers by the plot's size in pixels, which the
        // first layout after a Generate still changes: the second refresh is the settled one.
        chart->refresh();
        before.push_back(chartImage(*chart));
    }
    {
        const ApplicationPaletteGuard dark(darkPalette());
        expectReadable(*form, Desktop::Dark);
    }
    // Back on the light desktop every chart looks exactly as it did, its specified colours
    // (Chart3's white panel, the page-1 charts' button face) included.
    EXPECT_EQ(form->Chart3->settings().panelColor, QColor(Qt::white));
    for (TChart* chart : {form->Chart1, form->Chart2}) {
        EXPECT_EQ(chart->settings().panelColor, form->palette().color(QPalette::Button));
    }
    const QList<TChart*> charts = chartsOf(*form);
    for (qsizetype i = 0; i < charts.size(); ++i) {
        bringToFront(charts[i]);
        EXPECT_TRUE(chartImage(*charts[i]) == before[static_cast<std::size_t>(i)])
            << charts[i]->objectName().toStdString();
    }
    expectReadable(*form, Desktop::Light);
}

// The Theory page's charts, each in a state that puts its marks on what they can lie on.
enum class TheoryChart { Model, ModelWithOverlays, Risk, Roc, Chow, LearningCurves, Qq };

struct MarkCase {
    const char* name;
    TheoryChart chart;
    // Series that must be among those measured, so that a mark drawn nowhere does not pass.
    std::vector<const char*> marks;
};

void PrintTo(const MarkCase& row, std::ostream* out) {
    *out << row.name;
}

const MarkCase MarkCases[] = {
    {"Model",
     TheoryChart::Model,
     {"Class 1 mean handle", "Class 1 spread handle", "Class 2 mean handle",
      "Class 2 spread handle", "Class 1: 1σ and 2σ", "Class 2: 1σ and 2σ", "Decision boundary",
      "Tested point"}},
    {"ModelWithOverlays",
     TheoryChart::ModelWithOverlays,
     {"Class 1 samples", "Class 2 samples", "Class 1 mean handle", "Class 2 mean handle",
      "Neyman-Pearson boundary", "Reject region", "Quadratic (estimated)"}},
    {"Risk", TheoryChart::Risk, {"This model", "Measured"}},
    {"Roc", TheoryChart::Roc, {"This model", "Measured"}},
    {"Chow", TheoryChart::Chow, {"Error against reject rate", "This reject cost"}},
    {"LearningCurves",
     TheoryChart::LearningCurves,
     {"Quadratic (estimated)", "Linear (estimated)", "Bayes risk"}},
    {"Qq", TheoryChart::Qq, {"Box–Muller", "Polar method", "sample = quantile"}},
};

class TheoryMarksTest : public ChartPaletteFixture,
                        public ::testing::WithParamInterface<std::tuple<Desktop, MarkCase>> {
protected:
    // The chart of the case, in front, with everything it draws in this state.
    TChart* prepare(TheoryChart which) {
        TheoryPage* page = form->TabSheet4;
        switch (which) {
        case TheoryChart::Model:
            return page->modelChart();
        case TheoryChart::ModelWithOverlays: {
            page->twoClassPanel()->samplesBox()->setChecked(true);
            DecisionsPanel* decisions = page->decisionsPanel();
            for (QCheckBox* box :
                 {decisions->minimumRiskBoundaryBox(), decisions->neymanPearsonBoundaryBox(),
                  decisions->rejectRegionBox()}) {
                box->setChecked(true);
            }
            for (std::size_t rule = 0; rule < learning_look::RuleCount; ++rule) {
                page->learningPanel()->boundaryBox(rule)->setChecked(true);
            }
            QCoreApplication::processEvents();
            return page->modelChart();
        }
        case TheoryChart::Risk:
            return page->riskChart();
        case TheoryChart::Roc:
            return page->rocChart();
        case TheoryChart::Chow:
            return page->decisionsPanel()->chowChart();
        case TheoryChart::LearningCurves: {
            LearningPanel* learning = page->learningPanel();
            // Few repetitions: the bands are as wide, the wait short.
            learning->repetitionsBox()->setValue(5);
            QSignalSpy finished(learning, &LearningPanel::curvesFinished);
            bringToFront(learning->curveChart());
            EXPECT_TRUE(!finished.isEmpty() || finished.wait(120000));
            return learning->curveChart();
        }
        case TheoryChart::Qq:
            return page->qqChart();
        }
        return nullptr;
    }
};

TEST_P(TheoryMarksTest, EveryMarkStandsOutFromTheRegionOrBandUnderIt) {
    const auto& [palette, row] = GetParam();
    std::unique_ptr<ApplicationPaletteGuard> desktop;
    if (palette == Desktop::Dark) {
        desktop = std::make_unique<ApplicationPaletteGuard>(darkPalette());
    }
    form = makeForm(reporter);
    fillEveryChart(*form);
    ASSERT_TRUE(reporter->errors.isEmpty());
    // A click on the model chart away from the handles tests that point, which it marks.
    TChart* model = form->TabSheet4->modelChart();
    bringToFront(model);
    const QRect plot = model->layoutRects().plot;
    QTest::mouseClick(model, Qt::LeftButton, {},
                      plot.topLeft() + QPoint(plot.width() / 5, plot.height() / 5));
    QCoreApplication::processEvents();

    TChart* chart = prepare(row.chart);
    ASSERT_NE(chart, nullptr);
    bringToFront(chart);
    const MeasuredMarks measured = measureMarks(*chart);
    // For people to look at, beside the pages saveForPeople writes.
    const QString dir = qEnvironmentVariable("GAUSSBAYES_SCREENSHOT_DIR", QDir::tempPath());
    chartImage(*chart).save(
        dir + QStringLiteral("/marks-%1%2.png")
                  .arg(palette == Desktop::Dark ? QStringLiteral("dark") : QStringLiteral("light"),
                       QString::fromUtf8(row.name)));
    std::set<QString> seen;
    for (const MeasuredMark& mark : measured.marks) {
        seen.insert(mark.series);
        EXPECT_GE(mark.contrast, chart_colors::GraphicContrast)
            << mark.series.toStdString() << ": " << mark.mark.name().toStdString() << " on "
            << mark.ground.name().toStdString() << " (" << mark.pixels << " pixels)";
    }
    for (const char* title : row.marks) {
        EXPECT_TRUE(seen.count(QString::fromUtf8(title)) == 1) << title << " not measured";
    }
    // The regions and bands stay backgrounds: seen, but faint beside the marks on them.
    const QColor panel = chart->settings().panelColor;
    for (const QColor& fill : groundFills(measured, *chart)) {
        const double ratio = contrast(fill, panel);
        EXPECT_GE(ratio, 1.1) << fill.name().toStdString() << " on " << panel.name().toStdString();
        EXPECT_LE(ratio, 2.0) << fill.name().toStdString() << " on " << panel.name().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(DesktopsAndCharts, TheoryMarksTest,
                         ::testing::Combine(::testing::Values(Desktop::Light, Desktop::Dark),
                                            ::testing::ValuesIn(MarkCases)),
                         [](const ::testing::TestParamInfo<std::tuple<Desktop, MarkCase>>& param) {
                             return std::string(std::get<0>(param.param) == Desktop::Dark
                                                    ? "Dark"
                                                    : "Light") +
                                    std::get<1>(param.param).name;
                         });

INSTANTIATE_TEST_SUITE_P(Desktops, ChartPaletteTest,
                         ::testing::Values(Desktop::Light, Desktop::Dark),
                         [](const ::testing::TestParamInfo<Desktop>& param) {
                             return param.param == Desktop::Dark ? std::string("Dark")
                                                                 : std::string("Light");
                         });

} // namespace
