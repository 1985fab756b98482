#pragma once

#include "Application/Ports/Workspace/IBranchWorkspace.h"
#include "Domain/Status/RepositoryRemote.h"
#include "Domain/Writes/GitWriteResult.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Application {

class Repository;

// What the remotes dialog needs of the open repository: its remotes, the validation of an added or edited remote,
// the question before removing one, a remote's address for editing without its credentials, and the add, edit and
// remove writes through the repository's writer, each built from the snapshot current when it runs. Names and
// addresses are trimmed, except the name of the remote being edited, which is taken as it stands. No observable
// state; UI thread. The repository root makes one and outlives it.
class RemoteSettingsModel {
public:
    using WriteTask = QCoro::Task<std::optional<Domain::GitWriteResult>>;

    // Without a workspace the address is the one the snapshot lists.
    RemoteSettingsModel(Repository& repository, std::shared_ptr<IBranchWorkspace> workspace);

    // The snapshot's remotes; none without a snapshot.
    QList<Domain::RepositoryRemote> remotes() const;
    // Why the remote cannot be added; empty when it can (and without a snapshot).
    QString addError(const QString& name, const QString& url) const;
    // Why the remote cannot be changed so; empty when it can (and without a snapshot).
    QString editError(const QString& name, const QString& newName, const std::optional<QString>& url) const;
    // The edit is valid and changes something: a new address, or another name.
    bool canEdit(const QString& name, const QString& newName, const std::optional<QString>& url) const;
    // The confirmation before removing the remote; it names the current branch when that branch tracks it.
    QString removal(const QString& name) const;

    // The remote's fetch address as git's configuration gives it, with any password or token taken out; the
    // address the snapshot lists when it cannot be read. Never fails.
    QCoro::Task<QString> readUrlAsync(Domain::RepositoryRemote remote);

    WriteTask addAsync(const QString& name, const QString& url);
    // Fetches the remote just added.
    WriteTask fetchAsync(const QString& name);
    WriteTask editAsync(const QString& name, const QString& newName, const std::optional<QString>& url);
    WriteTask removeAsync(const QString& name);

private:
    Repository& repository_;
    std::shared_ptr<IBranchWorkspace> workspace_;
};

} // namespace Orvo::Application
