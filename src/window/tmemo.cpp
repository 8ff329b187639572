#include "window/tmemo.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

TMemo::TMemo(QWidget* parent)
    : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    updateTabStops();
}

void TMemo::setText(const QString& text) {
    // One pass: CR LF, a lone CR and a lone LF each become one line break, a soft one within a
    // paragraph and a paragraph break after every LinesPerParagraph lines.
    QString plain(text.size(), Qt::Uninitialized);
    QChar* out = plain.data();
    const QChar* in = text.constData();
    const QChar* const end = in + text.size();
    int linesInParagraph = 0;
    while (in != end) {
        const QChar c = *in++;
        if (c != u'\r' && c != u'\n') {
            *out++ = c;
            continue;
        }
        if (c == u'\r' && in != end && *in == u'\n') {
            ++in;
        }
        if (++linesInParagraph == LinesPerParagraph) {
            *out++ = u'\n';
            linesInParagraph = 0;
        } else {
            *out++ = QChar::LineSeparator;
        }
    }
    plain.truncate(out - plain.constData());
    // A text that ends with a line break has no empty line after it.
    if (!plain.isEmpty() && (plain.back() == u'\n' || plain.back() == QChar::LineSeparator)) {
        plain.chop(1);
    }
    setPlainText(plain);
}

QStringList TMemo::lines() const {
    if (document()->isEmpty()) {
        return {};
    }
    // The document's plain text has every soft line break turned into an LF.
    return toPlainText().split(u'\n');
}

QString TMemo::text() const {
    QString result;
    for (const QString& line : lines()) {
        result += line;
        result += QStringLiteral("\r\n");
    }
    return result;
}

qreal TMemo::averageCharWidth(const QFont& font) {
    static const QString letters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return QFontMetricsF(font).horizontalAdvance(letters) / 52;
}

void TMemo::updateTabStops() {
    setTabStopDistance(8 * averageCharWidth(font()));
}

void TMemo::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateTabStops();
    }
}

TMemo::Line TMemo::lineAt(int position) const {
    const QTextBlock block = document()->findBlock(position);
    const QString text = block.text();
    const int at = position - block.position();
    const qsizetype before = at == 0 ? -1 : text.lastIndexOf(QChar::LineSeparator, at - 1);
    const qsizetype after = text.indexOf(QChar::LineSeparator, at);
    Line line;
    line.start = block.position() + static_cast<int>(before) + 1;
    if (after < 0) {
        line.end = block.position() + static_cast<int>(text.size());
        line.endWithBreak = line.end + (block.next().isValid() ? 1 : 0);
    } else {
        line.end = block.position() + static_cast<int>(after);
        line.endWithBreak = line.end + 1;
    }
    return line;
}

TMemo::Line TMemo::lineAtPoint(const QPoint& viewportPoint) const {
    return lineAt(cursorForPosition(viewportPoint).position());
}

void TMemo::selectLinesTo(const Line& line) {
    QTextCursor cursor(document());
    if (line.start < tripleClickLine_.start) {
        cursor.setPosition(tripleClickLine_.endWithBreak);
        cursor.setPosition(line.start, QTextCursor::KeepAnchor);
    } else {
        cursor.setPosition(tripleClickLine_.start);
        cursor.setPosition(std::max(line.endWithBreak, tripleClickLine_.endWithBreak),
                           QTextCursor::KeepAnchor);
    }
    setTextCursor(cursor);
}

void TMemo::mouseDoubleClickEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        sinceDoubleClick_.start();
        doubleClickAt_ = event->position().toPoint();
    }
}

// The text control would select the whole paragraph on a triple click; a person expects the
// line, so the triple click and the drag that may follow it are handled here.
void TMemo::mousePressEvent(QMouseEvent* event) {
    const bool tripleClick = event->button() == Qt::LeftButton && sinceDoubleClick_.isValid() &&
                             !sinceDoubleClick_.hasExpired(QApplication::doubleClickInterval()) &&
                             (event->position().toPoint() - doubleClickAt_).manhattanLength() <
                                 QApplication::startDragDistance();
    sinceDoubleClick_.invalidate();
    if (!tripleClick) {
        QPlainTextEdit::mousePressEvent(event);
        return;
    }
    selectingLines_ = true;
    tripleClickLine_ = lineAtPoint(event->position().toPoint());
    selectLinesTo(tripleClickLine_);
    event->accept();
}

void TMemo::mouseMoveEvent(QMouseEvent* event) {
    if (!selectingLines_) {
        QPlainTextEdit::mouseMoveEvent(event);
        return;
    }
    if (event->buttons() & Qt::LeftButton) {
        selectLinesTo(lineAtPoint(event->position().toPoint()));
    }
    event->accept();
}

void TMemo::mouseReleaseEvent(QMouseEvent* event) {
    if (!selectingLines_) {
        QPlainTextEdit::mouseReleaseEvent(event);
        return;
    }
    selectingLines_ = false;
    // As after any selection by mouse, the selected lines become the X11 primary selection.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && textCursor().hasSelection()) {
        clipboard->setMimeData(createMimeDataFromSelection(), QClipboard::Selection);
    }
    event->accept();
}
