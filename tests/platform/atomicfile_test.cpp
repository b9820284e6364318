// The atomic save: what it keeps of the file it replaces, that it waits for no one, and its clearing
// of what killed saves left beside a file.
#undef QT_NO_CAST_FROM_ASCII
#include "platform/atomicfile.h"
#include "platform/sharedfolder.h"
#include "tests/support/files.h"
#include "tests/support/otheruser.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

using namespace std::chrono_literals;

// The saves of a user's file, which follow links.
bool saveFile(const QString& path, QByteArrayView bytes, QString* error = nullptr)
{
    // Every test save goes through here except the no-follow case, which calls writeFileAtomically
    // itself.
    return platform::writeFileAtomically(path, bytes, platform::Links::Follow, error);
}

// The path in the system's own byte encoding, as the POSIX calls below need it.
QByteArray bytesOf(const QString& path)
{
    return QFile::encodeName(path);
}

// Keeps the permission bits together with setuid, setgid and sticky; a failed stat gives 0, which
// no expected mode equals.
mode_t modeOf(const QString& path)
{
    struct stat file
    {
    };
    return ::stat(bytesOf(path).constData(), &file) == 0 ? file.st_mode & 07777 : 0;
}

// A folder's entries as the system's bytes, which need not be text.
QList<QByteArray> rawNames(const QString& folder)
{
    QList<QByteArray> names;
    DIR* listing = ::opendir(bytesOf(folder).constData());
    // A folder that cannot be opened yields an empty list; otherwise the loop ends when readdir
    // returns null.
    while (const dirent* entry = listing ? ::readdir(listing) : nullptr) {
        if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
            names.append(entry->d_name);
    }
    if (listing)
        ::closedir(listing);
    return names;
}

// readlink writes no terminating zero, so only the returned size is used; a missing path or one
// that is no link gives an empty string.
QString linkTextOf(const QString& path)
{
    char text[4096];
    const ssize_t size = ::readlink(bytesOf(path).constData(), text, sizeof text);
    return size < 0 ? QString() : QFile::decodeName(QByteArray(text, size));
}

// A save of target killed after it wrote its new file and before it renamed it; true when it was.
bool killSaveBeforeRename(const QString& target)
{
    // The save runs in a forked child so that the kill ends only the child and the test process
    // keeps its own file hooks.
    const pid_t child = ::fork();
    if (child == 0) {
        // The sync hook kills the process at its first sync, which comes after the new file is
        // written and before the rename, so the new file stays behind.
        platform::setFileCallsForTests({.sync = [](int) { return ::kill(::getpid(), SIGKILL); }});
        saveFile(target, "killed");
        ::_exit(0);
    }
    // True only when the child died of SIGKILL; a child that reached _exit(0) never hit the hook.
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) &&
           WTERMSIG(status) == SIGKILL;
}

class AtomicFileTest : public ::testing::Test
{
protected:
    // Clears the file hooks so that one test's injected calls never reach the next test.
    ~AtomicFileTest() override { platform::setFileCallsForTests({}); }
    QString path(const QString& name) const { return m_folder.path() + u'/' + name; }
    // Includes hidden and system entries, such as dangling links, and sorts them so the
    // comparisons can use sorted lists.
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
    // Of all these, only the two names that are "hive.new-" followed by exactly 16 lowercase hex
    // digits count as leftovers; shorter, longer, uppercase or suffixed names, other prefixes and
    // "notes" stay.
    for (const char* name :
         {"hive.new-0123456789abcdef", "hive.new-fedcba9876543210", "hive.new-1a", "hive.new-0123abcd",
          "hive.new-", "hive.new-0123456789abcde", "hive.new-0123456789abcdef0", "hive.new-0123456789ABCDEF",
          "hive.new-0123456789abcdef.old", "hive2.new-0123456789abcdef", "other.new-0123456789abcdef",
          "notes"})
        ASSERT_TRUE(testsupport::writeFile(path(name), "left"));
    // Even with a matching name, a folder, a symbolic link and a second name of an existing file
    // stay.
    ASSERT_TRUE(QDir().mkdir(path("hive.new-1111111111111111")));
    ASSERT_EQ(::symlink("other.new-0123456789abcdef", bytesOf(path("hive.new-2222222222222222"))), 0);
    ASSERT_EQ(::link(bytesOf(path("notes")), bytesOf(path("hive.new-3333333333333333"))), 0);
    // The expected list is every name created above except the two 16-hex regular files.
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
    // Giving the file to uid 65534 needs root; such a file stays even though its name matches.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    ASSERT_TRUE(testsupport::writeFile(path("hive.new-0123456789abcdef"), "theirs"));
    ASSERT_EQ(::chown(bytesOf(path("hive.new-0123456789abcdef")), 65534, 65534), 0);
    ASSERT_TRUE(saveFile(path("hive"), "saved"));
    EXPECT_EQ(names(), (QStringList{"hive", "hive.new-0123456789abcdef"}));
}

// A leftover locked through another open file description belongs to a writer still at work; it
// stays while locked and is cleared by the first save after the lock is let go.
TEST_F(AtomicFileTest, ANewFileThatItsWriterStillHoldsStaysUntilItIsLetGo)
{
    ASSERT_TRUE(testsupport::writeFile(path("hive.new-5a5a5a5a5a5a5a5a"), "being written"));
    // A second open file description, as another process has, holding the writer's lock.
    QFile writer(path("hive.new-5a5a5a5a5a5a5a5a"));
    ASSERT_TRUE(writer.open(QIODevice::ReadWrite));
    // LOCK_NB makes a failed lock show up at once rather than block the test.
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
    // Both locks are held while the save runs on another thread; a save that waited on either lock
    // would miss the 5-second limit.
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
    // Two threads run 300 saves each on one path; the count is atomic because both add to it.
    std::atomic<int> failures = 0;
    const auto saveMany = [&](const char* text) {
        for (int i = 0; i < 300; ++i)
            failures += saveFile(path("hive"), text) ? 0 : 1;
    };
    std::thread other(saveMany, "other");
    saveMany("this");
    other.join();
    EXPECT_EQ(failures, 0);
    // Each new file was either renamed onto hive or cleared, so nothing else is left.
    EXPECT_EQ(names(), QStringList{"hive"});
}

// A network file system refuses an exclusive lock through a descriptor opened only for reading.
TEST_F(AtomicFileTest, AKilledSavesFileIsClearedWhereLocksNeedADescriptorOpenForWriting)
{
    // This hook imitates that file system: a lock through a read-only descriptor fails with EBADF,
    // and any other descriptor is locked as usual.
    platform::setFileCallsForTests({.lock = [](int fd, int operation) {
        if ((::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY) {
            errno = EBADF;
            return -1;
        }
        return ::flock(fd, operation);
    }});
    ASSERT_TRUE(killSaveBeforeRename(path("hive")));
    // The killed save left its new file and no hive, so the folder holds a single entry.
    ASSERT_EQ(names().size(), 1);
    ASSERT_TRUE(saveFile(path("hive"), "saved"));
    // The save cleared the leftover under this hook, so it must have locked it through a
    // descriptor open for writing.
    EXPECT_EQ(names(), QStringList{"hive"});
}

TEST_F(AtomicFileTest, ASaveKeepsThePermissionsOfTheFileItReplaces)
{
    // A replaced file keeps its mode whatever the umask, 0444 included; a new file gets 0666 with
    // the umask's bits removed, 0644 under 022 and 0640 under 027.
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
        // Each case starts from no file, or from the case's own old one.
        QFile::remove(path("hive"));
        if (c.existing >= 0) {
            ASSERT_TRUE(testsupport::writeFile(path("hive"), "old"));
            ASSERT_EQ(::chmod(bytesOf(path("hive")).constData(), mode_t(c.existing)), 0);
        }
        // The umask is restored before the ASSERT, so a failing case leaves no changed umask
        // behind for later cases.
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
    // In every case the link text stays as it was, the file at the end of the links gets the
    // bytes, neither folder keeps a new file, and an existing target keeps its 0600 mode.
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
        // Each case has its own folder, named after the case.
        const QString folder = path(QString::fromLatin1(c.what));
        ASSERT_TRUE(QDir().mkpath(folder + "/settings") && QDir().mkpath(folder + "/dotfiles"));
        // "@" in the case's link text becomes that case's folder, giving an absolute path.
        const QString linkText = QString(c.linkText).replace(u'@', folder);
        ASSERT_EQ(::symlink(bytesOf(linkText), bytesOf(folder + "/settings/hive")), 0);
        // Only the chain case makes hive2, so that settings/hive leads through hive2 to the
        // dotfiles file.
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
    // 0x6863 takes 3 bytes in UTF-8, so 82 of them make 246 bytes.
    const QString chinese(82, QChar(0x6863)); // 246 bytes in UTF-8
    // 234 is the longest name with room, since the 21 bytes of ".new-" and 16 hex digits bring it
    // to 255; longer names need a shortened new-file name.
    const struct
    {
        const char* what;
        QString name;
        QString alike;
    } cases[] = {
        {"248 bytes, cut inside a character", u'a' + chinese + u'x', u'a' + chinese + u'y'},
        {"234 bytes, the longest with room", QString(233, u'a') + u'x', QString(233, u'a') + u'y'},
        {"255 bytes", QString(254, u'b') + u'x', QString(254, u'b') + u'y'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = QString::fromLatin1(c.what);
        ASSERT_TRUE(QDir().mkdir(path(folder)));
        // A killed save of the alike name is made first; its single leftover must survive the
        // later save of the other name.
        ASSERT_TRUE(killSaveBeforeRename(path(folder + u'/' + c.alike)));
        const QStringList alikeLeft = names(folder);
        ASSERT_EQ(alikeLeft.size(), 1);
        ASSERT_TRUE(killSaveBeforeRename(path(folder + u'/' + c.name)));
        ASSERT_EQ(names(folder).size(), 2);
        // Every leftover name must be valid UTF-8, so a shortened name may not end inside a
        // multi-byte character.
        for (const QByteArray& name : rawNames(path(folder))) {
            QStringDecoder utf8(QStringDecoder::Utf8);
            const QString decoded = utf8.decode(name);
            EXPECT_FALSE(utf8.hasError()) << name.toHex().toStdString();
        }
        QString error;
        ASSERT_TRUE(saveFile(path(folder + u'/' + c.name), "saved", &error)) << error.toStdString();
        QStringList expected = alikeLeft + QStringList{c.name};
        expected.sort();
        // The save clears only its own leftover: what stays is the alike name's leftover and the
        // saved file.
        EXPECT_EQ(names(folder), expected);
    }
}

TEST_F(AtomicFileTest, AFailedSyncIsReportedInTheSystemsWordsAndKeepsTheOldFile)
{
    ASSERT_TRUE(testsupport::writeFile(path("hive"), "old"));
    // Every sync fails with EIO, so the save must fail before its rename.
    platform::setFileCallsForTests({.sync = [](int) {
        errno = EIO;
        return -1;
    }});
    QString error;
    EXPECT_FALSE(saveFile(path("hive"), "new", &error));
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EIO)));
    EXPECT_EQ(testsupport::readFile(path("hive")), "old");
    // The old file keeps its bytes and the failed save's new file is gone.
    EXPECT_EQ(names(), QStringList{"hive"});
}

// A clearer took this save's new file between its creation and its lock; the save then writes to no
// file that has lost its name.
TEST_F(AtomicFileTest, ASaveWhoseNewFileWasClearedBeforeItWasLockedTakesAFreshName)
{
    bool cleared = false;
    // On the first lock only, std::exchange lets the hook remove the file behind the descriptor,
    // found through /proc/self/fd, as a clearer would between creation and lock.
    platform::setFileCallsForTests({.lock = [&cleared](int fd, int operation) {
        if (!std::exchange(cleared, true)) {
            char name[PATH_MAX] = {};
            ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), name,
                       sizeof name - 1);
            ::unlink(name);
        }
        return ::flock(fd, operation);
    }});
    QString error;
    // The save must notice that its file lost its name and write under a fresh one, leaving only
    // hive in the end.
    EXPECT_TRUE(saveFile(path("hive"), "saved", &error)) << error.toStdString();
    EXPECT_TRUE(cleared);
    EXPECT_EQ(testsupport::readFile(path("hive")), "saved");
    EXPECT_EQ(names(), QStringList{"hive"});
}

// The record of a book build is never written through a link, this user's own included.
TEST_F(AtomicFileTest, ASaveThatFollowsNoLinkReplacesTheLinkItself)
{
    ASSERT_TRUE(testsupport::writeFile(path("private"), "keep"));
    ASSERT_EQ(::symlink("private", bytesOf(path("record")).constData()), 0);
    // With NoFollow the link itself is replaced by a regular file, and the file it pointed at is
    // untouched.
    ASSERT_TRUE(platform::writeFileAtomically(path("record"), "saved", platform::Links::NoFollow));
    EXPECT_TRUE(linkTextOf(path("record")).isEmpty());
    EXPECT_EQ(testsupport::readFile(path("record")), "saved");
    EXPECT_EQ(testsupport::readFile(path("private")), "keep");
}

TEST_F(AtomicFileTest, AFolderThatCannotBeSyncedFailsTheSaveWithTheNewBytesInPlace)
{
    // Only syncs of folders fail, so the file's own sync succeeds and the rename takes place
    // before the folder sync fails.
    platform::setFileCallsForTests({.sync = [](int fd) {
        struct stat file
        {
        };
        if (::fstat(fd, &file) == 0 && S_ISDIR(file.st_mode)) {
            errno = EIO;
            return -1;
        }
        return ::fsync(fd);
    }});
    QString error;
    EXPECT_FALSE(saveFile(path("hive"), "new", &error));
    // The message names the path and carries the system's text for EIO, yet hive already holds the
    // new bytes.
    EXPECT_TRUE(error.contains(path("hive")) && error.contains(QString::fromLocal8Bit(std::strerror(EIO))))
        << error.toStdString();
    EXPECT_EQ(testsupport::readFile(path("hive")), "new");
}

// A settings file that a class shares, writable by its group, stays the group's.
TEST_F(AtomicFileTest, ASaveKeepsTheGroupOfTheFileItReplaces)
{
    // The file is given group 4242 and mode 0664; the save must keep both.
    if (!testsupport::anotherUserAvailable())
        GTEST_SKIP() << "only root may give a file any group";
    ASSERT_TRUE(testsupport::writeFile(path("shared"), "old"));
    ASSERT_EQ(::chown(bytesOf(path("shared")).constData(), uid_t(-1), 4242), 0);
    ASSERT_EQ(::chmod(bytesOf(path("shared")).constData(), 0664), 0);
    ASSERT_TRUE(saveFile(path("shared"), "saved"));
    struct stat saved
    {
    };
    ASSERT_EQ(::stat(bytesOf(path("shared")).constData(), &saved), 0);
    EXPECT_EQ(saved.st_gid, 4242u);
    EXPECT_EQ(saved.st_mode & 0777, 0664u);
}

// --- A user's file reached through a link in a folder that others write --------------------------------

struct LinkCase
{
    const char* name;
    // 01777 has the sticky bit; 0777 is writable by all without it.
    mode_t folderMode; // root owns the folder; the user who saves is nobody
    // Given to the link with lchown; 65534 is the saving user, 0 the folder's owner and 4242
    // someone else.
    uid_t linkOwner;
    bool followed;
};

class LinkInSharedFolderTest : public ::testing::TestWithParam<LinkCase>
{
};

// The save follows the link only where the link's owner could have replaced the file in that
// folder anyway; otherwise it fails, naming the link, and leaves both link and target as they
// were.
TEST_P(LinkInSharedFolderTest, IsFollowedOnlyWhereItsOwnerCouldHaveReplacedTheFileAnyway)
{
    if (!testsupport::anotherUserAvailable())
        GTEST_SKIP() << "only root can act as the users of a shared folder";
    const LinkCase& c = GetParam();
    QTemporaryDir root;
    const QString shared = root.path() + "/shared";
    const QString dotfiles = root.path() + "/dotfiles";
    // The temporary folder is opened to others, so the other user can reach the folders inside it.
    ASSERT_EQ(::chmod(bytesOf(root.path()).constData(), 0755), 0);
    ASSERT_TRUE(QDir().mkdir(shared) && QDir().mkdir(dotfiles));
    ASSERT_EQ(::chmod(bytesOf(shared).constData(), c.folderMode), 0);
    ASSERT_TRUE(testsupport::writeFile(dotfiles + "/hive", "old"));
    for (const QString& own : {dotfiles, dotfiles + "/hive"})
        ASSERT_EQ(::chown(bytesOf(own).constData(), testsupport::kNobody.uid, testsupport::kNobody.gid), 0);
    ASSERT_EQ(::symlink(bytesOf(dotfiles + "/hive").constData(), bytesOf(shared + "/hive").constData()), 0);
    ASSERT_EQ(::lchown(bytesOf(shared + "/hive").constData(), c.linkOwner, c.linkOwner), 0);
    // The link's status is read before the save, to match the description of the entry in the
    // error.
    const struct stat link = testsupport::statusOf(shared + "/hive");

    bool saved = false;
    QString error;
    testsupport::asAnotherUser([&] { saved = saveFile(shared + "/hive", "saved", &error); });

    EXPECT_EQ(saved, c.followed) << error.toStdString();
    EXPECT_EQ(testsupport::readFile(dotfiles + "/hive"), c.followed ? "saved" : "old");
    // The link itself is never replaced, whether it was followed or not.
    EXPECT_EQ(linkTextOf(shared + "/hive"), dotfiles + "/hive");
    if (!c.followed) {
        EXPECT_TRUE(error.contains(platform::describeEntry(link))) << error.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Owners, LinkInSharedFolderTest,
                         ::testing::Values(LinkCase{"ThisUsersInAStickyFolder", 01777, 65534, true},
                                           LinkCase{"TheFolderOwnersInAStickyFolder", 01777, 0, true},
                                           LinkCase{"AnotherUsersInAStickyFolder", 01777, 4242, false},
                                           LinkCase{"AnotherUsersInAFolderWithoutTheStickyBit", 0777, 4242,
                                                    true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
