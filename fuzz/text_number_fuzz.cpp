// libFuzzer target for text -> number and the two-decimal patterns (see text_number_check.h).
#include "text_number_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem = text_number_problem({data, size});
    if (!problem.empty()) {
        std::fprintf(stderr, "text_number_fuzz: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
