#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>

#include <qcustomplot.h>

#include <functional>

// The settings of a chart's title or footer.
struct TextSettings {
    QStringList lines;
    QFont font;
    QColor color;
    Qt::Alignment alignment = Qt::AlignHCenter;
    bool visible = true;

    friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

// Draws a title or footer: each line wrapped at word boundaries to the width it gets (or
// anywhere within a word longer than the width), then cut, with an ellipsis, to the height it
// gets. The chart lays it out: first asks how high it wants to be for a width, then sets its
// rectangle.
class ChartTextElement : public QCPLayoutElement {
    Q_OBJECT
public:
    // Maps the colour of the settings to the one drawn (a chart draws black and its blue in
    // colours that read on its panel).
    using ShownColor = std::function<QColor(const QColor&)>;

    ChartTextElement(QCustomPlot* plot, const TextSettings& settings);
    void setShownColor(ShownColor shown) { shown_ = std::move(shown); }

    // The height the text needs at this width, all lines wrapped; 0 when it shows nothing.
    int heightForWidth(int width) const;
    // The rows drawn in the current rectangle.
    const QStringList& rows() const { return rows_; }
    // Wraps the lines for the current rectangle; the chart calls this after setOuterRect.
    void layoutRows();

protected:
    void draw(QCPPainter* painter) override;

private:
    QStringList wrapped(int width) const;

    const TextSettings& settings_;
    QStringList rows_;
    ShownColor shown_;
};

// A title or footer of a chart as the commands and the editor see it: a list of text lines,
// drawn centred by default above or below the plot. An empty or hidden text takes no room.
class TChartText {
public:
    TChartText(QCustomPlot* plot, const QFont& font, const QColor& color,
               std::function<void()> changed);
    ~TChartText();
    TChartText(const TChartText&) = delete;
    TChartText& operator=(const TChartText&) = delete;

    void clear();
    void add(const QString& line);
    const QStringList& lines() const { return settings_.lines; }
    void setLines(const QStringList& lines);
    bool isVisible() const { return settings_.visible; }
    void setVisible(bool visible);
    QFont font() const { return settings_.font; }
    void setFont(const QFont& font);
    QColor color() const { return settings_.color; }
    void setColor(const QColor& color);
    Qt::Alignment alignment() const { return settings_.alignment; }
    void setAlignment(Qt::Alignment alignment);

    const TextSettings& settings() const { return settings_; }
    void setSettings(const TextSettings& settings);

    bool takesRoom() const { return settings_.visible && !settings_.lines.isEmpty(); }
    ChartTextElement* element() const { return element_; }

private:
    void changed();

    TextSettings settings_;
    ChartTextElement* element_;
    std::function<void()> changed_;
};
