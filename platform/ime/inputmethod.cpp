/*
 * Turns key presses into GBK text through a composer and a code table, working as an event filter
 * on the whole application. eventFilter sees each key press and handleKey feeds the classified key
 * to m_composer. showComposition mirrors the composer into the candidate popup, and deliver sends
 * each commit either as Input Method Manager messages to an ImeMessageTarget or as a
 * QInputMethodEvent. The code table is loaded only when the input-method layout becomes active,
 * and a failed load is remembered until reloadFiles. A focus change, a layout change or a key for
 * another widget drops any composition first.
 */
#include "platform/ime/inputmethod.h"

#include "platform/gbk.h"
#include "platform/ime/candidatepopup.h"
#include "platform/ime/imefiles.h"
#include "platform/ime/imenotifications.h"
#include "platform/imelookup.h"
#include "platform/keyboard.h"
#include "platform/paths.h"
#include "platform/problems.h"
#include "platform/virtualkeys.h"
#include "platform/windowproc.h"

#include <QApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

namespace platform::ime {
namespace {

InputMethod*& installed()
{
    // The single instance: install sets it and the destructor clears it, so instance() is null
    // before install and after destruction.
    static InputMethod* inputMethod = nullptr;
    return inputMethod;
}

bool acceptsInputMethodText(const QWidget* widget)
{
    return widget->testAttribute(Qt::WA_InputMethodEnabled) &&
           widget->inputMethodQuery(Qt::ImEnabled).toBool();
}

bool isLayoutSwitchKey(const QKeyEvent* event)
{
    // The keypad flag is masked out, so Ctrl alone with Space makes the switch key, and
    // Ctrl+Shift+Space does not.
    return event->key() == Qt::Key_Space && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

ComposerKey classify(const QKeyEvent* event)
{
    using Kind = ComposerKey::Kind;
    const int key = event->key();
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (keypad && modifiers == Qt::NoModifier) {
        // A keypad key is a digit while the emulated NumLock is on, whatever the physical lock says.
        const auto read = readQtKey(*event);
        // A keypad key that does not read as a digit falls through and is classified by its Qt key
        // below.
        if (read && read->qtKey >= Qt::Key_0 && read->qtKey <= Qt::Key_9)
            return ComposerKey::ofDigit(read->qtKey - Qt::Key_0);
    }
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return ComposerKey::of(Kind::Modifier);
    default:
        break;
    }
    // Ctrl or Alt chords become Other before digits are tested. Shift with a main-row digit fails
    // the digit test and becomes Other at the next check, as every shifted key does.
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)
        return ComposerKey::of(Kind::Other);
    if (!keypad && key >= Qt::Key_0 && key <= Qt::Key_9 && modifiers == Qt::NoModifier)
        return ComposerKey::ofDigit(key - Qt::Key_0);
    if (modifiers != Qt::NoModifier)
        return ComposerKey::of(Kind::Other);
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return ComposerKey::of(Kind::Commit);
    case Qt::Key_Up:
        return ComposerKey::of(Kind::Up);
    case Qt::Key_Down:
        return ComposerKey::of(Kind::Down);
    case Qt::Key_Backspace:
        return ComposerKey::of(Kind::Backspace);
    case Qt::Key_Escape:
        return ComposerKey::of(Kind::Escape);
    default:
        return ComposerKey::of(Kind::Other);
    }
}

// The widget the text goes to, which knows where it is typed: the focus widget, or the target that
// takes the input method's messages for it.
QWidget* textReceiver(QWidget* widget)
{
    // The dynamic_cast gives null when the target is not a widget, and then the focus widget
    // itself is used.
    auto* receiver = dynamic_cast<QWidget*>(messageTarget(widget));
    return receiver ? receiver : widget;
}

} // namespace

bool takesImeText(const QWidget* widget)
{
    // The const_cast is only there because messageTarget takes a non-const widget; messageTarget
    // does not change it.
    return messageTarget(const_cast<QWidget*>(widget)) != nullptr || acceptsInputMethodText(widget);
}

ImeMessageTarget* messageTarget(QWidget* widget)
{
    if (auto* target = dynamic_cast<ImeMessageTarget*>(widget))
        return target;
    // A widget that takes input-method text itself gets a QInputMethodEvent instead, so no
    // ancestor target is looked for.
    if (acceptsInputMethodText(widget))
        return nullptr;
    // The walk stops at the top-level window, so a target in another window never takes a child
    // window's messages.
    for (QWidget* w = widget; w && !w->isWindow();) {
        w = w->parentWidget();
        if (auto* target = dynamic_cast<ImeMessageTarget*>(w))
            return target;
    }
    return nullptr;
}

InputMethod& InputMethod::install()
{
    if (!installed()) {
        // The popup is a widget, so a QApplication, not just a core application, must exist.
        Q_ASSERT(qobject_cast<QApplication*>(QCoreApplication::instance()));
        installed() = new InputMethod;
    }
    return *installed();
}

InputMethod* InputMethod::instance()
{
    return installed();
}

// Parented to the application, so it is deleted along with it, and the destructor then clears
// installed().
InputMethod::InputMethod() : QObject(QCoreApplication::instance())
{
    qApp->installEventFilter(this);
    KeyboardLayouts& layouts = KeyboardLayouts::instance();
    connect(&layouts, &KeyboardLayouts::activeLayoutChanged, this, &InputMethod::onLayoutChanged);
    // Any focus change drops the composition, so a half-typed code never reaches another widget.
    connect(qApp, &QApplication::focusChanged, this, [this] { dropComposition(); });
    // The list follows the text cursor as the widget reports it moving, as a desktop input method's does.
    connect(QGuiApplication::inputMethod(), &QInputMethod::cursorRectangleChanged, this, [this] {
        if (m_popup && m_popup->isVisible() && m_widget)
            m_popup->placeBeside(textReceiver(m_widget));
    });
    // Reads the layout active at start, since the connection above only hears later changes.
    onLayoutChanged(layouts.activeLayoutId());
}

InputMethod::~InputMethod()
{
    installed() = nullptr;
    // While the application itself goes away its widgets are no longer safe to delete.
    if (m_popup && !QCoreApplication::closingDown())
        delete m_popup;
}

QByteArray InputMethod::composition() const
{
    // While deliver sends its notifications, this is the composition of the commit being
    // delivered; at any other time it is the composer's current one.
    return m_notifiedComposition ? *m_notifiedComposition : m_composer.composition();
}

void InputMethod::reloadFiles()
{
    dropComposition();
    // The composer's pointer is cleared first because it points into m_table, which is reset next.
    m_composer.setTable(nullptr);
    m_table.reset();
    // Clearing the failure flag lets onLayoutChanged try the files again and report afresh if they
    // still fail.
    m_loadFailed = false;
    onLayoutChanged(KeyboardLayouts::instance().activeLayoutId());
}

void InputMethod::onLayoutChanged(const QByteArray& layoutId)
{
    dropComposition();
    m_imeLayoutActive = isImeLayoutId(layoutId);
    // Also off when the table cannot load, so keys then pass through untouched.
    m_on = m_imeLayoutActive && ensureFilesLoaded();
}

bool InputMethod::ensureFilesLoaded()
{
    if (m_table)
        return true;
    if (m_loadFailed)
        return false;
    LoadedTable loaded = loadCodeTable(systemFolder());
    if (!loaded.table) {
        // Told once; until the files are reloaded the layout types as US English.
        m_loadFailed = true;
        reportProblem(QStringLiteral("%1暂时不能使用：%2\n在此期间键盘按美式英语输入。")
                          .arg(imeDisplayName(), loaded.problem->describe()));
        return false;
    }
    m_table = std::move(loaded.table);
    // The composer keeps a raw pointer into m_table, which stays valid until reloadFiles clears
    // it.
    m_composer.setTable(&*m_table);
    return true;
}

bool InputMethod::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    // A character that a subclassed box's window procedure made was typed already: on Windows a
    // character message never passes through the input method.
    if (isDeliveredByWindowProcedure(event))
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::ShortcutOverride) {
        // Keys the input method will take must not fire a shortcut first.
        using Kind = ComposerKey::Kind;
        const Kind kind = classify(keyEvent).kind;
        // A digit is wanted even with no composition, since it starts one. Other composer keys are
        // wanted only while composing, and the layout switch only when there is a layout to switch
        // to.
        const bool wanted = (isLayoutSwitchKey(keyEvent) && otherLayout() != 0) ||
                            (m_on && takesImeText(widget) &&
                             (kind == Kind::Digit ||
                              (m_composer.isComposing() && kind != Kind::Other && kind != Kind::Modifier)));
        if (wanted)
            keyEvent->accept();
        return false;
    }
    // The layout switch is checked before m_on, so it works while the input method is off and the
    // user can always switch back.
    if (isLayoutSwitchKey(keyEvent))
        return requestLayoutChange(widget);
    if (!m_on || !takesImeText(widget))
        return false;
    return handleKey(widget, keyEvent);
}

bool InputMethod::handleKey(QWidget* widget, QKeyEvent* event)
{
    // A key for a new widget first drops the composition typed into the old one.
    if (m_widget != widget) {
        dropComposition();
        m_widget = widget;
    }
    const KeyOutcome outcome = m_composer.processKey(classify(event));
    // A rejected key beeps but is still swallowed: only Passed lets the key reach the widget.
    if (outcome.result == KeyResult::Rejected)
        QApplication::beep();
    if (outcome.changed)
        showComposition();
    if (outcome.commit)
        deliver(widget, *outcome.commit);
    return outcome.result != KeyResult::Passed;
}

HKL InputMethod::otherLayout() const
{
    // From the input-method layout the other layout is US English; from any other, it is the
    // input-method layout if one is found. An empty id means no switch.
    const QByteArray wanted = m_imeLayoutActive ? QByteArray(kUsEnglishLayoutId) : findImeLayoutId();
    return wanted.isEmpty() ? 0 : LoadKeyboardLayoutA(wanted.constData(), 0);
}

bool InputMethod::requestLayoutChange(QWidget* widget)
{
    const HKL layout = otherLayout();
    if (layout == 0)
        return false;
    // Each ImeMessageTarget from the widget up to its window is asked in turn. The first that
    // returns false refuses the change, and the key is still swallowed.
    for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        auto* target = dynamic_cast<ImeMessageTarget*>(w);
        if (target && !target->imeMessage(WM_INPUTLANGCHANGEREQUEST, INPUTLANGCHANGE_FORWARD, LPARAM(layout)))
            return true;
    }
    // No target refused, so the layout is switched; the key is swallowed either way.
    ActivateKeyboardLayout(layout, 0);
    return true;
}

void InputMethod::deliver(QWidget* widget, const Commit& commit)
{
    // A message handler may delete the widget; the guard notices this, and delivery stops there.
    QPointer<QWidget> guard(widget);
    ImeMessageTarget* target = messageTarget(widget);
    // Set only around the notification and the signal, so ImmGetCompositionStringA called from a
    // handler gives this commit's digits.
    m_notifiedComposition = commit.composition;
    if (target)
        target->imeMessage(WM_IME_NOTIFY, IMN_OPENCANDIDATE, 1);
    emit candidateListOpened(commit.composition);
    m_notifiedComposition.reset();
    if (!guard)
        return;
    // One WM_IME_CHAR goes out per character: a commit of two double-byte characters sends two
    // messages.
    if (target) {
        for (const WPARAM code : imeCharCodes(commit.text)) {
            target->imeMessage(WM_IME_CHAR, code, 1);
            if (!guard)
                return;
        }
    } else {
        // A widget that takes input-method text gets the whole commit as one event, decoded from
        // GBK.
        QInputMethodEvent event;
        event.setCommitString(gbk::decode(commit.text));
        QCoreApplication::sendEvent(widget, &event);
    }
    emit committed(gbk::decode(commit.text));
}

void InputMethod::dropComposition()
{
    // The display is refreshed only when reset reports that something changed.
    if (m_composer.reset())
        showComposition();
}

void InputMethod::showComposition()
{
    emit compositionChanged(m_composer.composition());
    // Hidden when not composing, or when no widget has had a key yet, since then there is no text
    // cursor to stand beside.
    if (!m_composer.isComposing() || !m_widget) {
        if (m_popup)
            m_popup->hide();
        return;
    }
    // Created on first need and kept; the destructor deletes it unless the application is closing
    // down.
    if (!m_popup)
        m_popup = new CandidatePopup;
    QList<CandidatePopup::Row> rows;
    for (const CodeEntry& entry : m_composer.candidates())
        rows.append({gbk::decode(m_table->text(entry)), QString::fromLatin1(CodeTable::code(entry))});
    // Placed beside the widget that receives the text, which may be an ancestor target, so the
    // list stands at the cursor that widget reports.
    m_popup->showFor(textReceiver(m_widget), QString::fromLatin1(m_composer.composition()), rows,
                     m_composer.highlight());
}

} // namespace platform::ime
