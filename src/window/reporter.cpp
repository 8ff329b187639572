/*
 * Shows errors and plain messages in modal boxes; each call returns only once the user has closed
 * the box.
 */
#include "window/reporter.h"

#include <QGuiApplication>
#include <QMessageBox>

QString errorBoxText(const QString& text) {
    // The empty check must come first, since back() needs a character. A final '!' sorts before
    // '.' and stays bare.
    if (!text.isEmpty() && text.back() > QLatin1Char('.')) {
        return text + QLatin1Char('.');
    }
    return text;
}

MessageBoxReporter::MessageBoxReporter(QWidget* parent)
    : parent_(parent) {}

void MessageBoxReporter::showError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                    errorBoxText(text), QMessageBox::Ok, parent_);
    box.exec();
}

void MessageBoxReporter::showMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, parent_);
    box.exec();
}
