#include "theory_page/curve_charts.h"

#include "chart/tchart.h"
#include "theory_page/decisions_look.h"
#include "theory_page/theory_widgets.h"
#include "widgets/series_colors.h"

#include <algorithm>

using namespace theory_widgets;

namespace {

using series_colors::Violet;

// Small charts: the footer names the two markers instead of a legend, which would take half
// of them.
void setUp(TChart* chart, const QString& title, const QString& x, const QString& y) {
    chart->Title().setLines({title});
    chart->updateSettings([&x, &y](ChartSettings& s) {
        s.bottom.title = x;
        s.left.title = y;
        s.legendVisible = false;
    });
    chart->Foot().setColor(Qt::black);
}

TChartSeries* addPoint(TChart* chart, const QString& title, const QColor& color, SamplePoint at,
                       MarkerStyle style, int size = 4) {
    TChartSeries* series = chart->addSeries(SeriesKind::Point, title, color);
    series->addXY(at.X, at.Y);
    series->updateLook([style, size](SeriesLook& l) {
        l.markerStyle = style;
        l.markerSize = size;
    });
    return series;
}

// The room around the curves' box, as a share of its width and height on every side: a marker
// at 0 or 1 (a rule that never errs, a prior of 1) is drawn whole inside the plot, not cut in
// half by the axis.
constexpr double MarkerRoom = 0.08;

// The curve, the model's own point on it and the measured one. The measured point is a larger
// hollow diamond, so that the model's dot stays visible inside it where the two coincide.
void draw(TChart* chart, const theory::Polyline& curve, SamplePoint own,
          const std::optional<SamplePoint>& measured, const theory::ChartBox& inner) {
    const double dx = (inner.MaxX - inner.MinX) * MarkerRoom;
    const double dy = (inner.MaxY - inner.MinY) * MarkerRoom;
    const theory::ChartBox box{inner.MinX - dx, inner.MaxX + dx, inner.MinY - dy, inner.MaxY + dy};
    const bool sameBox =
        chart->settings().bottom.scale == AxisScale{false, false, box.MinX, box.MaxX} &&
        chart->settings().left.scale == AxisScale{false, false, box.MinY, box.MaxY};
    removeAllSeries(chart);
    if (!sameBox) {
        fixAxes(chart, box);
    }
    addPolyline(chart, chart->Title().lines().value(0), Violet, curve, false);
    addPoint(chart, QStringLiteral("This model"), Qt::black, own, MarkerStyle::Circle, 3);
    if (measured) {
        const QColor blue(0, 0, 200);
        TChartSeries* series =
            addPoint(chart, QStringLiteral("Measured"), blue, *measured, MarkerStyle::Diamond, 5);
        series->updateLook([&blue](SeriesLook& l) {
            l.ownMarkerColors = true;
            l.markerPenColor = blue;
            l.markerFillColor = Qt::transparent;
        });
        chart->Foot().setLines({QStringLiteral("● this model  ◇ measured")});
    } else {
        chart->Foot().setLines({QStringLiteral("● this model")});
    }
    // Both ends of both axes are fixed and already in place: the new points need no rescale
    // pass, only a replot (a new box has set the chart scaling again).
    if (sameBox) {
        chart->setAutoScale(false);
    }
}

} // namespace

CurveCharts::CurveCharts(TChart* risk, TChart* roc)
    : risk_(risk)
    , roc_(roc) {
    setUp(risk_, QStringLiteral("Bayes risk against P(w1)"), QStringLiteral("P(w1)"),
          QStringLiteral("Bayes risk"));
    setUp(roc_, QStringLiteral("ROC curve"), QStringLiteral("P(decide 2 | w1)"),
          QStringLiteral("P(decide 2 | w2)"));
}

void CurveCharts::show(const theory::ModelCurves& curves, const std::optional<Measured>& measured) {
    if (!curves.Undefined.empty()) {
        for (TChart* chart : {risk_, roc_}) {
            removeAllSeries(chart);
            chart->Foot().setLines({undefinedText(curves.Undefined)});
        }
        return;
    }
    // The risk up to its largest value, drawn or measured, and a little room above.
    double top = curves.RiskAt.Y;
    for (const SamplePoint& p : curves.Risk) {
        top = std::max(top, p.Y);
    }
    if (measured) {
        top = std::max(top, measured->Risk.Y);
    }
    top = top > 0 ? top * 1.08 : 0.5;
    draw(risk_, curves.Risk, curves.RiskAt,
         measured ? std::optional<SamplePoint>(measured->Risk) : std::nullopt, {0, 1, 0, top});
    draw(roc_, curves.Roc, curves.RocAt,
         measured ? std::optional<SamplePoint>(measured->Roc) : std::nullopt, {0, 1, 0, 1});
}

namespace {

// The decision curves' lines and marks, in the chart's footer below show()'s markers.
void addDecisionFooter(TChart* chart, const QString& line) {
    const QString markers = chart->Foot().lines().value(0);
    chart->Foot().setLines({markers, line});
}

void showDecisionRisk(TChart* chart, const theory::RiskCurve& curve,
                      const std::optional<SamplePoint>& measured) {
    if (!curve.Undefined.empty()) {
        removeAllSeries(chart);
        chart->Foot().setLines({undefinedText(curve.Undefined)});
        return;
    }
    // The curve with its marks and a little room above; below 0 only where a loss is a gain.
    // The straight lines run on beyond the box: only where they touch the curve matters.
    double low = 0;
    double high = curve.RuleAt.Y;
    for (const SamplePoint& p : curve.Curve) {
        low = std::min(low, p.Y);
        high = std::max(high, p.Y);
    }
    if (measured) {
        low = std::min(low, measured->Y);
        high = std::max(high, measured->Y);
    }
    const double room = high > low ? (high - low) * 0.08 : 0.5;
    draw(chart, curve.Curve, curve.RuleAt, measured, {0, 1, low < 0 ? low - room : 0, high + room});
    addPolyline(chart, QStringLiteral("Risk of this rule at every prior"),
                decisions_look::MinimumRisk, curve.RuleLine, true);
    if (!curve.MinimaxLine.empty()) {
        TChartSeries* minimax = addPolyline(chart, QStringLiteral("Minimax risk"),
                                            decisions_look::Minimax, curve.MinimaxLine, true);
        minimax->updateLook([](SeriesLook& l) { l.lineStyle = Qt::DashLine; });
        addDecisionFooter(chart, QStringLiteral("— this rule's risk  - - minimax"));
    } else {
        addDecisionFooter(chart, QStringLiteral("— this rule's risk"));
    }
}

void showDecisionRoc(TChart* chart, const theory::RocCurve& curve,
                     const std::optional<SamplePoint>& measured) {
    if (!curve.Undefined.empty()) {
        removeAllSeries(chart);
        chart->Foot().setLines({undefinedText(curve.Undefined)});
        return;
    }
    const QString neymanPearson = QStringLiteral("▲ Neyman-Pearson");
    if (curve.RuleAt) {
        draw(chart, curve.Curve, *curve.RuleAt, measured, {0, 1, 0, 1});
        if (curve.NeymanPearsonAt) {
            addDecisionFooter(chart, neymanPearson);
        }
    } else {
        // A refused loss matrix has no rule: the curve alone.
        removeAllSeries(chart);
        fixAxes(chart, {-MarkerRoom, 1 + MarkerRoom, -MarkerRoom, 1 + MarkerRoom});
        addPolyline(chart, chart->Title().lines().value(0), Violet, curve.Curve, false);
        chart->Foot().setLines(curve.NeymanPearsonAt ? QStringList{neymanPearson} : QStringList{});
    }
    if (curve.NeymanPearsonAt) {
        addPoint(chart, QStringLiteral("Neyman-Pearson rule"), decisions_look::NeymanPearson,
                 *curve.NeymanPearsonAt, MarkerStyle::Triangle);
    }
}

} // namespace

void showDecisionCurves(TChart* risk, TChart* roc, const theory::RiskAndRocCurves& curves,
                        const std::optional<CurveCharts::Measured>& measured) {
    showDecisionRisk(risk, curves.Risk,
                     measured ? std::optional<SamplePoint>(measured->Risk) : std::nullopt);
    showDecisionRoc(roc, curves.Roc,
                    measured ? std::optional<SamplePoint>(measured->Roc) : std::nullopt);
}
