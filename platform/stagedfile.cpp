#include "platform/stagedfile.h"

#include <QCryptographicHash>
#include <QList>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// The random part of a staged file's name: 64 bits, always all 16 digits.
constexpr qsizetype kNewFileDigits = 16;
// A name too long for the suffix keeps this many hex digits of its hash, so that each long name has
// staged names of its own.
constexpr qsizetype kNameHashDigits = 8;

FileCalls& fileCalls()
{
    static FileCalls calls;
    return calls;
}

// What a killed writer leaves: a plain file with no other name.
bool isPlainWithOneLink(const struct stat& file)
{
    return S_ISREG(file.st_mode) && file.st_nlink == 1;
}

} // namespace

int lockFile(int fd, int operation)
{
    const auto& lock = fileCalls().lock;
    return lock ? lock(fd, operation) : ::flock(fd, operation);
}

int syncFile(int fd)
{
    const auto& sync = fileCalls().sync;
    return sync ? sync(fd) : ::fsync(fd);
}

void setFileCallsForTests(FileCalls calls)
{
    fileCalls() = std::move(calls);
}

QByteArray randomNewFileDigits()
{
    return QByteArray::number(QRandomGenerator::global()->generate64(), 16)
        .rightJustified(kNewFileDigits, '0');
}

bool isNewFileName(QByteArrayView entry, QByteArrayView stem, QByteArrayView tail)
{
    if (entry.size() != stem.size() + kNewFileMark.size() + kNewFileDigits + tail.size() ||
        !entry.startsWith(stem) || !entry.sliced(stem.size()).startsWith(kNewFileMark) ||
        !entry.endsWith(tail))
        return false;
    const QByteArrayView digits = entry.sliced(stem.size() + kNewFileMark.size(), kNewFileDigits);
    return std::all_of(digits.begin(), digits.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

QByteArray stagedStemOf(const QByteArray& name)
{
    const qsizetype suffix = kNewFileMark.size() + kNewFileDigits;
    if (name.size() + suffix <= NAME_MAX)
        return name;
    qsizetype cut = NAME_MAX - suffix - 1 - kNameHashDigits;
    while (cut > 0 && (uchar(name.at(cut)) & 0xC0) == 0x80)
        --cut;
    return name.left(cut) + '-' +
           QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex().left(kNameHashDigits);
}

// A writer creates its file, locks it and then checks that its name still names it; a clearer locks
// a candidate, checks the same, and only then removes it. So a clearer that opened a writer's new
// file first removes it, and the writer, whose lock then fails or whose check does, takes a fresh
// name; a file that its writer holds and its name still names is never removed. Nothing waits.
FileDescriptor createStagedFile(int folder, const QByteArray& name, mode_t mode, int* error)
{
    FileDescriptor fd(
        ::openat(folder, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!fd.valid()) {
        *error = errno;
        return fd;
    }
    const bool locked = lockFile(fd.get(), LOCK_EX | LOCK_NB) == 0;
    if (!locked && errno == EWOULDBLOCK) {
        *error = EAGAIN; // a clearer has it, and removes it
        return FileDescriptor();
    }
    if (locked && !namesOpenFile(name, fd.get(), folder)) {
        *error = EAGAIN;
        return FileDescriptor();
    }
    *error = 0;
    return fd;
}

namespace {

bool removeIfLeftOver(int folder, const QByteArray& name,
                      const std::function<bool(uid_t owner)>& ownerAccepts)
{
    struct stat file
    {
    };
    // Looked at before it is opened, so that no device or untrusted file is even opened.
    if (::fstatat(folder, name.constData(), &file, AT_SYMLINK_NOFOLLOW) != 0 || !isPlainWithOneLink(file) ||
        !ownerAccepts(file.st_uid))
        return false;
    // Never truncated: a live writer's bytes stay.
    const FileDescriptor fd(
        ::openat(folder, name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    return fd.valid() && ::fstat(fd.get(), &file) == 0 && isPlainWithOneLink(file) &&
           ownerAccepts(file.st_uid) && lockFile(fd.get(), LOCK_EX | LOCK_NB) == 0 &&
           namesOpenFile(name, fd.get(), folder) && ::unlinkat(folder, name.constData(), 0) == 0;
}

} // namespace

void removeLeftStagedFiles(int folder, const std::function<bool(QByteArrayView name)>& isStaged,
                           const std::function<bool(uid_t owner)>& ownerAccepts)
{
    FileDescriptor listingFd(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* listing = listingFd.valid() ? ::fdopendir(listingFd.get()) : nullptr;
    if (!listing)
        return;
    listingFd.release(); // the listing's now, closed with it
    QList<QByteArray> candidates;
    while (const dirent* entry = ::readdir(listing)) {
        if (isStaged(QByteArrayView(entry->d_name)))
            candidates.append(QByteArray(entry->d_name));
    }
    ::closedir(listing);
    for (const QByteArray& candidate : candidates)
        removeIfLeftOver(folder, candidate, ownerAccepts);
}

} // namespace platform
