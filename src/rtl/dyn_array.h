#pragma once

#include "rtl/errors.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rtl {

// Sets the length of a window-held array as the runtime does: elements that stay keep their
// values, new ones are zero, and a negative length raises RangeError before anything changes.
template <class T> void set_length(std::vector<T>& array, std::int64_t length) {
    if (length < 0) {
        throw RangeError();
    }
    array.resize(static_cast<std::size_t>(length));
}

} // namespace rtl
