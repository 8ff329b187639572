#pragma once

#include <string>
#include <string_view>

// Text <-> number as the edit boxes and text boxes show them. Texts are UTF-8; the decimal
// separator comes from the caller (the window layer passes the locale's), so the core has no
// global locale.
namespace rtl {

// Accepts, and nothing else: leading and trailing blanks (' '), an optional sign, digits with
// at most one decimal separator (at least one digit in all), and an optional exponent 'e' or
// 'E' with an optional sign and at least one digit. " -1.5e3 " -> -1500. No "inf", "nan", hex,
// group separators or embedded blanks. A bad text throws ConvertError(text); a value beyond
// the extended range throws Overflow. Tiny values become subnormal or zero silently.
long double text_to_float(std::string_view text, std::string_view decimal_separator);

// Removes leading and trailing characters with codes below 33 (blanks and control characters).
std::string_view trim_controls(std::string_view text);

// Appends the pattern "0.00": two decimals, rounded half away from zero from the exact binary
// value (0.125 -> "0.13", 1.005 -> "1.00" because 1.005 is stored as 1.00499...), no group
// separators, the locale's decimal separator, and never "-0.00" (-0.004 -> "0.00"). It appends
// rather than returns a text: the listings write thousands of numbers into one text.
void append_fixed2(std::string& out, double value, std::string_view decimal_separator);

// The pattern 0.00"%" : "33.33%".
std::string format_fixed2_percent(double value, std::string_view decimal_separator);

} // namespace rtl
