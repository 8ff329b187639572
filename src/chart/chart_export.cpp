/*
 * Renders a chart as PNG, JPEG, PDF or SVG bytes, onto the clipboard or onto a printer, and turns
 * its series into CSV text. A picture is built completely in memory by pictureBytes, and only then
 * does writePicture pass the bytes to writeBytes, so a failed drawing never touches the target
 * file. Drawing takes place while a PictureMode object lives; it changes the caller's chart and
 * puts it back, which is why these functions need a non-const chart. The functions that write
 * files return an empty string on success and an error message otherwise.
 */
#include "chart/chart_export.h"

#include "chart/tchart.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace chart_export {

namespace {

// The filter text doubles as a key: formatOfFilter finds the format by comparing it whole with the
// string that pictureFilters handed out, so the two must stay identical. The extension is stored
// without its dot.
struct FormatInfo {
    PictureFormat format;
    const char* filter;
    const char* extension;
};

const FormatInfo formats[] = {
    {PictureFormat::Png, "PNG image (*.png)", "png"},
    {PictureFormat::Jpeg, "JPEG image (*.jpg *.jpeg)", "jpg"},
    {PictureFormat::Pdf, "PDF document (*.pdf)", "pdf"},
    {PictureFormat::Svg, "SVG drawing (*.svg)", "svg"},
};

// Writes the bytes through a temporary file that replaces the target only when complete.
QString writeBytes(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return cannotWrite(path, file.errorString());
    }
    // The short circuit matters: after an incomplete write commit is not called, and QSaveFile
    // then drops its temporary file and leaves an existing target as it was.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        return cannotWrite(path, file.errorString());
    }
    return {};
}

// While it lives the chart draws as for a picture: markers as shapes, antialiased, and the
// panel left out for a transparent background. Drawing a picture lays the chart out for the
// picture's size, so it is laid out for the screen again at the end.
class PictureMode {
public:
    // The marker settings are remembered in the initializer list, before the body changes them.
    // The chart must outlive this object.
    PictureMode(TChart& chart, bool transparent)
        : chart_(chart)
        , previous_(chart.markerRendering()) {
        // Axes and legend follow the latest points even when the queued refresh has not run.
        chart_.refresh();
        chart_.setMarkerShapes(true, true);
        chart_.setTransparentPanel(transparent);
    }
    // Runs on early returns as well, so a painter that fails to start still leaves the chart in
    // its screen state. The replot comes last so that it draws with the restored settings.
    ~PictureMode() {
        chart_.setTransparentPanel(false);
        chart_.setMarkerShapes(previous_.shapes, previous_.antialiased);
        chart_.replot();
    }
    // A copy would restore the chart when it died, possibly while the original was still drawing.
    PictureMode(const PictureMode&) = delete;
    PictureMode& operator=(const PictureMode&) = delete;

private:
    TChart& chart_;
    MarkerRendering previous_;
};

// The modes add up. Vectorized and uncached drawing keeps labels as text and lines instead of
// pasted pixmaps, and non-cosmetic pens give zero-width lines a real width that scales with the
// picture.
void setVectorModes(QCPPainter& painter) {
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    painter.setMode(QCPPainter::pmNonCosmetic);
}

QImage rasterImage(TChart& chart, const PictureOptions& options, bool transparent) {
    const QSize pixels = rasterSize(chart, options);
    // The chart is laid out at the pixel size divided by the scale, so that its texts keep their
    // proportion to the plot; a given pixel size scales by the side that grows least.
    const QSize screen = pictureSize(chart);
    // For a chart of 800 by 600 and a requested 1600 by 900 the ratios are 2 and 1.5, so the scale
    // is 1.5 and the chart is laid out at 1067 by 600: wider than on screen, but not distorted.
    // Without a usable size the clamp must match the one in rasterSize, which computed the pixels.
    const double scale = options.size.isValid() && !options.size.isEmpty()
                             ? std::min(pixels.width() / static_cast<double>(screen.width()),
                                        pixels.height() / static_cast<double>(screen.height()))
                             : std::clamp(options.scale, 0.01, 16.0);
    const QSize logical(std::max(1, static_cast<int>(std::lround(pixels.width() / scale))),
                        std::max(1, static_cast<int>(std::lround(pixels.height() / scale))));
    // Declared before the painter, so it is destroyed after it and the chart is replotted only
    // once the picture is finished.
    const PictureMode mode(chart, transparent);
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(transparent ? QColor(Qt::transparent) : QColor(Qt::white));
    QCPPainter painter(&image);
    painter.setMode(QCPPainter::pmNoCaching);
    painter.setMode(QCPPainter::pmNonCosmetic);
    // The two factors are computed from the rounded logical size rather than taken from scale, so
    // that the drawing fills the image to its last pixel: 1600 / 1067 is slightly less than 1.5.
    painter.scale(pixels.width() / static_cast<double>(logical.width()),
                  pixels.height() / static_cast<double>(logical.height()));
    chart.toPainter(&painter, logical.width(), logical.height());
    painter.end();
    return image;
}

} // namespace

// Returns empty bytes and sets error on failure; on success error is left untouched, so the caller
// clears it beforehand. A negative quality keeps the writer's default, and 0 is raised to 1.
QByteArray encodeImage(const QImage& image, const char* format, int quality, QString& error) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0) {
        writer.setQuality(std::clamp(quality, 1, 100));
    }
    writer.setOptimizedWrite(true);
    // A QImage is null when its memory could not be allocated, so a picture too big for the
    // machine ends up here.
    if (image.isNull()) {
        error = QStringLiteral("there is no picture to encode");
        return {};
    }
    if (!writer.write(image)) {
        error = QStringLiteral("the %1 picture could not be encoded: %2")
                    .arg(QString::fromLatin1(format).toUpper(), writer.errorString());
        return {};
    }
    return bytes;
}

namespace {

QByteArray svgBytes(TChart& chart, bool transparent) {
    const QSize size = pictureSize(chart);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    // At 96 dots per inch the declared size is the chart's size in pixels, and texts keep the
    // pixel sizes they have on screen.
    generator.setResolution(96);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(chart.Title().lines().join(QLatin1Char(' ')));
    const PictureMode mode(chart, transparent);
    QCPPainter painter;
    painter.begin(&generator);
    setVectorModes(painter);
    chart.toPainter(&painter, size.width(), size.height());
    // QSvgGenerator puts the document together when painting ends, so the bytes are complete only
    // after this call.
    painter.end();
    return bytes;
}

// Returns empty bytes when the painter cannot start; pictureBytes turns that into an error text.
// The page always keeps the chart's panel, since transparency is not offered here.
QByteArray pdfBytes(TChart& chart) {
    const QSize size = pictureSize(chart);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // One page exactly the chart's size, one unit a pixel at 96 dots per inch.
        writer.setResolution(96);
        // A chart of 640 by 480 pixels becomes a page of 6.67 by 5 inches. ExactMatch stops Qt
        // from replacing it with a standard paper size that happens to be close.
        writer.setPageSize(
            QPageSize(QSizeF(size) / 96.0, QPageSize::Inch, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setCreator(QStringLiteral("GaussBayes"));
        writer.setTitle(chart.Title().lines().join(QLatin1Char(' ')));
        const PictureMode mode(chart, false);
        QCPPainter painter;
        if (!painter.begin(&writer)) {
            return {};
        }
        setVectorModes(painter);
        chart.toPainter(&painter, size.width(), size.height());
        painter.end();
    }
    return bytes;
}

// Gives the shortest text that reads back as the same double, so 0.1 stays 0.1. The decimal sign
// is a point in every locale and cannot be mistaken for the comma between fields.
QString number(double v) {
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// Doubles inner quotes as CSV requires: 5" pipe becomes "5"" pipe".
QString quoted(QString text) {
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A CSV field as it stands, quoted only where a comma, a quote or a line break would end it.
QString field(const QString& text) {
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        return quoted(text);
    }
    return text;
}

// What a column of points is called: its axis's title, or X and Y on an axis without one.
QString columnName(const AxisSettings& axis, const QString& untitled) {
    const QString title = axis.title.simplified();
    return title.isEmpty() ? untitled : title;
}

} // namespace

QStringList pictureFilters() {
    QStringList filters;
    for (const FormatInfo& info : formats) {
        filters.append(QString::fromLatin1(info.filter));
    }
    return filters;
}

// A filter that is not in the table falls back to PNG.
PictureFormat formatOfFilter(const QString& filter) {
    for (const FormatInfo& info : formats) {
        if (filter == QLatin1String(info.filter)) {
            return info.format;
        }
    }
    return PictureFormat::Png;
}

QString extensionOf(PictureFormat format) {
    for (const FormatInfo& info : formats) {
        if (info.format == format) {
            return QString::fromLatin1(info.extension);
        }
    }
    return QStringLiteral("png");
}

// Takes the first of title, accessible name and object name that is not blank, and "chart" if
// nothing usable remains. A title "..Sales: Q1/Q2." with the extension png gives "Sales Q1
// Q2.png".
QString proposedFileName(const TChart& chart, const QString& extension) {
    QString name = chart.Title().lines().join(QLatin1Char(' '));
    for (const QString& other : {chart.accessibleName(), chart.objectName()}) {
        if (name.simplified().isEmpty()) {
            name = other;
        }
    }
    for (QChar& c : name) {
        if (c.category() == QChar::Other_Control || QStringView(u"/\\:*?\"<>|").contains(c)) {
            c = QLatin1Char(' ');
        }
    }
    name = name.simplified();
    // No hidden file, no name a system trims: no dot at either end.
    while (name.startsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char('.'))) {
        name = name.startsWith(QLatin1Char('.')) ? name.mid(1) : name.chopped(1);
        // Trimming inside the loop exposes dots that stood behind a space: ". .a" becomes ".a" and
        // then "a".
        name = name.trimmed();
    }
    name.truncate(120);
    // The cut at 120 characters can fall just after a space.
    name = name.trimmed();
    if (name.isEmpty()) {
        name = QStringLiteral("chart");
    }
    return name + QLatin1Char('.') + extension;
}

// A known extension in the typed name wins over the selected filter, whatever its case: "Plot.JPG"
// is kept and written as JPEG even with PNG selected. With PNG selected, "plot.v2" becomes
// "plot.v2.png".
PictureTarget pictureTarget(const QString& typed, PictureFormat selected) {
    const QString suffix = QFileInfo(typed).suffix().toLower();
    const struct {
        const char* suffix;
        PictureFormat format;
    } known[] = {{"png", PictureFormat::Png},
                 {"jpg", PictureFormat::Jpeg},
                 {"jpeg", PictureFormat::Jpeg},
                 {"pdf", PictureFormat::Pdf},
                 {"svg", PictureFormat::Svg}};
    for (const auto& k : known) {
        if (suffix == QLatin1String(k.suffix)) {
            return {typed, k.format};
        }
    }
    // No extension we know (none at all, or a dot inside the name): the selected filter's.
    return {typed + QLatin1Char('.') + extensionOf(selected), selected};
}

// One short side is enough for the default: a chart of 500 by 90 is drawn at 640 by 480. The
// vector formats, printing and rasterSize all start from this size.
QSize pictureSize(const TChart& chart) {
    const QSize size = chart.size();
    if (size.width() < 100 || size.height() < 100) {
        return {640, 480};
    }
    return size;
}

// An explicit size takes precedence over the scale and is bounded on each side without keeping its
// proportions; a size with a zero or negative side counts as not given. Scaled sides are at least
// one pixel.
QSize rasterSize(const TChart& chart, const PictureOptions& options) {
    if (options.size.isValid() && !options.size.isEmpty()) {
        return options.size.boundedTo(QSize(20000, 20000));
    }
    const double scale = std::clamp(options.scale, 0.01, 16.0);
    const QSize size = pictureSize(chart);
    return {std::max(1, static_cast<int>(std::lround(size.width() * scale))),
            std::max(1, static_cast<int>(std::lround(size.height() * scale)))};
}

QByteArray pictureBytes(TChart& chart, PictureFormat format, const PictureOptions& options,
                        QString& error) {
    // A text left from an earlier call would keep the check at the end from reporting a drawing
    // that failed silently.
    error.clear();
    QByteArray bytes;
    switch (format) {
    case PictureFormat::Png:
    case PictureFormat::Jpeg: {
        const QSize pixels = rasterSize(chart, options);
        // Checked before any image is allocated. The product is formed in long long because 4000
        // by 3000 at scale 16 gives about 3.07 billion pixels, more than an int holds.
        if (static_cast<long long>(pixels.width()) * pixels.height() > MaxRasterPixels) {
            error = QStringLiteral("a picture of %1 \u00d7 %2 pixels is too large (at most %3 "
                                   "megapixels)")
                        .arg(pixels.width())
                        .arg(pixels.height())
                        .arg(MaxRasterPixels / (1024 * 1024));
            return {};
        }
        const bool png = format == PictureFormat::Png;
        QImage image = rasterImage(chart, options, png && options.transparent);
        if (!png) {
            // JPEG has no alpha channel; the image was already drawn on opaque white, so dropping
            // alpha loses nothing.
            image = image.convertToFormat(QImage::Format_RGB32);
        }
        bytes = encodeImage(image, png ? "png" : "jpeg", png ? -1 : options.jpegQuality, error);
        break;
    }
    case PictureFormat::Svg:
        bytes = svgBytes(chart, options.transparent);
        break;
    case PictureFormat::Pdf:
        bytes = pdfBytes(chart);
        break;
    }
    // Makes sure that empty bytes always come with an error text, which writePicture relies on.
    if (bytes.isEmpty() && error.isEmpty()) {
        error = QStringLiteral("the picture could not be drawn");
    }
    return bytes;
}

QString writePicture(TChart& chart, const QString& path, PictureFormat format,
                     const PictureOptions& options) {
    QString error;
    const QByteArray bytes = pictureBytes(chart, format, options, error);
    if (bytes.isEmpty()) {
        // Nothing is written when the picture could not be made.
        return QStringLiteral("Cannot write \"%1\": %2").arg(path, error);
    }
    return writeBytes(path, bytes);
}

// Looks at the file system after the failure and prefers a concrete cause to the system's text.
// The order runs from the folder to the file, since the later tests only make sense once the
// folder is known to exist and to be one.
QString cannotWrite(const QString& path, const QString& systemReason) {
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    QString reason = systemReason;
    if (!folder.exists()) {
        reason = QStringLiteral("the folder \"%1\" does not exist")
                     .arg(QDir::toNativeSeparators(folder.filePath()));
    } else if (!folder.isDir()) {
        reason = QStringLiteral("\"%1\" is not a folder")
                     .arg(QDir::toNativeSeparators(folder.filePath()));
    } else if (file.isDir()) {
        reason = QStringLiteral("a folder of that name exists");
    } else if (systemReason == qt_error_string(ENOENT)) {
        // The folder is there, but the system refuses new files in it (/proc, /sys).
        reason = QStringLiteral("the folder \"%1\" does not accept new files")
                     .arg(QDir::toNativeSeparators(folder.filePath()));
    }
    return QStringLiteral("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(path), reason);
}

// Blocks puts the series one below the other, each with its title, column names and points; the
// other layout gives each series two columns side by side. A chart without series yields an empty
// text in both.
QString seriesCsv(const TChart& chart, CsvLayout layout) {
    const QString eol = QStringLiteral("\r\n");
    QString text;
    const QList<TChartSeries*>& all = chart.seriesList();
    const QString x = columnName(chart.settings().bottom, QStringLiteral("X"));
    const QString y = columnName(chart.settings().left, QStringLiteral("Y"));
    if (layout == CsvLayout::Blocks) {
        const QString columns = field(x) + QLatin1Char(',') + field(y);
        bool first = true;
        for (const TChartSeries* series : all) {
            // The blank line goes before each block but the first, so the text does not end with
            // one.
            if (!first) {
                text += eol;
            }
            first = false;
            text += quoted(series->title()) + eol + columns + eol;
            for (int i = 0; i < series->count(); ++i) {
                text +=
                    number(series->xValue(i)) + QLatin1Char(',') + number(series->yValue(i)) + eol;
            }
        }
        return text;
    }
    QStringList header;
    int rows = 0;
    for (const TChartSeries* series : all) {
        // The raw column name is used here, not field's result, because quoted wraps the whole
        // heading and would double quotes that field had added.
        header.append(quoted(series->title() + QLatin1Char(' ') + x));
        header.append(quoted(series->title() + QLatin1Char(' ') + y));
        rows = std::max(rows, series->count());
    }
    if (header.isEmpty()) {
        return text;
    }
    text += header.join(QLatin1Char(',')) + eol;
    // Row r holds point r of each series, matched by position and not by x value. Shorter series
    // leave empty cells to keep later columns in place: with two points in the first series and
    // one in the second, the last row ends in two commas.
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (const TChartSeries* series : all) {
            const bool has = r < series->count();
            cells.append(has ? number(series->xValue(r)) : QString());
            cells.append(has ? number(series->yValue(r)) : QString());
        }
        text += cells.join(QLatin1Char(',')) + eol;
    }
    return text;
}

QString writeSeriesCsv(const TChart& chart, const QString& path, CsvLayout layout) {
    return writeBytes(path, seriesCsv(chart, layout).toUtf8());
}

void copyToClipboard(TChart& chart) {
    QGuiApplication::clipboard()->setImage(rasterImage(chart, PictureOptions{}, false));
}

// Also serves as the paint handler of the preview, so it can run several times for one dialog. If
// the painter cannot start, nothing is printed and no error is reported.
void printChart(TChart& chart, QPrinter& printer) {
    const PictureMode mode(chart, false);
    QCPPainter painter;
    if (!painter.begin(&printer)) {
        return;
    }
    setVectorModes(painter);
    // Keep the chart's proportions, fill the page's width or height, whichever runs out, and
    // centre it. Every text of the chart is sized in pixels, so it scales with the rest.
    const QRectF page(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());
    const QSize size = pictureSize(chart);
    // On a page of 3000 by 2000 a chart of 800 by 600 gets the smaller of 3.75 and 3.33. It fills
    // the height and is about 2667 wide, leaving a margin of about 167 on either side.
    const double scale = std::min(page.width() / size.width(), page.height() / size.height());
    // Moved before scaling, so the offset is in device pixels.
    painter.translate((page.width() - size.width() * scale) / 2,
                      (page.height() - size.height() * scale) / 2);
    painter.scale(scale, scale);
    chart.toPainter(&painter, size.width(), size.height());
    painter.end();
}

void showPrintPreview(TChart& chart, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog preview(&printer, parent);
    // The preview asks for a repaint when it opens and whenever the page setup changes. Capturing
    // the chart by reference works because exec blocks until the dialog is closed.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&chart](QPrinter* target) { printChart(chart, *target); });
    preview.exec();
}

} // namespace chart_export
