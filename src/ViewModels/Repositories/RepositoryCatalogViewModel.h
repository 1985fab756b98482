#pragma once

#include "Application/Catalog/CatalogModel.h"
#include "Application/Live/Repository.h"
#include "Application/Live/RepositorySession.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/Navigation/IShellHost.h"
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/Repositories/AccountGroup.h"
#include "ViewModels/Repositories/CatalogFilterViewModel.h"
#include "ViewModels/Repositories/CatalogState.h"
#include "ViewModels/Repositories/CloneViewModel.h"
#include "ViewModels/Repositories/LocalRepositoriesViewModel.h"
#include "ViewModels/Repositories/LocalRepositoryRow.h"

#include <QCoroTask>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// The repository list page, one for the process: the shared selection state, the local list, the filter and the
// account groups, kept consistent with each other and with the catalog model, and the page's commands (open the
// selection, refresh, back to the open repository, settings, reveal a folder). The catalog is read again whenever
// the page is shown or shown again. Each signed-in account has a group of hosted repositories, matched to the listed
// local clones; hosted rows open their web page or are cloned. UI thread only.
class RepositoryCatalogViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The repository list page is made by the composition root.")
    Q_PROPERTY(Orvo::ViewModels::CatalogState* state READ state CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::LocalRepositoriesViewModel* local READ local CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::CatalogFilterViewModel* filter READ filter CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::CloneViewModel* clone READ clone CONSTANT FINAL)
    // AccountGroup objects, one per signed-in account, in the catalog model's order.
    Q_PROPERTY(
        QList<QObject*> accountGroups READ accountGroups WRITE setAccountGroups NOTIFY accountGroupsChanged FINAL)
    Q_PROPERTY(bool hasAccounts READ hasAccounts NOTIFY hasAccountsChanged FINAL)
    Q_PROPERTY(QString allCountText READ allCountText NOTIFY allCountTextChanged FINAL)
    Q_PROPERTY(Orvo::Application::Repository* repository READ repository NOTIFY repositoryChanged FINAL)
    // The session's current root holds a repository (what Back returns to).
    Q_PROPERTY(bool hasRepository READ hasRepository NOTIFY hasRepositoryChanged FINAL)
    Q_PROPERTY(
        Orvo::ViewModels::Command* openSelectedRepositoryCommand READ openSelectedRepositoryCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* refreshCatalogCommand READ refreshCatalogCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* backCommand READ backCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* requestSettingsCommand READ requestSettingsCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* revealCommand READ revealCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* openWebCommand READ openWebCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* beginCloneCommand READ beginCloneCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* activateRemoteCommand READ activateRemoteCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* openEntryCommand READ openEntryCommand CONSTANT FINAL)

public:
    // The catalog model, the session and the navigator outlive the page; the composition root sets the host source.
    RepositoryCatalogViewModel(Application::CatalogModel& catalog, Application::RepositorySession& session,
        Navigator& navigator, QObject* parent = nullptr);
    ~RepositoryCatalogViewModel() override;
    RepositoryCatalogViewModel(const RepositoryCatalogViewModel&) = delete;
    RepositoryCatalogViewModel& operator=(const RepositoryCatalogViewModel&) = delete;

    CatalogState* state() const noexcept { return state_; }
    LocalRepositoriesViewModel* local() const noexcept { return local_; }
    CatalogFilterViewModel* filter() const noexcept { return filter_; }
    CloneViewModel* clone() const noexcept { return clone_; }
    const QList<QObject*>& accountGroups() const noexcept { return accountGroups_; }
    // The same list changes nothing.
    void setAccountGroups(const QList<QObject*>& groups);
    bool hasAccounts() const { return !accountGroups_.isEmpty(); }
    // Every listed row, whatever the search and the scope.
    QString allCountText() const;
    Application::Repository* repository() const;
    bool hasRepository() const;

    // The window's host, asked each time it is needed; none (the default) makes window requests do nothing.
    const HostSource& hostSource() const noexcept { return hostSource_; }
    void setHostSource(HostSource source);

    // After the accounts were edited: refreshes when the page is shown and may refresh.
    void followAccounts();
    // The catalog may open, and the selection is a listed repository whose folder was found valid.
    bool canOpenSelected() const;
    QCoro::Task<> openSelectedRepositoryAsync();
    // Opens the row's repository; a refused or failed open shows the page with the catalog's message.
    QCoro::Task<> openEntryAsync(LocalRepositoryRow* row);
    void requestSettings();
    void reveal(LocalRepositoryRow* row);
    // Opens the hosted repository's web page when its address is safe to open.
    void openWeb(RemoteRepositoryRow* row);
    // Opens the row's local clone, or begins cloning it when there is none.
    QCoro::Task<> activateRemoteAsync(RemoteRepositoryRow* row);

    AsyncCommand* openSelectedRepositoryCommand();
    AsyncCommand* refreshCatalogCommand();
    RelayCommand* backCommand();
    RelayCommand* requestSettingsCommand();
    // Takes a LocalRepositoryRow.
    RelayCommand* revealCommand();
    // The three below take a RemoteRepositoryRow.
    RelayCommand* openWebCommand();
    RelayCommand* beginCloneCommand();
    AsyncCommand* activateRemoteCommand();
    // Takes a LocalRepositoryRow.
    AsyncCommand* openEntryCommand();

signals:
    void accountGroupsChanged();
    void hasAccountsChanged();
    void allCountTextChanged();
    void repositoryChanged();
    void hasRepositoryChanged();

private:
    IShellHost* host() const { return hostSource_ ? hostSource_() : nullptr; }
    void startReading();
    void followRepository();
    void rebuildAccountGroups();
    void handleGroupLoaded();
    void matchRemoteRows();
    void selectLocal(LocalRepositoryRow* row);
    void selectRemote(AccountGroup* group, RemoteRepositoryRow* row);
    QList<AccountGroup*> groups() const;
    void invalidate();
    void feedFilter();

    Application::CatalogModel& catalog_;
    QPointer<Application::RepositorySession> session_;
    Navigator& navigator_;
    HostSource hostSource_;
    QMetaObject::Connection repositoryFollowed_;
    QList<QObject*> accountGroups_;
    CatalogState* state_;
    LocalRepositoriesViewModel* local_;
    CatalogFilterViewModel* filter_;
    CloneViewModel* clone_;
    std::shared_ptr<Application::TimeProvider> clock_ = Application::TimeProvider::system();
    bool syncing_ = false;

    AsyncCommand* openSelectedRepositoryCommand_ = nullptr;
    AsyncCommand* refreshCatalogCommand_ = nullptr;
    RelayCommand* backCommand_ = nullptr;
    RelayCommand* requestSettingsCommand_ = nullptr;
    RelayCommand* revealCommand_ = nullptr;
    RelayCommand* openWebCommand_ = nullptr;
    RelayCommand* beginCloneCommand_ = nullptr;
    AsyncCommand* activateRemoteCommand_ = nullptr;
    AsyncCommand* openEntryCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
