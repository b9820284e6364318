/*
 * Closes a panel and everything in it to input without disabling it, so it keeps drawing as it is.
 * Closing installs this object as an event filter on the panel and each descendant, records each
 * one's focus policy and sets NoFocus, then moves the focus out. Opening removes the filters and
 * restores the recorded policies. `setOpen` ignores a repeat of the current state, so filters and
 * records are never added twice.
 */
#include "exercises/inputgate.h"

#include <QEvent>
#include <QWidget>
#include <utility>

namespace exercises {
namespace {

// Keyboard, input-method, mouse, wheel, context-menu and touch events. Paint, resize and all other
// events still pass, which keeps the closed panel drawn.
bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

} // namespace

InputGate::InputGate(QWidget* panel) : QObject(panel), m_panel(panel) {}

void InputGate::setOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    if (open)
        this->open();
    else
        close();
}

void InputGate::close()
{
    // Only the widgets present at closing are filtered; one added while closed is not held.
    QList<QWidget*> widgets = m_panel->findChildren<QWidget*>();
    widgets.prepend(m_panel);
    for (QWidget* widget : widgets) {
        widget->installEventFilter(this);
        m_held.append({widget, widget->focusPolicy()});
        widget->setFocusPolicy(Qt::NoFocus);
    }
    moveFocusOut();
}

void InputGate::open()
{
    // A held widget destroyed while closed reads null through QPointer and is skipped.
    for (const Held& held : std::as_const(m_held)) {
        if (!held.widget)
            continue;
        held.widget->removeEventFilter(this);
        held.widget->setFocusPolicy(held.policy);
    }
    m_held.clear();
}

void InputGate::moveFocusOut()
{
    QWidget* focused = m_panel->window()->focusWidget();
    // Nothing to do when the focus is already outside the panel.
    if (!focused || (focused != m_panel && !m_panel->isAncestorOf(focused)))
        return;
    // Every panel widget now has NoFocus and fails the Tab test, so the first taker found lies
    // outside the panel. The loop ends when the chain returns to `focused`.
    for (QWidget* next = focused->nextInFocusChain(); next != focused; next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled() &&
            next->window() == focused->window()) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    focused->clearFocus();
}

bool InputGate::eventFilter(QObject* watched, QEvent* event)
{
    // Non-input events fall through to the base filter, which does not block them.
    if (!m_open && isInput(event->type()))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace exercises
