#include "support/printers.h"

#include <cstdio>
#include <ostream>

namespace {

// The text between `quote`s as UTF-8, with the quote, backslashes and control characters escaped
// the way a C++ literal writes them: a memo line shows as "0.50\t0.50\r\n", not as a line break.
void printQuoted(const QString& text, char quote, std::ostream& os) {
    os << quote;
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == quote || c == '\\') {
            os << '\\' << c;
        } else if (c == '\t') {
            os << "\\t";
        } else if (c == '\r') {
            os << "\\r";
        } else if (c == '\n') {
            os << "\\n";
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            os << escaped;
        } else {
            os << c;
        }
    }
    os << quote;
}

} // namespace

void PrintTo(const QString& text, std::ostream* os) {
    printQuoted(text, '"', *os);
}

void PrintTo(QChar c, std::ostream* os) {
    printQuoted(QString(c), '\'', *os);
    char code[16];
    std::snprintf(code, sizeof code, " (U+%04X)", static_cast<unsigned>(c.unicode()));
    *os << code;
}

void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        *os << (i == 0 ? " " : ", ");
        printQuoted(list[i], '"', *os);
    }
    *os << (list.isEmpty() ? "}" : " }");
}
