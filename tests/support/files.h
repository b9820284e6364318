// Whole files for tests: read in one go, written in one go.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <sys/stat.h>

namespace testsupport {

// The file's bytes; empty when it cannot be read.
QByteArray readFile(const QString& path);
// Replaces the file with these bytes; false when they could not all be written.
bool writeFile(const QString& path, QByteArrayView bytes);
// What stands at path, not followed where it is a link; all zeros where nothing does.
struct stat statusOf(const QString& path);

} // namespace testsupport
