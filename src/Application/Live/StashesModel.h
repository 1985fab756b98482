#pragma once

#include "Application/Live/Loader.h"
#include "Application/Ports/Workspace/IBranchWorkspace.h"
#include "Domain/Stash/StashEntry.h"
#include "Domain/Stash/StashOperation.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/WriteActions.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

#include <memory>
#include <optional>

namespace Orvo::Application {

class Repository;

// The repository's stashes for the stash pages and the history: the list, read again when a snapshot shows another
// stash head (cleared without a read when there is no stash) and after a drop of an entry other than the newest,
// which leaves the head as it was, and the stash writes through the repository's writer. Lives on the UI thread as long
// as its Repository.
class StashesModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(Orvo::Application::LoaderBase* stashes READ stashesLoader CONSTANT FINAL)
    Q_PROPERTY(bool hasStashes READ hasStashes NOTIFY hasStashesChanged FINAL)
    Q_PROPERTY(bool canPush READ canPush NOTIFY canPushChanged FINAL)

public:
    using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;
    using WriteTask = QCoro::Task<std::optional<Domain::GitWriteResult>>;

    // Without a workspace the list is never read.
    StashesModel(Repository& repository, std::shared_ptr<IBranchWorkspace> workspace, QObject* parent = nullptr);

    Loader<QList<Domain::StashEntry>>& stashes() noexcept { return stashes_; }
    LoaderBase* stashesLoader() noexcept { return &stashes_; }
    // The snapshot has a stash.
    bool hasStashes() const noexcept { return hasStashes_; }
    // The repository can write and has changed files to stash.
    bool canPush() const noexcept { return canPush_; }

    // Pushes a new stash, or applies or drops the stash the operation names; built from the snapshot current when
    // the writer runs it. A drop that left the stash head as it was (an older entry went) ends once the list was
    // read again.
    WriteTask writeAsync(Domain::StashAction action, Domain::StashOperation stash);

signals:
    void hasStashesChanged();
    void canPushChanged();

private:
    void update();

    Repository& repository_;
    Loader<QList<Domain::StashEntry>> stashes_;
    bool hasStashes_ = false;
    bool canPush_ = false;
};

} // namespace Orvo::Application
