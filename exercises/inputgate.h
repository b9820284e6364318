// A panel that can be closed to input while it stays in view as it is.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace exercises {

// While closed, neither the panel nor anything in it takes the keyboard focus, keys, input-method
// text or the mouse. Unlike a disabled panel, it is drawn as before: disabling greys the text and
// pictures of everything in it.
class InputGate : public QObject
{
public:
    explicit InputGate(QWidget* panel);

    void setOpen(bool open);
    bool isOpen() const { return m_open; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void close();
    void open();
    // The focus leaves the panel for the next widget that takes it by Tab, as from a disabled one.
    void moveFocusOut();

    QWidget* m_panel;
    bool m_open = true;
    struct Held
    {
        QPointer<QWidget> widget;
        Qt::FocusPolicy policy;
    };
    QList<Held> m_held; // the widgets closed off, with the focus they took before
};

} // namespace exercises
