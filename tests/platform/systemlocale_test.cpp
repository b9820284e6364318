// The standard dialogs in the emulated system's language, whatever the environment's locale.
#include "platform/systemlocale.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

TEST(ProgramLanguage, StandardDialogsSpeakChinese)
{
    const QLocale environment;
    const QString before = QCoreApplication::translate("QPlatformTheme", "&Yes");
    ASSERT_TRUE(platform::installProgramLanguage(*QCoreApplication::instance()));
    const QString after = QCoreApplication::translate("QPlatformTheme", "&Yes");
    const QLocale installed;
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>())
        QCoreApplication::removeTranslator(translator);
    QLocale::setDefault(environment);
    EXPECT_EQ(before, QStringLiteral("&Yes"));
    EXPECT_TRUE(after.startsWith(QStringLiteral("是"))) << after.toStdString();
    // The file dialogs' dates, sizes and file types.
    EXPECT_EQ(installed.name(), QStringLiteral("zh_CN"));
}
