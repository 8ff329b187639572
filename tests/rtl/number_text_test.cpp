/*
 * Checks the conversion of text to long double and of double to text with two decimals, both with
 * a decimal separator passed by the caller, which may be longer than one byte. Parsing has three
 * outcomes: an exact value, a ConvertError that carries the input unchanged, or Overflow for
 * well-formed text beyond the long double range. text_to_float skips spaces around a number but
 * refuses tabs and line ends, which trim_controls removes.
 */
#include "rtl/errors.h"
#include "rtl/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

struct Parsed {
    std::string text;
    const char* separator;
    long double value;
};

TEST(TextToFloat, AcceptsTheGrammar) {
    // The 1 stands at decimal place 5001, so the exponent cancels it to 1. Neither part may be
    // judged for range alone: 1e5001 and 1e-5001 both lie outside the long double range.
    const std::string long_zero_run = "0." + std::string(5000, '0') + "1e5001"; // 1
    const std::string long_thirds = "0." + std::string(20000, '3');             // nearest 1/3
    const std::string long_integer = "1" + std::string(4000, '0') + "e-4000";   // 1
    // The longest exponents do not fit a 64-bit integer and must not wrap: a negative one gives
    // zero, and a zero before a positive one keeps the value zero instead of overflowing.
    const Parsed rows[] = {
        {"0", ".", 0.0L},
        {"1.", ".", 1.0L},
        {".5", ".", 0.5L},
        {"+3", ".", 3.0L},
        {"1E5", ".", 1e5L},
        {"1e+5", ".", 1e5L},
        {"25e-1", ".", 2.5L},
        {"  7  ", ".", 7.0L},
        {" -1.5e3 ", ".", -1500.0L},
        {"0.1", ".", 0.1L}, // correctly rounded to the 64-bit significand
        {"0,5", ",", 0.5L},
        {"-1,25e-2", ",", -0.0125L},
        {",5", ",", 0.5L},
        {"1\xd9\xab"
         "5",
         "\xd9\xab", 1.5L}, // a two-byte separator (Arabic decimal separator)
        {"1e400", ".", 1e400L},
        {"1.18973149535723176502e4932", ".", LDBL_MAX},
        {"3.6451995318824746025e-4951", ".", LDBL_TRUE_MIN},
        {"1e-5000", ".", 0.0L}, // underflow is silent
        {"1e-99999999999999999999", ".", 0.0L},
        {"0e99999999999999999999", ".", 0.0L},
        {"000000000000000000000000000042", ".", 42.0L},
        {long_zero_run, ".", 1.0L},
        {long_thirds, ".", 1.0L / 3.0L},
        {long_integer, ".", 1.0L},
    };
    for (const auto& row : rows) {
        const std::string shown = row.text.substr(0, 40);
        // Caught inside the loop, so an unexpected error is reported with its row and the later
        // rows still run.
        try {
            EXPECT_EQ(rtl::text_to_float(row.text, row.separator), row.value) << shown;
        } catch (const rtl::Error& e) {
            ADD_FAILURE() << shown << ": " << e.what();
        }
    }
}

TEST(TextToFloat, MinusZeroKeepsItsSign) {
    const long double zero = rtl::text_to_float("-0", ".");
    EXPECT_EQ(zero, 0.0L);
    EXPECT_TRUE(std::signbit(zero));
}

TEST(TextToFloat, RejectsEverythingElse) {
    // inf, nan and hexadecimal are refused although strtold takes them. The last row goes wrong
    // only at its final character, after digits far beyond the range, so bad grammar has to win
    // over Overflow.
    const struct {
        // A std::string built with a length keeps the NUL after the 1; read as a C string, that
        // row would be the valid text "1".
        std::string text;
        const char* separator;
    } rows[] = {
        {"", "."},
        {"   ", "."},
        {"+", "."},
        {"-", "."},
        {" - ", "."},
        {".", "."},
        {"-.", "."},
        {",", ","},
        {"inf", "."},
        {"-INF", "."},
        {"infinity", "."},
        {"nan", "."},
        {"NaN", "."},
        {"0x1p3", "."},
        {"0x10", "."},
        {"1,000", "."},
        {"1 2", "."},
        {"- 1", "."},
        {"1e 5", "."},
        {"1.2.3", "."},
        {"1..2", "."},
        {"0,5", "."},
        {"0.5", ","},
        {"1,5,", ","},
        {"1e", "."},
        {"1e+", "."},
        {"1E-", "."},
        {"e5", "."},
        {".e1", "."},
        {"1e5.0", "."},
        {"1e5e5", "."},
        {"--1", "."},
        {"+-1", "."},
        {"1-", "."},
        {"1d5", "."},
        {"1f", "."},
        {"\t1", "."},
        {"1\t", "."},
        {"1\r\n", "."},
        {std::string("1\0", 2), "."},
        {"\xc2\xa0"
         "1",
         "."},             // no-break space is not a blank
        {"\xd9\xa1", "."}, // Arabic-Indic digit one
        {"1.5", ""},       // an empty separator allows no fraction at all
        {"1" + std::string(100000, '0') + "x", "."},
    };
    for (const auto& row : rows) {
        try {
            rtl::text_to_float(row.text, row.separator);
            ADD_FAILURE() << "accepted '" << row.text.substr(0, 40) << "' with '" << row.separator
                          << "'";
        } catch (const rtl::ConvertError& e) {
            EXPECT_EQ(e.text(), row.text); // quoted as given, blanks and all
        }
    }
}

TEST(TextToFloat, BeyondTheExtendedRangeOverflows) {
    // LDBL_MAX is about 1.1897e4932, so 1.2e4932 is just too large, and 99999e4928 is 9.9999e4932
    // although its exponent looks small enough.
    const char* rows[] = {"1e5000", "-1e5000", "1.2e4932", "1e99999999999999999999",
                          "  99999e4928  "};
    for (const char* text : rows) {
        EXPECT_THROW(rtl::text_to_float(text, "."), rtl::Overflow) << text;
    }
}

TEST(TrimControls, StripsCodesBelow33AtBothEnds) {
    // Bytes have to count as unsigned: the no-break space is 0xc2 0xa0, which a signed char would
    // make negative and so below 33, yet it must stay.
    const struct {
        std::string in;
        std::string out;
    } rows[] = {
        {"", ""},
        {" \t\r\n", ""},
        {"\t 1.5\r\n", "1.5"},
        {std::string("\0\x01x\x1f ", 5), "x"},
        {"a b", "a b"},
        {"!x!", "!x!"}, // '!' is 33
        {"\x7f"
         "x",
         "\x7f"
         "x"}, // DEL is 127
        {"\xc2\xa0x\xc2\xa0", "\xc2\xa0x\xc2\xa0"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(rtl::trim_controls(row.in), row.out);
    }
}

std::string dbl_max_digits() {
    // DBL_MAX has 309 digits, so 400 leaves room for the ending NUL.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", DBL_MAX);
    return buffer;
}

TEST(FormatFixed2, RoundsTheBinaryValueHalfAwayFromZero) {
    // A tie needs a value that binary holds exactly, such as 0.125, which goes to 0.13; 0.995 is
    // stored slightly low and gives 0.99. The minus sign is dropped when the digits round to zero:
    // -0.004 gives 0.00, but -0.005 gives -0.01.
    const struct {
        double value;
        const char* separator;
        std::string text;
    } rows[] = {
        {0.0, ".", "0.00"},
        {-0.0, ".", "0.00"},
        {0.125, ".", "0.13"},
        {-0.125, ".", "-0.13"},
        {1.005, ".", "1.00"}, // stored as 1.00499999999999989...
        {2.675, ".", "2.67"}, // stored as 2.67499999999999982...
        {0.005, ".", "0.01"}, // stored as 0.00500000000000000010...
        {-0.005, ".", "-0.01"},
        {-0.004, ".", "0.00"},
        {0.05, ".", "0.05"},
        {-1.5, ".", "-1.50"},
        {0.995, ".", "0.99"},
        {99.995, ".", "100.00"}, // stored as 99.99500000000000454...
        {123456.789, ".", "123456.79"},
        {1e20, ".", "100000000000000000000.00"},
        {-1e20, ".", "-100000000000000000000.00"},
        {0x1p-1074, ".", "0.00"},
        {DBL_MAX, ".", dbl_max_digits() + ".00"},
        {1.5, ",", "1,50"},
        {-0.001, ",", "0,00"},
        {2.25, "\xd9\xab",
         "2\xd9\xab"
         "25"},
        {std::numeric_limits<double>::quiet_NaN(), ".", "NAN"},
        {-std::numeric_limits<double>::infinity(), ".", "-INF"},
    };
    for (const auto& row : rows) {
        // Appended after what the text held, as the listings append number after number.
        std::string text = "x=";
        rtl::append_fixed2(text, row.value, row.separator);
        EXPECT_EQ(text, "x=" + row.text) << row.value;
    }
}

TEST(FormatFixed2, PercentPatternAppendsItsLiteral) {
    // The value is a percentage already and is not multiplied by 100: 33.333... gives 33.33%.
    EXPECT_EQ(rtl::format_fixed2_percent(100.0 / 3.0, "."), "33.33%");
    EXPECT_EQ(rtl::format_fixed2_percent(12.5, ","), "12,50%");
    EXPECT_EQ(rtl::format_fixed2_percent(-0.0, "."), "0.00%");
}

} // namespace
