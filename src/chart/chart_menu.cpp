/*
 * Puts a context menu and a copy key on a chart. attach() makes one ChartMenu a child of the
 * chart, its event filter and the receiver of contextMenuRequested. A request then runs open(),
 * which builds a new QMenu whose actions call the chart, chart_export, saving_ or the owner's
 * edit_.
 */
#include "chart/chart_menu.h"

#include "chart/chart_export.h"
#include "chart/tchart.h"

#include <QKeyEvent>
#include <QMenu>

// saving_ keeps a reference to dialogs_, so dialogs_ has to stay declared before it; callbacks
// replaced later through dialogs() reach saving_ as well.
ChartMenu::ChartMenu(QObject* parent)
    : QObject(parent)
    , dialogs_(ChartDialogs::standard())
    , saving_(dialogs_) {}

ChartMenu& ChartMenu::attach(TChart& chart) {
    // A second filter and connection would open two popups for one request.
    if (ChartMenu* attached = of(chart)) {
        return *attached;
    }
    auto* menu = new ChartMenu(&chart);
    chart.installEventFilter(menu);
    connect(&chart, &TChart::contextMenuRequested, menu,
            [menu, &chart](const QPoint& pos) { menu->open(chart, pos); });
    return *menu;
}

ChartMenu* ChartMenu::of(const TChart& chart) {
    return chart.findChild<ChartMenu*>(QString(), Qt::FindDirectChildrenOnly);
}

QMenu* ChartMenu::open(TChart& chart, const QPoint& pos) {
    auto* menu = new QMenu(&chart);
    menu->setObjectName(QStringLiteral("chartContextMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [menu](const QString& text, const char* name, auto slot) {
        QAction* action = menu->addAction(text, slot);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    // Greyed until the user zoomed or panned: axes fixed by the chart's owner are no zoom.
    QAction* reset =
        add(QStringLiteral("Reset zoom"), "resetZoom", [&chart] { chart.resetZoom(); });
    // The QMenu lives only while it is open. With it closed, Escape is handled by
    // TChart::keyPressEvent and copying by eventFilter().
    reset->setShortcut(QKeySequence(Qt::Key_Escape));
    reset->setEnabled(chart.zoomed());
    menu->addSeparator();
    QAction* copy = add(QStringLiteral("Copy picture"), "copyPicture",
                        [&chart] { chart_export::copyToClipboard(chart); });
    copy->setShortcut(QKeySequence::Copy);
    // The picture as the chart shows it: its size, its background.
    add(QStringLiteral("Export picture…"), "exportPicture",
        [this, &chart] { saving_.savePicture(chart, &chart, chart_export::PictureOptions{}); });
    add(QStringLiteral("Export data…"), "exportData",
        [this, &chart] { saving_.saveData(chart, &chart); });
    if (edit_) {
        menu->addSeparator();
        // The owner's handler may open a modal editor: it runs after the menu has closed.
        add(QStringLiteral("Edit chart…"), "editChart", [this] { edit_(); });
    }
    menu->popup(chart.mapToGlobal(pos));
    return menu;
}

// Runs before the chart's own key handling: returning true ends the event here, so a pointer
// handler set on the chart does not see the copy key.
bool ChartMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        if (auto* chart = qobject_cast<TChart*>(watched)) {
            chart_export::copyToClipboard(*chart);
            event->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
