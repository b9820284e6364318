/*
 * Names a build's new files, writes and parses the two-line commit record that stamps a database
 * and index pair, and finds the files a record names. readCommitRecord opens the record without
 * following links, checks its owner with BookTrust, reads a bounded amount and parses it.
 * findStamped looks for a stamped file under its new name and then in place, and takes it only
 * when its size and SHA-256 match. BookTrust looks at the book's folder and keepers once, and only
 * on meeting another user's file.
 */
#include "segmentation/core/bookcommit.h"

#include "platform/filehash.h"
#include "platform/sharedfolder.h"
#include "platform/stagedfile.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace segmentation {
namespace {

using platform::Links;
using platform::OpenedFile;

// Longer than any record a build writes: more is no record.
constexpr qint64 kMaxRecordBytes = 4096;

// A function-local static, so the test seam exists before any caller reads it. It stays empty
// until setNewFileSuffixes sets it.
std::function<QByteArray()>& newFileSuffixes()
{
    static std::function<QByteArray()> next;
    return next;
}

bool holds(int fd, const FileStamp& stamp)
{
    // The size is compared first, so a file of the wrong size is never hashed.
    if (fileSizeOf(fd) != stamp.size)
        return false;
    const std::optional<FileStamp> read = stampOf(fd, stamp.name);
    return read && read->sameBytes(stamp);
}

// One line of the commit record: "<new file's name> <size> <SHA-256 in hex>".
std::optional<FileStamp> parseStamp(const QByteArray& line, const QString& file)
{
    // A name holding a space splits into extra fields and is rejected.
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() != 3 || fields.at(2).size() != 64)
        return std::nullopt;
    FileStamp stamp{QString::fromUtf8(fields.at(0)), -1, QByteArray::fromHex(fields.at(2))};
    bool ok = false;
    stamp.size = fields.at(1).toLongLong(&ok);
    // fromHex skips characters that are not hex digits, so a bad 64-character field decodes short
    // and fails the 32-byte check. The name must also be one of the file's new names, so a record
    // cannot point at any other file.
    if (!ok || stamp.size < 0 || stamp.sha256.size() != 32 || !isNewFileOf(stamp.name, file))
        return std::nullopt;
    return stamp;
}

OpenedFile openByName(const QString& path, Links links)
{
    return platform::openPlainFile(AT_FDCWD, QFile::encodeName(path), O_RDONLY, links);
}

uid_t ownerOf(const QString& path)
{
    struct stat status
    {
    };
    // lstat looks at a link itself rather than its target. A failed look yields uid −1.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_uid : uid_t(-1);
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

bool BookTrust::trusts(uid_t owner) const
{
    // This user's own files are trusted without any look at the folder.
    if (owner == ::geteuid())
        return true;
    if (!m_folder) {
        Folder folder{};
        folder.known = ::stat(QFile::encodeName(bookFolder(m_book)).constData(), &folder.status) == 0;
        folder.keepers[0] = ownerOf(m_book.database);
        folder.keepers[1] = ownerOf(m_book.index);
        m_folder = folder;
    }
    // A folder that cannot be looked at leaves this user's own files only.
    return m_folder->known &&
           platform::trustsOwner(m_folder->status, owner, {m_folder->keepers[0], m_folder->keepers[1]});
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
    // The database line comes first, then the index line, each ending in a newline, exactly as
    // parseCommitRecord demands back.
    for (const FileStamp* stamp : {&pair.database, &pair.index})
        bytes +=
            stamp->name.toUtf8() + ' ' + QByteArray::number(stamp->size) + ' ' + stamp->sha256.toHex() + '\n';
    return bytes;
}

std::optional<PairStamp> parseCommitRecord(const QByteArray& bytes, const BookFiles& book)
{
    const QList<QByteArray> lines = bytes.split('\n');
    // Two newline-ended lines split into three pieces with the last one empty. A missing final
    // newline or an extra line fails this check.
    if (lines.size() != 3 || !lines.at(2).isEmpty())
        return std::nullopt;
    const std::optional<FileStamp> database = parseStamp(lines.at(0), book.database);
    const std::optional<FileStamp> index = parseStamp(lines.at(1), book.index);
    if (!database || !index)
        return std::nullopt;
    return PairStamp{*database, *index};
}

CommitRecord readCommitRecord(const BookFiles& book, const BookTrust& trust)
{
    const QString path = commitRecordOf(book);
    const OpenedFile opened = openByName(path, Links::NoFollow);
    CommitRecord record;
    // Only a missing file counts as absent. Any other open failure, a non-plain entry included,
    // makes the record NamesNoPair.
    if (!opened.valid() && !opened.notPlainFile && opened.error == ENOENT)
        return record;
    record.state = CommitRecord::State::NamesNoPair;
    if (!opened.valid()) {
        record.problem = platform::openFailureText(path, opened);
        return record;
    }
    if (!trust.trusts(opened.found.st_uid)) {
        record.problem =
            QStringLiteral("%1 是%2，不是本书的").arg(path, platform::describeEntry(opened.found));
        return record;
    }
    // One pread from offset 0 reads at most kMaxRecordBytes + 1 bytes, and whatever lies beyond is
    // never read.
    record.bytes.resize(kMaxRecordBytes + 1);
    const ssize_t got = ::pread(opened.fd.get(), record.bytes.data(), size_t(record.bytes.size()), 0);
    if (got < 0) {
        record.problem = QStringLiteral("%1：%2").arg(path, platform::systemErrorText(errno));
        record.bytes.clear();
        return record;
    }
    // Trimmed to what was actually read before parsing.
    record.bytes.truncate(got);
    record.pair = parseCommitRecord(record.bytes, book);
    if (record.pair)
        record.state = CommitRecord::State::NamesPair;
    else
        record.problem = QStringLiteral("%1 已损坏").arg(path);
    return record;
}

std::optional<FoundFile> findStamped(const BookFiles& book, const BookTrust& trust, const FileStamp& stamp,
                                     const QString& inPlace)
{
    // The new name is tried first and its owner must be trusted. The in-place file gets no trust
    // check, only the byte match.
    for (const auto& [path, isNew] :
         {std::pair{bookFolder(book) + u'/' + stamp.name, true}, {inPlace, false}}) {
        OpenedFile opened = openByName(path, Links::NoFollow);
        if (opened.valid() && (!isNew || trust.trusts(opened.found.st_uid)) && holds(opened.fd.get(), stamp))
            return FoundFile{path, isNew, std::move(opened.fd)};
    }
    return std::nullopt;
}

} // namespace segmentation
