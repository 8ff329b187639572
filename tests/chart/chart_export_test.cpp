#include "chart_fixture.h"

#include "chart/chart_export.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

using chart_export::PictureFormat;

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ExportTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        TChartSeries* a =
            chart->addSeries(SeriesKind::Point, QStringLiteral("Class \"one\""), Qt::red);
        a->addXY(0.1, -2.5);
        a->addXY(1e-7, 3);
        a->addXY(0.1, 4);
        chart->addSeries(SeriesKind::Line, QStringLiteral("Empty"), Qt::blue);
        TChartSeries* c = chart->addSeries(SeriesKind::Bar, QStringLiteral("Bars"), Qt::green);
        c->add(1234567.5);
        settle();
    }

    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
};

struct PictureCase {
    PictureFormat format;
    const char* file;
    QByteArray signature; // the bytes the file must start with, or contain for SVG
    bool contains;
};

TEST_F(ExportTest, WritesEveryPictureFormatWithItsSignature) {
    const PictureCase cases[] = {
        {PictureFormat::Png, "chart.png", QByteArray("\x89PNG\r\n\x1a\n", 8), false},
        {PictureFormat::Jpeg, "chart.jpg", QByteArray("\xFF\xD8\xFF", 3), false},
        {PictureFormat::Pdf, "chart.pdf", QByteArray("%PDF"), false},
        {PictureFormat::Svg, "chart.svg", QByteArray("<svg"), true},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(chart_export::writePicture(*chart, path(c.file), c.format), QString());
        const QByteArray bytes = contentsOf(path(c.file));
        ASSERT_GT(bytes.size(), 100);
        if (c.contains) {
            EXPECT_TRUE(bytes.contains(c.signature));
            // Drawn as vectors: the legend's texts are text, not pixels.
            EXPECT_TRUE(bytes.contains("Bars"));
        } else {
            EXPECT_TRUE(bytes.startsWith(c.signature));
        }
    }
    // The raster pictures have the chart's size.
    EXPECT_EQ(QImage(path("chart.png")).size(), QSize(600, 400));
    EXPECT_EQ(QImage(path("chart.jpg")).size(), QSize(600, 400));
}

TEST_F(ExportTest, CsvHasOneBlockPerSeriesWithTitleHeaderAndRows) {
    EXPECT_EQ(
        chart_export::writeSeriesCsv(*chart, path("points.csv"), chart_export::CsvLayout::Blocks),
        QString());
    EXPECT_EQ(contentsOf(path("points.csv")), QByteArray("\"Class \"\"one\"\"\"\r\n"
                                                         "X,Y\r\n"
                                                         "1e-07,3\r\n"
                                                         "0.1,-2.5\r\n"
                                                         "0.1,4\r\n"
                                                         "\r\n"
                                                         "\"Empty\"\r\n"
                                                         "X,Y\r\n"
                                                         "\r\n"
                                                         "\"Bars\"\r\n"
                                                         "X,Y\r\n"
                                                         "0,1234567.5\r\n"));
}

TEST_F(ExportTest, UnwritablePathGivesAnErrorNamingItAndLeavesNoFile) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.png")));
    const QString paths[] = {path("missing/folder/chart.x"), path("taken.png")};
    for (const QString& target : paths) {
        for (PictureFormat format :
             {PictureFormat::Png, PictureFormat::Jpeg, PictureFormat::Pdf, PictureFormat::Svg}) {
            const QString error = chart_export::writePicture(*chart, target, format);
            EXPECT_TRUE(error.contains(target)) << error.toStdString();
        }
        const QString error =
            chart_export::writeSeriesCsv(*chart, target, chart_export::CsvLayout::Table);
        EXPECT_TRUE(error.contains(target)) << error.toStdString();
    }
    EXPECT_FALSE(QFile::exists(path("missing/folder/chart.x")));
    EXPECT_TRUE(QFileInfo(path("taken.png")).isDir());
}

TEST_F(ExportTest, ClipboardReceivesTheChartAsAnImage) {
    QGuiApplication::clipboard()->clear();
    chart_export::copyToClipboard(*chart);
    const QImage image = QGuiApplication::clipboard()->image();
    EXPECT_EQ(image.size(), QSize(600, 400));
}

TEST_F(ExportTest, NeverShownChartIsExportedAtAUsefulSize) {
    TChart hidden;
    hidden.addSeries(SeriesKind::Point, QStringLiteral("S"), Qt::red)->add(1);
    EXPECT_EQ(chart_export::pictureSize(hidden), QSize(640, 480));
    EXPECT_EQ(chart_export::writePicture(hidden, path("hidden.png"), PictureFormat::Png),
              QString());
    EXPECT_EQ(QImage(path("hidden.png")).size(), QSize(640, 480));
}

TEST_F(ExportTest, PrintingGoesThroughThePrinter) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("printed.pdf"));
    chart_export::printChart(*chart, printer);
    EXPECT_TRUE(contentsOf(path("printed.pdf")).startsWith("%PDF"));
}

} // namespace
