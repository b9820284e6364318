#include "segmentation/core/bookplacement.h"

#include "platform/atomicfile.h"
#include "platform/filedescriptor.h"
#include "platform/filelock.h"
#include "platform/sharedfolder.h"
#include "platform/stagedfile.h"
#include "segmentation/core/bookcommit.h"
#include "segmentation/core/textfile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <utility>

namespace segmentation {
namespace {

using namespace std::chrono_literals;
using platform::FileDescriptor;
using platform::FileLock;
using platform::namesOpenFile;
using platform::systemErrorText;

std::function<bool(PlacementStep)>& placementCutOff()
{
    static std::function<bool(PlacementStep)> cutOff;
    return cutOff;
}

std::chrono::milliseconds& bookLockWait()
{
    static std::chrono::milliseconds wait = 10s;
    return wait;
}

bool cutOffAfter(PlacementStep step, QString* error)
{
    if (!placementCutOff() || !placementCutOff()(step))
        return false;
    *error = QStringLiteral("码本放置中途被打断");
    return true;
}

QString lockOf(const BookFiles& book)
{
    return book.database + QStringLiteral(".lock");
}

QString pairNames(const BookFiles& book)
{
    return QStringLiteral("%1和%2").arg(fileNameOf(book.database), fileNameOf(book.index));
}

QString folderNotSynced(const BookFiles& book)
{
    return QStringLiteral(
               "新的%1已经放好，但是系统没能把文件夹 %2 的改动写入磁盘：断电后可能又是原来的文件。")
        .arg(pairNames(book), bookFolder(book));
}

QString replacedMessage(const QString& path)
{
    return QStringLiteral("文件 %1 被另一个程序换掉了").arg(path);
}

// Removes the new files that builds no longer running left, and nothing else: plain files of the
// builds' names only, and those of the fixed names that the program's earlier versions gave them,
// that belong to whom the book trusts. Only while the lock is held and no record names them.
void removeLeftovers(const BookFiles& book, const BookTrust& trust)
{
    const platform::FileDescriptor folder(
        ::open(QFile::encodeName(bookFolder(book)).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid())
        return;
    const QByteArray database = QFile::encodeName(fileNameOf(book.database));
    const QByteArray index = QFile::encodeName(fileNameOf(book.index));
    const QByteArray journal = "-journal";
    const QByteArray earlier[] = {database + ".new", database + ".new" + journal, index + ".new"};
    const auto isLeftover = [&](QByteArrayView entry) {
        using platform::isNewFileName;
        return isNewFileName(entry, database) || isNewFileName(entry, database, journal) ||
               isNewFileName(entry, index) ||
               std::find(std::begin(earlier), std::end(earlier), entry) != std::end(earlier);
    };
    platform::removeLeftStagedFiles(folder.get(), isLeftover,
                                    [&trust](uid_t owner) { return trust.trusts(owner); });
}

bool removed(const QString& path, QString* error)
{
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT)
        return true;
    *error = QStringLiteral("不能删除文件 %1：%2").arg(path, systemErrorText(errno));
    return false;
}

// The end of a record whose pair does not go in: with it go its files, and the old pair stays.
// Where the record's database went in without its index, the old index goes too, for the two are
// no pair.
bool discard(const BookFiles& book, const BookTrust& trust, bool dropIndex, QString* error)
{
    if ((dropIndex && !removed(book.index, error)) || !removed(commitRecordOf(book), error))
        return false;
    removeLeftovers(book, trust);
    return true;
}

bool moveIn(const FoundFile& file, const QString& to, QString* error)
{
    if (!namesOpenFile(QFile::encodeName(file.path), file.fd.get())) {
        *error = replacedMessage(file.path);
        return false;
    }
    if (::rename(QFile::encodeName(file.path).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    const int renameError = errno;
    *error =
        QStringLiteral("不能把文件 %1 改名为 %2：%3")
            .arg(file.path, to, platform::replaceFailureText(AT_FDCWD, QFile::encodeName(to), renameError));
    return false;
}

enum class Settled
{
    Finished,  // the record's pair is the book
    Discarded, // there was no record, or it went without its pair going in
    Pending,   // the record stays: a file could not be renamed in
};

// With the lock held: the part of a placement after its record, and what settling does with a
// record that names a pair. database and index are where the placement's own files are, when it
// knows. Nothing is renamed in until both files of the pair are found with the record's bytes.
Settled rollForward(const BookFiles& book, const BookTrust& trust, const PairStamp& pair,
                    std::optional<FoundFile> database, std::optional<FoundFile> index, QString* error,
                    QString* note)
{
    if (!database)
        database = findStamped(book, trust, pair.database, book.database);
    if (database && !index)
        index = findStamped(book, trust, pair.index, book.index);
    if (!database || (database->isNew && !index)) {
        // The record's database never went in, so neither did its index, and the old pair is the
        // book.
        return discard(book, trust, false, error) ? Settled::Discarded : Settled::Pending;
    }
    if (!index) {
        *error = QStringLiteral("新的%1放好了，却找不到与它同一次升级的%2")
                     .arg(fileNameOf(book.database), fileNameOf(book.index));
        return discard(book, trust, true, error) ? Settled::Discarded : Settled::Pending;
    }
    if (database->isNew && !moveIn(*database, book.database, error)) {
        // Nothing has moved yet, so the old pair is still the book: the new one goes.
        QString ignored;
        return discard(book, trust, false, &ignored) ? Settled::Discarded : Settled::Pending;
    }
    if (cutOffAfter(PlacementStep::DatabaseRenamed, error))
        return Settled::Pending;
    if ((index->isNew && !moveIn(*index, book.index, error)) ||
        cutOffAfter(PlacementStep::IndexRenamed, error))
        return Settled::Pending;
    // Where a file system cannot sync a folder, the order of the steps is all there is.
    if (!platform::syncFolder(bookFolder(book)))
        *note = folderNotSynced(book);
    QString notRemoved;
    if (!removed(commitRecordOf(book), &notRemoved))
        *note = QStringLiteral("新的%1已经放好，但是%2").arg(pairNames(book), notRemoved);
    else
        removeLeftovers(book, trust);
    return Settled::Finished;
}

// A record that names no pair that may be used stays where it is, and so does everything else: the
// old pair is the book, and a build's own record takes its place where this user may replace it.
Settled settle(const BookFiles& book, QString* error)
{
    const BookTrust trust(book);
    const CommitRecord record = readCommitRecord(book, trust);
    switch (record.state) {
    case CommitRecord::State::Absent:
        removeLeftovers(book, trust);
        return Settled::Discarded;
    case CommitRecord::State::NamesNoPair:
        return Settled::Discarded;
    case CommitRecord::State::NamesPair:
        break;
    }
    QString note;
    return rollForward(book, trust, *record.pair, std::nullopt, std::nullopt, error, &note);
}

} // namespace

std::unique_ptr<FileLock> settleUnlessBusy(const BookFiles& book)
{
    auto lock = std::make_unique<FileLock>(lockOf(book));
    QString ignored;
    if (!QFileInfo::exists(lockOf(book)) || lock->acquire(0ms, &ignored) != FileLock::Outcome::Locked)
        return nullptr;
    settle(book, &ignored);
    return lock;
}

QString bookBusyMessage(const BookFiles& book)
{
    return QStringLiteral("另一个程序正在更新%1，请稍后再试。").arg(pairNames(book));
}

struct StagedBook::Private
{
    BookFiles book;
    BookFiles staged;
    std::unique_ptr<FileLock> lock;
    FileDescriptor database;
    FileDescriptor index;
    bool left = false; // the new files are the record's, or left as a kill would leave them
};

StagedBook::StagedBook(std::unique_ptr<Private> data) : d(std::move(data)) {}

std::unique_ptr<StagedBook> StagedBook::begin(BookKind kind, const QString& programFolder,
                                              BuildFailure* failure)
{
    auto d = std::make_unique<Private>();
    d->book = bookFiles(kind, programFolder);
    const auto notWritten = [failure](const QString& message) {
        *failure = {BuildFailure::Kind::BookNotWritten, message};
        return nullptr;
    };
    d->lock = std::make_unique<FileLock>(lockOf(d->book));
    QString error;
    switch (d->lock->acquire(bookLockWait(), &error)) {
    case FileLock::Outcome::Locked:
        break;
    case FileLock::Outcome::Busy:
        *failure = {BuildFailure::Kind::BookBusy,
                    bookBusyMessage(d->book) + QStringLiteral("原来的%1没有改变。").arg(pairNames(d->book))};
        return nullptr;
    case FileLock::Outcome::Failed:
        return notWritten(fileWriteFailure(lockOf(d->book), error));
    }
    if (settle(d->book, &error) == Settled::Pending)
        return notWritten(error);
    const FileDescriptor folder(
        ::open(QFile::encodeName(bookFolder(d->book)).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid())
        return notWritten(fileWriteFailure(bookFolder(d->book), systemErrorText(errno)));
    // Created here and nowhere else, as staged files; a name that is taken is never reused.
    const auto create = [&folder](const QString& path, int* error) {
        return platform::createStagedFile(folder.get(), QFile::encodeName(fileNameOf(path)), 0666, error);
    };
    for (int attempt = 0; attempt < 16 && !d->index.valid(); ++attempt) {
        const QByteArray suffix = nextNewFileSuffix();
        d->staged = {newFileOf(d->book.database, suffix), newFileOf(d->book.index, suffix)};
        int createError = 0;
        d->database = create(d->staged.database, &createError);
        if (createError == EEXIST || createError == EAGAIN)
            continue;
        if (!d->database.valid())
            return notWritten(fileWriteFailure(d->staged.database, systemErrorText(createError)));
        d->index = create(d->staged.index, &createError);
        if (!d->index.valid()) {
            ::unlink(QFile::encodeName(d->staged.database).constData());
            d->database = FileDescriptor();
            if (createError != EEXIST && createError != EAGAIN)
                return notWritten(fileWriteFailure(d->staged.index, systemErrorText(createError)));
        }
    }
    if (!d->index.valid())
        return notWritten(fileWriteFailure(d->staged.database, systemErrorText(EEXIST)));
    return std::unique_ptr<StagedBook>(new StagedBook(std::move(d)));
}

StagedBook::~StagedBook()
{
    if (d->left)
        return;
    for (const auto& [fd, path] :
         {std::pair{d->database.get(), d->staged.database}, {d->index.get(), d->staged.index}}) {
        if (namesOpenFile(QFile::encodeName(path), fd))
            ::unlink(QFile::encodeName(path).constData());
    }
}

QString StagedBook::databasePath() const
{
    return d->staged.database;
}

bool StagedBook::writeIndex(const QList<quint16>& counts, QString* error)
{
    // The file is new and empty, and written once: from its start.
    const int failure = platform::writeWhole(d->index.get(), indexFileBytes(counts));
    if (failure != 0)
        *error = fileWriteFailure(d->staged.index, systemErrorText(failure));
    return failure == 0;
}

void StagedBook::putInPlace(BuildReport& report)
{
    const auto failed = [&report](const QString& message) {
        report.failure = BuildFailure{BuildFailure::Kind::BookNotWritten, message};
    };
    PairStamp pair;
    const auto files = {std::tuple{d->database.get(), d->staged.database, &pair.database},
                        std::tuple{d->index.get(), d->staged.index, &pair.index}};
    // Both files go to the disk together while their checksums are read from memory: one journal
    // commit carries both, and the checksums cost no time of their own. The syncs below say whether
    // the bytes are on the disk.
    for (const auto& [fd, path, stamp] : files)
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    for (const auto& [fd, path, stamp] : files) {
        const std::optional<FileStamp> read = stampOf(fd, fileNameOf(path));
        if (!read)
            return failed(fileWriteFailure(path, systemErrorText(errno)));
        *stamp = *read;
    }
    for (const auto& [fd, path, stamp] : files) {
        if (::fsync(fd) != 0)
            return failed(fileWriteFailure(path, systemErrorText(errno)));
        if (!namesOpenFile(QFile::encodeName(path), fd))
            return failed(replacedMessage(path));
    }
    QString error;
    if (cutOffAfter(PlacementStep::NewFilesSynced, &error)) {
        d->left = true;
        return failed(error);
    }
    // Whatever stands at the record's name is replaced, never followed; the save syncs the folder.
    QString why;
    if (!platform::writeFileAtomically(commitRecordOf(d->book), commitRecordBytes(pair),
                                       platform::Links::NoFollow, &why))
        return failed(fileWriteFailure(commitRecordOf(d->book), why));
    // From here on the new pair is the book, whatever stops the renames, unless the first of them
    // fails and undoes the placement.
    d->left = true;
    QString note;
    Settled settled = Settled::Pending;
    if (!cutOffAfter(PlacementStep::Committed, &error)) {
        const auto own = [](const QString& path, int fd) {
            return FoundFile{path, true, FileDescriptor(::dup(fd))};
        };
        settled = rollForward(d->book, BookTrust(d->book), pair, own(d->staged.database, d->database.get()),
                              own(d->staged.index, d->index.get()), &error, &note);
    }
    switch (settled) {
    case Settled::Finished:
        report.placed = pair;
        report.placementNote = note;
        return;
    case Settled::Discarded:
        return failed(
            QStringLiteral("不能放好新的%1：%2\n原来的%1没有改变。").arg(pairNames(d->book), error));
    case Settled::Pending:
        report.placed = pair;
        return failed(QStringLiteral("新的%1已经写好，但是还没能放好：%2\n下次打开时会完成更新。")
                          .arg(pairNames(d->book), error));
    }
}

void setPlacementCutOff(std::function<bool(PlacementStep)> cutOff)
{
    placementCutOff() = std::move(cutOff);
}

void setBookLockWait(std::chrono::milliseconds wait)
{
    bookLockWait() = wait;
}

} // namespace segmentation
