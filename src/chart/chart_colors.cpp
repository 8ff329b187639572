/*
 * Computes chart colours that stay readable on whatever panel they are drawn on. Everything rests
 * on the contrast ratio, which comes from the relative luminance of two colours. A colour that
 * falls short keeps its hue and is stepped lighter or darker. forPanel makes the set of furniture
 * colours for one panel, and that set then goes to seriesColor, fillColor and markColor, which
 * adapt a chosen colour for drawing only. The functions share no state, so they can be called in
 * any order.
 */
#include "chart/chart_colors.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace chart_colors {

namespace {

// Undoes the sRGB transfer curve for one channel in 0 to 1, because luminance must be summed over
// linear light: 0.5 becomes about 0.214.
double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The colour in small steps of lightness, keeping its hue, lighter or darker, until `reached`
// holds (or it is white or black).
template <typename Reached>
QColor moveLightness(const QColor& color, bool lighter, Reached reached) {
    const QColor hsl = color.toHsl();
    // QColor gives a grey the hue -1, which fromHslF does not accept, so the loop passes 0
    // instead.
    const double hue = hsl.hslHueF();
    const double saturation = hsl.hslSaturationF();
    double lightness = hsl.lightnessF();
    for (int step = 0; step < 100; ++step) {
        lightness = std::clamp(lightness + (lighter ? 0.01 : -0.01), 0.0, 1.0);
        // Judged in the 8 bits per channel it is drawn with, not in QColor's 16.
        const QColor candidate = QColor::fromRgb(
            QColor::fromHslF(static_cast<float>(hue < 0 ? 0 : hue), static_cast<float>(saturation),
                             static_cast<float>(lightness))
                .rgb());
        // Stopping at either end means the result can miss the goal, so callers get the best this
        // direction offers. The candidate is also opaque, since rgb() drops alpha.
        if (reached(candidate) || lightness <= 0.0 || lightness >= 1.0) {
            return candidate;
        }
    }
    return lighter ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace

double luminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

// Symmetric in its arguments, from 1 for equal luminance to 1.05 / 0.05 = 21 for black and white.
// Alpha is ignored, so blend a translucent colour first.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Dark here means that black text would not read well, so a mid-tone panel can count as dark too.
bool isDark(const QColor& panel) {
    return contrast(KitBlack, panel) < TextContrast;
}

bool isDark(const QPalette& palette) {
    return luminance(palette.color(QPalette::Window)) <
           luminance(palette.color(QPalette::WindowText));
}

// Weighted per channel in 8 bits and always opaque: 200 over 100 at fraction 0.3 gives 130.
QColor mix(const QColor& over, const QColor& under, double fraction) {
    const QColor a = over.toRgb();
    const QColor b = under.toRgb();
    const auto channel = [fraction](int x, int y) {
        return static_cast<int>(std::lround(x * fraction + y * (1.0 - fraction)));
    };
    return {channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue())};
}

QColor readableOn(const QColor& color, const QColor& background, double wanted) {
    if (contrast(color, background) >= wanted) {
        return color;
    }
    // Lighter on a dark background, darker on a light one: whichever way can reach the goal.
    const bool lighter = contrast(Qt::white, background) >= contrast(Qt::black, background);
    return moveLightness(color, lighter, [&background, wanted](const QColor& candidate) {
        return contrast(candidate, background) >= wanted;
    });
}

QColor paper(const QPalette& palette) {
    return isDark(palette) ? palette.color(QPalette::Base) : QColor(Qt::white);
}

QColor face(const QPalette& palette) {
    return palette.color(QPalette::Button);
}

QColor Colors::text(const QColor& chosen) const {
    // Only an exact match with a kit default is replaced; any other colour is taken as a
    // deliberate choice and kept.
    if (chosen == KitBlack) {
        return ink;
    }
    if (chosen == KitBlue) {
        return accent;
    }
    return chosen;
}

Colors forPanel(const QColor& panel, const QPalette& palette) {
    Colors c;
    if (!isDark(panel)) {
        // The chart kit's colours, as the window has always shown them.
        c.ink = KitBlack;
        c.accent = readableOn(KitBlue, panel, TextContrast);
        c.grid = QColor(200, 200, 200);
        c.subGrid = QColor(220, 220, 220);
        c.zeroLine = QColor(200, 200, 200);
        c.legendFill = Qt::white;
        c.legendFrame = KitBlack;
        c.legendText = KitBlack;
        c.wallFrame = QColor(128, 128, 128);
        c.wallShade = QColor(224, 224, 224);
        c.marksFill = QColor(255, 255, 225);
        c.marksInk = KitBlack;
        c.bevelLight = Qt::white;
        c.bevelDark = QColor(128, 128, 128);
        return c;
    }
    // A dark panel: the palette's text colour when it reads well on it, else white.
    const QColor text = palette.color(QPalette::Text);
    c.ink = contrast(text, panel) >= TextContrast && luminance(text) > luminance(panel)
                ? text
                : readableOn(Qt::white, panel, TextContrast);
    c.accent = readableOn(KitBlue, panel, TextContrast);
    // The lines and fills are blends of ink into the panel, so they follow any dark panel, and a
    // larger fraction stands out more.
    c.grid = mix(c.ink, panel, 0.30);
    c.subGrid = mix(c.ink, panel, 0.18);
    c.zeroLine = mix(c.ink, panel, 0.30);
    c.legendFill = panel;
    c.legendFrame = mix(c.ink, panel, 0.55);
    c.legendText = c.ink;
    c.wallFrame = mix(c.ink, panel, 0.45);
    c.wallShade = mix(c.ink, panel, 0.12);
    c.marksFill = mix(c.ink, panel, 0.12);
    c.marksInk = c.ink;
    c.bevelLight = mix(c.ink, panel, 0.35);
    c.bevelDark = mix(KitBlack, panel, 0.5);
    return c;
}

QColor seriesColor(const QColor& chosen, const QColor& panel, const Colors& colors) {
    if (!chosen.isValid()) {
        return chosen;
    }
    // rgb() leaves out alpha, so translucent black also turns into ink, with its own alpha put
    // back.
    if (chosen.rgb() == KitBlack.rgb()) {
        QColor ink = colors.ink;
        ink.setAlpha(chosen.alpha());
        return ink;
    }
    if (!isDark(panel)) {
        return chosen;
    }
    QColor shown = readableOn(chosen, panel, GraphicContrast);
    // readableOn may return an opaque colour, so the chosen transparency has to be restored.
    shown.setAlpha(chosen.alpha());
    return shown;
}

QColor over(const QColor& fill, const QColor& under) {
    return mix(fill, under, fill.alphaF());
}

QColor fillColor(const QColor& chosen, const QColor& panel, const Colors& colors) {
    QColor shown = seriesColor(chosen, panel, colors);
    if (!shown.isValid() || shown.alpha() == 0 || shown.alpha() == 255 || !isDark(panel)) {
        return shown;
    }
    // The goal is the contrast the chosen fill would have on white. Alpha rises from its present
    // value until the blend with the panel matches that, and ends opaque if no step does.
    const double wanted = contrast(over(chosen, Qt::white), Qt::white);
    for (int alpha = shown.alpha(); alpha < 255; ++alpha) {
        shown.setAlpha(alpha);
        if (contrast(over(shown, panel), panel) >= wanted) {
            return shown;
        }
    }
    shown.setAlpha(255);
    return shown;
}

QColor markColor(const QColor& chosen, const QColor& panel, const Colors& colors,
                 const QList<QColor>& grounds) {
    const QColor shown = seriesColor(chosen, panel, colors);
    const auto readsOnAll = [&grounds](const QColor& candidate) {
        return std::all_of(grounds.begin(), grounds.end(), [&candidate](const QColor& ground) {
            return contrast(candidate, ground) >= GraphicContrast;
        });
    };
    // An empty list of grounds passes at once, and translucent colours are left as they are.
    if (!shown.isValid() || shown.alpha() < 255 || readsOnAll(shown)) {
        return shown;
    }
    return moveLightness(shown, isDark(panel), readsOnAll);
}

} // namespace chart_colors
