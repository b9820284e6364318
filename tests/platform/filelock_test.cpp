// The lock between programs in a folder that several users write: who may open the lock file that
// one of them created, and what another user finds when something else stands at its name.
#include "platform/filelock.h"
#include "platform/sharedfolder.h"
#include "tests/support/files.h"
#include "tests/support/otheruser.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using platform::FileLock;
using namespace std::chrono_literals;
using Outcome = FileLock::Outcome;

namespace {

using testsupport::statusOf;

constexpr gid_t kOtherGroup = 65534; // the group of the user that asAnotherUser runs as

struct FolderCase
{
    const char* name;
    mode_t folderMode; // the folder's group is the other user's
    mode_t lockMode;   // of the lock file this user creates there
    Outcome whileHeld; // for the other user, while this user holds it
    Outcome whenFree;
};

class SharedFolderLockTest : public ::testing::TestWithParam<FolderCase>
{
};

TEST_P(SharedFolderLockTest, EveryoneWhoMayWriteTheFolderMayTakeTheLock)
{
    if (!testsupport::anotherUserAvailable())
        GTEST_SKIP() << "only another user meets the permissions of this user's lock file";
    const FolderCase& c = GetParam();
    QTemporaryDir folder;
    const QByteArray folderPath = QFile::encodeName(folder.path());
    ASSERT_EQ(::chown(folderPath.constData(), uid_t(-1), kOtherGroup), 0);
    ASSERT_EQ(::chmod(folderPath.constData(), c.folderMode), 0);
    const QString path = folder.filePath(QStringLiteral("book.lock"));
    auto owner = std::make_optional<FileLock>(path);
    ASSERT_TRUE(owner->lock(0ms, nullptr));
    EXPECT_EQ(statusOf(path).st_mode & 0777, c.lockMode); // whatever the umask
    if (c.folderMode & S_IWGRP) {
        EXPECT_EQ(statusOf(path).st_gid, kOtherGroup);
    }
    const ino_t created = statusOf(path).st_ino;

    Outcome whileHeld = Outcome::Locked;
    testsupport::asAnotherUser([&] { whileHeld = FileLock(path).acquire(0ms, nullptr); });
    owner.reset();
    Outcome whenFree = Outcome::Locked;
    testsupport::asAnotherUser([&] { whenFree = FileLock(path).acquire(0ms, nullptr); });

    EXPECT_EQ(whileHeld, c.whileHeld);
    EXPECT_EQ(whenFree, c.whenFree);
    EXPECT_EQ(statusOf(path).st_ino, created); // never cleared away
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SharedFolderLockTest,
    ::testing::Values(
        FolderCase{"OnlyItsOwnerWritesIt", 0755, 0600, Outcome::Failed, Outcome::Failed},
        FolderCase{"AClassGroupWritesIt", 0775, 0660, Outcome::Busy, Outcome::Locked},
        FolderCase{"AClassGroupWritesItAndItGivesItsGroup", 02775, 0660, Outcome::Busy, Outcome::Locked},
        FolderCase{"EveryoneWritesItAndOnlyOwnersRemove", 01777, 0666, Outcome::Busy, Outcome::Locked}),
    [](const auto& info) { return std::string(info.param.name); });

struct InTheWayCase
{
    const char* name;
    std::function<void(const QByteArray& path)> plant;
};

class InTheWayTest : public ::testing::TestWithParam<InTheWayCase>
{
};

// A sticky folder, where this user planted something at the lock's name that the other user can
// neither use nor remove: the other user is told what stands there and whose it is, at once.
TEST_P(InTheWayTest, AnotherUsersThingAtTheLocksNameIsNamedWithItsOwner)
{
    if (!testsupport::anotherUserAvailable())
        GTEST_SKIP() << "only another user meets a thing of this user's that it may not remove";
    QTemporaryDir folder;
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 01777), 0);
    const QString path = folder.filePath(QStringLiteral("book.lock"));
    GetParam().plant(QFile::encodeName(path));
    const struct stat planted = statusOf(path);

    Outcome outcome = Outcome::Locked;
    QString error;
    testsupport::asAnotherUser([&] { outcome = FileLock(path).acquire(1s, &error); });

    EXPECT_EQ(outcome, Outcome::Failed);
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_TRUE(error.contains(platform::describeEntry(planted))) << error.toStdString();
    EXPECT_EQ(statusOf(path).st_ino, planted.st_ino);
}

INSTANTIATE_TEST_SUITE_P(
    Things, InTheWayTest,
    ::testing::Values(
        InTheWayCase{"PrivateFile",
                     [](const QByteArray& path) {
                         QFile file(QFile::decodeName(path));
                         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                         ASSERT_EQ(::fchmod(file.handle(), 0600), 0);
                     }},
        InTheWayCase{"Link", [](const QByteArray& path) { ASSERT_EQ(::symlink("/etc/passwd", path), 0); }},
        InTheWayCase{"Fifo", [](const QByteArray& path) { ASSERT_EQ(::mkfifo(path, 0666), 0); }},
        InTheWayCase{"Folder", [](const QByteArray& path) { ASSERT_EQ(::mkdir(path, 0777), 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

// What this user left there itself holds no lock that anyone could have taken: it goes.
TEST(FileLockTest, ALinkFifoOrFolderOfThisUsersAtTheLocksNameIsClearedAway)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("book.lock"));
    const QByteArray name = QFile::encodeName(path);
    for (const auto& plant : std::initializer_list<std::function<int()>>{
             [&] { return ::symlink("elsewhere", name); }, [&] { return ::mkfifo(name, 0600); },
             [&] { return ::mkdir(name, 0700); }}) {
        ASSERT_EQ(plant(), 0);
        FileLock lock(path);
        QString error;
        EXPECT_TRUE(lock.lock(1s, &error)) << error.toStdString();
        EXPECT_TRUE(S_ISREG(statusOf(path).st_mode));
        ASSERT_EQ(::unlink(name), 0);
    }
}

} // namespace
