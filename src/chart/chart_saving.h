#pragma once

#include "chart/chart_dialogs.h"
#include "chart/chart_export.h"

#include <QString>

class QWidget;
class TChart;

// Saving a chart to a file through the save dialog: a picture in any format, or the series'
// points as CSV. The chart's context menu and the editor's Export page both save through this,
// so that they ask, name and report alike. It remembers the filter chosen last, so that the next
// dialog opens on it; the chart to save comes with each call.
class ChartSaving {
public:
    explicit ChartSaving(const ChartDialogs& dialogs);

    // A name typed without a known extension gets the chosen filter's; a name that got an
    // extension and so hits another existing file is asked about first. A failure is reported
    // through the dialogs and leaves no file.
    void savePicture(TChart& chart, QWidget* parent, const chart_export::PictureOptions& options);
    // The points of every series as CSV: one block per series or one table, as the filter says.
    void saveData(const TChart& chart, QWidget* parent);

    // The save dialog's filters for the points.
    static const QString BlocksFilter;
    static const QString TableFilter;

private:
    void report(const QString& error);
    // False when the user declines to replace an existing file the dialog did not ask about.
    bool mayReplace(QWidget* parent, const QString& typed, const QString& path);

    const ChartDialogs& dialogs_;
    QString pictureFilter_;
    QString dataFilter_;
};
