// Books in a program folder that other users share: a sticky one that everyone writes, as a shared
// install's, where another user plants things at the book's names or leaves records behind; and a
// class group's, where classmates rebuild each other's book.
#undef QT_NO_CAST_FROM_ASCII
#include "platform/filelock.h"
#include "platform/sharedfolder.h"
#include "segmentation/core/bookcommit.h"
#include "segmentation/core/bookplacement.h"
#include "segmentation/core/wholebook.h"
#include "tests/segmentation/booktestsupport.h"
#include "tests/segmentation/placementfixture.h"
#include "tests/support/otheruser.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace segmentation;
using namespace booktest;
using namespace std::chrono_literals;

namespace {

using testsupport::statusOf;

// Neither the user who builds and reads here (nobody) nor the folder's owner (root).
constexpr uid_t kStranger = 4242;

void giveTo(const QString& path, uid_t owner)
{
    ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), owner, owner), 0);
}

// The program folder is sticky and everyone writes it; root owns it and plants what other users
// would, and the book's own user is nobody.
class StickyFolderTest : public PlacementTest
{
protected:
    void SetUp() override
    {
        if (!testsupport::anotherUserAvailable())
            GTEST_SKIP() << "only root can act as the other users of a shared folder";
        const QString root = QFileInfo(QDir::cleanPath(program())).path();
        ASSERT_EQ(::chmod(QFile::encodeName(root).constData(), 0755), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(program()).constData(), 01777), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(m_folders.systemFolder()).constData(), 0777), 0);
    }
    QString asUser(const std::function<QString()>& what) const
    {
        QString result;
        testsupport::asAnotherUser([&] { result = what(); });
        return result;
    }
    QStringList readAsUser() const
    {
        QStringList words;
        testsupport::asAnotherUser([&] { words = read(); });
        return words;
    }
    // Everything in the program folder, with its bytes, to tell that nothing was touched.
    QMap<QString, QByteArray> snapshot() const
    {
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(program()).entryList(QDir::Files | QDir::Hidden | QDir::System))
            files.insert(name, readFile(program() + name));
        return files;
    }
};

// --- Something else at one of the book's names ------------------------------------------------------

enum class Thing
{
    Link,
    Fifo,
    Folder,
    PrivateFile,
    Journal, // a rollback journal anyone may write
};
const char* const kThings[] = {"Link", "Fifo", "Folder", "PrivateFile", "Journal"};

struct PlantCase
{
    const char* name;
    Thing thing;
    bool readerStopped; // else the reader reads the old book
    bool buildStopped;  // else the build puts its book in place
};

void PrintTo(const PlantCase& c, std::ostream* os)
{
    *os << kThings[int(c.thing)] << "At_"
        << QString::fromLatin1(c.name).remove(u'.').remove(u'-').toStdString();
}

class PlantedTest : public StickyFolderTest, public ::testing::WithParamInterface<PlantCase>
{
protected:
    void plant(const QString& path, Thing thing)
    {
        const QByteArray name = QFile::encodeName(path);
        switch (thing) {
        case Thing::Link:
            ASSERT_EQ(::symlink(QFile::encodeName(m_secret).constData(), name.constData()), 0);
            break;
        case Thing::Fifo:
            ASSERT_EQ(::mkfifo(name.constData(), 0666), 0);
            break;
        case Thing::Folder:
            ASSERT_EQ(::mkdir(name.constData(), 0777), 0);
            break;
        case Thing::PrivateFile:
            ASSERT_TRUE(writeFile(path, "private"));
            ASSERT_EQ(::chmod(name.constData(), 0600), 0);
            break;
        case Thing::Journal:
            ASSERT_TRUE(writeFile(path, QByteArray(4096, '\x5a')));
            ASSERT_EQ(::chmod(name.constData(), 0666), 0);
            break;
        }
        giveTo(path, kStranger);
    }
    QString m_secret; // a file of the book's user that a link of another user names
};

// Nothing hangs, nothing is written through a link, what was planted stays as it was, and whoever
// is stopped is told what stands in the way and whose it is.
TEST_P(PlantedTest, StaysAsItWasAndIsNamedWhereItStopsAnything)
{
    const PlantCase& c = GetParam();
    ASSERT_EQ(asUser([&] { return build(BookKind::Code, kOldWords); }), QString());
    m_secret = m_folders.systemFolder() + "secret";
    ASSERT_TRUE(writeFile(m_secret, "keep"));
    giveTo(m_secret, testsupport::kNobody.uid);
    ASSERT_EQ(::chmod(QFile::encodeName(m_secret).constData(), 0600), 0);
    const QString path = program() + c.name;
    QFile::remove(path);
    plant(path, c.thing);
    const struct stat planted = statusOf(path);
    const QString named = platform::describeEntry(planted);

    const QStringList found = readAsUser();
    const QString failure = asUser([&] { return build(BookKind::Code, kNewWords); });

    if (c.readerStopped) {
        ASSERT_EQ(found.size(), 1);
        EXPECT_TRUE(found.first().contains(named)) << found.first().toStdString();
    } else {
        EXPECT_EQ(found, sorted(kOldWords));
    }
    EXPECT_EQ(failure.contains(named), c.buildStopped) << failure.toStdString();
    EXPECT_EQ(failure.isEmpty(), !c.buildStopped);
    EXPECT_EQ(statusOf(path).st_ino, planted.st_ino);
    EXPECT_EQ(statusOf(path).st_mtim.tv_nsec, planted.st_mtim.tv_nsec);
    EXPECT_EQ(readFile(m_secret), "keep");
}

std::vector<PlantCase> plantCases()
{
    std::vector<PlantCase> cases;
    // At the book's files the reader has no book; at its record or lock it reads the old one. No
    // build may replace what another user has in a sticky folder.
    for (const char* name : {"Durid.dat", "index.dat", "Durid.dat.commit", "Durid.dat.lock"})
        for (Thing thing : {Thing::Link, Thing::Fifo, Thing::Folder, Thing::PrivateFile})
            cases.push_back({name, thing, QByteArray(name).endsWith(".dat"), true});
    // A journal beside the book is never applied to it, nor in the way of a build.
    cases.push_back({"Durid.dat-journal", Thing::Journal, false, false});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Names, PlantedTest, ::testing::ValuesIn(plantCases()), [](const auto& info) {
    std::ostringstream name;
    PrintTo(info.param, &name);
    return name.str();
});

// --- A record that names no pair that may be used -----------------------------------------------------

struct RecordCase
{
    const char* name;
    // Turns what a build cut off after its record left (record, new database and index, the user's)
    // into the case.
    std::function<void(const BookFiles& book, const QString& record)> make;
    bool buildStopped; // else the next build puts its book in place
};

void PrintTo(const RecordCase& c, std::ostream* os)
{
    *os << c.name;
}

class RecordTest : public StickyFolderTest, public ::testing::WithParamInterface<RecordCase>
{
};

// The old pair stays whole and is the book until a build replaces it.
TEST_P(RecordTest, NeverCostsTheOldPair)
{
    const RecordCase& c = GetParam();
    ASSERT_EQ(asUser([&] { return build(BookKind::Code, kOldWords); }), QString());
    const QMap<QString, QByteArray> oldPair{{"Durid.dat", readFile(files().database)},
                                            {"index.dat", readFile(files().index)}};
    setPlacementCutOff([](PlacementStep reached) { return reached == PlacementStep::Committed; });
    ASSERT_NE(asUser([&] { return build(BookKind::Code, kNewWords); }), QString());
    setPlacementCutOff({});
    c.make(files(), files().database + ".commit");

    {
        // A reader that cannot settle reads where the record leads, where it may.
        platform::FileLock otherProgram(lockFile(BookKind::Code));
        ASSERT_TRUE(otherProgram.lock(0ms, nullptr));
        EXPECT_EQ(readAsUser(), sorted(kOldWords)) << "beside another program's build";
    }
    EXPECT_EQ(readAsUser(), sorted(kOldWords));
    EXPECT_EQ(readFile(files().database), oldPair["Durid.dat"]);
    EXPECT_EQ(readFile(files().index), oldPair["index.dat"]);
    const QString failure = asUser([&] { return build(BookKind::Code, kNewWords); });
    EXPECT_EQ(!failure.isEmpty(), c.buildStopped) << failure.toStdString();
    EXPECT_EQ(readAsUser(), c.buildStopped ? sorted(kOldWords) : sorted(kNewWords));
}

QString stagedOf(const QString& file)
{
    const QFileInfo info(file);
    const QStringList staged = info.dir().entryList({info.fileName() + ".new-*"});
    return staged.size() == 1 ? info.dir().filePath(staged.first()) : QString();
}

INSTANTIATE_TEST_SUITE_P(
    States, RecordTest,
    ::testing::Values(
        RecordCase{"Garbage", [](const BookFiles&, const QString& record) { writeFile(record, "x"); }, false},
        // The folder owner's, which this user may not read nor replace.
        RecordCase{"Unreadable",
                   [](const BookFiles&, const QString& record) {
                       giveTo(record, 0);
                       ::chmod(QFile::encodeName(record).constData(), 0600);
                   },
                   true},
        // Another user's, naming a pair of this user's that checks out against it.
        RecordCase{"AnotherUsers", [](const BookFiles&, const QString& record) { giveTo(record, kStranger); },
                   true},
        // This user's, where another user's copies of its pair stand under its new files' names.
        RecordCase{"AnotherUsersFilesUnderItsNames",
                   [](const BookFiles& book, const QString&) {
                       for (const QString& path : {stagedOf(book.database), stagedOf(book.index)})
                           giveTo(path, kStranger);
                   },
                   false},
        RecordCase{"HalfStaged",
                   [](const BookFiles& book, const QString&) { QFile::remove(stagedOf(book.index)); },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- A class group's folder ---------------------------------------------------------------------------

// Two classmates, each with a group of their own, who share the class's group and its folder.
TEST(ClassFolderTest, ClassmatesRebuildEachOthersBook)
{
    if (!testsupport::anotherUserAvailable())
        GTEST_SKIP() << "only root can act as classmates";
    constexpr gid_t kClass = 5000;
    const testsupport::Account first{4301, 4301, {kClass}};
    const testsupport::Account second{4302, 4302, {kClass}};
    testsupport::TestFolders folders;
    const QString root = QFileInfo(QDir::cleanPath(folders.programFolder())).path();
    ASSERT_EQ(::chmod(QFile::encodeName(root).constData(), 0755), 0);
    for (const QString& folder : {folders.programFolder(), folders.systemFolder()}) {
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 0, kClass), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0775), 0);
    }
    const auto buildAs = [&](const testsupport::Account& classmate, const QString& words) {
        // Each brings a word list of their own; the book is what they share.
        QFile::remove(folders.programFolder() + kTeacherWordListName);
        QString failure;
        testsupport::asUser(classmate, [&] { failure = buildTeacherBook(folders.programFolder(), words); });
        return failure;
    };
    EXPECT_EQ(buildAs(first, kOldWords), QString());
    EXPECT_EQ(buildAs(second, kNewWords), QString());
    EXPECT_EQ(buildAs(first, kOldWords), QString());
}

} // namespace
