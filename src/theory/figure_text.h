#pragma once

#include "theory/conic.h"
#include "theory/figure.h"
#include "theory/rates.h"

#include <string>
#include <string_view>

namespace theory {

// Texts of the Theory page's figures, with the decimal separator passed in (the core has no
// locale). Formatting never depends on the C locale: "." in these comments stands for the
// separator. A figure that is undefined reads "undefined: <reason>" wherever it would stand.

// "undefined: Count 1"
std::string undefined_text(std::string_view reason);

// decimals after the separator, rounded to nearest; never "-0.0000": 0.017986 with 4 -> "0.0180"
std::string fixed_text(double value, int decimals, std::string_view separator);

// A fraction as a percentage with four decimals: 0.017986 -> "1.7986%"
std::string percent4_text(const Figure& fraction, std::string_view separator);

// "[1.0470%, 2.8600%]"
std::string interval_percent4_text(const Interval& interval, std::string_view separator);

// Four significant digits, shortest form: 0.1234567 -> "0.1235", -10 -> "-10",
// 1.5e-7 -> "1.5e-07"
std::string significant4_text(double value, std::string_view separator);

// Six significant digits, shortest form, or the undefined text: a figure that is no
// probability, such as a risk under any losses or a threshold: 0.0179860 -> "0.017986",
// -1234567 -> "-1.23457e+06", 2.5 -> "2.5".
std::string significant6_text(const Figure& figure, std::string_view separator);

// "[0.015, 0.0213457]": both ends with six significant digits, or the undefined text of the
// first that has none.
std::string interval_significant6_text(const Interval& interval, std::string_view separator);

// A figure with `decimals` decimals, or its undefined text.
std::string figure_text(const Figure& figure, int decimals, std::string_view separator);

// Four decimals as long as they show the value (0, or a magnitude from 1e-4 to below 1e6);
// four significant digits farther from 1, instead of hundreds of digits or 0: 1.5 -> "1.5000",
// 1234567 -> "1.235e+06", 1e-5 -> "1e-05". Or the undefined text.
std::string readable4_text(const Figure& figure, std::string_view separator);

// "yes", "no" or the undefined text.
std::string inside_text(const RateRow& row);

// The boundary equation with its scaled coefficients, terms with a coefficient of 0 left out:
// the start model gives "-1·x - 1·y + 1 = 0"; identical classes "0 = 0".
std::string boundary_equation_text(const BoundaryConic& conic, std::string_view separator);

} // namespace theory
