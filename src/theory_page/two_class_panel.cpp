/*
 * Lays out the two-class tab and writes every figure on it, while an ExploreController holds the
 * model and works the figures out. The constructor makes the charts, labels and controls, places
 * them with arrange() and only then makes the controller, which is given the controls and charts.
 * Data goes in through showRun(), which passes it straight to the controller; the results come
 * back by the controller's figuresChanged signal to showFigures(), which rewrites the table and
 * the labels. The panel stores neither model nor figures: exploredModel() asks the controller, and
 * the controller's signals about the model are sent on as the panel's own.
 */
#include "theory_page/two_class_panel.h"

#include "chart/tchart.h"
#include "theory/figure_text.h"
#include "theory_page/chart_pane.h"
#include "theory_page/explore_controller.h"
#include "theory_page/explore_controls.h"
#include "theory_page/figure_table.h"
#include "theory_page/sample_verdicts.h"
#include "theory_page/theory_widgets.h"
#include "widgets/control_help.h"
#include "widgets/typed_numbers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

using namespace theory_widgets;
using typed_numbers::shortestText;

namespace {

// One table row. The cells stand in the order of the Column enum and of the headings given to the
// table in the constructor; the greyed columns are picked by that enum, so all three have to
// change together.
QStringList rateCells(const theory::RateRow& row, const std::string& sep) {
    return {percent(row.Measured, sep), text(theory::interval_percent4_text(row.Confidence, sep)),
            percent(row.Exact, sep), text(theory::inside_text(row))};
}

// A row that asks for its minimum height only: the column's scroll area measures its contents
// by their preferred heights, and charts prefer to be tall, which would make it scroll at the
// smallest sizes. The height left over in a taller window still goes to the row.
class GrowingRow : public QWidget {
public:
    // minimumHeight() is the value set with setMinimumHeight(), 0 if none was set, so the row
    // depends on the constructor setting one.
    QSize sizeHint() const override { return {QWidget::sizeHint().width(), minimumHeight()}; }
};

// The chart has no parent yet, because it is made in the initializer list before the widget that
// will hold it. The layout it is added to later gives it its parent and thereby its owner.
TChart* namedChart(const QString& name, const QString& description) {
    auto* chart = new TChart;
    chart->setObjectName(name);
    chart->setAccessibleDescription(description);
    return chart;
}

} // namespace

// The order of the steps matters: the widgets first, then arrange(), which brings them under this
// panel, then the tab order, and last the controller and its connections, which need the finished
// widgets.
TwoClassPanel::TwoClassPanel(QWidget* parent)
    : TheoryPanel(parent)
    , modelChart_(namedChart(
          QStringLiteral("ModelChart"),
          QStringLiteral("The explored model: drag a square to move a class's mean, a circle on "
                         "its 1-sigma ellipse to turn and stretch it. From the keyboard, Space "
                         "picks the next handle and the arrow keys move it by a grid step (with "
                         "Shift a tenth of one). A click elsewhere tests that point.")))
    , riskChart_(namedChart(QStringLiteral("RiskChart"),
                            QStringLiteral("The exact Bayes risk of the explored classes for "
                                           "every prior of class 1, the current prior marked.")))
    , rocChart_(namedChart(QStringLiteral("RocChart"),
                           QStringLiteral("The ROC curve of the likelihood-ratio rule of the "
                                          "explored classes, the current rule marked."))) {
    setObjectName(QStringLiteral("TwoClassPanel"));
    source_ = wrappingLabel(QStringLiteral("TwoClassSource"));
    note_ = wrappingLabel(QStringLiteral("TwoClassNote"));
    // The row names follow the Row enum and the column names the Column enum; showFigures() fills
    // the rows in the same order.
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
    testedLabel_ = wrappingLabel(QStringLiteral("TestedPointLabel"));
    controls_ = new ExploreControls;
    samplesBox_ = new QCheckBox(QStringLiteral("Samples of the last Generate"));
    // The 2,000 in this text is written out, while showSampleCounts() takes the limit from
    // ExploreController::DrawnSamples, so the two have to agree.
    control_help::introduce(
        *samplesBox_, QStringLiteral("ShowSamplesBox"),
        QStringLiteral("Samples of the last Generate"),
        QStringLiteral("Draws the last page-2 Generate's samples on the model chart, judged by the "
                       "explored model's rule: a dot where it is right, a cross where it is "
                       "wrong. At most 2,000 of each class are drawn, the same ones every time; "
                       "the counts are over all of them."));
    sampleCounts_ = wrappingLabel(QStringLiteral("SampleCountsLabel"));
    // Hidden, the label takes no room in the column; showSampleCounts() shows it once there are
    // verdicts to report.
    sampleCounts_->setVisible(false);

    // The curves side by side under the figures, as wide as the table and a little less high.
    auto* curves = new GrowingRow;
    curves->setObjectName(QStringLiteral("CurveCharts"));
    auto* curveRow = new QHBoxLayout(curves);
    curveRow->setContentsMargins(0, 0, 0, 0);
    curveRow->setSpacing(2);
    curveRow->addWidget(riskChart_);
    curveRow->addWidget(rocChart_);
    riskChart_->setMinimumWidth(chart_pane::CurveChartMinimum.width());
    rocChart_->setMinimumWidth(chart_pane::CurveChartMinimum.width());
    curves->setMinimumHeight(chart_pane::CurveChartMinimum.height());
    // The cap follows the font, thirty text lines high. In a very tall window the height beyond it
    // goes to the empty stretch that arrange() puts below the last widget.
    curves->setMaximumHeight(fontMetrics().height() * 30);
    // Expanding carries the flag arrange() looks for when it decides which widgets share the spare
    // height. With Preferred as the vertical policy the row would get no stretch factor there.
    curves->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    // The model chart with the controls that move it, always in sight together.
    auto* right = new QWidget;
    right->setObjectName(QStringLiteral("ExplorePart"));
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 4);
    rightColumn->setSpacing(4);
    // The chart alone has a stretch factor, so added height makes the chart taller and leaves the
    // controls at the height they ask for.
    rightColumn->addWidget(modelChart_, 1);
    rightColumn->addWidget(controls_, 0);

    // The samples' box on the line of the boundary's kind, which is short: a line of its own
    // would make the column scroll at the smallest sizes. Under them what the preset teaches
    // and the samples' counts.
    auto* kindRow = new QWidget;
    kindRow->setObjectName(QStringLiteral("KindAndSamples"));
    auto* kindLine = new QHBoxLayout(kindRow);
    kindLine->setContentsMargins(0, 0, 0, 0);
    // Both widgets are aligned to the top, so the box stays level with the first line of the label
    // when a long kind or reason wraps onto several lines.
    kindLine->addWidget(boundaryKindLabel_, 1, Qt::AlignTop);
    kindLine->addWidget(samplesBox_, 0, Qt::AlignTop);
    // Under the room for a readable model chart and all its controls, the part scrolls.
    const QSize controlsRoom = controls_->minimumSizeHint();
    // The width is that of the wider of chart and controls, since they stand one above the other.
    // The height adds up the column: chart, spacing, controls, bottom margin. With controls 100
    // pixels high that is the chart's minimum + 4 + 100 + 4; the top margin is 0 and so left out.
    // A new widget in this column has to be added to the sum.
    const QSize rightMinimum(std::max(chart_pane::ChartMinimum.width(), controlsRoom.width()),
                             chart_pane::LegendChartMinimum.height() + rightColumn->spacing() +
                                 controlsRoom.height() + rightColumn->contentsMargins().bottom());
    // The list is the order from top to bottom. The lesson label comes from the controls but is
    // placed here in the text column, away from them.
    arrange({source_, note_, table_, distanceLabel_, boundsLabel_, boundaryLabel_, kindRow,
             controls_->lessonLabel(), sampleCounts_, testedLabel_, curves},
            QStringLiteral("TwoClassText"),
            chart_pane::scrolling(right, rightMinimum, QStringLiteral("ExploreArea")),
            QStringLiteral("TwoClassSplitter"));

    // Tab goes through the figures, then the controls that move the model.
    setTabOrder(table_, samplesBox_);
    // Each call puts its second widget right after its first, so the calls form a chain and have
    // to run in this order. They come after arrange() because the widgets must already be in the
    // same window.
    setTabOrder(samplesBox_, modelChart_);
    // The controls' own list says where their chain begins; it must not be empty, as front() is
    // taken unchecked.
    setTabOrder(modelChart_, controls_->tabOrder().front());

    // The panel is the parent, so the controller is deleted with it and needs no delete of its
    // own.
    explorer_ = new ExploreController(controls_, modelChart_, riskChart_, rocChart_, this);
    connect(explorer_, &ExploreController::figuresChanged, this, &TwoClassPanel::showFigures);
    connect(explorer_, &ExploreController::draggingChanged, this, &TwoClassPanel::setDragging);
    // This connection and the next join signal to signal: the panel emits its own signal with the
    // same model and no slot lies between.
    connect(explorer_, &ExploreController::modelChanged, this,
            &TwoClassPanel::exploredModelChanged);
    connect(explorer_, &ExploreController::usePage2Requested, this,
            &TwoClassPanel::usePage2Requested);
    // The box only tells the controller. The counts label changes when showFigures() next receives
    // a result with or without verdicts.
    connect(samplesBox_, &QCheckBox::toggled, explorer_, &ExploreController::setSamplesShown);
}

// The box and the counts follow different conditions: the box can be used as soon as samples are
// available, while the counts need verdicts and the run as well, whose sample count gives the
// stride.
void TwoClassPanel::showSampleCounts(const TwoClassShown& shown) {
    samplesBox_->setEnabled(shown.SamplesAvailable);
    if (!shown.Samples || !shown.Run) {
        sampleCounts_->clear();
        sampleCounts_->setVisible(false);
        return;
    }
    const SampleVerdicts& v = *shown.Samples;
    QString counts;
    // A reason here means that the rule could not judge the samples, so it replaces the counts,
    // and neither the stride nor the closing full stop is added.
    if (!v.Undefined.empty()) {
        counts = QStringLiteral("Under this rule: %1").arg(undefinedText(v.Undefined));
    } else {
        counts = QStringLiteral("Under this rule: %1 of class 1 and %2 of class 2 misclassified "
                                "(crosses)")
                     .arg(v.Wrong1)
                     .arg(v.Wrong2);
        // The stride concerns the drawing only; the two counts above are not scaled by it. A
        // stride of 5 adds "; one sample in 5 drawn", a stride of 1 adds nothing because no sample
        // is skipped.
        const std::size_t stride = sample_stride(static_cast<std::size_t>(shown.Run->SampleCount),
                                                 ExploreController::DrawnSamples);
        if (stride > 1) {
            counts += QStringLiteral("; one sample in %1 drawn").arg(stride);
        }
        counts += u'.';
    }
    sampleCounts_->setText(counts);
    sampleCounts_->setVisible(true);
}

// Connected to the controller's draggingChanged. The source, note and sample count labels are not
// in the list and keep their flags throughout a drag.
void TwoClassPanel::setDragging(bool dragging) {
    for (QLabel* label :
         {distanceLabel_, boundsLabel_, boundaryLabel_, boundaryKindLabel_, testedLabel_}) {
        label->setTextInteractionFlags(dragging ? Qt::NoTextInteraction
                                                : Qt::TextSelectableByMouse);
    }
}

void TwoClassPanel::showRun(const TwoClassInputs& inputs, const QString& separator) {
    explorer_->setInputs(inputs, separator);
}

// The panel holds no copy, so the answer is whatever the controller shows at the moment of the
// call.
const theory::TwoClassModel& TwoClassPanel::exploredModel() const {
    return explorer_->shownModel();
}

// Taken by value and moved on, so a caller that hands over a temporary list causes no copy of the
// curves.
void TwoClassPanel::setOverlays(std::vector<ModelChartOverlay> overlays) {
    explorer_->setOverlays(std::move(overlays));
}

// Each text is set anew on every call, also in the cases with nothing to show, so nothing from an
// earlier model or run is left standing.
void TwoClassPanel::showFigures(const TwoClassShown& shown, const QString& separator) {
    showSampleCounts(shown);
    const std::string sep = separator.toStdString();
    const theory::TwoClassFigures& f = shown.Figures;
    if (shown.Run) {
        // These counts describe the run itself and stay the same while the explored model moves
        // away from it.
        source_->setText(
            QStringLiteral("From the last completed page-2 Generate: %1 samples per class, %2 of "
                           "class 1 and %3 of class 2 wrongly classified.")
                .arg(shown.Run->SampleCount)
                .arg(shown.Run->ErrorCount1)
                .arg(shown.Run->ErrorCount2));
    } else {
        source_->setText(QStringLiteral("No page-2 Generate has completed yet."));
    }
    QStringList notes;
    // The two notes are independent: none, either or both can appear. Without a run there are no
    // measured columns to explain, so the first note then says where the model comes from.
    if (shown.Explored) {
        notes.append(shown.Run ? QStringLiteral("The explored model differs from the last "
                                                "Generate's: the grey columns belong to the last "
                                                "Generate, everything else to the explored model.")
                               : QStringLiteral("The exact figures are those of the explored "
                                                "model, page 2's start values until changed."));
    }
    if (shown.Identical) {
        // Dividing by P1 + P2 allows for priors that do not add up to 1: P1 = 1 and P2 = 3 give 1
        // / 4, an error of 25 %.
        notes.append(QStringLiteral(
            "The classes are identical, so every point is a tie, which the experiment counts as "
            "correct for either class: its measured rates are 0 %, while every decision rule errs "
            "with min(P1, P2) / (P1 + P2)."));
    }
    note_->setText(notes.join(u' '));
    note_->setVisible(!notes.isEmpty());
    // In the order of the Row enum, which is also that of the row names given in the constructor.
    table_->setRows({rateCells(f.Class1, sep), rateCells(f.Class2, sep),
                     rateCells(f.FooterTotal, sep), rateCells(f.BayesRisk, sep)});
    // The exact column is not greyed, because it belongs to the explored model. The empty list
    // covers the other cases: the model is the run's own, or there is no run whose figures could
    // differ.
    table_->setGreyedColumns(shown.Explored && shown.Run
                                 ? QList<int>{MeasuredColumn, IntervalColumn, InsideColumn}
                                 : QList<int>{});

    const theory::ErrorBounds& b = f.Bounds;
    distanceLabel_->setText(QStringLiteral("Bhattacharyya distance: %1")
                                .arg(text(theory::figure_text(b.BhattacharyyaDistance, 4, sep))));
    // An undefined bound already reads as its reason, so β is added only when both figures have a
    // value; a β of 0.5 then reads "at β = 0.5000".
    QString chernoff = percent(b.ChernoffBound, sep);
    if (b.ChernoffBound.defined() && b.ChernoffBeta.defined()) {
        chernoff += QStringLiteral(" at β = %1")
                        .arg(text(theory::fixed_text(b.ChernoffBeta.value(), 4, sep)));
    }
    // Both texts go in with a single arg() call, which replaces the markers in one pass. A percent
    // sign inside an inserted figure therefore cannot be taken for a marker, as it could be with
    // chained calls.
    boundsLabel_->setText(QStringLiteral("Bounds on the Bayes risk: Bhattacharyya %1, Chernoff %2")
                              .arg(percent(b.BhattacharyyaBound, sep), chernoff));
    boundaryLabel_->setText(
        QStringLiteral("Boundary: %1").arg(text(theory::boundary_equation_text(f.Boundary, sep))));
    const std::string_view kindName = theory::boundary_kind_name(f.Boundary.Kind);
    // The name is a string_view, which need not end in a null character, so its length is passed
    // along. It is used only when there is no reason for the boundary being undefined.
    const QString kind =
        f.Boundary.Undefined.empty()
            ? QString::fromUtf8(kindName.data(), static_cast<qsizetype>(kindName.size()))
            : undefinedText(f.Boundary.Undefined);
    boundaryKindLabel_->setText(QStringLiteral("Kind: %1").arg(kind));

    if (shown.TestedPoint) {
        const theory::TestedPointFigures& t = shown.Tested;
        // For the computed figures only; the point's own coordinates go through shortestText()
        // instead.
        const auto number = [&](const theory::Figure& figure) {
            return text(theory::readable4_text(figure, sep));
        };
        // A semicolon parts the coordinates because the decimal separator may be a comma: (1,5; 2)
        // stays readable where (1,5, 2) would not.
        testedLabel_->setText(
            QStringLiteral("Tested point (%1; %2), the cross on the chart: g1 = %3, g2 = %4; "
                           "P(w1 | x) = %5, "
                           "P(w2 | x) = %6; Mahalanobis distance to class 1 %7, to class 2 %8.")
                .arg(shortestText(shown.TestedPoint->X, separator),
                     shortestText(shown.TestedPoint->Y, separator), number(t.G1), number(t.G2),
                     number(t.Posterior1), number(t.Posterior2), number(t.Mahalanobis1),
                     number(t.Mahalanobis2)));
    } else {
        testedLabel_->setText(QStringLiteral("No point tested yet."));
    }
}
