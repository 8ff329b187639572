// Replays the committed corpus of fuzz/text_number_fuzz.cpp through the same checks, so that an
// input the fuzzer once found stays fixed without running the fuzzer.
#include "text_number_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Binary mode keeps the bytes as they are stored, with no translation of line ends. A file that
// cannot be opened yields an empty vector.
std::vector<std::uint8_t> contentsOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TextNumberCorpus, EveryCommittedInputPassesTheChecks) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(GAUSSBAYES_FUZZ_CORPUS)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order; sorting makes failures appear in the same order
    // on every machine.
    std::sort(files.begin(), files.end());
    // With no files the loop below would pass without checking anything.
    ASSERT_FALSE(files.empty()) << "no corpus in " << GAUSSBAYES_FUZZ_CORPUS;
    for (const auto& file : files) {
        EXPECT_EQ(text_number_problem(contentsOf(file)), "") << file.filename();
    }
}

// The checks themselves: inputs whose outcome is known.
TEST(TextNumberCheck, AcceptsEveryOutcomeTheConversionMayHave) {
    // The NUL row passes a length of 3 because a plain C string would end at the NUL. The "5"
    // after \xAB is a literal of its own, since the hex escape would otherwise take it in as
    // another digit.
    const struct {
        const char* name;
        std::string input; // separator selector byte, then the text
    } rows[] = {
        {"empty input", ""},
        {"selector only", "."},
        {"a number with '.'", std::string(1, 0) + "1.25"},
        {"a number with ','", std::string(1, 1) + "-0,5"},
        {"a number with the Arabic separator", std::string(1, 2) + "2\xD9\xAB"
                                                                   "5"},
        {"not a number", std::string(1, 0) + "1,5"},
        {"a NUL inside the text", std::string(1, 0) + std::string("1\0x", 3)},
        {"beyond the double range", std::string(1, 0) + "1e400"},
        {"beyond the extended range", std::string(1, 0) + "1e5000"},
        {"a tiny negative value", std::string(1, 0) + "-1e-300"},
    };
    for (const auto& row : rows) {
        const std::vector<std::uint8_t> bytes(row.input.begin(), row.input.end());
        // An empty result means no check was violated, not that the text is a number: "1,5" with
        // '.' selected passes as well.
        EXPECT_EQ(text_number_problem(bytes), "") << row.name;
    }
}

} // namespace
