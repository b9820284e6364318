/*
 * Shared steps of building a book: sorting entries with oddities into skip counts, counting runs
 * of words that share a first character, and driving one whole build. buildBook maps the source
 * and stages a new book, then lets the caller's fill write the tables inside one transaction. It
 * writes the index from the counts fill returns, and only then puts the pair in place.
 * BuildStopped and DaoError are caught and end up in the report's failure instead of leaving
 * buildBook.
 */
#include "segmentation/core/bookwriting.h"

#include "platform/transaction.h"
#include "segmentation/core/bookplacement.h"
#include "segmentation/core/booktables.h"

#include <limits>

namespace segmentation {

using platform::codefile::Oddity;

// The checks run in a fixed order, so an entry is counted in one bucket only: EmptyText together
// with LongerThanField bumps only skipped.empty.
bool acceptable(platform::codefile::Oddities oddities, SkippedEntries& skipped)
{
    if (oddities.testFlag(Oddity::EmptyText)) {
        ++skipped.empty;
        return false;
    }
    if (oddities.testFlag(Oddity::NoGbkCell)) {
        ++skipped.noCharacter;
        return false;
    }
    if (oddities.testFlag(Oddity::LongerThanField)) {
        ++skipped.tooLong;
        return false;
    }
    return true;
}

std::optional<QString> acceptedText(QByteArrayView bytes, platform::codefile::Oddities oddities,
                                    SkippedEntries& skipped)
{
    if (!acceptable(oddities, skipped))
        return std::nullopt;
    // Only entries that passed the oddity checks are converted; a text storableText cannot hold
    // counts as unstorable, and the nullopt is handed back.
    std::optional<QString> text = storableText(bytes);
    if (!text)
        ++skipped.unstorable;
    return text;
}

// Input must come grouped by cell, as from a sorted query. If a cell comes back after another
// cell, it starts a new run that overwrites the earlier count. For example, cells 5, 5, 9 end a
// run of 2 for cell 5 when 9 arrives.
void RunCounter::add(int cell, const QString& character)
{
    if (m_run.length > 0 && cell != m_run.cell)
        endRun();
    if (m_run.length == 0) {
        m_run.cell = cell;
        m_run.character = character;
    }
    ++m_run.length;
}

void RunCounter::endRun()
{
    // The index stores each count as a quint16, so a run of 65536 words or more stops the whole
    // build as damaged source.
    if (m_run.length > std::numeric_limits<quint16>::max())
        throw BuildStopped{
            {BuildFailure::Kind::SourceDamaged, QStringLiteral("以“%1”开头的词多于%2个，码本记不下。")
                                                    .arg(m_run.character)
                                                    .arg(std::numeric_limits<quint16>::max())}};
    // The run number goes up by one for each ended run before the callback sees it; resetting
    // length afterwards makes the next add start a new run.
    ++m_run.number;
    m_counts[m_run.cell] = quint16(m_run.length);
    if (m_runEnded)
        m_runEnded(m_run);
    m_run.length = 0;
}

QList<quint16> RunCounter::finish()
{
    // Ends the run still open; with no add at all, nothing is ended and the counts come back
    // untouched.
    if (m_run.length > 0)
        endRun();
    return m_counts;
}

BuildReport buildBook(BookKind kind, const QString& programFolder, const QString& sourcePath,
                      const QString& openFailureMessage, const FillBook& fill, const ProgressStep& step)
{
    BuildReport report;
    BuildFailure failure;
    const auto source = MappedSource::open(sourcePath, openFailureMessage, &failure);
    // When the source cannot be opened, nothing is staged and only the failure is reported.
    if (!source) {
        report.failure = failure;
        return report;
    }
    const auto staged = StagedBook::begin(kind, programFolder, &failure);
    if (!staged) {
        report.failure = failure;
        return report;
    }
    ProgressCounter progress(step);
    try {
        QList<quint16> counts;
        {
            // The database and its transaction end with this block, before the index is written
            // and the pair is put in place.
            const auto db = createBookDatabase(kind, staged->databasePath());
            platform::dao::TransactionGuard guard(db->connection());
            counts = fill(*db, source->bytes(), progress, report);
            // Commit is reached only when fill returns normally; a throw leaves the block without
            // it.
            guard.commit();
        }
        QString error;
        // When the index cannot be written, the staged book is not put in place, and the writer's
        // message becomes a BookNotWritten failure.
        if (staged->writeIndex(counts, &error))
            staged->putInPlace(report);
        else
            report.failure = BuildFailure{BuildFailure::Kind::BookNotWritten, error};
    } catch (const BuildStopped& stopped) {
        report.failure = stopped.failure;
    } catch (const platform::dao::DaoError& error) {
        // A DaoError from creating tables or writing rows becomes BookNotWritten with the driver's
        // text.
        report.failure =
            BuildFailure{BuildFailure::Kind::BookNotWritten,
                         QStringLiteral("不能写入码本：%1").arg(QString::fromUtf8(error.what()))};
    }
    return report;
}

} // namespace segmentation
