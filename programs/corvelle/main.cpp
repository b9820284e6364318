// The word-segmentation practice program: the application object runs the start-up and hands over
// to the event loop.
#include "platform/ime/inputmethod.h"
#include "platform/problems.h"
#include "platform/resources.h"
#include "platform/screenfonts.h"
#include "platform/systemlocale.h"
#include "segmentation/ui/afxmessagebox.h"
#include "segmentation/ui/ccorvelleapp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Everything after this line runs with the application object in place, and
    // installProgramLanguage takes it directly.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("corvelle"));
    platform::installProgramLanguage(app);
    platform::fonts::installGeneralFont();
    QApplication::setWindowIcon(platform::resources::icon(128));

    // From here on, a reported problem is shown in a message box over whichever window is active
    // when it is reported.
    platform::setProblemReporter(
        [](const QString& message) { segmentation::afxMessageBox(QApplication::activeWindow(), message); });
    platform::ime::InputMethod::install();

    CCorvelleApp theApp(QCoreApplication::arguments());
    // When InitInstance returns false, the program ends with status 0 and the event loop never
    // starts.
    if (!theApp.InitInstance())
        return 0;
    return app.exec();
}
