#include "platform/atomicfile.h"

#include "platform/sharedfolder.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// As many symbolic links as the system itself follows in one path.
constexpr int kMaxLinkHops = 40;
// Fresh names a save tries when a clearer opened its new file before it was locked.
constexpr int kCreateAttempts = 16;
constexpr mode_t kUsualUmask = 022;

bool fail(const QString& why, QString* error)
{
    if (error)
        *error = why;
    return false;
}

bool failWith(int errorNumber, QString* error)
{
    return fail(systemErrorText(errorNumber), error);
}

// The file that a save of path replaces: the end of its chain of symbolic links, or path itself.
// Empty, with *why set, for a chain without end or a link that is not to be followed.
QByteArray finalPathOf(QByteArray path, QString* why)
{
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat link
        {
        };
        if (::lstat(path.constData(), &link) != 0 || !S_ISLNK(link.st_mode))
            return path; // no link: the save meets the file itself, and any other fault there
        struct stat folder
        {
        };
        if (::stat(folderOf(path).constData(), &folder) == 0 && !trustsOwner(folder, link.st_uid)) {
            *why = QStringLiteral("不跟随%1 %2：它所在的文件夹 %3 允许别的用户放入文件")
                       .arg(describeEntry(link), QFile::decodeName(path), QFile::decodeName(folderOf(path)));
            return {};
        }
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t size = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (size < 0)
            return path; // replaced by a file meanwhile: the save meets that file
        if (size >= target.size()) {
            *why = systemErrorText(ENAMETOOLONG);
            return {};
        }
        target.truncate(size);
        // A relative link counts from its own folder. Left unnormalised, its ".." and any links
        // among the folders resolve as the system resolves them.
        path = target.startsWith('/') ? target : folderOf(path) + '/' + target;
    }
    *why = systemErrorText(ELOOP);
    return {};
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

// Creates a staged file for the stem that only this user can open, locked, under a fresh name.
int createAside(int folder, const QByteArray& stem, QByteArray* created)
{
    int error = EEXIST;
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        *created = stem + kNewFileMark.toByteArray() + randomNewFileDigits();
        FileDescriptor fd = createStagedFile(folder, *created, 0600, &error);
        if (fd.valid())
            return fd.release();
        if (error != EEXIST && error != EAGAIN)
            break;
    }
    errno = error;
    return -1;
}

} // namespace

bool writeFileAtomically(const QString& filePath, QByteArrayView bytes, Links links, QString* error)
{
    QString why;
    const QByteArray target =
        links == Links::Follow ? finalPathOf(QFile::encodeName(filePath), &why) : QFile::encodeName(filePath);
    if (target.isEmpty())
        return fail(why, error);
    const QByteArray name = nameOf(target);
    if (name.isEmpty() || name == "." || name == "..")
        return failWith(EISDIR, error);
    // Open for reading where it can be, so that the folder can be synced after the rename.
    FileDescriptor folder(::open(folderOf(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const bool syncable = folder.valid();
    if (!syncable)
        folder = FileDescriptor(::open(folderOf(target).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid())
        return failWith(errno, error);
    const QByteArray stem = stagedStemOf(name);
    removeLeftStagedFiles(
        folder.get(), [&stem](QByteArrayView entry) { return isNewFileName(entry, stem); },
        [](uid_t owner) { return owner == ::geteuid(); });
    QByteArray aside;
    const int fd = createAside(folder.get(), stem, &aside);
    if (fd < 0)
        return failWith(errno, error);
    // The lock lives as long as any descriptor of the file: this one keeps it past the close below,
    // which must come before the rename for its error to count, until the file has its name.
    const FileDescriptor holder(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    int failure = holder.valid() ? 0 : errno;

    // Unbuffered writes, each checked, and fsync and close checked too: a full disk or a failing
    // device shows in one of them, and only then is the old file still whole.
    if (failure == 0)
        failure = writeWhole(fd, bytes);
    // What the replaced file had, looked at where it stands, never through a link the save does not
    // follow; a new file takes 0666 less the umask.
    struct stat replaced
    {
    };
    const bool replacing = ::fstatat(folder.get(), name.constData(), &replaced, AT_SYMLINK_NOFOLLOW) == 0 &&
                           S_ISREG(replaced.st_mode);
    const mode_t mode = replacing ? replaced.st_mode & 0777 : 0666 & ~processUmask();
    // A shared file stays its group's. Where this user may not give that group, the new file keeps
    // its own, which fails no save.
    struct stat created
    {
    };
    if (failure == 0 && replacing && ::fstat(fd, &created) == 0 && created.st_gid != replaced.st_gid) {
        const bool grouped = ::fchown(fd, uid_t(-1), replaced.st_gid) == 0;
        Q_UNUSED(grouped)
    }
    // The mode is set before the sync, which puts it on the disk with the bytes. The owner keeps the
    // right to write until the rename, so that a save killed before it leaves a file that a clearer
    // can open for writing; a file system without modes keeps its own, which fails no save.
    if (failure == 0)
        ::fchmod(fd, mode | S_IWUSR);
    if (failure == 0 && syncFile(fd) != 0)
        failure = errno;
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure == 0 && ::renameat(folder.get(), aside.constData(), folder.get(), name.constData()) != 0) {
        const int renameError = errno;
        ::unlinkat(folder.get(), aside.constData(), 0);
        return fail(replaceFailureText(folder.get(), name, renameError), error);
    }
    if (failure != 0) {
        ::unlinkat(folder.get(), aside.constData(), 0);
        return failWith(failure, error);
    }
    if ((mode & S_IWUSR) == 0)
        ::fchmod(holder.get(), mode);
    // Until the folder is on the disk, a power cut may bring the old file back. A file system that
    // cannot sync folders at all has only the order of its writes to give.
    if (syncable && syncFile(folder.get()) != 0 && errno != EINVAL)
        return fail(
            QStringLiteral(
                "新的内容已经存入 %1，但是系统没能把文件夹的改动写入磁盘（%2）：断电后可能又是原来的内容")
                .arg(QFile::decodeName(target), systemErrorText(errno)),
            error);
    return true;
}

bool syncFolder(const QString& folderPath)
{
    const FileDescriptor folder(
        ::open(QFile::encodeName(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder.valid() && ::fsync(folder.get()) == 0;
}

} // namespace platform
