// The registry store: hive files, byte-exact typed values, case-insensitive names, the 8-bit calls.
#include "platform/filedescriptor.h"
#include "platform/filelock.h"
#include "platform/problems.h"
#include "platform/registry.h"
#include "platform/sharedfolder.h"
#include "tests/support/files.h"
#include "tests/support/fulldisk.h"
#include "tests/support/otheruser.h"
#include "tests/support/testfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// Builds the array from exactly size bytes, so NULs inside and a missing terminator are kept,
// where a plain literal would stop at its first NUL: bytes("1", 2) is the digit followed by one
// NUL, two bytes.
QByteArray bytes(const char* text, qsizetype size)
{
    return QByteArray(text, size);
}

// Records what the registry reports to the user while it lives.
class ProblemRecorder
{
public:
    ProblemRecorder()
    {
        // Every message reported while this recorder lives is appended in order; tests compare the
        // count to prove how many reports a failure makes.
        setProblemReporter([this](const QString& message) { messages.append(message); });
    }
    // The empty function takes the reporter back, so a report made after this test cannot append
    // to a list that no longer exists.
    ~ProblemRecorder() { setProblemReporter({}); }
    QStringList messages;
};

// Each test gets its own system and user folders and its own recorder. TearDown forgets the
// registry's in-memory state, so the next test reads only its own files.
class RegistryTest : public ::testing::Test
{
protected:
    void TearDown() override { resetRegistry(); }

    // What the user folder holds apart from the hive's lock file, which stays.
    QStringList filesBesideTheLock() const
    {
        // Files and hidden files only, so a temporary left over by a save would show up here, even
        // one whose name starts with a dot.
        QStringList files = QDir(folders.userFolder()).entryList(QDir::Files | QDir::Hidden);
        // The lock file stays after every write, so it is dropped from the list; tests expect the
        // hive alone.
        files.removeAll(QStringLiteral("HKEY_CURRENT_USER.hive.lock"));
        return files;
    }
    // The same name that filesBesideTheLock drops.
    static QString lockPath() { return hiveFilePath(HKEY_CURRENT_USER) + QStringLiteral(".lock"); }
    // On failure this records a nonfatal failure and returns 0. EXPECT is used because ASSERT
    // cannot return from a function that returns a value.
    static HKEY create(HKEY root, const char* path)
    {
        HKEY key = 0;
        EXPECT_EQ(RegCreateKeyA(root, path, &key), ERROR_SUCCESS);
        return key;
    }
    static LONG setText(HKEY key, const char* name, QByteArrayView text)
    {
        // The size is the view's exact byte count and no terminator is added: setText(key, "v",
        // "abc") stores three bytes, bytes("abc", 4) stores four.
        return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.data()),
                              static_cast<DWORD>(text.size()));
    }
    // The value's bytes, or nothing when the query fails.
    static std::optional<QByteArray> query(HKEY key, const char* name)
    {
        // The first call passes no buffer and learns only the size; the second reads that many
        // bytes. Either failure gives nullopt, which tests compare against to show that a value is
        // absent.
        DWORD size = 0;
        if (RegQueryValueExA(key, name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
            return std::nullopt;
        QByteArray data(size, '\0');
        if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &size) !=
            ERROR_SUCCESS)
            return std::nullopt;
        return data;
    }

    // Holds this test's system and user folders, which hiveFilePath points into.
    testsupport::TestFolders folders;
    ProblemRecorder problems;
};

// Values whose bytes a text format could easily bend: NULs inside, high bytes, CR LF, nothing.
const std::vector<RegistryValue>& awkwardValues()
{
    // Built once and shared by the tests that use it. The first literal is split after its last \x
    // escape because a hex escape takes every hex digit that follows, so the digits after it would
    // otherwise join the escape.
    static const std::vector<RegistryValue> values = {
        {REG_SZ, bytes("Talvoren\xCA\xE4\xC8\xEB\xB7\xA8"
                       "2002\0",
                       17)},
        {REG_SZ, bytes("no terminator", 13)},
        {REG_EXPAND_SZ, bytes("%SystemRoot%\\x\0", 15)},
        {REG_BINARY, bytes("\0\x01\xFF\r\n\"[]%", 9)},
        {REG_DWORD, bytes("\x78\x56\x34\x12", 4)},
        {REG_BINARY, QByteArray()},
        {7, bytes("a\0b\0\0", 5)}, // a type the store does not know by name still round-trips
    };
    return values;
}

// Each hive is named after its root plus ".hive" and sits directly in its folder; the folder
// strings end in a separator, since nothing is put between them.
TEST_F(RegistryTest, HiveFilesLiveInTheSystemAndUserFolders)
{
    EXPECT_EQ(hiveFilePath(HKEY_LOCAL_MACHINE),
              folders.systemFolder() + QStringLiteral("HKEY_LOCAL_MACHINE.hive"));
    EXPECT_EQ(hiveFilePath(HKEY_CURRENT_USER),
              folders.userFolder() + QStringLiteral("HKEY_CURRENT_USER.hive"));
}

// The key name holds a quote, brackets and a percent sign, characters a text format might read as
// its own syntax. Each value gets the name "value 0", "value 1" and so on.
TEST_F(RegistryTest, HiveTextRoundTripsEveryValueByteForByte)
{
    RegistryHive hive;
    const auto& values = awkwardValues();
    for (size_t i = 0; i < values.size(); ++i)
        hive.setValue("Software\\Odd \"[Key]\" 100%",
                      QByteArray("value ") + QByteArray::number(qulonglong(i)), values[i]);
    // Empty key path and empty value name: the root's default value, with a NUL inside its 13
    // bytes.
    hive.setValue("", "", RegistryValue{REG_SZ, bytes("root default\0", 13)});
    hive.createKey("Empty\\Key\\\xB9\xFA"); // an empty key with a GBK name survives too

    QString error;
    // fromText gives an empty optional on failure and fills error with the reason.
    const auto parsed = RegistryHive::fromText(hive.toText(), &error);
    ASSERT_TRUE(parsed) << error.toStdString();
    EXPECT_EQ(*parsed, hive);
    // Letters in other case still find the key, while the GBK bytes have to match as they are.
    EXPECT_TRUE(parsed->hasKey("empty\\key\\\xB9\xFA"));
}

TEST_F(RegistryTest, ValuesWrittenThroughTheCallsSurviveAReload)
{
    // Written with a trailing separator and reopened without one, so both name the same key.
    const HKEY key = create(HKEY_CURRENT_USER, "Software\\Orvesk\\Corvelle\\");
    const auto& values = awkwardValues();
    for (size_t i = 0; i < values.size(); ++i) {
        const QByteArray name = "v" + QByteArray::number(qulonglong(i));
        // Each type is passed as it stands, the unnamed type 7 included.
        ASSERT_EQ(RegSetValueExA(key, name.constData(), 0, values[i].type,
                                 reinterpret_cast<const BYTE*>(values[i].data.constData()),
                                 static_cast<DWORD>(values[i].data.size())),
                  ERROR_SUCCESS);
    }
    RegCloseKey(key);

    resetRegistry(); // forget everything in memory: what follows comes from the file
    HKEY reopened = 0;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Orvesk\\Corvelle", 0, KEY_READ, &reopened),
              ERROR_SUCCESS);
    for (size_t i = 0; i < values.size(); ++i) {
        const QByteArray name = "v" + QByteArray::number(qulonglong(i));
        DWORD type = REG_NONE;
        // The buffer is larger than any value and prefilled, so only the first size bytes, which
        // the call reports, are compared; an empty value gives size 0 and an empty slice.
        QByteArray buffer(64, '\x55');
        DWORD size = static_cast<DWORD>(buffer.size());
        ASSERT_EQ(RegQueryValueExA(reopened, name.constData(), nullptr, &type,
                                   reinterpret_cast<BYTE*>(buffer.data()), &size),
                  ERROR_SUCCESS);
        EXPECT_EQ(type, values[i].type) << i;
        EXPECT_EQ(buffer.first(size), values[i].data) << i;
    }
    RegCloseKey(reopened);
    // Neither the writes nor the reload reported anything.
    EXPECT_TRUE(problems.messages.isEmpty());
}

TEST_F(RegistryTest, KeyAndValueNamesMatchWithoutRegardToCase)
{
    RegistryHive hive;
    hive.setValue("System\\CurrentControlSet\\Control", "Layout Text", RegistryValue{REG_SZ, "a"});
    // Same names in other case: this overwrites the first value instead of adding a second key or
    // value.
    hive.setValue("SYSTEM\\currentcontrolset\\CONTROL", "LAYOUT TEXT", RegistryValue{REG_SZ, "b"});
    ASSERT_TRUE(hive.value("system\\CurrentControlSet\\control", "layout text"));
    EXPECT_EQ(hive.value("system\\CurrentControlSet\\control", "layout text")->data, "b");
    // The name first written is the one kept in the file.
    EXPECT_TRUE(hive.toText().contains("[System\\CurrentControlSet\\Control]"));
    EXPECT_TRUE(hive.toText().contains("\"Layout Text\""));
}

TEST_F(RegistryTest, GbkTrailBytesAreNeitherFoldedNorSeparators)
{
    RegistryHive hive;
    // 0x81 0x41 and 0x81 0x61 are two different characters, and 0x81 0x5C is one character whose
    // trail byte is the value of '\'.
    hive.setValue("\x81\x41", "n", RegistryValue{REG_SZ, "upper"});
    hive.setValue("\x81\x61", "n", RegistryValue{REG_SZ, "lower"});
    // A single key whose name holds the byte pair 0x81 0x5C.
    hive.setValue("k\x81\x5Cx", "n", RegistryValue{REG_SZ, "one key"});
    EXPECT_EQ(hive.value("\x81\x41", "n")->data, "upper");
    EXPECT_EQ(hive.value("\x81\x61", "n")->data, "lower");
    // The ASCII letters k, x and n fold to either case, while the pair in the middle is matched
    // unchanged.
    EXPECT_EQ(hive.value("K\x81\x5CX", "N")->data, "one key");
    // No parent key "k\x81" was made, so the pair was not split at its trail byte.
    EXPECT_FALSE(hive.hasKey("k\x81"));
}

TEST_F(RegistryTest, QueryAnswersSizeAndTypeFirstAndRefusesASmallBuffer)
{
    const HKEY key = create(HKEY_LOCAL_MACHINE, "Software\\Test");
    // Six bytes with the NUL; the size reported is exactly these six, and no terminator is added.
    const QByteArray stored = bytes("12345\0", 6);
    ASSERT_EQ(setText(key, "text", stored), ERROR_SUCCESS);

    DWORD type = REG_NONE;
    DWORD size = 0;
    // With no buffer, the call answers with type and size only.
    EXPECT_EQ(RegQueryValueExA(key, "text", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 6u);

    BYTE small[5] = {};
    size = sizeof small;
    // A buffer one byte short is refused with ERROR_MORE_DATA, and size is set to the 6 that would
    // be needed.
    EXPECT_EQ(RegQueryValueExA(key, "text", nullptr, &type, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 6u);

    BYTE exact[6] = {};
    size = sizeof exact;
    EXPECT_EQ(RegQueryValueExA(key, "text", nullptr, &type, exact, &size), ERROR_SUCCESS);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(exact), 6), stored);

    // A value that is not there is ERROR_FILE_NOT_FOUND even when only its size is asked for.
    EXPECT_EQ(RegQueryValueExA(key, "missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(RegistryTest, HandlesAreSmallAndCloseOnce)
{
    // Preset so the test proves that a failed open writes 0 into the handle.
    HKEY missing = 12345;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "No\\Such\\Key", 0, KEY_QUERY_VALUE, &missing),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(missing, 0u);
    EXPECT_EQ(RegCloseKey(0), ERROR_INVALID_HANDLE); // harmless

    const HKEY a = create(HKEY_LOCAL_MACHINE, "A");
    const HKEY b = create(HKEY_CURRENT_USER, "B");
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    // Handles are small numbers, below 0x10000.
    EXPECT_LT(a, 0x10000u);
    EXPECT_EQ(RegCloseKey(a), ERROR_SUCCESS);
    // Closing the same handle again is refused, and so is any query through it.
    EXPECT_EQ(RegCloseKey(a), ERROR_INVALID_HANDLE);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(a, "", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
    RegCloseKey(b);
}

TEST_F(RegistryTest, AKeyOpenedForQueryingCannotBeWritten)
{
    // Created with one case and opened with the other, for querying only.
    RegCloseKey(create(HKEY_CURRENT_USER, "Software\\X"));
    HKEY key = 0;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "software\\x", 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
    const BYTE one[4] = {1, 0, 0, 0};
    // KEY_QUERY_VALUE alone grants no writing, so the set is refused.
    EXPECT_EQ(RegSetValueExA(key, "n", 0, REG_DWORD, one, 4), ERROR_ACCESS_DENIED);
    RegCloseKey(key);
}

TEST_F(RegistryTest, EveryWriteReplacesTheHiveFileWhole)
{
    // This first write creates the hive file.
    RegCloseKey(create(HKEY_CURRENT_USER, "Software\\First"));
    const QString path = hiveFilePath(HKEY_CURRENT_USER);
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly)); // keeps the old file's contents readable

    const HKEY key = create(HKEY_CURRENT_USER, "Software\\Second");
    // Four bytes with the NUL, so the file changes in more than its key list.
    ASSERT_EQ(setText(key, "v", bytes("abc", 4)), ERROR_SUCCESS);
    RegCloseKey(key);

    // The old file was not written into: it was replaced by a new one written beside it.
    const QByteArray oldContent = before.readAll();
    EXPECT_TRUE(oldContent.contains("First"));
    EXPECT_FALSE(oldContent.contains("Second"));
    EXPECT_TRUE(readFile(path).contains("[Software\\Second]"));
    // No temporary file from the save is left beside the hive.
    EXPECT_EQ(filesBesideTheLock(), QStringList{QStringLiteral("HKEY_CURRENT_USER.hive")});
}

TEST_F(RegistryTest, AFullDiskFailsTheWriteKeepsTheFileAndRemembersNothing)
{
    const HKEY key = create(HKEY_CURRENT_USER, "Software\\Orvesk\\Corvelle");
    // The literal becomes three bytes with no NUL, which is what query must give back later.
    ASSERT_EQ(setText(key, "kept", "old"), ERROR_SUCCESS);
    const QString path = hiveFilePath(HKEY_CURRENT_USER);
    const QByteArray before = readFile(path);

    {
        // The disk fills after the first few bytes of the next save.
        testsupport::FullDisk full(16);
        // Both writes fail once the limited disk runs out partway through their saves.
        EXPECT_NE(setText(key, "kept", "new"), ERROR_SUCCESS);
        EXPECT_NE(setText(key, "added", "new"), ERROR_SUCCESS);
    }

    // The failed writes changed nothing in memory: "kept" keeps its old bytes and "added" was
    // never made.
    EXPECT_EQ(query(key, "kept"), QByteArray("old"));
    EXPECT_EQ(query(key, "added"), std::nullopt);
    // The hive file is byte for byte what it was before.
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(filesBesideTheLock(), QStringList{QStringLiteral("HKEY_CURRENT_USER.hive")});
    // The system's own words, once for the two writes that failed alike.
    ASSERT_EQ(problems.messages.size(), 1);
    // strerror gives text in the locale's encoding, hence fromLocal8Bit before comparing.
    EXPECT_TRUE(problems.messages.front().contains(QString::fromLocal8Bit(std::strerror(EFBIG))));

    // Once the disk has room again the same write succeeds, so the failure left nothing that
    // blocks later writes.
    EXPECT_EQ(setText(key, "added", "new"), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(RegistryTest, AWriteWaitsForALiveLockAndFailsWithoutIt)
{
    const HKEY key = create(HKEY_CURRENT_USER, "Software\\Orvesk\\Corvelle");
    // A short wait, so that a write facing a held lock gives up quickly.
    setRegistryLockTimeout(std::chrono::milliseconds(50));
    {
        // A second FileLock on the hive's lock path stands for another program holding it.
        FileLock other(lockPath());
        ASSERT_TRUE(other.lock(std::chrono::milliseconds(0), nullptr));
        // The write waits out its 50 ms, fails, stores nothing and reports once.
        EXPECT_NE(setText(key, "v", "1"), ERROR_SUCCESS);
        EXPECT_EQ(query(key, "v"), std::nullopt);
        EXPECT_EQ(problems.messages.size(), 1);
    }
    // The other lock was released when its scope ended, so the write now succeeds.
    EXPECT_EQ(setText(key, "v", "1"), ERROR_SUCCESS);
    RegCloseKey(key);
}

// What a writer that was killed may leave behind: no process holds the lock any more.
TEST_F(RegistryTest, ALockFileLeftBehindIsNoLock)
{
    // No waiting at all: each left-behind file has to be taken at once.
    setRegistryLockTimeout(std::chrono::milliseconds(0));
    // The contents are empty, text in a pid, host and name shape, and binary bytes; none of them
    // keeps the lock from being taken.
    for (const QByteArray& left :
         {QByteArray(), QByteArray("999999\nhost\ncorvelle\n"), QByteArray("\xFF\0", 2)}) {
        ASSERT_TRUE(writeFile(lockPath(), left));
        HKEY key = 0;
        // The key name ends in the hex of the contents, so each round makes a write of its own;
        // for the empty file it is "Software\\" alone.
        EXPECT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\" + left.toHex(), &key), ERROR_SUCCESS);
        RegCloseKey(key);
    }
    EXPECT_TRUE(problems.messages.isEmpty());
}

// A lock file that cannot be opened holds no lock: an empty folder or a link in its place is cleared away.
TEST_F(RegistryTest, SomethingThatCannotBeALockFileIsNoLock)
{
    // The folder has to exist before anything can be planted in it.
    ASSERT_TRUE(QDir().mkpath(folders.userFolder()));
    // An empty folder and a link to a name in the user folder where nothing stands.
    const std::pair<const char*, std::function<bool()>> inTheWay[] = {
        {"Folder", [&] { return QDir().mkdir(lockPath()); }},
        {"Link", [&] { return QFile::link(folders.userFolder() + QStringLiteral("elsewhere"), lockPath()); }},
    };
    for (const auto& [name, make] : inTheWay) {
        QFile::remove(lockPath()); // the lock file the case before left
        ASSERT_TRUE(make()) << name;
        HKEY key = 0;
        EXPECT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, (QByteArray("Software\\") + name).constData(), &key),
                  ERROR_SUCCESS)
            << name;
        RegCloseKey(key);
        // After the write, a file stands at the lock's name where the folder or link was.
        EXPECT_TRUE(QFileInfo(lockPath()).isFile()) << name;
    }
    EXPECT_TRUE(problems.messages.isEmpty()) << problems.messages.join(u'\n').toStdString();
}

TEST_F(RegistryTest, TwoProgramsWritingAtOnceLoseNothing)
{
    // Each writer writes this many values.
    constexpr int kEach = 1000;
    QProcess writers[2];
    for (int i = 0; i < 2; ++i)
        writers[i].start(QStringLiteral(REGISTRY_WRITER_PATH),
                         {QString(QLatin1Char(char('a' + i))), QString::number(kEach)});
    for (QProcess& writer : writers) {
        // Waits up to 100 seconds for each writer.
        ASSERT_TRUE(writer.waitForFinished(100000));
        EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
    }
    RegistryHive onDisk;
    ASSERT_TRUE(onDisk.load(hiveFilePath(HKEY_CURRENT_USER)).ok);
    int missing = 0;
    // Counts the 2000 names missing from the saved file; a save that overwrote the other program's
    // writes would show up here.
    for (const char* prefix : {"a", "b"})
        for (int n = 0; n < kEach; ++n)
            missing += !onDisk.value("Software\\Writers", prefix + QByteArray::number(n));
    EXPECT_EQ(missing, 0);
}

TEST_F(RegistryTest, ADeepKeyIsWrittenOnceAndNoDeeperOneIsMade)
{
    // A path of exactly kMaxKeyDepth levels: a depth of 3 would give k\k\k.
    QByteArray path = "k";
    for (int level = 1; level < RegistryHive::kMaxKeyDepth; ++level)
        path += "\\k";
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, path.constData(), &key), ERROR_SUCCESS);
    RegCloseKey(key);
    // One level deeper is refused with ERROR_INVALID_PARAMETER, and the handle is left 0.
    EXPECT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, (path + "\\deeper").constData(), &key),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(key, 0u);

    const QByteArray text = readFile(hiveFilePath(HKEY_CURRENT_USER));
    // Exactly one key section, for the deepest key, and the file holds its path only once, which
    // keeps it under twice the path's length.
    EXPECT_EQ(text.count('['), 1);
    EXPECT_LT(text.size(), 2 * path.size());
    RegistryHive reread;
    ASSERT_TRUE(reread.load(hiveFilePath(HKEY_CURRENT_USER)).ok);
    // Read back, the deep key is still there.
    EXPECT_TRUE(reread.hasKey(path));
}

TEST_F(RegistryTest, AWriteThatWouldPassTheSizeBoundFails)
{
    const HKEY key = create(HKEY_CURRENT_USER, "Software\\Big");
    const QByteArray big(RegistryHive::kMaxFileBytes / 2, 'x'); // written as twice as many hex digits
    // Half of kMaxFileBytes, written as kMaxFileBytes hex digits plus the rest of the file, goes
    // past the bound.
    EXPECT_NE(setText(key, "v", big), ERROR_SUCCESS);
    // Nothing of the refused value stays in memory.
    EXPECT_EQ(query(key, "v"), std::nullopt);
    RegCloseKey(key);
}

// Both programs keep settings in the same user hive, each with its own copy in memory.
TEST_F(RegistryTest, AnotherProgramsSavedSettingsAreKeptAndSeen)
{
    const HKEY key = create(HKEY_CURRENT_USER, "Software\\Orvesk\\Talvoren");
    ASSERT_EQ(setText(key, "mine", bytes("1", 2)), ERROR_SUCCESS);

    const QString path = hiveFilePath(HKEY_CURRENT_USER);
    // A hive loaded from the file stands for the other program's own copy in memory, and it saves
    // straight to the file.
    RegistryHive other;
    ASSERT_TRUE(other.load(path).ok);
    other.setValue("Software\\Orvesk\\Corvelle", "theirs", {REG_SZ, bytes("2", 2)});
    ASSERT_TRUE(other.save(path));

    // This write has to take in what the other program saved rather than replace the file with
    // this program's copy, so both values are on disk afterwards.
    ASSERT_EQ(setText(key, "mine", bytes("3", 2)), ERROR_SUCCESS);
    RegCloseKey(key);
    RegistryHive onDisk;
    ASSERT_TRUE(onDisk.load(path).ok);
    EXPECT_EQ(onDisk.value("Software\\Orvesk\\Corvelle", "theirs"), (RegistryValue{REG_SZ, bytes("2", 2)}));
    EXPECT_EQ(onDisk.value("Software\\Orvesk\\Talvoren", "mine"), (RegistryValue{REG_SZ, bytes("3", 2)}));

    other.setValue("Software\\Orvesk\\Corvelle", "theirs", {REG_SZ, bytes("4", 2)});
    ASSERT_TRUE(other.save(path));
    HKEY theirs = 0;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Orvesk\\Corvelle", 0, KEY_READ, &theirs),
              ERROR_SUCCESS);
    // Reads through this program's handle see the other program's latest save.
    EXPECT_EQ(query(theirs, "theirs"), bytes("4", 2));
    RegCloseKey(theirs);
}

TEST_F(RegistryTest, AMissingUserFolderIsCreatedOnTheFirstWrite)
{
    const QString nested = folders.userFolder() + QStringLiteral("not/yet/there/");
    // Three levels that do not exist yet. resetRegistry makes the registry take up the changed
    // folder.
    qputenv("TALVOREN_USER_DIR", QFile::encodeName(nested));
    resetRegistry();
    RegCloseKey(create(HKEY_CURRENT_USER, "Software\\New"));
    EXPECT_TRUE(QFile::exists(nested + QStringLiteral("HKEY_CURRENT_USER.hive")));
}

TEST_F(RegistryTest, AFailedSaveIsReportedAndTheCallFails)
{
    // A plain file where the user folder should be: nothing can be written below it.
    ASSERT_TRUE(writeFile(folders.userFolder() + QStringLiteral("plain"), "x"));
    // The user folder lies under a plain file, so nothing can be written below it.
    qputenv("TALVOREN_USER_DIR", QFile::encodeName(folders.userFolder() + QStringLiteral("plain/")));
    resetRegistry();
    HKEY key = 0;
    // The call fails, leaves the handle 0 and reports once, naming the hive file.
    EXPECT_NE(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Lost", &key), ERROR_SUCCESS);
    EXPECT_EQ(key, 0u);
    ASSERT_EQ(problems.messages.size(), 1);
    EXPECT_TRUE(problems.messages.front().contains(QStringLiteral("HKEY_CURRENT_USER.hive")));
}

// A named way of damaging the text of a sound hive file; the name becomes the test's name.
struct Damage
{
    const char* name;
    std::function<QByteArray(const QByteArray&)> apply;
};

class DamagedHiveTest : public RegistryTest, public ::testing::WithParamInterface<Damage>
{
};

// A hive file with a key and a value is saved, damaged on disk and then loaded again.
TEST_P(DamagedHiveTest, IsReportedSetAsideAndReplacedByAnEmptyHive)
{
    const HKEY key = create(HKEY_LOCAL_MACHINE, "Software\\Kept");
    ASSERT_EQ(setText(key, "v", bytes("precious", 9)), ERROR_SUCCESS);
    RegCloseKey(key);
    const QString path = hiveFilePath(HKEY_LOCAL_MACHINE);
    // The damage is applied to the file just saved.
    const QByteArray damaged = GetParam().apply(readFile(path));
    ASSERT_TRUE(writeFile(path, damaged));
    // Forgets memory, so the next call loads the damaged file.
    resetRegistry();

    HKEY reopened = 0;
    // Nothing of the damaged hive is read in, not even the parts before the damage: the hive
    // starts empty.
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Kept", 0, KEY_READ, &reopened),
              ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(problems.messages.size(), 1);
    EXPECT_TRUE(problems.messages.front().contains(path));

    // The damaged file is renamed to the hive's name plus ".damaged-" and a suffix, and exactly
    // one such file exists.
    const QStringList aside =
        QDir(folders.systemFolder())
            .entryList({QStringLiteral("HKEY_LOCAL_MACHINE.hive.damaged-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(problems.messages.front().contains(aside.front()));
    EXPECT_EQ(readFile(folders.systemFolder() + aside.front()), damaged); // nothing of it is lost
    // The hive's own name is free until the next write.
    EXPECT_FALSE(QFile::exists(path));

    // The program goes on: the next write makes a sound hive file again.
    RegCloseKey(create(HKEY_LOCAL_MACHINE, "Software\\New"));
    RegistryHive reread;
    EXPECT_TRUE(reread.load(path).ok);
    EXPECT_TRUE(reread.hasKey("Software\\New"));
    // Writing the new hive reports nothing more.
    EXPECT_EQ(problems.messages.size(), 1);
}

// Damages: cutting three characters into a run of hex digits the file holds; cutting off its last
// "end" line; one hex digit dropped; digits that are not hex; a type name that is unknown; no
// header line; a value line before any key; unrelated binary bytes; a key far too deep; a file
// past the size bound.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedHiveTest,
    ::testing::Values(
        Damage{"TruncatedMidLine",
               [](const QByteArray& text) { return text.left(text.indexOf("70726563") + 3); }},
        Damage{"TruncatedAtALineEnd",
               [](const QByteArray& text) { return text.left(text.lastIndexOf("end")); }},
        Damage{"OddHexDigits",
               [](const QByteArray& text) { return QByteArray(text).replace("70726563", "7072656"); }},
        Damage{"NotHex",
               [](const QByteArray& text) { return QByteArray(text).replace("70726563", "7072zz63"); }},
        Damage{"UnknownType",
               [](const QByteArray& text) { return QByteArray(text).replace("REG_SZ", "REG_WHAT"); }},
        Damage{"NoHeader", [](const QByteArray& text) { return text.mid(text.indexOf('\n') + 1); }},
        Damage{"ValueBeforeAnyKey",
               [](const QByteArray& text) {
                   const qsizetype afterHeader = text.indexOf('\n') + 1;
                   // The value line is put right after the header, where no key section has begun.
                   return text.left(afterHeader) + "\"x\" REG_SZ 00\n" + text.mid(afterHeader);
               }},
        Damage{"Binary", [](const QByteArray&) { return QByteArray("\x89PNG\r\n\x1A\n\0\0", 10); }},
        Damage{"KeysTooDeep",
               [](const QByteArray& text) {
                   // A key section 10000 levels deep, put in just before the closing end line.
                   QByteArray deep = "[k";
                   for (int level = 1; level < 10000; ++level)
                       deep += "\\k";
                   return QByteArray(text).replace("\nend", '\n' + deep + "]\nend");
               }},
        Damage{"TooLarge",
               [](const QByteArray& text) {
                   // A line of kMaxFileBytes bytes after "# " takes the file past the bound,
                   // whatever such a line is read as.
                   return QByteArray(text).replace(
                       "\nend", "\n# " + QByteArray(RegistryHive::kMaxFileBytes, 'x') + "\nend");
               }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// What becomes of whatever stands at the hive's name when the registry first reads it.
enum class Fate
{
    Read,      // nothing is reported
    SetAside,  // reported and renamed aside
    LeftAlone, // reported, and never written over while the program runs
};

struct HiveState
{
    const char* name;
    std::function<void(const QString& hivePath)> plant; // what stands at the hive's name
    bool otherUser;                                     // the calls run as another user
    Fate fate;
    int reason; // for LeftAlone, the system's error the report gives; 0 where it names what stands there
    // Lets gtest print the case by its name rather than as the raw bytes of a struct that holds a
    // std::function.
    friend void PrintTo(const HiveState& state, std::ostream* out) { *out << state.name; }
};

// lstat describes a link itself rather than what it points to; if the call fails the struct stays
// all zeros.
struct stat statusOf(const QString& path)
{
    struct stat status = {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

// A sound hive only this user (root) may read, in a user folder of folderOwner's that the other
// user can reach: what a run under sudo leaves behind.
std::function<void(const QString&)> privateHive(uid_t folderOwner)
{
    return [folderOwner](const QString& path) {
        const QString folder = QFileInfo(path).path();
        // The folder and its parent are made 0755 so the other user can reach the hive.
        for (const QString& reached : {QFileInfo(folder).path(), folder})
            ASSERT_EQ(::chmod(QFile::encodeName(reached).constData(), 0755), 0);
        // The folder goes to folderOwner, who is used for both user and group.
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), folderOwner, folderOwner), 0);
        RegistryHive hive;
        // A sound hive whose root holds "v"; the test's query must still not find it.
        hive.setValue("", "v", {REG_SZ, "kept"});
        ASSERT_TRUE(writeFile(path, hive.toText()));
        // Only the owner, root, may read or write the hive.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    };
}

class HiveStateTest : public RegistryTest, public ::testing::WithParamInterface<HiveState>
{
};

TEST_P(HiveStateTest, OnlyAHiveThatWasReadAndDoesNotParseIsSetAside)
{
    const HiveState& c = GetParam();
    if (c.otherUser && !testsupport::anotherUserAvailable())
        GTEST_SKIP() << "only another user meets this user's private hive";
    const QString path = hiveFilePath(HKEY_CURRENT_USER);
    c.plant(path);
    const struct stat before = statusOf(path);
    // Only a regular file is read, since opening a fifo to read would block with no writer.
    const QByteArray bytesBefore = S_ISREG(before.st_mode) ? readFile(path) : QByteArray();

    std::optional<QByteArray> found;
    LONG set = ERROR_SUCCESS;
    // A query and then a set of "v" on the root key.
    const auto run = [&] {
        found = query(HKEY_CURRENT_USER, "v");
        set = setText(HKEY_CURRENT_USER, "v", "new");
    };
    c.otherUser ? testsupport::asAnotherUser(run) : run();

    // In every case "v" is not found, not even in a private hive that holds it.
    EXPECT_EQ(found, std::nullopt);
    // A hive left alone makes the write fail with ERROR_ACCESS_DENIED; in the other cases the
    // write succeeds and makes a new hive.
    EXPECT_EQ(set, c.fate == Fate::LeftAlone ? ERROR_ACCESS_DENIED : ERROR_SUCCESS);
    // AllEntries and System also count a folder or fifo set aside.
    EXPECT_EQ(
        QDir(folders.userFolder())
            .entryList({QStringLiteral("HKEY_CURRENT_USER.hive.damaged-*")}, QDir::AllEntries | QDir::System)
            .size(),
        c.fate == Fate::SetAside ? 1 : 0);
    // A hive that is read reports nothing; every other fate reports exactly once.
    ASSERT_EQ(problems.messages.size(), c.fate == Fate::Read ? 0 : 1)
        << problems.messages.join(u'\n').toStdString();
    if (c.fate != Fate::LeftAlone)
        return;
    // What was left alone keeps its inode, its mode and, for a file, its bytes.
    EXPECT_EQ(statusOf(path).st_ino, before.st_ino);
    EXPECT_EQ(statusOf(path).st_mode, before.st_mode);
    EXPECT_EQ(S_ISREG(before.st_mode) ? readFile(path) : QByteArray(), bytesBefore);
    const QString& message = problems.messages.front();
    EXPECT_TRUE(message.contains(path)) << message.toStdString();
    // The report names the path and either the system's text for reason or a description of what
    // stands there.
    EXPECT_TRUE(message.contains(c.reason ? systemErrorText(c.reason) : describeEntry(before)))
        << message.toStdString();
}

constexpr uid_t kOtherUser = 65534; // the user asAnotherUser runs as

// Missing is read in silence; NotAHive is set aside; both private hives are left alone with
// EACCES; a fifo or a folder is left alone and described.
INSTANTIATE_TEST_SUITE_P(
    States, HiveStateTest,
    ::testing::Values(
        HiveState{"Missing", [](const QString&) {}, false, Fate::Read, 0},
        HiveState{"NotAHive", [](const QString& path) { ASSERT_TRUE(writeFile(path, "not a hive\n")); },
                  false, Fate::SetAside, 0},
        HiveState{"AnotherUsersPrivateHiveInThisUsersFolder", privateHive(kOtherUser), true, Fate::LeftAlone,
                  EACCES},
        // No lock can be had beside it either: still reported once.
        HiveState{"AnotherUsersPrivateHiveInTheirFolder", privateHive(0), true, Fate::LeftAlone, EACCES},
        HiveState{
            "Fifo",
            [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
            false, Fate::LeftAlone, 0},
        HiveState{"Folder", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); }, false,
                  Fate::LeftAlone, 0}),
    [](const ::testing::TestParamInfo<HiveState>& info) { return std::string(info.param.name); });

} // namespace
