#include "platform/filelock.h"

#include "platform/filedescriptor.h"
#include "platform/sharedfolder.h"

#include <QDeadlineTimer>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

// The lock file, open for writing where this user may write it, else for reading, which a local
// file system locks as well; created where missing, for every writer of the folder to open.
OpenedFile openLockFile(int folder, const struct stat& folderStatus, const QByteArray& name)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        OpenedFile opened = openPlainFile(folder, name, O_RDWR, Links::NoFollow);
        if (opened.valid() || opened.notPlainFile)
            return opened;
        if (opened.error == EACCES || opened.error == EROFS) {
            OpenedFile forReading = openPlainFile(folder, name, O_RDONLY, Links::NoFollow);
            return forReading.valid() || forReading.notPlainFile ? std::move(forReading) : std::move(opened);
        }
        if (opened.error != ENOENT)
            return opened;
        OpenedFile created = openPlainFile(folder, name, O_RDWR | O_CREAT | O_EXCL, Links::NoFollow, 0600);
        if (created.valid())
            shareWithFolderWriters(created.fd.get(), folderStatus);
        if (created.valid() || created.error != EEXIST)
            return created;
    }
    OpenedFile raced;
    raced.error = EAGAIN;
    return raced;
}

} // namespace

FileLock::FileLock(const QString& lockFilePath)
{
    const QByteArray path = QFile::encodeName(lockFilePath);
    m_folder = folderOf(path);
    m_name = nameOf(path);
}

// The file stays: a waiter blocked on it takes the lock at once, where a new file would make it
// start over.
FileLock::~FileLock() = default;

FileLock::Outcome FileLock::acquire(std::chrono::milliseconds timeout, QString* error)
{
    if (m_fd.valid())
        return Outcome::Locked;
    const QString path = QFile::decodeName(m_folder + '/' + m_name);
    const auto failed = [error](const QString& why) {
        if (error)
            *error = why;
        return Outcome::Failed;
    };
    const FileDescriptor folder(::open(m_folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat folderStatus
    {
    };
    if (!folder.valid() || ::fstat(folder.get(), &folderStatus) != 0)
        return failed(QStringLiteral("%1：%2").arg(QFile::decodeName(m_folder), systemErrorText(errno)));
    const QDeadlineTimer deadline(timeout);
    bool clearedInTheWay = false;
    for (;;) {
        OpenedFile opened = openLockFile(folder.get(), folderStatus, m_name);
        if (!opened.valid()) {
            // A folder, link or FIFO of this user's where the lock file belongs holds no lock that
            // anyone could have taken, since holders open a plain file and never through a link:
            // out of the way with it, once. What another user left there stays for them, or a
            // teacher, to remove: the message says whose it is.
            if (!clearedInTheWay && opened.notPlainFile && opened.found.st_uid == ::geteuid() &&
                ::unlinkat(folder.get(), m_name.constData(),
                           S_ISDIR(opened.found.st_mode) ? AT_REMOVEDIR : 0) == 0) {
                clearedInTheWay = true;
                continue;
            }
            return failed(QStringLiteral("不能使用锁文件：") + openFailureText(path, opened));
        }
        const int lockError = lockWithin(opened.fd.get(), deadline);
        if (lockError == 0 && namesOpenFile(m_name, opened.fd.get(), folder.get())) {
            m_fd = std::move(opened.fd);
            return Outcome::Locked;
        }
        if (lockError == 0)
            continue; // locked a file that was cleared away meanwhile: lock the new one
        if (lockError == ETIMEDOUT)
            opened.fd.release(); // a timed-out wait still owns fd and closes it when it ends
        if (lockError != ETIMEDOUT)
            return failed(QStringLiteral("不能锁定文件 %1：%2").arg(path, systemErrorText(lockError)));
        if (error)
            *error = QStringLiteral("另一个程序一直占用着锁文件 %1").arg(path);
        return Outcome::Busy;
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
