// How well text reads on a fill: the contrast ratio of two colours, and the text colour for a fill.
#pragma once

#include <QColor>

namespace exercises {

// The least contrast at which text reads comfortably on its fill.
inline constexpr double kReadableContrast = 4.5;

// The contrast ratio of two colours from their relative luminance, as the web's accessibility
// guidelines reckon it: 1 for equal colours up to 21 for black on white.
double contrastRatio(const QColor& first, const QColor& second);

// Black or white, whichever stands out more from `fill`; one of them always reaches
// kReadableContrast.
QColor readableTextColour(const QColor& fill);

} // namespace exercises
