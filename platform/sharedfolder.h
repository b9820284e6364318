// Folders that other users may write too (a shared program folder, sticky or group-writable): whose
// files may be trusted there, which links may be followed, and what a file others must open takes.
#pragma once

#include <QString>
#include <initializer_list>
#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

// Whether a file that `owner` left in the folder may be used as this user's own: its owner could
// have replaced the folder's files anyway. That is this user; in a folder without the sticky bit,
// anyone, for only those who may write the folder put files there; in a sticky folder, the
// folder's owner and the owners of its files that count (keepers: a book's own files, say).
// A symbolic link is followed by the same rule, with no keepers, as the kernel's own guard rules:
// no other user's link in a sticky folder sends a save of ours to a file of their choosing.
bool trustsOwner(const struct stat& folder, uid_t owner, std::initializer_list<uid_t> keepers = {});

// Gives a file just created in the folder the rights that let every user who may write the folder
// open it for writing: the folder's group, and the folder's write bits as read and write bits.
// False where they could not all be given: then the file keeps the creator's group.
bool shareWithFolderWriters(int fd, const struct stat& folder);

// A user's login name, or their number where the system knows no name.
QString userName(uid_t uid);
// What an entry is, for a message that tells a teacher what to remove: "用户 li 的命名管道".
QString describeEntry(const struct stat& entry);
// Why a rename over the entry `name` of folder (as openat counts it) failed with errorNumber: where
// this user may not replace what stands there, what it is and whose; else the system's text.
QString replaceFailureText(int folder, const QByteArray& name, int errorNumber);

} // namespace platform
