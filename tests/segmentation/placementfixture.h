// What the tests of books beside other programs and other users share: two builds' words that any
// mix of their files tells apart, builds of them and what a reader then finds.
#pragma once

#include "segmentation/core/bookbuild.h"
#include "segmentation/core/bookfiles.h"
#include "tests/support/testfolders.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace booktest {

// An index of one build finds rows of the other that begin with other characters, or too few.
extern const QString kOldWords;
extern const QString kNewWords;
QStringList sorted(const QString& words);

class PlacementTest : public ::testing::Test
{
protected:
    ~PlacementTest() override;
    // Builds the book of these words (blank-separated); the builder's message when it failed.
    QString build(segmentation::BookKind kind, const QString& words,
                  segmentation::BuildReport* report = nullptr) const;
    QString program() const { return m_folders.programFolder(); }
    segmentation::BookFiles files(segmentation::BookKind kind = segmentation::BookKind::Code) const
    {
        return segmentation::bookFiles(kind, program());
    }
    // The words that the book's index finds, sorted, or why there is no book.
    QStringList read(segmentation::BookKind kind = segmentation::BookKind::Code) const;
    // Whether the book's files are the pair a placement named, byte for byte.
    bool inPlace(segmentation::BookKind kind, const segmentation::PairStamp& pair) const;
    // What a reader finds where there is no book.
    static QStringList noIndex(segmentation::BookKind kind);
    QString lockFile(segmentation::BookKind kind) const
    {
        return files(kind).database + QStringLiteral(".lock");
    }

    testsupport::TestFolders m_folders;
};

} // namespace booktest
