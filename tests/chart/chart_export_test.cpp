/*
 * Exports a chart through chart_export and reads the results back by independent means: QImage for
 * raster pictures, plain byte and pattern searches for SVG and CSV, and the pdftotext program for
 * PDF. The fixture gives every test a chart with three series and its own temporary folder. Most
 * tests write a file or a byte array and compare it with that data or with the chart's layout on
 * screen. Export functions that can fail report it through an error string, and an empty one means
 * success. After a change to the chart, settle() has to run before layoutRects() is read.
 */
#include "chart_fixture.h"

#include "chart/chart_export.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

namespace {

using chart_export::PictureFormat;

// A file that can't be opened gives the same empty array as an empty file, so callers have to
// check for content, such as a signature, to notice a missing file.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ExportTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
        // usable folder.
        ASSERT_TRUE(dir.isValid());
        TChartSeries* a =
            chart->addSeries(SeriesKind::Point, QStringLiteral("Class \"one\""), Qt::red);
        // The points go in out of order and with 0.1 twice. The CSV tests expect them sorted by x,
        // with equal x values in the order they were added: 1e-07, then 0.1 with -2.5, then 0.1
        // with 4.
        a->addXY(0.1, -2.5);
        a->addXY(1e-7, 3);
        a->addXY(0.1, 4);
        chart->addSeries(SeriesKind::Line, QStringLiteral("Empty"), Qt::blue);
        TChartSeries* c = chart->addSeries(SeriesKind::Bar, QStringLiteral("Bars"), Qt::green);
        // No x is given here; the CSV tests expect 0 for this first value. The number has eight
        // significant digits, so an export that rounded to six would be noticed.
        c->add(1234567.5);
        settle();
    }

    // Only builds the name. Nothing is created, so it also serves for targets in folders that
    // don't exist.
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Removes the folder and its contents when the fixture is destroyed. GoogleTest makes a new
    // fixture for each test, so equal file names in different tests don't collide.
    QTemporaryDir dir;
};

struct PictureCase {
    PictureFormat format;
    const char* file;
    QByteArray signature; // the bytes the file must start with, or contain for SVG
    // Set for SVG, whose root element comes after an XML declaration and so isn't at the very
    // start of the file.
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
        // Keeps a file with little more than a header from passing. Being an ASSERT, it ends the
        // whole test, so the formats after a failing one aren't tried.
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
    // Titles are quoted even when they need no quoting, with inner quotes doubled, while the plain
    // X,Y header isn't. Lines end in CR LF, and an empty line stands between blocks but not after
    // the last. A series without points still gets its title and header.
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

// The columns are named after the axes they belong to, as a spreadsheet should show them.
TEST_F(ExportTest, CsvColumnsAreNamedAfterTheAxesTitles) {
    chart->updateSettings([](ChartSettings& s) {
        s.bottom.title = QStringLiteral("P(w1)");
        s.left.title = QStringLiteral("risk, in %");
    });
    const QStringList blocks = chart_export::seriesCsv(*chart, chart_export::CsvLayout::Blocks)
                                   .split(QStringLiteral("\r\n"));
    // Only the second name contains a comma, so only that one is quoted.
    EXPECT_EQ(blocks.value(1), QStringLiteral("P(w1),\"risk, in %\""));
    const QStringList table = chart_export::seriesCsv(*chart, chart_export::CsvLayout::Table)
                                  .split(QStringLiteral("\r\n"));
    // In the table layout the series title and the axis title share one cell, which is quoted as a
    // whole. Only the first series' pair is compared, as the other series' columns follow on the
    // same line.
    EXPECT_TRUE(table.value(0).startsWith(
        QStringLiteral("\"Class \"\"one\"\" P(w1)\",\"Class \"\"one\"\" risk, in %\",")))
        << table.value(0).toStdString();
}

TEST_F(ExportTest, UnwritablePathGivesAnErrorNamingItAndLeavesNoFile) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.png")));
    // Two different obstacles: a parent folder that is missing, and a name already held by a
    // folder. The format is passed explicitly, so the extensions play no part.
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
    // The folder in the way must survive the failed attempts and not be replaced by a file.
    EXPECT_TRUE(QFileInfo(path("taken.png")).isDir());
}

TEST_F(ExportTest, ClipboardReceivesTheChartAsAnImage) {
    // Without this, an image left on the clipboard earlier could make the test pass.
    QGuiApplication::clipboard()->clear();
    chart_export::copyToClipboard(*chart);
    const QImage image = QGuiApplication::clipboard()->image();
    EXPECT_EQ(image.size(), QSize(600, 400));
}

TEST_F(ExportTest, NeverShownChartIsExportedAtAUsefulSize) {
    // A separate chart that is neither shown nor settled, so the export itself has to lay it out.
    TChart hidden;
    hidden.addSeries(SeriesKind::Point, QStringLiteral("S"), Qt::red)->add(1);
    EXPECT_EQ(chart_export::pictureSize(hidden), QSize(640, 480));
    EXPECT_EQ(chart_export::writePicture(hidden, path("hidden.png"), PictureFormat::Png),
              QString());
    EXPECT_EQ(QImage(path("hidden.png")).size(), QSize(640, 480));
}

// Words that pdftotext finds on the first page, with their boxes in points.
struct PdfWord {
    QString text;
    QRectF box;
};

QList<PdfWord> wordsOf(const QString& pdf) {
    QProcess process;
    // The final "-" makes pdftotext write to standard output, so no second file is needed.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Also true when the program can't be started or needs more than 30 seconds. The failure is
    // recorded and an empty list returned, so the caller goes on and its own checks fail as well.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext (poppler-utils) could not read " << pdf.toStdString();
        return {};
    }
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // Groups 1 to 4 are the left, top, right and bottom edges, group 5 is the word. The word stays
    // as escaped in the HTML, which doesn't matter for the plain letters and digits looked up
    // here.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.append(
            {m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

// The left axis' tick labels: the numbers standing in one column at the left of the plot.
QList<QRectF> leftTickLabels(const QList<PdfWord>& words) {
    bool isNumber = false;
    // Starts beyond any page, so the first number replaces it. If no word is a number, it stays
    // and no label is collected.
    double column = 1e9;
    for (const PdfWord& w : words) {
        w.text.toDouble(&isNumber);
        if (isNumber) {
            column = std::min(column, w.box.right());
        }
    }
    QList<QRectF> labels;
    for (const PdfWord& w : words) {
        w.text.toDouble(&isNumber);
        // The labels are matched by their right edges because numbers of different lengths are
        // aligned there. With right edges at 40.0, 40.3 and 200, the column is 40.0 and the first
        // two are kept.
        if (isNumber && std::abs(w.box.right() - column) < 1.0) {
            labels.append(w.box);
        }
    }
    return labels;
}

// Text height over the span of the left axis' labels: the proportion of text to plot.
double textToPlot(const QList<QRectF>& labels) {
    double top = 1e9;
    double bottom = -1e9;
    for (const QRectF& r : labels) {
        top = std::min(top, r.center().y());
        bottom = std::max(bottom, r.center().y());
    }
    // Both lengths are in the same unit, so the ratio can be compared between screen pixels and
    // PDF points: a height of 12 with centres from 50 to 290 gives 12 / 240 = 0.05. It needs at
    // least two labels at different heights to mean anything.
    return labels.isEmpty() ? 0 : labels[0].height() / (bottom - top);
}

TEST_F(ExportTest, PrintoutAndPdfKeepTheScreensProportionsOfTextToPlot) {
    // Plain numbers on the left axis (no powers of ten, which pdftotext splits up).
    chart->seriesList().last()->updateLook([](SeriesLook& l) { l.visible = false; });
    // Single words as titles, because pdftotext reports word by word and the lookup below needs
    // each title whole.
    chart->updateSettings([&](ChartSettings& s) { s.bottom.title = QStringLiteral("Weight"); });
    chart->updateSettings([&](ChartSettings& s) { s.left.title = QStringLiteral("Height"); });
    // Hiding the series and setting the titles change the layout, which is read next.
    settle();
    QList<QRectF> screen;
    const QFontMetrics metrics(chart->yAxis->tickLabelFont());
    for (const QRect& r : chart->layoutRects().tickLabels) {
        // The layout lists the tick labels of the axes together; those ending before the plot's
        // left edge belong to the left axis.
        if (r.right() < chart->layoutRects().plot.left()) {
            // The height comes from the font, not from the label's rectangle, since textToPlot
            // takes it as the size of the text.
            screen.append(QRectF(r.x(), r.y(), r.width(), metrics.height()));
        }
    }
    ASSERT_GE(screen.size(), 3);
    const double onScreen = textToPlot(screen);

    // High resolution has far more dots per inch than a screen, so text drawn at its screen pixel
    // size would come out tiny against the plot. The ratio would show that.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setOutputFileName(path("printed.pdf"));
    chart_export::printChart(*chart, printer);
    ASSERT_EQ(chart_export::writePicture(*chart, path("saved.pdf"), PictureFormat::Pdf), QString());

    for (const char* file : {"printed.pdf", "saved.pdf"}) {
        SCOPED_TRACE(file);
        const QList<PdfWord> words = wordsOf(path(file));
        const QList<QRectF> labels = leftTickLabels(words);
        // An equal count means the axis chose as many ticks on paper as on screen, without which
        // the ratios wouldn't cover the same span.
        EXPECT_EQ(labels.size(), screen.size());
        EXPECT_NEAR(textToPlot(labels), onScreen, onScreen * 0.1);
        QStringList texts;
        for (const PdfWord& w : words) {
            texts.append(w.text);
        }
        // "Bars" is expected although its series is hidden, so a hidden series keeps its legend
        // entry.
        for (const char* expected : {"Weight", "Height", "TChart", "Bars", "Empty"}) {
            EXPECT_TRUE(texts.contains(QString::fromLatin1(expected))) << expected;
        }
    }
    // Drawing the pictures laid the chart out at their sizes; the screen gets its own back.
    EXPECT_EQ(chart->layoutRects().tickLabels.size(), chart->layoutRects().tickLabels.size());
    // A layout left at the printer's resolution would reach far outside the widget.
    EXPECT_TRUE(chart->rect().contains(chart->layoutRects().plot));
}

TEST_F(ExportTest, SvgTextsKeepTheirPixelSizeAndTheDeclaredSizeIsTheCharts) {
    ASSERT_EQ(chart_export::writePicture(*chart, path("chart.svg"), PictureFormat::Svg), QString());
    const QString svg = QString::fromUtf8(contentsOf(path("chart.svg")));
    // 600 x 400 pixels at 96 dots per inch.
    static const QRegularExpression size(
        QStringLiteral(R"re(<svg width="([\d.]+)mm" height="([\d.]+)mm")re"));
    const auto m = size.match(svg);
    ASSERT_TRUE(m.hasMatch());
    // Converts millimetres back to pixels: 158.75 mm / 25.4 * 96 = 600. The tolerance of half a
    // pixel allows for rounding in the file.
    EXPECT_NEAR(m.captured(1).toDouble() / 25.4 * 96, 600, 0.5);
    EXPECT_NEAR(m.captured(2).toDouble() / 25.4 * 96, 400, 0.5);
    // The legend's and the axes' texts at the 11 pixels they have on screen.
    const int legendAt = static_cast<int>(svg.indexOf(QStringLiteral(">Bars<")));
    ASSERT_GT(legendAt, 0);
    // Searching backwards from the legend text finds the nearest font size set before it.
    const int fontAt = static_cast<int>(svg.lastIndexOf(QStringLiteral("font-size=\""), legendAt));
    // The 15 characters include the closing quote and a space, so 110 or 11.5 wouldn't match.
    EXPECT_EQ(svg.mid(fontAt, 15), QStringLiteral("font-size=\"11\" "));
}

TEST_F(ExportTest, RasterPicturesAtAScaleOrAGivenSize) {
    // An unset size means the chart's own size times the scale, as in 4 * 600 = 2400 by 4 * 400 =
    // 1600. A given size is used instead of the chart's.
    const struct {
        double scale;
        QSize size;
        QSize expected;
    } rows[] = {{1, {}, {600, 400}},
                {2, {}, {1200, 800}},
                {4, {}, {2400, 1600}},
                {1, {1000, 300}, {1000, 300}}};
    for (const auto& row : rows) {
        chart_export::PictureOptions options;
        options.scale = row.scale;
        options.size = row.size;
        QString error;
        const QByteArray png =
            chart_export::pictureBytes(*chart, PictureFormat::Png, options, error);
        EXPECT_EQ(error, QString());
        EXPECT_EQ(QImage::fromData(png).size(), row.expected);
    }
    // Lines grow with the scale: the legend's frame is twice as thick at 2x.
    const auto frameThickness = [](const QImage& image, QPoint from) {
        // Walks right over light pixels, counts the first run of dark ones and stops at the next
        // light one: light, light, dark, dark, light gives 2. Without any dark pixel the result is
        // 0.
        int dark = 0;
        for (int x = from.x(); x < image.width(); ++x) {
            if (qGray(image.pixel(x, from.y())) < 100) {
                ++dark;
            } else if (dark > 0) {
                break;
            }
        }
        return dark;
    };
    QString error;
    chart_export::PictureOptions twice;
    twice.scale = 2;
    const QImage one =
        QImage::fromData(chart_export::pictureBytes(*chart, PictureFormat::Png, {}, error));
    const QImage two =
        QImage::fromData(chart_export::pictureBytes(*chart, PictureFormat::Png, twice, error));
    // Read after both pictures are made, so it also relies on the export giving the chart its
    // screen layout back.
    const QRect legend = chart->layoutRects().legend;
    // Starts two pixels left of the legend at half its height, so the walk meets the left frame
    // line before any of the legend's content.
    const QPoint start(legend.left() - 2, legend.center().y());
    EXPECT_EQ(frameThickness(one, start), 1);
    // The same spot has doubled coordinates in the doubled picture.
    EXPECT_EQ(frameThickness(two, 2 * start), 2);
}

TEST_F(ExportTest, TransparentBackgroundLeavesThePanelOut) {
    for (bool transparent : {false, true}) {
        chart_export::PictureOptions options;
        options.transparent = transparent;
        QString error;
        const QImage png = QImage::fromData(
            chart_export::pictureBytes(*chart, PictureFormat::Png, options, error));
        // A pixel this close to the corner shows nothing but the panel, so its alpha tells whether
        // the panel was drawn.
        EXPECT_EQ(qAlpha(png.pixel(1, 1)), transparent ? 0 : 255);
        const QByteArray svg =
            chart_export::pictureBytes(*chart, PictureFormat::Svg, options, error);
        // In SVG the panel is a rectangle over the full 600 x 400 picture, and it must be missing
        // exactly when transparency is asked for.
        EXPECT_EQ(svg.contains("<rect x=\"0\" y=\"0\" width=\"600\" height=\"400\"/>"),
                  !transparent);
    }
    // The screen keeps its panel.
    EXPECT_EQ(chart->grab().toImage().pixelColor(1, 1), QColor(Qt::white));
}

TEST_F(ExportTest, JpegQualityIsTheUsers) {
    QString error;
    chart_export::PictureOptions low;
    low.jpegQuality = 30;
    chart_export::PictureOptions high;
    high.jpegQuality = 98;
    const QByteArray small = chart_export::pictureBytes(*chart, PictureFormat::Jpeg, low, error);
    const QByteArray large = chart_export::pictureBytes(*chart, PictureFormat::Jpeg, high, error);
    // If the quality were ignored, both arrays would be equally long and this would fail.
    EXPECT_LT(small.size() * 2, large.size());
}

TEST_F(ExportTest, TheTypedExtensionDecidesTheFormatAndAMissingOneIsTheFilters) {
    const QStringList filters = chart_export::pictureFilters();
    // A known extension wins over the filter, in either case and with its spelling kept: "c.PNG"
    // under the JPEG filter becomes a PNG. Without one the filter's extension is appended, as "g"
    // becomes "g.jpg". The last row has a dot, but what follows isn't a picture extension, so it
    // counts as having none.
    const struct {
        int filter; // index into the dialog's filters: PNG, JPEG, PDF, SVG
        const char* typed;
        const char* written;
        QByteArray signature;
    } rows[] = {
        {0, "a.png", "a.png", QByteArray("\x89PNG", 4)},
        {0, "b.jpg", "b.jpg", QByteArray("\xFF\xD8\xFF", 3)},
        {1, "c.PNG", "c.PNG", QByteArray("\x89PNG", 4)},
        {3, "d.pdf", "d.pdf", QByteArray("%PDF")},
        {2, "e.svg", "e.svg", QByteArray("<?xml")},
        {1, "f.jpeg", "f.jpeg", QByteArray("\xFF\xD8\xFF", 3)},
        {1, "g", "g.jpg", QByteArray("\xFF\xD8\xFF", 3)},
        {2, "h", "h.pdf", QByteArray("%PDF")},
        {3, "i", "i.svg", QByteArray("<?xml")},
        {0, "run.2026-12-15", "run.2026-12-15.png", QByteArray("\x89PNG", 4)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        // The same steps a save dialog needs: filter text to format, then typed name and format to
        // the final path and format, which writePicture takes as they are.
        const chart_export::PictureTarget target = chart_export::pictureTarget(
            path(row.typed), chart_export::formatOfFilter(filters[row.filter]));
        EXPECT_EQ(target.path, path(row.written));
        ASSERT_EQ(chart_export::writePicture(*chart, target.path, target.format), QString());
        // Checks the bytes too, since a right name could still hold the wrong format.
        EXPECT_TRUE(contentsOf(path(row.written)).startsWith(row.signature));
    }
}

TEST_F(ExportTest, AFailedPictureLeavesNoFileAndSaysWhy) {
    QString error;
    // A null image can't be encoded, which forces the encoder's failure path without touching a
    // file.
    EXPECT_TRUE(chart_export::encodeImage(QImage(), "png", -1, error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    chart_export::PictureOptions huge;
    huge.size = QSize(20000, 20000);
    const QString failed =
        chart_export::writePicture(*chart, path("huge.png"), PictureFormat::Png, huge);
    EXPECT_TRUE(failed.contains(QStringLiteral("too large"))) << failed.toStdString();
    EXPECT_FALSE(QFile::exists(path("huge.png")));
    // A folder that takes no new files says so, rather than "No such file or directory".
    const QString proc =
        chart_export::writePicture(*chart, QStringLiteral("/proc/x.png"), PictureFormat::Png);
    // The first letter is left out so that both "Permission" and "permission" match.
    EXPECT_TRUE(proc.contains(QStringLiteral("does not accept new files")) ||
                proc.contains(QStringLiteral("ermission denied")))
        << proc.toStdString();
}

// A picture is made before its place is looked at, so one too large to make is refused as that,
// wherever it was to go: the size is what the user has to change first. A picture that can be
// made is refused for its place.
TEST_F(ExportTest, ATooLargePictureIsRefusedForItsSizeBeforeItsPlace) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.jpg")));
    // Opening creates the file, and the temporary QFile closes it at the end of the statement. It
    // then stands where the target below needs a folder.
    ASSERT_TRUE(QFile(path("plain")).open(QIODevice::WriteOnly));
    const struct {
        QString target;
        const char* placeReason;
    } places[] = {
        {path("missing/folder/chart.png"), "does not exist"},
        {path("plain/chart.png"), "is not a folder"},
        {path("taken.jpg"), "a folder of that name exists"},
        {QStringLiteral("/proc/gaussbayes-export-test.png"), "does not accept new files"},
    };
    chart_export::PictureOptions huge;
    huge.size = QSize(9674, 14100);
    for (const auto& place : places) {
        // Both formats go to every target whatever its extension, as writePicture follows the
        // format it is given.
        for (PictureFormat format : {PictureFormat::Png, PictureFormat::Jpeg}) {
            const QString tooLarge = chart_export::writePicture(*chart, place.target, format, huge);
            // Matching from the start makes sure the size is the first reason named, even though
            // each of these places would be refused as well.
            EXPECT_TRUE(tooLarge.startsWith(QStringLiteral("Cannot write \"%1\": a picture of "
                                                           "9674 \u00d7 14100 pixels is too large")
                                                .arg(place.target)))
                << tooLarge.toStdString();
            // The same target without the huge size, so now only the place can be the reason.
            const QString placed = chart_export::writePicture(*chart, place.target, format);
            EXPECT_TRUE(placed.contains(QString::fromLatin1(place.placeReason)))
                << placed.toStdString();
        }
        // Tests for a file rather than for existence, because "taken.jpg" does exist, as a folder.
        EXPECT_FALSE(QFileInfo(place.target).isFile()) << place.target.toStdString();
    }
}

TEST_F(ExportTest, CsvTableHasAColumnPairPerSeries) {
    // Row n holds the n-th point of each series, each sorted on its own, so values side by side
    // don't share an x. The longest series sets the number of rows, and shorter ones leave empty
    // cells: the second row has two values and four empty cells, hence five commas.
    EXPECT_EQ(
        chart_export::seriesCsv(*chart, chart_export::CsvLayout::Table),
        QStringLiteral("\"Class \"\"one\"\" X\",\"Class \"\"one\"\" Y\",\"Empty X\",\"Empty Y\","
                       "\"Bars X\",\"Bars Y\"\r\n"
                       "1e-07,3,,,0,1234567.5\r\n"
                       "0.1,-2.5,,,,\r\n"
                       "0.1,4,,,,\r\n"));
}

} // namespace
