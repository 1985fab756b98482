#pragma once

#include "Application/Catalog/CatalogModel.h"
#include "Application/Coordination/Requery.h"
#include "Application/Threading/TimeProvider.h"
#include "Domain/Catalog/CatalogAddition.h"
#include "ViewModels/Blocks/Confirmation.h"
#include "ViewModels/Blocks/Fold.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/Navigation/IShellHost.h"
#include "ViewModels/Repositories/CatalogState.h"
#include "ViewModels/Repositories/LocalRepositoryList.h"
#include "ViewModels/Repositories/LocalRepositoryRow.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>

namespace Orvo::ViewModels {

// The local half of the repository list page: one row per listed folder, kept across re-reads, and adding a
// folder, removing an entry after a question, and initialising a repository in a folder that is not one yet. The
// list, its file and the probes belong to the catalog model; this turns its outcomes into selection and
// question state. UI thread only.
class LocalRepositoriesViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The local list is offered by the repository list page.")
    // One row per LocalRepositoryRow, in the list model's order.
    Q_PROPERTY(Orvo::ViewModels::LocalRepositoryList* localRows READ localRows CONSTANT FINAL)
    Q_PROPERTY(QString localCountText READ localCountText NOTIFY localCountTextChanged FINAL)
    Q_PROPERTY(QString localHeaderText READ localHeaderText NOTIFY localHeaderTextChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Fold* fold READ fold CONSTANT FINAL)
    // The subject is a LocalRepositoryRow.
    Q_PROPERTY(Orvo::ViewModels::ConfirmationBase* removal READ removal CONSTANT FINAL)
    // The subject is the folder's path.
    Q_PROPERTY(Orvo::ViewModels::ConfirmationBase* initialization READ initialization CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* addRepositoryCommand READ addRepositoryCommand CONSTANT FINAL)
    // Why the last folder added was not listed, shown in the list; empty once a folder is listed.
    Q_PROPERTY(QString additionMessage READ additionMessage NOTIFY additionMessageChanged FINAL)
    Q_PROPERTY(
        Orvo::ViewModels::Command* requestRemoveRepositoryCommand READ requestRemoveRepositoryCommand CONSTANT FINAL)

public:
    using Rows = QList<LocalRepositoryRow*>;

    // The state, the catalog model and the re-query outlive the view model; the clock words the rows' times.
    LocalRepositoriesViewModel(CatalogState& state, Application::CatalogModel& catalog, HostSource host,
        Application::Requery& requery,
        std::shared_ptr<Application::TimeProvider> clock = Application::TimeProvider::system(),
        QObject* parent = nullptr);

    LocalRepositoryList* localRows() const noexcept { return localRows_; }
    QString localCountText() const;
    QString localHeaderText() const;
    Fold* fold() const noexcept { return fold_; }
    const QString& additionMessage() const noexcept { return additionMessage_; }
    Confirmation<LocalRepositoryRow*>* removal() const noexcept { return removal_; }
    Confirmation<QString>* initialization() const noexcept { return initialization_; }
    // The row made for the listed repository; null when it is not listed.
    LocalRepositoryRow* rowOf(const Application::LocalRepository* repository) const;

    // No picker is open, the catalog is not busy and no clone runs.
    bool canAddRepository() const;
    // Picks a folder through the window and adds it; asks to initialise a folder that is not a repository.
    QCoro::Task<> addRepositoryAsync();
    // Selects the listed row of what the addition made (asking to initialise the path when it was not a
    // repository); none when the addition listed nothing.
    LocalRepositoryRow* show(const Domain::CatalogAddition& addition, const QString& path);
    // Asks before removing the row, or the selected row without one.
    void requestRemoveRepository(LocalRepositoryRow* row);
    // The questions' confirm functions: the message to keep the question open with, or none to close it.
    QCoro::Task<std::optional<QString>> initializeAsync(QString path);
    QCoro::Task<std::optional<QString>> removeAsync(LocalRepositoryRow* row);

    // Runs addRepositoryAsync; a second run may start while one picks (it stops at once).
    AsyncCommand* addRepositoryCommand();
    // Takes a LocalRepositoryRow or nothing.
    RelayCommand* requestRemoveRepositoryCommand();

signals:
    // The list model was rebuilt and localRows took its rows again (unchanged ones too); raised after the list's
    // own row signals and before the count texts change.
    void rowsChanged();
    void localCountTextChanged();
    void localHeaderTextChanged();
    void additionMessageChanged();

private:
    void setAdditionMessage(const QString& message);
    void project();
    void setLocalRows(const Rows& rows);
    static QCoro::Task<> addPickedAsync(QPointer<LocalRepositoriesViewModel> self, Application::FolderPick pick);
    LocalRepositoryRow* removalTarget(const QVariant& parameter) const;

    CatalogState& state_;
    QPointer<Application::CatalogModel> catalog_;
    HostSource host_;
    QPointer<Application::Requery> requery_;
    std::shared_ptr<Application::TimeProvider> clock_;
    QHash<const Application::LocalRepository*, LocalRepositoryRow*> rows_;
    LocalRepositoryList* localRows_;
    Fold* fold_;
    Confirmation<LocalRepositoryRow*>* removal_;
    Confirmation<QString>* initialization_;
    AsyncCommand* addRepositoryCommand_ = nullptr;
    RelayCommand* requestRemoveRepositoryCommand_ = nullptr;
    QString additionMessage_;
};

} // namespace Orvo::ViewModels
