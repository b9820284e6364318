#include "platform/modalowner.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace platform {
namespace {

QWidget* windowTheUserIsIn(const QWidget* besides)
{
    for (QWidget* candidate : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
        if (candidate && candidate != besides && candidate->isVisible())
            return candidate;
    }
    return nullptr;
}

// Centres the box over the owner as it stands now, as Qt does when it shows a box, and keeps the
// box's title bar on the owner's screen.
void centreOver(QWidget* box, const QWidget* owner)
{
    QRect area = box->geometry();
    const QPoint frameOffset = area.topLeft() - box->pos();
    area.moveCenter(owner->geometry().center());
    QPoint frameTopLeft = area.topLeft() - frameOffset;
    if (const QScreen* screen = owner->screen()) {
        const QRect available = screen->availableGeometry();
        const QSize frame = box->frameGeometry().size();
        frameTopLeft.setX(std::clamp(frameTopLeft.x(), available.left(),
                                     std::max(available.left(), available.right() + 1 - frame.width())));
        frameTopLeft.setY(std::clamp(frameTopLeft.y(), available.top(),
                                     std::max(available.top(), available.bottom() + 1 - frame.height())));
    }
    box->move(frameTopLeft);
    // Placed by this machinery, not by the program: the next showing centres it afresh.
    box->setAttribute(Qt::WA_Moved, false);
}

// A window manager places a window as it maps it, after the program showed it. A box shown right
// after its owner is centred over where the owner stood before that, so it is centred again once
// the owner is on screen where the window manager put it.
class CentreWhenOwnerOnScreen : public QObject
{
public:
    CentreWhenOwnerOnScreen(QWidget* box, QWidget* owner) : QObject(box), m_box(box), m_owner(owner)
    {
        owner->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && m_owner && m_owner->windowHandle()->isExposed()) {
            if (m_box->isVisible())
                centreOver(m_box, m_owner);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* m_box;
    QPointer<QWidget> m_owner;
};

class PresentOnShow : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A Show comes before the window is mapped: raised now, it is mapped on top.
        if (event->type() == QEvent::Show) {
            auto* box = static_cast<QWidget*>(watched);
            box->raise();
            box->activateWindow();
            if (!event->spontaneous())
                centreWhenOwnerOnScreen(box);
        }
        return false;
    }

private:
    void centreWhenOwnerOnScreen(QWidget* box)
    {
        delete m_pending;
        QWidget* owner = modalOwner(box);
        // A box that the program placed itself stays where it was put.
        if (!owner || box->testAttribute(Qt::WA_Moved) || owner->windowHandle()->isExposed())
            return;
        m_pending = new CentreWhenOwnerOnScreen(box, owner);
    }

    QPointer<CentreWhenOwnerOnScreen> m_pending;
};

// The window under a box gets the keyboard back when the box has closed. A window manager gives
// it to the box's owner; without one the keyboard goes nowhere, and the window takes no key (no
// Alt+ menu key either) until the user clicks it.
class KeyboardReturns
{
public:
    explicit KeyboardReturns(QWidget* box)
        : m_window(QApplication::activeWindow() != box ? QApplication::activeWindow() : nullptr)
    {
        // A box shown as its owner comes up has no window with the keyboard before it.
        if (!m_window)
            m_window = modalOwner(box);
    }
    ~KeyboardReturns()
    {
        QWidget* window =
            m_window && m_window->isVisible() ? m_window.data() : QApplication::activeModalWidget();
        // Activated, the window gives the focus to its own focus widget: the one that had it before
        // the box, unless the program moved the focus meanwhile or that widget can no longer take it.
        if (window && window->isVisible() && !window->isMinimized())
            window->activateWindow();
    }
    KeyboardReturns(const KeyboardReturns&) = delete;
    KeyboardReturns& operator=(const KeyboardReturns&) = delete;

private:
    QPointer<QWidget> m_window;
};

} // namespace

void setModalOwner(QWidget* box, QWidget* owner)
{
    Q_ASSERT(box && box->isWindow());
    QWidget* ownerWindow = owner                 ? owner->window()
                           : box->parentWidget() ? box->parentWidget()->window()
                                                 : windowTheUserIsIn(box);
    if (!ownerWindow || ownerWindow == box)
        return;
    box->winId(); // the box's window must exist to name its owner
    ownerWindow->winId();
    box->windowHandle()->setTransientParent(ownerWindow->windowHandle());
}

QWidget* modalOwner(const QWidget* box)
{
    const QWindow* handle = box->windowHandle();
    const QWindow* owner = handle ? handle->transientParent() : nullptr;
    if (!owner)
        return nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowHandle() == owner)
            return window;
    }
    return nullptr;
}

int execOverOwner(QDialog* box)
{
    if (!modalOwner(box))
        setModalOwner(box);
    if (!box->findChild<PresentOnShow*>(QString(), Qt::FindDirectChildrenOnly))
        box->installEventFilter(new PresentOnShow(box));
    const KeyboardReturns keyboard(box);
    return box->exec();
}

} // namespace platform

#include "modalowner.moc"
