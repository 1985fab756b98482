/*
 * Tracks the tags of a repository's snapshots and creates, pushes and deletes tags through the
 * repository's writer. Each applied snapshot refreshes two facts, whether tags exist and which
 * remote they would be pushed to. The combined actions run two writes in a row, the second only
 * after the first succeeded: creation goes before the push, and remote deletion before the local
 * one.
 */
#include "Application/Live/TagsModel.h"

#include "Application/Live/Repository.h"
#include "Domain/Presentation/Text/Failures.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/WriteRequests.h"

#include <QPointer>

#include <utility>

namespace Orvo::Application {

TagsModel::TagsModel(Repository& repository, std::shared_ptr<IBranchWorkspace> workspace, QObject* parent)
    : QObject(parent)
    , repository_(repository)
    , tags_(QList<Domain::TagInfo> {}, &repository.cancelRegistry())
{
    tags_.setFailedMessage(Domain::Failures::tagsNotRead());
    // Without a workspace no read function is installed. The function holds its own share of the
    // workspace rather than pointing back to this model.
    if (workspace)
        tags_.setRead([workspace](Snapshot snapshot, Domain::CancellationToken token) {
            return workspace->readTagsAsync(std::move(snapshot), std::move(token));
        });
    // The tag refs are the key, so snapshots with equal refs give equal keys; a null snapshot or
    // one without tags gives an invalid QVariant.
    tags_.setKey([](const Snapshot& snapshot) {
        return snapshot && !snapshot->tagRefs.isEmpty() ? QVariant(snapshot->tagRefs) : QVariant();
    });
    tags_.setSource(&repository);
    connect(&repository, &Repository::snapshotApplied, this,
        [this](const Snapshot& snapshot, const Snapshot&) { update(snapshot); });
    // The connection reports only later snapshots, so the one already present is taken in by hand.
    update(repository.snapshot());
}

void TagsModel::update(const Snapshot& snapshot)
{
    const bool hasTags = snapshot && !snapshot->tagRefs.isEmpty();
    // Stays empty without a snapshot or a preferred remote, which later makes the one-argument
    // pushAsync() write nothing.
    std::optional<QString> pushRemote;
    if (snapshot)
        if (const std::optional<Domain::RepositoryRemote> remote = snapshot->preferredRemote())
            pushRemote = remote->name;
    // Each value is compared first and stored before its signal, so handlers see the new state and
    // an unchanged snapshot stays silent.
    if (hasTags != hasTags_) {
        hasTags_ = hasTags;
        emit hasTagsChanged();
    }
    if (pushRemote != pushRemote_) {
        pushRemote_ = std::move(pushRemote);
        emit pushRemoteChanged();
    }
}

TagsModel::WriteTask TagsModel::createAsync(Domain::TagOperation tag, std::optional<QString> pushRemote)
{
    const QPointer<TagsModel> self(this);
    // Taken before tag is moved into the builder below; the push uses this trimmed name.
    const QString name = tag.name.trimmed();
    RepositoryWriter::RequestBuilder build = [tag = std::move(tag)](const Snapshot& current) {
        return Domain::GitWriteRequest(Domain::TagRequest { .common = { .expected = current }, .tag = tag });
    };
    WriteTask creating = repository_.writer().runBuiltAsync(std::move(build));
    std::optional<Domain::GitWriteResult> created = co_await std::move(creating);
    // The model is checked first because pushing needs its repository. Creation that gave no
    // result or did not succeed is returned as it is, with no push.
    if (!self || !created || created->outcome != Domain::GitWriteOutcome::Succeeded || !pushRemote)
        co_return created;
    WriteTask pushing = pushAsync(name, std::move(*pushRemote));
    co_await std::move(pushing);
    // The result is that of the creation, whatever the push reported.
    co_return created;
}

TagsModel::WriteTask TagsModel::pushAsync(QString name)
{
    if (!pushRemote_)
        co_return std::nullopt;
    // The remote is copied into the call, so a snapshot that changes pushRemote_ during the write
    // does not redirect it.
    WriteTask pushing = pushAsync(std::move(name), *pushRemote_);
    co_return co_await std::move(pushing);
}

TagsModel::WriteTask TagsModel::pushAsync(QString name, QString remote)
{
    return repository_.writer().runBuiltAsync(
        [name = std::move(name), remote = std::move(remote)](const Snapshot& current) {
            return Domain::GitWriteRequest(Domain::RemoteTagRequest { .common = { .expected = current },
                .remote = remote,
                .name = name,
                .action = Domain::RemoteTagAction::Push });
        });
}

TagsModel::WriteTask TagsModel::deleteAsync(QString name, bool onRemote)
{
    const QPointer<TagsModel> self(this);
    // With onRemote set but no remote known, only the local tag is deleted.
    if (onRemote && pushRemote_) {
        // The name is copied here, not moved, because the local deletion below still needs it.
        RepositoryWriter::RequestBuilder buildRemote = [name, remote = *pushRemote_](const Snapshot& current) {
            return Domain::GitWriteRequest(Domain::RemoteTagRequest { .common = { .expected = current },
                .remote = remote,
                .name = name,
                .action = Domain::RemoteTagAction::Delete });
        };
        WriteTask deletingRemote = repository_.writer().runBuiltAsync(std::move(buildRemote));
        std::optional<Domain::GitWriteResult> remoteResult = co_await std::move(deletingRemote);
        // If the remote deletion fails or gives no result, the local tag is kept and the caller
        // gets the remote result.
        if (!self || !remoteResult || remoteResult->outcome != Domain::GitWriteOutcome::Succeeded)
            co_return remoteResult;
    }
    RepositoryWriter::RequestBuilder build = [name = std::move(name)](const Snapshot& current) {
        return Domain::GitWriteRequest(Domain::TagDeleteRequest { .common = { .expected = current }, .name = name });
    };
    WriteTask deleting = repository_.writer().runBuiltAsync(std::move(build));
    co_return co_await std::move(deleting);
}

} // namespace Orvo::Application
