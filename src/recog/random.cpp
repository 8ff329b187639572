#include "recog/random.h"

#include "rtl/checked.h"

#include <chrono>
#include <cmath>

std::uint32_t UniformState = 0;

namespace {

// -2 * ln x, the radicand of both generators. The factor is a single-precision constant where
// these generators come from; -2 is exact in every format, so -2.0L is the same value.
long double minus_two_ln(long double x) {
    return rtl::checked_ln(x) * -2.0L;
}

// 2 pi rounded to the extended format.
constexpr long double two_pi = 6.283185307179586477L;

} // namespace

std::uint32_t SeedForTimeOfDay(int hour, int minute, int second, int millisecond) {
    return static_cast<std::uint32_t>(((hour * 60 + minute) * 60 + second) * 1000 + millisecond);
}

void SeedFromClock() {
    using namespace std::chrono;
    // system_clock counts UTC without leap seconds, so a day is always 86,400,000 ms.
    const auto now = floor<milliseconds>(system_clock::now());
    const hh_mm_ss time_of_day(now - floor<days>(now));
    UniformState = SeedForTimeOfDay(static_cast<int>(time_of_day.hours().count()),
                                    static_cast<int>(time_of_day.minutes().count()),
                                    static_cast<int>(time_of_day.seconds().count()),
                                    static_cast<int>(time_of_day.subseconds().count()));
}

namespace {

std::uint32_t next_state(std::uint32_t state) {
    return state * 134775813U + 1U; // unsigned: wraps modulo 2^32
}

long double uniform_of(std::uint32_t state) {
    return static_cast<long double>(state) * 0x1p-32L;
}

// 2 * draw - 1, one coordinate of the polar method's point.
long double polar_coordinate(long double draw) {
    return 2.0L * draw - 1.0L;
}

// sqrt((ln S * -2) / S) * U * stddev + mean.
long double polar_value(long double u, long double s, long double mean, long double stddev) {
    // S is never 0 with UniformRandom: U = 0 needs the state 2^31, whose successor 2^31 + 1
    // makes V = 2^-31.
    return rtl::checked_sqrt(rtl::checked_div(minus_two_ln(s), s)) * u * stddev + mean;
}

} // namespace

long double UniformRandom() {
    UniformState = next_state(UniformState);
    return uniform_of(UniformState);
}

void BoxMuller(GaussPair& pair) {
    // Both draws are multiples of 2^-32 below 1, exact as doubles.
    const double u1 = static_cast<double>(UniformRandom());
    const double u2 = static_cast<double>(UniformRandom());
    const long double theta = two_pi * static_cast<long double>(u2);
    // u1 == 0 throws ZeroDivide here, before anything is written to the pair.
    long double r = rtl::checked_sqrt(minus_two_ln(static_cast<long double>(u1)));
    pair.First = rtl::store_double(r * std::cos(theta));
    r = rtl::checked_sqrt(minus_two_ln(static_cast<long double>(u1)));
    pair.Second = rtl::store_double(r * std::sin(theta));
}

long double RandgFrom(long double (*uniform)(), long double mean, long double stddev) {
    long double u = 0.0L;
    long double s = 0.0L;
    do {
        u = polar_coordinate(uniform());
        const long double v = polar_coordinate(uniform());
        s = u * u + v * v;
    } while (s >= 1.0L);
    return polar_value(u, s, mean, stddev);
}

PolarDraw DrawPolar() {
    PolarDraw draw;
    long double s = 0.0L;
    do {
        draw.UState = UniformState = next_state(UniformState);
        draw.VState = UniformState = next_state(UniformState);
        const long double u = polar_coordinate(uniform_of(draw.UState));
        const long double v = polar_coordinate(uniform_of(draw.VState));
        s = u * u + v * v;
    } while (s >= 1.0L);
    return draw;
}

long double PolarValue(PolarDraw draw, long double mean, long double stddev) {
    const long double u = polar_coordinate(uniform_of(draw.UState));
    const long double v = polar_coordinate(uniform_of(draw.VState));
    return polar_value(u, u * u + v * v, mean, stddev);
}

long double Randg(long double mean, long double stddev) {
    return RandgFrom(UniformRandom, mean, stddev);
}
