// A book put in place beside whatever else may happen to it: a build cut off at each step, as a kill
// would cut it; a second build or a reader at each step of a first; links planted where a build
// writes; files that make no whole book; a reader who may not write the program folder.
#undef QT_NO_CAST_FROM_ASCII
#include "platform/filelock.h"
#include "platform/gbk.h"
#include "segmentation/core/bookcommit.h"
#include "segmentation/core/bookplacement.h"
#include "segmentation/core/bookreader.h"
#include "segmentation/core/wholebook.h"
#include "tests/segmentation/booktestsupport.h"
#include "tests/segmentation/placementfixture.h"
#include "tests/support/otheruser.h"
#include "tests/support/testfolders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSqlQuery>
#include <cstdio>
#include <future>
#include <gtest/gtest.h>
#include <numeric>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

using namespace segmentation;
using namespace booktest;
using namespace std::chrono_literals;

namespace {

const char* const kKinds[] = {"Code", "Teacher", "Custom"};
const char* const kSteps[] = {"NewFilesSynced", "Committed", "DatabaseRenamed", "IndexRenamed"};

// --- A build cut off ------------------------------------------------------------------------------

struct CutCase
{
    BookKind kind;
    PlacementStep step;
    bool oldBook;   // a book of two words was there before the build of three that is cut off
    bool startUp;   // the start-up's check comes next, else the reader
    int wordsFound; // 0: no book
};

void PrintTo(const CutCase& c, std::ostream* os)
{
    *os << kKinds[int(c.kind)] << "_" << kSteps[int(c.step)] << (c.oldBook ? "_OverAnOldBook" : "_FirstBook")
        << (c.startUp ? "_Started" : "_Read");
}

class CutOffTest : public PlacementTest, public ::testing::WithParamInterface<CutCase>
{
};

TEST_P(CutOffTest, LeavesOneWholeBookOrNone)
{
    const CutCase& c = GetParam();
    if (c.oldBook) {
        ASSERT_EQ(build(c.kind, kOldWords), QString());
    }
    setPlacementCutOff([&c](PlacementStep reached) { return reached == c.step; });
    ASSERT_NE(build(c.kind, kNewWords), QString());
    setPlacementCutOff({});

    if (c.startUp) {
        EXPECT_EQ(hasWholeBook(c.kind, program()), c.wordsFound > 0);
    }
    EXPECT_EQ(read(c.kind), c.wordsFound == 3   ? sorted(kNewWords)
                            : c.wordsFound == 2 ? sorted(kOldWords)
                                                : noIndex(c.kind));
    EXPECT_TRUE(QDir(program()).entryList({"*.new", "*.commit", "*.new-*"}).isEmpty());
}

std::vector<CutCase> cutCases()
{
    std::vector<CutCase> cases;
    for (BookKind kind : {BookKind::Code, BookKind::Teacher, BookKind::Custom})
        for (int step = 0; step < 4; ++step)
            for (bool oldBook : {false, true})
                for (bool startUp : {false, true})
                    // Before its record the new pair never went in; from the record on, it always does.
                    cases.push_back({kind, PlacementStep(step), oldBook, startUp,
                                     step > 0  ? 3
                                     : oldBook ? 2
                                               : 0});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Steps, CutOffTest, ::testing::ValuesIn(cutCases()), [](const auto& info) {
    std::ostringstream name;
    PrintTo(info.param, &name);
    return name.str();
});

// --- A second program at each step of a first build -------------------------------------------------

struct SecondCase
{
    BookKind kind;
    PlacementStep step;
    bool builds; // else it reads, and settles where it can
    bool oldBook;
};

void PrintTo(const SecondCase& c, std::ostream* os)
{
    *os << (c.builds ? "Build" : "Reader") << "_At" << kSteps[int(c.step)] << "_Of" << kKinds[int(c.kind)]
        << (c.oldBook ? "_OverAnOldBook" : "_FirstBook");
}

class SecondProgramTest : public PlacementTest, public ::testing::WithParamInterface<SecondCase>
{
protected:
    // What the second program meets.
    QStringList act(const SecondCase& c) const
    {
        if (!c.builds)
            return read(c.kind);
        BuildReport report;
        build(c.kind, "人类", &report);
        return {report.ok() ? "built" : QString::number(int(report.failure->kind))};
    }
    QStringList expected(const SecondCase& c) const
    {
        if (c.builds)
            return {QString::number(int(BuildFailure::Kind::BookBusy))};
        if (c.step != PlacementStep::NewFilesSynced)
            return sorted(kNewWords);
        return c.oldBook ? sorted(kOldWords) : noIndex(c.kind);
    }
};

// A second build waits for the first and gives up, and a reader reads a whole pair, old or new; the
// book is then the first build's pair, the one its report names.
TEST_P(SecondProgramTest, MeetsOneWholeBookAndLeavesTheReportedOne)
{
    const SecondCase& c = GetParam();
    if (c.oldBook) {
        ASSERT_EQ(build(c.kind, kOldWords), QString());
    }
    setBookLockWait(0ms);
    QStringList met;
    setPlacementCutOff([&](PlacementStep reached) {
        if (reached == c.step)
            met = act(c);
        return false;
    });
    BuildReport report;
    ASSERT_EQ(build(c.kind, kNewWords, &report), QString());
    setPlacementCutOff({});

    EXPECT_EQ(met, expected(c));
    EXPECT_TRUE(inPlace(c.kind, report.placed));
    EXPECT_EQ(read(c.kind), sorted(kNewWords));
}

std::vector<SecondCase> secondCases()
{
    std::vector<SecondCase> cases;
    for (BookKind kind : {BookKind::Code, BookKind::Teacher, BookKind::Custom})
        for (int step = 0; step < 4; ++step)
            for (bool builds : {false, true})
                for (bool oldBook : {false, true})
                    cases.push_back({kind, PlacementStep(step), builds, oldBook});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Steps, SecondProgramTest, ::testing::ValuesIn(secondCases()), [](const auto& info) {
    std::ostringstream name;
    PrintTo(info.param, &name);
    return name.str();
});

// Locks belong to open files, so a thread with a lock of its own stands for another program.
TEST_F(PlacementTest, ABuildWaitsForAnotherProgramsBuildToEndAndThenBuilds)
{
    ASSERT_EQ(build(BookKind::Code, kOldWords), QString());
    const QByteArray oldIndex = readFile(bookFiles(BookKind::Code, program()).index);
    std::promise<void> locked;
    bool untouchedWhileLocked = false;
    std::thread other([&] {
        platform::FileLock lock(lockFile(BookKind::Code));
        ASSERT_TRUE(lock.lock(0ms, nullptr));
        locked.set_value();
        std::this_thread::sleep_for(300ms);
        untouchedWhileLocked = readFile(bookFiles(BookKind::Code, program()).index) == oldIndex;
    });
    locked.get_future().wait();
    BuildReport report;
    EXPECT_EQ(build(BookKind::Code, kNewWords, &report), QString());
    other.join();
    EXPECT_TRUE(untouchedWhileLocked);
    EXPECT_TRUE(inPlace(BookKind::Code, report.placed));
}

// A reader finds the committed database under its new file's name while another program's build
// holds the book; the build renames it in before the reader opens it by that name.
TEST_F(PlacementTest, AReaderWhoseNewDatabaseIsRenamedInAsItOpensItReadsTheNewBook)
{
    ASSERT_EQ(build(BookKind::Code, kOldWords), QString());
    setPlacementCutOff([](PlacementStep reached) { return reached == PlacementStep::Committed; });
    ASSERT_NE(build(BookKind::Code, kNewWords), QString());
    setPlacementCutOff({});
    platform::FileLock otherBuild(lockFile(BookKind::Code));
    ASSERT_TRUE(otherBuild.lock(0ms, nullptr));
    const QString database = bookFiles(BookKind::Code, program()).database;
    setBeforeDatabaseOpen([&](const QString& path) {
        if (path != database) {
            ASSERT_EQ(std::rename(QFile::encodeName(path), QFile::encodeName(database)), 0);
        }
    });
    const QStringList found = read(BookKind::Code);
    setBeforeDatabaseOpen({});
    EXPECT_EQ(found, sorted(kNewWords));
}

// --- Files that change just as a guard looks at them -------------------------------------------------

// A build of three other words in a folder of its own, whose files stand in for what another program
// put at a name meanwhile.
BookFiles thirdBook(const testsupport::TestFolders& folders)
{
    const QString folder = folders.userFolder() + "third/";
    QDir().mkpath(folder);
    EXPECT_EQ(buildCodeBook(folder, folder, "中心=12 人类=12 大小=12"), QString());
    return bookFiles(BookKind::Code, folder);
}

void move(const QString& from, const QString& to)
{
    ASSERT_EQ(std::rename(QFile::encodeName(from), QFile::encodeName(to)), 0) << from.toStdString();
}

// What a placement has done by the time the reader, with the old index open, opens the database.
enum class Meanwhile
{
    RecordAndDatabase,
    WholePlacement, // its record gone again
};

void PrintTo(Meanwhile meanwhile, std::ostream* os)
{
    *os << (meanwhile == Meanwhile::RecordAndDatabase ? "RecordAndDatabase" : "WholePlacement");
}

class ReaderMeetsPlacementTest : public PlacementTest, public ::testing::WithParamInterface<Meanwhile>
{
};

// Another program holds the lock, so the reader reads without settling and must find out that the
// pair it began to open is no longer the book.
TEST_P(ReaderMeetsPlacementTest, ReadsTheNewPairAndNotAMixOfTwo)
{
    ASSERT_EQ(build(BookKind::Code, kOldWords), QString());
    setNewFileSuffixes([] { return QByteArray("00000000000000aa"); });
    setPlacementCutOff([](PlacementStep reached) { return reached == PlacementStep::Committed; });
    ASSERT_NE(build(BookKind::Code, kNewWords), QString());
    setPlacementCutOff({});
    const QString record = files().database + ".commit";
    const BookFiles staged{files().database + ".new-00000000000000aa",
                           files().index + ".new-00000000000000aa"};
    const QString aside = m_folders.userFolder();
    for (const QString& path : {record, staged.database, staged.index})
        move(path, aside + QFileInfo(path).fileName());
    platform::FileLock otherProgram(lockFile(BookKind::Code));
    ASSERT_TRUE(otherProgram.lock(0ms, nullptr));
    bool placed = false;
    setBeforeDatabaseOpen([&](const QString&) {
        if (std::exchange(placed, true))
            return;
        move(aside + QFileInfo(staged.database).fileName(), files().database);
        if (GetParam() == Meanwhile::RecordAndDatabase) {
            move(aside + QFileInfo(record).fileName(), record);
            move(aside + QFileInfo(staged.index).fileName(), staged.index);
        } else {
            move(aside + QFileInfo(staged.index).fileName(), files().index);
        }
    });
    const QStringList found = read();
    setBeforeDatabaseOpen({});
    EXPECT_EQ(found, sorted(kNewWords));
}

INSTANTIATE_TEST_SUITE_P(Steps, ReaderMeetsPlacementTest,
                         ::testing::Values(Meanwhile::RecordAndDatabase, Meanwhile::WholePlacement),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

class ReaderOpensTest : public PlacementTest, public ::testing::WithParamInterface<bool>
{
};

// The database a reader checked against the record is not what stands under its name by the time
// the reader opens it (another database, or a FIFO, which must not hold the open): the reader finds
// the record's pair gone, and reads the old one.
TEST_P(ReaderOpensTest, OnlyTheDatabaseItChecked)
{
    const bool fifo = GetParam();
    ASSERT_EQ(build(BookKind::Code, kOldWords), QString());
    setPlacementCutOff([](PlacementStep reached) { return reached == PlacementStep::Committed; });
    ASSERT_NE(build(BookKind::Code, kNewWords), QString());
    setPlacementCutOff({});
    const BookFiles third = thirdBook(m_folders);
    platform::FileLock otherProgram(lockFile(BookKind::Code));
    ASSERT_TRUE(otherProgram.lock(0ms, nullptr));
    bool swapped = false;
    setBeforeDatabaseOpen([&](const QString& path) {
        if (path == files().database || std::exchange(swapped, true))
            return;
        if (fifo) {
            ASSERT_EQ(::unlink(QFile::encodeName(path)), 0);
            ASSERT_EQ(::mkfifo(QFile::encodeName(path), 0600), 0);
        } else {
            move(third.database, path);
        }
    });
    const QStringList found = read();
    setBeforeDatabaseOpen({});
    EXPECT_TRUE(swapped);
    EXPECT_EQ(found, sorted(kOldWords));
}

INSTANTIATE_TEST_SUITE_P(SwappedIn, ReaderOpensTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Fifo" : "AnotherDatabase"; });

// A settle found both new files; the index is replaced under its new name before it is renamed in.
TEST_F(PlacementTest, ASettleRenamesInOnlyTheIndexItChecked)
{
    ASSERT_EQ(build(BookKind::Code, kOldWords), QString());
    const QByteArray oldIndex = readFile(files().index);
    setNewFileSuffixes([] { return QByteArray("00000000000000bb"); });
    setPlacementCutOff([](PlacementStep reached) { return reached == PlacementStep::Committed; });
    ASSERT_NE(build(BookKind::Code, kNewWords), QString());
    setPlacementCutOff({});
    const BookFiles third = thirdBook(m_folders);
    setPlacementCutOff([&](PlacementStep reached) {
        if (reached == PlacementStep::DatabaseRenamed)
            move(third.index, files().index + ".new-00000000000000bb");
        return false;
    });
    read();
    setPlacementCutOff({});
    EXPECT_EQ(readFile(files().index), oldIndex);
}

// The second rename fails: the new database is in, its index is not. The record commits the new
// pair, which the next open reads where it lies and puts in place once it can.
TEST_F(PlacementTest, AFailedSecondRenameLeavesTheNewBookForTheNextOpen)
{
    ASSERT_EQ(build(BookKind::Code, kOldWords), QString());
    const QString index = bookFiles(BookKind::Code, program()).index;
    const QByteArray oldIndex = readFile(index);
    ASSERT_TRUE(QFile::remove(index));
    ASSERT_TRUE(QDir().mkpath(index + "/in-the-way"));
    BuildReport report;
    EXPECT_TRUE(build(BookKind::Code, kNewWords, &report).contains("下次打开时会完成更新"));
    EXPECT_EQ(read(BookKind::Code), sorted(kNewWords));
    EXPECT_TRUE(hasWholeBook(BookKind::Code, program()));

    ASSERT_TRUE(QDir(index).removeRecursively());
    EXPECT_EQ(read(BookKind::Code), sorted(kNewWords));
    EXPECT_TRUE(inPlace(BookKind::Code, report.placed));
    EXPECT_TRUE(QDir(program()).entryList({"*.commit", "*.new-*"}).isEmpty());
}

// An earlier version staged its builds under fixed names; what a killed build of it left goes at the
// next build, and a file of another name stays.
TEST_F(PlacementTest, ABuildClearsWhatAnEarlierVersionsKilledBuildLeft)
{
    const BookFiles files = bookFiles(BookKind::Code, program());
    const QStringList left{files.database + ".new", files.database + ".new-journal", files.index + ".new"};
    for (const QString& path : left + QStringList{files.index + ".new.bak"})
        ASSERT_TRUE(writeFile(path, "left"));
    ASSERT_EQ(build(BookKind::Code, kNewWords), QString());
    for (const QString& path : left)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_TRUE(QFileInfo::exists(files.index + ".new.bak"));
}

// A co-user who may write the program folder plants links where a build would write: the build
// takes names of its own and writes through none of them.
TEST_F(PlacementTest, ABuildWritesThroughNoLinkPlantedWhereItsNewFilesGo)
{
    const BookFiles files = bookFiles(BookKind::Code, program());
    const QString target = m_folders.userFolder() + "private";
    ASSERT_TRUE(writeFile(target, "keep"));
    int next = 0;
    setNewFileSuffixes([&next] { return QByteArray::number(++next).rightJustified(16, '0'); });
    const QStringList links{files.database + ".new-0000000000000001", files.index + ".new-0000000000000002"};
    for (const QString& link : links)
        ASSERT_TRUE(QFile::link(target, link));
    BuildReport report;
    ASSERT_EQ(build(BookKind::Code, kNewWords, &report), QString());
    EXPECT_EQ(report.placed.database.name, "Durid.dat.new-0000000000000003");
    EXPECT_EQ(readFile(target), "keep");
    for (const QString& link : links)
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_EQ(read(BookKind::Code), sorted(kNewWords));
}

// A folder whose entries cannot be synced (here one that its owner may not list, and so cannot open
// to sync): the book is in place all the same, and the report says what failed.
TEST_F(PlacementTest, AFolderThatCannotBeSyncedIsToldWithTheBookInPlace)
{
    const QByteArray root = QFile::encodeName(QFileInfo(QDir::cleanPath(program())).path());
    ASSERT_EQ(::chmod(root.constData(), 0755), 0);
    for (const QString& folder : {program(), m_folders.systemFolder()})
        ASSERT_TRUE(!testsupport::anotherUserAvailable() ||
                    ::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0);
    ASSERT_EQ(::chmod(QFile::encodeName(program()).constData(), 0300), 0);
    BuildReport report;
    QString failure;
    testsupport::asAnotherUser([&] { failure = build(BookKind::Code, kNewWords, &report); });
    ::chmod(QFile::encodeName(program()).constData(), 0700);

    EXPECT_EQ(failure, QString());
    EXPECT_TRUE(report.placementNote.startsWith("新的Durid.dat和index.dat已经放好，但是系统没能把文件夹"))
        << report.placementNote.toStdString();
    EXPECT_TRUE(inPlace(BookKind::Code, report.placed));
}

// --- Files that make no whole book --------------------------------------------------------------------

struct WholeCase
{
    const char* name;
    std::function<void(const BookFiles&)> damage;
    const char* problem; // empty: the start-up's plain question, as on a first start
};

class NoWholeBookTest : public PlacementTest, public ::testing::WithParamInterface<WholeCase>
{
};

TEST_P(NoWholeBookTest, IsNoBookAndSaysWhy)
{
    ASSERT_EQ(build(BookKind::Code, kOldWords), QString());
    GetParam().damage(bookFiles(BookKind::Code, program()));
    QString problem = "not told";
    EXPECT_FALSE(hasWholeBook(BookKind::Code, program(), &problem));
    const QString expected = QString::fromUtf8(GetParam().problem);
    EXPECT_TRUE(expected.isEmpty() ? problem.isEmpty() : problem.startsWith(expected))
        << problem.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, NoWholeBookTest,
    ::testing::Values(
        WholeCase{"NoFilesAtAll",
                  [](const BookFiles& f) {
                      QFile::remove(f.database);
                      QFile::remove(f.index);
                  },
                  ""},
        WholeCase{"NoIndex", [](const BookFiles& f) { QFile::remove(f.index); }, "缺少文件index.dat"},
        WholeCase{"NoDatabase", [](const BookFiles& f) { QFile::remove(f.database); }, "缺少文件Durid.dat"},
        WholeCase{"EmptyIndex", [](const BookFiles& f) { writeFile(f.index, ""); }, "文件index.dat是空的"},
        WholeCase{"ShortIndex", [](const BookFiles& f) { writeFile(f.index, QByteArray(48131, '\0')); },
                  "文件index.dat已损坏：它有48131字节，应为48132字节"},
        WholeCase{"EmptyDatabase", [](const BookFiles& f) { writeFile(f.database, ""); },
                  "文件Durid.dat是空的"},
        WholeCase{"NotADatabase", [](const BookFiles& f) { writeFile(f.database, QByteArray(4096, 'x')); },
                  "文件Durid.dat不能读取：cannot open database"},
        WholeCase{"ATableMissing",
                  [](const BookFiles& f) {
                      QSqlQuery(platform::dao::Database::open(f.database)->connection())
                          .exec("DROP TABLE FileInfo");
                  },
                  "文件Durid.dat不完整：缺少表FileInfo"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- A reader who may not write the program folder ---------------------------------------------------

class ReadOnlyFolderTest : public PlacementTest, public ::testing::WithParamInterface<PlacementStep>
{
};

// A build of this book was cut off where another user may not write: that user neither settles
// nor waits, and reads a whole pair: the one the record names, where its files lie, or the old one.
TEST_P(ReadOnlyFolderTest, AReaderWhoCannotWriteTheFolderReadsAWholeBook)
{
    ASSERT_EQ(build(BookKind::Code, kOldWords), QString());
    setPlacementCutOff([step = GetParam()](PlacementStep reached) { return reached == step; });
    ASSERT_NE(build(BookKind::Code, kNewWords), QString());
    setPlacementCutOff({});
    const QStringList files = QDir(program()).entryList(QDir::Files);

    const QString root = QFileInfo(QDir::cleanPath(program())).path();
    const auto readable = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                          QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(root, readable | QFile::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(program(), readable));
    QStringList found;
    bool whole = false;
    testsupport::asAnotherUser([&] {
        found = read(BookKind::Code);
        whole = hasWholeBook(BookKind::Code, program());
    });
    QFile::setPermissions(program(), readable | QFile::WriteOwner);

    EXPECT_EQ(found, GetParam() == PlacementStep::NewFilesSynced ? sorted(kOldWords) : sorted(kNewWords));
    EXPECT_TRUE(whole);
    EXPECT_EQ(QDir(program()).entryList(QDir::Files), files);
}

INSTANTIATE_TEST_SUITE_P(Steps, ReadOnlyFolderTest,
                         ::testing::Values(PlacementStep::NewFilesSynced, PlacementStep::Committed,
                                           PlacementStep::DatabaseRenamed, PlacementStep::IndexRenamed),
                         [](const auto& info) { return std::string(kSteps[int(info.param)]); });

} // namespace
