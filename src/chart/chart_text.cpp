/*
 * Wraps, measures and paints a chart's title or footer. TChartText owns the settings and the
 * element, and the element reads those same settings through a reference. A setter stores its
 * value and runs the callback, but it wraps nothing: the rows drawn are those of the last
 * layoutRows call, so a change of text or size needs a new layout before it shows.
 */
#include "chart/chart_text.h"

#include <QTextLayout>

#include <algorithm>

ChartTextElement::ChartTextElement(QCustomPlot* plot, const TextSettings& settings)
    : QCPLayoutElement(plot)
    , settings_(settings) {
    setLayer(QStringLiteral("legend"));
}

QStringList ChartTextElement::wrapped(int width) const {
    QStringList rows;
    if (!settings_.visible || width <= 0) {
        return rows;
    }
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& line : settings_.lines) {
        // An empty line keeps a row of its own, so blank lines used as spacing count towards the
        // height.
        if (line.isEmpty()) {
            rows.append(QString());
            continue;
        }
        QTextLayout layout(line, settings_.font);
        layout.setTextOption(option);
        layout.beginLayout();
        // createLine returns an invalid line once the text is used up. The width has to be set
        // before the row's length is read, as it decides where the row breaks; trimming then drops
        // the space left at the break.
        for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
            row.setLineWidth(width);
            rows.append(line.mid(row.textStart(), row.textLength()).trimmed());
        }
        layout.endLayout();
    }
    return rows;
}

int ChartTextElement::heightForWidth(int width) const {
    const qsizetype rows = wrapped(width).size();
    if (rows == 0) {
        return 0;
    }
    const QFontMetrics metrics(settings_.font);
    // Three rows at a line spacing of 16 ask for 50 pixels; layoutRows takes the same 2 off again,
    // and 48 / 16 gives back three rows.
    return static_cast<int>(rows) * metrics.lineSpacing() + 2;
}

void ChartTextElement::layoutRows() {
    rows_ = wrapped(mRect.width());
    const QFontMetrics metrics(settings_.font);
    const int fit = std::max(0, (mRect.height() - 2) / std::max(1, metrics.lineSpacing()));
    if (rows_.size() > fit) {
        // Cut to the rows that fit; the last one shown says that more follows.
        rows_ = rows_.mid(0, fit);
        // With no room for even one row the list is empty, and last() must not be called on it.
        if (!rows_.isEmpty()) {
            rows_.last() = metrics.elidedText(rows_.last() + QStringLiteral(" \u2026"),
                                              Qt::ElideRight, mRect.width());
        }
    }
}

void ChartTextElement::draw(QCPPainter* painter) {
    if (rows_.isEmpty()) {
        return;
    }
    painter->setFont(settings_.font);
    painter->setPen(shown_ ? shown_(settings_.color) : settings_.color);
    const QFontMetrics metrics(settings_.font);
    const int total = static_cast<int>(rows_.size()) * metrics.lineSpacing();
    int y = mRect.top() + (mRect.height() - total) / 2;
    for (const QString& row : rows_) {
        const QRect line(mRect.left(), y, mRect.width(), metrics.lineSpacing());
        painter->drawText(line, static_cast<int>(settings_.alignment | Qt::AlignVCenter), row);
        y += metrics.lineSpacing();
    }
}

TChartText::TChartText(QCustomPlot* plot, const QFont& font, const QColor& color,
                       std::function<void()> changed)
    : element_(nullptr)
    , changed_(std::move(changed)) {
    settings_.font = font;
    settings_.color = color;
    // The element keeps a reference to this object's settings_, which is one reason the class
    // cannot be copied.
    element_ = new ChartTextElement(plot, settings_);
}

TChartText::~TChartText() {
    // The destructor body runs before the members go, so settings_ outlives the element that
    // refers to it.
    delete element_;
}

void TChartText::changed() {
    if (changed_) {
        changed_();
    }
}

void TChartText::clear() {
    settings_.lines.clear();
    changed();
}

void TChartText::add(const QString& line) {
    settings_.lines.append(line);
    changed();
}

void TChartText::setLines(const QStringList& lines) {
    settings_.lines = lines;
    changed();
}

void TChartText::setVisible(bool visible) {
    settings_.visible = visible;
    changed();
}

void TChartText::setFont(const QFont& font) {
    settings_.font = font;
    changed();
}

void TChartText::setColor(const QColor& color) {
    settings_.color = color;
    changed();
}

void TChartText::setAlignment(Qt::Alignment alignment) {
    // Vertical flags are dropped, since draw adds its own vertical centring within each row.
    settings_.alignment = alignment & Qt::AlignHorizontal_Mask;
    changed();
}

void TChartText::setSettings(const TextSettings& settings) {
    settings_ = settings;
    settings_.alignment &= Qt::AlignHorizontal_Mask;
    changed();
}
