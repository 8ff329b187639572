#pragma once

#include "theory/model_chart.h"
#include "theory_page/model_chart_overlay.h"
#include "theory_page/sample_verdicts.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <array>
#include <optional>
#include <vector>

class TChart;
class TChartSeries;

// The Theory page's model chart at equal scale: the 1 and 2 sigma ellipses of both classes,
// the boundary, the two decision regions shaded, the handles that drag the model, the tested
// point and the overlays, in that order from back to front.
class ModelChartView {
public:
    explicit ModelChartView(TChart* chart);

    // The part of the plane the boundary and the overlays were last traced in: the classes'
    // box and whatever the chart showed of the plane besides.
    const theory::ChartBox& tracedBox() const { return traced_; }

    // Where the handles stand, in model coordinates: the means, then the spread handles.
    struct Handles {
        SamplePoint Mean1;
        SamplePoint Spread1;
        SamplePoint Mean2;
        SamplePoint Spread2;
    };

    // Draws the model. With keepAxes the axes stay where they are (a drag in progress, whose
    // pixels must keep meaning the same model coordinates); otherwise they span both classes'
    // 3-sigma ellipses. An undefined model leaves the chart empty but for its reason below it.
    // Samples judged by the model's rule are drawn behind everything else, when given.
    void show(const theory::TwoClassModel& model, const theory::BoundaryConic& conic,
              const std::optional<Handles>& handles, const std::optional<SamplePoint>& tested,
              bool keepAxes, const SampleVerdicts* samples = nullptr);
    // Rings the handle the keyboard moves (0 to 3: class 1's mean and spread handles, then
    // class 2's), or none; kept for the models shown after.
    void setSelectedHandle(std::optional<int> index);
    // Replaces the curves drawn over the model; they stay over every model shown until replaced.
    void setOverlays(std::vector<ModelChartOverlay> overlays);

    TChart* chart() const { return chart_; }

private:
    void drawModel(const theory::TwoClassModel& model, const theory::ModelChart& drawn,
                   const std::optional<Handles>& handles, const std::optional<SamplePoint>& tested,
                   const SampleVerdicts* samples);
    void drawHandles(const Handles& handles);
    void drawSamples(const SampleVerdicts& samples);
    void drawOverlays();
    void removeOverlaySeries();
    // Shades the decision regions of the model drawn, under the overlays' regions.
    void shadeRegions();
    // Adds the boundary's pieces at boundaryIndex_ of the series list.
    void drawBoundary(const std::vector<theory::Polyline>& pieces);
    // Traces the boundary again once the chart shows more of the plane than it was traced in
    // (a resize, a zoom out, a pan), so that it runs to the plot's edges as the regions do.
    void followView();

    TChart* chart_;
    // Receives the axes' news; goes with the view, and the connections with it.
    QObject context_;
    // Null once the chart is gone, so that a trace queued before does not reach it.
    QPointer<QObject> chartAlive_;
    bool followPending_ = false;
    // The defined model drawn and its boundary, for tracing it again; empty while undefined.
    std::optional<theory::TwoClassModel> model_;
    theory::BoundaryConic conic_;
    theory::ChartBox box_;    // the model's 3-sigma box
    theory::ChartBox traced_; // where the drawn boundary was traced
    QList<TChartSeries*> boundarySeries_;
    // The handles drawn, and the ring around the selected one.
    std::optional<Handles> handles_;
    std::optional<int> selected_;
    TChartSeries* ring_ = nullptr;
    void drawRing();
    qsizetype boundaryIndex_ = 0;
    // Where each class wins, for the shading; empty while the model is undefined.
    std::optional<theory::WinnerAt> winner_;
    std::vector<ModelChartOverlay> overlays_;
    // The overlays' pieces as last traced, and the box they were traced in: a drag draws the
    // model again at every move, but the overlays are traced again only for a new box.
    std::vector<std::vector<theory::Polyline>> overlayPieces_;
    std::optional<theory::ChartBox> overlayPiecesBox_;
    QList<TChartSeries*> overlaySeries_;
};
