/*
 * Builds small books for the tests and reads the books' files back. It writes a source file in the
 * input method's format with platform::codefile and then calls the segmentation builders. Results
 * come back as SQLite rows through a read-only connection of the helper's own, or as the index
 * file's little-endian counts. The string overloads parse blank-separated entries into the list
 * forms and forward to them. Each builder returns an empty QString on success or a message on
 * failure, and fills the BuildReport only when given a pointer; texts are GBK-encoded before they
 * enter any source.
 */
#include "tests/segmentation/booktestsupport.h"

#include "platform/gbk.h"
#include "segmentation/core/codebook.h"
#include "segmentation/core/userwordbooks.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtEndian>

namespace booktest {

namespace codefile = platform::codefile;

// A database that does not open or a query that fails both give an empty list, so they look the
// same as a query with no rows.
QList<QStringList> queryRows(const QString& databasePath, const QString& sql)
{
    QList<QStringList> rows;
    const QString name = QStringLiteral("booktest-reader");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databasePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(sql)) {
                while (query.next()) {
                    QStringList row;
                    // Each column is read as text, and a NULL is written as "<null>" so that it
                    // stays apart from an empty value.
                    for (int i = 0; i < query.record().count(); ++i)
                        row << (query.isNull(i) ? QStringLiteral("<null>") : query.value(i).toString());
                    rows << row;
                }
            }
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

QStringList tableNames(const QString& databasePath)
{
    QStringList names;
    // The query yields one column per row, the table's name.
    for (const QStringList& row :
         queryRows(databasePath,
                   QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid")))
        names << row.first();
    return names;
}

QStringList fieldDeclarations(const QString& databasePath, const QString& table)
{
    QStringList fields;
    // Each row is a field's name and type joined as "name:type"; a table that does not exist gives
    // no rows and so an empty list.
    for (const QStringList& row :
         queryRows(databasePath, QStringLiteral("SELECT name, type FROM pragma_table_info('%1')").arg(table)))
        fields << row.join(u':');
    return fields;
}

QList<quint16> indexCounts(const QString& path)
{
    const QByteArray bytes = readFile(path);
    QList<quint16> counts;
    // A file of any other size gives an empty list rather than a partial one; otherwise each GBK
    // cell has one little-endian 16-bit count at byte offset 2 × cell.
    if (bytes.size() != segmentation::kIndexFileBytes)
        return counts;
    for (int cell = 0; cell < codefile::kGbkCellCount; ++cell)
        counts << qFromLittleEndian<quint16>(bytes.constData() + 2 * cell);
    return counts;
}

QByteArray gbk(const QString& text)
{
    return platform::gbk::encode(text);
}

int cellOf(const QString& text)
{
    // The cell comes from the first two encoded bytes, those of a double-byte GBK first character.
    const QByteArray bytes = gbk(text);
    return codefile::GbkCellIndex(bytes[0], bytes[1]);
}

codefile::CodeGroupContents group(const char* code, const QStringList& texts)
{
    codefile::CodeGroupContents result{code, {}};
    for (const QString& text : texts)
        result.texts << gbk(text);
    return result;
}

namespace {

// Copies the report out only when asked, then turns it into the call's result: empty on success,
// else the failure's message.
QString failureOf(const segmentation::BuildReport& report, segmentation::BuildReport* kept)
{
    if (kept)
        *kept = report;
    return report.ok() ? QString() : report.failure->message;
}

} // namespace

QString buildCodeBook(const QString& programFolder, const QString& systemFolder,
                      const QList<codefile::CodeGroupContents>& characters,
                      const QList<codefile::CodeGroupContents>& words, segmentation::BuildReport* report)
{
    const QString path = systemFolder + QLatin1String(segmentation::kCodeFileName);
    // A source that cannot be written is reported like a builder's failure, as a non-empty
    // message, and the builder is not run.
    if (!writeFile(path, codefile::writeCodeFile({"BookTest", "", "", characters, words})))
        return QStringLiteral("cannot write ") + path;
    return failureOf(
        segmentation::RebuildCodeBook(programFolder, path, {QStringLiteral("t"), QStringLiteral("1K")}),
        report);
}

QString buildTeacherBook(const QString& programFolder, const QStringList& words,
                         segmentation::BuildReport* report)
{
    QList<QByteArray> list;
    for (const QString& word : words)
        list << gbk(word);
    // The teacher's word list goes into the program folder, and the builder is given only that
    // folder.
    const QString path = programFolder + QLatin1String(segmentation::kTeacherWordListName);
    if (!writeFile(path, codefile::writeWordList(list)))
        return QStringLiteral("cannot write ") + path;
    return failureOf(segmentation::BuildUserWordBook(programFolder), report);
}

QString buildCustomBook(const QString& programFolder, const QString& systemFolder,
                        const QList<CustomWord>& words, segmentation::BuildReport* report)
{
    QList<codefile::UserWordContents> entries;
    for (const CustomWord& word : words)
        entries.append({codefile::asciiCodeField(word.code), gbk(word.word)});
    // Edition 1 names the source file and is passed to the builder, so the two agree on which file
    // is read.
    const QString path = systemFolder + segmentation::userWordFileNameForEdition(1);
    if (!writeFile(path, codefile::writeUserWordFile(entries)))
        return QStringLiteral("cannot write ") + path;
    return failureOf(segmentation::BuildCustomCodeBook(programFolder, systemFolder, 1), report);
}

QString buildCodeBook(const QString& programFolder, const QString& systemFolder, const QString& entries,
                      segmentation::BuildReport* report)
{
    QList<codefile::CodeGroupContents> characters;
    QList<codefile::CodeGroupContents> words;
    // Each blank-separated entry becomes a group of one text: "中国=1" splits into text "中国" and
    // code "1", and since the text has two characters it goes into the word section.
    for (const QString& entry : entries.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(u'=');
        (parts[0].size() == 1 ? characters : words) << group(parts[1].toLatin1().constData(), {parts[0]});
    }
    return buildCodeBook(programFolder, systemFolder, characters, words, report);
}

QString buildTeacherBook(const QString& programFolder, const QString& words,
                         segmentation::BuildReport* report)
{
    return buildTeacherBook(programFolder, words.split(u' ', Qt::SkipEmptyParts), report);
}

QString buildCustomBook(const QString& programFolder, const QString& systemFolder, const QString& entries,
                        segmentation::BuildReport* report)
{
    QList<CustomWord> words;
    // section(u'=', 1) takes everything after the first '=' as the code, and section 0 the word:
    // "中国=12" gives code "12" and word "中国".
    for (const QString& entry : entries.split(u' ', Qt::SkipEmptyParts))
        words.append({entry.section(u'=', 1).toLatin1(), entry.section(u'=', 0, 0)});
    return buildCustomBook(programFolder, systemFolder, words, report);
}

} // namespace booktest
