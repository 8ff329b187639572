// The context menu on every chart of the window: pages 1 and 2 and the Theory page. Exports
// through it give what the chart shows; the window's own charts open their editor from it; a
// failure is reported in the window's error box.
#include "support/chart_contrast.h"
#include "support/form_fixture.h"

#include "chart/chart_export.h"
#include "chart/chart_menu.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <string>

namespace {

// The largest difference of one colour channel between the averages of corresponding square
// blocks of pixels.
int blockDifference(const QImage& a, const QImage& b, int block) {
    int largest = 0;
    for (int top = 0; top + block <= a.height(); top += block) {
        for (int left = 0; left + block <= a.width(); left += block) {
            int sums[2][3] = {};
            for (int y = top; y < top + block; ++y) {
                for (int x = left; x < left + block; ++x) {
                    const QRgb pa = a.pixel(x, y);
                    const QRgb pb = b.pixel(x, y);
                    sums[0][0] += qRed(pa);
                    sums[0][1] += qGreen(pa);
                    sums[0][2] += qBlue(pa);
                    sums[1][0] += qRed(pb);
                    sums[1][1] += qGreen(pb);
                    sums[1][2] += qBlue(pb);
                }
            }
            for (int c = 0; c < 3; ++c) {
                largest = std::max(largest, std::abs(sums[0][c] - sums[1][c]) / (block * block));
            }
        }
    }
    return largest;
}

class ChartMenuWindowTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        form->resize(688, 541);
        form->show();
        form->PageControl1->setCurrentWidget(form->TabSheet1);
        click(form->Button1);
        click(form->Button2);
        form->PageControl1->setCurrentWidget(form->TabSheet2);
        click(form->Button3);
        form->PageControl1->setCurrentWidget(form->TabSheet4);
        QCoreApplication::processEvents();
        ASSERT_TRUE(reporter->errors.isEmpty());
    }

    QList<TChart*> charts() const {
        return {form->Chart1, form->Chart2, form->Chart3, form->TabSheet4->modelChart(),
                form->TabSheet4->qqChart()};
    }

    // Brings the chart's page and tab to the front, its automatic view settled.
    static void showChart(TChart* chart) {
        bringToFront(chart);
        chart->refresh();
    }

    static QMenu* rightClick(TChart* chart) {
        const QPoint at = chart->layoutRects().plot.center();
        QTest::mousePress(chart, Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseRelease(chart, Qt::RightButton, Qt::NoModifier, at);
        for (QMenu* menu : chart->findChildren<QMenu*>(QStringLiteral("chartContextMenu"))) {
            if (menu->isVisible()) {
                return menu;
            }
        }
        return nullptr;
    }

    // Chooses an entry of the chart's context menu; the dialogs answer with the path.
    void choose(TChart* chart, const char* entry, const QString& path, int filter) {
        ChartMenu* attached = ChartMenu::of(*chart);
        ASSERT_NE(attached, nullptr) << chart->objectName().toStdString();
        attached->dialogs().chooseSaveFile = [path,
                                              filter](QWidget*, const QString&, const QString&,
                                                      const QStringList& filters, const QString&) {
            return ChartDialogs::SaveChoice{path, filters[filter]};
        };
        QMenu* menu = rightClick(chart);
        ASSERT_NE(menu, nullptr) << chart->objectName().toStdString();
        auto* action = menu->findChild<QAction*>(QString::fromLatin1(entry));
        ASSERT_NE(action, nullptr) << entry;
        action->trigger();
        menu->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir dir;
};

TEST_F(ChartMenuWindowTest, EveryChartExportsAPngAndACsvOfWhatItShows) {
    for (TChart* chart : charts()) {
        showChart(chart);
        const std::string name = chart->objectName().toStdString();
        // On screen markers are stamped from a pixmap, in pictures drawn as smooth shapes:
        // the screen draws them as pictures do while it is compared.
        chart->setMarkerShapes(true, true);
        const QImage shown = chartImage(*chart);
        chart->setMarkerShapes(false, false);
        const QString png = dir.filePath(chart->objectName() + QStringLiteral(".png"));
        ASSERT_NO_FATAL_FAILURE(choose(chart, "exportPicture", png, 0));
        const QImage picture = QImage(png).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(picture.size(), shown.size()) << name;
        // Glyphs rasterise a little differently into an image than on screen: the same things
        // in the same places show as nearly the same colours in every block of 8 x 8 pixels,
        // where a view moved by 3 % already differs by more than 25 in some block.
        EXPECT_LE(blockDifference(shown, picture, 8), 20) << name;
        chart->setAutoScale(false);
        chart->xAxis->scaleRange(0.97);
        chart->replot();
        EXPECT_GT(blockDifference(chart->grab().toImage().convertToFormat(QImage::Format_RGB32),
                                  picture, 8),
                  20)
            << name << ": the comparison cannot tell a zoomed view";
        chart->resetZoom();
        chart->refresh();

        const QString csv = dir.filePath(chart->objectName() + QStringLiteral(".csv"));
        ASSERT_NO_FATAL_FAILURE(choose(chart, "exportData", csv, 1));
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QStringList rows = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
        // One column pair per series, one row per point of the longest.
        int longest = 0;
        for (const TChartSeries* series : chart->seriesList()) {
            longest = std::max(longest, series->count());
        }
        ASSERT_EQ(rows.size(), longest + 2) << name; // header, rows, the empty after the last
        const QStringList header = rows[0].split(u',');
        ASSERT_EQ(header.size(), 2 * chart->seriesList().size()) << name;
        // The x columns are named after the bottom axis, X where it has no title.
        const QString xTitle = chart->settings().bottom.title.isEmpty()
                                   ? QStringLiteral("X")
                                   : chart->settings().bottom.title;
        for (qsizetype s = 0; s < chart->seriesList().size(); ++s) {
            const TChartSeries* series = chart->seriesList()[s];
            EXPECT_EQ(header[2 * s], QStringLiteral("\"%1 %2\"").arg(series->title(), xTitle))
                << name;
            for (int i = 0; i < series->count(); ++i) {
                const QStringList cells = rows[i + 1].split(u',');
                EXPECT_EQ(cells[2 * s].toDouble(), series->xValue(i)) << name << " " << i;
                EXPECT_EQ(cells[2 * s + 1].toDouble(), series->yValue(i)) << name << " " << i;
            }
        }
    }
    EXPECT_TRUE(reporter->errors.isEmpty());
}

TEST_F(ChartMenuWindowTest, TheWindowsOwnChartsOfferTheirEditorAndTheTheoryChartsDoNot) {
    const struct {
        TChart* chart;
        bool edits;
    } rows[] = {
        {form->Chart1, true},
        {form->Chart2, true},
        {form->Chart3, true},
        {form->TabSheet4->modelChart(), false},
        {form->TabSheet4->qqChart(), false},
    };
    for (const auto& row : rows) {
        showChart(row.chart);
        const std::string name = row.chart->objectName().toStdString();
        QMenu* menu = rightClick(row.chart);
        ASSERT_NE(menu, nullptr) << name;
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                texts.append(action->text());
            }
        }
        QStringList expected{QStringLiteral("Reset zoom"), QStringLiteral("Copy picture"),
                             QStringLiteral("Export picture\u2026"),
                             QStringLiteral("Export data\u2026")};
        if (row.edits) {
            expected.append(QStringLiteral("Edit chart\u2026"));
        }
        EXPECT_EQ(texts, expected) << name;
        EXPECT_EQ(form->editorOf(row.chart) != nullptr, row.edits) << name;
        menu->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ChartMenuWindowTest, EditChartOpensTheChartsOwnEditorModally) {
    const struct {
        TChart* chart;
        QStringList series;
    } rows[] = {
        {form->Chart3,
         {QStringLiteral("Correctly Classified X1"), QStringLiteral("Correctly Classified X2"),
          QStringLiteral("Uncorrectly Classified X1"), QStringLiteral("Uncorrectly Classified X2"),
          QStringLiteral("Decision Boundary")}},
        {form->Chart1,
         {QStringLiteral("Box Muller Type Random Variable"),
          QStringLiteral("Tarvel Language Built-in Randg Math Library Function")}},
        {form->Chart2,
         {QStringLiteral("Box Muller Type Random Variable"),
          QStringLiteral("Tarvel Language Built-in Randg Math Library Function")}},
    };
    for (const auto& row : rows) {
        showChart(row.chart);
        TChartEditor* editor = form->editorOf(row.chart);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->chart(), row.chart);
        QWidget* modal = nullptr;
        QStringList listed;
        // Runs inside the editor's own event loop, then closes it.
        QTimer::singleShot(0, editor, [&] {
            modal = QApplication::activeModalWidget();
            const auto* list = editor->findChild<QListWidget*>(QStringLiteral("seriesList"));
            for (int i = 0; list != nullptr && i < list->count(); ++i) {
                listed.append(list->item(i)->text());
            }
            editor->reject();
        });
        QMenu* menu = rightClick(row.chart);
        ASSERT_NE(menu, nullptr);
        auto* edit = menu->findChild<QAction*>(QStringLiteral("editChart"));
        ASSERT_NE(edit, nullptr);
        menu->close();
        edit->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(modal, editor) << row.chart->objectName().toStdString();
        EXPECT_EQ(listed, row.series);
        EXPECT_FALSE(editor->isVisible());
    }
    // Chart3 keeps its double-click; its editor is the one the double-click opens.
    EXPECT_EQ(form->editorOf(form->Chart3)->chart(), form->Chart3);
    EXPECT_TRUE(reporter->errors.isEmpty());
}

TEST_F(ChartMenuWindowTest, AFailedExportOfAnyChartIsReportedInTheErrorBox) {
    for (TChart* chart : charts()) {
        showChart(chart);
        reporter->errors.clear();
        const QString path = dir.filePath(QStringLiteral("missing/") + chart->objectName());
        ASSERT_NO_FATAL_FAILURE(choose(chart, "exportData", path, 0));
        ASSERT_EQ(reporter->errors.size(), 1) << chart->objectName().toStdString();
        EXPECT_TRUE(
            reporter->errors[0].startsWith(QStringLiteral("Cannot write \"%1.csv\": ").arg(path)))
            << reporter->errors[0].toStdString();
    }
}

// Nothing zoomed, nothing to reset, on every chart of the program: axes an owner fixes (the
// model's box, the curve charts' unit squares, kept in place from one redraw to the next) are
// no zoom.
TEST_F(ChartMenuWindowTest, ResetZoomIsGreyedOnEveryChartNobodyZoomed) {
    // A second Generate of the same model redraws the Theory charts in the same boxes.
    form->PageControl1->setCurrentWidget(form->TabSheet2);
    click(form->Button3);
    const QList<TChart*> all = form->findChildren<TChart*>();
    ASSERT_GE(all.size(), 8);
    for (TChart* chart : all) {
        showChart(chart);
        const std::string name = chart->objectName().toStdString();
        EXPECT_FALSE(chart->zoomed()) << name;
        QMenu* menu = rightClick(chart);
        ASSERT_NE(menu, nullptr) << name;
        auto* reset = menu->findChild<QAction*>(QStringLiteral("resetZoom"));
        ASSERT_NE(reset, nullptr) << name;
        EXPECT_FALSE(reset->isEnabled()) << name;
        menu->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ChartMenuWindowTest, ResetZoomIsOfferedOnceAChartIsZoomedTheTheoryChartsToo) {
    // Greyed while a chart shows what it shows by itself, offered once it is zoomed. The model
    // chart's axes are fixed to the model's box: Reset zoom returns to that box; the others
    // return to their points.
    for (TChart* chart :
         {form->TabSheet4->modelChart(), form->TabSheet4->qqChart(), form->Chart1}) {
        showChart(chart);
        const std::string name = chart->objectName().toStdString();
        const QCPRange before = chart->xAxis->range();
        QMenu* menu = rightClick(chart);
        ASSERT_NE(menu, nullptr);
        auto* reset = menu->findChild<QAction*>(QStringLiteral("resetZoom"));
        ASSERT_NE(reset, nullptr);
        EXPECT_FALSE(reset->isEnabled()) << name;
        menu->close();
        const QRect plot = chart->layoutRects().plot;
        QTest::mousePress(chart, Qt::LeftButton, Qt::NoModifier, plot.center() - QPoint(30, 30));
        QTest::mouseMove(chart, plot.center());
        QTest::mouseRelease(chart, Qt::LeftButton, Qt::NoModifier, plot.center() + QPoint(30, 30));
        QCoreApplication::processEvents();
        ASSERT_NE(chart->xAxis->range(), before) << name;
        menu = rightClick(chart);
        ASSERT_NE(menu, nullptr);
        reset = menu->findChild<QAction*>(QStringLiteral("resetZoom"));
        ASSERT_TRUE(reset->isEnabled()) << name;
        reset->trigger();
        menu->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        // Back to the view before the zoom (the room for markers is worked out from the last
        // layout, so an automatic view may move by a fraction of a pixel).
        const double pixel = before.size() / plot.width();
        EXPECT_NEAR(chart->xAxis->range().lower, before.lower, pixel) << name;
        EXPECT_NEAR(chart->xAxis->range().upper, before.upper, pixel) << name;
    }
}

} // namespace
