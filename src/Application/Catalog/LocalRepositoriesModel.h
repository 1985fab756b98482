#pragma once

#include "Application/Catalog/LocalRepository.h"
#include "Application/Catalog/LocalRepositoryCatalog.h"
#include "Application/Live/StatusBarState.h"
#include "Domain/Catalog/CatalogAddition.h"
#include "Domain/Catalog/RemoteRepositoryMatcher.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <memory>
#include <optional>

namespace Orvo::Application {

// The rows of the repository list page, one per listed entry in display order (last opened first, then last
// added, then by name), kept across rebuilds by folder so that a row keeps its probe verdict. UI thread.
class LocalRepositoriesModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The local list belongs to the catalog model.")
    Q_PROPERTY(QList<Orvo::Application::LocalRepository*> items READ items NOTIFY itemsChanged FINAL)
    Q_PROPERTY(bool isInitializing READ isInitializing NOTIFY isInitializingChanged FINAL)

public:
    LocalRepositoriesModel(
        std::shared_ptr<LocalRepositoryCatalog> catalog, StatusBarState& statusBar, QObject* parent = nullptr);

    const QList<LocalRepository*>& items() const noexcept { return items_; }
    bool isInitializing() const noexcept { return isInitializing_; }
    LocalRepositoryCatalog& catalog() noexcept { return *catalog_; }

    // Rebuilds the rows from the list; the row of the given folder is marked valid.
    void rebuild(const std::optional<QString>& selectedPath = std::nullopt);
    // Probes every row, at most four at a time, while the test says the results are still wanted.
    QCoro::Task<> probeAsync(std::function<bool()> stillWanted, Domain::CancellationToken token);
    QCoro::Task<Domain::CatalogAddition> initializeAsync(QString path);
    // Takes the row's folder out of the list and saves; false when the save failed (the row stays removed).
    QCoro::Task<bool> removeAsync(LocalRepository* row);
    // Records the opened repository; list problems become status-bar notices, the repository stays open.
    QCoro::Task<> recordOpenedAsync(
        std::shared_ptr<const Domain::RepositorySnapshot> snapshot, Domain::CancellationToken token);
    // The row of the added entry, after a rebuild that marks it valid; none without an entry.
    LocalRepository* accept(const Domain::CatalogAddition& addition);
    // Finds the listed local clone of a hosted repository by its remote address.
    Domain::RemoteRepositoryMatcher<LocalRepository*> clones() const;

signals:
    void itemsChanged();
    void isInitializingChanged();
    // A row's probe result was applied.
    void checked();

private:
    void setInitializing(bool initializing);

    std::shared_ptr<LocalRepositoryCatalog> catalog_;
    QPointer<StatusBarState> statusBar_;
    QList<LocalRepository*> items_;
    bool isInitializing_ = false;
};

} // namespace Orvo::Application
