#pragma once

#include "Application/Accounts/AccountsModel.h"
#include "Application/Catalog/CloneWorkflow.h"
#include "Application/Catalog/HostedRepositories.h"
#include "Application/Catalog/LocalRepositoriesModel.h"
#include "Application/Catalog/LocalRepositoryCatalog.h"
#include "Application/Coordination/CancelRegistry.h"
#include "Application/Coordination/Operation.h"
#include "Application/Live/Loader.h"
#include "Application/Live/RepositoryServices.h"
#include "Application/Live/RepositorySession.h"
#include "Application/Ports/Catalog/IRepositoryCatalogStore.h"
#include "Application/Ports/Catalog/IRepositoryCreator.h"
#include "Application/Ports/Catalog/IRepositoryProber.h"
#include "Domain/Accounts/AccountInfo.h"
#include "Domain/Catalog/CatalogAddition.h"
#include "Domain/Catalog/CloneRequest.h"
#include "Domain/Catalog/RemoteRepository.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Orvo::Application {

// The catalog's services below the repository list page; one object usually serves as all three.
struct CatalogServices {
    std::shared_ptr<IRepositoryCatalogStore> store;
    std::shared_ptr<IRepositoryProber> prober;
    std::shared_ptr<IRepositoryCreator> creator;

    // The one object in every role.
    template <typename Catalog> static CatalogServices of(const std::shared_ptr<Catalog>& catalog)
    {
        return CatalogServices { .store = catalog, .prober = catalog, .creator = catalog };
    }
};

// The repository list page: the local repositories, one group of hosted repositories per signed-in account, the
// page's message line, and adding, initialising, removing, opening and cloning. One for the process; every
// opened repository is recorded through recordOpenedAsync. Nothing fails to the caller: outcomes are results
// and sentences. UI thread; only a clone's progress comes from elsewhere, through the view dispatcher.
class CatalogModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The catalog model belongs to the workbench.")
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged FINAL)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged FINAL)
    Q_PROPERTY(bool canOpen READ canOpen NOTIFY canOpenChanged FINAL)
    Q_PROPERTY(QList<Orvo::Application::HostedRepositories*> accounts READ accounts NOTIFY accountsChanged FINAL)

public:
    using Groups = QList<HostedRepositories*>;
    // Receives each progress line of a clone on the UI thread.
    using CloneProgress = std::function<void(const QString&)>;

    // The message line before anything happened.
    static const QString& welcomeText();
    // The list could not be read.
    static const QString& listUnreadText();
    // Neither the list nor the accounts could be read.
    static const QString& bothUnreadText();
    // The accounts could not be read.
    static const QString& accountsUnreadText();
    // Adding a folder failed.
    static const QString& addFailedText();
    // Initialising a repository failed.
    static const QString& initializeFailedText();
    // A removal whose save failed.
    static const QString& removedForSessionText();

    // The accounts model gives the signed-in accounts and lists their repositories; it outlives the model.
    CatalogModel(CatalogServices catalog, AccountsModel& accounts, const RepositoryServices& services,
        RepositorySession& session, CancelRegistry& applicationCancel, QObject* parent = nullptr);
    ~CatalogModel() override;
    CatalogModel(const CatalogModel&) = delete;
    CatalogModel& operator=(const CatalogModel&) = delete;

    const QString& message() const noexcept { return message_; }
    // The page's one line; the view models word what they decide themselves (a failed picker, a vanished folder).
    void setMessage(const QString& text);
    // The catalog is being read or a repository initialised.
    bool isBusy() const noexcept;
    // The shown repository neither reads nor writes, and no clone runs.
    bool canOpen() const noexcept;
    const Groups& accounts() const noexcept { return accounts_; }
    Loader<Groups>& load() noexcept { return *load_; }
    LocalRepositoriesModel& local() noexcept { return *local_; }
    const LocalRepositoriesModel& local() const noexcept { return *local_; }
    LocalRepositoryCatalog& catalog() noexcept { return *catalog_; }
    Operation& cloning() noexcept { return *cloning_; }
    CloneWorkflow& cloneWorkflow() noexcept { return workflow_; }

    // Reads the list and the accounts and probes the listed folders (a newer read replaces a running one).
    QCoro::Task<> readAsync();
    // Interrupts the catalog read and every group's listing.
    void cancelReads();
    // Opens the row's repository; true when it is open afterwards.
    QCoro::Task<bool> openAsync(LocalRepository* row);
    QCoro::Task<Domain::CatalogAddition> addAsync(QString path);
    QCoro::Task<Domain::CatalogAddition> initializeAsync(QString path);
    // Takes the row's entry off the list; the folder stays as it is.
    QCoro::Task<> removeAsync(LocalRepository* row);
    // Clones the hosted repository into the folder and lists it; none when a clone already runs.
    QCoro::Task<std::optional<Domain::CloneResult>> cloneAsync(Domain::RemoteRepository source,
        Domain::AccountInfo account, QString target, bool submodules, CloneProgress progress);
    // Records an opened repository in the list (the session calls it after every open).
    QCoro::Task<> recordOpenedAsync(
        std::shared_ptr<const Domain::RepositorySnapshot> snapshot, Domain::CancellationToken token);

signals:
    void messageChanged();
    void isBusyChanged();
    void canOpenChanged();
    void accountsChanged();
    // A catalog read probed every local entry.
    void linksChecked();

private:
    struct CloneRelay;

    QCoro::Task<std::optional<Groups>> readCatalogAsync(Domain::CancellationToken token);
    void follow(const QList<Domain::AccountInfo>& accounts);
    void say(const Domain::CatalogAddition& addition, const QString& failure);
    QCoro::Task<Domain::CloneResult> cloneCoreAsync(Domain::RemoteRepository source, Domain::AccountInfo account,
        QString target, bool submodules, CloneProgress progress, Domain::CancellationToken token);
    void followRepository();
    void updateCanOpen();

    QPointer<AccountsModel> accountsModel_;
    RepositoryServices services_;
    RepositorySession& session_;
    CancelRegistry& applicationCancel_;
    std::shared_ptr<LocalRepositoryCatalog> catalog_;
    QString message_;
    Groups accounts_;
    Operation* cloning_;
    LocalRepositoriesModel* local_;
    CloneWorkflow workflow_;
    Loader<Groups>* load_;
    CancelRegistry::Registration cloningRegistration_;
    std::vector<QMetaObject::Connection> repositoryFollowing_;
    bool canOpen_ = false;
};

} // namespace Orvo::Application
