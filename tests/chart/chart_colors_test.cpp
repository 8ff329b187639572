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

class ChartPaletteChartTest : public ChartTest {};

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
