#include "theory_page/learning_ticks.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace learning_ticks {

namespace {

// A tick at a range's end counts as inside it despite the rounding of m * 10^e.
constexpr double Slack = 1e-9;

bool inside(double v, double lower, double upper) {
    return v >= lower * (1 - Slack) && v <= upper * (1 + Slack);
}

// The values m * 10^e in the range, for every m of the mantissas and every e that is a
// multiple of the step in decades.
std::vector<double> mantissaTicks(std::span<const double> mantissas, int decadeStep, double lower,
                                  double upper) {
    std::vector<double> ticks;
    const int first = static_cast<int>(std::floor(std::log10(lower))) - 1;
    const int last = static_cast<int>(std::ceil(std::log10(upper))) + 1;
    for (int e = first; e <= last; ++e) {
        // Multiples of the step counted from 0, so that 10^0 = 1 stays a tick at every step.
        if (((e % decadeStep) + decadeStep) % decadeStep != 0) {
            continue;
        }
        const double decade = std::pow(10.0, e);
        for (const double m : mantissas) {
            const double v = m * decade;
            if (inside(v, lower, upper)) {
                ticks.push_back(v);
            }
        }
    }
    return ticks;
}

// Evenly spaced multiples of a round step (1, 2, 2.5 or 5 times a power of ten): the roundest
// step with at most maxCount ticks in the range that puts one into every third of it, or
// failing that the roundest with at most maxCount.
std::vector<double> linearTicks(double lower, double upper, int maxCount) {
    const double rough = (upper - lower) / std::max(1, maxCount);
    const double decade = std::pow(10.0, std::floor(std::log10(rough)));
    std::vector<double> fitting;
    for (const double factor : {0.5, 1.0, 2.0, 2.5, 5.0, 10.0, 20.0}) {
        const double step = factor * decade;
        std::vector<double> ticks;
        for (double k = std::ceil(lower / step); k * step <= upper * (1 + Slack); ++k) {
            ticks.push_back(k * step);
        }
        if (static_cast<int>(ticks.size()) > maxCount) {
            continue;
        }
        if (coversThirds(ticks, lower, upper)) {
            return ticks;
        }
        if (fitting.empty()) {
            fitting = ticks;
        }
    }
    return fitting;
}

constexpr double One[] = {1};
constexpr double OneTwoFive[] = {1, 2, 5};
constexpr double Six[] = {1, 1.5, 2, 3, 5, 7};
constexpr double Twelve[] = {1, 1.2, 1.5, 2, 2.5, 3, 4, 5, 6, 7, 8, 9};

} // namespace

bool coversThirds(const std::vector<double>& ticks, double lower, double upper) {
    const double low = std::log10(lower);
    const double third = (std::log10(upper) - low) / 3;
    bool covered[3] = {false, false, false};
    for (const double v : ticks) {
        if (!inside(v, lower, upper)) {
            continue;
        }
        const int part = std::clamp(static_cast<int>((std::log10(v) - low) / third), 0, 2);
        covered[part] = true;
    }
    return covered[0] && covered[1] && covered[2];
}

std::vector<double> logTicks(double lower, double upper, int maxCount) {
    maxCount = std::max(2, maxCount);
    if (!(lower > 0) || !(upper > lower) || !std::isfinite(upper)) {
        return {};
    }
    // From the sparsest to the densest.
    std::vector<std::vector<double>> options;
    const int decades = static_cast<int>(std::ceil(std::log10(upper / lower)));
    for (int step = std::max(1, decades); step >= 1; --step) {
        options.push_back(mantissaTicks(One, step, lower, upper));
    }
    for (const std::span<const double> mantissas :
         {std::span<const double>(OneTwoFive), std::span<const double>(Six),
          std::span<const double>(Twelve)}) {
        options.push_back(mantissaTicks(mantissas, 1, lower, upper));
    }
    const auto fits = [maxCount](const std::vector<double>& ticks) {
        return static_cast<int>(ticks.size()) <= maxCount;
    };
    for (const std::vector<double>& ticks : options) {
        if (fits(ticks) && coversThirds(ticks, lower, upper)) {
            return ticks;
        }
    }
    std::vector<double> even = linearTicks(lower, upper, maxCount);
    if (coversThirds(even, lower, upper)) {
        return even;
    }
    // Not enough room for a tick in every third: the densest ticks that fit.
    std::vector<double> best;
    for (const std::vector<double>& ticks : options) {
        if (fits(ticks) && ticks.size() > best.size()) {
            best = ticks;
        }
    }
    return best.size() >= even.size() ? best : even;
}

void Ticker::generate(const QCPRange& range, const QLocale& locale, QChar formatChar, int precision,
                      QVector<double>& ticks, QVector<double>* subTicks,
                      QVector<QString>* tickLabels) {
    // The layout asks for fewer ticks while labels collide, and at two for exactly that many.
    const int limit =
        tickStepStrategy() == tssMeetTickCount ? tickCount() : std::max(tickCount(), 3);
    const std::vector<double> values = logTicks(range.lower, range.upper, limit);
    ticks = QVector<double>(values.begin(), values.end());
    if (subTicks != nullptr) {
        subTicks->clear();
    }
    if (tickLabels != nullptr) {
        *tickLabels = createLabelVector(ticks, locale, formatChar, precision);
    }
}

} // namespace learning_ticks
