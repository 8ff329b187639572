#include "experiment/histogram.h"

#include "rtl/checked.h"

#include <cstddef>
#include <string>

TooManyBins::TooManyBins(std::int64_t bins)
    : rtl::Error("Too many bins (" + std::to_string(bins) + "); a histogram shows at most " +
                 std::to_string(MaxHistogramBins)) {}

std::int64_t histogram_bin_count(const HistogramRange& range) {
    const long double quotient =
        rtl::checked_div(static_cast<long double>(range.Max) - range.Min, range.Bin);
    // K is at most 2^31 - 1, so N = K + 1 is formed in 64 bits and cannot wrap.
    const std::int64_t bin_count = static_cast<std::int64_t>(rtl::trunc_low32(quotient)) + 1;
    if (bin_count > MaxHistogramBins) {
        throw TooManyBins(bin_count);
    }
    if (bin_count >= 1) {
        // The centres are monotonic in j (each rounding step is), so the outermost two are
        // the only ones that can leave the double range.
        histogram_bar_centre(range, 0);
        histogram_bar_centre(range, static_cast<std::int32_t>(bin_count - 1));
    }
    return bin_count;
}

std::optional<std::int32_t> histogram_bin_of(const HistogramRange& range, std::int64_t bin_count,
                                             double v) {
    if (!(range.Min <= v && v < range.Max)) {
        return std::nullopt;
    }
    // Finite doubles over a nonzero Bin: at most about 4e308 / 5e-324, far inside the
    // extended range, so this division cannot fail.
    const long double quotient = (static_cast<long double>(v) - range.Min) / range.Bin;
    // floor(q) lies in 0 .. N - 1 exactly when 0 <= q < N. Testing q itself, before any
    // truncation, also leaves out the samples whose floor would only land in a bin after
    // losing its high bits: with a quotient of 2^32 + 5.5 the range has N = 6 bins, and a
    // sample at q = 2^32 + 2.5 belongs to bin 2^32 + 2, not to bin 2. It is left out, as are
    // samples above Min under a negative Bin (their q is negative).
    if (!(quotient >= 0.0L && quotient < static_cast<long double>(bin_count))) {
        return std::nullopt;
    }
    return rtl::floor_low32(quotient);
}

double histogram_bar_centre(const HistogramRange& range, std::int32_t j) {
    const long double bin = range.Bin;
    return rtl::store_double(static_cast<long double>(j) * bin + range.Min + bin / 2);
}

void count_into_bins(const HistogramRange& range, const std::vector<double>& samples,
                     std::vector<double>& counts) {
    const auto bin_count = static_cast<std::int64_t>(counts.size());
    for (const double v : samples) {
        if (const auto j = histogram_bin_of(range, bin_count, v)) {
            counts[static_cast<std::size_t>(*j)] += 1.0;
        }
    }
}
