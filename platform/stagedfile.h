// New files that take an old file's place once written (a save's, a book build's): named after the
// file they replace, created so that nothing another user put there is ever taken for one, and
// cleared where a killed writer left them.
#pragma once

#include "platform/filedescriptor.h"

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <sys/types.h>

namespace platform {

// A staged file's name: the stem of the file it replaces, kNewFileMark and 16 random lowercase hex
// digits. Only names of exactly that shape are ever cleared.
inline constexpr QByteArrayView kNewFileMark(".new-");
QByteArray randomNewFileDigits();
// Whether entry is a name of that shape for the stem, followed by tail (a journal's "-journal").
bool isNewFileName(QByteArrayView entry, QByteArrayView stem, QByteArrayView tail = {});
// What the staged names of the file `name` begin with: the name, or where the name and the suffix
// would pass the system's limit, as much of the name as fits, cut between UTF-8 characters, and a
// hash of the whole name.
QByteArray stagedStemOf(const QByteArray& name);

// Creates the staged file `name` in folder: exclusively, never through a link, with mode (less the
// umask), open for reading and writing and locked by its writer, who holds the lock as long as any
// descriptor of it is open. Invalid, with *error set, where it could not be had: EEXIST where the
// name is taken, EAGAIN where a clearer took the file before it was locked; for both, try other
// digits. A file system without locks still gives the file, which no clearing then removes.
FileDescriptor createStagedFile(int folder, const QByteArray& name, mode_t mode, int* error);

// Removes, in one look at the folder, the files whose names isStaged accepts that killed writers left,
// and nothing else: plain files with no other link, whose owner ownerAccepts, that can be locked
// through a descriptor open for writing (so the check works on a network file system too), and
// whose name still names the file locked. A file its writer holds is never removed; nothing waits.
void removeLeftStagedFiles(int folder, const std::function<bool(QByteArrayView name)>& isStaged,
                           const std::function<bool(uid_t owner)>& ownerAccepts);

// The system calls through which staged files are locked and synced, as flock() and fsync(). Tests
// put in their own to meet what a network file system or a failing disk does; an empty one is the
// system's.
struct FileCalls
{
    std::function<int(int fd, int operation)> lock = {};
    std::function<int(int fd)> sync = {};
};
void setFileCallsForTests(FileCalls calls);
int lockFile(int fd, int operation);
int syncFile(int fd);

} // namespace platform
