/*
 * Turns the reported core count into a helper-thread limit.
 */
#include "rtl/parallel.h"

namespace rtl {

std::size_t helper_threads() {
    const unsigned cores = std::thread::hardware_concurrency();
    // A count of 0 means unknown; unguarded, 0 - 1 would wrap and yield 7.
    return cores <= 1 ? 0 : std::min<std::size_t>(cores - 1, 7);
}

} // namespace rtl
