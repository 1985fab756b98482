#pragma once

#include "Application/Live/Loader.h"
#include "Application/Ports/Workspace/IBranchWorkspace.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Tags/TagInfo.h"
#include "Domain/Tags/TagOperation.h"
#include "Domain/Writes/GitWriteResult.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Application {

class Repository;

// The repository's tags for the tag pages and pickers: the list, read again only when a snapshot shows other tag
// references (cleared without a read when it shows none), and the tag writes through the repository's writer, each
// built from the snapshot current when the writer runs it. Lives on the UI thread as long as its Repository.
class TagsModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(Orvo::Application::LoaderBase* tags READ tagsLoader CONSTANT FINAL)
    Q_PROPERTY(bool hasTags READ hasTags NOTIFY hasTagsChanged FINAL)
    Q_PROPERTY(QString pushRemote READ pushRemoteName NOTIFY pushRemoteChanged FINAL)

public:
    using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;
    using WriteTask = QCoro::Task<std::optional<Domain::GitWriteResult>>;

    // Without a workspace the list is never read.
    TagsModel(Repository& repository, std::shared_ptr<IBranchWorkspace> workspace, QObject* parent = nullptr);

    Loader<QList<Domain::TagInfo>>& tags() noexcept { return tags_; }
    LoaderBase* tagsLoader() noexcept { return &tags_; }
    // The snapshot has tag references.
    bool hasTags() const noexcept { return hasTags_; }
    // The snapshot's preferred remote ("origin", else the first); none without a snapshot or remote.
    const std::optional<QString>& pushRemote() const noexcept { return pushRemote_; }
    QString pushRemoteName() const { return pushRemote_.value_or(QString()); }

    // Creates the tag; once that succeeded and a remote is given, pushes it there under its trimmed name. Gives the
    // creation's result (the push reports through the writer's own outcome).
    WriteTask createAsync(Domain::TagOperation tag, std::optional<QString> pushRemote);
    // Pushes the tag to the push remote; without one writes nothing.
    WriteTask pushAsync(QString name);
    WriteTask pushAsync(QString name, QString remote);
    // Deletes the tag on the push remote first when asked and there is one; the local tag goes only when that
    // succeeded. Without a push remote only the local tag is deleted.
    WriteTask deleteAsync(QString name, bool onRemote);

signals:
    void hasTagsChanged();
    void pushRemoteChanged();

private:
    void update(const Snapshot& snapshot);

    Repository& repository_;
    Loader<QList<Domain::TagInfo>> tags_;
    bool hasTags_ = false;
    std::optional<QString> pushRemote_;
};

} // namespace Orvo::Application
