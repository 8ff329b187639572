#pragma once

#include "chart/chart_dialogs.h"
#include "chart/chart_saving.h"

#include <QObject>
#include <QPoint>

#include <functional>

class QMenu;
class TChart;

// The context menu a chart offers once it is attached: "Reset zoom", "Copy picture", "Export
// picture…", "Export data…" and, where its owner offers editing, "Edit chart…"; Ctrl+C copies
// the picture too. The chart asks for the menu (TChart::contextMenuRequested) and knows nothing
// of it; the menu gets the chart it serves with every request and holds none. It is a child of
// the chart and goes with it.
class ChartMenu : public QObject {
    Q_OBJECT
public:
    // Gives the chart the menu, or returns the one it has.
    static ChartMenu& attach(TChart& chart);
    // The menu attached to the chart, or null.
    static ChartMenu* of(const TChart& chart);

    // The dialogs the menu opens, real ones unless replaced (tests, the window's error box).
    ChartDialogs& dialogs() { return dialogs_; }
    // Offers "Edit chart…", which calls `edit`; nothing when empty.
    void setEditHandler(std::function<void()> edit) { edit_ = std::move(edit); }
    bool offersEditing() const { return static_cast<bool>(edit_); }

    // Opens the menu at a point of the chart: a popup, a child of the chart named
    // "chartContextMenu", deleted when it closes.
    QMenu* open(TChart& chart, const QPoint& pos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ChartMenu(QObject* parent);

    ChartDialogs dialogs_;
    ChartSaving saving_;
    std::function<void()> edit_;
};
