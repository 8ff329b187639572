/*
 * Binds four key combinations to a tab widget, each through its own shortcut object that calls one
 * shared step routine with +1 or -1.
 */
#include "widgets/tab_keys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTabWidget>

namespace tab_keys {

namespace {

// The next enabled tab in the direction, round the end as QTabWidget's own Ctrl+Tab goes.
void turn(QTabWidget* tabs, int direction) {
    const int count = tabs->count();
    int index = tabs->currentIndex();
    // At most one full round: disabled tabs are passed over, and with no tabs or none enabled the
    // loop ends without a change.
    for (int tried = 0; tried < count; ++tried) {
        // Adding count keeps the remainder from going negative: from tab 0 of 3 backwards, (0 - 1
        // + 3) % 3 = 2.
        index = (index + direction + count) % count;
        if (tabs->isTabEnabled(index)) {
            tabs->setCurrentIndex(index);
            return;
        }
    }
}

} // namespace

void install(QTabWidget* tabs) {
    const struct {
        QKeyCombination keys;
        int direction;
    } bindings[] = {
        {Qt::CTRL | Qt::Key_Tab, 1},
        {Qt::CTRL | Qt::Key_PageDown, 1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1},
        {Qt::CTRL | Qt::Key_PageUp, -1},
    };
    for (const auto& binding : bindings) {
        auto* shortcut = new QShortcut(QKeySequence(binding.keys), tabs);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // Copied because the lambda outlives the local table.
        const int direction = binding.direction;
        QObject::connect(shortcut, &QShortcut::activated, tabs,
                         [tabs, direction] { turn(tabs, direction); });
    }
}

} // namespace tab_keys
