#pragma once

#include "theory/figure.h"
#include "theory/model_chart.h"

#include <QColor>
#include <QLabel>
#include <QString>

#include <string>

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

// A label that wraps and whose text can be selected and copied.
QLabel* wrappingLabel(const QString& name);

// A wrapping label that measures its text only for the widths it is laid out at, and remembers
// the last few. A column of such labels in a scroll area is asked for the height of every label
// at several widths whenever one of them changes, and QLabel measures its text anew at each
// asking (selectable text by laying out a whole text document) and searches for a pleasing
// shape for its size hints besides. The Theory page changes some of its labels at every move
// of a drag. The column gives the labels its width, so the hints need only say how narrow a
// label may become (twelve average characters, the column's own minimum) and how wide it
// would like to be (forty); the height for a width comes from the text itself.
class WrappingLabel : public QLabel {
    Q_OBJECT
public:
    explicit WrappingLabel(QWidget* parent = nullptr);
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    struct Known {
        QString text;
        QFont font;
        Qt::TextInteractionFlags flags;
        int width = -1;
        int height = 0;
    };
    mutable Known known_[4];
    mutable int next_ = 0;
};

void removeAllSeries(TChart* chart);
// A curve through the points in their order; a polyline of one point is marked instead, since
// it has no line to draw.
TChartSeries* addPolyline(TChart* chart, const QString& title, const QColor& color,
                          const theory::Polyline& line, bool inLegend);
// Both axes fixed to the box.
void fixAxes(TChart* chart, const theory::ChartBox& box);

} // namespace theory_widgets
