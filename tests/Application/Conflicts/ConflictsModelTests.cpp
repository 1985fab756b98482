// The conflict list and scope following real repositories stopped on conflicts, the open conflicted file read into
// blocks, and the resolution writes through the real writer.

#include "../Live/LiveRig.h"
#include "../Live/RepositoryStates.h"
#include "Application/Conflicts/ConflictsModel.h"
#include "Application/Live/Repository.h"
#include "Support/CaseNames.h"
#include "Support/LoaderReads.h"
#include "Support/TaskOutcomes.h"
#include "Support/TestRepository.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using Application::ConflictsModel;
using Domain::ConflictChoice;
using Domain::ConflictPart;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::MergeConflict;
using Domain::MergeResolved;
using namespace Qt::StringLiterals;

// Lines one and seven differ from the base on both sides and in different ways. The five common
// lines between them keep the two changes apart, so a merge gives two conflict blocks instead of
// one long one.
const QByteArray base = "one\ntwo\nthree\nfour\nfive\nsix\nseven\n";
const QByteArray ours = "ONE\ntwo\nthree\nfour\nfive\nsix\nSEVEN\n";
const QByteArray theirs = "uno\ntwo\nthree\nfour\nfive\nsix\nsiete\n";

// A merge of "other" into main stopped with two conflict blocks in "a.txt" (lines one and seven).
void mergeWithTwoBlocks(const TestRepository& repository)
{
    // The base is committed before the branch is made, so it becomes the common ancestor. Without
    // it git would see the file added on both sides, and the unchanged middle lines could not be
    // told from the changed ones in the same way.
    repository.commitFile(u"a.txt"_s, base, u"Base"_s);
    repository.git({ u"switch"_s, u"-c"_s, u"other"_s });
    repository.commitFile(u"a.txt"_s, theirs, u"Theirs"_s);
    repository.git({ u"switch"_s, u"main"_s });
    repository.commitFile(u"a.txt"_s, ours, u"Ours"_s);
    // This merge is meant to stop, and git then exits with a non-zero code, so it runs through
    // tryGit, unlike the steps before it.
    repository.tryGit({ u"merge"_s, u"other"_s });
}

// A merge of "other", which changed "a.txt", into main, which deleted it.
void mergeDeletedOnMine(const TestRepository& repository)
{
    repository.commitFile(u"a.txt"_s, base, u"Base"_s);
    repository.git({ u"switch"_s, u"-c"_s, u"other"_s });
    repository.commitFile(u"a.txt"_s, theirs, u"Theirs"_s);
    repository.git({ u"switch"_s, u"main"_s });
    // `git rm` stages the deletion as well, so the commit that follows needs no add.
    repository.git({ u"rm"_s, u"-q"_s, u"a.txt"_s });
    repository.git({ u"commit"_s, u"-q"_s, u"-m"_s, u"Delete"_s });
    // One side deleted the file and the other changed it, so git stops without writing markers and
    // leaves the version from other in the working tree.
    repository.tryGit({ u"merge"_s, u"other"_s });
}

// Gives a copy of the record in the current snapshot, or nothing when the path is not in conflict.
// The copy does not follow later snapshots, so the tests ask again after a write or a refresh.
std::optional<MergeConflict> conflictOn(const ConflictsModel& model, const QString& path)
{
    for (const MergeConflict& conflict : model.files().conflicts)
        if (conflict.file.path.isSame(Domain::GitPath::fromText(path)))
            return conflict;
    return std::nullopt;
}

// The counterpart of conflictOn for files whose conflict is already resolved; here too the result
// is a copy taken from the current snapshot.
std::optional<MergeResolved> resolvedOn(const ConflictsModel& model, const QString& path)
{
    for (const MergeResolved& resolved : model.files().resolved)
        if (resolved.path.isSame(Domain::GitPath::fromText(path)))
            return resolved;
    return std::nullopt;
}

// Keeps the conflict blocks in file order and drops the plain text between them. The list belongs
// to the view it came from: after a block is taken it has to be built again, because the blocks
// left move up in it.
QList<ConflictPart> blocksOf(const Domain::ConflictView& view)
{
    QList<ConflictPart> blocks;
    for (const ConflictPart& part : view.parts)
        if (part.isBlock())
            blocks.append(part);
    return blocks;
}

// Opens a conflict in the model, or closes the open one when given nothing, and waits for the end.
// A failed ASSERT leaves just this helper, so the calling test still runs on.
void show(ConflictsModel& model, std::optional<MergeConflict> conflict)
{
    ASSERT_TRUE(awaitCompletion(model.show(std::move(conflict))).value);
}

// Waits for the load the content is busy with. A write or a refresh makes the model read the shown
// file again, and without this wait a test could still compare the earlier view.
void settle(ConflictsModel& model)
{
    ASSERT_TRUE(awaitCompletion(model.content().currentLoadAsync()).value);
}

// One marker of either kind is enough, so a block that was removed only in part still counts as
// open.
bool hasMarkers(const QByteArray& text)
{
    return text.contains("<<<<<<<") || text.contains(">>>>>>>");
}

// One repository state with the words expected for it. `conflicted` is true by default, so just
// the clean case sets it, and an empty `resolves` also means that the scope is expected to have no
// view.
struct ScopeCase {
    std::string name;
    RepositoryState state;
    bool conflicted = true;
    QString resolves;
    QString lead;
};

// GoogleTest finds this overload through the namespace of the argument and prints the name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const ScopeCase& scopeCase, std::ostream* out)
{
    *out << scopeCase.name;
}

class ConflictScopes : public testing::TestWithParam<ScopeCase> { };

TEST_P(ConflictScopes, FollowTheOperationThatOwnsTheConflicts)
{
    const ScopeCase& scopeCase = GetParam();
    LiveRig rig;
    TestRepository local;
    local.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    bringTo(local, scopeCase.state);
    ConflictsModel& model = rig.repository->conflicts();
    // Before a repository is open the model has to be empty, which shows that the values checked
    // further down come from the opened one.
    EXPECT_EQ(model.files(), Domain::MergeFiles::empty());
    EXPECT_FALSE(model.scope().hasView());

    // The expectations follow without another wait, so they rely on the first snapshot being in
    // place when open() returns.
    rig.open(local);

    EXPECT_EQ(conflictOn(model, u"a.txt"_s).has_value(), scopeCase.conflicted);
    EXPECT_EQ(model.scope().resolves, scopeCase.resolves);
    EXPECT_EQ(model.scope().lead, scopeCase.lead);
    EXPECT_EQ(model.scope().hasView(), !scopeCase.resolves.isEmpty());
}

// A stash that was applied with conflicts leaves no operation for git to continue or abort, so its
// expected words speak of the conflict itself, while the other stopped states name their
// operation.
INSTANTIATE_TEST_SUITE_P(States, ConflictScopes,
    testing::Values(ScopeCase { .name = "clean",
                        .state = RepositoryState::Clean,
                        .conflicted = false,
                        .resolves = QString(),
                        .lead = QString() },
        ScopeCase { .name = "merge",
            .state = RepositoryState::Merging,
            .resolves = u"merge"_s,
            .lead = u"Merge in progress:"_s },
        ScopeCase { .name = "rebase",
            .state = RepositoryState::Rebasing,
            .resolves = u"rebase"_s,
            .lead = u"Rebase in progress:"_s },
        ScopeCase { .name = "cherry-pick",
            .state = RepositoryState::CherryPicking,
            .resolves = u"cherry-pick"_s,
            .lead = u"Cherry-pick in progress:"_s },
        ScopeCase { .name = "revert",
            .state = RepositoryState::Reverting,
            .resolves = u"revert"_s,
            .lead = u"Revert in progress:"_s },
        ScopeCase { .name = "stash conflicts",
            .state = RepositoryState::StashConflicts,
            .resolves = u"conflict"_s,
            .lead = u"Conflict resolution:"_s }),
    CaseName());

// Walks one file through its whole resolution: two open blocks, then one, then none but still
// unmerged in the index, then staged. Each stage starts from the state the one before left in the
// repository, so the steps cannot change places.
TEST(ConflictsModelTest, TakesOneBlockAtATimeAndMarksTheFileResolvedOnlyWithoutMarkers)
{
    LiveRig rig;
    TestRepository local;
    mergeWithTwoBlocks(local);
    rig.open(local);
    ConflictsModel& model = rig.repository->conflicts();
    ASSERT_TRUE(conflictOn(model, u"a.txt"_s));
    show(model, conflictOn(model, u"a.txt"_s));
    ASSERT_TRUE(model.shown());
    QList<ConflictPart> blocks = blocksOf(model.content().value());
    ASSERT_EQ(blocks.size(), 2) << model.content().value().toString().toStdString();
    EXPECT_FALSE(model.content().value().hash.isEmpty());
    // Plain text parts are in the same list as the blocks, and the model must refuse them although
    // they come from the shown view.
    for (const ConflictPart& part : model.content().value().parts)
        EXPECT_EQ(model.canTake(part), part.isBlock());

    // Mine for the first block: "ONE" is in the working file, the second block is still open.
    const std::optional<GitWriteResult> taken = valueOf(model.takeAsync(blocks[0], model.scope().sides.yours.git));
    // An empty optional means that the model refused before writing, while a failed write still
    // gives a result. The check also has to come before the arrow accesses below.
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->outcome, GitWriteOutcome::Succeeded) << taken->message.toStdString();
    // The message counts from one and uses the number of blocks before the write: blocks[0] of two
    // gives "1 of 2".
    EXPECT_EQ(taken->message, u"Conflict 1 of 2 in a.txt now uses mine."_s);
    const QByteArray afterFirst = local.read(u"a.txt"_s);
    EXPECT_TRUE(afterFirst.startsWith("ONE\ntwo\n")) << afterFirst.toStdString();
    EXPECT_TRUE(hasMarkers(afterFirst));
    // The remaining block has to come from the new reading. After it blocks[0] is the conflict on
    // line seven, which was blocks[1] before.
    settle(model);
    blocks = blocksOf(model.content().value());
    ASSERT_EQ(blocks.size(), 1);

    // While a marker remains the file cannot be marked resolved, and nothing is written.
    const std::optional<MergeConflict> open = conflictOn(model, u"a.txt"_s);
    ASSERT_TRUE(open);
    EXPECT_FALSE(open->canMarkResolved());
    EXPECT_TRUE(model.files().isBlocked());
    // The counter is noted before the call, so an unchanged value proves that the refusal came
    // before the writer was reached and not from git.
    const int entered = rig.writer->entered;
    EXPECT_EQ(valueOf(model.stageAsync(*open)), std::nullopt);
    EXPECT_EQ(rig.writer->entered, entered);
    // `ls-files -u` lists the unmerged index entries, so the path in its output shows that the
    // file was not staged behind the refusal.
    EXPECT_TRUE(local.git({ u"ls-files"_s, u"-u"_s, u"a.txt"_s }).text().contains(u"a.txt"_s));

    // Theirs for the last block, then the file is marked resolved; the next snapshot closes the file.
    const std::optional<GitWriteResult> second = valueOf(model.takeAsync(blocks[0], model.scope().sides.other.git));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->outcome, GitWriteOutcome::Succeeded) << second->message.toStdString();
    // The file now mixes both sides: "ONE" from mine in line one, "siete" from theirs in line
    // seven, and the common lines untouched.
    EXPECT_EQ(local.read(u"a.txt"_s), QByteArray("ONE\ntwo\nthree\nfour\nfive\nsix\nsiete\n"));
    settle(model);
    // Taking the last block removes the markers but does not stage the file, so it is still listed
    // as a conflict. What has changed is that it may now be marked resolved.
    const std::optional<MergeConflict> done = conflictOn(model, u"a.txt"_s);
    ASSERT_TRUE(done);
    EXPECT_TRUE(done->canMarkResolved());
    const std::optional<GitWriteResult> staged = valueOf(model.stageAsync(*done));
    ASSERT_TRUE(staged);
    EXPECT_EQ(staged->outcome, GitWriteOutcome::Succeeded) << staged->message.toStdString();
    // No output means that the index has no unmerged entry left for any path.
    EXPECT_EQ(local.git({ u"ls-files"_s, u"-u"_s }).text(), QString());
    EXPECT_FALSE(model.files().isBlocked());
    EXPECT_TRUE(resolvedOn(model, u"a.txt"_s));
    EXPECT_EQ(model.shown(), std::nullopt);
    EXPECT_EQ(model.content().value(), Domain::ConflictView::empty());
}

// With one side deleted there are no blocks to choose from, so the choice is between whole sides.
// The view then holds advice instead of parts.
TEST(ConflictsModelTest, ADeletedSideReadsNoFileAndOffersNoBlock)
{
    LiveRig rig;
    TestRepository local;
    mergeDeletedOnMine(local);
    rig.open(local);
    ConflictsModel& model = rig.repository->conflicts();
    const std::optional<MergeConflict> conflict = conflictOn(model, u"a.txt"_s);
    ASSERT_TRUE(conflict);
    ASSERT_TRUE(conflict->missingOnMine());
    // Had the working file been read, its text (without markers) would say that no block is left.
    ASSERT_TRUE(local.read(u"a.txt"_s).startsWith("uno"));

    show(model, conflict);

    const Domain::ConflictView& view = model.content().value();
    EXPECT_EQ(view.parts, QList<ConflictPart> {});
    EXPECT_EQ(view.hash, QString());
    EXPECT_EQ(
        view.message, u"Use mine to delete the file, as main did, or Use theirs to keep the version from other."_s);
    // The advice above is part of the loaded value. The message of the content itself stays empty,
    // so the view is not reported twice.
    EXPECT_EQ(model.content().message(), QString());
    // The view offers no block, so one is made by hand. It gets past the question whether a part
    // is a block, which leaves the missing text as the ground for the refusal.
    const ConflictPart block { .block = 0 };
    EXPECT_FALSE(model.canTake(block));
    const int entered = rig.writer->entered;
    EXPECT_EQ(valueOf(model.takeAsync(block, ConflictChoice::Mine)), std::nullopt);
    EXPECT_EQ(rig.writer->entered, entered);

    // A whole side still resolves it: theirs keeps the changed file.
    const std::optional<GitWriteResult> used = valueOf(model.useAsync(conflict->file.path, model.scope().sides.other));
    ASSERT_TRUE(used);
    EXPECT_EQ(used->outcome, GitWriteOutcome::Succeeded) << used->message.toStdString();
    EXPECT_EQ(local.read(u"a.txt"_s), theirs);
    // Using a whole side also settles the index, so unlike after taking blocks no separate
    // stageAsync is needed before the conflict leaves the list.
    EXPECT_EQ(conflictOn(model, u"a.txt"_s), std::nullopt);
    EXPECT_EQ(model.shown(), std::nullopt);
}

TEST(ConflictsModelTest, ShowingTheSamePathAgainKeepsTheReading)
{
    LiveRig rig;
    TestRepository local;
    mergeWithTwoBlocks(local);
    // A second file that plays no part in the merge. Changing it later gives a new snapshot while
    // the text of the shown file stays the same.
    local.write(u"b.txt"_s, "b\n");
    rig.open(local);
    ConflictsModel& model = rig.repository->conflicts();
    // Set up before the first show, so that the first reading is counted as well.
    LoaderReads reads(model.content());
    std::optional<MergeConflict> conflict = conflictOn(model, u"a.txt"_s);
    ASSERT_TRUE(conflict);
    show(model, conflict);
    ASSERT_EQ(reads.count, 1);
    const Domain::ConflictView first = model.content().value();

    // The same path with another record (as a later snapshot gives it): only the record is replaced.
    conflict->blocks = 7;
    // The real record has two blocks, so the made-up 7 can be recognised: shown() must return it,
    // although the count of readings and the view stay as they were.
    show(model, conflict);
    EXPECT_EQ(reads.count, 1);
    EXPECT_EQ(model.shown(), conflict);
    EXPECT_EQ(model.content().value(), first);

    // An unrelated change: the next snapshot reads the shown file again.
    local.write(u"b.txt"_s, "changed\n");
    rig.refresh();
    settle(model);
    EXPECT_EQ(reads.count, 2);
    // The file was read a second time but its text had not changed, so the new view equals the
    // first one.
    EXPECT_EQ(model.content().value(), first);

    // Nothing shown clears the content.
    show(model, std::nullopt);
    EXPECT_EQ(model.shown(), std::nullopt);
    EXPECT_EQ(model.content().value(), Domain::ConflictView::empty());
}

// How the conflict was resolved and what was done to the file afterwards, which together decide
// whether reopening would throw away work of the user.
struct ReopenCase {
    std::string name;
    // Resolve with a whole side (mine), or by writing the file and marking it resolved.
    bool edited = false;
    // The working file edited outside after the resolution was staged.
    bool editedAfter = false;
    // The answer expected from requestReopenAsync: true when the user has to be asked first and
    // nothing is written, false when the file is reopened at once.
    bool asks = false;
};

void PrintTo(const ReopenCase& reopenCase, std::ostream* out)
{
    *out << reopenCase.name;
}

class ReopenRequests : public testing::TestWithParam<ReopenCase> { };

TEST_P(ReopenRequests, AskFirstOnlyForTheUsersOwnEdit)
{
    const ReopenCase& reopenCase = GetParam();
    LiveRig rig;
    TestRepository local;
    mergeWithTwoBlocks(local);
    rig.open(local);
    ConflictsModel& model = rig.repository->conflicts();
    const std::optional<MergeConflict> conflict = conflictOn(model, u"a.txt"_s);
    ASSERT_TRUE(conflict);
    std::optional<GitWriteResult> resolved;
    if (reopenCase.edited) {
        // Text without markers replaces both blocks. The refresh must come before staging, since
        // the record read earlier still counts the blocks and could not be marked resolved.
        local.write(u"a.txt"_s, "my own\n");
        rig.refresh();
        resolved = valueOf(model.stageAsync(*conflictOn(model, u"a.txt"_s)));
    } else {
        resolved = valueOf(model.useAsync(conflict->file.path, model.scope().sides.yours));
    }
    ASSERT_TRUE(resolved);
    ASSERT_EQ(resolved->outcome, GitWriteOutcome::Succeeded) << resolved->message.toStdString();
    const std::optional<MergeResolved> entry = resolvedOn(model, u"a.txt"_s);
    ASSERT_TRUE(entry);
    ASSERT_TRUE(entry->canReopen()) << entry->toString().toStdString();
    // Without a later edit the first entry is used as it is. With one, the entry is read again
    // after the refresh, so that the request is made with what the model knows by then.
    std::optional<MergeResolved> asked = entry;
    if (reopenCase.editedAfter) {
        local.write(u"a.txt"_s, "mine, and a later fix\n");
        rig.refresh();
        asked = resolvedOn(model, u"a.txt"_s);
        ASSERT_TRUE(asked);
    }
    // Noted after the edits above, so the comparison below covers the user's last text and not the
    // merge result.
    const QByteArray before = local.read(u"a.txt"_s);
    const int entered = rig.writer->entered;

    EXPECT_EQ(valueOf(model.requestReopenAsync(*asked)), reopenCase.asks);

    if (reopenCase.asks) {
        EXPECT_EQ(rig.writer->entered, entered);
        EXPECT_EQ(local.read(u"a.txt"_s), before);
        EXPECT_EQ(local.git({ u"ls-files"_s, u"-u"_s }).text(), QString());
    } else {
        // Exactly one write goes through, and it brings back both the unmerged record and the
        // markers in the file.
        EXPECT_EQ(rig.writer->entered, entered + 1);
        EXPECT_TRUE(conflictOn(model, u"a.txt"_s));
        EXPECT_TRUE(hasMarkers(local.read(u"a.txt"_s)));
    }
}

INSTANTIATE_TEST_SUITE_P(Resolutions, ReopenRequests,
    testing::Values(ReopenCase { .name = "a side choice reopens at once", .edited = false, .asks = false },
        ReopenCase { .name = "an edited resolution asks and writes nothing", .edited = true, .asks = true },
        ReopenCase { .name = "a side choice edited afterwards asks and writes nothing",
            .edited = false,
            .editedAfter = true,
            .asks = true }),
    CaseName());

// Calls the writing methods of the model one after another while the repository needs review. The
// arguments are made beforehand and would otherwise be accepted as far as possible, so that the
// refusals come from that state.
TEST(ConflictsModelTest, WritesNothingWhileTheRepositoryCannotResolve)
{
    LiveRig rig;
    TestRepository local;
    mergeWithTwoBlocks(local);
    rig.open(local);
    ConflictsModel& model = rig.repository->conflicts();
    const std::optional<MergeConflict> conflict = conflictOn(model, u"a.txt"_s);
    ASSERT_TRUE(conflict);
    show(model, conflict);
    const ConflictPart block = blocksOf(model.content().value()).value(0);
    // Has to hold before the state changes; otherwise the refusal below could have another cause.
    ASSERT_TRUE(model.canTake(block));
    const MergeResolved entry { .path = conflict->file.path, .how = Domain::Resolution::Mine, .reopens = true };
    MergeConflict noBlocks = *conflict;
    // An open block would be a reason of its own to refuse staging, so the copy claims to have
    // none.
    noBlocks.blocks = 0;
    const QByteArray before = local.read(u"a.txt"_s);
    rig.repository->setNeedsReview(true);

    EXPECT_FALSE(model.canTake(block));
    EXPECT_EQ(valueOf(model.takeAsync(block, ConflictChoice::Mine)), std::nullopt);
    EXPECT_EQ(valueOf(model.useAsync(conflict->file.path, model.scope().sides.yours)), std::nullopt);
    EXPECT_EQ(valueOf(model.openToolAsync(conflict->file.path, true)), std::nullopt);
    EXPECT_EQ(valueOf(model.stageAsync(noBlocks)), std::nullopt);
    EXPECT_EQ(valueOf(model.reopenAsync(entry)), std::nullopt);
    // False usually means that the file was reopened without asking. Here it means just that there
    // is nothing to ask, and the counter below shows that nothing was written.
    EXPECT_FALSE(valueOf(model.requestReopenAsync(entry)));

    // The merge was set up with git directly and not through the writer, so the count can be
    // compared with zero.
    EXPECT_EQ(rig.writer->entered, 0);
    EXPECT_EQ(local.read(u"a.txt"_s), before);
}

// A block choice must not land on a file that is no longer what the user saw, and a write stopped before git ran
// must leave the conflict as it was.
struct BlockFaultCase {
    std::string name;
    bool editedAfterShown = false;
    bool cancelled = false;
};

void PrintTo(const BlockFaultCase& faultCase, std::ostream* out)
{
    *out << faultCase.name;
}

class BlockFault : public testing::TestWithParam<BlockFaultCase> { };

TEST_P(BlockFault, LeavesTheFileAndTheConflictAsTheyWere)
{
    const BlockFaultCase& faultCase = GetParam();
    LiveRig rig;
    TestRepository local;
    mergeWithTwoBlocks(local);
    rig.open(local);
    ConflictsModel& model = rig.repository->conflicts();
    show(model, conflictOn(model, u"a.txt"_s));
    const QList<ConflictPart> blocks = blocksOf(model.content().value());
    ASSERT_EQ(blocks.size(), 2);
    // The new line goes after the last block and leaves the chosen block as it was. The write must
    // still be refused, since the file as a whole is no longer the one shown.
    if (faultCase.editedAfterShown) {
        QByteArray edited = local.read(u"a.txt"_s);
        edited.append("added in the editor\n");
        local.write(u"a.txt"_s, edited);
    }
    const QByteArray before = local.read(u"a.txt"_s);
    if (faultCase.cancelled)
        rig.writer->hold();

    // The task is kept instead of awaited at once, because the cancelled case has to act while the
    // write is under way.
    QCoro::Task<std::optional<GitWriteResult>> taking = model.takeAsync(blocks[0], ConflictChoice::Theirs);
    if (faultCase.cancelled) {
        // The cancellation must reach a write that has entered the writer and is held there. It is
        // cancelled before the release; the other way round git could already have run.
        runEventsUntil([&] { return rig.writer->entered == 1; });
        rig.repository->writer().cancel();
        rig.writer->release();
    }
    const std::optional<GitWriteResult> taken = valueOf(std::move(taking));

    ASSERT_TRUE(taken);
    // Both faults give a result that is not a success, unlike the refusals elsewhere that give no
    // result at all.
    EXPECT_NE(taken->outcome, GitWriteOutcome::Succeeded) << taken->message.toStdString();
    EXPECT_EQ(local.read(u"a.txt"_s), before);
    rig.refresh();
    const std::optional<MergeConflict> still = conflictOn(model, u"a.txt"_s);
    ASSERT_TRUE(still);
    // MERGE_HEAD still names the tip of other, so the merge is in progress as before and was
    // neither ended nor aborted.
    EXPECT_EQ(local.git({ u"rev-parse"_s, u"-q"_s, u"--verify"_s, u"MERGE_HEAD"_s }).text(),
        local.git({ u"rev-parse"_s, u"other"_s }).text());
    EXPECT_TRUE(local.git({ u"ls-files"_s, u"-u"_s, u"a.txt"_s }).text().contains(u"a.txt"_s));
}

INSTANTIATE_TEST_SUITE_P(Faults, BlockFault,
    testing::Values(BlockFaultCase { .name = "the file was edited after it was shown", .editedAfterShown = true },
        BlockFaultCase { .name = "the write was cancelled before git ran", .cancelled = true }),
    CaseName());

} // namespace
} // namespace Orvo::Tests
