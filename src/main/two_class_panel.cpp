/*
 * Shows the error figures of a two-class run as a table and lines of text, with a chart of the
 * model. showRun computes the figures, fills the texts and then redraws the chart from the same
 * boundary. Overlays arrive separately through setOverlays and stay in overlays_, so they outlive
 * a redraw. overlaySeries_ holds the chart series now drawn for them, which lets them be replaced
 * without touching the model's curves.
 */
#include "main/two_class_panel.h"

#include "chart/tchart.h"
#include "main/figure_table.h"
#include "main/series_colors.h"
#include "main/theory_widgets.h"
#include "theory/figure_text.h"
#include "theory/model_chart.h"

#include <QLabel>

using namespace theory_widgets;

namespace {

using series_colors::Lime;
using series_colors::Red;
using series_colors::Violet;
// The decision regions: the class colours, light enough that the curves stay the eye-catchers.
const QColor Class1Region(255, 0, 0, 36);
// The alpha of 48 out of 255 gives green about 19 % cover, against about 14 % for the red's 36.
const QColor Class2Region(0, 255, 0, 48);

// The cells follow the column headings set in the constructor: Measured, 95% interval, Exact,
// Inside. A change of order must be made in both places.
QStringList rateCells(const theory::RateRow& row, const std::string& sep) {
    return {percent(row.Measured, sep), text(theory::interval_percent4_text(row.Confidence, sep)),
            percent(row.Exact, sep), text(theory::inside_text(row))};
}

} // namespace

TwoClassPanel::TwoClassPanel(QWidget* parent)
    : TheoryPanel(parent) {
    setObjectName(QStringLiteral("TwoClassPanel"));
    source_ = wrappingLabel(QStringLiteral("TwoClassSource"));
    table_ = new FigureTable(QStringLiteral("TwoClassTable"),
                             QStringLiteral("Error rates: measured and exact"),
                             {QStringLiteral("Class 1"), QStringLiteral("Class 2"),
                              QStringLiteral("Footer total"), QStringLiteral("Bayes risk")},
                             {QStringLiteral("Measured"), QStringLiteral("95% interval"),
                              QStringLiteral("Exact"), QStringLiteral("Inside")},
                             {{QStringLiteral("100.0000%")},
                              {QStringLiteral("[100.0000%, 100.0000%]")},
                              {QStringLiteral("100.0000%")},
                              {QStringLiteral("yes"), QStringLiteral("no")}});
    table_->setHelp(QStringLiteral(
        "Error rates of the last completed page-2 Generate: each class's measured rate with its "
        "95 % Clopper–Pearson interval beside its exact error probability under the model, "
        "the same for the footer's total, and the Bayes risk."));
    distanceLabel_ = wrappingLabel(QStringLiteral("DistanceLabel"));
    boundsLabel_ = wrappingLabel(QStringLiteral("BoundsLabel"));
    boundaryLabel_ = wrappingLabel(QStringLiteral("BoundaryLabel"));
    boundaryKindLabel_ = wrappingLabel(QStringLiteral("BoundaryKindLabel"));

    modelChart_ = new TChart;
    modelChart_->setObjectName(QStringLiteral("ModelChart"));
    modelChart_->Title().setLines({QStringLiteral("Class model and decision regions")});
    modelChart_->setLegendStyle(LegendStyle::Series);

    arrange({source_, table_, distanceLabel_, boundsLabel_, boundaryLabel_, boundaryKindLabel_},
            QStringLiteral("TwoClassText"), modelChart_, QStringLiteral("TwoClassSplitter"));
}

void TwoClassPanel::showRun(const std::optional<theory::TwoClassResult>& run,
                            const QString& separator) {
    const std::string sep = separator.toStdString();
    // Without a run there is still a full set of figures, so the table and labels below are filled
    // by one path for both cases.
    const theory::TwoClassFigures f =
        run ? theory::two_class_figures(*run) : theory::two_class_figures_before_generate();
    if (run) {
        source_->setText(
            QStringLiteral("From the last completed page-2 Generate: %1 samples per class, %2 of "
                           "class 1 and %3 of class 2 wrongly classified.")
                .arg(run->SampleCount)
                .arg(run->ErrorCount1)
                .arg(run->ErrorCount2));
    } else {
        source_->setText(QStringLiteral("No page-2 Generate has completed yet."));
    }
    // Same order as the row headings given to the table in the constructor.
    table_->setRows({rateCells(f.Class1, sep), rateCells(f.Class2, sep),
                     rateCells(f.FooterTotal, sep), rateCells(f.BayesRisk, sep)});

    const theory::ErrorBounds& b = f.Bounds;
    distanceLabel_->setText(QStringLiteral("Bhattacharyya distance: %1")
                                .arg(text(theory::figure_text(b.BhattacharyyaDistance, 4, sep))));
    QString chernoff = percent(b.ChernoffBound, sep);
    // β is added only when the bound and β are both defined, so value() is never asked of an
    // undefined β. Otherwise the text is just the percentage or the reason there is none.
    if (b.ChernoffBound.defined() && b.ChernoffBeta.defined()) {
        chernoff += QStringLiteral(" at β = %1")
                        .arg(text(theory::fixed_text(b.ChernoffBeta.value(), 4, sep)));
    }
    // Passing both texts to one arg call fills the places in a single pass, so a percent sign and
    // digit inside the first text cannot be taken for a place marker.
    boundsLabel_->setText(QStringLiteral("Bounds on the Bayes risk: Bhattacharyya %1, Chernoff %2")
                              .arg(percent(b.BhattacharyyaBound, sep), chernoff));
    boundaryLabel_->setText(
        QStringLiteral("Boundary: %1").arg(text(theory::boundary_equation_text(f.Boundary, sep))));
    const std::string_view kindName = theory::boundary_kind_name(f.Boundary.Kind);
    // A non-empty Undefined holds the reason and takes the place of the kind. The name is a
    // string_view, which need not end in a null, so its length is passed along.
    const QString kind =
        f.Boundary.Undefined.empty()
            ? QString::fromUtf8(kindName.data(), static_cast<qsizetype>(kindName.size()))
            : undefinedText(f.Boundary.Undefined);
    boundaryKindLabel_->setText(QStringLiteral("Kind: %1").arg(kind));

    showModelChart(run ? run->Model : theory::TwoClassModel{}, f.Boundary);
}

void TwoClassPanel::showModelChart(const theory::TwoClassModel& model,
                                   const theory::BoundaryConic& conic) {
    const theory::ModelChart chart = theory::model_chart(model, conic);
    // This takes the overlay series off the chart too, so the pointers in overlaySeries_ are
    // dropped with them; otherwise the next setOverlays would try to remove series that are no
    // longer there. drawOverlays fills the list again on both ways out.
    removeAllSeries(modelChart_);
    overlaySeries_.clear();
    fixAxes(modelChart_, chart.Box);
    // With no model to draw, the foot gives the reason and the shading of an earlier run is taken
    // away. The overlays are still drawn, within the axes fixed above.
    if (!chart.Undefined.empty()) {
        modelChart_->Foot().setLines({undefinedText(chart.Undefined)});
        modelChart_->setRegionShading({});
        drawOverlays();
        return;
    }
    // Removes the reason that an earlier undefined model may have left.
    modelChart_->Foot().clear();
    // Both curves of a class share one colour, and only the first enters the legend, under a title
    // that covers the two.
    addPolyline(modelChart_, QStringLiteral("Class 1: 1σ and 2σ"), Red, chart.Class1Sigma1, true);
    addPolyline(modelChart_, QStringLiteral("Class 1: 2σ"), Red, chart.Class1Sigma2, false);
    addPolyline(modelChart_, QStringLiteral("Class 2: 1σ and 2σ"), Lime, chart.Class2Sigma1, true);
    addPolyline(modelChart_, QStringLiteral("Class 2: 2σ"), Lime, chart.Class2Sigma2, false);
    // A boundary can have several pieces, as a hyperbola has two branches. Only the first enters
    // the legend; for i = 1 the title is "Decision boundary, piece 2".
    for (std::size_t i = 0; i < chart.Boundary.size(); ++i) {
        addPolyline(modelChart_,
                    i == 0 ? QStringLiteral("Decision boundary")
                           : QStringLiteral("Decision boundary, piece %1").arg(i + 1),
                    Violet, chart.Boundary[i], i == 0);
    }
    const theory::WinnerAt winner(model);
    // The function keeps its own copy of winner, since the local one ends with this method. Its
    // result is an index into the colour list below: 0 for Class1Region, 1 for Class2Region, and
    // -1 for a tie, which has no colour.
    modelChart_->setRegionShading({[winner](double x, double y) {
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
                                   {Class1Region, Class2Region}});
    drawOverlays();
}

// Replaces the overlays without computing the model chart again. The old series must leave the
// chart before overlaySeries_ is cleared, because that list alone tells them from the model's
// curves. An empty vector just removes the overlays.
void TwoClassPanel::setOverlays(std::vector<ModelChartOverlay> overlays) {
    overlays_ = std::move(overlays);
    for (TChartSeries* series : overlaySeries_) {
        modelChart_->removeSeries(series);
    }
    overlaySeries_.clear();
    drawOverlays();
}

// Adds to overlaySeries_ without clearing it, so a caller must first have emptied the list and
// taken the old series off the chart, or the overlays would appear twice.
void TwoClassPanel::drawOverlays() {
    for (const ModelChartOverlay& overlay : overlays_) {
        for (std::size_t i = 0; i < overlay.pieces.size(); ++i) {
            // The pieces of an overlay share its title and colour, and only the first is listed:
            // three pieces give three series but one legend entry.
            TChartSeries* series =
                addPolyline(modelChart_, overlay.title, overlay.color, overlay.pieces[i], i == 0);
            series->setLineStyle(Qt::DashLine);
            overlaySeries_.append(series);
        }
    }
}
