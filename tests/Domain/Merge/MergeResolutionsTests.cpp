/*
 * Covers how a conflicted file is described and how its outcome is classified: which side a result
 * matches, which sides lack the file, and which actions remain possible. The ids and paths are
 * plain values, so no merge is run. The tests rely on value equality and on with-methods that
 * return changed copies, leaving the original as the reference for the next check. A short test of
 * RebaseCommit follows the same pattern.
 */
#include "Domain/Merge/MergeConflict.h"
#include "Domain/Merge/MergeResolutions.h"
#include "Domain/Rebase/RebaseCommit.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {
// An absent id stands for a side, or a result, without the file.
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
    // Mine is compared first, then theirs, and whatever matches neither is Edited. The order
    // decides the ties: when all three are equal or all absent, the answer is Mine.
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
    // The text after each check shows the first letter of the three ids, or a dash for an absent
    // one, so a failure names its row.
    for (const Case& item : cases)
        EXPECT_EQ(MergeResolutions::how(item.mine, item.theirs, item.result), item.expected)
            << item.mine.value_or(QStringLiteral("-")).left(1).toStdString()
            << item.theirs.value_or(QStringLiteral("-")).left(1).toStdString()
            << item.result.value_or(QStringLiteral("-")).left(1).toStdString();
}

TEST(MergeResolutionsTest, EmptyHasNoEntriesAndRecordsCompareByValue)
{
    EXPECT_TRUE(MergeResolutions::empty().resolved().isEmpty());
    EXPECT_TRUE(MergeResolutions::empty().open().isEmpty());
    EXPECT_EQ(MergeResolutions::empty(), MergeResolutions());

    const ResolvedPath resolved(GitPath(QByteArray("f")), Resolution::Theirs, true, false);
    const OpenConflict open(GitPath(QByteArray("g")), 2);
    const MergeResolutions some({ resolved }, { open });
    EXPECT_EQ(some, MergeResolutions({ resolved }, { OpenConflict(GitPath(QByteArray("g")), 2) }));
    // An unknown block count is not the same as 2, and it takes part in equality.
    EXPECT_NE(some, some.withOpen({ open.withBlocks(std::nullopt) }));
    EXPECT_NE(some, some.withResolved({ resolved.withReopens(true) }));
    // The text form carries the name of the enumerator, not its number.
    EXPECT_TRUE(some.toString().contains(QStringLiteral("How = Theirs")));
}

TEST(RebaseCommitTest, ShortIdIsTheFirstSevenCharactersAndNotPartOfEquality)
{
    const RebaseCommit step(QStringLiteral("pick"), QStringLiteral("0123456789abcdef"), QStringLiteral("Subject"));
    EXPECT_EQ(step.shortId(), QStringLiteral("0123456"));
    // An id with fewer than seven characters is returned whole.
    EXPECT_EQ(RebaseCommit(QStringLiteral("f"), QStringLiteral("abc"), {}).shortId(), QStringLiteral("abc"));
    EXPECT_EQ(step, step.withSubject(QStringLiteral("Subject")));
    EXPECT_NE(step, step.withAction(QStringLiteral("p")));
}

TEST(MergeConflictTest, SidesThatLackTheFile)
{
    struct Case {
        // The pair is git's two-letter state of an unmerged path, our side first.
        char16_t x, y;
        bool deletesOnASide, missingOnMine, missingOnTheirs;
    };
    // D means that side deleted the file. A beside U means that one side added it, so the other
    // lacks it: U and A leave mine without the file. Two A's mean both have it. deletesOnASide()
    // looks for D alone, so it stays false for U and A.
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
        const FileStatus row = FileStatus {
            .path = GitPath(QByteArray("f")), .index = QChar(c.x), .worktree = QChar(c.y), .isConflict = true
        };
        const MergeConflict conflict(row, std::nullopt);
        EXPECT_EQ(MergeConflict::deletesOnASide(row), c.deletesOnASide) << char(c.x) << char(c.y);
        EXPECT_EQ(conflict.missingOnMine(), c.missingOnMine) << char(c.x) << char(c.y);
        EXPECT_EQ(conflict.missingOnTheirs(), c.missingOnTheirs) << char(c.x) << char(c.y);
        // A merge tool needs a version from both sides.
        EXPECT_EQ(conflict.takesMergeTool(), !c.missingOnMine && !c.missingOnTheirs) << char(c.x) << char(c.y);
    }
    // Two open blocks forbid marking the file as resolved. Zero blocks allow it, and so does an
    // unknown count, which must not hold up a file that could not be counted.
    const MergeConflict both(
        FileStatus { .path = GitPath(QByteArray("f")), .index = u'U', .worktree = u'U', .isConflict = true }, 2);
    EXPECT_FALSE(both.canMarkResolved());
    EXPECT_TRUE(both.withBlocks(0).canMarkResolved());
    EXPECT_TRUE(both.withBlocks(std::nullopt).canMarkResolved());
    // The file is copied before the change because the conflict is const. Both sides exist here,
    // yet a submodule still rules out the merge tool.
    EXPECT_FALSE(both.withFile([&] {
                         auto copy = both.file();
                         copy.isSubmodule = true;
                         return copy;
                     }())
                     .takesMergeTool());
    EXPECT_FALSE(both.withFile([&] {
                         auto copy = both.file();
                         // The byte FF cannot occur in UTF-8, so this path has no exact text form,
                         // and taking a side is refused.
                         copy.path = GitPath(QByteArray("\xFF"));
                         return copy;
                     }())
                     .takesSides());
}
