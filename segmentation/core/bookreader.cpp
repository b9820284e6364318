/*
 * Reads a book's word rows and character rows by GBK cell. open maps the index file, sums its
 * counts into a table of starts and takes the database over from the opened pair.
 * wordsBeginningWith and character each open a dynaset on first use, move it to a cell's row by
 * position and read from there. Each cell's result is cached for the reader's lifetime.
 * maxWordBytes reads FileInfo once. The OpenedBook is kept so that the index mapping stays valid.
 */
#include "segmentation/core/bookreader.h"

#include "platform/codefile.h"
#include "platform/dao.h"
#include "platform/gbk.h"

#include <QFile>
#include <QHash>
#include <QtEndian>
#include <algorithm>
#include <limits>
#include <vector>

namespace segmentation {

using platform::codefile::kGbkCellCount;
using platform::dao::DaoError;
using platform::dao::Database;
using platform::dao::Recordset;
using platform::dao::RecordsetType;

struct BookReader::Private
{
    BookKind kind = BookKind::Code;
    std::unique_ptr<OpenedBook> book; // its index stays open while mapped
    const uchar* counts = nullptr;    // the mapped index file
    std::vector<qint64> starts;       // start of every cell, and the sum of all counts at the end
    std::unique_ptr<Database> db;
    std::unique_ptr<Recordset> words;
    std::unique_ptr<Recordset> characters;
    QHash<int, QList<BookWord>> wordsByCell;
    QHash<int, BookCharacter> charactersByCell;
    std::optional<int> maxWordBytes;

    // Reads the cell's two little-endian bytes at offset 2 * cell, so cell 3 reads bytes 6 and 7.
    // Nothing checks the range: a cell outside 0 to kGbkCellCount - 1 reads outside the mapping.
    int count(int cell) const { return qFromLittleEndian<quint16>(counts + 2 * cell); }

    // The slot keeps the recordset once it is opened, so each table's query runs at most once per
    // reader.
    Recordset& recordset(std::unique_ptr<Recordset>& rs, const char* query)
    {
        if (!rs)
            rs = db->OpenRecordset(QLatin1String(query), RecordsetType::Dynaset);
        return *rs;
    }

    QList<BookWord> readWords(int cell)
    {
        QList<BookWord> result;
        const int n = count(cell);
        if (n == 0)
            return result;
        Recordset& rs =
            recordset(words, kind == BookKind::Code ? "select * from CiBiao" : "select * from ZDYBiao");
        // A recordset at both EOF and BOF is an empty table, and it gives no rows.
        if (rs.isEOF() && rs.isBOF())
            return result;
        rs.MoveFirst();
        // Counts of 24066 cells of at most 65535 each stay below 2^31.
        rs.Move(int(starts[std::size_t(cell)]));
        // A start past the table's end, as in a damaged book, gives no rows.
        if (rs.isEOF())
            return result;
        // The words of a character lie together: they are read in one go, and the words turned into
        // GBK in one conversion.
        QStringList fields{QStringLiteral("cilength"), QStringLiteral("hz")};
        if (kind != BookKind::Teacher)
            fields << QStringLiteral("srm");
        if (kind == BookKind::Code)
            fields << QStringLiteral("Jm");
        StoredTexts hz;
        result.reserve(n);
        // Reads up to n rows from the current position. Field positions follow the list above: 2
        // is srm and 3 is Jm, and each is read only for the kinds that appended it.
        rs.readRows(n, fields, [&](const platform::dao::RowValues& row) {
            BookWord word;
            // Clamped so that a stored length outside int's range cannot overflow the cast.
            word.length = int(std::clamp<qint64>(row.integer(0), std::numeric_limits<int>::min(),
                                                 std::numeric_limits<int>::max()));
            hz.append(row.text(1));
            if (kind != BookKind::Teacher)
                word.srm = gbkBytesOfStored(row.text(2));
            if (kind == BookKind::Code)
                word.jm = gbkBytesOfStored(row.text(3));
            result.append(std::move(word));
        });
        // The gathered hz texts are converted together, and the i-th word takes the i-th result.
        const QList<QByteArray> words = hz.gbkBytes();
        for (qsizetype i = 0; i < result.size(); ++i)
            result[i].hz = words.at(i);
        return result;
    }
};

BookReader::BookReader() : d(std::make_unique<Private>()) {}

BookReader::~BookReader() = default;

std::unique_ptr<BookReader> BookReader::open(BookKind kind, const QString& programFolder,
                                             BookOpenFailure* failure)
{
    std::unique_ptr<OpenedBook> book = openWholeBook(kind, programFolder, failure);
    if (!book)
        return nullptr;
    std::unique_ptr<BookReader> reader(new BookReader);
    Private& d = *reader->d;
    d.kind = kind;
    d.counts = book->index.map(0, kIndexFileBytes);
    if (!d.counts) {
        *failure = {BookOpenFailure::Kind::IndexViewNotMapped, QString::fromUtf8(kViewNotMappedMessage),
                    book->index.errorString()};
        return nullptr;
    }
    // starts has one slot more than there are cells, with starts[c + 1] = starts[c] + count[c].
    // Counts 2, 0, 3 give starts 0, 2, 2, 5, and the last slot is the total.
    d.starts.resize(std::size_t(kGbkCellCount) + 1);
    for (int cell = 0; cell < kGbkCellCount; ++cell)
        d.starts[std::size_t(cell) + 1] = d.starts[std::size_t(cell)] + d.count(cell);
    // The database is moved out before the book is kept, so db owns it while book keeps the index
    // mapped.
    d.db = std::move(book->database);
    d.book = std::move(book);
    return reader;
}

BookKind BookReader::kind() const
{
    return d->kind;
}

int BookReader::wordCount(int cell) const
{
    Q_ASSERT(cell >= 0 && cell < kGbkCellCount);
    return d->count(cell);
}

qint64 BookReader::firstWordRow(int cell) const
{
    Q_ASSERT(cell >= 0 && cell < kGbkCellCount);
    return d->starts[std::size_t(cell)];
}

const QList<BookWord>& BookReader::wordsBeginningWith(QByteArrayView text)
{
    // Static, so that a reference can be returned when the text names no cell.
    static const QList<BookWord> none;
    if (!platform::gbk::startsWithDoubleByteCharacter(text))
        return none;
    const int cell = platform::codefile::GbkCellIndex(text[0], text[1]);
    auto it = d->wordsByCell.find(cell);
    // Every cell read is inserted, empty lists included, so no cell's rows are read twice.
    if (it == d->wordsByCell.end())
        it = d->wordsByCell.insert(cell, d->readWords(cell));
    return it.value();
}

BookCharacter BookReader::character(int cell)
{
    static const BookCharacter none{kNoCharacter.toLatin1(), kNoCode.toLatin1(), kNoShortCode.toLatin1()};
    if (d->kind != BookKind::Code || cell < 0 || cell >= kGbkCellCount)
        return none;
    if (const auto known = d->charactersByCell.constFind(cell); known != d->charactersByCell.cend())
        return *known;
    Recordset& rs = d->recordset(d->characters, "select * from ZiBiao");
    BookCharacter row = none;
    if (!(rs.isEOF() && rs.isBOF())) {
        rs.MoveFirst();
        // Row c of ZiBiao holds cell c's character, so moving by the cell index reaches it.
        rs.Move(cell);
        if (!rs.isEOF())
            row = {gbkBytes(rs.text(QStringLiteral("hz"))), gbkBytes(rs.text(QStringLiteral("srm"))),
                   gbkBytes(rs.text(QStringLiteral("Jm")))};
    }
    // Placeholders are cached as well, for a cell beyond the table's end.
    d->charactersByCell.insert(cell, row);
    return row;
}

int BookReader::maxWordBytes()
{
    if (!d->maxWordBytes) {
        // The default is stored before the read. A DaoError, which the empty catch swallows, or a
        // value that is not a whole number leaves the default, and FileInfo is not queried again.
        d->maxWordBytes = kDefaultMaxWordBytes;
        try {
            auto info =
                d->db->OpenRecordset(QStringLiteral("select * from FileInfo"), RecordsetType::Dynaset);
            bool ok = false;
            const int value = info->text(QStringLiteral("MaxCiLength")).toInt(&ok);
            if (ok)
                d->maxWordBytes = value;
        } catch (const DaoError&) {
        }
    }
    return *d->maxWordBytes;
}

} // namespace segmentation
