#pragma once

#include "rtl/errors.h"
#include "values/histogram_range.h"

#include <cstdint>
#include <optional>
#include <vector>

// Binning of the page-1 samples. Every quotient and sum is formed in long double from the
// double inputs.

// N = K + 1 with K = (Max - Min) / Bin truncated toward zero, of which only the low 32 bits
// are kept as a signed integer. Min -2, Max 2, Bin 0.1: the double 0.1 lies slightly above one
// tenth, the quotient is 39.99999999999999778, so N = 40, not 41. A quotient of 2^32 + 5.5
// gives K = 5 and N = 6.
//
// Bin 0 -> ZeroDivide, or InvalidOp when Max == Min too; a quotient whose truncation leaves
// the signed 64-bit range (1e300 / 1e-300) -> InvalidOp. A negative N is returned as it is:
// resizing the count arrays to it raises the range error. When N >= 1, a bar centre that does
// not fit a double (Min -1.7e308, Max 1.7e308, Bin 1e308: the last centre is 1.8e308) raises
// Overflow here, so that the command fails before it has changed any count or bar.
//
// More than MaxHistogramBins bins (Min 0, Max 1, Bin 1e-8 asks for 10^8) raise TooManyBins:
// the arrays and bars for them would take gigabytes and minutes, and no chart can show them.
std::int64_t histogram_bin_count(const HistogramRange& range);

inline constexpr std::int64_t MaxHistogramBins = 1'000'000;

class TooManyBins : public rtl::Error {
public:
    explicit TooManyBins(std::int64_t bins);
};

// The bin that counts v among bin_count bins, or nothing when v is left out. A sample is
// counted only when Min <= v < Max and its bin lies in 0 .. bin_count - 1; both sample sets
// are binned by this one rule, so their bars can be compared. Never throws.
std::optional<std::int32_t> histogram_bin_of(const HistogramRange& range, std::int64_t bin_count,
                                             double v);

// The centre of bar j, j * Bin + Min + Bin / 2 rounded once to double. Overflow when it does
// not fit a double (histogram_bin_count has already checked the outermost bars).
double histogram_bar_centre(const HistogramRange& range, std::int32_t j);

// Adds 1.0 to counts[j] for every sample of bin j, with counts.size() bins; samples that are
// left out change nothing. Counts are doubles so that the bar series can take them directly.
void count_into_bins(const HistogramRange& range, const std::vector<double>& samples,
                     std::vector<double>& counts);
