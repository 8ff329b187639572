// libFuzzer target for text -> number and the two-decimal patterns.
//
// The first byte chooses the decimal separator, the rest is the text. Every text must either be
// rejected with the conversion error naming it, or give a value that, stored as a double (or
// rejected as an overflow), prints with the "0.00" pattern and reads back to within half a
// hundredth.
#include "rtl/checked.h"
#include "rtl/errors.h"
#include "rtl/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    static const std::string_view separators[] = {".", ",", "\xD9\xAB"}; // '.', ',', Arabic
    const std::string_view separator = separators[data[0] % 3];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    long double value = 0;
    try {
        value = rtl::text_to_float(text, separator);
    } catch (const rtl::ConvertError& error) {
        check(error.text() == text);
        // what() is a C string: a text with a NUL in it is quoted up to the NUL.
        const std::string message =
            "'" + std::string(text) + "' is not a valid floating point value";
        check(error.what() == message.substr(0, message.find('\0')));
        return 0;
    } catch (const rtl::Overflow&) {
        return 0; // beyond the extended range
    }
    check(!std::isnan(value));

    double stored = 0;
    try {
        stored = rtl::store_double(value);
    } catch (const rtl::Overflow&) {
        check(std::fabs(value) > 1.7976931348623157e308L);
        return 0;
    }
    check(std::isfinite(stored));

    for (const std::string_view out : separators) {
        const std::string printed = rtl::format_fixed2(stored, out);
        check(printed.substr(0, 2) != "-0" ||
              printed.find_first_not_of("-0.,\xD9\xAB") != std::string::npos);
        const long double back = rtl::text_to_float(printed, out);
        const long double error = std::fabs(back - static_cast<long double>(stored));
        // Half a hundredth, plus the rounding of very large values to the nearest long double.
        check(error <= 0.005L + std::fabs(back) * 1e-18L);
        check(rtl::format_fixed2_comma(stored, out) == printed + ",");
        check(rtl::format_fixed2_percent(stored, out) == printed + "%");
    }
    return 0;
}
