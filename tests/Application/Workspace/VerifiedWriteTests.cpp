/*
 * Runs a repository workspace against git repositories created for each test and checks what a
 * write reports, what it leaves on disk and which snapshot the workspace holds afterwards. Tables
 * of cases feed the parameterised tests, while the plain tests each follow one sequence. Overlap
 * is made repeatable by holding an operation open: the test asks for the write, spins until the
 * writer has been entered, acts, releases, then settles the task. A release that came before the
 * action under test would let the write end first and leave nothing to overlap.
 */
#include "Application/Workspace/RepositoryWorkspace.h"
#include "Application/Workspace/WorkspaceState.h"
#include "Desktop/Composition/ShellServices.h"
#include "Support/CaseNames.h"
#include "Support/SnapshotReads.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"
#include "WorkspaceRig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

using namespace Orvo::Domain;
using Orvo::Tests::awaitOnThisThread;
using Orvo::Tests::described;
using Orvo::Tests::failureOf;
using Orvo::Tests::HeldWriter;
using Orvo::Tests::plannedOn;
using Orvo::Tests::RigParts;
using Orvo::Tests::settledValue;
using Orvo::Tests::Snapshot;
using Orvo::Tests::spinUntil;
using Orvo::Tests::tagRequest;
using Orvo::Tests::TestRepository;
using Orvo::Tests::typeName;
using Orvo::Tests::WorkspaceRig;

namespace {

QStringList tags(const TestRepository& repository)
{
    // Empty parts are skipped so that a repository without tags gives an empty list rather than
    // one empty string, which the comparisons with QStringList() rely on.
    return repository.git({ "tag", "--list" }).text().split('\n', Qt::SkipEmptyParts);
}

// One situation in which a write must be turned away. The callback receives a rig that already has
// the test's repository open, and returns the result of the refused write only.
struct RefusedWriteCase {
    std::string name;
    RigParts parts;
    // Brings the workspace into the situation and asks for the write of the tag "refused".
    std::function<GitWriteResult(WorkspaceRig&, const Snapshot& opened, const TestRepository& other)> write;
    QString message;
    // Writes that reached the writer.
    int entered = 0;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// case type. Without it a failure would print the raw bytes of the struct.
void PrintTo(const RefusedWriteCase& refused, std::ostream* out)
{
    *out << refused.name;
}

// Has to stay above the table: both are initialised at run time in order of definition, and the
// rows copy this string.
const QString sessionChanged = "The repository session changed. Open it again before writing.";

const RefusedWriteCase refusedWrites[] = {
    { "ASecondWriteWhileOneRuns", {},
        [](WorkspaceRig& rig, const Snapshot& opened, const TestRepository&) {
            // Keeps the first write inside the writer, so that the second one is certain to meet
            // it still running.
            rig.writer->hold();
            QCoro::Task<GitWriteResult> running = rig.workspace->writeAsync(tagRequest(opened, "running"), {});
            spinUntil([&] { return rig.writer->entered == 1; });
            // Settled before the release below, so the refusal has to come at once. A workspace
            // that queued the second write would never get past this line.
            const GitWriteResult second = settledValue(rig.workspace->writeAsync(tagRequest(opened, "refused"), {}));
            rig.writer->release();
            // The first write is allowed to finish, so the tag "running" may exist afterwards.
            // That is why the test looks for the absence of "refused" and not for an empty tag
            // list.
            settledValue(std::move(running));
            return second;
        },
        sessionChanged, 1 },
    { "AWriteBuiltForAnotherFolder", {},
        [](WorkspaceRig& rig, const Snapshot&, const TestRepository& other) {
            // The request is planned on the other repository while the rig has the first one open,
            // so its snapshot does not belong to the session.
            return settledValue(rig.workspace->writeAsync(tagRequest(plannedOn(other), "refused"), {}));
        },
        sessionChanged, 0 },
    { "AWriteWithoutASnapshot", {},
        [](WorkspaceRig& rig, const Snapshot& opened, const TestRepository&) {
            GitWriteRequest request = tagRequest(opened, "refused");
            // Only the expected snapshot is taken away; the rest stays a valid tag request, so the
            // refusal can be put down to this alone.
            request.common().expected = nullptr;
            return settledValue(rig.workspace->writeAsync(request, {}));
        },
        sessionChanged, 0 },
    { "AWriteAfterDisposal", {},
        [](WorkspaceRig& rig, const Snapshot& opened, const TestRepository&) {
            // The disposal must itself end without a failure, otherwise the refusal that follows
            // would say nothing about a disposed workspace.
            EXPECT_FALSE(failureOf(rig.workspace->disposeAsync()));
            return settledValue(rig.workspace->writeAsync(tagRequest(opened, "refused"), {}));
        },
        sessionChanged, 0 },
    { "AWriteWithoutAWriter", { .writer = false },
        [](WorkspaceRig& rig, const Snapshot& opened, const TestRepository&) {
            return settledValue(rig.workspace->writeAsync(tagRequest(opened, "refused"), {}));
        },
        "Writing is not available in this workspace.", 0 },
};

class RefusedWriteTest : public testing::TestWithParam<RefusedWriteCase> { };

TEST_P(RefusedWriteTest, IsRejectedWithItsSentenceAndChangesNothing)
{
    // Both repositories are declared before the rig and are therefore destroyed after it.
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    const TestRepository other;
    other.commitFile("b.txt", "1\n", "other");
    WorkspaceRig rig(GetParam().parts);
    const Snapshot opened = rig.open(repository);

    const GitWriteResult result = GetParam().write(rig, opened, other);

    // The whole value is compared, so a refusal that carried details, a commit id or a snapshot
    // would fail even with the right sentence.
    EXPECT_EQ(result,
        (GitWriteResult { .outcome = GitWriteOutcome::Rejected,
            .message = GetParam().message,
            .details = {},
            .commitId = std::nullopt,
            .snapshot = nullptr }))
        << result.toString().toStdString();
    // Shows where the refusal happened: 0 means that the writer was never reached, and 1 in the
    // overlapping case is the first write alone.
    EXPECT_EQ(rig.writer->entered, GetParam().entered);
    EXPECT_FALSE(tags(repository).contains("refused"));
    // Matters most for the request built on the other repository, which must not be written to by
    // way of its own snapshot either.
    EXPECT_EQ(tags(other), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusedWriteTest, testing::ValuesIn(refusedWrites), Orvo::Tests::CaseName());

TEST(WriteInProgressTest, OpeningAndClosingFailWithTheirSentencesAndLeaveTheRepositoryOpen)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    const TestRepository other;
    other.commitFile("b.txt", "1\n", "other");
    WorkspaceRig rig;
    const Snapshot opened = rig.open(repository);
    rig.writer->hold();
    QCoro::Task<GitWriteResult> write = rig.workspace->writeAsync(tagRequest(opened, "held"), {});
    spinUntil([&] { return rig.writer->entered == 1; });

    // Both calls are awaited while the write is still held, so they have to fail straight away
    // instead of waiting for it.
    const auto opening = described(awaitOnThisThread(rig.workspace->openAsync(other.root(), {})).failure);
    const auto closing = described(failureOf(rig.workspace->closeAsync()));

    EXPECT_EQ(opening,
        std::make_pair(typeName<InvalidOperationException>(),
            QString("Wait for the Git operation before switching repositories.")));
    EXPECT_EQ(closing,
        std::make_pair(typeName<InvalidOperationException>(),
            QString("Wait for the Git operation before closing the repository.")));
    // Checked before the release: the two failed calls must not have dropped or replaced the
    // session that the write belongs to.
    EXPECT_TRUE(rig.workspace->holds(opened));
    rig.writer->release();
    const GitWriteResult written = settledValue(std::move(write));
    EXPECT_EQ(written.outcome, GitWriteOutcome::Succeeded) << written.toString().toStdString();
    ASSERT_TRUE(written.snapshot);
    // The refused switch must have no late effect: the write ends on the repository it was asked
    // for, and its snapshot becomes the one held.
    EXPECT_EQ(written.snapshot->root, repository.root());
    EXPECT_TRUE(rig.workspace->holds(written.snapshot));
}

// One way for the writer to end, with the result that the workspace must make of it.
struct WriterEndingCase {
    std::string name;
    HeldWriter::Ending ending;
    // The caller stops the write while it runs.
    bool stopped = false;
    GitWriteOutcome outcome;
    // None: the writer's own sentence.
    std::optional<QString> message;
    // Whether the result carries a snapshot, which the workspace must then hold.
    bool verified = true;
    // Read only as zero or more: a positive number expects the single sentence "the writer broke".
    int defects = 0;
};

void PrintTo(const WriterEndingCase& ending, std::ostream* out)
{
    *out << ending.name;
}

// An interrupted or broken write counts as uncertain and not as rejected, because git may already
// have changed something. Only the last row ends without a snapshot, as no final status could be
// read there.
const WriterEndingCase writerEndings[] = {
    { "Written", HeldWriter::Ending::Passed, false, GitWriteOutcome::Succeeded, std::nullopt, true, 0 },
    { "StoppedByTheWriter", HeldWriter::Ending::Cancelled, true, GitWriteOutcome::Uncertain,
        "The operation was interrupted. Review the refreshed repository before trying again.", true, 0 },
    { "FailedUnexpectedly", HeldWriter::Ending::Faulted, false, GitWriteOutcome::Uncertain,
        "The operation could not be verified. Review the refreshed repository before trying again.", true, 1 },
    { "LeftUnreadable", HeldWriter::Ending::Unreadable, false, GitWriteOutcome::Uncertain,
        "Tag created. The final status could not be read; refresh before continuing.", false, 0 },
};

class WriterEndingTest : public testing::TestWithParam<WriterEndingCase> { };

TEST_P(WriterEndingTest, GivesAVerifiedResultAndMovesTheGenerationOnAfterDroppingAnEarlierHistoryRead)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    WorkspaceRig rig;
    const Snapshot opened = rig.open(repository);
    // Taken after the opening and before the write, so that the difference at the end is the work
    // of the write alone.
    const qint64 generation = rig.generation();
    rig.writer->ending = GetParam().ending;
    rig.writer->hold();
    CancellationSource stop;

    // Started ahead of the write so that the write overtakes it. Its result would describe the
    // repository as it was before the change.
    QCoro::Task<std::optional<BranchSet>> earlier = rig.workspace->readBranchesAsync(opened, {});
    QCoro::Task<GitWriteResult> write = rig.workspace->writeAsync(tagRequest(opened, "v1"), stop.token());
    // Waits for both conditions with the writer still held, which shows that the read ends without
    // needing the write to finish.
    spinUntil([&] { return rig.writer->entered == 1 && earlier.isReady(); });
    // Cancelled only after the writer has been entered, so the stop falls inside the write and not
    // before it.
    if (GetParam().stopped)
        stop.cancel();
    rig.writer->release();
    const GitWriteResult result = settledValue(std::move(write));

    // The read begun before the write ended while it ran.
    EXPECT_EQ(settledValue(std::move(earlier)), std::nullopt);

    EXPECT_EQ(result.outcome, GetParam().outcome) << result.toString().toStdString();
    // Without an expected sentence the message is compared with itself, so the row "Written"
    // leaves the wording open.
    EXPECT_EQ(result.message, GetParam().message.value_or(result.message));
    EXPECT_EQ(result.snapshot != nullptr, GetParam().verified);
    // In the unreadable case the snapshot is null, and the workspace must not claim to hold that.
    EXPECT_EQ(rig.workspace->holds(result.snapshot), GetParam().verified);
    QStringList defects;
    for (const std::exception_ptr& defect : *rig.defects)
        defects << described(defect).second;
    EXPECT_EQ(defects, GetParam().defects > 0 ? QStringList { "the writer broke" } : QStringList());
    // Exactly one step for each ending, including the uncertain ones: with generation 3 before the
    // write, 4 is expected after it.
    EXPECT_EQ(rig.generation(), generation + 1);
}

INSTANTIATE_TEST_SUITE_P(Endings, WriterEndingTest, testing::ValuesIn(writerEndings), Orvo::Tests::CaseName());

// One course of a background fetch that is under way when a write is asked for.
struct QuietFetchCase {
    std::string name;
    bool reachable = true;
    // A second fetch starts and ends while the first is held open, before the write is asked for.
    bool overlapped = false;
};

void PrintTo(const QuietFetchCase& fetch, std::ostream* out)
{
    *out << fetch.name;
}

class QuietFetchTest : public testing::TestWithParam<QuietFetchCase> { };

TEST_P(QuietFetchTest, AWriteAskedWhileItRunsStartsAfterIt)
{
    const TestRepository remote = TestRepository::bare();
    const TestRepository local;
    local.commitFile("a.txt", "1\n", "first");
    local.git({ "remote", "add", "origin", remote.root() });
    local.git({ "push", "-q", "-u", "origin", "main" });
    // A branch of the remote that only a fetch brings back.
    local.git({ "push", "-q", "origin", "main:refs/heads/other" });
    // The push also created the local tracking ref. With that deleted, its return can only come
    // from the fetch.
    local.git({ "update-ref", "-d", "refs/remotes/origin/other" });
    // Done after the pushes, which need the working address, and before the rig opens the
    // repository.
    if (!GetParam().reachable)
        local.git({ "remote", "set-url", "origin", remote.root() + "/missing" });
    WorkspaceRig rig;
    const Snapshot opened = rig.open(local);
    const RepositorySyncState sync = settledValue(rig.shell.gitSync->readAsync(*opened, "origin", std::nullopt, {}));
    // Starts at a value no count can have, so the comparison below also fails if the writer is
    // never entered.
    int fetchesEnded = -1;
    QString fetched;
    // Looks at the state at the moment the writer is entered. Checking after the write had settled
    // could not tell a fetch that ended before it from one that ended during it.
    rig.writer->onEnter = [&] {
        fetchesEnded = rig.sync->ended;
        // In the unreachable case the ref is missing, and rev-parse with these options then prints
        // nothing, which gives the empty string expected below.
        fetched = local.tryGit({ "rev-parse", "--verify", "-q", "refs/remotes/origin/other" }).text();
    };

    // Has to come before the first fetch is asked for, or that one could run through unheld.
    if (GetParam().overlapped)
        rig.sync->holdFirst();

    QCoro::Task<std::optional<GitWriteResult>> fetch = rig.workspace->fetchQuietlyAsync(opened, sync, std::nullopt, {});
    if (GetParam().overlapped) {
        // Settles while the first fetch is still held. A write that waited for the latest fetch
        // only would then start too early.
        const std::optional<GitWriteResult> alongside
            = settledValue(rig.workspace->fetchQuietlyAsync(opened, sync, std::nullopt, {}));
        ASSERT_TRUE(alongside.has_value());
    }
    // Asked for before the release, so in the overlapping case the first fetch is certainly still
    // running at this point.
    QCoro::Task<GitWriteResult> write = rig.workspace->writeAsync(tagRequest(opened, "v1"), {});
    rig.sync->release();
    const GitWriteResult written = settledValue(std::move(write));
    const std::optional<GitWriteResult> fetchResult = settledValue(std::move(fetch));

    // Every fetch begun must have ended when the writer was entered. With two begun and the first
    // still open, the count would be 1 against 2.
    EXPECT_EQ(fetchesEnded, rig.sync->started);
    ASSERT_TRUE(fetchResult.has_value());
    EXPECT_EQ(fetchResult->outcome == GitWriteOutcome::Succeeded, GetParam().reachable)
        << fetchResult->toString().toStdString();
    // The other branch was pushed from main, so the fetched ref must point at the opened head.
    EXPECT_EQ(fetched, GetParam().reachable ? *opened->head : QString());
    // Holds for the unreachable remote too: a failed fetch delays the write but does not stop it.
    EXPECT_EQ(written.outcome, GitWriteOutcome::Succeeded) << written.toString().toStdString();
    EXPECT_EQ(tags(local), QStringList { "v1" });
}

INSTANTIATE_TEST_SUITE_P(Fetches, QuietFetchTest,
    testing::Values(QuietFetchCase { "ThatSucceeds", true, false }, QuietFetchCase { "ThatFails", false, false },
        QuietFetchCase { "OutlastingALaterOne", true, true }),
    Orvo::Tests::CaseName());

TEST(WorkspaceDisposalTest, WaitsForTheRunningWriteThenRefusesEverythingAndChangesNothing)
{
    const TestRepository repository;
    const QString head = repository.commitFile("a.txt", "1\n", "first");
    const QTemporaryDir saves;
    WorkspaceRig rig;
    const Snapshot opened = rig.open(repository);
    rig.writer->hold();
    QCoro::Task<GitWriteResult> write = rig.workspace->writeAsync(tagRequest(opened, "held"), {});
    spinUntil([&] { return rig.writer->entered == 1; });

    QCoro::Task<bool> disposal = Orvo::Tests::endedAsync(rig.workspace->disposeAsync());
    // Gives the disposal a chance to end too early. Without a turn of the event loop, the check
    // that it is still pending would prove little.
    QCoreApplication::processEvents();
    EXPECT_FALSE(disposal.isReady());
    rig.writer->release();
    EXPECT_TRUE(settledValue(std::move(disposal)));
    const GitWriteResult written = settledValue(std::move(write));
    EXPECT_EQ(written.outcome, GitWriteOutcome::Succeeded) << written.toString().toStdString();
    // The calls below use this snapshot, so the test stops here if it is null.
    ASSERT_TRUE(written.snapshot);

    // After disposal the calls differ in how they decline: opening and saving throw, refreshing
    // gives null, closing ends without a failure, and writing returns its rejection as a result.
    EXPECT_EQ(described(awaitOnThisThread(rig.workspace->openAsync(repository.root(), {})).failure).first,
        typeName<ObjectDisposedException>());
    EXPECT_EQ(settledValue(rig.workspace->refreshAsync({})), nullptr);
    EXPECT_FALSE(failureOf(rig.workspace->closeAsync()));
    EXPECT_FALSE(rig.workspace->holds(written.snapshot));
    // Uses the newest snapshot the workspace gave out, so the rejection comes from the disposal
    // and not from an outdated snapshot.
    EXPECT_EQ(settledValue(rig.workspace->writeAsync(tagRequest(written.snapshot, "late"), {})).message,
        "The repository session changed. Open it again before writing.");
    const QString destination = saves.filePath("a.txt");
    EXPECT_EQ(described(awaitOnThisThread(rig.workspace->saveFileAsync(
                                              written.snapshot, head, GitPath(QByteArray("a.txt")), destination, {}))
                            .failure)
                  .first,
        typeName<ObjectDisposedException>());

    // Still the one held write: the late one never got as far as the writer, and the tag list
    // confirms it.
    EXPECT_EQ(rig.writer->entered, 1);
    EXPECT_EQ(tags(repository), QStringList { "held" });
    EXPECT_FALSE(QFile::exists(destination));
}

TEST(WorkspaceWithoutHistoryTest, SavingAFileVersionFailsAsAnInvalidOperation)
{
    const TestRepository repository;
    const QString head = repository.commitFile("a.txt", "1\n", "first");
    const QTemporaryDir saves;
    // The repository can still be opened without the readers; only the saving is expected to fail.
    WorkspaceRig rig(RigParts { .readers = false });
    const Snapshot opened = rig.open(repository);

    const auto failure = described(awaitOnThisThread(
        rig.workspace->saveFileAsync(opened, head, GitPath(QByteArray("a.txt")), saves.filePath("a.txt"), {}))
                                       .failure);

    EXPECT_EQ(failure.first, typeName<InvalidOperationException>());
    EXPECT_FALSE(QFile::exists(saves.filePath("a.txt")));
}

struct FinalReadCase {
    std::string name;
    // The write asked for on the opened snapshot (a stash entry of a.txt's change "2" is there).
    std::function<GitWriteRequest(const Snapshot& opened)> request;
    // Words of the git run that writes.
    QString write;
    // a.txt afterwards.
    QByteArray content;
};

void PrintTo(const FinalReadCase& test, std::ostream* out)
{
    *out << test.name;
}

// The two writers differ in how they prove their result, yet both must lead to a single whole
// read. The spaces around the git words keep them from matching inside a longer word.
const FinalReadCase finalReads[] = {
    // The tag writer proves its tag by the ref alone: the workspace reads the repository after it.
    { "WriterWithoutAWholeRead", [](const Snapshot& opened) { return tagRequest(opened, "v1"); }, " tag ", "1\n" },
    // The stash writer proves an apply by reading the whole repository: that read is shown.
    { "WriterThatReadTheWholeRepository",
        [](const Snapshot& opened) {
            return GitWriteRequest(StashRequest {
                .common = { .expected = opened }, .stash = { .id = opened->stashHead }, .action = StashAction::Apply });
        },
        " stash apply ", "2\n" },
};

class FinalReadTest : public testing::TestWithParam<FinalReadCase> { };

TEST_P(FinalReadTest, TheRepositoryIsReadOnceAfterGitWroteAndThatReadIsTheSnapshotShown)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    repository.write("a.txt", "2\n");
    // Puts a.txt back to "1" and leaves "2" only in the stash entry, so the content afterwards
    // tells whether the apply took place.
    repository.git({ "stash", "push", "--quiet" });
    WorkspaceRig rig;
    const Snapshot opened = rig.open(repository);
    // Drops the runs made by the opening, whose own status would otherwise be counted.
    rig.git.clear();

    const GitWriteResult result = settledValue(rig.workspace->writeAsync(GetParam().request(opened), {}));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(repository.read("a.txt"), GetParam().content);
    const QStringList runs = rig.git.takeRuns();
    // Index of the first run that writes. If there is none it equals the number of runs, which the
    // assertion below catches before the list is cut.
    const qsizetype written = std::find_if(runs.begin(), runs.end(), [](const QString& run) {
        return run.contains(GetParam().write);
    }) - runs.begin();
    ASSERT_LT(written, runs.size()) << runs.join('\n').toStdString();
    // One status after the write's git: the whole read's.
    EXPECT_EQ(runs.mid(written).filter(" status ").size(), 1) << runs.join('\n').toStdString();
    EXPECT_EQ(runs.mid(written).filter(" --ahead-behind").size(), 1) << runs.join('\n').toStdString();
    ASSERT_TRUE(result.snapshot);
    EXPECT_TRUE(rig.workspace->holds(result.snapshot));
    // A separate read made now serves as the reference, so the snapshot shown must match the
    // repository as it stands after the write.
    RepositorySnapshot now = Orvo::Tests::fullRead(repository);
    // A copy, because the index fingerprint is overwritten before the comparison.
    RepositorySnapshot shown = *result.snapshot;
    // Git's status may have written the index again since, refreshing it.
    shown.indexFingerprint = now.indexFingerprint;
    EXPECT_EQ(shown, now);
}

INSTANTIATE_TEST_SUITE_P(Writers, FinalReadTest, testing::ValuesIn(finalReads), Orvo::Tests::CaseName());

TEST(ShellWorkspaceTest, OpensReadsAndWritesThroughTheShellsPorts)
{
    const TestRepository repository;
    const QString head = repository.commitFile("a.txt", "1\n", "first");
    const QTemporaryDir saves;
    const Orvo::Desktop::ShellServices shell = Orvo::Desktop::ShellServices::create(
        Orvo::Desktop::ShellSettings { .applicationData = std::nullopt, .memorySecrets = true });
    // Only a reference into the shell's services, so the shell has to stay alive for the whole
    // test.
    Orvo::Application::RepositoryWorkspace& workspace = *shell.workspace;

    const Snapshot opened = settledValue(workspace.openAsync(repository.root(), {}));
    ASSERT_TRUE(opened);
    const qint64 generation = workspace.state()->current()->lease().generation();
    // Settled before the write is asked for, so unlike a read that a write overtakes, it must
    // deliver its branches.
    const std::optional<BranchSet> branches = settledValue(workspace.readBranchesAsync(opened, {}));
    const GitWriteResult written = settledValue(workspace.writeAsync(tagRequest(opened, "v1"), {}));
    // Passes the snapshot from before the write together with the commit to read from. The save
    // must still work although the generation has moved on.
    settledValue(workspace.saveFileAsync(opened, head, GitPath(QByteArray("a.txt")), saves.filePath("a.txt"), {}));

    ASSERT_TRUE(branches.has_value());
    EXPECT_EQ(branches->current, "main");
    EXPECT_EQ(written.outcome, GitWriteOutcome::Succeeded) << written.toString().toStdString();
    EXPECT_TRUE(workspace.holds(written.snapshot));
    EXPECT_EQ(workspace.state()->current()->lease().generation(), generation + 1);
    EXPECT_EQ(tags(repository), QStringList { "v1" });
    QFile saved(saves.filePath("a.txt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "1\n");
    EXPECT_FALSE(failureOf(workspace.disposeAsync()));
}

} // namespace
