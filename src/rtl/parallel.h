#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace rtl {

// Threads a command may start besides its own for a few milliseconds of arithmetic: one per
// further core, at most 7 (beyond that, starting them costs more than they save).
std::size_t helper_threads();

// Work split into independent parts, run on threads of their own while the caller goes on. A
// part writes only what is its own and must not throw: it catches its own failure and says so
// in its results. The parts are taken in turn by up to `threads` new threads; join() (or the
// destructor) runs what is left on the calling thread and waits for the rest, so every part
// runs once, also where no thread could be started. After join() the caller may read what the
// parts wrote.
class Parts {
public:
    template <class Task>
    Parts(std::size_t count, std::size_t threads, Task task)
        : count_(count)
        , task_(std::move(task)) {
        threads = std::min(threads, count);
        workers_.reserve(threads);
        try {
            for (std::size_t t = 0; t < threads; ++t) {
                workers_.emplace_back([this] { drain(); });
            }
        } catch (const std::system_error&) {
            // Fewer threads: the caller takes their share in join().
        }
    }
    ~Parts() { join(); }
    Parts(const Parts&) = delete;
    Parts& operator=(const Parts&) = delete;

    void join() {
        drain();
        workers_.clear(); // std::jthread joins as it goes
    }

private:
    void drain() {
        for (std::size_t part = next_.fetch_add(1); part < count_; part = next_.fetch_add(1)) {
            task_(part);
        }
    }

    std::size_t count_;
    std::function<void(std::size_t)> task_;
    std::atomic<std::size_t> next_{0};
    // Last, so that the threads are joined before what they use goes.
    std::vector<std::jthread> workers_;
};

} // namespace rtl
