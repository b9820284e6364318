// The commit record of a book placement, and the names and stamps of the new files that it names.
//
// Internal to the books: shared by their placement (bookplacement.cpp) and their opening
// (wholebook.cpp); tests use only its suffix seam.
//
// A build creates its new database and index beside the book's own under names of its own
// ("Durid.dat.new-" and 16 hex digits). Once both are on the disk, a commit record
// ("Durid.dat.commit") names that pair: names, sizes and SHA-256, one line a file.
//
// The book's folder may be shared with other users. A record or a new file is used only where its
// owner could have replaced the book anyway (BookTrust), and none is ever reached through a link
// or waited on as a FIFO.
#pragma once

#include "platform/filedescriptor.h"
#include "segmentation/core/bookfiles.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <sys/stat.h>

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

// Whose files in the book's folder count as the book's own: platform::trustsOwner's rule, with the
// owners of the book's database and index as they stand as its keepers.
class BookTrust
{
public:
    explicit BookTrust(const BookFiles& book) : m_book(book) {}
    bool trusts(uid_t owner) const;

private:
    struct Folder
    {
        struct stat status;
        bool known;
        uid_t keepers[2];
    };
    BookFiles m_book;
    // Looked at once, the first time a file of another user is met: this user's own need no look.
    mutable std::optional<Folder> m_folder;
};

// The size of an open file, or -1; and its stamp, read through its descriptor.
qint64 fileSizeOf(int fd);
std::optional<FileStamp> stampOf(int fd, const QString& name);

// The book's commit record, its bytes for a pair, and the pair a record's bytes name (nothing when
// they name no pair of this book).
QString commitRecordOf(const BookFiles& book);
QByteArray commitRecordBytes(const PairStamp& pair);
std::optional<PairStamp> parseCommitRecord(const QByteArray& bytes, const BookFiles& book);

// What stands at the record's name, as a reader or a settle finds it.
struct CommitRecord
{
    enum class State
    {
        Absent,
        NamesPair, // pair holds what it names
        // It names no pair that may be used: it does not parse, cannot be read, is another user's
        // who could not have replaced the book, or is no plain file. It is left where it is, and the
        // book is the old pair; problem says what it is.
        NamesNoPair,
    };
    State state = State::Absent;
    std::optional<PairStamp> pair;
    QByteArray bytes;
    QString problem;
    // Whether a reader finds the same record again: a change shows that a placement ran meanwhile.
    bool operator==(const CommitRecord& other) const
    {
        return state == other.state && bytes == other.bytes && problem == other.problem;
    }
};
CommitRecord readCommitRecord(const BookFiles& book, const BookTrust& trust);

// A file that a record names, where it was found: under its new name or in place already, open,
// and holding the record's bytes.
struct FoundFile
{
    QString path;
    bool isNew = false;
    platform::FileDescriptor fd;
};
// Looks for the stamped file under its new name, where its owner is trusted, then at inPlace.
std::optional<FoundFile> findStamped(const BookFiles& book, const BookTrust& trust, const FileStamp& stamp,
                                     const QString& inPlace);

} // namespace segmentation
