// Which window a modal box belongs to, and that it comes up over that window at every showing and
// gives the keyboard back to it when it closes, with or without a window manager.
#pragma once

class QDialog;
class QWidget;

namespace platform {

// Makes the box a transient for the window of `owner` (the window that shows it), without making
// it the owner's child: a box that outlives one caller can be shown by the next. With no owner, the
// box's own parent's window is taken, else the window the user is in.
void setModalOwner(QWidget* box, QWidget* owner = nullptr);
// The window the box is a transient for, or nullptr.
QWidget* modalOwner(const QWidget* box);

// Runs the box modally (QDialog::exec) as a box of its owner: the owner named before, else the
// window the user is in. The box is raised at each showing, which a window shown again needs
// without a window manager. A box that Qt places over an owner not yet on screen is placed again
// once the owner stands where the window manager put it. When the box closes, the window under it
// has the keyboard again, with the widget that had the focus: without a window manager nobody
// else gives it back.
int execOverOwner(QDialog* box);

} // namespace platform
