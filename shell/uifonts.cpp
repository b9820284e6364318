#include "shell/uifonts.h"

#include "platform/screenfonts.h"

#include <QStringList>

namespace shell {

using platform::fonts::Design;

QFont songTi(double pointSize, bool bold)
{
    return platform::fonts::mixedFont(Design::Serif, pointSize, bold);
}

QFont kaiTi(double pointSize, bool bold)
{
    QFont font;
    font.setFamilies(QStringList{QStringLiteral("楷体_GB2312"), QStringLiteral("KaiTi"),
                                 QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL UMing CN")});
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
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
