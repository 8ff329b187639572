#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

class QImage;
class QPrinter;
class QWidget;
class TChart;

// Getting a chart out of the program: picture files, the series' points as CSV, the clipboard
// and the printer. Every picture is drawn the way the screen draws the chart (same layout, same
// proportions of text to plot), only larger or as vectors. The writers take a path and return
// the error text, empty when the file was written, so that callers decide how to tell the user;
// a file is only ever replaced by a complete new one.
namespace chart_export {

enum class PictureFormat { Png, Jpeg, Pdf, Svg };

struct PictureOptions {
    // PNG and JPEG: the picture is the chart's size times the scale, or exactly `size` pixels
    // when that is valid (the chart is then laid out for size / scale).
    double scale = 1.0;
    QSize size;
    int jpegQuality = 92;
    // PNG and SVG: no panel background.
    bool transparent = false;
};

// The save dialog's filters, one per format, in the order of PictureFormat.
QStringList pictureFilters();
PictureFormat formatOfFilter(const QString& filter);
QString extensionOf(PictureFormat format);

// The file name a save dialog proposes for the chart: its title (else its accessible or
// object name, else "chart") with the characters that a file name cannot hold on common
// systems taken out, and the extension ("png", "csv", ...).
QString proposedFileName(const TChart& chart, const QString& extension);

// What a name typed in the save dialog means: a known extension (.png, .jpg, .jpeg, .pdf,
// .svg, any case) decides the format; a name without one gets the selected filter's.
struct PictureTarget {
    QString path;
    PictureFormat format;
};
PictureTarget pictureTarget(const QString& typed, PictureFormat selected);

// The size a picture gets at scale 1: the chart's own, or 640 x 480 while it has none worth
// the name (a chart that was never shown).
QSize pictureSize(const TChart& chart);
// The picture's pixel size for raster formats with these options.
QSize rasterSize(const TChart& chart, const PictureOptions& options);

// Raster pictures are at most this many pixels (64 megapixels, 256 MB in memory).
constexpr long long MaxRasterPixels = 64LL * 1024 * 1024;

// An image encoded in a format of QImageWriter ("png", "jpeg"), or empty with the reason.
QByteArray encodeImage(const QImage& image, const char* format, int quality, QString& error);

// The picture's bytes, or empty with the reason in `error`. A picture is made before its place
// is looked at, so a picture that cannot be made (too large, say) is refused for that reason
// wherever it was to go: what the user has to change first is the picture, not the place.
QByteArray pictureBytes(TChart& chart, PictureFormat format, const PictureOptions& options,
                        QString& error);
QString writePicture(TChart& chart, const QString& path, PictureFormat format,
                     const PictureOptions& options = {});

// The columns of points are named after the chart's axes: the bottom axis's title for x and
// the left axis's for y ("P(w1)" and "Bayes risk", say), X and Y on an axis without a title.
enum class CsvLayout {
    // One block per series: its title on a line of its own, then the two columns' names
    // ("X,Y" on untitled axes) and one row per point, a blank line between blocks.
    Blocks,
    // One rectangular table: a column pair per series headed "<title> <x>","<title> <y>", as
    // many rows as the longest series has points, empty cells below the shorter ones.
    Table,
};
// Numbers use '.' and the shortest text that reads back as the same double; lines end with
// CR LF.
QString seriesCsv(const TChart& chart, CsvLayout layout = CsvLayout::Blocks);
QString writeSeriesCsv(const TChart& chart, const QString& path, CsvLayout layout);

// The reason a file could not be written, in words a user can act on.
QString cannotWrite(const QString& path, const QString& systemReason);

// Puts the chart on the clipboard as an image.
void copyToClipboard(TChart& chart);

// Draws the chart as vectors onto the printer's page, scaled to fit and centred.
void printChart(TChart& chart, QPrinter& printer);
// The print preview dialog, modal over the parent.
void showPrintPreview(TChart& chart, QWidget* parent);

} // namespace chart_export
