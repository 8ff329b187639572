#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace support {

// The threads this process runs now, as Linux lists them, but for Qt's global thread pool: a
// computation that says it stopped must leave as many as there were before it began. Qt
// scales and converts large images on its pool, as many threads as there are cores, started
// when first needed and kept for 30 s idle, so their number follows the paint work and the
// machine, not our computations (which never use the pool).
inline int runningThreads() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(entry.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name != "Thread (pooled)") {
            ++count;
        }
    }
    return count;
}

} // namespace support
