// An exclusive lock between processes, on a lock file that a killed holder cannot leave locked.
#pragma once

#include "platform/filedescriptor.h"

#include <QByteArray>
#include <QString>
#include <chrono>

class QDeadlineTimer;

namespace platform {

// The lock is the kernel's (flock) on the lock file, so it ends with the process that held it:
// whatever a killed holder left in the file, or an empty file, is no lock at all. Locks belong to
// open files, so two FileLocks on one path exclude each other within one process too.
class FileLock
{
public:
    // A lock file this lock creates gets createMode as its permissions, whatever the umask: in a
    // folder that several users write, all of them must be able to open it for writing, which is
    // what a network file system asks of a descriptor that locks.
    explicit FileLock(const QString& lockFilePath, unsigned createMode = 0600);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    enum class Outcome
    {
        Locked,
        Busy,   // a live holder kept it until the timeout
        Failed, // no lock can be had: the file cannot be opened or created, or cannot be locked
    };
    // Waits up to timeout for a live holder to finish; a timeout of zero only tries. The reason in
    // *error unless Locked. The lock lasts as long as this object.
    Outcome acquire(std::chrono::milliseconds timeout, QString* error);
    bool lock(std::chrono::milliseconds timeout, QString* error)
    {
        return acquire(timeout, error) == Outcome::Locked;
    }

private:
    // 0 once fd is locked, else the error (ETIMEDOUT when the deadline passed first).
    static int lockWithin(int fd, const QDeadlineTimer& deadline);

    QByteArray m_path;
    unsigned m_createMode;
    FileDescriptor m_fd;
};

} // namespace platform
