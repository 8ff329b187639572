#include "rtl/checked.h"

#include "rtl/errors.h"

#include <cfloat>
#include <cmath>

namespace rtl {

long double checked_ln(long double x) {
    if (std::isnan(x) || x < 0.0L) {
        throw InvalidOp();
    }
    if (x == 0.0L) {
        throw ZeroDivide();
    }
    return std::log(x);
}

long double checked_sqrt(long double x) {
    // -0 compares equal to 0 and passes: sqrt(-0) is -0 without an error.
    if (std::isnan(x) || x < 0.0L) {
        throw InvalidOp();
    }
    return std::sqrt(x);
}

long double checked_div_slow(long double a, long double b) {
    if (std::isnan(a) || std::isnan(b) || (std::isinf(a) && std::isinf(b))) {
        throw InvalidOp();
    }
    if (b == 0.0L) {
        if (a == 0.0L) {
            throw InvalidOp();
        }
        throw ZeroDivide();
    }
    const long double q = a / b;
    if (std::isinf(q) && std::isfinite(a)) {
        throw Overflow();
    }
    return q;
}

double store_double_slow(long double x) {
    if (std::isnan(x)) {
        throw InvalidOp();
    }
    // Half an ulp of DBL_MAX is 2^970. Below DBL_MAX + 2^970 a value rounds down to DBL_MAX;
    // at the tie it rounds to even, and DBL_MAX's significand is odd, so that goes to infinity.
    // Converting an out-of-range value is undefined behaviour in C++, hence no plain cast here.
    constexpr long double round_to_inf = static_cast<long double>(DBL_MAX) + 0x1p970L;
    const long double magnitude = std::fabs(x);
    if (magnitude >= round_to_inf) {
        throw Overflow();
    }
    if (magnitude > static_cast<long double>(DBL_MAX)) {
        return x > 0.0L ? DBL_MAX : -DBL_MAX;
    }
    return static_cast<double>(x);
}

std::int64_t trunc64(long double x) {
    // Every long double of magnitude 2^63 or more is an integer, so checking the truncated
    // value against [-2^63, 2^63) is the whole range check. NaN fails both comparisons.
    const long double t = std::trunc(x);
    if (!(t >= -0x1p63L && t < 0x1p63L)) {
        throw InvalidOp();
    }
    return static_cast<std::int64_t>(t);
}

std::int32_t trunc_low32(long double x) {
    // C++20 defines the narrowing as modulo 2^32: 4294967297 -> 1, 2147483648 -> -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(trunc64(x)));
}

std::int32_t floor_low32(long double x) {
    const std::int64_t t = trunc64(x);
    // Between -2^63 - 1 and -2^63 a long double has no fraction, so t - 1 never leaves the
    // 64-bit range; unsigned arithmetic keeps even that argument out of the picture.
    std::uint64_t bits = static_cast<std::uint64_t>(t);
    if (x - static_cast<long double>(t) < 0.0L) {
        bits -= 1U;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
}

} // namespace rtl
