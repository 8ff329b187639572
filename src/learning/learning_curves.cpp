/*
 * Measures how estimated rules improve with training size: each repetition draws estimates for
 * both classes, builds the chosen rules from them and stores their exact errors, and each size is
 * then condensed to a mean and two percentiles. The model and settings are checked first, worker
 * threads then take task numbers from a shared counter, and the summary starts after they have
 * joined. A task's random stream is chosen by seed, size and repetition alone, so the number of
 * threads does not change the figures. Bad settings come back as text in Undefined, while an
 * exception in a task is rethrown to the caller.
 */
#include "learning/learning_curves.h"

#include "learning/stream_random.h"
#include "theory/two_class_figures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>

namespace theory {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Returns the first problem found, or an empty text. learning_curves relies on at least one size
// and one repetition: it divides by the repetitions, and `threads - 1` would wrap if there were no
// tasks.
std::string settings_problem(const CurveSettings& s) {
    if (s.Repetitions < 1) {
        return "at least 1 repetition is needed";
    }
    if (s.Sizes.empty()) {
        return "no training sizes";
    }
    if (s.Rules.empty()) {
        return "no rule chosen";
    }
    for (const std::int64_t n : s.Sizes) {
        if (n < 1 || n > std::numeric_limits<std::int32_t>::max()) {
            return "a training size is out of range";
        }
    }
    // Multiplied in long double so that the product cannot wrap before the comparison: 20 sizes of
    // 200 million repetitions make 4e9 tasks, too many for a 32-bit int.
    const auto tasks = static_cast<long double>(s.Sizes.size()) * s.Repetitions;
    if (tasks > std::numeric_limits<int>::max()) {
        return "too many repetitions";
    }
    return {};
}

// Mean, 10th and 90th percentile of one size's repetitions, leaving out the missing ones (NaN).
void summarise(std::vector<double> values, RuleCurve& curve) {
    const auto missing =
        std::count_if(values.begin(), values.end(), [](double v) { return std::isnan(v); });
    // NaN must go before the sort below, because it breaks the ordering std::sort requires.
    std::erase_if(values, [](double v) { return std::isnan(v); });
    curve.Missing.push_back(static_cast<int>(missing));
    if (values.empty()) {
        // Placeholders keep the curve's vectors aligned with Sizes, one entry per size.
        curve.Mean.push_back(NaN);
        curve.P10.push_back(NaN);
        curve.P90.push_back(NaN);
        return;
    }
    // Summed in the repetitions' order, whichever thread computed them.
    long double sum = 0;
    for (const double v : values) {
        sum += v;
    }
    curve.Mean.push_back(static_cast<double>(sum / static_cast<long double>(values.size())));
    std::sort(values.begin(), values.end());
    curve.P10.push_back(sorted_quantile(values, 0.1));
    curve.P90.push_back(sorted_quantile(values, 0.9));
}

} // namespace

std::vector<std::int64_t> default_training_sizes() {
    constexpr int count = 20;
    constexpr long double first = 3, last = 10000;
    std::vector<std::int64_t> sizes;
    for (int i = 0; i < count; ++i) {
        // Geometric spacing: each size is about 1.53 times the one before, so the list starts 3, 5
        // (from 4.6), 7 (from 7.05).
        const long double n =
            first * std::pow(last / first, static_cast<long double>(i) / (count - 1));
        std::int64_t rounded = std::llround(n);
        if (!sizes.empty()) {
            // Keeps the sizes strictly increasing even where two neighbours would round to the
            // same integer.
            rounded = std::max(rounded, sizes.back() + 1);
        }
        sizes.push_back(rounded);
    }
    return sizes;
}

double sorted_quantile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) {
        return NaN;
    }
    // Interpolates linearly between neighbours: for 10, 20, 30, 40, 50 and p 0.1 the position is
    // 0.4 and the result 10 + 0.4 * 10 = 14.
    const double position = p * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(position));
    // At the last element, as with p 1 or a single value, there is no right neighbour to read.
    if (below + 1 >= sorted.size()) {
        return sorted.back();
    }
    const double fraction = position - static_cast<double>(below);
    return sorted[below] + fraction * (sorted[below + 1] - sorted[below]);
}

LearningCurves learning_curves(const TwoClassModel& truth, const CurveSettings& settings,
                               std::stop_token stop, CurveProgress* progress) {
    LearningCurves result;
    result.Seed = settings.Seed;
    result.Repetitions = settings.Repetitions;
    result.Sizes = settings.Sizes;
    result.Undefined = model_undefined_reason(truth);
    if (result.Undefined.empty()) {
        result.Undefined = settings_problem(settings);
    }
    if (!result.Undefined.empty()) {
        result.BayesRisk = Figure::undefined(result.Undefined);
        return result;
    }
    result.BayesRisk = two_class_figures(TwoClassResult{truth, 0, 0, 0}).BayesRisk.Exact;

    const std::size_t repetitions = static_cast<std::size_t>(settings.Repetitions);
    const std::size_t tasks = settings.Sizes.size() * repetitions;
    const std::size_t rules = settings.Rules.size();
    if (progress != nullptr) {
        progress->Done = 0;
    }
    // values[rule][task], task = size index * repetitions + repetition: each slot written by
    // the one thread that draws that task.
    std::vector<std::vector<double>> values(rules, std::vector<double>(tasks, NaN));

    std::atomic<std::size_t> nextTask{0};
    std::atomic<std::size_t> completed{0};
    std::atomic<bool> failed{false};
    std::mutex errorMutex;
    std::exception_ptr error;
    const auto runTask = [&](std::size_t task) {
        // With 100 repetitions, task 205 is size index 2, repetition 5.
        const std::int64_t n = settings.Sizes[task / repetitions];
        const auto repetition = static_cast<std::int64_t>(task % repetitions);
        StreamGenerator random(settings.Seed, stream_of(n, repetition));
        // Both classes draw from one generator, so swapping these two lines would change the
        // results for a given seed. All rules of the task then share the same estimates and are
        // compared on equal terms.
        const ClassEstimate e1 = draw_estimate(random, truth.Class1, n);
        const ClassEstimate e2 = draw_estimate(random, truth.Class2, n);
        for (std::size_t r = 0; r < rules; ++r) {
            const EstimatedRule rule =
                estimated_rule(settings.Rules[r], e1, e2, truth.Prior1, truth.Prior2);
            // An undefined rule leaves its slot at NaN, which summarise counts as missing.
            if (rule.defined()) {
                const Figure exact = exact_error(rule.Plugin, truth);
                values[r][task] = exact.defined() ? exact.value() : NaN;
            }
        }
    };
    const auto work = [&] {
        while (!stop.stop_requested() && !failed.load()) {
            const std::size_t task = nextTask.fetch_add(1);
            if (task >= tasks) {
                return;
            }
            // An exception that left a helper's thread function would end the program, so the
            // first one is kept for the caller and `failed` stops the other workers before their
            // next task.
            try {
                runTask(task);
            } catch (...) {
                const std::lock_guard lock(errorMutex);
                if (!error) {
                    error = std::current_exception();
                }
                failed = true;
                return;
            }
            completed.fetch_add(1);
            if (progress != nullptr) {
                progress->Done.fetch_add(1, std::memory_order_relaxed);
            }
        }
    };
    {
        const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
        // The calling thread works too, so one helper fewer is started: 8 cores and 3 tasks give 3
        // threads, 2 of them helpers.
        const std::size_t threads = std::min<std::size_t>(
            settings.Threads > 0 ? static_cast<std::size_t>(settings.Threads) : cores, tasks);
        // The helpers use the locals above by reference and must end before those do; the jthread
        // destructors join them, also when the rethrow below leaves the block.
        std::vector<std::jthread> helpers;
        helpers.reserve(threads - 1);
        try {
            for (std::size_t t = 1; t < threads; ++t) {
                helpers.emplace_back(work);
            }
        } catch (...) {
            // No thread to be had: stop those that started, as a failed task would.
            failed = true;
            throw;
        }
        work();
    } // joins the helpers
    if (error) {
        std::rethrow_exception(error);
    }
    // Every repetition handed out was finished (a thread stops only between two), and they
    // were handed out in order: what is done is the first `completed` ones, and with them the
    // sizes all of whose repetitions are among those.
    std::size_t finishedSizes = settings.Sizes.size();
    // A stop that comes after the last task was taken cancels nothing. With 250 tasks done at 100
    // repetitions, 2 sizes are kept and the half-finished third is dropped.
    if (completed.load() < tasks) {
        result.Cancelled = true;
        finishedSizes = completed.load() / repetitions;
        result.Sizes.resize(finishedSizes);
    }

    for (std::size_t r = 0; r < rules; ++r) {
        RuleCurve curve;
        curve.Rule = settings.Rules[r];
        for (std::size_t s = 0; s < finishedSizes; ++s) {
            const auto begin = values[r].begin() + static_cast<std::ptrdiff_t>(s * repetitions);
            summarise({begin, begin + static_cast<std::ptrdiff_t>(repetitions)}, curve);
        }
        result.Curves.push_back(std::move(curve));
    }
    return result;
}

} // namespace theory
