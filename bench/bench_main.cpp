// Times each command end to end and prints one line per case:
//   case=<name> n=<samples> median_ms=<m> min_ms=<m>
// Usage: gaussbayes-bench [--repetitions R] [--filter SUBSTRING]
// The filter is matched against "<name> n=<samples>", e.g. "page2_generate n=10000 classes=equal".
#include "bench.h"

#include "window/application.h"
#include "window/form1.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

namespace {

// Errors would open boxes; a benchmark run must never block on one.
class FailingReporter : public Reporter {
public:
    void showError(const QString& text) override {
        std::fprintf(stderr, "bench: command failed: %s\n", text.toUtf8().constData());
        std::exit(1);
    }
    void showMessage(const QString&) override {}
};

// The time this thread has run, which other programs on a busy machine do not lengthen.
double threadCpuMs() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int repetitions = 21;
    std::string filter;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--repetitions") == 0) {
            repetitions = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--filter") == 0) {
            filter = argv[i + 1];
        }
    }
    TApplication application(argc, argv);

    for (const BenchCase& bench : benchCases()) {
        const std::string title = bench.name + " n=" + bench.label;
        if (!filter.empty() && title.find(filter) == std::string::npos) {
            continue;
        }
        std::vector<double> times;
        std::vector<double> cpuTimes;
        for (int r = 0; r < repetitions + 1; ++r) {
            TForm1 form(nullptr, std::make_unique<FailingReporter>());
            form.resize(688, 541);
            form.show();
            bench.prepare(form);
            settle();
            const double cpuStart = threadCpuMs();
            const auto start = std::chrono::steady_clock::now();
            bench.run(form);
            const auto stop = std::chrono::steady_clock::now();
            const double cpuStop = threadCpuMs();
            if (r > 0) { // the first run warms caches and fonts
                times.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
                cpuTimes.push_back(cpuStop - cpuStart);
            }
        }
        std::sort(times.begin(), times.end());
        std::sort(cpuTimes.begin(), cpuTimes.end());
        std::printf("case=%s n=%s median_ms=%.2f min_ms=%.2f cpu_median_ms=%.2f\n",
                    bench.name.c_str(), bench.label.c_str(), times[times.size() / 2], times.front(),
                    cpuTimes[cpuTimes.size() / 2]);
        std::fflush(stdout);
    }
    return 0;
}
