/*
 * Shows the startup window, stops a second running copy, and hands over to the main window once
 * the startup work succeeds. Form_Load must run first: it centres and shows the window, creates
 * the single-instance guard, and starts Timer1. Timer1's first tick stops the timer and then does
 * the work in order: it seeds the random numbers, sets Module1::gAppPath, writes the button
 * pictures, loads the keyboard layouts, opens the database and shows frmmain. Any failure shows a
 * message box and calls platform::endProgram. A database failure also deletes the GIF files
 * written earlier.
 */
#include "shell/frmsplash.h"

#include "platform/clock.h"
#include "platform/dao.h"
#include "platform/imelookup.h"
#include "platform/paths.h"
#include "platform/programexit.h"
#include "platform/screenplacement.h"
#include "platform/singleinstance.h"
#include "platform/uiservice.h"
#include "shell/databasemessage.h"
#include "shell/frmmain.h"
#include "shell/giffiles.h"
#include "shell/module1.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

namespace {

const QString kStartupTitle = QStringLiteral("Talvoren汉字教学软体");
const QString kIncompleteData = QStringLiteral("数据不完整，请重新安装本软件");
constexpr int kPictureWidth = 480;
constexpr int kPictureHeight = 300;
constexpr int kStripHeight = 64;

// The picture the art work provides, else one drawn here so the window never stands empty.
QPixmap splashPicture()
{
    // When the resource is missing, the pixmap is null and a 480×300 gradient with the input
    // method's display name is drawn in its place.
    QPixmap picture(QStringLiteral(":/res/BITMAP/splash"));
    if (!picture.isNull())
        return picture;
    picture = QPixmap(kPictureWidth, kPictureHeight);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 0, kPictureHeight);
    gradient.setColorAt(0, QColor(239, 167, 8));
    gradient.setColorAt(1, QColor(255, 236, 190));
    painter.fillRect(picture.rect(), gradient);
    QFont font = painter.font();
    font.setPixelSize(30);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, platform::imeDisplayName());
    return picture;
}

// Each strip label is a child of the splash and has an object name, so findChild can reach it.
// AlignVCenter is always added to the alignment, so the text sits in the middle of the 64-pixel
// strip.
QLabel* stripLabel(QWidget* parent, const QString& name, const QString& text, int pixelSize, bool bold,
                   Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace

frmSplash::frmSplash(const QString& instanceName, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_instanceName(instanceName)
{
    setObjectName(QStringLiteral("frmSplash"));
    // The window is 480 by 364 pixels: the 300-pixel picture on top and the 64-pixel strip below
    // it.
    setFixedSize(kPictureWidth, kPictureHeight + kStripHeight);
    // Without auto-fill, the white Window colour set below would not paint the strip behind the
    // labels.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, QColor(20, 50, 120));
    setPalette(palette);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgLogo"));
    // A resource picture of another size is stretched to fill exactly 480×300.
    picture->setScaledContents(true);
    picture->setPixmap(splashPicture());
    picture->setGeometry(0, 0, kPictureWidth, kPictureHeight);

    // Below the picture: the edition on the left, the maker on the right.
    stripLabel(this, QStringLiteral("lblPlatform"), QStringLiteral("For 2002简易版"), 22, true, Qt::AlignLeft)
        ->setGeometry(20, kPictureHeight, kPictureWidth / 2, kStripHeight);
    // This label starts at x 240 and is 220 wide, so it ends 20 pixels before the right edge,
    // matching the left label's 20-pixel margin.
    stripLabel(this, QStringLiteral("lblCompany"), QStringLiteral("Orvesk 软件工作室"), 14, false,
               Qt::AlignRight)
        ->setGeometry(kPictureWidth / 2, kPictureHeight, kPictureWidth / 2 - 20, kStripHeight);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    // The startup work runs from this timer and not from Form_Load, so it begins only once control
    // has returned to the event loop after the window is shown.
    m_timer1->setInterval(200);
    connect(m_timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
}

frmSplash::~frmSplash() = default;

QString frmSplash::startupTitle()
{
    return kStartupTitle;
}

frmmain* frmSplash::mainWindow() const
{
    return m_main;
}

void frmSplash::Form_Load()
{
    platform::centreOnScreen(this);
    show();
    // Owned by the splash, which lives as long as the program, so later copies keep finding this one.
    m_instance = new platform::SingleInstance(m_instanceName, this);
    // If another copy is running, nothing else starts. The return keeps the timer from starting in
    // case endProgram comes back.
    if (m_instance->anotherIsRunning()) {
        platform::endProgram();
        return;
    }
    m_timer1->start();
}

void frmSplash::Timer1_Timer()
{
    // Stopped first so the startup runs exactly once, even while a message box below keeps the
    // event loop turning.
    m_timer1->stop();
    platform::randomizeFromClock();

    Module1::gAppPath = platform::programFolder();
    // gAppPath always ends with a slash, so file names such as talvorendb.dat can be appended to
    // it directly.
    if (!Module1::gAppPath.endsWith(u'/'))
        Module1::gAppPath += u'/';

    // The pictures are written before the layouts and the database are touched. If any write
    // fails, the program ends before the main window exists.
    if (!writeButtonPictures()) {
        platform::UiService::instance().messageBox(
            this, QStringLiteral("请检查硬盘是否写保护，或硬盘空间已满"), kStartupTitle,
            platform::MB_OKCANCEL | platform::MB_ICONSTOP);
        platform::endProgram();
        return;
    }
    Module1::LoadImeLayouts();
    openDatabaseAndShowMain();
}

bool frmSplash::writeButtonPictures()
{
    // Resources 101 to 108, all of type GIF, are saved as 101.gif through 108.gif. The loop stops
    // at the first failure, and any files already written stay on disk.
    for (int id = 101; id <= 108; ++id) {
        if (!Module1::SaveResourceToFile(id, QStringLiteral("GIF"),
                                         QString::number(id) + QStringLiteral(".gif")))
            return false;
    }
    return true;
}

void frmSplash::openDatabaseAndShowMain()
{
    // A DaoError gets a message built from the error itself. Any other std::exception from opening
    // the database or making the window gets the generic incomplete-data text.
    try {
        Module1::gDatabase =
            platform::dao::Database::open(Module1::gAppPath + QStringLiteral("talvorendb.dat"));
        auto* main = new frmmain();
        // The main window frees itself when closed, so nothing else has to delete it after a
        // successful start.
        main->setAttribute(Qt::WA_DeleteOnClose);
        m_main = main;
        main->show();
        // The splash had the keyboard; without a window manager nobody else hands it on.
        main->activateWindow();
        // Closing only hides the splash. The object itself stays alive, and so does the
        // single-instance guard it owns.
        close();
    } catch (const platform::dao::DaoError& error) {
        failToStart(shell::databaseFailureText(error, kIncompleteData));
    } catch (const std::exception&) {
        failToStart(kIncompleteData);
    }
}

void frmSplash::failToStart(const QString& message)
{
    // This frees a main window made before the failure. If the failure came before m_main was set,
    // m_main is null and deleting it does nothing.
    delete m_main;
    platform::UiService::instance().messageBox(this, message, kStartupTitle,
                                               platform::MB_OK | platform::MB_ICONEXCLAMATION);
    // The GIF files from writeButtonPictures are removed, so a failed start leaves none of them
    // behind.
    shell::deleteGifFiles(Module1::gAppPath);
    platform::endProgram();
}
