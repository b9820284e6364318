// The lock between programs in a folder that several users write: what another user's lock file
// lets this user do, and that this user never clears it away.
#include "platform/filelock.h"
#include "tests/support/otheruser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

using platform::FileLock;
using namespace std::chrono_literals;
using Outcome = FileLock::Outcome;

namespace {

struct ForeignCase
{
    const char* name;
    unsigned mode;     // of the lock file its owner created
    Outcome whileHeld; // for another user, while its owner holds it
    Outcome whenFree;
};

class ForeignLockFileTest : public ::testing::TestWithParam<ForeignCase>
{
protected:
    ForeignLockFileTest()
    {
        // A shared folder: anyone may write it, and so could remove anyone's lock file.
        QFile::setPermissions(m_root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                 QFile::ReadOther | QFile::ExeOther);
        QDir(m_root.path()).mkdir(QStringLiteral("shared"));
        ::chmod(QFile::encodeName(folder()).constData(), 0777);
    }
    QString folder() const { return m_root.path() + QStringLiteral("/shared"); }
    QString lockPath() const { return folder() + QStringLiteral("/book.lock"); }
    static ino_t inode(const QString& path)
    {
        struct stat status
        {
        };
        return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
    }
    QTemporaryDir m_root;
};

TEST_P(ForeignLockFileTest, IsLockedWhereItCanBeAndNeverClearedAway)
{
    if (!testsupport::anotherUserAvailable())
        GTEST_SKIP() << "only another user meets the permissions of this user's lock file";
    const ForeignCase& c = GetParam();
    auto owner = std::make_optional<FileLock>(lockPath(), c.mode);
    ASSERT_TRUE(owner->lock(0ms, nullptr));
    struct stat status
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(lockPath()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, c.mode); // whatever the umask
    const ino_t created = inode(lockPath());

    Outcome whileHeld = Outcome::Locked;
    testsupport::asAnotherUser([&] { whileHeld = FileLock(lockPath()).acquire(0ms, nullptr); });
    owner.reset();
    Outcome whenFree = Outcome::Locked;
    testsupport::asAnotherUser([&] { whenFree = FileLock(lockPath()).acquire(0ms, nullptr); });

    EXPECT_EQ(whileHeld, c.whileHeld);
    EXPECT_EQ(whenFree, c.whenFree);
    EXPECT_EQ(inode(lockPath()), created);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForeignLockFileTest,
    ::testing::Values(ForeignCase{"OnlyItsOwnerMayOpenIt", 0600, Outcome::Failed, Outcome::Failed},
                      // Locked through a descriptor for reading, as a local file system allows.
                      ForeignCase{"OthersMayReadIt", 0644, Outcome::Busy, Outcome::Locked},
                      ForeignCase{"OthersMayWriteIt", 0666, Outcome::Busy, Outcome::Locked}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
