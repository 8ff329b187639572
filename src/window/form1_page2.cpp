// Page "2 Dimensional Multivariate Gaussian": Generate and Test.
#include "window/form1.h"

#include "experiment/boundary_scan.h"
#include "experiment/error_report.h"
#include "experiment/two_class.h"
#include "rtl/checked.h"
#include "rtl/dyn_array.h"
#include "rtl/number_text.h"
#include "widgets/typed_numbers.h"

#include <QLocale>

#include <array>

namespace {

// Points handed to a series in one addXYs call, gathered in a loop: the chart's per-point cost
// (and, for the unsorted samples, the insertion into a sorted array) would otherwise dominate
// the command. Whatever was gathered is handed over also when the loop fails, so the series
// shows the points appended before the failure. A series deleted in the chart editor is
// simply no longer written.
void addPoints(TChartSeries* series, const PointList& points) {
    if (series != nullptr) {
        series->addXYs(points.X, points.Y);
    }
}

void clearSeries(TChartSeries* series) {
    if (series != nullptr) {
        series->clear();
    }
}

} // namespace

long double TForm1::trimmedNumber(const QLineEdit* edit, const std::string& separator) {
    const std::string text = edit->text().toStdString();
    return rtl::text_to_float(rtl::trim_controls(text), separator);
}

void TForm1::ReadClassModel() {
    const std::string sep = decimalSeparator();
    Prior1 = rtl::store_double(trimmedNumber(edPw1, sep));
    Prior2 = rtl::store_double(trimmedNumber(edPw2, sep));
    Mean1X = rtl::store_double(trimmedNumber(mu1X, sep));
    Mean1Y = rtl::store_double(trimmedNumber(mu1Y, sep));
    Mean2X = rtl::store_double(trimmedNumber(mu2X, sep));
    Mean2Y = rtl::store_double(trimmedNumber(mu2Y, sep));
    // S1_21 and S2_21 mirror the covariance and are never read.
    Sigma1X = rtl::store_double(rtl::checked_sqrt(trimmedNumber(S1_11, sep)));
    Sigma1Y = rtl::store_double(rtl::checked_sqrt(trimmedNumber(S1_22, sep)));
    Rho1 = rtl::store_double(
        rtl::checked_div(trimmedNumber(S1_12, sep), static_cast<long double>(Sigma1X) * Sigma1Y));
    Sigma2X = rtl::store_double(rtl::checked_sqrt(trimmedNumber(S2_11, sep)));
    Sigma2Y = rtl::store_double(rtl::checked_sqrt(trimmedNumber(S2_22, sep)));
    Rho2 = rtl::store_double(
        rtl::checked_div(trimmedNumber(S2_12, sep), static_cast<long double>(Sigma2X) * Sigma2Y));
}

double TForm1::Discriminant1(SamplePoint point, double prior) const {
    return discriminant(classParams1(), point, prior);
}

double TForm1::Discriminant2(SamplePoint point, double prior) const {
    return discriminant(classParams2(), point, prior);
}

void TForm1::Button3Click(QObject* /*Sender*/) {
    TwoClassRun run; // the error counts start at 0 before anything is read
    ReadClassModel();

    const std::int32_t sampleCount = static_cast<std::int16_t>(UpDown2->value());
    // From here on the arrays no longer hold the last completed Generate's samples, whatever
    // happens; the Theory page says so the next time it is computed.
    twoClassSamplesHeld_ = false;
    theoryStale_ = true;
    rtl::set_length(X1Samples, sampleCount);
    rtl::set_length(X2Samples, sampleCount);
    for (TChartSeries* series : {csrX1.data(), csrX2.data(), csrX1_un.data(), csrX2_un.data()}) {
        clearSeries(series);
    }
    const PreparedDiscriminant g1(classParams1(), Prior1);
    const PreparedDiscriminant g2(classParams2(), Prior2);
    SamplePlots plots;
    generateSamples(run, g1, g2, plots);
    // The boundary needs only the box: it is scanned on other threads while the samples go
    // into their series and the memos.
    BoundaryScanInParts scan(run.Box, g2, g1);
    plotSamples(plots);
    // The memos change only after the last sample.
    Memo2->setText(QString::fromStdString(run.Lines1));
    Memo3->setText(QString::fromStdString(run.Lines2));
    scanBoundary(scan);
    writeErrorReport(run, sampleCount);
    lastTwoClass_ = theory::TwoClassResult{{classParams1(), classParams2(), Prior1, Prior2},
                                           run.ErrorCount1,
                                           run.ErrorCount2,
                                           sampleCount};
    ++twoClassRuns_;
    twoClassSamplesHeld_ = true;
    theoryStale_ = true;
}

void TForm1::scanBoundary(BoundaryScanInParts& scan) {
    clearSeries(csrBoundary);
    PointList marks;
    try {
        scan.finish(marks);
    } catch (...) {
        addPoints(csrBoundary, marks);
        throw;
    }
    addPoints(csrBoundary, marks);
}

void TForm1::writeErrorReport(const TwoClassRun& run, std::int32_t sampleCount) {
    // Touched only after a complete scan; with no samples the first rate is 0 / 0 and fails
    // after the old lines were removed.
    const std::string sep = decimalSeparator();
    TChartText& foot = Chart3->Foot();
    foot.clear();
    foot.add(
        QString::fromStdString(error_report_line(run.ErrorCount1, sampleCount, ErrorTextX1, sep)));
    foot.add(
        QString::fromStdString(error_report_line(run.ErrorCount2, sampleCount, ErrorTextX2, sep)));
    foot.add(QString::fromStdString(error_report_line(run.ErrorCount1 + run.ErrorCount2,
                                                      2 * sampleCount, ErrorTextTotal, sep)));
}

void TForm1::generateSamples(TwoClassRun& run, const PreparedDiscriminant& g1,
                             const PreparedDiscriminant& g2, SamplePlots& plots) {
    const std::size_t n = X1Samples.size();
    run.Lines1.reserve(n * 14);
    run.Lines2.reserve(n * 14);
    try {
        generate_samples_in_parts(classParams1(), classParams2(), X1Samples, X2Samples, g1, g2,
                                  plots, run, decimalSeparator());
    } catch (...) {
        plotSamples(plots);
        throw;
    }
}

void TForm1::plotSamples(const SamplePlots& plots) {
    const std::array<TChartSeries*, 4> targets = {csrX1.data(), csrX2.data(), csrX1_un.data(),
                                                  csrX2_un.data()};
    for (std::size_t i = 0; i < targets.size(); ++i) {
        addPoints(targets[i], plots.Series[i]);
    }
}

void TForm1::Button4Click(QObject* /*Sender*/) {
    const std::string sep = decimalSeparator();
    SamplePoint point;
    point.X = rtl::store_double(trimmedNumber(tstX, sep));
    point.Y = rtl::store_double(trimmedNumber(tstY, sep));
    const double g1 = Discriminant1(point, Prior1);
    const double g2 = Discriminant2(point, Prior2);
    // A tie goes to class 2.
    reporter().showMessage(g1 > g2 ? QStringLiteral("Belogs to Class 1")
                                   : QStringLiteral("Belogs to Class 2"));
    lastTestedPoint_ = point;
    theoryStale_ = true;
}

theory::ExploredModel TForm1::readStartModel() const {
    const std::string sep = decimalSeparator();
    const auto number = [&sep](const QLineEdit* edit) {
        return static_cast<double>(trimmedNumber(edit, sep));
    };
    const auto readClass = [&number](const QLineEdit* mx, const QLineEdit* my, const QLineEdit* xx,
                                     const QLineEdit* xy, const QLineEdit* yy) {
        return theory::ExploredClass{number(mx), number(my), number(xx), number(yy), number(xy)};
    };
    const long double p1 = trimmedNumber(edPw1, sep);
    const long double p2 = trimmedNumber(edPw2, sep);
    return {readClass(mu1X, mu1Y, S1_11, S1_12, S1_22), readClass(mu2X, mu2Y, S2_11, S2_12, S2_22),
            static_cast<double>(p1 / (p1 + p2))};
}

void TForm1::useOnPage2(const theory::ExploredModel& model) {
    const QString separator = QLocale().decimalPoint();
    const auto write = [&separator](QLineEdit* edit, double value) {
        edit->setText(typed_numbers::typedText(value, separator));
    };
    const struct {
        const theory::ExploredClass& values;
        QLineEdit* meanX;
        QLineEdit* meanY;
        QLineEdit* xx;
        QLineEdit* xy;
        QLineEdit* yx;
        QLineEdit* yy;
    } classes[] = {{model.Class1, mu1X, mu1Y, S1_11, S1_12, S1_21, S1_22},
                   {model.Class2, mu2X, mu2Y, S2_11, S2_12, S2_21, S2_22}};
    for (const auto& c : classes) {
        write(c.meanX, c.values.MeanX);
        write(c.meanY, c.values.MeanY);
        write(c.xx, c.values.VarianceX);
        write(c.xy, c.values.Covariance);
        write(c.yx, c.values.Covariance);
        write(c.yy, c.values.VarianceY);
    }
    write(edPw1, model.Prior1);
    write(edPw2, model.prior2());
    PageControl1->setCurrentWidget(TabSheet2);
}
