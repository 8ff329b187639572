// Page "1 Dimensional Gaussian": Generate and Histogram.
#include "main/form1.h"

#include "experiment/histogram.h"
#include "recog/random.h"
#include "rtl/checked.h"
#include "rtl/dyn_array.h"
#include "rtl/number_text.h"

#include <algorithm>

// Memo and series are emptied before the inputs are converted, so a text that fails to convert
// leaves them blank while the value arrays keep the previous draw.
void TForm1::Button1Click(QObject* /*Sender*/) {
    Memo1->clear();
    LineSeries1->clear();
    LineSeries3->clear();
    const std::string separator = decimalSeparator();
    // Page 1 converts the texts as they stand, blanks and all.
    const double mean =
        rtl::store_double(rtl::text_to_float(Edit5->text().toStdString(), separator));
    const double stddev =
        rtl::store_double(rtl::text_to_float(Edit6->text().toStdString(), separator));
    // The count passes through 16 bits, so values up to 32767 arrive unchanged.
    rtl::set_length(BoxMullerValues, static_cast<std::int16_t>(UpDown1->value()));
    rtl::set_length(RandgValues, static_cast<std::int16_t>(UpDown1->value()));

    // The header ends in a lone CR, which the text box shows as a line break of its own.
    std::string memo = "Box-Mul\tRandg\r";
    // Sixteen characters a row leave room for two short numbers, the tab and the line end; longer
    // rows merely make the string grow.
    memo.reserve(memo.size() + BoxMullerValues.size() * 16);
    for (std::size_t i = 0; i < BoxMullerValues.size(); ++i) {
        GaussPair pair;
        BoxMuller(pair);
        // Scales the first value of the pair: mean 5, deviation 2 and First 1.5 give 8. The second
        // value is not used.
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
}

// Bins the values of the last Button1Click without drawing new ones, so the range can be changed
// and the same data counted again. The inputs are converted before the arrays or series change.
void TForm1::Button2Click(QObject* /*Sender*/) {
    const std::string separator = decimalSeparator();
    HistogramRange range;
    range.Max = rtl::store_double(rtl::text_to_float(Edit3->text().toStdString(), separator));
    range.Min = rtl::store_double(rtl::text_to_float(Edit2->text().toStdString(), separator));
    range.Bin = rtl::store_double(rtl::text_to_float(Edit4->text().toStdString(), separator));
    const std::int64_t bin_count = histogram_bin_count(range);
    // A negative count fails on the first resize, before anything has changed.
    rtl::set_length(BoxMullerCounts, bin_count);
    rtl::set_length(RandgCounts, bin_count);
    // Each click starts from empty bins, whatever the resize left in them.
    std::fill(BoxMullerCounts.begin(), BoxMullerCounts.end(), 0.0);
    std::fill(RandgCounts.begin(), RandgCounts.end(), 0.0);
    Series1->clear();
    Series3->clear();

    count_into_bins(range, BoxMullerValues, BoxMullerCounts);
    count_into_bins(range, RandgValues, RandgCounts);
    // Both series get a bar for each bin at the same centres, empty bins included.
    for (std::int64_t j = 0; j < bin_count; ++j) {
        const double x = histogram_bar_centre(range, static_cast<std::int32_t>(j));
        const auto index = static_cast<std::size_t>(j);
        Series1->addXY(x, BoxMullerCounts[index]);
        Series3->addXY(x, RandgCounts[index]);
    }
}
