/*
 * Shows the system code file's time and size beside those recorded for the code book built from
 * it, and rebuilds the book on request. The constructor builds the controls first, then OnCreate
 * reads both pairs of texts into the fields, and then DoDataExchange copies the fields into the
 * labels. The labels must exist before that copy. Start rebuilds the book with a progress bar, and
 * on success the book's texts shown become the code file's.
 */
#include "segmentation/ui/cupgradecodebookdlg.h"

#include "platform/paths.h"
#include "segmentation/core/bookfiles.h"
#include "segmentation/core/bookproblems.h"
#include "segmentation/core/codebook.h"
#include "segmentation/core/settings.h"
#include "segmentation/ui/afxmessagebox.h"
#include "segmentation/ui/bookfailures.h"
#include "segmentation/ui/buildprogress.h"
#include "segmentation/ui/dialogunits.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using namespace segmentation;

namespace {

// A sunken panel 100 by 12 units that shows one value, named so it can be found by objectName.
QLabel* text(QWidget* parent, const DialogUnits& du, const char* name, int left, int top)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    du.place(label, left, top, 100, 12);
    return label;
}

// A caption to the left of a value, lowered 2 units so that its 10-unit height centres on the
// 12-unit panel.
void label(QWidget* parent, const DialogUnits& du, const QString& caption, int top)
{
    auto* label = new QLabel(caption, parent);
    du.place(label, 7, top + 2, 40, 10);
}

} // namespace

// Both book texts start as the no-info text until OnCreate reads the recorded ones.
CUpgradeCodeBookDlg::CUpgradeCodeBookDlg(QWidget* parent)
    : QDialog(parent), m_bookTime(QString::fromUtf8(kNoBookInfo)), m_bookSize(QString::fromUtf8(kNoBookInfo))
{
    const DialogUnits du =
        setUpDialog(this, QStringLiteral("CUpgradeCodeBookDlg"), QStringLiteral("升级码本"), 273, 96);

    auto* codeFile = new QGroupBox(QStringLiteral("系统中当前码本信息"), this);
    du.place(codeFile, 46, 4, 110, 52);
    auto* book = new QGroupBox(QStringLiteral("本软件使用码本信息"), this);
    du.place(book, 160, 4, 110, 52);
    label(this, du, QStringLiteral("创建时间:"), 20);
    label(this, du, QStringLiteral("文件大小："), 38);
    m_codeFileTimeText = text(this, du, "CodeFileTime_1002", 51, 20);
    m_codeFileSizeText = text(this, du, "CodeFileSize_1005", 51, 38);
    m_bookTimeText = text(this, du, "BookTime_1003", 165, 20);
    m_bookSizeText = text(this, du, "BookSize_1006", 165, 38);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("Progress_1004"));
    m_progress->setTextVisible(false);
    du.place(m_progress, 7, 61, 263, 9);
    m_progress->hide();

    QPushButton* start =
        addPushButton(this, du, QStringLiteral("开始升级(&S)"), QStringLiteral("Start_1"), 152, 76, 56, 14);
    start->setDefault(true);
    connect(start, &QPushButton::clicked, this, &CUpgradeCodeBookDlg::OnOK);
    QPushButton* exit =
        addPushButton(this, du, QStringLiteral("退出(&X)"), QStringLiteral("Exit_2"), 214, 76, 56, 14);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);

    OnCreate();
    DoDataExchange();
}

int CUpgradeCodeBookDlg::OnCreate()
{
    // Reading the edition writes its default when the settings lack it, and the edition picks the
    // code file's name in the system folder.
    m_edition = readOrCreateSetting(settings::Edition);
    const FileInfoTexts codeFile =
        codeFileInfoTexts(platform::systemFolder() + codeFileNameForEdition(m_edition));
    m_codeFileTime = codeFile.time;
    m_codeFileSize = codeFile.size;
    // With no recorded book information, both book texts fall back to the no-info text.
    if (const std::optional<FileInfoTexts> built = readBookInfo(platform::programFolder())) {
        m_bookTime = built->time;
        m_bookSize = built->size;
    } else {
        m_bookTime = m_bookSize = QString::fromUtf8(kNoBookInfo);
    }
    // Always 0, so the result carries nothing.
    return 0;
}

void CUpgradeCodeBookDlg::DoDataExchange()
{
    m_codeFileTimeText->setText(m_codeFileTime);
    m_codeFileSizeText->setText(m_codeFileSize);
    m_bookTimeText->setText(m_bookTime);
    m_bookSizeText->setText(m_bookSize);
}

void CUpgradeCodeBookDlg::OnOK()
{
    startProgress(m_progress);
    // The code file's time and size texts, as shown, go to the build together with the path.
    const BuildReport report =
        RebuildCodeBook(platform::programFolder(), platform::systemFolder() + QLatin1String(kCodeFileName),
                        {m_codeFileTime, m_codeFileSize}, [this] { stepProgress(m_progress); });
    // Hidden before any message, success or not.
    m_progress->hide();
    if (!report.ok()) {
        tellBookProblem(this, bookProblem(*report.failure));
        return;
    }
    // On success the book's texts are set from the code file's texts, without rereading the
    // recorded book information.
    m_bookTime = m_codeFileTime;
    m_bookSize = m_codeFileSize;
    DoDataExchange();
    afxMessageBox(this, QString::fromUtf8(kCodeBookBuiltMessage));
    reportFinishedBuild(this, report);
}
