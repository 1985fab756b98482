#pragma once

#include "Domain/Errors/OrvoException.h"

namespace Orvo::Infrastructure {

// Git printed more than one run, or one record, may hold.
class GitOutputLimitException : public Domain::OrvoException {
public:
    GitOutputLimitException()
        : OrvoException(QStringLiteral("Git output exceeded the configured limit."))
    {
    }
};

} // namespace Orvo::Infrastructure
