#pragma once

class QTabWidget;

// Ctrl+Tab and Ctrl+PageDown turn to the next tab of the tab widget, Ctrl+Shift+Tab and
// Ctrl+PageUp to the one before, wherever the focus is inside it. Left to the widget with the
// focus, a drop-down takes Ctrl+Tab for a letter to search its items by and changes its value,
// and a spin box or slider takes Ctrl+PageDown for a page of steps. As shortcuts of the tab
// widget they are seen before the focused widget sees the key.
namespace tab_keys {

void install(QTabWidget* tabs);

} // namespace tab_keys
