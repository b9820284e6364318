// Opening a book as one build's pair, beside other programs that build or read the same book.
//
// A reader that cannot have the book's lock at once (a build is running, or this user may not
// write the folder) reads without it: the pair a commit record names, wherever its files lie,
// checked by their checksums; or else the old pair, checked once both are open to be still the
// book's files, with no placement begun meanwhile. How a pair goes in is bookplacement.h's.
#pragma once

#include "platform/dao.h"
#include "segmentation/core/bookfiles.h"

#include <QFile>
#include <QString>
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

// For tests: while set, called with the path of the database a reader is about to open, once the
// index it goes with is open: before the database in place is opened, or once the files a record
// names were found.
void setBeforeDatabaseOpen(std::function<void(const QString& path)> hook);

} // namespace segmentation
