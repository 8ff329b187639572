// Numbers as a person types them: the two texts the window and the Theory page write into boxes
// and labels, and the seed both the command line and the Learning tab read.
#include "widgets/typed_numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

TEST(TypedNumbers, ShortestAndTypedTextsWithEitherSeparator) {
    const struct {
        double value;
        const char* separator;
        const char* shortest;
        const char* typed;
    } rows[] = {
        {0, ".", "0", "0"},
        {0.1, ".", "0.1", "0.1"},
        {1e-7, ".", "1e-07", "1e-07"},
        // Arithmetic's last bit: the shortest exact text spells it out, the typed one drops it.
        {0.1 + 0.2, ".", "0.30000000000000004", "0.3"},
        {1 - 0.9, ",", "0,09999999999999998", "0,1"},
        {1.0 / 3, ".", "0.3333333333333333", "0.333333333333333"},
        {2.5, ",", "2,5", "2,5"},
        {-0.25, ",", "-0,25", "-0,25"},
        {1e300, ",", "1e+300", "1e+300"},
        {123456789012345678.0, ".", "123456789012345680", "1.23456789012346e+17"},
    };
    for (const auto& row : rows) {
        const QString separator = QString::fromLatin1(row.separator);
        EXPECT_EQ(typed_numbers::shortestText(row.value, separator),
                  QString::fromLatin1(row.shortest))
            << row.shortest;
        EXPECT_EQ(typed_numbers::typedText(row.value, separator), QString::fromLatin1(row.typed))
            << row.typed;
    }
}

TEST(TypedNumbers, SeedFromTextTakesDecimalDigitsFrom0To2To32Minus1) {
    const struct {
        const char* text;
        std::optional<std::uint32_t> seed;
    } rows[] = {
        {"0", 0U},
        {"12345", 12345U},
        {"007", 7U},
        {"4294967295", 4294967295U},
        {"4294967296", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"-1", std::nullopt},
        {"+5", std::nullopt},
        {"x", std::nullopt},
        {"", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
        {"1.0", std::nullopt},
        {"\u0661\u0662", std::nullopt}, // Arabic-Indic digits: digits to QChar, not to a seed
    };
    for (const auto& row : rows) {
        EXPECT_EQ(typed_numbers::seedFromText(QString::fromUtf8(row.text)), row.seed) << row.text;
    }
}

} // namespace
