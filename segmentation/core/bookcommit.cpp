#include "segmentation/core/bookcommit.h"

#include "platform/atomicfile.h"
#include "platform/filehash.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace segmentation {
namespace {

std::function<QByteArray()>& newFileSuffixes()
{
    static std::function<QByteArray()> next;
    return next;
}

bool holds(int fd, const FileStamp& stamp)
{
    if (fileSizeOf(fd) != stamp.size)
        return false;
    const std::optional<FileStamp> read = stampOf(fd, stamp.name);
    return read && read->sameBytes(stamp);
}

// One line of the commit record: "<new file's name> <size> <SHA-256 in hex>".
std::optional<FileStamp> parseStamp(const QByteArray& line, const QString& file)
{
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() != 3 || fields.at(2).size() != 64)
        return std::nullopt;
    FileStamp stamp{QString::fromUtf8(fields.at(0)), -1, QByteArray::fromHex(fields.at(2))};
    bool ok = false;
    stamp.size = fields.at(1).toLongLong(&ok);
    if (!ok || stamp.size < 0 || stamp.sha256.size() != 32 || !isNewFileOf(stamp.name, file))
        return std::nullopt;
    return stamp;
}

} // namespace

QString bookFolder(const BookFiles& book)
{
    return QFileInfo(book.database).absolutePath();
}

QString fileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

QString newFileOf(const QString& file, const QByteArray& suffix)
{
    return file + QLatin1String(platform::kNewFileMark) + QLatin1String(suffix);
}

bool isNewFileOf(const QString& name, const QString& file)
{
    return platform::isNewFileName(QFile::encodeName(name), QFile::encodeName(fileNameOf(file)));
}

QByteArray nextNewFileSuffix()
{
    if (newFileSuffixes())
        return newFileSuffixes()();
    return platform::randomNewFileDigits();
}

void setNewFileSuffixes(std::function<QByteArray()> next)
{
    newFileSuffixes() = std::move(next);
}

qint64 fileSizeOf(int fd)
{
    struct stat status
    {
    };
    return ::fstat(fd, &status) == 0 ? qint64(status.st_size) : -1;
}

std::optional<FileStamp> stampOf(int fd, const QString& name)
{
    const std::optional<platform::FileDigest> digest = platform::sha256Of(fd);
    if (!digest)
        return std::nullopt;
    return FileStamp{name, digest->size, digest->sha256};
}

QString commitRecordOf(const BookFiles& book)
{
    return book.database + QStringLiteral(".commit");
}

QByteArray commitRecordBytes(const PairStamp& pair)
{
    QByteArray bytes;
    for (const FileStamp* stamp : {&pair.database, &pair.index})
        bytes +=
            stamp->name.toUtf8() + ' ' + QByteArray::number(stamp->size) + ' ' + stamp->sha256.toHex() + '\n';
    return bytes;
}

std::optional<PairStamp> parseCommitRecord(const QByteArray& bytes, const BookFiles& book)
{
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() != 3 || !lines.at(2).isEmpty())
        return std::nullopt;
    const std::optional<FileStamp> database = parseStamp(lines.at(0), book.database);
    const std::optional<FileStamp> index = parseStamp(lines.at(1), book.index);
    if (!database || !index)
        return std::nullopt;
    return PairStamp{*database, *index};
}

std::optional<QByteArray> readCommitRecord(const BookFiles& book)
{
    QFile record(commitRecordOf(book));
    if (!record.open(QIODevice::ReadOnly))
        return QFileInfo::exists(record.fileName()) ? std::optional<QByteArray>(QByteArray()) : std::nullopt;
    return record.read(4096);
}

std::optional<FoundFile> findStamped(const BookFiles& book, const FileStamp& stamp, const QString& inPlace)
{
    for (const auto& [path, isNew] :
         {std::pair{bookFolder(book) + u'/' + stamp.name, true}, {inPlace, false}}) {
        platform::FileDescriptor fd(
            ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (fd.valid() && holds(fd.get(), stamp))
            return FoundFile{path, isNew, std::move(fd)};
    }
    return std::nullopt;
}

} // namespace segmentation
