// Message-box flags as Windows reads them, the real message box driven offscreen, and the
// scripted service that the other tests answer through.
#include "platform/screenfonts.h"
#include "platform/uiservice.h"
#include "tests/support/scripteduiservice.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// One MessageBox flags word, together with what each of the four decoding functions must return
// for it. Buttons are listed in the order the box shows them.
struct FlagsCase
{
    const char* name;
    UINT flags;
    QList<int> buttons;
    int defaultResult;
    std::optional<int> escapeResult; // none: no button answers Escape
    QMessageBox::Icon icon;
    // This lets gtest print a failing parameter by its name instead of by its raw bytes.
    friend void PrintTo(const FlagsCase& c, std::ostream* os) { *os << c.name; }
};

using MessageBoxFlagsTest = ::testing::TestWithParam<FlagsCase>;

TEST_P(MessageBoxFlagsTest, ButtonsDefaultEscapeAndIcon)
{
    const FlagsCase& c = GetParam();
    EXPECT_EQ(messageBoxButtons(c.flags), c.buttons);
    EXPECT_EQ(messageBoxDefaultResult(c.flags), c.defaultResult);
    EXPECT_EQ(messageBoxEscapeResult(c.flags), c.escapeResult);
    EXPECT_EQ(messageBoxIcon(c.flags), c.icon);
}

using enum QMessageBox::Icon;

// Example: "DefaultBeyondTheButtons" asks for the third button with MB_OK; since OK is the only
// button, the default result is IDOK. The Yes/No and Abort/Retry/Ignore rows have no button that
// answers Escape.
const FlagsCase kFlags[] = {
    {"Ok", MB_OK, {IDOK}, IDOK, IDOK, NoIcon},
    {"OkCritical", MB_OK | MB_ICONSTOP, {IDOK}, IDOK, IDOK, Critical},
    {"OkCancelInfo", MB_OKCANCEL | MB_ICONINFORMATION, {IDOK, IDCANCEL}, IDOK, IDCANCEL, Information},
    {"YesNoQuestionDefaultNo", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO, {}, Question},
    {"YesNoCancelWarning",
     MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON3,
     {IDYES, IDNO, IDCANCEL},
     IDCANCEL,
     IDCANCEL,
     Warning},
    {"AbortRetryIgnore",
     MB_ABORTRETRYIGNORE | MB_DEFBUTTON2,
     {IDABORT, IDRETRY, IDIGNORE},
     IDRETRY,
     {},
     NoIcon},
    {"RetryCancel", MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY, IDCANCEL, NoIcon},
    {"DefaultBeyondTheButtons", MB_OK | MB_DEFBUTTON3, {IDOK}, IDOK, IDOK, NoIcon},
};

// gtest builds each test's name from the case name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Flags, MessageBoxFlagsTest, ::testing::ValuesIn(kFlags),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RealUiService, AMessageBoxShowsTheFlagsAndReturnsTheClickedButton)
{
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool defaultIsNo = false;
    // messageBox blocks in the box's own event loop. This zero-delay timer fires inside that loop,
    // reads the shown box and clicks Yes. An ASSERT here leaves only the lambda, so a missing box
    // shows up as `shown` still being false.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = true;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        // MB_DEFBUTTON2 on a Yes/No box must make No the default button.
        defaultIsNo = box->defaultButton() == box->button(QMessageBox::No);
        box->button(QMessageBox::Yes)->click();
    });
    const int answer =
        UiService::instance().messageBox(nullptr, QStringLiteral("Quit?"), QStringLiteral("Title"),
                                         MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    ASSERT_TRUE(shown);
    EXPECT_EQ(answer, IDYES);
    EXPECT_EQ(title, QStringLiteral("Title"));
    EXPECT_EQ(text, QStringLiteral("Quit?"));
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_TRUE(defaultIsNo);
}

TEST(RealUiService, CancelOfAnOkCancelBoxIsIdCancel)
{
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = true;
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(
        UiService::instance().messageBox(nullptr, QStringLiteral("t"), QStringLiteral("c"), MB_OKCANCEL),
        IDCANCEL);
    EXPECT_TRUE(shown);
}

// One modal interaction of the real service, from the window `caller` belongs to. (The file dialogs
// go the same way.)
struct RealBoxCase
{
    const char* name;
    // This runs one blocking interaction. `caller` is the widget it is shown from, or nullptr when
    // there is none.
    std::function<void(QWidget* caller)> show;
    friend void PrintTo(const RealBoxCase& c, std::ostream* os) { *os << c.name; }
};

// The caption is long, so the CaptionWidthTest cases can check that a short box widens to fit it.
const QString kLongCaption = QStringLiteral("Talvoren输入法2002简易版教学系统");

const RealBoxCase kRealBoxes[] = {
    {"MessageBox",
     [](QWidget* caller) {
         UiService::instance().messageBox(caller, QStringLiteral("好"), kLongCaption, MB_OK);
     }},
    {"InputBox",
     [](QWidget* caller) {
         UiService::instance().inputBox(caller, QStringLiteral("好"), kLongCaption, QString());
     }},
    {"OwnWindow",
     [](QWidget* caller) {
         QDialog window(caller);
         UiService::instance().execModal(&window);
     }},
};

// Closes the box that the service shows next, and tells its width.
void closeTheNextBox(int* width = nullptr)
{
    // This must be called before the blocking call, so that the timer is already queued when the
    // box's event loop starts. reject() closes each of the three kinds of box.
    QTimer::singleShot(0, [width] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (width)
            *width = box->width();
        box->reject();
    });
}

using RealBoxTest = ::testing::TestWithParam<RealBoxCase>;

TEST_P(RealBoxTest, TheWindowUnderTheBoxHasTheKeyboardAgainWithTheFocusWhereItWas)
{
    // There are two line edits, and focus goes to the second. Focus must come back to that exact
    // widget, not merely to the window's first focusable child.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLineEdit);
    auto* focused = new QLineEdit;
    layout->addWidget(focused);
    window.show();
    window.activateWindow();
    focused->setFocus();
    // The window must be active, with focus on `focused`, before the box appears; otherwise the
    // checks after it would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_EQ(QApplication::focusWidget(), focused);

    closeTheNextBox();
    GetParam().show(focused);
    // Focus comes back through events after the box closes, so this polls for up to one second
    // instead of checking once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == focused; }, 1000));
    EXPECT_EQ(QApplication::activeWindow(), &window);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RealBoxTest, ::testing::ValuesIn(kRealBoxes),
                         [](const auto& info) { return std::string(info.param.name); });

using CaptionWidthTest = ::testing::TestWithParam<RealBoxCase>;

TEST_P(CaptionWidthTest, AShortBoxIsWideEnoughForItsCaptionBesideTheTitleBarButtons)
{
    int width = 0;
    closeTheNextBox(&width);
    GetParam().show(nullptr);
    // The caption in a bold title font, beside at least the window's icon and its close,
    // minimise and maximise buttons.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    // Four line heights stand for the icon and the three buttons. Example: with a 20 px line
    // height and a 300 px caption, the box must be at least 380 px wide.
    EXPECT_GE(width, metrics.horizontalAdvance(kLongCaption) + 4 * metrics.height());
}

// This takes only the first two entries, MessageBox and InputBox. OwnWindow is left out.
INSTANTIATE_TEST_SUITE_P(Boxes, CaptionWidthTest, ::testing::ValuesIn(kRealBoxes, kRealBoxes + 2),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RealUiService, TheFontDialogOffersRealFacesOnlyAndStartsOnTheFirstThatTheWindowNames)
{
    // The faces that stand in front of the others to draw Chinese punctuation.
    QStringList punctuationFaces;
    for (const QFont& font :
         {fonts::mixedFont(fonts::Design::Sans, 10), fonts::mixedFont(fonts::Design::Serif, 10),
          fonts::mixedFont(fonts::Design::Serif, 15.75)})
        punctuationFaces << font.families().first();
    // The family list starts with a punctuation face, then a name that matches no installed face,
    // then a real face. The dialog is expected to pass over the first two and start on DejaVu
    // Serif.
    QFont windowFont;
    windowFont.setFamilies(
        {punctuationFaces.first(), QStringLiteral("No Such Face"), QStringLiteral("DejaVu Serif")});

    QStringList offered;
    QString current;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // This collects the visible rows of every list view in the dialog. Because `offered`
        // accumulates across lists, `current` is read from the first list by whose end DejaVu
        // Serif has been seen.
        for (QListView* list : dialog->findChildren<QListView*>()) {
            for (int row = 0; row < list->model()->rowCount(); ++row)
                if (!list->isRowHidden(row))
                    offered << list->model()->index(row, 0).data().toString();
            if (offered.contains(QStringLiteral("DejaVu Serif")) && current.isEmpty())
                current = list->currentIndex().data().toString();
        }
        dialog->reject();
    });
    UiService::instance().chooseFont(nullptr, windowFont);
    for (const QString& face : std::as_const(punctuationFaces))
        EXPECT_FALSE(offered.contains(face)) << qPrintable(face);
    EXPECT_EQ(current, QStringLiteral("DejaVu Serif"));
}

// Qt's file dialog keeps its columns in the user's Qt settings, which every Qt program's file dialog
// reads: ours leave them as they were, or absent.
TEST(RealUiService, AFileDialogLeavesTheUsersQtSettingsAsTheyWere)
{
    // Qt reads the environment for its settings folder only once; this is how a process moves it.
    const QString userFolder =
        QFileInfo(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName()).absolutePath();
    // There are two rounds: one with no settings file, and one with a file holding a single
    // FileDialog entry. After the dialog, each must be exactly as it was before.
    for (const std::optional<QByteArray>& before :
         {std::optional<QByteArray>(), std::optional<QByteArray>("[FileDialog]\nviewMode=List\n")}) {
        QTemporaryDir config;
        // Each round points the user-scope settings at a fresh temporary folder, so the real user
        // settings are never touched.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
        QFile settings(config.filePath(QStringLiteral("QtProject.conf")));
        if (before) {
            ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
            settings.write(*before);
            settings.close();
        }
        closeTheNextBox();
        UiService::instance().openFileName(nullptr, QStringLiteral("Open"), config.path(),
                                           QStringLiteral("*.txt"));
        if (before) {
            ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
            EXPECT_EQ(settings.readAll().toStdString(), before->toStdString());
        } else {
            EXPECT_FALSE(settings.exists());
        }
        settings.close();
    }
    // This puts back the folder found at the start, so later tests read and write the usual
    // location.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userFolder);
}

TEST(ScriptedUiService, RecordsBoxesAndAnswersQueuedThenDefault)
{
    testsupport::ScriptedUiService ui;
    UiService::setInstance(&ui);
    ui.queueMessageBoxAnswer(IDNO);
    // The queued IDNO answers the first box. With the queue empty, later boxes get their default
    // button: No for MB_DEFBUTTON2, then Yes, the first button.
    EXPECT_EQ(UiService::instance().messageBox(nullptr, QStringLiteral("a"), QStringLiteral("T"), MB_YESNO),
              IDNO);
    EXPECT_EQ(UiService::instance().messageBox(nullptr, QStringLiteral("b"), QStringLiteral("T"),
                                               MB_YESNO | MB_DEFBUTTON2),
              IDNO);
    EXPECT_EQ(UiService::instance().messageBox(nullptr, QStringLiteral("c"), QStringLiteral("T"), MB_YESNO),
              IDYES);
    ui.setDefaultMessageBoxAnswer(IDCANCEL);
    // Once a default answer is set, it is returned even though IDCANCEL is not a button of an
    // MB_OK box.
    EXPECT_EQ(UiService::instance().messageBox(nullptr, QStringLiteral("d"), QStringLiteral("T"), MB_OK),
              IDCANCEL);
    // The global instance is reset before `ui` goes out of scope. The recordings are then read
    // from `ui` directly.
    UiService::setInstance(nullptr);
    EXPECT_EQ(ui.messageTexts(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                              QStringLiteral("d")}));
    // Each box's flags are recorded as passed, including the default-button bits.
    EXPECT_EQ(ui.messageBoxes().at(1).flags, MB_YESNO | MB_DEFBUTTON2);
}

TEST(ScriptedUiService, DialogsTakeQueuedAnswersThenCancelOrTheOfferedText)
{
    testsupport::ScriptedUiService ui;
    ui.queueInputBoxAnswer(QStringLiteral("typed"));
    ui.queueInputBoxAnswer(std::nullopt);
    // Queued answers are used in order, and a queued nullopt acts as Cancel. Once the queue is
    // empty, the offered text "d" comes back.
    EXPECT_EQ(ui.inputBox(nullptr, QStringLiteral("p"), QStringLiteral("t"), QStringLiteral("d")),
              QStringLiteral("typed"));
    EXPECT_EQ(ui.inputBox(nullptr, QStringLiteral("p"), QStringLiteral("t"), QStringLiteral("d")),
              std::nullopt);
    EXPECT_EQ(ui.inputBox(nullptr, QStringLiteral("p"), QStringLiteral("t"), QStringLiteral("d")),
              QStringLiteral("d"));
    ui.queueFileName(QStringLiteral("/tmp/a.txt"));
    EXPECT_EQ(ui.openFileName(nullptr, QStringLiteral("Open"), QString(), QStringLiteral("*.txt")),
              QStringLiteral("/tmp/a.txt"));
    // With no file name queued, the save dialog returns an empty string. Both the open and the
    // save dialog are still recorded, in call order.
    EXPECT_TRUE(ui.saveFileName(nullptr, QStringLiteral("Save"), QString(), QString()).isEmpty());
    ASSERT_EQ(ui.fileDialogs().size(), 2);
    EXPECT_TRUE(ui.fileDialogs().at(1).save);
    ui.queueColor(QColor(Qt::green));
    EXPECT_EQ(ui.chooseColor(nullptr, Qt::black), QColor(Qt::green));
    // Once the queued colour has been used, the next dialog gives nullopt. colorDialogCount still
    // counts both calls.
    EXPECT_EQ(ui.chooseColor(nullptr, Qt::black), std::nullopt);
    EXPECT_EQ(ui.chooseFont(nullptr, QFont()), std::nullopt);
    EXPECT_EQ(ui.colorDialogCount(), 2);
}

TEST(ScriptedUiService, ModalWindowsAreRecordedAndHandledWithoutBlocking)
{
    testsupport::ScriptedUiService ui;
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("frmresult"));
    dialog.setWindowTitle(QStringLiteral("Score"));
    // With no handler set, execModal returns Accepted at once instead of blocking.
    EXPECT_EQ(ui.execModal(&dialog), QDialog::Accepted);
    // The handler receives the dialog and decides the result. Here it rejects the dialog and
    // returns what reject() set.
    ui.setModalHandler([](QDialog* shown) {
        shown->reject();
        return shown->result();
    });
    EXPECT_EQ(ui.execModal(&dialog), QDialog::Rejected);
    // Both calls are recorded in order, each with the dialog's object name and window title.
    ASSERT_EQ(ui.modalWindows().size(), 2);
    EXPECT_EQ(ui.modalWindows().at(0).objectName, QStringLiteral("frmresult"));
    EXPECT_EQ(ui.modalWindows().at(0).windowTitle, QStringLiteral("Score"));
}

} // namespace
