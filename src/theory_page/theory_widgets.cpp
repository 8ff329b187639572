/*
 * Turns the core's figures into display text, builds the wrapping labels of the Theory page and
 * puts sampled curves on its charts. The label class keeps a small memory of measured heights, so
 * repeated layout passes over unchanged text skip the measuring. The chart helpers work on a chart
 * the caller owns and keep nothing between calls.
 */
#include "theory_page/theory_widgets.h"

#include "chart/tchart.h"
#include "theory/figure_text.h"

#include <QLabel>

#include <iterator>
#include <vector>

namespace theory_widgets {

QString undefinedText(const std::string& reason) {
    return text(theory::undefined_text(reason));
}

QString percent(const theory::Figure& f, const std::string& separator) {
    return text(theory::percent4_text(f, separator));
}

WrappingLabel::WrappingLabel(QWidget* parent)
    : QLabel(parent) {}

// Text, font, interaction flags and width are all part of the key, so changing one of them simply
// misses and nothing has to be invalidated. A miss overwrites the slots in turn: next_ runs 0, 1,
// 2, 3, 0, so the fifth distinct request replaces the first.
int WrappingLabel::heightForWidth(int width) const {
    const QString shown = text();
    const Qt::TextInteractionFlags flags = textInteractionFlags();
    for (const Known& known : known_) {
        if (known.width == width && known.flags == flags && known.text == shown &&
            known.font == font()) {
            return known.height;
        }
    }
    const int height = QLabel::heightForWidth(width);
    known_[next_] = {shown, font(), flags, width, height};
    next_ = (next_ + 1) % static_cast<int>(std::size(known_));
    return height;
}

QSize WrappingLabel::sizeHint() const {
    const int width = fontMetrics().averageCharWidth() * 40;
    return {width, heightForWidth(width)};
}

QSize WrappingLabel::minimumSizeHint() const {
    const int width = fontMetrics().averageCharWidth() * 12;
    const QMargins m = contentsMargins();
    return {width, fontMetrics().height() + m.top() + m.bottom() + 2 * margin()};
}

QLabel* wrappingLabel(const QString& name) {
    auto* label = new WrappingLabel;
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The loop runs over its own copy of the list, since removing a series changes the chart's.
void removeAllSeries(TChart* chart) {
    const QList<TChartSeries*> series = chart->seriesList();
    for (TChartSeries* s : series) {
        chart->removeSeries(s);
    }
}

// An empty line still yields a series, only without points, so the caller gets a series back for
// every polyline.
TChartSeries* addPolyline(TChart* chart, const QString& title, const QColor& color,
                          const theory::Polyline& line, bool inLegend) {
    TChartSeries* series = chart->addSeries(SeriesKind::Curve, title, color);
    std::vector<double> xs;
    std::vector<double> ys;
    xs.reserve(line.size());
    ys.reserve(line.size());
    for (const SamplePoint& p : line) {
        xs.push_back(p.X);
        ys.push_back(p.Y);
    }
    series->addXYs(xs, ys);
    if (line.size() == 1) {
        series->updateLook([](SeriesLook& l) {
            l.markerStyle = MarkerStyle::Cross;
            l.markerSize = 4;
            l.markersVisible = true;
        });
    }
    series->updateLook([inLegend](SeriesLook& l) { l.showInLegend = inLegend; });
    return series;
}

void fixAxes(TChart* chart, const theory::ChartBox& box) {
    chart->updateSettings([&box](ChartSettings& s) {
        s.bottom.scale = {false, false, box.MinX, box.MaxX};
        s.left.scale = {false, false, box.MinY, box.MaxY};
    });
}

} // namespace theory_widgets
