#include "Domain/Status/RepositorySnapshot.h"

#include "Domain/Common/RecordText.h"
#include "Domain/Status/RepositoryOperations.h"

#include <algorithm>

namespace Orvo::Domain {

namespace {
const QChar nul(u'\0');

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

std::optional<QString> identityText(const std::optional<GitIdentity>& identity)
{
    if (!identity)
        return std::nullopt;
    return identity->display();
}
} // namespace

RepositorySnapshot::RepositorySnapshot(QString root, QString gitVersion, std::optional<QString> branch,
    std::optional<QString> head, std::optional<QString> upstream, std::optional<QString> trackingRemote,
    QList<RepositoryRemote> remotes, RepositoryOperation operation, QStringList limitations, QList<FileStatus> files)
    : root_(std::move(root))
    , gitVersion_(std::move(gitVersion))
    , branch_(std::move(branch))
    , head_(std::move(head))
    , upstream_(std::move(upstream))
    , trackingRemote_(std::move(trackingRemote))
    , remotes_(std::move(remotes))
    , operation_(operation)
    , limitations_(std::move(limitations))
    , files_(std::move(files))
{
}

RepositorySnapshot RepositorySnapshot::withRoot(QString value) const
{
    return with<&RepositorySnapshot::root_>(std::move(value));
}
RepositorySnapshot RepositorySnapshot::withGitVersion(QString value) const
{
    return with<&RepositorySnapshot::gitVersion_>(std::move(value));
}
RepositorySnapshot RepositorySnapshot::withBranch(std::optional<QString> value) const
{
    return with<&RepositorySnapshot::branch_>(std::move(value));
}
RepositorySnapshot RepositorySnapshot::withHead(std::optional<QString> value) const
{
    return with<&RepositorySnapshot::head_>(std::move(value));
}
RepositorySnapshot RepositorySnapshot::withUpstream(std::optional<QString> value) const
{
    return with<&RepositorySnapshot::upstream_>(std::move(value));
}
RepositorySnapshot RepositorySnapshot::withTrackingRemote(std::optional<QString> value) const
{
    return with<&RepositorySnapshot::trackingRemote_>(std::move(value));
}
RepositorySnapshot RepositorySnapshot::withRemotes(QList<RepositoryRemote> value) const
{
    return with<&RepositorySnapshot::remotes_>(std::move(value));
}
RepositorySnapshot RepositorySnapshot::withOperation(RepositoryOperation value) const
{
    return with<&RepositorySnapshot::operation_>(value);
}
RepositorySnapshot RepositorySnapshot::withLimitations(QStringList value) const
{
    return with<&RepositorySnapshot::limitations_>(std::move(value));
}
RepositorySnapshot RepositorySnapshot::withFiles(QList<FileStatus> value) const
{
    return with<&RepositorySnapshot::files_>(std::move(value));
}
RepositorySnapshot RepositorySnapshot::withGitDirectory(std::optional<QString> value) const
{
    return with<&RepositorySnapshot::gitDirectory_>(std::move(value));
}
RepositorySnapshot RepositorySnapshot::withSuperproject(std::optional<QString> value) const
{
    return with<&RepositorySnapshot::superproject_>(std::move(value));
}
RepositorySnapshot RepositorySnapshot::withSubmodulesToUpdate(QStringList value) const
{
    return with<&RepositorySnapshot::submodulesToUpdate_>(std::move(value));
}
RepositorySnapshot RepositorySnapshot::withLfsInstalled(bool value) const
{
    return with<&RepositorySnapshot::lfsInstalled_>(value);
}
RepositorySnapshot RepositorySnapshot::withHasLfsFiles(bool value) const
{
    return with<&RepositorySnapshot::hasLfsFiles_>(value);
}
RepositorySnapshot RepositorySnapshot::withCommonDirectory(std::optional<QString> value) const
{
    return with<&RepositorySnapshot::commonDirectory_>(std::move(value));
}
RepositorySnapshot RepositorySnapshot::withUpstreamBranchRef(std::optional<QString> value) const
{
    return with<&RepositorySnapshot::upstreamBranchRef_>(std::move(value));
}
RepositorySnapshot RepositorySnapshot::withIndexFingerprint(QString value) const
{
    return with<&RepositorySnapshot::indexFingerprint_>(std::move(value));
}
RepositorySnapshot RepositorySnapshot::withAuthor(std::optional<GitIdentity> value) const
{
    return with<&RepositorySnapshot::author_>(std::move(value));
}
RepositorySnapshot RepositorySnapshot::withCommitter(std::optional<GitIdentity> value) const
{
    return with<&RepositorySnapshot::committer_>(std::move(value));
}
RepositorySnapshot RepositorySnapshot::withSigning(CommitSigning value) const
{
    return with<&RepositorySnapshot::signing_>(value);
}
RepositorySnapshot RepositorySnapshot::withSignsTags(bool value) const
{
    return with<&RepositorySnapshot::signsTags_>(value);
}
RepositorySnapshot RepositorySnapshot::withSigningKey(CommitSigning value) const
{
    return with<&RepositorySnapshot::signingKey_>(value);
}
RepositorySnapshot RepositorySnapshot::withMerge(std::optional<RepositoryMerge> value) const
{
    return with<&RepositorySnapshot::merge_>(std::move(value));
}
RepositorySnapshot RepositorySnapshot::withRebase(std::optional<RepositoryRebase> value) const
{
    return with<&RepositorySnapshot::rebase_>(std::move(value));
}
RepositorySnapshot RepositorySnapshot::withPickHead(std::optional<QString> value) const
{
    return with<&RepositorySnapshot::pickHead_>(std::move(value));
}
RepositorySnapshot RepositorySnapshot::withResolutions(MergeResolutions value) const
{
    return with<&RepositorySnapshot::resolutions_>(std::move(value));
}
RepositorySnapshot RepositorySnapshot::withDetachedCommits(int value) const
{
    return with<&RepositorySnapshot::detachedCommits_>(value);
}
RepositorySnapshot RepositorySnapshot::withStashHead(std::optional<QString> value) const
{
    return with<&RepositorySnapshot::stashHead_>(std::move(value));
}
RepositorySnapshot RepositorySnapshot::withRemoteRefs(QString value) const
{
    return with<&RepositorySnapshot::remoteRefs_>(std::move(value));
}
RepositorySnapshot RepositorySnapshot::withLocalRefs(QString value) const
{
    return with<&RepositorySnapshot::localRefs_>(std::move(value));
}
RepositorySnapshot RepositorySnapshot::withTagRefs(QString value) const
{
    return with<&RepositorySnapshot::tagRefs_>(std::move(value));
}
RepositorySnapshot RepositorySnapshot::withUpstreamHead(std::optional<QString> value) const
{
    return with<&RepositorySnapshot::upstreamHead_>(std::move(value));
}

std::optional<QString> RepositorySnapshot::theirs() const
{
    const std::optional<QString> incoming = merge_ ? merge_->incomingHead : std::nullopt;
    const std::optional<QString> stopped = rebase_ ? rebase_->stopped : std::nullopt;
    return RepositoryOperations::theirs(operation_, incoming, stopped, pickHead_);
}

RepositorySnapshot::BranchesKey RepositorySnapshot::branchesKey() const
{
    QStringList lines;
    lines.reserve(remotes_.size());
    for (const RepositoryRemote& remote : remotes_)
        lines.append(remote.name + QLatin1Char('\t') + remote.pushAddress);
    return { branch_, localRefs_, remoteRefs_, lines.join(QLatin1Char('\n')) };
}

bool RepositorySnapshot::isDetachedAtCommit() const noexcept
{
    return !branch_ && head_ && operation_ != RepositoryOperation::Rebase;
}

int RepositorySnapshot::changedFiles() const
{
    return static_cast<int>(std::count_if(
        files_.begin(), files_.end(), [](const FileStatus& row) { return !row.isSubmodule || row.index != u'.'; }));
}

QList<FileStatus> RepositorySnapshot::conflicts() const
{
    QList<FileStatus> result;
    for (const FileStatus& row : files_) {
        if (row.isConflict)
            result.append(row);
    }
    return result;
}

bool RepositorySnapshot::canStartOperation() const noexcept
{
    return branch_ && !hasUnsupportedWriteState() && head_;
}

bool RepositorySnapshot::hasUnsupportedWriteState() const noexcept
{
    return operation_ != RepositoryOperation::None || !limitations_.isEmpty();
}

bool RepositorySnapshot::hasSupportedMerge() const
{
    return branch_ && head_ && limitations_.isEmpty() && operation_ == RepositoryOperation::Merge && merge_
        && merge_->incomingHead && merge_->limitation == QString() && merge_->originalHead == head_;
}

bool RepositorySnapshot::hasSupportedRebase() const noexcept
{
    return head_ && limitations_.isEmpty() && operation_ == RepositoryOperation::Rebase && rebase_
        && rebase_->limitation && rebase_->limitation->isEmpty();
}

bool RepositorySnapshot::hasSupportedConflicts() const noexcept
{
    return limitations_.isEmpty() && operation_ == RepositoryOperation::Conflict;
}

bool RepositorySnapshot::hasSupportedPick() const noexcept
{
    return head_ && limitations_.isEmpty()
        && (operation_ == RepositoryOperation::CherryPick || operation_ == RepositoryOperation::Revert) && pickHead_;
}

bool RepositorySnapshot::hasSupportedResolution() const
{
    return hasSupportedMerge() || hasSupportedRebase() || hasSupportedPick() || hasSupportedConflicts();
}

std::optional<QString> RepositorySnapshot::mergeIdentity() const
{
    if (!merge_)
        return std::nullopt;
    return joined({ root_, head_.value_or(QString()), merge_->incomingHead.value_or(QString()) });
}

std::optional<QString> RepositorySnapshot::rebaseIdentity() const
{
    if (!rebase_)
        return std::nullopt;
    return joined({ root_, rebase_->branch.value_or(QString()), rebase_->onto, rebase_->origHead.value_or(QString()) });
}

std::optional<QString> RepositorySnapshot::rebaseStopIdentity() const
{
    if (!rebase_)
        return std::nullopt;
    return joined({ *rebaseIdentity(), QString::number(rebase_->linesDone), rebase_->stopped.value_or(QString()) });
}

std::optional<QString> RepositorySnapshot::pickIdentity() const
{
    if (!pickHead_)
        return std::nullopt;
    return joined({ root_, *pickHead_ });
}

bool RepositorySnapshot::needsPublish() const noexcept
{
    return branch_ && (remotes_.isEmpty() || !trackingRemote_);
}

std::optional<RepositoryRemote> RepositorySnapshot::preferredRemote() const
{
    if (auto found = origin())
        return found;
    if (!remotes_.isEmpty())
        return remotes_.first();
    return std::nullopt;
}

bool RepositorySnapshot::hasSameHistory(const RepositorySnapshot& other) const
{
    return root_ == other.root_ && head_ == other.head_ && branch_ == other.branch_;
}

bool RepositorySnapshot::hasSameHistory(const std::shared_ptr<const RepositorySnapshot>& other) const
{
    return other && hasSameHistory(*other);
}

std::optional<RepositoryRemote> RepositorySnapshot::remote(const QString& name) const
{
    for (const RepositoryRemote& remote : remotes_) {
        if (remote.name == name)
            return remote;
    }
    return std::nullopt;
}

std::optional<RepositoryRemote> RepositorySnapshot::keepRemote(const std::optional<RepositoryRemote>& picked) const
{
    if (!picked)
        return std::nullopt;
    if (auto same = remote(picked->name))
        return same;
    if (!remotes_.isEmpty())
        return remotes_.first();
    return std::nullopt;
}

QString RepositorySnapshot::toString() const
{
    QStringList fileTexts;
    for (const FileStatus& row : files_)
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
        .add("Root", root_)
        .add("GitVersion", gitVersion_)
        .add("Branch", branch_)
        .add("Head", head_)
        .add("Upstream", upstream_)
        .add("TrackingRemote", trackingRemote_)
        .add("Remotes", remotes_)
        .add("Operation", repositoryOperationName(operation_))
        .add("Limitations", limitations_)
        .add("Files", fileTexts)
        .add("GitDirectory", gitDirectory_)
        .add("Superproject", superproject_)
        .add("SubmodulesToUpdate", submodulesToUpdate_)
        .add("LfsInstalled", lfsInstalled_)
        .add("HasLfsFiles", hasLfsFiles_)
        .add("CommonDirectory", commonDirectory_)
        .add("UpstreamBranchRef", upstreamBranchRef_)
        .add("IndexFingerprint", indexFingerprint_)
        .add("Author", identityText(author_))
        .add("Committer", identityText(committer_))
        .add("Signing", commitSigningName(signing_))
        .add("SignsTags", signsTags_)
        .add("SigningKey", commitSigningName(signingKey_))
        .add("Merge", merge_)
        .add("Rebase", rebase_)
        .add("PickHead", pickHead_)
        .add("Theirs", theirs())
        .add("Resolutions", resolutions_)
        .add("IsUnborn", isUnborn())
        .add("DetachedCommits", detachedCommits_)
        .add("StashHead", stashHead_)
        .add("RemoteRefs", remoteRefs_)
        .add("LocalRefs", localRefs_)
        .add("TagRefs", tagRefs_)
        .add("UpstreamHead", upstreamHead_)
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
