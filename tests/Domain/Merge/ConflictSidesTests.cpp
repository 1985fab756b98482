/*
 * Checks the wording and the order of the two conflict sides for each running Git operation.
 * ConflictSides::forSnapshot() reads a RepositorySnapshot and yields a "yours" and an "other"
 * side, each tagged with the Git side it stands for. During a rebase or a stash conflict, "yours"
 * is Git's "theirs", and the later tests follow that swap through arrange(), of() and kindOf().
 * The table starts from shared snapshot builders and changes single fields with edited(), while
 * mergeOf() supplies the plain merge wording that is also the fallback.
 */
#include "Domain/Merge/ConflictSides.h"
#include "Domain/Merge/MergeResolved.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Support/CaseNames.h"
#include "Support/Edited.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::edited;

namespace {

// Names show the first seven characters of an id, so this one appears as "abcdef0" and the next as
// "0123456".
const QString picked = QStringLiteral("abcdef0123456789abcdef0123456789abcdef01");
const QString onto = QStringLiteral("0123456789012345678901234567890123456789");

// Passing std::nullopt as the branch stands for a detached head. Details such as rebase, merge or
// pickHead are left unset, so a case that needs them adds them through edited().
RepositorySnapshot snapshotDuring(RepositoryOperation operation, std::optional<QString> branch = QString("main"))
{
    return RepositorySnapshot { .root = "/r",
        .gitVersion = "2.47.3",
        .branch = std::move(branch),
        .head = QString(40, u'a'),
        .operation = operation };
}

// Three commits done and two to do give "commit 3 of 5", the current commit being the last one in
// done. Without an ontoName the expected names fall back to the onto id.
RepositoryRebase rebaseAtThreeOfFive(std::optional<QString> ontoName = QString("main"))
{
    const QList<RebaseCommit> done = { RebaseCommit { .action = "pick", .id = "1111111aaaa", .subject = "First" },
        RebaseCommit { .action = "pick", .id = "2222222bbbb", .subject = "Second" },
        RebaseCommit { .action = "pick", .id = "3333333cccc", .subject = "Third step" } };
    const QList<RebaseCommit> todo = { RebaseCommit { .action = "pick", .id = "4444444", .subject = "Fourth" },
        RebaseCommit { .action = "pick", .id = "5555555", .subject = "Fifth" } };
    return RepositoryRebase { .branch = QString("topic"),
        .onto = onto,
        .linesDone = 3,
        .done = done,
        .todo = todo,
        .stopped = QString("3333333cccc"),
        .ontoName = std::move(ontoName) };
}

// Pairs a snapshot with the complete set of sides expected from it; name is also the label in
// failure output.
struct SidesCase {
    const char* name;
    RepositorySnapshot snapshot;
    ConflictSides expected;
};

// Prints the name alone, which keeps failure output short. It must stay in the namespace of
// SidesCase for GoogleTest to find it.
[[maybe_unused]] void PrintTo(const SidesCase& test, std::ostream* out)
{
    *out << test.name;
}

class ConflictSidesFor : public testing::TestWithParam<SidesCase> { };

TEST_P(ConflictSidesFor, NamesTheSidesOfTheRunningOperation)
{
    // Compares whole values, so a change in any word, name, Git side, change or base text fails
    // the case.
    EXPECT_EQ(ConflictSides::forSnapshot(&GetParam().snapshot), GetParam().expected) << GetParam().name;
}

// Expected value for a merge, where "yours" and Git's "mine" are the same side. The table also
// uses it with "the incoming commit" for a rebase without details, a cherry-pick without a pick
// head and no operation at all.
const ConflictSides mergeOf(const QString& branch, const QString& incoming)
{
    return ConflictSides { .yours
        = ConflictSide { .word = "mine", .name = branch, .shortName = branch, .git = ConflictChoice::Mine },
        .other
        = ConflictSide { .word = "theirs", .name = incoming, .shortName = incoming, .git = ConflictChoice::Theirs },
        .change = "the merge",
        .base = branch };
}

// In a rebase Git replays each commit on top of the new base, so Git's "mine" is the upstream side
// and the user's own commit is "theirs". At step 3 the upstream already holds the first two
// replayed commits, hence "main + commits 1–2", while the short name stays "main". Cherry-pick and
// revert do not swap: the current branch remains Git's "mine".
INSTANTIATE_TEST_SUITE_P(Table, ConflictSidesFor,
    testing::Values(
        SidesCase { "rebase at 3 of 5",
            edited(snapshotDuring(RepositoryOperation::Rebase), [&](auto& copy) { copy.rebase = rebaseAtThreeOfFive(); }),
            ConflictSides { .yours = ConflictSide { .word = "yours",
                                .name = "commit 3 of 5 · 3333333 Third step",
                                .shortName = "commit 3 of 5",
                                .git = ConflictChoice::Theirs },
                .other = ConflictSide { .word = "upstream",
                    .name = "main + commits 1–2",
                    .shortName = "main",
                    .git = ConflictChoice::Mine },
                .change = "this commit",
                .base = "main" } },
        SidesCase { "rebase at its first step onto the start of history",
            edited(snapshotDuring(RepositoryOperation::Rebase),
                [&](auto& copy) {
                    copy.rebase = edited(rebaseAtThreeOfFive(std::nullopt), [&](auto& inner) {
                        // With neither a name nor an id to rebase onto, the upstream side is
                        // called "the start of its history". Nothing has been replayed before step
                        // 1, so no commit range is added.
                        inner.onto = QString();
                        inner.done = { RebaseCommit { .action = "pick", .id = "1111111aaaa", .subject = "First" } };
                    });
                }),
            ConflictSides { .yours = ConflictSide { .word = "yours", .name = "commit 1 of 3 · 1111111 First", .shortName = "commit 1 of 3", .git = ConflictChoice::Theirs }, .other = ConflictSide { .word = "upstream", .name = "the start of its history", .shortName = "the start of its history", .git = ConflictChoice::Mine }, .change = "this commit", .base = "the start of its history" } },
        SidesCase { "rebase with nothing done yet",
            edited(snapshotDuring(RepositoryOperation::Rebase),
                [&](auto& copy) {
                    // With both lists empty there is no commit to name, so the text is "commit 0
                    // of 0" without id or subject. The upstream name is the shortened onto id.
                    copy.rebase = edited(rebaseAtThreeOfFive(std::nullopt), [&](auto& inner) {
                        inner.done = {};
                        inner.todo = {};
                    });
                }),
            ConflictSides { .yours = ConflictSide { .word = "yours",
                                .name = "commit 0 of 0",
                                .shortName = "commit 0 of 0",
                                .git = ConflictChoice::Theirs },
                .other = ConflictSide { .word = "upstream",
                    .name = "0123456",
                    .shortName = "0123456",
                    .git = ConflictChoice::Mine },
                .change = "this commit",
                .base = "0123456" } },
        SidesCase { "rebase at step 2 names one upstream commit",
            edited(snapshotDuring(RepositoryOperation::Rebase),
                [&](auto& copy) {
                    // Two done and two to do make "commit 2 of 4". Just one commit was replayed
                    // earlier, so the name uses the singular "commit 1" instead of a range.
                    copy.rebase = edited(rebaseAtThreeOfFive(), [&](auto& inner) {
                        inner.done = { RebaseCommit { .action = "pick", .id = "1111111", .subject = "A" },
                            RebaseCommit { .action = "pick", .id = "2222222", .subject = "B" } };
                    });
                }),
            ConflictSides { .yours = ConflictSide { .word = "yours", .name = "commit 2 of 4 · 2222222 B", .shortName = "commit 2 of 4", .git = ConflictChoice::Theirs }, .other = ConflictSide { .word = "upstream", .name = "main + commit 1", .shortName = "main", .git = ConflictChoice::Mine }, .change = "this commit", .base = "main" } },
        SidesCase { "cherry-pick",
            edited(snapshotDuring(RepositoryOperation::CherryPick), [&](auto& copy) { copy.pickHead = picked; }),
            ConflictSides { .yours
                = ConflictSide { .word = "current", .name = "main", .shortName = "main", .git = ConflictChoice::Mine },
                .other = ConflictSide { .word = "cherry-pick",
                    .name = "the cherry-pick of abcdef0",
                    .shortName = "the cherry-pick of abcdef0",
                    .git = ConflictChoice::Theirs },
                .change = "the cherry-pick",
                .base = "main" } },
        SidesCase { "revert",
            edited(snapshotDuring(RepositoryOperation::Revert), [&](auto& copy) { copy.pickHead = picked; }),
            ConflictSides { .yours
                = ConflictSide { .word = "current", .name = "main", .shortName = "main", .git = ConflictChoice::Mine },
                .other = ConflictSide { .word = "revert",
                    .name = "the revert of abcdef0",
                    .shortName = "the revert of abcdef0",
                    .git = ConflictChoice::Theirs },
                .change = "the revert",
                .base = "main" } },
        SidesCase { "stash conflicts", snapshotDuring(RepositoryOperation::Conflict),
            ConflictSides { .yours = ConflictSide { .word = "stash",
                                .name = "the stash",
                                .shortName = "the stash",
                                .git = ConflictChoice::Theirs },
                .other
                = ConflictSide { .word = "current", .name = "main", .shortName = "main", .git = ConflictChoice::Mine },
                .change = "the stash",
                .base = "main" } },
        SidesCase { "merge on a detached head",
            edited(snapshotDuring(RepositoryOperation::Merge, std::nullopt),
                [&](auto& copy) {
                    // The incoming name "feature" comes from the merge message and is preferred to
                    // the shortened incomingHead. A detached head has no branch name, so the
                    // "yours" name and the base are empty.
                    copy.merge = RepositoryMerge {
                        .incomingHead = picked, .message = QString("Merge branch 'feature' into main\n\n# x") };
                }),
            mergeOf(QString(), "feature") },
        SidesCase { "rebase state without rebase details", snapshotDuring(RepositoryOperation::Rebase),
            mergeOf("main", "the incoming commit") },
        SidesCase { "pick state without a pick head", snapshotDuring(RepositoryOperation::CherryPick),
            mergeOf("main", "the incoming commit") },
        SidesCase { "no operation", snapshotDuring(RepositoryOperation::None), mergeOf("main", "the incoming commit") }),
    Orvo::Tests::CaseName());

TEST(ConflictSidesTest, NoSnapshotGivesTheMergeWording)
{
    // A null snapshot is accepted and gives the merge fallback with an empty branch name.
    EXPECT_EQ(ConflictSides::forSnapshot(nullptr), mergeOf(QString(), "the incoming commit"));
}

TEST(ConflictSidesTest, StashConflictsArrangeTheSecondSideFirst)
{
    const RepositorySnapshot stash = snapshotDuring(RepositoryOperation::Conflict);
    const ConflictSides sides = ConflictSides::forSnapshot(&stash);
    // ours() and theirs() select by Git side, not by the yours and other positions. The stash is
    // "yours" but Git's "theirs", so ours() gives the current branch.
    EXPECT_EQ(sides.ours().word, "current");
    EXPECT_EQ(sides.theirs().word, "stash");
    const QList<ConflictLine> first = { ConflictLine { .number = 1, .text = "first" } };
    const QList<ConflictLine> second = { ConflictLine { .number = 2, .text = "second" } };
    const ConflictPart part {
        .lines = {}, .gapBefore = false, .block = 0, .title = "Conflict 1 of 1", .mine = first, .theirs = second
    };
    // arrange() returns the lines of "yours" first. For the stash that is the second side, whereas
    // the merge wording on the next line keeps the order of the file.
    EXPECT_EQ(sides.arrange(part), std::make_pair(second, first));
    EXPECT_EQ(mergeOf("main", "x").arrange(part), std::make_pair(first, second));
    // The second side is left unset here, and arrange() must turn it into an empty list in the
    // "yours" position.
    const ConflictPart oneSided {
        .lines = {}, .gapBefore = false, .block = 0, .title = "Conflict 1 of 1", .mine = first
    };
    EXPECT_EQ(sides.arrange(oneSided), std::make_pair(QList<ConflictLine>(), first));
    // A context part has neither side, so both lists come back empty and its own lines are not
    // used.
    EXPECT_EQ(sides.arrange(ConflictPart::context(first, false)),
        std::make_pair(QList<ConflictLine>(), QList<ConflictLine>()));
}

TEST(ConflictSidesTest, SideWordsAndActions)
{
    const ConflictSide side {
        .word = "yours", .name = "commit 3 of 5", .shortName = "commit 3 of 5", .git = ConflictChoice::Theirs
    };
    EXPECT_EQ(side.label(), "YOURS");
    EXPECT_EQ(side.title(), "YOURS · commit 3 of 5");
    EXPECT_EQ(side.verb(), "took");
    // The verb depends on the Git side alone: Git's "mine" is "kept" and "theirs" is "took", even
    // though the word "yours" does not change.
    ConflictSide kept = side;
    kept.git = ConflictChoice::Mine;
    EXPECT_EQ(kept.verb(), "kept");
    EXPECT_EQ(side.useAction(), "Use yours");
    EXPECT_EQ(side.takeAction(), "Take yours");
    EXPECT_EQ(side.useTip(), "Take yours for the whole file, and stage it");
}

TEST(ConflictSidesTest, ResolutionsMapThroughGitsStages)
{
    const RepositorySnapshot rebase
        = edited(snapshotDuring(RepositoryOperation::Rebase), [&](auto& copy) { copy.rebase = rebaseAtThreeOfFive(); });
    const ConflictSides sides = ConflictSides::forSnapshot(&rebase);
    // A Resolution is recorded in Git's terms. During a rebase Mine therefore maps to "other" and
    // Theirs to "yours".
    EXPECT_EQ(sides.of(Resolution::Mine), sides.other);
    EXPECT_EQ(sides.of(Resolution::Theirs), sides.yours);
    // Edited and automatic results belong to neither side, so there is no side to return.
    EXPECT_EQ(sides.of(Resolution::Edited), std::nullopt);
    EXPECT_EQ(sides.of(Resolution::Automatic), std::nullopt);

    const GitPath path = GitPath::fromText("a.txt");
    // Each entry is classified twice, once with the rebase sides and once with the merge sides.
    // Remaining markers outrank how the file was resolved, so the first row is Markers in both.
    // The Theirs and Mine rows swap between the two columns, and the other rows are equal. The
    // value 42 matches none of the resolutions named here and is treated as Automatic.
    const struct {
        MergeResolved entry;
        ResolvedKind rebaseKind;
        ResolvedKind mergeKind;
    } table[] = {
        { MergeResolved { .path = path, .how = Resolution::Theirs, .hasMarkers = true, .reopens = true },
            ResolvedKind::Markers, ResolvedKind::Markers },
        { MergeResolved { .path = path, .how = Resolution::Theirs, .hasMarkers = false, .reopens = true },
            ResolvedKind::Yours, ResolvedKind::Other },
        { MergeResolved { .path = path, .how = Resolution::Mine, .hasMarkers = false, .reopens = true },
            ResolvedKind::Other, ResolvedKind::Yours },
        { MergeResolved { .path = path, .how = Resolution::Edited, .hasMarkers = false, .reopens = true },
            ResolvedKind::Edited, ResolvedKind::Edited },
        { MergeResolved { .path = path, .how = Resolution::Automatic, .hasMarkers = false, .reopens = true },
            ResolvedKind::Automatic, ResolvedKind::Automatic },
        { MergeResolved { .path = path, .how = static_cast<Resolution>(42), .hasMarkers = false, .reopens = true },
            ResolvedKind::Automatic, ResolvedKind::Automatic },
    };
    for (const auto& row : table) {
        // The entry is added to the message because a failing row in a loop would otherwise not be
        // identifiable.
        EXPECT_EQ(sides.kindOf(row.entry), row.rebaseKind) << row.entry.toString().toStdString();
        EXPECT_EQ(mergeOf("main", "x").kindOf(row.entry), row.mergeKind) << row.entry.toString().toStdString();
    }
}

} // namespace
