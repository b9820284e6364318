/*
 * Declares the tables of the three kinds of book, field by field, and turns an empty file into a
 * book holding them. Each kind's list is built once, in a function-local static, and handed out by
 * reference. bookTables picks a list by BookKind, and every create function goes through
 * createBook. createBook opens the database, turns off the journal and syncing, then creates the
 * tables in list order. The teacher and custom word books share one layout; the custom one also
 * has srm as its third field.
 */
#include "segmentation/core/booktables.h"

#include <QSqlError>
#include <QSqlQuery>

namespace segmentation {
namespace {

using platform::dao::DaoError;
using platform::dao::Database;
using platform::dao::FieldSpec;
using Type = platform::dao::FieldType;

// Builds one FieldSpec from a Latin-1 name literal; the size is passed through unchanged.
FieldSpec field(const char* name, Type type, int size)
{
    return {QLatin1String(name), type, size};
}

// CitemBiao and CiBiao share this list, so rows of the staging table can be copied field by field
// into the sorted one.
QList<FieldSpec> wordTableFields()
{
    return {field("ID", Type::Long, 0),       field("hz", Type::Text, 50),
            field("srm", Type::Text, 50),     field("first", Type::Long, 50),
            field("firstzi", Type::Text, 50), field("CiLength", Type::Long, 50),
            field("ZDY", Type::Byte, 1),      field("Jm", Type::Text, 50)};
}

// The staging table keeps cilength before first, while the words table keeps first before
// cilength; both give first as Text and firstzi as Long.
QList<TableSpec> userBookTables(bool withCode)
{
    QList<FieldSpec> staging{field("ID", Type::Long, 0), field("hz", Type::Text, 50),
                             field("cilength", Type::Long, 50), field("first", Type::Text, 50),
                             field("firstzi", Type::Long, 50)};
    QList<FieldSpec> words{field("ID", Type::Long, 0), field("hz", Type::Text, 50),
                           field("first", Type::Text, 50), field("cilength", Type::Long, 50),
                           field("firstzi", Type::Long, 50)};
    // With srm inserted at index 2 the custom book's columns start ID, hz, srm; the teacher book
    // passes false and has no srm at all.
    if (withCode) {
        staging.insert(2, field("srm", Type::Text, 50));
        words.insert(2, field("srm", Type::Text, 50));
    }
    return {{QStringLiteral("ZDYtemBiao"), staging}, {QStringLiteral("ZDYBiao"), words}};
}

std::unique_ptr<Database> createBook(const QString& databasePath, const QList<TableSpec>& tables)
{
    auto database = Database::open(databasePath);
    // A new book is no live file until it is put in place, and a build that fails throws it away: it
    // needs no journal, and it reaches the disk once, before it is put in place. Without a journal
    // the engine makes no file of its own beside it, where another user might have planted a link.
    for (const char* pragma : {"PRAGMA journal_mode = OFF", "PRAGMA synchronous = OFF"}) {
        QSqlQuery query(database->connection());
        if (!query.exec(QLatin1String(pragma)))
            throw DaoError(QStringLiteral("cannot set up %1: %2")
                               .arg(databasePath, query.lastError().text())
                               .toStdString());
    }
    // Tables are created in list order, so the code book's come out in the order codeBookTables
    // lists them.
    for (const TableSpec& table : tables)
        database->createTable(table.name, table.fields);
    return database;
}

} // namespace

// Built once on first call; the list order is the order createBook creates the tables in.
const QList<TableSpec>& codeBookTables()
{
    static const QList<TableSpec> tables{
        {QStringLiteral("ZiBiao"),
         {field("ID", Type::Long, 0), field("hz", Type::Text, 50), field("srm", Type::Text, 50),
          field("Jm", Type::Text, 50)}},
        {QStringLiteral("ZiJmBiao"),
         {field("ID", Type::Long, 0), field("hz", Type::Text, 50), field("srm", Type::Text, 50)}},
        {QStringLiteral("CiidBiao"),
         {field("iid", Type::Long, 50), field("ID", Type::Long, 0), field("hz", Type::Text, 50),
          field("nci", Type::Long, 0)}},
        {QStringLiteral("CitemBiao"), wordTableFields()},
        {QStringLiteral("CiBiao"), wordTableFields()},
        {QStringLiteral("CiJmBiao"),
         {field("ID", Type::Long, 0), field("hz", Type::Text, 50), field("srm", Type::Text, 50),
          field("CiLength", Type::Text, 50)}},
        {QStringLiteral("FileInfo"),
         {field("FileTime", Type::Text, 50), field("FileSize", Type::Text, 50),
          field("MaxCiLength", Type::Text, 50)}},
    };
    return tables;
}

const QList<TableSpec>& teacherBookTables()
{
    static const QList<TableSpec> tables = userBookTables(false);
    return tables;
}

const QList<TableSpec>& customBookTables()
{
    static const QList<TableSpec> tables = userBookTables(true);
    return tables;
}

const QList<TableSpec>& bookTables(BookKind kind)
{
    // Every BookKind returns inside the switch; Q_UNREACHABLE tells the compiler that no other
    // value arrives.
    switch (kind) {
    case BookKind::Code:
        return codeBookTables();
    case BookKind::Teacher:
        return teacherBookTables();
    case BookKind::Custom:
        return customBookTables();
    }
    Q_UNREACHABLE();
}

// These three named wrappers do what createBookDatabase does with a fixed kind.
std::unique_ptr<Database> CreateCodeBookDatabase(const QString& databasePath)
{
    return createBook(databasePath, codeBookTables());
}

std::unique_ptr<Database> CreateUserWordBookDatabase(const QString& databasePath)
{
    return createBook(databasePath, teacherBookTables());
}

std::unique_ptr<Database> CreateCustomCodeBookDatabase(const QString& databasePath)
{
    return createBook(databasePath, customBookTables());
}

std::unique_ptr<Database> createBookDatabase(BookKind kind, const QString& databasePath)
{
    return createBook(databasePath, bookTables(kind));
}

} // namespace segmentation
