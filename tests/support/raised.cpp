/*
 * Turns the errors and outcomes that raised_by and outcome_of collect into text for failure
 * messages, and compares two outcomes exactly.
 */
#include "support/raised.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <ostream>

namespace support {

const char* name(Raised r) {
    switch (r) {
    case Raised::nothing:
        return "nothing";
    case Raised::invalid_op:
        return "InvalidOp";
    case Raised::zero_divide:
        return "ZeroDivide";
    case Raised::overflow:
        return "Overflow";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

void PrintTo(Raised r, std::ostream* os) {
    *os << name(r);
}

std::string describe(const Outcome& o) {
    if (const double* v = std::get_if<double>(&o)) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.17g", *v);
        return buffer;
    }
    return name(std::get<Raised>(o));
}

bool same(const Outcome& a, const Outcome& b) {
    // Past this check both hold the same alternative, so the std::get calls on b cannot throw.
    if (a.index() != b.index()) {
        return false;
    }
    if (const double* v = std::get_if<double>(&a)) {
        return std::bit_cast<std::uint64_t>(*v) ==
               std::bit_cast<std::uint64_t>(std::get<double>(b));
    }
    return std::get<Raised>(a) == std::get<Raised>(b);
}

} // namespace support
