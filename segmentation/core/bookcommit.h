// The commit record of a book placement, and the names and stamps of the new files that it names.
//
// Internal to the books: shared by their placement (bookplacement.cpp) and their opening
// (wholebook.cpp); tests use only its suffix seam.
//
// A build creates its new database and index beside the book's own under names of its own
// ("Durid.dat.new-" and 16 hex digits). Once both are on the disk, a commit record
// ("Durid.dat.commit") names that pair: names, sizes and SHA-256, one line a file.
#pragma once

#include "platform/filedescriptor.h"
#include "segmentation/core/bookfiles.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace segmentation {

// The folder that holds the book's files; a file's name without its folder.
QString bookFolder(const BookFiles& book);
QString fileNameOf(const QString& path);

// The name a build gives its new file beside file, and whether name is one of those.
QString newFileOf(const QString& file, const QByteArray& suffix);
bool isNewFileOf(const QString& name, const QString& file);
// The 16 lowercase hex digits that end a build's new file names: random, unless a test set them.
QByteArray nextNewFileSuffix();
// For tests: while set, gives the 16 hex digits of each build's new file names in place of random ones.
void setNewFileSuffixes(std::function<QByteArray()> next);

// The size of an open file, or -1; and its stamp, read through its descriptor.
qint64 fileSizeOf(int fd);
std::optional<FileStamp> stampOf(int fd, const QString& name);

// The book's commit record, its bytes for a pair, and the pair a record's bytes name (nothing when
// they name no pair of this book).
QString commitRecordOf(const BookFiles& book);
QByteArray commitRecordBytes(const PairStamp& pair);
std::optional<PairStamp> parseCommitRecord(const QByteArray& bytes, const BookFiles& book);
// The record's bytes; nothing when there is none. A record that cannot be read names no pair.
std::optional<QByteArray> readCommitRecord(const BookFiles& book);

// A file that a record names, where it was found: under its new name or in place already, open,
// and holding the record's bytes.
struct FoundFile
{
    QString path;
    bool isNew = false;
    platform::FileDescriptor fd;
};
// Looks for the stamped file under its new name, then at inPlace.
std::optional<FoundFile> findStamped(const BookFiles& book, const FileStamp& stamp, const QString& inPlace);

} // namespace segmentation
