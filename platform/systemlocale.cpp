/*
 * Makes a fixed simplified-Chinese locale Qt's default and loads Qt's own Chinese texts from Qt's
 * translations folder.
 */
#include "platform/systemlocale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

QLocale programLocale()
{
    QLocale chinese(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    chinese.setNumberOptions(QLocale::OmitGroupSeparator);
    return chinese;
}

bool installProgramLanguage(QCoreApplication& application)
{
    QLocale::setDefault(programLocale());
    // Parented to the application, so an installed translator lives as long as it does.
    auto* translator = new QTranslator(&application);
    if (translator->load(programLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        application.installTranslator(translator))
        return true;
    // Deleted at once on failure, or the parented translator would stay unused until the
    // application ends.
    delete translator;
    return false;
}

} // namespace platform
