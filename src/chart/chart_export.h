#pragma once

#include <QSize>
#include <QString>

class QPrinter;
class QWidget;
class TChart;

// Getting a chart out of the program: picture files, the series' points as CSV, the clipboard
// and the printer. The writers take a path and return the error text, empty when the file was
// written, so that callers decide how to tell the user.
namespace chart_export {

enum class PictureFormat { Png, Jpeg, Pdf, Svg };

// The size a picture gets: the chart's own, or 640 x 480 while it has none worth the name
// (a chart that was never shown).
QSize pictureSize(const TChart& chart);

QString writePicture(TChart& chart, const QString& path, PictureFormat format);

// One block per series: its title on a line of its own, then "X,Y" and one "x,y" row per
// point, a blank line between blocks. Numbers use '.' and the shortest text that reads back
// as the same double; lines end with CR LF.
QString seriesCsv(const TChart& chart);
QString writeSeriesCsv(const TChart& chart, const QString& path);

// Puts the chart on the clipboard as an image.
void copyToClipboard(TChart& chart);

// Draws the chart onto the printer's page, scaled to fit and vectorized.
void printChart(TChart& chart, QPrinter& printer);
// The print preview dialog, modal over the parent.
void showPrintPreview(TChart& chart, QWidget* parent);

} // namespace chart_export
