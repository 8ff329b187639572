// The shared test helpers themselves: what a failed comparison prints, and the locale pin and
// guard that the GUI tests rely on to pass on any desktop.
#include "support/numbers.h"
#include "support/printers.h"
#include "support/test_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace {

// The expected text of the non-ASCII row equals its input, because bytes from 0x80 up pass through
// unescaped. Its literals are split before the 1 since a \x escape would take that digit as well.
TEST(Printers, ShowQtStringsAsQuotedEscapedText) {
    const struct {
        QString text;
        const char* shown;
    } rows[] = {
        {QString(), R"("")"},
        {QStringLiteral("0,50\t0,50\r\n"), R"("0,50\t0,50\r\n")"},
        {QStringLiteral("'a' \"b\" c\\d"), R"("'a' \"b\" c\\d")"},
        {QString::fromUtf8("\xC3\xA4\xE2\x80\xAF"
                           "1"),
         "\"\xC3\xA4\xE2\x80\xAF"
         "1\""},
        {QString(QChar(1)) + QChar(0x7F), R"("\x01\x7F")"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(::testing::PrintToString(row.text), row.shown);
    }
}

TEST(Printers, ShowAStringListAsItsQuotedItems) {
    EXPECT_EQ(::testing::PrintToString(QStringList()), "{}");
    EXPECT_EQ(::testing::PrintToString(QStringList{QStringLiteral("a\r\n"), QString()}),
              R"({ "a\r\n", "" })");
}

TEST(Printers, ShowACharacterWithItsCode) {
    EXPECT_EQ(::testing::PrintToString(QChar(u',')), "',' (U+002C)");
    // The single quote is escaped here because it is the delimiter; inside a QString, delimited by
    // double quotes, it stays as it is.
    EXPECT_EQ(::testing::PrintToString(QChar(u'\'')), R"('\'' (U+0027))");
    EXPECT_EQ(::testing::PrintToString(QChar(0x066B)), "'\xD9\xAB' (U+066B)");
}

TEST(DefaultLocaleGuard, RestoresThePreviousDefaultInNestedScopes) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // A known starting default makes the final comparison independent of the desktop. The guards
    // end in reverse order: French gives back German, then German gives back English.
    QLocale::setDefault(english);
    {
        const DefaultLocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
        {
            const DefaultLocaleGuard french(QLocale(QLocale::French, QLocale::France));
            EXPECT_EQ(QLocale().language(), QLocale::French);
        }
        EXPECT_EQ(QLocale().language(), QLocale::German);
    }
    EXPECT_EQ(QLocale(), english);
}

TEST(PinTestLocale, GivesAFullStopInQtAndInTheCLibrary) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // What QCoreApplication does on a German desktop, when that locale is installed.
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    // setlocale returns null and changes nothing when the locale is not installed. Where it is,
    // this shows that the comma locale really took effect, so the strtod result after the pin is
    // the pin's doing.
    if (german) {
        ASSERT_EQ(std::strtod("0.5", nullptr), 0.0) << "strtod stops at the full stop";
    }
    pinTestLocale();
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral("."));
    EXPECT_EQ(QLocale().groupSeparator(), QStringLiteral(","));
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1,234.50"));
    EXPECT_EQ(std::strtod("0.5", nullptr), 0.5);
    // Depends on the pin too: snprintf writes "-0.00" here, which twoDecimals turns into "0.00",
    // but with a decimal comma the text would be "-0,00" and miss that comparison.
    EXPECT_EQ(support::twoDecimals(-0.004), "0.00");
    EXPECT_EQ(support::twoDecimals(2.5), "2.50");
}

TEST(Below, IsTheNextDoubleTowardsMinusInfinity) {
    EXPECT_EQ(support::below(2), 1.9999999999999998);
    // The neighbour of zero is the negative subnormal of smallest magnitude.
    EXPECT_EQ(support::below(0), -4.9406564584124654e-324);
    EXPECT_LT(support::below(1), 1.0);
    // Stepping back up lands exactly on 1, so no double lies between below(1) and 1; the check
    // above shows only that it is smaller.
    EXPECT_EQ(std::nextafter(support::below(1), 2.0), 1.0);
}

} // namespace
