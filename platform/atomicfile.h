// Saving a file whole or not at all: written beside it, checked to the last byte, then renamed over it.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

namespace platform {

// Writes bytes to a new file beside filePath, has the system put them on the disk, and renames the
// new file over filePath. On any failure (a full disk, say) the old file stays as it was, the new one
// is removed, and *error holds the system's own text for what went wrong.
//
// The saved file keeps the permissions of the file it replaces; a new one takes 0666 less the
// umask. Where filePath is a symbolic link, the link stays and the file at the end of its chain is
// the one replaced, by a new file in that file's own folder.
//
// The new file is named after the replaced one, + ".new-" + 16 lowercase hex digits (a name too
// long for that is cut between characters and followed by a hash of itself); only its owner can
// open it, and its writer holds a lock on it until it has been renamed. A save first removes the new
// files of the same name that a killed save left: of that exact shape, this user's, with no other
// link, and held by no live writer. A save never waits for a lock.
bool writeFileAtomically(const QString& filePath, QByteArrayView bytes, QString* error = nullptr);

// The new files that replace a file, a save's and a book build's alike, are named after it: its name,
// kNewFileMark and 16 random lowercase hex digits. Only names of exactly that shape are ever cleared.
inline constexpr QByteArrayView kNewFileMark(".new-");
QByteArray randomNewFileDigits();
// Whether entry is a name of that shape for the file named fileName.
bool isNewFileName(QByteArrayView entry, QByteArrayView fileName);

// Has the system put the folder's entries (files created, renamed or removed in it) on the disk;
// false where it could not.
bool syncFolder(const QString& folderPath);

// The system calls through which a save locks and syncs its files, as flock() and fsync(). Tests put
// in their own to meet what a network file system or a failing disk does; an empty one is the
// system's.
struct FileCalls
{
    std::function<int(int fd, int operation)> lock = {};
    std::function<int(int fd)> sync = {};
};
void setFileCallsForTests(FileCalls calls);

} // namespace platform
