// The colours of the window's series, which the Theory page repeats so that a class or a
// generator has one colour on every page.
#pragma once

#include <QColor>

namespace series_colors {

inline const QColor Red(255, 0, 0);
inline const QColor Yellow(255, 255, 0);
inline const QColor Lime(0, 255, 0);
inline const QColor Violet(128, 0, 255);

// The rules estimated from samples, on the model chart and on the learning curves: apart from
// the classes' red and lime and the true boundary's violet.
inline const QColor Blue(0, 0, 255);
inline const QColor Orange(255, 128, 0);
inline const QColor Teal(0, 128, 128);
inline const QColor Magenta(204, 0, 204);
// Orange dark enough for a thin line on white (3.6:1 where Orange has 2.5:1).
inline const QColor DarkOrange(220, 100, 0);
// A neutral for what stands for several series at once (3.9:1 on white).
inline const QColor Grey(128, 128, 128);

} // namespace series_colors
