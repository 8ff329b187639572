#include "theory_page/chart_pane.h"

#include <QScrollArea>

namespace chart_pane {

QScrollArea* scrolling(QWidget* contents, QSize minimum, const QString& name) {
    contents->setMinimumSize(minimum);
    auto* area = new QScrollArea;
    area->setObjectName(name);
    area->setWidget(contents);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // Its scroll bars are for the mouse: Tab goes on to the chart's neighbours.
    area->setFocusPolicy(Qt::NoFocus);
    // As small as the splitter lets it be: its scroll bars show the rest.
    area->setMinimumSize(0, 0);
    return area;
}

} // namespace chart_pane
