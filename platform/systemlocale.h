// The emulated system is a Chinese one: the programs and Qt's standard dialogs speak its language,
// whatever the locale of the desktop they run on.
#pragma once

#include <QLocale>

class QCoreApplication;

namespace platform {

// Simplified Chinese of mainland China, writing numbers without group separators (12345, not
// 12,345) as every number the programs show is written.
QLocale programLocale();

// Makes programLocale the default locale (the dates, sizes and file types of the standard dialogs)
// and loads Qt's own simplified-Chinese texts (是/否, 确定, 取消 ...) into the application; without
// the translation files the dialogs keep Qt's English texts, and the answer is false.
bool installProgramLanguage(QCoreApplication& application);

} // namespace platform
