#pragma once

#include "rtl/errors.h"

#include <iosfwd>
#include <string>
#include <utility>
#include <variant>

namespace support {

// Which of the arithmetic errors a call raised.
enum class Raised { nothing, invalid_op, zero_divide, overflow };

const char* name(Raised r);
void PrintTo(Raised r, std::ostream* os);

template <class Call> Raised raised_by(Call&& call) {
    try {
        std::forward<Call>(call)();
    } catch (const rtl::InvalidOp&) {
        return Raised::invalid_op;
    } catch (const rtl::ZeroDivide&) {
        return Raised::zero_divide;
    } catch (const rtl::Overflow&) {
        return Raised::overflow;
    }
    return Raised::nothing;
}

// A result or the error raised, so that two evaluations can be compared exactly.
using Outcome = std::variant<double, Raised>;

template <class Call> Outcome outcome_of(Call&& call) {
    try {
        return std::forward<Call>(call)();
    } catch (const rtl::InvalidOp&) {
        return Raised::invalid_op;
    } catch (const rtl::ZeroDivide&) {
        return Raised::zero_divide;
    } catch (const rtl::Overflow&) {
        return Raised::overflow;
    }
}

// The value with all 17 digits, or the error's name.
std::string describe(const Outcome& o);

// The same error, or the same double bit for bit (so -0 differs from 0 and NaNs compare by bits).
bool same(const Outcome& a, const Outcome& b);

// The text of the error a call raises, or "" when it returns.
template <class Call> std::string error_of(Call&& call) {
    try {
        std::forward<Call>(call)();
    } catch (const rtl::Error& error) {
        return error.what();
    }
    return "";
}

} // namespace support
