#include "Domain/Status/DiscardSet.h"
#include "Domain/Status/FileStatus.h"
#include "Domain/Status/OverwrittenUntracked.h"
#include "Support/CaseNames.h"
#include "Support/Edited.h"
#include "Support/StatusRows.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::edited;
using Orvo::Tests::path;
using Orvo::Tests::row;

namespace {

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

INSTANTIATE_TEST_SUITE_P(Rows, FileStatusFlagsTest,
    testing::Values(
        FlagCase { "modifiedBoth", row("a.txt", u'M', u'M'), true, true, false, false, false, true, true, true },
        FlagCase { "conflict",
            FileStatus { .path = path("c.txt"), .index = u'U', .worktree = u'U', .isConflict = true }, false, true,
            false, false, false, true, true, false },
        FlagCase { "untracked", row("n.txt", u'?', u'?'), false, true, true, false, false, false, false, true },
        FlagCase { "ignored", row("i.log", u'!', u'!'), false, false, false, false, false, true, true, false },
        FlagCase { "intentToAdd", row("t.txt", u'.', u'A'), false, true, false, true, false, true, true, true },
        FlagCase { "nestedRepo", row("sub/", u'?', u'?'), false, true, true, false, true, false, false, true },
        FlagCase { "deletedOnDisk",
            FileStatus { .path = path("d.txt"), .index = u'.', .worktree = u'D', .workingTreeHasNoFile = true }, false,
            true, false, false, false, true, false, true },
        FlagCase { "deletedStaged",
            FileStatus { .path = path("s.txt"), .index = u'D', .worktree = u'.', .workingTreeHasNoFile = true }, true,
            false, false, false, false, true, false, false },
        FlagCase { "noFileOnlyMode",
            FileStatus { .path = path("g.txt"), .index = u'M', .worktree = u'.', .workingTreeHasNoFile = true }, true,
            false, false, false, false, true, false, false },
        FlagCase { "notUtf8", row("caf\xE9", u'M', u'.'), true, false, false, false, false, false, false, false }),
    Orvo::Tests::CaseName());

} // namespace

TEST(FileStatusTest, RenameHandsGitBothPathsToUnstageButOnlyTheNewOneToStage)
{
    FileStatus renamed = row("new.txt", u'R', u'.');
    renamed.originalPath = path("old.txt");
    EXPECT_EQ(renamed.paths(), (QList<GitPath> { path("new.txt"), path("old.txt") }));
    EXPECT_EQ(renamed.stagePaths(), QList<GitPath> { path("new.txt") });

    // A rename that is only in the working tree is staged with both sides.
    const FileStatus worktreeRename
        = FileStatus { .path = path("new.txt"), .index = u'.', .worktree = u'R', .originalPath = path("old.txt") };
    EXPECT_EQ(worktreeRename.stagePaths(), worktreeRename.paths());
    EXPECT_EQ(row("x", u'M', u'.').paths(), QList<GitPath> { path("x") });
}

TEST(FileStatusTest, RowKeyTellsUntrackedAndTrackedRowsOfOnePathApart)
{
    EXPECT_EQ(row("a", u'?', u'?').rowKey(), std::make_pair(QStringLiteral("61"), true));
    EXPECT_EQ(row("a", u'M', u'.').rowKey(), std::make_pair(QStringLiteral("61"), false));
}

TEST(FileStatusTest, SameChangeIgnoresPathAndSubmoduleDetails)
{
    FileStatus base = row("s", u'.', u'M');
    base.isSubmodule = true;
    EXPECT_TRUE(base.hasSameChange(edited(base, [&](auto& copy) { copy.submoduleHasOwnChanges = true; })));
    EXPECT_TRUE(base.hasSameChange(edited(base, [&](auto& copy) {
        copy.isSubmoduleMoved = true;
        copy.workingTreeHasNoFile = true;
    })));
    EXPECT_TRUE(base.hasSameChange(edited(base, [&](auto& copy) { copy.path = path("other"); })));
    EXPECT_FALSE(base.hasSameChange(edited(base, [&](auto& copy) { copy.submoduleIsCheckedOut = true; })));
    EXPECT_FALSE(base.hasSameChange(edited(base, [&](auto& copy) { copy.worktree = u'.'; })));
    EXPECT_FALSE(base.hasSameChange(edited(base, [&](auto& copy) { copy.isConflict = true; })));
    EXPECT_FALSE(base.hasSameChange(edited(base, [&](auto& copy) { copy.originalPath = path("o"); })));
    EXPECT_TRUE(edited(base, [&](auto& copy) {
        copy.originalPath = path("o");
    }).hasSameChange(edited(base, [&](auto& copy) { copy.originalPath = GitPath(QByteArrayView("o")); })));
    EXPECT_FALSE(edited(base, [&](auto& copy) {
        copy.originalPath = path("o");
    }).hasSameChange(edited(base, [&](auto& copy) { copy.originalPath = path("p"); })));
}

TEST(FileStatusTest, EqualityAndTextFormCoverEveryMember)
{
    const FileStatus a = row("a", u'M', u'.');
    EXPECT_EQ(a, row("a", u'M', u'.'));
    EXPECT_NE(a, edited(a, [&](auto& copy) { copy.submoduleHasOwnChanges = true; }));
    EXPECT_TRUE(a.toString().startsWith(QStringLiteral("FileStatus { Path = ")));
    EXPECT_TRUE(a.toString().contains(QStringLiteral("IsStaged = True")));
}

TEST(DiscardSetTest, DropsConflictsAndKeepsTheFirstRowOfEachPath)
{
    const FileStatus staged = row("a", u'A', u'.');
    const FileStatus untrackedSame = row("a", u'?', u'?');
    FileStatus conflict = row("c", u'U', u'U');
    conflict.isConflict = true;
    const FileStatus intent = row("t", u'.', u'A');
    const FileStatus untracked = row("u", u'?', u'?');
    const DiscardSet set = DiscardSet::from({ staged, conflict, untrackedSame, intent, untracked });

    EXPECT_EQ(set.files, (QList<FileStatus> { staged, intent, untracked }));
    EXPECT_EQ(set.paths(), (QList<GitPath> { path("a"), path("t"), path("u") }));
    EXPECT_EQ(set.untrackedCount(), 2); // the intent-to-add row counts as untracked
    EXPECT_EQ(set.trackedCount(), 1);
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
        const QList<FileStatus> rows { row(c.untracked, u'?', u'?'), row(c.written, u'M', u'.') };
        const QList<GitPath> found = OverwrittenUntracked::of(rows, { path(c.written) });
        EXPECT_EQ(found, c.reported ? QList<GitPath> { path(c.untracked) } : QList<GitPath> {})
            << c.untracked << " / " << c.written;
    }
    EXPECT_EQ(OverwrittenUntracked::folders("a/b/c"), (QList<QByteArray> { "a", "a/b" }));
    EXPECT_TRUE(OverwrittenUntracked::folders("plain").isEmpty());
}

TEST(OverwrittenUntrackedTest, KeepsRowOrderAndIgnoresTrackedRows)
{
    const QList<FileStatus> rows { row("d/2", u'?', u'?'), row("d/1", u'M', u'.'), row("d/0", u'?', u'?') };
    EXPECT_EQ(OverwrittenUntracked::of(rows, { path("d") }), (QList<GitPath> { path("d/2"), path("d/0") }));
}
