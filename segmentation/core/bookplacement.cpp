#include "segmentation/core/bookplacement.h"

#include "platform/atomicfile.h"
#include "platform/filelock.h"
#include "segmentation/core/booktables.h"
#include "segmentation/core/textfile.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace segmentation {
namespace {

using namespace std::chrono_literals;
using platform::FileLock;

// How long a reader goes on trying while placements keep changing the book under it.
constexpr auto kReadWait = 3s;
constexpr qsizetype kSuffixDigits = 16;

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

std::function<QByteArray()>& newFileSuffixes()
{
    static std::function<QByteArray()> next;
    return next;
}

bool cutOffAfter(PlacementStep step, QString* error)
{
    if (!placementCutOff() || !placementCutOff()(step))
        return false;
    *error = QStringLiteral("码本放置中途被打断");
    return true;
}

QString systemText(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

// A descriptor that closes itself.
class Fd
{
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(Fd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Fd& operator=(Fd&& other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

QByteArray pathBytes(const QString& path)
{
    return QFile::encodeName(path);
}

QString fileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

QString folderOf(const BookFiles& book)
{
    return QFileInfo(book.database).absolutePath();
}

QString recordOf(const BookFiles& book)
{
    return book.database + QStringLiteral(".commit");
}

QString lockOf(const BookFiles& book)
{
    return book.database + QStringLiteral(".lock");
}

// Everyone who may write the folder may build, and so must be able to open the lock for writing;
// no one else may open it, so no one who cannot build can hold builds off.
unsigned lockFileMode(const BookFiles& book)
{
    struct stat folder
    {
    };
    unsigned mode = 0600;
    if (::stat(pathBytes(folderOf(book)).constData(), &folder) == 0) {
        if (folder.st_mode & S_IWGRP)
            mode |= 0060;
        if (folder.st_mode & S_IWOTH)
            mode |= 0006;
    }
    return mode;
}

QString pairNames(const BookFiles& book)
{
    return QStringLiteral("%1和%2").arg(fileName(book.database), fileName(book.index));
}

QString folderNotSynced(const BookFiles& book)
{
    return QStringLiteral(
               "新的%1已经放好，但是系统没能把文件夹 %2 的改动写入磁盘：断电后可能又是原来的文件。")
        .arg(pairNames(book), folderOf(book));
}

QString busyMessage(const BookFiles& book)
{
    return QStringLiteral("另一个程序正在更新%1，请稍后再试。").arg(pairNames(book));
}

bool isSuffix(QStringView text)
{
    return text.size() == kSuffixDigits && std::all_of(text.begin(), text.end(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
           });
}

// The name a build gives its new file beside file.
QString newFileOf(const QString& file, const QByteArray& suffix)
{
    return file + QStringLiteral(".new-") + QLatin1String(suffix);
}

bool isNewFileOf(const QString& name, const QString& file)
{
    const QString base = fileName(file) + QStringLiteral(".new-");
    return name.startsWith(base) && isSuffix(QStringView(name).sliced(base.size()));
}

QByteArray nextSuffix()
{
    if (newFileSuffixes())
        return newFileSuffixes()();
    return QByteArray::number(QRandomGenerator::global()->generate64(), 16)
        .rightJustified(kSuffixDigits, '0');
}

bool sameFile(int fd, const QString& path)
{
    struct stat opened
    {
    };
    struct stat named
    {
    };
    return ::fstat(fd, &opened) == 0 && ::lstat(pathBytes(path).constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

qint64 sizeOf(int fd)
{
    struct stat status
    {
    };
    return ::fstat(fd, &status) == 0 ? qint64(status.st_size) : -1;
}

// The stamp of an open file, read through its descriptor.
std::optional<FileStamp> stampOf(int fd, const QString& name)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray block(1 << 16, Qt::Uninitialized);
    qint64 at = 0;
    for (;;) {
        const ssize_t got = ::pread(fd, block.data(), size_t(block.size()), off_t(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        hash.addData(QByteArrayView(block).first(got));
        at += got;
    }
    return FileStamp{name, at, hash.result()};
}

bool holds(int fd, const FileStamp& stamp)
{
    if (sizeOf(fd) != stamp.size)
        return false;
    const std::optional<FileStamp> read = stampOf(fd, stamp.name);
    return read && read->sameBytes(stamp);
}

// ---- The commit record: one line per file, "<new file's name> <size> <SHA-256 in hex>". ----

QByteArray recordBytes(const PairStamp& pair)
{
    QByteArray bytes;
    for (const FileStamp* stamp : {&pair.database, &pair.index})
        bytes +=
            stamp->name.toUtf8() + ' ' + QByteArray::number(stamp->size) + ' ' + stamp->sha256.toHex() + '\n';
    return bytes;
}

std::optional<FileStamp> parseStamp(const QByteArray& line, const QString& file)
{
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() != 3 || fields.at(2).size() != 64)
        return std::nullopt;
    FileStamp stamp{QString::fromUtf8(fields.at(0)), -1, QByteArray::fromHex(fields.at(2))};
    bool ok = false;
    stamp.size = fields.at(1).toLongLong(&ok);
    if (!ok || stamp.size < 0 || stamp.sha256.size() != 32 || !isNewFileOf(stamp.name, file))
        return std::nullopt;
    return stamp;
}

// Nothing when the record names no pair of this book.
std::optional<PairStamp> parseRecord(const QByteArray& bytes, const BookFiles& book)
{
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() != 3 || !lines.at(2).isEmpty())
        return std::nullopt;
    const std::optional<FileStamp> database = parseStamp(lines.at(0), book.database);
    const std::optional<FileStamp> index = parseStamp(lines.at(1), book.index);
    if (!database || !index)
        return std::nullopt;
    return PairStamp{*database, *index};
}

// The record's bytes; nothing when there is none. A record that cannot be read names no pair.
std::optional<QByteArray> readRecord(const BookFiles& book)
{
    QFile record(recordOf(book));
    if (!record.open(QIODevice::ReadOnly))
        return QFileInfo::exists(record.fileName()) ? std::optional<QByteArray>(QByteArray()) : std::nullopt;
    return record.read(4096);
}

// A file that a record names, where it was found: under its new name or in place already, open,
// and holding the record's bytes.
struct Found
{
    QString path;
    bool isNew = false;
    Fd fd;
};

std::optional<Found> locate(const BookFiles& book, const FileStamp& stamp, const QString& inPlace)
{
    for (const auto& [path, isNew] :
         {std::pair{folderOf(book) + u'/' + stamp.name, true}, {inPlace, false}}) {
        Fd fd(::open(pathBytes(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (fd.valid() && holds(fd.get(), stamp))
            return Found{path, isNew, std::move(fd)};
    }
    return std::nullopt;
}

// Removes the new files that builds no longer running left, and nothing else: plain files of the
// builds' names only. Only while the lock is held and no record names them.
void removeLeftovers(const BookFiles& book)
{
    const QDir folder(folderOf(book));
    const QString journal = QStringLiteral("-journal");
    for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        QString name = entry;
        if (name.endsWith(journal))
            name.chop(journal.size());
        if (isNewFileOf(name, book.database) || (name == entry && isNewFileOf(name, book.index)))
            QFile::remove(folder.filePath(entry));
    }
}

bool removed(const QString& path, QString* error)
{
    if (::unlink(pathBytes(path).constData()) == 0 || errno == ENOENT)
        return true;
    *error = QStringLiteral("不能删除文件 %1：%2").arg(path, systemText(errno));
    return false;
}

// The end of a record that does not go in: with it go its files, and the old pair stays. Where the
// record's database went in without its index, the old index goes too, for the two are no pair.
bool discard(const BookFiles& book, bool dropIndex, QString* error)
{
    if ((dropIndex && !removed(book.index, error)) || !removed(recordOf(book), error))
        return false;
    removeLeftovers(book);
    return true;
}

bool moveIn(const Found& file, const QString& to, QString* error)
{
    if (!sameFile(file.fd.get(), file.path)) {
        *error = QStringLiteral("文件 %1 被另一个程序换掉了").arg(file.path);
        return false;
    }
    if (::rename(pathBytes(file.path).constData(), pathBytes(to).constData()) == 0)
        return true;
    *error = QStringLiteral("不能把文件 %1 改名为 %2：%3").arg(file.path, to, systemText(errno));
    return false;
}

enum class Settled
{
    Finished,  // the record's pair is the book
    Discarded, // there was no record, or it went without its pair going in
    Pending,   // the record stays: a file could not be renamed in
};

// With the lock held: the part of a placement after its record, and what settling does with a
// record it finds. database and index are where the placement's own files are, when it knows.
Settled rollForward(const BookFiles& book, const std::optional<PairStamp>& pair,
                    std::optional<Found> database, std::optional<Found> index, QString* error, QString* note)
{
    if (pair && !database)
        database = locate(book, pair->database, book.database);
    if (!database) {
        // The record's database never went in, so neither did its index, and the old pair is the
        // book. A record that names no pair cannot tell: then the book may be of two builds.
        return discard(book, !pair, error) ? Settled::Discarded : Settled::Pending;
    }
    if (database->isNew && !moveIn(*database, book.database, error)) {
        // Nothing has moved yet, so the old pair is still the book: the new one goes.
        QString ignored;
        return discard(book, false, &ignored) ? Settled::Discarded : Settled::Pending;
    }
    if (cutOffAfter(PlacementStep::DatabaseRenamed, error))
        return Settled::Pending;
    if (!index)
        index = locate(book, pair->index, book.index);
    if (!index) {
        *error = QStringLiteral("新的%1放好了，却找不到与它同一次升级的%2")
                     .arg(fileName(book.database), fileName(book.index));
        return discard(book, true, error) ? Settled::Discarded : Settled::Pending;
    }
    if ((index->isNew && !moveIn(*index, book.index, error)) ||
        cutOffAfter(PlacementStep::IndexRenamed, error))
        return Settled::Pending;
    // Where a file system cannot sync a folder, the order of the steps is all there is.
    if (!platform::syncFolder(folderOf(book)))
        *note = folderNotSynced(book);
    QString notRemoved;
    if (!removed(recordOf(book), &notRemoved))
        *note = QStringLiteral("新的%1已经放好，但是%2").arg(pairNames(book), notRemoved);
    else
        removeLeftovers(book);
    return Settled::Finished;
}

Settled settle(const BookFiles& book, QString* error)
{
    const std::optional<QByteArray> record = readRecord(book);
    if (!record) {
        removeLeftovers(book);
        return Settled::Discarded;
    }
    const std::optional<PairStamp> pair = parseRecord(*record, book);
    // A record that this user may not read may be whole: only one that names no pair is discarded.
    if (!pair && !QFileInfo(recordOf(book)).isReadable()) {
        *error = QStringLiteral("不能读取文件 %1").arg(recordOf(book));
        return Settled::Pending;
    }
    QString note;
    return rollForward(book, pair, std::nullopt, std::nullopt, error, &note);
}

// ---- Reading ----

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
    const QString reason =
        errorNumber == ENOENT
            ? QStringLiteral("缺少文件%1").arg(fileName(path))
            : QStringLiteral("不能打开文件%1：%2").arg(fileName(path), systemText(errorNumber));
    return fail(failure, kind, reason, message);
}

// Opens the book's pair once: the pair its record names, or the old one. Opened means the two are
// one build's pair, whatever happened meanwhile.
Attempt openPair(BookKind kind, const BookFiles& book, OpenedBook& opened, BookOpenFailure* failure)
{
    using Kind = BookOpenFailure::Kind;
    const std::optional<QByteArray> before = readRecord(book);
    const std::optional<PairStamp> pair = before ? parseRecord(*before, book) : std::nullopt;
    std::optional<Found> database = pair ? locate(book, pair->database, book.database) : std::nullopt;
    std::optional<Found> index;
    const bool oldPair = !database && (!before || pair);
    if (database) {
        // The record's pair is the book, wherever its files are: they hold the record's bytes.
        index = locate(book, pair->index, book.index);
        if (!index)
            return readRecord(book) != before
                       ? Attempt::Changed
                       : fail(failure, Kind::DatabaseNotOpened,
                              QStringLiteral("上次升级没有完成：新的%1放好了，%2却不是同一次升级的")
                                  .arg(fileName(book.database), fileName(book.index)));
    } else if (before && !pair) {
        return readRecord(book) != before
                   ? Attempt::Changed
                   : fail(failure, Kind::DatabaseNotOpened,
                          QStringLiteral("上次升级没有完成，它的记录%1已损坏").arg(fileName(recordOf(book))));
    } else {
        // The old pair, which no placement may have begun to replace until both are open.
        index = Found{book.index, false, Fd(::open(pathBytes(book.index).constData(), O_RDONLY | O_CLOEXEC))};
        if (!index->fd.valid())
            return notOpened(failure, Kind::IndexNotOpened, book.index, errno, kIndexNotOpenedMessage);
    }
    const qint64 indexSize = sizeOf(index->fd.get());
    if (indexSize == 0)
        return fail(failure, Kind::IndexNotMapped, QStringLiteral("文件%1是空的").arg(fileName(book.index)),
                    kIndexNotMappedMessage);
    if (indexSize != kIndexFileBytes)
        return fail(failure, Kind::IndexDamaged,
                    QStringLiteral("文件%1已损坏：它有%2字节，应为%3字节")
                        .arg(fileName(book.index))
                        .arg(indexSize)
                        .arg(kIndexFileBytes),
                    kIndexDamagedMessage);
    if (!database) {
        database = Found{book.database, false,
                         Fd(::open(pathBytes(book.database).constData(), O_RDONLY | O_CLOEXEC))};
        if (!database->fd.valid())
            return notOpened(failure, Kind::DatabaseNotOpened, book.database, errno);
    }
    if (sizeOf(database->fd.get()) == 0)
        return fail(failure, Kind::DatabaseNotOpened,
                    QStringLiteral("文件%1是空的").arg(fileName(book.database)));
    try {
        opened.database = platform::dao::Database::open(database->path);
    } catch (const platform::dao::DaoError& error) {
        return fail(failure, Kind::DatabaseNotOpened,
                    QStringLiteral("文件%1不能读取：%2")
                        .arg(fileName(book.database), QString::fromUtf8(error.what())));
    }
    // The database is opened by its name: it must be the file looked at.
    if (!sameFile(database->fd.get(), database->path))
        return Attempt::Changed;
    if (oldPair && (readRecord(book) != before || !sameFile(index->fd.get(), book.index)))
        return Attempt::Changed;
    for (const TableSpec& table : bookTables(kind)) {
        if (opened.database->tableName(table.name).isEmpty())
            return fail(failure, Kind::DatabaseNotOpened,
                        QStringLiteral("文件%1不完整：缺少表%2").arg(fileName(book.database), table.name));
    }
    if (!opened.index.open(index->fd.release(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return fail(
            failure, Kind::IndexNotOpened,
            QStringLiteral("不能打开文件%1：%2").arg(fileName(book.index), opened.index.errorString()),
            kIndexNotOpenedMessage);
    return Attempt::Opened;
}

} // namespace

std::unique_ptr<OpenedBook> openWholeBook(BookKind kind, const QString& programFolder,
                                          BookOpenFailure* failure)
{
    const BookFiles book = bookFiles(kind, programFolder);
    // A build holds the lock for its whole run: a reader does not wait for it. Where no build ever
    // made the lock file, a reader makes none, and has nothing to settle.
    FileLock lock(lockOf(book), lockFileMode(book));
    QString ignored;
    if (QFileInfo::exists(lockOf(book)) && lock.acquire(0ms, &ignored) == FileLock::Outcome::Locked)
        settle(book, &ignored);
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
            *failure = {BookOpenFailure::Kind::BeingUpdated, busyMessage(book), busyMessage(book)};
            return nullptr;
        }
        QThread::msleep(20);
    }
}

bool hasWholeBook(BookKind kind, const QString& programFolder, QString* problem)
{
    BookOpenFailure failure;
    if (openWholeBook(kind, programFolder, &failure))
        return true;
    const BookFiles book = bookFiles(kind, programFolder);
    const bool anything = QFileInfo::exists(book.database) || QFileInfo::exists(book.index) ||
                          QFileInfo::exists(recordOf(book));
    if (problem)
        *problem = anything ? failure.reason : QString();
    return false;
}

// ---- Building ----

struct StagedBook::Private
{
    BookFiles book;
    BookFiles staged;
    std::unique_ptr<FileLock> lock;
    Fd database;
    Fd index;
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
    d->lock = std::make_unique<FileLock>(lockOf(d->book), lockFileMode(d->book));
    QString error;
    switch (d->lock->acquire(bookLockWait(), &error)) {
    case FileLock::Outcome::Locked:
        break;
    case FileLock::Outcome::Busy:
        *failure = {BuildFailure::Kind::BookBusy,
                    busyMessage(d->book) + QStringLiteral("原来的%1没有改变。").arg(pairNames(d->book))};
        return nullptr;
    case FileLock::Outcome::Failed:
        return notWritten(fileWriteFailure(lockOf(d->book), error));
    }
    if (settle(d->book, &error) == Settled::Pending)
        return notWritten(error);
    // Created here and nowhere else, never through a link; a name that is taken is never reused.
    const auto create = [](const QString& path, int* error) {
        const int fd =
            ::open(pathBytes(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        *error = fd < 0 ? errno : 0;
        return Fd(fd);
    };
    for (int attempt = 0; attempt < 16 && !d->index.valid(); ++attempt) {
        const QByteArray suffix = nextSuffix();
        d->staged = {newFileOf(d->book.database, suffix), newFileOf(d->book.index, suffix)};
        int createError = 0;
        d->database = create(d->staged.database, &createError);
        if (createError == EEXIST)
            continue;
        if (createError != 0)
            return notWritten(fileWriteFailure(d->staged.database, systemText(createError)));
        d->index = create(d->staged.index, &createError);
        if (createError != 0) {
            ::unlink(pathBytes(d->staged.database).constData());
            d->database = Fd();
            if (createError != EEXIST)
                return notWritten(fileWriteFailure(d->staged.index, systemText(createError)));
        }
    }
    if (!d->index.valid())
        return notWritten(fileWriteFailure(d->staged.database, systemText(EEXIST)));
    return std::unique_ptr<StagedBook>(new StagedBook(std::move(d)));
}

StagedBook::~StagedBook()
{
    if (d->left)
        return;
    for (const auto& [fd, path] :
         {std::pair{d->database.get(), d->staged.database}, {d->index.get(), d->staged.index}}) {
        if (sameFile(fd, path))
            ::unlink(pathBytes(path).constData());
    }
}

QString StagedBook::databasePath() const
{
    return d->staged.database;
}

bool StagedBook::writeIndex(const QList<quint16>& counts, QString* error)
{
    const QByteArray bytes = indexFileBytes(counts);
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written =
            ::pwrite(d->index.get(), bytes.data() + done, size_t(bytes.size() - done), off_t(done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            *error = fileWriteFailure(d->staged.index, systemText(written < 0 ? errno : EIO));
            return false;
        }
        done += written;
    }
    return true;
}

void StagedBook::putInPlace(BuildReport& report)
{
    const auto failed = [&report](const QString& message) {
        report.failure = BuildFailure{BuildFailure::Kind::BookNotWritten, message};
    };
    PairStamp pair;
    for (const auto& [fd, path, stamp] : {std::tuple{d->database.get(), d->staged.database, &pair.database},
                                          {d->index.get(), d->staged.index, &pair.index}}) {
        if (::fsync(fd) != 0)
            return failed(fileWriteFailure(path, systemText(errno)));
        if (!sameFile(fd, path))
            return failed(QStringLiteral("文件 %1 被另一个程序换掉了").arg(path));
        const std::optional<FileStamp> read = stampOf(fd, fileName(path));
        if (!read)
            return failed(fileWriteFailure(path, systemText(errno)));
        *stamp = *read;
    }
    QString error;
    if (cutOffAfter(PlacementStep::NewFilesSynced, &error)) {
        d->left = true;
        return failed(error);
    }
    QString why;
    if (!platform::writeFileAtomically(recordOf(d->book), recordBytes(pair), &why))
        return failed(fileWriteFailure(recordOf(d->book), why));
    // From here on the new pair is the book, whatever stops the renames, unless the first of them
    // fails and undoes the placement.
    d->left = true;
    QString note;
    if (!platform::syncFolder(folderOf(d->book)))
        note = folderNotSynced(d->book);
    Settled settled = Settled::Pending;
    if (!cutOffAfter(PlacementStep::Committed, &error)) {
        const auto own = [](const QString& path, int fd) { return Found{path, true, Fd(::dup(fd))}; };
        settled = rollForward(d->book, pair, own(d->staged.database, d->database.get()),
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

void setNewFileSuffixes(std::function<QByteArray()> next)
{
    newFileSuffixes() = std::move(next);
}

} // namespace segmentation
