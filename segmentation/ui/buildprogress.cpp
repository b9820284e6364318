/*
 * Free functions that book-building dialogs call: one shows the progress bar on a fixed range, one
 * advances it by one and wraps, and one reports a finished build in message boxes.
 */
#include "segmentation/ui/buildprogress.h"

#include "segmentation/ui/afxmessagebox.h"

#include <QProgressBar>

namespace segmentation {

void startProgress(QProgressBar* bar)
{
    bar->setRange(1, 7000);
    bar->setValue(1);
    bar->show();
}

void stepProgress(QProgressBar* bar)
{
    const int next = bar->value() + 1;
    // The step wraps instead of stopping, so a build of any length keeps moving the bar: at 7000
    // the next step gives 1, not 7001.
    bar->setValue(next > bar->maximum() ? bar->minimum() : next);
}

void reportFinishedBuild(QWidget* parent, const BuildReport& report)
{
    if (!report.placementNote.isEmpty())
        afxMessageBox(parent, report.placementNote, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    const QString message = report.skippedMessage();
    if (!message.isEmpty())
        afxMessageBox(parent, message, platform::MB_OK | platform::MB_ICONINFORMATION);
}

} // namespace segmentation
