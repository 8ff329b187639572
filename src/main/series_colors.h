// The colours of the window's series, which the Theory page repeats so that a class or a
// generator has one colour on every page.
#pragma once

#include <QColor>

namespace series_colors {

inline const QColor Red(255, 0, 0);
inline const QColor Yellow(255, 255, 0);
inline const QColor Lime(0, 255, 0);
inline const QColor Violet(128, 0, 255);

} // namespace series_colors
