#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Sync/RepositorySyncState.h"
#include "Domain/Sync/SyncBranch.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"
#include "Infrastructure/Git/State/GitRefNameValidator.h"
#include "Infrastructure/Git/Sync/RemoteConfigurationReader.h"

#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Infrastructure {

class RemoteAccountStore;
class SyncBranchList;

// Reads what the sync panel shows for the current branch and one remote from local git data only (remote-tracking
// refs, reflogs, configuration), never contacting the remote: the candidate upstream branches and the chosen one,
// the ahead and behind counts, whether the branch was rewritten after it was pushed, the remote's account choice
// and one line of guidance. Pull reads the upstream again through it after a fetch. Keeps nothing between reads;
// git failures, malformed output and a failed configuration read propagate.
class SyncStateReader {
public:
    // What pull learns of its upstream after the fetch.
    struct Upstream {
        // The object id of the branch's remote-tracking ref; absent when there is none.
        std::optional<QString> tip;
        // An upstream rewrite dropped commits this branch still holds.
        bool dropped = false;
        std::optional<int> behind;
        // How many commits the tip lacks; absent when not counted.
        std::optional<int> ahead;
        // The tree of the tip's commit, read with the tip; absent without a tip or when git gave none.
        std::optional<QString> tree;
        bool operator==(const Upstream&) const = default;
    };

    struct Counts {
        // Commits only the head has.
        std::optional<int> ahead;
        // Commits only the tip has.
        std::optional<int> behind;
        bool operator==(const Counts&) const = default;
    };

    // The runner should carry the fsmonitor-off local preset; the account store is absent without an account
    // service.
    SyncStateReader(PresetGitRunner runner, RemoteConfigurationReader configurations, GitRefNameValidator validator,
        std::shared_ptr<const RemoteAccountStore> accountStore);

    // The state of the snapshot's current branch against the remote; `upstream` is the source ref the user chose,
    // otherwise the branch's configured upstream on this remote is chosen, otherwise the branch itself as a new
    // branch when the remote lacks it.
    Domain::RepositorySyncState readState(const Domain::RepositorySnapshot& snapshot, const QString& remoteName,
        const std::optional<QString>& upstream, const Domain::CancellationToken& token) const;

    // The state read for an earlier snapshot of the same branch, counted again for this snapshot's head: ahead,
    // behind (countsOf(): the snapshot's own where its status counted them) and whether the branch was rewritten
    // after the push are asked of git, everything else (the listing, the remote's configuration, the account choice)
    // is the state's own. Only for a snapshot whose remote-tracking refs, remotes and upstream settings are those the
    // state was read for.
    Domain::RepositorySyncState recount(const Domain::RepositorySnapshot& snapshot, Domain::RepositorySyncState state,
        const Domain::CancellationToken& token) const;

    // The tip of the branch's remote-tracking ref with its tree, whether an upstream rewrite dropped commits the
    // head still holds, and how many commits the head lacks.
    Upstream readUpstream(const Domain::RepositorySnapshot& snapshot, const Domain::SyncBranch& branch,
        const Domain::CancellationToken& token) const;

    // Ahead and behind of the head against the tip; both absent, and no git run, when either is absent. Throws
    // FormatException for an id that is not an object id and "Invalid ahead/behind result." for output that is
    // not two numbers.
    Counts readCounts(const QString& root, const std::optional<QString>& head, const std::optional<QString>& tip,
        const Domain::CancellationToken& token) const;

    // readCounts() of the snapshot's head against the tip of the remote-tracking ref, with no git run where the
    // snapshot's status counted them: the ref is the snapshot's upstream and the tip the one the snapshot read.
    Counts countsOf(const Domain::RepositorySnapshot& snapshot, const std::optional<QString>& trackingRef,
        const std::optional<QString>& tip, const Domain::CancellationToken& token) const;

    // Appends the branch of a ref that is not listed yet, when a mapping leads to it and git accepts its name.
    void addMissingBranch(const QString& root, SyncBranchList& list, const std::optional<QString>& ref, bool isNew,
        const Domain::CancellationToken& token) const;

    // "Invalid ahead/behind result."
    static const QString& invalidCounts();

private:
    PresetGitRunner runner_;
    RemoteConfigurationReader configurations_;
    GitRefNameValidator validator_;
    std::shared_ptr<const RemoteAccountStore> accountStore_;
};

} // namespace Orvo::Infrastructure
