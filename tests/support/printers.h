#pragma once

// GoogleTest printers for Qt's string types, so that a failed EXPECT_EQ shows
//   "0,50\t0,50\r\n"
// instead of the bytes of each QChar. Every test translation unit gets this header (the tests'
// precompiled header, or -include without one), so that the printers are found wherever a QString
// is compared.

#include <QString>
#include <QStringList>

#include <iosfwd>

// In QString's namespace, where GoogleTest's argument-dependent lookup finds them.
void PrintTo(const QString& text, std::ostream* os);
void PrintTo(QChar c, std::ostream* os);
void PrintTo(const QStringList& list, std::ostream* os);
