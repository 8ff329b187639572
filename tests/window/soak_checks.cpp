// What must hold after every action of the soak: the window is alive and keeps its minimum
// size, every series the commands write into holds what they wrote, the charts' parts lie inside
// them and apart, axes have usable ranges, the editor shows the chart as it is, a series with a
// data source shows its source's points, the Theory page shows figures or reasons (its checks
// are in soak_theory.cpp), and every error shown is one the action may cause. Exported files are
// complete and of their format.
#include "soak_fixture.h"

#include "chart/chart_export.h"
#include "support/chart_layout_faults.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QListWidget>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace {

// The axes' ranges, scales and ticks, for a failure message about a chart's layout.
std::string axesOf(const TChart& chart) {
    std::string out;
    for (const QCPAxis* axis : {chart.xAxis, chart.yAxis}) {
        out += axis == chart.xAxis ? "; x " : "; y ";
        out += QStringLiteral("%1 .. %2%3, ticks")
                   .arg(axis->range().lower, 0, 'g', 17)
                   .arg(axis->range().upper, 0, 'g', 17)
                   .arg(axis->scaleType() == QCPAxis::stLogarithmic ? QStringLiteral(" (log)")
                                                                    : QString())
                   .toStdString();
        for (const QString& label : axis->tickVectorLabels()) {
            out += " '" + label.toStdString() + "'";
        }
    }
    return out;
}

Points sorted(Points points) {
    std::sort(points.begin(), points.end());
    return points;
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

} // namespace

void SoakTest::checkInvariants() {
    // Queued refreshes, deferred deletes and repaints run first, as they would before the
    // user's next action; so does work the Theory page runs on other threads.
    QCoreApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(waitForTheoryPage());
    ASSERT_NO_FATAL_FAILURE(checkErrors());
    if (current.rfind("click Test", 0) != 0) {
        ASSERT_TRUE(reporter->messages.isEmpty()) << reporter->messages.front().toStdString();
    }
    ASSERT_NO_FATAL_FAILURE(checkAlive());
    if (theoryPageMade) {
        // Made at its first show, the Theory page may need more room than pages 1 and 2.
        ASSERT_GE(form->minimumSizeHint().height(), minimumSizeHint.height());
        ASSERT_GE(form->minimumSizeHint().width(), minimumSizeHint.width());
        minimumSize = form->minimumSize();
        minimumSizeHint = form->minimumSizeHint();
        theoryPageMade = false;
    }
    ASSERT_EQ(form->minimumSize(), minimumSize);
    ASSERT_EQ(form->minimumSizeHint(), minimumSizeHint);
    ASSERT_NO_FATAL_FAILURE(checkLedger());
    QList<TChart*> charts{form->Chart1, form->Chart2, form->Chart3};
    charts.append(form->TabSheet4->findChildren<TChart*>());
    for (const TChart* chart : charts) {
        // Whatever the palette and the panel chosen in the editor, the chart's texts read on it.
        const chart_colors::Colors& colors = chart->colors();
        ASSERT_GE(chart_colors::contrast(colors.ink, chart->settings().panelColor),
                  chart_colors::TextContrast)
            << chart->objectName().toStdString();
        ASSERT_GE(chart_colors::contrast(colors.accent, chart->settings().panelColor),
                  chart_colors::TextContrast)
            << chart->objectName().toStdString();
    }
    for (const TChart* chart : charts) {
        ASSERT_NO_FATAL_FAILURE(checkAxes(*chart));
        // A chart on a page not shown, or squeezed to nothing by the splitter, is not laid out.
        const QSize least = chart->minimumSizeHint();
        if (chart->isVisible() && chart->width() >= least.width() &&
            chart->height() >= least.height()) {
            ASSERT_NO_FATAL_FAILURE(checkLayout(*chart)) << chart->objectName().toStdString();
        }
    }
    ASSERT_NO_FATAL_FAILURE(checkEditorMirrorsChart());
    if (theoryPageShown()) {
        ASSERT_NO_FATAL_FAILURE(checkTheoryPage());
    }
    // A series with a data source shows its source's points.
    for (const TChartSeries* series : form->Chart3->seriesList()) {
        if (const TChartSeries* source = series->dataSource()) {
            // In the same order unless one of them is a curve; sorted only then.
            const Points shown = pointsOf(*series);
            const Points followed = pointsOf(*source);
            if (shown != followed) {
                ASSERT_EQ(sorted(shown), sorted(followed))
                    << series->title().toStdString() << " follows "
                    << source->title().toStdString();
            }
        }
    }
}

void SoakTest::checkErrors() {
    for (const QString& error : reporter->errors) {
        if (current.rfind("click ", 0) == 0) {
            continue; // checked by checkAfterCommand
        }
        const bool allowed =
            std::any_of(allowedErrors.begin(), allowedErrors.end(),
                        [&error](const auto& expected) { return expected(error); });
        ASSERT_TRUE(allowed) << "unexpected error: " << error.toStdString();
    }
}

void SoakTest::checkAlive() {
    // The event loop runs: a queued call comes back.
    bool answered = false;
    QMetaObject::invokeMethod(
        form.get(), [&answered] { answered = true; }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    ASSERT_TRUE(answered);
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    // The window paints whole.
    const QPixmap shot = form->grab();
    ASSERT_FALSE(shot.isNull());
    ASSERT_EQ(shot.deviceIndependentSize().toSize(), form->size());
}

void SoakTest::checkLedger() {
    for (std::size_t i = 0; i < SlotCount; ++i) {
        const TChartSeries* series = slot(static_cast<Slot>(i));
        if (series == nullptr) {
            continue; // deleted in the chart editor
        }
        Points expected = ledger[i];
        // A series other than a curve keeps the points in x order, equal x in the order they
        // came; a curve keeps the order it got them in. (Sorted already after the first check:
        // a series of 90,601 points is not sorted again at every action.)
        const auto byX = [](const auto& a, const auto& b) {
            return a.first < b.first;
        };
        if (series->kind() != SeriesKind::Curve &&
            !std::is_sorted(expected.begin(), expected.end(), byX)) {
            std::stable_sort(expected.begin(), expected.end(), byX);
        }
        const Points own = ownPointsOf(*series);
        ASSERT_EQ(own.size(), expected.size())
            << "slot " << i << ", " << series->title().toStdString();
        ASSERT_TRUE(own == expected) << "slot " << i << ", " << series->title().toStdString()
                                     << ": the points differ from what the commands wrote";
        ledger[i] = own;
    }
}

void SoakTest::checkAxes(const TChart& chart) {
    for (const QCPAxis* axis : {chart.xAxis, chart.yAxis}) {
        const QCPRange range = axis->range();
        ASSERT_TRUE(std::isfinite(range.lower) && std::isfinite(range.upper))
            << chart.objectName().toStdString();
        ASSERT_LT(range.lower, range.upper) << chart.objectName().toStdString();
        if (axis->scaleType() == QCPAxis::stLogarithmic) {
            ASSERT_GT(range.lower, 0) << chart.objectName().toStdString() << axesOf(chart);
        }
    }
}

void SoakTest::checkLayout(const TChart& chart) {
    const TChart::Layout layout = chart.layoutRects();
    ASSERT_FALSE(layout.plot.isEmpty())
        << "plot " << describe(layout.plot) << " in " << describe(chart.rect()) << ", title "
        << describe(layout.title) << ", legend " << describe(layout.legend) << ", footer "
        << describe(layout.footer) << axesOf(chart);
    ASSERT_THAT(chartLayoutFaults(chart), ::testing::IsEmpty()) << axesOf(chart);
}

void SoakTest::checkEditorMirrorsChart() {
    const QListWidget* list = widget<QListWidget>("seriesList");
    QStringList listed;
    for (int i = 0; i < list->count(); ++i) {
        listed.append(list->item(i)->text());
    }
    QStringList titles;
    for (const TChartSeries* series : form->Chart3->seriesList()) {
        titles.append(series->title());
    }
    ASSERT_EQ(listed, titles);
    // Each series' check box says whether it is shown.
    for (int i = 0; i < list->count(); ++i) {
        ASSERT_EQ(list->item(i)->checkState() == Qt::Checked,
                  form->Chart3->seriesList()[i]->isVisible())
            << titles[i].toStdString();
    }
}

void SoakTest::checkPictureFile(const QString& path, chart_export::PictureFormat format,
                                const QSize& pixels) {
    using chart_export::PictureFormat;
    const QByteArray bytes = contentsOf(path);
    ASSERT_FALSE(bytes.isEmpty()) << path.toStdString();
    switch (format) {
    case PictureFormat::Png:
    case PictureFormat::Jpeg: {
        const bool png = format == PictureFormat::Png;
        if (png) {
            ASSERT_TRUE(bytes.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)));
        } else {
            // A JPEG file starts with a start-of-image marker and ends with end-of-image.
            ASSERT_TRUE(bytes.startsWith(QByteArray("\xff\xd8\xff", 3)));
            ASSERT_TRUE(bytes.endsWith(QByteArray("\xff\xd9", 2)));
        }
        // Pictures reach 64 megapixels, 256 MB decoded: past Qt's default limit for reading.
        QImageReader::setAllocationLimit(512);
        const QImage image = QImage::fromData(bytes, png ? "PNG" : "JPEG");
        ASSERT_FALSE(image.isNull()) << path.toStdString();
        ASSERT_EQ(image.size(), pixels) << path.toStdString();
        break;
    }
    case PictureFormat::Svg: {
        QXmlStreamReader reader(bytes);
        bool sawSvg = false;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && !sawSvg) {
                ASSERT_TRUE(reader.name() == u"svg") << path.toStdString();
                sawSvg = true;
            }
        }
        ASSERT_FALSE(reader.hasError())
            << path.toStdString() << ": " << reader.errorString().toStdString();
        ASSERT_TRUE(sawSvg);
        break;
    }
    case PictureFormat::Pdf:
        ASSERT_NO_FATAL_FAILURE(checkPdfFile(path));
        break;
    }
}

void SoakTest::checkPdfFile(const QString& path) {
    const QByteArray bytes = contentsOf(path);
    ASSERT_TRUE(bytes.startsWith("%PDF-")) << path.toStdString();
    // Complete: the trailer's end-of-file marker closes it.
    ASSERT_TRUE(bytes.trimmed().endsWith("%%EOF")) << path.toStdString();
}

void SoakTest::checkWriteError(const QString& path, const char* reason) {
    ASSERT_EQ(reporter->errors.size(), 1) << path.toStdString();
    const QString error = reporter->errors.front();
    const QString start = QStringLiteral("Cannot write \"%1\": ").arg(path);
    ASSERT_TRUE(error.startsWith(start)) << error.toStdString();
    ASSERT_TRUE(error.mid(start.size()).contains(QString::fromLatin1(reason)))
        << error.toStdString();
    ASSERT_FALSE(QFileInfo(path).isFile()) << path.toStdString();
}
