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

Attempt notOpened(BookOpenFailure* failure, BookOpenFailure::Kind kind, const QString& path, int errorNumber,
                  const char* message = nullptr)
{
    const QString reason = errorNumber == ENOENT
                               ? QStringLiteral("缺少文件%1").arg(fileNameOf(path))
                               : QStringLiteral("不能打开文件%1：%2")
                                     .arg(fileNameOf(path), platform::systemErrorText(errorNumber));
    return fail(failure, kind, reason, message);
}

// A file of the old pair, opened by its name.
FoundFile openInPlace(const QString& path)
{
    return FoundFile{path, false,
                     FileDescriptor(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))};
}

// Opens the book's pair once: the pair its record names, or the old one. Opened means the two are
// one build's pair, whatever happened meanwhile.
Attempt openPair(BookKind kind, const BookFiles& book, OpenedBook& opened, BookOpenFailure* failure)
{
    using Kind = BookOpenFailure::Kind;
    const std::optional<QByteArray> before = readCommitRecord(book);
    const std::optional<PairStamp> pair = before ? parseCommitRecord(*before, book) : std::nullopt;
    std::optional<FoundFile> database =
        pair ? findStamped(book, pair->database, book.database) : std::nullopt;
    std::optional<FoundFile> index;
    const bool oldPair = !database && (!before || pair);
    if (database) {
        // The record's pair is the book, wherever its files are: they hold the record's bytes.
        index = findStamped(book, pair->index, book.index);
        if (!index)
            return readCommitRecord(book) != before
                       ? Attempt::Changed
                       : fail(failure, Kind::DatabaseNotOpened,
                              QStringLiteral("上次升级没有完成：新的%1放好了，%2却不是同一次升级的")
                                  .arg(fileNameOf(book.database), fileNameOf(book.index)));
    } else if (before && !pair) {
        return readCommitRecord(book) != before ? Attempt::Changed
                                                : fail(failure, Kind::DatabaseNotOpened,
                                                       QStringLiteral("上次升级没有完成，它的记录%1已损坏")
                                                           .arg(fileNameOf(commitRecordOf(book))));
    } else {
        // The old pair, which no placement may have begun to replace until both are open.
        index = openInPlace(book.index);
        if (!index->fd.valid())
            return notOpened(failure, Kind::IndexNotOpened, book.index, errno, kIndexNotOpenedMessage);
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
    if (!database) {
        database = openInPlace(book.database);
        if (!database->fd.valid())
            return notOpened(failure, Kind::DatabaseNotOpened, book.database, errno);
    }
    if (fileSizeOf(database->fd.get()) == 0)
        return fail(failure, Kind::DatabaseNotOpened,
                    QStringLiteral("文件%1是空的").arg(fileNameOf(book.database)));
    if (beforeDatabaseOpen())
        beforeDatabaseOpen()(database->path);
    try {
        opened.database = platform::dao::Database::open(database->path);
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
    if (oldPair &&
        (readCommitRecord(book) != before || !namesOpenFile(QFile::encodeName(book.index), index->fd.get())))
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
