#include "platform/atomicfile.h"

#include "platform/filedescriptor.h"

#include <QCryptographicHash>
#include <QFile>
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

// The random part of a new file's name: 64 bits, always all 16 digits.
constexpr qsizetype kNewFileDigits = 16;
// A name too long for the aside suffix keeps this many hex digits of its hash, so that each long
// name has aside names of its own.
constexpr qsizetype kNameHashDigits = 8;
// As many symbolic links as the system itself follows in one path.
constexpr int kMaxLinkHops = 40;
// Fresh names a save tries when a clearer opened its new file before it was locked.
constexpr int kCreateAttempts = 16;
constexpr mode_t kUsualUmask = 022;

FileCalls& fileCalls()
{
    static FileCalls calls;
    return calls;
}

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

bool fail(int errorNumber, QString* error)
{
    if (error)
        *error = systemErrorText(errorNumber);
    return false;
}

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// The file that a save of path replaces: the end of its chain of symbolic links, or path itself.
// Empty, with *errorNumber set, for a chain without end.
QByteArray finalPathOf(QByteArray path, int* errorNumber)
{
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        QByteArray link(PATH_MAX, Qt::Uninitialized);
        const ssize_t size = ::readlink(path.constData(), link.data(), size_t(link.size()));
        if (size < 0)
            return path; // no link: the save meets the file itself, and any other fault there
        if (size >= link.size()) {
            *errorNumber = ENAMETOOLONG;
            return {};
        }
        link.truncate(size);
        // A relative link counts from its own folder. Left unnormalised, its ".." and any links
        // among the folders resolve as the system resolves them.
        path = link.startsWith('/') ? link : folderOf(path) + '/' + link;
    }
    *errorNumber = ELOOP;
    return {};
}

// What the aside names of the file `name` begin with: the name, or where the name and the aside
// suffix would pass the system's limit, as much of the name as fits, cut between UTF-8 characters,
// and a hash of the whole name.
QByteArray asideStemOf(const QByteArray& name)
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

// What a save of this user leaves: a plain file with no other name.
bool isOwnPlainFile(const struct stat& file)
{
    return S_ISREG(file.st_mode) && file.st_uid == ::geteuid() && file.st_nlink == 1;
}

// Removes the aside files of stem that killed saves left in folder.
//
// A writer creates its file, locks it and then checks that its name still names it; a clearer locks
// a candidate, checks the same, and only then removes it. So a clearer that opened a writer's new
// file first removes it, and the writer, whose lock then fails or whose check does, takes a fresh
// name; a file that its writer holds and its name still names is never removed. Nothing waits.
// Every lock is taken through a descriptor opened for writing, as a network file system demands.
void removeLeftAsideFiles(int folder, const QByteArray& stem)
{
    FileDescriptor listingFd(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* listing = listingFd.valid() ? ::fdopendir(listingFd.get()) : nullptr;
    if (!listing)
        return;
    listingFd.release(); // the listing's now, closed with it
    QList<QByteArray> candidates;
    while (const dirent* entry = ::readdir(listing)) {
        if (isNewFileName(QByteArrayView(entry->d_name), stem))
            candidates.append(QByteArray(entry->d_name));
    }
    ::closedir(listing);
    for (const QByteArray& candidate : candidates) {
        struct stat file
        {
        };
        // Looked at before it is opened, so that no device or other user's file is even opened.
        if (::fstatat(folder, candidate.constData(), &file, AT_SYMLINK_NOFOLLOW) != 0 ||
            !isOwnPlainFile(file))
            continue;
        // Never truncated: a live writer's bytes stay.
        const FileDescriptor fd(
            ::openat(folder, candidate.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (fd.valid() && ::fstat(fd.get(), &file) == 0 && isOwnPlainFile(file) &&
            lockFile(fd.get(), LOCK_EX | LOCK_NB) == 0 && namesOpenFile(candidate, fd.get(), folder))
            ::unlinkat(folder, candidate.constData(), 0);
    }
}

// Creates an aside file of stem in folder that only this user can open, locks it, and makes sure
// that its name still names it. A file system without locks still gets the file, which no clearing
// then removes.
int createAside(int folder, const QByteArray& stem, QByteArray* created)
{
    int lastError = EEXIST;
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        *created = stem + kNewFileMark.toByteArray() + randomNewFileDigits();
        FileDescriptor fd(::openat(folder, created->constData(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!fd.valid() && errno != EEXIST)
            return -1;
        if (!fd.valid())
            continue;
        if (lockFile(fd.get(), LOCK_EX | LOCK_NB) == 0) {
            if (namesOpenFile(*created, fd.get(), folder))
                return fd.release();
            lastError = ENOENT; // a clearer removed it before this save had it locked
        } else if (errno == EWOULDBLOCK) {
            lastError = errno; // a clearer has it and removes it
        } else {
            return fd.release();
        }
    }
    errno = lastError;
    return -1;
}

// The process's umask, read without setting it: umask() can only be read by setting it, and a file
// that another thread created meanwhile would take the wrong mode.
mode_t processUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return kUsualUmask;
    constexpr QByteArrayView kField("Umask:");
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith(kField)) {
            bool ok = false;
            const uint mask = line.mid(kField.size()).trimmed().toUInt(&ok, 8);
            return ok ? mode_t(mask & 0777) : kUsualUmask;
        }
    }
    return kUsualUmask;
}

// The permissions a saved file takes: those of the file it replaces, or 0666 less the umask.
mode_t savedMode(int folder, const QByteArray& name)
{
    struct stat replaced
    {
    };
    if (::fstatat(folder, name.constData(), &replaced, 0) == 0)
        return replaced.st_mode & 0777;
    return 0666 & ~processUmask();
}

} // namespace

QByteArray randomNewFileDigits()
{
    return QByteArray::number(QRandomGenerator::global()->generate64(), 16)
        .rightJustified(kNewFileDigits, '0');
}

bool isNewFileName(QByteArrayView entry, QByteArrayView fileName)
{
    if (entry.size() != fileName.size() + kNewFileMark.size() + kNewFileDigits ||
        !entry.startsWith(fileName) || !entry.sliced(fileName.size()).startsWith(kNewFileMark))
        return false;
    const QByteArrayView digits = entry.last(kNewFileDigits);
    return std::all_of(digits.begin(), digits.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool writeFileAtomically(const QString& filePath, QByteArrayView bytes, QString* error)
{
    int pathError = 0;
    const QByteArray target = finalPathOf(QFile::encodeName(filePath), &pathError);
    if (target.isEmpty())
        return fail(pathError, error);
    const QByteArray name = nameOf(target);
    if (name.isEmpty() || name == "." || name == "..")
        return fail(EISDIR, error);
    const FileDescriptor folder(::open(folderOf(target).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid())
        return fail(errno, error);
    const QByteArray stem = asideStemOf(name);
    removeLeftAsideFiles(folder.get(), stem);
    QByteArray aside;
    const int fd = createAside(folder.get(), stem, &aside);
    if (fd < 0)
        return fail(errno, error);
    // The lock lives as long as any descriptor of the file: this one keeps it past the close below,
    // which must come before the rename for its error to count, until the file has its name.
    const FileDescriptor holder(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    int failure = holder.valid() ? 0 : errno;

    // Unbuffered writes, each checked, and fsync and close checked too: a full disk or a failing
    // device shows in one of them, and only then is the old file still whole.
    if (failure == 0)
        failure = platform::writeWhole(fd, bytes);
    // The mode is set before the sync, which puts it on the disk with the bytes. The owner keeps the
    // right to write until the rename, so that a save killed before it leaves a file that a clearer
    // can open for writing; a file system without modes keeps its own, which fails no save.
    const mode_t mode = savedMode(folder.get(), name);
    if (failure == 0)
        ::fchmod(fd, mode | S_IWUSR);
    if (failure == 0 && syncFile(fd) != 0)
        failure = errno;
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure == 0 && ::renameat(folder.get(), aside.constData(), folder.get(), name.constData()) != 0)
        failure = errno;
    if (failure == 0 && (mode & S_IWUSR) == 0)
        ::fchmod(holder.get(), mode);
    if (failure != 0)
        ::unlinkat(folder.get(), aside.constData(), 0);
    return failure == 0 || fail(failure, error);
}

bool syncFolder(const QString& folderPath)
{
    const FileDescriptor folder(
        ::open(QFile::encodeName(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder.valid() && ::fsync(folder.get()) == 0;
}

void setFileCallsForTests(FileCalls calls)
{
    fileCalls() = std::move(calls);
}

} // namespace platform
