// Which faces draw the windows' text: small Chinese text in the faces a Chinese desktop draws its
// screen text with, large in the print faces the windows were designed with, Latin letters and
// digits in a Latin face, Chinese punctuation at full width, and the Kai faces.
#pragma once

#include <QFont>
#include <QString>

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

// Makes generalFont of the desktop's font every widget's font. The application's own font, which
// whatever is not a widget and whatever asks for the default font gets, has the same faces without
// the punctuation face, so that it names the desktop's Latin face.
void installGeneralFont();

// Whether the family is one of the faces that stand in front of the others to draw Chinese
// punctuation (mixedFont, generalFont). Such a face draws nothing else: no one may choose it.
bool isPunctuationFace(const QString& family);

// Whether a Windows face name ("楷体_GB2312", "楷体", "KaiTi") names a Kai face.
bool isKaiFace(const QString& faceName);
// The installed family that draws the Kai faces: one of the Windows Kai faces where it is installed,
// else AR PL UKai (fonts-arphic-ukai), else any Kai family; empty when there is none.
QString kaiFamily();
// Everything in the Kai face, its punctuation too; the Song print face where no Kai face is installed.
QFont kaiFont(double pointSize, bool bold = false);

} // namespace platform::fonts
