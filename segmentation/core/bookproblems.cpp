/*
 * Turns a build failure or a book-open failure into a BookProblem, which is a message and a flag.
 * Each function picks the flag from the failure's kind. A database that could not be opened gets
 * the fuller per-book wording of bookReadProblem.
 */
#include "segmentation/core/bookproblems.h"

#include "segmentation/core/wholebook.h"

namespace segmentation {

// Failures in opening or mapping the source carry true. A damaged source, or a book that was not
// written or is busy, falls through to false.
BookProblem bookProblem(const BuildFailure& failure)
{
    switch (failure.kind) {
    case BuildFailure::Kind::SourceNotOpened:
    case BuildFailure::Kind::MappingNotCreated:
    case BuildFailure::Kind::ViewNotMapped:
        return {failure.message, true};
    case BuildFailure::Kind::SourceDamaged:
    case BuildFailure::Kind::BookNotWritten:
    case BuildFailure::Kind::BookBusy:
        break;
    }
    return {failure.message, false};
}

BookProblem bookProblem(BookKind kind, const BookOpenFailure& failure)
{
    switch (failure.kind) {
    case BookOpenFailure::Kind::DatabaseNotOpened:
        return bookReadProblem(kind, failure.message);
    case BookOpenFailure::Kind::BeingUpdated:
        return {failure.message, false};
    // Every other open failure carries true, IndexViewNotMapped among them.
    default:
        return {failure.message, true};
    }
}

BookProblem bookReadProblem(BookKind kind, const QString& detail)
{
    // The program folder is empty here, so the message names the database as bookFiles builds it
    // from an empty folder.
    const QString name = bookFiles(kind, QString()).database;
    QString text;
    switch (kind) {
    case BookKind::Code:
        text = QStringLiteral("码本文件%1不能读取，请重新升级码本！").arg(name);
        break;
    case BookKind::Teacher:
        text =
            QStringLiteral("教师词库%1不能读取，请检查%2！").arg(name, QLatin1String(kTeacherWordListName));
        break;
    case BookKind::Custom:
        text = QStringLiteral("自定义码本%1不能读取，请升级自定义码本！").arg(name);
        break;
    }
    // The book's own line comes first and the detail follows on a new line. The flag is false for
    // every kind.
    return {text + u'\n' + detail, false};
}

} // namespace segmentation
