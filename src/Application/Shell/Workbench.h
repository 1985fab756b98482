#pragma once

#include "Application/Accounts/AccountsModel.h"
#include "Application/Catalog/CatalogModel.h"
#include "Application/Coordination/CancelRegistry.h"
#include "Application/Live/LayoutPreferences.h"
#include "Application/Live/RepositoryServices.h"
#include "Application/Live/RepositorySession.h"
#include "Application/Ports/Catalog/IRemoteRepositoryDirectory.h"
#include "Application/Ports/Storage/ILastRepositoryStore.h"
#include "Application/Ports/Storage/ILayoutStore.h"
#include "Application/Sync/AutoFetchModel.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace Orvo::Application {

class Repository;

// The root of the application layer, one per process: what outlives any one repository (the application's cancel
// registry, the layout, the automatic fetch, the hosting accounts, the repository session and the repository list). It
// runs the start-up (layout, git check, last repository), presents each new repository to the view layer, offers
// Cancel, refuses to close the window while a write runs, and stops everything at shut-down. The composition root makes
// it; the shell view model attaches to it. UI thread only.
class Workbench final : public QObject {
    Q_OBJECT

public:
    // Called with every repository the session makes current, the empty one included.
    using Present = std::function<void(Repository&)>;
    // The start-up's git check; false stops the start before the last repository is restored.
    using StartCheck = std::function<QCoro::Task<bool>(Domain::CancellationToken)>;

    static inline const QString writeRunsNotice = QStringLiteral(
        "A Git operation is running. Wait for its result, or press Cancel and wait for verification before closing.");

    // The accounts come from the directory side of the account service.
    Workbench(RepositoryServices services, std::shared_ptr<ILastRepositoryStore> lastRepository,
        std::shared_ptr<IRemoteRepositoryDirectory> accounts, std::shared_ptr<ILayoutStore> layoutStore,
        CatalogServices catalog, QObject* parent = nullptr);
    ~Workbench() override;
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;

    CancelRegistry& cancelRegistry() noexcept { return cancelRegistry_; }
    StatusBarState& statusBar() const noexcept { return *statusBar_; }
    LayoutPreferences& layout() noexcept { return *layout_; }
    // Follows each presented repository; its loop is started by the window (run), never by the workbench.
    AutoFetchModel& autoFetch() noexcept { return *autoFetch_; }
    AccountsModel& accounts() noexcept { return *accounts_; }
    RepositorySession& session() noexcept { return *session_; }
    // The repository list page; every opened repository is recorded in the list.
    CatalogModel& catalog() noexcept { return *catalog_; }

    // Remembers the callback and presents the session's current repository to it.
    void attach(Present callback);
    // Runs the start-up once: loads the layout, awaits the start check (when given) and restores the last
    // repository. False when it ran before or the check said no.
    QCoro::Task<bool> startAsync(Domain::CancellationToken token, StartCheck startCheck = {});
    // The current repository reads or writes, or something registered can be cancelled.
    bool canCancel() const;
    // Cancels everything of the application, then everything of the current repository (its write too).
    void cancel();
    // While a write runs: says so in the notice and answers true. The window asks before it closes.
    bool refusesToClose();
    // Shut-down, before disposal: the session stops and everything running is cancelled.
    void stop();
    // Awaits the session's disposal, then the layout's pending save.
    QCoro::Task<> disposeAsync();

signals:
    // After the account list was edited and the remotes were asked to read their state again.
    void accountsEdited();

private:
    void present(Repository& repository);
    void followAccounts();

    RepositoryServices services_;
    CancelRegistry cancelRegistry_;
    std::shared_ptr<StatusBarState> statusBar_;
    std::unique_ptr<LayoutPreferences> layout_;
    std::unique_ptr<AutoFetchModel> autoFetch_;
    std::unique_ptr<AccountsModel> accounts_;
    QMetaObject::Connection accountsEdited_;
    std::unique_ptr<RepositorySession> session_;
    std::unique_ptr<CatalogModel> catalog_;
    Present attached_;
    QPointer<Repository> presented_;
    QMetaObject::Connection presentedCancel_;
    QMetaObject::Connection presentedBusy_;
    bool started_ = false;
};

} // namespace Orvo::Application
