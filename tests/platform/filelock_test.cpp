// The lock between programs in a folder that several users write: what another user's lock file
// lets this user do, and that this user never clears it away.
#include "platform/filelock.h"
#include "tests/support/otheruser.h"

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
};

TEST_P(ForeignLockFileTest, IsLockedWhereItCanBeAndNeverClearedAway)
{
    if (!testsupport::anotherUserAvailable())
        GTEST_SKIP() << "only another user meets the permissions of this user's lock file";
    const ForeignCase& c = GetParam();
    // A shared folder: anyone may write it, and so could remove anyone's lock file.
    QTemporaryDir shared;
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 0777), 0);
    const QString path = shared.filePath(QStringLiteral("book.lock"));
    const auto status = [&path] {
        struct stat status
        {
        };
        ::lstat(QFile::encodeName(path).constData(), &status);
        return status;
    };
    auto owner = std::make_optional<FileLock>(path, c.mode);
    ASSERT_TRUE(owner->lock(0ms, nullptr));
    EXPECT_EQ(status().st_mode & 0777, c.mode); // whatever the umask
    const ino_t created = status().st_ino;

    Outcome whileHeld = Outcome::Locked;
    testsupport::asAnotherUser([&] { whileHeld = FileLock(path).acquire(0ms, nullptr); });
    owner.reset();
    Outcome whenFree = Outcome::Locked;
    testsupport::asAnotherUser([&] { whenFree = FileLock(path).acquire(0ms, nullptr); });

    EXPECT_EQ(whileHeld, c.whileHeld);
    EXPECT_EQ(whenFree, c.whenFree);
    EXPECT_EQ(status().st_ino, created);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForeignLockFileTest,
    ::testing::Values(ForeignCase{"OnlyItsOwnerMayOpenIt", 0600, Outcome::Failed, Outcome::Failed},
                      // Locked through a descriptor for reading, as a local file system allows.
                      ForeignCase{"OthersMayReadIt", 0644, Outcome::Busy, Outcome::Locked},
                      ForeignCase{"OthersMayWriteIt", 0666, Outcome::Busy, Outcome::Locked}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
