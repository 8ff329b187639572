#pragma once

#include <qcustomplot.h>

#include <vector>

// The ticks of the learning chart's logarithmic axes. QCustomPlot's logarithmic ticker labels
// powers of ten only, which leaves the lower third of the error axis bare exactly where the
// curves meet the floor: from 1.27 % to 40 % it labels 10 alone. These ticks take the sparsest
// of the usual steps (every k-th decade, then 1-2-5, then 1-1.5-2-3-5-7, then twelve a decade)
// that puts a tick into every third of the axis, in log scale, within the count of ticks the
// axis has room for; a range too narrow for any of them gets evenly spaced round values.
namespace learning_ticks {

// The ticks from lower to upper (both above 0, lower < upper), at most maxCount of them (at
// least 2). 1.27 .. 40 with room for 5: 2, 5, 10, 20.
std::vector<double> logTicks(double lower, double upper, int maxCount);

// Whether every third of the range, in log scale, holds a tick.
bool coversThirds(const std::vector<double>& ticks, double lower, double upper);

// The ticker the chart's logarithmic axes take. It reads the tick count the chart's layout asks
// for as "at most this many, but 3 if that is what covers the thirds", and as a hard limit once
// the layout says labels collide even so (QCPAxisTicker::tssMeetTickCount).
class Ticker : public QCPAxisTickerLog {
public:
    void generate(const QCPRange& range, const QLocale& locale, QChar formatChar, int precision,
                  QVector<double>& ticks, QVector<double>* subTicks,
                  QVector<QString>* tickLabels) override;
};

} // namespace learning_ticks
