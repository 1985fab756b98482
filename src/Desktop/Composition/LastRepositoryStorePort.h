#pragma once

#include "Application/Ports/Storage/ILastRepositoryStore.h"
#include "Infrastructure/Settings/SettingsStores.h"

#include <functional>
#include <memory>
#include <optional>

namespace Orvo::Desktop {

// Offers the last repository to the application, kept in the settings file or, for a run without a settings
// folder, in memory: each load and save runs on the thread pool and resumes the caller on its own thread with the
// record or the store's failure.
class LastRepositoryStorePort final : public Application::ILastRepositoryStore {
public:
    explicit LastRepositoryStorePort(std::shared_ptr<Infrastructure::LastRepositoryStore> store);
    explicit LastRepositoryStorePort(std::shared_ptr<Infrastructure::MemoryLastRepositoryStore> store);

    QCoro::Task<Domain::LastRepositorySettings> loadAsync(Domain::CancellationToken token) override;
    QCoro::Task<> saveAsync(Domain::LastRepositorySettings settings, Domain::CancellationToken token) override;

private:
    // The store's two blocking calls; each closure holds the store.
    using Load = std::function<std::optional<QString>(const Domain::CancellationToken&)>;
    using Save = std::function<void(const std::optional<QString>&, const Domain::CancellationToken&)>;

    Load load_;
    Save save_;
};

} // namespace Orvo::Desktop
