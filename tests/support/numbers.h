#pragma once

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace support {

// The largest double below v: below(2) is 1.9999999999999998, the last value a bin that ends at 2
// still takes.
inline double below(double v) {
    return std::nextafter(v, -std::numeric_limits<double>::infinity());
}

// v with two decimals as printf writes it, and "0.00" for a negative value that rounds to zero:
// the expected text of the "0.00" pattern, computed without the code under test. printf rounds
// exact binary ties to even where the pattern rounds them away from zero; random samples do not
// hit such ties. Needs the C library's numeric locale "C" (the GUI tests' main() pins it).
inline std::string twoDecimals(double v) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    std::string text = buffer;
    return text == "-0.00" ? "0.00" : text;
}

} // namespace support
