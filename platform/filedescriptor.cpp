/*
 * Owns descriptors and opens plain files by name where others may change what the name holds.
 * FileDescriptor passes ownership through release(), so each descriptor is closed by exactly one
 * object. openPlainFile checks the name with fstatat, opens it without blocking, checks the opened
 * descriptor with fstat, and only then makes it blocking again. It returns an OpenedFile whose
 * error and notPlainFile fields openFailureText turns into a message. writeWhole and
 * systemErrorText work with plain errno values.
 */
#include "platform/filedescriptor.h"

#include "platform/sharedfolder.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept : m_fd(other.release()) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    // Without this guard a self-move would close the descriptor, and release() would then hand
    // back -1.
    if (this != &other) {
        close();
        m_fd = other.release();
    }
    return *this;
}

int FileDescriptor::release()
{
    // Leaves -1 behind, so the destructor of this object then closes nothing.
    return std::exchange(m_fd, -1);
}

void FileDescriptor::close()
{
    if (m_fd >= 0)
        ::close(release());
}

bool namesOpenFile(const QByteArray& path, int fd, int folder)
{
    struct stat opened
    {
    };
    struct stat named
    {
    };
    // Device and inode together identify a file, so a match means the name still leads to the open
    // file. The name is not followed, so a link there is compared as the link itself.
    return ::fstat(fd, &opened) == 0 &&
           ::fstatat(folder, path.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    // For example, "a/b/c" gives "a/b", "c" gives "." and "/c" gives "/".
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray& path)
{
    // With no slash, lastIndexOf gives -1 and mid(0) returns the whole path. A path ending in '/'
    // gives an empty name.
    return path.mid(path.lastIndexOf('/') + 1);
}

OpenedFile openPlainFile(int folder, const QByteArray& name, int flags, Links links, mode_t createMode)
{
    OpenedFile opened;
    const int statFlags = links == Links::NoFollow ? AT_SYMLINK_NOFOLLOW : 0;
    // An error of 0 means something other than a plain file stands at the name; any other value is
    // an errno. It moves opened out, so it is only ever the final return.
    const auto refuse = [&opened](int error) {
        opened.error = error;
        opened.notPlainFile = error == 0;
        return std::move(opened);
    };
    // Looked at before it is opened, so that no device is ever opened and no FIFO waited on.
    if (::fstatat(folder, name.constData(), &opened.found, statFlags) == 0) {
        if (!S_ISREG(opened.found.st_mode))
            return refuse(0);
    } else if (errno != ENOENT || (flags & O_CREAT) == 0) {
        return refuse(errno);
    }
    // O_NONBLOCK keeps a FIFO that took the name after the check from holding up the open.
    // O_NOFOLLOW makes a link at the name fail.
    const int fd =
        ::openat(folder, name.constData(),
                 flags | O_NONBLOCK | O_CLOEXEC | (links == Links::NoFollow ? O_NOFOLLOW : 0), createMode);
    if (fd < 0) {
        const int error = errno;
        // Something else came meanwhile; say what, where it can be seen.
        if (::fstatat(folder, name.constData(), &opened.found, statFlags) == 0 &&
            !S_ISREG(opened.found.st_mode))
            return refuse(0);
        return refuse(error);
    }
    opened.fd = FileDescriptor(fd);
    // Checked again on the descriptor itself, since the name may have been replaced between the
    // first fstatat and openat.
    if (::fstat(fd, &opened.found) != 0)
        return refuse(errno);
    if (!S_ISREG(opened.found.st_mode)) {
        // Closes the descriptor before refusing, so a folder or other non-plain file opened in the
        // race is never handed out.
        opened.fd = FileDescriptor();
        return refuse(0);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return opened;
}

QString openFailureText(const QString& path, const OpenedFile& opened)
{
    if (opened.notPlainFile)
        return QStringLiteral("%1 不是普通文件，而是%2").arg(path, describeEntry(opened.found));
    // The owner is named only when permission was denied, something stood at the name (st_mode not
    // 0), and it belongs to another user.
    if (opened.error == EACCES && opened.found.st_mode != 0 && opened.found.st_uid != ::geteuid())
        return QStringLiteral("%1 是%2，本用户不能打开它（%3）")
            .arg(path, describeEntry(opened.found), systemErrorText(opened.error));
    return QStringLiteral("%1：%2").arg(path, systemErrorText(opened.error));
}

int writeWhole(int fd, QByteArrayView bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        // A write that takes no bytes of a nonempty remainder ends the loop as EIO instead of
        // repeating forever.
        if (written == 0)
            return EIO;
        done += written;
    }
    return 0;
}

QString systemErrorText(int errorNumber)
{
    // strerror's text is in the locale's encoding, hence fromLocal8Bit.
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

} // namespace platform
