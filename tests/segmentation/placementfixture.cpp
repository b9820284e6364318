/*
 * Builds, reads and checks the code, custom and teacher books under a test's own program folder,
 * so the placement tests can tell which build's words a reader finds. The build and read helpers
 * work only through program(), so a test that switches users still uses the same folder. inPlace
 * compares the book's two files with the stamps a placement recorded. The destructor resets the
 * placement hooks that tests change, so one test's settings do not carry into the next.
 */
#include "tests/segmentation/placementfixture.h"

#include "platform/gbk.h"
#include "segmentation/core/bookcommit.h"
#include "segmentation/core/bookplacement.h"
#include "segmentation/core/bookreader.h"
#include "tests/segmentation/booktestsupport.h"

#include <QCryptographicHash>
#include <QFileInfo>

using namespace segmentation;
using namespace std::chrono_literals;

namespace booktest {

const QString kOldWords = QStringLiteral("中国 人民");
const QString kNewWords = QStringLiteral("中华 中间 大家");

QStringList sorted(const QString& words)
{
    QStringList list = words.split(u' ');
    list.sort();
    return list;
}

PlacementTest::~PlacementTest()
{
    // Clears the cut-off and suffixes and sets the lock wait to 10s, so a test that changed them
    // leaves the next one at these values.
    setPlacementCutOff({});
    setBookLockWait(10s);
    setNewFileSuffixes({});
}

QString PlacementTest::build(BookKind kind, const QString& words, BuildReport* report) const
{
    // Gives each word the code 12, so "中国 人民" becomes "中国=12 人民=12"; the teacher book takes the
    // bare words instead.
    const QString codes = QString(words).replace(u' ', QStringLiteral("=12 ")) + QStringLiteral("=12");
    if (kind == BookKind::Teacher)
        return buildTeacherBook(program(), words, report);
    return kind == BookKind::Code ? buildCodeBook(program(), m_folders.systemFolder(), codes, report)
                                  : buildCustomBook(program(), m_folders.systemFolder(), codes, report);
}

QStringList PlacementTest::read(BookKind kind) const
{
    BookOpenFailure failure;
    const auto book = BookReader::open(kind, program(), &failure);
    if (!book)
        return {QStringLiteral("no book: ") + failure.reason};
    QStringList words;
    for (int cell = 0; cell < 24066; ++cell) {
        // Walks each two-byte prefix, the first byte from 0x81 and the second from 0x40, 191
        // second bytes per first byte: cell 0 gives 0x81 0x40, and cell 191 gives 0x82 0x40.
        const char first[2] = {char(cell / 191 + 0x81), char(cell % 191 + 0x40)};
        for (const BookWord& word : book->wordsBeginningWith(QByteArrayView(first, 2)))
            words << platform::gbk::decode(word.hz);
    }
    words.sort();
    return words;
}

bool PlacementTest::inPlace(BookKind kind, const PairStamp& pair) const
{
    const auto holds = [](const QString& path, const FileStamp& stamp) {
        const QByteArray bytes = readFile(path);
        // Compares the size first, so the SHA-256 hash is only worked out for a file of the
        // recorded length.
        return bytes.size() == stamp.size &&
               QCryptographicHash::hash(bytes, QCryptographicHash::Sha256) == stamp.sha256;
    };
    return holds(files(kind).database, pair.database) && holds(files(kind).index, pair.index);
}

QStringList PlacementTest::noIndex(BookKind kind)
{
    // An empty folder is enough here, since only the index file's name goes into the message.
    return {QStringLiteral("no book: 缺少文件") + QFileInfo(bookFiles(kind, QString()).index).fileName()};
}

} // namespace booktest
