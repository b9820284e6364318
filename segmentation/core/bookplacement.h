// Putting a new book in place whole or not at all, and settling what a cut-off build left.
// The same for the code book and the two word books, beside other programs that build or read them.
//
// A build holds the book's lock file ("Durid.dat.lock") for its whole run, so no two builds of one
// book, nor a build and the settling below, ever overlap. It creates its new database and index
// beside the book's own (bookcommit.h), exclusively and never through a link, and syncs them
// through the descriptors that wrote them. Once both are on the disk, a commit record names that
// pair. Then the two are renamed over the book's files, database first, and the record goes last.
//
// Whoever holds the lock settles what a cut-off build left: the pair a record names goes in, once
// both files are found with the record's bytes; where the record's database never went in, or
// either new file is missing, the record and its files go and the old pair stays; a database that
// went in without its index leaves no book. A record that names no pair that may be used (see
// bookcommit.h) stays as it is, and so does the old pair. New files that no record names are
// leftovers and go, where their owner is one the book trusts.
#pragma once

#include "segmentation/core/bookbuild.h"
#include "segmentation/core/bookfiles.h"

#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

namespace platform {
class FileLock;
}

namespace segmentation {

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

// For a reader, which never waits for a build: where the book's lock can be had at once, takes it
// and settles what a cut-off build left. The lock, held for as long as the reader keeps it, or
// nothing. Where no build ever made the lock file, a reader makes none, and has nothing to settle.
std::unique_ptr<platform::FileLock> settleUnlessBusy(const BookFiles& book);
// What the user is told while another program updates the book.
QString bookBusyMessage(const BookFiles& book);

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

} // namespace segmentation
