#pragma once

#include "learning/learning_curves.h"

#include <atomic>
#include <exception>
#include <thread>

// The Learning tab's computation of the curves on a thread of its own, which starts the
// workers. The thread is the last member, so that it is stopped and joined before anything it
// writes goes away.
struct LearningJob {
    theory::CurveProgress progress;
    std::atomic<bool> finished{false};
    theory::LearningCurves result;
    std::exception_ptr error;
    std::jthread thread;
};
