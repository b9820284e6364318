// The practice program's start-up: one running copy, the frame with its view and document, the
// teacher switch, the code-book question and the application's command.
#include "platform/singleinstance.h"
#include "segmentation/core/frameresources.h"
#include "segmentation/ui/ccorvelleapp.h"
#include "tests/ime/support/samplecodes.h"
#include "tests/segmentation/booktestsupport.h"
#include "tests/segmentation/practicewindow.h"
#include "tests/support/files.h"

#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace practicetest;
using namespace segmentation;

namespace {

// The question the start-up asks when no code book is found; tests compare it whole against the
// message box text.
const QString kCodeBookQuestion =
    QStringLiteral("分词所用的数据不存在!\n现在需要导入数据！\n是否导入？不导入将退出本软件！");

// Fixture that builds the application lazily on the first app() call, so a test can pass
// arguments; later calls return the same object and ignore their arguments.
class AppTest : public PracticeWindowTest
{
protected:
    // The fixed path comes first as the program's own path, with the test's arguments after it;
    // the fixture's instance name goes to the single-instance check.
    CCorvelleApp& app(const QStringList& arguments = {})
    {
        if (!m_app)
            m_app = std::make_unique<CCorvelleApp>(
                QStringList{QStringLiteral("/opt/talvoren/corvelle")} + arguments, m_instanceName);
        return *m_app;
    }
    // Paths of the code book and its index in the program folder, checked after an upgrade.
    QString codeBook() const { return folders.programFolder() + QStringLiteral("Durid.dat"); }
    QString codeBookIndex() const { return folders.programFolder() + QStringLiteral("index.dat"); }
    // Builds a one-word code book ("中国" with code 1) so InitInstance finds a book and asks no
    // question. ASSERT_EQ in a helper returns only from the helper, so the calling test goes on
    // after a failure.
    void createCodeBook()
    {
        ASSERT_EQ(booktest::buildCodeBook(folders.programFolder(), folders.systemFolder(),
                                          QStringLiteral("中国=1")),
                  QString());
    }

    // A name for each fixture object, so the single-instance check of one test does not meet
    // another's.
    QString m_instanceName = uniqueInstanceName();
    std::unique_ptr<CCorvelleApp> m_app;
};

TEST_F(AppTest, ASecondCopySaysSoBringsTheFirstForwardAndEnds)
{
    // This SingleInstance plays the first copy; the application made by app() is then the second.
    platform::SingleInstance running(m_instanceName);
    ASSERT_FALSE(running.anotherIsRunning());
    QSignalSpy forward(&running, &platform::SingleInstance::comeForwardRequested);

    // The second copy shows its message, returns false and makes no frame. The first copy's signal
    // is waited for up to 2000 ms, since it arrives through the event loop.
    EXPECT_FALSE(app().InitInstance());
    EXPECT_EQ(seams.ui.messageTexts(),
              QStringList{QStringLiteral("你已经运行本次序一次了！\n我不同意你同时运行两次")});
    EXPECT_EQ(app().mainFrame(), nullptr);
    EXPECT_TRUE(forward.wait(2000));
    EXPECT_EQ(forward.count(), 1);
}

TEST_F(AppTest, TheFirstCopyShowsItsFrameWithTheCaptionAndComesForwardWhenAsked)
{
    createCodeBook();
    ASSERT_TRUE(app().InitInstance());
    CMainFrame* frame = app().mainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Talvoren输入法2002简易版教学系统 - 分词练习"));
    EXPECT_EQ(frame->centralWidget(), app().view());
    EXPECT_TRUE(seams.ui.messageTexts().isEmpty());

    // The frame is minimized first so that coming forward shows as isMinimized turning false; the
    // loop polls up to 100 × 20 ms.
    frame->showMinimized();
    platform::SingleInstance later(m_instanceName);
    ASSERT_TRUE(later.anotherIsRunning());
    later.askRunningToComeForward();
    for (int wait = 0; wait < 100 && frame->isMinimized(); ++wait)
        QTest::qWait(20);
    EXPECT_FALSE(frame->isMinimized());
}

TEST_F(AppTest, WithoutACodeBookNoEndsTheProgramAfterShowingTheWindow)
{
    // The queued answer is what the message box returns. No ends the start-up with false, yet the
    // frame has already been made and shown.
    seams.ui.queueMessageBoxAnswer(platform::IDNO);
    EXPECT_FALSE(app().InitInstance());
    ASSERT_EQ(seams.ui.messageBoxes().size(), 1);
    EXPECT_EQ(seams.ui.messageBoxes()[0].text, kCodeBookQuestion);
    EXPECT_EQ(seams.ui.messageBoxes()[0].title, QStringLiteral("Corvelle"));
    EXPECT_EQ(seams.ui.messageBoxes()[0].flags & platform::MB_TYPEMASK, platform::MB_YESNO);
    ASSERT_NE(app().mainFrame(), nullptr);
    EXPECT_TRUE(app().mainFrame()->isVisible());
}

// Files that make no whole book (as an earlier version could leave after a kill in the middle of
// placing a new book): the start-up asks for a book as on a first start, and says why.
TEST_F(AppTest, FilesThatMakeNoWholeBookAreNoBookAndTheStartUpSaysWhy)
{
    // An empty Durid.dat with no index.dat: the question now names the missing file before asking.
    ASSERT_TRUE(testsupport::writeFile(codeBook(), {}));
    seams.ui.queueMessageBoxAnswer(platform::IDNO);
    EXPECT_FALSE(app().InitInstance());
    EXPECT_EQ(seams.ui.messageTexts(),
              QStringList{QStringLiteral("分词所用的数据不完整：缺少文件index.dat\n现在需要导入数据！\n"
                                         "是否导入？不导入将退出本软件！")});
}

TEST_F(AppTest, WithoutACodeBookYesRunsTheUpgradeDialogThatBuildsIt)
{
    // Sample source files in the system folder give the upgrade dialog's Start button something to
    // build from.
    ASSERT_TRUE(imetest::writeSampleFiles(folders.systemFolder()));
    seams.ui.queueMessageBoxAnswer(platform::IDYES);
    // The handler presses Start_1 and then leaves the dialog. The start-up goes on and returns
    // true, and the success message follows the question.
    onDialog = [](QDialog* dialog) {
        if (auto* start = dialog->findChild<QPushButton*>(QStringLiteral("Start_1")))
            start->click();
        return int(QDialog::Rejected); // the dialog ends only through its exit button
    };
    EXPECT_TRUE(app().InitInstance());
    ASSERT_EQ(seams.ui.modalWindows().size(), 1);
    EXPECT_EQ(seams.ui.modalWindows()[0].objectName, QStringLiteral("CUpgradeCodeBookDlg"));
    EXPECT_EQ(seams.ui.messageTexts(), (QStringList{kCodeBookQuestion, QStringLiteral("成功升级码本")}));
    EXPECT_TRUE(QFile::exists(codeBook()));
    EXPECT_TRUE(QFile::exists(codeBookIndex()));
}

TEST_F(AppTest, WithoutACodeBookYesGoesOnWhenTheUpgradeDialogIsLeftWithoutBuilding)
{
    seams.ui.queueMessageBoxAnswer(platform::IDYES);
    // Leaving the dialog at once still lets InitInstance return true, with no book file made.
    onDialog = [](QDialog*) { return int(QDialog::Rejected); };
    EXPECT_TRUE(app().InitInstance());
    EXPECT_EQ(seams.ui.messageTexts(), QStringList{kCodeBookQuestion});
    ASSERT_EQ(seams.ui.modalWindows().size(), 1);
    EXPECT_EQ(seams.ui.modalWindows()[0].objectName, QStringLiteral("CUpgradeCodeBookDlg"));
    EXPECT_FALSE(QFile::exists(codeBook()));
}

// ID_FILE_NEW routes while idle but not during a test, and ID_UPGRADE_CUSTOM_BOOK routes in both.
// The recorded dialogs are therefore the code book dialog once and the custom one twice.
TEST_F(AppTest, TheUpgradeCommandsRunTheirDialogsAndCtrlNWaitsForTheTestsEnd)
{
    createCodeBook();
    ASSERT_TRUE(app().InitInstance());
    CommandRouter& commands = app().mainFrame()->commands();
    EXPECT_TRUE(commands.route(ID_FILE_NEW));
    EXPECT_TRUE(commands.route(ID_UPGRADE_CUSTOM_BOOK));
    // The document needs an article before OnTestStart can begin a test.
    app().document()->takeArticle(makeArticle(QStringLiteral("中国")));
    app().view()->OnTestStart();
    ASSERT_TRUE(app().view()->isTesting());
    EXPECT_FALSE(commands.route(ID_FILE_NEW));
    EXPECT_TRUE(commands.route(ID_UPGRADE_CUSTOM_BOOK));

    // Object names of every modal window, in the order they were shown.
    QStringList shown;
    for (const auto& modal : seams.ui.modalWindows())
        shown << modal.objectName;
    EXPECT_EQ(shown,
              (QStringList{QStringLiteral("CUpgradeCodeBookDlg"), QStringLiteral("CUpgradeCustomCodeBookDlg"),
                           QStringLiteral("CUpgradeCustomCodeBookDlg")}));
}

// The switch's rule is the command line's; here, that the view is handed the program's arguments.
struct TeacherCase
{
    // Test name shown by gtest, arguments after the program's path, and the teacher flag the view
    // should end up with.
    const char* name;
    QStringList arguments;
    bool teacher;
};

class TeacherSwitchTest : public AppTest, public ::testing::WithParamInterface<TeacherCase>
{
};

TEST_P(TeacherSwitchTest, TheViewTakesTheTeacherSwitchFromTheArguments)
{
    createCodeBook();
    ASSERT_TRUE(app(GetParam().arguments).InitInstance());
    EXPECT_EQ(app().view()->teacherFlag(), GetParam().teacher);
}

// "-x/ty" sets the switch even though the text sits inside a larger argument; with no arguments
// beyond the program's path the flag stays false.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, TeacherSwitchTest,
    ::testing::Values(TeacherCase{"AnywhereInAnArgument", {QStringLiteral("-x/ty")}, true},
                      TeacherCase{"NotInTheProgramsOwnPath", {}, false}),
    [](const ::testing::TestParamInfo<TeacherCase>& info) { return std::string(info.param.name); });

TEST_F(AppTest, ADocumentThatCannotBeOpenedEndsTheStartUp)
{
    createCodeBook();
    // A document path that does not exist ends InitInstance with false after exactly one message
    // box.
    EXPECT_FALSE(app({folders.programFolder() + QStringLiteral("missing.txt")}).InitInstance());
    EXPECT_EQ(seams.ui.messageBoxes().size(), 1);
}

struct CommandDialog
{
    int command;
    const char* dialog;
};

class CommandDialogTest : public AppTest, public ::testing::WithParamInterface<CommandDialog>
{
};

TEST_P(CommandDialogTest, TheCommandRunsItsDialog)
{
    createCodeBook();
    ASSERT_TRUE(app().InitInstance());
    // Every modal dialog is left at once, so the test checks only which one opened.
    seams.ui.setModalHandler([](QDialog*) { return int(QDialog::Rejected); });
    EXPECT_TRUE(app().mainFrame()->commands().route(GetParam().command));
    ASSERT_EQ(seams.ui.modalWindows().size(), 1);
    EXPECT_EQ(seams.ui.modalWindows()[0].objectName, QLatin1String(GetParam().dialog));
}

// The dialog's object name also names each test case.
INSTANTIATE_TEST_SUITE_P(Commands, CommandDialogTest,
                         ::testing::Values(CommandDialog{ID_APP_ABOUT, "CAboutDlg"},
                                           CommandDialog{ID_FILE_OPEN, "CImportArticleDlg"}),
                         [](const ::testing::TestParamInfo<CommandDialog>& info) {
                             return std::string(info.param.dialog);
                         });

} // namespace
