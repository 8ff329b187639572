#include "main/tmemo.h"

void TMemo::setText(const QString& text) {
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A text that ends with a line break has no empty line after it.
    if (plain.endsWith(QLatin1Char('\n'))) {
        plain.chop(1);
    }
    setPlainText(plain);
}

QStringList TMemo::lines() const {
    if (document()->isEmpty()) {
        return {};
    }
    return toPlainText().split(QLatin1Char('\n'));
}

QString TMemo::text() const {
    QString result;
    for (const QString& line : lines()) {
        result += line;
        result += QStringLiteral("\r\n");
    }
    return result;
}
