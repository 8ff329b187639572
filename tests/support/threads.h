#pragma once

#include <filesystem>

namespace support {

// The threads this process runs now, as Linux lists them: a computation that says it stopped
// must leave as many as there were before it began.
inline int runningThreads() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/task")) {
        ++count;
    }
    return count;
}

} // namespace support
