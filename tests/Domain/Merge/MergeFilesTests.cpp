/*
 * Checks how the files of a snapshot are sorted into open conflicts and resolved files, and which
 * of them gets the focus. MergeFiles::from() combines the status rows with the recorded
 * resolutions, so the tests give both sources entries that the other lacks.
 * ConflictFocus::select() then takes such lists with the previously selected paths and keeps or
 * moves the selection.
 */
#include "Domain/Merge/ConflictFocus.h"
#include "Domain/Merge/MergeFiles.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Support/StatusRows.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::pathOf;

namespace {

// Index holds the letter for Git's "mine" side and worktree the one for "theirs". The default is a
// file that both sides changed.
FileStatus conflicted(const char* name, QChar x = u'U', QChar y = u'U', bool submodule = false)
{
    return FileStatus { .path = pathOf(name), .index = x, .worktree = y, .isConflict = true, .isSubmodule = submodule };
}

// The dot means no change in the worktree, so the row is purely staged.
FileStatus staged(const char* name)
{
    return FileStatus { .path = pathOf(name), .index = u'M', .worktree = u'.' };
}

RepositorySnapshot snapshotWithFiles(
    RepositoryOperation operation, QList<FileStatus> files, MergeResolutions resolutions = {})
{
    return RepositorySnapshot { .root = "/r",
        .gitVersion = "2.47.3",
        .branch = QString("main"),
        .head = QString(40, u'a'),
        .operation = operation,
        .files = std::move(files),
        .resolutions = std::move(resolutions) };
}

TEST(MergeFilesTest, BuildsSortedConflictAndResolvedLists)
{
    // The recorded resolution of b.txt is ignored because the file is conflicted again. The open
    // entry for x.txt has no status row and adds nothing, and w.txt is changed in the worktree
    // only, so it counts as neither conflict nor resolved.
    const RepositorySnapshot merge = snapshotWithFiles(RepositoryOperation::Merge,
        { staged("z.txt"), conflicted("b.txt"), staged("m.txt"), conflicted("a.txt"), staged("k.txt"),
            FileStatus { .path = pathOf("w.txt"), .index = u'.', .worktree = u'M' } },
        MergeResolutions { .resolved
            = { ResolvedPath { .path = pathOf("m.txt"), .how = Resolution::Mine, .hasMarkers = false, .reopens = true },
                ResolvedPath {
                    .path = pathOf("q.txt"), .how = Resolution::Theirs, .hasMarkers = true, .reopens = true },
                ResolvedPath {
                    .path = pathOf("b.txt"), .how = Resolution::Edited, .hasMarkers = false, .reopens = true } },
            .open = { OpenConflict { .path = pathOf("b.txt"), .blocks = 2 },
                OpenConflict { .path = pathOf("x.txt"), .blocks = 5 } } });
    const MergeFiles files = MergeFiles::from(&merge);
    // Conflicts are sorted by path. The block count comes from the open entries: b.txt has 2,
    // while a.txt has no entry and keeps the default.
    EXPECT_EQ(files.conflicts,
        QList<MergeConflict>({ MergeConflict { .file = conflicted("a.txt") },
            MergeConflict { .file = conflicted("b.txt"), .blocks = 2 } }));
    // Files that still have markers come first, then the rest by path, which is why q.txt stands
    // before k.txt. It is listed without a staged row because the status has none for it. Staged
    // files without a recorded resolution, k.txt and z.txt, count as Automatic.
    EXPECT_EQ(files.resolved,
        QList<MergeResolved>(
            { MergeResolved { .path = pathOf("q.txt"), .how = Resolution::Theirs, .hasMarkers = true, .reopens = true },
                MergeResolved { .path = pathOf("k.txt"),
                    .how = Resolution::Automatic,
                    .hasMarkers = false,
                    .staged = staged("k.txt"),
                    .reopens = true },
                MergeResolved { .path = pathOf("m.txt"),
                    .how = Resolution::Mine,
                    .hasMarkers = false,
                    .staged = staged("m.txt"),
                    .reopens = true },
                MergeResolved { .path = pathOf("z.txt"),
                    .how = Resolution::Automatic,
                    .hasMarkers = false,
                    .staged = staged("z.txt"),
                    .reopens = true } }));
    // Two conflicts and four resolved files.
    EXPECT_EQ(files.total(), 6);
    EXPECT_TRUE(files.hasConflicts());
    EXPECT_TRUE(files.hasMarkers());
    EXPECT_TRUE(files.isBlocked());
    EXPECT_EQ(files.withMarkers().size(), 1);
    // The Automatic k.txt cannot be reopened although its reopens flag is true; m.txt, resolved as
    // Mine with the same flag, can.
    EXPECT_FALSE(files.resolved[1].canReopen());
    EXPECT_TRUE(files.resolved[2].canReopen());
}

TEST(MergeFilesTest, SortsByRawBytes)
{
    // The literal is split because a hex escape takes in all hex digits that follow, and b, a and
    // d are hex digits. The expected order follows byte values: the empty name, "B" (0x42), "a"
    // (0x61), then 0xFF. A comparison that ignores case would put "a" before "B".
    const RepositorySnapshot merge = snapshotWithFiles(RepositoryOperation::Merge,
        { conflicted("\xff"
                     "bad"),
            conflicted("B"), conflicted("a"), conflicted("") });
    const MergeFiles files = MergeFiles::from(&merge);
    ASSERT_EQ(files.conflicts.size(), 4);
    EXPECT_EQ(files.conflicts[0].file.path, pathOf(""));
    EXPECT_EQ(files.conflicts[1].file.path, pathOf("B"));
    EXPECT_EQ(files.conflicts[2].file.path, pathOf("a"));
    EXPECT_EQ(files.conflicts[3].file.path,
        pathOf("\xff"
               "bad"));
    // The byte 0xFF never occurs in valid UTF-8, and a file with such a name does not offer its
    // sides.
    EXPECT_FALSE(files.conflicts[3].takesSides());
}

TEST(MergeFilesTest, StatesWithoutResolutionListOnlyConflicts)
{
    // The staged m.txt has a recorded resolution, yet none of the operations below may list it as
    // resolved.
    const MergeResolutions resolutions { .resolved
        = { ResolvedPath { .path = pathOf("m.txt"), .how = Resolution::Mine, .hasMarkers = false, .reopens = true } },
        .open = {} };
    for (RepositoryOperation operation : { RepositoryOperation::Bisect, RepositoryOperation::Conflict,
             RepositoryOperation::None, RepositoryOperation::ApplyMailbox }) {
        const RepositorySnapshot withConflicts
            = snapshotWithFiles(operation, { conflicted("a.txt"), staged("m.txt") }, resolutions);
        const MergeFiles files = MergeFiles::from(&withConflicts);
        EXPECT_EQ(files.conflicts.size(), 1);
        EXPECT_TRUE(files.resolved.isEmpty());
        // Without a conflict row these operations give the same value as no merge at all.
        const RepositorySnapshot clean = snapshotWithFiles(operation, { staged("m.txt") }, resolutions);
        EXPECT_EQ(MergeFiles::from(&clean), MergeFiles::empty());
    }
    EXPECT_EQ(MergeFiles::from(nullptr), MergeFiles::empty());
    EXPECT_FALSE(MergeFiles::empty().isBlocked());
    EXPECT_EQ(MergeFiles::empty().total(), 0);
}

TEST(MergeFilesTest, ConflictRowsTellMissingSides)
{
    // D on one side means that this side deleted the file, and A paired with U means that the side
    // with U never had it. So A/U lacks "theirs" and U/A lacks "mine", but A/A lacks neither. The
    // merge tool needs both sides and does not take submodules.
    const struct {
        FileStatus row;
        bool missingOnMine;
        bool missingOnTheirs;
        bool takesMergeTool;
    } table[] = {
        { conflicted("a", u'D', u'U'), true, false, false },
        { conflicted("a", u'A', u'U'), false, true, false },
        { conflicted("a", u'U', u'A'), true, false, false },
        { conflicted("a", u'U', u'D'), false, true, false },
        { conflicted("a", u'U', u'U', true), false, false, false },
        { conflicted("a", u'U', u'U'), false, false, true },
        { conflicted("a", u'A', u'A'), false, false, true },
    };
    for (const auto& row : table) {
        const MergeConflict conflict { .file = row.row };
        EXPECT_EQ(conflict.missingOnMine(), row.missingOnMine) << row.row.toString().toStdString();
        EXPECT_EQ(conflict.missingOnTheirs(), row.missingOnTheirs) << row.row.toString().toStdString();
        EXPECT_EQ(conflict.isDeletion(), row.missingOnMine || row.missingOnTheirs);
        EXPECT_EQ(conflict.takesMergeTool(), row.takesMergeTool) << row.row.toString().toStdString();
        EXPECT_TRUE(conflict.canMarkResolved());
    }
}

TEST(ConflictFocusTest, KeepsOrMovesTheSelection)
{
    const MergeConflict a { .file = conflicted("a"), .blocks = 1 };
    const MergeConflict b { .file = conflicted("b"), .blocks = 1 };
    const MergeResolved clean { .path = pathOf("c"), .how = Resolution::Mine, .hasMarkers = false, .reopens = true };
    const MergeResolved marked { .path = pathOf("d"), .how = Resolution::Edited, .hasMarkers = true, .reopens = true };
    // The lists put the file with markers first in one value and last in the other, so a choice by
    // position would differ from a choice by the marker flag.
    const MergeFiles files { .conflicts = { a, b }, .resolved = { marked, clean } };
    const MergeFiles resolvedOnly { .conflicts = {}, .resolved = { clean, marked } };
    using Focus = std::pair<std::optional<MergeConflict>, std::optional<MergeResolved>>;
    // A selected resolved file wins if it is still in the resolved list. Otherwise the selected
    // conflict is kept, and with no conflict selected, a resolved path that is conflicted again
    // becomes the conflict. If the selected conflict is gone, the first conflict is chosen, even
    // if the resolved path names another one, as with "x" and "b". Once no conflicts remain, the
    // first file with markers is chosen, and a list of files without markers selects nothing by
    // itself.
    const struct {
        MergeFiles files;
        std::optional<GitPath> conflict;
        std::optional<GitPath> resolved;
        Focus expected;
    } table[] = {
        { files, pathOf("b"), pathOf("c"), { std::nullopt, clean } },
        { files, pathOf("b"), std::nullopt, { b, std::nullopt } },
        { files, std::nullopt, pathOf("b"), { b, std::nullopt } },
        { files, pathOf("x"), pathOf("b"), { a, std::nullopt } },
        { files, std::nullopt, std::nullopt, { a, std::nullopt } },
        { resolvedOnly, pathOf("a"), std::nullopt, { std::nullopt, marked } },
        { resolvedOnly, std::nullopt, pathOf("c"), { std::nullopt, clean } },
        { MergeFiles { .conflicts = {}, .resolved = { clean } }, std::nullopt, std::nullopt,
            { std::nullopt, std::nullopt } },
        { MergeFiles::empty(), pathOf("a"), pathOf("a"), { std::nullopt, std::nullopt } },
    };
    for (const auto& row : table)
        EXPECT_EQ(ConflictFocus::select(row.files, row.conflict, row.resolved), row.expected);
}

} // namespace
