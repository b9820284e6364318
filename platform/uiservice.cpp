#include "platform/uiservice.h"

#include "platform/modalowner.h"
#include "platform/screenfonts.h"
#include "platform/systemlocale.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QListView>
#include <QMimeDatabase>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeView>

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

// The file dialog's detail view in the programs' language. Qt's file model writes sizes and dates
// in the environment's locale and names a folder "Folder" in every language; the types of files it
// takes from the MIME database in the default locale, which is the programs' one.
class FileColumnsInProgramLanguage : public QIdentityProxyModel
{
public:
    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
        case kSizeColumn:
            return files->isDir(source) ? QString() : m_locale.formattedDataSize(files->size(source));
        case kTypeColumn:
            if (files->isDir(source))
                return m_folderType;
            break;
        case kDateColumn:
            return m_locale.toString(files->lastModified(source), QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }

    // QFileSystemModel's columns.
    static constexpr int kSizeColumn = 1;
    static constexpr int kTypeColumn = 2;
    static constexpr int kDateColumn = 3;

private:
    const QLocale m_locale = programLocale();
    const QString m_folderType = QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory")).comment();
};

// Qt's own file dialog rather than the desktop's, so that it speaks the programs' language whatever
// the desktop's, with the size, type and date columns as wide as what they show.
void speakProgramLanguage(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new FileColumnsInProgramLanguage);
    if (auto* details = dialog.findChild<QTreeView*>()) {
        // The name gives way (elided) so that the size, type and date stay whole in view.
        details->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column :
             {FileColumnsInProgramLanguage::kSizeColumn, FileColumnsInProgramLanguage::kTypeColumn,
              FileColumnsInProgramLanguage::kDateColumn})
            details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

// The font the dialog starts on: the first face of the window's font that the dialog offers, as the
// dialog looks for the font's first family alone.
QFont fontToOffer(const QFont& font)
{
    QStringList families = font.families();
    families.removeIf([](const QString& family) {
        return fonts::isPunctuationFace(family) || !QFontDatabase::families().contains(family);
    });
    if (families.isEmpty())
        return font;
    QFont offered = font;
    offered.setFamilies(families);
    return offered;
}

// Typing a name may make a hidden row the current one: the highlight goes on to the next row shown,
// in the direction it moved.
void stepOverHiddenRow(QListView* list, const QModelIndex& current, const QModelIndex& previous)
{
    if (!current.isValid() || !list->isRowHidden(current.row()))
        return;
    const int step = previous.row() > current.row() ? -1 : 1;
    const int rows = list->model()->rowCount();
    for (int row = current.row() + step; row >= 0 && row < rows; row += step) {
        if (!list->isRowHidden(row)) {
            list->setCurrentIndex(list->model()->index(row, 0));
            return;
        }
    }
}

// Qt's font dialog lists every family of the font database, the faces that only draw Chinese
// punctuation in front of the others among them. Their rows are hidden.
void offerRealFacesOnly(QFontDialog& dialog)
{
    for (QListView* list : dialog.findChildren<QListView*>()) {
        QAbstractItemModel* model = list->model();
        const auto hidePunctuationFaces = [list, model] {
            for (int row = 0; row < model->rowCount(); ++row)
                list->setRowHidden(row, fonts::isPunctuationFace(model->index(row, 0).data().toString()));
        };
        hidePunctuationFaces();
        // The dialog lists the families anew for each writing system.
        QObject::connect(model, &QAbstractItemModel::modelReset, list, hidePunctuationFaces);
        QObject::connect(list->selectionModel(), &QItemSelectionModel::currentChanged, list,
                         [list](const QModelIndex& current, const QModelIndex& previous) {
                             stepOverHiddenRow(list, current, previous);
                         });
    }
}

// Qt's file dialog reads its columns, sidebar, history and last folder from the user's Qt settings
// (QtProject.conf), which every Qt program's file dialog shares, and saves them there as it goes.
// Ours keep theirs to themselves: while one lives, Qt's user settings lie in a folder of its own,
// thrown away after, so the columns set here reach no other program's dialog.
class QtSettingsSetAside
{
public:
    QtSettingsSetAside()
    {
        if (m_aside.isValid())
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_aside.path());
    }
    ~QtSettingsSetAside()
    {
        if (m_aside.isValid())
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_userFolder);
    }
    QtSettingsSetAside(const QtSettingsSetAside&) = delete;
    QtSettingsSetAside& operator=(const QtSettingsSetAside&) = delete;

private:
    // Where Qt keeps them now, told by the name of the file it would use.
    const QString m_userFolder =
        QFileInfo(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName()).absolutePath();
    QTemporaryDir m_aside;
};

QString runFileDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                      QFileDialog::AcceptMode mode)
{
    const QtSettingsSetAside settingsAside;
    QFileDialog dialog(parent, caption, folder, filter);
    speakProgramLanguage(dialog);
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

    // Qt's own colour and font dialogs too, in the programs' language.
    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override
    {
        QColorDialog dialog(initial, parent);
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        if (execOverOwner(&dialog) != QDialog::Accepted)
            return std::nullopt;
        return dialog.selectedColor();
    }

    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) override
    {
        QFontDialog dialog(parent);
        dialog.setOption(QFontDialog::DontUseNativeDialog);
        offerRealFacesOnly(dialog);
        dialog.setCurrentFont(fontToOffer(initial));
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
