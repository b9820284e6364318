// Putting a new book in place whole or not at all, and opening a book as one build's pair, beside
// other programs that build or read the same book; for the code book and the two word books alike.
//
// A build holds the book's lock file ("Durid.dat.lock") for its whole run, so no two builds of one
// book, nor a build and the settling below, ever overlap. It creates its new database and index
// beside the book's own under names of its own ("Durid.dat.new-" and 16 hex digits), exclusively
// and never through a link, and syncs them through the descriptors that wrote them. Once both are
// on the disk, a commit record ("Durid.dat.commit") names that pair: names, sizes and SHA-256. Then
// the two are renamed over the book's files, database first, and the record goes last.
//
// Whoever holds the lock settles what a cut-off build left: the pair a record names goes in, where
// both files are found with the record's bytes; where the record's database never went in, the
// record and its files go and the old pair stays; a database that went in without its index leaves
// no book. New files that no record names are leftovers and go. A reader that cannot have the lock
// at once (a build is running, or this user may not write the folder) reads without it: the pair a
// record names, wherever its files lie, checked by their checksums; or else the old pair, checked
// once both are open to be still the book's files, with no placement begun meanwhile.
#pragma once

#include "platform/dao.h"
#include "segmentation/core/bookbuild.h"
#include "segmentation/core/bookfiles.h"

#include <QFile>
#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

namespace segmentation {

inline constexpr const char* kIndexNotOpenedMessage = "不能打开idx文件";
inline constexpr const char* kIndexNotMappedMessage = "不能创建idx文件映射对象";
inline constexpr const char* kIndexDamagedMessage = "idx文件已损坏";

// Why a book could not be opened.
struct BookOpenFailure
{
    enum class Kind
    {
        IndexNotOpened,     // kIndexNotOpenedMessage
        IndexNotMapped,     // kIndexNotMappedMessage (an empty index cannot be mapped)
        IndexViewNotMapped, // kViewNotMappedMessage
        IndexDamaged,       // kIndexDamagedMessage: not 48132 bytes long
        DatabaseNotOpened,  // the database is missing, empty, not a book, or of another build than its index
        BeingUpdated,       // another program kept changing the book for longer than a reader waits
    };
    Kind kind = Kind::IndexNotOpened;
    QString message; // what the user is told where the book is read
    QString reason;  // what is wrong with the book's files, in a sentence
};

// A book's two files, opened as one build's pair.
struct OpenedBook
{
    QFile index; // open for reading, 48132 bytes
    std::unique_ptr<platform::dao::Database> database;
};

// Opens the book's pair: an index of 48132 bytes and a database that holds the book's tables. Where
// the book's lock can be had at once, what a cut-off build left is settled first. Nothing, with
// *failure set, when there is no whole book.
std::unique_ptr<OpenedBook> openWholeBook(BookKind kind, const QString& programFolder,
                                          BookOpenFailure* failure);

// Whether the program folder holds a whole book, as openWholeBook finds it. When not, *problem says
// why, or is empty when none of the book's files is there at all.
bool hasWholeBook(BookKind kind, const QString& programFolder, QString* problem = nullptr);

// One build's new files, and the book's lock, which it holds until it ends.
class StagedBook
{
public:
    // Waits a while for another program's build of the book to end, settles the book and creates
    // the two new files. Nothing, with the failure, when any of these fails.
    static std::unique_ptr<StagedBook> begin(BookKind kind, const QString& programFolder,
                                             BuildFailure* failure);
    ~StagedBook();
    StagedBook(const StagedBook&) = delete;
    StagedBook& operator=(const StagedBook&) = delete;

    // The new database: an empty file to be opened, filled and closed before putInPlace.
    QString databasePath() const;
    // Writes the counts (one per GBK cell) into the new index file; false, with the reason, when it
    // cannot.
    bool writeIndex(const QList<quint16>& counts, QString* error);
    // Puts the new database and index in place of the book's. On success report.placed names the
    // pair, and report.placementNote says what went wrong after the pair was in place; otherwise
    // report.failure says whether the book is the old one or the next open finishes the new one.
    void putInPlace(BuildReport& report);

private:
    struct Private;
    explicit StagedBook(std::unique_ptr<Private> data);
    std::unique_ptr<Private> d;
};

// The steps of a placement, in order.
enum class PlacementStep
{
    NewFilesSynced,
    Committed,
    DatabaseRenamed,
    IndexRenamed,
};
// For tests: while set, asked after each step whether the placement is cut off there. A cut-off
// placement leaves every file as it is, as a process killed at that moment would, and fails.
void setPlacementCutOff(std::function<bool(PlacementStep)> cutOff);
// For tests: how long a build waits for another program's build of the same book (ten seconds
// unless set).
void setBookLockWait(std::chrono::milliseconds wait);
// For tests: while set, gives the 16 hex digits of each build's new file names in place of random ones.
void setNewFileSuffixes(std::function<QByteArray()> next);

} // namespace segmentation
