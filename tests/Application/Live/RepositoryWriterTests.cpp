#include "Application/Live/Repository.h"
#include "Application/Live/RepositoryWriter.h"
#include "Application/Live/StatusBarState.h"
#include "LiveRig.h"
#include "Support/CaseNames.h"
#include "Support/SnapshotReads.h"
#include "Support/TestRepository.h"
#include "ThrowingWrites.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using Application::Repository;
using namespace Domain;
using namespace Qt::StringLiterals;

const QString reviewSentence
    = u"The last operation's outcome is not verified. Refresh (F5) and review the repository before changing it."_s;
const QString readingSentence = u"The repository is still being read. Try again once its status is shown."_s;
const QString stateSentence
    = u"This operation is unavailable for the current repository state. Review the repository warning and pending merge."_s;
const QString writeUndisplayed
    = u"The operation outcome could not be displayed. Refresh and review HEAD and staged content before trying again."_s;
const QString syncUndisplayed
    = u"The synchronization result could not be displayed. Review the local and remote branch before retrying."_s;

const QString earlierError = u"An earlier failure."_s;
const QString earlierDetails = u"Earlier details."_s;

// A repository with "a.txt" committed on main, its main pushed to a bare remote "origin" and tracking it, and
// "b.txt" staged.
struct Remoted {
    Remoted()
    {
        local.commitFile("a.txt", "base\n", "Base");
        local.git({ "remote", "add", "origin", bare.root() });
        local.git({ "push", "--quiet", "-u", "origin", "main" });
        local.write("b.txt", "staged\n");
        local.git({ "add", "b.txt" });
    }

    int commits() const { return local.git({ "rev-list", "--count", "HEAD" }).text().toInt(); }

    TestRepository bare = TestRepository::bare();
    TestRepository local;
};

RepositorySyncState syncStateOf(const LiveRig& rig, const Snapshot& snapshot)
{
    const std::optional<RepositorySyncState> sync
        = valueOf(rig.workspace->readSyncAsync(snapshot, u"origin"_s, snapshot->upstream, {}));
    if (!sync)
        throw std::runtime_error("the synchronisation state was not read");
    return *sync;
}

GitWriteRequest syncRequest(const LiveRig& rig, const Snapshot& snapshot, SyncAction action)
{
    return SyncRequest { .common = { .expected = snapshot }, .sync = syncStateOf(rig, snapshot), .action = action };
}

// The status bar as a refused write must leave it, but for the status line.
void presetBar(Application::StatusBarState& bar)
{
    bar.setErrorMessage(earlierError);
    bar.setWriteDetails(earlierDetails);
}

struct RefusalCase {
    std::string name;
    // Brings the root into the situation; may put another root in its place.
    std::function<void(LiveRig&)> situation;
    std::function<GitWriteRequest(const LiveRig&, const Snapshot&)> request;
    // None: the write goes ahead.
    std::optional<QString> refusal;
};

void PrintTo(const RefusalCase& refusal, std::ostream* out)
{
    *out << refusal.name;
}

GitWriteRequest aCommit(const LiveRig&, const Snapshot& snapshot)
{
    return commitRequest(snapshot, u"Add b"_s);
}

GitWriteRequest aMergeAbort(const LiveRig&, const Snapshot& snapshot)
{
    return MergeAbortRequest { .common = { .expected = snapshot } };
}

GitWriteRequest anAccountChoice(const LiveRig& rig, const Snapshot& snapshot)
{
    return syncRequest(rig, snapshot, SyncAction::SelectAccount);
}

const RefusalCase refusalCases[] = {
    { "ACommitWhileAReviewIsPending", [](LiveRig& rig) { rig.repository->setNeedsReview(true); }, aCommit,
        reviewSentence },
    { "ACommitWhileReviewPendingAndReading",
        [](LiveRig& rig) {
            rig.repository->setNeedsReview(true);
            rig.repository->setIsReading(true);
        },
        aCommit, reviewSentence },
    { "AnAccountChoiceWhileReviewPendingAndReading",
        [](LiveRig& rig) {
            rig.repository->setNeedsReview(true);
            rig.repository->setIsReading(true);
        },
        anAccountChoice, std::nullopt },
    { "ACommitWhileReading", [](LiveRig& rig) { rig.repository->setIsReading(true); }, aCommit, readingSentence },
    { "AMergeAbortWhileReading", [](LiveRig& rig) { rig.repository->setIsReading(true); }, aMergeAbort,
        readingSentence },
    { "AMergeAbortWithoutAMerge", [](LiveRig&) {}, aMergeAbort, stateSentence },
    { "ACommitWithoutASnapshot", [](LiveRig& rig) { rig.repository = rig.makeRepository(rig.workspace); }, aCommit,
        stateSentence },
};

class WriterRefusals : public testing::TestWithParam<RefusalCase> { };

TEST_P(WriterRefusals, AreTestedInOrderAndOnlySetTheStatusLine)
{
    const RefusalCase& refusalCase = GetParam();
    const Remoted place;
    LiveRig rig;
    const Snapshot opened = rig.open(place.local);
    refusalCase.situation(rig);
    Repository& root = *rig.repository;
    presetBar(*rig.statusBar);
    const bool reviewing = root.needsReview();
    const bool reading = root.isReading();
    const GitWriteRequest request = refusalCase.request(rig, opened);

    EXPECT_EQ(root.writer().refusal(request), refusalCase.refusal);
    const std::optional<GitWriteResult> result = rig.write(request);

    EXPECT_EQ(root.needsReview(), reviewing);
    EXPECT_EQ(root.isReading(), reading);
    EXPECT_FALSE(root.isWriting());
    EXPECT_EQ(place.commits(), 1);
    if (refusalCase.refusal) {
        EXPECT_FALSE(result.has_value());
        EXPECT_EQ(rig.statusBar->status(), *refusalCase.refusal);
        EXPECT_EQ(rig.statusBar->errorMessage(), earlierError);
        EXPECT_EQ(rig.statusBar->writeDetails(), earlierDetails);
        EXPECT_FALSE(root.writer().lastWrite().has_value());
        EXPECT_EQ(rig.writer->entered, 0);
    } else {
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(rig.writer->entered, 1);
        EXPECT_EQ(rig.statusBar->status(), result->message);
        ASSERT_TRUE(root.writer().lastWrite().has_value());
        EXPECT_EQ(root.writer().lastWrite()->result, result);
        EXPECT_TRUE(root.writer().lastWrite()->isSync());
    }
}

INSTANTIATE_TEST_SUITE_P(Writer, WriterRefusals, testing::ValuesIn(refusalCases), CaseName());

TEST(RepositoryWriterTest, ASecondWriteWhileOneRunsIsDroppedAtOnceAndTheFactoryNeedsASnapshot)
{
    const Remoted place;
    LiveRig rig;
    const Snapshot opened = rig.open(place.local);
    Repository& root = *rig.repository;
    rig.writer->hold();

    QCoro::Task<std::optional<GitWriteResult>> first = root.writer().runAsync(commitRequest(opened, u"Add b"_s));
    runEventsUntil([&] { return rig.writer->entered == 1; });
    const QString progress = rig.statusBar->status();
    EXPECT_TRUE(root.isWriting());
    EXPECT_TRUE(root.writer().isRunning());
    EXPECT_EQ(root.writer().running(), commitRequest(opened, u"Add b"_s));

    EXPECT_FALSE(rig.write(commitRequest(opened, u"Add b again"_s)).has_value());
    bool built = false;
    EXPECT_FALSE(valueOf(root.writer().runBuiltAsync([&](const Snapshot& snapshot) {
        built = true;
        return commitRequest(snapshot, u"Built"_s);
    })).has_value());
    EXPECT_TRUE(built);
    EXPECT_EQ(rig.statusBar->status(), progress);
    EXPECT_EQ(rig.writer->entered, 1);

    rig.writer->release();
    const std::optional<GitWriteResult> written = valueOf(std::move(first));
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->outcome, GitWriteOutcome::Succeeded) << written->message.toStdString();
    EXPECT_EQ(place.commits(), 2);

    // A root that shows nothing builds nothing.
    std::unique_ptr<Repository> empty = rig.makeRepository(rig.workspace);
    built = false;
    EXPECT_FALSE(valueOf(empty->writer().runBuiltAsync([&](const Snapshot& snapshot) {
        built = true;
        return commitRequest(snapshot, u"Built"_s);
    })).has_value());
    EXPECT_FALSE(built);
    EXPECT_EQ(rig.statusBar->status(), written->message);
}

TEST(RepositoryWriterTest, ARequestTheFeatureCannotBuildWritesNothingAndReachesTheDefectSink)
{
    const Remoted place;
    LiveRig rig;
    rig.open(place.local);
    Repository& root = *rig.repository;
    const QString status = rig.statusBar->status();

    const std::optional<GitWriteResult> written = valueOf(root.writer().runBuiltAsync(
        [](const Snapshot&) -> Orvo::Domain::GitWriteRequest { throw std::runtime_error("no changed line chosen"); }));

    EXPECT_FALSE(written.has_value());
    ASSERT_EQ(rig.defects->size(), 1u);
    EXPECT_EQ(rig.writer->entered, 0);
    EXPECT_FALSE(root.isWriting());
    EXPECT_FALSE(root.needsReview());
    EXPECT_FALSE(root.writer().lastWrite().has_value());
    EXPECT_EQ(rig.statusBar->status(), status);
    EXPECT_EQ(place.commits(), 1);
}

TEST(RepositoryWriterTest, AWriteThatEndsAfterShutDownChangesNothingShown)
{
    const Remoted place;
    LiveRig rig;
    const Snapshot opened = rig.open(place.local);
    Repository& root = *rig.repository;
    rig.writer->hold();

    QCoro::Task<std::optional<GitWriteResult>> writing = root.writer().runAsync(commitRequest(opened, u"Add b"_s));
    runEventsUntil([&] { return rig.writer->entered == 1; });
    const QString progress = rig.statusBar->status();
    root.retire();
    rig.writer->release();

    EXPECT_FALSE(valueOf(std::move(writing)).has_value());
    EXPECT_EQ(place.commits(), 2);
    EXPECT_EQ(root.snapshot(), opened);
    EXPECT_EQ(rig.statusBar->status(), progress);
    EXPECT_EQ(rig.statusBar->writeDetails(), QString());
    EXPECT_FALSE(root.writer().lastWrite().has_value());
    EXPECT_FALSE(root.needsReview());
    EXPECT_FALSE(root.isWriting());
    EXPECT_FALSE(root.writer().isRunning());
}

struct CommitCase {
    std::string name;
    // A hook of the repository, or none.
    QString hookName;
    QByteArray hook;
    GitWriteOutcome outcome;
    // Commits on main afterwards.
    int commits = 1;
};

void PrintTo(const CommitCase& commit, std::ostream* out)
{
    *out << commit.name;
}

const CommitCase commitCases[] = {
    { "Succeeded", {}, {}, GitWriteOutcome::Succeeded, 2 },
    { "RejectedByItsHook", "pre-commit", "#!/bin/sh\necho 'the hook refuses' >&2\nexit 1\n",
        GitWriteOutcome::Rejected },
    { "GitKilledBeforeCommitting", "pre-commit", "#!/bin/sh\nkill -KILL $PPID\n", GitWriteOutcome::Rejected },
    { "AHookMovesHeadBack", "post-commit", "#!/bin/sh\ngit update-ref HEAD HEAD~1\n", GitWriteOutcome::Uncertain },
};

class CommitOutcomes : public testing::TestWithParam<CommitCase> { };

TEST_P(CommitOutcomes, ShowTheirSentenceAndDetailsAndOnlyAFailureAsAnError)
{
    const CommitCase& commitCase = GetParam();
    const Remoted place;
    if (!commitCase.hook.isEmpty())
        makeExecutable(place.local.gitDir() + "/hooks/" + commitCase.hookName, commitCase.hook);
    LiveRig rig;
    const Snapshot opened = rig.open(place.local);
    Repository& root = *rig.repository;
    presetBar(*rig.statusBar);
    rig.statusBar->setSyncDetails(u"Fetched."_s);
    rig.statusBar->setSyncOperationText(u"Fetched."_s);
    QStringList seenStatus;
    QObject::connect(rig.statusBar.get(), &Application::StatusBarState::statusChanged,
        [&] { seenStatus.append(rig.statusBar->status()); });

    const std::optional<GitWriteResult> result = rig.write(commitRequest(opened, u"Add b"_s));

    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, commitCase.outcome) << result->message.toStdString();
    EXPECT_EQ(seenStatus, (QStringList { u"Committing staged content…"_s, result->message }));
    EXPECT_EQ(rig.statusBar->writeDetails(), result->details);
    EXPECT_EQ(rig.statusBar->syncDetails(), QString());
    EXPECT_EQ(rig.statusBar->syncOperationText(), QString());
    ASSERT_TRUE(root.writer().lastWrite().has_value());
    EXPECT_EQ(root.writer().lastWrite()->result, result);
    EXPECT_EQ(root.needsReview(), commitCase.outcome == GitWriteOutcome::Uncertain);
    EXPECT_FALSE(root.isWriting());
    EXPECT_EQ(place.commits(), commitCase.commits);
    EXPECT_EQ(place.local.git({ "fsck", "--no-progress" }).exitCode, 0);
    if (commitCase.outcome == GitWriteOutcome::Succeeded) {
        EXPECT_EQ(rig.statusBar->errorMessage(), QString());
        EXPECT_EQ(root.writer().lastWrite()->committedMessage(), u"Add b"_s);
        EXPECT_EQ(place.local.git({ "log", "-1", "--format=%B" }).text(), u"Add b"_s);
        EXPECT_EQ(root.snapshot(), result->snapshot);
    } else {
        EXPECT_EQ(rig.statusBar->errorMessage(), result->message);
        EXPECT_EQ(root.writer().lastWrite()->committedMessage(), std::nullopt);
        // What the user staged is still staged.
        EXPECT_EQ(place.local.git({ "diff", "--cached", "--name-only" }).text(), u"b.txt"_s);
    }
    if (commitCase.name == "RejectedByItsHook") {
        EXPECT_TRUE(result->details.contains(u"the hook refuses"_s)) << result->details.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Writer, CommitOutcomes, testing::ValuesIn(commitCases), CaseName());

TEST(RepositoryWriterTest, AnUncertainOutcomeRefusesEveryWriteUntilARefresh)
{
    const Remoted place;
    LiveRig rig;
    const Snapshot opened = rig.open(place.local);
    Repository& root = *rig.repository;
    // The commit is made, then the repository cannot be read to prove it.
    rig.writer->afterWrite
        = [&](const GitWriteRequest&) { QDir(place.local.root()).rename(u".git"_s, u"moved-away"_s); };

    const std::optional<GitWriteResult> uncertain = rig.write(commitRequest(opened, u"Add b"_s));

    ASSERT_TRUE(uncertain.has_value());
    EXPECT_EQ(uncertain->outcome, GitWriteOutcome::Uncertain) << uncertain->message.toStdString();
    EXPECT_TRUE(root.needsReview());
    EXPECT_FALSE(root.canWrite());
    EXPECT_EQ(rig.statusBar->status(), uncertain->message);
    EXPECT_EQ(rig.statusBar->errorMessage(), uncertain->message);
    EXPECT_FALSE(root.writer().lastWrite()->succeeded());

    rig.writer->afterWrite = nullptr;
    ASSERT_TRUE(QDir(place.local.root()).rename(u"moved-away"_s, u".git"_s));
    place.local.write("c.txt", "more\n");
    place.local.git({ "add", "c.txt" });
    const QString head = place.local.head();
    EXPECT_FALSE(rig.write(commitRequest(plannedOn(place.local), u"Add c"_s)).has_value());
    EXPECT_EQ(rig.statusBar->status(), reviewSentence);
    EXPECT_EQ(place.local.head(), head);

    rig.refresh();
    EXPECT_FALSE(root.needsReview());
    const std::optional<GitWriteResult> next = rig.write(commitRequest(root.snapshot(), u"Add c"_s));
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->outcome, GitWriteOutcome::Succeeded) << next->message.toStdString();
    EXPECT_EQ(place.local.git({ "log", "-2", "--format=%s" }).text(), u"Add c\nAdd b"_s);
}

struct FaultCase {
    std::string name;
    bool workspaceThrows = false;
    bool applyThrows = false;
    bool sync = false;
    QString status;
    QString errorMessage;
    QString syncOperationText;
    int commits = 1;
};

void PrintTo(const FaultCase& fault, std::ostream* out)
{
    *out << fault.name;
}

const FaultCase faultCases[] = {
    { .name = "TheWorkspaceThrowsOnACommit",
        .workspaceThrows = true,
        .status = writeUndisplayed,
        .errorMessage = writeUndisplayed },
    { .name = "TheWorkspaceThrowsOnAFetch",
        .workspaceThrows = true,
        .sync = true,
        .status = syncUndisplayed,
        .syncOperationText = syncUndisplayed },
    { .name = "ApplyingTheCommittedSnapshotThrows",
        .applyThrows = true,
        .status = writeUndisplayed,
        .errorMessage = writeUndisplayed,
        .commits = 2 },
};

class WriterFaults : public testing::TestWithParam<FaultCase> { };

TEST_P(WriterFaults, EndTheWriteWithTheFixedSentenceAndAPendingReview)
{
    const FaultCase& fault = GetParam();
    const Remoted place;
    LiveRig rig;
    rig.open(place.local);
    if (fault.workspaceThrows)
        rig.repository = rig.makeRepository(std::make_shared<ThrowingWrites>(rig.workspace));
    Repository& root = *rig.repository;
    const Snapshot shown = plannedOn(place.local);
    root.apply(shown);
    if (fault.applyThrows)
        root.writer().setApplySnapshot([](Snapshot) -> QCoro::Task<> {
            throw std::runtime_error("the session could not show it");
            co_return;
        });
    presetBar(*rig.statusBar);
    const GitWriteRequest request
        = fault.sync ? syncRequest(rig, shown, SyncAction::Fetch) : commitRequest(shown, u"Add b"_s);

    EXPECT_FALSE(rig.write(request).has_value());

    EXPECT_FALSE(root.isWriting());
    EXPECT_FALSE(root.writer().isRunning());
    EXPECT_EQ(root.writer().running(), std::nullopt);
    EXPECT_TRUE(root.needsReview());
    EXPECT_EQ(rig.statusBar->status(), fault.status);
    EXPECT_EQ(rig.statusBar->errorMessage(), fault.errorMessage);
    EXPECT_EQ(rig.statusBar->syncOperationText(), fault.syncOperationText);
    ASSERT_TRUE(root.writer().lastWrite().has_value());
    EXPECT_EQ(root.writer().lastWrite()->result, std::nullopt);
    EXPECT_FALSE(root.writer().lastWrite()->succeeded());
    EXPECT_EQ(rig.defects->size(), 1U);
    EXPECT_EQ(place.commits(), fault.commits);
    EXPECT_EQ(place.local.git({ "fsck", "--no-progress" }).exitCode, 0);

    EXPECT_FALSE(rig.write(commitRequest(shown, u"Add b again"_s)).has_value());
    EXPECT_EQ(rig.statusBar->status(), reviewSentence);
    EXPECT_EQ(place.commits(), fault.commits);
}

INSTANTIATE_TEST_SUITE_P(Writer, WriterFaults, testing::ValuesIn(faultCases), CaseName());

TEST(RepositoryWriterTest, ARejectedFetchReportsInTheSynchronisationPanelOnly)
{
    const Remoted place;
    LiveRig rig;
    const Snapshot opened = rig.open(place.local);
    Repository& root = *rig.repository;
    const GitWriteRequest fetch = syncRequest(rig, opened, SyncAction::Fetch);
    ASSERT_TRUE(QDir().rename(place.bare.root(), place.bare.root() + "-gone"));
    presetBar(*rig.statusBar);

    const std::optional<GitWriteResult> result = rig.write(fetch);

    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, GitWriteOutcome::Rejected) << result->message.toStdString();
    EXPECT_EQ(rig.statusBar->status(), result->message);
    EXPECT_EQ(rig.statusBar->syncOperationText(), result->message);
    EXPECT_EQ(rig.statusBar->syncDetails(), result->details);
    EXPECT_FALSE(result->details.isEmpty());
    EXPECT_EQ(rig.statusBar->writeDetails(), earlierDetails);
    EXPECT_EQ(rig.statusBar->errorMessage(), QString());
    EXPECT_TRUE(root.writer().lastWrite()->isSync());
    EXPECT_FALSE(root.needsReview());
    QDir().rename(place.bare.root() + "-gone", place.bare.root());
}

struct ProgressCase {
    std::string name;
    std::function<GitWriteRequest(const LiveRig&, const Remoted&, const Snapshot&)> request;
    // A publish also reports as a local write, and sends the local commit.
    bool publishes = false;
};

void PrintTo(const ProgressCase& progress, std::ostream* out)
{
    *out << progress.name;
}

const ProgressCase progressCases[] = {
    { "AFetch",
        [](const LiveRig& rig, const Remoted&, const Snapshot& snapshot) {
            return syncRequest(rig, snapshot, SyncAction::Fetch);
        } },
    { "APublish",
        [](const LiveRig&, const Remoted& place, const Snapshot&) -> GitWriteRequest {
            place.local.git({ "remote", "remove", "origin" });
            return PublishRequest { .common = { .expected = plannedOn(place.local) },
                .publish = { .kind = PublishKind::AddRemote,
                    .remoteName = u"origin"_s,
                    .branch = u"main"_s,
                    .push = true,
                    .remoteUrl = place.bare.root() } };
        },
        true },
};

class WriterProgress : public testing::TestWithParam<ProgressCase> { };

TEST_P(WriterProgress, ReachesTheStatusLineAndThePanelOnlyWhileTheWriteRuns)
{
    const ProgressCase& progressCase = GetParam();
    const Remoted place;
    place.local.git({ "commit", "--quiet", "-m", "Add b" });
    LiveRig rig;
    Repository& root = *rig.repository;
    const Snapshot opened = rig.open(place.local);
    const GitWriteRequest request = progressCase.request(rig, place, opened);
    root.apply(plannedOn(place.local));
    presetBar(*rig.statusBar);
    rig.writer->progressLines = { u"Counting objects: 50% (1/2)"_s, u"Counting objects: 100% (2/2), done."_s };
    rig.writer->hold();
    QStringList observed;
    QStringList shownWhenObserved;

    QCoro::Task<std::optional<GitWriteResult>> writing = root.writer().runAsync(request, [&](const QString& line) {
        observed.append(line);
        shownWhenObserved.append(rig.statusBar->status() + u" | "_s + rig.statusBar->syncOperationText());
    });
    runEventsUntil([&] { return observed.size() == 2; });

    EXPECT_EQ(observed, rig.writer->progressLines);
    EXPECT_EQ(shownWhenObserved,
        (QStringList { u"Counting objects: 50% (1/2) | Counting objects: 50% (1/2)"_s,
            u"Counting objects: 100% (2/2), done. | Counting objects: 100% (2/2), done."_s }));
    // Git's own lines may follow once the write goes on.
    rig.writer->release();
    const std::optional<GitWriteResult> result = valueOf(std::move(writing));

    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, GitWriteOutcome::Succeeded) << result->message.toStdString();
    EXPECT_EQ(rig.statusBar->status(), result->message);
    EXPECT_EQ(rig.statusBar->syncOperationText(), result->message);
    EXPECT_EQ(rig.statusBar->syncDetails(), result->details);
    EXPECT_EQ(rig.statusBar->writeDetails(), progressCase.publishes ? result->details : earlierDetails);
    EXPECT_EQ(place.bare.git({ "rev-parse", "main" }).text() == place.local.head(), progressCase.publishes);

    // The written copy carries the sink; a line it receives now is not shown.
    ASSERT_TRUE(root.writer().lastWrite().has_value());
    const std::shared_ptr<IWriteProgress> sink = root.writer().lastWrite()->request.common().progress;
    ASSERT_NE(sink, nullptr);
    sink->report(u"Counting objects: late"_s);
    rig.runDispatched();
    EXPECT_EQ(rig.statusBar->status(), result->message);
    EXPECT_EQ(rig.statusBar->syncOperationText(), result->message);
    EXPECT_FALSE(observed.contains(u"Counting objects: late"_s));
}

INSTANTIATE_TEST_SUITE_P(Writer, WriterProgress, testing::ValuesIn(progressCases), CaseName());

} // namespace
} // namespace Orvo::Tests
