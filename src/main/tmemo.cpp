#include "main/tmemo.h"

#include <QTextBlock>
#include <QTextCursor>

namespace {

// Lines added at once: the first slice fills any box on any screen; the later ones take a few
// milliseconds each.
constexpr int FirstSliceLines = 300;
constexpr int SliceLines = 2000;

// Index just past the n-th LF from 'from', or -1 when the text has fewer line breaks.
qsizetype afterLines(const QString& text, qsizetype from, int n) {
    qsizetype at = from;
    for (int i = 0; i < n; ++i) {
        at = text.indexOf(QLatin1Char('\n'), at);
        if (at < 0) {
            return -1;
        }
        ++at;
    }
    return at;
}

} // namespace

TMemo::TMemo(QWidget* parent)
    : QPlainTextEdit(parent) {
    fillTimer_.setSingleShot(true);
    fillTimer_.setInterval(0);
    connect(&fillTimer_, &QTimer::timeout, this, &TMemo::appendSlice);
    viewport()->installEventFilter(this);
}

void TMemo::setText(const QString& text) {
    // One pass: CR LF becomes LF, and so does a lone CR.
    QString plain(text.size(), Qt::Uninitialized);
    QChar* out = plain.data();
    const QChar* in = text.constData();
    const QChar* const end = in + text.size();
    while (in != end) {
        if (*in == QLatin1Char('\r')) {
            *out++ = QLatin1Char('\n');
            if (++in != end && *in == QLatin1Char('\n')) {
                ++in;
            }
        } else {
            *out++ = *in++;
        }
    }
    plain.truncate(out - plain.constData());
    // A text that ends with a line break has no empty line after it.
    if (plain.endsWith(QLatin1Char('\n'))) {
        plain.chop(1);
    }
    fillTimer_.stop();
    const qsizetype split = afterLines(plain, 0, FirstSliceLines);
    if (split < 0) {
        pending_.clear();
        pendingFrom_ = -1;
        setPlainText(plain);
        return;
    }
    // The first slice without its final line break; the rest is added with a break before it.
    setPlainText(plain.left(split - 1));
    pending_ = std::move(plain);
    pendingFrom_ = split;
    fillTimer_.start();
}

void TMemo::clear() {
    fillTimer_.stop();
    pending_.clear();
    pendingFrom_ = -1;
    QPlainTextEdit::clear();
}

void TMemo::appendSlice() {
    if (pendingFrom_ < 0) {
        return;
    }
    const qsizetype end = afterLines(pending_, pendingFrom_, SliceLines);
    const qsizetype stop = end < 0 ? pending_.size() : end - 1;
    const bool undo = document()->isUndoRedoEnabled();
    document()->setUndoRedoEnabled(false);
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    cursor.insertBlock();
    cursor.insertText(pending_.mid(pendingFrom_, stop - pendingFrom_));
    cursor.endEditBlock();
    document()->setUndoRedoEnabled(undo);
    if (end < 0) {
        pending_.clear();
        pendingFrom_ = -1;
    } else {
        pendingFrom_ = end;
        fillTimer_.start();
    }
}

void TMemo::completeText() {
    fillTimer_.stop();
    while (pendingFrom_ >= 0) {
        appendSlice();
    }
    fillTimer_.stop();
}

bool TMemo::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::FocusIn:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::InputMethod:
        completeText();
        break;
    default:
        break;
    }
    return QPlainTextEdit::event(event);
}

bool TMemo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel)) {
        completeText();
    }
    return QPlainTextEdit::eventFilter(watched, event);
}

QStringList TMemo::lines() {
    completeText();
    if (document()->isEmpty()) {
        return {};
    }
    return toPlainText().split(QLatin1Char('\n'));
}

QString TMemo::text() {
    QString result;
    for (const QString& line : lines()) {
        result += line;
        result += QStringLiteral("\r\n");
    }
    return result;
}
