#pragma once

#include "Application/Ports/Storage/IGitChoiceStore.h"
#include "Infrastructure/Settings/SettingsStores.h"

#include <memory>

namespace Orvo::Desktop {

// Offers the git choice file to the application: each load and save runs on the thread pool and resumes the caller
// on its own thread with the record or the store's failure.
class GitChoiceStorePort final : public Application::IGitChoiceStore {
public:
    explicit GitChoiceStorePort(std::shared_ptr<Infrastructure::GitChoiceStore> store);

    QCoro::Task<Domain::GitChoiceSettings> loadAsync(Domain::CancellationToken token) override;
    QCoro::Task<> saveAsync(Domain::GitChoiceSettings settings, Domain::CancellationToken token) override;

private:
    std::shared_ptr<Infrastructure::GitChoiceStore> store_;
};

} // namespace Orvo::Desktop
