// The practice view through its real widgets: painting, the test loop with the input method's
// messages, the timers called directly, the clock seam, and the keyboard layouts.
#include "platform/ime/inputmethod.h"
#include "platform/keyboard.h"
#include "segmentation/core/frameresources.h"
#include "segmentation/core/helpfile.h"
#include "segmentation/core/settings.h"
#include "segmentation/ui/coptionsdlg.h"
#include "tests/ime/support/samplecodes.h"
#include "tests/segmentation/practicewindow.h"
#include "tests/support/files.h"

#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace practicetest;
using namespace segmentation;

namespace {

// Twelve characters; with the words {2, 1, 4, 1, 4} used below, the words cover 2+1+4+1+4 = 12,
// the whole text.
const QString kTwelve = QStringLiteral("春风吹绿了江南岸边的柳树");

// Answers the options dialog with the test's change, then OK.
std::function<int(QDialog*)> changedOptions(std::function<void(COptionsDlg&)> change)
{
    // The handler applies the test's change to the dialog the view opened, presses OK and returns
    // the dialog's result. A dialog of another type fails the test and is rejected.
    return [change](QDialog* dialog) {
        auto* options = qobject_cast<COptionsDlg*>(dialog);
        EXPECT_NE(options, nullptr);
        if (!options)
            return int(QDialog::Rejected);
        change(*options);
        options->OnOK();
        return dialog->result();
    };
}

// True when some pixel of the rectangle has exactly the colour.
bool holdsColour(const QImage& picture, const QRect& cell, const QColor& colour)
{
    // Every pixel of the rectangle is checked, its bottom and right edges included.
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (picture.pixelColor(x, y) == colour)
                return true;
    return false;
}

class ViewTest : public PracticeWindowTest
{
protected:
    // Builds the window with an article of the characters loaded.
    void buildWith(const QString& characters, const std::vector<int>& words = {})
    {
        build();
        load(makeArticle(characters, words));
    }
    void start()
    {
        view->OnTestStart();
        ASSERT_TRUE(view->isTesting());
    }
    void startWith(const QString& characters, const std::vector<int>& words = {})
    {
        buildWith(characters, words);
        start();
    }
    void key(Qt::Key key) { QTest::keyClick(view, key); }
    // Ticks the clock before ending, so the result carries that many elapsed seconds.
    void endAfter(int seconds)
    {
        tick(seconds);
        view->OnTestEnd();
    }
    // With no result shown, an all-zero array comes back, so result() reads 0 rather than failing.
    std::array<qint32, CTestResultDlg::FigureCount> lastResult() const
    {
        return results.isEmpty() ? std::array<qint32, CTestResultDlg::FigureCount>{} : results.back();
    }
    qint32 result(CTestResultDlg::Figure figure) const { return lastResult()[std::size_t(figure)]; }
    // Refreshes the command states first, so the action's enabled state matches the view as it is
    // now.
    bool enabled(int id)
    {
        frame->updateCommandStates();
        return frame->action(id)->isEnabled();
    }
};

TEST_F(ViewTest, StartingWithoutAnArticleSaysSoAndStaysIdle)
{
    build();
    // Without an article loaded, the start shows its message and starts neither the clock nor the
    // cursor icon.
    view->OnTestStart();
    EXPECT_EQ(seams.ui.messageTexts(), QStringList{QStringLiteral("请先打开测试文档!")});
    EXPECT_FALSE(view->isTesting());
    EXPECT_FALSE(view->isTimerActive(CCorvelleView::TIMER_CLOCK));
    EXPECT_EQ(view->cursorIcon(), nullptr);
}

TEST_F(ViewTest, AStartCopiesThePatternAndFiguresAndSetsUpTheTimersAndTheIcon)
{
    // Words {2,1,4,1,4} give "001000010000": '0' and '1' alternate word by word, so only the
    // single-character words at positions 2 and 7 get '1'.
    startWith(kTwelve, {2, 1, 4, 1, 4});
    EXPECT_EQ(view->typingStatus(), QByteArray("001000010000"));
    EXPECT_EQ(view->figures().article, document->statistics());
    EXPECT_EQ(view->cursorPosition(), 0);
    EXPECT_TRUE(view->isTimerActive(CCorvelleView::TIMER_CURSOR_ICON));
    EXPECT_TRUE(view->isTimerActive(CCorvelleView::TIMER_CLOCK));
    ASSERT_NE(view->cursorIcon(), nullptr);
    EXPECT_EQ(view->cursorIcon()->objectName(), QStringLiteral("IDC_CURSOR_ICON"));
    EXPECT_EQ(view->cursorIcon()->geometry(), QRect(15, 45, 32, 32));
    // The first picture is 133; the icon timer cycles it through 133 to 136.
    EXPECT_EQ(view->nextCursorIcon(), 133);

    view->OnTestEnd();
    EXPECT_FALSE(view->isTesting());
    EXPECT_EQ(view->cursorIcon(), nullptr);
    EXPECT_FALSE(view->isTimerActive(CCorvelleView::TIMER_CURSOR_ICON));
    EXPECT_FALSE(view->isTimerActive(CCorvelleView::TIMER_CLOCK));
}

// The short-code hint switch is read where it is used, so a change to the stored setting while the
// program runs reaches the painting, the start and Backspace without the options dialog.
TEST_F(ViewTest, TheShortCodeHintAsStoredNowChoosesThePatternOfEachPaintStartAndBackspace)
{
    build();
    Article article = makeArticle(kTwelve, {2, 1, 4, 1, 4});
    // '4' marks the first two characters, the first word, as having a short code.
    article.shortCodePattern = "441000010000";
    load(article);
    const int cell = QFontMetrics(view->articleFont()).height();
    const QRect first(15, 0, cell, cell);
    const QColor hint(255, 255, 0); // 简码提示颜色, 0x00FFFF as 0x00BBGGRR
    // With the stored setting off, painting uses the word colours and ignores the '4's.
    EXPECT_FALSE(holdsColour(view->viewport()->grab().toImage(), first, hint));

    // Turning the setting on reaches the next paint, and the start then copies the short-code
    // pattern into the typing status.
    ASSERT_TRUE(writeSetting(settings::ShortCodeHint, 1));
    EXPECT_TRUE(holdsColour(view->viewport()->grab().toImage(), first, hint));
    start();
    EXPECT_EQ(view->typingStatus(), QByteArray("441000010000"));

    // 春 marks position 0 correct. With the setting off again, Backspace gives position 0 its word
    // colour '0', while position 1 keeps the '4' copied at the start.
    type(QStringLiteral("春"));
    ASSERT_TRUE(writeSetting(settings::ShortCodeHint, 0));
    key(Qt::Key_Backspace);
    EXPECT_EQ(view->typingStatus().left(2), QByteArray("04"));
}

TEST_F(ViewTest, ATestLocksEveryCommandThatLoadsAnArticleOrRebuildsTheBooks)
{
    buildWith(kTwelve);
    int imports = 0;
    // The import source counts its calls and yields no article, so reaching ID_FILE_OPEN can be
    // counted without changing the loaded article.
    document->setArticleSource(ID_FILE_OPEN, [&](QWidget*) {
        ++imports;
        return std::optional<Article>();
    });
    const std::vector<int> locked = {ID_FILE_OPEN, ID_OPEN_SAMPLE, ID_FILE_NEW, ID_DELETE_ARTICLE,
                                     ID_TEST_START};
    // While idle, every locked command is enabled and only ID_TEST_END is not.
    for (int id : locked)
        EXPECT_TRUE(enabled(id)) << id;
    EXPECT_FALSE(enabled(ID_TEST_END));

    // During the test the locked commands are disabled, while ending, options and help stay
    // enabled.
    start();
    for (int id : locked)
        EXPECT_FALSE(enabled(id)) << id;
    EXPECT_TRUE(enabled(ID_TEST_END));
    EXPECT_TRUE(enabled(ID_OPTIONS));
    EXPECT_TRUE(enabled(ID_HELP_CONTENTS));
    // The keys too: Ctrl+O reaches no import while the test runs.
    QTest::keyClick(frame.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_FALSE(frame->commands().route(ID_FILE_OPEN));
    EXPECT_EQ(imports, 0);

    // Once the test ends, ID_FILE_OPEN routes again and reaches the import source exactly once.
    view->OnTestEnd();
    EXPECT_TRUE(frame->commands().route(ID_FILE_OPEN));
    EXPECT_EQ(imports, 1);
}

TEST_F(ViewTest, TypedCharactersAreJudgedAgainstTheCharacterAtTheCursor)
{
    startWith(kTwelve, {2, 1, 4, 1, 4});
    // 春 matches position 0 (2) and 雨 does not match 风 (3); position 2 keeps its word colour '1',
    // giving "231".
    type(u'春');
    type(u'雨'); // the article has 风 here
    EXPECT_EQ(view->typingStatus().left(3), QByteArray("231"));
    EXPECT_EQ(view->cursorPosition(), 2);
    EXPECT_EQ(view->figures().typed, 2);
    EXPECT_TRUE(view->partialRedrawPending());
    // A single-byte character is always wrong.
    type(QChar(u'a'));
    EXPECT_EQ(view->typingStatus().left(3), QByteArray("233"));
}

TEST_F(ViewTest, CharactersTypedPastTheLastJudgeTheLastAgainAndAllCount)
{
    // The cursor stops on the last character, index 3, and each further character judges that
    // character again: 雨 turns it from 2 to 3. All five characters count as typed and three are
    // correct, so accuracy is 3 × 100 / 5 = 60 in integer division.
    startWith(QStringLiteral("春风吹绿"));
    type(QStringLiteral("春风吹"));
    EXPECT_EQ(view->cursorPosition(), 3);
    type(u'绿');
    EXPECT_EQ(view->cursorPosition(), 3);
    EXPECT_EQ(view->typingStatus(), QByteArray("2222"));
    type(u'雨');
    EXPECT_EQ(view->typingStatus(), QByteArray("2223"));
    EXPECT_EQ(view->cursorPosition(), 3);
    endAfter(1);
    EXPECT_EQ(result(CTestResultDlg::TypedCharacters), 5);
    EXPECT_EQ(result(CTestResultDlg::Accuracy), 3 * 100 / 5);
}

TEST_F(ViewTest, BackspaceGivesTheCharacterItsWordColourBack)
{
    startWith(kTwelve, {2, 1, 4, 1, 4});
    // After "2230", Backspace moves the cursor to 2 and gives that character its word colour '1'
    // back.
    type(QStringLiteral("春风雨"));
    EXPECT_EQ(view->typingStatus().left(4), QByteArray("2230"));
    key(Qt::Key_Backspace);
    EXPECT_EQ(view->cursorPosition(), 2);
    EXPECT_EQ(view->typingStatus().left(4), QByteArray("2210"));
    key(Qt::Key_Backspace);
    // Three more presses stop at position 0 and restore every judged character, giving "0010".
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    EXPECT_EQ(view->cursorPosition(), 0);
    EXPECT_EQ(view->typingStatus().left(4), QByteArray("0010"));
}

TEST_F(ViewTest, ACharacterTypedWronglyThenRightAfterMovingBackCountsAsCorrect)
{
    startWith(kTwelve);
    // 雨 is wrong at position 0, Left goes back to it, and 春 then overwrites the mark with correct.
    // Two typed and one correct give 50 %, and one correct in 2 s gives 1 × 60 / 2 = 30 per
    // minute.
    type(u'雨');
    key(Qt::Key_Left);
    type(u'春');
    EXPECT_EQ(view->typingStatus().left(1), QByteArray("2"));
    endAfter(2);
    EXPECT_EQ(result(CTestResultDlg::TypedCharacters), 2);
    EXPECT_EQ(result(CTestResultDlg::Accuracy), 50);
    EXPECT_EQ(result(CTestResultDlg::EffectiveSpeed), 30);
}

TEST_F(ViewTest, KeysMoveTheCursorOnlyDuringATestAndDownStopsAtTheLastCharacter)
{
    build();
    const int perLine = view->charactersPerLine();
    // More than two characters per line makes the last line of two shorter than the first.
    ASSERT_GT(perLine, 2);
    // A last line of two characters.
    load(makeArticle(QString(perLine + 2, QChar(u'春'))));
    // Before the test starts, arrow keys do not move the cursor.
    key(Qt::Key_Right);
    EXPECT_EQ(view->cursorPosition(), 0);
    start();
    // Right moves to 1, and Down adds a whole line, giving perLine + 1.
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    EXPECT_EQ(view->cursorPosition(), perLine + 1);
    key(Qt::Key_Up);
    // From 2, Down would reach perLine + 2, past the end, so the cursor stops at the last
    // character, perLine + 1.
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    EXPECT_EQ(view->cursorPosition(), perLine + 1); // the last character, never past it
    key(Qt::Key_Up);
    EXPECT_EQ(view->cursorPosition(), 1);
    // From position 1, Up has no line above and goes to 0.
    key(Qt::Key_Up);
    EXPECT_EQ(view->cursorPosition(), 0);
}

TEST_F(ViewTest, KeystrokeGroupsCloseAtFourHundredMillisecondsAndTheOpenOneCountsAtTheEnd)
{
    startWith(kTwelve);
    // 春 and 风 are 399 ms apart and form one group. The 400 ms gap closes it as a group of two, and
    // 吹绿了, 100 ms apart, are still an open group of three when the test ends.
    type(u'春');
    seams.clock.advance(399);
    type(u'风');
    seams.clock.advance(400);
    type(u'吹');
    seams.clock.advance(100);
    type(u'绿');
    seams.clock.advance(100);
    type(u'了');
    endAfter(1);
    EXPECT_EQ(result(CTestResultDlg::GroupsOfTwo), 1);
    EXPECT_EQ(result(CTestResultDlg::GroupsOfThree), 1); // still open at the end
    EXPECT_EQ(result(CTestResultDlg::GroupsOfOne), 0);
}

TEST_F(ViewTest, TheOpenGroupIsNotCountedWhenTheTestEndsAtTheFirstCharacter)
{
    startWith(kTwelve);
    // The two characters form an open group, but with the cursor back at 0 at the end, neither a
    // group of two nor one is counted.
    type(QStringLiteral("春风"));
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    endAfter(1);
    EXPECT_EQ(result(CTestResultDlg::GroupsOfTwo), 0);
    EXPECT_EQ(result(CTestResultDlg::GroupsOfOne), 0);
}

TEST_F(ViewTest, TheFirstCharacterOfANewTestOpensAGroupOfOne)
{
    startWith(kTwelve);
    type(QStringLiteral("春风"));
    view->OnTestEnd();
    start();
    // Only 100 ms have passed since the last test's last character, yet 春 starts the new test's
    // first group instead of joining that one.
    seams.clock.advance(100); // well within a group of the last test's last character
    type(u'春');
    EXPECT_EQ(view->figures().groups, (KeystrokeGroups{1, 0, 0, 0, 0, 0}));
    // After a 500 ms gap, 风 opens a new group, and the counts show 1 in both of the first two
    // places.
    seams.clock.advance(500);
    type(u'风');
    EXPECT_EQ(view->figures().groups, (KeystrokeGroups{1, 1, 0, 0, 0, 0}));
}

TEST_F(ViewTest, TheClockRunsInItsPaneAndTheLimitEndsTheTestAtThreeMinutes)
{
    // A limit of 3 minutes is 180 seconds.
    ASSERT_TRUE(writeSetting(settings::TimeLimitOn, 1));
    ASSERT_TRUE(writeSetting(settings::TimeLimitMinutes, 3));
    startWith(kTwelve);
    type(u'春');
    tick(1);
    EXPECT_EQ(clockPane(), QStringLiteral("00:00:01"));
    // After 179 ticks the pane shows 00:02:59 and the test still runs.
    tick(178);
    EXPECT_EQ(clockPane(), QStringLiteral("00:02:59"));
    EXPECT_TRUE(view->isTesting());
    // The 180th tick ends the test without updating the pane, which stays at 00:02:59, while the
    // result records 180 seconds.
    tick(1);
    EXPECT_FALSE(view->isTesting());
    EXPECT_EQ(clockPane(), QStringLiteral("00:02:59"));
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(result(CTestResultDlg::Seconds), 180);
}

TEST_F(ViewTest, ALimitLoweredBelowTheElapsedTimeLeavesTheEndToTheCommand)
{
    ASSERT_TRUE(writeSetting(settings::TimeLimitOn, 1));
    startWith(kTwelve);
    // After 200 s, lowering the limit to 3 minutes (180 s) leaves the limit already passed. Later
    // ticks do not end the test, the clock reaches 1200 s (00:20:00), and only OnTestEnd stops it.
    tick(200);
    onDialog = changedOptions([](COptionsDlg& options) {
        options.findChild<QLineEdit*>(QStringLiteral("Minutes_1024"))->setText(QStringLiteral("3"));
    });
    view->OnOptions();
    ASSERT_EQ(view->settings().minutes, 3);
    tick(1000);
    EXPECT_TRUE(view->isTesting());
    EXPECT_EQ(clockPane(), QStringLiteral("00:20:00"));
    view->OnTestEnd();
    EXPECT_FALSE(view->isTesting());
}

TEST_F(ViewTest, ATestWithoutTimeOrTypingShowsNoResult)
{
    // Ending before any tick, or after ticks with nothing typed, shows no result dialog and
    // records no result.
    startWith(kTwelve);
    type(u'春');
    view->OnTestEnd(); // before the first tick
    start();
    tick(5);
    view->OnTestEnd(); // nothing typed
    EXPECT_TRUE(results.isEmpty());
    EXPECT_TRUE(seams.ui.modalWindows().isEmpty());
}

TEST_F(ViewTest, TheResultDialogShowsTheArticlesFiguresBesideTheUsers)
{
    startWith(kTwelve);
    type(QStringLiteral("春风吹雨"));
    endAfter(30);
    ASSERT_EQ(seams.ui.modalWindows().size(), 1);
    EXPECT_EQ(seams.ui.modalWindows()[0].windowTitle, QStringLiteral("测试结果"));
    const auto figures = lastResult();
    for (int i = 0; i < kArticleStatistics; ++i)
        EXPECT_EQ(figures[std::size_t(i)], i + 1) << i; // the document's figures as made
    // 春风吹雨 in 30 s: 4 typed and 3 correct. Speed is 4 × 60 / 30 = 8, accuracy 75, and effective
    // speed 3 × 60 / 30 = 6; typed with no clock advance, the four form one group of four.
    EXPECT_EQ(result(CTestResultDlg::TypedCharacters), 4);
    EXPECT_EQ(result(CTestResultDlg::GroupsOfMore), 0);
    EXPECT_EQ(result(CTestResultDlg::GroupsOfFour), 1);
    EXPECT_EQ(result(CTestResultDlg::Seconds), 30);
    EXPECT_EQ(result(CTestResultDlg::Speed), 8);
    EXPECT_EQ(result(CTestResultDlg::Accuracy), 75);
    EXPECT_EQ(result(CTestResultDlg::EffectiveSpeed), 6);
}

TEST_F(ViewTest, TheCursorIconCyclesThroughItsFourPicturesAndFollowsTheCursor)
{
    startWith(kTwelve);
    // Each tick advances the picture 133→134→135→136 and then wraps back to 133.
    for (int expected : {134, 135, 136, 133, 134}) {
        view->OnTimer(CCorvelleView::TIMER_CURSOR_ICON);
        EXPECT_EQ(view->nextCursorIcon(), expected);
    }
    type(QStringLiteral("春风吹"));
    EXPECT_TRUE(view->partialRedrawPending());
    // The icon tick also performs the pending partial redraw and moves the icon to the cursor's
    // cell: index 3 gives x = 3 × 40 + 15 = 135 at y = 45.
    view->OnTimer(CCorvelleView::TIMER_CURSOR_ICON);
    EXPECT_FALSE(view->partialRedrawPending());
    EXPECT_EQ(view->cursorIcon()->pos(), QPoint(3 * 40 + 15, 45));
    EXPECT_FALSE(view->cursorIcon()->pixmap().isNull());
}

TEST_F(ViewTest, AResizeDuringATestRedrawsEverythingAtTheNextTick)
{
    startWith(kTwelve);
    type(u'春');
    // A resize during a test marks a full redraw, and the next icon tick clears both the full and
    // the partial marks.
    frame->resize(700, 500);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->fullRedrawPending());
    view->OnTimer(CCorvelleView::TIMER_CURSOR_ICON);
    EXPECT_FALSE(view->fullRedrawPending());
    EXPECT_FALSE(view->partialRedrawPending());
}

TEST_F(ViewTest, AClientTooNarrowForOneCharacterPaintsNothingAndTheCursorStillMoves)
{
    build(QString(), QSize(120, 400));
    load(makeArticle(kTwelve));
    frame->setMinimumSize(0, 0);
    view->setFixedWidth(40);
    QCoreApplication::processEvents();
    // At 40 pixels wide no character fits a line. The viewport, sampled every third pixel, is
    // plain white.
    ASSERT_EQ(view->charactersPerLine(), 0);
    const QImage picture = view->viewport()->grab().toImage();
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3)
            ASSERT_EQ(picture.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
    start();
    type(u'春');
    // The cursor still moves as if each line held one character: 春 moves it to 1, Down to 2 and Up
    // back to 1. That is the second line, so the icon stands at y = 80 + 45.
    key(Qt::Key_Down);
    key(Qt::Key_Up);
    view->OnTimer(CCorvelleView::TIMER_CURSOR_ICON);
    // A line of one character: typing, Down and Up each move one character.
    EXPECT_EQ(view->cursorPosition(), 1);
    EXPECT_EQ(view->cursorIcon()->pos(), QPoint(15, 80 + 45));
}

TEST_F(ViewTest, WordsArePaintedInAlternatingColoursAndJudgedCharactersInTheirs)
{
    buildWith(kTwelve, {2, 1, 4, 1, 4});
    const int cell = QFontMetrics(view->articleFont()).height();
    // Cells are a font height wide, start after the 15-pixel margin and lie in the first line at y
    // = 0.
    const auto cellRect = [&](int index) { return QRect(15 + index * cell, 0, cell, cell); };
    const QColor black(Qt::black);
    const QColor blue(0, 0, 255);  // 交替颜色二, 0xFF0000 as 0x00BBGGRR
    const QColor green(0, 255, 0); // 正确文本颜色
    const QColor red(255, 0, 0);   // 错误文本颜色
    QImage picture = view->viewport()->grab().toImage();
    // Word 0 (cells 0 and 1) is painted black and word 1 (cell 2) blue.
    EXPECT_TRUE(holdsColour(picture, cellRect(0), black));
    EXPECT_FALSE(holdsColour(picture, cellRect(0), blue));
    EXPECT_TRUE(holdsColour(picture, cellRect(2), blue));
    EXPECT_FALSE(holdsColour(picture, cellRect(2), black));

    start();
    type(QStringLiteral("春雨"));
    picture = view->viewport()->grab().toImage();
    // After 春雨, cell 0 is painted green and cell 1 red, and cell 2, not yet typed, stays blue.
    EXPECT_TRUE(holdsColour(picture, cellRect(0), green));
    EXPECT_TRUE(holdsColour(picture, cellRect(1), red));
    EXPECT_TRUE(holdsColour(picture, cellRect(2), blue));
}

TEST_F(ViewTest, ScrollSizesFollowTheArticlesLines)
{
    buildWith(QString(2000, QChar(u'春')));
    // The line count is rounded up. Each line is 80 pixels, so the bar's maximum is lines × 80
    // minus the viewport height, with a single step of 40 and a page step of the viewport height.
    const int lines = (2000 + view->charactersPerLine() - 1) / view->charactersPerLine();
    QScrollBar* bar = view->verticalScrollBar();
    EXPECT_EQ(bar->maximum(), lines * 80 - view->viewport()->height());
    EXPECT_EQ(bar->singleStep(), 40);
    EXPECT_EQ(bar->pageStep(), view->viewport()->height());
}

TEST_F(ViewTest, TypingNearTheBottomScrollsOneLine)
{
    build(QString(), QSize(800, 300));
    load(makeArticle(QString(400, QChar(u'春'))));
    start();
    const int perLine = view->charactersPerLine();
    // Down until the icon stands within 90 pixels of the bottom.
    int moves = 0;
    // moves counts only the presses made: once the bar leaves 0, the && stops before the
    // increment, and at most 10 presses are made.
    while (view->verticalScrollBar()->value() == 0 && moves++ < 10)
        key(Qt::Key_Down);
    // The first scroll is exactly one line, 80 pixels, and the cursor has moved moves whole lines.
    EXPECT_EQ(view->verticalScrollBar()->value(), 80);
    EXPECT_EQ(view->cursorPosition(), moves * perLine);
}

// How the cursor gets where an input method asks for the typing cell: characters typed from the
// start, then Down pressed, then the scroll bar moved by hand (0: left where the keys put it); and
// whether the view has scrolled by then.
struct TypingCellCase
{
    const char* name;
    int typed;
    int downs;
    int scrolledTo;
    bool scrolled;
};

class TypingCellTest : public ViewTest, public ::testing::WithParamInterface<TypingCellCase>
{
};

TEST_P(TypingCellTest, IsTheCellOfTheCharacterAtTheCursorAndTheInputMethodIsTold)
{
    build(QString(), QSize(800, 300));
    load(makeArticle(QString(400, QChar(u'春'))));
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    view->setFocus();
    ASSERT_TRUE(view->hasFocus());
    // Counts each cursorRectangleChanged from the application's input method, the signal a desktop
    // input method follows.
    QSignalSpy told(QGuiApplication::inputMethod(), &QInputMethod::cursorRectangleChanged);
    start();
    EXPECT_TRUE(view->inputMethodQuery(Qt::ImEnabled).toBool());
    const TypingCellCase& step = GetParam();
    // Every move and scroll is told at once, before the next composition opens a list.
    auto toldAgain = [&, before = qsizetype(0)]() mutable {
        const bool again = told.size() > before;
        before = told.size();
        return again;
    };
    // The start itself tells the input method where the typing cell is.
    EXPECT_TRUE(toldAgain());
    for (int i = 0; i < step.typed; ++i) {
        type(u'春');
        EXPECT_TRUE(toldAgain());
    }
    for (int i = 0; i < step.downs; ++i) {
        key(Qt::Key_Down);
        EXPECT_TRUE(toldAgain());
    }
    if (step.scrolledTo > 0) {
        view->verticalScrollBar()->setValue(step.scrolledTo);
        EXPECT_TRUE(toldAgain());
    }

    const int perLine = view->charactersPerLine();
    // Each Down moves one whole line, so the index is typed + downs × perLine.
    const int index = step.typed + step.downs * perLine;
    ASSERT_EQ(view->cursorPosition(), index);
    const int cell = QFontMetrics(view->articleFont()).height();
    const int scrollY = view->verticalScrollBar()->value();
    EXPECT_EQ(scrollY > 0, step.scrolled);
    // Column index % perLine times the cell after the 15-pixel margin; line index / perLine times
    // two cells, the line height; then minus the scroll.
    const QRect expected(15 + index % perLine * cell, index / perLine * 2 * cell - scrollY, cell, cell);
    EXPECT_EQ(view->inputMethodQuery(Qt::ImCursorRectangle).toRect(), expected);
    // What a desktop input method reads: the same cell, in the window's coordinates.
    EXPECT_EQ(QGuiApplication::inputMethod()->cursorRectangle().toRect(),
              expected.translated(view->mapTo(frame.get(), QPoint())));
}

INSTANTIATE_TEST_SUITE_P(Positions, TypingCellTest,
                         ::testing::Values(TypingCellCase{"AtTheStart", 0, 0, 0, false},
                                           TypingCellCase{"AfterTyping", 3, 0, 0, false},
                                           TypingCellCase{"OnTheNextLine", 2, 1, 0, false},
                                           TypingCellCase{"ScrolledByTheCursor", 1, 3, 0, true},
                                           TypingCellCase{"ScrolledByTheBar", 5, 2, 200, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewTest, ADesktopInputMethodsCommitIsJudgedCharacterByCharacter)
{
    startWith(kTwelve);
    QInputMethodEvent commit;
    // Both committed characters are judged in order: 春 correct, 雨 wrong against 风. Position 2
    // stays '0', and typed counts two.
    commit.setCommitString(QStringLiteral("春雨"));
    QCoreApplication::sendEvent(view, &commit);
    EXPECT_EQ(view->typingStatus().left(3), QByteArray("230"));
    EXPECT_EQ(view->figures().typed, 2);
}

TEST_F(ViewTest, TheLayoutChangeRequestIsRefusedOnlyDuringATestWithAutomaticSwitching)
{
    buildWith(kTwelve);
    // Idle, the layout change request is granted (true). During a test with automatic switching,
    // the stored default, it is refused.
    EXPECT_TRUE(view->WindowProc(platform::WM_INPUTLANGCHANGEREQUEST, 0, 0));
    start();
    EXPECT_FALSE(view->WindowProc(platform::WM_INPUTLANGCHANGEREQUEST, 0, 0));
    view->OnTestEnd();

    ASSERT_TRUE(writeSetting(settings::AutoInputMethod, 0));
    // Dropping the window makes startWith build a new one, which reads the changed setting.
    frame.reset();
    startWith(kTwelve);
    // With automatic switching off, the request is granted even during a test.
    EXPECT_TRUE(view->WindowProc(platform::WM_INPUTLANGCHANGEREQUEST, 0, 0));
}

TEST_F(ViewTest, F1OpensTheHelpFileWhetherOrNotATestRuns)
{
    // An empty help file is enough; seams.opened records each opening, once idle and once during
    // the test.
    ASSERT_TRUE(testsupport::writeFile(helpFilePath(), {}));
    buildWith(kTwelve);
    key(Qt::Key_F1);
    start();
    key(Qt::Key_F1);
    EXPECT_EQ(seams.opened, QStringList(2, helpFilePath()));
}

TEST_F(ViewTest, OptionsTakeTheColoursAndWithoutSegmentationEveryWordHasTheFirstColour)
{
    buildWith(kTwelve);
    onDialog = changedOptions([](COptionsDlg& options) {
        options.findChild<QCheckBox*>(QStringLiteral("SegmentationDisplay_1018"))->setChecked(false);
    });
    view->OnOptions();
    // Without segmentation display, the second alternating colour and the hint colour both become
    // the first colour.
    EXPECT_FALSE(view->settings().segmentationDisplay);
    EXPECT_EQ(view->settings().alternateColor2, view->settings().alternateColor1);
    EXPECT_EQ(view->settings().hintColor, view->settings().alternateColor1);

    // A rejected options dialog leaves every setting as it was.
    onDialog = [](QDialog*) { return int(QDialog::Rejected); };
    const SettingsValues before = view->settings();
    view->OnOptions();
    EXPECT_EQ(view->settings(), before);
}

TEST_F(ViewTest, TheCursorIconStandsOnTheArticlesBackgroundAlsoAfterTheOptionsChangeIt)
{
    ASSERT_TRUE(writeSetting(settings::BackgroundColor, 0xE0F0FF));
    startWith(kTwelve);
    // 0xE0F0FF in 0x00BBGGRR order is red 0xFF, green 0xF0, blue 0xE0, so the icon's window colour
    // matches the article's background.
    EXPECT_EQ(view->cursorIcon()->palette().color(QPalette::Window), QColor(0xFF, 0xF0, 0xE0));
    onDialog = changedOptions([](COptionsDlg& options) { options.OnRestoreDefaultColors(); });
    view->OnOptions();
    // Restoring the default colours through the options also repaints the icon's background white.
    EXPECT_EQ(view->cursorIcon()->palette().color(QPalette::Window), QColor(Qt::white));
}

// Typing through the built-in input method itself, into a test already running.
class ViewTypingTest : public ViewTest
{
protected:
    void SetUp() override
    {
        // The sample files must be in the system folder before reloadFiles, so the installed input
        // method reads them. Focus on the view lets key clicks reach it once the test has started.
        ASSERT_TRUE(imetest::writeSampleFiles(folders.systemFolder()));
        inputMethod = &platform::ime::InputMethod::install();
        inputMethod->reloadFiles();
        buildWith(QStringLiteral("木好的木"));
        view->setFocus();
        start();
    }
    void TearDown() override
    {
        // Layouts and the input method's files are reset for the next test.
        platform::KeyboardLayouts::instance().reset();
        inputMethod->reloadFiles();
    }

    platform::ime::InputMethod* inputMethod = nullptr;
};

TEST_F(ViewTypingTest, ATestSwitchesTheInputMethodOnAndCountsTheDigitsOfEachCode)
{
    // The test's start has switched the active layout away from US English.
    EXPECT_NE(platform::KeyboardLayouts::instance().activeLayoutId(), platform::kUsEnglishLayoutId);
    // Four digits give one correct character: the keystroke count grows by digit (4) while typed
    // grows by character.
    QTest::keyClicks(view, QStringLiteral("4040"));
    EXPECT_EQ(view->typingStatus(), QByteArray("2101"));
    EXPECT_EQ(view->figures().keystrokes, 4);
    // Two more digits give two more correct characters: 6 keystrokes for 3 typed characters.
    QTest::keyClicks(view, QStringLiteral("88"));
    EXPECT_EQ(view->typingStatus(), QByteArray("2221"));
    EXPECT_EQ(view->figures().keystrokes, 6);
    EXPECT_EQ(view->figures().typed, 3);
    endAfter(1);
    // Ending the test switches back to US English, and the result reports the 6 digits.
    EXPECT_EQ(platform::KeyboardLayouts::instance().activeLayoutId(), platform::kUsEnglishLayoutId);
    EXPECT_EQ(result(CTestResultDlg::UserKeystrokes), 6);
}

TEST_F(ViewTypingTest, CtrlSpaceCannotLeaveTheInputMethodDuringATest)
{
    const QByteArray during = platform::KeyboardLayouts::instance().activeLayoutId();
    // During a test, Ctrl+Space leaves the input method's layout active.
    QTest::keyClick(view, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(platform::KeyboardLayouts::instance().activeLayoutId(), during);
    view->OnTestEnd();
    // Idle, the request is granted: from US English back to the input method.
    QTest::keyClick(view, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(platform::KeyboardLayouts::instance().activeLayoutId(), during);
}

// The input method not installed.
class MissingInputMethodTest : public PracticeWindowTest
{
protected:
    // The fixture base is told the input method is not installed.
    MissingInputMethodTest() : PracticeWindowTest(false) {}
};

TEST_F(MissingInputMethodTest, AtConstructionItIsToldAndTestsRunWithoutSwitching)
{
    build();
    EXPECT_EQ(seams.ui.messageTexts(), QStringList{QStringLiteral("请安装Talvoren汉字输入法2002简易版！")});
    // No input method layout is found (0), but an English layout is.
    EXPECT_EQ(view->imeLayout(), 0u);
    EXPECT_NE(view->englishLayout(), 0u);
    seams.ui.clearRecords();
    load(makeArticle(kTwelve));
    // Tests start and end without any switching, with no further message and without ending the
    // program.
    view->OnTestStart();
    EXPECT_TRUE(view->isTesting());
    view->OnTestEnd();
    EXPECT_TRUE(seams.ui.messageTexts().isEmpty());
    EXPECT_TRUE(programEnds.isEmpty());
}

TEST_F(MissingInputMethodTest, AtTheFirstSwitchItIsToldAndTheProgramEndsWithOne)
{
    // With automatic switching off, construction says nothing about the missing input method.
    ASSERT_TRUE(writeSetting(settings::AutoInputMethod, 0));
    build();
    EXPECT_TRUE(seams.ui.messageTexts().isEmpty());
    load(makeArticle(kTwelve));
    onDialog = changedOptions([](COptionsDlg& options) {
        options.findChild<QCheckBox*>(QStringLiteral("AutoInputMethod_1021"))->setChecked(true);
    });
    view->OnOptions();
    // The first switch, once the options have turned automatic switching on, shows the message and
    // ends the program with code 1.
    view->OnTestStart();
    EXPECT_EQ(seams.ui.messageTexts(),
              QStringList{QStringLiteral("请安装Talvoren汉字输入法后再运行本软件！")});
    EXPECT_EQ(programEnds, QList<int>{1});
}

} // namespace
