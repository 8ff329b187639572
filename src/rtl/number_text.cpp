#include "rtl/number_text.h"

#include "rtl/errors.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <new>

namespace rtl {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The "C" locale for strtold_l, created once and kept for the life of the process: the
// conversion must not depend on whatever setlocale() the window layer or Qt has called.
locale_t c_locale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t{});
    return loc;
}

// Checks the grammar and returns the text rewritten for strtold_l: sign, digits, '.', digits,
// exponent. Returns false for anything else.
bool normalise(std::string_view text, std::string_view separator, std::string& out) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') {
        ++i;
    }
    std::size_t end = n;
    while (end > i && text[end - 1] == ' ') {
        --end;
    }
    out.clear();
    out.reserve(end - i + 1);
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        out.push_back(text[i]);
        ++i;
    }
    bool any_digit = false;
    bool seen_separator = false;
    while (i < end) {
        if (is_digit(text[i])) {
            out.push_back(text[i]);
            any_digit = true;
            ++i;
        } else if (!seen_separator && !separator.empty() && text.substr(i).starts_with(separator)) {
            out.push_back('.');
            seen_separator = true;
            i += separator.size();
        } else {
            break;
        }
    }
    if (!any_digit) {
        return false;
    }
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        out.push_back('e');
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            out.push_back(text[i]);
            ++i;
        }
        bool exponent_digit = false;
        while (i < end && is_digit(text[i])) {
            out.push_back(text[i]);
            exponent_digit = true;
            ++i;
        }
        if (!exponent_digit) {
            return false;
        }
    }
    return i == end;
}

// Prints round(value * 100) as digits with the separator before the last two: 0.05 -> "0.05".
void append_hundredths(std::string& out, double value, std::string_view separator) {
    // The caller never passes NaN or an infinity (those are never stored); the texts below
    // only keep this function defined for them.
    if (std::isnan(value)) {
        out += "NAN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-INF" : "INF";
        return;
    }
    // value * 100 needs at most 53 + 7 significant bits, so it is exact in the 64-bit
    // significand, and roundl then rounds the true binary value half away from zero:
    // 0.125 -> 12.5 -> 13, while 1.005 (stored as 1.00499999999999989...) -> 100.
    long double hundredths = std::round(static_cast<long double>(value) * 100.0L);
    if (hundredths == 0.0L) {
        hundredths = 0.0L; // -0.004 rounds to -0: print "0.00", not "-0.00"
    }
    const bool negative = hundredths < 0;
    const long double magnitude = negative ? -hundredths : hundredths;

    // Digits of the magnitude, least significant first. Ordinary values fit an integer and are
    // printed by hand, which is far faster than printf; larger ones print every digit exactly.
    char small[24];
    std::string large;
    std::string_view reversed;
    if (magnitude < 1e18L) {
        auto n = static_cast<std::uint64_t>(magnitude);
        std::size_t count = 0;
        do {
            small[count++] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n != 0);
        reversed = std::string_view(small, count);
    } else {
        const int length = std::snprintf(nullptr, 0, "%.0Lf", magnitude);
        large.assign(static_cast<std::size_t>(length), '\0');
        std::snprintf(large.data(), large.size() + 1, "%.0Lf", magnitude);
        std::reverse(large.begin(), large.end());
        reversed = large;
    }

    if (negative) {
        out += '-';
    }
    // At least one digit before the separator: 5 hundredths -> "0.05".
    for (std::size_t i = std::max<std::size_t>(reversed.size(), 3); i-- > 2;) {
        out += i < reversed.size() ? reversed[i] : '0';
    }
    out += separator;
    out += reversed.size() > 1 ? reversed[1] : '0';
    out += reversed[0];
}

} // namespace

long double text_to_float(std::string_view text, std::string_view decimal_separator) {
    std::string normal;
    if (!normalise(text, decimal_separator, normal)) {
        throw ConvertError(text);
    }
    const locale_t loc = c_locale();
    if (loc == locale_t{}) {
        throw std::bad_alloc(); // newlocale("C") fails only when memory runs out
    }
    errno = 0;
    char* stop = nullptr;
    const long double value = strtold_l(normal.c_str(), &stop, loc);
    if (stop != normal.c_str() + normal.size()) {
        throw ConvertError(text);
    }
    // ERANGE also reports underflow, which passes silently with its subnormal or zero result.
    if (errno == ERANGE && std::isinf(value)) {
        throw Overflow();
    }
    return value;
}

std::string_view trim_controls(std::string_view text) {
    auto is_control = [](char c) {
        return static_cast<unsigned char>(c) < 33;
    };
    while (!text.empty() && is_control(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_control(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

void append_fixed2(std::string& out, double value, std::string_view decimal_separator) {
    append_hundredths(out, value, decimal_separator);
}

std::string format_fixed2_percent(double value, std::string_view decimal_separator) {
    std::string text;
    append_hundredths(text, value, decimal_separator);
    text += '%';
    return text;
}

} // namespace rtl
