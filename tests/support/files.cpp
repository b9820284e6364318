/*
 * Whole-file reads and writes through QFile for tests, plus lstat of a path.
 */
#include "tests/support/files.h"

#include <QFile>

namespace testsupport {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, QByteArrayView bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes.data(), bytes.size()) == bytes.size() && file.flush();
}

struct stat statusOf(const QString& path)
{
    // This is zero-initialised, so a path that lstat cannot stat yields all zeros.
    struct stat status
    {
    };
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

} // namespace testsupport
