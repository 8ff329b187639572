/*
 * Shows how two sample sets of one Generate compare with the normal distribution, as a table with
 * one column per set beside a QQ chart. The constructor lays out the widgets and their fixed
 * labels; showRun then computes all figures once, writes the source line, fills the table and
 * hands the same figures to showQqChart. The panel keeps no copy of the run, so a new run, a new
 * histogram or another decimal separator needs a fresh showRun call. Figures that have no value
 * carry a reason, which is shown in their place.
 */
#include "theory_page/generator_panel.h"

#include "chart/tchart.h"
#include "theory/figure_text.h"
#include "theory_page/chart_pane.h"
#include "theory_page/figure_table.h"
#include "theory_page/theory_widgets.h"
#include "widgets/series_colors.h"
#include "widgets/typed_numbers.h"

#include <QLabel>

using namespace theory_widgets;
using typed_numbers::shortestText;

namespace {

using series_colors::Red;
using series_colors::Yellow;

} // namespace

// Does not call showRun itself, so source_ has no text until the owner does.
GeneratorPanel::GeneratorPanel(QWidget* parent)
    : TheoryPanel(parent) {
    setObjectName(QStringLiteral("GeneratorPanel"));
    source_ = wrappingLabel(QStringLiteral("GeneratorSource"));
    const QStringList widest = {QStringLiteral("-999999.9999"), QStringLiteral("-1.234e-100")};
    // The order of these row labels is shared with the Row enum and with the list showRun passes
    // to setRows. A row added or moved in one place has to change in all three, or figures stand
    // beside the wrong label.
    table_ = new FigureTable(
        QStringLiteral("GeneratorTable"), QStringLiteral("Generator statistics"),
        {QStringLiteral("Count"), QStringLiteral("Mean"), QStringLiteral("Standard deviation"),
         QStringLiteral("Skewness"), QStringLiteral("Excess kurtosis"), QStringLiteral("Minimum"),
         QStringLiteral("Maximum"), QStringLiteral("KS statistic D"), QStringLiteral("KS p-value"),
         QStringLiteral("χ² statistic"), QStringLiteral("χ² degrees of freedom"),
         QStringLiteral("χ² p-value")},
        {QStringLiteral("Box–Muller"), QStringLiteral("Polar method")}, {widest, widest});
    table_->setHelp(QStringLiteral(
        "Statistics of the two sample sets of the last page-1 Generate: count, moments, minimum "
        "and maximum, the Kolmogorov–Smirnov test against the typed normal distribution "
        "and, after a Histogram, the χ² fit over its bins."));
    qqChart_ = new TChart;
    qqChart_->setObjectName(QStringLiteral("QqChart"));
    qqChart_->Title().setLines({QStringLiteral("Normal QQ plot")});
    // As the page-1 charts, whose yellow series the grey shows better than white would.
    const QColor face = chart_colors::face(qqChart_->palette());
    qqChart_->updateSettings([&face](ChartSettings& s) {
        s.legendStyle = LegendStyle::Series;
        s.bottom.title = QStringLiteral("normal quantile");
        s.left.title = QStringLiteral("sample");
        s.panelColor = face;
    });

    arrange({source_, table_}, QStringLiteral("GeneratorText"),
            chart_pane::scrolling(qqChart_, chart_pane::ChartMinimum,
                                  QStringLiteral("GeneratorChartArea")),
            QStringLiteral("GeneratorSplitter"));
}

void GeneratorPanel::showRun(const GeneratorInputs& inputs, const QString& separator) {
    const std::string sep = separator.toStdString();
    // Both branches give the same type, so the table and the chart need no second path for the
    // time before the first Generate.
    const theory::GeneratorFigures g =
        inputs.Run ? theory::generator_figures(*inputs.Run, inputs.Histogram)
                   : theory::generator_figures_before_generate();
    if (inputs.Run) {
        // The count fills %1 on its own. The two texts then go into %2 and %3 in a single call,
        // which never searches an inserted text for further markers.
        QString source = QStringLiteral("From the last page-1 Generate: Count %1, mean %2, "
                                        "standard deviation %3.")
                             .arg(inputs.Run->BoxMuller.size())
                             .arg(shortestText(inputs.Run->Mean, separator),
                                  shortestText(inputs.Run->StdDev, separator));
        if (!inputs.Complete) {
            source += QStringLiteral(" It stopped part-way: these are the values it left.");
        }
        if (inputs.Histogram) {
            source += QStringLiteral(" Histogram: Min %1, Max %2, Bin %3.")
                          .arg(shortestText(inputs.Histogram->Bins.Min, separator),
                               shortestText(inputs.Histogram->Bins.Max, separator),
                               shortestText(inputs.Histogram->Bins.Bin, separator));
        } else {
            source += QStringLiteral(" No Histogram of these samples yet.");
        }
        source_->setText(source);
    } else {
        source_->setText(QStringLiteral("No page-1 Generate yet."));
    }

    // A set drawn with a mean or a standard deviation far from 1 gets four significant digits.
    const auto fixed4 = [&](const theory::Figure& f) {
        return text(theory::readable4_text(f, sep));
    };
    // p-values reach far below 0.0001, where four decimals would only say 0.
    const auto significant = [&](const theory::Figure& f) {
        // significant4_text takes a plain number, so the undefined case is handled here first;
        // readable4_text above is given the whole figure.
        return f.defined() ? text(theory::significant4_text(f.value(), sep))
                           : undefinedText(f.reason());
    };
    // The count is a plain number without a reason of its own. Before the first Generate it
    // borrows the mean's reason, which relies on the mean being undefined then.
    const auto count = [&](const theory::GeneratorSetFigures& s) {
        return inputs.Run ? QString::number(s.Sample.Count) : undefinedText(s.Sample.Mean.reason());
    };
    // Makes one table row by applying the same formatter to both sets, Box–Muller first as in the
    // column headings. The parameter is generic because each lambda has its own type.
    const auto cells = [&](auto figure) {
        return QStringList{figure(g.BoxMuller), figure(g.Randg)};
    };
    using Set = const theory::GeneratorSetFigures&;
    table_->setRows({
        cells(count),
        cells([&](Set s) { return fixed4(s.Sample.Mean); }),
        cells([&](Set s) { return fixed4(s.Sample.StandardDeviation); }),
        cells([&](Set s) { return fixed4(s.Sample.Skewness); }),
        cells([&](Set s) { return fixed4(s.Sample.ExcessKurtosis); }),
        cells([&](Set s) { return fixed4(s.Sample.Minimum); }),
        cells([&](Set s) { return fixed4(s.Sample.Maximum); }),
        cells([&](Set s) { return fixed4(s.Sample.Ks.D); }),
        cells([&](Set s) { return significant(s.Sample.Ks.PValue); }),
        cells([&](Set s) { return fixed4(s.Fit.Statistic); }),
        cells([&](Set s) { return text(theory::figure_text(s.Fit.DegreesOfFreedom, 0, sep)); }),
        cells([&](Set s) { return significant(s.Fit.PValue); }),
    });

    showQqChart(g);
}

// Rebuilds the chart from nothing on each call, so no series of an earlier run can remain.
void GeneratorPanel::showQqChart(const theory::GeneratorFigures& figures) {
    removeAllSeries(qqChart_);
    // Both ends are needed for the reference line. Without them the chart stays empty and its foot
    // says why.
    if (!figures.QqLow.defined() || !figures.QqHigh.defined()) {
        qqChart_->Foot().setLines({undefinedText(figures.QqLow.reason())});
        return;
    }
    // Removes the reason that an earlier call may have left there.
    qqChart_->Foot().clear();
    // The entries refer to the caller's figures instead of copying the samples, so this array must
    // not outlive the call.
    const struct {
        const theory::SampleFigures& sample;
        QString title;
        QColor color;
        MarkerStyle marker;
    } sets[] = {
        {figures.BoxMuller.Sample, QStringLiteral("Box–Muller"), Red, MarkerStyle::Circle},
        {figures.Randg.Sample, QStringLiteral("Polar method"), Yellow, MarkerStyle::Diamond},
    };
    for (const auto& set : sets) {
        TChartSeries* series = qqChart_->addSeries(SeriesKind::Point, set.title, set.color);
        series->updateLook([&set](SeriesLook& l) {
            l.markerStyle = set.marker;
            l.markerSize = 2;
        });
        // The two lists are paired by index: each quantile is the x of the sample value at the
        // same position.
        series->addXYs(set.sample.QqX, set.sample.Sorted);
    }
    TChartSeries* identity =
        qqChart_->addSeries(SeriesKind::Line, QStringLiteral("sample = quantile"), Qt::black);
    const double low = figures.QqLow.value();
    const double high = figures.QqHigh.value();
    // Two points are enough for the line y = x: a low of -3 and a high of 3.5 give (-3, -3) and
    // (3.5, 3.5). Samples that follow the normal quantiles lie along it.
    identity->addXYs({low, high}, {low, high});
}
