#pragma once

#include <QString>

class QWidget;

// Where commands send what they have to tell the user: the error box for a failed command and
// the simple message box. Tests install a recorder instead of opening modal dialogs.
class Reporter {
public:
    virtual ~Reporter() = default;
    virtual void showError(const QString& text) = 0;
    virtual void showMessage(const QString& text) = 0;
};

// The error box text: the error's text with a full stop appended when its last character sorts
// after '.' ("Range check error" -> "Range check error.", "'x' ..." ending in a quote stays).
QString errorBoxText(const QString& text);

// Modal message boxes over the given window, captioned with the application title.
class MessageBoxReporter : public Reporter {
public:
    explicit MessageBoxReporter(QWidget* parent);
    void showError(const QString& text) override;
    void showMessage(const QString& text) override;

private:
    QWidget* parent_;
};
