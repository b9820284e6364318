/*
 * Builds the user's sentence about skipped source entries, and maps a build's source file
 * read-only. Each way the opening can fail fills in a BuildFailure of its own kind.
 */
#include "segmentation/core/bookbuild.h"

#include "platform/filedescriptor.h"

#include <QFile>

#include <fcntl.h>

namespace segmentation {

QString BuildReport::skippedMessage() const
{
    // Nothing skipped gives the empty string.
    if (skipped.total() == 0)
        return {};
    QStringList reasons;
    // There is one clause for each nonzero count, in the order empty, too long, no character,
    // unstorable. The sentence gives their total first and joins the clauses with a full-width
    // comma.
    if (skipped.empty > 0)
        reasons << QStringLiteral("%1 个空词").arg(skipped.empty);
    if (skipped.tooLong > 0)
        reasons << QStringLiteral("%1 个超过50字节的词").arg(skipped.tooLong);
    if (skipped.noCharacter > 0)
        reasons << QStringLiteral("%1 个不以汉字开头的词").arg(skipped.noCharacter);
    if (skipped.unstorable > 0)
        reasons << QStringLiteral("%1 个含有无效字符的词").arg(skipped.unstorable);
    return QStringLiteral("有 %1 个词条不能收入码本，已跳过：%2。")
        .arg(skipped.total())
        .arg(reasons.join(QStringLiteral("，")));
}

std::unique_ptr<MappedSource> MappedSource::open(const QString& path, const QString& openFailureMessage,
                                                 BuildFailure* failure)
{
    // Plain new, because the constructor is private.
    std::unique_ptr<MappedSource> source(new MappedSource);
    // A source may lie in a folder that others write: a FIFO put at its name must not hold the build.
    platform::OpenedFile opened =
        platform::openPlainFile(AT_FDCWD, QFile::encodeName(path), O_RDONLY, platform::Links::Follow);
    // failure must point at a BuildFailure: each of the three failure paths writes through it and
    // returns null. Once released, the descriptor belongs to m_file, which closes it.
    if (!opened.valid() ||
        !source->m_file.open(opened.fd.release(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        *failure = {BuildFailure::Kind::SourceNotOpened, openFailureMessage};
        return nullptr;
    }
    const qint64 size = source->m_file.size();
    // As with the system's file mappings, an empty file has nothing to map.
    if (size <= 0) {
        *failure = {BuildFailure::Kind::MappingNotCreated, QString::fromUtf8(kMappingNotCreatedMessage)};
        return nullptr;
    }
    const uchar* view = source->m_file.map(0, size);
    if (!view) {
        *failure = {BuildFailure::Kind::ViewNotMapped, QString::fromUtf8(kViewNotMappedMessage)};
        return nullptr;
    }
    // The view points into m_file's mapping, so bytes() stays valid only while this MappedSource
    // lives.
    source->m_bytes = QByteArrayView(reinterpret_cast<const char*>(view), size);
    return source;
}

} // namespace segmentation
