#pragma once

#include "theory/figure.h"
#include "theory/model_chart.h"

#include <QColor>
#include <QString>

#include <string>

class QLabel;
class TChart;
class TChartSeries;

// What the Theory page's panels share: texts from the core's UTF-8 strings, their labels, and
// the curves they draw.
namespace theory_widgets {

inline QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}
QString undefinedText(const std::string& reason);
// A figure in percent with four decimals, or why it is undefined.
QString percent(const theory::Figure& f, const std::string& separator);
// A typed number as it was typed, as far as a double keeps it: the shortest text that reads
// back as the same double (0.1 -> "0.1", 1e-7 -> "1e-07"), with the locale's separator.
QString shortestText(double value, const QString& separator);

// A label that wraps and whose text can be selected and copied.
QLabel* wrappingLabel(const QString& name);

void removeAllSeries(TChart* chart);
// A curve through the points in their order; a polyline of one point is marked instead, since
// it has no line to draw.
TChartSeries* addPolyline(TChart* chart, const QString& title, const QColor& color,
                          const theory::Polyline& line, bool inLegend);
// Both axes fixed to the box.
void fixAxes(TChart* chart, const theory::ChartBox& box);

} // namespace theory_widgets
