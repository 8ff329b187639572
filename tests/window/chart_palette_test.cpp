// Every chart of the window under a light and a dark desktop: texts readable (WCAG contrast of
// at least 4.5:1, measured in the rendering), panels that turn dark together, series that stay
// apart, and the light look exactly as before a dark spell.
#include "support/chart_contrast.h"
#include "support/form_fixture.h"

#include <QDir>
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

INSTANTIATE_TEST_SUITE_P(Desktops, ChartPaletteTest,
                         ::testing::Values(Desktop::Light, Desktop::Dark),
                         [](const ::testing::TestParamInfo<Desktop>& param) {
                             return param.param == Desktop::Dark ? std::string("Dark")
                                                                 : std::string("Light");
                         });

} // namespace
