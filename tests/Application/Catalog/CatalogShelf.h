#pragma once

// A settings folder with its repositories.json and the real catalog adapter over it (probe, git init and clone
// through the given git), the local catalog the application builds on it, and a clock the test holds.

#include "Application/Catalog/LocalRepositoryCatalog.h"
#include "Desktop/Composition/RepositoryCatalogPort.h"
#include "Infrastructure/Settings/SettingsDocuments.h"
#include "Infrastructure/Settings/SettingsStores.h"
#include "Support/GitRunners.h"
#include "Support/ManualTime.h"

#include <QTemporaryDir>

#include <chrono>
#include <memory>

namespace Orvo::Tests {

class Shelf {
public:
    // The git the probe, git init and clone run; a path that cannot start makes every probe fail.
    explicit Shelf(const QString& git = QStringLiteral("git"))
        : port_(std::make_shared<Desktop::RepositoryCatalogPort>(
            std::make_shared<Infrastructure::RepositoryCatalogFacade>(processRunner(git),
                std::make_shared<Infrastructure::RepositoryCatalogStore>(file()), nullptr, std::nullopt)))
        , catalog_(std::make_shared<Application::LocalRepositoryCatalog>(port_, port_, port_, clock_))
    {
    }

    QString file() const { return Infrastructure::StorageJsonContext::catalogFile(settings_.path()); }
    QString scratch(const QString& name) const { return scratch_.filePath(name); }
    QString scratchFolder() const { return scratch_.path(); }
    QList<Domain::RepositoryEntry> stored() const { return Infrastructure::RepositoryCatalogStore(file()).load({}); }
    void store(const QList<Domain::RepositoryEntry>& entries) const
    {
        Infrastructure::RepositoryCatalogStore(file()).update([&](const auto&) { return entries; }, {});
    }
    Domain::PreciseDateTime now() const { return clock_->utcNow(); }
    void later() const { clock_->advance(std::chrono::hours(1)); }

    Application::LocalRepositoryCatalog& catalog() const { return *catalog_; }
    std::shared_ptr<Application::LocalRepositoryCatalog> shared() const { return catalog_; }
    // The catalog adapter as the application's catalog store, prober, creator and directory.
    std::shared_ptr<Desktop::RepositoryCatalogPort> port() const { return port_; }
    std::shared_ptr<ManualTime> clock() const { return clock_; }

private:
    QTemporaryDir settings_;
    QTemporaryDir scratch_;
    std::shared_ptr<ManualTime> clock_ = std::make_shared<ManualTime>();
    std::shared_ptr<Desktop::RepositoryCatalogPort> port_;
    std::shared_ptr<Application::LocalRepositoryCatalog> catalog_;
};

} // namespace Orvo::Tests
