/*
 * Labels controls one at a time or from a table, where a name that matches nothing is collected
 * for the caller and the remaining entries are still handled.
 */
#include "widgets/control_help.h"

#include <QStringList>
#include <QWidget>

namespace control_help {

void describe(QWidget& control, const QString& text) {
    control.setToolTip(text);
    control.setAccessibleDescription(text);
}

void introduce(QWidget& control, const QString& objectName, const QString& accessibleName,
               const QString& tip, const QString& description) {
    control.setObjectName(objectName);
    control.setAccessibleName(accessibleName);
    control.setToolTip(tip);
    control.setAccessibleDescription(description.isEmpty() ? tip : description);
}

QStringList apply(QWidget& window, std::span<const Entry> entries) {
    QStringList missing;
    for (const Entry& entry : entries) {
        const QString name = QString::fromLatin1(entry.name);
        // The search covers nested children too and goes by object name, so a control must have
        // its name before the table is applied.
        QWidget* control = window.findChild<QWidget*>(name);
        if (control == nullptr) {
            missing.append(name);
            continue;
        }
        describe(*control, QString::fromUtf8(entry.text));
    }
    return missing;
}

} // namespace control_help
