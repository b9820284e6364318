#include "platform/filelock.h"

#include "platform/filedescriptor.h"

#include <QDeadlineTimer>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

// A descriptor of the lock file, which is created when missing: open for writing where this user
// may write it, else for reading, which a local file system locks as well. -1 with errno set when
// neither can be had.
int openLockFile(const QByteArray& path, mode_t createMode)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int fd = ::open(path.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0)
            return fd;
        if (errno == EACCES || errno == EROFS)
            return ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (errno != ENOENT)
            return -1;
        const int created =
            ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode);
        if (created >= 0) {
            ::fchmod(created, createMode); // past the umask
            return created;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

} // namespace

FileLock::FileLock(const QString& lockFilePath, unsigned createMode)
    : m_path(QFile::encodeName(lockFilePath)), m_createMode(createMode)
{
}

// The file stays: a waiter blocked on it takes the lock at once, where a new file would make it
// start over.
FileLock::~FileLock() = default;

FileLock::Outcome FileLock::acquire(std::chrono::milliseconds timeout, QString* error)
{
    if (m_fd.valid())
        return Outcome::Locked;
    const QDeadlineTimer deadline(timeout);
    bool clearedInTheWay = false;
    for (;;) {
        FileDescriptor fd(openLockFile(m_path, mode_t(m_createMode)));
        if (!fd.valid()) {
            // A folder or a link where the lock file belongs holds no lock that anyone could have
            // taken, since holders open a plain file and never through a link: out of the way with
            // it, once. A file that this user may not open stays, for another user may hold it.
            // remove() takes an empty folder too, where unlink() does not.
            const int openError = errno;
            if (!clearedInTheWay && (openError == EISDIR || openError == ELOOP) &&
                std::remove(m_path.constData()) == 0) {
                clearedInTheWay = true;
                continue;
            }
            if (error)
                *error = systemErrorText(openError);
            return Outcome::Failed;
        }
        const int lockError = lockWithin(fd.get(), deadline);
        if (lockError == 0 && namesOpenFile(m_path, fd.get())) {
            m_fd = std::move(fd);
            return Outcome::Locked;
        }
        if (lockError == 0)
            continue; // locked a file that was cleared away meanwhile: lock the new one
        if (lockError == ETIMEDOUT)
            fd.release(); // a timed-out wait still owns fd and closes it when it ends
        if (error)
            *error = lockError == ETIMEDOUT
                         ? QStringLiteral("另一个程序一直占用着锁文件 %1").arg(QFile::decodeName(m_path))
                         : QStringLiteral("不能锁定文件 %1：%2")
                               .arg(QFile::decodeName(m_path), systemErrorText(lockError));
        return lockError == ETIMEDOUT ? Outcome::Busy : Outcome::Failed;
    }
}

int FileLock::lockWithin(int fd, const QDeadlineTimer& deadline)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return 0;
    if (errno != EWOULDBLOCK)
        return errno;
    if (deadline.hasExpired())
        return ETIMEDOUT;
    // The kernel hands a released lock to a waiter blocked in flock(), where one that polls
    // would lose it again and again to a holder that writes in a loop. The wait runs on a thread
    // of its own so that it can be given up; a wait given up lets go of the lock once it has it.
    struct Wait
    {
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
        bool givenUp = false;
        int error = 0;
    };
    const auto wait = std::make_shared<Wait>();
    std::thread([wait, fd] {
        int result = 0;
        while (::flock(fd, LOCK_EX) != 0 && (result = errno) == EINTR)
            result = 0;
        const std::lock_guard guard(wait->mutex);
        wait->done = true;
        wait->error = result;
        if (wait->givenUp)
            ::close(fd);
        wait->ended.notify_all();
    }).detach();
    std::unique_lock guard(wait->mutex);
    const auto remaining = std::chrono::milliseconds(std::max<qint64>(deadline.remainingTime(), 0));
    if (!wait->ended.wait_for(guard, remaining, [&wait] { return wait->done; })) {
        wait->givenUp = true;
        return ETIMEDOUT;
    }
    return wait->error;
}

} // namespace platform
