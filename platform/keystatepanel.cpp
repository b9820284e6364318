#include "platform/keystatepanel.h"

#include "platform/keyboard.h"

#include <QEvent>

namespace platform {
namespace {

const QString& numText()
{
    static const QString text = QStringLiteral("NUM");
    return text;
}

} // namespace

KeyStatePanel::KeyStatePanel(QWidget* parent) : QLabel(parent)
{
    connect(&KeyboardLayouts::instance(), &KeyboardLayouts::keyStateChanged, this, &KeyStatePanel::refresh);
    refresh();
    reserveRoom();
}

bool KeyStatePanel::event(QEvent* event)
{
    // The panel's font, frame and margins decide the room its text needs.
    switch (event->type()) {
    case QEvent::ContentsRectChange:
    case QEvent::FontChange:
    case QEvent::StyleChange:
        reserveRoom();
        break;
    default:
        break;
    }
    return QLabel::event(event);
}

void KeyStatePanel::refresh()
{
    setText(isNumLockOn() ? numText() : QString());
}

// Room for the text whether it shows or not, so the status bar does not shift. The label measures
// itself with the text, so the text keeps the padding from the divider that every other panel has.
void KeyStatePanel::reserveRoom()
{
    const QString shown = text();
    setText(numText());
    const int width = sizeHint().width();
    setText(shown);
    setMinimumWidth(width);
}

} // namespace platform
