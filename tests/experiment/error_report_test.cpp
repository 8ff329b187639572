/*
 * Checks the one-line error report as exact text: the count, the text passed in, and the count as
 * a percentage of the samples, with two decimals and the separator the caller names. The first
 * test walks a table of expected lines; the second pins which exception a sample count of zero
 * raises.
 */
#include "experiment/error_report.h"

#include "rtl/errors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ErrorReport, LinesAreCountTextAndRate) {
    const struct {
        // The rate is 100 * count / samples: 8 of 200 gives 4.00, and 1 of 6 gives 16.666...,
        // shown as 16.67.
        std::int32_t count, samples;
        std::string_view text;
        // Takes the place of the decimal point in the rate, so 2 of 3 with "," reads 66,67%.
        const char* separator;
        const char* line;
    } rows[] = {
        {3, 100, ErrorTextX1, ".",
         "3 Items uncorrectly classified from X1! Classification error rate:3.00%"},
        {5, 100, ErrorTextX2, ".",
         "5 Items uncorrectly classified from X2! Classification error rate:5.00%"},
        {8, 200, ErrorTextTotal, ".",
         "8 Items uncorrectly classified in total! Classification error rate:4.00%"},
        {1, 3, ErrorTextX1, ".",
         "1 Items uncorrectly classified from X1! Classification error rate:33.33%"},
        {0, 3, ErrorTextX2, ".",
         "0 Items uncorrectly classified from X2! Classification error rate:0.00%"},
        {1, 6, ErrorTextTotal, ".",
         "1 Items uncorrectly classified in total! Classification error rate:16.67%"},
        {2, 3, ErrorTextX1, ",",
         "2 Items uncorrectly classified from X1! Classification error rate:66,67%"},
        {10000, 10000, ErrorTextX1, ".",
         "10000 Items uncorrectly classified from X1! Classification error rate:100.00%"},
        // Exact ties round away from zero, whichever side of them the nearest double lies:
        // 0.075 is stored just below, 0.025 just above.
        {3, 4000, ErrorTextX1, ".",
         "3 Items uncorrectly classified from X1! Classification error rate:0.08%"},
        {1, 4000, ErrorTextX1, ".",
         "1 Items uncorrectly classified from X1! Classification error rate:0.03%"},
        {51, 4000, ErrorTextX1, ".",
         "51 Items uncorrectly classified from X1! Classification error rate:1.28%"},
        {253, 20000, ErrorTextTotal, ".",
         "253 Items uncorrectly classified in total! Classification error rate:1.27%"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(error_report_line(row.count, row.samples, row.text, row.separator), row.line);
    }
}

// Zero over zero is an invalid operation, a nonzero count over zero a division by zero; neither
// case returns a line.
TEST(ErrorReport, NoSamplesMakeTheRateFail) {
    EXPECT_THROW(error_report_line(0, 0, ErrorTextX1, "."), rtl::InvalidOp);
    EXPECT_THROW(error_report_line(2, 0, ErrorTextX1, "."), rtl::ZeroDivide);
}

} // namespace
