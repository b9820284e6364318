// The atomic save: what it keeps of the file it replaces, that it waits for no one, and its clearing
// of what killed saves left beside a file.
#undef QT_NO_CAST_FROM_ASCII
#include "platform/atomicfile.h"
#include "tests/support/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// The saves of a user's file, which follow links.
bool saveFile(const QString& path, QByteArrayView bytes, QString* error = nullptr)
{
    return platform::writeFileAtomically(path, bytes, platform::Links::Follow, error);
}

QByteArray bytesOf(const QString& path)
{
    return QFile::encodeName(path);
}

mode_t modeOf(const QString& path)
{
    struct stat file
    {
    };
    return ::stat(bytesOf(path).constData(), &file) == 0 ? file.st_mode & 07777 : 0;
}

QString linkTextOf(const QString& path)
{
    char text[4096];
    const ssize_t size = ::readlink(bytesOf(path).constData(), text, sizeof text);
    return size < 0 ? QString() : QFile::decodeName(QByteArray(text, size));
}

// A save of target killed after it wrote its new file and before it renamed it; true when it was.
bool killSaveBeforeRename(const QString& target)
{
    const pid_t child = ::fork();
    if (child == 0) {
        platform::setFileCallsForTests({.sync = [](int) { return ::kill(::getpid(), SIGKILL); }});
        saveFile(target, "killed");
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) &&
           WTERMSIG(status) == SIGKILL;
}

class AtomicFileTest : public ::testing::Test
{
protected:
    ~AtomicFileTest() override { platform::setFileCallsForTests({}); }
    QString path(const QString& name) const { return m_folder.path() + u'/' + name; }
    QStringList names(const QString& folder = {}) const
    {
        QStringList entries =
            QDir(path(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        entries.sort();
        return entries;
    }
    QTemporaryDir m_folder;
};

// Only a file named as a save of the same file names its new file is taken for a killed save's.
TEST_F(AtomicFileTest, ASaveRemovesOnlyWhatKilledSavesOfTheSameFileLeft)
{
    for (const char* name :
         {"hive.new-0123456789abcdef", "hive.new-fedcba9876543210", "hive.new-1a", "hive.new-0123abcd",
          "hive.new-", "hive.new-0123456789abcde", "hive.new-0123456789abcdef0", "hive.new-0123456789ABCDEF",
          "hive.new-0123456789abcdef.old", "hive2.new-0123456789abcdef", "other.new-0123456789abcdef",
          "notes"})
        ASSERT_TRUE(testsupport::writeFile(path(name), "left"));
    ASSERT_TRUE(QDir().mkdir(path("hive.new-1111111111111111")));
    ASSERT_EQ(::symlink("other.new-0123456789abcdef", bytesOf(path("hive.new-2222222222222222"))), 0);
    ASSERT_EQ(::link(bytesOf(path("notes")), bytesOf(path("hive.new-3333333333333333"))), 0);
    ASSERT_TRUE(saveFile(path("hive"), "saved"));
    EXPECT_EQ(names(),
              (QStringList{"hive", "hive.new-", "hive.new-0123456789ABCDEF", "hive.new-0123456789abcde",
                           "hive.new-0123456789abcdef.old", "hive.new-0123456789abcdef0", "hive.new-0123abcd",
                           "hive.new-1111111111111111", "hive.new-1a", "hive.new-2222222222222222",
                           "hive.new-3333333333333333", "hive2.new-0123456789abcdef", "notes",
                           "other.new-0123456789abcdef"}));
}

TEST_F(AtomicFileTest, AFileOfAnotherUserNamedAsANewFileStays)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    ASSERT_TRUE(testsupport::writeFile(path("hive.new-0123456789abcdef"), "theirs"));
    ASSERT_EQ(::chown(bytesOf(path("hive.new-0123456789abcdef")), 65534, 65534), 0);
    ASSERT_TRUE(saveFile(path("hive"), "saved"));
    EXPECT_EQ(names(), (QStringList{"hive", "hive.new-0123456789abcdef"}));
}

TEST_F(AtomicFileTest, ANewFileThatItsWriterStillHoldsStaysUntilItIsLetGo)
{
    ASSERT_TRUE(testsupport::writeFile(path("hive.new-5a5a5a5a5a5a5a5a"), "being written"));
    // A second open file description, as another process has, holding the writer's lock.
    QFile writer(path("hive.new-5a5a5a5a5a5a5a5a"));
    ASSERT_TRUE(writer.open(QIODevice::ReadWrite));
    ASSERT_EQ(::flock(writer.handle(), LOCK_EX | LOCK_NB), 0);
    ASSERT_TRUE(saveFile(path("hive"), "first"));
    EXPECT_TRUE(QFile::exists(path("hive.new-5a5a5a5a5a5a5a5a")));
    writer.close();
    ASSERT_TRUE(saveFile(path("hive"), "second"));
    EXPECT_EQ(names(), QStringList{"hive"});
}

// Anyone who can read the folder can lock it, and the same holds for a file left readable.
TEST_F(AtomicFileTest, LocksThatOthersHoldOnTheFolderOrALeftFileHoldNoSave)
{
    ASSERT_TRUE(testsupport::writeFile(path("hive.new-5a5a5a5a5a5a5a5a"), "left"));
    const int folder = ::open(bytesOf(m_folder.path()).constData(), O_RDONLY | O_DIRECTORY);
    const int left = ::open(bytesOf(path("hive.new-5a5a5a5a5a5a5a5a")).constData(), O_RDONLY);
    ASSERT_EQ(::flock(folder, LOCK_EX), 0);
    ASSERT_EQ(::flock(left, LOCK_EX), 0);
    auto save = std::async(std::launch::async, [&] { return saveFile(path("hive"), "saved"); });
    // Only a save that waits for a lock takes this long.
    const bool returned = save.wait_for(5s) == std::future_status::ready;
    ::close(folder);
    ::close(left);
    EXPECT_TRUE(returned);
    EXPECT_TRUE(save.get());
    EXPECT_EQ(testsupport::readFile(path("hive")), "saved");
}

// Neither may take the other's new file for a leftover, or that save's rename would fail.
TEST_F(AtomicFileTest, TwoWritersSavingOneFileAtOnceBothSucceed)
{
    std::atomic<int> failures = 0;
    const auto saveMany = [&](const char* text) {
        for (int i = 0; i < 300; ++i)
            failures += saveFile(path("hive"), text) ? 0 : 1;
    };
    std::thread other(saveMany, "other");
    saveMany("this");
    other.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(names(), QStringList{"hive"});
}

// A network file system refuses an exclusive lock through a descriptor opened only for reading.
TEST_F(AtomicFileTest, AKilledSavesFileIsClearedWhereLocksNeedADescriptorOpenForWriting)
{
    platform::setFileCallsForTests({.lock = [](int fd, int operation) {
        if ((::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY) {
            errno = EBADF;
            return -1;
        }
        return ::flock(fd, operation);
    }});
    ASSERT_TRUE(killSaveBeforeRename(path("hive")));
    ASSERT_EQ(names().size(), 1);
    ASSERT_TRUE(saveFile(path("hive"), "saved"));
    EXPECT_EQ(names(), QStringList{"hive"});
}

TEST_F(AtomicFileTest, ASaveKeepsThePermissionsOfTheFileItReplaces)
{
    const struct
    {
        const char* what;
        int existing; // -1: no file yet
        mode_t umask;
        mode_t saved;
    } cases[] = {
        {"private", 0600, 022, 0600},        {"group readable", 0640, 077, 0640},
        {"read-only", 0444, 022, 0444},      {"new, usual umask", -1, 022, 0644},
        {"new, group umask", -1, 027, 0640},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path("hive"));
        if (c.existing >= 0) {
            ASSERT_TRUE(testsupport::writeFile(path("hive"), "old"));
            ASSERT_EQ(::chmod(bytesOf(path("hive")).constData(), mode_t(c.existing)), 0);
        }
        const mode_t previousUmask = ::umask(c.umask);
        const bool saved = saveFile(path("hive"), "saved");
        ::umask(previousUmask);
        ASSERT_TRUE(saved);
        EXPECT_EQ(modeOf(path("hive")), c.saved);
        EXPECT_EQ(names(), QStringList{"hive"});
    }
}

// As a dotfile manager leaves it: the settings folder holds a link to the file in another folder.
TEST_F(AtomicFileTest, ASaveThroughASymbolicLinkKeepsTheLinkAndReplacesTheFileBesideItself)
{
    const struct
    {
        const char* what;
        QString linkText; // where settings/hive points; "@" stands for the case's folder
        bool fileExists;
        QStringList links; // what the settings folder holds afterwards
    } cases[] = {
        {"relative", "../dotfiles/hive", true, {"hive"}},
        {"absolute", "@/dotfiles/hive", true, {"hive"}},
        {"dangling", "../dotfiles/hive", false, {"hive"}},
        {"chain", "hive2", true, {"hive", "hive2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = path(QString::fromLatin1(c.what));
        ASSERT_TRUE(QDir().mkpath(folder + "/settings") && QDir().mkpath(folder + "/dotfiles"));
        const QString linkText = QString(c.linkText).replace(u'@', folder);
        ASSERT_EQ(::symlink(bytesOf(linkText), bytesOf(folder + "/settings/hive")), 0);
        if (c.links.size() > 1) {
            ASSERT_EQ(::symlink("../dotfiles/hive", bytesOf(folder + "/settings/hive2")), 0);
        }
        if (c.fileExists) {
            ASSERT_TRUE(testsupport::writeFile(folder + "/dotfiles/hive", "old"));
            ASSERT_EQ(::chmod(bytesOf(folder + "/dotfiles/hive").constData(), 0600), 0);
        }
        ASSERT_TRUE(saveFile(folder + "/settings/hive", "saved"));
        EXPECT_EQ(linkTextOf(folder + "/settings/hive"), linkText);
        EXPECT_EQ(testsupport::readFile(folder + "/dotfiles/hive"), "saved");
        EXPECT_EQ(names(QString::fromLatin1(c.what) + "/settings"), c.links);
        EXPECT_EQ(names(QString::fromLatin1(c.what) + "/dotfiles"), QStringList{"hive"});
        if (c.fileExists) {
            EXPECT_EQ(modeOf(folder + "/dotfiles/hive"), 0600u);
        }
    }
}

// A name that leaves no room for the new file's suffix; a second name alike but for its end keeps
// new files of its own.
TEST_F(AtomicFileTest, ALongNameSavesAndWhatItsKilledSavesLeftIsCleared)
{
    const QString chinese(83, QChar(0x6863)); // 249 bytes in UTF-8
    const struct
    {
        const char* what;
        QString name;
        QString alike;
    } cases[] = {
        {"250 bytes", chinese + u'x', chinese + u'y'},
        {"234 bytes, the longest with room", QString(233, u'a') + u'x', QString(233, u'a') + u'y'},
        {"255 bytes", QString(254, u'b') + u'x', QString(254, u'b') + u'y'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = QString::fromLatin1(c.what);
        ASSERT_TRUE(QDir().mkdir(path(folder)));
        ASSERT_TRUE(killSaveBeforeRename(path(folder + u'/' + c.alike)));
        const QStringList alikeLeft = names(folder);
        ASSERT_EQ(alikeLeft.size(), 1);
        ASSERT_TRUE(killSaveBeforeRename(path(folder + u'/' + c.name)));
        ASSERT_EQ(names(folder).size(), 2);
        QString error;
        ASSERT_TRUE(saveFile(path(folder + u'/' + c.name), "saved", &error)) << error.toStdString();
        QStringList expected = alikeLeft + QStringList{c.name};
        expected.sort();
        EXPECT_EQ(names(folder), expected);
    }
}

TEST_F(AtomicFileTest, AFailedSyncIsReportedInTheSystemsWordsAndKeepsTheOldFile)
{
    ASSERT_TRUE(testsupport::writeFile(path("hive"), "old"));
    platform::setFileCallsForTests({.sync = [](int) {
        errno = EIO;
        return -1;
    }});
    QString error;
    EXPECT_FALSE(saveFile(path("hive"), "new", &error));
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EIO)));
    EXPECT_EQ(testsupport::readFile(path("hive")), "old");
    EXPECT_EQ(names(), QStringList{"hive"});
}

} // namespace
