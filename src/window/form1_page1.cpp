// Page "1 Dimensional Gaussian": Generate and Histogram.
#include "window/form1.h"

#include "experiment/histogram.h"
#include "recog/random.h"
#include "rtl/checked.h"
#include "rtl/dyn_array.h"
#include "rtl/number_text.h"

#include <algorithm>

double TForm1::untrimmedDouble(const QLineEdit* edit, const std::string& separator) {
    return rtl::store_double(rtl::text_to_float(edit->text().toStdString(), separator));
}

void TForm1::Button1Click(QObject* /*Sender*/) {
    Memo1->clear();
    LineSeries1->clear();
    LineSeries3->clear();
    const std::string separator = decimalSeparator();
    const double mean = untrimmedDouble(Edit5, separator);
    const double stddev = untrimmedDouble(Edit6, separator);
    // From here on the arrays change: the Theory page reads them with this mean and standard
    // deviation, and an earlier Histogram no longer counts them.
    lastGenerate_ = GenerateInputs{mean, stddev, false};
    lastHistogram_.reset();
    theoryStale_ = true;
    rtl::set_length(BoxMullerValues, static_cast<std::int16_t>(UpDown1->value()));
    rtl::set_length(RandgValues, static_cast<std::int16_t>(UpDown1->value()));

    // The header ends in a lone CR, which the text box shows as a line break of its own.
    std::string memo = "Box-Mul\tRandg\r";
    memo.reserve(memo.size() + BoxMullerValues.size() * 16);
    for (std::size_t i = 0; i < BoxMullerValues.size(); ++i) {
        GaussPair pair;
        BoxMuller(pair);
        BoxMullerValues[i] =
            rtl::store_double(static_cast<long double>(pair.First) * stddev + mean);
        RandgValues[i] = rtl::store_double(Randg(mean, stddev));
        rtl::append_fixed2(memo, BoxMullerValues[i], separator);
        memo += '\t';
        rtl::append_fixed2(memo, RandgValues[i], separator);
        memo += "\r\n";
        LineSeries1->add(BoxMullerValues[i]);
        LineSeries3->add(RandgValues[i]);
    }
    Memo1->setText(QString::fromStdString(memo));
    lastGenerate_->Complete = true;
}

void TForm1::Button2Click(QObject* /*Sender*/) {
    const std::string separator = decimalSeparator();
    HistogramRange range;
    range.Max = untrimmedDouble(Edit3, separator);
    range.Min = untrimmedDouble(Edit2, separator);
    range.Bin = untrimmedDouble(Edit4, separator);
    const std::int64_t bin_count = histogram_bin_count(range);
    // A negative count fails on the first resize, before anything has changed.
    rtl::set_length(BoxMullerCounts, bin_count);
    rtl::set_length(RandgCounts, bin_count);
    std::fill(BoxMullerCounts.begin(), BoxMullerCounts.end(), 0.0);
    std::fill(RandgCounts.begin(), RandgCounts.end(), 0.0);
    Series1->clear();
    Series3->clear();

    count_into_bins(range, BoxMullerValues, BoxMullerCounts);
    count_into_bins(range, RandgValues, RandgCounts);
    for (std::int64_t j = 0; j < bin_count; ++j) {
        const double x = histogram_bar_centre(range, static_cast<std::int32_t>(j));
        const auto index = static_cast<std::size_t>(j);
        Series1->addXY(x, BoxMullerCounts[index]);
        Series3->addXY(x, RandgCounts[index]);
    }
    lastHistogram_ = range;
    theoryStale_ = true;
}
