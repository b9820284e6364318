// Saving a file whole or not at all: written beside it, checked to the last byte, then renamed over it.
#pragma once

#include "platform/filedescriptor.h"
#include "platform/stagedfile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

// Writes bytes to a new file beside filePath, has the system put them on the disk, renames the new
// file over filePath and has the system put the folder's new entry on the disk too. On any failure
// (a full disk, say) before the rename the old file stays as it was, the new one is removed, and
// *error holds the system's own text for what went wrong; a folder that could not be synced after
// the rename fails the save too, and *error says that the new bytes are in place.
//
// The saved file keeps the permissions of the file it replaces, and its group where this user may
// give it; a new one takes 0666 less the umask. With Links::Follow, where filePath is a symbolic
// link, the link stays and the file at the end of its chain is the one replaced, by a new file in
// that file's own folder; a link in a sticky folder is followed only where it is this user's or the
// folder owner's. With Links::NoFollow whatever stands at filePath is replaced, link or not.
//
// The new file is a staged file (stagedfile.h) that only its owner can open. A save first removes
// the staged files of the same name that this user's killed saves left. A save never waits for a
// lock.
bool writeFileAtomically(const QString& filePath, QByteArrayView bytes, Links links,
                         QString* error = nullptr);

// Has the system put the folder's entries (files created, renamed or removed in it) on the disk;
// false where it could not.
bool syncFolder(const QString& folderPath);

} // namespace platform
