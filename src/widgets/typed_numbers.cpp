/*
 * Converts between doubles or seeds and text with std::to_chars and a digit check, so that only
 * the separator passed in depends on the locale.
 */
#include "widgets/typed_numbers.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace typed_numbers {

QString shortestText(double value, const QString& separator) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString shown = QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
    // to_chars writes a full stop in every locale, so the separator is put in afterwards.
    return shown.replace(u'.', separator);
}

QString typedText(double value, const QString& separator) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    QString shown = QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
    return shown.replace(u'.', separator);
}

std::optional<std::uint32_t> seedFromText(const QString& text) {
    // QString::toULongLong would take a sign, blanks and "0x"; a seed is digits and nothing else.
    if (text.isEmpty() || text.size() > 20 ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        return std::nullopt;
    }
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    // Twenty digits can still overflow 64 bits, which clears ok; 4294967296 converts but is
    // refused here, since the cast below would wrap it to 0.
    if (!ok || value > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

} // namespace typed_numbers
