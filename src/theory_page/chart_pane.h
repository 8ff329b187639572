#pragma once

#include <QSize>
#include <QString>

class QScrollArea;
class QWidget;

// The right-hand part of a Theory tab that holds a chart: it takes all the room the splitter
// gives it, and scrolls rather than squeeze the chart below a size whose plot can still be read
// (the window's minimum size, a splitter dragged far to the right). The scroll area asks the
// window for no room of its own, so the window's minimum size stays the pages' own.
namespace chart_pane {

// Room a chart needs around a plot of 150 x 110 pixels: its title, a legend of two or three
// rows, a footer of two lines, the axes' labels and titles.
inline constexpr QSize ChartMinimum(250, 290);
// The same for a chart with a legend of three rows and neither footer nor axis titles (the model
// chart).
inline constexpr QSize LegendChartMinimum(250, 245);
// The same for the two curve charts side by side in a tab's column, each with a footer of two
// lines and axis titles: as wide as the column of the designed window lets them be (a plot of
// about 140 pixels), and high enough for a plot of 110.
inline constexpr QSize CurveChartMinimum(188, 235);

// Puts the contents (a chart, or a chart with a line above it) into a scroll area named `name`
// that shows them whole at no less than `minimum`.
QScrollArea* scrolling(QWidget* contents, QSize minimum, const QString& name);

} // namespace chart_pane
