#include "experiment/error_report.h"

#include "rtl/checked.h"
#include "rtl/number_text.h"

std::string error_report_line(std::int32_t count, std::int32_t samples, std::string_view text,
                              std::string_view decimal_separator) {
    // The extended quotient decides the errors: 0 / 0 -> InvalidOp, n / 0 -> ZeroDivide.
    const long double rate =
        rtl::checked_div(static_cast<long double>(count), static_cast<long double>(samples)) *
        100.0L;
    // A quotient of two counts below 2^31 that is not exactly on a rounding boundary lies at
    // least 1 / (200 * samples) percent from one, far more than the extended rounding error
    // (about 1e-19 of the rate): so the digits the extended value stands for are those of the
    // exact quotient, which integers give without that error. 10000 * count / samples rounded
    // half away from zero, i.e. floor((20000 * |count| + |samples|) / (2 * |samples|)):
    const std::int64_t c = count < 0 ? -static_cast<std::int64_t>(count) : count;
    const std::int64_t s = samples < 0 ? -static_cast<std::int64_t>(samples) : samples;
    std::int64_t hundredths = (20000 * c + s) / (2 * s);
    if (rate < 0.0L) {
        hundredths = -hundredths;
    }
    // hundredths / 100 as a double lies within 2^-53 relative of the decimal, which the
    // pattern's own rounding of value * 100 turns back into exactly these hundredths.
    std::string line = std::to_string(count);
    line += text;
    line += rtl::format_fixed2_percent(static_cast<double>(hundredths) / 100.0, decimal_separator);
    return line;
}
