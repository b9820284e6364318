// The two book upgrade dialogs through their widgets: what they show, the rebuild, and the messages.
#include "platform/codefile.h"
#include "platform/filelock.h"
#include "platform/gbk.h"
#include "segmentation/core/bookplacement.h"
#include "segmentation/core/settings.h"
#include "segmentation/ui/buildprogress.h"
#include "segmentation/ui/cupgradecodebookdlg.h"
#include "segmentation/ui/cupgradecustomcodebookdlg.h"
#include "tests/support/files.h"
#include "tests/support/installedseams.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace segmentation;
namespace codefile = platform::codefile;

namespace {

using testsupport::writeFile;

// A code file of one word, padded to a size that shows as whole kilobytes.
QByteArray codeFile(int kilobytes)
{
    // The word goes in as GBK bytes, and the given number of kilobytes of 'a' fills the second
    // field, so codeFile(2) shows as "2K" in the first test.
    const QByteArray word = platform::gbk::encode(QStringLiteral("中国"));
    return codefile::writeCodeFile(
        {"UpgradeTest", QByteArray(kilobytes * 1024, 'a'), "", {}, {{"500601", {word}}}});
}

// The fixture adds lookups of the dialogs' widgets by object name, so the tests depend only on
// those names and not on the layout. The sandbox it derives from gives the folders, the recorded
// message boxes in seams.ui and writeSetting.
class UpgradeDlgTest : public testsupport::SandboxedTest
{
protected:
    QString system(const char* name) const { return folders.systemFolder() + QLatin1String(name); }
    QString program(const char* name) const { return folders.programFolder() + QLatin1String(name); }

    // EXPECT_NE is used rather than ASSERT_NE because gtest's ASSERT macros may only be used in
    // functions returning void. A missing widget is reported with its name.
    template <typename T> static T* control(QDialog& dialog, const char* name)
    {
        T* widget = dialog.findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static QString text(QDialog& dialog, const char* name) { return control<QLabel>(dialog, name)->text(); }
    static void click(QDialog& dialog, const char* name)
    {
        // QTest sends a real press and release, so the button's clicked handler runs as it would
        // for a user.
        QTest::mouseClick(control<QPushButton>(dialog, name), Qt::LeftButton);
    }
};

TEST_F(UpgradeDlgTest, ShowsTheCodeFileOfTheEditionAndNoBook)
{
    ASSERT_TRUE(writeFile(system("orvesk.mb"), codeFile(2)));
    ASSERT_TRUE(writeFile(system("orveske.mb"), codeFile(5)));
    // The two editions get code files of different sizes, so the size label shows which file the
    // dialog read: orvesk.mb for edition 0 and orveske.mb for edition 1.
    for (const auto& [edition, size] : {std::pair{0, "2K"}, std::pair{1, "5K"}}) {
        ASSERT_TRUE(writeSetting(settings::Edition, edition));
        CUpgradeCodeBookDlg dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("升级码本"));
        EXPECT_EQ(dialog.edition(), edition);
        EXPECT_EQ(text(dialog, "CodeFileSize_1005"), QLatin1String(size));
        // The time depends on when the file was written, so it is only checked to be non-empty.
        EXPECT_FALSE(text(dialog, "CodeFileTime_1002").isEmpty());
        EXPECT_EQ(text(dialog, "BookTime_1003"), QStringLiteral("无"));
        EXPECT_EQ(text(dialog, "BookSize_1006"), QStringLiteral("无"));
        // The progress bar stays hidden until a rebuild starts.
        EXPECT_TRUE(control<QProgressBar>(dialog, "Progress_1004")->isHidden());
    }
}

TEST_F(UpgradeDlgTest, AMissingCodeFileShowsNothing)
{
    CUpgradeCodeBookDlg dialog;
    // With no code file at all, the time label gets this text and the size label stays empty. The
    // book labels instead get the placeholder that the first test checks.
    EXPECT_EQ(text(dialog, "CodeFileTime_1002"), QStringLiteral("Nothing"));
    EXPECT_EQ(text(dialog, "CodeFileSize_1005"), QString());
    QStringList groups;
    // The titles are compared in the order findChildren returns the group boxes.
    for (const QGroupBox* group : dialog.findChildren<QGroupBox*>())
        groups << group->title();
    EXPECT_EQ(groups,
              (QStringList{QStringLiteral("系统中当前码本信息"), QStringLiteral("本软件使用码本信息")}));
}

// The rebuild takes orvesk.mb for either edition, says so, shows the book's new facts and stays open;
// a second one in the same dialog replaces the book again, and the next dialog reads the facts back.
TEST_F(UpgradeDlgTest, ARebuildShowsTheBooksNewFactsAndStaysOpen)
{
    ASSERT_TRUE(writeSetting(settings::Edition, 0));
    ASSERT_TRUE(writeFile(system("orvesk.mb"), codeFile(3)));
    {
        CUpgradeCodeBookDlg dialog;
        dialog.show();
        for (int run = 0; run < 2; ++run) {
            // Records are cleared on each run so that the message check sees only this click's
            // box.
            seams.ui.clearRecords();
            click(dialog, "Start_1");
            ASSERT_EQ(seams.ui.messageTexts(), QStringList{QStringLiteral("成功升级码本")});
            EXPECT_EQ(seams.ui.messageBoxes().first().title, QStringLiteral("Corvelle"));
            EXPECT_TRUE(dialog.isVisible());
            // The rebuild does not call done(), so result() keeps its starting value of 0.
            EXPECT_EQ(dialog.result(), 0);
            EXPECT_EQ(text(dialog, "BookTime_1003"), text(dialog, "CodeFileTime_1002"));
            EXPECT_EQ(text(dialog, "BookSize_1006"), QStringLiteral("3K"));
            EXPECT_TRUE(control<QProgressBar>(dialog, "Progress_1004")->isHidden());
            // The index has the same size after the second run, so the second rebuild replaced the
            // book rather than adding to it.
            EXPECT_EQ(QFile(program("index.dat")).size(), 48132);
        }
    }
    // The first dialog is destroyed by this point, so these facts come from the files on disk and
    // not from the first dialog's state.
    CUpgradeCodeBookDlg reopened;
    EXPECT_EQ(reopened.bookTime(), reopened.codeFileTime());
    EXPECT_EQ(reopened.bookSize(), QStringLiteral("3K"));
}

TEST_F(UpgradeDlgTest, ACodeFileThatCannotBeOpenedIsToldInAPlainBoxAndKeepsTheBook)
{
    ASSERT_TRUE(writeSetting(settings::Edition, 0));
    ASSERT_TRUE(writeFile(system("orvesk.mb"), codeFile(1)));
    CUpgradeCodeBookDlg dialog;
    // The first click builds a 1K book. Removing the code file afterwards means the second click
    // fails to open it while a book already exists.
    click(dialog, "Start_1");
    ASSERT_TRUE(QFile::remove(system("orvesk.mb")));
    seams.ui.clearRecords();
    click(dialog, "Start_1");
    ASSERT_EQ(seams.ui.messageBoxes().size(), 1);
    EXPECT_EQ(seams.ui.messageBoxes().first().text, QStringLiteral("不能打开码本文件"));
    EXPECT_EQ(seams.ui.messageBoxes().first().title, QStringLiteral("错误"));
    EXPECT_EQ(seams.ui.messageBoxes().first().flags, platform::MB_OK);
    // The failed rebuild leaves the earlier book and its facts unchanged.
    EXPECT_EQ(text(dialog, "BookSize_1006"), QStringLiteral("1K"));
    EXPECT_TRUE(QFile::exists(program("Durid.dat")));
}

TEST_F(UpgradeDlgTest, ADamagedCodeFileIsToldWithItsReason)
{
    QByteArray damaged = codeFile(1);
    // No edition is written here, and the reported path shows that the dialog's default reads
    // orvesk.mb.
    damaged.chop(1); // the word group loses its closing 0xFF
    ASSERT_TRUE(writeFile(system("orvesk.mb"), damaged));
    CUpgradeCodeBookDlg dialog;
    click(dialog, "Start_1");
    ASSERT_EQ(seams.ui.messageBoxes().size(), 1);
    EXPECT_TRUE(seams.ui.messageBoxes().first().text.contains(system("orvesk.mb")));
    EXPECT_EQ(text(dialog, "BookTime_1003"), QStringLiteral("无"));
    // A code file that fails to parse leaves no book file behind.
    EXPECT_FALSE(QFile::exists(program("Durid.dat")));
}

// Another program's build of the book holds this one off for a while; then the dialog says so and
// goes on showing the book that stays.
TEST_F(UpgradeDlgTest, ABuildOfAnotherProgramIsToldAndTheBookStays)
{
    ASSERT_TRUE(writeSetting(settings::Edition, 0));
    ASSERT_TRUE(writeFile(system("orvesk.mb"), codeFile(1)));
    CUpgradeCodeBookDlg dialog;
    // A 1K book is built first. Rewriting the code file at 2K means that a rebuild getting through
    // would change the size label to 2K.
    click(dialog, "Start_1");
    ASSERT_TRUE(writeFile(system("orvesk.mb"), codeFile(2)));
    platform::FileLock other(program("Durid.dat.lock"));
    // A second FileLock on the book's lock file stands in for the other program, and the zero
    // timeout takes the lock at once.
    ASSERT_TRUE(other.lock(std::chrono::milliseconds(0), nullptr));
    // With a zero wait, the dialog gives up on the held lock straight away instead of waiting.
    setBookLockWait(std::chrono::milliseconds(0));
    seams.ui.clearRecords();
    click(dialog, "Start_1");
    // The wait is restored right after the click, before any check.
    setBookLockWait(std::chrono::seconds(10));
    EXPECT_EQ(seams.ui.messageTexts(),
              QStringList{QStringLiteral("另一个程序正在更新Durid.dat和index.dat，请稍后再试。"
                                         "原来的Durid.dat和index.dat没有改变。")});
    EXPECT_EQ(text(dialog, "BookSize_1006"), QStringLiteral("1K"));
}

TEST_F(UpgradeDlgTest, ExitClosesWithCancel)
{
    CUpgradeCodeBookDlg dialog;
    dialog.show();
    click(dialog, "Exit_2");
    // Exit rejects the dialog and builds nothing.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(QFile::exists(program("Durid.dat")));
}

TEST(BuildProgress, StepsOneAtATimeAndStartsAgainPastItsMaximum)
{
    QProgressBar bar;
    bar.hide();
    // startProgress shows the bar and sets its range and its first value.
    startProgress(&bar);
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.minimum(), 1);
    EXPECT_EQ(bar.maximum(), 7000);
    EXPECT_EQ(bar.value(), 1);
    stepProgress(&bar);
    EXPECT_EQ(bar.value(), 2);
    bar.setValue(7000);
    // A step from the maximum wraps to the minimum instead of stopping.
    stepProgress(&bar);
    EXPECT_EQ(bar.value(), 1);
}

// --- The custom book's dialog --------------------------------------------------------------------

QByteArray userWordFile()
{
    // This is one user word: the code "1234" as an ASCII code field, with a GBK word.
    return codefile::writeUserWordFile(
        {{codefile::asciiCodeField("1234"), platform::gbk::encode(QStringLiteral("人民"))}});
}

// Without an edition setting, the custom dialog reports edition 1 and reads ZDYgbk.TXT. A
// successful build accepts and closes the dialog without any message.
TEST_F(UpgradeDlgTest, TheCustomDialogBuildsFromTheEditionsFileAndCloses)
{
    ASSERT_TRUE(writeFile(system("ZDYgbk.TXT"), userWordFile()));
    CUpgradeCustomCodeBookDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("升级自定义码本"));
    EXPECT_EQ(dialog.edition(), 1);
    EXPECT_TRUE(control<QProgressBar>(dialog, "Progress_1047")->isHidden());
    dialog.show();
    click(dialog, "Ok_1");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(seams.ui.messageBoxes().isEmpty());
    // The custom index comes out the same size as the main dialog's index.dat.
    EXPECT_EQ(QFile(program("indexzdy.dat")).size(), 48132);
    EXPECT_TRUE(QFile::exists(program("zdyDurid.dat")));
}

TEST_F(UpgradeDlgTest, TheCustomDialogClosesAfterAFileThatCannotBeOpened)
{
    ASSERT_TRUE(writeFile(system("ZDYgbk.TXT"), userWordFile())); // the other edition's file
    // With edition 0, the dialog looks for the other edition's file, which is absent, so the open
    // fails.
    ASSERT_TRUE(writeSetting(settings::Edition, 0));
    CUpgradeCustomCodeBookDlg dialog;
    dialog.show();
    click(dialog, "Ok_1");
    EXPECT_EQ(seams.ui.messageTexts(), QStringList{QStringLiteral("不能打开自定义文件")});
    EXPECT_EQ(seams.ui.messageBoxes().first().title, QStringLiteral("错误"));
    // Unlike the main dialog, the custom dialog closes as accepted even after the error box.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(QFile::exists(program("indexzdy.dat")));
}

TEST_F(UpgradeDlgTest, CancellingTheCustomDialogBuildsNothing)
{
    ASSERT_TRUE(writeFile(system("ZDYgbk.TXT"), userWordFile()));
    CUpgradeCustomCodeBookDlg dialog;
    dialog.show();
    // Cancel rejects the dialog before any build.
    click(dialog, "Cancel_2");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(QFile::exists(program("indexzdy.dat")));
}

} // namespace
