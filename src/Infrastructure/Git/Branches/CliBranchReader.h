#pragma once

#include "Domain/Branches/BranchSet.h"
#include "Domain/Paths/GitPath.h"
#include "Domain/Rebase/RewriteRange.h"
#include "Domain/Sync/RemoteRefspecMapping.h"
#include "Domain/Tags/TagInfo.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Branches/MergePreviewReader.h"
#include "Infrastructure/Git/Branches/RebasePreviewReader.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace Orvo::Infrastructure {

// Answers the branch-level questions about one repository folder (the working-tree root): its branches and
// tags, whether and how far HEAD contains a commit, which paths of a commit the index lacks, what a rewrite
// from a commit would replay, and a remote's address. Every answer comes from a few read-only git runs
// (fsmonitor off, no lazy fetch, no transport); nothing is cached, so one instance serves every repository
// and calls may overlap.
//
// Every operation runs under readLimit counted from its start: past it the running git is stopped and the
// operation fails with TimeoutException; the caller's cancellation stays OperationCanceledException. A git
// run whose exit code the operation relies on fails with GitCommandException, malformed output with
// FormatException.
//
// A commit is named by an id or a revision text. A text that is empty or starts with '-' would reach git as
// an option, so it names no commit: the yes-or-no questions answer no, the others throw ArgumentException.
class CliBranchReader {
public:
    static constexpr std::chrono::seconds readLimit { 30 };
    // The most branch refs and tags one listing returns.
    static constexpr int listLimit = 5000;

    explicit CliBranchReader(std::shared_ptr<const GitProcessRunner> runner);

    CliBranchReader(const CliBranchReader&) = delete;
    CliBranchReader& operator=(const CliBranchReader&) = delete;

    // What merging the branch `from` into the local branch `into` (full ref names) would do; see
    // MergePreviewReader::read.
    Domain::MergePreview previewMerge(
        const QString& root, const QString& into, const QString& from, const Domain::CancellationToken& token) const;

    // What rebasing HEAD onto the branch with that full ref name would replay; see RebasePreviewReader::read.
    Domain::RebasePreview previewRebase(
        const QString& root, const QString& target, const Domain::CancellationToken& token) const;

    // Local branches, then remote-tracking branches, in git's order: the checked-out branch first, then by
    // ref name. A remote's HEAD pointer is left out; past listLimit refs the set is truncated. A remote
    // branch carries its name on the remote as the remote's fetch refspecs map it.
    Domain::BranchSet readBranches(const QString& root, const Domain::CancellationToken& token) const;
    // The same with the remotes' fetch refspecs given ("remote\trefspec" in configuration order, as a snapshot
    // read them): the configuration is not read again.
    Domain::BranchSet readBranches(
        const QString& root, const QStringList& fetchRefspecs, const Domain::CancellationToken& token) const;

    // At most listLimit tags, newest version first, each with the commit it finally names (annotated and
    // nested tags peeled); tags of trees and blobs are left out.
    QList<Domain::TagInfo> readTags(const QString& root, const Domain::CancellationToken& token) const;

    // Both listings of one moment.
    struct BranchesAndTags {
        Domain::BranchSet branches;
        QList<Domain::TagInfo> tags;

        bool operator==(const BranchesAndTags& other) const = default;
    };

    // readBranches and readTags in one operation: both listings run side by side under one readLimit (the tag
    // listing read on a thread of its own, so that neither waits for the other's output), and each answer is what
    // its own read gives. A failure is the one the two reads one after the other would meet first.
    BranchesAndTags readBranchesAndTags(const QString& root, const Domain::CancellationToken& token) const;

    // Whether the commit is HEAD or one of its ancestors; false for anything git cannot answer.
    bool contains(const QString& root, const QString& commit, const Domain::CancellationToken& token) const;

    // The commits reachable from HEAD but not from the commit, when the commit is in HEAD's history.
    std::optional<int> distance(
        const QString& root, const QString& commit, const Domain::CancellationToken& token) const;

    // The paths present in the commit and absent from the index, as git's bytes, in git's order.
    QList<Domain::GitPath> readNotInIndex(
        const QString& root, const QString& commit, const Domain::CancellationToken& token) const;

    // The ignored working files that writing those paths of the commit would overwrite or remove, in git's order: an
    // ignored file at such a path whose content is not the commit's (as git would stage it), at a folder of such a
    // path, or inside a folder at such a path. Git's status never lists them.
    QList<Domain::GitPath> readIgnoredInTheWay(
        const QString& root, const QString& commit, const Domain::CancellationToken& token) const;

    // What rewriting the history from the commit up to HEAD would replay, oldest first, each step a pick
    // with its original message; nothing when the commit is not in HEAD's history.
    std::optional<Domain::RewriteRange> readRewrite(
        const QString& root, const QString& commit, const Domain::CancellationToken& token) const;

    // The remote's address as configured in the repository, or nothing when it has none. The address may
    // hold credentials: it is meant for git alone and is never logged or shown without AddressRedactor.
    std::optional<QString> remoteUrl(
        const QString& root, const QString& remote, const Domain::CancellationToken& token) const;

private:
    PresetGitRunner::Started startBranchListing(const QString& root, const Domain::CancellationToken& token) const;
    PresetGitRunner::Started startTagListing(const QString& root, const Domain::CancellationToken& token) const;
    // The branches of a finished branch listing; the fetch refspecs are read when a remote branch needs them.
    Domain::BranchSet branches(const QString& root, const GitResult& listing, const Domain::CancellationToken& token,
        std::optional<QList<Domain::RemoteRefspecMapping>> mappings = std::nullopt) const;
    // The fetch refspecs of every remote that map its branches to remote-tracking refs.
    QList<Domain::RemoteRefspecMapping> fetchMappings(
        const QString& root, const Domain::CancellationToken& token) const;
    // The tags of a finished tag listing; tags nested in tags are peeled by one more run.
    QList<Domain::TagInfo> tags(
        const QString& root, const GitResult& listing, const Domain::CancellationToken& token) const;
    // Tag object id to the commit it finally names, in one batched run (none without ids); objects that name none
    // are left out.
    QHash<QByteArray, QString> commitsOf(
        const QString& root, const QList<QByteArray>& ids, const Domain::CancellationToken& token) const;
    std::optional<int> distanceTo(
        const QString& root, const QString& commit, const Domain::CancellationToken& token) const;
    std::optional<Domain::RewriteRange> rewrite(
        const QString& root, const QString& commit, const Domain::CancellationToken& token) const;
    bool isAncestorOfHead(const QString& root, const QString& commit, const Domain::CancellationToken& token) const;
    GitResult mustSucceed(const QString& root, const QStringList& arguments, const Domain::CancellationToken& token,
        const PresetRunOptions& options = {}) const;
    GitResult anyExit(const QString& root, const QStringList& arguments, const Domain::CancellationToken& token) const;

    PresetGitRunner runner_;
    MergePreviewReader merges_;
    RebasePreviewReader rebases_;
};

} // namespace Orvo::Infrastructure
