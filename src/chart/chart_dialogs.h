#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class TChart;

// The dialogs a chart opens (its context menu, its editor) and the way it reports errors,
// replaceable as a whole so that tests never meet a modal dialog they did not ask for.
struct ChartDialogs {
    struct SaveChoice {
        QString path; // empty when the user cancelled
        QString filter;
    };

    // Returns an invalid colour when the user cancelled.
    std::function<QColor(const QColor& initial, QWidget* parent)> pickColor;
    // Asks where to save: `name` is the file name proposed, `selected` the filter shown first.
    std::function<SaveChoice(QWidget* parent, const QString& caption, const QString& name,
                             const QStringList& filters, const QString& selected)>
        chooseSaveFile;
    // Asks a yes/no question; true for yes.
    std::function<bool(QWidget* parent, const QString& question)> confirm;
    std::function<void(const QString& text)> reportError;
    std::function<void(TChart& chart, QWidget* parent)> showPreview;

    // Real dialogs; errors in an error box over the active window.
    static ChartDialogs standard();
};
