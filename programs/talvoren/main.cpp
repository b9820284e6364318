// The main teaching program: start-up runs in the splash window, which hands over to the main window.
#include "exercises/registerexercises.h"
#include "platform/ime/inputmethod.h"
#include "platform/problems.h"
#include "platform/resources.h"
#include "platform/screenfonts.h"
#include "platform/systemlocale.h"
#include "platform/uiservice.h"
#include "shell/frmsplash.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("talvoren"));
    platform::installProgramLanguage(app);
    platform::fonts::installGeneralFont();
    QApplication::setWindowIcon(platform::resources::icon(1));

    // Problems are shown in a message box parented to the window active at the time. The box is
    // titled with the splash's start-up title and has an OK button and an exclamation icon.
    platform::setProblemReporter([](const QString& message) {
        platform::UiService::instance().messageBox(QApplication::activeWindow(), message,
                                                   frmSplash::startupTitle(),
                                                   platform::MB_OK | platform::MB_ICONEXCLAMATION);
    });
    platform::ime::InputMethod::install();
    // The exercise windows are registered before the splash window is made and its Form_Load
    // starts the start-up.
    exercises::registerExerciseWindows();

    frmSplash splash;
    splash.Form_Load();
    // The event loop's return value becomes the program's exit status.
    return app.exec();
}
