#pragma once

#include <QString>

#include <span>

class QWidget;

// What a control is, in the subject's words: the text it shows as its tool tip and gives
// assistive technology as its accessible description, and for a control the code makes, its
// names besides.
namespace control_help {

// A control by its object name, and its text.
struct Entry {
    const char* name;
    const char* text;
};

// Gives every control of the table found under the window its tool tip and description;
// names it does not find are returned, so that a renamed control is noticed.
QStringList apply(QWidget& window, std::span<const Entry> entries);

// Tool tip and accessible description in one.
void describe(QWidget& control, const QString& text);

// Names a control the code makes and says what it is: its object name, accessible name, tool
// tip and accessible description (the tool tip where no longer description is given).
void introduce(QWidget& control, const QString& objectName, const QString& accessibleName,
               const QString& tip, const QString& description = {});

} // namespace control_help
