#pragma once

#include <QPlainTextEdit>

// A multi-line text box whose text is a list of lines. Assigning a text turns every lone CR and
// every lone LF into a line break, as CR LF does; reading it back gives every line followed by
// CR LF, so "a\rb\r\n" reads back as "a\r\nb\r\n".
class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

    void setText(const QString& text);
    QString text() const;
    // The lines shown, without line breaks.
    QStringList lines() const;
};
