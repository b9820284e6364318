#include "platform/uiservice.h"

#include "platform/modalowner.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QPushButton>

namespace platform {
namespace {

UiService* installedService = nullptr;

QMessageBox::StandardButton standardButtonFor(int result)
{
    switch (result) {
    case IDOK:
        return QMessageBox::Ok;
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDABORT:
        return QMessageBox::Abort;
    case IDRETRY:
        return QMessageBox::Retry;
    case IDIGNORE:
        return QMessageBox::Ignore;
    case IDYES:
        return QMessageBox::Yes;
    case IDNO:
        return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

// The narrowest a message box or an input box may be for a window manager's title bar to show its
// whole caption, as the Windows message box widens itself for its caption.
int captionFittingWidth(const QString& caption)
{
    // A window manager draws the caption in its own title font, which desktops set about at the
    // application's general font, bold. Beside the caption its title bar holds the window's icon and
    // up to three buttons (minimise, maximise, close), each about a square of one and a half lines
    // of that font, and some padding at both ends and around the caption: room for five such squares
    // holds the title bars of the common themes, without making a short box look empty.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    return metrics.horizontalAdvance(caption) + metrics.height() * 15 / 2;
}

// Widens the box's layout to captionFittingWidth: a box sizes itself to its text and buttons, and
// a window manager cuts a caption wider than that.
void makeRoomForCaption(QDialog& box)
{
    // QInputDialog builds its layout when first asked for its size.
    box.minimumSizeHint();
    QLayout* layout = box.layout();
    if (!layout)
        return;
    const QMargins margins = layout->contentsMargins();
    auto* strut = new QSpacerItem(captionFittingWidth(box.windowTitle()) - margins.left() - margins.right(),
                                  0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (auto* grid = qobject_cast<QGridLayout*>(layout))
        grid->addItem(strut, grid->rowCount(), 0, 1, grid->columnCount());
    else
        layout->addItem(strut);
}

QString runFileDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                      QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (execOverOwner(&dialog) != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

// The real service: Qt's own dialogs, run modally on the GUI thread over the window that shows them.
class QtUiService : public UiService
{
public:
    int messageBox(QWidget* parent, const QString& text, const QString& title, UINT flags) override
    {
        QMessageBox box(messageBoxIcon(flags), title, text, QMessageBox::NoButton, parent);
        QList<std::pair<QAbstractButton*, int>> results;
        for (int id : messageBoxButtons(flags))
            results.append({box.addButton(standardButtonFor(id)), id});
        box.setDefaultButton(standardButtonFor(messageBoxDefaultResult(flags)));
        const std::optional<int> onEscape = messageBoxEscapeResult(flags);
        if (onEscape)
            box.setEscapeButton(box.button(standardButtonFor(*onEscape)));
        makeRoomForCaption(box);
        execOverOwner(&box);
        for (const auto& [button, id] : results) {
            if (box.clickedButton() == button)
                return id;
        }
        // Closed without a button (possible only where Esc is allowed).
        return onEscape.value_or(messageBoxDefaultResult(flags));
    }

    std::optional<QString> inputBox(QWidget* parent, const QString& prompt, const QString& title,
                                    const QString& defaultText) override
    {
        QInputDialog box(parent);
        box.setWindowTitle(title);
        box.setLabelText(prompt);
        box.setTextValue(defaultText);
        makeRoomForCaption(box);
        if (execOverOwner(&box) != QDialog::Accepted)
            return std::nullopt;
        return box.textValue();
    }

    QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override
    {
        return runFileDialog(parent, caption, folder, filter, QFileDialog::AcceptOpen);
    }

    QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override
    {
        return runFileDialog(parent, caption, folder, filter, QFileDialog::AcceptSave);
    }

    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override
    {
        QColorDialog dialog(initial, parent);
        if (execOverOwner(&dialog) != QDialog::Accepted)
            return std::nullopt;
        return dialog.selectedColor();
    }

    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) override
    {
        QFontDialog dialog(initial, parent);
        if (execOverOwner(&dialog) != QDialog::Accepted)
            return std::nullopt;
        return dialog.selectedFont();
    }

    int execModal(QDialog* dialog) override { return execOverOwner(dialog); }
};

} // namespace

QList<int> messageBoxButtons(UINT flags)
{
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

int messageBoxDefaultResult(UINT flags)
{
    const QList<int> buttons = messageBoxButtons(flags);
    const qsizetype index = (flags & MB_DEFMASK) >> 8;
    // A default button beyond the last one falls back to the first, as Windows does.
    return index < buttons.size() ? buttons.at(index) : buttons.first();
}

std::optional<int> messageBoxEscapeResult(UINT flags)
{
    const QList<int> buttons = messageBoxButtons(flags);
    if (buttons.contains(IDCANCEL))
        return IDCANCEL;
    if (buttons == QList<int>{IDOK})
        return IDOK;
    return std::nullopt;
}

QMessageBox::Icon messageBoxIcon(UINT flags)
{
    switch (flags & MB_ICONMASK) {
    case MB_ICONSTOP:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

UiService& UiService::instance()
{
    static QtUiService realService;
    return installedService ? *installedService : realService;
}

void UiService::setInstance(UiService* service)
{
    installedService = service;
}

} // namespace platform
