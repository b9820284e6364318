// The picture drill through its real widgets: three tries a picture, Space giving a picture up, the
// keypad typing digits with NumLock off, and what the window does at start, stop and leaving.
#include "exercises/frmbixing.h"
#include "tests/exercises/drillfixture.h"

#include "platform/keyboard.h"
#include "platform/resources.h"
#include "platform/windowproc.h"
#include "shell/frmresult.h"
#include "shell/module1.h"

#include <QTest>

namespace drilltest {
namespace {

// Number of pictures on one page; every loop over boxes and pictures runs k from 0 to kPage - 1.
constexpr int kPage = exercises::Frmbixing::kPageSize;

// Row 0 gives "10000" and row 31 gives "10031", so each row of a page has its own five-digit code.
QString fiveDigits(int row)
{
    return QString::number(10000 + row);
}

// Row 13 gives "3"; these one-digit codes repeat every ten rows.
QString oneDigit(int row)
{
    return QString::number(row % 10);
}

// Fixture that writes a picture table into the program folder's database file, opens the drill on
// it and keeps the opened window for the helpers below.
class PictureDrill : public DrillTest
{
protected:
    // The lesson test calls this twice with different tables and expects both tables in the one
    // file.
    void usePictures(const QString& table, const QList<PictureRow>& rows)
    {
        createPictureDatabase(folders.programFolder() + QStringLiteral("talvorendb.dat"), table, rows);
    }
    // Must follow usePictures: the drill reads whatever file Module1::gDatabase was pointed at
    // when it opens.
    exercises::Frmbixing* open(const QString& title = QStringLiteral("彩色汉字"))
    {
        Module1::gDatabase =
            platform::dao::Database::open(folders.programFolder() + QStringLiteral("talvorendb.dat"));
        m_drill = openDialog<exercises::Frmbixing>("Frmbixing", title);
        return m_drill;
    }
    // A colour-character lesson (by default a little larger than a page), started on its first rows.
    void openAndStart(const QList<PictureRow>& rows = makePictureRows(kPage + 4, fiveDigits))
    {
        usePictures(QStringLiteral("ColorZi"), rows);
        open();
        startOnFirstRows(int(rows.size()));
    }
    // Draws the first kPage of the given rows before starting, so the page shows rows 0 to kPage -
    // 1 in order.
    void startOnFirstRows(int rows)
    {
        drawFirstRows(kPage, rows);
        start();
    }
    // Finds the picture label by object name, for example k = 3 looks up "Image1_3".
    QLabel* picture(int k) const { return child<QLabel>(QStringLiteral("Image1_%1").arg(k)); }
    // Key by key into box k, each key pressed and released.
    void keys(int k, const QString& text) { QTest::keyClicks(box(k), text); }
    // Changes only the first digit, so "10003" becomes "90003" and a code starting with 9 gets an
    // 8; the wrong code keeps the right length and so fills the box to its maxLength.
    QString wrongCode(int k) const
    {
        QString code = m_drill->itemCode(k);
        code[0] = code[0] == u'9' ? u'8' : u'9';
        return code;
    }

    // Null until open() runs; the helpers that read it need open() first.
    exercises::Frmbixing* m_drill = nullptr;
};

// One lesson: the window title that selects it, the table it should read, the resource number of
// the help text expected on Label6 and the code generator its table was filled with.
struct LessonCase
{
    const char* title;
    const char* table;
    int helpString;
    QString (*codeOf)(int row);
};

class PictureLesson : public PictureDrill, public ::testing::WithParamInterface<LessonCase>
{
};

// Both tables are present, so only the codes shown (one digit or five) tell which table the title
// selected.
TEST_P(PictureLesson, TitleChoosesTheTableAndTheRunKeepsUsEnglish)
{
    const LessonCase& lesson = GetParam();
    // Both tables in the file, with codes of different lengths: the page shows whose they are.
    usePictures(QStringLiteral("bixing"), makePictureRows(kPage + 4, oneDigit));
    usePictures(QStringLiteral("ColorZi"), makePictureRows(kPage + 4, fiveDigits));
    open(QString::fromUtf8(lesson.title));
    EXPECT_EQ(m_drill->windowTitle(), QString::fromUtf8(lesson.title));
    EXPECT_EQ(child<QLabel>(QStringLiteral("Label6"))->text(),
              platform::resources::string(lesson.helpString));
    // The IME layout is switched on before the start, so the layout check below shows that
    // starting switches back to US English.
    Module1::ActivateImeLayout();
    startOnFirstRows(kPage + 4);
    EXPECT_EQ(platform::KeyboardLayouts::instance().activeLayoutId(),
              QByteArray(platform::kUsEnglishLayoutId));
    EXPECT_EQ(panel(1), QStringLiteral("请在文本框中输入对应的数字"));
    // Each picture carries its code as a tooltip, has a decoded pixmap, and its box takes no more
    // characters than the code, 5 for ColorZi and 1 for bixing.
    for (int k = 0; k < kPage; ++k) {
        EXPECT_EQ(m_drill->itemCode(k), lesson.codeOf(k)) << k;
        EXPECT_EQ(picture(k)->toolTip(), lesson.codeOf(k)) << k;
        EXPECT_FALSE(picture(k)->pixmap().isNull()) << k;
        EXPECT_EQ(box(k)->maxLength(), lesson.codeOf(k).size()) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Lessons, PictureLesson,
                         ::testing::Values(LessonCase{"笔形训练", "bixing", 7, oneDigit},
                                           LessonCase{"彩色汉字", "ColorZi", 8, fiveDigits}),
                         [](const auto& info) { return std::string(info.param.table); });

// Space gives the picture up: the box turns red and shows the code, and the picture counts as
// typed but not correct before focus moves on.
TEST_F(PictureDrill, SpaceGivesThePictureUp)
{
    openAndStart();
    QTest::keyClick(box(0), Qt::Key_Space);
    EXPECT_EQ(background(box(0)), kRed);
    EXPECT_EQ(box(0)->text(), fiveDigits(0));
    EXPECT_EQ(m_drill->typedCount(), 1);
    EXPECT_EQ(m_drill->correctCount(), 0);
    EXPECT_EQ(m_drill->focusWidget(), box(1));
}

TEST_F(PictureDrill, TwoWrongTriesAndThenTheRightCodeCountAsRight)
{
    openAndStart();
    // Each wrong try of full length clears the box and leaves the focus there for another try.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        keys(0, wrongCode(0));
        EXPECT_TRUE(box(0)->text().isEmpty()) << attempt;
        EXPECT_EQ(m_drill->focusWidget(), box(0)) << attempt;
    }
    // The right code on the third try still counts as correct, with a white fill.
    keys(0, fiveDigits(0));
    EXPECT_EQ(background(box(0)), kWhite);
    EXPECT_EQ(m_drill->correctCount(), 1);
    EXPECT_EQ(m_drill->typedCount(), 1);
    EXPECT_EQ(m_drill->focusWidget(), box(1));
}

// The third wrong try reveals the code in red and counts as typed, but not as a miss; one wrong
// try on the next box keeps focus there, so its count of tries starts from zero.
TEST_F(PictureDrill, ThirdWrongTryShowsTheCodeInRedAndTheNextPictureStartsAfresh)
{
    openAndStart();
    for (int attempt = 0; attempt < 3; ++attempt)
        keys(0, wrongCode(0));
    EXPECT_EQ(background(box(0)), kRed);
    EXPECT_EQ(box(0)->text(), fiveDigits(0));
    EXPECT_EQ(m_drill->typedCount(), 1);
    EXPECT_EQ(m_drill->missCount(), 0);
    keys(1, wrongCode(1));
    EXPECT_EQ(m_drill->focusWidget(), box(1));
}

// Answered boxes are disabled; each must still keep readable text on its fill, whether that is
// white for a typed code or red for a revealed one.
TEST_F(PictureDrill, TypedAndRevealedCodesReadOnTheirFill)
{
    openAndStart();
    keys(0, fiveDigits(0));
    QTest::keyClick(box(1), Qt::Key_Space);
    for (int attempt = 0; attempt < 3; ++attempt)
        keys(2, wrongCode(2));
    for (const auto& [k, fill] : {std::pair{0, kWhite}, std::pair{1, kRed}, std::pair{2, kRed}}) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(box(k)->isEnabled());
        expectTextReadsOn(box(k), fill);
    }
}

// Command1 stops the run with no modal window and hides the pictures and boxes; the two wrong
// tries made before it are then dropped.
TEST_F(PictureDrill, WrongTriesOfAStoppedRunDoNotCountInTheNext)
{
    openAndStart();
    keys(0, wrongCode(0));
    keys(0, wrongCode(0));
    button("Command1")->click();
    EXPECT_TRUE(seams.ui.modalWindows().isEmpty());
    EXPECT_FALSE(picture(0)->isVisible());
    EXPECT_FALSE(box(0)->isVisible());
    startOnFirstRows(kPage + 4);
    // Had the earlier two tries carried over, this would be a third try that reveals the code and
    // counts as typed; instead it is a single miss.
    keys(0, wrongCode(0));
    EXPECT_EQ(m_drill->typedCount(), 0);
    EXPECT_EQ(m_drill->missCount(), 1);
}

// Row 3 holds bytes that are no image and row 4 holds none; in both cases the label falls back to
// showing the code as text.
TEST_F(PictureDrill, PictureThatDoesNotDecodeShowsItsCode)
{
    QList<PictureRow> rows = makePictureRows(kPage + 4, fiveDigits);
    rows[3].picture = QByteArrayLiteral("not a picture");
    rows[4].picture.clear();
    openAndStart(rows);
    for (int k : {3, 4}) {
        EXPECT_TRUE(picture(k)->pixmap().isNull()) << k;
        EXPECT_EQ(picture(k)->text(), fiveDigits(k)) << k;
    }
}

TEST_F(PictureDrill, LessonWithoutAPageOfAnswerablePicturesSaysSoAndStaysIdle)
{
    // 33 rows, the last never drawn, and one of the others without a code.
    QList<PictureRow> rows = makePictureRows(kPage + 1, fiveDigits);
    // Row 7, one of the drawn rows, has an empty code, so the page cannot be fully answered.
    rows[7].code.clear();
    openAndStart(rows);
    // Exactly one message box, titled with the lesson, and the start button stays enabled for
    // another try.
    ASSERT_EQ(seams.ui.messageBoxes().size(), 1);
    EXPECT_EQ(seams.ui.messageBoxes()[0].title, QStringLiteral("彩色汉字"));
    EXPECT_TRUE(button("CmdStart")->isEnabled());
}

// Starting installs a window procedure of the drill's own on the boxes; a confirmed leave must put
// the default one back on every box.
TEST_F(PictureDrill, ConfirmedLeavePutsEachBoxsOwnProcedureBack)
{
    openAndStart();
    EXPECT_NE(platform::GetWindowLongA(box(0), platform::GWL_WNDPROC), platform::defaultWindowProcedure());
    keys(0, fiveDigits(0));
    // The answer is queued before close() because closing a started run asks for confirmation.
    seams.ui.queueMessageBoxAnswer(platform::IDYES);
    m_drill->close();
    EXPECT_FALSE(m_drill->isVisible());
    for (int k = 0; k < kPage; ++k)
        EXPECT_EQ(platform::GetWindowLongA(box(k), platform::GWL_WNDPROC), platform::defaultWindowProcedure())
            << k;
}

// Both lessons of the sample database, answered on the keypad as a learner does with NumLock off.
class SamplePictureLesson : public PictureDrill, public ::testing::WithParamInterface<const char*>
{
};

// Uses the real sample database, drawing a spread page rather than the first rows, and types each
// code on the keypad with NumLock off.
TEST_P(SamplePictureLesson, RunsAPageTypedOnTheKeypad)
{
    ASSERT_NO_FATAL_FAILURE(useSampleDatabase());
    open(QString::fromUtf8(GetParam()));
    drawSpreadPage(kPage);
    start();
    // Any message box here means the sample lesson failed to start; its texts are printed, joined
    // by "|".
    ASSERT_TRUE(seams.ui.messageBoxes().isEmpty()) << seams.ui.messageTexts().join(u'|').toStdString();
    ASSERT_FALSE(platform::isNumLockOn());

    for (int k = 0; k < kPage; ++k) {
        EXPECT_FALSE(picture(k)->pixmap().isNull()) << k;
        // Key_0 plus the digit's value gives the key, so '7' is sent as Key_7 with the keypad
        // modifier.
        for (QChar digit : m_drill->itemCode(k))
            QTest::keyClick(m_drill->focusWidget(), Qt::Key(Qt::Key_0 + digit.digitValue()),
                            Qt::KeypadModifier);
    }
    // Every picture right, and the page turned.
    EXPECT_EQ(m_drill->correctCount(), kPage);
    // A full page of right answers turns the page: the current item goes back to 0 and box 0 has
    // the focus.
    EXPECT_EQ(m_drill->currentItem(), 0);
    EXPECT_EQ(m_drill->focusWidget(), box(0));
    // Thirty timer steps show as 0.5 minutes on the result form opened by Command1, with the 32
    // right answers of the page.
    timerSteps(*m_drill, 30);
    button("Command1")->click();
    ASSERT_EQ(seams.ui.modalWindows().size(), 1);
    EXPECT_EQ(FrmResult::instance().Label4()->text(), QStringLiteral("用时0.5分 打字 32个 其中正确 32个"));
}

INSTANTIATE_TEST_SUITE_P(Lessons, SamplePictureLesson, ::testing::Values("笔形训练", "彩色汉字"),
                         [](const auto& info) { return std::to_string(info.index); });

} // namespace
} // namespace drilltest
