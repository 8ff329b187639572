/*
 * Fills the set of dialog callables with real Qt dialogs, so that code holding a ChartDialogs can
 * ask, report and preview without naming a dialog class.
 */
#include "chart/chart_dialogs.h"

#include "chart/chart_export.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

ChartDialogs ChartDialogs::standard() {
    ChartDialogs dialogs;
    dialogs.pickColor = [](const QColor& initial, QWidget* parent) {
        return QColorDialog::getColor(initial, parent);
    };
    dialogs.chooseSaveFile = [](QWidget* parent, const QString& caption, const QString& name,
                                const QStringList& filters, const QString& selected) {
        // The dialog starts on this filter and writes the one in force at closing back into it.
        QString chosen = selected;
        const QString path = QFileDialog::getSaveFileName(
            parent, caption, name, filters.join(QStringLiteral(";;")), &chosen);
        return SaveChoice{path, chosen};
    };
    dialogs.confirm = [](QWidget* parent, const QString& question) {
        // Closing the box without an answer does not return Yes, so it counts as no.
        return QMessageBox::question(parent, parent->window()->windowTitle(), question) ==
               QMessageBox::Yes;
    };
    dialogs.reportError = [](const QString& text) {
        QMessageBox::critical(QApplication::activeWindow(),
                              QGuiApplication::applicationDisplayName(), text);
    };
    dialogs.showPreview = &chart_export::showPrintPreview;
    return dialogs;
}
