/*
 * Answers questions about a repository from the fields of one snapshot, without changing them or
 * asking git again. The support checks combine the operation, the limitations and the matching
 * state record, and decide whether a pending operation can be finished. The identity texts tell
 * one merge, rebase or pick from another, and the remote lookups choose a remote by name with
 * fallbacks. The text form calls most of these methods, so it shows derived answers beside the
 * stored fields.
 */
#include "Domain/Status/RepositorySnapshot.h"

#include "Domain/Common/RecordText.h"
#include "Domain/Status/RepositoryOperations.h"

#include <QSet>

#include <algorithm>

namespace Orvo::Domain {

namespace {
// Paths and git ref names cannot contain NUL, so it separates the parts of an identity without
// ambiguity.
const QChar nul(u'\0');

// Empty parts keep their place: "a", "" and "b" give a, NUL, NUL, b. The flag is needed because
// testing for empty text would drop the separator after an empty first part.
QString joined(std::initializer_list<QString> parts)
{
    QString text;
    bool first = true;
    for (const QString& part : parts) {
        if (!first)
            text += nul;
        first = false;
        text += part;
    }
    return text;
}

// An absent identity stays absent instead of turning into an empty text.
std::optional<QString> identityText(const std::optional<GitIdentity>& identity)
{
    if (!identity)
        return std::nullopt;
    return identity->display();
}
} // namespace

std::optional<QString> RepositorySnapshot::theirs() const
{
    // The merge and rebase records are optional, so their commits are read only when the record
    // exists; the operation then selects which one counts.
    const std::optional<QString> incoming = merge ? merge->incomingHead : std::nullopt;
    const std::optional<QString> stopped = rebase ? rebase->stopped : std::nullopt;
    return RepositoryOperations::theirs(operation, incoming, stopped, pickHead);
}

RepositorySnapshot::BranchesKey RepositorySnapshot::branchesKey() const
{
    // Name and push address go into the key, so adding, removing, renaming or reordering remotes
    // changes it, while a new fetch address alone does not.
    QStringList lines;
    lines.reserve(remotes.size());
    for (const RepositoryRemote& remote : remotes)
        lines.append(remote.name + QLatin1Char('\t') + remote.pushAddress);
    return { branch, localRefs, remoteRefs, lines.join(QLatin1Char('\n')), fetchRefspecs };
}

bool RepositorySnapshot::isDetachedAtCommit() const noexcept
{
    // Git detaches HEAD itself while it rebases, so that state is left out, as is an unborn HEAD
    // without a commit.
    return !branch && head && operation != RepositoryOperation::Rebase;
}

int RepositorySnapshot::changedFiles() const
{
    // An index column of '.' means nothing is staged. A submodule row with '.' is skipped, one
    // with 'M' counts, and an ordinary file counts either way.
    return static_cast<int>(std::count_if(
        files.begin(), files.end(), [](const FileStatus& row) { return !row.isSubmodule || row.index != u'.'; }));
}

namespace {

// Collects display texts, not path bytes, because the list of submodules to update holds display
// paths and is matched against this set.
QSet<QString> movedSubmodulePaths(const QList<FileStatus>& files)
{
    QSet<QString> paths;
    for (const FileStatus& row : files) {
        if (row.isSubmoduleMoved)
            paths.insert(row.path.display());
    }
    return paths;
}

} // namespace

QStringList RepositorySnapshot::movedSubmodulesToUpdate() const
{
    // Walks the update list rather than the status rows, so the result keeps that list's order and
    // leaves out moved submodules that need no update.
    const QSet<QString> moved = movedSubmodulePaths(files);
    QStringList paths;
    for (const QString& path : submodulesToUpdate) {
        if (moved.contains(path))
            paths.append(path);
    }
    return paths;
}

QStringList RepositorySnapshot::uninitialisedSubmodulesToUpdate() const
{
    // The complement of the moved ones: together both results hold every entry of the update list
    // exactly once.
    const QSet<QString> moved = movedSubmodulePaths(files);
    QStringList paths;
    for (const QString& path : submodulesToUpdate) {
        if (!moved.contains(path))
            paths.append(path);
    }
    return paths;
}

QList<FileStatus> RepositorySnapshot::conflicts() const
{
    QList<FileStatus> result;
    for (const FileStatus& row : files) {
        if (row.isConflict)
            result.append(row);
    }
    return result;
}

bool RepositorySnapshot::canStartOperation() const noexcept
{
    // Demands a branch with at least one commit, no operation in progress and no limitation.
    return branch && !hasUnsupportedWriteState() && head;
}

bool RepositorySnapshot::hasUnsupportedWriteState() const noexcept
{
    return operation != RepositoryOperation::None || !limitations.isEmpty();
}

bool RepositorySnapshot::hasSupportedMerge() const
{
    // The record must exist before its fields are read. An absent limitation fails the comparison,
    // so only a present, empty text passes. The last test requires that HEAD is still the commit
    // the merge started from.
    return branch && head && limitations.isEmpty() && operation == RepositoryOperation::Merge && merge
        && merge->incomingHead && merge->limitation == QString() && merge->originalHead == head;
}

bool RepositorySnapshot::hasSupportedRebase() const noexcept
{
    // No branch is required, since HEAD is normally detached during a rebase. An absent limitation
    // means no support, just as a non-empty one does.
    return head && limitations.isEmpty() && operation == RepositoryOperation::Rebase && rebase && rebase->limitation
        && rebase->limitation->isEmpty();
}

bool RepositorySnapshot::hasSupportedConflicts() const noexcept
{
    // Needs neither a branch nor a commit, so conflicts without a running operation also qualify
    // on a detached or unborn HEAD.
    return limitations.isEmpty() && operation == RepositoryOperation::Conflict;
}

bool RepositorySnapshot::hasSupportedPick() const noexcept
{
    // A detached HEAD is accepted; what matters is a commit to build on and the commit being
    // picked or reverted.
    return head && limitations.isEmpty()
        && (operation == RepositoryOperation::CherryPick || operation == RepositoryOperation::Revert) && pickHead;
}

bool RepositorySnapshot::hasSupportedResolution() const
{
    // At most one of these can hold, because each requires a different operation value.
    return hasSupportedMerge() || hasSupportedRebase() || hasSupportedPick() || hasSupportedConflicts();
}

std::optional<QString> RepositorySnapshot::mergeIdentity() const
{
    if (!merge)
        return std::nullopt;
    // Includes HEAD, so the text changes once the merge is committed or the branch moves. An
    // absent commit leaves its part empty.
    return joined({ root, head.value_or(QString()), merge->incomingHead.value_or(QString()) });
}

std::optional<QString> RepositorySnapshot::rebaseIdentity() const
{
    if (!rebase)
        return std::nullopt;
    // Built from values fixed when the rebase starts, not from its progress, so the text stays the
    // same from stop to stop.
    return joined({ root, rebase->branch.value_or(QString()), rebase->onto, rebase->origHead.value_or(QString()) });
}

std::optional<QString> RepositorySnapshot::rebaseStopIdentity() const
{
    if (!rebase)
        return std::nullopt;
    // Adds the progress to the rebase's own identity, so a stop after 2 done lines differs from
    // one after 3. The inner identity has a value here because the record was checked above.
    return joined({ *rebaseIdentity(), QString::number(rebase->linesDone), rebase->stopped.value_or(QString()) });
}

std::optional<QString> RepositorySnapshot::pickIdentity() const
{
    if (!pickHead)
        return std::nullopt;
    // HEAD is not part of this text, and neither is the kind of operation: a cherry-pick and a
    // revert of the same commit give equal texts.
    return joined({ root, *pickHead });
}

bool RepositorySnapshot::needsPublish() const noexcept
{
    // Without any remote this holds even if a tracking remote is still configured.
    return branch && (remotes.isEmpty() || !trackingRemote);
}

std::optional<RepositoryRemote> RepositorySnapshot::preferredRemote() const
{
    // A remote called "origin" is preferred wherever it stands in the list.
    if (auto found = origin())
        return found;
    if (!remotes.isEmpty())
        return remotes.first();
    return std::nullopt;
}

bool RepositorySnapshot::hasSameHistory(const RepositorySnapshot& other) const
{
    return root == other.root && head == other.head && branch == other.branch;
}

bool RepositorySnapshot::hasSameHistory(const std::shared_ptr<const RepositorySnapshot>& other) const
{
    // The pointer is tested first, so a null one gives false and is not dereferenced.
    return other && hasSameHistory(*other);
}

std::optional<RepositoryRemote> RepositorySnapshot::remote(const QString& name) const
{
    for (const RepositoryRemote& remote : remotes) {
        if (remote.name == name)
            return remote;
    }
    return std::nullopt;
}

std::optional<RepositoryRemote> RepositorySnapshot::keepRemote(const std::optional<RepositoryRemote>& picked) const
{
    if (!picked)
        return std::nullopt;
    // Returns this snapshot's entry, not the one passed in, so changed addresses are picked up. If
    // the name is gone the first remote is taken, not "origin": with "backup" and "origin" left,
    // that is "backup".
    if (auto same = remote(picked->name))
        return same;
    if (!remotes.isEmpty())
        return remotes.first();
    return std::nullopt;
}

QString RepositorySnapshot::toString() const
{
    // File rows and conflicts are turned into texts up front, and the key gets a record text of
    // its own, so they can be added as plain values.
    QStringList fileTexts;
    for (const FileStatus& row : files)
        fileTexts.append(row.toString());
    QStringList conflictTexts;
    for (const FileStatus& row : conflicts())
        conflictTexts.append(row.toString());
    const BranchesKey key = branchesKey();
    const QString keyText = RecordText(QStringLiteral("BranchesKey"))
                                .add("Branch", key.branch)
                                .add("LocalRefs", key.localRefs)
                                .add("RemoteRefs", key.remoteRefs)
                                .add("Remotes", key.remotes)
                                .text();
    return RecordText(QStringLiteral("RepositorySnapshot"))
        .add("Root", root)
        .add("GitVersion", gitVersion)
        .add("Branch", branch)
        .add("Head", head)
        .add("Upstream", upstream)
        .add("TrackingRemote", trackingRemote)
        .add("Remotes", remotes)
        .add("Operation", repositoryOperationName(operation))
        .add("Limitations", limitations)
        .add("Files", fileTexts)
        .add("GitDirectory", gitDirectory)
        .add("Superproject", superproject)
        .add("SubmodulesToUpdate", submodulesToUpdate)
        .add("LfsInstalled", lfsInstalled)
        .add("HasLfsFiles", hasLfsFiles)
        .add("CommonDirectory", commonDirectory)
        .add("UpstreamBranchRef", upstreamBranchRef)
        .add("IndexFingerprint", indexFingerprint)
        .add("Author", identityText(author))
        .add("Committer", identityText(committer))
        .add("Signing", commitSigningName(signing))
        .add("SignsTags", signsTags)
        .add("SigningKey", commitSigningName(signingKey))
        .add("Merge", merge)
        .add("Rebase", rebase)
        .add("PickHead", pickHead)
        .add("Theirs", theirs())
        .add("Resolutions", resolutions)
        .add("IsUnborn", isUnborn())
        .add("DetachedCommits", detachedCommits)
        .add("StashHead", stashHead)
        .add("RemoteRefs", remoteRefs)
        .add("LocalRefs", localRefs)
        .add("TagRefs", tagRefs)
        .add("UpstreamHead", upstreamHead)
        .add("UpstreamAhead", upstreamAhead)
        .add("UpstreamBehind", upstreamBehind)
        .add("FetchRefspecs", fetchRefspecs)
        .add("RecoveryIndexes", recoveryIndexes)
        .add("StaleIndexLock", staleIndexLock)
        .add("IndexLockHolder", indexLockHolder)
        .add("BranchesKey", keyText)
        .add("IsDetached", isDetached())
        .add("IsDetachedAtCommit", isDetachedAtCommit())
        .add("LeavesCommitsBehind", leavesCommitsBehind())
        .add("HasCommitIdentity", hasCommitIdentity())
        .add("ChangedFiles", changedFiles())
        .add("HasChanges", hasChanges())
        .add("Conflicts", conflictTexts)
        .add("HasUnsupportedState", hasUnsupportedState())
        .add("CanStartOperation", canStartOperation())
        .add("HasUnsupportedWriteState", hasUnsupportedWriteState())
        .add("HasSupportedMerge", hasSupportedMerge())
        .add("HasSupportedRebase", hasSupportedRebase())
        .add("HasSupportedConflicts", hasSupportedConflicts())
        .add("HasSupportedPick", hasSupportedPick())
        .add("HasSupportedResolution", hasSupportedResolution())
        .add("MergeIdentity", mergeIdentity())
        .add("RebaseIdentity", rebaseIdentity())
        .add("RebaseStopIdentity", rebaseStopIdentity())
        .add("PickIdentity", pickIdentity())
        .add("NeedsPublish", needsPublish())
        .add("Origin", origin())
        .add("PreferredRemote", preferredRemote())
        .text();
}

} // namespace Orvo::Domain
