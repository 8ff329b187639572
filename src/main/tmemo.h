#pragma once

#include <QPlainTextEdit>
#include <QTimer>

// A multi-line text box whose text is a list of lines. Assigning a text turns every lone CR and
// every lone LF into a line break, as CR LF does; reading it back gives every line followed by
// CR LF, so "a\rb\r\n" reads back as "a\r\nb\r\n".
//
// A listing of 10,000 samples costs the text document about 12,000 instructions a line, far
// more than the command that made it. So setText shows the lines that fit in the box at once
// and adds the rest in slices from the event loop, a few milliseconds each, which keeps the
// window responsive. Anything that looks at the text, or a key, click, wheel turn or focus on
// the box, first completes the text.
class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);

    void setText(const QString& text);
    void clear();
    QString text();
    // The lines shown, without line breaks.
    QStringList lines();
    // True while part of the last text assigned is still to be added.
    bool isFilling() const { return pendingFrom_ >= 0; }
    // Adds whatever of the last text is still missing, now.
    void completeText();

protected:
    bool event(QEvent* event) override;
    // Clicks and wheel turns reach the viewport, not the box itself.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void appendSlice();

    QString pending_;            // the text assigned, in lines separated by LF
    qsizetype pendingFrom_ = -1; // where in pending_ the lines not yet added start
    QTimer fillTimer_;
};
