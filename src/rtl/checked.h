#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

// Extended-precision helpers that raise the runtime's floating-point errors by explicit checks
// instead of relying on processor traps. Everything in between (sums, products) is plain
// long double arithmetic: on x86-64 that is the 80-bit format, whose range (about 1e4932) a
// product of two doubles can never leave, so only these operations can fail.
namespace rtl {

// ln x: x == 0 -> ZeroDivide, x < 0 or NaN -> InvalidOp.
long double checked_ln(long double x);

// sqrt x: x < 0 or NaN -> InvalidOp (sqrt(-0) is -0, no error).
long double checked_sqrt(long double x);

// The full checks of checked_div and store_double, out of line: the inline forms below take
// the common case in a few instructions and call these only for a value they cannot pass.
long double checked_div_slow(long double a, long double b);
double store_double_slow(long double x);

// a / b: b == 0 -> ZeroDivide, or InvalidOp when a == 0 too; NaN operands -> InvalidOp;
// a quotient beyond the extended range -> Overflow. Inline because the boundary scan divides
// at every grid point; passing an extended value to a call goes through memory.
inline long double checked_div(long double a, long double b) {
    // A finite quotient with a non-zero divisor has no NaN and no two infinities behind it.
    const long double q = a / b;
    if (std::isfinite(q) && b != 0.0L) [[likely]] {
        return q;
    }
    return checked_div_slow(a, b);
}

// Rounds to double for storing. A magnitude beyond the double range after rounding (or an
// infinity) -> Overflow, NaN -> InvalidOp. Underflow to a subnormal or zero is silent.
inline double store_double(long double x) {
    // NaN fails the comparison and takes the full checks.
    if (std::fabs(x) <= static_cast<long double>(DBL_MAX)) [[likely]] {
        return static_cast<double>(x);
    }
    return store_double_slow(x);
}

// Truncation toward zero into a signed 64-bit integer, keeping the low 32 bits as a signed
// integer: 4294967297.9 -> 1, -1.5 -> -1. Outside the 64-bit range or NaN -> InvalidOp.
std::int32_t trunc_low32(long double x);

// floor as the runtime computes it: the truncation, minus 1 when the fraction is negative,
// with the same 64-bit range check and low-32-bit result as trunc_low32. -0.5 -> -1.
std::int32_t floor_low32(long double x);

// Same checks as trunc_low32, full 64-bit result.
std::int64_t trunc64(long double x);

} // namespace rtl
