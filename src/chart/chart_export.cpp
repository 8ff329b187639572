#include "chart/chart_export.h"

#include "chart/tchart.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <algorithm>

namespace chart_export {

namespace {

QString cannotWrite(const QString& path, const QString& reason) {
    return QStringLiteral("Cannot write \"%1\": %2").arg(path, reason);
}

// Writes the bytes through a temporary file that replaces the target only when complete.
QString writeBytes(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return cannotWrite(path, file.errorString());
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        return cannotWrite(path, file.errorString());
    }
    return {};
}

QByteArray rasterBytes(TChart& chart, const char* format) {
    const QSize size = pictureSize(chart);
    const QImage image = chart.toPixmap(size.width(), size.height()).toImage();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return bytes;
}

QByteArray svgBytes(TChart& chart) {
    const QSize size = pictureSize(chart);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(chart.Title().lines().join(QLatin1Char(' ')));
    const VectorMarkers shapes(chart);
    QCPPainter painter;
    painter.begin(&generator);
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    chart.toPainter(&painter, size.width(), size.height());
    painter.end();
    return bytes;
}

} // namespace

QSize pictureSize(const TChart& chart) {
    const QSize size = chart.size();
    if (size.width() < 100 || size.height() < 100) {
        return {640, 480};
    }
    return size;
}

QString writePicture(TChart& chart, const QString& path, PictureFormat format) {
    // Axes and legend follow the latest points even when the queued refresh has not run yet.
    chart.refresh();
    switch (format) {
    case PictureFormat::Png:
        return writeBytes(path, rasterBytes(chart, "png"));
    case PictureFormat::Jpeg:
        return writeBytes(path, rasterBytes(chart, "jpeg"));
    case PictureFormat::Svg:
        return writeBytes(path, svgBytes(chart));
    case PictureFormat::Pdf: {
        // QCustomPlot writes PDF files itself and says only whether it worked: try the file
        // first for a reason to show.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly)) {
            return cannotWrite(path, probe.errorString());
        }
        probe.close();
        const QSize size = pictureSize(chart);
        const VectorMarkers shapes(chart);
        // Without epNoCosmetic the one-pixel lines become hairlines in the PDF.
        if (!chart.savePdf(path, size.width(), size.height(), QCP::epNoCosmetic)) {
            return cannotWrite(path, QStringLiteral("the PDF could not be created"));
        }
        return {};
    }
    }
    return cannotWrite(path, QStringLiteral("unknown picture format"));
}

QString seriesCsv(const TChart& chart) {
    const QString eol = QStringLiteral("\r\n");
    const auto number = [](double v) {
        return QString::number(v, 'g', QLocale::FloatingPointShortest);
    };
    QString text;
    bool first = true;
    for (const TChartSeries* series : chart.seriesList()) {
        if (!first) {
            text += eol;
        }
        first = false;
        QString title = series->title();
        title.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        text += QLatin1Char('"') + title + QLatin1Char('"') + eol;
        text += QStringLiteral("X,Y") + eol;
        for (int i = 0; i < series->count(); ++i) {
            text += number(series->xValue(i)) + QLatin1Char(',') + number(series->yValue(i)) + eol;
        }
    }
    return text;
}

QString writeSeriesCsv(const TChart& chart, const QString& path) {
    return writeBytes(path, seriesCsv(chart).toUtf8());
}

void copyToClipboard(TChart& chart) {
    chart.refresh();
    const QSize size = pictureSize(chart);
    QGuiApplication::clipboard()->setImage(chart.toPixmap(size.width(), size.height()).toImage());
}

void printChart(TChart& chart, QPrinter& printer) {
    chart.refresh();
    const VectorMarkers shapes(chart);
    QCPPainter painter;
    if (!painter.begin(&printer)) {
        return;
    }
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    // Keep the chart's proportions and fill the page's width or height, whichever runs out.
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const QSize size = pictureSize(chart);
    const double scale = std::min(page.width() / size.width(), page.height() / size.height());
    painter.scale(scale, scale);
    chart.toPainter(&painter, size.width(), size.height());
    painter.end();
}

void showPrintPreview(TChart& chart, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog preview(&printer, parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&chart](QPrinter* target) { printChart(chart, *target); });
    preview.exec();
}

} // namespace chart_export
