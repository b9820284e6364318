// Which faces draw the windows' text: small Chinese text in the faces a Chinese desktop draws its
// screen text with, large in the print faces the windows were designed with, Latin letters and
// digits in a Latin face, and Chinese punctuation at full width.
#pragma once

#include <QFont>

namespace platform::fonts {

// Text of this size in points or more is large text. Below it (menus, status bars, lists, buttons
// at 9 to 12 points) the print faces' thin hinted strokes break up on the pixel grid.
inline constexpr double kLargeTextPointSize = 14;

// The Chinese faces' two designs: Hei (no serifs) and Song (Ming).
enum class Design
{
    Sans,
    Serif
};

// Latin letters and digits in the design's Latin face, Chinese text in the screen face of the
// design below kLargeTextPointSize, else in the print face. Chinese punctuation that a Latin face
// would draw narrow (“ ” ‘ ’ … — ·) is full width, and the font is as tall as its Chinese face
// from the start, so a line does not grow when Chinese text comes.
QFont mixedFont(Design design, double pointSize, bool bold = false);

// The desktop's font for Latin text, with the Hei screen face behind it for Chinese text at every
// size (the desktop's own fallback for Chinese is whatever face the locale happens to prefer) and
// the Chinese punctuation and height of mixedFont.
QFont generalFont(const QFont& desktopFont);

// Makes generalFont of the desktop's font the application's font.
void installGeneralFont();

} // namespace platform::fonts
