// A chart's colours and the palette: panels that follow it, texts that read on the panel,
// series that stay visible, and the contrast arithmetic they rest on.
#include "chart_fixture.h"
#include "support/chart_contrast.h"

#include "chart/chart_colors.h"
#include "chart/chart_state.h"
#include "chart/editor/axis_page.h"
#include "chart/editor/chart_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace {

using chart_colors::contrast;

TEST(ChartColors, ContrastIsTheWcagRatioAndReadableOnReachesTheGoal) {
    EXPECT_NEAR(contrast(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(contrast(Qt::white, Qt::black), 21.0, 1e-9);
    EXPECT_NEAR(contrast(QColor(42, 42, 42), QColor(42, 42, 42)), 1.0, 1e-12);
    // WCAG's worked example: #767676 on white is just 4.54:1.
    EXPECT_NEAR(contrast(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
    EXPECT_NEAR(contrast(QColor(0, 0, 255), Qt::white), 8.59, 0.01);

    const struct {
        QColor color;
        QColor background;
        double wanted;
    } rows[] = {
        {QColor(0, 0, 255), QColor(42, 42, 42), 4.5},   // the kit's blue on a dark base
        {QColor(128, 0, 255), QColor(53, 53, 53), 3.0}, // violet on a dark button face
        {QColor(255, 255, 0), Qt::white, 4.5},          // yellow on white: darkened
        {QColor(0, 0, 0), QColor(0, 0, 0), 4.5},        // black on black: to a grey
        {QColor(20, 20, 20), QColor(128, 128, 128), 4.5},
    };
    for (const auto& row : rows) {
        const QColor readable = chart_colors::readableOn(row.color, row.background, row.wanted);
        EXPECT_GE(contrast(readable, row.background), row.wanted)
            << row.color.name().toStdString() << " on " << row.background.name().toStdString();
        // Its hue stays, where it has one.
        if (row.color.hslSaturation() > 0) {
            EXPECT_NEAR(readable.hslHue(), row.color.hslHue(), 2) << row.color.name().toStdString();
        }
    }
    // A colour that reads already is left alone.
    EXPECT_EQ(chart_colors::readableOn(Qt::red, Qt::white, 3.0), QColor(Qt::red));
}

TEST(ChartColors, LightPanelsKeepTheKitsColoursAndDarkOnesReadWell) {
    const QPalette light = QApplication::style()->standardPalette();
    for (const QColor& panel : {QColor(Qt::white), QColor(240, 240, 240), QColor(212, 208, 200)}) {
        const chart_colors::Colors c = chart_colors::forPanel(panel, light);
        EXPECT_EQ(c.ink, QColor(Qt::black));
        EXPECT_EQ(c.accent, QColor(0, 0, 255));
        EXPECT_EQ(c.grid, QColor(200, 200, 200));
        EXPECT_EQ(c.legendFill, QColor(Qt::white));
    }
    for (const QColor& panel :
         {QColor(42, 42, 42), QColor(53, 53, 53), QColor(0, 0, 80), QColor(90, 20, 20)}) {
        const chart_colors::Colors c = chart_colors::forPanel(panel, darkPalette());
        const std::string name = panel.name().toStdString();
        for (const QColor& text : {c.ink, c.accent, c.legendText, c.marksInk}) {
            EXPECT_GE(contrast(text, panel), chart_colors::TextContrast) << name;
        }
        EXPECT_GE(contrast(c.legendText, c.legendFill), chart_colors::TextContrast) << name;
        EXPECT_GE(contrast(c.marksInk, c.marksFill), chart_colors::TextContrast) << name;
        // Black and the kit's blue chosen for a text become the ink and the accent.
        EXPECT_EQ(c.text(Qt::black), c.ink);
        EXPECT_EQ(c.text(QColor(0, 0, 255)), c.accent);
        EXPECT_EQ(c.text(QColor(10, 200, 30)), QColor(10, 200, 30));
    }
}

TEST(ChartColors, FillsStayFaintOnWhiteAndShowAsMuchOnADarkPanel) {
    // The worked example of the header: a tenth and a half of red over white.
    EXPECT_EQ(chart_colors::over(QColor(255, 0, 0, 36), Qt::white), QColor(255, 219, 219));
    EXPECT_EQ(chart_colors::over(QColor(0, 0, 255, 255), Qt::white), QColor(0, 0, 255));
    const QColor fills[] = {QColor(255, 0, 0, 36), QColor(0, 255, 0, 48), QColor(96, 96, 96, 80),
                            QColor(0, 0, 255, 40), QColor(0, 0, 0, 40)};
    for (const QColor& panel : {QColor(Qt::white), QColor(240, 240, 240)}) {
        const chart_colors::Colors c = chart_colors::forPanel(panel, QPalette());
        for (const QColor& fill : fills) {
            EXPECT_EQ(chart_colors::fillColor(fill, panel, c), fill) << fill.name().toStdString();
        }
    }
    for (const QColor& panel : {QColor(42, 42, 42), QColor(53, 53, 53), QColor(0, 0, 80)}) {
        const chart_colors::Colors c = chart_colors::forPanel(panel, darkPalette());
        for (const QColor& fill : fills) {
            const std::string name =
                fill.name(QColor::HexArgb).toStdString() + " on " + panel.name().toStdString();
            const QColor shown = chart_colors::fillColor(fill, panel, c);
            const double onWhite = contrast(chart_colors::over(fill, Qt::white), Qt::white);
            const double onPanel = contrast(chart_colors::over(shown, panel), panel);
            // As visible as on white, and no more than one step of alpha beyond it.
            EXPECT_GE(onPanel, onWhite) << name;
            EXPECT_GE(shown.alpha(), fill.alpha()) << name;
            if (shown.alpha() > fill.alpha()) {
                QColor lessOpaque = shown;
                lessOpaque.setAlpha(shown.alpha() - 1);
                EXPECT_LT(contrast(chart_colors::over(lessOpaque, panel), panel), onWhite) << name;
            }
            EXPECT_LT(shown.alpha(), 255) << name;
        }
        // Opaque and fully transparent colours are no fills: drawn as series colours.
        EXPECT_EQ(chart_colors::fillColor(QColor(0, 0, 255), panel, c),
                  chart_colors::seriesColor(QColor(0, 0, 255), panel, c));
        EXPECT_EQ(chart_colors::fillColor(Qt::transparent, panel, c).alpha(), 0);
    }
}

TEST(ChartColors, MarksReachGraphicContrastOnEveryGroundAndStayWhereTheyDoAlready) {
    const QColor white(Qt::white);
    const QColor dark(42, 42, 42);
    const chart_colors::Colors light = chart_colors::forPanel(white, QPalette());
    const chart_colors::Colors darkColors = chart_colors::forPanel(dark, darkPalette());
    // The model chart's regions over each panel, as the chart works them out.
    const auto regions = [](const QColor& panel, const chart_colors::Colors& c) {
        return QList<QColor>{
            chart_colors::over(chart_colors::fillColor(QColor(255, 0, 0, 36), panel, c), panel),
            chart_colors::over(chart_colors::fillColor(QColor(0, 255, 0, 48), panel, c), panel)};
    };
    const struct {
        QColor chosen;
        QColor panel;
        bool changes;
    } rows[] = {
        {QColor(255, 0, 0), white, false},   // red reads on white and on both tints
        {QColor(128, 0, 255), white, false}, // the boundary's violet
        {QColor(0, 130, 0), white, false},   // class 2's handles
        {QColor(0, 255, 0), white, true},    // lime: 1.2:1 on its own tint
        {QColor(220, 100, 0), white, true},  // dark orange: 2.8:1 on the red tint
        {QColor(0, 130, 0), dark, true},     // class 2's handles on the dark lime tint
        {QColor(170, 0, 0), dark, true},     // class 1's on the dark red tint
        {QColor(0, 0, 0), dark, false},      // the ink
    };
    for (const auto& row : rows) {
        const chart_colors::Colors& c = row.panel == white ? light : darkColors;
        const QList<QColor> grounds = regions(row.panel, c);
        const std::string name =
            row.chosen.name().toStdString() + " on " + row.panel.name().toStdString();
        const QColor before = chart_colors::seriesColor(row.chosen, row.panel, c);
        const QColor shown = chart_colors::markColor(row.chosen, row.panel, c, grounds);
        for (const QColor& ground : grounds) {
            EXPECT_GE(contrast(shown, ground), chart_colors::GraphicContrast)
                << name << " against " << ground.name().toStdString();
        }
        EXPECT_GE(contrast(shown, row.panel), chart_colors::GraphicContrast) << name;
        EXPECT_EQ(shown != before, row.changes) << name << ": " << shown.name().toStdString();
        if (before.hslSaturation() > 0 && shown.hslSaturation() > 0) {
            EXPECT_NEAR(shown.hslHue(), before.hslHue(), 2) << name;
        }
        // Without grounds a mark is a series colour on the bare panel.
        EXPECT_EQ(chart_colors::markColor(row.chosen, row.panel, c, {}), before) << name;
    }
}

class ChartPaletteChartTest : public ChartTest {};

TEST_F(ChartPaletteChartTest, SeriesFollowTheShadingAndTheUnderlaysTheyAreDrawnOn) {
    const QColor lime(0, 255, 0);
    const QColor red(255, 0, 0);
    TChartSeries* limeLine = chart->addSeries(SeriesKind::Line, QStringLiteral("lime"), lime);
    TChartSeries* redLine = chart->addSeries(SeriesKind::Line, QStringLiteral("red"), red);
    diagonal(10);
    settle();
    const auto pen = [](const TChartSeries* series) {
        return qobject_cast<const QCPGraph*>(series->plottable())->pen().color();
    };
    ASSERT_EQ(pen(limeLine), lime);
    const QColor tint(0, 255, 0, 48);
    const struct {
        const char* what;
        std::function<void()> apply;
        QColor ground; // the one the lime line is measured on
        bool redStays; // red reads on the lime tint, not on both bands at once
    } rows[] = {
        {"shaded",
         [&] {
             chart->setRegionShading({[](double, double) { return 0; }, {tint}});
         },
         chart_colors::over(tint, Qt::white), true},
        {"under two bands",
         [&] {
             chart->setRegionShading({});
             chart->setUnderlays({tint, QColor(0, 0, 255, 40)});
         },
         chart_colors::over(QColor(0, 0, 255, 40), chart_colors::over(tint, Qt::white)), false},
    };
    for (const auto& row : rows) {
        row.apply();
        settle();
        // The line already there is drawn again in the colour that reads on the ground, and
        // so is its legend symbol, which is drawn with the same pen.
        EXPECT_GE(contrast(pen(limeLine), row.ground), chart_colors::GraphicContrast) << row.what;
        EXPECT_EQ(pen(limeLine), chart->shownColor(lime)) << row.what;
        EXPECT_EQ(pen(redLine) == red, row.redStays) << row.what;
        EXPECT_EQ(pen(redLine), chart->shownColor(red)) << row.what;
        EXPECT_EQ(limeLine->color(), lime) << row.what;
    }
    chart->setUnderlays({});
    settle();
    EXPECT_EQ(pen(limeLine), lime);
}

TEST_F(ChartPaletteChartTest, PaperAndFacePanelsFollowThePaletteAndAChosenColourStays) {
    auto face = std::make_unique<TChart>();
    face->updateSettings(
        [&](ChartSettings& s) { s.panelColor = chart_colors::face(face->palette()); });
    auto chosen = std::make_unique<TChart>();
    chosen->updateSettings([&](ChartSettings& s) { s.panelColor = QColor(255, 240, 200); });
    for (TChart* c : {face.get(), chosen.get()}) {
        c->resize(300, 200);
        c->show();
    }
    EXPECT_EQ(chart->settings().panelColor, QColor(Qt::white));
    {
        const ApplicationPaletteGuard dark(darkPalette());
        EXPECT_EQ(chart->settings().panelColor, darkPalette().color(QPalette::Base));
        EXPECT_EQ(face->settings().panelColor, darkPalette().color(QPalette::Button));
        EXPECT_EQ(chosen->settings().panelColor, QColor(255, 240, 200));
        // Texts take the colours that read on each panel: light on the dark ones, the kit's
        // black on the chosen light one.
        EXPECT_GE(contrast(chart->colors().ink, chart->settings().panelColor),
                  chart_colors::TextContrast);
        EXPECT_EQ(chosen->colors().ink, QColor(Qt::black));
    }
    EXPECT_EQ(chart->settings().panelColor, QColor(Qt::white));
    EXPECT_EQ(face->settings().panelColor, chart_colors::face(face->palette()));
    EXPECT_EQ(chosen->settings().panelColor, QColor(255, 240, 200));
}

TEST_F(ChartPaletteChartTest, TextsInBlackOrTheKitsBlueReadOnADarkPanelOfTheUsersChoice) {
    diagonal(20);
    chart->Title().setColor(Qt::black);
    chart->Foot().setLines({QStringLiteral("a footer in the kit's blue")});
    chart->updateSettings([&](ChartSettings& s) { s.bottom.title = QStringLiteral("x"); });
    chart->updateSettings([&](ChartSettings& s) { s.panelColor = QColor(20, 30, 60); });
    settle();
    const std::vector<MeasuredText> texts = measureTexts(*chart);
    ASSERT_GE(texts.size(), 6U);
    for (const MeasuredText& t : texts) {
        EXPECT_GE(t.contrast, chart_colors::TextContrast)
            << t.what << " " << t.text.name().toStdString() << " on "
            << t.background.name().toStdString();
    }
    // The settings keep what was chosen; only the drawing adapts.
    EXPECT_EQ(chart->Title().color(), QColor(Qt::black));
}

TEST_F(ChartPaletteChartTest, SeriesAreDrawnAsChosenOnLightPanelsAndVisiblyOnDarkOnes) {
    const QColor chosen[] = {Qt::red, Qt::yellow, QColor(0, 255, 0), QColor(128, 0, 255),
                             Qt::black};
    for (const QColor& color : chosen) {
        chart->addSeries(SeriesKind::Line, color.name(), color);
    }
    settle();
    // On white the chosen colours are drawn as they are, black included.
    for (const TChartSeries* series : chart->seriesList()) {
        EXPECT_EQ(chart->shownColor(series->color()), series->color());
        const auto* graph = qobject_cast<const QCPGraph*>(series->plottable());
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->pen().color(), series->color());
    }
    const ApplicationPaletteGuard dark(darkPalette());
    const QColor panel = chart->settings().panelColor;
    for (const TChartSeries* series : chart->seriesList()) {
        const QColor drawn = chart->shownColor(series->color());
        EXPECT_GE(contrast(drawn, panel), chart_colors::GraphicContrast)
            << series->title().toStdString();
        EXPECT_EQ(qobject_cast<const QCPGraph*>(series->plottable())->pen().color(), drawn);
        // The series keeps its colour for the editor and for a light desktop.
        EXPECT_EQ(series->color().name(), series->title());
    }
    // Red, yellow and lime read on the dark base as they are; black becomes the ink.
    EXPECT_EQ(chart->shownColor(Qt::red), QColor(Qt::red));
    EXPECT_EQ(chart->shownColor(Qt::black), chart->colors().ink);
}

TEST_F(ChartPaletteChartTest, RevertAfterAPaletteChangeKeepsThePanelOfTheNewPalette) {
    const chart_state::State light = chart_state::capture(*chart);
    const ApplicationPaletteGuard dark(darkPalette());
    chart_state::restore(*chart, light);
    EXPECT_EQ(chart->settings().panelColor, darkPalette().color(QPalette::Base));
}

TEST_F(ChartPaletteChartTest, TheEditorsMarkOfABadAxisEndReadsOnADarkDesktop) {
    diagonal(5);
    const ApplicationPaletteGuard dark(darkPalette());
    TChartEditor editor(chart.get());
    editor.findChild<QComboBox*>(QStringLiteral("axisChoice"))->setCurrentIndex(1);
    editor.findChild<QCheckBox*>(QStringLiteral("axisAutoMinimum"))->click();
    auto* minimum = editor.findChild<QLineEdit*>(QStringLiteral("axisMinimum"));
    ASSERT_NE(minimum, nullptr);
    const auto type = [minimum](const char* text) {
        minimum->selectAll();
        minimum->del();
        QTest::keyClicks(minimum, QString::fromLatin1(text));
    };
    type("abc");
    ASSERT_TRUE(AxisPage::isMarkedInvalid(minimum));
    const QColor marked = minimum->palette().color(QPalette::Base);
    EXPECT_TRUE(chart_colors::isDark(marked)) << marked.name().toStdString();
    EXPECT_NE(marked, darkPalette().color(QPalette::Base));
    EXPECT_GE(contrast(minimum->palette().color(QPalette::Text), marked),
              chart_colors::TextContrast);
    type("1");
    ASSERT_FALSE(AxisPage::isMarkedInvalid(minimum));
    EXPECT_EQ(minimum->palette().color(QPalette::Base), darkPalette().color(QPalette::Base));
}

} // namespace
