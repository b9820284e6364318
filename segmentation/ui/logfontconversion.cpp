/*
 * Converts between the LOGFONT-style description and a QFont. fontFromLogFont maps the face name,
 * falling back to the platform's Kai family for a Kai face not installed here, and maps the family
 * nibble, weight, style flags and quality. It then applies the height: a positive height is a cell
 * height fitted by fitCellHeight, a negative one is a character pixel size, and zero keeps the
 * default. logFontFromFont goes the other way from the font actually matched, always with a
 * negative height and the GB2312 character set.
 */
#include "segmentation/ui/logfontconversion.h"

#include "platform/screenfonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <cmath>

namespace segmentation {
namespace {

// Pitch and family bits of a LOGFONT.
constexpr quint8 kFixedPitch = 1;
constexpr quint8 kVariablePitch = 2;
constexpr quint8 kNonAntialiasedQuality = 3;

// Only the high nibble counts, and the pitch bits below are ignored. For example, 0x22 gives
// SansSerif.
QFont::StyleHint styleHintOf(quint8 pitchAndFamily)
{
    switch (pitchAndFamily & 0xF0) {
    case 0x10:
        return QFont::Serif;
    case 0x20:
        return QFont::SansSerif;
    case 0x30:
        return QFont::TypeWriter;
    case 0x40:
        return QFont::Cursive;
    case 0x50:
        return QFont::Decorative;
    default:
        return QFont::AnyStyle;
    }
}

// The inverse of styleHintOf for the five hints it yields; any other hint gives family bits 0.
quint8 familyBitsOf(QFont::StyleHint hint)
{
    switch (hint) {
    case QFont::Serif:
        return 0x10;
    case QFont::SansSerif:
        return 0x20;
    case QFont::TypeWriter:
        return 0x30;
    case QFont::Cursive:
        return 0x40;
    case QFont::Decorative:
        return 0x50;
    default:
        return 0;
    }
}

// The pixel size whose metrics' height comes nearest the cell height without passing it.
void fitCellHeight(QFont& font, int cellHeight)
{
    font.setPixelSize(cellHeight);
    const int measured = QFontMetrics(font).height();
    // A zero measure cannot be scaled by, and an exact match needs no search.
    if (measured <= 0 || measured == cellHeight)
        return;
    // First guess scaled by the ratio. For example, cell 20 measured 24 at size 20 gives
    // lround(400 / 24) = 17.
    int size = qMax(1, int(std::lround(double(cellHeight) * cellHeight / measured)));
    font.setPixelSize(size);
    // Step down while too tall, but never below size 1.
    while (size > 1 && QFontMetrics(font).height() > cellHeight)
        font.setPixelSize(--size);
    // Then step up while one more pixel still fits, so the largest size that fits wins.
    while (true) {
        QFont larger = font;
        larger.setPixelSize(size + 1);
        if (QFontMetrics(larger).height() > cellHeight)
            break;
        font = larger;
        ++size;
    }
}

} // namespace

QString resolvedFamily(const QString& faceName)
{
    // An installed face is used as named, and an unknown non-Kai face is returned unchanged.
    if (QFontDatabase::hasFamily(faceName))
        return faceName;
    if (platform::fonts::isKaiFace(faceName)) {
        const QString kai = platform::fonts::kaiFamily();
        if (!kai.isEmpty())
            return kai;
    }
    return faceName;
}

QFont fontFromLogFont(const LogFont& logFont)
{
    QFont font(resolvedFamily(logFont.faceName));
    font.setStyleHint(styleHintOf(logFont.pitchAndFamily));
    // Zero keeps the font's default weight, and other weights are clamped to QFont's 1..1000
    // range.
    if (logFont.weight > 0)
        font.setWeight(QFont::Weight(qBound(1, logFont.weight, 1000)));
    font.setItalic(logFont.italic != 0);
    font.setUnderline(logFont.underline != 0);
    font.setStrikeOut(logFont.strikeOut != 0);
    if (logFont.quality == kNonAntialiasedQuality)
        font.setStyleStrategy(QFont::NoAntialias);
    if (logFont.height > 0)
        fitCellHeight(font, logFont.height);
    else if (logFont.height < 0)
        font.setPixelSize(-logFont.height);
    return font;
}

LogFont logFontFromFont(const QFont& font)
{
    const QFontInfo info(font);
    LogFont logFont;
    // Negative, as a character height, so fontFromLogFont reads it back as a pixel size.
    logFont.height = -info.pixelSize();
    logFont.weight = info.weight();
    logFont.italic = info.italic() ? 1 : 0;
    logFont.underline = font.underline() ? 1 : 0;
    logFont.strikeOut = font.strikeOut() ? 1 : 0;
    logFont.charSet = kGb2312CharSet;
    // The pitch bits come from the matched font, and the family bits come from the requested style
    // hint.
    logFont.pitchAndFamily =
        quint8((info.fixedPitch() ? kFixedPitch : kVariablePitch) | familyBitsOf(font.styleHint()));
    logFont.faceName = info.family();
    return logFont;
}

LogFont defaultGuiLogFont()
{
    // The platform's general GUI font, described in the same form.
    return logFontFromFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

} // namespace segmentation
