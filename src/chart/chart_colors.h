#pragma once

#include <QColor>
#include <QList>

class QPalette;

// The colours a chart draws its frame and texts with. They follow the chart's panel, which in
// turn follows the application palette: on a light panel they are the chart kit's own (black
// texts and axes, grey grids, a white legend, titles in the kit's blue), so that the window
// looks as it always did; on a dark panel they are the palette's light text colour, a light
// blue and greys between them and the panel. Either way every text keeps a contrast of at least
// 4.5:1 with what it is drawn on (the WCAG level for ordinary text).
namespace chart_colors {

// Relative luminance and contrast ratio as WCAG 2 defines them: black on white is 21:1, a colour
// on itself 1:1.
double luminance(const QColor& color);
double contrast(const QColor& a, const QColor& b);

// The least a text's contrast may be, and a series' against the panel on a dark one (the WCAG
// level for graphics).
constexpr double TextContrast = 4.5;
constexpr double GraphicContrast = 3.0;

// The colour with its lightness moved away from the background, in small steps keeping its
// hue, until it reaches the contrast (or black or white, whichever is nearer the goal).
QColor readableOn(const QColor& color, const QColor& background, double wanted);

// Whether black text would be hard to read on the colour: the panel is dark.
bool isDark(const QColor& panel);

// Whether the palette is a dark one: light text on dark windows.
bool isDark(const QPalette& palette);

// The colour that a given fraction of `over` laid over `under` gives.
QColor mix(const QColor& over, const QColor& under, double fraction);

// The kit's default colours of titles and footers (blue) and of everything else drawn in ink
// (black). A title or series in exactly these colours takes the panel's ink or accent instead,
// so that a chart made for a light panel stays readable on a dark one.
inline const QColor KitBlue(0, 0, 255);
inline const QColor KitBlack(0, 0, 0);

// The panels a chart may have that follow the palette: "paper", white on a light palette and
// the palette's base colour on a dark one (the scatter chart, the model chart), and "face", the
// palette's button colour (the page-1 charts).
QColor paper(const QPalette& palette);
QColor face(const QPalette& palette);

struct Colors {
    QColor ink;    // axes, tick labels, axis titles, texts in black
    QColor accent; // titles and footers in the kit's blue
    QColor grid;
    QColor subGrid;
    QColor zeroLine;
    QColor legendFill;
    QColor legendFrame;
    QColor legendText;
    QColor wallFrame;
    QColor wallShade; // the 3D side walls of an unfilled back wall
    QColor marksFill;
    QColor marksInk;
    QColor bevelLight;
    QColor bevelDark;

    // The colour a text of this colour is drawn in: black and the kit's blue take the ink and
    // the accent; any other colour is the user's and drawn as it is.
    QColor text(const QColor& chosen) const;
};

// The colours for a panel of this colour, with the palette's text colour for dark panels.
Colors forPanel(const QColor& panel, const QPalette& palette);

// A series colour as drawn on the panel: black takes the ink; on a dark panel a colour too dark
// to tell from it is lightened to GraphicContrast. On a light panel every other colour is drawn
// as it is: the window's series colours are fixed, yellow on grey included.
QColor seriesColor(const QColor& chosen, const QColor& panel, const Colors& colors);

// The opaque colour a translucent one gives laid over `under`: (255, 0, 0, 36) over white is
// (255, 219, 219).
QColor over(const QColor& fill, const QColor& under);

// A translucent fill (a shaded region, a band between two curves) as drawn on the panel. Fills
// are backgrounds and stay faint; on a light panel they are drawn as chosen. On a dark one the
// colour is lightened as a series colour is, and its alpha raised until the fill stands out
// from the panel as much as the chosen one does from white: (255, 0, 0, 36) gives 1.28:1 on
// white but 1.06:1 over (42, 42, 42), where it takes an alpha of about 85. Opaque and fully
// transparent colours are seriesColor's.
QColor fillColor(const QColor& chosen, const QColor& panel, const Colors& colors);

// A mark (a line, a marker, a boundary) as drawn where it may lie on the bare panel or on any
// of `grounds`, the opaque colours the fills under the marks give over the panel: seriesColor,
// and where that falls short of GraphicContrast against a ground, its lightness moved away
// from the grounds until it reaches it against every one (lighter on a dark panel, darker on a
// light one). Lime reads 1.4:1 on white and 1.2:1 on its own region's tint there, so on a
// shaded plot it is drawn a darker green. Without grounds it is seriesColor.
QColor markColor(const QColor& chosen, const QColor& panel, const Colors& colors,
                 const QList<QColor>& grounds);

} // namespace chart_colors
