/*
 * Takes one fuzz input through parsing, storing as a double, printing and parsing again, and
 * returns a description of the first property that breaks. Rejected text and overflow end the run
 * early with an empty result, since both are acceptable outcomes. No state is kept between calls,
 * so an input gives the same verdict from the fuzzer and from a replay.
 */
#include "text_number_check.h"

#include "rtl/checked.h"
#include "rtl/errors.h"
#include "rtl/number_text.h"

#include <cmath>
#include <string_view>

std::string text_number_problem(std::span<const std::uint8_t> input) {
    if (input.empty()) {
        return "";
    }
    static const std::string_view separators[] = {".", ",", "\xD9\xAB"}; // '.', ',', Arabic
    // The byte is taken modulo 3, so its own character does not matter: '.' is 46, and 46 % 3 = 1
    // selects the comma.
    const std::string_view separator = separators[input[0] % 3];
    const std::string_view text(reinterpret_cast<const char*>(input.data() + 1), input.size() - 1);

    long double value = 0;
    try {
        value = rtl::text_to_float(text, separator);
    } catch (const rtl::ConvertError& error) {
        if (error.text() != text) {
            return "the conversion error names another text";
        }
        // what() is a C string: a text with a NUL in it is quoted up to the NUL.
        const std::string message =
            "'" + std::string(text) + "' is not a valid floating point value";
        // Without a NUL, find() gives npos and substr() keeps the whole message.
        if (error.what() != message.substr(0, message.find('\0'))) {
            return "the conversion error's message is not \"" + message + "\"";
        }
        return "";
    } catch (const rtl::Overflow&) {
        return ""; // beyond the extended range
    }
    if (std::isnan(value)) {
        return "a text converted to NaN";
    }

    double stored = 0;
    try {
        stored = rtl::store_double(value);
    } catch (const rtl::Overflow&) {
        if (std::fabs(value) <= 1.7976931348623157e308L) {
            return "a value within the double range overflowed when stored";
        }
        return "";
    }
    if (!std::isfinite(stored)) {
        return "a stored value is not finite";
    }

    for (const std::string_view out : separators) {
        std::string printed;
        rtl::append_fixed2(printed, stored, out);
        // A value such as -0.001 rounds to zero and must print without its sign, while "-0.05"
        // passes because of the 5.
        if (printed.substr(0, 2) == "-0" &&
            printed.find_first_not_of("-0.,\xD9\xAB") == std::string::npos) {
            return "\"" + printed + "\" is a negative zero";
        }
        long double back = 0;
        try {
            back = rtl::text_to_float(printed, out);
        } catch (const rtl::Error& error) {
            return "\"" + printed + "\" does not read back: " + error.what();
        }
        // Compared as long double, so the subtraction adds no double rounding of its own.
        const long double error = std::fabs(back - static_cast<long double>(stored));
        // Half a hundredth, plus the rounding of very large values to the nearest long double.
        if (error > 0.005L + std::fabs(back) * 1e-18L) {
            return "\"" + printed + "\" reads back more than half a hundredth away";
        }
        if (rtl::format_fixed2_percent(stored, out) != printed + "%") {
            return "the percent pattern is not \"" + printed + "%\"";
        }
    }
    return "";
}
