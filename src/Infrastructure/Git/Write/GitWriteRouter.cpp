/*
 * Turns one write request into one result. GitWriteRouter::execute hands the request to Routes,
 * which chooses by its kind: remote kinds go to the synchronisation writer, while local kinds pass
 * writeLocally, which validates the request, reads the repository state, judges the request
 * against it and only then calls the kind's route. Routes that work on a private index copy go on
 * through writeIndex, which takes the lock and checks the state once more. The WriteState read at
 * the gates travels on to the writer. For local kinds, refusals, cancellations and expected
 * failures come back as results rather than exceptions.
 */
#include "Infrastructure/Git/Write/GitWriteRouter.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Presentation/Text/ConflictOutcomeText.h"
#include "Domain/Presentation/Text/PickText.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/GitWriteRequestValidator.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/WriteNeeds.h"
#include "Infrastructure/Git/Branches/BranchWriter.h"
#include "Infrastructure/Git/Branches/ResetWriter.h"
#include "Infrastructure/Git/Branches/TagWriter.h"
#include "Infrastructure/Git/Index/CommitWriter.h"
#include "Infrastructure/Git/Index/ConflictResolutionWriter.h"
#include "Infrastructure/Git/Index/DiscardWriter.h"
#include "Infrastructure/Git/Index/FileVersionWriter.h"
#include "Infrastructure/Git/Index/IgnoreWriter.h"
#include "Infrastructure/Git/Index/IndexStagingWriter.h"
#include "Infrastructure/Git/Index/MergeAbortWriter.h"
#include "Infrastructure/Git/Index/MergeToolLauncher.h"
#include "Infrastructure/Git/Merge/BranchMergeWriter.h"
#include "Infrastructure/Git/Merge/PickWriter.h"
#include "Infrastructure/Git/Parsing/GitFailures.h"
#include "Infrastructure/Git/Processes/GitOutputLimitException.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Processes/LocalGitPreset.h"
#include "Infrastructure/Git/Rebase/RebaseWriter.h"
#include "Infrastructure/Git/Stash/StashWriter.h"
#include "Infrastructure/Git/State/ExpectedStateCheck.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Infrastructure/Git/Sync/RemoteWriter.h"
#include "Infrastructure/Git/WriteGate/RecoveryIndexWriter.h"
#include "Infrastructure/Git/WriteGate/RequestWriteStateReader.h"
#include "Infrastructure/Git/WriteGate/StoppedLockRelease.h"
#include "Infrastructure/Git/WriteGate/StoppedWriteLock.h"
#include "Infrastructure/Git/WriteGate/WorkingFileKeeper.h"
#include "Infrastructure/Git/WriteGate/WriteCommandRunner.h"

#include <QDir>

#include <concepts>
#include <variant>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::GitWriteOutcome;
using Domain::GitWriteRequest;
using Domain::GitWriteResult;
using Domain::RepositorySnapshot;
using WriteState = RequestWriteStateReader::WriteState;
namespace WriteOutcomeText = Domain::WriteOutcomeText;

namespace {

// The kinds the remote synchronisation writer runs.
template <typename Kind>
concept Synchronized = Domain::remoteSynchronization<Kind>;

// The kinds written here, through the gates and one of the routes below.
template <typename Kind>
concept Local = !Synchronized<Kind>;

// Both the reader at the gates and the later recheck are built from this, so the two read the
// repository under the same presets and their answers can be compared.
WriteStateReader writeStateReader(const std::shared_ptr<const GitProcessRunner>& runner)
{
    const PresetGitRunner plain(runner, LocalGitPreset::plain());
    return WriteStateReader(
        HeadReader(PresetGitRunner(runner, LocalGitPreset::fsmonitorOff())), GitIdentityReader(plain), plain);
}

// A finished operation's answer names the copies of the user's versions still kept, so that none is forgotten: those
// in Orvo's folder of the git directory and those earlier versions left beside files.
void withCopiesKept(GitWriteResult& result, const RepositorySnapshot& state)
{
    // Any outcome but success keeps its message as it is, so callers may pass every result without
    // testing it first.
    if (result.outcome != GitWriteOutcome::Succeeded)
        return;
    // The list comes from the snapshot read before the operation ran; a file that became untracked
    // during it is not in here.
    QStringList untracked;
    for (const Domain::FileStatus& file : state.files) {
        if (file.isUntracked())
            untracked << file.path.display();
    }
    // Without copies the message stays unchanged. Otherwise the sentence follows after one blank,
    // so "Done." becomes "Done. " and the names of the copies.
    const QStringList copies = WorkingFileKeeper::copiesKept(state.root, state.gitDirectory, untracked);
    if (!copies.isEmpty())
        result.message += QLatin1Char(' ') + Domain::ConflictOutcomeText::copiesStillKept(copies);
}

} // namespace

// Holds the gates and the writers. The router builds it once as a const object, so all requests go
// through the same instance and only its const methods are used.
class GitWriteRouter::Routes {
public:
    Routes(const std::shared_ptr<const GitProcessRunner>& runner, SyncWriter syncWriter,
        std::shared_ptr<KnownGitFacts> facts);

    // Each kind is named below: the remote kinds go to the synchronisation writer, every other kind through the
    // gates to its own route or to the set without a writer yet. A kind named nowhere does not compile.
    GitWriteResult write(const GitWriteRequest& request, const CancellationToken& token) const
    {
        // The visit passes the kind with its static type, and the constraints on the two private
        // overloads choose between remote and local. The whole request goes along because the
        // validator, the state reader and the synchronisation writer take it rather than the bare
        // kind.
        return std::visit([&](const auto& kind) { return write(kind, request, token); }, request.kind());
    }

private:
    // The kind serves only to select this overload. The gates of writeLocally do not apply here:
    // the request goes on without a state read or a lock on the index, and an exception from the
    // synchronisation writer passes to the caller.
    template <Synchronized Kind>
    GitWriteResult write(const Kind&, const GitWriteRequest& request, const CancellationToken& token) const
    {
        // A router may be built without a synchronisation writer. Remote kinds are then rejected,
        // while the local ones still work.
        if (!syncWriter_)
            return GitWriteResult::rejected(WriteOutcomeText::synchronizationUnavailable());
        return syncWriter_(request, token);
    }

    // Local is the exact negation of Synchronized, so each kind fits one of the two templates and
    // never both.
    template <Local Kind>
    GitWriteResult write(const Kind& kind, const GitWriteRequest& request, const CancellationToken& token) const
    {
        // Whether the kind's git run takes index.lock is a constant of the kind, known before
        // anything is read. The lambda captures by reference, which holds because writeLocally
        // calls it before it returns.
        return writeLocally(request, Domain::holdsIndexLock<Kind>, token,
            [&](const WriteState& current) { return route(kind, current, token); });
    }

    // Validates, reads the write state and judges the request against it, then takes the route; failures become
    // results.
    GitWriteResult writeLocally(const GitWriteRequest& request, bool holdsIndexLock, const CancellationToken& token,
        const std::function<GitWriteResult(const WriteState&)>& route) const;

    // The route overloads differ in the type of their first parameter, so overload resolution on
    // the visited kind is the whole dispatch. Each one runs behind the gates of writeLocally and
    // may throw, since failures are turned into results there.
    GitWriteResult route(
        const Domain::CommitRequest& commit, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::StageRequest& stage, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::UnstageRequest& unstage, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::PatchRequest& patch, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::MergeRequest& merge, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::ConflictSideRequest& side, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::ConflictBlockRequest& block, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::ReopenConflictRequest& reopen, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::MergeToolRequest& tool, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::MergeAbortRequest& abort, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::RebaseRequest& rebase, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::RewriteRequest& rewrite, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::RebaseContinueRequest& resume, const WriteState& current, const CancellationToken& token) const;
    // Where a request is left unnamed, its type alone says what to do and the writer works from
    // the state.
    GitWriteResult route(
        const Domain::RebaseSkipRequest&, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::RebaseAbortRequest&, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::CherryPickRequest& pick, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::RevertRequest& revert, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::PickContinueRequest&, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::PickAbortRequest&, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::StashRequest& stash, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::TagRequest& tag, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::TagDeleteRequest& tag, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::ResetRequest& reset, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::RemoteAddRequest& add, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::RemoteEditRequest& edit, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::RemoteRemoveRequest& remove, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::DiscardRequest& discard, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::IgnoreRequest& ignore, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::RestoreFileRequest& restore, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::RevertFileRequest& revert, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::BranchRequest& branch, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::BranchRenameRequest& rename, const WriteState& current, const CancellationToken& token) const;
    GitWriteResult route(
        const Domain::RecoveryIndexRequest& recovery, const WriteState& current, const CancellationToken& token) const;

    // The index transaction: takes index.lock, checks the state again under it, copies the index and runs the
    // index-side writer on the private index. The index fingerprint the write state holds goes with the
    // transaction, so that its later checks hash the index only when its file changed.
    GitWriteResult writeIndex(const WriteState& current, const CancellationToken& token,
        const std::function<GitWriteResult(IndexTransaction&)>& write) const;

    SyncWriter syncWriter_;
    // Members are initialised in the order of their declaration, not of the constructor's list.
    // This runner and check_ are passed into writers declared further down, so both must stay
    // above them; otherwise a writer would be given an object that does not exist yet.
    WriteCommandRunner writeRunner_;
    // Reads the state that the gates judge. It alone receives the known git facts.
    RequestWriteStateReader stateReader_;
    // Compares the repository with the state read earlier. It has a reader of its own, made
    // without the known facts, and is also handed to the commit writer, the index publishers and
    // the merge tool launcher.
    ExpectedStateCheck check_;
    CommitWriter commitWriter_;
    IndexStagingWriter stagingWriter_;
    PatchWriter patchWriter_;
    // Besides its own three routes, it answers whether a merge commit, a continued pick or a
    // continued rebase has to wait for conflicts, and whether a resolution may be staged.
    ConflictResolutionWriter conflictWriter_;
    BranchMergeWriter mergeWriter_;
    MergeToolLauncher mergeToolLauncher_;
    MergeAbortWriter mergeAbortWriter_;
    RebaseWriter rebaseWriter_;
    // Serves cherry-picks and reverts alike; start is told which of the two by its first argument.
    PickWriter pickWriter_;
    StashWriter stashWriter_;
    TagWriter tagWriter_;
    ResetWriter resetWriter_;
    RemoteWriter remoteWriter_;
    DiscardWriter discardWriter_;
    FileVersionWriter fileVersionWriter_;
    IgnoreWriter ignoreWriter_;
    BranchWriter branchWriter_;
    RecoveryIndexWriter recoveryIndexWriter_;
};

// The runner is taken by reference and never moved, as initialisers all the way down use it again
// with the preset their reader needs. recoveryIndexWriter_ is missing from the list and is
// therefore default-constructed: it needs no runner.
GitWriteRouter::Routes::Routes(
    const std::shared_ptr<const GitProcessRunner>& runner, SyncWriter syncWriter, std::shared_ptr<KnownGitFacts> facts)
    : syncWriter_(std::move(syncWriter))
    , writeRunner_(PresetGitRunner(runner, LocalGitPreset::fsmonitorOff()))
    , stateReader_(writeStateReader(runner), std::move(facts))
    , check_(writeStateReader(runner))
    , commitWriter_(writeRunner_, HeadReader(PresetGitRunner(runner, LocalGitPreset::fsmonitorOff())), check_)
    , stagingWriter_(writeRunner_, IndexPublisher(check_))
    , patchWriter_(writeRunner_, IndexPublisher(check_))
    , conflictWriter_(writeRunner_, IndexPublisher(check_),
          MergeResolutionReader(PresetGitRunner(runner, LocalGitPreset::plain())),
          ConflictMarkerSizes(PresetGitRunner(runner, LocalGitPreset::plain())))
    , mergeWriter_(writeRunner_,
          VerifiedMerge(std::make_shared<RepositorySnapshotReader>(runner),
              PresetGitRunner(runner, LocalGitPreset::fsmonitorOff())))
    , mergeToolLauncher_(writeRunner_, GitEditorResolver(writeRunner_, &GitEditorResolver::processVariable), check_)
    , mergeAbortWriter_(writeRunner_, HeadReader(PresetGitRunner(runner, LocalGitPreset::fsmonitorOff())))
    , rebaseWriter_(writeRunner_, std::make_shared<RepositorySnapshotReader>(runner))
    , pickWriter_(writeRunner_, std::make_shared<RepositorySnapshotReader>(runner))
    , stashWriter_(writeRunner_, StashEntryResolver(writeRunner_), std::make_shared<RepositorySnapshotReader>(runner))
    , tagWriter_(writeRunner_, GitRefNameValidator(runner))
    , resetWriter_(writeRunner_, std::make_shared<RepositorySnapshotReader>(runner))
    , remoteWriter_(writeRunner_, std::make_shared<RepositorySnapshotReader>(runner))
    , discardWriter_(writeRunner_, PresetGitRunner(runner, LocalGitPreset::plain()))
    , fileVersionWriter_(writeRunner_)
    , ignoreWriter_(writeRunner_)
    , branchWriter_(writeRunner_, HeadReader(PresetGitRunner(runner, LocalGitPreset::fsmonitorOff())),
          GitRefNameValidator(runner), BranchDeleteWriter(writeRunner_),
          DetachedCheckoutWriter(writeRunner_, HeadReader(PresetGitRunner(runner, LocalGitPreset::fsmonitorOff()))))
{
}

// Validation looks at the request alone, so a malformed one ends before the repository is read.
// The needs check has to follow the read, because it judges the request against the state found.
// The route runs only when both have passed.
GitWriteResult GitWriteRouter::Routes::writeLocally(const GitWriteRequest& request, bool holdsIndexLock,
    const CancellationToken& token, const std::function<GitWriteResult(const WriteState&)>& route) const
{
    try {
        // A request cancelled before it began is answered as cancelled, even when it is also
        // invalid.
        token.throwIfCancellationRequested();
        if (const std::optional<QString> invalid = Domain::GitWriteRequestValidator::validate(request))
            return GitWriteResult::rejected(*invalid);
        // The snapshot and the index fingerprint are read together and handed on together, so that
        // later checks compare with this one moment.
        const WriteState current = stateReader_.readWithIndex(request, token);
        const RepositorySnapshot& state = current.state;
        // A text is the reason for the refusal; an empty optional lets the request through.
        if (const std::optional<QString> refusal = Domain::WriteNeeds::refusal(request, state))
            return GitWriteResult::rejected(*refusal);
        // Git may leave index.lock behind when stopped; a lock file that appeared is released once its git is
        // known to be gone. A lock that stays is what the answer is about, whatever else git said.
        std::optional<StoppedWriteLock> lock;
        // Without a known git directory there is no index path to watch, so the optional stays
        // empty and the route runs without this guard. The path given is that of the guarded file:
        // "/work/.git" leads to "/work/.git/index", not to index.lock.
        if (holdsIndexLock && state.gitDirectory)
            lock.emplace(QStringList { QDir(*state.gitDirectory).filePath(QStringLiteral("index")) });
        // This object points into the optional above, so lock must be declared first in order to
        // outlive it. A null pointer says that there is no lock to look after.
        StoppedLockRelease release(lock ? &*lock : nullptr, token);
        GitWriteResult result = route(current);
        // Has to come before locked() is asked: a leftover lock that could be released must not
        // turn the answer into the sentence about a locked index.
        release.releaseIfStopped();
        // A success is never rewritten, even when a lock file is still there.
        if (result.outcome != GitWriteOutcome::Succeeded && release.locked()) {
            // What the route said is kept before its message is replaced. Message "A" with details
            // "B" gives the details "A", a line break and "B"; with empty details they become just
            // "A".
            result.details = result.details.isEmpty() ? result.message : result.message + u'\n' + result.details;
            result.message = WriteOutcomeText::indexLocked();
        }
        return result;
    } catch (const Domain::OperationCanceledException&) {
        // The first matching handler wins, so this one and the next must stay ahead of the handler
        // for std::exception, which would give the general sentence instead.
        return GitWriteResult { .outcome = GitWriteOutcome::Cancelled,
            .message = WriteOutcomeText::operationCanceled() };
    } catch (const GitOutputLimitException&) {
        return GitWriteResult::rejected(WriteOutcomeText::tooMuchOutput());
    } catch (const std::exception& failure) {
        // Only failures that GitFailures recognises become a result. The bare throw passes all
        // others on as the original exception, so that a programming error is not reported as a
        // failed git command.
        if (!GitFailures::isExpected(failure))
            throw;
        // The exception's own text is not carried into the result; the user sees the general
        // sentence.
        return GitWriteResult::rejected(WriteOutcomeText::couldNotComplete());
    }
}

GitWriteResult GitWriteRouter::Routes::route(
    const Domain::CommitRequest& commit, const WriteState& current, const CancellationToken& token) const
{
    const RepositorySnapshot& state = current.state;
    // The conflict check and the commit share one transaction, so another git cannot change the
    // index between them.
    return writeIndex(current, token, [&](IndexTransaction& transaction) {
        // Only a commit that ends a merge can be held back here; a plain commit goes straight to
        // the writer.
        if (commit.finishesMerge) {
            if (const std::optional<QString> blocked = conflictWriter_.stillBlocked(
                    state, WriteOutcomeText::mergeConflictsLeft(), QStringLiteral("Finish"), token))
                return GitWriteResult::rejected(*blocked);
        }
        GitWriteResult committed = commitWriter_.commit(commit, state, transaction, token);
        // Copies of the user's versions are named only once a merge has ended, so a plain commit's
        // message is left alone.
        if (commit.finishesMerge)
            withCopiesKept(committed, state);
        return committed;
    });
}

GitWriteResult GitWriteRouter::Routes::route(
    const Domain::StageRequest& stage, const WriteState& current, const CancellationToken& token) const
{
    const RepositorySnapshot& state = current.state;
    return writeIndex(current, token, [&](IndexTransaction& transaction) {
        // Marking a conflict resolved stages the working file as it is: one that still holds a marker block is
        // refused before git runs.
        if (stage.resolution) {
            // Ordinary staging skips this question, so a file that contains marker-like lines on
            // purpose can still be staged.
            if (const std::optional<QString> markers = conflictWriter_.refuseMarkers(stage.paths, state, token))
                return GitWriteResult::rejected(*markers);
        }
        // The second argument gives the direction: true puts the paths into the index, and the
        // unstage route passes false to the same method.
        return stagingWriter_.stage(stage.paths, true, state, transaction, token);
    });
}

GitWriteResult GitWriteRouter::Routes::route(
    const Domain::UnstageRequest& unstage, const WriteState& current, const CancellationToken& token) const
{
    // A reference into current is enough, as writeIndex runs the lambda before it returns.
    const RepositorySnapshot& state = current.state;
    return writeIndex(current, token, [&](IndexTransaction& transaction) {
        return stagingWriter_.stage(unstage.paths, false, state, transaction, token);
    });
}

GitWriteResult GitWriteRouter::Routes::route(
    const Domain::PatchRequest& patch, const WriteState& current, const CancellationToken& token) const
{
    const RepositorySnapshot& state = current.state;
    // A discard changes only the working file, so it needs no transaction.
    if (patch.action == Domain::PatchAction::Discard)
        return patchWriter_.discard(patch, state, token);
    // Every action other than a discard works on the private index copy, so it is refused when
    // index.lock is taken or the state has moved.
    return writeIndex(current, token,
        [&](IndexTransaction& transaction) { return patchWriter_.apply(patch, state, transaction, token); });
}

// Going through writeIndex as well would make the merge's own transaction find index.lock already
// held, and the merge would refuse itself.
GitWriteResult GitWriteRouter::Routes::route(
    const Domain::MergeRequest& merge, const WriteState& current, const CancellationToken& token) const
{
    // The verified merge holds its own index transaction and stopped-write lock.
    return mergeWriter_.merge(merge, current.state, token);
}

// A cherry-pick or revert works on the live index, under the stopped-write lock on it that writeLocally holds.
GitWriteResult GitWriteRouter::Routes::route(
    const Domain::CherryPickRequest& pick, const WriteState& current, const CancellationToken& token) const
{
    // The first argument is all that sets this apart from the revert route; the rest of the path
    // is common to both.
    return pickWriter_.start(PickWriter::cherryPick(), pick.commit, current.state, token);
}

GitWriteResult GitWriteRouter::Routes::route(
    const Domain::RevertRequest& revert, const WriteState& current, const CancellationToken& token) const
{
    return pickWriter_.start(PickWriter::revert(), revert.commit, current.state, token);
}

// Finishing works on the live index, where git takes index.lock itself. The conflict check
// therefore stands in front of the writer without a transaction around it.
GitWriteResult GitWriteRouter::Routes::route(
    const Domain::PickContinueRequest&, const WriteState& current, const CancellationToken& token) const
{
    const RepositorySnapshot& state = current.state;
    // This route ends cherry-picks and reverts, so the sentence is chosen by the operation found
    // in the state.
    if (const std::optional<QString> blocked = conflictWriter_.stillBlocked(
            state, Domain::PickText::conflictsLeft(state.operation), QStringLiteral("Finish"), token))
        return GitWriteResult::rejected(*blocked);
    GitWriteResult finished = pickWriter_.finish(state, token);
    // Called whatever finish answered, since a result that is not a success is left untouched.
    withCopiesKept(finished, state);
    return finished;
}

// No conflict or marker check comes first: a pick stopped by conflicts is just what an abort has
// to be able to end.
GitWriteResult GitWriteRouter::Routes::route(
    const Domain::PickAbortRequest&, const WriteState& current, const CancellationToken& token) const
{
    return pickWriter_.abort(current.state, token);
}

// A reset holds its own stopped-write lock over the index and HEAD's storage.
GitWriteResult GitWriteRouter::Routes::route(
    const Domain::ResetRequest& reset, const WriteState& current, const CancellationToken& token) const
{
    return resetWriter_.reset(reset, current.state, token);
}

// The three remote routes concern remotes but count as local kinds: they pass the gates of
// writeLocally and work even when the router has no synchronisation writer.
GitWriteResult GitWriteRouter::Routes::route(
    const Domain::RemoteAddRequest& add, const WriteState& current, const CancellationToken& token) const
{
    return remoteWriter_.add(add, current.state, token);
}

GitWriteResult GitWriteRouter::Routes::route(
    const Domain::RemoteEditRequest& edit, const WriteState& current, const CancellationToken& token) const
{
    return remoteWriter_.edit(edit, current.state, token);
}

GitWriteResult GitWriteRouter::Routes::route(
    const Domain::RemoteRemoveRequest& remove, const WriteState& current, const CancellationToken& token) const
{
    return remoteWriter_.remove(remove, current.state, token);
}

// Taking a side changes the index, so it runs on the private copy. If index.lock is held or the
// repository has moved since the gates, useSide is not called at all.
GitWriteResult GitWriteRouter::Routes::route(
    const Domain::ConflictSideRequest& side, const WriteState& current, const CancellationToken& token) const
{
    const RepositorySnapshot& state = current.state;
    return writeIndex(current, token,
        [&](IndexTransaction& transaction) { return conflictWriter_.useSide(side, state, transaction, token); });
}

GitWriteResult GitWriteRouter::Routes::route(
    const Domain::ConflictBlockRequest& block, const WriteState& current, const CancellationToken& token) const
{
    // A block choice changes only the working file, so it needs no transaction.
    return conflictWriter_.takeBlock(block, current.state, token);
}

// Git records a conflict as extra stages of the path in the index, so bringing one back needs the
// transaction, unlike a block choice.
GitWriteResult GitWriteRouter::Routes::route(
    const Domain::ReopenConflictRequest& reopen, const WriteState& current, const CancellationToken& token) const
{
    const RepositorySnapshot& state = current.state;
    return writeIndex(current, token,
        [&](IndexTransaction& transaction) { return conflictWriter_.reopen(reopen, state, transaction, token); });
}

// This is the only route that hands the index fingerprint to its writer directly; elsewhere
// writeIndex alone uses it.
GitWriteResult GitWriteRouter::Routes::route(
    const Domain::MergeToolRequest& tool, const WriteState& current, const CancellationToken& token) const
{
    // The tool works on an index copy of its own and never writes the live index, so no index lock is held while
    // it is open.
    return mergeToolLauncher_.open(tool, current.state, current.index, token);
}

// In contrast to the aborts of a pick or a rebase, this one runs inside the index transaction, so
// it is refused when the repository changed after the gates. Conflicts do not hold it back.
GitWriteResult GitWriteRouter::Routes::route(
    const Domain::MergeAbortRequest&, const WriteState& current, const CancellationToken& token) const
{
    const RepositorySnapshot& state = current.state;
    return writeIndex(current, token,
        [&](IndexTransaction& transaction) { return mergeAbortWriter_.abort(state, transaction, token); });
}

// None of the rebase routes opens an index transaction. Git takes index.lock for its own steps
// during a rebase, and a lock held by this program would make those steps fail.
GitWriteResult GitWriteRouter::Routes::route(
    const Domain::RebaseRequest& rebase, const WriteState& current, const CancellationToken& token) const
{
    return rebaseWriter_.start(rebase, current.state, token);
}

GitWriteResult GitWriteRouter::Routes::route(
    const Domain::RewriteRequest& rewrite, const WriteState& current, const CancellationToken& token) const
{
    return rebaseWriter_.rewrite(rewrite, current.state, token);
}

GitWriteResult GitWriteRouter::Routes::route(
    const Domain::RebaseContinueRequest& resume, const WriteState& current, const CancellationToken& token) const
{
    // A conflicted file, or a resolved one that still holds markers, keeps the rebase where it stopped.
    if (const std::optional<QString> blocked = conflictWriter_.stillBlocked(
            current.state, WriteOutcomeText::rebaseConflictsLeft(), QStringLiteral("Continue"), token))
        return GitWriteResult::rejected(*blocked);
    // The request goes along here, while skip and abort need only the state.
    return rebaseWriter_.resume(resume, current.state, token);
}

// A skip drops the commit being applied together with its conflicts, so stillBlocked is not asked
// as it is before a continue.
GitWriteResult GitWriteRouter::Routes::route(
    const Domain::RebaseSkipRequest&, const WriteState& current, const CancellationToken& token) const
{
    return rebaseWriter_.skip(current.state, token);
}

// Open conflicts do not stand in the way of an abort, which is the way out of them.
GitWriteResult GitWriteRouter::Routes::route(
    const Domain::RebaseAbortRequest&, const WriteState& current, const CancellationToken& token) const
{
    return rebaseWriter_.abort(current.state, token);
}

// A stash write works on the live index, under the stopped-write lock on it that writeLocally holds.
GitWriteResult GitWriteRouter::Routes::route(
    const Domain::StashRequest& stash, const WriteState& current, const CancellationToken& token) const
{
    return stashWriter_.stash(stash, current.state, token);
}

// Tags are refs and leave the index alone, so neither tag route needs a transaction.
GitWriteResult GitWriteRouter::Routes::route(
    const Domain::TagRequest& tag, const WriteState& current, const CancellationToken& token) const
{
    return tagWriter_.create(tag, current.state, token);
}

GitWriteResult GitWriteRouter::Routes::route(
    const Domain::TagDeleteRequest& tag, const WriteState& current, const CancellationToken& token) const
{
    return tagWriter_.remove(tag, current.state, token);
}

// Discard and restore change the working tree and the live index, under the stopped-write lock on it that
// writeLocally holds; undoing a file's change and ignoring one touch only working files.
GitWriteResult GitWriteRouter::Routes::route(
    const Domain::DiscardRequest& discard, const WriteState& current, const CancellationToken& token) const
{
    return discardWriter_.discard(discard, current.state, token);
}

GitWriteResult GitWriteRouter::Routes::route(
    const Domain::IgnoreRequest& ignore, const WriteState& current, const CancellationToken& token) const
{
    return ignoreWriter_.ignore(ignore, current.state, token);
}

GitWriteResult GitWriteRouter::Routes::route(
    const Domain::RestoreFileRequest& restore, const WriteState& current, const CancellationToken& token) const
{
    return fileVersionWriter_.restore(restore, current.state, token);
}

// Undoes a change in a file and is not to be confused with the RevertRequest route, which starts a
// revert of a commit through pickWriter_.
GitWriteResult GitWriteRouter::Routes::route(
    const Domain::RevertFileRequest& revert, const WriteState& current, const CancellationToken& token) const
{
    return fileVersionWriter_.revert(revert, current.state, token);
}

GitWriteResult GitWriteRouter::Routes::route(
    const Domain::BranchRequest& branch, const WriteState& current, const CancellationToken& token) const
{
    return branchWriter_.branch(branch, current.state, token);
}

GitWriteResult GitWriteRouter::Routes::route(
    const Domain::BranchRenameRequest& rename, const WriteState& current, const CancellationToken& token) const
{
    return branchWriter_.rename(rename, current.state, token);
}

// Runs no git: it holds index.lock itself while it renames or deletes the recovery indexes.
GitWriteResult GitWriteRouter::Routes::route(
    const Domain::RecoveryIndexRequest& recovery, const WriteState& current, const CancellationToken& token) const
{
    return recoveryIndexWriter_.write(recovery, current.state, token);
}

// The order is what makes this hold: lock, check, record, copy, write. A check before the lock
// would leave a gap for another git to change the index, and a copy before the check could take an
// index that the request was never judged against.
GitWriteResult GitWriteRouter::Routes::writeIndex(const WriteState& current, const CancellationToken& token,
    const std::function<GitWriteResult(IndexTransaction&)>& write) const
{
    const RepositorySnapshot& state = current.state;
    // Without the git directory there is no place for index.lock, so the request is refused before
    // anything is touched.
    if (!state.gitDirectory)
        return GitWriteResult::rejected(WriteOutcomeText::stateUnavailable());
    // A null transaction means that the lock was not obtained. There is no waiting and no second
    // try here: the user is told at once that the index is locked.
    const std::unique_ptr<IndexTransaction> transaction = IndexTransaction::tryBegin(*state.gitDirectory);
    if (!transaction)
        return GitWriteResult::rejected(WriteOutcomeText::indexLocked());
    // The transaction's destructor disposes of it on every path out of here, a failure included. This is the one
    // state check before the writer runs: the lock now keeps git's other writers off the index.
    if (!check_.stillExpected(state, token, current.index))
        return GitWriteResult::rejected(WriteOutcomeText::changedDuringOperation());
    // May only follow the check above, which has just confirmed that this fingerprint still
    // describes the live index; later checks build on it.
    transaction->recordLiveIndex(current.index);
    // A cancellation during the copy leaves by exception: the transaction is disposed of and
    // writeLocally answers with a cancelled result.
    transaction->copy(token);
    // The writer only borrows the transaction. It ends when this function returns, so the writer
    // must do all its index work within the call and keep no reference to it.
    return write(*transaction);
}

// The runner is copied rather than moved because Routes takes it by reference and shares it among
// its readers; the other two are handed over for good.
GitWriteRouter::GitWriteRouter(
    std::shared_ptr<const GitProcessRunner> runner, SyncWriter syncWriter, std::shared_ptr<KnownGitFacts> facts)
    : routes_(std::make_unique<const Routes>(runner, std::move(syncWriter), std::move(facts)))
{
}

// Defaulted here and not where the class is declared, because a std::unique_ptr can delete a
// Routes only where that type is complete.
GitWriteRouter::~GitWriteRouter() = default;

// Callers still have to expect exceptions: failures that writeLocally does not recognise, and
// whatever the synchronisation writer throws.
GitWriteResult GitWriteRouter::execute(const GitWriteRequest& request, const CancellationToken& token) const
{
    return routes_->write(request, token);
}

} // namespace Orvo::Infrastructure
