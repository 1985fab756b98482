#pragma once

#include "Application/Ports/Catalog/IRemoteRepositoryDirectory.h"
#include "Domain/Accounts/AccountInfo.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

#include <memory>
#include <optional>

namespace Orvo::Application {

// The application's one list of signed-in hosting accounts, for publishing, the missing-repository offer and the
// repository catalog, over the remote repository directory. edited is raised when an account was added or removed
// (the accounts page says so through announceEdited); the workbench follows it. Made without a directory (a probe
// run, which lends the shell no account service) it knows no account. UI thread.
class AccountsModel final : public QObject {
    Q_OBJECT

public:
    explicit AccountsModel(std::shared_ptr<IRemoteRepositoryDirectory> directory, QObject* parent = nullptr);

    // The directory the accounts come from, which also lists an account's owners and repositories.
    IRemoteRepositoryDirectory& directory() const noexcept { return *directory_; }

    // The accounts in display order: GitHub first, then by user name. The directory's failures pass through.
    QCoro::Task<QList<Domain::AccountInfo>> listAsync(Domain::CancellationToken token);
    // As listAsync, with none for any failure but a cancellation, which passes through unchanged.
    QCoro::Task<std::optional<QList<Domain::AccountInfo>>> tryListAsync(Domain::CancellationToken token);

    // Raises edited.
    void announceEdited();

signals:
    void edited();

private:
    std::shared_ptr<IRemoteRepositoryDirectory> directory_;
};

} // namespace Orvo::Application
