// Which face draws the windows' text, found the way a window lays the text out.
#include "platform/screenfonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QLabel>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace platform::fonts;

namespace {

const QString kHei = QStringLiteral("Noto Sans CJK SC");
const QString kSong = QStringLiteral("Noto Serif CJK SC");
const QString kMingPrint = QStringLiteral("AR PL UMing CN");
const QString kKai = QStringLiteral("AR PL UKai CN");
const QString kSansLatin = QStringLiteral("DejaVu Sans");
const QString kSerifLatin = QStringLiteral("Liberation Serif");

struct Glyph
{
    QString family;
    qreal advance = 0;
};

// The face and advance of each character of the text, laid out on one line.
QList<Glyph> glyphs(const QFont& font, const QString& text)
{
    // QTextLayout picks a fallback face for each character the same way a widget's text drawing
    // does, so the families read from its glyph runs are the faces the windows actually show.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    // The list has one entry per UTF-16 unit of the text, so index i matches text[i]. A unit that
    // no run covers keeps an empty family and a zero advance.
    QList<Glyph> glyphs(text.size());
    for (int i = 0; i < text.size(); ++i)
        for (const QGlyphRun& run : layout.glyphRuns(i, 1)) {
            // Only the advance of the run's first glyph is kept. value(0) gives a zero point when
            // the run has no glyphs.
            const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(run.glyphIndexes());
            glyphs[i] = {run.rawFont().familyName(), advances.value(0).x()};
        }
    return glyphs;
}

enum Characters
{
    Chinese,
    LatinAndDigits
};

// The families of the glyphs that draw those characters of the text.
QStringList faces(const QFont& font, const QString& text, Characters characters)
{
    const QList<Glyph> laidOut = glyphs(font, text);
    QStringList families;
    for (int i = 0; i < text.size(); ++i) {
        // Digits count as Latin even though their Unicode script is Common, so "109104" is checked
        // against the Latin face. Brackets, '&' and spaces are neither kind and are ignored.
        const bool chinese = text[i].script() == QChar::Script_Han;
        const bool latin = text[i].isDigit() || text[i].script() == QChar::Script_Latin;
        // Each family is listed once, in order of first use. A one-element result therefore means
        // every selected character was drawn in that single face.
        if ((characters == Chinese ? chinese : latin) && !families.contains(laidOut[i].family))
            families << laidOut[i].family;
    }
    return families;
}

class ScreenFontsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests compare against kHei and kSong, so the fixture stops before the test body runs
        // if either face is not installed.
        for (const QString& face : {kHei, kSong})
            ASSERT_TRUE(QFontDatabase::families().contains(face))
                << qPrintable(face) << " is missing: the Debian package fonts-noto-cjk is needed";
    }
};

TEST_F(ScreenFontsTest, SmallChineseTextIsInAScreenFaceLargeInThePrintFaceAndKaiInTheKaiFace)
{
    // Each row gives a font, a text, the one face its Han characters must use, and the faces its
    // Latin characters and digits must use. The Kai row's list is empty because its text has
    // neither. The pair of rows around kLargeTextPointSize pins the switch: at a quarter point
    // below it, Serif Chinese is kSong; at kLargeTextPointSize itself it is kMingPrint.
    const struct
    {
        QFont font;
        QString text, chinese;
        QStringList latin;
    } cases[] = {
        {mixedFont(Design::Serif, 9, true), QStringLiteral("Talvoren汉字训练"), kSong, {kSerifLatin}},
        {mixedFont(Design::Sans, 10), QStringLiteral("开始升级(&S)"), kHei, {kSansLatin}},
        {mixedFont(Design::Sans, 12, true), QStringLiteral("确定(&O)"), kHei, {kSansLatin}},
        {mixedFont(Design::Serif, kLargeTextPointSize - 0.25),
         QStringLiteral("用时0.1分"),
         kSong,
         {kSerifLatin}},
        {mixedFont(Design::Serif, kLargeTextPointSize),
         QStringLiteral("用时0.1分"),
         kMingPrint,
         {kSerifLatin}},
        {mixedFont(Design::Sans, 18, true), QStringLiteral("不要 109104"), kMingPrint, {kSansLatin}},
        {kaiFont(11.25, true), QStringLiteral("请在右边输入"), kKai, {}},
    };
    for (const auto& c : cases) {
        // Wrapping c.chinese in a one-element list demands that all Han characters share that
        // single face.
        EXPECT_EQ(faces(c.font, c.text, Chinese), QStringList{c.chinese}) << qPrintable(c.text);
        EXPECT_EQ(faces(c.font, c.text, LatinAndDigits), c.latin) << qPrintable(c.text);
    }
}

TEST_F(ScreenFontsTest, ChinesePunctuationIsFullWidthAndNotInTheLatinFace)
{
    QFont desktop = QApplication::font();
    desktop.setPointSize(9);
    const QString text = QStringLiteral("汉“”‘’…—·T");
    // Index 0 is a Han character whose advance is the full width, and index last is the Latin 'T'.
    // The seven marks between them are each compared against both.
    const int last = int(text.size()) - 1;
    for (const QFont& font : {generalFont(desktop), mixedFont(Design::Sans, 10),
                              mixedFont(Design::Serif, 12, true), mixedFont(Design::Serif, 15.75)}) {
        const QList<Glyph> laidOut = glyphs(font, text);
        for (int i = 1; i < last; ++i) {
            // Each mark must come from a different face than 'T', and its advance must be within
            // half a pixel of the Han character's.
            EXPECT_NE(laidOut[i].family, laidOut[last].family) << qPrintable(text.mid(i, 1));
            EXPECT_NEAR(laidOut[i].advance, laidOut[0].advance, 0.5) << qPrintable(text.mid(i, 1));
        }
    }
}

TEST_F(ScreenFontsTest, ALineIsAsTallAsInTheFaceOfItsChineseTextBeforeThatTextComes)
{
    // An empty text still yields a line whose height comes from the font, which shows the height
    // the font reserves before any Chinese text is set.
    const auto lineHeight = [](const QFont& font, const QString& text) {
        QTextLayout layout(text, font);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        return line.height();
    };
    const auto face = [](const QString& family, double pointSize, bool bold = false) {
        QFont font(family);
        font.setPointSizeF(pointSize);
        font.setBold(bold);
        return font;
    };
    const struct
    {
        QFont font, chineseFace;
        // The print face's metrics are whole pixels, its marks' are not.
        qreal tolerance;
    } cases[] = {
        {generalFont(QApplication::font()), face(kHei, QApplication::font().pointSizeF()), 0},
        {mixedFont(Design::Sans, 9), face(kHei, 9), 0},
        {mixedFont(Design::Serif, 12), face(kSong, 12), 0},
        {mixedFont(Design::Serif, 15.75), face(kMingPrint, 15.75), 1},
        {mixedFont(Design::Sans, 18, true), face(kMingPrint, 18, true), 1},
    };
    for (const auto& c : cases) {
        // The reference height is a line of two Han characters laid out in the Chinese face alone.
        const qreal height = lineHeight(c.chineseFace, QStringLiteral("汉字"));
        for (const QString& text : {QString(), QStringLiteral("状态“汉字”")})
            EXPECT_NEAR(lineHeight(c.font, text), height, c.tolerance)
                << c.font.pointSizeF() << qPrintable(text);
    }
}

TEST_F(ScreenFontsTest, TheGeneralFontKeepsTheDesktopsLatinFaceAndHasTheHeiScreenFaceAtEverySize)
{
    // The general font must keep kHei at 18 points too, whereas mixedFont(Design::Sans, 18, true)
    // switches its Chinese to kMingPrint.
    for (int pointSize : {9, 18}) {
        QFont desktop = QApplication::font();
        desktop.setPointSize(pointSize);
        const QString menu = QStringLiteral("文件(F) 测试(T)");
        EXPECT_EQ(faces(generalFont(desktop), menu, Chinese), QStringList{kHei});
        // QFontInfo gives the family the desktop font actually resolved to, not the name it
        // requested.
        EXPECT_EQ(faces(generalFont(desktop), menu, LatinAndDigits),
                  QStringList{QFontInfo(desktop).family()});
        // The candidate popup asks again for the font it already has.
        EXPECT_EQ(generalFont(generalFont(desktop)), generalFont(desktop));
    }
}

TEST_F(ScreenFontsTest, TheApplicationFontNamesARealFaceAndWidgetsStillDrawFullWidthMarks)
{
    // installGeneralFont replaces the process-wide application font, so the desktop font is saved
    // first and restored before any check, leaving later tests unaffected.
    const QFont desktop = QApplication::font();
    installGeneralFont();
    const QFont application = QApplication::font();
    QLabel label;
    label.ensurePolished(); // as it is before it is first shown
    const QFont widget = label.font();
    QApplication::setFont(desktop);

    EXPECT_EQ(application.family(), QFontInfo(desktop).family());
    const QString text = QStringLiteral("汉“”…");
    // The font a widget receives after polishing must still draw the quotes and the ellipsis as
    // wide as the Han character.
    const QList<Glyph> laidOut = glyphs(widget, text);
    for (int i = 1; i < text.size(); ++i)
        EXPECT_NEAR(laidOut[i].advance, laidOut[0].advance, 0.5) << qPrintable(text.mid(i, 1));
}

TEST_F(ScreenFontsTest, FontsWithTheSameLatinFaceKeepTheirOwnChineseFaces)
{
    // Laid out one after the other, as the windows of one program lay them out.
    const auto chinese = [](const QFont& font) { return faces(font, QStringLiteral("不要"), Chinese); };
    // The first two fonts share a Latin face, size and weight, yet must give kMingPrint and kHei
    // respectively. So the Chinese face must not be chosen from the Latin face alone.
    EXPECT_EQ(chinese(mixedFont(Design::Sans, 18, true)), QStringList{kMingPrint});
    EXPECT_EQ(chinese(generalFont(QFont(kSansLatin, 18, QFont::Bold))), QStringList{kHei});
    EXPECT_EQ(chinese(mixedFont(Design::Sans, 12)), QStringList{kHei});
    EXPECT_EQ(chinese(mixedFont(Design::Serif, 12)), QStringList{kSong});
}

} // namespace
