/*
 * Sets the application's name and icon and turns an exception that escapes an event handler into
 * an error box, after which the event loop goes on.
 */
#include "main/application.h"

#include "main/reporter.h"

#include <QIcon>

#include <exception>

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("GaussBayes"));
    setApplicationDisplayName(QStringLiteral("GaussBayes"));
    setWindowIcon(applicationIcon());
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        MessageBoxReporter(activeWindow()).showError(QString::fromUtf8(error.what()));
    } catch (...) {
        MessageBoxReporter(activeWindow()).showError(QStringLiteral("Unexpected error"));
    }
    // After an exception the event counts as not handled, since the receiver's own answer was
    // lost.
    return false;
}

QIcon applicationIcon() {
    return QIcon(QStringLiteral(":/icons/gaussbayes.svg"));
}
