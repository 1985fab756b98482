/*
 * Turns one write request into a call on the operation that serves its kind, and reads how the
 * current branch stands against a remote. A request enters through execute, is sent by its type to
 * a dispatch overload, and comes back as a result or as an exception that execute turns into one.
 * Fetch, pull, push and the account choice share one chain of checks in synchronize, whose order
 * matters: repository state first, then the remote's configuration, then the account, then the
 * branch. LFS downloads and submodule updates follow shorter paths of their own. The collaborators
 * are built once and used through const methods.
 */
#include "Infrastructure/Git/Sync/GitSyncFacade.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"
#include "Domain/Presentation/Text/SyncOutcomeText.h"
#include "Domain/Status/SnapshotComparison.h"
#include "Infrastructure/Accounts/Credentials/CredentialBroker.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/Lfs/LfsTreeInspector.h"
#include "Infrastructure/Git/Merge/VerifiedMerge.h"
#include "Infrastructure/Git/Parsing/GitFailures.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Processes/LocalGitPreset.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"
#include "Infrastructure/Git/Redaction/GitOutputExpressions.h"
#include "Infrastructure/Git/State/GitIdentityReader.h"
#include "Infrastructure/Git/State/GitRefNameValidator.h"
#include "Infrastructure/Git/State/HeadReader.h"
#include "Infrastructure/Git/State/WriteStateReader.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Infrastructure/Git/Sync/BranchHistory.h"
#include "Infrastructure/Git/Sync/FetchOperation.h"
#include "Infrastructure/Git/Sync/GitTransport.h"
#include "Infrastructure/Git/Sync/LfsTransfer.h"
#include "Infrastructure/Git/Sync/PublishOperation.h"
#include "Infrastructure/Git/Sync/PushOperation.h"
#include "Infrastructure/Git/Sync/PushPrerequisites.h"
#include "Infrastructure/Git/Sync/RemoteBranchDeleteOperation.h"
#include "Infrastructure/Git/Sync/RemoteConfiguration.h"
#include "Infrastructure/Git/Sync/RemoteConfigurationReader.h"
#include "Infrastructure/Git/Sync/RemoteTagOperation.h"
#include "Infrastructure/Git/Sync/RemoteWriteCheck.h"
#include "Infrastructure/Git/Sync/SubmoduleTransfer.h"
#include "Infrastructure/Git/Sync/SyncProgress.h"
#include "Infrastructure/Git/Sync/SyncStateReader.h"
#include "Infrastructure/Git/Sync/UnpushedSubmodules.h"
#include "Infrastructure/Git/WriteGate/RequestWriteStateReader.h"

#include <QStringList>

#include <future>
#include <variant>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::GitWriteOutcome;
using Domain::GitWriteRequest;
using Domain::GitWriteResult;
using Domain::RepositorySnapshot;
namespace SyncOutcomeText = Domain::SyncOutcomeText;

namespace {

GitWriteResult succeeded(const QString& message, const QString& details = {})
{
    return GitWriteResult { .outcome = GitWriteOutcome::Succeeded, .message = message, .details = details };
}

} // namespace

class GitSyncFacade::Operations {
public:
    // Fields are initialised in the order they are declared, and later ones are built from earlier
    // ones, so moving a field can hand an unbuilt object to another. The initialisers use
    // snapshots_ and not the parameter, because the parameter has already been moved from. Without
    // an account directory accountStore_ stays null, and the methods below test for that before
    // they use it. The transport, the validator and the submodule transfer get the plain runner,
    // the local readers the one with the preset.
    Operations(const std::shared_ptr<const GitProcessRunner>& runner,
        std::shared_ptr<RepositorySnapshotReader> snapshots, GitSyncServices services)
        : snapshots_(std::move(snapshots))
        , localRunner_(runner, LocalGitPreset::fsmonitorOff())
        , writeStates_(WriteStateReader(HeadReader(localRunner_), GitIdentityReader(localRunner_), localRunner_))
        , validator_(runner)
        , accountStore_(services.accounts
                  ? std::make_shared<const RemoteAccountStore>(localRunner_, std::move(services.accounts))
                  : nullptr)
        , configurations_(std::make_shared<const RemoteConfigurationReader>(localRunner_, validator_))
        , states_(localRunner_, *configurations_, validator_, accountStore_)
        , transport_(std::make_shared<const GitTransport>(runner, accountStore_, std::move(services.brokers),
              services.askPassPath, services.transferLimit.value_or(GitTransport::defaultTransferLimit)))
        , submodules_(runner, services.askPassPath)
        , lfsInspector_(localRunner_)
        , lfs_(std::make_shared<const LfsTransfer>(transport_, localRunner_))
        , fetch_(*transport_, states_, *configurations_, VerifiedMerge(snapshots_, localRunner_), *lfs_)
        , prerequisites_(
              std::make_shared<const PushPrerequisites>(std::make_shared<const UnpushedSubmodules>(localRunner_), lfs_))
        , remoteWriteRunner_(runner, LocalGitPreset::fsmonitorOff())
        , push_(transport_, configurations_, remoteWriteRunner_, prerequisites_)
        , publish_(transport_, configurations_, snapshots_, localRunner_, remoteWriteRunner_, validator_,
              std::move(services.hostedRepositories), accountStore_, prerequisites_)
        , remoteWriteCheck_(std::make_shared<const RemoteWriteCheck>(snapshots_, configurations_, accountStore_))
        , remoteBranchDelete_(transport_, remoteWriteCheck_, remoteWriteRunner_, validator_)
        , remoteTag_(transport_, remoteWriteCheck_, remoteWriteRunner_)
    {
    }

    Domain::RepositorySyncState read(const RepositorySnapshot& snapshot, const QString& remoteName,
        const std::optional<QString>& upstream, const CancellationToken& token) const
    {
        Domain::RepositorySyncState state = states_.readState(snapshot, remoteName, upstream, token);
        // Runs after the state is read because it needs the branch found there. It changes nothing
        // in the returned state.
        learnUpstreamNames(snapshot.root, state.branch, token);
        return state;
    }

    Domain::RepositorySyncState recount(
        const RepositorySnapshot& snapshot, Domain::RepositorySyncState state, const CancellationToken& token) const
    {
        return states_.recount(snapshot, std::move(state), token);
    }

    // Every path ends in the one result variable, so the check for a missing repository after the
    // handlers sees rejections built from exceptions as well as results the operations returned.
    // Only a failure that GitFailures does not count as expected leaves this method as an
    // exception.
    GitWriteResult execute(const GitWriteRequest& request, const CancellationToken& token) const
    {
        GitWriteResult result;
        try {
            // A request cancelled before it starts ends here, before any operation has read or
            // written anything.
            token.throwIfCancellationRequested();
            result = std::visit([&](const auto& kind) { return dispatch(kind, request, token); }, request.kind());
        } catch (const Domain::AccountException& failure) {
            // This handler stands before the general one, which would replace the account's own
            // message with the fixed sentence and drop its details.
            result = GitWriteResult::rejected(failure.message(), failure.details());
        } catch (const Domain::OperationCanceledException&) {
            // The same exception type also arrives when git stays silent past the transfer limit,
            // so the token decides which sentence is true. With a limit of two minutes and a token
            // nobody cancelled, the user reads that the server was silent, not that they stopped
            // the work. The outcome is Cancelled in both cases.
            result = GitWriteResult { .outcome = GitWriteOutcome::Cancelled,
                .message = token.isCancellationRequested()
                    ? SyncOutcomeText::canceled()
                    : SyncOutcomeText::serverSilent(transport_->transferLimit()) };
        } catch (const std::exception& failure) {
            // An unexpected exception is passed on unchanged, so a programming error is not shown
            // as an ordinary rejection.
            if (!GitFailures::isExpected(failure))
                throw;
            result = GitWriteResult::rejected(SyncOutcomeText::couldNotFinish());
        }
        // The mark is derived from the text of the details, so an operation that wants it set has
        // to put git's output there and not only in the message.
        if (GitOutputExpressions::missingRepository().match(result.details).hasMatch())
            result.missingRepository = true;
        return result;
    }

private:
    // The visitor in execute calls dispatch with the concrete type of the request, and a plain
    // overload with that exact type wins over the template at the end. A new kind of
    // synchronisation therefore needs its own overload here: without one it still compiles, but
    // lands in the template and is rejected.
    GitWriteResult dispatch(
        const Domain::PublishRequest& publish, const GitWriteRequest& request, const CancellationToken& token) const
    {
        return publish_.publish(publish, request, token);
    }
    GitWriteResult dispatch(const Domain::RemoteBranchDeleteRequest& deletion, const GitWriteRequest& request,
        const CancellationToken& token) const
    {
        return remoteBranchDelete_.deleteRemoteBranch(deletion, request, token);
    }
    GitWriteResult dispatch(
        const Domain::RemoteTagRequest& tag, const GitWriteRequest& request, const CancellationToken& token) const
    {
        return remoteTag_.run(tag, request, token);
    }
    GitWriteResult dispatch(
        const Domain::SyncRequest& sync, const GitWriteRequest& request, const CancellationToken& token) const
    {
        return synchronize(sync, request, token);
    }
    GitWriteResult dispatch(
        const Domain::LfsDownloadRequest& download, const GitWriteRequest&, const CancellationToken& token) const
    {
        return downloadLfs(download, token);
    }
    GitWriteResult dispatch(
        const Domain::SubmoduleUpdateRequest& update, const GitWriteRequest&, const CancellationToken& token) const
    {
        return updateSubmodules(update, token);
    }
    // Every other kind is a local write, never a synchronisation.
    template <typename Kind>
    GitWriteResult dispatch(const Kind&, const GitWriteRequest&, const CancellationToken&) const
    {
        return GitWriteResult::rejected(SyncOutcomeText::chooseRemote());
    }

    // The repository is read again as every write reads it before it runs: what the user looked at with HEAD, the
    // branch, the operation, the merge and rebase state and the index fingerprint read afresh, which is all that
    // tells whether anything moved. The working files are not read again here: a fetch or a push never touches
    // them, and a pull's merge reads them afresh under the index lock before git runs, refusing any change made
    // since the user looked.
    GitWriteResult synchronize(
        const Domain::SyncRequest& request, const GitWriteRequest& write, const CancellationToken& token) const
    {
        reportStep(request, SyncOutcomeText::checkingTarget());
        // The request has to carry the snapshot the user looked at, since it is dereferenced
        // without a test. It serves only for comparison here; the operations are given the fresh
        // one.
        const RepositorySnapshot& expected = *request.common.expected;
        const RepositorySnapshot fresh = writeStates_.read(write, token);
        if (!Domain::SnapshotComparison::readyForSync(expected, fresh))
            return GitWriteResult::rejected(SyncOutcomeText::stateUnsupported(QStringLiteral("synchronizing")));

        // The saved account choices need only the remote's name, so they are read while the configuration is; they
        // count only once the configuration is the one the user saw.
        std::future<RemoteAccountStore::SavedChoices> savedAccounts;
        // The task borrows fresh, request and token by reference. That holds even when a check
        // below returns early, because the destructor of a future from std::async waits for its
        // task, and savedAccounts is destroyed before fresh. The same wait means an early
        // rejection can take as long as the account read. SelectAccount skips the task because it
        // never compares the saved choice.
        if (accountStore_ && request.action != Domain::SyncAction::SelectAccount)
            savedAccounts = std::async(std::launch::async,
                [&] { return accountStore_->readSaved(fresh.root, request.sync.remote.name, token); });
        RemoteConfiguration configuration = configurations_->read(fresh, request.sync.remote.name, token);
        // The whole remote is compared, not just its name, so a remote that kept its name but was
        // changed in a compared property is refused before anything is sent to it.
        if (configuration.remote != request.sync.remote)
            return GitWriteResult::rejected(SyncOutcomeText::configurationChanged());
        // A limitation that is not empty is itself the sentence the user gets.
        if (!configuration.remote.limitation.isEmpty())
            return GitWriteResult::rejected(configuration.remote.limitation);

        // This branch comes before the account comparison because it replaces the saved choice, so
        // a difference between seen and saved must not block it. It still comes after the
        // configuration checks, so a choice is not stored for a remote that changed.
        if (request.action == Domain::SyncAction::SelectAccount)
            return saveAccount(request, fresh, configuration, token);

        if (accountStore_) {
            // The future is valid here: it was started under the same test for a store, and the
            // one action that skips it has already returned. get() waits for the task and rethrows
            // what it threw, so a failed account read reaches execute like any other failure. It
            // may be called only once.
            const Domain::RemoteAccountState saved
                = configuration.chooseAccount(*accountStore_, savedAccounts.get(), token);
            // A request without account state gives an empty optional, which differs from any
            // saved id. If the user saw account A and B is saved by now, the request is refused
            // and no token of B is lent for it.
            const std::optional<QString> seen
                = request.sync.accounts ? std::optional<QString>(request.sync.accounts->selectedId) : std::nullopt;
            if (seen != saved.selectedId)
                return GitWriteResult::rejected(SyncOutcomeText::accountSelectionChanged());
            // GitTransport::broker reads this id to decide whose token to lend, and compares it
            // with the saved choice once more before lending. Without a store the field keeps what
            // the configuration reader left in it.
            configuration.accountId = saved.selectedId;
        }

        // A fetch needs no branch with an upstream, so it leaves before the branch checks and also
        // works on a detached HEAD as far as this method is concerned.
        if (request.action == Domain::SyncAction::Fetch)
            return fetch_.fetch(request, fresh, configuration, {}, token);

        if (!hasUpstreamTarget(fresh, request.sync.branch, configuration, token))
            return GitWriteResult::rejected(SyncOutcomeText::chooseUpstream());
        // Only a force push needs this proof. It is asked after the upstream check, which has
        // established that the branch and its tracking ref fit together.
        if (request.action == Domain::SyncAction::ForcePush && !wasSeenTip(fresh, request.sync, token))
            return GitWriteResult::rejected(SyncOutcomeText::remoteCommitsNeverHad());
        if (request.action == Domain::SyncAction::Pull) {
            // The refusal is worked out from the state the user saw together with the fresh
            // snapshot, and its text is returned unchanged.
            if (const std::optional<QString> refusal = request.sync.pullRefusal(fresh))
                return GitWriteResult::rejected(*refusal);
            return fetch_.pull(request, fresh, configuration, token);
        }
        if (request.action == Domain::SyncAction::Push || request.action == Domain::SyncAction::ForcePush)
            return push_.push(request, fresh, configuration, token);
        // Reached only by an action that none of the tests above handles, such as one added to the
        // enum later.
        return GitWriteResult::rejected(SyncOutcomeText::chooseRemote());
    }

    GitWriteResult saveAccount(const Domain::SyncRequest& request, const RepositorySnapshot& fresh,
        const RemoteConfiguration& configuration, const CancellationToken& token) const
    {
        if (!accountStore_)
            return GitWriteResult::rejected(SyncOutcomeText::accountSelectionUnavailable());
        // A request without an account id is stored as an empty string, not rejected.
        configuration.saveAccount(*accountStore_, fresh.root, request.accountId.value_or(QString()), token);
        return succeeded(SyncOutcomeText::accountSelectionSaved());
    }

    // Git's answer about a full ref name is kept for the life of the process, so the two names a pull or a push of
    // the chosen branch has git check (hasUpstreamTarget) are asked while the state the user looks at is read, once
    // per name: the press that follows finds them answered.
    void learnUpstreamNames(
        const QString& root, const std::optional<Domain::SyncBranch>& branch, const CancellationToken& token) const
    {
        if (!branch || !branch->trackingRef)
            return;
        // The answers are dropped, so a name git refuses is not reported while reading;
        // hasUpstreamTarget asks again and acts on the answer. Both places must ask about the same
        // names with the same flag, or the early question saves nothing.
        validator_.isValidRef(root, branch->sourceRef, false, token);
        validator_.isValidRef(root, *branch->trackingRef, false, token);
    }

    // The branch's remote ref reaches exactly its remote-tracking ref through one of the remote's fetch mappings,
    // and git accepts both names.
    bool hasUpstreamTarget(const RepositorySnapshot& snapshot, const std::optional<Domain::SyncBranch>& branch,
        const RemoteConfiguration& configuration, const CancellationToken& token) const
    {
        if (!snapshot.head || !branch || !branch->trackingRef)
            return false;
        const QString& tracking = *branch->trackingRef;
        const bool mapped = std::any_of(configuration.mappings.cbegin(), configuration.mappings.cend(),
            [&](const Domain::RemoteRefspecMapping& mapping) {
                const std::optional<QString> destination = mapping.destinationFor(branch->sourceRef);
                return destination && *destination == tracking;
            });
        // The mapping is tested first, so an unmapped branch is turned down without asking git
        // about its names.
        return mapped && validator_.isValidRef(snapshot.root, branch->sourceRef, false, token)
            && validator_.isValidRef(snapshot.root, tracking, false, token);
    }

    // The remote-tracking head the user saw was once the tip of the current branch, so a force push replaces only
    // commits this branch itself held.
    bool wasSeenTip(const RepositorySnapshot& snapshot, const Domain::RepositorySyncState& state,
        const CancellationToken& token) const
    {
        // A detached HEAD has no branch whose history could be searched, and without a tracking
        // head there is nothing to search for. Both count as unproven, so the force push is
        // refused.
        if (!snapshot.branch || !state.trackingHead)
            return false;
        // The head is the one from the request, not one read again, so the proof covers what the
        // user saw when they chose to force. The snapshot holds the short name, and main is looked
        // up as refs/heads/main.
        return BranchHistory::wasTip(
            localRunner_, snapshot.root, QStringLiteral("refs/heads/") + *snapshot.branch, *state.trackingHead, token);
    }

    // Unlike synchronize, this works from the expected snapshot without reading the repository
    // again, since it downloads objects for one named commit and does not depend on the current
    // branch.
    GitWriteResult downloadLfs(const Domain::LfsDownloadRequest& request, const CancellationToken& token) const
    {
        const RepositorySnapshot& expected = *request.common.expected;
        // With nothing to download the request succeeds with an empty message. The test comes
        // before the configuration is read, so a commit without LFS files does not fail over a
        // remote that has a limitation.
        if (!expected.lfsInstalled || !lfsInspector_.hasLfs(expected.root, request.commit, token))
            return succeeded({});
        RemoteConfiguration configuration = configurations_->read(expected, request.remote, token);
        if (!configuration.remote.limitation.isEmpty())
            return GitWriteResult::rejected(configuration.remote.limitation);
        if (accountStore_)
            configuration = configuration.withAccount(*accountStore_, expected.root, token);
        // The optional owns the line reader while lfs_->run holds only a pointer to it, so it has
        // to stay in this scope until the call returns. Without a progress sink the pointer is
        // null.
        std::optional<WriteProgressLines> lines;
        if (request.common.progress)
            lines.emplace(request.common.progress.get());
        // The value is set only on failure and then carries git's result, which supplies the
        // details of the rejection.
        const std::optional<GitResult> failed = lfs_->run(expected.root, configuration, request.commit,
            QStringLiteral("fetch"), LfsTransfer::downloading(), lines ? &*lines : nullptr, token);
        if (failed)
            return GitWriteResult::rejected(request.notDownloaded, GitOutputText::details(*failed));
        return succeeded({});
    }

    GitWriteResult updateSubmodules(const Domain::SubmoduleUpdateRequest& request, const CancellationToken& token) const
    {
        const RepositorySnapshot& expected = *request.common.expected;
        // A full snapshot is read here, not just the write state, because the list of submodules
        // to update is taken from it.
        const RepositorySnapshot fresh = snapshots_->read(expected.root, token);
        if (!Domain::SnapshotComparison::readyForSync(expected, fresh))
            return GitWriteResult::rejected(SyncOutcomeText::stateUnsupported(QStringLiteral("updating submodules")));

        // The remote the branch tracks comes first, then origin if there is one. With neither, the
        // update still runs, only without a configuration and so without an account's token.
        std::optional<QString> remoteName = fresh.trackingRemote;
        if (!remoteName && fresh.origin())
            remoteName = QStringLiteral("origin");
        std::optional<RemoteConfiguration> configuration;
        if (remoteName) {
            configuration = configurations_->read(fresh, *remoteName, token);
            if (accountStore_)
                configuration = configuration->withAccount(*accountStore_, fresh.root, token);
        }
        const QStringList paths = fresh.submodulesToUpdate;
        // The factory borrows fresh and configuration by reference, so it must not be kept beyond
        // this call. A limitation on the remote yields no broker here instead of a rejection,
        // because the submodules may live at other addresses. It uses the token passed to it, not
        // the one of the whole update.
        const SubmoduleTransfer::BrokerFactory brokers
            = [&](const CancellationToken& pathToken) -> std::shared_ptr<CredentialBroker> {
            if (!configuration || !configuration->remote.limitation.isEmpty())
                return nullptr;
            return transport_->hostBroker(fresh.root, *configuration, pathToken);
        };
        std::optional<WriteProgressLines> lines;
        if (request.common.progress)
            lines.emplace(request.common.progress.get());
        const QString details = submodules_.update(fresh.root, paths, brokers, lines ? &*lines : nullptr, token);

        // Success is judged by reading the repository again, not by what the update returned. If a
        // and b were to be updated and b is still listed afterwards, the result is a rejection
        // that carries the details. A path listed only afterwards does not count, and an empty
        // list passes.
        const RepositorySnapshot after = snapshots_->read(expected.root, token);
        const bool incomplete = std::any_of(
            paths.cbegin(), paths.cend(), [&](const QString& path) { return after.submodulesToUpdate.contains(path); });
        if (incomplete)
            return GitWriteResult::rejected(SyncOutcomeText::submodulesIncomplete(), details);
        return succeeded(SyncOutcomeText::submodulesUpdated(), details);
    }

    // The order of these fields is the order of construction. A field has to stay below the ones
    // its initialiser reads; states_, for instance, needs localRunner_, configurations_,
    // validator_ and accountStore_.
    std::shared_ptr<RepositorySnapshotReader> snapshots_;
    PresetGitRunner localRunner_;
    RequestWriteStateReader writeStates_;
    GitRefNameValidator validator_;
    std::shared_ptr<const RemoteAccountStore> accountStore_;
    std::shared_ptr<const RemoteConfigurationReader> configurations_;
    SyncStateReader states_;
    std::shared_ptr<const GitTransport> transport_;
    SubmoduleTransfer submodules_;
    LfsTreeInspector lfsInspector_;
    std::shared_ptr<const LfsTransfer> lfs_;
    FetchOperation fetch_;
    std::shared_ptr<const PushPrerequisites> prerequisites_;
    PresetGitRunner remoteWriteRunner_;
    PushOperation push_;
    PublishOperation publish_;
    std::shared_ptr<const RemoteWriteCheck> remoteWriteCheck_;
    RemoteBranchDeleteOperation remoteBranchDelete_;
    RemoteTagOperation remoteTag_;
};

GitSyncFacade::GitSyncFacade(std::shared_ptr<const GitProcessRunner> runner,
    std::shared_ptr<RepositorySnapshotReader> snapshots, GitSyncServices services)
    : operations_(std::make_unique<const Operations>(runner, std::move(snapshots), std::move(services)))
{
}

// Defined here because destroying the unique_ptr needs the complete Operations type, which the
// header only declares.
GitSyncFacade::~GitSyncFacade() = default;

Domain::RepositorySyncState GitSyncFacade::read(const RepositorySnapshot& snapshot, const QString& remoteName,
    const std::optional<QString>& upstream, const CancellationToken& token) const
{
    return operations_->read(snapshot, remoteName, upstream, token);
}

Domain::RepositorySyncState GitSyncFacade::recount(
    const RepositorySnapshot& snapshot, Domain::RepositorySyncState state, const CancellationToken& token) const
{
    return operations_->recount(snapshot, std::move(state), token);
}

GitWriteResult GitSyncFacade::execute(const GitWriteRequest& request, const CancellationToken& token) const
{
    return operations_->execute(request, token);
}

} // namespace Orvo::Infrastructure
