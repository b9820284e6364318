#include "platform/screenfonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace platform::fonts {
namespace {

// fonts-noto-cjk: the faces a Debian desktop in Chinese draws its text with.
const QString& heiScreenFace()
{
    static const QString family = QStringLiteral("Noto Sans CJK SC");
    return family;
}

const QString& songScreenFace()
{
    static const QString family = QStringLiteral("Noto Serif CJK SC");
    return family;
}

// The Song faces the windows were designed with: their Windows names, then the face that stands in
// for them here (fonts-arphic-uming).
const QStringList& songPrintFaces()
{
    static const QStringList families = {QStringLiteral("宋体"), QStringLiteral("SimSun"),
                                         QStringLiteral("AR PL UMing CN")};
    return families;
}

// The families that draw Chinese text of this design and size, best first.
QStringList chineseFamilies(Design design, double pointSize)
{
    const QString& screenFace = design == Design::Sans ? heiScreenFace() : songScreenFace();
    // Behind the screen face, the print faces serve a machine that lacks it.
    if (pointSize < kLargeTextPointSize)
        return QStringList{screenFace} + songPrintFaces();
    return songPrintFaces() + QStringList{screenFace};
}

// Latin letters and digits: the Windows faces the windows name, then the nearest proportional faces
// here, so that mixed text reads well ("Talvoren" is not taken for "Ta1voren" in a Chinese face's
// own Latin letters).
const QStringList& latinFaces(Design design)
{
    static const QStringList sans = {QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")};
    static const QStringList serif = {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                                      QStringLiteral("Nimbus Roman"), QStringLiteral("DejaVu Serif")};
    return design == Design::Sans ? sans : serif;
}

// The family of the faces in ":/fonts/chinesemarks-<design>-<style>.otf", registered here.
QString registerMarksFaces(const QString& design)
{
    QString family;
    for (const QString& style : {QStringLiteral("Regular"), QStringLiteral("Bold")}) {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral(":/fonts/chinesemarks-%1-%2.otf").arg(design, style));
        family = QFontDatabase::applicationFontFamilies(id).value(0, family);
    }
    return family;
}

// The faces that draw Chinese text, by the height they give a line.
enum class ChineseFace
{
    HeiScreen,
    SongScreen,
    SongPrint
};

ChineseFace chineseFace(Design design, double pointSize)
{
    if (pointSize >= kLargeTextPointSize)
        return ChineseFace::SongPrint;
    return design == Design::Sans ? ChineseFace::HeiScreen : ChineseFace::SongScreen;
}

// The punctuation marks of Chinese text that Latin faces also carry, in the full-width forms of a
// screen face, cut from it when the program was built (platform/makechinesemarks.py). In front of
// the Latin face they draw those marks; as a font's first family they also give it the ascent and
// descent of the face that draws its Chinese text.
QStringList marksFace(ChineseFace face)
{
    static const QString hei = registerMarksFaces(QStringLiteral("Sans"));
    static const QString song = registerMarksFaces(QStringLiteral("Serif"));
    static const QString print = registerMarksFaces(QStringLiteral("Print"));
    const QString& family = face == ChineseFace::HeiScreen    ? hei
                            : face == ChineseFace::SongScreen ? song
                                                              : print;
    return family.isEmpty() ? QStringList() : QStringList{family};
}

// The Windows names of the Kai faces.
const QStringList& windowsKaiFaces()
{
    static const QStringList names = {QStringLiteral("楷体_GB2312"), QStringLiteral("楷体"),
                                      QStringLiteral("KaiTi"), QStringLiteral("KaiTi_GB2312")};
    return names;
}

} // namespace

QFont mixedFont(Design design, double pointSize, bool bold)
{
    QFont font;
    font.setFamilies(marksFace(chineseFace(design, pointSize)) + latinFaces(design) +
                     chineseFamilies(design, pointSize));
    // Qt 6.4 may give fonts whose first family, size, weight and style hint agree one chain of
    // fallback faces, whatever their later families say. The first family is a marks face, so each
    // design has one Latin face, and the hint keeps the chains of the two designs, and of the
    // desktop's font (which has none), apart.
    font.setStyleHint(design == Design::Sans ? QFont::SansSerif : QFont::Serif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QFont generalFont(const QFont& desktopFont)
{
    const QStringList marks = marksFace(ChineseFace::HeiScreen);
    if (!marks.isEmpty() && desktopFont.family() == marks.first())
        return desktopFont;
    QFont font = desktopFont;
    // A family list does not resolve an alias such as "Sans Serif" the way a single family does:
    // the family that the alias stands for comes first by its own name.
    QStringList families = marks + QStringList{QFontInfo(desktopFont).family(), heiScreenFace()};
    families.removeDuplicates();
    font.setFamilies(families);
    // Apart from the Hei design's chain, whatever hint the desktop gave its font.
    font.setStyleHint(QFont::AnyStyle);
    return font;
}

void installGeneralFont()
{
    const QFont general = generalFont(QApplication::font());
    QFont application = general;
    QStringList families = general.families();
    families.removeIf(isPunctuationFace);
    application.setFamilies(families);
    // A font's family is the first of its families, and the punctuation face has to come first to
    // draw its marks. So the widgets have it, as their class's font, and the application's font,
    // which a font dialog and any font naming a missing family fall back to, names a real face.
    QApplication::setFont(application);
    QApplication::setFont(general, "QWidget");
}

bool isPunctuationFace(const QString& family)
{
    for (ChineseFace face : {ChineseFace::HeiScreen, ChineseFace::SongScreen, ChineseFace::SongPrint})
        if (marksFace(face).contains(family))
            return true;
    return false;
}

bool isKaiFace(const QString& faceName)
{
    for (const QString& kai : windowsKaiFaces())
        if (faceName.compare(kai, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString kaiFamily()
{
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        const QStringList preferred =
            windowsKaiFaces() + QStringList{QStringLiteral("AR PL UKai CN"),
                                            QStringLiteral("AR PL KaitiM GB"),
                                            QStringLiteral("AR PL UKai TW"), QStringLiteral("AR PL UKai HK")};
        for (const QString& name : preferred)
            if (installed.contains(name))
                return name;
        for (const QString& name : installed)
            if (name.contains(u"Kai", Qt::CaseInsensitive) || name.contains(u"楷"))
                return name;
        return QString();
    }();
    return family;
}

QFont kaiFont(double pointSize, bool bold)
{
    QFont font;
    const QString kai = kaiFamily();
    font.setFamilies((kai.isEmpty() ? QStringList() : QStringList{kai}) + songPrintFaces());
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace platform::fonts
