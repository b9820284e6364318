/*
 * Maps the font names the forms ask for onto platform fonts: SongTi and Times New Roman both give
 * the serif mixed font, MS Sans Serif gives the sans mixed font, and KaiTi gives the installed Kai
 * font, each at the given point size and weight.
 */
#include "shell/uifonts.h"

#include "platform/screenfonts.h"

namespace shell {

using platform::fonts::Design;

QFont songTi(double pointSize, bool bold)
{
    return platform::fonts::mixedFont(Design::Serif, pointSize, bold);
}

QFont kaiTi(double pointSize, bool bold)
{
    return platform::fonts::kaiFont(pointSize, bold);
}

QFont msSansSerif(double pointSize, bool bold)
{
    return platform::fonts::mixedFont(Design::Sans, pointSize, bold);
}

QFont timesNewRoman(double pointSize, bool bold)
{
    return platform::fonts::mixedFont(Design::Serif, pointSize, bold);
}

} // namespace shell
