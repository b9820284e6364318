#include "segmentation/core/wholebook.h"

#include "platform/filedescriptor.h"
#include "platform/filelock.h"
#include "segmentation/core/bookcommit.h"
#include "segmentation/core/bookplacement.h"
#include "segmentation/core/booktables.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <optional>

namespace segmentation {
namespace {

using namespace std::chrono_literals;
using platform::FileDescriptor;
using platform::namesOpenFile;

// How long a reader goes on trying while placements keep changing the book under it.
constexpr auto kReadWait = 3s;

std::function<void(const QString&)>& beforeDatabaseOpen()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

enum class Attempt
{
    Opened,
    Failed,
    Changed, // a placement changed the book while it was being opened
};

Attempt fail(BookOpenFailure* failure, BookOpenFailure::Kind kind, const QString& reason,
             const char* message = nullptr)
{
    *failure = {kind, message ? QString::fromUtf8(message) : reason, reason};
    return Attempt::Failed;
}

Attempt notOpened(BookOpenFailure* failure, BookOpenFailure::Kind kind, const QString& path,
                  const platform::OpenedFile& opened, const char* message = nullptr)
{
    const QString reason = !opened.notPlainFile && opened.error == ENOENT
                               ? QStringLiteral("缺少文件%1").arg(fileNameOf(path))
                               : QStringLiteral("不能打开文件%1：%2")
                                     .arg(fileNameOf(path), platform::openFailureText(path, opened));
    return fail(failure, kind, reason, message);
}

// A file of the old pair, opened by its name as a plain file only, never through a link: the checks
// that the name still names the file opened look at the name itself.
platform::OpenedFile openInPlace(const QString& path)
{
    return platform::openPlainFile(AT_FDCWD, QFile::encodeName(path), O_RDONLY, platform::Links::NoFollow);
}

// Opens the book's pair once: the pair its record names, or the old one. Opened means the two are
// one build's pair, whatever happened meanwhile.
Attempt openPair(BookKind kind, const BookFiles& book, OpenedBook& opened, BookOpenFailure* failure)
{
    using Kind = BookOpenFailure::Kind;
    const BookTrust trust(book);
    const CommitRecord before = readCommitRecord(book, trust);
    std::optional<FoundFile> database;
    std::optional<FoundFile> index;
    if (before.pair) {
        // The record's pair is the book, wherever its files are: they hold the record's bytes.
        database = findStamped(book, trust, before.pair->database, book.database);
        if (database)
            index = findStamped(book, trust, before.pair->index, book.index);
        if (database && !index && !database->isNew)
            return readCommitRecord(book, trust) != before
                       ? Attempt::Changed
                       : fail(failure, Kind::DatabaseNotOpened,
                              QStringLiteral("上次升级没有完成：新的%1放好了，%2却不是同一次升级的")
                                  .arg(fileNameOf(book.database), fileNameOf(book.index)));
        if (!index)
            database.reset(); // a pair never whole, which never went in
    }
    // The old pair, which no placement may have begun to replace until both are open.
    const bool oldPair = !database;
    if (oldPair) {
        platform::OpenedFile inPlace = openInPlace(book.index);
        if (!inPlace.valid())
            return notOpened(failure, Kind::IndexNotOpened, book.index, inPlace, kIndexNotOpenedMessage);
        index = FoundFile{book.index, false, std::move(inPlace.fd)};
    }
    const qint64 indexSize = fileSizeOf(index->fd.get());
    if (indexSize == 0)
        return fail(failure, Kind::IndexNotMapped, QStringLiteral("文件%1是空的").arg(fileNameOf(book.index)),
                    kIndexNotMappedMessage);
    if (indexSize != kIndexFileBytes)
        return fail(failure, Kind::IndexDamaged,
                    QStringLiteral("文件%1已损坏：它有%2字节，应为%3字节")
                        .arg(fileNameOf(book.index))
                        .arg(indexSize)
                        .arg(kIndexFileBytes),
                    kIndexDamagedMessage);
    if (beforeDatabaseOpen())
        beforeDatabaseOpen()(oldPair ? book.database : database->path);
    if (oldPair) {
        platform::OpenedFile inPlace = openInPlace(book.database);
        if (!inPlace.valid())
            return notOpened(failure, Kind::DatabaseNotOpened, book.database, inPlace);
        database = FoundFile{book.database, false, std::move(inPlace.fd)};
    }
    if (fileSizeOf(database->fd.get()) == 0)
        return fail(failure, Kind::DatabaseNotOpened,
                    QStringLiteral("文件%1是空的").arg(fileNameOf(book.database)));
    try {
        // Books are only ever replaced, never changed in place: no journal beside one is ever
        // applied, and nothing is created where the name has just gone.
        opened.database = platform::dao::Database::openImmutable(database->path);
    } catch (const platform::dao::DaoError& error) {
        // A placement may have renamed a new file away from where it was found.
        if (!namesOpenFile(QFile::encodeName(database->path), database->fd.get()))
            return Attempt::Changed;
        return fail(failure, Kind::DatabaseNotOpened,
                    QStringLiteral("文件%1不能读取：%2")
                        .arg(fileNameOf(book.database), QString::fromUtf8(error.what())));
    }
    // The database is opened by its name: it must be the file looked at.
    if (!namesOpenFile(QFile::encodeName(database->path), database->fd.get()))
        return Attempt::Changed;
    if (oldPair && (readCommitRecord(book, trust) != before ||
                    !namesOpenFile(QFile::encodeName(book.index), index->fd.get())))
        return Attempt::Changed;
    for (const TableSpec& table : bookTables(kind)) {
        if (opened.database->tableName(table.name).isEmpty())
            return fail(failure, Kind::DatabaseNotOpened,
                        QStringLiteral("文件%1不完整：缺少表%2").arg(fileNameOf(book.database), table.name));
    }
    if (!opened.index.open(index->fd.release(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return fail(
            failure, Kind::IndexNotOpened,
            QStringLiteral("不能打开文件%1：%2").arg(fileNameOf(book.index), opened.index.errorString()),
            kIndexNotOpenedMessage);
    return Attempt::Opened;
}

} // namespace

std::unique_ptr<OpenedBook> openWholeBook(BookKind kind, const QString& programFolder,
                                          BookOpenFailure* failure)
{
    const BookFiles book = bookFiles(kind, programFolder);
    // A build holds the lock for its whole run: a reader does not wait for it, and holds it, where
    // it can, until the book is open.
    const std::unique_ptr<platform::FileLock> settled = settleUnlessBusy(book);
    const QDeadlineTimer deadline(kReadWait);
    for (;;) {
        auto opened = std::make_unique<OpenedBook>();
        try {
            switch (openPair(kind, book, *opened, failure)) {
            case Attempt::Opened:
                return opened;
            case Attempt::Failed:
                return nullptr;
            case Attempt::Changed:
                break;
            }
        } catch (const platform::dao::DaoError& error) {
            *failure = {BookOpenFailure::Kind::DatabaseNotOpened, QString::fromUtf8(error.what()),
                        QString::fromUtf8(error.what())};
            return nullptr;
        }
        if (deadline.hasExpired()) {
            *failure = {BookOpenFailure::Kind::BeingUpdated, bookBusyMessage(book), bookBusyMessage(book)};
            return nullptr;
        }
        QThread::msleep(20);
    }
}

void setBeforeDatabaseOpen(std::function<void(const QString&)> hook)
{
    beforeDatabaseOpen() = std::move(hook);
}

bool hasWholeBook(BookKind kind, const QString& programFolder, QString* problem)
{
    BookOpenFailure failure;
    if (openWholeBook(kind, programFolder, &failure))
        return true;
    const BookFiles book = bookFiles(kind, programFolder);
    const bool anything = QFileInfo::exists(book.database) || QFileInfo::exists(book.index) ||
                          QFileInfo::exists(commitRecordOf(book));
    if (problem)
        *problem = anything ? failure.reason : QString();
    return false;
}

} // namespace segmentation
