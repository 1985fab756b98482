#pragma once

#include "Domain/Errors/OrvoException.h"

namespace Orvo::Infrastructure {

// Git exited with a code its caller does not accept.
class GitCommandException : public Domain::OrvoException {
public:
    explicit GitCommandException(int exitCode)
        : OrvoException(QStringLiteral("Git failed with exit code %1.").arg(exitCode))
        , exitCode_(exitCode)
    {
    }
    int exitCode() const noexcept { return exitCode_; }

private:
    int exitCode_;
};

} // namespace Orvo::Infrastructure
