/*
 * Supports the drill window tests. It holds a table of the six windows with their lessons, helpers
 * that find widgets by object name, ways to type or commit answers, a colour check for answer
 * boxes, and scripted random draws. SetUp fills the exercise registry, records program ends in
 * m_endedWith instead of exiting, and loads the layouts into Module1. TearDown undoes all of this,
 * freeing the windows first. A test calls useLesson before openWindow, because the window reads
 * Module1::gDatabase when it is made. It calls drawRows (or drawSpreadPage) before start, because
 * seams.random then supplies the positions that the next page draws.
 */
#include "tests/exercises/drillfixture.h"

#include "exercises/registerexercises.h"
#include "exercises/textcontrast.h"
#include "platform/ime/imefiles.h"
#include "platform/ime/inputmethod.h"
#include "platform/keyboard.h"
#include "platform/programexit.h"
#include "shell/exerciseregistry.h"
#include "shell/module1.h"
#include "tests/support/layoutregistration.h"

#include <QApplication>
#include <QHash>
#include <QInputMethodEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <algorithm>
#include <numeric>

namespace drilltest {
namespace {

// The wordLength functions give the length of the test word in each row. fiveOrSeven gives 5 for
// even rows and 7 for odd ones: row 0 is 5, row 1 is 7.
int oneCharacter(int)
{
    return 1;
}
int twoCharacters(int)
{
    return 2;
}
int threeCharacters(int)
{
    return 3;
}
int fourCharacters(int)
{
    return 4;
}
// Words of five and seven characters by turns.
int fiveOrSeven(int row)
{
    return row % 2 ? 7 : 5;
}

} // namespace

QColor background(const QLineEdit* box)
{
    // The Base role is the colour that fills an answer box.
    return box->palette().color(QPalette::Base);
}

void expectTextReadsOn(QLineEdit* box, const QColor& fill)
{
    // The style option is built from the box so that subElementRect returns the contents area
    // inside the frame, and the frame's own pixels are not counted.
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box);
    const QRect inside = box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box);
    const QImage picture = box->grab(inside).toImage();
    QHash<QRgb, int> pixels;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++pixels[picture.pixel(x, y)];
    // Dereferencing a QHash iterator gives the count, so this picks the colour with the most
    // pixels. On a tie, the first colour in hash order wins.
    const auto commonest = std::max_element(pixels.cbegin(), pixels.cend());
    // An empty contents rectangle gives an empty hash, and the check stops there.
    ASSERT_NE(commonest, pixels.cend());
    const QColor drawnFill = QColor::fromRgb(commonest.key());
    // The contrast starts at 1. A box drawn only in its fill colour therefore scores 1, the lowest
    // possible ratio.
    double contrast = 1;
    for (auto at = pixels.cbegin(); at != pixels.cend(); ++at)
        contrast = std::max(contrast, exercises::contrastRatio(QColor::fromRgb(at.key()), drawnFill));
    EXPECT_EQ(drawnFill, fill);
    EXPECT_GE(contrast, exercises::kReadableContrast);
}

QList<int> rowRange(int first, int count)
{
    // For example, rowRange(3, 4) gives 3, 4, 5, 6. A count of 0 gives an empty list.
    QList<int> rows(count);
    std::iota(rows.begin(), rows.end(), first);
    return rows;
}

bool imeSelected()
{
    return platform::KeyboardLayouts::instance().activeLayoutId() == QByteArray("E0200804");
}

const QList<Member>& members()
{
    // The fields follow Member's order. Only the character drill (frmwubushou) counts one per
    // item, and only the last two windows have testsMinutesAtStart set to false.
    static const QList<Member> list = {
        {"frmwubushou", "单字训练", "jiandan", 32, oneCharacter, true, "complete", "Text2", true},
        {"Frmcijm", "词一键简码", "Ci1jm", 16, twoCharacters, false, "sound", "TxtHelp", true},
        {"Frmcizu2", "两字词组训练", "Ci2", 16, twoCharacters, false, "sound", "TxtHelp", true},
        {"Frmcizu3", "三字词组训练", "Ci3", 12, threeCharacters, false, "sound", "TxtHelp", true},
        {"Frmcizu4", "四字词组训练", "Ci4", 8, fourCharacters, false, "sound", "TxtHelp", false},
        {"Frmcizu5", "多字词组训练", "Cid", 4, fiveOrSeven, false, "sound", "TxtHelp", false},
    };
    return list;
}

QList<Member> lessons()
{
    // The six members plus three more lessons: two reuse the character drill window and one reuses
    // the word one-key window, each under its own title and table, making nine in all.
    QList<Member> list = members();
    Member zi1 = list[0];
    zi1.title = "字一键简码";
    zi1.table = "Zi1jm";
    Member zi2 = list[0];
    zi2.title = "字两键简码";
    zi2.table = "Zi2jm";
    Member ci2 = list[1];
    ci2.title = "词两键简码";
    ci2.table = "Ci2jm";
    list << zi1 << zi2 << ci2;
    return list;
}

std::string memberName(const Member& member)
{
    // Used for the test names, for example "Frmcizu2_Ci2". The window and table pair differs for
    // all nine lessons, so every name is unique.
    return std::string(member.window) + "_" + member.table;
}

void PrintTo(const Member& member, std::ostream* os)
{
    *os << memberName(member);
}

void DrillTest::SetUp()
{
    // The registry is cleared before registering, so windows left from an earlier test never count
    // twice.
    shell::clearExercises();
    exercises::registerExerciseWindows();
    // The program ender now appends its exit code here instead of ending the process, so a test
    // can read how often, and with what code, the program would have ended.
    platform::setProgramEnder([this](int code) { m_endedWith.append(code); });
    // The input method registered, so the layout switches can be seen.
    testsupport::registerKeyboardLayout("E0200804");
    // The layouts are loaded after the layout is registered, so the handle refers to it.
    Module1::gImeLayout = platform::LoadKeyboardLayoutA("E0200804", 0);
    Module1::gEnglishLayout = platform::LoadKeyboardLayoutA(platform::kUsEnglishLayoutId, 0);
}

void DrillTest::TearDown()
{
    // The windows are freed first, while the database and layouts they may still use are set. The
    // registry is cleared last.
    m_window.reset();
    m_dialog.reset();
    Module1::gDatabase.reset();
    Module1::gImeLayout = 0;
    Module1::gEnglishLayout = 0;
    platform::KeyboardLayouts::instance().reset();
    platform::setProgramEnder({});
    shell::clearExercises();
}

void DrillTest::useLesson(const QString& table, const QList<LessonRow>& rows)
{
    // The lesson file takes the name and folder that the splash screen opens.
    const QString path = folders.programFolder() + QStringLiteral("talvorendb.dat");
    createLessonDatabase(path, {{table, rows}});
    Module1::gDatabase = platform::dao::Database::open(path);
}

void DrillTest::useLesson(const Member& member, int rowCount)
{
    // makeRows produces rowCount rows whose word lengths follow the member's wordLength.
    useLesson(QString::fromUtf8(member.table), makeRows(rowCount, member.wordLength));
}

void DrillTest::useSampleDatabase()
{
    QString error;
    const QString path = folders.copySampleDatabase(&error);
    // On failure, the ASSERT returns from this method at once and leaves gDatabase unset.
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    Module1::gDatabase = platform::dao::Database::open(path);
}

exercises::DrillWindow* DrillTest::openWindow(const Member& member)
{
    // The window chooses its lesson by this title when it is made, so the title must be set before
    // the factory runs.
    Module1::gExerciseTitle = QString::fromUtf8(member.title);
    const shell::ExerciseFactory factory = shell::exerciseFactory(QString::fromUtf8(member.window));
    // An unregistered window name has no factory, and the caller gets nullptr.
    if (!factory)
        return nullptr;
    m_window.reset(static_cast<exercises::DrillWindow*>(factory(nullptr)));
    // A window that failed to load is returned but not shown. Callers check loadFailed.
    if (!m_window->loadFailed()) {
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        (void)QTest::qWaitForWindowActive(m_window.get());
    }
    return m_window.get();
}

QDialog* DrillTest::openDialogWindow(const QString& windowName, const QString& title)
{
    Module1::gExerciseTitle = title;
    // m_window is cleared so that shown(), and with it child(), reach the dialog.
    m_window.reset();
    m_dialog.reset(shell::exerciseFactory(windowName)(nullptr));
    m_dialog->show();
    QApplication::setActiveWindow(m_dialog.get());
    (void)QTest::qWaitForWindowActive(m_dialog.get());
    return m_dialog.get();
}

void DrillTest::drawRows(const QList<int>& rows, int recordCount)
{
    QList<float> values;
    for (int row : rows)
        values.append(static_cast<float>((row + 0.5) / (recordCount - 1)));
    seams.random.setValues(values);
}

void DrillTest::drawSpreadPage(int pageSize)
{
    QList<float> values;
    for (int k = 0; k < pageSize; ++k)
        values.append(static_cast<float>((k + 0.5) / pageSize));
    seams.random.setValues(values);
}

void DrillTest::drawFirstRows(int pageSize, int recordCount)
{
    drawRows(rowRange(0, pageSize), recordCount);
}

void DrillTest::openOnFirstRows(const Member& member, int rowCount)
{
    // The order matters: first the database, then the window that reads it, then the draws for the
    // first page.
    useLesson(member, rowCount);
    ASSERT_NE(openWindow(member), nullptr);
    drawFirstRows(member.pageSize, rowCount);
}

void DrillTest::start()
{
    button("CmdStart")->click();
}

QLineEdit* DrillTest::box(int k) const
{
    // Boxes are named Text1_0 upward. A missing box gives nullptr.
    return child<QLineEdit>(QStringLiteral("Text1_%1").arg(k));
}

QLabel* DrillTest::item(int k) const
{
    return child<QLabel>(QStringLiteral("Label3_%1").arg(k));
}

QString DrillTest::panel(int n) const
{
    return child<QLabel>(QStringLiteral("Panel%1").arg(n))->text();
}

QPushButton* DrillTest::button(const char* name) const
{
    return child<QPushButton>(QString::fromLatin1(name));
}

platform::ime::InputMethod& DrillTest::installSampleInputMethod()
{
    // EXPECT rather than ASSERT, so the second file is still copied when the first one fails.
    for (const char* name : {platform::ime::kCodeFileName, platform::ime::kUserWordFileName}) {
        QString error;
        EXPECT_FALSE(testsupport::copyStagedFile(QStringLiteral("system/") + QLatin1StringView(name),
                                                 folders.systemFolder(), &error)
                         .isEmpty())
            << error.toStdString();
    }
    // The layout is registered before LoadImeLayouts, so loading finds it as the program does at
    // start and raises no message box.
    testsupport::registerInputMethod("E0240804");
    Module1::LoadImeLayouts();
    EXPECT_TRUE(seams.ui.messageBoxes().isEmpty());
    platform::ime::InputMethod& inputMethod = platform::ime::InputMethod::install();
    // The input method rereads its files, so it uses the ones just copied.
    inputMethod.reloadFiles();
    return inputMethod;
}

void DrillTest::typeCode(QWidget* window, const QString& code, const QString& wanted)
{
    const platform::ime::InputMethod& inputMethod = *platform::ime::InputMethod::instance();
    // Each digit is sent as its own key. For example, '3' becomes Key_0 + 3, which is Key_3.
    for (QChar digit : code)
        QTest::keyClick(window->focusWidget(), Qt::Key(Qt::Key_0 + digit.digitValue()));
    // An empty composition means the code produced no candidates to choose from, so there is
    // nothing to pick.
    if (inputMethod.composition().isEmpty())
        return;
    ASSERT_NE(inputMethod.popup(), nullptr);
    const QList<platform::ime::CandidatePopup::Row>& rows = inputMethod.popup()->rows();
    const auto at =
        std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.text == wanted; });
    ASSERT_NE(at, rows.end()) << wanted.toStdString();
    // The number of Down presses equals the candidate's row index: the third row takes two Downs,
    // then Space commits it.
    for (auto i = rows.begin(); i != at; ++i)
        QTest::keyClick(window->focusWidget(), Qt::Key_Down);
    QTest::keyClick(window->focusWidget(), Qt::Key_Space);
}

void DrillTest::type(int k, const QString& text)
{
    // Key by key, as characters arrive when typed one at a time.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box(k), Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void DrillTest::commit(int k, const QString& text)
{
    // The whole text arrives in one commit, unlike type, which sends it key by key.
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(box(k), &event);
}

QString DrillTest::wrongAnswer(int k) const
{
    QString answer = item(k)->text();
    // Only the last character is replaced, so the answer keeps the item's length.
    answer[answer.size() - 1] = QChar(0x9FA0);
    return answer;
}

int DrillTest::countedFor(const Member& member, int k) const
{
    // For example, a two-character word counts 2 in the word drills, but any item counts 1 in the
    // character drill.
    return member.countsOneCharacter ? 1 : static_cast<int>(item(k)->text().size());
}

} // namespace drilltest
