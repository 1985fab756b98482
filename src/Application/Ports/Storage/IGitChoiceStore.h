#pragma once

#include "Domain/Settings/GitChoiceSettings.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>

namespace Orvo::Application {

// Remembers the git program the user chose. Failures and the caller's cancellation fail the task.
class IGitChoiceStore {
public:
    virtual ~IGitChoiceStore() = default;

    // The chosen executable, or none when nothing is stored.
    virtual QCoro::Task<Domain::GitChoiceSettings> loadAsync(Domain::CancellationToken token) = 0;
    // A record without an executable forgets the choice.
    virtual QCoro::Task<> saveAsync(Domain::GitChoiceSettings settings, Domain::CancellationToken token) = 0;
};

} // namespace Orvo::Application
