#pragma once

#include "Domain/Setup/GitFeatures.h"
#include "Domain/Setup/GitFinding.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>

#include <optional>

namespace Orvo::Application {

// Finds and describes the git program the client runs.
class IGitInstallations {
public:
    virtual ~IGitInstallations() = default;

    // With a chosen path, judges that file; without, searches the machine. When the
    // finding is usable, every later git run uses it.
    virtual QCoro::Task<Domain::GitFinding> findAsync(
        std::optional<QString> chosenPath, Domain::CancellationToken token)
        = 0;
    // What the installation's shared configuration switches on; nothing when unreadable.
    virtual QCoro::Task<std::optional<Domain::GitFeatures>> describeAsync(
        Domain::GitInstallation installation, Domain::CancellationToken token)
        = 0;
};

} // namespace Orvo::Application
