#include "main/theory_page.h"

#include "chart/tchart.h"
#include "main/series_colors.h"
#include "theory/figure_text.h"
#include "theory/model_chart.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace {

using series_colors::Lime;
using series_colors::Red;
using series_colors::Violet;
using series_colors::Yellow;
// The decision regions: the class colours, light enough that the curves stay the eye-catchers.
const QColor Class1Region(255, 0, 0, 36);
const QColor Class2Region(0, 255, 0, 48);
// Room around and between the texts of a text column, in pixels: tight, so that the two-class
// figures fit the designed window without scrolling.
constexpr int TextMargin = 4;
constexpr int TextSpacing = 4;

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QString undefinedText(const std::string& reason) {
    return text(theory::undefined_text(reason));
}

// A typed number as it was typed, as far as a double keeps it: the shortest text that reads
// back as the same double (0.1 -> "0.1", 1e-7 -> "1e-07"), with the locale's separator.
QString shortestText(double value, const QString& separator) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString shown = QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
    return shown.replace(u'.', separator);
}

QLabel* wrappingLabel(const QString& name) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QTableWidget* figureTable(const QString& name, const QString& accessibleName,
                          const QStringList& rows, const QStringList& columns) {
    auto* table = new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(columns.size()));
    table->setObjectName(name);
    table->setAccessibleName(accessibleName);
    table->setVerticalHeaderLabels(rows);
    table->setHorizontalHeaderLabels(columns);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table for the next control instead of walking its cells.
    table->setTabKeyNavigation(false);
    table->setWordWrap(true);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(row, column, item);
        }
    }
    return table;
}

// Horizontal room a cell's text loses to the item's margins.
int cellPadding(const QTableWidget* table) {
    return 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1) + 4;
}

// Columns as wide as the widest of their header and the given sample texts (the widest figure
// a column shows), so that the table keeps its width whatever it shows.
void setColumnWidths(QTableWidget* table, const std::vector<QStringList>& samples) {
    const QFontMetrics metrics(table->font());
    const QFontMetrics headerMetrics(table->horizontalHeader()->font());
    for (int column = 0; column < table->columnCount(); ++column) {
        int width = headerMetrics.horizontalAdvance(table->horizontalHeaderItem(column)->text());
        for (const QString& sample : samples[static_cast<std::size_t>(column)]) {
            width = std::max(width, metrics.horizontalAdvance(sample));
        }
        table->setColumnWidth(column, width + cellPadding(table));
    }
}

// Fills one row. When every cell of the row says the same undefined text (before a Generate,
// for instance), the row shows it once across all its cells; each cell still holds the text,
// so whoever reads a cell reads why it has no figure.
void setRow(QTableWidget* table, int row, const QStringList& cells) {
    const bool same = std::all_of(cells.begin(), cells.end(),
                                  [&](const QString& cell) { return cell == cells.front(); });
    const bool joined = same && cells.size() > 1 && cells.front().startsWith(u"undefined");
    if (table->columnSpan(row, 0) != (joined ? table->columnCount() : 1)) {
        table->setSpan(row, 0, 1, joined ? table->columnCount() : 1);
    }
    for (int column = 0; column < table->columnCount(); ++column) {
        QTableWidgetItem* item = table->item(row, column);
        item->setText(cells.value(column));
        item->setTextAlignment(joined ? Qt::AlignLeft | Qt::AlignVCenter
                                      : Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Columns as wide as setColumnWidths makes them, rows as high as their wrapped texts, and the
// table exactly as large as its cells, so that it never scrolls inside itself: the text column
// around it scrolls instead.
void fitTable(QTableWidget* table, const std::vector<QStringList>& samples) {
    setColumnWidths(table, samples);
    const QFontMetrics metrics(table->font());
    const int padding = cellPadding(table);
    const int lineRoom = metrics.height() + 6;
    int height = table->horizontalHeader()->sizeHint().height();
    for (int row = 0; row < table->rowCount(); ++row) {
        int rowHeight = lineRoom;
        for (int column = 0; column < table->columnCount();
             column += std::max(1, table->columnSpan(row, column))) {
            int width = 0;
            for (int c = column; c < column + std::max(1, table->columnSpan(row, column)); ++c) {
                width += table->columnWidth(c);
            }
            const QRect needed =
                metrics.boundingRect(QRect(0, 0, std::max(1, width - padding), 100000),
                                     Qt::TextWordWrap, table->item(row, column)->text());
            rowHeight = std::max(rowHeight, needed.height() + 6);
        }
        table->setRowHeight(row, rowHeight);
        height += rowHeight;
    }
    int width = table->verticalHeader()->sizeHint().width();
    for (int column = 0; column < table->columnCount(); ++column) {
        width += table->columnWidth(column);
    }
    const int frame = 2 * table->frameWidth();
    table->setFixedSize(width + frame, height + frame);
}

// The widest figure each column shows, so that a table keeps its width whatever it shows.
const std::vector<QStringList> TwoClassWidest = {
    {QStringLiteral("100.0000%")},
    {QStringLiteral("[100.0000%, 100.0000%]")},
    {QStringLiteral("100.0000%")},
    {QStringLiteral("yes"), QStringLiteral("no")},
};
const std::vector<QStringList> GeneratorWidest = {
    {QStringLiteral("-999999.9999"), QStringLiteral("-1.234e-100")},
    {QStringLiteral("-999999.9999"), QStringLiteral("-1.234e-100")},
};

void removeAllSeries(TChart* chart) {
    const QList<TChartSeries*> series = chart->seriesList();
    for (TChartSeries* s : series) {
        chart->removeSeries(s);
    }
}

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
    // A boundary that is a single point has no line to draw: it is marked instead.
    if (line.size() == 1) {
        series->setMarkerStyle(MarkerStyle::Cross);
        series->setMarkerSize(4);
        series->setMarkersVisible(true);
    }
    series->setShowInLegend(inLegend);
    return series;
}

void fixAxes(TChart* chart, double minX, double maxX, double minY, double maxY) {
    chart->setAxisScale(ChartAxis::Bottom, {false, false, minX, maxX});
    chart->setAxisScale(ChartAxis::Left, {false, false, minY, maxY});
}

QString percent(const theory::Figure& f, const std::string& sep) {
    return text(theory::percent4_text(f, sep));
}

QStringList rateCells(const theory::RateRow& row, const std::string& sep) {
    return {percent(row.Measured, sep), text(theory::interval_percent4_text(row.Confidence, sep)),
            percent(row.Exact, sep), text(theory::inside_text(row))};
}

} // namespace

TheoryPage::TheoryPage(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet4"));

    twoClassSource_ = wrappingLabel(QStringLiteral("TwoClassSource"));
    twoClassTable_ = figureTable(QStringLiteral("TwoClassTable"),
                                 QStringLiteral("Error rates: measured and exact"),
                                 {QStringLiteral("Class 1"), QStringLiteral("Class 2"),
                                  QStringLiteral("Footer total"), QStringLiteral("Bayes risk")},
                                 {QStringLiteral("Measured"), QStringLiteral("95% interval"),
                                  QStringLiteral("Exact"), QStringLiteral("Inside")});
    distanceLabel_ = wrappingLabel(QStringLiteral("DistanceLabel"));
    boundsLabel_ = wrappingLabel(QStringLiteral("BoundsLabel"));
    boundaryLabel_ = wrappingLabel(QStringLiteral("BoundaryLabel"));
    boundaryKindLabel_ = wrappingLabel(QStringLiteral("BoundaryKindLabel"));

    auto* twoClassContents = new QWidget;
    auto* twoClassLayout = new QVBoxLayout(twoClassContents);
    twoClassLayout->setContentsMargins(TextMargin, TextMargin, TextMargin, TextMargin);
    twoClassLayout->setSpacing(TextSpacing);
    twoClassLayout->addWidget(twoClassSource_);
    twoClassLayout->addWidget(twoClassTable_);
    for (QLabel* label : {distanceLabel_, boundsLabel_, boundaryLabel_, boundaryKindLabel_}) {
        twoClassLayout->addWidget(label);
    }
    twoClassLayout->addStretch(1);
    twoClassText_ = textColumn(twoClassContents, QStringLiteral("TwoClassText"));

    modelChart_ = new TChart;
    modelChart_->setObjectName(QStringLiteral("ModelChart"));
    modelChart_->Title().setLines({QStringLiteral("Class model and decision regions")});
    modelChart_->setLegendStyle(LegendStyle::Series);

    generatorSource_ = wrappingLabel(QStringLiteral("GeneratorSource"));
    generatorTable_ = figureTable(
        QStringLiteral("GeneratorTable"), QStringLiteral("Generator statistics"),
        {QStringLiteral("Count"), QStringLiteral("Mean"), QStringLiteral("Standard deviation"),
         QStringLiteral("Skewness"), QStringLiteral("Excess kurtosis"), QStringLiteral("Minimum"),
         QStringLiteral("Maximum"), QStringLiteral("KS statistic D"), QStringLiteral("KS p-value"),
         QStringLiteral("χ² statistic"), QStringLiteral("χ² degrees of freedom"),
         QStringLiteral("χ² p-value")},
        {QStringLiteral("Box–Muller"), QStringLiteral("Polar method")});
    auto* generatorContents = new QWidget;
    auto* generatorLayout = new QVBoxLayout(generatorContents);
    generatorLayout->setContentsMargins(TextMargin, TextMargin, TextMargin, TextMargin);
    generatorLayout->setSpacing(TextSpacing);
    generatorLayout->addWidget(generatorSource_);
    generatorLayout->addWidget(generatorTable_);
    generatorLayout->addStretch(1);
    generatorText_ = textColumn(generatorContents, QStringLiteral("GeneratorText"));

    qqChart_ = new TChart;
    qqChart_->setObjectName(QStringLiteral("QqChart"));
    qqChart_->Title().setLines({QStringLiteral("Normal QQ plot")});
    qqChart_->setLegendStyle(LegendStyle::Series);
    qqChart_->setAxisTitle(ChartAxis::Bottom, QStringLiteral("normal quantile"));
    qqChart_->setAxisTitle(ChartAxis::Left, QStringLiteral("sample"));
    // As the page-1 charts, whose yellow series the grey shows better than white would.
    qqChart_->setPanelColor(palette().color(QPalette::Button));

    twoClassPart_ = new QSplitter(Qt::Horizontal);
    twoClassPart_->setObjectName(QStringLiteral("TwoClassSplitter"));
    twoClassPart_->addWidget(twoClassText_);
    twoClassPart_->addWidget(modelChart_);
    generatorPart_ = new QSplitter(Qt::Horizontal);
    generatorPart_->setObjectName(QStringLiteral("GeneratorSplitter"));
    generatorPart_->addWidget(generatorText_);
    generatorPart_->addWidget(qqChart_);
    for (QSplitter* part : {twoClassPart_, generatorPart_}) {
        part->setChildrenCollapsible(false);
        part->setStretchFactor(0, 0);
        part->setStretchFactor(1, 1);
    }
    parts_ = new QSplitter(Qt::Vertical);
    parts_->setObjectName(QStringLiteral("TheorySplitter"));
    parts_->setChildrenCollapsible(false);
    parts_->addWidget(twoClassPart_);
    parts_->addWidget(generatorPart_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(parts_);

    showFigures({});
}

QScrollArea* TheoryPage::textColumn(QWidget* contents, const QString& name) {
    auto* area = new QScrollArea;
    area->setObjectName(name);
    area->setWidget(contents);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // Narrow, the text column scrolls rather than squeezing its table.
    area->setMinimumWidth(fontMetrics().averageCharWidth() * 12);
    return area;
}

void TheoryPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The tables are measured in their font: the window's, once the page is in the window.
    if (event->type() == QEvent::FontChange) {
        fitTable(twoClassTable_, TwoClassWidest);
        fitTable(generatorTable_, GeneratorWidest);
    }
}

void TheoryPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placeSplitters();
}

void TheoryPage::placeSplitters() {
    if (splittersPlaced_ || width() <= 0 || height() <= 0) {
        return;
    }
    splittersPlaced_ = true;
    parts_->setSizes({height() / 2, height() - height() / 2});
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    for (QSplitter* part : {twoClassPart_, generatorPart_}) {
        const auto* area = static_cast<QScrollArea*>(part->widget(0));
        // The text column as wide as its contents (and a scroll bar), the chart the rest, but
        // the chart keeps at least two fifths of the width.
        const int wanted = area->widget()->minimumSizeHint().width() + scrollBar;
        const int room = width() - part->handleWidth();
        const int columnWidth = std::min(wanted, room * 3 / 5);
        part->setSizes({columnWidth, room - columnWidth});
    }
}

void TheoryPage::showFigures(const TheoryInputs& inputs) {
    const QString separator = QLocale().decimalPoint();
    showTwoClass(inputs.TwoClass, separator);
    showGenerators(inputs, separator);
}

void TheoryPage::showTwoClass(const std::optional<theory::TwoClassResult>& run,
                              const QString& separator) {
    const std::string sep = separator.toStdString();
    const theory::TwoClassFigures f =
        run ? theory::two_class_figures(*run) : theory::two_class_figures_before_generate();
    if (run) {
        twoClassSource_->setText(
            QStringLiteral("From the last completed page-2 Generate: %1 samples per class, %2 of "
                           "class 1 and %3 of class 2 wrongly classified.")
                .arg(run->SampleCount)
                .arg(run->ErrorCount1)
                .arg(run->ErrorCount2));
    } else {
        twoClassSource_->setText(QStringLiteral("No page-2 Generate has completed yet."));
    }
    setRow(twoClassTable_, Class1Row, rateCells(f.Class1, sep));
    setRow(twoClassTable_, Class2Row, rateCells(f.Class2, sep));
    setRow(twoClassTable_, FooterTotalRow, rateCells(f.FooterTotal, sep));
    setRow(twoClassTable_, BayesRiskRow, rateCells(f.BayesRisk, sep));
    fitTable(twoClassTable_, TwoClassWidest);

    const theory::ErrorBounds& b = f.Bounds;
    distanceLabel_->setText(QStringLiteral("Bhattacharyya distance: %1")
                                .arg(text(theory::figure_text(b.BhattacharyyaDistance, 4, sep))));
    QString chernoff = percent(b.ChernoffBound, sep);
    if (b.ChernoffBound.defined() && b.ChernoffBeta.defined()) {
        chernoff += QStringLiteral(" at β = %1")
                        .arg(text(theory::fixed_text(b.ChernoffBeta.value(), 4, sep)));
    }
    boundsLabel_->setText(QStringLiteral("Bounds on the Bayes risk: Bhattacharyya %1, Chernoff %2")
                              .arg(percent(b.BhattacharyyaBound, sep), chernoff));
    boundaryLabel_->setText(
        QStringLiteral("Boundary: %1").arg(text(theory::boundary_equation_text(f.Boundary, sep))));
    const QString kind =
        f.Boundary.Undefined.empty()
            ? QString::fromUtf8(
                  theory::boundary_kind_name(f.Boundary.Kind).data(),
                  static_cast<qsizetype>(theory::boundary_kind_name(f.Boundary.Kind).size()))
            : undefinedText(f.Boundary.Undefined);
    boundaryKindLabel_->setText(QStringLiteral("Kind: %1").arg(kind));

    showModelChart(run ? run->Model : theory::TwoClassModel{}, f.Boundary);
}

void TheoryPage::showModelChart(const theory::TwoClassModel& model,
                                const theory::BoundaryConic& conic) {
    const theory::ModelChart chart = theory::model_chart(model, conic);
    removeAllSeries(modelChart_);
    fixAxes(modelChart_, chart.Box.MinX, chart.Box.MaxX, chart.Box.MinY, chart.Box.MaxY);
    if (!chart.Undefined.empty()) {
        modelChart_->Foot().setLines({undefinedText(chart.Undefined)});
        modelChart_->setRegionShading({});
        return;
    }
    modelChart_->Foot().clear();
    addPolyline(modelChart_, QStringLiteral("Class 1: 1σ and 2σ"), Red, chart.Class1Sigma1, true);
    addPolyline(modelChart_, QStringLiteral("Class 1: 2σ"), Red, chart.Class1Sigma2, false);
    addPolyline(modelChart_, QStringLiteral("Class 2: 1σ and 2σ"), Lime, chart.Class2Sigma1, true);
    addPolyline(modelChart_, QStringLiteral("Class 2: 2σ"), Lime, chart.Class2Sigma2, false);
    for (std::size_t i = 0; i < chart.Boundary.size(); ++i) {
        addPolyline(modelChart_,
                    i == 0 ? QStringLiteral("Decision boundary")
                           : QStringLiteral("Decision boundary, piece %1").arg(i + 1),
                    Violet, chart.Boundary[i], i == 0);
    }
    const theory::WinnerAt winner(model);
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
}

void TheoryPage::showGenerators(const TheoryInputs& inputs, const QString& separator) {
    const std::string sep = separator.toStdString();
    const theory::GeneratorFigures g =
        inputs.Generators ? theory::generator_figures(*inputs.Generators, inputs.Histogram)
                          : theory::generator_figures_before_generate();
    if (inputs.Generators) {
        QString source = QStringLiteral("From the last page-1 Generate: Count %1, mean %2, "
                                        "standard deviation %3.")
                             .arg(inputs.Generators->BoxMuller.size())
                             .arg(shortestText(inputs.Generators->Mean, separator),
                                  shortestText(inputs.Generators->StdDev, separator));
        if (!inputs.GenerateComplete) {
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
        generatorSource_->setText(source);
    } else {
        generatorSource_->setText(QStringLiteral("No page-1 Generate yet."));
    }

    // A set drawn with a mean or a standard deviation far from 1 gets four significant digits.
    const auto fixed4 = [&](const theory::Figure& f) {
        return text(theory::readable4_text(f, sep));
    };
    // p-values reach far below 0.0001, where four decimals would only say 0.
    const auto significant = [&](const theory::Figure& f) {
        return f.defined() ? text(theory::significant4_text(f.value(), sep))
                           : undefinedText(f.reason());
    };
    const auto count = [&](const theory::GeneratorSetFigures& s) {
        return inputs.Generators ? QString::number(s.Sample.Count)
                                 : undefinedText(s.Sample.Mean.reason());
    };
    const auto cells = [&](auto figure) {
        return QStringList{figure(g.BoxMuller), figure(g.Randg)};
    };
    using Set = const theory::GeneratorSetFigures&;
    setRow(generatorTable_, CountRow, cells(count));
    setRow(generatorTable_, MeanRow, cells([&](Set s) { return fixed4(s.Sample.Mean); }));
    setRow(generatorTable_, StandardDeviationRow,
           cells([&](Set s) { return fixed4(s.Sample.StandardDeviation); }));
    setRow(generatorTable_, SkewnessRow, cells([&](Set s) { return fixed4(s.Sample.Skewness); }));
    setRow(generatorTable_, ExcessKurtosisRow,
           cells([&](Set s) { return fixed4(s.Sample.ExcessKurtosis); }));
    setRow(generatorTable_, MinimumRow, cells([&](Set s) { return fixed4(s.Sample.Minimum); }));
    setRow(generatorTable_, MaximumRow, cells([&](Set s) { return fixed4(s.Sample.Maximum); }));
    setRow(generatorTable_, KsDRow, cells([&](Set s) { return fixed4(s.Sample.Ks.D); }));
    setRow(generatorTable_, KsPRow, cells([&](Set s) { return significant(s.Sample.Ks.PValue); }));
    setRow(generatorTable_, ChiSquareRow, cells([&](Set s) { return fixed4(s.Fit.Statistic); }));
    setRow(generatorTable_, ChiSquareDfRow,
           cells([&](Set s) { return text(theory::figure_text(s.Fit.DegreesOfFreedom, 0, sep)); }));
    setRow(generatorTable_, ChiSquarePRow, cells([&](Set s) { return significant(s.Fit.PValue); }));
    fitTable(generatorTable_, GeneratorWidest);

    showQqChart(g);
}

void TheoryPage::showQqChart(const theory::GeneratorFigures& figures) {
    removeAllSeries(qqChart_);
    if (!figures.QqLow.defined() || !figures.QqHigh.defined()) {
        qqChart_->Foot().setLines({undefinedText(figures.QqLow.reason())});
        return;
    }
    qqChart_->Foot().clear();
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
        series->setMarkerStyle(set.marker);
        series->setMarkerSize(2);
        series->addXYs(set.sample.QqX, set.sample.Sorted);
    }
    TChartSeries* identity =
        qqChart_->addSeries(SeriesKind::Line, QStringLiteral("sample = quantile"), Qt::black);
    const double low = figures.QqLow.value();
    const double high = figures.QqHigh.value();
    identity->addXYs({low, high}, {low, high});
}
