#pragma once

#include "Domain/Setup/UpdateOffer.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace Orvo::Application {

// Asks whether a newer version of the program exists.
class IUpdateChecker {
public:
    virtual ~IUpdateChecker() = default;

    // The offer for the running version (without its build suffix): none is a failed check, an offer that is
    // available is a newer version, any other offer means up to date. Failures are the caller's to word.
    virtual QCoro::Task<std::optional<Domain::UpdateOffer>> checkAsync(QString version, Domain::CancellationToken token)
        = 0;
};

} // namespace Orvo::Application
