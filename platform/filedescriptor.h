// Files held open by their descriptors: closed when they go, and checked to be still the file a path names.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

// An open file or folder, closed when it goes; moved, never copied.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Hands the descriptor over, to be closed by whoever takes it.
    int release();

private:
    void close();

    int m_fd;
};

// True while path, not followed where it is a symbolic link, names the file that fd is open on:
// no one has renamed, removed or replaced it meanwhile. A relative path counts from the folder that
// `folder` is open on, or from the working folder.
bool namesOpenFile(const QByteArray& path, int fd, int folder = AT_FDCWD);

// A path's folder ("." for a bare name, "/" for a name in the root) and its last part.
QByteArray folderOf(const QByteArray& path);
QByteArray nameOf(const QByteArray& path);

// Whether a file opened by name may be reached through a symbolic link at the name itself.
enum class Links
{
    Follow,
    NoFollow,
};

// A file opened by name where others may have put something else there.
struct OpenedFile
{
    FileDescriptor fd;
    int error = 0;             // why fd is not valid: the open's errno (ENOENT: nothing there)
    bool notPlainFile = false; // a folder, link, FIFO or device stands at the name, and was not opened
    struct stat found = {};    // what stands at the name, wherever something does
    bool valid() const { return fd.valid(); }
};

// Opens name (relative to folder, as openat does) with flags, as a plain file only: a FIFO or a
// device there is never opened, and nothing that comes there meanwhile can hold the open (it does
// not wait, then the opened file is looked at). With Links::NoFollow a link at the name is refused
// too. With O_CREAT in flags a missing file is created with createMode.
OpenedFile openPlainFile(int folder, const QByteArray& name, int flags, Links links, mode_t createMode = 0);
// What stood in the way of that open, naming the file and, where it matters, its owner.
QString openFailureText(const QString& path, const OpenedFile& opened);

// Writes every byte of bytes at the file's current position, going on after interruptions and short
// writes. 0 once all are written, else the error number (EIO where the system wrote nothing).
int writeWhole(int fd, QByteArrayView bytes);

// The system's own text for an error number, as errno holds it.
QString systemErrorText(int errorNumber);

} // namespace platform
