#pragma once

#include <cstdint>

// The process-wide uniform source and the two Gaussian generators built on it. Every random
// number of both pages comes from UniformState, in the order of the calls.

// 0 until SeedFromClock runs; tests set it directly to get known draws.
extern std::uint32_t UniformState;

// Milliseconds since UTC midnight for the given time of day: 23:59:59.999 -> 86399999.
std::uint32_t SeedForTimeOfDay(int hour, int minute, int second, int millisecond);

// Sets UniformState from the current UTC time of day.
void SeedFromClock();

// State := State * 134775813 + 1 (mod 2^32); returns State * 2^-32, in [0, 1 - 2^-32].
long double UniformRandom();

// The pair BoxMuller fills: First is the cosine variate, Second the sine variate.
struct GaussPair {
    double First = 0;
    double Second = 0;
};

// Two uniform draws u1 (for the logarithm) and u2 (for the angle), both stored as doubles;
// First = sqrt(-2 ln u1) cos(2 pi u2), Second = sqrt(-2 ln u1) sin(2 pi u2). When u1 is 0 the
// logarithm raises ZeroDivide after both draws were taken, and the pair is left untouched.
void BoxMuller(GaussPair& pair);

// Polar (rejection) method: U, V = 2 * UniformRandom - 1 until S = U^2 + V^2 < 1, then
// sqrt((ln S * -2) / S) * U * stddev + mean in extended precision. stddev 0 gives mean.
long double Randg(long double mean, long double stddev);

// Randg in two steps, for a command that takes its draws on one thread and does the arithmetic
// on others: DrawPolar advances UniformState exactly as Randg does and keeps the states of the
// accepted pair; PolarValue computes from them, with Randg's operations, the value Randg
// returns. Only DrawPolar touches the uniform source.
struct PolarDraw {
    std::uint32_t UState = 0;
    std::uint32_t VState = 0;
};
PolarDraw DrawPolar();
long double PolarValue(PolarDraw draw, long double mean, long double stddev);

// The polar method over any source of uniform draws in [0, 1); Randg(mean, stddev) is
// RandgFrom(UniformRandom, mean, stddev). UniformRandom never yields S exactly 1: that needs
// the states 0 and 2^31 in a row, either way round, but 0 is followed by 1 and 2^31 by
// 2^31 + 1. The rejection of S == 1 can only be exercised through a source of chosen draws.
long double RandgFrom(long double (*uniform)(), long double mean, long double stddev);
