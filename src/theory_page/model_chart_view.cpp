#include "theory_page/model_chart_view.h"

#include "chart/tchart.h"
#include "rtl/vector_state.h"
#include "theory_page/theory_widgets.h"
#include "widgets/series_colors.h"

#include <QTimer>

#include <cmath>

using namespace theory_widgets;

namespace {

using series_colors::Lime;
using series_colors::Red;
using series_colors::Violet;
// The decision regions: the class colours, light enough that the curves stay the eye-catchers.
const QColor Class1Region(255, 0, 0, 36);
const QColor Class2Region(0, 255, 0, 48);
// Handles in the class's colour, darker than its curves so that they read as things to take.
const QColor Class1Handle(170, 0, 0);
const QColor Class2Handle(0, 130, 0);
// The samples a little lighter than the handles, which stay the things to take.
const QColor Class1Sample(210, 40, 40);
const QColor Class2Sample(0, 150, 60);

TChartSeries* addMarker(TChart* chart, const QString& title, const QColor& color, SamplePoint at,
                        MarkerStyle style, int size, bool inLegend) {
    TChartSeries* series = chart->addSeries(SeriesKind::Point, title, color);
    series->addXY(at.X, at.Y);
    series->updateLook([&](SeriesLook& l) {
        l.markerStyle = style;
        l.markerSize = size;
        l.showInLegend = inLegend;
    });
    return series;
}

// A marker in the panel's ink (black on a light panel, light on a dark one), outline and fill:
// a cross or a ring is all outline, and a marker's outline would otherwise stay black.
TChartSeries* addInkMarker(TChart* chart, const QString& title, SamplePoint at, MarkerStyle style,
                           int size, const QColor& fill) {
    TChartSeries* series = addMarker(chart, title, Qt::black, at, style, size, false);
    series->updateLook([&fill](SeriesLook& l) {
        l.ownMarkerColors = true;
        l.markerPenColor = l.color;
        l.markerFillColor = fill.isValid() ? fill : l.color;
    });
    return series;
}

// The part of the plane the chart shows, a hair wider so that a curve traced in it crosses
// the plot's edges; none while the chart is not on the screen, whose axes are not laid out.
std::optional<theory::ChartBox> shownBox(const TChart* chart) {
    if (!chart->isVisible()) {
        return std::nullopt;
    }
    const QCPRange x = chart->xAxis->range();
    const QCPRange y = chart->yAxis->range();
    const double mx = x.size() / 100;
    const double my = y.size() / 100;
    const theory::ChartBox box{x.lower - mx, x.upper + mx, y.lower - my, y.upper + my};
    if (!(mx > 0) || !(my > 0) || !theory::finite_box(box)) {
        return std::nullopt;
    }
    return box;
}

bool contains(const theory::ChartBox& outer, const theory::ChartBox& inner) {
    return outer.MinX <= inner.MinX && inner.MaxX <= outer.MaxX && outer.MinY <= inner.MinY &&
           inner.MaxY <= outer.MaxY;
}

} // namespace

ModelChartView::ModelChartView(TChart* chart)
    : chart_(chart)
    , chartAlive_(chart) {
    chart_->Title().setLines({QStringLiteral("Class model and decision regions")});
    chart_->updateSettings([](ChartSettings& s) { s.legendStyle = LegendStyle::Series; });
    chart_->setEqualScale(true);
    // The axes change in the middle of a replot: the boundary follows at the next turn of the
    // event loop, once for all the changes of that replot.
    const auto follow = [this] {
        if (!followPending_) {
            followPending_ = true;
            QTimer::singleShot(0, &context_, [this] { followView(); });
        }
    };
    for (QCPAxis* axis : {chart_->xAxis, chart_->yAxis}) {
        QObject::connect(axis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), &context_,
                         follow);
    }
    // A model drawn while the chart was hidden was traced in its box alone.
    QObject::connect(chart_, &TChart::shown, &context_, follow);
}

void ModelChartView::show(const theory::TwoClassModel& model, const theory::BoundaryConic& conic,
                          const std::optional<Handles>& handles,
                          const std::optional<SamplePoint>& tested, bool keepAxes,
                          const SampleVerdicts* samples) {
    const std::optional<theory::ChartBox> view = shownBox(chart_);
    const theory::ModelChart drawn = theory::model_chart(model, conic, view);
    box_ = drawn.Box;
    traced_ = view ? theory::united(drawn.Box, *view) : drawn.Box;
    conic_ = conic;
    if (drawn.Undefined.empty()) {
        model_ = model;
    } else {
        model_.reset();
    }
    // New points would bring the axes back to the box. A zoom the user made stays while the
    // box does (or while a drag keeps the axes); a new box shows the whole model.
    const bool zoomed = !chart_->autoScale();
    const bool sameBox =
        chart_->settings().bottom.scale ==
            AxisScale{false, false, drawn.Box.MinX, drawn.Box.MaxX} &&
        chart_->settings().left.scale == AxisScale{false, false, drawn.Box.MinY, drawn.Box.MaxY};
    const bool newBox = !keepAxes && !sameBox;
    removeAllSeries(chart_);
    overlaySeries_.clear();
    boundarySeries_.clear();
    ring_ = nullptr;
    handles_.reset();
    if (newBox) {
        fixAxes(chart_, drawn.Box);
    }
    drawModel(model, drawn, handles, tested, samples);
    drawOverlays();
    drawRing();
    // Where the axes stay (a zoom, a drag, the same box) the refresh need not scale them to the
    // new points, which would cost another layout of the chart at every move of a drag.
    if (!newBox && (zoomed || keepAxes)) {
        chart_->setAutoScale(false);
    }
}

void ModelChartView::drawModel(const theory::TwoClassModel& model, const theory::ModelChart& drawn,
                               const std::optional<Handles>& handles,
                               const std::optional<SamplePoint>& tested,
                               const SampleVerdicts* samples) {
    if (!drawn.Undefined.empty()) {
        chart_->Foot().setLines({undefinedText(drawn.Undefined)});
        winner_.reset();
        shadeRegions();
        return;
    }
    chart_->Foot().clear();
    if (samples != nullptr) {
        drawSamples(*samples);
    }
    addPolyline(chart_, QStringLiteral("Class 1: 1σ and 2σ"), Red, drawn.Class1Sigma1, true);
    addPolyline(chart_, QStringLiteral("Class 1: 2σ"), Red, drawn.Class1Sigma2, false);
    addPolyline(chart_, QStringLiteral("Class 2: 1σ and 2σ"), Lime, drawn.Class2Sigma1, true);
    addPolyline(chart_, QStringLiteral("Class 2: 2σ"), Lime, drawn.Class2Sigma2, false);
    boundaryIndex_ = chart_->seriesList().size();
    drawBoundary(drawn.Boundary);
    winner_.emplace(model);
    shadeRegions();
    if (handles) {
        drawHandles(*handles);
    }
    if (tested) {
        addInkMarker(chart_, QStringLiteral("Tested point"), *tested, MarkerStyle::Cross, 5, {});
    }
}

void ModelChartView::drawBoundary(const std::vector<theory::Polyline>& pieces) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        TChartSeries* series =
            addPolyline(chart_,
                        i == 0 ? QStringLiteral("Decision boundary")
                               : QStringLiteral("Decision boundary, piece %1").arg(i + 1),
                        Violet, pieces[i], i == 0);
        const qsizetype at = boundaryIndex_ + static_cast<qsizetype>(i);
        const qsizetype added = chart_->seriesList().size() - 1;
        if (at < added) {
            chart_->moveSeries(static_cast<int>(added), static_cast<int>(at));
        }
        boundarySeries_.append(series);
    }
}

void ModelChartView::followView() {
    followPending_ = false;
    if (chartAlive_.isNull()) {
        return;
    }
    const std::optional<theory::ChartBox> view = shownBox(chart_);
    if (!model_ || !view || contains(traced_, *view)) {
        return;
    }
    traced_ = theory::united(box_, *view);
    // New points bring the axes back to the data; a zoom or pan the user made stays.
    const bool zoomed = !chart_->autoScale();
    for (TChartSeries* series : boundarySeries_) {
        chart_->removeSeries(series);
    }
    boundarySeries_.clear();
    drawBoundary(theory::boundary_polylines(*model_, conic_, traced_));
    if (!overlays_.empty()) {
        removeOverlaySeries();
        drawOverlays();
    }
    if (zoomed) {
        chart_->setAutoScale(false);
    }
}

void ModelChartView::setSelectedHandle(std::optional<int> index) {
    if (index == selected_) {
        return;
    }
    selected_ = index;
    if (ring_ != nullptr) {
        chart_->removeSeries(ring_);
        ring_ = nullptr;
    }
    const bool zoomed = !chart_->autoScale();
    drawRing();
    if (zoomed) {
        chart_->setAutoScale(false);
    }
}

void ModelChartView::drawRing() {
    if (!selected_ || !handles_ || *selected_ < 0 || *selected_ > 3) {
        return;
    }
    const SamplePoint at[] = {handles_->Mean1, handles_->Spread1, handles_->Mean2,
                              handles_->Spread2};
    ring_ = addInkMarker(chart_, QStringLiteral("Selected handle"), at[*selected_],
                         MarkerStyle::Circle, 8, Qt::transparent);
}

void ModelChartView::drawHandles(const Handles& handles) {
    handles_ = handles;
    addMarker(chart_, QStringLiteral("Class 1 mean handle"), Class1Handle, handles.Mean1,
              MarkerStyle::Rectangle, 4, false);
    addMarker(chart_, QStringLiteral("Class 1 spread handle"), Class1Handle, handles.Spread1,
              MarkerStyle::Circle, 4, false);
    addMarker(chart_, QStringLiteral("Class 2 mean handle"), Class2Handle, handles.Mean2,
              MarkerStyle::Rectangle, 4, false);
    addMarker(chart_, QStringLiteral("Class 2 spread handle"), Class2Handle, handles.Spread2,
              MarkerStyle::Circle, 4, false);
}

void ModelChartView::drawSamples(const SampleVerdicts& samples) {
    // Each sample in its own class's colour, a dot where the rule is right and a larger cross
    // where it is wrong, so that the misclassified ones stand out of the cloud.
    const auto draw = [this](const QString& title, const QColor& color,
                             const std::vector<SamplePoint>& points, MarkerStyle style, int size,
                             bool inLegend) {
        std::vector<double> xs;
        std::vector<double> ys;
        xs.reserve(points.size());
        ys.reserve(points.size());
        for (const SamplePoint& p : points) {
            xs.push_back(p.X);
            ys.push_back(p.Y);
        }
        TChartSeries* series = chart_->addSeries(SeriesKind::Point, title, color);
        series->addXYs(xs, ys);
        series->updateLook([&](SeriesLook& l) {
            l.markerStyle = style;
            l.markerSize = size;
            l.showInLegend = inLegend;
            // A marker's outline is black by default, which is all a dot this small shows.
            l.ownMarkerColors = true;
            l.markerPenColor = color;
            l.markerFillColor = color;
        });
    };
    draw(QStringLiteral("Class 1 samples"), Class1Sample, samples.Right1Drawn, MarkerStyle::Circle,
         1, true);
    draw(QStringLiteral("Class 1 samples, misclassified"), Class1Sample, samples.Wrong1Drawn,
         MarkerStyle::DiagCross, 3, false);
    draw(QStringLiteral("Class 2 samples"), Class2Sample, samples.Right2Drawn, MarkerStyle::Circle,
         1, true);
    draw(QStringLiteral("Class 2 samples, misclassified"), Class2Sample, samples.Wrong2Drawn,
         MarkerStyle::DiagCross, 3, false);
}

void ModelChartView::setOverlays(std::vector<ModelChartOverlay> overlays) {
    overlays_ = std::move(overlays);
    overlayPiecesBox_.reset();
    removeOverlaySeries();
    drawOverlays();
    shadeRegions();
}

void ModelChartView::shadeRegions() {
    if (!winner_) {
        chart_->setRegionShading({});
        return;
    }
    std::vector<std::function<bool(double, double)>> regions;
    QList<QColor> colors = {Class1Region, Class2Region};
    for (const ModelChartOverlay& overlay : overlays_) {
        if (overlay.region) {
            regions.push_back(overlay.region);
            colors.append(overlay.fill);
        }
    }
    chart_->setRegionShading(
        {[winner = *winner_, regions = std::move(regions)](double x, double y) {
             // Called for every cell of the plot, after Qt's painting.
             rtl::clear_upper_vector_state();
             for (std::size_t i = 0; i < regions.size(); ++i) {
                 if (regions[i](x, y)) {
                     return static_cast<int>(i) + 2;
                 }
             }
             switch (winner(x, y)) {
             case theory::Winner::Class1:
                 return 0;
             case theory::Winner::Class2:
                 return 1;
             case theory::Winner::Tie:
                 break;
             }
             return -1;
         },
         colors});
}

void ModelChartView::removeOverlaySeries() {
    for (TChartSeries* series : overlaySeries_) {
        chart_->removeSeries(series);
    }
    overlaySeries_.clear();
}

void ModelChartView::drawOverlays() {
    if (overlayPiecesBox_ != traced_) {
        overlayPieces_.clear();
        for (const ModelChartOverlay& overlay : overlays_) {
            overlayPieces_.push_back(overlay.trace(traced_));
        }
        overlayPiecesBox_ = traced_;
    }
    for (std::size_t k = 0; k < overlays_.size(); ++k) {
        const ModelChartOverlay& overlay = overlays_[k];
        const std::vector<theory::Polyline>& pieces = overlayPieces_[k];
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            TChartSeries* series =
                addPolyline(chart_, overlay.title, overlay.color, pieces[i], i == 0);
            series->updateLook([](SeriesLook& l) { l.lineStyle = Qt::DashLine; });
            overlaySeries_.append(series);
        }
    }
}
