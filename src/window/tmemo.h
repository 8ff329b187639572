#pragma once

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPoint>

// A multi-line text box whose text is a list of lines. Assigning a text turns every lone CR and
// every lone LF into a line break, as CR LF does; reading it back gives every line followed by
// CR LF, so "a\rb\r\n" reads back as "a\r\nb\r\n".
//
// The text document spends about 11,000 instructions on every paragraph it takes in, so a
// listing of 10,000 samples as 10,000 paragraphs would cost the box far more than the command
// that made it. setText therefore joins LinesPerParagraph lines into one paragraph with Qt's
// soft line break (U+2028, what Shift+Enter types): 10,000 lines become 625 paragraphs, and the
// box lays out only the paragraphs it shows. Reading back, copying and dragging turn a soft line
// break into an ordinary one, and a triple click selects the line under the pointer (dragging
// on extends it by whole lines) rather than its paragraph, so to a person the box is one with a
// paragraph per line.
//
// Tab moves the focus on rather than typing a tab, and the tab stops are those of a standard
// multi-line text box: one every 8 average character widths of the box's font.
class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int LinesPerParagraph = 16;

    explicit TMemo(QWidget* parent = nullptr);

    // The average character width that sets a text box's tab stops: the mean advance of the 52
    // letters A-Z and a-z, as the platform measures its dialog units. QFontMetrics'
    // averageCharWidth reads the font's own figure instead, which for the window's font
    // (DejaVu Sans, 11 px, condensed to 90 %) is 5.0 px against 6.3 px for the letters: tab
    // stops 40 px apart would push the listing's "Box-Mul" (40.6 px) past the first one.
    static qreal averageCharWidth(const QFont& font);

    void setText(const QString& text);
    QString text() const;
    // The lines shown, without line breaks.
    QStringList lines() const;

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // A line of the text as document positions: [start, end) without its line break, and
    // the end including the break when one follows.
    struct Line {
        int start = 0;
        int end = 0;
        int endWithBreak = 0;
    };
    Line lineAt(int position) const;
    Line lineAtPoint(const QPoint& viewportPoint) const;
    // Selects from the line of the triple click to the given line, both whole.
    void selectLinesTo(const Line& line);
    void updateTabStops();

    QElapsedTimer sinceDoubleClick_;
    QPoint doubleClickAt_;
    bool selectingLines_ = false;
    Line tripleClickLine_;
};
