/*
 * Covers the small value types behind merging and rebasing: how a finished conflict was resolved,
 * which conflicts are still open, what a rebase step looks like and what a conflicted row allows.
 * The resolution is worked out by comparing three optional ids, while the conflict answers come
 * from the two state characters, the block count, the submodule flag and the path. Several tests
 * copy a good value and change one member, to show which member decides the answer.
 */
#include "Domain/Merge/MergeConflict.h"
#include "Domain/Rebase/RebaseCommit.h"
#include "Domain/Status/MergeResolutions.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {
// An empty optional stands for a side that has no file. The other three are full-length ids that
// matter only by being different from one another.
const std::optional<QString> none;
const std::optional<QString> a = QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
const std::optional<QString> b = QStringLiteral("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
const std::optional<QString> c = QStringLiteral("cccccccccccccccccccccccccccccccccccccccc");
} // namespace

TEST(MergeResolutionsTest, HowComparesTheResultWithMineFirst)
{
    struct Case {
        std::optional<QString> mine, theirs, result;
        Resolution expected;
    };
    // The order of comparison shows where both sides match: a, a, a gives Mine because mine is
    // tried before theirs. Two absent values count as equal, so a deletion is credited to the side
    // that lacks the file, and it is Edited when both sides still have one.
    const Case cases[] = {
        { a, b, a, Resolution::Mine },
        { a, b, b, Resolution::Theirs },
        { a, b, c, Resolution::Edited },
        { a, a, a, Resolution::Mine }, // equal to both sides
        { none, none, none, Resolution::Mine }, // all absent
        { none, b, none, Resolution::Mine }, // deleted, as mine had it
        { a, none, none, Resolution::Theirs }, // deleted, as theirs had it
        { a, b, none, Resolution::Edited }, // deleted although both sides have the file
        { none, b, a, Resolution::Edited },
    };
    for (const Case& item : cases)
        EXPECT_EQ(MergeResolutions::how(item.mine, item.theirs, item.result), item.expected)
            << item.mine.value_or(QStringLiteral("-")).left(1).toStdString()
            << item.theirs.value_or(QStringLiteral("-")).left(1).toStdString()
            << item.result.value_or(QStringLiteral("-")).left(1).toStdString();
}

TEST(MergeResolutionsTest, EmptyHasNoEntriesAndRecordsCompareByValue)
{
    EXPECT_TRUE(MergeResolutions::empty().resolved.isEmpty());
    EXPECT_TRUE(MergeResolutions::empty().open.isEmpty());
    EXPECT_EQ(MergeResolutions::empty(), MergeResolutions());

    const ResolvedPath resolved {
        .path = GitPath(QByteArray("f")), .how = Resolution::Theirs, .hasMarkers = true, .reopens = false
    };
    const OpenConflict open { .path = GitPath(QByteArray("g")), .blocks = 2 };
    const MergeResolutions some { .resolved = { resolved }, .open = { open } };
    EXPECT_EQ(some,
        (MergeResolutions {
            .resolved = { resolved }, .open = { OpenConflict { .path = GitPath(QByteArray("g")), .blocks = 2 } } }));
    // An absent block count differs from a count of two, so losing the count makes the records
    // unequal.
    MergeResolutions counted = some;
    counted.open[0].blocks = std::nullopt;
    EXPECT_NE(some, counted);
    MergeResolutions reopening = some;
    reopening.resolved[0].reopens = true;
    EXPECT_NE(some, reopening);
    EXPECT_TRUE(some.toString().contains(QStringLiteral("How = Theirs")));
}

TEST(RebaseCommitTest, ShortIdIsTheFirstSevenCharactersAndNotPartOfEquality)
{
    const RebaseCommit step {
        .action = QStringLiteral("pick"), .id = QStringLiteral("0123456789abcdef"), .subject = QStringLiteral("Subject")
    };
    EXPECT_EQ(step.shortId(), QStringLiteral("0123456"));
    // An id shorter than seven characters is returned whole.
    EXPECT_EQ(
        (RebaseCommit { .action = QStringLiteral("f"), .id = QStringLiteral("abc") }).shortId(), QStringLiteral("abc"));
    RebaseCommit same = step;
    same.subject = QStringLiteral("Subject");
    EXPECT_EQ(step, same);
    RebaseCommit other = step;
    other.action = QStringLiteral("p");
    EXPECT_NE(step, other);
}

TEST(MergeConflictTest, SidesThatLackTheFile)
{
    // The first character describes mine and the second theirs. 'D' means that side deleted the
    // file. 'U' beside 'A' means the file was added on the other side only, so U and A is missing
    // on mine without being a deletion.
    struct Case {
        char16_t x, y;
        bool deletesOnASide, missingOnMine, missingOnTheirs;
    };
    const Case cases[] = {
        { u'U', u'U', false, false, false },
        { u'A', u'A', false, false, false },
        { u'D', u'U', true, true, false },
        { u'U', u'D', true, false, true },
        { u'U', u'A', false, true, false },
        { u'A', u'U', false, false, true },
        { u'D', u'D', true, true, true },
    };
    for (const Case& c : cases) {
        const FileStatus row {
            .path = GitPath(QByteArray("f")), .index = QChar(c.x), .worktree = QChar(c.y), .isConflict = true
        };
        const MergeConflict conflict { .file = row };
        EXPECT_EQ(MergeConflict::deletesOnASide(row), c.deletesOnASide) << char(c.x) << char(c.y);
        EXPECT_EQ(conflict.missingOnMine(), c.missingOnMine) << char(c.x) << char(c.y);
        EXPECT_EQ(conflict.missingOnTheirs(), c.missingOnTheirs) << char(c.x) << char(c.y);
        // A merge tool needs a file on both sides, so the expected value is computed from the two
        // missing flags instead of having its own column.
        EXPECT_EQ(conflict.takesMergeTool(), !c.missingOnMine && !c.missingOnTheirs) << char(c.x) << char(c.y);
    }
    const MergeConflict both { .file
        = FileStatus { .path = GitPath(QByteArray("f")), .index = u'U', .worktree = u'U', .isConflict = true },
        .blocks = 2 };
    // Two remaining blocks hold the conflict open. Both a count of zero and an absent count let it
    // be marked as resolved.
    EXPECT_FALSE(both.canMarkResolved());
    MergeConflict other = both;
    other.blocks = 0;
    EXPECT_TRUE(other.canMarkResolved());
    other.blocks = std::nullopt;
    EXPECT_TRUE(other.canMarkResolved());
    other = both;
    other.file.isSubmodule = true;
    EXPECT_FALSE(other.takesMergeTool());
    // The file is put back first, so that the submodule flag from the check above does not
    // influence this one.
    other.file = both.file;
    // Byte FF cannot occur in UTF-8, so this path has no faithful text form, and taking a side is
    // refused.
    other.file.path = GitPath(QByteArray("\xFF"));
    EXPECT_FALSE(other.takesSides());
}
