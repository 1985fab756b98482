#pragma once

#include "Application/Ports/Storage/ILayoutStore.h"
#include "Infrastructure/Settings/SettingsStores.h"

#include <memory>

namespace Orvo::Desktop {

// Offers the layout file to the application: each load and save runs on the thread pool and resumes the caller on
// its own thread with the record or the store's failure.
class LayoutStorePort final : public Application::ILayoutStore {
public:
    explicit LayoutStorePort(std::shared_ptr<Infrastructure::LayoutStore> store);

    QCoro::Task<Domain::SavedLayout> loadLayoutAsync(Domain::CancellationToken token) override;
    QCoro::Task<> saveAsync(Domain::SavedLayout layout, Domain::CancellationToken token) override;

private:
    std::shared_ptr<Infrastructure::LayoutStore> store_;
};

} // namespace Orvo::Desktop
