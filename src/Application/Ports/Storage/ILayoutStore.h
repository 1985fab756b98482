#pragma once

#include "Domain/Presentation/SavedLayout.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>

namespace Orvo::Application {

// Keeps the window layout between runs. Failures (an unreadable, oversized or invalid file, the caller's
// cancellation) fail the task; the caller words them.
class ILayoutStore {
public:
    virtual ~ILayoutStore() = default;

    // The stored layout as it was saved, or the default layout when none was saved yet.
    virtual QCoro::Task<Domain::SavedLayout> loadLayoutAsync(Domain::CancellationToken token) = 0;
    virtual QCoro::Task<> saveAsync(Domain::SavedLayout layout, Domain::CancellationToken token) = 0;
};

} // namespace Orvo::Application
