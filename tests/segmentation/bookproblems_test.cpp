// How a book that cannot be built, opened or read is told: which box, and which book it names.
#include "segmentation/core/bookproblems.h"
#include "segmentation/core/bookreader.h"

#include <gtest/gtest.h>

using namespace segmentation;

namespace {

// The second field is what tells the boxes apart: true for failures to open, map or view a file,
// false for a damaged source, a book not written or a busy book. In every case the failure's own
// text is passed through unchanged as the message.
TEST(BookProblems, FileAndMappingFailuresGoInThePlainBoxWithTheirOwnWords)
{
    using Build = BuildFailure::Kind;
    for (Build kind : {Build::SourceNotOpened, Build::MappingNotCreated, Build::ViewNotMapped})
        EXPECT_EQ(bookProblem(BuildFailure{kind, QStringLiteral("x")}),
                  (BookProblem{QStringLiteral("x"), true}));
    for (Build kind : {Build::SourceDamaged, Build::BookNotWritten, Build::BookBusy})
        EXPECT_EQ(bookProblem(BuildFailure{kind, QStringLiteral("x")}),
                  (BookProblem{QStringLiteral("x"), false}));

    using Open = BookOpenFailure::Kind;
    // Each index failure met while opening a book goes into the same box as the build's file
    // failures; only the Teacher kind is tried here.
    for (Open kind :
         {Open::IndexNotOpened, Open::IndexNotMapped, Open::IndexViewNotMapped, Open::IndexDamaged})
        EXPECT_EQ(bookProblem(BookKind::Teacher, BookOpenFailure{kind, QStringLiteral("x"), {}}),
                  (BookProblem{QStringLiteral("x"), true}));
    // Nothing is wrong with a book that another program is building: only wait.
    EXPECT_EQ(bookProblem(BookKind::Code, BookOpenFailure{Open::BeingUpdated, QStringLiteral("x"), {}}),
              (BookProblem{QStringLiteral("x"), false}));
}

// A database that cannot be opened gets a message naming that kind's file and what to do, then the
// engine's text after a newline, in the box marked false.
TEST(BookProblems, ADatabaseThatCannotBeOpenedOrReadNamesItsBookAndWhatToDo)
{
    const BookOpenFailure notOpened{BookOpenFailure::Kind::DatabaseNotOpened, QStringLiteral("engine"), {}};
    EXPECT_EQ(bookProblem(BookKind::Code, notOpened),
              (BookProblem{QStringLiteral("码本文件Durid.dat不能读取，请重新升级码本！\nengine"), false}));
    // bookReadProblem gives the same wording, and only its text is checked, here for the other two
    // kinds.
    EXPECT_EQ(bookReadProblem(BookKind::Teacher, QStringLiteral("engine")).text,
              QStringLiteral("教师词库zDurid.dat不能读取，请检查usercibiao.TXT！\nengine"));
    EXPECT_EQ(bookReadProblem(BookKind::Custom, QStringLiteral("engine")).text,
              QStringLiteral("自定义码本zdyDurid.dat不能读取，请升级自定义码本！\nengine"));
}

} // namespace
