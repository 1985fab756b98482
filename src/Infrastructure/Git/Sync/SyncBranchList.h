#pragma once

#include "Domain/Sync/RemoteRefspecMapping.h"
#include "Domain/Sync/SyncBranch.h"
#include "Domain/Sync/SyncRemote.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// The branches of one remote that the current branch can synchronise with, collected for one read of the sync
// state: the remote-tracking refs fetched so far (mapped back to the remote's branch names through the remote's
// fetch mappings), a configured upstream that was never fetched, and the current branch when the remote does not
// have it yet. Shows at most 5,000 of them.
class SyncBranchList {
public:
    // Remote-tracking refs read at most.
    static constexpr int maximumRefs = 5001;
    // Branches shown at most (besides the chosen one).
    static constexpr int maximumShown = 5000;

    explicit SyncBranchList(QList<Domain::RemoteRefspecMapping> mappings);

    // One line of the remote-tracking listing (ref name, object id, symbolic target, NUL-separated). Symbolic refs
    // (the remote's HEAD) and refs no mapping leads to are skipped. Throws FormatException "Invalid remote ref."
    // when the line does not have three parts.
    void addFetched(const QString& line);

    // The branch for a ref that is not listed yet: none without a ref, when a listed branch has it as its source
    // ref, or when no mapping gives it a remote-tracking ref.
    std::optional<Domain::SyncBranch> missingBranch(const std::optional<QString>& ref, bool isNew) const;
    // Appends a branch (one that missingBranch gave).
    void append(const Domain::SyncBranch& branch);

    // With a ref, the first listed branch with that source ref; without one, the first new branch.
    std::optional<Domain::SyncBranch> choose(const std::optional<QString>& ref) const;
    // The first 5,000 listed branches, and the chosen one when it comes later; new branches first, then by the
    // name shown (ordinal), keeping the list's order among equals.
    QList<Domain::SyncBranch> visible(const std::optional<Domain::SyncBranch>& chosen) const;
    // The guidance line of the sync panel.
    QString message(const Domain::SyncRemote& remote, const std::optional<Domain::SyncBranch>& chosen) const;

    const QList<Domain::SyncBranch>& branches() const { return branches_; }
    // The object id of a fetched remote-tracking ref.
    std::optional<QString> head(const std::optional<QString>& trackingRef) const;

    // `display` + " is not on " + remote + " yet. Push creates it and sets it as the upstream."
    static QString notOnRemote(const QString& display, const QString& remote);
    static const QString& comparesFetched();
    static const QString& upstreamNotFetched();
    static const QString& chooseUpstream();

private:
    QList<Domain::RemoteRefspecMapping> mappings_;
    QList<Domain::SyncBranch> branches_;
    QHash<QString, QString> heads_;
};

} // namespace Orvo::Infrastructure
