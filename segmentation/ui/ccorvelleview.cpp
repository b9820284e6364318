/*
 * Shows the document's article, two GBK bytes per character, as a grid of cells coloured by a
 * digit string, and runs typing tests over it. When no test runs, the digits are the word pattern;
 * during a test they are m_typingStatus. A test starts with m_typingStatus, the cursor and
 * m_figures reset and two timers started, and may switch the keyboard layout. Committed
 * input-method text is split into character codes; each marks the cell at m_cursor right or wrong,
 * then moves the cursor. F2 opens the code book, shows the longest match at the cursor from the
 * code book and the teacher and custom books in pane 0, then closes it.
 */
#include "segmentation/ui/ccorvelleview.h"

#include "platform/clock.h"
#include "platform/dao.h"
#include "platform/gbk.h"
#include "platform/imelookup.h"
#include "platform/opener.h"
#include "platform/paths.h"
#include "platform/programexit.h"
#include "platform/resources.h"
#include "platform/uiservice.h"
#include "segmentation/core/articlegeometry.h"
#include "segmentation/core/bookproblems.h"
#include "segmentation/core/bookreader.h"
#include "segmentation/core/codehint.h"
#include "segmentation/core/commandline.h"
#include "segmentation/core/commandrouter.h"
#include "segmentation/core/frameresources.h"
#include "segmentation/core/helpfile.h"
#include "segmentation/core/logfont.h"
#include "segmentation/core/practicefile.h"
#include "segmentation/core/segmentarticle.h"
#include "segmentation/ui/afxmessagebox.h"
#include "segmentation/ui/bookfailures.h"
#include "segmentation/ui/ccorvelledoc.h"
#include "segmentation/ui/cmainframe.h"
#include "segmentation/ui/colorref.h"
#include "segmentation/ui/coptionsdlg.h"
#include "segmentation/ui/ctestresultdlg.h"
#include "segmentation/ui/logfontconversion.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

using namespace segmentation;
using namespace platform;

namespace {

// The article's font is built in; the font command's settings do not reach it.
LogFont articleLogFont()
{
    // The cell height, the ascent and the characters per line are all measured from the font built
    // here, so a change to its height or face changes the whole grid's spacing.
    LogFont font;
    font.height = 40;
    font.weight = kNormalWeight;
    font.charSet = kGb2312CharSet;
    font.quality = kProofQuality;
    font.pitchAndFamily = 18;
    font.faceName = QStringLiteral("楷体_GB2312");
    return font;
}

// The view's client area at the top, as the scroll rules measure it.
constexpr QSize kInitialTotalSize(100, 100);

// The part of a text a lookup may match in.
QByteArrayView firstBytes(QByteArrayView text, int bytes)
{
    // A negative count gives an empty view, and a count past the end is cut to the text's size:
    // bytes 12 on an 8-byte text gives all 8 bytes.
    return text.first(std::clamp<qsizetype>(bytes, 0, text.size()));
}

} // namespace

// The steps below run in order: the font comes before its metrics, and readSettings comes before
// loadLayoutsAtConstruction, which tests the autoInputMethod setting that readSettings fills in.
CCorvelleView::CCorvelleView(CCorvelleDoc* document, CMainFrame* frame, const QString& commandLine)
    : QAbstractScrollArea(frame), m_document(document), m_frame(frame)
{
    setObjectName(QStringLiteral("CCorvelleView"));
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::NoFrame);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The view takes input-method text, so that an input method places its list by the typing cell.
    setAttribute(Qt::WA_InputMethodEnabled);
    // Scrolling moves the typing cell on screen, so the input method is told, and can move its
    // candidate list with it.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CCorvelleView::typingCellMoved);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &CCorvelleView::typingCellMoved);

    m_teacher = hasTeacherSwitch(commandLine);
    m_articleFont = fontFromLogFont(articleLogFont());
    // The raw font gives the glyph indexes that cacheCharacters stores and OnDraw sends out as
    // glyph runs.
    m_rawFont = QRawFont::fromFont(m_articleFont);
    const QFontMetrics metrics(m_articleFont);
    // The cell height is passed to charactersPerLine and is half of a drawn line's height in
    // OnDraw, where each line takes two cell heights.
    m_cellHeight = metrics.height();
    m_ascent = metrics.ascent();
    createMarkerKey();
    readSettings();
    loadLayoutsAtConstruction();

    // One pixmap is built for each icon id from kFirstCursorIcon to kLastCursorIcon, stored at the
    // id minus kFirstCursorIcon; OnTimer cycles through them.
    for (int id = kFirstCursorIcon; id <= kLastCursorIcon; ++id)
        m_iconPixmaps[std::size_t(id - kFirstCursorIcon)] =
            resources::icon(id).pixmap(kCursorIconSize, kCursorIconSize);
    // Both timers are only set up here: OnTestStart starts them and OnTestEnd stops them. The icon
    // timer animates the icon and repaints; the clock timer counts test seconds.
    m_cursorTimer.setInterval(200);
    connect(&m_cursorTimer, &QTimer::timeout, this, [this] { OnTimer(TIMER_CURSOR_ICON); });
    m_clockTimer.setInterval(1000);
    connect(&m_clockTimer, &QTimer::timeout, this, [this] { OnTimer(TIMER_CLOCK); });
}

CCorvelleView::~CCorvelleView() = default;

void CCorvelleView::readSettings()
{
    m_settings = readViewSettings();
    // Only the simple edition's display name is looked for, whatever the setting says.
    m_settings.edition = 1;
    applySegmentationDisplay();
}

void CCorvelleView::applySegmentationDisplay()
{
    // With segmentation display off, the second alternate colour and the hint colour take the
    // first alternate colour, so the digits that pick them paint like the first and word
    // boundaries no longer show.
    if (!m_settings.segmentationDisplay) {
        m_settings.alternateColor2 = m_settings.alternateColor1;
        m_settings.hintColor = m_settings.alternateColor1;
    }
}

void CCorvelleView::loadLayoutsAtConstruction()
{
    if (!m_settings.autoInputMethod)
        return;
    // When no layout id is found, the message is shown but loadLayouts still runs, so the English
    // layout is loaded even then.
    const QByteArray layoutId = findImeLayoutId();
    if (layoutId.isEmpty())
        afxMessageBox(this, QStringLiteral("请安装Talvoren汉字输入法2002简易版！"));
    loadLayouts(layoutId);
}

void CCorvelleView::loadLayouts(const QByteArray& imeLayoutId)
{
    // An empty id skips the input-method layout, leaving m_imeLayout as it was; a load that fails
    // leaves it 0.
    if (!imeLayoutId.isEmpty()) {
        m_imeLayout = LoadKeyboardLayoutA(imeLayoutId.constData(), 0);
        if (m_imeLayout == 0)
            afxMessageBox(this, QStringLiteral("取Talvoren键盘布局句柄失败！"));
    }
    m_englishLayout = LoadKeyboardLayoutA(kUsEnglishLayoutId, 0);
    if (m_englishLayout == 0)
        afxMessageBox(this, QStringLiteral("取ENG键盘布局句柄失败！"));
}

int CCorvelleView::SwitchKeyboardLayout(int mode)
{
    // Layouts are loaded lazily here when neither handle is set. With no layout id to load, the
    // program is ended with code 1 and 0 is returned, and OnTestStart and OnTestEnd stop where
    // they get 0.
    if (m_imeLayout == 0 && m_englishLayout == 0) {
        const QByteArray layoutId = findImeLayoutId();
        if (layoutId.isEmpty()) {
            afxMessageBox(this, QStringLiteral("请安装Talvoren汉字输入法后再运行本软件！"));
            endProgram(1);
            return 0;
        }
        loadLayouts(layoutId);
    }
    // Mode 1 picks the input-method layout, any other mode the English one. A 0 handle is not
    // activated, yet 1 is still returned.
    const HKL layout = mode == 1 ? m_imeLayout : m_englishLayout;
    if (layout != 0)
        ActivateKeyboardLayout(layout, 0);
    return 1;
}

void CCorvelleView::attachCommands(CommandRouter& commands)
{
    commands.setHandler(CommandTarget::View, ID_TEST_START, [this] { OnTestStart(); });
    commands.setHandler(CommandTarget::View, ID_TEST_END, [this] { OnTestEnd(); });
    commands.setHandler(CommandTarget::View, ID_OPTIONS, [this] { OnOptions(); });
    commands.setHandler(CommandTarget::View, ID_HELP_CONTENTS, [this] { OnHelpContents(); });
    // Nothing that loads or replaces the article, or rebuilds the books, runs during a test.
    for (int id :
         {ID_TEST_START, ID_IMPORT_DATA, ID_FILE_NEW, ID_DELETE_ARTICLE, ID_FILE_OPEN, ID_OPEN_SAMPLE})
        commands.setUpdateHandler(CommandTarget::View, id,
                                  [this](CommandState& state) { state.enabled = !m_testing; });
    // Ending a test is enabled only during one, the reverse of the commands before it.
    commands.setUpdateHandler(CommandTarget::View, ID_TEST_END,
                              [this](CommandState& state) { state.enabled = m_testing; });
    commands.setHandler(CommandTarget::View, ID_FILE_SAVE, [this] { OnFileSave(); });
    commands.setUpdateHandler(CommandTarget::View, ID_FILE_SAVE,
                              [this](CommandState& state) { OnUpdateFileSave(state); });
    commands.setUpdateHandler(CommandTarget::View, ID_FILE_SAVE_AS,
                              [this](CommandState& state) { OnUpdateFileSaveAs(state); });
}

void CCorvelleView::OnInitialUpdate()
{
    // Before any article is laid out, the scroll height starts at the 100 pixels of
    // kInitialTotalSize.
    setScrollSizes(kInitialTotalSize.height());
    updateLayout();
}

void CCorvelleView::OnUpdate()
{
    // The characters and glyphs are cached before the layout and the repaint, so the next paint
    // draws the new article's glyphs rather than the old one's.
    cacheCharacters();
    updateLayout();
    viewport()->update();
}

void CCorvelleView::setScrollSizes(int totalHeight)
{
    // The height is kept so that applyScrollSizes, called again on an empty article at resize,
    // still has it.
    m_totalHeight = totalHeight;
    applyScrollSizes();
}

void CCorvelleView::applyScrollSizes()
{
    // The page is the client area; a vertical line is 40 pixels, a horizontal one a tenth of the
    // page, as the framework takes a line size of 0.
    const int totalHeight = m_totalHeight;
    const QSize client = viewport()->size();
    QScrollBar* vertical = verticalScrollBar();
    // The vertical range is what the total height exceeds the client area by, never below 0: a
    // total of 900 in a 600-pixel client gives 0 to 300. The horizontal width stays at 100, so a
    // client wider than 100 pixels cannot scroll sideways.
    vertical->setRange(0, qMax(0, totalHeight - client.height()));
    vertical->setPageStep(qMax(1, client.height()));
    vertical->setSingleStep(kScrollLine);
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, qMax(0, kInitialTotalSize.width() - client.width()));
    horizontal->setPageStep(qMax(1, client.width()));
    horizontal->setSingleStep(qMax(1, client.width() / 10));
}

void CCorvelleView::updateLayout()
{
    // The characters per line are recomputed from the viewport width at every layout, so a resize
    // reflows the article.
    m_perLine = segmentation::charactersPerLine(viewport()->width(), m_cellHeight);
    if (m_document->article().isEmpty()) {
        applyScrollSizes(); // the page follows the client area
        return;
    }
    // An odd trailing byte is dropped: 7 bytes make 3 characters.
    const int characters = int(m_document->article().size() / 2);
    setScrollSizes(articleScrollHeight(articleLines(characters, m_perLine)));
}

void CCorvelleView::cacheCharacters()
{
    const QByteArray& article = m_document->article();
    const qsizetype count = article.size() / 2;
    // The whole article is decoded in one pass first; that is used only when it yields exactly one
    // QChar per byte pair.
    m_characters = gbk::decode(QByteArrayView(article).first(count * 2));
    // A length that differs means some pair did not decode to one QChar; decoding pair by pair
    // keeps character i at index i, in line with its digit and its cell.
    if (m_characters.size() != count)
        decodeCharacterByCharacter(article);
    // A glyph index of 0 marks a character that the article font has no glyph for; OnDraw draws
    // such a character as text.
    m_glyphs = m_rawFont.glyphIndexesForString(m_characters);
}

void CCorvelleView::decodeCharacterByCharacter(const QByteArray& article)
{
    const qsizetype count = article.size() / 2;
    m_characters.clear();
    m_characters.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const QString one = gbk::decode(QByteArrayView(article).sliced(2 * i, 2));
        // A pair that does not decode to exactly one QChar becomes the replacement character, so
        // the count never changes: 5 pairs always give 5 characters.
        m_characters.append(one.size() == 1 ? one.at(0) : QChar::ReplacementCharacter);
    }
}

void CCorvelleView::rereadShortCodeHint()
{
    // Read again where it is used, so that a change to the stored setting while the program runs
    // reaches the next paint, start and Backspace.
    m_settings.shortCodeHint = readSwitch(settings::ShortCodeHint);
}

const QByteArray& CCorvelleView::wordPattern() const
{
    // The short-code pattern is used when the short-code hint is on, otherwise the segmentation
    // pattern; both belong to the document.
    return m_settings.shortCodeHint ? m_document->shortCodePattern() : m_document->segmentationPattern();
}

const QByteArray& CCorvelleView::paintDigits() const
{
    // During a test the cells show what was typed; otherwise they show the word pattern.
    return m_testing ? m_typingStatus : wordPattern();
}

QColor CCorvelleView::colorOf(DigitColor color) const
{
    // Unchanged maps to an invalid colour, but OnDraw never asks for it, as it skips Unchanged
    // digits.
    switch (color) {
    case DigitColor::Alternate1:
        return colorFromColorRef(m_settings.alternateColor1);
    case DigitColor::Alternate2:
        return colorFromColorRef(m_settings.alternateColor2);
    case DigitColor::Correct:
        return colorFromColorRef(m_settings.correctColor);
    case DigitColor::Wrong:
        return colorFromColorRef(m_settings.wrongColor);
    case DigitColor::ShortCode:
        return colorFromColorRef(m_settings.hintColor);
    case DigitColor::Unchanged:
        break;
    }
    return QColor();
}

void CCorvelleView::OnDraw(QPainter& painter, const QRect& clip)
{
    // The background is filled before any check, as the viewport paints opaquely and an empty
    // article still needs its background.
    painter.fillRect(clip, colorFromColorRef(m_settings.backgroundColor));
    rereadShortCodeHint();
    const int characters = int(m_characters.size());
    if (characters == 0 || m_perLine <= 0)
        return; // no article, or not one character fits: the background alone
    const QByteArray& digits = paintDigits();
    painter.setFont(m_articleFont);

    // Only the lines the clip box reaches are drawn; a line takes two cell heights.
    const QPoint origin(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QRect area = clip.translated(origin);
    const int lineHeight = 2 * m_cellHeight;
    const int first = qMax(0, area.top() / lineHeight) * m_perLine;
    const int end = qMin(characters, (area.bottom() / lineHeight + 1) * m_perLine);

    // The colour a character before the first drawn one left, as an unknown digit keeps it.
    QColor color = Qt::black;
    // Replaying the digits before the first drawn character gives the same colour a full paint
    // from the top would reach there; black stands where no digit before set one.
    for (int i = 0; i < first && i < digits.size(); ++i)
        if (const DigitColor c = colorOfDigit(digits[i]); c != DigitColor::Unchanged)
            color = colorOf(c);

    // Cell positions are in article coordinates, so the painter is moved by the scroll offset here
    // and moved back at the end.
    painter.translate(-origin);
    // Characters of one colour in a row go out as one glyph run; one the article font has no glyph
    // for is drawn as text, so that a fallback font shows it.
    QList<quint32> runGlyphs;
    QList<QPointF> runPositions;
    QColor runColor = color;
    // A run holds glyphs of runColor in a row; flush sends them out as one glyph run and empties
    // it, and does nothing on an empty run.
    const auto flush = [&] {
        if (runGlyphs.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(m_rawFont);
        run.setGlyphIndexes(runGlyphs);
        run.setPositions(runPositions);
        painter.setPen(runColor);
        painter.drawGlyphRun(QPointF(), run);
        runGlyphs.clear();
        runPositions.clear();
    };
    for (int i = first; i < end; ++i) {
        if (i < digits.size())
            if (const DigitColor c = colorOfDigit(digits[i]); c != DigitColor::Unchanged)
                color = colorOf(c);
        // A change of colour ends the current run, so each run is painted with a single pen.
        if (color != runColor) {
            flush();
            runColor = color;
        }
        const QPoint cell = characterCellPosition(i, m_perLine, m_cellHeight);
        const QPoint baseline(cell.x(), cell.y() + m_ascent);
        // A character past the cached glyphs counts as having none and is drawn as text.
        const quint32 glyph = i < m_glyphs.size() ? m_glyphs.at(i) : 0;
        if (glyph != 0) {
            runGlyphs.append(glyph);
            runPositions.append(baseline);
            continue;
        }
        // The run so far goes out before the text, so the drawing order follows the article order.
        flush();
        painter.setPen(color);
        painter.drawText(baseline, QString(m_characters.at(i)));
    }
    flush();
    painter.translate(origin);
}

void CCorvelleView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    OnDraw(painter, event->rect());
}

void CCorvelleView::resizeEvent(QResizeEvent* event)
{
    // The base class runs first, so the viewport has its new size before the layout measures it.
    QAbstractScrollArea::resizeEvent(event);
    updateLayout();
    typingCellMoved(); // the characters per line may have changed
    // During a test the whole viewport is repainted now, and the flag makes the next icon tick
    // repaint it all once more instead of only partial bands.
    if (m_testing) {
        m_fullRedraw = true;
        viewport()->update();
    }
}

void CCorvelleView::OnTestStart()
{
    if (!m_document->isLoaded()) {
        afxMessageBox(this, QString::fromUtf8(kNoArticleMessage));
        return;
    }
    // The test counts as running before the layout switch; a 0 from the switch stops here, before
    // the repaint, the icon and the timers.
    m_testing = true;
    rereadShortCodeHint();
    // The status starts from the word pattern, sized by the article's character count.
    m_typingStatus = initialTypingStatus(wordPattern(), m_document->article().size() / 2);
    m_cursor = 0;
    verticalScrollBar()->setValue(0);
    typingCellMoved();
    if (m_settings.autoInputMethod && SwitchKeyboardLayout(1) == 0)
        return;
    viewport()->update();
    createCursorIcon();
    m_cursorTimer.start();
    // The seconds, groups, typed characters and keystrokes start from zero; the article's
    // statistics are copied in for the results.
    m_figures.seconds = 0;
    m_clockTimer.start();
    // The time of the character typed before is kept: the first character opens a group anyway.
    m_figures.article = m_document->statistics();
    m_figures.groups = KeystrokeGroups();
    m_figures.typed = 0;
    m_figures.keystrokes = 0;
}

void CCorvelleView::OnFileSave()
{
    if (!m_document->isLoaded()) {
        afxMessageBox(this, QString::fromUtf8(kNoArticleMessage));
        return;
    }
    const QString chosen =
        UiService::instance().saveFileName(this, QString(), QString(), QStringLiteral("存储文件 (*.sav)"));
    // An empty name means the dialog was cancelled, and nothing is written.
    if (chosen.isEmpty())
        return;
    // The practice file keeps the article bytes, both patterns and the statistics together.
    const Article article{m_document->article(), m_document->segmentationPattern(),
                          m_document->shortCodePattern(), m_document->statistics()};
    QString error;
    if (!writePracticeFile(practiceFilePath(chosen), article, &error))
        afxMessageBox(this, error);
}

void CCorvelleView::OnUpdateFileSave(CommandState& state) const
{
    state.enabled = m_document->isLoaded() && !m_testing;
}

void CCorvelleView::OnUpdateFileSaveAs(CommandState& state) const
{
    // Saving under another name is offered only when the teacher switch was on the command line.
    state.enabled = m_teacher && m_document->isLoaded() && !m_testing;
}

void CCorvelleView::createCursorIcon()
{
    // Any earlier icon is destroyed first, and the animation starts again from the first pixmap.
    destroyCursorIcon();
    m_cursorIcon = new QLabel(viewport());
    m_cursorIcon->setObjectName(QStringLiteral("IDC_CURSOR_ICON"));
    m_cursorIcon->setGeometry(kLeftMargin, kCursorIconTop, kCursorIconSize, kCursorIconSize);
    m_cursorIcon->setAutoFillBackground(true);
    OnCtlColor();
    m_cursorIcon->show();
    m_nextIcon = kFirstCursorIcon;
}

void CCorvelleView::OnCtlColor()
{
    // The icon stands on the article's background.
    if (!m_cursorIcon)
        return;
    QPalette palette = m_cursorIcon->palette();
    // The label fills its background with this colour, so it has to be set again whenever the
    // background colour changes, as OnOptions does.
    palette.setColor(QPalette::Window, colorFromColorRef(m_settings.backgroundColor));
    m_cursorIcon->setPalette(palette);
}

void CCorvelleView::destroyCursorIcon()
{
    delete m_cursorIcon;
}

void CCorvelleView::OnTestEnd()
{
    if (!m_testing)
        return;
    // The timers stop first, so no tick runs while the test is being torn down.
    m_cursorTimer.stop();
    m_clockTimer.stop();
    destroyCursorIcon();
    if (m_settings.autoInputMethod && SwitchKeyboardLayout(0) == 0)
        return;
    CloseCodeBook();
    // A cursor away from 0 means a keystroke group is still open, so it is counted before the
    // results are figured.
    if (m_cursor != 0)
        m_figures.groups.countOpen();
    // The results show only when the test lasted at least one second and at least one character
    // was typed.
    if (m_figures.seconds > 0 && m_figures.typed > 0) {
        TestResultFigures results = m_figures;
        // The correct count is taken from the typing status over the test length.
        results.correct = correctCharacters(m_typingStatus, testLength());
        CTestResultDlg dialog(this);
        dialog.ShowResults(results);
    }
    m_testing = false;
    viewport()->update();
}

bool CCorvelleView::isTimerActive(int nIDEvent) const
{
    // Any other id reads as inactive.
    if (nIDEvent == TIMER_CURSOR_ICON)
        return m_cursorTimer.isActive();
    if (nIDEvent == TIMER_CLOCK)
        return m_clockTimer.isActive();
    return false;
}

void CCorvelleView::OnTimer(int nIDEvent)
{
    if (nIDEvent == TIMER_CURSOR_ICON) {
        if (!m_cursorIcon)
            return;
        // The pixmaps cycle through the ids, so after kLastCursorIcon the next tick shows
        // kFirstCursorIcon again.
        m_cursorIcon->setPixmap(m_iconPixmaps[std::size_t(m_nextIcon - kFirstCursorIcon)]);
        m_nextIcon = m_nextIcon == kLastCursorIcon ? kFirstCursorIcon : m_nextIcon + 1;
        const CursorGrid grid(m_perLine);
        // The icon follows the cursor at each tick, placed from the grid and the current scroll
        // position.
        m_cursorIcon->move(grid.iconPosition(m_cursor, verticalScrollBar()->value()));
        // A full repaint takes the place of a partial one, and both flags are cleared.
        if (m_fullRedraw) {
            viewport()->update();
            m_fullRedraw = false;
            m_partialRedraw = false;
            return;
        }
        // A partial repaint covers the two bands partialRedrawBands gives for the cursor; where it
        // gives none, the whole viewport is repainted.
        if (m_partialRedraw) {
            if (const auto bands =
                    partialRedrawBands(m_cursor, grid, verticalScrollBar()->value(), viewport()->size())) {
                viewport()->update((*bands)[0]);
                viewport()->update((*bands)[1]);
            } else {
                viewport()->update();
            }
            m_partialRedraw = false;
        }
        return;
    }
    if (nIDEvent == TIMER_CLOCK) {
        ++m_figures.seconds;
        // Each tick adds a second and checks the time limit; reaching it ends the test before the
        // pane text changes.
        if (timeLimitReached(m_figures.seconds, m_settings.timeLimitOn != 0, m_settings.minutes)) {
            OnTestEnd();
            return;
        }
        m_frame->setPaneText(m_frame->commandToIndex(ID_INDICATOR_CLOCK), clockText(m_figures.seconds));
    }
}

void CCorvelleView::scrollLines(int lines)
{
    // Each line is one single step of the scroll bar, so a line is its single step and the bar
    // keeps to its range: -3 gives three steps up.
    const auto action =
        lines > 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub;
    for (int i = qAbs(lines); i > 0; --i)
        verticalScrollBar()->triggerAction(action);
}

void CCorvelleView::moveCursor(CursorMove move)
{
    // stepCursor works out both the new cursor and how far to scroll. Nothing is repainted here;
    // the flag lets the next icon tick repaint the bands around the cursor.
    const CursorStep step = stepCursor(move, m_cursor, CursorGrid(m_perLine), testLength(),
                                       verticalScrollBar()->value(), viewport()->height());
    m_cursor = step.cursor;
    m_partialRedraw = true;
    scrollLines(step.scrollLines);
    typingCellMoved();
}

QRect CCorvelleView::typingCell() const
{
    const QPoint origin(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // The cell is moved from article coordinates into viewport coordinates, then into the view's
    // own, as the input method queries the view and not its viewport.
    const QRect cell = characterCell(m_cursor, m_perLine, m_cellHeight).translated(-origin);
    return cell.translated(viewport()->mapTo(this, QPoint()));
}

void CCorvelleView::typingCellMoved()
{
    // Only the focused widget's cursor rectangle matters to the input method.
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

QVariant CCorvelleView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        return typingCell();
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

void CCorvelleView::inputMethodEvent(QInputMethodEvent* event)
{
    // The committed text is encoded as GBK and split into character codes, each passed on as a
    // WM_IME_CHAR message; WindowProc drops them when no test runs.
    for (const WPARAM code : imeCharCodes(gbk::encode(event->commitString())))
        WindowProc(WM_IME_CHAR, code, 1);
    event->accept();
}

void CCorvelleView::typedCharacter(WPARAM imeChar)
{
    const QByteArray& article = m_document->article();
    // Character n of the article takes bytes 2n and 2n+1; a cursor past the last whole character
    // counts as wrong.
    const qsizetype at = 2 * qsizetype(m_cursor);
    const bool correct =
        at + 1 < article.size() && typedCharacterMatches(imeChar, article[at], article[at + 1]);
    // The status is marked only while the cursor is inside it.
    if (m_cursor < m_typingStatus.size())
        m_typingStatus[m_cursor] = correct ? kTypedCorrectlyDigit : kTypedWronglyDigit;
    moveCursor(CursorMove::Typed);

    const QTime now = Clock::instance().utcNow().time();
    // After the move, a cursor of 0 sets the open group count to 1 instead of timing a gap from
    // the previous character.
    if (m_cursor == 0)
        m_figures.groups.open = 1;
    else
        m_figures.groups.typed(keystrokeGap(m_figures.previousTyped, now));
    m_figures.previousTyped = now;
    ++m_figures.typed;
}

bool CCorvelleView::WindowProc(UINT message, WPARAM wParam, LPARAM)
{
    if (!m_testing)
        return true;
    switch (message) {
    case WM_IME_CHAR:
        typedCharacter(wParam);
        return true;
    case WM_IME_NOTIFY:
        // Each time the candidate list opens, the composition's length is added to the keystrokes.
        // The buffer is zeroed and only 10 bytes are asked for, so qstrlen finds a zero within the
        // 20 bytes.
        if (wParam == IMN_OPENCANDIDATE) {
            const HIMC context = ImmGetContext(this);
            char composition[20] = {};
            ImmGetCompositionStringA(context, GCS_COMPSTR, composition, 10);
            m_figures.keystrokes += qint32(qstrlen(composition));
            ImmReleaseContext(this, context);
        }
        return true;
    case WM_INPUTLANGCHANGEREQUEST:
        // The test keeps the layout it switched to.
        return !m_settings.autoInputMethod;
    default:
        return true;
    }
}

void CCorvelleView::keyPressEvent(QKeyEvent* event)
{
    // Only these keys are handled by the view, as the virtual keys OnKeyDown takes.
    UINT virtualKey = 0;
    switch (event->key()) {
    case Qt::Key_F1:
        virtualKey = VK_F1;
        break;
    case Qt::Key_F2:
        virtualKey = VK_F2;
        break;
    case Qt::Key_Backspace:
        virtualKey = VK_BACK;
        break;
    case Qt::Key_Left:
        virtualKey = VK_LEFT;
        break;
    case Qt::Key_Right:
        virtualKey = VK_RIGHT;
        break;
    case Qt::Key_Up:
        virtualKey = VK_UP;
        break;
    case Qt::Key_Down:
        virtualKey = VK_DOWN;
        break;
    default:
        // The view does not scroll by keys; other keys go to the frame.
        event->ignore();
        return;
    }
    OnKeyDown(virtualKey);
}

void CCorvelleView::OnKeyDown(UINT nChar)
{
    // Help works whether or not a test runs; the other keys act only during a test.
    if (nChar == VK_F1) {
        OnHelpContents();
        return;
    }
    if (!m_testing)
        return;
    switch (nChar) {
    case VK_BACK: {
        moveCursor(CursorMove::Backspace);
        // The character moved to is neither right nor wrong any more: its word colour comes back.
        rereadShortCodeHint();
        const QByteArray& pattern = wordPattern();
        if (m_cursor < m_typingStatus.size())
            m_typingStatus[m_cursor] = m_cursor < pattern.size() ? pattern[m_cursor] : kEvenWordDigit;
        break;
    }
    case VK_LEFT:
        moveCursor(CursorMove::Left);
        break;
    case VK_RIGHT:
        moveCursor(CursorMove::Right);
        break;
    case VK_UP:
        moveCursor(CursorMove::Up);
        break;
    case VK_DOWN:
        moveCursor(CursorMove::Down);
        break;
    case VK_F2:
        // The code book stays open only for the one hint, and is closed again at once after it.
        OpenCodeBook();
        ShowCodeHint();
        CloseCodeBook();
        break;
    default:
        break;
    }
}

void CCorvelleView::OnOptions()
{
    COptionsDlg dialog(this);
    // A rejected dialog leaves every setting as it was.
    if (UiService::instance().execModal(&dialog) != QDialog::Accepted)
        return;
    const SettingsValues& chosen = dialog.values();
    // Only these fields are copied; the custom-book setting and the short-code hint keep their
    // current values.
    copyColors(chosen, m_settings);
    m_settings.codeHint = chosen.codeHint;
    m_settings.segmentationDisplay = chosen.segmentationDisplay;
    m_settings.autoInputMethod = chosen.autoInputMethod;
    m_settings.timeLimitOn = chosen.timeLimitOn;
    m_settings.minutes = chosen.minutes;
    // The segmentation-display rule is applied again, since the copied colours may have undone it.
    applySegmentationDisplay();
    OnCtlColor();
    viewport()->update();
}

void CCorvelleView::OnHelpContents()
{
    openWithDesktop(helpFilePath());
}

std::unique_ptr<BookReader> CCorvelleView::openBook(BookKind kind)
{
    BookOpenFailure failure;
    // A book that fails to open is reported to the user here, and null is returned to the caller.
    std::unique_ptr<BookReader> book = BookReader::open(kind, programFolder(), &failure);
    if (!book)
        tellBookProblem(this, bookProblem(kind, failure));
    return book;
}

bool CCorvelleView::OpenCodeBook()
{
    // An open code book is reused; its maximum word length is read once, when it opens.
    if (m_codeBook)
        return true;
    m_codeBook = openBook(BookKind::Code);
    if (!m_codeBook)
        return false;
    m_maxCiLength = m_codeBook->maxWordBytes();
    return true;
}

void CCorvelleView::CloseCodeBook()
{
    m_codeBook.reset();
}

bool CCorvelleView::OpenCustomCodeBook(BookKind kind)
{
    // Opening replaces any custom book still open.
    m_customBook = openBook(kind);
    return m_customBook != nullptr;
}

void CCorvelleView::CloseCustomCodeBook()
{
    m_customBook.reset();
}

int CCorvelleView::LookupCode(QByteArrayView text, int bytes)
{
    // The hint code is cleared first, so a failed lookup leaves no code from an earlier one.
    m_hintCode.clear();
    if (!OpenCodeBook())
        return kBookUnreadable;
    try {
        const BookMatch match = matchCodeBook(*m_codeBook, firstBytes(text, bytes));
        m_hintCode = match.code;
        return match.bytes;
    } catch (const dao::DaoError& error) {
        tellBookProblem(this, bookReadProblem(BookKind::Code, QString::fromUtf8(error.what())));
        return kBookUnreadable;
    }
}

int CCorvelleView::LookupCustomCode(QByteArrayView text, int bytes, int lengthLimit, bool codeWanted)
{
    // With no custom book open, the result is 0 bytes matched.
    if (!m_customBook)
        return 0;
    const QByteArrayView window = firstBytes(text, bytes);
    try {
        const BookMatch match = matchWordBook(*m_customBook, window, lengthLimit);
        // A damaged book is reported here, and kBookDamaged is returned as it is.
        if (match.bytes == kBookDamaged) {
            afxMessageBox(this, QString::fromUtf8(kWordBookDamagedMessage));
            return kBookDamaged;
        }
        // The code and the matched word are kept only when asked for and when something matched;
        // the teacher lookup passes false, so its code is never kept.
        if (codeWanted && match.bytes > 0) {
            m_customCode = match.code;
            m_customWord = window.first(match.bytes).toByteArray();
        }
        return match.bytes;
    } catch (const dao::DaoError& error) {
        tellBookProblem(this, bookReadProblem(m_customBook->kind(), QString::fromUtf8(error.what())));
        return kBookUnreadable;
    }
}

void CCorvelleView::ShowCodeHint()
{
    const QByteArray& article = m_document->article();
    // The hint window is sized by the code book's longest word when that book is open, else by
    // kDefaultMaxWordBytes.
    const int maxWordBytes = isCodeBookOpen() ? m_maxCiLength : kDefaultMaxWordBytes;
    const qsizetype bytes = hintWindowBytes(maxWordBytes, m_cursor, article.size() / 2);
    if (bytes <= 0)
        return;
    // The window starts at the cursor's first byte.
    const QByteArrayView window = QByteArrayView(article).sliced(2 * qsizetype(m_cursor), bytes);

    const int code = isCodeBookOpen() ? LookupCode(window, int(bytes)) : kBookUnreadable;
    // The code book's match starts as the best, a negative result counting as 0 bytes.
    HintMatch best{qMax(code, 0), HintSource::CodeBook, m_hintCode};
    if (m_teacher && OpenCustomCodeBook(BookKind::Teacher)) {
        const int teacher = LookupCustomCode(window, int(bytes), maxWordBytes, false);
        // The teacher book is tried only with the teacher switch on, and is closed again once its
        // match has been weighed.
        best = longerMatch(best, {teacher, HintSource::TeacherBook, {}});
        CloseCustomCodeBook();
    }
    // The custom book is tried only when the setting is 1, and its code joins the match when it is
    // the longer one.
    if (m_settings.useCustomBook == 1 && OpenCustomCodeBook(BookKind::Custom)) {
        const int custom = LookupCustomCode(window, int(bytes), maxWordBytes, true);
        best = longerMatch(best, {custom, HintSource::CustomBook, m_customCode});
        CloseCustomCodeBook();
    }
    // Without the code book a text that no user book holds may still have a code: the pane then says
    // nothing rather than that it has none.
    m_frame->setPaneText(0, code >= 0 || best.bytes > 0 ? codeHintText(window, best) : idleMessage());
}
