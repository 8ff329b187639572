#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Numbers as a person types them into a box and reads them back from one: the window's page-2
// boxes and the Theory page's texts and seeds.
namespace typed_numbers {

// A typed number as it was typed, as far as a double keeps it: the shortest text that reads
// back as the same double (0.1 -> "0.1", 1e-7 -> "1e-07"), with the locale's separator.
QString shortestText(double value, const QString& separator);
// A number as a person types it: fifteen significant digits, trailing zeros dropped, the
// locale's separator (0.1 + 0.2 -> "0.3", 1e-7 -> "1e-07"). It reads back within a few units in
// the fifteenth digit, without the last-bit noise of arithmetic that the shortest exact text
// would spell out ("0.30000000000000004").
QString typedText(double value, const QString& separator);

// A seed of a random source: "0" to "4294967295", decimal digits only (leading zeros allowed);
// anything else, blanks and signs included, is no seed.
std::optional<std::uint32_t> seedFromText(const QString& text);

} // namespace typed_numbers
