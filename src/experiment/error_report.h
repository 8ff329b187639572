#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The three footer lines after a page-2 run: count, fixed text and rate, with nothing between.
// "3 Items uncorrectly classified from X1! Classification error rate:3.00%"

inline constexpr std::string_view ErrorTextX1 =
    " Items uncorrectly classified from X1! Classification error rate:";
inline constexpr std::string_view ErrorTextX2 =
    " Items uncorrectly classified from X2! Classification error rate:";
inline constexpr std::string_view ErrorTextTotal =
    " Items uncorrectly classified in total! Classification error rate:";

// count, then text, then count / samples * 100 with the pattern 0.00"%". The rate is formed in
// extended precision, so 0 of 0 samples raises InvalidOp (and n of 0, n > 0, ZeroDivide).
// Its two decimals are those of the exact quotient rounded half away from zero: 3 of 4000 is
// 0.075 % and shows "0.08%", as a conversion of the extended value to 18 significant decimal
// digits gives, although the nearest double to 0.075 lies just below it.
// 1 of 3 -> "1 ...:33.33%", 1 of 6 -> "1 ...:16.67%".
std::string error_report_line(std::int32_t count, std::int32_t samples, std::string_view text,
                              std::string_view decimal_separator);
