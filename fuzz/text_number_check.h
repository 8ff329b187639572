#pragma once

#include <cstdint>
#include <span>
#include <string>

// The properties text -> number and the two-decimal patterns must have for any input, shared by
// the libFuzzer target and the test that replays the committed corpus.
//
// The first byte chooses the decimal separator ('.', ',' or the two-byte Arabic one), the rest is
// the text. Every text must either be rejected with the conversion error naming it, or give a
// value that, stored as a double (or rejected as an overflow), prints with the "0.00" pattern and
// reads back to within half a hundredth.
//
// Returns "" when every property holds, otherwise which one broke.
std::string text_number_problem(std::span<const std::uint8_t> input);
