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
//
// A lock file this lock creates can be opened for writing by every user who may write its folder
// (a network file system locks only through such a descriptor): it takes the folder's group and
// the folder's write bits, whatever the umask. It is never reached through a link, and nothing but
// a plain file is ever opened there.
class FileLock
{
public:
    explicit FileLock(const QString& lockFilePath);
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

    QByteArray m_folder;
    QByteArray m_name;
    FileDescriptor m_fd;
};

} // namespace platform
