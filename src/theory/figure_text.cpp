/*
 * Turns figures into display text. Numbers are written by std::to_chars, which ignores the locale
 * and uses ".", and then pass through with_separator, which puts in the caller's separator and
 * drops the sign of a rounded zero. Functions that take a Figure test defined() first, because
 * value() is 0 for an undefined one and would otherwise be shown as a real zero. The interval
 * functions build on the single-figure ones and give one reason in place of the whole interval
 * when an end is undefined.
 */
#include "theory/figure_text.h"

#include <charconv>
#include <cmath>

namespace theory {

namespace {

std::string with_separator(std::string text, std::string_view separator) {
    if (const auto dot = text.find('.'); dot != std::string::npos) {
        text.replace(dot, 1, separator);
    }
    // A value that rounds to zero is shown without a sign.
    if (!text.empty() && text.front() == '-' &&
        text.find_first_of("123456789") == std::string::npos) {
        // No digit from 1 to 9 means that only zeros are left: "-0.0000" becomes "0.0000", while
        // "-1e-05" keeps its sign.
        text.erase(0, 1);
    }
    return text;
}

} // namespace

std::string undefined_text(std::string_view reason) {
    std::string text = "undefined: ";
    text.append(reason);
    return text;
}

std::string fixed_text(double value, int decimals, std::string_view separator) {
    // The largest double has 309 digits before the dot, so with a sign and the dot there is room
    // for up to 89 decimals.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return with_separator(std::string(buffer, result.ptr), separator);
}

std::string percent4_text(const Figure& fraction, std::string_view separator) {
    if (!fraction.defined()) {
        return undefined_text(fraction.reason());
    }
    return fixed_text(fraction.value() * 100, 4, separator) + "%";
}

std::string interval_percent4_text(const Interval& interval, std::string_view separator) {
    // Lower is tested first, so its reason is the one shown when both ends are undefined.
    for (const Figure* f : {&interval.Lower, &interval.Upper}) {
        if (!f->defined()) {
            return undefined_text(f->reason());
        }
    }
    std::string text(1, '[');
    text.append(percent4_text(interval.Lower, separator));
    text.append(", ");
    text.append(percent4_text(interval.Upper, separator));
    text.push_back(']');
    return text;
}

// General format drops trailing zeros and turns to an exponent below 1e-4 or when the rounded
// value reaches 1e4: 12346 gives "1.235e+04".
std::string significant4_text(double value, std::string_view separator) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 4);
    return with_separator(std::string(buffer, result.ptr), separator);
}

std::string significant6_text(const Figure& figure, std::string_view separator) {
    if (!figure.defined()) {
        return undefined_text(figure.reason());
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, figure.value(),
                                      std::chars_format::general, 6);
    return with_separator(std::string(buffer, result.ptr), separator);
}

std::string interval_significant6_text(const Interval& interval, std::string_view separator) {
    for (const Figure* f : {&interval.Lower, &interval.Upper}) {
        if (!f->defined()) {
            return undefined_text(f->reason());
        }
    }
    // Appended piece by piece: g++ 12 at -O3 warns (-Wrestrict) on "[" + a temporary string.
    std::string text = "[";
    text += significant6_text(interval.Lower, separator);
    text += ", ";
    text += significant6_text(interval.Upper, separator);
    text += "]";
    return text;
}

std::string figure_text(const Figure& figure, int decimals, std::string_view separator) {
    if (!figure.defined()) {
        return undefined_text(figure.reason());
    }
    return fixed_text(figure.value(), decimals, separator);
}

std::string readable4_text(const Figure& figure, std::string_view separator) {
    if (!figure.defined()) {
        return undefined_text(figure.reason());
    }
    const double magnitude = std::fabs(figure.value());
    // Zero is named separately because it fails the 1e-4 test and would come out as "0" instead of
    // "0.0000".
    return magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e6)
               ? fixed_text(figure.value(), 4, separator)
               : significant4_text(figure.value(), separator);
}

std::string inside_text(const RateRow& row) {
    // Tests whether there is an answer at all, not whether it is yes; the answer itself is read by
    // the dereference below.
    if (!row.Inside) {
        return undefined_text(row.InsideReason);
    }
    return *row.Inside ? "yes" : "no";
}

std::string boundary_equation_text(const BoundaryConic& conic, std::string_view separator) {
    if (!conic.Undefined.empty()) {
        return undefined_text(conic.Undefined);
    }
    // The order must match that of conic.Coefficients; the empty last entry is the constant term.
    static const char* const terms[6] = {"·x²", "·xy", "·y²", "·x", "·y", ""};
    std::string text;
    for (std::size_t i = 0; i < 6; ++i) {
        const double c = conic.Coefficients[i];
        if (c == 0) {
            continue;
        }
        // The magnitude is formatted without its sign, which is written separately: a bare "-"
        // before the first term shown, " - " or " + " between terms. Coefficients 1, 0, -2, 0, 0,
        // 0 give "1·x² - 2·y² = 0".
        const std::string magnitude = significant4_text(std::fabs(c), separator);
        if (text.empty()) {
            text.append(c < 0 ? "-" : "");
        } else {
            text.append(c < 0 ? " - " : " + ");
        }
        text.append(magnitude).append(terms[i]);
    }
    // Every coefficient was 0, so there is no left side to put before " = 0".
    if (text.empty()) {
        return std::string("0 = 0");
    }
    text.append(" = 0");
    return text;
}

} // namespace theory
