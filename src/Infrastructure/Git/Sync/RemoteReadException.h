#pragma once

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Processes/GitResult.h"

namespace Orvo::Infrastructure {

// A remote ref could not be read; the failed read is kept so that callers can explain it.
class RemoteReadException : public Domain::OrvoException {
public:
    explicit RemoteReadException(GitResult result)
        : OrvoException(QStringLiteral("The push destination could not be read."))
        , result_(std::move(result))
    {
    }
    const GitResult& result() const noexcept { return result_; }

private:
    GitResult result_;
};

} // namespace Orvo::Infrastructure
