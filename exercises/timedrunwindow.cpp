/*
 * Runs the shared life of a timed drill for a window that fills its own items. Form_Load opens the
 * lesson table and shows its help. CmdStart_Click draws a first page, then starts the countdown
 * and the seconds timer and opens the drill area. Each judged answer goes through countAnswer and
 * then moveOn, which moves to the next box or draws a new page. Timer1_Timer ends the run at the
 * end of the countdown through Command1_Click, which shows the scores when there are any. Pausing
 * closes the drill area through its InputGate and stops the timer. Form_Unload asks before a run
 * with answers is lost.
 */
#include "exercises/timedrunwindow.h"

#include "exercises/drilltexts.h"
#include "exercises/inputgate.h"
#include "exercises/pagedraw.h"
#include "exercises/runscores.h"
#include "exercises/textcontrast.h"
#include "exercises/timebox.h"
#include "exercises/windowparts.h"
#include "platform/clock.h"
#include "platform/dao.h"
#include "platform/resources.h"
#include "platform/screenplacement.h"
#include "platform/sound.h"
#include "platform/uiservice.h"
#include "shell/frmresult.h"
#include "shell/module1.h"
#include "shell/vbformat.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace exercises {
namespace {

using namespace texts;

QString tooFewRowsMessage()
{
    // Shown when the lesson cannot fill a page; it tells the user to add content to this lesson in
    // code-book maintenance.
    return QStringLiteral("本课可练习的内容太少，凑不满一页，无法开始练习。请先在码本维护中为本课补充内容。");
}

} // namespace

TimedRunWindow::~TimedRunWindow() = default;

void TimedRunWindow::Form_Load()
{
    platform::centreOnScreen(this);
    try {
        // A missing lesson is thrown as a DaoError, so it takes the same reporting path as a
        // damaged table.
        m_lesson = lessonFor(m_run, Module1::gExerciseTitle);
        if (!m_lesson)
            throw platform::dao::DaoError("no lesson for this exercise title");
        m_lessonRs = openCountedTable(m_lesson->table, m_lessonRecordCount);
        // A nonzero string id picks a resource string; zero uses the lesson's own help text.
        m_label6->setText(m_lesson->helpStringId ? platform::resources::string(m_lesson->helpStringId)
                                                 : m_lesson->helpText);
        setWindowIcon(platform::resources::icon(m_lesson->icon));
        setWindowTitle(Module1::gExerciseTitle);
    } catch (const platform::dao::DaoError& error) {
        setWindowTitle(Module1::gExerciseTitle);
        // Windows that end the program on a damaged lesson do so here; the others give the same
        // message and stay closed.
        failLoad(error, applicationTitle(), m_run.endsProgramOnLoadError);
    }
}

void TimedRunWindow::reportTooFewRows()
{
    platform::UiService::instance().messageBox(this, tooFewRowsMessage(), Module1::gExerciseTitle,
                                               platform::MB_OK | platform::MB_ICONINFORMATION);
}

bool TimedRunWindow::drawNewPage()
{
    try {
        // A table that failed to open counts as too few rows: LoadDrillPage is not called and the
        // same message is shown.
        if (m_lessonRs && LoadDrillPage())
            return true;
        reportTooFewRows();
    } catch (const platform::dao::DaoError& error) {
        // A table damaged after the window opened: the window stays, without a run.
        tellDatabaseFailure(error, applicationTitle());
    }
    return false;
}

std::optional<QList<std::int32_t>>
TimedRunWindow::drawRows(const std::function<bool(std::int32_t position)>& accept)
{
    // The unusable-row set is passed in and filled across the run's pages, so a row found unusable
    // once is not tried again.
    return drawPage(m_lessonRecordCount, pageSize(), platform::RandomSource::instance(), m_unusableRows,
                    accept);
}

platform::dao::Recordset& TimedRunWindow::lessonRowAt(int position)
{
    // Moving from the first row makes the position independent of where the cursor was; position 0
    // is the first row.
    m_lessonRs->MoveFirst();
    m_lessonRs->Move(position);
    return *m_lessonRs;
}

void TimedRunWindow::CmdStart_Click()
{
    // The page is drawn before anything else changes, so that a lesson that cannot give a page
    // leaves the window idle with its settings in view.
    if (!drawNewPage())
        return;
    // startCountdown may put the range message in panel 1, and the prompt then replaces it.
    startCountdown();
    setPanel(1, m_run.prompt);
    m_picture3->hide();
    m_correctCount = 0;
    m_typedCount = 0;
    m_label2->setText(shell::vb::formatPercent(0.0));
    m_timer1->start();
    m_cmdStart->setEnabled(false);
    m_command1->setEnabled(true);
    if (m_run.inputMethodDuringRun)
        Module1::ActivateImeLayout();
    runStarting();
    // A run stopped while paused leaves the gate closed and the Continue caption; both are reset
    // here.
    m_picture1Gate->setOpen(true);
    m_command3->setText(kPauseCaption.toString());
    m_text1[0]->setEnabled(true);
    m_text1[0]->setFocus();
    m_currentItem = 0;
    m_command3->setEnabled(true);
}

void TimedRunWindow::startCountdown()
{
    // Parsed once. The same result decides both the fallback below and the countdown's length.
    const std::optional<int> entered = minutesFromText(m_txtTime->text());
    const bool valid = isValidMinutes(entered);
    if (!valid) {
        // Only reached for an entry that failed the check; each run kind chooses what the time box
        // then shows.
        switch (m_run.minutesAtStart) {
        case MinutesAtStart::KeepText:
            break;
        case MinutesAtStart::ShowDefault:
            m_txtTime->setText(kTimeDefault.toString());
            break;
        case MinutesAtStart::TimeBoxCheck:
            TxtTime_LostFocus();
            break;
        }
    }
    // The elapsed time is later reckoned from what the user entered, fraction and all; an entry
    // that did not pass counts as the ten minutes actually run.
    m_enteredMinutes = valid ? shell::vb::val(m_txtTime->text()) : double(kDefaultMinutes);
    m_countdown.start(valid ? *entered : kDefaultMinutes);
    // Panel 4 shows the countdown from its first value.
    setPanel(4, m_countdown.text());
}

void TimedRunWindow::countAnswer(int typed, int correct)
{
    m_typedCount += typed;
    m_correctCount += correct;
    // Counts add up over pages; for example, 7 correct of 8 typed shows 0.875 as a percent.
    m_label2->setText(shell::vb::formatPercent(double(m_correctCount) / m_typedCount));
}

bool TimedRunWindow::moveOn(int index)
{
    // After the last box, a page that cannot be drawn stops the whole run.
    if (index == pageSize() - 1) {
        if (!drawNewPage()) {
            Command1_Click();
            return false;
        }
        m_text1[0]->setEnabled(true);
        m_text1[0]->setFocus();
    } else {
        m_text1[index]->setEnabled(false);
        m_text1[index + 1]->setEnabled(true);
        m_text1[index + 1]->setFocus();
    }
    // Wraps with the boxes; with five boxes, item 4 becomes 0, the new page's first box.
    m_currentItem = (m_currentItem + 1) % pageSize();
    return true;
}

void TimedRunWindow::Timer1_Timer()
{
    // The panel is updated before stopping, so the final time stays in view.
    const bool atEnd = m_countdown.step();
    setPanel(4, m_countdown.text());
    if (atEnd) {
        platform::SoundPlayer::instance().playResource(m_run.soundAtEnd);
        Command1_Click();
    }
}

void TimedRunWindow::Command3_Click()
{
    // The caption holds the state: the Pause caption means the run is going.
    if (m_command3->text() == kPauseCaption) {
        m_timer1->stop();
        m_command3->setText(kContinueCaption.toString());
        // The page stays in view as it is, its boxes closed to input.
        m_picture1Gate->setOpen(false);
    } else {
        m_timer1->start();
        m_command3->setText(kPauseCaption.toString());
        m_picture1Gate->setOpen(true);
        // The focus returns to the box that was current when the run paused.
        m_text1[m_currentItem]->setFocus();
    }
}

void TimedRunWindow::Command1_Click()
{
    // Switched back only for runs that turned the input method on at start.
    if (m_run.inputMethodDuringRun)
        Module1::ActivateEnglishLayout();
    m_timer1->stop();
    // Figures only when something was judged and the clock has moved.
    if (m_typedCount != 0 && m_countdown.hasStepped())
        showScores();
    // Cleared so that Form_Unload does not ask again after a stopped run.
    m_typedCount = 0;
    runStopped();
    m_cmdStart->setEnabled(true);
    m_command3->setEnabled(false);
    m_command1->setEnabled(false);
    m_picture3->show();
    m_label2->setText(kZeroPercent.toString());
}

void TimedRunWindow::showScores()
{
    const auto minutes = static_cast<float>(m_countdown.elapsedMinutes(m_enteredMinutes));
    computeRunScores(m_correctCount, m_typedCount, minutes);
    // When no accuracy was set, it falls back to the label: its last character is dropped and the
    // rest divided by 100, so a label reading 87.5% gives 0.875.
    if (Module1::gAccuracy == 0) {
        const QString shown = m_label2->text().trimmed();
        Module1::gAccuracy = static_cast<float>(shell::vb::val(shown.left(shown.size() - 1)) / 100);
    }
    FrmResult& box = FrmResult::instance();
    box.Label4()->setText(resultSummaryLine(minutes, m_typedCount, m_correctCount, CountStyle::SignPlace));
    box.showOver(this);
}

void TimedRunWindow::Command4_Click()
{
    if (m_run.englishOnExitButton)
        Module1::ActivateEnglishLayout();
    close();
}

bool TimedRunWindow::Form_Unload()
{
    // Asks only while a run is going (Start disabled) and at least one answer was judged.
    if (m_typedCount != 0 && !m_cmdStart->isEnabled()) {
        const int answer = platform::UiService::instance().messageBox(
            this, kLeaveQuestion.toString(), Module1::gExerciseTitle,
            platform::MB_YESNO | platform::MB_ICONQUESTION);
        if (answer != platform::IDYES) {
            // Focus goes back to the current box only if the run was not paused.
            if (m_command3->text() == kPauseCaption)
                m_text1[m_currentItem]->setFocus();
            return false;
        }
        // The recordset is closed only on a confirmed leave; the layout switches to English
        // whatever the run's setting.
        if (m_lessonRs)
            m_lessonRs->Close();
        Module1::ActivateEnglishLayout();
        leaveConfirmed();
    }
    // A closed window's clock must not run on.
    m_timer1->stop();
    return true;
}

void TimedRunWindow::TxtTime_GotFocus()
{
    m_txtTime->selectAll();
}

void TimedRunWindow::TxtTime_LostFocus()
{
    // An invalid time shows the range message in panel 1 and resets the box to the default.
    if (!isValidMinutes(minutesFromText(m_txtTime->text()))) {
        setPanel(1, kTimeRangeMessage.toString());
        m_txtTime->setText(kTimeDefault.toString());
    }
}

void TimedRunWindow::setPanel(int panel, const QString& text)
{
    // Panels are numbered from 1, so panel 4 is `m_panels[3]`.
    m_panels[panel - 1]->setText(text);
}

void TimedRunWindow::setBoxColour(QLineEdit* box, const QColor& colour)
{
    setColour(box, QPalette::Base, colour);
    // A judged box is disabled and keeps showing its answer, which the faint text of a disabled box
    // would leave hard to read on the fill.
    setColour(box, QPalette::Text, readableTextColour(colour));
}

QColor TimedRunWindow::boxColour(const QLineEdit* box)
{
    // Reads back the fill that setBoxColour stored in the Base role.
    return box->palette().color(QPalette::Base);
}

} // namespace exercises
