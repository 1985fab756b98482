/*
 * Exercises how a status row, made of two state characters and a path, is turned into flags, path
 * lists and keys, and how lists of such rows are filtered. The parameterized test checks single
 * rows against a table, and the tests after it cover renames, row keys and comparison. The last
 * three feed mixed rows to DiscardSet and OverwrittenUntracked, which depend on row order and on
 * the tracked or untracked distinction. Rows come from statusRow, or from a FileStatus literal
 * where more members are needed, and edited yields a changed copy.
 */
#include "Domain/Status/DiscardSet.h"
#include "Domain/Status/FileStatus.h"
#include "Domain/Status/OverwrittenUntracked.h"
#include "Support/CaseNames.h"
#include "Support/Edited.h"
#include "Support/StatusRows.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::edited;
using Orvo::Tests::pathOf;
using Orvo::Tests::statusRow;

namespace {

// Pairs one row with the answers expected from it. The booleans are filled by position in the
// table, so a new flag must go into the same place in the struct and in each row.
struct FlagCase {
    const char* name;
    FileStatus row;
    bool staged;
    bool unstaged;
    bool untracked;
    bool intentToAdd;
    bool repositoryOfItsOwn;
    bool hasHistory;
    bool canBlame;
    bool workingTreeChange;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// FlagCase. A failing case is then printed by its name instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const FlagCase& test, std::ostream* out)
{
    *out << test.name;
}

class FileStatusFlagsTest : public testing::TestWithParam<FlagCase> { };

TEST_P(FileStatusFlagsTest, DerivesTheFlagsFromTheStateCharacters)
{
    const FlagCase& c = GetParam();
    EXPECT_EQ(c.row.isStaged(), c.staged);
    EXPECT_EQ(c.row.isUnstaged(), c.unstaged);
    EXPECT_EQ(c.row.isUntracked(), c.untracked);
    EXPECT_EQ(c.row.isIntentToAdd(), c.intentToAdd);
    EXPECT_EQ(c.row.isRepositoryOfItsOwn(), c.repositoryOfItsOwn);
    EXPECT_EQ(c.row.hasHistory(), c.hasHistory);
    EXPECT_EQ(c.row.canBlame(), c.canBlame);
    EXPECT_EQ(c.row.isWorkingTreeChange(), c.workingTreeChange);
}

// A dot stands for no change on that side. The conflict row has 'U' in both places and still
// counts as unstaged only, and not as a working tree change. In "notUtf8" the byte E9 ends the
// path without the continuation bytes UTF-8 requires, so history and blame are both refused
// although the row is an ordinary staged change. "deletedOnDisk" keeps its history but cannot be
// blamed, because there is no file to read.
INSTANTIATE_TEST_SUITE_P(Rows, FileStatusFlagsTest,
    testing::Values(
        FlagCase { "modifiedBoth", statusRow("a.txt", u'M', u'M'), true, true, false, false, false, true, true, true },
        FlagCase { "conflict",
            FileStatus { .path = pathOf("c.txt"), .index = u'U', .worktree = u'U', .isConflict = true }, false, true,
            false, false, false, true, true, false },
        FlagCase { "untracked", statusRow("n.txt", u'?', u'?'), false, true, true, false, false, false, false, true },
        FlagCase { "ignored", statusRow("i.log", u'!', u'!'), false, false, false, false, false, true, true, false },
        FlagCase { "intentToAdd", statusRow("t.txt", u'.', u'A'), false, true, false, true, false, true, true, true },
        FlagCase { "nestedRepo", statusRow("sub/", u'?', u'?'), false, true, true, false, true, false, false, true },
        FlagCase { "deletedOnDisk",
            FileStatus { .path = pathOf("d.txt"), .index = u'.', .worktree = u'D', .workingTreeHasNoFile = true },
            false, true, false, false, false, true, false, true },
        FlagCase { "deletedStaged",
            FileStatus { .path = pathOf("s.txt"), .index = u'D', .worktree = u'.', .workingTreeHasNoFile = true }, true,
            false, false, false, false, true, false, false },
        FlagCase { "noFileOnlyMode",
            FileStatus { .path = pathOf("g.txt"), .index = u'M', .worktree = u'.', .workingTreeHasNoFile = true }, true,
            false, false, false, false, true, false, false },
        FlagCase {
            "notUtf8", statusRow("caf\xE9", u'M', u'.'), true, false, false, false, false, false, false, false }),
    Orvo::Tests::CaseName());

} // namespace

TEST(FileStatusTest, RenameHandsGitBothPathsToUnstageButOnlyTheNewOneToStage)
{
    // The rename is already in the index here, so staging again concerns the new path alone, while
    // unstaging has to undo both sides. The new path comes first in paths(), and the order is part
    // of the check.
    FileStatus renamed = statusRow("new.txt", u'R', u'.');
    renamed.originalPath = pathOf("old.txt");
    EXPECT_EQ(renamed.paths(), (QList<GitPath> { pathOf("new.txt"), pathOf("old.txt") }));
    EXPECT_EQ(renamed.stagePaths(), QList<GitPath> { pathOf("new.txt") });

    // A rename that is only in the working tree is staged with both sides.
    const FileStatus worktreeRename
        = FileStatus { .path = pathOf("new.txt"), .index = u'.', .worktree = u'R', .originalPath = pathOf("old.txt") };
    EXPECT_EQ(worktreeRename.stagePaths(), worktreeRename.paths());
    EXPECT_EQ(statusRow("x", u'M', u'.').paths(), QList<GitPath> { pathOf("x") });
}

TEST(FileStatusTest, RowKeyTellsUntrackedAndTrackedRowsOfOnePathApart)
{
    // The first half of the key is the path's bytes in hex: "a" is byte 61. The second half is
    // true for an untracked row, which keeps two rows of the same path from sharing a key.
    EXPECT_EQ(statusRow("a", u'?', u'?').rowKey(), std::make_pair(QStringLiteral("61"), true));
    EXPECT_EQ(statusRow("a", u'M', u'.').rowKey(), std::make_pair(QStringLiteral("61"), false));
}

TEST(FileStatusTest, SameChangeIgnoresPathAndSubmoduleDetails)
{
    // The base row is a submodule changed in the working tree, and each check below alters a copy
    // of it. Path, own changes, the moved flag and the missing file do not matter to the
    // comparison; the checked-out flag, the state characters, the conflict flag and the original
    // path do.
    FileStatus base = statusRow("s", u'.', u'M');
    base.isSubmodule = true;
    EXPECT_TRUE(base.hasSameChange(edited(base, [&](auto& copy) { copy.submoduleHasOwnChanges = true; })));
    EXPECT_TRUE(base.hasSameChange(edited(base, [&](auto& copy) {
        copy.isSubmoduleMoved = true;
        copy.workingTreeHasNoFile = true;
    })));
    EXPECT_TRUE(base.hasSameChange(edited(base, [&](auto& copy) { copy.path = pathOf("other"); })));
    EXPECT_FALSE(base.hasSameChange(edited(base, [&](auto& copy) { copy.submoduleIsCheckedOut = true; })));
    EXPECT_FALSE(base.hasSameChange(edited(base, [&](auto& copy) { copy.worktree = u'.'; })));
    EXPECT_FALSE(base.hasSameChange(edited(base, [&](auto& copy) { copy.isConflict = true; })));
    EXPECT_FALSE(base.hasSameChange(edited(base, [&](auto& copy) { copy.originalPath = pathOf("o"); })));
    // Two original paths built in different ways from the same byte are equal, so the comparison
    // goes by content.
    EXPECT_TRUE(edited(base, [&](auto& copy) {
        copy.originalPath = pathOf("o");
    }).hasSameChange(edited(base, [&](auto& copy) { copy.originalPath = GitPath(QByteArrayView("o")); })));
    EXPECT_FALSE(edited(base, [&](auto& copy) {
        copy.originalPath = pathOf("o");
    }).hasSameChange(edited(base, [&](auto& copy) { copy.originalPath = pathOf("p"); })));
}

TEST(FileStatusTest, EqualityAndTextFormCoverEveryMember)
{
    const FileStatus a = statusRow("a", u'M', u'.');
    EXPECT_EQ(a, statusRow("a", u'M', u'.'));
    // Full equality is stricter than hasSameChange: the submodule flag ignored there makes two
    // rows unequal here.
    EXPECT_NE(a, edited(a, [&](auto& copy) { copy.submoduleHasOwnChanges = true; }));
    EXPECT_TRUE(a.toString().startsWith(QStringLiteral("FileStatus { Path = ")));
    // IsStaged is derived from the state characters, so the text form shows computed flags beside
    // the stored members.
    EXPECT_TRUE(a.toString().contains(QStringLiteral("IsStaged = True")));
}

TEST(DiscardSetTest, DropsConflictsAndKeepsTheFirstRowOfEachPath)
{
    const FileStatus staged = statusRow("a", u'A', u'.');
    const FileStatus untrackedSame = statusRow("a", u'?', u'?');
    FileStatus conflict = statusRow("c", u'U', u'U');
    conflict.isConflict = true;
    const FileStatus intent = statusRow("t", u'.', u'A');
    const FileStatus untracked = statusRow("u", u'?', u'?');
    // Order matters in this list. The staged row for "a" comes before the untracked one, so the
    // latter is dropped as a duplicate, and the conflict goes whatever its position. Five rows
    // leave three.
    const DiscardSet set = DiscardSet::from({ staged, conflict, untrackedSame, intent, untracked });

    EXPECT_EQ(set.files, (QList<FileStatus> { staged, intent, untracked }));
    EXPECT_EQ(set.paths(), (QList<GitPath> { pathOf("a"), pathOf("t"), pathOf("u") }));
    EXPECT_EQ(set.untrackedCount(), 2); // the intent-to-add row counts as untracked
    EXPECT_EQ(set.trackedCount(), 1);
    // The row itself denies being untracked, so untrackedCount() cannot rest on isUntracked()
    // alone: "t" and "u" make two, and "a" is the one tracked row.
    EXPECT_FALSE(intent.isUntracked());
    EXPECT_FALSE(set.isEmpty());
    EXPECT_TRUE(DiscardSet::from({ conflict }).isEmpty());
}

TEST(OverwrittenUntrackedTest, FindsUntrackedFilesOnTheWayOfWrittenPaths)
{
    struct Case {
        const char* untracked;
        const char* written;
        bool reported;
    };
    const Case cases[] = {
        { "a", "a/b", true }, // the untracked file is a folder of a written path
        { "x/y", "x", true }, // a written file takes the untracked file's folder
        { "x/y", "x/z", false }, // siblings do not collide
        { "same", "same", true }, // the very path
        { "ab", "a/b", false }, // a byte prefix that is not a folder
        { "a/b/c", "a", true }, // deeper inside a written path
    };
    for (const Case& c : cases) {
        // In the "same" case both rows carry one path, and still a single path is reported,
        // because the tracked row is not a candidate.
        const QList<FileStatus> rows { statusRow(c.untracked, u'?', u'?'), statusRow(c.written, u'M', u'.') };
        const QList<GitPath> found = OverwrittenUntracked::of(rows, { pathOf(c.written) });
        EXPECT_EQ(found, c.reported ? QList<GitPath> { pathOf(c.untracked) } : QList<GitPath> {})
            << c.untracked << " / " << c.written;
    }
    // Parents are listed from the outermost inward and the path itself is left out, so a name
    // without a slash gives an empty list.
    EXPECT_EQ(OverwrittenUntracked::folders("a/b/c"), (QList<QByteArray> { "a", "a/b" }));
    EXPECT_TRUE(OverwrittenUntracked::folders("plain").isEmpty());
}

TEST(OverwrittenUntrackedTest, KeepsRowOrderAndIgnoresTrackedRows)
{
    const QList<FileStatus> rows { statusRow("d/2", u'?', u'?'), statusRow("d/1", u'M', u'.'),
        statusRow("d/0", u'?', u'?') };
    // Writing "d" touches whatever lies below it. The tracked "d/1" is skipped, and "d/2" stays
    // ahead of "d/0" because the result follows the rows and is not sorted.
    EXPECT_EQ(OverwrittenUntracked::of(rows, { pathOf("d") }), (QList<GitPath> { pathOf("d/2"), pathOf("d/0") }));
}
