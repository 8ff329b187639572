/*
 * Takes a chart from the save dialog to a written file. savePicture() and saveData() go the same
 * way: choose a path, remember the filter, settle the extension, let mayReplace() check the final
 * path, write, and hand the result to report(). Without a chooseSaveFile callback, both do
 * nothing.
 */
#include "chart/chart_saving.h"

#include <QFileInfo>

// These texts are also the keys: saveData() compares the chosen filter with TableFilter to pick
// the layout.
const QString ChartSaving::BlocksFilter = QStringLiteral("CSV, one block per series (*.csv)");
const QString ChartSaving::TableFilter =
    QStringLiteral("CSV, one table with two columns per series (*.csv)");

// Only a reference to the dialogs is kept, so they must outlive this object.
ChartSaving::ChartSaving(const ChartDialogs& dialogs)
    : dialogs_(dialogs)
    , pictureFilter_(chart_export::pictureFilters().constFirst())
    , dataFilter_(BlocksFilter) {}

// An empty text means the write succeeded.
void ChartSaving::report(const QString& error) {
    if (!error.isEmpty() && dialogs_.reportError) {
        dialogs_.reportError(error);
    }
}

// Typing "plot" when "plot.csv" exists asks here; typing "plot.csv" does not. Without a confirm
// callback the file is replaced unasked.
bool ChartSaving::mayReplace(QWidget* parent, const QString& typed, const QString& path) {
    // The dialog asked about the name as typed; a name that got an extension afterwards may
    // hit another file.
    if (path == typed || !QFileInfo::exists(path) || !dialogs_.confirm) {
        return true;
    }
    return dialogs_.confirm(parent, QStringLiteral("\"%1\" already exists. Replace it?").arg(path));
}

void ChartSaving::savePicture(TChart& chart, QWidget* parent,
                              const chart_export::PictureOptions& options) {
    if (!dialogs_.chooseSaveFile) {
        return;
    }
    const ChartDialogs::SaveChoice choice = dialogs_.chooseSaveFile(
        parent, QStringLiteral("Save Picture"),
        chart_export::proposedFileName(
            chart, chart_export::extensionOf(chart_export::formatOfFilter(pictureFilter_))),
        chart_export::pictureFilters(), pictureFilter_);
    // An empty path means the dialog was cancelled; the remembered filter stays as it was.
    if (choice.path.isEmpty()) {
        return;
    }
    pictureFilter_ = choice.filter;
    const chart_export::PictureTarget target =
        chart_export::pictureTarget(choice.path, chart_export::formatOfFilter(choice.filter));
    if (!mayReplace(parent, choice.path, target.path)) {
        return;
    }
    report(chart_export::writePicture(chart, target.path, target.format, options));
}

void ChartSaving::saveData(const TChart& chart, QWidget* parent) {
    if (!dialogs_.chooseSaveFile) {
        return;
    }
    const ChartDialogs::SaveChoice choice =
        dialogs_.chooseSaveFile(parent, QStringLiteral("Save Data"),
                                chart_export::proposedFileName(chart, QStringLiteral("csv")),
                                {BlocksFilter, TableFilter}, dataFilter_);
    if (choice.path.isEmpty()) {
        return;
    }
    // Remembered even if the user then declines to replace a file.
    dataFilter_ = choice.filter;
    QString path = choice.path;
    // Only the part after the last dot counts: "run1.5" becomes "run1.5.csv", while "RUN.CSV"
    // stays as typed.
    if (QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) != 0) {
        path += QStringLiteral(".csv");
    }
    if (!mayReplace(parent, choice.path, path)) {
        return;
    }
    const auto layout = choice.filter == TableFilter ? chart_export::CsvLayout::Table
                                                     : chart_export::CsvLayout::Blocks;
    report(chart_export::writeSeriesCsv(chart, path, layout));
}
